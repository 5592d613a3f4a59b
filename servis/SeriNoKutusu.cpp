/*
 * Offers matching serials while the user types and reports the accepted text to the screen. Each
 * refill replaces the items but puts the typed text and cursor back. Enter, a chosen item and
 * leaving the box after typing all end in kabulEt.
 */
#include "servis/SeriNoKutusu.h"

#include "servis/SeriNoArama.h"

#include <QLineEdit>
#include <QSignalBlocker>

TSeriNoKutusu::TSeriNoKutusu(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(15);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (m_metinDegisinceDoldur && !m_dolduruluyor)
            fnk_SeriNoListeDoldur();
    });
    connect(this, &QComboBox::textActivated, this, [this] { kabulEt(); });
    connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { kabulEt(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_degisti = true; });
}

void TSeriNoKutusu::fnk_SeriNoListeDoldur()
{
    const QString metin = currentText();
    const int imlec = lineEdit()->cursorPosition();
    m_dolduruluyor = true;
    {
        // Clearing and filling the items also changes the edit text, so the box's signals are held
        // back meanwhile. The index is reset before the text is restored, since resetting it
        // afterwards could wipe the text.
        const QSignalBlocker kilit(this);
        clear();
        addItems(fnk_SeriNoListesi(metin));
        setCurrentIndex(-1);
        setEditText(metin);
        lineEdit()->setCursorPosition(imlec);
    }
    m_dolduruluyor = false;
}

void TSeriNoKutusu::showPopup()
{
    fnk_SeriNoListeDoldur();
    QComboBox::showPopup();
}

void TSeriNoKutusu::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (m_degisti)
        kabulEt();
}

void TSeriNoKutusu::kabulEt()
{
    // Cleared before the signal goes out: if a slot takes the focus away, focusOutEvent does not
    // accept the same text a second time.
    m_degisti = false;
    const QString metin = currentText();
    if (!metin.isEmpty())
        emit seriNoKabul(metin);
}
