// The picked accounts of a list's filter: see SecilenCariler.h.
#include "cari/SecilenCariler.h"

#include "cari/CariSEC1U.h"
#include "platform/db/MemDataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;

bool fnk_SecilenCarileriEkle(QComboBox* kodlar, QListWidget* adlar)
{
    TfrmCariSEC1& sec = frmCariSEC1();
    sec.fnk_CariSEC(QString(), true);
    // The picker hands nothing back by return value; its check box and its two datasets are read
    // after it closed.
    if (!sec.cbSecimOK->isChecked())
        return false;
    // Id and title are added as a pair, so item n of one box belongs to item n of the other.
    const auto ekle = [&](db::RowSet& r) {
        kodlar->addItem(QString::number(r.fieldByName(u"CARIID"_s)->asInteger()));
        adlar->addItem(r.fieldByName(u"UNVAN"_s)->asString());
    };
    db::MemDataset& secilen = sec.FDMemCari;
    if (secilen.active() && !secilen.isEmpty()) {
        // Every ticked row, wherever the table's cursor was left.
        for (secilen.first(); !secilen.eof(); secilen.next())
            ekle(secilen);
    } else if (sec.adoCariSEC.active() && !sec.adoCariSEC.isEmpty()) {
        ekle(sec.adoCariSEC);
        // count() - 1 is the item just added: with two accounts already listed, the third is made
        // current at index 2 in both boxes.
        kodlar->setCurrentIndex(kodlar->count() - 1);
        adlar->setCurrentRow(adlar->count() - 1);
    }
    return true;
}

void fnk_SecilenCarileriTemizle(QComboBox* kodlar, QListWidget* adlar)
{
    adlar->clear();
    kodlar->clear();
    kodlar->setCurrentText(QString());
}
