// The extra units of a stock card: see StokEkBirimKurallari.h.
#include "stok/StokEkBirimKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokBirim.h"

using namespace Qt::Literals::StringLiterals;

// Keeps the extra unit rows of one stock card: it declares their columns, opens the live rows,
// fills a new row and adds, deletes or saves on command. The columns must be declared before the
// list is opened, because the select list is built from the dataset itself. Deleting marks a
// stored row and reopens the list, whose filter then leaves it out.
void fnk_EkBirimAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    veriseti::alanEkle(r, u"STOK_EKBIRIMID"_s, T::AutoInc);
    veriseti::alanEkle(r, u"BAGLI_STOKID"_s, T::Integer);
    veriseti::alanEkle(r, u"STOKBIRIM"_s, T::String, 50);
    veriseti::alanEkle(r, u"STOKBIRIMKODU"_s, T::String, 50);
    veriseti::alanEkle(r, u"KATSAYI_ISLEMKODU"_s, T::String, 10);
    veriseti::alanEkle(r, u"KATSAYI"_s, T::Float);
    veriseti::alanEkle(r, u"SILINDI"_s, T::Boolean);
}

bool fnk_EkBirimleriAc(db::Dataset& d, int stokId)
{
    return veriseti::ac(d,
        { u"Select "_s + fnk_SQLAlanListesi(d, QString()) + u" From "_s + AktifTabloOnEki
                + u"StokKart_EKBIRIMLER WHERE SILINDI<>#True and BAGLI_STOKID=? Order By STOK_EKBIRIMID"_s,
            { stokId } });
}

void fnk_EkBirimYeni(db::RowSet& r, int stokId)
{
    r.fieldByName(u"BAGLI_STOKID"_s)->setValue(stokId);
    r.fieldByName(u"KATSAYI"_s)->setValue(1.0);
    r.fieldByName(u"KATSAYI_ISLEMKODU"_s)->setValue(u"X"_s);
    r.fieldByName(u"STOKBIRIM"_s)->setValue(u"ADET"_s);
    r.fieldByName(u"STOKBIRIMKODU"_s)->setValue(u"C62"_s);
    r.fieldByName(u"SILINDI"_s)->setValue(false);
}

bool fnk_EkBirimKaydetOncesi(db::RowSet& r)
{
    // The deletion mark is tested before the factor, so a marked row with factor 0 passes while an
    // unmarked one is refused with a message.
    if (r.fieldByName(u"SILINDI"_s)->asBoolean())
        return true;
    const QString hata = fnk_KatsayiKontrol(r.fieldByName(u"KATSAYI"_s)->asFloat());
    if (hata.isEmpty())
        return true;
    Dialogs::message(hata);
    return false;
}

bool fnk_EkBirimEkle(db::Dataset& d)
{
    if (!d.active())
        return false;
    try {
        // A row still typed goes first; a refused one stays for correction and nothing is added.
        if (!d.checkBrowseMode())
            return false;
        d.append();
    } catch (...) {
        // An exception from posting the old row or appending the new one is shown here and becomes
        // a plain false.
        ui::reportCurrentException();
        return false;
    }
    return true;
}

bool fnk_EkBirimSil(db::Dataset& d)
{
    // A first row still being typed counts as something to delete, even when the list holds no
    // stored row.
    if (!d.active() || (d.isEmpty() && d.state() != db::RowSet::State::Insert))
        return false;
    if (Dialogs::fnk_MesajKutusu(u"Ek Birim Silinecek. Devam etmek istiyor musunuz?"_s, DlgType::Confirmation,
            { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // The state is read before cancel() ends the insert; afterwards a new row could not be told
    // from a stored one.
    const bool yeni = d.state() == db::RowSet::State::Insert;
    d.cancel();
    if (yeni)
        return true;
    // Both ids are read after the cancel, so they come from the stored row and not from typed
    // values.
    const int id = d.fieldByName(u"STOK_EKBIRIMID"_s)->asInteger();
    const int stokId = d.fieldByName(u"BAGLI_STOKID"_s)->asInteger();
    if (!TFonkDB::fnk_ExecSQLf(
            u"UPDATE "_s + AktifTabloOnEki + u"StokKart_EKBIRIMLER SET SILINDI=#True WHERE STOK_EKBIRIMID=?"_s, { id })
             .ok)
        return false;
    // The update went past the dataset, so the list is reopened to drop the marked row.
    fnk_EkBirimleriAc(d, stokId);
    return true;
}

bool fnk_EkBirimKaydet(db::Dataset& d)
{
    if (!d.active())
        return false;
    // With no row being edited or inserted nothing is posted, yet the saved message still appears
    // and the result is true.
    const db::RowSet::State s = d.state();
    try {
        if ((s == db::RowSet::State::Edit || s == db::RowSet::State::Insert) && !d.post())
            return false;
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
    Dialogs::message(u"KAydedildi.."_s);
    return true;
}
