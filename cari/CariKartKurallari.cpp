// The account card's rules: see CariKartKurallari.h.
#include "cari/CariKartKurallari.h"

#include "cari/CariHareketKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanlar;
using veriseti::duzenle;
using veriseti::metin;

// ---- the card

void fnk_CariKartAlanlariKur(db::RowSet& kart)
{
    using T = db::FieldType;
    // The id comes from the database at the post, so fnk_CariKartKaydet reads it from this field
    // afterwards. The fields set up here also feed the column list of fnk_CariBul's SELECT: a name
    // added here must exist in the table too.
    kart.addField(u"CARIID"_s, T::AutoInc);
    alanlar(kart, T::String, 225, { u"UNVAN", u"ADRES1", u"EKACIKLAMA" });
    alanlar(kart, T::String, 70, { u"SEHIR1", u"ILCE1", u"CHKODUTXT" });
    alanlar(
        kart, T::String, 20, { u"TEL1", u"TEL2", u"TEL3", u"TEL4", u"POSTAKODU", u"PARABIRIMID", u"KASIYER_USERNAME" });
    alanlar(kart, T::String, 255, { u"KASIYER_PASSWORD" }); // a password hash
    alanlar(kart, T::String, 50,
        { u"VERGIDAIRESI", u"VERGINO", u"OZELKOD1", u"OZELKOD2", u"OZELKOD3", u"MERSISNO", u"HIZMETNO", u"TICSICILNO",
            u"ADI", u"SOYADI" });
    alanlar(kart, T::String, 25, { u"TCKIMLIK" });
    alanlar(kart, T::String, 100,
        { u"EPOSTA", u"GRUPADI1", u"YETKILI", u"DEFAULTKASABANKAADI", u"DEFAULTDEPOADI", u"BANKAADI_SUBE" });
    alanlar(kart, T::String, 250, { u"URLRESIM1" });
    alanlar(kart, T::String, 150, { u"WEBSITESI", u"WEB_USERNAME" });
    alanlar(kart, T::String, 30, { u"WEB_SIFRE", u"BANKA_IBAN", u"BANKA_HESAPNO" });
    alanlar(kart, T::Integer, 0,
        { u"KARTTURID", u"CARIHESAPTURID", u"GRUP_ID1", u"CARI_ICON_INDEX", u"CARI_WEBICON_INDEX", u"ANACARIID",
            u"SILINDI_USERID", u"DEFAULTODEMEKODU", u"DEFAULTKASABANKAID", u"DEFAULTDEPOID", u"MULKCARITURKODU" });
    alanlar(kart, T::Boolean, 0,
        { u"SIKKULLANILAN", u"ESKICARI", u"DEVIRCARIHESABI", u"PERAKENDECARI", u"EXCELDENGELDI", u"SILINDI",
            u"WEB_KULLANIMACIK" });
    alanlar(kart, T::DateTime, 0, { u"LASTUPDATE_HAREKET", u"SILINDI_TARIHSAAT" });
}

// Cleans the six free-text columns in place, so the row must already be in edit or insert. A null
// stays null instead of turning into an empty text.
void fnk_CariKartMetinTemizle(db::RowSet& kart)
{
    for (const char16_t* ad : { u"CHKODUTXT", u"UNVAN", u"YETKILI", u"ADRES1", u"SEHIR1", u"ILCE1" }) {
        db::Field* f = kart.fieldByName(QString::fromUtf16(ad));
        if (!f->isNull())
            f->setValue(fnk_MetinTemizle(f->asString()));
    }
}

// Returns 0 whatever happened: a caller learns whether the query opened from kart.active(), and
// whether the card exists from kart.isEmpty().
int fnk_CariBul(db::Dataset& kart, int CariID)
{
    kart.close();
    // Bound again to the main connection of the moment (a company change opens a new one).
    kart.setConnection(nullptr);
    kart.setSql(u"SELECT TOP 1 "_s + fnk_SQLAlanListesi(kart, QString()) + u" From "_s + AktifTabloOnEki
        + u"CHKart WHERE CARIID =?"_s);
    kart.setParams({ CariID });
    TFonkDB::fnk_tblOPEN(kart);
    return 0;
}

void fnk_CariKartYeni(db::Dataset& kart)
{
    // Id 0 is asked for only to get an open dataset to append to; one that is already open is used
    // as it is.
    if (!kart.active())
        fnk_CariBul(kart, 0);
    if (!kart.active())
        return;
    // Drops an edit or insert still pending, so that the values typed for the previous card are
    // not left in play when the new row starts.
    kart.cancel();
    kart.append();
    kart.fieldByName(u"CARIHESAPTURID"_s)->setValue(0);
    // The table's default, so that "Hesap Türü" shows it before the first save.
    kart.fieldByName(u"KARTTURID"_s)->setValue(0);
}

bool fnk_CariUnvanBos(const db::RowSet& kart)
{
    return metin(kart, u"UNVAN"_s).trimmed().isEmpty();
}

bool fnk_CariKartKaydet(db::Dataset& kart, bool metinTemizle)
{
    // An empty dataset is accepted only while a new row is being inserted; otherwise there is no
    // card to save.
    if (!kart.active() || (kart.isEmpty() && kart.state() != db::RowSet::State::Insert))
        return false;
    if (fnk_CariUnvanBos(kart)) {
        Dialogs::message(u"Cari Ünvan Boş veya Olası gerekenden Küçük"_s);
        return false;
    }
    duzenle(kart);
    kart.fieldByName(u"LASTUPDATE_HAREKET"_s)->setValue(QDateTime::currentDateTime());
    // Cleaned before the title is spread, so that the account's rows and its card get the same
    // text.
    if (metinTemizle)
        fnk_CariKartMetinTemizle(kart);
    // Read before the post, because a successful post leaves the Insert state and the two cases
    // could no longer be told apart.
    const bool yeni = kart.state() == db::RowSet::State::Insert;
    // The rows take the title before the card is posted: a failed post then leaves the typed
    // card on screen and the rows as they were. A new card has no rows yet.
    const bool tamam = fnk_TekIslemde([&kart, yeni] {
        // A negative result stops the step before the card is posted; zero rows changed is no
        // error.
        if (!yeni && fnk_CariUnvanYay(kart.fieldByName(u"CARIID"_s)->asInteger(), metin(kart, u"UNVAN"_s)) < 0)
            return false;
        return kart.post();
    });
    // Browse means that the post itself went through; after a refused post the row is still in
    // edit and must not be reloaded over. An existing card saved without error needs no second
    // read. For a new card whose commit failed the id is 0, since the id it was given was never
    // stored; a failed edit of card 12 reads card 12 again.
    if (kart.state() == db::RowSet::State::Browse && (yeni || !tamam)) {
        // Read back: a new card shows its id and the table's defaults; after a failed commit the
        // card shows what is stored.
        fnk_CariBul(kart, tamam || !yeni ? kart.fieldByName(u"CARIID"_s)->asInteger() : 0);
    }
    return tamam;
}

bool fnk_CariKoduVer(db::RowSet& kart, const QString& sayac)
{
    // A code already there is kept and false returned before fnk_OtoKodVer is called, so no number
    // is drawn for it. The new code is only put in the row; saving is left to the caller.
    if (!metin(kart, u"CHKODUTXT"_s).trimmed().isEmpty())
        return false;
    duzenle(kart);
    kart.fieldByName(u"CHKODUTXT"_s)->setValue(TFonk::fnk_OtoKodVer(sayac, true));
    return true;
}

// ---- duplicates

tfCariInfo fnkCtrl_Field(const QString& KontrolField, const QString& GelenMetin, int aktifID)
{
    tfCariInfo c;
    // Blank text finds nothing, so cards without a tax or identity number are not reported as
    // duplicates of each other.
    const QString aranan = GelenMetin.trimmed();
    // The column is a name of ours, never typed; anything else finds nothing.
    static const QStringList kolonlar = { u"CHKODUTXT"_s, u"UNVAN"_s, u"TCKIMLIK"_s, u"VERGINO"_s };
    if (aranan.isEmpty() || !kolonlar.contains(KontrolField.toUpper()))
        return c;
    // The column name cannot be a bound parameter, hence the fixed list above; the text and the id
    // are bound. The card being edited is left out by its id, as are deleted cards and those
    // marked ESKICARI.
    const auto q = TFonkDB::fnk_QuerySelf(u"SELECT CARIID,CHKODUTXT,UNVAN,TCKIMLIK,VERGINO,ADRES1 From "_s
            + AktifTabloOnEki + u"ChKart Where "_s + KontrolField.toUpper()
            + u"=? AND CARIID<>? and SILINDI=False and ESKICARI=False "_s,
        { aranan, aktifID });
    if (!q->active() || q->isEmpty())
        return c;
    q->first();
    c.ck_CariID = q->fieldByName(u"CARIID"_s)->asInteger();
    c.ck_Unvan = metin(*q, u"UNVAN"_s);
    c.ck_TCKimlik = metin(*q, u"TCKIMLIK"_s);
    c.ck_CariKodu = metin(*q, u"CHKODUTXT"_s);
    c.ck_VergiNo = metin(*q, u"VERGINO"_s);
    return c;
}

TCariMukerrer fnk_CariMukerrerBul(TCariKontrolAlani alan, const QString& metin, int aktifID, bool metinTemizle)
{
    TCariMukerrer m;
    // The code and the title are compared in the form the save will store. The identity and tax
    // numbers are searched as typed, because fnk_CariKartMetinTemizle does not touch those
    // columns.
    const QString saklanan = metinTemizle ? fnk_MetinTemizle(metin) : metin;
    const QString zaten = u" İsimli Cari Kart ZATEN Kaydedilmiş!"_s + u"\r"_s + u"BU KAYDI DÜZELTMEK İSTER MİSİNİZ?"_s;
    switch (alan) {
    case TCariKontrolAlani::Kod:
        // When the settings allow repeated codes, the empty result is returned without a query;
        // the title below works the same way.
        if (Ayarlar().cariayar_AyniChKoduGirilebilir)
            return m;
        m.bulunan = fnkCtrl_Field(u"CHKODUTXT"_s, saklanan, aktifID);
        m.soru = u"Kodu :"_s + m.bulunan.ck_CariKodu + u" \r"_s + m.bulunan.ck_Unvan + zaten;
        break;
    case TCariKontrolAlani::Unvan:
        if (Ayarlar().cariayar_AyniUnvanGirilebilir)
            return m;
        m.bulunan = fnkCtrl_Field(u"UNVAN"_s, saklanan, aktifID);
        m.soru = m.bulunan.ck_Unvan + zaten;
        break;
    case TCariKontrolAlani::TCKimlik:
        m.bulunan = fnkCtrl_Field(u"TCKIMLIK"_s, metin, aktifID);
        m.soru = u"TCKimlik :"_s + m.bulunan.ck_TCKimlik + u" \r"_s + m.bulunan.ck_Unvan + zaten;
        break;
    case TCariKontrolAlani::VergiNo:
        m.bulunan = fnkCtrl_Field(u"VERGINO"_s, metin, aktifID);
        m.soru = u"Vergi No :"_s + m.bulunan.ck_VergiNo + u"\r"_s + m.bulunan.ck_Unvan + zaten;
        break;
    }
    // The question was put together before looking at the result, so it is cleared here: without a
    // duplicate both the id and the question are empty.
    if (m.bulunan.ck_CariID == 0)
        m.soru.clear();
    return m;
}

// Gives the id of the existing card when the user chooses to edit it. 0 stands both for no
// duplicate and for a refused offer, so the caller goes on with its own card in either case.
int fnk_CariMukerrerSor(TCariKontrolAlani alan, const QString& metin, int aktifID, bool metinTemizle)
{
    const TCariMukerrer m = fnk_CariMukerrerBul(alan, metin, aktifID, metinTemizle);
    if (m.bulunan.ck_CariID == 0)
        return 0;
    const int cevap = Dialogs::fnk_MesajKutusu(m.soru, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s });
    return cevap == Dialogs::mrYes ? m.bulunan.ck_CariID : 0;
}

// ---- groups

QString fnk_CariGrupSorgusu(const db::RowSet& grup)
{
    // The group kind stays an open parameter: the caller binds it before opening the query.
    return u"Select "_s + fnk_SQLAlanListesi(grup, QString()) + u" From "_s + AktifTabloOnEki + u"Gruplar "_s
        + u"WHERE  SILINDI=False and Grup_TurKodu=?"_s;
}

// ---- the opening-balance row

void fnk_DevirAlanlariKur(db::RowSet& har)
{
    using T = db::FieldType;
    har.addField(u"CARIHAREKETID"_s, T::AutoInc);
    alanlar(har, T::Integer, 0,
        { u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU", u"ODEMEKODU", u"GUNONCEUYAR", u"KASABANKAID" });
    alanlar(har, T::String, 225, { u"UNVAN", u"ACIKLAMA" });
    alanlar(har, T::String, 100, { u"REF_NO" });
    alanlar(har, T::String, 70, { u"EVRAKNO", u"KASABANKAADI" });
    alanlar(har, T::String, 20, { u"PARABIRIMID" });
    alanlar(har, T::Float, 0, { u"TUTAR", u"BORC", u"ALACAK" });
    alanlar(har, T::DateTime, 0, { u"TARIH", u"SAAT" });
    alanlar(har, T::Boolean, 0, { u"VADEUYARIVER", u"SILINDI" });
}

bool fnk_DevirSorgusuAc(db::Dataset& har)
{
    // Id 0 is asked for to get an open dataset with the right columns, ready for a new row, rather
    // than to load a movement.
    har.close();
    har.setConnection(nullptr);
    har.setSql(u"Select TOP 1 "_s + fnk_SQLAlanListesi(har, QString()) + u" From "_s + AktifTabloOnEki
        + u"CARIHAREKET "_s + u"Where SILINDI<>True and CARIHAREKETID=0"_s);
    return TFonkDB::fnk_tblOPEN(har);
}

QString fnk_DevirParaBirimi(const QString& kartParaBirimi)
{
    const QString pb = kartParaBirimi.trimmed();
    // Fewer than two characters do not count as a currency code: "USD" is kept, while an empty
    // text or " T " gives the program's own currency.
    return pb.size() >= 2 ? pb : ProgramInfo.paraBirimInfo.ParaBirimID;
}

void fnk_DevirVarsayilanlari(db::RowSet& har, int cariId, const QString& unvan, const QString& kartParaBirimi)
{
    // Taken once, so the date and the time belong to the same moment even around midnight. At
    // 14:35 TARIH gets that day at 00:00 and SAAT the full date and time.
    const QDateTime simdi = QDateTime::currentDateTime();
    auto set = [&har](const char16_t* ad, const QVariant& v) { har.fieldByName(QString::fromUtf16(ad))->setValue(v); };
    set(u"CARIID", cariId);
    set(u"UNVAN", unvan);
    set(u"PARABIRIMID", fnk_DevirParaBirimi(kartParaBirimi));
    set(u"TARIH", QDateTime(simdi.date(), QTime(0, 0)));
    set(u"SAAT", simdi);
    for (const char16_t* ad : { u"ISLEMKODU", u"ODEMEKODU", u"HAREKETTURKODU" })
        set(ad, 0);
    for (const char16_t* ad : { u"BORC", u"ALACAK", u"TUTAR" })
        set(ad, 0.0);
    set(u"GUNONCEUYAR", 1);
    set(u"VADEUYARIVER", false);
    set(u"ACIKLAMA", u"DEVİR HAREKETİ"_s);
    fnk_RefNoVer(har);
}

// An empty text means the row may be saved; otherwise the text is the message to show. The account
// is checked before the amount.
QString fnk_DevirKontrol(int cariId, double tutar)
{
    if (cariId == 0)
        return u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s;
    return fnk_TutarKontrol(tutar);
}

// Must run while the row is in edit or insert, and before fnk_DevirKaydet, which posts the row as
// it stands and does not call this.
void fnk_DevirKaydetOncesi(db::RowSet& har, const QString& unvan)
{
    fnk_TutarTarafaYaz(har);
    db::Field* evrak = har.fieldByName(u"EVRAKNO"_s);
    // A number is drawn only for a blank field, so saving the same row again keeps its document
    // number.
    if (evrak->asString().trimmed().isEmpty())
        evrak->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
    // Written again at the save, since the title may have changed after fnk_DevirVarsayilanlari
    // filled it in.
    har.fieldByName(u"UNVAN"_s)->setValue(unvan);
    har.fieldByName(u"KASABANKAADI"_s)->setValue(QString());
    har.fieldByName(u"KASABANKAID"_s)->setValue(0);
    fnk_RefNoVer(har);
}

bool fnk_DevirKaydet(db::Dataset& har)
{
    // With nothing being edited it returns false without a message.
    if (har.state() != db::RowSet::State::Insert && har.state() != db::RowSet::State::Edit)
        return false;
    const QString hata
        = fnk_DevirKontrol(har.fieldByName(u"CARIID"_s)->asInteger(), har.fieldByName(u"TUTAR"_s)->asFloat());
    // The row stays in edit with its typed values, so the user can correct it and save again.
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return false;
    }
    return fnk_TekIslemde([&har] { return har.post(); });
}
