// Pictures of the account and cash screens on a sample company, for looking at their layout:
// the account list and movements, the account statement, the cash book, the cash and bank lists
// and the home page, each at 1280×800 and 1600×1000, saved as "<screen>-<width>x<height>.png";
// the account card, the cash picker and the quick-sale favourites chooser at their own size, as
// "<screen>.png".
// Usage (on a display; scripts/screens starts one): zelvo_screens <folder>
// It works in a temporary home folder and a fresh company database: nothing of the user's is read
// or written.
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariHar_TopluListeU.h"
#include "cari/CariHareketU.h"
#include "cari/CariListeleU.h"
#include "cari/KasaDefteriU.h"
#include "cari/KasaKurallari.h"
#include "cari/KasaListe1U.h"
#include "cari/KasaSecU.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GuardedApplication.h"
#include "core/ui/MainContentU.h"
#include "platform/db/Connection.h"
#include "stok/StokFavoriSec1U.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

namespace {

db::Connection& conn()
{
    return *frmData().Bagla_AdoMainConnect();
}

// Runs the insert and gives the new row's id.
int ekle(const QString& sql, const QVariantList& degerler)
{
    conn().exec(sql, degerler);
    return int(conn().lastInsertId());
}

QDateTime gun(int once)
{
    return QDateTime(QDate::currentDate().addDays(-once), QTime(0, 0));
}

// Accounts with invoices, collections and payments in two currencies, a cash box and a bank
// account with their rows over the last weeks.
struct Ornek {
    int kasa = 0, banka = 0, cari = 0;
};

Ornek ornekSirket()
{
    Ornek o;
    const QString kart = u"INSERT INTO "_s + AktifTabloOnEki + u"ChKart (UNVAN, CHKODUTXT, SEHIR1, PARABIRIMID) "
                                                                  "VALUES (?, ?, ?, 'TRY')"_s;
    o.cari = ekle(kart, { u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s, u"C-001"_s, u"Mersin"_s });
    const int bora = ekle(kart, { u"Bora Gıda Ltd. Şti."_s, u"C-002"_s, u"Ankara"_s });
    const int cinar = ekle(kart, { u"Çınar Yapı Malzemeleri"_s, u"C-003"_s, u"İzmir"_s });
    const QString kasa = u"INSERT INTO "_s + AktifTabloOnEki
        + u"KASABANKATANIM (KASABANKAADI, KASABANKATURU, ADRES1, PARABIRIMID) VALUES (?, ?, ?, 'TRY')"_s;
    o.kasa = ekle(kasa, { u"MERKEZ KASA"_s, kbtKasa, u"Atatürk Bulvarı No: 45 Çankaya / Ankara"_s });
    o.banka = ekle(kasa, { u"Ziraat Bankası Çarşı Şubesi"_s, kbtBanka, u"Cumhuriyet Cad. 8 Konak / İzmir"_s });
    struct Satir {
        int cari, kasa, once, islem, odeme, tur;
        double tutar;
        const char16_t* pb;
        const char16_t* aciklama;
    };
    const Satir satirlar[] = {
        { o.cari, 0, 20, 0, 0, 2, 12500, u"TRY", u"Satış Faturası" },
        { o.cari, o.kasa, 14, 1, 1, 0, 4000, u"TRY", u"Nakit Tahsilat" },
        { o.cari, 0, 12, 0, 0, 0, 750.25, u"TRY", u"Nakliye Bedeli" },
        { o.cari, o.banka, 9, 1, 2, 0, 10000, u"TRY", u"Havale" },
        { o.cari, 0, 6, 0, 0, 2, 1200, u"USD", u"İhracat Faturası (USD)" },
        { bora, o.kasa, 11, 1, 1, 0, 1250.75, u"TRY", u"Peşin satış" },
        { cinar, o.kasa, 10, 0, 1, 0, 900, u"TRY", u"Kira ödemesi" },
        { 0, o.kasa, 4, 0, 1, 0, 315.4, u"TRY", u"Elektrik faturası" },
        { 0, o.kasa, 1, 1, 1, 0, 480, u"TRY", u"Perakende satış" },
        { 0, o.banka, 3, 0, 2, 0, 2200, u"TRY", u"SGK ödemesi" },
    };
    const QString hareket = u"INSERT INTO "_s + AktifTabloOnEki
        + u"CARIHAREKET (CARIID, KASABANKAID, KASABANKAADI, TARIH, ODEMETARIHI, ISLEMKODU, ODEMEKODU, "
          "HAREKETTURKODU, BORC, ALACAK, TUTAR, PARABIRIMID, ACIKLAMA, EVRAKNO) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    int no = 1;
    for (const Satir& s : satirlar) {
        const QString kasaAdi = s.kasa == o.kasa ? u"MERKEZ KASA"_s : s.kasa ? u"Ziraat Bankası Çarşı Şubesi"_s : QString();
        ekle(hareket, { s.cari, s.kasa, kasaAdi, gun(s.once), gun(s.once), s.islem, s.odeme, s.tur,
                          s.islem == 0 ? s.tutar : 0.0, s.islem == 1 ? s.tutar : 0.0, s.tutar,
                          QString::fromUtf16(s.pb), QString::fromUtf16(s.aciklama),
                          u"EV-%1"_s.arg(no++, 4, 10, QChar(u'0')) });
    }
    return o;
}

// Stock cards for the favourites chooser: most with a barcode, some of them marked.
void ornekStoklar()
{
    const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
        + u"StokKart (STOKADI, BARKOD, STOKKODUTXT, HIZLISATIS_FAVORIYAP) VALUES (?, ?, ?, ?)"_s;
    const struct {
        const char16_t* ad;
        const char16_t* barkod;
        bool favori;
    } kartlar[] = {
        { u"Ekmek 350 gr", u"8690000000011", true },
        { u"Ayran 200 ml", u"8690000000028", true },
        { u"Su 0,5 L", u"8690000000035", true },
        { u"Simit", u"8690000000042", false },
        { u"Çay (bardak)", u"", false },
        { u"Türk Kahvesi", u"8690000000059", true },
        { u"Poğaça", u"8690000000066", false },
        { u"Gazete", u"", false },
        { u"Sakız Çeşitleri", u"8690000000073", false },
    };
    int no = 1;
    for (const auto& k : kartlar)
        ekle(kart, { QString::fromUtf16(k.ad), QString::fromUtf16(k.barkod), u"S-%1"_s.arg(no++, 3, 10, QChar(u'0')),
                       k.favori });
}

class Cekim {
public:
    explicit Cekim(QString klasor) : m_klasor(std::move(klasor)) {}

    // Shows the screen at each size, lets its timers and layout settle and saves it.
    void cek(QWidget& w, const QString& ad, const std::function<void()>& hazirla = {})
    {
        for (const QSize boy : { QSize(1280, 800), QSize(1600, 1000) }) {
            w.resize(boy);
            if (!w.isVisible())
                w.show();
            if (!QTest::qWaitForWindowExposed(&w))
                std::cerr << ad.toStdString() << ": the window did not show\n";
            QTest::qWait(1800); // the screens' timers (search, balances) run up to 1.5 s after the show
            if (hazirla)
                hazirla();
            QTest::qWait(100);
            kaydet(w, u"%1-%2x%3.png"_s.arg(ad).arg(boy.width()).arg(boy.height()));
        }
        w.hide();
    }
    // A modal window at its own size: saved once it shows, then closed (its entry point returns).
    void cekModal(QDialog& d, const QString& ad, const std::function<void()>& hazirla = {})
    {
        QTimer::singleShot(0, &d, [this, &d, ad, hazirla] {
            if (!QTest::qWaitForWindowExposed(&d))
                std::cerr << ad.toStdString() << ": the window did not show\n";
            QTest::qWait(1800);
            if (hazirla)
                hazirla();
            QTest::qWait(100);
            kaydet(d, u"%1.png"_s.arg(ad));
            d.reject();
        });
    }
    bool hata() const { return m_hata; }

private:
    void kaydet(QWidget& w, const QString& ad)
    {
        const QString dosya = QDir(m_klasor).filePath(ad);
        if (!w.grab().save(dosya)) {
            std::cerr << "cannot write " << dosya.toStdString() << "\n";
            m_hata = true;
        }
    }

    QString m_klasor;
    bool m_hata = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: zelvo_screens <folder>\n";
        return 2;
    }
    const QString klasor = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir ev;
    const QByteArray h = QFile::encodeName(ev.path());
    qputenv("HOME", h);
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_RUNTIME_DIR", h);
    qputenv("ZELVO_HOME", h + "/Zelvo");
    GuardedApplication app(argc, argv);
    if (!QDir().mkpath(klasor)) {
        std::cerr << "cannot make " << klasor.toStdString() << "\n";
        return 1;
    }

    ProgramFolder program(false);
    if (!QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()))
        return 1;
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    const Ornek o = ornekSirket();
    ornekStoklar();
    Dialogs::ScriptedAnswers cevap; // a screen's message never waits for a click
    Cekim c(klasor);

    {
        TfrmCariHareket_Toplu f;
        f.FormShow();
        c.cek(f, u"cari-hareket-toplu"_s);
    }
    {
        TfrmCariListele f;
        f.FormShow();
        c.cek(f, u"cari-listesi"_s);
    }
    {
        TfrmCariEkleDuzelt f;
        c.cekModal(f, u"cari-kart"_s);
        f.fnk_ShowForm(o.cari, faitDuzelt);
    }
    {
        TfrmKasaSEC f;
        c.cekModal(f, u"kasa-secici"_s);
        f.fnk_ShowForm(u"Kasa"_s);
    }
    {
        TfrmStokFavoriSec1 f;
        c.cekModal(f, u"stok-favori-sec"_s);
        f.fnk_ShowForm();
    }
    {
        TfrmCariHareket f;
        f.fnk_ShowForm(0, 0, faitDefault);
        c.cek(f, u"cari-hareket"_s);
    }
    {
        TfrmKasaDefteri f;
        f.fnk_FormShow1(o.kasa, kbtKasa, faitDefault);
        c.cek(f, u"kasa-defteri"_s);
    }
    {
        TfrmKasaListe f;
        f.fnk_ShowForm(u"Kasa"_s);
        c.cek(f, u"kasa-listesi"_s);
        f.fnk_ShowForm(u"Banka"_s);
        c.cek(f, u"banka-listesi"_s);
    }
    {
        TfrmContent f;
        c.cek(f, u"anasayfa"_s, [&f] { f.tmrBaslatTimer(); });
        c.cek(f, u"anasayfa-grafik"_s, [&f] {
            f.tmrBaslatTimer();
            f.page_mainAlt->setCurrentWidget(f.tabweb_carikasa);
        });
    }
    frmData().AktifSirket.close();
    std::cout << "pictures in " << klasor.toStdString() << "\n";
    return c.hata() ? 1 : 0;
}
