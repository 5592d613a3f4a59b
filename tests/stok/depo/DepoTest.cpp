// Warehouses on a small company: the card (a new "YENİ DEPO" saved and listed, an edit put back
// on its row, a missing warehouse opening nothing, the picture of an unsaved card), the delete and
// its question (only "Evet" deletes), a deleted warehouse leaving the list and the live lookup while
// its movements keep it, the literal search, the search timer and the registry entry.
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/UploadResimU.h"
#include "platform/db/JetDate.h"
#include "platform/ui/DataGrid.h"
#include "stok/StokEkranlari.h"
#include "stok/depo/DepoEkleDuzeltU.h"
#include "stok/depo/DepoKurallari.h"
#include "stok/depo/DepoListeU.h"
#include "stok/depo/DepoTestSupport.h"
#include "tests/cari/CariTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the warehouse list and its card as a user would and checks the result both in the list
// and in the table. Each test owns its list form, while the card is the shared one from
// frmDepoEkleDuzelt(). A test sets the card's pencereGoster to a function that types, clicks and
// returns in place of the shown window, and then calls the list button or fnk_ShowForm().
// Questions are answered by a ScriptedAnswers object, which has to exist before the click that
// asks. TearDown() puts the shared card back to rest for the next test.
class DepoTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        liste = std::make_unique<TfrmDepoListe>();
    }
    void TearDown() override
    {
        // The list goes first, before the card's dataset is closed and the base fixture takes its
        // company down.
        liste.reset();
        TfrmDepoEkleDuzelt& k = frmDepoEkleDuzelt();
        // The functions set here capture locals of the test by reference, so none may outlive it
        // on the shared card.
        k.pencereGoster = nullptr;
        // Drops an edit a test left pending, so that closing the dataset has nothing unsaved to
        // deal with.
        k.AdoDepoList.cancel();
        k.AdoDepoList.close();
        CariDbTest::TearDown();
    }

    // Put together at each call, so it follows the table prefix of the company open at that
    // moment.
    static QString depoTablosu() { return AktifTabloOnEki + u"DEPOTANIM"_s; }
    static int depoEkle(const QString& ad, bool silindi = false)
    {
        // The new row's id comes back; with silindi set the row is a deleted warehouse from the
        // start, without going through the question.
        return satirEkle(depoTablosu(), { { u"DEPOADI"_s, ad }, { u"SILINDI"_s, silindi } });
    }
    static QVariant depoDegeri(int id, const QString& kolon)
    {
        // The column name is part of the SQL text because a placeholder can stand only for a
        // value; the id is bound.
        auto st = conn().query(u"SELECT "_s + kolon + u" FROM "_s + depoTablosu() + u" WHERE DEPOID=?"_s, { id });
        // A missing row gives an invalid QVariant, which reads as null, 0 or an empty text.
        return st->next() ? st->value(0) : QVariant();
    }

    // The list searched now, its names in order.
    QStringList listele(const QString& metin = {})
    {
        liste->findChild<QLineEdit*>(u"EdtAraBul"_s)->setText(metin);
        // Searches directly, so a test need not wait for the timer; the default empty text lists
        // all live warehouses.
        EXPECT_TRUE(liste->fnk_AramaYap());
        return adlar();
    }
    // Reads the list as it stands, without a new search, which shows whether a button refreshed it
    // by itself.
    QStringList adlar() const { return depoAdlari(liste->AdoDepoList); }
    int seciliId() const { return liste->AdoDepoList.fieldByName(u"DEPOID"_s)->asInteger(); }
    // Typing into a box of the card, as the user does (the binder writes what is edited).
    static void yaz(const QWidget& k, const char* kutu, const QString& metin)
    {
        auto* e = c<QLineEdit>(k, kutu);
        e->setText(metin);
        // QLineEdit sends textEdited only for a user's typing, not for setText(), so it is sent by
        // hand; without it the binder would not write the new text.
        Q_EMIT e->textEdited(metin);
    }
    template <typename T> static T* c(const QWidget& w, const char* ad)
    {
        T* x = w.findChild<T*>(QString::fromLatin1(ad));
        // A misspelt control name still compiles, so the message has to carry it.
        EXPECT_NE(x, nullptr) << ad;
        return x;
    }

    std::unique_ptr<TfrmDepoListe> liste;
};

TEST_F(DepoTest, ANewCardStartsAsYeniDepoAndIsListedOnceSaved)
{
    const int merkez = depoEkle(u"MERKEZ DEPO"_s);
    const int sube = depoEkle(u"ŞUBE DEPO"_s);
    listele();
    // Stands on the second row, so that a refresh falling back to the first one would be noticed.
    liste->AdoDepoList.locate(u"DEPOID"_s, sube);

    QString gorulen;
    frmDepoEkleDuzelt().pencereGoster = [&](TfrmDepoEkleDuzelt& k) {
        // Read before anything is typed, so this is the name the new card offers.
        gorulen = c<QLineEdit>(k, "edtDepoAdi")->text();
        yaz(k, "edtSehir", u"İzmir"_s);
        c<QPushButton>(k, "btnKaydet")->click();
    };
    liste->btnYeniDepoClick();

    EXPECT_EQ(gorulen, u"YENİ DEPO"_s);
    EXPECT_EQ(adlar(), (QStringList { u"MERKEZ DEPO"_s, u"ŞUBE DEPO"_s, u"YENİ DEPO"_s }));
    // Back on the warehouse that was current before.
    EXPECT_EQ(seciliId(), sube);
    // Looked up by name, since the test is not told the new row's id.
    auto st = conn().query(
        u"SELECT SEHIR, SILINDI, VARSAYILAN FROM "_s + depoTablosu() + u" WHERE DEPOADI=?"_s, { u"YENİ DEPO"_s });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), u"İzmir"_s);
    EXPECT_EQ(st->value(1).toInt(), 0);
    EXPECT_EQ(st->value(2).toInt(), 0);

    // An edit lands on the row it edited; "KAPAT" drops what was typed.
    liste->AdoDepoList.locate(u"DEPOID"_s, merkez);
    // Replaces the function of the new card; the captured locals are still alive, as both calls
    // run within this test.
    frmDepoEkleDuzelt().pencereGoster = [&](TfrmDepoEkleDuzelt& k) {
        yaz(k, "edtDepoAdi", u"ANA DEPO"_s);
        c<QPushButton>(k, "btnKaydet")->click();
    };
    liste->btnDepoDuzeltClick();
    EXPECT_EQ(seciliId(), merkez);
    // Read from the table, so the edit is known to be saved and not just shown.
    EXPECT_EQ(depoDegeri(merkez, u"DEPOADI"_s).toString(), u"ANA DEPO"_s);

    frmDepoEkleDuzelt().pencereGoster = [&](TfrmDepoEkleDuzelt& k) {
        yaz(k, "edtDepoAdi", u"VAZGEÇİLEN"_s);
        c<QPushButton>(k, "btnKapat")->click();
    };
    liste->btnDepoDuzeltClick();
    EXPECT_EQ(depoDegeri(merkez, u"DEPOADI"_s).toString(), u"ANA DEPO"_s);
}

TEST_F(DepoTest, EditingAMissingWarehouseOpensNothing)
{
    const int silinen = depoEkle(u"ESKİ DEPO"_s, true);
    bool acildi = false;
    frmDepoEkleDuzelt().pencereGoster = [&](TfrmDepoEkleDuzelt&) { acildi = true; };

    // The only row written here has the id silinen, so 100 beyond it there is none. The function
    // returns false and the window step is not reached.
    EXPECT_FALSE(frmDepoEkleDuzelt().fnk_ShowForm(silinen + 100, faitDuzelt));
    EXPECT_FALSE(acildi);
    // A deleted warehouse still exists: the stock screens may open it.
    EXPECT_TRUE(frmDepoEkleDuzelt().fnk_ShowForm(silinen, faitDuzelt));
    EXPECT_TRUE(acildi);
}

TEST_F(DepoTest, OnlyEvetDeletesAndTheQuestionIsExact)
{
    struct Durum {
        const char* ad;
        int cevap;
        bool silinir;
    };
    const Durum durumlar[] = {
        { "Evet", Dialogs::mrYes, true },
        { "Hayır", Dialogs::mrNo, false },
        // A question closed or cancelled is no yes.
        { "closed", Dialogs::mrCancel, false },
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = depoEkle(u"Çınar Depo"_s);
        listele();
        liste->AdoDepoList.locate(u"DEPOID"_s, id);
        // One second of slack: a time stored without its milliseconds, say 10:00:05 for
        // 10:00:05.700, must still not count as earlier than the click.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
        Dialogs::ScriptedAnswers cevap { d.cevap };

        liste->btnKayitSilClick();

        // Stops the test here on a mismatch, because the next lines read the first entry.
        ASSERT_EQ(cevap.shown().size(), 1u);
        EXPECT_EQ(cevap.shown()[0].text,
            u"Çınar Depo isimli Depoyu Silecek misiniz? \rBu işlem sonrası depoyu göremezsiniz.\r"
            "Depo Stok uyumluluğu bozulabilir"_s);
        EXPECT_EQ(cevap.shown()[0].buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
        EXPECT_EQ(depoDegeri(id, u"SILINDI"_s).toInt() != 0, d.silinir);
        // The time of deletion is set together with the mark, and stays null when the answer was
        // not yes.
        EXPECT_EQ(depoDegeri(id, u"SILINDI_TARIHSAAT"_s).isNull(), !d.silinir);
        if (d.silinir)
            EXPECT_GE(fromJetDate(depoDegeri(id, u"SILINDI_TARIHSAAT"_s).toDouble()), once);
        EXPECT_EQ(adlar().contains(u"Çınar Depo"_s), !d.silinir);
        // The button only marks a row, so the table is emptied for real. The next round then
        // starts with a single warehouse, and the check after the loop finds an empty list.
        conn().exec(u"DELETE FROM "_s + depoTablosu());
    }

    // An empty list has nothing to delete and asks nothing.
    listele();
    // A yes is ready, so a question asked by mistake would be answered and show up in shown().
    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    liste->btnKayitSilClick();
    EXPECT_TRUE(cevap.shown().empty());
}

TEST_F(DepoTest, ADeletedWarehouseLeavesTheListAndTheLookupButItsMovementsKeepIt)
{
    const int merkez = depoEkle(u"MERKEZ DEPO"_s);
    const int sube = depoEkle(u"ŞUBE DEPO"_s);
    const int hareket = hareketEkle({ { u"DEPOID"_s, sube }, { u"STOKID"_s, 1 }, { u"HAREKETTURKODU"_s, 1 } });
    // Two before the delete, so the single one found afterwards is its effect.
    ASSERT_EQ(fnk_CanliDepolar().size(), 2);

    Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
    // Called without the list's button, but it asks the same kind of question and needs the yes
    // above.
    ASSERT_TRUE(fnk_DepoSil(sube, u"ŞUBE DEPO"_s));

    EXPECT_EQ(listele(), QStringList { u"MERKEZ DEPO"_s });
    const QList<TDepoBilgisi> canli = fnk_CanliDepolar();
    ASSERT_EQ(canli.size(), 1);
    EXPECT_EQ(canli[0].depoId, merkez);
    EXPECT_EQ(canli[0].depoAdi, u"MERKEZ DEPO"_s);
    // The lookup dataset is a second way to the live warehouses and has to leave the deleted one
    // out too.
    db::Dataset lookup;
    ASSERT_TRUE(fnk_CanliDepolariAc(lookup));
    EXPECT_EQ(lookup.recordCount(), 1);
    EXPECT_EQ(lookup.fieldByName(u"DEPOID"_s)->asInteger(), merkez);
    // The row is kept, marked, and its movement still names it.
    EXPECT_EQ(depoDegeri(sube, u"DEPOADI"_s).toString(), u"ŞUBE DEPO"_s);
    // No foreign row is rewritten: the movement keeps the deleted warehouse's id.
    EXPECT_EQ(deger(hareket, u"DEPOID"_s).toInt(), sube);
}

TEST_F(DepoTest, APictureOnAnUnsavedCardSavesItFirstAndIsNamedAfterItsId)
{
    fnk_SirketDizinleriHazirla(u"vq_1_1"_s); // the company's picture folder
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    // The process id keeps test programs running at the same time from sharing one file.
    const QString png = QDir::temp().filePath(u"depo-resim-%1.png"_s.arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(img.save(png));

    // "Hayır" keeps the card unsaved and takes no picture.
    frmDepoEkleDuzelt().pencereGoster = [&](TfrmDepoEkleDuzelt& k) {
        Dialogs::ScriptedAnswers cevap { Dialogs::mrNo };
        k.btnResimYukleClick();
        EXPECT_EQ(
            cevap.texts(), QStringList { u"Hesap Henüz Kaydedilmemiş .\rKaydederek Devam etmek ister misiniz?"_s });
    };
    // Id 0 goes with faitYeniEkle: the card has no row yet.
    frmDepoEkleDuzelt().fnk_ShowForm(0, faitYeniEkle);
    EXPECT_TRUE(fnk_CanliDepolar().isEmpty());

    // Stays -1 if the timer's function never runs, which the check for 1 below would report.
    int kaydedilen = -1;
    frmDepoEkleDuzelt().pencereGoster = [&](TfrmDepoEkleDuzelt& k) {
        yaz(k, "edtDepoAdi", u"Resimli Depo"_s);
        Dialogs::ScriptedAnswers cevap { Dialogs::mrYes };
        // Answers the file choice with the path of the picture just made.
        cevap.pushText(png);
        TfrmUploadResim* w = frmUploadResim();
        // Has to be queued before the click below, which does not return until the picture window
        // is closed. The timer fires once events run again, and the function then works the open
        // window from inside.
        QTimer::singleShot(0, w, [w, &kaydedilen] {
            // The card is written before the picture window opens.
            auto st = conn().query(u"SELECT COUNT(*) FROM "_s + depoTablosu());
            kaydedilen = st->next() ? st->value(0).toInt() : -1;
            w->findChild<QPushButton*>(u"btnResimSec"_s)->click();
            // Closing by reject() does not undo the choice: the card shows the picture afterwards.
            w->reject();
        });
        k.btnResimYukleClick();
        EXPECT_FALSE(k.resim()->pixmap().isNull()) << cevap.texts().join(u" | "_s).toStdString();
        // The card was already written once for the picture; this save updates that row, as the
        // single warehouse found below shows.
        c<QPushButton>(k, "btnKaydet")->click();
    };
    frmDepoEkleDuzelt().fnk_ShowForm(0, faitYeniEkle);

    const QList<TDepoBilgisi> depolar = fnk_CanliDepolar();
    ASSERT_EQ(depolar.size(), 1);
    EXPECT_EQ(kaydedilen, 1);
    const int id = depolar[0].depoId;
    EXPECT_EQ(depolar[0].depoAdi, u"Resimli Depo"_s);
    const QString dosya = depoDegeri(id, u"URLRESIM1"_s).toString();
    // The name follows the row's id and not the chosen file: a PNG for id 7 ends up as depo_7.jpg.
    // That is why the card needs an id first.
    EXPECT_EQ(QFileInfo(dosya).fileName(), u"depo_%1.jpg"_s.arg(id));
    EXPECT_TRUE(QFileInfo::exists(dosya));

    // Clearing the picture empties the column at the next save.
    frmDepoEkleDuzelt().pencereGoster = [&](TfrmDepoEkleDuzelt& k) {
        // The card was opened afresh by id, so the picture seen here was loaded from what was
        // saved.
        EXPECT_FALSE(k.resim()->pixmap().isNull());
        k.btnResimTemizleClick();
        EXPECT_TRUE(k.resim()->pixmap().isNull());
        c<QPushButton>(k, "btnKaydet")->click();
    };
    frmDepoEkleDuzelt().fnk_ShowForm(id, faitDuzelt);
    EXPECT_EQ(depoDegeri(id, u"URLRESIM1"_s).toString(), QString());
    QFile::remove(png);
}

TEST_F(DepoTest, SearchMatchesTheNameAnywhereAndLiterally)
{
    // The names come in telling pairs: "A_B" and "AXB" differ only where an underscore used as a
    // wildcard would match both.
    for (const char16_t* ad :
        { u"Ana Depo", u"Yan %50 Depo", u"O'Brien Ambarı", u"A_B Depo", u"AXB Depo", u"İzmir Şube" })
        depoEkle(QString::fromUtf16(ad));
    // Holds "Ana" too, so the search for "ana" also proves that deleted warehouses stay out.
    depoEkle(u"Ana Eski Depo"_s, true);
    // Id 0 is no warehouse of the list.
    conn().exec(u"INSERT INTO "_s + depoTablosu() + u" (DEPOID, DEPOADI, SILINDI) VALUES (0, 'Ana Sıfır', 0)"_s);

    // In the order they were added, which is how the list shows them; it is not sorted by name.
    const QStringList canli { u"Ana Depo"_s, u"Yan %50 Depo"_s, u"O'Brien Ambarı"_s, u"A_B Depo"_s, u"AXB Depo"_s,
        u"İzmir Şube"_s };
    struct Durum {
        QString metin;
        QStringList beklenen;
    };
    // Case is ignored, also for the dotted capital in "İzmir". "%", "_" and the quote find just
    // the one name that contains them, and the last text, which would match every row if it became
    // part of the SQL, finds none.
    const Durum durumlar[] = {
        { QString(), canli },
        { u"depo"_s, { u"Ana Depo"_s, u"Yan %50 Depo"_s, u"A_B Depo"_s, u"AXB Depo"_s } },
        { u"ana"_s, { u"Ana Depo"_s } },
        { u"izmir"_s, { u"İzmir Şube"_s } },
        { u"%"_s, { u"Yan %50 Depo"_s } },
        { u"_"_s, { u"A_B Depo"_s } },
        { u"'"_s, { u"O'Brien Ambarı"_s } },
        { u"') OR ('1'='1"_s, {} },
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(listele(d.metin), d.beklenen) << d.metin.toStdString();

    // With the one field unticked the text matches nothing and every live warehouse shows.
    liste->findChild<QToolButton*>(u"cbara_alanlist"_s)->menu()->actions().first()->setChecked(false);
    // The same "ana" that found one name above now leaves all six in place.
    EXPECT_EQ(listele(u"ana"_s), canli);
}

TEST_F(DepoTest, TheListSearchesAfterShowingAndAfterEachKeyAndKeepsItsLayout)
{
    depoEkle(u"Ana Depo"_s);
    const int yan = depoEkle(u"Yan Depo"_s);
    auto* ara = c<QLineEdit>(*liste, "EdtAraBul");

    liste->show();
    // Showing only starts the timer; the dataset stays closed until it fires.
    EXPECT_TRUE(liste->tmrArama->isActive());
    EXPECT_FALSE(liste->AdoDepoList.active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->AdoDepoList.active(); }, 2000));
    EXPECT_EQ(adlar().size(), 2);
    liste->AdoDepoList.locate(u"DEPOID"_s, yan);

    // Each key starts the wait again; the search runs once the keys stop.
    QTest::keyClick(ara, Qt::Key_Y);
    // Shorter than the timer's wait, so the second key arrives while the first is still pending.
    QTest::qWait(120);
    QTest::keyClick(ara, Qt::Key_A);
    QTest::qWait(120);
    // A search for "y" alone would have left one name, so two names mean that none has run yet.
    EXPECT_EQ(adlar().size(), 2);
    EXPECT_TRUE(liste->tmrArama->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !liste->tmrArama->isActive(); }, 2000));
    EXPECT_EQ(adlar(), QStringList { u"Yan Depo"_s });
    // The current warehouse is found again after the search, as it is among the results.
    EXPECT_EQ(seciliId(), yan);

    // The grid offers the five columns; the layout file leaves the hidden ones out.
    ui::DataGrid* g = c<ui::DataGrid>(*liste, "grdDepoList");
    QStringList gorunen;
    for (const QString& f : g->columnFields())
        if (g->columnVisible(f))
            gorunen << g->columnCaption(f);
    EXPECT_EQ(gorunen, (QStringList { u"DEPO ADI"_s, u"AÇIKLAMA"_s, u"ADRES"_s, u"ŞEHİR"_s, u"İLÇE"_s }));
    // Closing the list writes its layout, so the file is read only after this.
    liste->close();
    QFile ini(QDir(AktifDizin.dir_iniFile).filePath(u"depo-listesi1.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString layout = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(layout.contains(u"DEPOADI"_s, Qt::CaseInsensitive)) << layout.toStdString();
    EXPECT_FALSE(layout.contains(u"SILINDI"_s, Qt::CaseInsensitive)) << layout.toStdString();
}

TEST_F(DepoTest, TheMenuOpensTheOneList)
{
    TEkranKaydi kayit;
    fnk_StokEkranlariniKaydet(kayit);
    // Checked first, since the calls below need the entry to be registered.
    ASSERT_TRUE(kayit.frmDepoListe.hazir());
    EXPECT_EQ(kayit.frmDepoListe.kod(), 351);
    QWidget* w = kayit.frmDepoListe.form();
    // Asking twice gives the same window, so opening the menu item again does not make a second
    // list.
    EXPECT_EQ(w, kayit.frmDepoListe.form());
    EXPECT_EQ(w->windowTitle(), u"Depo Listesi"_s);
}

} // namespace
