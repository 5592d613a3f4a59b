#pragma once
// The device serial box of the service screens: an editable combo whose drop-down offers the sold
// serials containing its text (fnk_SeriNoListesi), refilled when it drops down and, where the
// screen wants it, on every change of the text. Accepting a value (Enter, a chosen item, leaving
// the box after typing in it) reports it, so the screen runs the serial lookups then.
#include <QComboBox>

class TSeriNoKutusu : public QComboBox {
    Q_OBJECT
public:
    explicit TSeriNoKutusu(QWidget* parent = nullptr);

    void setMetinDegisinceDoldur(bool evet) { m_metinDegisinceDoldur = evet; }
    // Refills the drop-down from the current text, keeping the text and the cursor.
    void fnk_SeriNoListeDoldur();
    void showPopup() override;

signals:
    // A non-empty serial was accepted.
    void seriNoKabul(const QString& seriNo);

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void kabulEt();
    bool m_metinDegisinceDoldur = false;
    bool m_dolduruluyor = false;
    bool m_degisti = false; // typed since the last acceptance
};
