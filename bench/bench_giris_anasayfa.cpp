// From "GİRİŞ YAP" to a complete home page, as a user meets it: the company login, the menu tree,
// the currency list, the seed records, the splash with its forms, the docking of the home page and
// its start sequence until the cash tiles, the start page and the four charts are drawn. Each start
// runs in a process of its own (the program as the user starts it: every screen registered, the
// splash's forms made anew), with its timers running as they do; a user with every area open logs
// in by typing (a second user stops the automatic login), so the manager's exemption hides no
// rights check.
//
// Beside it, in the same run: the same statements on raw sqlite3 (the selects the sequence ran on
// the main connection, captured there, and the home page's statements its workers run), each
// prepared, every row read, finalized, one after the other. The best iteration of each side
// decides the ratio. Two companies of 300 accounts: 30,000 journal rows (target 1 s) and 1,000,000
// (target 2 s). Counters also give each stretch of the sequence (the trace) and the longest time
// the window could not answer (the GUI thread's longest stretch without turning its event loop).
#include "app/EkranKayitlari.h"
#include "bench/AnaSayfaSirketi.h"
#include "bench/BenchSupport.h"
#include "bench/ProgramFolder.h"
#include "bench/RawSqlite.h"
#include "core/AnaSayfaVerileri.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/KullaniciYetki.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/LoginU.h"
#include "core/ui/MainContentU.h"
#include "platform/db/BackgroundRead.h"
#include "platform/db/JetAdapter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

const char* const kCocukArgumani = "--giris-anasayfa-baslat";
const QString kKullanici = u"muhasebe"_s;
const QString kSifre = u"Muhasebe.2024"_s;
constexpr int kCariler = 300;

// ---- one start, in its own process ------------------------------------------------------------

// The stretches of one start, in ms from the click.
struct Iz {
    double giris = -1; // the login window closed
    double yerlesim = -1; // the home page docked and shown (menu, currencies, seed records done)
    double acilis = -1; // the splash showed
    double acilisBitti = -1; // the splash closed
    double toplam = -1; // the home page complete
    double enUzunBlok = 0; // the longest stretch without an event-loop turn
};

// Types the user and the password, chooses the company page's "GİRİŞ YAP", and notes the trace.
class Surucu : public QObject {
public:
    Iz iz;
    QStringList deyimler; // the statements run on the main connection after the click

    Surucu()
    {
        qApp->installEventFilter(this);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, &Surucu::bak);
        m_timer.start();
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_tiklandi && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
            const QString ad = o->objectName();
            const bool goster = e->type() == QEvent::Show;
            if (ad == u"frmLogin"_s && !goster)
                not_(iz.giris);
            else if (ad == u"frmAcilisForm"_s)
                not_(goster ? iz.acilis : iz.acilisBitti);
            else if (ad == u"frmContent"_s && goster)
                not_(iz.yerlesim);
        }
        return false;
    }

private:
    void not_(double& ms)
    {
        if (ms < 0)
            ms = double(m_saat.nsecsElapsed()) / 1e6;
    }

    static void dur(const char* neden)
    {
        std::fprintf(stderr, "bench_giris_anasayfa: %s\n", neden);
        std::_Exit(2);
    }

    void bak()
    {
        if (m_tiklandi) {
            const double simdi = double(m_saat.nsecsElapsed()) / 1e6;
            iz.enUzunBlok = std::max(iz.enUzunBlok, simdi - m_sonTur);
            m_sonTur = simdi;
            if (m_saat.elapsed() > 120000)
                dur("the home page never completed");
            if (tamam()) {
                not_(iz.toplam);
                m_timer.stop();
                QCoreApplication::exit(0);
            }
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            return;
        if (m != &frmLogin())
            dur("a modal window other than the login opened");
        auto* sayfalar = m->findChild<QStackedWidget*>(u"pcLogin"_s);
        if (sayfalar->currentWidget()->objectName() == u"tblogin"_s) {
            m->findChild<QLineEdit*>(u"edtUserName"_s)->setText(kKullanici);
            m->findChild<QLineEdit*>(u"edtUserSifre"_s)->setText(kSifre);
            m->findChild<QAbstractButton*>(u"btnDevam"_s)->click();
            if (sayfalar->currentWidget()->objectName() == u"tblogin"_s)
                dur("the user was refused");
            return;
        }
        DBConnInfo.AdoConn->setExecuteHook([this](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute)
                deyimler << sql;
        });
        m_tiklandi = true;
        m_saat.start();
        m_sonTur = 0;
        m->findChild<QAbstractButton*>(u"btnSirketGiris"_s)->click();
    }

    // Every part of the home page drawn from its rows.
    static bool tamam()
    {
        const TfrmContent& c = frmContent();
        return c.isVisible() && c.fnk_Hazir();
    }

    QTimer m_timer;
    QElapsedTimer m_saat;
    bool m_tiklandi = false;
    double m_sonTur = 0;
};

// The child's run: the program as its entry starts it, answered by the driver; prints the trace
// and writes the statements to the file named by the parent.
int cocuk(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fnk_BolgeAyarlari();
    GuardedApplication app(argc, argv);
    fnk_TumEkranlariKaydet();
    Surucu surucu;
    TfrmAnaForm& ana = frmAnaForm();
    ana.fnk_ProgramiBitir = [](int) { std::_Exit(3); };
    ana.FormCreate();
    ana.show();
    ana.FormShow();
    app.exec();
    const Iz& z = surucu.iz;
    std::printf("IZ %.3f %.3f %.3f %.3f %.3f %.3f\n", z.giris, z.acilis, z.acilisBitti, z.yerlesim, z.toplam,
        z.enUzunBlok);
    QFile f(qEnvironmentVariable("ZELVO_BENCH_DEYIMLER"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(surucu.deyimler.join(u"\n;;\n"_s).toUtf8());
        f.close();
    }
    std::fflush(stdout);
    // The connections close (the journal folds back into the data file before the parent moves
    // it); the program's closing questions are not part of the run.
    DBConnInfo.AdoConn->setExecuteHook(nullptr);
    db::stopBackgroundReads();
    frmData().closeMain();
    std::_Exit(0);
}

// ---- the parent: companies, starts, the raw side ----------------------------------------------

struct Sirket {
    QString dosya;
    QString deyimDosyasi;
};

struct Klasor {
    bench::ProgramFolder program;
    Sirket kucuk, buyuk;

    Klasor()
    {
        kucuk = hazirla(u".kucuk"_s, bench::size(30000, 500));
        buyuk = hazirla(u".buyuk"_s, bench::size(1000000, 2000));
    }

    Sirket hazirla(const QString& ek, int satirlar)
    {
        Sirket s { program.copy(ek), {} };
        s.deyimDosyasi = s.dosya + u".deyimler"_s;
        bench::fillAnaSayfaSirketi(s.dosya, { satirlar, kCariler, 12, 200, 1000 });
        // A user with every area open, its password as typed (the first login keeps its hash).
        sqlite3* db = bench::openRaw(s.dosya);
        sqlite3_stmt* st = bench::prepare(db,
            "INSERT INTO vq_KULLANICI (KULLANICIADI,SIFRE,ADISOYADI,ADMIN,AKTIF,SILINDI,YETKI_JSON) "
            "VALUES (?,?,'Muhasebe',0,1,0,?)");
        const QByteArray ad = kKullanici.toUtf8(), sifre = kSifre.toUtf8(),
                         yetki = fnk_YetkiJson(KullaniciYetkileri {}).toUtf8();
        sqlite3_bind_text(st, 1, ad.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, sifre.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, yetki.constData(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
        return s;
    }
};

Klasor& klasor()
{
    static Klasor k;
    return k;
}

// One start on the company's file in a process of its own; false when it failed.
bool baslat(const Sirket& s, Iz& iz)
{
    Klasor& k = klasor();
    k.program.place(s.dosya);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZELVO_BENCH_DEYIMLER"_s, s.deyimDosyasi);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(kCocukArgumani) });
    const bool bitti = p.waitForFinished(300000);
    k.program.putBack(s.dosya);
    if (!bitti || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    const QStringList alanlar = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u' ');
    if (alanlar.size() != 7 || alanlar[0] != u"IZ"_s)
        return false;
    double* d[] = { &iz.giris, &iz.acilis, &iz.acilisBitti, &iz.yerlesim, &iz.toplam, &iz.enUzunBlok };
    for (int i = 0; i < 6; ++i)
        *d[i] = alanlar[i + 1].toDouble();
    return true;
}

// The raw side's statements: the selects the start ran on the main connection (those without
// bound values), and the home page's statements, in the engine's text, each once.
QList<QByteArray> hamDeyimler(const Sirket& s)
{
    QFile f(s.deyimDosyasi);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no statements");
    QStringList metinler = QString::fromUtf8(f.readAll()).split(u"\n;;\n"_s, Qt::SkipEmptyParts);
    // The home page's statements as the logged-in user's page builds them (every area open).
    AktifTabloOnEki = u"vq_1_1_"_s;
    SistemTabloOnEki = u"vq_"_s;
    DBConnInfo.Db_Type = u"Access"_s;
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    const QDate bugun = QDate::currentDate();
    const anasayfa::BaslangicSorgulari b = anasayfa::fnk_BaslangicSorgulari(bugun);
    QStringList sayfa { anasayfa::fnk_KasaKutulariSql(0, bugun), b.vadeli, b.bakiye };
    for (anasayfa::Grafik g : anasayfa::kGrafikler)
        sayfa << anasayfa::fnk_GrafikSql(g, bugun.year());
    for (const QString& d : sayfa)
        metinler << TFonkDB::fnk_SQL_Suz(d);
    QList<QByteArray> out;
    QSet<QString> gorulen;
    for (const QString& m : metinler) {
        const QString t = m.trimmed();
        if (!t.startsWith(u"select"_s, Qt::CaseInsensitive) || t.contains(u'?') || gorulen.contains(t))
            continue;
        gorulen.insert(t);
        out << adaptJetToSqlite(t).toUtf8();
    }
    return out;
}

double hamCalistir(const QString& dosya, const QList<QByteArray>& deyimler)
{
    sqlite3* raw = bench::openRaw(dosya);
    const auto t0 = std::chrono::steady_clock::now();
    double toplam = 0;
    for (const QByteArray& sql : deyimler) {
        sqlite3_stmt* st = bench::prepare(raw, sql.constData());
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            toplam += bench::readRow(st);
        bench::check(raw, rc, SQLITE_DONE);
        sqlite3_finalize(st);
    }
    const double s = bench::secondsSince(t0);
    benchmark::DoNotOptimize(toplam);
    sqlite3_close(raw);
    return s;
}

void olc(benchmark::State& state, bool buyuk)
{
    Klasor& k = klasor();
    const Sirket& s = buyuk ? k.buyuk : k.kucuk;
    Iz iz;
    // The first start on the file writes its seed records and the password's hash.
    if (!baslat(s, iz)) {
        state.SkipWithError("the start failed");
        return;
    }
    Iz enIyi;
    SideBySide sides;
    size_t deyimSayisi = 0;
    for (auto _ : state) {
        if (!baslat(s, iz)) {
            state.SkipWithError("the start failed");
            return;
        }
        const QList<QByteArray> deyimler = hamDeyimler(s);
        deyimSayisi = size_t(deyimler.size());
        const double ham = hamCalistir(s.dosya, deyimler);
        if (enIyi.toplam < 0 || iz.toplam < enIyi.toplam)
            enIyi = iz;
        sides.add(state, ham, iz.toplam / 1000);
    }
    sides.report(state, "ours_ms", buyuk ? 2000 : 1000);
    state.counters["target"] = buyuk ? 2000 : 1000; // ms, the whole sequence
    // The trace of the best start: the login, then menu, currencies, seed records and docking,
    // then the home page's reads (beside the splash, which makes its forms meanwhile).
    state.counters["login_ms"] = enIyi.giris;
    state.counters["menu_seed_ms"] = enIyi.yerlesim - enIyi.giris;
    state.counters["splash_ms"] = enIyi.acilisBitti - enIyi.acilis;
    state.counters["home_ms"] = enIyi.toplam - enIyi.yerlesim;
    state.counters["longest_block_ms"] = enIyi.enUzunBlok;
    state.counters["statements"] = double(deyimSayisi);
}

void BM_GirisAnaSayfa_300Cari(benchmark::State& state)
{
    olc(state, false);
}
void BM_GirisAnaSayfa_1MHareket(benchmark::State& state)
{
    olc(state, true);
}
BENCHMARK(BM_GirisAnaSayfa_300Cari)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));
BENCHMARK(BM_GirisAnaSayfa_1MHareket)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], kCocukArgumani) == 0)
            return cocuk(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fnk_BolgeAyarlari();
    GuardedApplication app(argc, argv);
    return bench::runAll(argc, argv);
}
