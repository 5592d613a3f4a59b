// The invoice header's rules without the form: which invoices it opens, the header's columns,
// new-record defaults, the steps before a store, the number, the header check, the account copied
// into the header and loaded with its balance, the currency guard, the responsible person and the
// earlier invoices (see FaturaBaslikKurallari.h). The store, the tax-number lookup and the kind
// change are in FaturaBaslikKaydet.cpp, the e-document tab in FaturaEDurum.cpp.
#include "belge/fatura/FaturaBaslikKurallari.h"

#include "belge/fatura/FaturaTurleri.h"
#include "cari/CariBakiye.h"
#include "cari/HareketEditorleri.h"
#include "cari/PersonelSecGiris.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/data/FonkDB.h"
#include "core/data/NumaraSerisi.h"
#include "core/data/SqlDialect.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanlar;
using veriseti::duzenle;
using veriseti::kCrLf;
using veriseti::metin;

namespace {

// Built anew on each call, so the name follows whatever AktifTabloOnEki holds at that moment.
QString tablo()
{
    return AktifTabloOnEki + u"FaturaBASLIK"_s;
}

// Writes the value and nothing else: it does not call duzenle, so the header must already be in
// insert or edit state. Functions here that may meet a header at rest call duzenle first.
void ata(db::RowSet& r, const QString& alan, const QVariant& v)
{
    r.fieldByName(alan)->setValue(v);
}

} // namespace

// A query that fails answers false just like a missing, deleted or other-kind record, so the
// caller cannot tell these apart.
bool fnk_FaturaDuzeltilebilir(int vFaturaID)
{
    if (vFaturaID <= 0)
        return false;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 FATURAID FROM "_s + tablo()
            + u" WHERE FATURAID=? AND HAREKETTURKODU=2 AND SILINDI<>#True"_s,
        { vFaturaID });
    return s.ok && !s.isEmpty();
}

// The select list of fnk_FaturaBaslikAc is generated from these declarations: a column left out
// here is not read, and ata cannot find it by name.
void fnk_FaturaBaslikAlanlariKur(db::RowSet& baslik)
{
    // FATURAID stands for the whole set, since it is declared first. A dataset that already has it
    // keeps its columns as they are, so reopening one does not declare them twice.
    if (baslik.findField(u"FATURAID"_s))
        return;
    using T = db::FieldType;
    baslik.addField(u"FATURAID"_s, T::AutoInc);
    alanlar(baslik, T::Integer, 0,
        { u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU", u"DEPOID", u"BAGLI_FATURAID", u"GUNONCEUYAR", u"PERSONELID",
            u"SILINDI_USERID" });
    alanlar(baslik, T::String, 100,
        { u"REF_NO", u"EVRAKNO", u"SEHIR1", u"ILCE1", u"VERGINO", u"VERGIDAIRESI", u"OZELKOD1", u"OZELKOD2",
            u"OZELKOD3" });
    alanlar(baslik, T::String, 225,
        { u"UNVAN", u"ADRES1", u"DEPOADI", u"ACIKLAMA", u"PERSONELADI", u"IPTAL_SEBEBI", u"PAYMENTCHANNELCODE" });
    alanlar(baslik, T::String, 20, { u"POSTAKODU", u"PARABIRIMID", u"PAYMENTCHANNELPARABIRIMID", u"IADE_FATURANO" });
    alanlar(baslik, T::String, 50,
        { u"PARABIRIM_HANEADI", u"PARABIRIM_HANEONDALIKADI", u"EFATURA_ETTN", u"EFATURA_SENARYO",
            u"EFATURA_FATURATIPKODU", u"EFTR_DURUM_CODE", u"EFTR_DURUM_YAP", u"MERSISNO", u"TICSICILNO",
            u"PAYMENTMEANSCODE", u"PAYMENTCHANNELIBAN", u"EFATURA_DURUMKODUTXT" });
    alanlar(baslik, T::String, 250, { u"EFTR_DURUMACIKLAMA" });
    alanlar(baslik, T::Memo, 0, { u"EFATURA_NOTE", u"FATURA_NOTE" });
    alanlar(baslik, T::DateTime, 0,
        { u"TARIH", u"SAAT", u"EFTR_DURUM_UPDATE", u"VADETARIHI", u"IPTAL_TARIHI", u"PAYMENTDUEDATE",
            u"SILINDI_TARIHSAAT", u"IADE_FATURATARIHI" });
    alanlar(baslik, T::Float, 0,
        { u"PARABIRIM_DOVIZKURU", u"CALC_ARATOPLAM", u"CALC_TOPKDVTUTAR", u"CALC_TOPISKTUTAR", u"CALC_TOPTEVKIFAT",
            u"CALC_TOPKDVTUTAR_BRUT", u"CALC_EKVERGITOPTUTAR", u"CALC_NETTUTAR", u"CALC_ODENENTUTAR", u"BORC",
            u"ALACAK" });
    alanlar(baslik, T::Boolean, 0,
        { u"EFATURA_AKTIF", u"IRSALIYEYERINEGECER", u"VADEUYARIVER", u"IADEFATURASI", u"IPTAL", u"ARSIVLE",
            u"PAYMENTMEANSUSE", u"FATURAMUHASEBEYEHAZIR", u"SILINDI" });
}

// The order matters: the columns are declared while the dataset is closed, and the select list is
// then made from them. With id 0 the two conditions contradict each other (FATURAID<>0 AND
// FATURAID=0), so the dataset opens with its columns but no row, ready for an append.
void fnk_FaturaBaslikAc(db::Dataset& baslik, int vFaturaID)
{
    baslik.close();
    fnk_FaturaBaslikAlanlariKur(baslik);
    baslik.setBaseTable(tablo());
    // By id alone: which ids the form may open is fnk_FaturaDuzeltilebilir's question.
    veriseti::ac(baslik,
        { u"SELECT TOP 1 "_s + fnk_SQLAlanListesi(baslik, QString()) + u" FROM "_s + tablo()
                + u" WHERE FATURAID<>0 AND FATURAID=?"_s,
            { vFaturaID } });
}

// Turns the exceptions of fnk_FaturaBaslikAc into a shown report and false, so a window can test
// the result without a try block of its own.
bool fnk_FaturaBaslikAcildi(db::Dataset& baslik, int vFaturaID)
{
    try {
        fnk_FaturaBaslikAc(baslik, vFaturaID);
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
    return baslik.active() && !baslik.isEmpty();
}

// The copy comes first and the invoice's own values after it, so whatever `kolonlar` brought into
// the record key, kind, number or e-document columns is overwritten. Errors are thrown, not
// returned, because the caller's transaction has to be rolled back.
int fnk_BelgedenFaturaBasligiYaz(db::RowSet& kaynak, const QStringList& kolonlar)
{
    db::Dataset yeni;
    fnk_FaturaBaslikAc(yeni, 0);
    if (!yeni.active())
        throw db::DbError(u"Fatura başlığı açılamadı."_s);
    yeni.append();
    // `kolonlar` has to include ISLEMKODU: the number below is taken from the series of the side
    // copied here.
    TFonkDB::fnk_TabloAktarDS(kaynak, yeni, kolonlar);
    yeni.fieldByName(u"REF_NO"_s)->setValue(fnk_RefNoUret());
    yeni.fieldByName(u"HAREKETTURKODU"_s)->setValue(2);
    // The invoice's own series: the source's number would give two invoices of a series one number.
    // Taken inside the caller's transaction, so a failure gives the number back.
    yeni.fieldByName(u"EVRAKNO"_s)->setValue(fnk_FaturaNoAl(yeni.fieldByName(u"ISLEMKODU"_s)->asInteger()));
    // The new invoice has not been sent, so it must not inherit the source's flag, identifier or
    // status. The emptied ETTN is shorter than 5, so fnk_EttnDuzelt gives a new one when the
    // header next goes through the steps before a store.
    yeni.fieldByName(u"EFATURA_AKTIF"_s)->setValue(false);
    for (const QString& alan : { u"EFATURA_ETTN"_s, u"EFATURA_SENARYO"_s, u"EFATURA_FATURATIPKODU"_s,
             u"EFTR_DURUM_CODE"_s, u"EFTR_DURUM_YAP"_s, u"EFTR_DURUMACIKLAMA"_s })
        yeni.fieldByName(alan)->setValue(QString());
    if (!yeni.post())
        throw db::DbError(u"Fatura başlığı yazılamadı."_s);
    // Read only after the post: FATURAID is an auto-increment column and has no value of its own
    // before the row is stored.
    return yeni.fieldByName(u"FATURAID"_s)->asInteger();
}

void fnk_FaturaBaslikVarsayilanlari(
    db::RowSet& baslik, int islemKodu, bool iade, int cariId, int depoId, const QString& depoAdi)
{
    // The common defaults go first because PAYMENTDUEDATE below is copied from the TARIH they set.
    fnk_BelgeBaslikVarsayilanlari(baslik, 2, islemKodu, cariId, depoId, depoAdi);
    ata(baslik, u"PAYMENTMEANSUSE"_s, false);
    ata(baslik, u"PAYMENTMEANSCODE"_s, u"42"_s);
    ata(baslik, u"PAYMENTCHANNELCODE"_s, u"... BANKASI"_s);
    ata(baslik, u"PAYMENTCHANNELIBAN"_s, u"TRxxxxxxxxxxxxxxxxxxx"_s);
    ata(baslik, u"PAYMENTCHANNELPARABIRIMID"_s, u"TRY"_s);
    ata(baslik, u"PAYMENTDUEDATE"_s, baslik.fieldByName(u"TARIH"_s)->value());
    ata(baslik, u"IADEFATURASI"_s, iade);
}

// Changes the header in place and stores nothing. Each step writes only where a value is missing
// or not in its stored form, so running it again on a header already put in order changes nothing.
void fnk_FaturaBaslikKaydetOncesi(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    // Stored without blanks around it: the series compares numbers so.
    if (const QString no = metin(baslik, u"EVRAKNO"_s); no != no.trimmed())
        ata(baslik, u"EVRAKNO"_s, no.trimmed());
    // Tested after the trim, so a number made only of blanks is empty by now and gets the next one
    // of its series. As the number is empty here, fnk_FaturaNoVer takes one whatever the
    // CBKodBolumuBossaKodVer setting says.
    if (metin(baslik, u"EVRAKNO"_s).isEmpty())
        fnk_FaturaNoVer(baslik);
    // Id and name are replaced together, so DEPOADI cannot go on naming another warehouse than
    // DEPOID. A warehouse already chosen stays.
    if (baslik.fieldByName(u"DEPOID"_s)->asInteger() == 0) {
        ata(baslik, u"DEPOID"_s, depoId);
        ata(baslik, u"DEPOADI"_s, depoAdi);
    }
    fnk_EttnDuzelt(baslik);
    if (metin(baslik, u"PAYMENTMEANSCODE"_s).isEmpty())
        ata(baslik, u"PAYMENTMEANSCODE"_s, u"42"_s);
    if (metin(baslik, u"PAYMENTCHANNELPARABIRIMID"_s).isEmpty())
        ata(baslik, u"PAYMENTCHANNELPARABIRIMID"_s, u"TRY"_s);
    // " abc2026000000001 " becomes "ABC2026000000001"; a number already in that form is not
    // written again.
    const QString iadeNo = metin(baslik, u"IADE_FATURANO"_s);
    if (iadeNo != fnk_IadeFaturaNoDuzelt(iadeNo))
        ata(baslik, u"IADE_FATURANO"_s, fnk_IadeFaturaNoDuzelt(iadeNo));
}

// QString::toUpper does not follow the system locale, so "i" becomes "I" and not the Turkish "İ",
// on every machine alike.
QString fnk_IadeFaturaNoDuzelt(const QString& no)
{
    return no.trimmed().toUpper();
}

QString fnk_IadeFaturaNoHatasi(const QString& no)
{
    // GİB checks the length only, as XPath counts it: blanks (space, tab, line ends) collapsed
    // and trimmed, characters counted as code points. So a paper invoice's series and number,
    // made up to 16, pass as an e-invoice's number does.
    static const QRegularExpression bosluk(u"[ \\t\\r\\n]+"_s);
    // Splitting on runs of blanks and joining with one space collapses and trims in one step: " AB
    // 12 " becomes "AB 12", 5 characters long.
    const QString sade = no.split(bosluk, Qt::SkipEmptyParts).join(u' ');
    // QString::size counts UTF-16 units, where a character outside the basic plane takes two; in
    // UCS-4 it is one, as the rule counts it.
    const qsizetype uzunluk = sade.toUcs4().size();
    // An empty number has length 0 and is refused like any other wrong length, so the caller
    // decides beforehand whether a number is required at all.
    if (uzunluk == 16)
        return {};
    // The three texts go into one arg call, which fills all places in a single pass: a "%3" typed
    // into the number is shown as typed and not replaced. The message shows the number
    // uncollapsed, while the count is of the collapsed form.
    return u"\"%1\" kutusundaki \"%2\" %3 karakter; GİB iade edilen faturanın numarasını 16 karakter ister. "
           "e-Faturanın numarasını olduğu gibi yazın (örnek: ABC2026000000001); kâğıt faturanın seri ve sıra "
           "numarasını araya sıfır koyarak 16 karaktere tamamlayın (örnek: A000000000001234)."_s
        .arg(kIadeFaturaNoKutusu, no, QString::number(uzunluk));
}

// An identifier of 5 or more characters without braces is left untouched, so a document keeps its
// ETTN through repeated stores.
void fnk_EttnDuzelt(db::RowSet& baslik)
{
    QString ettn = metin(baslik, u"EFATURA_ETTN"_s);
    if (ettn.size() < 5)
        ettn = fnk_GUIDUret();
    ettn.remove(u'{').remove(u'}');
    if (ettn != metin(baslik, u"EFATURA_ETTN"_s))
        ata(baslik, u"EFATURA_ETTN"_s, ettn);
}

void fnk_BelgeBaslikVarsayilanlari(db::RowSet& baslik, int tur, int islemKodu, int cariId, int depoId,
    const QString& depoAdi)
{
    // The clock is read once, so TARIH and SAAT belong to the same day even around midnight.
    const QDateTime simdi = QDateTime::currentDateTime();
    const tfParaBirimInfo& pb = ProgramInfo.paraBirimInfo;
    ata(baslik, u"HAREKETTURKODU"_s, tur);
    // TARIH is the day at 00:00 while SAAT keeps the full moment: a header begun at 14:30 gets
    // today 00:00 and today 14:30.
    ata(baslik, u"TARIH"_s, QDateTime(simdi.date(), QTime(0, 0)));
    ata(baslik, u"SAAT"_s, simdi);
    ata(baslik, u"REF_NO"_s, fnk_RefNoUret());
    ata(baslik, u"DEPOID"_s, depoId);
    ata(baslik, u"DEPOADI"_s, depoAdi);
    ata(baslik, u"PARABIRIMID"_s, pb.ParaBirimID);
    ata(baslik, u"PARABIRIM_HANEADI"_s, pb.HaneAdi);
    ata(baslik, u"PARABIRIM_HANEONDALIKADI"_s, pb.HaneOndalikAdi);
    ata(baslik, u"PARABIRIM_DOVIZKURU"_s, 1.0);
    ata(baslik, u"ISLEMKODU"_s, islemKodu);
    ata(baslik, u"CARIID"_s, cariId);
}

std::pair<QString, QString> fnk_ParaBirimiSozleri(const QString& paraBirimi)
{
    const QString pb = paraBirimi.trimmed();
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT HANEADI, ONDALIKHANEADI FROM "_s + AktifTabloOnEki
            + u"DVZ_PARABIRIMLIST WHERE PARABIRIMID=? AND SILINDI<>True"_s,
        { pb });
    // A failed query and a currency not in the list both leave the words empty, and each word then
    // falls back by itself. "USD" without a row gives "USD" and nothing; with a row naming only
    // "Cent" it gives "USD" and "Cent".
    QString tl = s.ok && !s.isEmpty() ? s.value(0, u"HANEADI"_s).toString().trimmed() : QString();
    QString kurus = s.ok && !s.isEmpty() ? s.value(0, u"ONDALIKHANEADI"_s).toString().trimmed() : QString();
    // An empty code counts as the lira, so a header without a currency still gets "TL" and "KRŞ".
    const bool lira = pb.isEmpty() || pb == u"TRY"_s || pb == u"TL"_s;
    if (tl.isEmpty())
        tl = lira ? u"TL"_s : pb;
    if (kurus.isEmpty() && lira)
        kurus = u"KRŞ"_s;
    return { tl, kurus };
}

void fnk_BaslikParaBirimiSozleri(db::RowSet& baslik)
{
    const auto [tl, kurus] = fnk_ParaBirimiSozleri(metin(baslik, u"PARABIRIMID"_s));
    // Leaves before duzenle, so a header whose words already fit is not put into edit for nothing.
    if (metin(baslik, u"PARABIRIM_HANEADI"_s) == tl && metin(baslik, u"PARABIRIM_HANEONDALIKADI"_s) == kurus)
        return;
    duzenle(baslik);
    ata(baslik, u"PARABIRIM_HANEADI"_s, tl);
    ata(baslik, u"PARABIRIM_HANEONDALIKADI"_s, kurus);
}

namespace {

// The number comes as a function, not as a value, so that a counter is advanced only when the
// number is really going to be used. With the setting off, a number already present is replaced.
bool numaraVerFaturaBaslik(db::RowSet& baslik, const std::function<QString()>& al)
{
    if (Ayarlar().CBKodBolumuBossaKodVer && !metin(baslik, u"EVRAKNO"_s).isEmpty())
        return false;
    // Taken before the header is touched: if `al` throws, EVRAKNO and the header's state stay as
    // they were.
    const QString no = al();
    duzenle(baslik);
    ata(baslik, u"EVRAKNO"_s, no);
    return true;
}

// The series whose numbers never repeat: the live invoices of the sales side (sales and purchase
// returns). The purchases' series carries the suppliers' numbers, which may well repeat.
TNumaraSerisi satisFaturaSerisi()
{
    // The two values fill the two "?" in order. fnk_FaturaNoAl and fnk_FaturaNoHatasi share this
    // definition, so the numbers passed over when one is given out are the same ones refused when
    // one is typed.
    return { tablo(), u"FATURAID"_s, u"+HAREKETTURKODU=? AND ISLEMKODU=?"_s,
        { hareket::tur::FaturaIsleme, hareket::islem::Borc } };
}

} // namespace

bool fnk_BelgeNoVer(db::RowSet& baslik, const QString& sayac)
{
    return numaraVerFaturaBaslik(baslik, [&sayac] { return TFonk::fnk_OtoKodVer(sayac, true); });
}

QString fnk_FaturaNoAl(int islemKodu)
{
    // Only the sales side goes through the series, which looks at stored invoices; one number is
    // asked for, hence first(). Purchases take the counter's next number directly.
    if (islemKodu == hareket::islem::Borc)
        return fnk_SeriNolariAl(fnk_NumaraBaglantisi(), fnk_FaturaSayacAdi(islemKodu), satisFaturaSerisi(), 1)
            .first();
    return TFonk::fnk_OtoKodVer(fnk_FaturaSayacAdi(islemKodu), true);
}

bool fnk_FaturaNoVer(db::RowSet& baslik)
{
    // ISLEMKODU picks the series, so it must be set on the header before this call.
    return numaraVerFaturaBaslik(baslik, [&baslik] { return fnk_FaturaNoAl(baslik.fieldByName(u"ISLEMKODU"_s)->asInteger()); });
}

QString fnk_FaturaNoHatasi(const db::RowSet& baslik)
{
    // Other kinds and the purchase side return before any query, since their numbers may repeat.
    if (baslik.fieldByName(u"HAREKETTURKODU"_s)->asInteger() != hareket::tur::FaturaIsleme
        || baslik.fieldByName(u"ISLEMKODU"_s)->asInteger() != hareket::islem::Borc)
        return {};
    const QString tutulan = fnk_SeriNoTutuluyor(fnk_NumaraBaglantisi(), satisFaturaSerisi(), metin(baslik, u"EVRAKNO"_s),
        baslik.fieldByName(u"FATURAID"_s)->asInteger());
    if (tutulan.isEmpty())
        return {};
    return u"%1 numaralı bir fatura zaten var. Satış faturalarının numaraları tekrarlanamaz; başka bir numara "
           "girin."_s.arg(tutulan);
}

TFaturaBaslikKontrolu fnk_FaturaBaslikKontrol(const db::RowSet& baslik)
{
    TFaturaBaslikKontrolu k;
    // Marks the check as failed and returns it, so the first failing rule ends the check and only
    // its balloon is shown. For CARIID 5 and number "A1" (2 characters) the title is not looked at
    // any more.
    auto kaldi = [&k](TFaturaKontrolYeri yer, const QString& mesaj) {
        k.gecti = false;
        k.balonlar << TFaturaBalon { yer, mesaj };
        return k;
    };
    if (baslik.fieldByName(u"CARIID"_s)->asInteger() == 0)
        return kaldi(TFaturaKontrolYeri::CariSec, u"Cari Hesap Kartı Seçilmemiş. Listeden Cari Kart Seçin "_s);
    if (metin(baslik, u"EVRAKNO"_s).trimmed().size() < 3)
        return kaldi(TFaturaKontrolYeri::FaturaNo, u"Fatura Numarası Hatalı. Fatura Numarası Girin"_s);
    if (metin(baslik, u"UNVAN"_s).trimmed().isEmpty())
        return kaldi(TFaturaKontrolYeri::Unvan, u"Cari Ünvan Hatalı. \rCari Ünvan Girin veya Cari Seçin "_s);
    // Only a warning: `gecti` stays true. With account, number and title in order, the tax number
    // "12345678" (8 characters) gives a passing check with one balloon.
    if (metin(baslik, u"VERGINO"_s).trimmed().size() < 9)
        k.balonlar << TFaturaBalon { TFaturaKontrolYeri::VergiNo, u"Vergi Numarası Hatalı Görünüyor.\r"_s };
    return k;
}

// Overwrites the header's columns even where the card is empty, so nothing of the previously
// chosen account remains. Without `postaKodu` the header's POSTAKODU is left as it was.
bool fnk_CariBasligaKopyala(db::RowSet& baslik, int cariId, bool postaKodu)
{
    if (cariId <= 0)
        return false;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 CARIID, UNVAN, ADRES1, SEHIR1, ILCE1, VERGINO, "
                                             "VERGIDAIRESI, POSTAKODU FROM "_s
            + AktifTabloOnEki + u"ChKart WHERE CARIID=? AND SILINDI<>#True"_s,
        { cariId });
    if (!s.ok || s.isEmpty())
        return false;
    // Reached only when a live card was read; until then the header is neither put into edit nor
    // changed.
    duzenle(baslik);
    QStringList kolonlar { u"CARIID"_s, u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"VERGINO"_s,
        u"VERGIDAIRESI"_s };
    if (postaKodu)
        kolonlar << u"POSTAKODU"_s;
    for (const QString& k : kolonlar) {
        const QVariant v = s.value(0, k);
        // CARIID keeps its numeric value; the other columns are text, and a null in the card is
        // written as an empty string.
        ata(baslik, k, k == u"CARIID"_s ? v : QVariant(v.isNull() ? u""_s : v.toString()));
    }
    return true;
}

QString fnk_FaturaParaBirimiDegisebilir(int vFaturaID, const QString& paraBirimi)
{
    // An invoice not stored yet has no id that a payment could be linked to, so any currency will
    // do.
    if (vFaturaID <= 0)
        return {};
    // Compares the payments with the wanted currency, not with the invoice's present one. With one
    // payment in USD, a change to USD passes and a change to EUR is refused.
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 PARABIRIMID FROM "_s + AktifTabloOnEki
            + u"CARIHAREKET WHERE BAGLI_ODENENFATURAID=? AND SILINDI<>#True AND PARABIRIMID<>?"_s,
        { vFaturaID, paraBirimi });
    // Payments that could not be read count as an obstacle: the change is refused rather than made
    // without knowing.
    if (!s.ok)
        return u"Faturanın ödemeleri okunamadı; para birimi değiştirilmedi."_s;
    if (s.isEmpty())
        return {};
    // A stored payment keeps its own currency: the invoice may not move away from it.
    return u"Faturanın "_s + s.value(0, u"PARABIRIMID"_s).toString()
        + u" para biriminde ödemesi var.\rÖdemeler silinmeden fatura "_s + paraBirimi
        + u" para birimine çevrilemez."_s;
}

// Runs in two steps, card then balance, and each early return hands back a usable result: no
// account or card gives `bulundu` false, "-" and zeros; a failed balance query keeps the card and
// leaves the balance at 0.
TFaturaCariBilgi fnk_FaturaCariYukle(int cariId)
{
    TFaturaCariBilgi b;
    b.paraBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
    b.durum = u"-"_s;
    if (cariId <= 0)
        return b;
    // Unlike fnk_CariBasligaKopyala this has no SILINDI condition, so the card of a deleted
    // account is loaded too.
    const SqlSonuc kart = TFonkDB::fnk_ExecSQLf(
        u"SELECT TOP 1 * FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { cariId });
    if (!kart.ok || kart.isEmpty())
        return b;
    b.bulundu = true;
    // Keyed in upper case, so readers of `kart` find a column however the database spells its
    // name.
    for (int i = 0; i < kart.columns.size(); ++i)
        b.kart.insert(db::asciiUpper(kart.columns[i]), kart.rows[0].value(i));
    // The invoice's own kinds count (the posting row 2), its lines and the production rows do not.
    const SqlSonuc bky = TFonkDB::fnk_ExecSQLf(u"SELECT "_s + TFonkDB::fnk_Sum_SQL(u"BORC"_s) + u" AS TOPBORC, "_s
            + TFonkDB::fnk_Sum_SQL(u"ALACAK"_s) + u" AS TOPALACAK FROM "_s + AktifTabloOnEki
            + u"CARIHAREKET WHERE CARIID=? AND SILINDI<>#True AND HAREKETTURKODU<100 "
              "AND HAREKETTURKODU NOT IN (3,7,9) AND PARABIRIMID=?"_s,
        { cariId, b.paraBirimi });
    if (!bky.ok)
        return b;
    // A sum without GROUP BY returns one row even when no posting matches, so row 0 is there for
    // an account without movements.
    const double borc = bky.value(0, u"TOPBORC"_s).toDouble();
    const double alacak = bky.value(0, u"TOPALACAK"_s).toDouble();
    // Positive when the account owes: BORC 1500 and ALACAK 400 give 1100, the reverse gives -1100.
    // Postings in other currencies are not converted but left out by the query.
    b.bakiye = borc - alacak;
    const TBakiyeSinifi s = fnk_BakiyeSinifla(borc, alacak);
    b.durum = s.durum;
    b.borcBakiye = s.borcBakiye;
    b.alacakBakiye = s.alacakBakiye;
    return b;
}

bool fnk_FaturaPersonelSec(db::RowSet& baslik)
{
    const TPersonelSecimi p = PersonelSecGirisleri().fnk_PersSEC(QString(), true, true);
    // A cancelled choice and a multiple one both return false with the header untouched; only the
    // multiple one is explained to the user.
    if (!p.secimOK)
        return false;
    if (p.cokluSecim) {
        // The header names one responsible person.
        Dialogs::message(u"Birden fazla personel seçildi. Faturaya tek sorumlu personel yazılır; "
                         "lütfen bir personel seçin."_s);
        return false;
    }
    duzenle(baslik);
    // PERSONELID holds the picked person's cariId. The name is stored beside it, so the two must
    // be written together.
    ata(baslik, u"PERSONELID"_s, p.cariId);
    ata(baslik, u"PERSONELADI"_s, p.unvan);
    return true;
}

// Changes the header only; storing it is left to the caller.
void fnk_FaturaPersonelTemizle(db::RowSet& baslik)
{
    duzenle(baslik);
    ata(baslik, u"PERSONELID"_s, 0);
    ata(baslik, u"PERSONELADI"_s, u""_s);
}

// Gives only the text; the caller binds the account id to the "?". CARIID>0 keeps an id of 0 from
// listing headers without an account, and the LEFT JOIN keeps an invoice whose card row is gone.
// New headers carry TARIH at 00:00, so invoices of one day tie there and the higher FATURAID comes
// first.
QString fnk_OncekiFaturalarSorgusu()
{
    const QString& p = AktifTabloOnEki;
    return u"SELECT tblMAIN.*, "_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + kCrLf + u"FROM "_s + p
        + u"FaturaBASLIK tblMAIN LEFT JOIN "_s + p + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID"_s + kCrLf
        + u"WHERE tblMAIN.SILINDI<>#True AND tblMAIN.HAREKETTURKODU=2 AND tblMAIN.CARIID>0 AND tblMAIN.CARIID=?"_s
        + kCrLf + u"ORDER BY tblMAIN.TARIH DESC, tblMAIN.FATURAID DESC"_s;
}

bool fnk_FaturaFormundaAc(int vFaturaID)
{
    if (vFaturaID <= 0)
        return false;
    const SqlSonuc s = TFonkDB::fnk_ExecSQLf(
        u"SELECT ISLEMKODU, IADEFATURASI, CARIID, TARIH FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s,
        { vFaturaID });
    if (!s.ok || s.isEmpty())
        return false;
    // The permission question gets the invoice's side, return flag, account and date along with
    // its id, which is why the row is read before anything is opened.
    tfFaturaBaslik b;
    b.ft_FaturaID = vFaturaID;
    b.ft_IslemKodu = s.value(0, u"ISLEMKODU"_s).toInt();
    b.ft_IadeFaturasi = s.value(0, u"IADEFATURASI"_s).toBool();
    b.ft_CariID = s.value(0, u"CARIID"_s).toInt();
    b.ft_tarih = s.value(0, u"TARIH"_s).toDateTime();
    // Asked before the tab is shown, so a refusal leaves the screen as it was.
    if (!EkranKaydi().frmFaturaGiris.izinli(b, faitDuzelt))
        return false;
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster();
    e.frmFaturaGiris(b, faitDuzelt);
    return true;
}
