#include "servis/AjandaKartKutusu.h"

TAjandaKartKutusu::TAjandaKartKutusu(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, [this](int i) {
        const TAjandaKarti k { itemData(i).toInt(), itemText(i) };
        if (m_secilen == k)
            return;
        m_secilen = k;
        emit kartSecildi();
    });
}

void TAjandaKartKutusu::kartGoster(const std::optional<TAjandaKarti>& kart)
{
    m_secilen = kart;
    clear();
    if (kart)
        addItem(kart->unvan, kart->id);
    secileniGoster();
}

void TAjandaKartKutusu::showPopup()
{
    std::vector<TAjandaKarti> kartlar;
    QString hata;
    if (!fnk_AjandaCanliKartlari(m_tur, kartlar, hata)) {
        emit okunamadi(hata);
        return;
    }
    clear();
    for (const TAjandaKarti& k : kartlar)
        addItem(k.unvan, k.id);
    secileniGoster();
    QComboBox::showPopup();
}

void TAjandaKartKutusu::secileniGoster()
{
    setPlaceholderText(m_secilen ? m_secilen->unvan : QString());
    setCurrentIndex(m_secilen ? findData(m_secilen->id) : -1);
}
