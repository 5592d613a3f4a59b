// The salary status and accrual run rules: see MaasDurumKurallari.h.
#include "personel/MaasDurumKurallari.h"

#include "cari/CariArama.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/TurkishText.h"
#include "core/Tutar.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/OtoKod.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "personel/MaasOdemeKurallari.h"
#include "platform/db/Dataset.h"

#include <QDateTime>

#include <vector>

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;

namespace {

// The cards of a search: live personnel cards, the typed text over the ticked fields, the retired
// condition of the status and the group. Their values go to `params`.
QString kartKosulu(const TMaasDurumArama& a, QVariantList& params, bool* metinKosuluVar)
{
    // Each later condition begins with "and" and ends with a space, so the pieces join in any
    // combination. They all name the alias tblMAIN, which a statement using this text must give to
    // ChKart.
    QString kart = u"tblMAIN.CARIHESAPTURID=1 AND tblMAIN.SILINDI<>True "_s;
    // The helper adds the values of the typed text to params here, before the group id below,
    // which matches the order of their question marks.
    const QString metin
        = fnk_AramaAlanlariKosulu(a.aramaMetni, a.alanlar, fnk_MaasAramaAlanlari(), a.baglac, params);
    kart += metin;
    // The accrual run has no use for this answer and passes nullptr.
    if (metinKosuluVar)
        *metinKosuluVar = !metin.isEmpty();
    // Without eskiKosulu neither condition is added, and both current and retired persons are
    // found.
    if (a.eskiKosulu)
        kart += a.eskiCari ? u"and tblMAIN.ESKICARI=True "_s : u"and tblMAIN.ESKICARI=False "_s;
    if (a.grupId == -1) {
        // The group filter has three cases: -1 finds the cards without a group (GRUP_ID1=0), 0
        // sets no condition, and any other value is a bound group id.
        kart += u"and tblMAIN.GRUP_ID1=0 "_s;
    } else if (a.grupId != 0) {
        kart += u"and tblMAIN.GRUP_ID1=? "_s;
        params << a.grupId;
    }
    return kart;
}

// The month's whole days: its first midnight and the next month's.
QVariantList ayAraligi(int yil, int ay)
{
    // The end is exclusive, so a row at 23:59:59 on the last day still counts. December 2024 gives
    // 2024-12-01 00:00 and 2025-01-01 00:00; addMonths carries the year over.
    const QDate ilk(yil, ay, 1);
    return { QDateTime(ilk, QTime(0, 0)), QDateTime(ilk.addMonths(1), QTime(0, 0)) };
}

// The accruals of a person's month over every currency, off the journal's (CARIID,
// HAREKETTURKODU, TARIH) index: only the month's salary rows of the person are read.
QString ayToplami(const QString& p, const QString& cariId)
{
    // cariId is SQL text and not a value: the list passes the column tblMAIN.CARIID, the accrual
    // run a "?". Pass only such fixed text. The two date placeholders come after it, in the order
    // ayAraligi returns them.
    return u"SELECT COALESCE(SUM(tblAY.ALACAK),0) FROM "_s + p + u"CARIHAREKET tblAY WHERE tblAY.CARIID="_s + cariId
        + u" AND tblAY.HAREKETTURKODU=50 AND tblAY.TARIH >= ? AND tblAY.TARIH < ? AND tblAY.SILINDI<>True"_s;
}

} // namespace

// Each field holds its caption, its plain column name and the column with the alias used in the
// statements. The list is built once and shared, so the reference stays valid.
const QList<TCariAramaAlani>& fnk_MaasAramaAlanlari()
{
    static const QList<TCariAramaAlani> alanlar {
        { u"Personel Adı"_s, u"UNVAN"_s, u"tblMAIN.UNVAN"_s },
        { u"Adres Ara"_s, u"ADRES1"_s, u"tblMAIN.ADRES1"_s },
        { u"Cari Kodu Ara"_s, u"CHKODUTXT"_s, u"tblMAIN.CHKODUTXT"_s },
        { u"Şehire Göre Ara"_s, u"SEHIR1"_s, u"tblMAIN.SEHIR1"_s },
        { u"İlçeye Göre Ara"_s, u"ILCE1"_s, u"tblMAIN.ILCE1"_s },
        { u"1. Özel Kod Ara"_s, u"OZELKOD1"_s, u"tblMAIN.OzelKod1"_s },
        { u"2. Özel Kod Ara"_s, u"OZELKOD2"_s, u"tblMAIN.OzelKod2"_s },
        { u"3. Özel Kod Ara"_s, u"OZELKOD3"_s, u"tblMAIN.OzelKod3"_s },
        { u"Vergi No Ara"_s, u"VERGINO"_s, u"tblMAIN.VERGINO"_s },
        { u"TC Kimlik Ara"_s, u"TCKIMLIK"_s, u"tblMAIN.TCKIMLIK"_s },
        { u"1. Telefon Ara"_s, u"TEL1"_s, u"tblMAIN.Tel1"_s },
        { u"2. Telefon Ara"_s, u"TEL2"_s, u"tblMAIN.Tel2"_s },
        { u"Tel 3"_s, u"TEL3"_s, u"tblMAIN.Tel3"_s },
        { u"Yetkili Ara"_s, u"YETKILI"_s, u"tblMAIN.YETKILI"_s },
    };
    return alanlar;
}

void fnk_MaasDurumAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // The shared card columns of the account search come first; the salary columns are added to
    // them.
    fnk_CariAramaKartAlanlariKur(r, QString());
    veriseti::alanlar(r, T::Float, 0, { u"PRS_MAAS", u"PRS_MAASBANKADANODENECEK", u"PRS_MAASKASADANODENECEK" });
    veriseti::alanlar(
        r, T::DateTime, 0, { u"PRS_ISEBASLAMATARIHI", u"PRS_ISTENCIKISTARIHI", u"PRS_PUANTAJBASLATARIH" });
    veriseti::alanlar(r, T::Integer, 0, { u"PRS_MAASGUNU", u"PRS_DEVIRKULLANILANYILLIKIZIN", u"PRS_TATILGUNU_ID" });
    veriseti::alanEkle(r, u"PRS_ISIBIRAKTI"_s, T::Boolean);
    // The last argument 1 keeps these three out of the generated select list; fnk_MaasDurumSorgusu
    // selects them itself under these names.
    veriseti::alanEkle(r, u"ttBuAyToplamTaahhut"_s, T::Float, 0, 1);
    veriseti::alanEkle(r, u"TTBuAyAdi"_s, T::String, 20, 1);
    veriseti::alanEkle(r, u"TTBuYilAdi"_s, T::String, 10, 1);
}

// Gives one row per person and currency: a person with salary rows in two currencies appears
// twice, and one without any appears once with a null currency and zero sums. The month's total
// covers all currencies and so repeats on both rows.
TMaasDurumSorgu fnk_MaasDurumSorgusu(const QString& kolonListesi, const TMaasDurumArama& a)
{
    TMaasDurumSorgu q;
    const QString p = AktifTabloOnEki;
    QVariantList kartParams;
    // The condition text goes into the statement twice, in the balance subquery and in the outer
    // WHERE, so its values are kept apart until both places are known.
    const QString kart = kartKosulu(a, kartParams, &q.metinKosuluVar);

    // The salary rows summed per person and currency, of the searched persons only.
    const QString bakiye = u"SELECT CARIID, PARABIRIMID, SUM(BORC) AS HSB_B, SUM(ALACAK) AS HSB_A FROM "_s + p
        + u"CARIHAREKET WHERE SILINDI<>True AND HAREKETTURKODU=50 AND CARIID IN (SELECT tblMAIN.CARIID FROM "_s + p
        + u"ChKart AS tblMAIN WHERE "_s + kart + u") GROUP BY CARIID, PARABIRIMID"_s;

    // TOP gets at least 1, even when the setting is 0 or negative. It limits the joined rows, so a
    // person with two currencies uses up two of them.
    q.sql = u"SELECT TOP "_s + QString::number(qMax(1, a.sonucSayisi)) + u" "_s + kolonListesi + u", "_s + kCrLf
        + u"tblCHARBAKIYE.PARABIRIMID AS JNCBky_PARABIRIMID, "_s + kCrLf + u"(SELECT GRUPADI FROM "_s + p
        + u"Gruplar tblGruplar WHERE tblGruplar.GRUP_ID=tblMAIN.GRUP_ID1 AND tblGruplar.GRUP_TURKODU=?) AS HSB_GRUPADI, "_s
        + kCrLf + u"CASE WHEN tblCHARBAKIYE.HSB_B IS NULL THEN 0.0 ELSE tblCHARBAKIYE.HSB_B END AS HSB_Borc, "_s
        + u"CASE WHEN tblCHARBAKIYE.HSB_A IS NULL THEN 0.0 ELSE tblCHARBAKIYE.HSB_A END AS HSB_Alacak, "_s + kCrLf
        + u"("_s + ayToplami(p, u"tblMAIN.CARIID"_s) + u") AS ttBuAyToplamTaahhut, "_s + kCrLf
        + u"? AS TTBuAyAdi, "_s + kCrLf + u"? AS TTBuYilAdi "_s;
    // Follows the question marks of the select list: the group type, the month's start and end,
    // the month's name, the year. Appending a QVariantList adds its elements one by one, so the
    // two dates fill two placeholders.
    q.params << u"PersonelGrup_1"_s << ayAraligi(a.yil, a.ay) << fnk_AyAdi(a.ay) << QString::number(a.yil);
    q.sql += kCrLf + u"FROM "_s + p + u"ChKart AS tblMAIN LEFT JOIN ("_s + bakiye
        + u") AS tblCHARBAKIYE ON tblCHARBAKIYE.CARIID=tblMAIN.CARIID"_s + kCrLf + u" WHERE "_s + kart + kCrLf;
    // Once for the balance subquery inside the join and once for the outer WHERE, which come in
    // this order in the text.
    q.params << kartParams << kartParams;
    // A null currency never equals the bound one, so this condition also drops the persons without
    // salary rows, whom the LEFT JOIN had kept.
    if (a.eskiKosulu && fnk_ParaBirimiSuzer(a.paraBirimi)) {
        q.sql += u"and (tblCHARBAKIYE.PARABIRIMID=?) "_s;
        q.params << a.paraBirimi;
    }
    // CARIID keeps the currency rows of one person together when two persons have the same name.
    q.sql += kCrLf + u"ORDER BY tblMAIN.UNVAN ASC, tblMAIN.CARIID, tblCHARBAKIYE.PARABIRIMID"_s;
    return q;
}

bool fnk_MaasDurumAc(db::Dataset& d, const TMaasDurumArama& a, bool* metinKosuluVar)
{
    // The select list is generated from the fields declared on the data set, so
    // fnk_MaasDurumAlanlariKur has to run first.
    const TMaasDurumSorgu q = fnk_MaasDurumSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a);
    // Set before the statement is run, so the caller gets the answer even when opening fails.
    if (metinKosuluVar)
        *metinKosuluVar = q.metinKosuluVar;
    return veriseti::ac(d, { q.sql, q.params });
}

// The current year comes first, then the coming years, then the past ones going back: 2025 with
// ileri 1 and geri 2 gives 2025, 2026, 2024, 2023.
QList<int> fnk_MaasYillari(const QDate& bugun, int ileri, int geri)
{
    const int yil = bugun.year();
    QList<int> yillar { yil };
    for (int i = 1; i <= ileri; ++i)
        yillar << yil + i;
    for (int i = 1; i <= geri; ++i)
        yillar << yil - i;
    return yillar;
}

// Offers the part of the salary not yet accrued: 30000 with 12000 accrued opens the form with
// 18000. A missing salary with nothing accrued collects both messages and leaves the form closed.
TMaasKarari fnk_MaasEkleKarari(double prsMaas, double buAyToplam)
{
    TMaasKarari k;
    if (fnk_Kurus(prsMaas) == 0)
        k.mesajlar << u"Maaş Girilmemiş. Lütfen Personel kartını düzelterek maaş ayarlamısı yapın."_s;
    // The difference goes through fnk_Kurus before the comparison, so that a floating-point
    // remnant does not count as salary still open.
    const double kalan = fnk_Kurus(prsMaas - buAyToplam);
    if (kalan <= 0) {
        k.mesajlar << u"Bu ay Tahakkuk Edilecek Maaş Kalmamış."_s;
        return k;
    }
    k.formAc = true;
    k.tutar = kalan;
    return k;
}

// Unlike fnk_MaasEkleKarari, the messages here only warn: the form opens in every case. The amount
// is the credit balance passed in, not the rest of the month's salary.
TMaasKarari fnk_MaasOdeKarari(double prsMaas, double buAyToplam, double alacakBakiye)
{
    TMaasKarari k;
    if (fnk_Kurus(prsMaas) == 0)
        k.mesajlar << u"DİKKAT! Maaş Girilmemiş. Lütfen Personel kartını düzelterek maaş ayarlamısı yapın."_s;
    if (fnk_Kurus(buAyToplam) <= 0)
        k.mesajlar << u"DİKKAT! Bu ay maaş tahakkuku yapılmamış. Maaş Tahakkuk edin veya Pirim Ekleyin "_s;
    k.formAc = true;
    k.tutar = fnk_Kurus(alacakBakiye);
    return k;
}

// The values to bind are the person's CARIID, the month's first midnight and the next month's, in
// this order.
QString fnk_MaasAyToplamiSorgusu()
{
    return ayToplami(AktifTabloOnEki, u"?"_s);
}

QString fnk_MaasTahakkukSorusu(int ay, int yil)
{
    return fnk_AyAdi(ay) + u" "_s + QString::number(yil) + u" TARİHLİ MAAŞLARI TAHAKKUK ETTİRİLECEK\r"_s
        + u"Önceden eklenmiş maaş tahakkukları eklenmez\r"_s
        + u"Kısmi olarak eklenmiş maaş tahakkukları toplam maaşa tamamlanır\r"_s
        + u"İşlem geri alınamaz. İlgili bölümden elle silmeniz gerekir\r"_s + u"DEVAM ETMEK İSTİYOR MUSUNUZ\r"_s;
}

QString fnk_MaasTahakkukSonucu(int ay, int yil, int kisi, double toplam)
{
    const QString donem = fnk_AyAdi(ay) + u" "_s + QString::number(yil);
    // The -1 of a failed run would also end in this sentence, so a caller has to deal with a
    // failure before asking for the text.
    if (kisi <= 0)
        return donem + u" için tahakkuk edilecek maaş kalmamış; hiçbir kayıt eklenmedi."_s;
    return donem + u" maaş tahakkuku yapıldı: "_s + QString::number(kisi) + u" personel, toplam "_s
        + formatFloat(Ayarlar().EdtSayiFormatTutar, toplam) + u" "_s + ProgramInfo.paraBirimInfo.ParaBirimID
        + u"."_s;
}

// Reads the persons, works out what each still lacks, takes the document numbers and writes the
// rows, all within one transaction. Returns the number of rows written, 0 when nobody lacked
// anything, or -1 on failure.
int fnk_MaasTahakkukEt(const TMaasDurumArama& a, double* toplamTutar)
{
    const QString p = AktifTabloOnEki;
    QVariantList params;
    // The order of this list decides who gets which document number.
    const QString kisiler = u"SELECT tblMAIN.CARIID, tblMAIN.UNVAN, tblMAIN.PRS_MAAS FROM "_s + p
        + u"ChKart AS tblMAIN WHERE "_s + kartKosulu(a, params, nullptr) + u"ORDER BY tblMAIN.UNVAN, tblMAIN.CARIID"_s;
    const QString toplam = fnk_MaasAyToplamiSorgusu();
    // The amount goes to both ALACAK and TUTAR, with BORC 0. HAREKETTURKODU 50 is the kind that
    // ayToplami sums, so a second run finds these rows and does not add them again.
    const QString ekle = u"INSERT INTO "_s + p
        + u"CARIHAREKET (REF_NO, CARIID, UNVAN, TARIH, SAAT, ACIKLAMA, BORC, ALACAK, TUTAR, ISLEMKODU, ODEMEKODU, "
          u"HAREKETTURKODU, EVRAKNO, PARABIRIMID) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 0, 50, ?, ?)"_s;
    const QVariantList ay = ayAraligi(a.yil, a.ay);
    const QString aciklama = fnk_AyAdi(a.ay) + u" AYI MAAŞ TAHAKKUKU"_s;
    const QString paraBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
    int yazilan = 0;
    double toplamYazilan = 0;
    // Returning false from any step makes the whole run fail, so a person is not left accrued
    // while a later one is missing.
    const bool tamam = fnk_TekIslemde(
        [&] {
            const SqlSonuc liste = TFonkDB::fnk_ExecSQLf(kisiler, params);
            if (!liste.ok)
                return false;
            // What each person is still owed for the month, read again here.
            struct Kalan {
                QVariant cariId, unvan;
                double tutar;
            };
            std::vector<Kalan> kalanlar;
            for (const QVariantList& kisi : liste.rows) {
                // A salary that is empty or not above 0 skips the person without failing the run.
                const double maas = fnk_Kurus(kisi.at(2).toDouble());
                if (maas <= 0)
                    continue;
                // Read inside the transaction, not taken from the list on screen, which may be
                // older than the latest accruals.
                const SqlSonuc buAy = TFonkDB::fnk_ExecSQLf(toplam, { kisi.at(0), ay.at(0), ay.at(1) });
                if (!buAy.ok)
                    return false;
                // Tops a part accrual up to the full salary: 30000 with 10000 already accrued
                // leaves 20000. At 30000 or more nothing is left and the person gets no row.
                const double kalan = fnk_Kurus(maas - (buAy.isEmpty() ? 0.0 : buAy.rows.front().at(0).toDouble()));
                if (kalan > 0)
                    kalanlar.push_back({ kisi.at(0), kisi.at(1), kalan });
            }
            // The numbers in one raise of the counter, in the persons' order.
            db::Connection* baglanti = DBConnInfo.AdoConn ? DBConnInfo.AdoConn : frmData().Bagla_AdoMainConnect();
            // The persons were collected first because the counter is raised by their exact
            // number. The insert loop takes one number per index, so the list must be as long as
            // kalanlar.
            const QStringList evrakNo = OtoKod(*baglanti, p + u"Kodlar"_s)
                                            .fnk_OtoKodlarAl(QString::fromUtf16(kMaasEvrakSayaci), int(kalanlar.size()));
            // Taken once, so every row of the run carries the same time.
            const QDateTime simdi = QDateTime::currentDateTime();
            for (size_t i = 0; i < kalanlar.size(); ++i) {
                const Kalan& k = kalanlar[i];
                // The values follow the column list of the insert, where BORC, ISLEMKODU,
                // ODEMEKODU and HAREKETTURKODU are literals and take none. TARIH is the month's
                // first midnight, which the month's range includes; k.tutar stands twice, for
                // ALACAK and TUTAR.
                if (!TFonkDB::fnk_ExecSQLf(ekle,
                        { fnk_RefNoUret(), k.cariId, k.unvan, ay.at(0), simdi, aciklama, k.tutar, k.tutar,
                            evrakNo.at(qsizetype(i)), paraBirimi })
                         .ok)
                    return false;
                ++yazilan;
                // Rounded after each addition, so that small binary errors do not build up over
                // many persons.
                toplamYazilan = fnk_Kurus(toplamYazilan + k.tutar);
            }
            return true;
        },
        u"Maaş tahakkuku yapılamadı; hiçbir kayıt değiştirilmedi."_s);
    // The counters may already have grown when a later insert fails, so they are reported only for
    // a completed run; otherwise the total is 0.
    if (toplamTutar)
        *toplamTutar = tamam ? toplamYazilan : 0;
    return tamam ? yazilan : -1;
}
