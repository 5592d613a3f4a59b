/*
 * Turns the rows of a spreadsheet into current-account cards and, for cards opened in the same
 * run, into opening balance entries. hazirla checks the column mapping and asks for consent;
 * satirAktar then takes one row, reads its title and amounts, looks for a matching card with
 * fnk_ExcelCariBul and hands the result to yaz, which does the writing as one unit of work. The
 * mapping in m_ayar ties card columns to sheet columns, and an unmapped column is left out.
 * m_acilanKartlar carries the ids of cards opened so far from row to row, and it decides who may
 * receive an opening balance.
 */
#include "cari/CariExcelAktarim.h"

#include "cari/CariHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"


using namespace Qt::Literals::StringLiterals;

// The third text of an entry is the card column and serves as the key of m_ayar.eslesme. Captions
// cannot be keys, because "İli" and "İlçesi" appear twice, once for each address.
const QList<TExcelKartAlani>& fnk_ExcelKartAlanlari()
{
    static const QList<TExcelKartAlani> alanlar = {
        { u"Cari Kodu"_s, u"ExlChKodu"_s, u"CHKODUTXT"_s },
        { u"Cari Ünvan"_s, u"ExlChUnvan"_s, u"UNVAN"_s },
        { u"Cari Yetkili"_s, u"ExlChYetkili"_s, u"YETKILI"_s },
        { u"Fatura Adr."_s, u"ExlAdres1"_s, u"ADRES1"_s },
        { u"İli"_s, u"ExlSehir1"_s, u"SEHIR1"_s },
        { u"İlçesi"_s, u"ExlIlce1"_s, u"ILCE1"_s },
        { u"Vergi Dairesi"_s, u"ExlVergiDairesi"_s, u"VERGIDAIRESI"_s },
        { u"Vergi No"_s, u"ExlVergiNo"_s, u"VERGINO"_s },
        { u"İkamet Adr."_s, u"ExlAdres2"_s, u"ADRES2"_s },
        { u"İli"_s, u"ExlSehir2"_s, u"SEHIR2"_s },
        { u"İlçesi"_s, u"ExlIlce2"_s, u"ILCE2"_s },
        { u"Telefon 1"_s, u"ExlTel1"_s, u"TEL1"_s },
        { u"Telefon 2"_s, u"ExlTel2"_s, u"TEL2"_s },
        { u"Telefon 3"_s, u"ExlTel3"_s, u"TEL3"_s },
        { u"Telefon 4"_s, u"ExlTel4"_s, u"TEL4"_s },
        { u"Web Adresi"_s, u"ExlWebAdresi"_s, u"WEBADRESI"_s },
        { u"Mail Adresi"_s, u"ExlMailAdresi"_s, u"MAILADRESI"_s },
        { u"T.C. Kimlik No"_s, u"ExlTCKimlik"_s, u"TCKIMLIK"_s },
        { u"Açıklama"_s, u"ExlAciklama"_s, u"EKACIKLAMA"_s },
        { u"Özel Kod 1"_s, u"ExlOzelKod"_s, u"OZELKOD1"_s },
        { u"Posta Kodu"_s, u"ExlPostaKodu"_s, u"POSTAKODU"_s },
    };
    return alanlar;
}

namespace {

// The table name is built at each call, so it follows the current value of AktifTabloOnEki.
QString kartTablosu()
{
    return AktifTabloOnEki + u"CHKART"_s;
}

// These must stay equal to the column texts in fnk_ExcelKartAlanlari, since both are used as keys
// of the mapping.
const QString kUnvan = u"UNVAN"_s;
const QString kKod = u"CHKODUTXT"_s;

} // namespace

// Returns the lowest matching CARIID, 0 when no card matches and -1 when the query fails. Callers
// must keep the last two apart: 0 leads to a new card, so a failed search taken for 0 would open a
// duplicate.
int fnk_ExcelCariBul(const QString& unvan, const QString& kod, bool ve)
{
    // The bracket opened before UNVAN=? holds the optional code test too. Without it, an OR on the
    // code would bypass the filters on deleted, old and other kinds of cards.
    QString sql = u"SELECT TOP 1 CARIID FROM "_s + kartTablosu()
        + u" WHERE CARIID>0 AND CARIHESAPTURID=0 AND SILINDI=False AND ESKICARI=False AND (UNVAN=?"_s;
    QVariantList params { unvan };
    if (!kod.isEmpty()) {
        sql += (ve ? u" AND "_s : u" OR "_s) + u"CHKODUTXT=?"_s;
        params << kod;
    }
    sql += u") ORDER BY CARIID"_s;
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(sql, params);
    if (!r.ok)
        return -1;
    return r.isEmpty() ? 0 : r.rows.front().value(0).toInt();
}

TCariExcelAktarim::TCariExcelAktarim(const sheet::Sheet* sayfa, TCariExcelAyar ayar, MemoYaz memo)
    : TExcelAktarim(sayfa, std::move(memo))
    , m_ayar(std::move(ayar))
{
}

bool TCariExcelAktarim::hazirla()
{
    // The title is the one mandatory mapping: satirAktar skips a row without a title, so an
    // unmapped title would transfer nothing.
    if (m_ayar.eslesme.value(kUnvan).isEmpty()) {
        Dialogs::message(u"Cari Unvan alanı eşleştirilmemiş. Cari Ünvanı  Excel tablonuzdaki alan adı ile eşleştirip "
                         "tekrar deneyin."_s);
        return false;
    }
    const bool devirVar = !m_ayar.borcKolonu.isEmpty() || !m_ayar.alacakKolonu.isEmpty();
    // An opening row without a date would fall outside every date window of the statements.
    if (devirVar && !m_ayar.devirTarihi.isValid()) {
        Dialogs::message(u"Devir Tarihi boş. Devir tarihini girip tekrar deneyin."_s);
        return false;
    }
    QString soru = u"Excel Tablosundan "_s + QString::number(m_sayfa->rows.size())
        + u" tane Cari Kart Aktarılacak. Aktarmayı başlatmak istiyor musunz"_s + u"\r"_s + u"İŞLEM GERİYE ALINAMAZ"_s;
    if (devirVar)
        soru += u"\r"_s
            + u"Devir bakiyeleri yalnızca bu aktarmada açılan yeni cari kartlara yazılır; var olan kartların "
              "bakiyesi değişmez."_s;
    return Dialogs::fnk_MesajKutusu(soru, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s }) != Dialogs::mrNo;
}

TCariExcelAktarim::Sonuc TCariExcelAktarim::satirAktar(const QVariantList& satir)
{
    // The search and the write both use this cleaned, trimmed title, so a later row with the same
    // title finds the card stored here.
    const QString unvan = SQLMetinDuzelt(fnk_ExcelHucreMetni(hucre(satir, m_ayar.eslesme.value(kUnvan)))).trimmed();
    if (unvan.isEmpty())
        return Sonuc::Devam;

    // Both amounts are read before anything is written: a row is transferred whole or not at all.
    std::optional<double> borc, alacak;
    QStringList okunamayan;
    // An unmapped amount column leaves the amount unset and is no error; a mapped cell that cannot
    // be read is collected, so one message can name both bad columns.
    auto oku = [&](const QString& sutun, std::optional<double>& tutar) {
        if (sutun.isEmpty())
            return;
        const QVariant h = hucre(satir, sutun);
        tutar = fnk_ExcelTutarOku(h);
        if (!tutar)
            okunamayan << sutun + u" = \""_s + fnk_ExcelHucreMetni(h) + u"\""_s;
    };
    oku(m_ayar.borcKolonu, borc);
    oku(m_ayar.alacakKolonu, alacak);
    if (!okunamayan.isEmpty()) {
        ++m_aktarilmayan;
        m_memo(unvan + u" adlı satır aktarılmadı: devir tutarı okunamadı ("_s + okunamayan.join(u", "_s) + u")."_s);
        return Sonuc::Devam;
    }

    if (m_ayar.herAktarmadaOnay
        && Dialogs::fnk_MesajKutusu(
               unvan + u"\r"_s + u" İsimli Kaydı Cari Hasap Kartlarına Aktarmak İstiyor musunuz?"_s,
               DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
            == Dialogs::mrNo)
        return Sonuc::Devam;

    const QString kodSutunu = m_ayar.eslesme.value(kKod);
    // The code stays empty when matching by code is off, its column is unmapped or the cell is
    // blank; the search then goes by title alone.
    const QString kod = m_ayar.cariKoduAyniIse && !kodSutunu.isEmpty()
        ? SQLMetinDuzelt(fnk_ExcelHucreMetni(hucre(satir, kodSutunu))).trimmed()
        : QString();
    const int bulunan = fnk_ExcelCariBul(unvan, kod, m_ayar.ve);
    if (bulunan < 0)
        return yazilamadi(unvan);
    if (bulunan > 0 && m_ayar.uzerineYazmadanSor) {
        const int r = Dialogs::fnk_MesajKutusu(
            unvan + u"\r"_s + u" İsimli Cari Hesap Zaten Mevcut. Kaydı Güncellemek İster misiniz."_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s, u"İptal"_s });
        if (r == Dialogs::mrCancel) {
            bitir(u"Aktarma iptal edildi."_s);
            return Sonuc::Bitti;
        }
        if (r == Dialogs::mrNo)
            return Sonuc::Devam;
    }

    int yazilan = 0;
    if (!yaz(satir, bulunan, unvan, borc, alacak, yazilan))
        return yazilamadi(unvan);
    if (bulunan > 0) {
        ++m_guncellenen;
        m_memo(unvan + u" adlı Cari kartı güncellendi."_s);
    } else {
        // Known as this run's own only once its transaction has been committed.
        m_acilanKartlar.insert(yazilan);
        ++m_acilan;
        m_memo(unvan + u" adlı Cari kartı açıldı."_s);
    }
    return Sonuc::Devam;
}

// A cariId of 0 opens a card, a positive one updates that card. yazilanId is set before the unit
// of work ends, so the caller may use it only after a true result.
bool TCariExcelAktarim::yaz(const QVariantList& satir, int cariId, const QString& unvan, std::optional<double> borc,
    std::optional<double> alacak, int& yazilanId)
{
    QStringList kolonlar;
    QVariantList degerler;
    for (const TExcelKartAlani& a : fnk_ExcelKartAlanlari()) {
        const QString sutun = m_ayar.eslesme.value(a.kolon);
        if (sutun.isEmpty())
            continue;
        kolonlar << a.kolon;
        degerler << (a.kolon == kUnvan ? unvan : SQLMetinDuzelt(fnk_ExcelHucreMetni(hucre(satir, sutun))));
    }
    kolonlar << u"EXCELDENGELDI"_s;
    degerler << true;

    return fnk_TekIslemde([&]() -> bool {
        db::Connection& c = *frmData().Bagla_AdoMainConnect();
        int id = cariId;
        if (id > 0) {
            // Only column names from the fixed list enter the text; values are bound in the same
            // order. For UNVAN, TEL1 and EXCELDENGELDI the join gives "UNVAN=?, TEL1=?,
            // EXCELDENGELDI=?", and the id fills the last mark.
            c.exec(u"UPDATE "_s + kartTablosu() + u" SET "_s + kolonlar.join(u"=?, "_s) + u"=? WHERE CARIID=?"_s,
                degerler + QVariantList { id });
            // The account's plain entries, notes and cheques carry its title.
            if (fnk_CariUnvanYay(id, unvan) < 0)
                return false;
        } else {
            // Kind 0 is what fnk_ExcelCariBul searches for, so later rows can find the new card.
            // An update leaves the kind alone.
            kolonlar << u"CARIHESAPTURID"_s;
            degerler << 0;
            c.exec(u"INSERT INTO "_s + kartTablosu() + u" ("_s + kolonlar.join(u", "_s) + u") VALUES ("_s
                    + QStringList(kolonlar.size(), u"?"_s).join(u", "_s) + u")"_s,
                degerler);
            id = int(c.lastInsertId());
        }
        yazilanId = id;

        // A card this run did not create keeps its balance: a sheet imported again adds nothing.
        // An amount of 0 (an empty cell too) opens no balance: no "DEVİR ... 0,00" row.
        const bool borcVar = borc && *borc != 0, alacakVar = alacak && *alacak != 0;
        // If one row opens card 57 and a later row matches it, the later amounts are added as
        // further entries; a card that existed before the run gets none.
        const bool devir = (borcVar || alacakVar) && (cariId == 0 || m_acilanKartlar.contains(cariId));
        if (!devir)
            return true;
        // The currency is not among the mapped columns, so it is read from the stored card; a
        // blank one falls back to the company currency.
        auto pb = c.query(u"SELECT PARABIRIMID FROM "_s + kartTablosu() + u" WHERE CARIID=?"_s, { id });
        QString paraBirimi = pb->next() ? pb->value(0).toString().trimmed() : QString();
        if (paraBirimi.isEmpty())
            paraBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;

        db::Dataset har;
        har.setConnection(&c);
        // The condition matches no row: the dataset is opened for its columns only, to append to.
        har.setSql(u"SELECT * FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE 1=0"_s);
        har.open();
        // Each side gets its own entry and nothing is netted: a debit of 150 and a credit of 40
        // give two rows, not one of 110.
        auto satirYaz = [&](double tutar, int taraf, const QString& aciklama) {
            har.append();
            har.fieldByName(u"CARIID"_s)->setValue(id);
            har.fieldByName(u"UNVAN"_s)->setValue(unvan);
            har.fieldByName(u"TARIH"_s)->setValue(QDateTime(m_ayar.devirTarihi, QTime(0, 0)));
            har.fieldByName(u"ACIKLAMA"_s)->setValue(aciklama);
            har.fieldByName(u"HAREKETTURKODU"_s)->setValue(hareket::tur::CariHareket);
            har.fieldByName(u"ODEMEKODU"_s)->setValue(hareket::odeme::Yok);
            har.fieldByName(u"ISLEMKODU"_s)->setValue(taraf);
            har.fieldByName(u"PARABIRIMID"_s)->setValue(paraBirimi);
            har.fieldByName(u"TUTAR"_s)->setValue(tutar);
            // ISLEMKODU and TUTAR are set before this call, so the row already holds its side and
            // amount.
            fnk_TutarTarafaYaz(har);
            return har.post();
        };
        if (borcVar && !satirYaz(*borc, hareket::islem::Borc, u"DEVİR BORÇ BAKİYESİ "_s))
            return false;
        if (alacakVar && !satirYaz(*alacak, hareket::islem::Alacak, u"DEVİR ALACAK BAKİYESİ "_s))
            return false;
        return true;
    });
}
