#pragma once
// The drop-down of one kind of card in the agenda's editor. It holds the chosen card apart from
// its items: each time it opens it is filled with the live cards of its kind, and a chosen card
// that is not among them (deleted since) stays chosen, shown as the box's empty text, until the
// user picks another one.
#include "servis/AjandaKartlari.h"

#include <QComboBox>

class TAjandaKartKutusu : public QComboBox {
    Q_OBJECT
public:
    explicit TAjandaKartKutusu(QWidget* parent = nullptr);

    void setKartTuru(TAjandaKartTuru tur) { m_tur = tur; }
    // Shows the card (one item) or nothing.
    void kartGoster(const std::optional<TAjandaKarti>& kart);
    const std::optional<TAjandaKarti>& secilenKart() const { return m_secilen; }

    void showPopup() override;

signals:
    // The user chose another card.
    void kartSecildi();
    // The live cards could not be read.
    void okunamadi(const QString& hata);

private:
    // The items, the chosen card selected among them.
    void doldur(const std::vector<TAjandaKarti>& kartlar);

    TAjandaKartTuru m_tur = TAjandaKartTuru::Personel;
    std::optional<TAjandaKarti> m_secilen;
};
