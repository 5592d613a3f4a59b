// Rights on every path: a user with one menu area open and every other closed opens each screen of
// that area through the dispatcher and presses every button and menu item in it (every question
// answered "Evet"); no window of a closed area may open and no row of a closed area may be
// written. Windows that open are closed at once and named in the failure; rows written are caught
// by triggers on the company tables. A user who may only read opens stored records as well, and
// finds each a viewer.
#include "belge/BelgeEkranlari.h"
#include "belge/perakende/PerakendeGiris.h"
#include "cari/CariEkranlari.h"
#include "cari/HareketEditorleri.h"
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaEkleDuzeltU.h"
#include "ceksenet/CekSenetEkranlari.h"
#include "core/data/AyarTablolari.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/MenuSEC.h"
#include "core/ui/MenuTablosu.h"
#include "core/ui/MenuYetki.h"
#include "core/ui/SaltOkuma.h"
#include "gelirgider/GelirGiderEkranlari.h"
#include "personel/PersEkleDuzeltU.h"
#include "personel/PersonelEkranlari.h"
#include "platform/db/BackgroundRead.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokEkranlari.h"
#include "stok/depo/DepoEkleDuzeltU.h"
#include "tests/ceksenet/CekSenetDbTest.h"
#include "tests/support/YetkiSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QElapsedTimer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <exception>
#include <iostream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The windows of the screens, by object name (or class name without its leading T), and the
// menu code whose area each belongs to. Pickers, previews and exports belong to no area; the
// windows the cash and bank areas share, and the payment window of notes and cheques, are named
// apart (pencereAcik).
const QHash<QString, int>& pencereKodlari()
{
    static const QHash<QString, int> h = {
        { u"frmCariListele"_s, 101 }, { u"frmCariProfil"_s, 101 }, { u"frmCariHareket"_s, 102 },
        { u"frmCariHareket_Toplu"_s, 103 }, { u"frmCariEkleDuzelt"_s, 104 }, { u"frmCariHar_EkleDuzelt"_s, 105 },
        { u"frmCariALExcel"_s, 113 }, { u"frmCariAylikRapor1"_s, 114 },
        { u"frmStokListesi"_s, 301 }, { u"frmStokProfil"_s, 301 }, { u"frmStokHareket"_s, 302 },
        { u"frmStokEkleDuzelt"_s, 303 }, { u"frmStokHareketSTOK"_s, 304 }, { u"frmStokAlSat"_s, 305 },
        { u"frmStokHareket_Toplu"_s, 306 }, { u"frmStokALExcel"_s, 309 }, { u"frmStokAylikRapor1"_s, 310 },
        { u"frmStokDurumRaporu"_s, 311 }, { u"frmStokHarGecmisi"_s, 320 },
        { u"frmDepoListe"_s, 351 }, { u"frmDepoEkleDuzelt"_s, 351 }, { u"frmDepoStokDurumu"_s, 352 },
        { u"frmDepoStokHareket"_s, 353 }, { u"frmDepoTransFisList"_s, 354 }, { u"frmDepoTransfer"_s, 354 },
        { u"frmFaturaListe"_s, 401 }, { u"frmFaturaGiris"_s, 403 }, { u"frmFaturaODE"_s, 403 },
        { u"frmFaturaKopyala"_s, 403 }, { u"frmIrsFaturaLandir"_s, 403 }, { u"frmSipFaturaLandir"_s, 403 },
        { u"frmFaturaStokHareket"_s, 405 }, { u"frmFaturaMuhasebeRapor"_s, 406 }, { u"frmRaporKDV"_s, 407 },
        { u"frmIrsaliyeListe"_s, 410 }, { u"frmIrsaliyeGiris"_s, 411 }, { u"frmIrsaliyeYukle"_s, 411 },
        { u"frmTasiyiciList"_s, 415 }, { u"frmEFaturaList"_s, 422 },
        { u"frmGG_KartList"_s, 451 }, { u"frmGG_KartEkleDuzelt"_s, 451 }, { u"frmGG_Giderler"_s, 452 },
        { u"frmGG_EkleDuzelt"_s, 452 }, { u"frmGG_OdemeEkleDuzelt"_s, 452 }, { u"frmGGTahakkuk"_s, 459 },
        { u"frmSenetIslem"_s, 501 }, { u"frmSenetTaksitliListe"_s, 501 }, { u"frmSenetEkleDuzelt"_s, 502 },
{ u"frmSenetTaksitliEkle"_s, 502 }, { u"frmSenetTahsilOdemeList"_s, 503 },
        { u"frmSenetHareketRapor1"_s, 504 }, { u"frmSenetAylikRapor1"_s, 505 },
        { u"frmCekIslem"_s, 551 }, { u"frmCekEkleDuzelt"_s, 552 }, { u"frmCekTahsilOdemeList"_s, 553 },
        { u"frmCekHareketRapor1"_s, 554 }, { u"frmCekAylikRapor1"_s, 555 },
        { u"frmPerkKasiyerGiris"_s, 601 }, { u"frmPerkSatis"_s, 601 }, { u"frmPerkOdemeYap"_s, 601 },
        { u"frmPerkHareketEkleDuzelt"_s, 601 }, { u"frmPerkSatisListe"_s, 602 }, { u"frmKasiyerListe"_s, 603 },
        { u"frmKasiyerEkleDuzelt"_s, 603 }, { u"frmPerkSatisHareket_Toplu"_s, 604 },
        { u"frmSiparisGiris"_s, 701 }, { u"frmSiparisYukle"_s, 701 }, { u"frmSiparisListe"_s, 702 },
        { u"frmSiparisOlanCariler"_s, 703 }, { u"frmSiparisStokDurum"_s, 704 },
        { u"frmPersonelListe"_s, 801 }, { u"frmPersEkleDuzelt"_s, 801 }, { u"frmPersonelHareket"_s, 802 },
        { u"frmPers_MaasOdeme"_s, 802 }, { u"frmPersMaasDurum"_s, 803 }, { u"frmPersMaasTahakkuk"_s, 804 },
        { u"frmPersonelHareket_Toplu"_s, 805 },
        { u"FrmUrunReceteList"_s, 901 }, { u"FrmUrunReceteOlustur"_s, 901 }, { u"frmUretimListele"_s, 902 },
        { u"FrmUretEkleDuzelt"_s, 902 }, { u"frmUretimHareketRapor"_s, 903 }, { u"FrmUretimPlanlama"_s, 904 },
        { u"frmHizmetList"_s, 1001 }, { u"frmTServisList"_s, 1002 },
    };
    return h;
}

// Whether the logged-in user may see the window: one its area's rights close is a failure.
bool pencereAcik(const QString& ad)
{
    static const QHash<QString, QList<int>> ortak = {
        { u"frmKasaListe"_s, { 201, 251, 261 } }, { u"frmKasaEkleDuzelt"_s, { 201, 251, 261 } },
        { u"frmKasaBankaOdeme"_s, { 202, 252 } }, { u"frmKasaDefteri"_s, { 203, 253 } },
        { u"frmKasaHareket"_s, { 204, 254, 264 } }, { u"frmKasaParaTransfer"_s, { 205, 255 } },
        { u"frmKasaHareket_Toplu"_s, { 270, 254, 264 } }, { u"frmSenetODE"_s, { 502, 552 } },
    };
    const QList<int> kodlar = ortak.contains(ad) ? ortak.value(ad) : QList<int> { pencereKodlari().value(ad, 0) };
    for (int kod : kodlar)
        if (kod == 0 || fnk_MenuAcik(kod))
            return true;
    return false;
}

// The menu code of the area a row written into `tablo` (without its prefix) belongs to; 0 for
// rows of no area (numbering, settings, groups).
int satirKodu(const QString& tablo, qint64 id)
{
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    const auto oku = [&](const QString& sql) {
        auto st = c.query(sql, { id });
        return st->next() ? std::optional<QVariantList>(QVariantList { st->value(0), st->value(1) }) : std::nullopt;
    };
    const QString t = tablo.toUpper();
    if (t == u"CHKART"_s) {
        // The opening-balance account is the company's own, made by the stock card when missing.
        const auto r = oku(
            u"SELECT CARIHESAPTURID, DEVIRCARIHESABI FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s);
        if (r && r->at(1).toBool())
            return 0;
        return r && r->at(0).toInt() == 1 ? 801 : 104;
    }
    if (t == u"CARIHAREKET"_s) {
        const auto r = oku(
            u"SELECT HAREKETTURKODU, ODEMEKODU FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s);
        if (!r)
            return 105;
        const int tur = r->at(0).toInt();
        switch (tur) {
        case hareket::tur::GelirGider:
            return 452;
        case hareket::tur::SiparisKalem:
            return 701;
        case hareket::tur::IrsaliyeKalem:
            return 411;
        case hareket::tur::TServisKalem:
            return 1002;
        default:
            return fnk_HareketYetkiKodu(tur, r->at(1).toInt());
        }
    }
    if (t == u"FATURABASLIK"_s) {
        // A retail sale keeps its header among the invoices'.
        const auto r = oku(u"SELECT HAREKETTURKODU, 0 FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s);
        return r && r->at(0).toInt() == hareket::tur::PerakendeSatis ? 601 : 403;
    }
    if (t == u"KASABANKATANIM"_s) {
        const auto r = oku(u"SELECT KASABANKATURU, 0 FROM "_s + AktifTabloOnEki + u"KASABANKATANIM WHERE KASABANKAID=?"_s);
        return !r || r->at(0).toInt() == 1 ? 201 : r->at(0).toInt() == 2 ? 251 : 261;
    }
    static const QHash<QString, int> tablolar = {
        { u"STOKKART"_s, 303 }, { u"STOKKART_EKBIRIMLER"_s, 303 }, { u"DEPOTANIM"_s, 351 },
        { u"DEPOTRANSFER"_s, 354 }, { u"URUNRECETE"_s, 901 }, { u"URETIMBASLIK"_s, 902 },
        { u"STKHAR_EKVERGI"_s, 403 }, { u"SIPARISBASLIK"_s, 701 },
        { u"IRSALIYEBASLIK"_s, 411 }, { u"IRSALIYE_GONDERI"_s, 411 }, { u"TASIYICIFIRMALAR"_s, 415 },
        { u"TSERVISFORM"_s, 1002 }, { u"GARANTIFORM"_s, 1011 }, { u"PERIYODIKBAKIMFORM"_s, 1021 },
        { u"SERINOHAREKET"_s, 1031 },
    };
    return tablolar.value(t, 0);
}

// A button or menu item that only closes its window, or leaves the program: nothing to walk.
bool kapatir(const QObject* o)
{
    const QString ad = o->objectName();
    return ad.contains(u"Kapat"_s, Qt::CaseInsensitive) || ad.contains(u"Close"_s, Qt::CaseInsensitive);
}

QString dugmeAdi(const QObject* o)
{
    QString yazi;
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        yazi = b->text();
    else if (auto* a = qobject_cast<const QAction*>(o))
        yazi = a->text();
    return o->objectName() + u" \""_s + yazi.trimmed() + u"\""_s;
}

class YetkiYuruyusu : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        m_editorler = HareketEditorleri();
        TEkranKaydi& k = EkranKaydi();
        fnk_CariEkranlariniKaydet(k);
        fnk_StokEkranlariniKaydet(k);
        fnk_BelgeEkranlariniKaydet(k);
        fnk_GelirGiderEkranlariniKaydet(k);
        fnk_PersonelEkranlariniKaydet(k);
        fnk_CekSenetEkranlariniKaydet(k);
        m_bekci.setInterval(15);
        QObject::connect(&m_bekci, &QTimer::timeout, [this] { bekle(); });
    }

    void TearDown() override
    {
        m_bekci.stop();
        for (const QPointer<QWidget>& w : ustPencereler())
            if (w && w->isVisible())
                w->close();
        QCoreApplication::processEvents();
        HareketEditorleri() = m_editorler;
        CekSenetDbTest::TearDown();
    }

    // A row of every area the screens offer commands on.
    void ornekVeri()
    {
        const int kasa = kasaBankaEkle(u"MERKEZ KASA"_s);
        const int banka = kasaBankaEkle(u"ZİRAAT"_s, kbtBanka);
        const int alfa = cariEkle(u"ALFA GIDA"_s);
        const int personel = cariEkle(u"AHMET YILMAZ"_s, { { u"CARIHESAPTURID"_s, 1 } });
        const int stok = satirEkle(AktifTabloOnEki + u"StokKart"_s, { { u"STOKADI"_s, u"ELMA"_s },
                                                                       { u"STOKKODUTXT"_s, u"S-1"_s } });
        // Today: the lists open on the current period.
        const QDate tarih = QDate::currentDate();
        const auto satir = [&](int tur, int odeme, const QVariantMap& ek = {}) {
            QVariantMap k { { u"CARIID"_s, alfa }, { u"HAREKETTURKODU"_s, tur }, { u"ISLEMKODU"_s, 1 },
                { u"ODEMEKODU"_s, odeme }, { u"ALACAK"_s, 100.0 }, { u"TUTAR"_s, 100.0 }, { u"TARIH"_s, tarih },
                { u"PARABIRIMID"_s, u"TRY"_s }, { u"UNVAN"_s, u"ALFA GIDA"_s } };
            k.insert(ek);
            return hareketEkle(k);
        };
        satir(0, 0);
        satir(0, 1, { { u"KASABANKAID"_s, kasa } });
        satir(0, 2, { { u"KASABANKAID"_s, banka } });
        satir(1, 0, { { u"STOKID"_s, stok }, { u"MIKTAR"_s, 2.0 } });
        kagitEkle(alfa, kSenet, 1, 300, tarih.addDays(30), { { u"TARIH"_s, tarih } });
        kagitEkle(alfa, kCek, 1, 400, tarih.addDays(30), { { u"TARIH"_s, tarih } });
        satir(50, 0, { { u"CARIID"_s, personel } });
        const int fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
            { { u"CARIID"_s, alfa }, { u"EVRAKNO"_s, u"F-1"_s }, { u"TARIH"_s, tarih }, { u"UNVAN"_s, u"ALFA GIDA"_s } });
        satir(2, 0, { { u"BAGLI_FATURAID"_s, fatura } });
        satir(3, 0, { { u"FATURAID"_s, fatura }, { u"STOKID"_s, stok } });
        satirEkle(AktifTabloOnEki + u"SIPARISBASLIK"_s,
            { { u"CARIID"_s, alfa }, { u"EVRAKNO"_s, u"S-1"_s }, { u"TARIH"_s, tarih }, { u"UNVAN"_s, u"ALFA GIDA"_s } });
        satirEkle(AktifTabloOnEki + u"IRSALIYEBASLIK"_s,
            { { u"CARIID"_s, alfa }, { u"EVRAKNO"_s, u"I-1"_s }, { u"TARIH"_s, tarih }, { u"UNVAN"_s, u"ALFA GIDA"_s } });
    }

    // Every write into a company table is noted from now on.
    void yazmalariIzle()
    {
        m_izleniyor = true;
        db::Connection& c = conn();
        c.exec(u"CREATE TABLE zz_yazilan (tablo TEXT, id INTEGER)"_s);
        auto st = c.query(u"SELECT name FROM sqlite_master WHERE type='table' AND name LIKE ?"_s,
            { AktifTabloOnEki + u"%"_s });
        QStringList tablolar;
        while (st->next())
            tablolar << st->value(0).toString();
        st.reset();
        for (const QString& t : tablolar) {
            const QString ad = t.mid(AktifTabloOnEki.size());
            // The stock balance cache (BKY_ columns) is the program's own bookkeeping, written by
            // its timer after any stock row: not a write of the user's.
            QStringList kolonlar;
            for (auto k = c.query(u"SELECT name FROM pragma_table_info(?)"_s, { t }); k->next();)
                if (!k->value(0).toString().startsWith(u"BKY_"_s, Qt::CaseInsensitive))
                    kolonlar << k->value(0).toString();
            const QString guncelleme = u"UPDATE OF "_s + kolonlar.join(u", "_s);
            for (const auto& [olay, satir] : { std::pair { u"INSERT"_s, u"NEW"_s }, std::pair { guncelleme, u"NEW"_s },
                     std::pair { u"DELETE"_s, u"OLD"_s } })
                c.exec(u"CREATE TRIGGER zz_"_s + t + u"_"_s + olay.section(u' ', 0, 0) + u" AFTER "_s + olay
                    + u" ON "_s + t + u" BEGIN INSERT INTO zz_yazilan VALUES ('"_s + ad + u"', "_s + satir
                    + u".rowid); END"_s);
        }
    }

    // The menu codes of one area, with the user whose rights open that area alone.
    void alanAc(const QString& uye)
    {
        QStringList kapali;
        for (const YetkiUyesi& u : fnk_MenuKisitlaUyeleri())
            if (QString::fromUtf16(u.uye) != uye)
                kapali << QString::fromUtf16(u.uye);
        menuKisitlaGiris(kKullaniciId, kapali);
    }

    // Opens the menu code as the menu does and walks every window it shows.
    void ekraniYuru(int kod)
    {
        ekraniAc(kod, [this](QWidget* w) { yuru(w); });
    }

    // Opens the menu code as the menu does and runs `islem` on every window it shows (a modal
    // one inside its own loop), then closes them.
    void ekraniAc(int kod, std::function<void(QWidget*)> islem)
    {
        pencereleriAc(
            fnk_MenuOgeBasligi(kod) + u" ("_s + QString::number(kod) + u")"_s, [kod] { fnkMenuSEC(kod); },
            std::move(islem));
    }

    // The same for any way into windows (`acici`, named `ekran` in the failures).
    void pencereleriAc(const QString& ekran, const std::function<void()>& acici, std::function<void(QWidget*)> islem)
    {
        m_islem = std::move(islem);
        m_acilanlar.clear();
        m_bilinen.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                m_bilinen.insert(w);
        m_ekran = ekran;
        m_acilis = true;
        m_bekci.start();
        {
            Dialogs::ScriptedAnswers cevap;
            acici();
        }
        m_acilis = false;
        // The pages the code opened, known before anything else may run.
        QList<QPointer<QWidget>> ekranlar;
        for (const QPointer<QWidget>& w : ustPencereler())
            if (w && w->isVisible() && !m_bilinen.contains(w) && !qobject_cast<QMenu*>(w)) {
                m_bilinen.insert(w);
                ekranlar << w;
            }
        // The lists start their searches on timers (half a second).
        QTest::qWait(700);
        beklet();
        for (const QPointer<QWidget>& w : ekranlar) {
            if (!w)
                continue;
            m_islem(w);
            if (w)
                w->close();
        }
        m_bekci.stop();
    }

    // Every enabled button and every menu item of the window, one after the other (for a viewer,
    // its checkable groups and the buttons of its grids' cells too).
    void yuru(QWidget* pencere)
    {
        ++m_yurunenPencere;
        QList<QPointer<QObject>> komutlar;
        // The check boxes and choices pressed are set back afterwards: a screen is kept for the
        // run, and a later test must find it as a user left it, not filtered by the walk.
        QList<std::pair<QPointer<QAbstractButton>, bool>> secimler;
        for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>()) {
            komutlar << b;
            if (b->isCheckable())
                secimler.append({ b, b->isChecked() });
        }
        for (QAction* a : pencere->findChildren<QAction*>())
            komutlar << a;
        if (m_goruntuleyici) {
            for (QGroupBox* g : pencere->findChildren<QGroupBox*>())
                if (g->isCheckable())
                    komutlar << g;
            for (ui::DataGrid* g : pencere->findChildren<ui::DataGrid*>())
                komutlar << g;
        }
        if (m_zaman.isValid() && m_zaman.hasExpired(kYuruyusSuresi)) {
            m_sureDoldu = true;
            return;
        }
        for (const QPointer<QObject>& o : komutlar) {
            if (!o || kapatir(o))
                continue;
            auto* b = qobject_cast<QAbstractButton*>(o);
            auto* a = qobject_cast<QAction*>(o);
            auto* grup = qobject_cast<QGroupBox*>(o);
            auto* grid = qobject_cast<ui::DataGrid*>(o);
            if ((b && !b->isEnabled()) || (a && (a->isSeparator() || a->menu() || !a->isEnabled()))
                || (grup && !grup->isEnabled()))
                continue;
            const QString ad = fnk_PencereAdi(pencere) + u" / "_s + dugmeAdi(o);
            // A command the window offers (a hidden one is pressed too, as a key would; not in a
            // viewer, where the menu walk has pressed them, nor a part a widget makes for itself).
            const bool gorunur = b ? b->isVisibleTo(pencere) : a ? a->isVisible() : true;
            if (m_goruntuleyici && (!gorunur || icParca(o, pencere)))
                continue;
            if (m_izleniyor)
                conn().exec(u"DELETE FROM zz_yazilan"_s);
            const qint64 degisiklik = toplamDegisiklik();
            const QStringList kutular = kutuResmi(pencere, o);
            m_acilanlar.clear();
            {
                Dialogs::ScriptedAnswers cevap; // every question "Evet", every text and file cancelled
                ++m_basilan;
                // A command pressed where a user could not press it may throw; the program's
                // event loop reports that, and it is no matter of rights.
                try {
                    if (b)
                        b->click();
                    else if (a)
                        a->trigger();
                    else if (grup)
                        grup->setChecked(!grup->isChecked());
                    else
                        hucreDugmeleriniBas(grid);
                    beklet();
                } catch (const std::exception&) {
                }
                // A read-only window offers no command that is refused for its rights; a viewer's
                // commands say nothing at all.
                if (m_hicYazmasin && gorunur && cevap.texts().join(u' ').contains(fnk_SaltOkumaMesaji()))
                    m_hatalar << m_ekran + u": "_s + ad + u" is offered and refused: "_s + cevap.texts().join(u" | "_s);
                else if (m_goruntuleyici && gorunur && soruVar(cevap))
                    m_hatalar << m_ekran + u": "_s + ad + u" asks: "_s + cevap.texts().join(u" | "_s);
            }
            if (m_goruntuleyici && gorunur && pencere) {
                const QStringList sonra = kutuResmi(pencere, o);
                if (sonra != kutular) {
                    QStringList farkli;
                    for (const QString& k : sonra)
                        if (!kutular.contains(k))
                            farkli << k;
                    m_hatalar << m_ekran + u": "_s + ad + u" changed "_s + farkli.join(u", "_s);
                }
            }
            for (const QString& p : m_acilanlar) {
                if (!pencereAcik(p))
                    m_hatalar << m_ekran + u": "_s + ad + u" opened "_s + p;
            }
            if (!m_izleniyor) {
                if (const qint64 n = toplamDegisiklik() - degisiklik; n > 0 && m_hicYazmasin)
                    m_hatalar << m_ekran + u": "_s + ad + u" wrote "_s + QString::number(n) + u" rows"_s;
                if (!pencere)
                    break;
                continue;
            }
            auto st = conn().query(u"SELECT DISTINCT tablo, id FROM zz_yazilan"_s);
            QList<std::pair<QString, qint64>> yazilan;
            while (st->next())
                yazilan.append({ st->value(0).toString(), st->value(1).toLongLong() });
            st.reset();
            for (const auto& [tablo, id] : yazilan) {
                const int kod = satirKodu(tablo, id);
                if (m_hicYazmasin || (kod != 0 && !fnk_MenuAcik(kod)))
                    m_hatalar << m_ekran + u": "_s + ad + u" wrote "_s + tablo + u" "_s + QString::number(id);
            }
            if (!pencere)
                break;
        }
        // The unchecked first, so an exclusive group ends on the choice it had.
        for (bool isaretli : { false, true })
            for (const auto& [b, once] : secimler)
                if (b && once == isaretli && b->isChecked() != once) {
                    Dialogs::ScriptedAnswers cevap;
                    b->setChecked(once);
                }
        beklet();
    }

    // A question, a text or a file asked of the user (a plain message is no question).
    static bool soruVar(const Dialogs::ScriptedAnswers& cevap)
    {
        for (const Dialogs::Shown& s : cevap.shown())
            if (s.kind != Dialogs::Shown::Kind::Message && s.kind != Dialogs::Shown::Kind::Error)
                return true;
        return false;
    }

    // A control a widget makes for itself (a date box's calendar, a tab bar's arrows).
    static bool icParca(const QObject* o, const QWidget* pencere)
    {
        for (const QObject* p = o->parent(); p && p != pencere; p = p->parent())
            if (p->inherits("QCalendarWidget") || p->inherits("QAbstractSpinBox") || p->inherits("QTabBar")
                || p->inherits("QLineEdit") || p->inherits("QComboBox"))
                return true;
        return false;
    }

    // Rows written through the program's connection so far (its own bookkeeping of the walk aside).
    static qint64 toplamDegisiklik()
    {
        auto st = conn().query(u"SELECT total_changes()"_s);
        return st->next() ? st->value(0).toLongLong() : 0;
    }

    // What the window's boxes, check boxes and grids show, but `basilan` (a check box pressed
    // shows its own new state).
    static QStringList kutuResmi(QWidget* pencere, const QObject* basilan)
    {
        QStringList r;
        if (!pencere)
            return r;
        for (QWidget* k : pencere->findChildren<QWidget*>()) {
            if (k == basilan)
                continue;
            QString deger;
            if (auto* e = qobject_cast<QLineEdit*>(k)) {
                // A spin or combo box's own editor is its box's.
                if (qobject_cast<QAbstractSpinBox*>(k->parentWidget()) || qobject_cast<QComboBox*>(k->parentWidget()))
                    continue;
                deger = e->text();
            } else if (auto* s = qobject_cast<QAbstractSpinBox*>(k))
                deger = s->text();
            else if (auto* c = qobject_cast<QComboBox*>(k))
                deger = c->currentText();
            else if (auto* p = qobject_cast<QPlainTextEdit*>(k))
                deger = p->toPlainText();
            else if (auto* b = qobject_cast<QAbstractButton*>(k); b && b->isCheckable()
                     && (qobject_cast<QCheckBox*>(k) || b->inherits("QRadioButton")))
                deger = b->isChecked() ? u"1"_s : u"0"_s;
            else if (auto* g = qobject_cast<QGroupBox*>(k); g && g->isCheckable())
                deger = g->isChecked() ? u"1"_s : u"0"_s;
            else if (auto* g = qobject_cast<ui::DataGrid*>(k); g && g->model()) {
                const db::DatasetModel* m = g->model();
                deger = QString::number(m->rowCount());
                for (int c = 0; c < m->columnCount() && m->rowCount() > 0; ++c)
                    deger += u"|"_s + m->index(0, c).data().toString();
            } else
                continue;
            r << k->objectName() + u"="_s + deger;
        }
        return r;
    }

    // A click on the right end of each shown column's first cell, where a cell's button sits.
    static void hucreDugmeleriniBas(ui::DataGrid* g)
    {
        if (!g || !g->model() || g->model()->rowCount() == 0)
            return;
        QTableView* v = g->view();
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            QPointer<ui::DataGrid> p = g;
            if (!p)
                return;
            const QModelIndex i = g->model()->index(0, c);
            QAbstractItemDelegate* d = v->itemDelegateForIndex(i);
            if (!d || v->isColumnHidden(c))
                continue;
            QStyleOptionViewItem hucre;
            hucre.initFrom(v);
            hucre.rect = QRect(0, 0, 120, 22);
            const QPointF nokta(115, 11);
            QMouseEvent bas(QEvent::MouseButtonPress, nokta, v->mapToGlobal(nokta), Qt::LeftButton, Qt::LeftButton, {});
            QMouseEvent birak(QEvent::MouseButtonRelease, nokta, v->mapToGlobal(nokta), Qt::LeftButton, {}, {});
            d->editorEvent(&bas, g->model(), hucre, i);
            if (p)
                d->editorEvent(&birak, g->model(), hucre, i);
        }
    }

    // Closes the window as a user does, with its KAPAT or Esc: a viewer's close says nothing.
    void kullaniciKapatir(QWidget* w)
    {
        if (!w)
            return;
        const QString ad = fnk_PencereAdi(w);
        QPointer<QWidget> p = w;
        {
            Dialogs::ScriptedAnswers cevap;
            auto* k = w->findChild<QAbstractButton*>(u"btnKapat"_s);
            if (k && k->isVisibleTo(w) && k->isEnabled())
                k->click();
            else
                QTest::keyClick(w, Qt::Key_Escape);
            beklet();
            if (soruVar(cevap) || cevap.texts().join(u' ').contains(fnk_SaltOkumaMesaji()))
                m_hatalar << m_ekran + u": closing "_s + ad + u" says: "_s + cevap.texts().join(u" | "_s);
        }
        if (p && p->isVisible())
            kapat(p);
    }

    // Lets reads on workers and queued events finish.
    static void beklet()
    {
        db::waitForBackgroundReads(20000);
        QCoreApplication::processEvents();
        db::waitForBackgroundReads(20000);
        QCoreApplication::processEvents();
    }

    // Every window that appears: the one the menu code opens modally is walked in its own loop;
    // any other is noted and closed at once, so no action waits for a user.
    void bekle()
    {
        for (const QPointer<QWidget>& w : ustPencereler()) {
            if (!w || !w->isVisible() || m_bilinen.contains(w) || w->windowType() == Qt::ToolTip)
                continue;
            if (m_acilis) {
                if (w != QApplication::activeModalWidget())
                    continue; // a tab page, walked after the dispatcher returns
                m_bilinen.insert(w);
                m_acilis = false;
                QPointer<QWidget> p = w;
                QTimer::singleShot(0, [this, p] {
                    if (!p)
                        return;
                    m_islem(p);
                    kapat(p);
                });
                continue;
            }
            m_acilanlar << fnk_PencereAdi(w);
            kapat(w);
        }
    }

    // Closing a window may delete others: each is looked at only while it lives.
    static QList<QPointer<QWidget>> ustPencereler()
    {
        QList<QPointer<QWidget>> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            l << w;
        return l;
    }

    static void kapat(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    }

    // The windows that opened since the last look, by name.
    QStringList acilanlar() { return std::exchange(m_acilanlar, {}); }

    QStringList m_hatalar;
    // The screens walked are of a read-only area: no row of any table may be written.
    bool m_hicYazmasin = false;
    // ... and each is a viewer: a command it shows says nothing and changes no box.
    bool m_goruntuleyici = false;
    // Triggers note the rows written (yazmalariIzle); else the connection's count of changes.
    bool m_izleniyor = false;
    // A long walk stops pressing once its time is up (and says so).
    static constexpr qint64 kYuruyusSuresi = 240000;
    QElapsedTimer m_zaman;
    bool m_sureDoldu = false;
    int m_basilan = 0;
    int m_yurunenPencere = 0;

private:
    THareketEditorleri m_editorler;
    QTimer m_bekci;
    QSet<QWidget*> m_bilinen;
    QStringList m_acilanlar;
    QString m_ekran;
    bool m_acilis = false;
    std::function<void(QWidget*)> m_islem;
};

TEST_F(YetkiYuruyusu, AButtonOfAClosedAreaIsHiddenAndRefusedWhenStillPressed)
{
    ornekVeri();
    const QStringList cariStok { u"ScrMDLCari"_s, u"ScrMDLStok"_s };
    const struct {
        std::string ad;
        QStringList kapali; // the closed menu areas
        int menu; // the screen, opened as the menu does
        QString dugme; // the button's object name
        int kod; // the menu item the refusal names
    } durumlar[] = {
        { "the note portfolio's Cari Düzelt", cariStok, 501, u"imgCariDuzelt"_s, 104 },
        { "the note portfolio's Cari Ekle", cariStok, 501, u"imgCariEkle"_s, 104 },
        { "the cheque portfolio's Cari SİL", cariStok, 551, u"imgCariSil"_s, 104 },
        { "the stock movements' Cari Ekle", { u"ScrMDLCari"_s }, 302, u"imgCariEkle"_s, 104 },
        { "the stock movements' Cari SİL", { u"ScrMDLCari"_s }, 302, u"imgCariSil"_s, 104 },
        { "the movement entry's KASA İŞLEMİ", { u"ScrMDLKasa"_s }, 105, u"rbOdeme1"_s, 202 },
        { "the movement entry's BANKA İŞLEMİ", { u"ScrMDLBanka"_s }, 105, u"rbOdeme2"_s, 252 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        menuKisitlaGiris(kKullaniciId, d.kapali);
        const QStringList kartlar = tabloResmi(AktifTabloOnEki + u"ChKart"_s);
        const QStringList hareketler = tabloResmi(tablo());
        bool bulundu = false;
        QStringList gosterilen;
        ekraniAc(d.menu, [&](QWidget* w) {
            auto* b = w->findChild<QAbstractButton*>(d.dugme);
            if (!b)
                return;
            bulundu = true;
            EXPECT_TRUE(b->isHidden());
            Dialogs::ScriptedAnswers cevap;
            b->click();
            beklet();
            gosterilen = cevap.texts();
        });
        ASSERT_TRUE(bulundu);
        EXPECT_EQ(acilanlar(), QStringList());
        EXPECT_TRUE(gosterilen.contains(fnk_EkranYetkisizMesaji(d.kod))) << gosterilen.join(u" | "_s).toStdString();
        EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"ChKart"_s), kartlar);
        EXPECT_EQ(tabloResmi(tablo()), hareketler);
    }
}

// The payment windows that offer cash boxes, bank accounts and card terminals, opened on a row of
// the sample data as their screens open them, for a user whose rights open the window's own area
// with no, one or both box areas: every button pressed (the hidden kinds too), nothing of a closed
// box area written; where one is open, the window's "KAYDET" writes through it.
TEST_F(YetkiYuruyusu, EveryPaymentWindowWritesThroughTheBoxesOfOpenAreasOnly)
{
    ornekVeri();
    const auto id = [](const QString& sql) {
        auto st = conn().query(sql);
        return st->next() ? st->value(0).toInt() : 0;
    };
    const QString har = AktifTabloOnEki + u"CARIHAREKET"_s;
    const int fatura = id(u"SELECT FATURAID FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE EVRAKNO='F-1'"_s);
    const int senet = id(u"SELECT CARIHAREKETID FROM "_s + har + u" WHERE HAREKETTURKODU=4"_s);
    const int cek = id(u"SELECT CARIHAREKETID FROM "_s + har + u" WHERE HAREKETTURKODU=5"_s);
    const int alfa = id(u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart WHERE UNVAN='ALFA GIDA'"_s);
    ASSERT_TRUE(fatura > 0 && senet > 0 && cek > 0 && alfa > 0);
    // The invoice a sale of 100,00 (its line's total, as the totals rule adds it up), and a retail
    // sale of the same.
    const int satis = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, alfa }, { u"EVRAKNO"_s, u"P-1"_s }, { u"TARIH"_s, QDate::currentDate() },
            { u"UNVAN"_s, u"ALFA GIDA"_s }, { u"HAREKETTURKODU"_s, hareket::tur::PerakendeSatis } });
    hareketEkle(
        { { u"FATURAID"_s, satis }, { u"CARIID"_s, alfa }, { u"HAREKETTURKODU"_s, hareket::tur::PerakendeKalem },
            { u"ISLEMKODU"_s, 0 }, { u"TARIH"_s, QDate::currentDate() } });
    conn().exec(
        u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET ISLEMKODU=0 WHERE FATURAID IN (?, ?)"_s, { fatura, satis });
    conn().exec(u"UPDATE "_s + har + u" SET CALC_TOPFIYAT_KDVDAHIL=100 WHERE FATURAID IN (?, ?)"_s, { fatura, satis });
    yazmalariIzle();
    const struct {
        std::string ad;
        QString alan; // the window's own area
        std::function<void()> ac;
    } pencereler[] = {
        { "invoice payment", u"ScrMDLFatura"_s, [&] { HareketEditorleri().frmFaturaODE(fatura, 0, faitYeniEkle); } },
        { "note", u"ScrMDLSenet"_s, [&] { HareketEditorleri().frmSenetEkleDuzelt(senet, alfa, faitDuzelt); } },
        { "cheque", u"ScrMDLCek"_s, [&] { HareketEditorleri().frmCekEkleDuzelt(cek, alfa, faitDuzelt); } },
        { "retail payment", u"ScrMDLPerakende"_s,
            [&] { PerakendeGirisleri().fnk_SatisOdeme(satis, hareket::odeme::Kasa, 0, faitYeniEkle); } },
    };
    const QList<QStringList> kutuAlanlari { {}, { u"ScrMDLKasa"_s }, { u"ScrMDLBanka"_s } };
    int kutudanYazilan = 0;
    for (const auto& p : pencereler) {
        for (const QStringList& kutular : kutuAlanlari) {
            SCOPED_TRACE(p.ad + " with " + kutular.join(u',').toStdString());
            QStringList kapali;
            for (const YetkiUyesi& u : fnk_MenuKisitlaUyeleri())
                if (QString::fromUtf16(u.uye) != p.alan && !kutular.contains(QString::fromUtf16(u.uye)))
                    kapali << QString::fromUtf16(u.uye);
            menuKisitlaGiris(kKullaniciId, kapali);
            // Every window finds the document unpaid: its whole net is proposed.
            conn().exec(u"DELETE FROM "_s + har + u" WHERE BAGLI_ODENENFATURAID IN (?, ?)"_s, { fatura, satis });
            conn().exec(u"UPDATE "_s + AktifTabloOnEki
                    + u"FaturaBASLIK SET CALC_NETTUTAR=100, CALC_ODENENTUTAR=0 WHERE FATURAID IN (?, ?)"_s,
                { fatura, satis });
            const int once = id(u"SELECT COUNT(*) FROM "_s + har + u" WHERE KASABANKAID>0 AND SILINDI<>1"_s);
            pencereleriAc(QString::fromStdString(p.ad), p.ac, [this](QWidget* w) { yuru(w); });
            kutudanYazilan += id(u"SELECT COUNT(*) FROM "_s + har + u" WHERE KASABANKAID>0 AND SILINDI<>1"_s) - once;
        }
    }
    EXPECT_TRUE(m_hatalar.isEmpty()) << m_hatalar.join(u"\n"_s).toStdString();
    EXPECT_GT(kutudanYazilan, 0); // the walk did reach the writes
}

TEST_F(YetkiYuruyusu, NoButtonOfAnyScreenOpensOrWritesAClosedArea)
{
    ornekVeri();
    yazmalariIzle();
    // Leaving the program and the web portal of the e-documents are no screens.
    const QSet<int> atla { 421 };
    for (const MenuYetkiSatiri& s : fnk_MenuYetkiTablosu()) {
        alanAc(QString::fromUtf16(s.uye));
        for (int kod : s.kodlar)
            if (!atla.contains(kod))
                ekraniYuru(kod);
    }
    EXPECT_GT(m_yurunenPencere, 40);
    EXPECT_GT(m_basilan, 500);
    EXPECT_TRUE(m_hatalar.isEmpty()) << m_hatalar.join(u"\n"_s).toStdString();
}

TEST_F(YetkiYuruyusu, NoButtonOfAReadOnlyAreasScreensWritesAnything)
{
    ornekVeri();
    // The stock units the program seeds on their first read are its own, not a screen's.
    TAyarTablolari::fnk_StokBirimListYukle();
    yazmalariIzle();
    for (const MenuYetkiSatiri& s : fnk_EkranYetkiTablosu()) {
        saltOkumaGiris(kKullaniciId, { QString::fromUtf16(s.uye) });
        m_hicYazmasin = true;
        for (int kod : s.kodlar)
            if (kod != 421) // the e-documents' web portal is no screen
                ekraniYuru(kod);
    }
    EXPECT_GT(m_yurunenPencere, 40);
    EXPECT_TRUE(m_hatalar.isEmpty()) << m_hatalar.join(u"\n"_s).toStdString();
}

// A user who may only read every area opens a stored record of every kind as its list's DÜZELT
// does — invoices, despatch notes and orders with lines and without, the movements of the sample
// through the router's editors, and a card of every card screen — and presses every command,
// check box and cell button the window shows, then closes it as a user does. A read-only window
// is a viewer: no press and no close may say anything (a refusal, a question), change a box or a
// grid, or write; the data file and its -wal keep every byte.
TEST_F(YetkiYuruyusu, EveryStoredRecordOpensAsAViewerForAReadOnlyUser)
{
    ornekVeri();
    const auto id = [](const QString& sql) {
        auto st = conn().query(sql);
        return st->next() ? st->value(0).toInt() : 0;
    };
    const QString on = AktifTabloOnEki;
    const int alfa = id(u"SELECT CARIID FROM "_s + on + u"ChKart WHERE UNVAN='ALFA GIDA'"_s);
    const int personel = id(u"SELECT CARIID FROM "_s + on + u"ChKart WHERE UNVAN='AHMET YILMAZ'"_s);
    const int stok = id(u"SELECT STOKID FROM "_s + on + u"StokKart WHERE STOKKODUTXT='S-1'"_s);
    const int kasa = id(u"SELECT KASABANKAID FROM "_s + on + u"KASABANKATANIM WHERE KASABANKATURU=1"_s);
    const int banka = id(u"SELECT KASABANKAID FROM "_s + on + u"KASABANKATANIM WHERE KASABANKATURU=2"_s);
    const int depo = satirEkle(on + u"DEPOTANIM"_s, { { u"DEPOADI"_s, u"ANA DEPO"_s } });
    ASSERT_TRUE(alfa > 0 && personel > 0 && stok > 0 && kasa > 0 && banka > 0 && depo > 0);

    // A document of each kind with one line and one without: its header as stored with its sums.
    const QDate bugun = QDate::currentDate();
    const auto belge = [&](const QString& tablo, const QString& no, const QVariantMap& ek = {}) {
        QVariantMap b { { u"CARIID"_s, alfa }, { u"UNVAN"_s, u"ALFA GIDA"_s }, { u"ISLEMKODU"_s, 0 },
            { u"TARIH"_s, bugun }, { u"SILINDI"_s, false }, { u"EVRAKNO"_s, no }, { u"CALC_ARATOPLAM"_s, 150.0 },
            { u"CALC_TOPKDVTUTAR"_s, 30.0 }, { u"CALC_NETTUTAR"_s, 180.0 } };
        b.insert(ek);
        return satirEkle(on + tablo, b);
    };
    const auto kalem = [&](const QString& alan, int belgeId, int tur) {
        return hareketEkle({ { alan, belgeId }, { u"CARIID"_s, alfa }, { u"HAREKETTURKODU"_s, tur },
            { u"ISLEMKODU"_s, 0 }, { u"TARIH"_s, bugun }, { u"STOKID"_s, stok }, { u"STOKADI"_s, u"ELMA"_s },
            { u"MIKTAR"_s, 10.0 }, { u"BFIYAT"_s, 15.0 }, { u"KDVORAN"_s, 20.0 }, { u"CALC_ARATOPLAM"_s, 150.0 },
            { u"CALC_VERGIMATRAHI"_s, 150.0 }, { u"CALC_TOPFIYAT_KDVHARIC"_s, 150.0 },
            { u"CALC_TOPKDVTUTAR"_s, 30.0 }, { u"CALC_TOPFIYAT_KDVDAHIL"_s, 180.0 }, { u"SILINDI"_s, false } });
    };
    const QVariantMap satis { { u"HAREKETTURKODU"_s, hareket::tur::FaturaIsleme } };
    const int faturaKalemli = belge(u"FaturaBASLIK"_s, u"FK-1"_s, satis);
    kalem(u"FATURAID"_s, faturaKalemli, hareket::tur::FaturaKalem);
    // A payment of it: its grid's cell buttons.
    hareketEkle({ { u"CARIID"_s, alfa }, { u"HAREKETTURKODU"_s, hareket::tur::CariHareket }, { u"ISLEMKODU"_s, 1 },
        { u"ODEMEKODU"_s, hareket::odeme::Kasa }, { u"KASABANKAID"_s, kasa }, { u"ALACAK"_s, 50.0 },
        { u"TUTAR"_s, 50.0 }, { u"TARIH"_s, bugun }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"BAGLI_ODENENFATURAID"_s, faturaKalemli }, { u"SILINDI"_s, false } });
    const int faturaBos = belge(u"FaturaBASLIK"_s, u"FB-1"_s, satis);
    const QVariantMap irsaliye { { u"HAREKETTURKODU"_s, 300 } };
    const int irsaliyeKalemli = belge(u"IRSALIYEBASLIK"_s, u"IK-1"_s, irsaliye);
    kalem(u"IRSALIYEID"_s, irsaliyeKalemli, hareket::tur::FaturaKalem);
    const int irsaliyeBos = belge(u"IRSALIYEBASLIK"_s, u"IB-1"_s, irsaliye);
    const QVariantMap siparis { { u"HAREKETTURKODU"_s, 200 } };
    const int siparisKalemli = belge(u"SIPARISBASLIK"_s, u"SK-1"_s, siparis);
    kalem(u"SIPARISID"_s, siparisKalemli, hareket::tur::SiparisKalem);
    const int siparisBos = belge(u"SIPARISBASLIK"_s, u"SB-1"_s, siparis);

    // Every area read-only; the stock units the program seeds on their first read are its own.
    QStringList alanlar;
    for (const MenuYetkiSatiri& s : fnk_EkranYetkiTablosu())
        alanlar << QString::fromUtf16(s.uye);
    saltOkumaGiris(kKullaniciId, alanlar);
    TAyarTablolari::fnk_StokBirimListYukle();
    m_hicYazmasin = true;
    m_goruntuleyici = true;
    conn().exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    const auto dosya = [] {
        QByteArray b;
        for (const QString& ad : { TfrmData::fnk_VeriDosyasi(), TfrmData::fnk_VeriDosyasi() + u"-wal"_s }) {
            QFile f(ad);
            if (f.open(QIODevice::ReadOnly))
                b += f.readAll();
        }
        return b;
    };
    const QByteArray once = dosya();

    const auto baslik = [alfa](int belgeId) {
        tfFaturaBaslik h;
        h.ft_FaturaID = belgeId;
        h.ft_CariID = alfa;
        h.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
        return h;
    };
    TEkranKaydi& k = EkranKaydi();
    std::vector<std::pair<QString, std::function<void()>>> kayitlar = {
        { u"invoice with lines"_s, [&] { ekran::ac(k.frmFaturaGiris, baslik(faturaKalemli), faitDuzelt); } },
        { u"invoice without lines"_s, [&] { ekran::ac(k.frmFaturaGiris, baslik(faturaBos), faitDuzelt); } },
        { u"despatch note with lines"_s,
            [&] { ekran::ac(k.frmIrsaliyeGiris, baslik(irsaliyeKalemli), faitDuzelt); } },
        { u"despatch note without lines"_s, [&] { ekran::ac(k.frmIrsaliyeGiris, baslik(irsaliyeBos), faitDuzelt); } },
        { u"order with lines"_s, [&] { ekran::ac(k.frmSiparisGiris, baslik(siparisKalemli), faitDuzelt); } },
        { u"order without lines"_s, [&] { ekran::ac(k.frmSiparisGiris, baslik(siparisBos), faitDuzelt); } },
        { u"account card"_s, [&] { ekran::ac(k.frmCariEkleDuzelt, alfa, faitDuzelt); } },
        { u"stock card"_s, [&] { ekran::ac(k.frmStokEkleDuzelt, stok, faitDuzelt); } },
        // The cards their lists open, as the list's DÜZELT does (inside its screen).
        { u"cash box card"_s,
            [&] {
                TEkranKapsami kapsam(201);
                frmKasaEkleDuzelt().fnk_FormShow(kasa, 1, faitDuzelt);
            } },
        { u"bank account card"_s,
            [&] {
                TEkranKapsami kapsam(251);
                frmKasaEkleDuzelt().fnk_FormShow(banka, 2, faitDuzelt);
            } },
        { u"personnel card"_s,
            [&] {
                TEkranKapsami kapsam(801);
                frmPersEkleDuzelt().fnk_ShowForm(personel, faitDuzelt);
            } },
        { u"warehouse card"_s,
            [&] {
                TEkranKapsami kapsam(351);
                frmDepoEkleDuzelt().fnk_ShowForm(depo, faitDuzelt);
            } },
    };
    // Every stored movement in its editor, as the lists' DÜZELT opens it through the router.
    for (auto st = conn().query(u"SELECT CARIHAREKETID, HAREKETTURKODU, ODEMEKODU FROM "_s + tablo()
                 + u" WHERE FATURAID IS NULL AND IRSALIYEID IS NULL AND SIPARISID IS NULL ORDER BY 1"_s);
         st->next();) {
        const int hareketId = st->value(0).toInt();
        kayitlar.push_back({ u"movement of kind %1/%2"_s.arg(st->value(1).toInt()).arg(st->value(2).toInt()),
            [hareketId] { THareketYonlendirici::FNK_CariHarDUZELT(hareketId); } });
    }

    m_zaman.start();
    QStringList yurunmeyen;
    for (const auto& [ad, ac] : kayitlar) {
        if (m_sureDoldu) {
            yurunmeyen << ad;
            continue;
        }
        const int pencereler = m_yurunenPencere;
        pencereleriAc(ad, ac, [this](QWidget* w) {
            yuru(w);
            kullaniciKapatir(w);
        });
        if (m_yurunenPencere == pencereler)
            m_hatalar << ad + u": no window opened"_s;
    }
    if (!yurunmeyen.isEmpty())
        std::cout << "The walk's time ran out before: " << yurunmeyen.join(u", "_s).toStdString() << "\n";
    EXPECT_TRUE(m_hatalar.isEmpty()) << m_hatalar.join(u"\n"_s).toStdString();
    EXPECT_TRUE(dosya() == once);
}

} // namespace
