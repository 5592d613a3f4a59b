// The printed invoice: its data sets read from the database as last stored (the form runs the
// pending recomputation before it prints), and the print menu. The data sets are read-only:
// printing never writes a total.
#include "belge/fatura/FaturaYazdir.h"

#include "belge/fatura/FaturaBaglantiKurallari.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "core/ProgramState.h"
#include "core/TurkishText.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "platform/report/Report.h"

#include <QObject>

using namespace Qt::Literals::StringLiterals;

namespace {

struct MenuGirisi {
    const char16_t* baslik;
    const char16_t* sablon;
};
// The order is a contract: fnk_FaturaYazdirMenusu lists the captions in it and fnk_FaturaSablonu
// takes the same position, counted from 0. Moving an entry changes what a menu number prints.
const MenuGirisi kMenu[] = {
    { u"1. Ana Fatura Yazdır", u"fatura/ana-fatura-1.fr3" },
    { u"2. Ana Fatura Yazdır", u"fatura/ana-fatura-2.fr3" },
    // No third layout exists: the entry prints the first.
    { u"3. Ana Fatura Yazdır", u"fatura/ana-fatura-1.fr3" },
    { u"Fatura Fiş Yazdır", u"fatura/ana-faturafis-1.fr3" },
    { u"PRofarma Fatura", u"fatura/ana-faturaprofarma-1.fr3" },
};

// The totals row: its field and the line column it sums.
const std::pair<const char16_t*, double TFaturaToplamlari::*> kTutarAlanlari[] = {
    { u"calc_BFiyat_KDVHaric", &TFaturaToplamlari::calc_BFiyat_KDVHaric },
    { u"calc_BFiyat_KDVDahil", &TFaturaToplamlari::calc_BFiyat_KDVDahil },
    { u"calc_AraToplam", &TFaturaToplamlari::calc_AraToplam },
    { u"calc_KDVTutar_Brut", &TFaturaToplamlari::calc_KDVTutar_Brut },
    { u"calc_KalemIskToplamTutar", &TFaturaToplamlari::calc_KalemIskToplamTutar },
    { u"calc_GenelIskToplamTutar", &TFaturaToplamlari::calc_GenelIskToplamTutar },
    { u"calc_ToplamIskontoTutar", &TFaturaToplamlari::calc_ToplamIskontoTutar },
    { u"calc_KDVTutar", &TFaturaToplamlari::calc_KDVTutar },
    { u"calc_TevkifatTutar", &TFaturaToplamlari::calc_TevkifatTutar },
    { u"calc_EkVergiTopTutar", &TFaturaToplamlari::calc_EkVergiTopTutar },
    { u"calc_VergiMatrahi", &TFaturaToplamlari::calc_VergiMatrahi },
    { u"calc_TopFiyat_KDVHaric", &TFaturaToplamlari::calc_TopFiyat_KDVHaric },
    { u"calc_TopFiyat_KDVDahil", &TFaturaToplamlari::calc_TopFiyat_KDVDahil },
    { u"calc_OdenenTutar", &TFaturaToplamlari::calc_OdenenTutar },
};

// The prefix is read at each call, so a statement follows the tables active when it is built.
QString tablo(const char16_t* ad)
{
    return AktifTabloOnEki + QString::fromUtf16(ad);
}

// The currency words of the amount in words: the header's own, else those of its currency. A
// foreign-currency header that still carries the lira's words (its currency changed after they
// were set) reads by its currency too.
std::pair<QString, QString> paraBirimiSozleri(const db::RowSet& baslik)
{
    const QString pb = baslik.fieldByName(u"PARABIRIMID"_s)->asString().trimmed();
    const QString tl = baslik.fieldByName(u"PARABIRIM_HANEADI"_s)->asString().trimmed();
    const QString kurus = baslik.fieldByName(u"PARABIRIM_HANEONDALIKADI"_s)->asString().trimmed();
    const bool lira = pb.isEmpty() || pb == u"TRY"_s || pb == u"TL"_s;
    const bool liraSozleri = tl == u"TL"_s && (kurus.isEmpty() || kurus == u"KRŞ"_s);
    // A "USD" header with "TL" and "KRŞ" takes the words of USD; a "USD" header with its own other
    // words keeps them. An empty currency counts as lira, so its "TL" stays.
    if (tl.isEmpty() || (!lira && liraSozleri))
        return fnk_ParaBirimiSozleri(pb);
    return { tl, kurus };
}

} // namespace

QStringList fnk_FaturaYazdirMenusu()
{
    QStringList l;
    for (const MenuGirisi& g : kMenu)
        l << QString::fromUtf16(g.baslik);
    return l;
}

// A position outside the menu gives an empty name, which fnk_FaturaYazdir takes as nothing to
// print.
QString fnk_FaturaSablonu(int menuSirasi)
{
    if (menuSirasi < 0 || menuSirasi >= int(std::size(kMenu)))
        return {};
    return QString::fromUtf16(kMenu[menuSirasi].sablon);
}

// The invoice's own answers to what the loader asks: how to find the header, open the lines, pick
// the rows for the summaries, read the totals and name the kind. Impl works through these hooks,
// so another document can be printed by passing another definition.
TBelgeRaporTanimi fnk_FaturaRaporTanimi()
{
    TBelgeRaporTanimi t;
    // A deleted header or one of another kind yields no row, and that leaves bulundu false.
    t.baslikSorgusu = u"SELECT * FROM "_s + tablo(u"FaturaBASLIK")
        + u" WHERE FATURAID<>0 AND FATURAID=? AND SILINDI=False AND HAREKETTURKODU=2"_s;
    t.kalemleriAc = fnk_FaturaKalemleriAc;
    t.satirKosulu = fnk_FaturaSatirKosulu();
    t.toplamlar = fnk_FaturaToplamlariOku;
    t.turAdi = [](const db::RowSet& b) {
        return fnk_FaturaTurAdi(b.fieldByName(u"ISLEMKODU"_s)->asInteger(), b.fieldByName(u"IADEFATURASI"_s)->asBoolean());
    };
    return t;
}

// Holds every data set of one print. The pointers given to the report and the print holder lead
// into this object, so it has to outlive their use.
struct TFaturaRaporVerileri::Impl {
    TBelgeRaporTanimi tanim;
    QObject sahip; // the data sets' owner in the print holder
    db::Dataset baslik, kalemler, kdv, iskonto, tevkifat, irsaliye, ek;
    db::MemDataset cari, tutar;
    QString tutarYazi;
    bool bulundu = false;

    void yukle(int id);
    void cariYukle(int cariId);
    void tutarYukle(int id);
    // The names are those the sets are registered under, so renaming one cuts off the templates
    // that use it. The two optional sets are listed only when the definition asks for them, and
    // "ftrIrsaliyeList" takes no prefix.
    std::vector<std::pair<QString, db::RowSet*>> kumeler()
    {
        const QString& o = tanim.veriOnEki;
        std::vector<std::pair<QString, db::RowSet*>> k { { tanim.baslikAdi.isEmpty() ? o + u"Baslik"_s : tanim.baslikAdi, &baslik },
            { o + u"Kalemler"_s, &kalemler }, { o + u"CariBilgi"_s, &cari }, { o + u"FaturaTutar"_s, &tutar },
            { o + u"KDVListe"_s, &kdv }, { o + u"IskontoListe"_s, &iskonto }, { o + u"TevkifatListe"_s, &tevkifat } };
        if (tanim.irsaliyeler)
            k.emplace_back(u"ftrIrsaliyeList"_s, &irsaliye);
        if (tanim.ekKumeAc)
            k.emplace_back(o + tanim.ekKumeAdi, &ek);
        return k;
    }
};

// The header comes first because bulundu decides whether the account, the totals and the amount in
// words are filled. A database error leaves this method midway and is caught in the constructor.
void TFaturaRaporVerileri::Impl::yukle(int id)
{
    TFonkDB::fnk_rsDataSQL(baslik, tanim.baslikSorgusu, { id });
    bulundu = !baslik.isEmpty();

    tanim.kalemleriAc(kalemler, id);

    cariYukle(bulundu ? baslik.fieldByName(u"CARIID"_s)->asInteger() : 0);
    tutarYukle(id);

    TFonkDB::fnk_rsDataSQL(kdv, fnk_KdvOzetiSorgusu(tanim.satirKosulu), { id });
    TFonkDB::fnk_rsDataSQL(iskonto, fnk_IskontoOzetiSorgusu(tanim.satirKosulu), { id });
    TFonkDB::fnk_rsDataSQL(tevkifat, fnk_TevkifatOzetiSorgusu(tanim.satirKosulu), { id });
    if (tanim.irsaliyeler)
        TFonkDB::fnk_rsDataSQL(irsaliye, fnk_FaturaIrsaliyeleriSorgusu(), { id });
    if (tanim.ekKumeAc)
        tanim.ekKumeAc(ek, id);

    if (bulundu) {
        const auto [tl, kurus] = paraBirimiSozleri(baslik);
        // The words are made from the net amount stored in the header, not from the sums just read
        // into tutar.
        tutarYazi = fnk_TutarYaziIle(baslik.fieldByName(u"CALC_NETTUTAR"_s)->asFloat(), tl, kurus, 0);
    }
}

void TFaturaRaporVerileri::Impl::cariYukle(int cariId)
{
    // The card's columns are declared from the table, so an invoice without an account still
    // prints (its account fields empty).
    const TFaturaCariBilgi bilgi = fnk_FaturaCariYukle(cariId);
    // A column whose declared type is not recognised becomes text, so it still exists for the
    // template.
    if (const db::TableInfo* t = frmData().Bagla_AdoMainConnect()->tableInfo(tablo(u"ChKart")))
        for (const db::ColumnInfo& c : t->columns)
            cari.addField(c.name, db::fieldTypeFromDecl(c.declType) == db::FieldType::Unknown
                    ? db::FieldType::String : db::fieldTypeFromDecl(c.declType),
                db::fieldSizeFromDecl(c.declType));
    for (const char16_t* ad : { u"HSB_Bakiye", u"HSB_BorcBakiye", u"HSB_AlacakBakiye" })
        cari.addField(QString::fromUtf16(ad), db::FieldType::Float);
    for (const char16_t* ad : { u"HSB_BakiyeDurum", u"HSB_BakiyeParaBirimi" })
        cari.addField(QString::fromUtf16(ad), db::FieldType::String, 50);
    cari.open();
    // The set stays open with its fields declared and no row.
    if (!bilgi.bulundu)
        return;
    cari.append();
    // A card value with no declared column is skipped.
    for (auto it = bilgi.kart.cbegin(); it != bilgi.kart.cend(); ++it)
        if (db::Field* f = cari.findField(it.key()))
            f->setValue(it.value());
    // Without the balance option the row is posted with the card's values alone, and the HSB_
    // fields stay unset.
    if (!tanim.cariBakiyesi) {
        cari.post();
        return;
    }
    cari.fieldByName(u"HSB_Bakiye"_s)->setValue(bilgi.bakiye);
    cari.fieldByName(u"HSB_BorcBakiye"_s)->setValue(bilgi.borcBakiye);
    cari.fieldByName(u"HSB_AlacakBakiye"_s)->setValue(bilgi.alacakBakiye);
    cari.fieldByName(u"HSB_BakiyeDurum"_s)->setValue(bilgi.durum);
    cari.fieldByName(u"HSB_BakiyeParaBirimi"_s)->setValue(bilgi.paraBirimi);
    cari.post();
}

// Builds a set of exactly one row; without a header its amounts are all 0. One table drives both
// the declared fields and the values, so a new total needs a single entry in kTutarAlanlari.
void TFaturaRaporVerileri::Impl::tutarYukle(int id)
{
    // The form's totals rule, read without writing: the print shows what the header holds.
    const TFaturaToplamlari t = bulundu ? tanim.toplamlar(id) : TFaturaToplamlari {};
    for (const auto& [alan, uye] : kTutarAlanlari)
        tutar.addField(QString::fromUtf16(alan), db::FieldType::Float);
    tutar.open();
    tutar.append();
    // Each entry pairs a field name with a member pointer, so t.*uye reads the total of that same
    // name.
    for (const auto& [alan, uye] : kTutarAlanlari)
        tutar.fieldByName(QString::fromUtf16(alan))->setValue(t.*uye);
    tutar.post();
}

TFaturaRaporVerileri::TFaturaRaporVerileri(int vFaturaID, const TBelgeRaporTanimi& tanim)
    : d(std::make_unique<Impl>())
{
    d->tanim = tanim;
    try {
        d->yukle(vFaturaID);
    } catch (const db::DbError& e) {
        // A later query can fail after the header was found; clearing the flag keeps half-loaded
        // sets from being printed.
        d->bulundu = false;
        Dialogs::error(e.message());
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it.
TFaturaRaporVerileri::~TFaturaRaporVerileri() = default;

bool TFaturaRaporVerileri::fnk_FaturaVar() const
{
    return d->bulundu;
}

void TFaturaRaporVerileri::fnk_RaporaEkle(report::Report& rapor) const
{
    for (const auto& [ad, kume] : d->kumeler())
        rapor.addDataSource(ad, kume);
    rapor.setTextVariable(u"TutarYazi"_s, d->tutarYazi);
}

// Registers the same sets with the print holder under sahip and returns that owner, which
// fnk_BelgeYazdir hands on to the preview.
QObject* TFaturaRaporVerileri::fnk_YaziciyaEkle() const
{
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    for (const auto& [ad, kume] : d->kumeler())
        y.fnk_RaporVerisiEkle(&d->sahip, ad, kume);
    return &d->sahip;
}

QString TFaturaRaporVerileri::fnk_BelgeAdi() const
{
    if (!d->bulundu || !d->tanim.turAdi)
        return {};
    // A sale numbered A12 gives "Satış Faturası A12".
    return d->tanim.turAdi(d->baslik) + u' ' + d->baslik.fieldByName(u"EVRAKNO"_s)->asString();
}

// The check for a header comes first, so an empty document never reaches the print holder. The
// sets join the report only after its template has loaded; a failed load ends the print there.
void fnk_BelgeYazdir(const TFaturaRaporVerileri& veriler, const QString& sablon)
{
    if (!veriler.fnk_FaturaVar()) {
        Dialogs::message(u"Yazdırılacak Kayıt Bulunamadı"_s);
        return;
    }
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    QObject* const sahip = veriler.fnk_YaziciyaEkle();
    if (!y.fnk_SablonYukle(y.frxReport1, sablon))
        return;
    veriler.fnk_RaporaEkle(y.frxReport1);
    // The inner quotes are part of the value passed.
    y.frxReport1.setVariable(u"TarihFiltreOK"_s, u"'OK'"_s);
    y.fnk_RePreview(sahip, false, veriler.fnk_BelgeAdi());
}

void fnk_FaturaYazdir(int vFaturaID, int menuSirasi)
{
    // The template is settled before anything is loaded, so a wrong menu position costs no query.
    const QString sablon = fnk_FaturaSablonu(menuSirasi);
    if (sablon.isEmpty())
        return;
    // The temporary lives until the whole call returns, so its data sets last through
    // fnk_BelgeYazdir.
    fnk_BelgeYazdir(TFaturaRaporVerileri(vFaturaID), sablon);
}
