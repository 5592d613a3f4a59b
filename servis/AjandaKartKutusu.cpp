/*
 * Keeps the chosen card in m_secilen and rebuilds the items around it, from one card in kartGoster
 * or from the database in showPopup.
 */
#include "servis/AjandaKartKutusu.h"

#include "core/ui/ComboFill.h"

TAjandaKartKutusu::TAjandaKartKutusu(QWidget* parent)
    : QComboBox(parent)
{
    // activated comes only from the user's choice, so refilling the list never changes m_secilen
    // or emits kartSecildi.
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
    // Set before filling, because doldur looks for this card among the items.
    m_secilen = kart;
    doldur(kart ? std::vector<TAjandaKarti> { *kart } : std::vector<TAjandaKarti> {});
}

void TAjandaKartKutusu::showPopup()
{
    std::vector<TAjandaKarti> kartlar;
    QString hata;
    if (!fnk_AjandaCanliKartlari(m_tur, kartlar, hata)) {
        // The list stays closed and keeps its former items.
        emit okunamadi(hata);
        return;
    }
    doldur(kartlar);
    QComboBox::showPopup();
}

void TAjandaKartKutusu::doldur(const std::vector<TAjandaKarti>& kartlar)
{
    QList<ComboItem> ogeler;
    // Stays -1 when the chosen card is not listed, which makes the box show its placeholder.
    int secilen = -1;
    for (const TAjandaKarti& k : kartlar) {
        if (m_secilen && k.id == m_secilen->id)
            secilen = int(ogeler.size());
        ogeler.append({ k.unvan, k.id });
    }
    // A chosen card missing from the list (deleted since) shows as the empty box's text.
    setPlaceholderText(m_secilen ? m_secilen->unvan : QString());
    fnk_ComboDoldur(this, ogeler, secilen);
}
