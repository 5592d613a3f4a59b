/*
 * Fills stock cards from sheet rows. hazirla checks the settings and settles the account for
 * opening rows; satirAktar then takes one row through the match, the questions, kartHazirla and
 * yaz. These steps share m_kart, which holds the found card or an empty result, so a row must be
 * opened, put into edit or append, checked and posted in that order. The kayit list gathers what
 * happens to the row and reaches the memo and the counters only after the transaction has
 * succeeded. The free functions build the match statement, the opening price and the sheet search
 * without touching that state.
 */
#include "stok/StokExcelAktarim.h"

#include "cari/CariHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/JetFunctions.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokKartKurallari.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kStokAdi = u"STOKADI"_s;
const QString kStokKodu = u"STOKKODUTXT"_s;
const QString kBarkod = u"BARKOD"_s;
const QString kGrup = u"GRUP"_s;
// The memo's line beginnings that the summary counts.
const QString kHucreHatasi = u"e :"_s;
const QString kMiktarHatasi = u"ERR : "_s;
// Serves as both memo line and marker: satirAktar counts opening rows by comparing lines with this
// exact text.
const QString kDevirYapildi = u"Devir Kaydı Yapıldı."_s;

// Built anew at each call, so it follows the table prefix in force at that moment.
QString kartTablosu()
{
    return AktifTabloOnEki + u"StokKart"_s;
}

} // namespace

// The order matters beyond display. alanlariYaz walks this list and stops at the first unreadable
// number, so an entry's place decides which columns are still filled on such a row. The group
// entry is skipped there and handled by grupYaz.
const QList<TStokExcelAlani>& fnk_StokExcelAlanlari()
{
    using T = TStokExcelAlanTuru;
    // Each entry gives the label used in log lines, the setting's name and the card column, which
    // is also the key into the eslesme map.
    static const QList<TStokExcelAlani> alanlar = {
        { { u"Stok Kodu"_s, u"ExlStokKodu"_s, kStokKodu }, T::Metin },
        { { u"Stok Adı"_s, u"ExlStokAdi"_s, kStokAdi }, T::Metin },
        { { u"Barkod"_s, u"ExlBarkod"_s, kBarkod }, T::Metin },
        { { u"Açıklama"_s, u"ExlAciklama"_s, u"ACIKLAMA"_s }, T::Metin },
        { { u"Stok Birim"_s, u"ExlStokBirim"_s, u"STOKBIRIM"_s }, T::Metin },
        { { u"KDV Oran %"_s, u"ExlKdvOran"_s, u"KDVORAN"_s }, T::Ondalik },
        { { u"Satış İsk.Oranı %"_s, u"ExlSatisIskOran"_s, u"SATISISKORAN1"_s }, T::TamSayi },
        { { u"Alış İsk. Oranı %"_s, u"ExlAlisIskOran"_s, u"ALISISKORAN1"_s }, T::TamSayi },
        { { u"Özel Kod 1"_s, u"ExlOzelKod1"_s, u"OZELKOD1"_s }, T::Metin },
        { { u"Özel Kod 2"_s, u"ExlOzelKod2"_s, u"OZELKOD2"_s }, T::Metin },
        { { u"Özel Kod 3"_s, u"ExlOzelKod3"_s, u"OZELKOD3"_s }, T::Metin },
        { { u"Alış 1"_s, u"ExlAlisFiyat1"_s, u"ALISFIYAT1"_s }, T::Ondalik },
        { { u"Satış 1"_s, u"ExlSatisFiyat1"_s, u"SATISFIYAT1"_s }, T::Ondalik },
        { { u"Perk Satış F."_s, u"ExlPerkSatisFiyat"_s, u"PERK_SATISFIYAT"_s }, T::Ondalik },
        { { u"Stok Grubu"_s, u"ExlStokGrup"_s, kGrup }, T::Grup },
    };
    return alanlar;
}

// Adds a condition and its value together, so the question marks and params stay in step. With a
// name, no code, a barcode and ve false, the condition reads STOKADI=? OR BARKOD=? with two
// values. An empty text is left out rather than compared, so under AND a row without a code is
// matched by the remaining fields alone.
QString fnk_StokExcelEslesmeSorgusu(const TStokExcelEslesme& e, bool ve, QVariantList& params)
{
    QStringList kosullar;
    const auto ekle = [&](const QString& kolon, const QString& deger) {
        if (deger.isEmpty())
            return;
        kosullar << kolon + u"=?"_s;
        params << deger;
    };
    ekle(kStokAdi, e.stokAdi);
    ekle(kStokKodu, e.stokKodu);
    ekle(kBarkod, e.barkod);
    if (kosullar.isEmpty())
        return {};
    // The brackets keep an OR list from escaping the SILINDI test. When several cards match, the
    // order by STOKID makes the lowest id win each time.
    return u"SELECT TOP 1 * FROM "_s + kartTablosu() + u" WHERE SILINDI=False AND ("_s
        + kosullar.join(ve ? u" AND "_s : u" OR "_s) + u") ORDER BY STOKID"_s;
}

// With quantity 10 and amount 250 the price is 25. With the same quantity and an amount of 0, or
// one that could not be read, it is alisFiyati if the option is on and 0 otherwise. The test for a
// quantity other than 0 guards the division.
double fnk_StokDevirBirimFiyati(
    std::optional<double> miktar, std::optional<double> tutar, bool alisFiyatiBFiyat, double alisFiyati)
{
    if (miktar && tutar && *tutar > 0 && *miktar != 0)
        return *tutar / *miktar;
    return alisFiyatiBFiyat ? alisFiyati : 0.0;
}

// Returns positions in sayfa.rows, in sheet order. The word is escaped before the outer percent
// signs are added, so only those two act as wildcards.
std::vector<int> fnk_ExcelSatirAra(const sheet::Sheet& sayfa, const QString& sutun, const QString& kelime, bool disinda)
{
    std::vector<int> satirlar;
    const int i = int(sayfa.columns.indexOf(sutun));
    const bool ara = i >= 0 && !kelime.isEmpty();
    const QString desen = u"%"_s + likeEscape(kelime) + u"%"_s;
    // The comparison with disinda flips the result: a matching row is kept when disinda is false
    // and dropped when it is true. If ara is false the cell is never read, which matters because i
    // may then be -1.
    for (size_t r = 0; r < sayfa.rows.size(); ++r)
        if (!ara || db::turkishLike(desen, fnk_ExcelHucreMetni(sayfa.rows[r].value(i)), u'\\') != disinda)
            satirlar.push_back(int(r));
    return satirlar;
}

// Both datasets are created once and reopened for each row that needs them.
TStokExcelAktarim::TStokExcelAktarim(const sheet::Sheet* sayfa, TStokExcelAyar ayar, MemoYaz memo)
    : TExcelAktarim(sayfa, std::move(memo))
    , m_ayar(std::move(ayar))
    , m_kart(std::make_unique<db::Dataset>())
    , m_har(std::make_unique<db::Dataset>())
{
}

// Defined here because the header only forward-declares db::Dataset, and unique_ptr needs the
// complete type to delete it.
TStokExcelAktarim::~TStokExcelAktarim() = default;

// Runs the checks from cheapest to most lasting: the mapping, the date, the user's consent, and
// only then the transfer account. That account may be created on the way, so a run declined at the
// question leaves no new account behind.
bool TStokExcelAktarim::hazirla()
{
    m_devirSayisi = m_hataliSatir = 0;
    if (m_ayar.eslesme.value(kStokAdi).isEmpty()) {
        Dialogs::message(u"Stok adı alanı eşleştirilmemiş"_s
            + u"Stok Adını Excel tablonuzdaki alan adı ile eşleştirip tekrar deneyin."_s);
        return false;
    }
    // Opening rows need both the option and a mapped quantity column. With the option alone the
    // run goes on and writes cards only, and the date is not asked for.
    m_devir = m_ayar.devirAktar && !m_ayar.miktarKolonu.isEmpty();
    // An opening row without a date would fall outside every date window of the stock screens.
    if (m_devir && !m_ayar.devirTarihi.isValid()) {
        Dialogs::message(u"Devir Tarihi boş. Devir tarihini girip tekrar deneyin."_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(u"Excel Tablosundan "_s + QString::number(m_sayfa->rows.size())
                + u" tane Stok Kartı Aktarılacak"_s + u"\r"_s + u"Aktarmayı başlatmak istiyor musunz"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return false;
    if (m_devir && m_ayar.devirCariId <= 0) {
        // The id found is kept in m_ayar, where devirYaz reads it for each opening row.
        m_ayar.devirCariId = fnk_DevirCariHesabi(true);
        if (m_ayar.devirCariId <= 0)
            return false;
    }
    return true;
}

// Handles one row from reading its name to counting it. A row without a name, or one the user
// declines, returns Devam without touching any counter; only İptal at the overwrite question ends
// the run.
TStokExcelAktarim::Sonuc TStokExcelAktarim::satirAktar(const QVariantList& satir)
{
    // Gives an empty text for an unmapped column, which the match then treats as nothing to
    // compare.
    const auto metin = [&](const QString& kolon) {
        const QString sutun = m_ayar.eslesme.value(kolon);
        return sutun.isEmpty() ? QString() : SQLMetinDuzelt(fnk_ExcelHucreMetni(hucre(satir, sutun))).trimmed();
    };
    const QString ad = metin(kStokAdi);
    if (ad.isEmpty())
        return Sonuc::Devam;
    m_memo(ad + u" adlı stok İşleniyor..."_s);
    if (m_ayar.herAktarmadaOnay
        && Dialogs::fnk_MesajKutusu(ad + u"\r"_s + u" İsimli Kaydı Stok Kartlarına Aktarmak İstiyor musunuz?"_s,
               DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
            == Dialogs::mrNo)
        return Sonuc::Devam;

    TStokExcelEslesme e;
    if (m_ayar.stokAdiAyniIse)
        e.stokAdi = ad;
    if (m_ayar.stokKoduAyniIse)
        e.stokKodu = metin(kStokKodu);
    if (m_ayar.barkodAyniIse)
        e.barkod = metin(kBarkod);
    QVariantList params;
    QString sql = fnk_StokExcelEslesmeSorgusu(e, m_ayar.ve, params);
    // With nothing to compare, this still opens the card table's columns but no rows, so the row
    // takes the new-card path and append has fields to fill.
    if (sql.isEmpty())
        sql = u"SELECT * FROM "_s + kartTablosu() + u" WHERE 1=0"_s;
    try {
        TFonkDB::fnk_rsDataSQL(*m_kart, sql, params);
    } catch (...) {
        ui::reportCurrentException();
        return yazilamadi(ad);
    }
    // Must be read before kartHazirla, whose append would make the dataset look non-empty. The
    // value is passed on so later steps agree on whether the card is new.
    const bool yeni = m_kart->isEmpty();
    if (!yeni && m_ayar.uzerineYazmadanSor) {
        const int r = Dialogs::fnk_MesajKutusu(ad + u"\r"_s + u"İsimli Stok Zaten var."_s + u"\r"_s
                + u"Stok Kartını güncellemek istiyor musunuz?"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s, u"İptal"_s });
        if (r == Dialogs::mrCancel) {
            Dialogs::message(u"İptal Edildi!"_s);
            bitir(u"Aktarma iptal edildi."_s);
            return Sonuc::Bitti;
        }
        if (r == Dialogs::mrNo)
            return Sonuc::Devam;
    }

    QStringList kayit;
    // Refused as the card's own save refuses it: nothing of the row is written, the run goes on.
    if (const QString red = kartHazirla(satir, yeni, kayit); !red.isEmpty()) {
        // Drops the pending edit or append, so the refused values do not linger in m_kart when the
        // next row is taken.
        m_kart->cancel();
        ++m_aktarilmayan;
        m_memo(ad + u" adlı satır aktarılmadı: "_s + QString(red).replace(u'\r', u' '));
        return Sonuc::Devam;
    }
    // A false from yaz makes the row fail as a whole. Its kayit lines are then not sent to the
    // memo, so the log does not claim a card or opening row that was not kept.
    if (!fnk_TekIslemde([&] { return yaz(satir, yeni, kayit); }))
        return yazilamadi(ad);
    for (const QString& s : std::as_const(kayit)) {
        m_memo(s);
        if (s == kDevirYapildi)
            ++m_devirSayisi;
    }
    // Counts the row once however many of its cells failed: an unreadable price and an unreadable
    // quantity on one row add 1, not 2.
    const bool hatali = std::any_of(kayit.cbegin(), kayit.cend(),
        [](const QString& s) { return s.startsWith(kHucreHatasi) || s.startsWith(kMiktarHatasi); });
    if (hatali)
        ++m_hataliSatir;
    ++(yeni ? m_acilan : m_guncellenen);
    return Sonuc::Devam;
}

QString TStokExcelAktarim::sayimlar() const
{
    // Every card written is logged as "güncellendi", a new one as well.
    return u"Güncellenen kart: "_s + QString::number(m_acilan + m_guncellenen) + u" (yeni açılan: "_s
        + QString::number(m_acilan) + u"), devir kaydı: "_s + QString::number(m_devirSayisi)
        + u", hücresi okunamayan satır: "_s + QString::number(m_hataliSatir) + u", aktarılmayan satır: "_s
        + QString::number(m_aktarilmayan);
}

// The return on a bad number leaves the earlier columns set and the later ones as they were. If
// the VAT cell holds "abc", then code, name, barcode, description and unit are taken, while
// discounts, special codes and prices keep the card's values, or the defaults on a new card. The
// row is still saved.
void TStokExcelAktarim::alanlariYaz(const QVariantList& satir, QStringList& kayit)
{
    db::Dataset& k = *m_kart;
    for (const TStokExcelAlani& a : fnk_StokExcelAlanlari()) {
        const QString sutun = m_ayar.eslesme.value(a.alan.kolon);
        if (sutun.isEmpty() || a.tur == TStokExcelAlanTuru::Grup)
            continue;
        const QVariant h = hucre(satir, sutun);
        // An empty cell keeps what the card has: a blank price zeroes no price, a blank unit
        // leaves a new card its "ADET".
        const QString metin = SQLMetinDuzelt(fnk_ExcelHucreMetni(h));
        if (metin.trimmed().isEmpty())
            continue;
        db::Field* f = k.fieldByName(a.alan.kolon);
        if (a.tur == TStokExcelAlanTuru::Metin) {
            // The name is stored trimmed, the same form satirAktar uses to look for the card.
            f->setValue(a.alan.kolon == kStokAdi ? metin.trimmed() : metin);
            continue;
        }
        const std::optional<double> sayi = fnk_ExcelSayiOku(h);
        if (!sayi) {
            kayit << kHucreHatasi + a.alan.etiket + u": "_s + fnk_ExcelSayiHatasi(h);
            return;
        }
        if (a.tur == TStokExcelAlanTuru::TamSayi) {
            // Accepts 18 or 18.0 but not 18.5, so no discount is silently cut to a whole number.
            // The size limit keeps the value within a 32-bit integer and makes the cast below well
            // defined.
            if (*sayi != std::trunc(*sayi) || std::abs(*sayi) > 1e9) {
                kayit << kHucreHatasi + a.alan.etiket + u": \""_s + fnk_ExcelHucreMetni(h)
                        + u"\" geçerli bir tam sayı değil"_s;
                return;
            }
            f->setValue(qint64(*sayi));
        } else {
            f->setValue(*sayi);
        }
    }
}

// Finds the group by type and name, or inserts it, then puts its id and name on the card. It needs
// m_kart in edit or append and must run before the post. A later row naming the same group finds
// the one inserted here.
void TStokExcelAktarim::grupYaz(const QVariantList& satir)
{
    const QString sutun = m_ayar.eslesme.value(kGrup);
    if (sutun.isEmpty())
        return;
    const QString grupAdi = SQLMetinDuzelt(fnk_ExcelHucreMetni(hucre(satir, sutun))).trimmed();
    // An empty group cell names no group: the card keeps the one it has.
    if (grupAdi.isEmpty())
        return;
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    const QString tablo = AktifTabloOnEki + u"Gruplar"_s;
    const QString tur = QString::fromUtf16(kStokGrupTuru);
    int grupId = 0;
    {
        // When a name occurs twice among the groups not deleted, the lowest GRUP_ID is taken. The
        // surrounding block closes this query before the insert runs.
        auto st = c.query(TFonkDB::fnk_SQL_Suz(u"SELECT TOP 1 GRUP_ID FROM "_s + tablo
                              + u" WHERE GRUP_TURKODU=? AND GRUPADI=? AND SILINDI=False ORDER BY GRUP_ID"_s),
            { tur, grupAdi });
        if (st->next())
            grupId = st->value(0).toInt();
    }
    if (grupId == 0) {
        c.exec(u"INSERT INTO "_s + tablo + u" (GRUP_TURKODU, GRUPADI) VALUES (?, ?)"_s, { tur, grupAdi });
        // Has to follow the insert directly, since another insert on this connection would change
        // the answer.
        grupId = int(c.lastInsertId());
    }
    m_kart->fieldByName(u"GRUP_ID1"_s)->setValue(grupId);
    m_kart->fieldByName(u"GRUPADI1"_s)->setValue(grupAdi);
}

// The order carries meaning: defaults first so that mapped cells can replace them, then the
// cleaning, then the check, which therefore judges the values as they will be stored. The group is
// left to yaz, so a refused row creates no group.
QString TStokExcelAktarim::kartHazirla(const QVariantList& satir, bool yeni, QStringList& kayit)
{
    db::Dataset& k = *m_kart;
    if (yeni) {
        k.append();
        k.fieldByName(u"STOKTURKODU"_s)->setValue(0);
        k.fieldByName(u"KDVDAHILALISFIYAT"_s)->setValue(false);
        k.fieldByName(u"KDVDAHILSATISFIYAT"_s)->setValue(false);
        k.fieldByName(u"KDVDAHILPERKSATISFIYAT"_s)->setValue(false);
        k.fieldByName(u"STOKBIRIMKODU"_s)->setValue(u"C62"_s);
        k.fieldByName(u"STOKBIRIM"_s)->setValue(u"ADET"_s);
        k.fieldByName(u"ALISFIYAT1"_s)->setValue(0.0);
        k.fieldByName(u"SATISFIYAT1"_s)->setValue(0.0);
        k.fieldByName(u"PERK_SATISFIYAT"_s)->setValue(0.0);
        k.fieldByName(u"ESKISTOK"_s)->setValue(false);
        k.fieldByName(u"PARABIRIMID"_s)->setValue(ProgramInfo.paraBirimInfo.ParaBirimID);
    } else {
        k.edit();
    }
    k.fieldByName(u"EXCELDENGELDI"_s)->setValue(true);
    alanlariYaz(satir, kayit);
    fnk_StokKartKaydetOncesi(k);
    return fnk_StokKartKontrol(k);
}

// Runs inside the row's transaction, and each false return abandons all of it. The group comes
// first because it sets two columns of the card that is about to be posted.
bool TStokExcelAktarim::yaz(const QVariantList& satir, bool yeni, QStringList& kayit)
{
    db::Dataset& k = *m_kart;
    grupYaz(satir);
    if (!k.post())
        return false;
    // Read after the post, when a new card has its id too.
    const int stokId = k.fieldByName(u"STOKID"_s)->asInteger();
    // Rows already written for the card carry its texts.
    if (!yeni && fnk_StokBilgisiniYay(stokId) < 0)
        return false;
    kayit << k.fieldByName(kStokAdi)->asString() + u" Adlı stok kartı güncellendi."_s;
    // Without opening rows the card alone completes the row; otherwise the result of devirYaz
    // decides whether the card is kept as well.
    return !m_devir || devirYaz(satir, kayit);
}

// Returns true both when an opening row was written and when there was no quantity to write, so a
// blank or unreadable quantity does not undo the card. False is kept for a failed post or
// recompute.
bool TStokExcelAktarim::devirYaz(const QVariantList& satir, QStringList& kayit)
{
    const auto oku = [&](const QString& sutun) -> std::optional<double> {
        const QVariant h = hucre(satir, sutun);
        std::optional<double> sayi = fnk_ExcelSayiOku(h);
        if (!sayi)
            kayit << kMiktarHatasi + u"Miktar Okunamadı "_s + fnk_ExcelSayiHatasi(h);
        return sayi;
    };
    const std::optional<double> miktar = oku(m_ayar.miktarKolonu);
    // No quantity, no opening stock: a row of 0 would only fill the card's movements.
    if (!miktar || *miktar == 0)
        return true;
    // An amount that cannot be read is logged, yet the opening row is still written, with its
    // price taken from the fallback.
    const std::optional<double> tutar = m_ayar.tutarKolonu.isEmpty() ? std::nullopt : oku(m_ayar.tutarKolonu);

    const db::Dataset& k = *m_kart;
    const auto kart = [&](const char16_t* kolon) { return k.fieldByName(QString::fromUtf16(kolon))->value(); };
    db::Dataset& h = *m_har;
    // Opens the journal's columns without loading any rows, since the dataset is used here only to
    // append.
    TFonkDB::fnk_rsDataSQL(h, u"SELECT * FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE 1=0"_s);
    h.append();
    const auto koy = [&](const char16_t* kolon, const QVariant& v) { h.fieldByName(QString::fromUtf16(kolon))->setValue(v); };
    koy(u"HAREKETTURKODU", hareket::tur::StokAlisSatis);
    koy(u"ISLEMKODU", hareket::islem::Alacak);
    koy(u"CARIID", m_ayar.devirCariId);
    koy(u"TARIH", QDateTime(m_ayar.devirTarihi, QTime(0, 0)));
    koy(u"SAAT", QDateTime::currentDateTime());
    // The card's texts, unit, currency and VAT rate are copied from m_kart after its post, so the
    // opening row matches the card as saved, including cells changed by this same sheet row.
    koy(u"STOKID", kart(u"STOKID"));
    koy(u"STOKKODUTXT", kart(u"STOKKODUTXT"));
    koy(u"BARKOD", kart(u"BARKOD"));
    koy(u"STOKADI", kart(u"STOKADI"));
    koy(u"STOKBIRIM", kart(u"STOKBIRIM"));
    koy(u"STOKBIRIMKODU", kart(u"STOKBIRIMKODU"));
    koy(u"PARABIRIMID", kart(u"PARABIRIMID"));
    koy(u"DEPOID", m_ayar.depoId);
    koy(u"DEPOADI", m_ayar.depoAdi);
    koy(u"KDVDAHIL", false);
    koy(u"KDVORAN", kart(u"KDVORAN"));
    for (const char16_t* kolon : { u"BORC", u"ALACAK", u"TUTAR", u"ISKORAN1", u"ISKORAN2", u"ISKORAN3", u"ISKORAN4",
             u"ISKORAN5" })
        koy(kolon, 0.0);
    koy(u"SILINDI", false);
    koy(u"MIKTAR", miktar.value_or(0.0));
    koy(u"BFIYAT",
        fnk_StokDevirBirimFiyati(miktar, tutar, m_ayar.alisFiyatiBFiyat, kart(u"ALISFIYAT1").toDouble()));
    // Completes the row before its post; the steps below need the CARIHAREKETID that the post
    // provides.
    fnk_StokDevirKaydetOncesi(h, u"CariHareketEvrakNo"_s);
    if (!h.post())
        return false;
    const int harId = h.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    if (fonkKontrol().fnk_StokHarGuncelle(harId) < 0)
        return false;
    fonkKontrol().fnk_StokCariHar_Check(harId);
    fnk_StokKartlariniKuyrugaKoy(u"CARIHAREKETID=?"_s, { harId });
    // Added last, so the line that satirAktar counts exists only once the row has been posted and
    // recomputed.
    kayit << kDevirYapildi;
    return true;
}
