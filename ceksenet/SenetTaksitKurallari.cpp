// Instalment notes: see SenetTaksitKurallari.h.
#include "ceksenet/SenetTaksitKurallari.h"

#include "ceksenet/SenetNumarasi.h"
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
#include "platform/db/Dataset.h"
#include "platform/util/NumberText.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Splits one amount into a run of instalment notes, stores them, and lists a stored run. The input
// first becomes a plan, which is checked and worked out without writing anything; the writer then
// stores the plan's notes and the account's update stamp in one transaction. Numbers follow one of
// two modes: taken from the side's counter while the number box still holds the counter's
// proposal, otherwise counted on from the typed number. A random TAKSITTAKIPID shared by the notes
// ties the run together, and the group list finds them again by it.
const QString kBasarili = u"Taksitli Senetler Başarıyla Eklendi."_s;

// A whole number as typed (blanks around it allowed); nothing otherwise.
std::optional<qint64> tamSayi(const QString& metin)
{
    // Empty text, "3,5", "12a" and a value beyond 64 bits all clear ok, so callers get nothing
    // instead of a misleading 0.
    bool ok = false;
    const qint64 n = metin.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString tamSayiDegil(const QString& metin)
{
    return u"'%1' geçerli bir tam sayı değil."_s.arg(metin);
}

} // namespace

QString fnk_TaksitSayacAdi(int islemKodu)
{
    // Any code other than Alacak falls to the issued side, here and in the default description, so
    // the two stay in step.
    return islemKodu == hareket::islem::Alacak ? u"AlacakSenetEvrakNo"_s : u"BorcSenetEvrakNo"_s;
}

QString fnk_TaksitAciklamasi(int islemKodu)
{
    return islemKodu == hareket::islem::Alacak ? u"Alacak Senedi"_s : u"Borç Senedi"_s;
}

TTaksitTarafKutulari fnk_TaksitTarafSecildi(int islemKodu, const QString& evrakNo, const QString& aciklama)
{
    const int diger = islemKodu == hareket::islem::Alacak ? hareket::islem::Borc : hareket::islem::Alacak;
    TTaksitTarafKutulari k { evrakNo, aciklama };
    // Each side numbers from its own counter: the other side's proposal would give two accounts'
    // notes one number.
    if (evrakNo.trimmed().isEmpty() || evrakNo == TFonk::fnk_OtoKodVer(fnk_TaksitSayacAdi(diger), false))
        k.evrakNo = TFonk::fnk_OtoKodVer(fnk_TaksitSayacAdi(islemKodu), false);
    // Only a blank text or the other side's default is replaced; wording typed by the user
    // survives a change of side.
    if (aciklama.trimmed().isEmpty() || aciklama == fnk_TaksitAciklamasi(diger))
        k.aciklama = fnk_TaksitAciklamasi(islemKodu);
    return k;
}

double fnk_TaksitHesapla(double tutar, const QString& taksitSayisi)
{
    const auto n = tamSayi(taksitSayisi);
    // The upper bound keeps the cast to int exact. An unusable count shows as 0 rather than as an
    // error, since this only previews the first share: 100,00 in 3 gives 33,34.
    if (!n || *n < 1 || *n > std::numeric_limits<int>::max())
        return 0;
    const QList<double> t = fnk_TaksitTutarlari(tutar, int(*n));
    return t.isEmpty() ? 0 : t.first();
}

QList<double> fnk_TaksitTutarlari(double toplam, int n)
{
    QList<double> t;
    if (n < 1)
        return t;
    // In whole kuruş: the share rounded down and the remainder (below n kuruş) one kuruş each on
    // the first notes, so that every note holds at least a kuruş and the notes add up exactly.
    const qint64 kurus = qint64(std::llround(fnk_Kurus(toplam) * 100));
    // Fewer kuruş than notes would leave some note at zero, so the list comes back empty, as it
    // does for a zero or negative total. 0,02 in 3 is such a case.
    if (kurus < n)
        return t;
    // 100,00 in 3 is 10000 kuruş: the share is 3333 and the remainder 1, giving 33,34, 33,33 and
    // 33,33.
    const qint64 pay = kurus / n;
    const qint64 artan = kurus % n;
    t.reserve(n);
    for (int i = 0; i < n; ++i)
        t << double(pay + (i < artan ? 1 : 0)) / 100;
    return t;
}

QList<QDate> fnk_TaksitVadeleri(const QDate& ilkVade, int n, bool gunOlarak, int gun)
{
    QList<QDate> v;
    // Each date is counted from the first one, not from the one before, so a short month does not
    // shift the rest: 31 January is followed by the last day of February and then 31 March.
    for (int i = 0; i < n; ++i)
        v << (gunOlarak ? ilkVade.addDays(qint64(i) * gun) : ilkVade.addMonths(i));
    return v;
}

TTaksitPlani fnk_TaksitPlani(const TTaksitGirdisi& g, const db::RowSet* kart, const QString& onerilenNo)
{
    // The first check that fails ends the plan, so their order decides which message the user
    // sees. The notes are filled in only when hata stays empty.
    TTaksitPlani p;
    const auto red = [&p](const QString& m) {
        p.hata = m;
        return p;
    };
    if (fnk_Kurus(g.tutar) == 0)
        return red(u"Taksitlendirilecek Tutar girilmemiş."_s);
    if (fnk_Kurus(g.tutar) < 0)
        return red(u"Tutar Sıfırdan Küçük Olamaz."_s);
    if (g.evrakNo.trimmed().isEmpty())
        return red(u"Senet Evrak Numarası Yok."_s);
    const bool kartAcik = kart && kart->active();
    // The card's fields are read only once it is known to be open and not empty. A null or closed
    // card gets the separate message below.
    if (kartAcik && (kart->isEmpty() || kart->fieldByName(u"CARIID"_s)->asInteger() < 1))
        return red(u"Firma/Cari Hesap Kartı Yok veya Seçilmemiş"_s);
    if (!kartAcik)
        return red(u"Firma/Cari Hesap Kartı Hatası"_s);
    const QString tutarHatasi = fnk_TutarSinirHatasi(g.tutar);
    if (!tutarHatasi.isEmpty())
        return red(tutarHatasi);

    // The count, the day step and the number are whole numbers; a prefixed series is not.
    const auto n = tamSayi(g.taksitSayisi);
    if (!n)
        return red(tamSayiDegil(g.taksitSayisi));
    if (*n < 1)
        return red(u"Taksit Sayısı en az 1 olmalı."_s);
    // The day step must be a whole number even when the notes run by month, but its range matters
    // only when they run by days.
    const auto gun = tamSayi(g.gun);
    if (!gun)
        return red(tamSayiDegil(g.gun));
    if (g.gunOlarak && *gun < 1)
        return red(u"Vade Gün Aralığı en az 1 olmalı."_s);
    const auto gunOnce = tamSayi(g.gunOnce);
    if (!gunOnce)
        return red(tamSayiDegil(g.gunOnce));
    const auto no = tamSayi(g.evrakNo);
    if (!no)
        return red(tamSayiDegil(g.evrakNo));
    double oran = 0;
    // The rate is parsed only when interest is asked for, so leftover text in its box cannot
    // refuse a plan without interest; the rate then stays 0 and the total equals the amount.
    if (g.faizEkle) {
        const auto o = util::parseNumberText(g.faizOrani);
        if (!o)
            return red(u"'%1' geçerli bir sayı değil."_s.arg(g.faizOrani));
        oran = *o;
    }
    if (!g.ilkVade.isValid())
        return red(u"HATA: VADE TARİHİ GİRİLMEMİŞ."_s);

    // The rate is applied once to the whole amount, not per month or per note: 1000,00 at 10 gives
    // 1100,00. Interest can lift an accepted amount over the limit, hence the second limit check.
    const double toplam = fnk_Kurus(g.tutar * (1 + oran / 100));
    const QString toplamHatasi = fnk_TutarSinirHatasi(toplam);
    if (!toplamHatasi.isEmpty())
        return red(toplamHatasi);
    // Compared as text, so "124" against a proposal of "000124" counts as typed. Typed 100 with
    // three notes gives 000101, 000102 and 000103; in counter mode the plan's numbers stay empty
    // and the writer takes them.
    p.sayacModu = g.evrakNo == onerilenNo;
    // Must come before the split, which returns an empty list in this case and would leave at(i)
    // below without an entry. Six notes from 0,05 are refused here.
    if (*n > std::llround(toplam * 100))
        return red(u"%1 taksit için tutar yetersiz: her senet en az 0,01 olmalı."_s.arg(*n));
    const QList<double> tutarlar = fnk_TaksitTutarlari(toplam, int(*n));
    const QList<QDate> vadeler = fnk_TaksitVadeleri(g.ilkVade, int(*n), g.gunOlarak, int(*gun));
    for (int i = 0; i < int(*n); ++i) {
        TTaksitSenedi s;
        s.vade = vadeler.at(i);
        s.tutar = tutarlar.at(i);
        s.aciklama = g.aciklama + u' ' + fnk_AyAdi(s.vade.month());
        // Typed mode numbers on from the typed number: Y+1 ... Y+N, at least six digits.
        if (!p.sayacModu)
            s.evrakNo = fnk_OneSifirKoy(*no + 1 + i, 6);
        p.senetler << s;
    }
    return p;
}

TTaksitSonucu fnk_TaksitSenetleriOlustur(const TTaksitGirdisi& g, const db::RowSet* kart)
{
    TTaksitSonucu s;
    const QString sayac = fnk_TaksitSayacAdi(g.islemKodu);
    TTaksitPlani plan;
    try {
        plan = fnk_TaksitPlani(g, kart, TFonk::fnk_OtoKodVer(sayac, false));
    } catch (const db::DbError& e) {
        s.yazilan = -1;
        s.mesaj = e.message();
        return s;
    }
    db::Connection* baglanti = DBConnInfo.AdoConn ? DBConnInfo.AdoConn : frmData().Bagla_AdoMainConnect();
    // Typed mode's numbers: a live note of the side holding one refuses the run before it starts.
    QStringList yazilanNolar;
    // In counter mode the list stays empty, and the check below then passes without a query.
    if (!plan.sayacModu)
        for (const TTaksitSenedi& t : plan.senetler)
            yazilanNolar << t.evrakNo;
    if (plan.hata.isEmpty()) {
        try {
            plan.hata = fnk_SenetNoHatasi(*baglanti, g.islemKodu, yazilanNolar);
        } catch (const db::DbError& e) {
            plan.hata = e.message();
        }
    }
    if (!plan.hata.isEmpty()) {
        s.yazilan = -1;
        s.mesaj = plan.hata;
        return s;
    }
    // The card pointer may be used from here on because the plan refuses a null, closed or empty
    // card.
    const int cariId = kart->fieldByName(u"CARIID"_s)->asInteger();
    const QString unvan = kart->fieldByName(u"UNVAN"_s)->asString();
    const bool alacak = g.islemKodu == hareket::islem::Alacak;
    // The upper bound is exclusive and the lower one is 1, so the id fits a 32-bit column and is
    // never 0, which the group list takes for a single note.
    s.takipId = int(QRandomGenerator::global()->bounded(1, std::numeric_limits<qint32>::max()));
    const QString p = AktifTabloOnEki;
    // The 20 values bind by position around the constants: the kind 4 after UNVAN and five zeros
    // before PARABIRIMID. A new column has to be placed alike in the column list, the VALUES list
    // and the bound values.
    const QString ekle = u"INSERT INTO "_s + p
        + u"CARIHAREKET (REF_NO, TAKSITTAKIPID, CARIID, UNVAN, HAREKETTURKODU, ISLEMKODU, TUTAR, BORC, ALACAK, "
          "EVRAKNO, TARIH, SAAT, VADETARIHI, ACIKLAMA, VADEUYARIVER, GUNONCEUYAR, CS_KESIDEYERI, CS_BANKABILGISI, "
          "CS_KEFILADI, CS_KEFILADRESI, ODEMEKODU, KASABANKAID, SILINDI, CS_KIMEAITKODU, CS_EVRAKDURUMKODU, "
          "PARABIRIMID) VALUES (?, ?, ?, ?, 4, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, ?)"_s;
    const QString paraBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
    const int gunOnce = g.gunOnce.trimmed().toInt();
    const bool tamam = fnk_TekIslemde(
        [&] {
            // The numbers are read again under the write lock: another user may have written since.
            QStringList numaralar = yazilanNolar;
            if (plan.sayacModu)
                numaralar = fnk_SenetNolariAl(*baglanti, sayac, g.islemKodu, int(plan.senetler.size()));
            else if (const QString hata = fnk_SenetNoHatasi(*baglanti, g.islemKodu, numaralar); !hata.isEmpty())
                throw db::DbError(hata);
            // Translated once, so that every note runs the one prepared statement; a failed
            // write throws and the transaction takes everything back.
            const QString ekleSql = TFonkDB::fnk_SQL_Suz(ekle);
            // Taken once, so that all the notes and the account's stamp carry the same moment.
            const QDateTime simdi = QDateTime::currentDateTime();
            for (int i = 0; i < plan.senetler.size(); ++i) {
                const TTaksitSenedi& t = plan.senetler.at(i);
                // The amount goes into TUTAR and into just one of BORC and ALACAK: a received note
                // of 33,34 stores BORC 0 and ALACAK 33,34.
                baglanti->exec(ekleSql,
                    { fnk_RefNoUret(), s.takipId, cariId, unvan, g.islemKodu, t.tutar, alacak ? 0.0 : t.tutar,
                        alacak ? t.tutar : 0.0, numaralar.at(i), g.kayitTarihi, simdi,
                        t.vade, t.aciklama, g.vadeUyar, gunOnce, g.kesideYeri, g.bankaBilgisi, g.kefilAdi,
                        g.kefilAdresi, paraBirimi });
            }
            // The stamp's outcome is the result of the whole step, so a failed update is not
            // reported as success.
            return TFonkDB::fnk_ExecSQLf(
                u"UPDATE "_s + p + u"ChKart SET LASTUPDATE_HAREKET=? WHERE CARIID=?"_s, { simdi, cariId })
                .ok;
        },
        u"Taksitli senetler eklenemedi; hiçbir kayıt yazılmadı."_s);
    // mesaj stays empty on this path, unlike the refusals above, so callers should test yazilan
    // for -1.
    if (!tamam) {
        s.yazilan = -1;
        return s;
    }
    s.yazilan = int(plan.senetler.size());
    s.mesaj = kBasarili;
    return s;
}

// ---- the group list

QString fnk_TaksitListesiRed(int taksitTakipId)
{
    // An empty answer means the list may be opened.
    return taksitTakipId < 1 ? u"Bu Tek düzenlenmiş bir senet. Lütfen Taksit edilmiş bir senet seçin"_s : QString();
}

void fnk_TaksitListeAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    using veriseti::alanEkle;
    // These fields must be set up before fnk_TaksitListesiAc runs, because it builds its SELECT
    // from them.
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    for (const char16_t* a : { u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU", u"ODEMEKODU", u"TAKSITTAKIPID",
             u"GUNONCEUYAR", u"KASABANKAID" })
        alanEkle(r, QString::fromUtf16(a), T::Integer);
    for (const char16_t* a : { u"UNVAN", u"ACIKLAMA" })
        alanEkle(r, QString::fromUtf16(a), T::String, 225);
    alanEkle(r, u"EVRAKNO"_s, T::String, 70);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    for (const char16_t* a : { u"CS_KESIDEYERI", u"CS_BANKABILGISI", u"CS_KEFILADI", u"CS_KEFILADRESI" })
        alanEkle(r, QString::fromUtf16(a), T::String, 150);
    for (const char16_t* a : { u"TUTAR", u"BORC", u"ALACAK" })
        alanEkle(r, QString::fromUtf16(a), T::Float);
    for (const char16_t* a : { u"TARIH", u"SAAT", u"VADETARIHI", u"ODEMETARIHI" })
        alanEkle(r, QString::fromUtf16(a), T::DateTime);
    alanEkle(r, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(r, u"HSBTaksitDurum"_s, T::String, 20, 0, db::FieldKind::Calculated);
    alanEkle(r, u"HSBTaksitAyTXT"_s, T::String, 20, 0, db::FieldKind::Calculated);
    r.onCalcFields = [](db::RowSet& s) {
        s.fieldByName(u"HSBTaksitDurum"_s)
            ->setValue(s.fieldByName(u"TAKSITTAKIPID"_s)->asInteger() < 1 ? u"TEK-SENET"_s : u"TAKSİT-SENEDİ"_s);
        const QDate vade = s.fieldByName(u"VADETARIHI"_s)->asDateTime().date();
        // A note without a due date shows a blank month; the test also keeps month 0 of an invalid
        // date away from fnk_AyAdi.
        s.fieldByName(u"HSBTaksitAyTXT"_s)->setValue(vade.isValid() ? fnk_AyAdi(vade.month()) : QString());
    };
}

bool fnk_TaksitListesiAc(db::Dataset& r, int taksitTakipId, int cariId)
{
    // The run id is random and not checked for uniqueness when drawn, so the account narrows the
    // match as well. CARIHAREKETID settles the order of notes due on the same day.
    return veriseti::ac(r,
        { u"SELECT "_s + fnk_SQLAlanListesi(r, u"tblMAIN"_s) + u" FROM "_s + AktifTabloOnEki
                + u"CARIHAREKET tblMAIN WHERE tblMAIN.SILINDI<>True AND tblMAIN.TAKSITTAKIPID=? AND tblMAIN.CARIID=? "
                  "ORDER BY tblMAIN.VADETARIHI, tblMAIN.CARIHAREKETID"_s,
            { taksitTakipId, cariId } });
}
