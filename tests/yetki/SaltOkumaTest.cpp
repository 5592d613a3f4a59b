// "SADECE OKUMA": the screen of a read-only area writes nothing, whichever way its command reaches
// the database; a screen of an open area writes, also into tables it shares with the read-only
// one; the manager and the program's own bookkeeping are never held back.
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DbError.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/FieldBinder.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/support/YetkiSupport.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <optional>
#include <string>

namespace {

class SaltOkuma : public CariDbTest {
protected:
    // Writes one journal row through the connection while `kod`'s screen acts (none: 0); whether
    // it was stored, or the refusal's message.
    std::optional<QString> yaz(int kod)
    {
        std::optional<TEkranKapsami> kapsam;
        if (kod != 0)
            kapsam.emplace(kod);
        const int once = int(tabloResmi(tablo()).size());
        try {
            hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"TUTAR"_s, 5.0 } });
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.refused());
            EXPECT_TRUE(e.sql().isEmpty()); // said without the statement
            EXPECT_EQ(int(tabloResmi(tablo()).size()), once);
            return e.message();
        }
        EXPECT_EQ(int(tabloResmi(tablo()).size()), once + 1);
        return std::nullopt;
    }
};

TEST_F(SaltOkuma, EveryScreenAreaHasItsScreensAndEachScreenOneArea)
{
    QSet<QString> alanlar;
    QSet<int> kodlar;
    for (const MenuYetkiSatiri& s : fnk_EkranYetkiTablosu()) {
        alanlar << QString::fromUtf16(s.uye);
        EXPECT_FALSE(s.kodlar.empty()) << QString::fromUtf16(s.uye).toStdString();
        for (int k : s.kodlar) {
            EXPECT_FALSE(kodlar.contains(k)) << k << " in two areas";
            EXPECT_FALSE(fnk_MenuYetkiUyesi(k).isEmpty()) << k << " is no menu item";
            kodlar << k;
        }
    }
    for (const YetkiUyesi& u : fnk_EkranYetkiUyeleri())
        EXPECT_TRUE(alanlar.contains(QString::fromUtf16(u.uye))) << QString::fromUtf16(u.uye).toStdString();
}

TEST_F(SaltOkuma, AWriteIsRefusedOnlyWhileAScreenOfTheReadOnlyAreaActs)
{
    const QString mesaj = u"Bu alanda yalnızca okuma yetkiniz var."_s;
    const struct {
        const char* ad;
        int kod; // the screen acting (0: none)
        bool reddedilir;
    } durumlar[] = {
        { "the invoice form", 403, true },
        { "the purchase invoice form", 404, true },
        { "the invoice list", 401, true },
        // The stock movement writes journal rows as invoices do: its area is open.
        { "the stock purchase and sale", 305, false },
        { "the account entry", 105, false },
        // No screen: the program's own work (the login, the upgrade).
        { "no screen", 0, false },
        // A screen of no screen area.
        { "the point of sale", 601, false },
    };
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiFaturalar"_s });
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const std::optional<QString> ret = yaz(d.kod);
        EXPECT_EQ(ret.has_value(), d.reddedilir);
        if (ret)
            EXPECT_EQ(*ret, mesaj);
    }
    {
        // The stock balance cache follows any screen's rows.
        const TYazmaDenetimiDisi bakim;
        EXPECT_EQ(yaz(403), std::nullopt);
    }
    // Another area read-only leaves the invoices free.
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiStokHareket"_s });
    EXPECT_EQ(yaz(403), std::nullopt);
    EXPECT_TRUE(yaz(305).has_value());
    // The manager is never held back, whatever his row stores.
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiFaturalar"_s });
    conn().exec(u"UPDATE "_s + SistemTabloOnEki + u"KULLANICI SET KULLANICIADI=? WHERE KULLANICIID=?"_s,
        { kYoneticiAdi, kKullaniciId });
    ASSERT_TRUE(fnk_AktifKullaniciYukle(kKullaniciId));
    EXPECT_EQ(yaz(403), std::nullopt);
}

TEST_F(SaltOkuma, ARefusedWriteThroughTheSqlLayerIsSaidPlainly)
{
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiCekler"_s });
    Dialogs::ScriptedAnswers cevap;
    const TEkranKapsami kapsam(551);
    EXPECT_FALSE(TFonkDB::fnk_ExecSQLx(u"DELETE FROM "_s + tablo(), {}));
    EXPECT_EQ(cevap.texts(), QStringList { u"Bu alanda yalnızca okuma yetkiniz var."_s });
}

TEST_F(SaltOkuma, AMarkedFormOfAReadOnlyAreaHidesItsWriteCommandsAndRefusesItsSave)
{
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiCari"_s });
    QWidget form;
    auto* kaydet = new QPushButton(&form);
    kaydet->setObjectName(u"btnKaydet"_s);
    auto* sil = new QPushButton(&form);
    sil->setObjectName(u"btnKayitSil"_s);
    auto* yeni = new QPushButton(&form);
    yeni->setObjectName(u"btnYeniKart"_s);
    auto* yenile = new QPushButton(&form);
    yenile->setObjectName(u"btnYenile"_s);
    auto* duzelt = new QPushButton(&form);
    duzelt->setObjectName(u"btnDuzelt"_s);
    auto* grid = new QTableView(&form);
    const auto tetik = grid->editTriggers();
    // A command its form keeps hidden for now (on another page, say) and shows meanwhile.
    auto* sonra = new QPushButton(&form);
    sonra->setObjectName(u"btnDevirKaydet"_s);
    sonra->hide();

    fnk_EkraniIsaretle(&form, 104);
    EXPECT_TRUE(kaydet->isHidden());
    EXPECT_TRUE(sil->isHidden());
    EXPECT_TRUE(yeni->isHidden());
    EXPECT_FALSE(yenile->isHidden()); // refreshing and opening a row to look at stay
    EXPECT_FALSE(duzelt->isHidden());
    EXPECT_TRUE(grid->editTriggers() == QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    // The form showing the button again for its own state does not bring it back.
    form.show();
    kaydet->show();
    EXPECT_TRUE(kaydet->isHidden());
    sonra->show();
    EXPECT_TRUE(sonra->isHidden());
    {
        Dialogs::ScriptedAnswers cevap;
        EXPECT_FALSE(fnk_KutularGecerli(&form));
        EXPECT_EQ(cevap.texts(), QStringList { u"Bu alanda yalnızca okuma yetkiniz var."_s });
    }

    // Another user, or the same form opened for an open area, gets the form back as it was.
    saltOkumaGiris(kKullaniciId, {});
    fnk_EkraniIsaretle(&form, 104);
    EXPECT_FALSE(kaydet->isHidden());
    EXPECT_FALSE(sil->isHidden());
    EXPECT_FALSE(sonra->isHidden()); // as its form last wanted it
    EXPECT_TRUE(grid->editTriggers() == tetik);
    Dialogs::ScriptedAnswers cevap;
    EXPECT_TRUE(fnk_KutularGecerli(&form));
    EXPECT_TRUE(cevap.texts().isEmpty());
}

// The window of one stored record is a viewer when read-only: every command not said to read is
// hidden, whatever its name (a command added later included), its check boxes and checkable
// groups take no click even when the form enables them, a menu button left with nothing goes too;
// made writable, all comes back as the form last wanted it.
TEST_F(SaltOkuma, AReadOnlyRecordWindowOffersOnlyWhatReads)
{
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiCari"_s });
    QWidget form;
    fnk_KayitFormu(&form);
    const auto dugme = [&form](const QString& ad) {
        auto* b = new QToolButton(&form);
        b->setObjectName(ad);
        return b;
    };
    QToolButton* yazan[] = { dugme(u"btnDegistir"_s), dugme(u"btnTaslakGonder"_s), dugme(u"btnPersonelSec"_s),
        dugme(u"btnHenuzAdiYok"_s) };
    QToolButton* okuyan[] = { dugme(u"btnKapat"_s), dugme(u"btnYazdir"_s), dugme(u"btnOnizleme"_s),
        dugme(u"btnBagliFaturayaGit"_s), dugme(u"btnTekrarHesapla"_s) };
    fnk_OkumaKomutu({ okuyan[4] });
    auto* kutu = new QCheckBox(&form);
    kutu->setObjectName(u"cbVadeUyari"_s);
    auto* filtre = new QCheckBox(&form);
    filtre->setObjectName(u"chkTarihFiltre"_s);
    fnk_OkumaKomutu({ filtre });
    auto* grup = new QGroupBox(&form);
    grup->setCheckable(true);
    auto* diger = dugme(u"btnDiger"_s);
    fnk_OkumaKomutu({ diger });
    auto* menu = new QMenu(&form);
    fnk_YazmaKomutu({ menu->addAction(u"KASA TAHSİLAT / TEDİYE EKLE"_s) });
    diger->setMenu(menu);

    fnk_EkraniIsaretle(&form, 104);
    form.show();
    for (QToolButton* b : yazan)
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    for (QToolButton* b : okuyan)
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_TRUE(diger->isHidden());
    EXPECT_FALSE(kutu->isEnabled());
    EXPECT_TRUE(filtre->isEnabled());
    EXPECT_FALSE(grup->isEnabled());
    // The form enabling them for its own state does not give them back.
    kutu->setEnabled(true);
    grup->setEnabled(true);
    EXPECT_FALSE(kutu->isEnabled());
    EXPECT_FALSE(grup->isEnabled());

    saltOkumaGiris(kKullaniciId, {});
    fnk_EkraniIsaretle(&form, 104);
    for (QToolButton* b : yazan)
        EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_FALSE(diger->isHidden());
    EXPECT_TRUE(kutu->isEnabled());
    EXPECT_TRUE(grup->isEnabled());
}

} // namespace

namespace {

// Its boxes take no typing, whether bound to a field or filled by hand, and whatever the form's
// own state says; closing it over typed values asks nothing and keeps nothing.
TEST_F(SaltOkuma, AReadOnlyFormsBoxesTakeNoTypingAndItsCloseAsksNothing)
{
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiCari"_s });
    db::MemDataset kart;
    kart.addField(u"UNVAN"_s, db::FieldType::String, 50);
    kart.createDataSet();
    kart.append();
    kart.fieldByName(u"UNVAN"_s)->setValue(u"ALFA"_s);
    kart.post();
    QDialog form;
    auto* unvan = new QLineEdit(&form);
    auto* baglayici = new ui::FieldBinder(&kart, &form);
    baglayici->bind(unvan, u"UNVAN"_s);
    auto* saat = new QTimeEdit(&form);
    fnk_KayitKutusu(saat);
    auto* ara = new QLineEdit(&form); // a search box is no record's
    int kaydedilen = 0;
    auto& koruma = *new TFormKorumasi(&form, { &kart }, [&] { return ++kaydedilen > 0; });
    koruma.baslat();

    fnk_EkraniIsaretle(&form, 104);
    baglayici->setReadOnly(false); // the form's own state
    EXPECT_TRUE(unvan->isReadOnly());
    EXPECT_TRUE(saat->isReadOnly());
    EXPECT_FALSE(ara->isReadOnly());

    // A value that reached the record all the same (a picker, a rule) is dropped on Esc.
    kart.edit();
    kart.fieldByName(u"UNVAN"_s)->setValue(u"BETA"_s);
    form.show();
    {
        Dialogs::ScriptedAnswers cevap;
        EXPECT_TRUE(koruma.escKapat());
        EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    }
    EXPECT_EQ(kaydedilen, 0);
    EXPECT_EQ(kart.fieldByName(u"UNVAN"_s)->asString(), u"ALFA"_s);

    // For a user who may write, the boxes come back as they were and Esc asks.
    saltOkumaGiris(kKullaniciId, {});
    fnk_EkraniIsaretle(&form, 104);
    EXPECT_FALSE(unvan->isReadOnly());
    EXPECT_FALSE(saat->isReadOnly());
    kart.edit();
    kart.fieldByName(u"UNVAN"_s)->setValue(u"BETA"_s);
    form.show();
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    EXPECT_TRUE(koruma.escKapat());
    EXPECT_EQ(cevap.texts(), QStringList { u"Değişiklikler kaydedilsin mi?"_s });
    EXPECT_EQ(kaydedilen, 1);
}

} // namespace

namespace {

// A screen's deferred work writes as its own screen, whichever page the user brought to the front
// since it was started: a writable form's pending write is kept, a read-only one's refused. Each
// way of deferring: a one-shot timer, a timer of the form's own, a deferred call.
TEST_F(SaltOkuma, ATimersWriteIsJudgedByItsOwnScreenNotByThePageInFront)
{
    saltOkumaGiris(kKullaniciId, { u"ScrYetkiFaturalar"_s });
    fnk_EkranAdiniKaydet(u"frmTestYazilir"_s, 105);
    fnk_EkranAdiniKaydet(u"frmTestSaltOkunur"_s, 403);
    QWidget yazilir, saltOkunur;
    yazilir.setObjectName(u"frmTestYazilir"_s);
    saltOkunur.setObjectName(u"frmTestSaltOkunur"_s);
    using Erteleme = std::function<void(QWidget*, std::function<void()>)>;
    const std::pair<const char*, Erteleme> yollar[] = {
        { "one-shot timer",
            [](QWidget* sahip, std::function<void()> is) {
                fnk_TekAtimlikZamanlayici(sahip, 0, std::move(is))->start();
            } },
        { "the form's own timer",
            [](QWidget* sahip, std::function<void()> is) {
                auto* t = new QTimer(sahip);
                t->setSingleShot(true);
                fnk_ZamanlayiciyaBagla(t, sahip, std::move(is));
                t->start(0);
            } },
        // A helper object that hangs on the form (a completer, a step driver) serves its window.
        { "deferred call of an object of the form",
            [](QWidget* sahip, std::function<void()> is) { fnk_EkrandaErtele(new QObject(sahip), 0, std::move(is)); } },
    };
    const struct {
        const char* ad;
        QWidget* sahip; // the screen whose timer it is
        QWidget* onde; // the page shown last and active
        bool reddedilir;
    } durumlar[] = {
        { "the writable form's timer behind a read-only page", &yazilir, &saltOkunur, false },
        { "the read-only form's timer behind a writable page", &saltOkunur, &yazilir, true },
    };
    for (const auto& [yol, ertele] : yollar)
        for (const auto& d : durumlar) {
            SCOPED_TRACE(std::string(yol) + ", " + d.ad);
            bool bitti = false;
            std::optional<QString> sonuc;
            d.sahip->show();
            ertele(d.sahip, [&] {
                sonuc = yaz(0);
                bitti = true;
            });
            d.onde->show();
            d.onde->activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return bitti; }, 2000));
            EXPECT_EQ(sonuc.has_value(), d.reddedilir);
            yazilir.hide();
            saltOkunur.hide();
        }
}

// The sources: every timer and deferred call of the program's windows goes through the helpers
// above. Only the program's machinery that belongs to no screen keeps a timer of its own.
TEST_F(SaltOkuma, NoDeferredCallOfAScreenGoesAroundItsOwnScreen)
{
    const QStringList klasorler { u"core"_s, u"cari"_s, u"stok"_s, u"belge"_s, u"edonusum"_s, u"ceksenet"_s,
        u"personel"_s, u"gelirgider"_s, u"servis"_s };
    const QSet<QString> makine {
        u"core/ui/SaltOkuma.cpp"_s, // the helpers themselves
        u"core/DegisiklikBildirimi.cpp"_s, // the change notice to the open lists: writes nothing
        u"stok/StokBakiyeOnbellek.cpp"_s, // the stock balance cache, the program's own bookkeeping
        u"edonusum/soap/HttpBaglantisi.cpp"_s, // the transport's wait for its socket
        u"edonusum/EBelgeGonderimKaydi.cpp"_s, // a pause between two status queries
    };
    const QRegularExpression zamanlayici(uR"(singleShot\s*\(|&QTimer::timeout|callOnTimeout|QueuedConnection)"_s);
    const QDir kok(QStringLiteral(ZELVO_SOURCE_DIR));
    QStringList bulunan;
    int okunan = 0;
    for (const QString& klasor : klasorler) {
        QDirIterator it(kok.filePath(klasor), { u"*.cpp"_s, u"*.h"_s }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = kok.relativeFilePath(it.next());
            QFile f(kok.filePath(yol));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << yol.toStdString();
            ++okunan;
            if (makine.contains(yol))
                continue;
            const QStringList satirlar = QString::fromUtf8(f.readAll()).split(u'\n');
            for (int i = 0; i < satirlar.size(); ++i)
                if (zamanlayici.match(satirlar[i]).hasMatch())
                    bulunan << yol + u':' + QString::number(i + 1) + u": "_s + satirlar[i].trimmed();
        }
    }
    EXPECT_GT(okunan, 100) << "the sources were not found";
    EXPECT_TRUE(bulunan.isEmpty()) << bulunan.join(u'\n').toStdString();
}

} // namespace
