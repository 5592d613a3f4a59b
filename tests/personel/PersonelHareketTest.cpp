// The personnel statement on a small company, driven through its opening, timers and commands:
// the running balance with owed salary in the credit half, the salary-only balance beside the
// person list's account-rule state, the filters (kind 50 only, payment kinds, whole end days),
// the person list, one-person mode, the commands through the personnel entries, the movement
// delete that only "Evet" runs, and the prints with their currency.
#include "PersonelDbTest.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "personel/PersonelGiris.h"
#include "personel/PersonelHareketKurallari.h"
#include "personel/PersonelHareketU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

class PersonelHareketTest : public PersonelDbTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        m_giris = PersonelGirisleri();
        PersonelGirisleri().fnk_MaasEKLE = [this](int cari, double tutar, const QString&) {
            cagrilar << u"MaasEKLE(%1,%2)"_s.arg(cari).arg(tutar);
            return tfCariHarInfo {};
        };
        PersonelGirisleri().fnk_MaasODEME_EKLE = [this](int cari, double tutar, const QString&) {
            cagrilar << u"MaasODEME_EKLE(%1,%2)"_s.arg(cari).arg(tutar);
            return tfCariHarInfo {};
        };
        PersonelGirisleri().fnk_MaasShowForm = [this](int hareket, int cari, tfFormAcIT mod) {
            cagrilar << u"MaasShowForm(%1,%2,%3)"_s.arg(hareket).arg(cari).arg(int(mod));
            return tfCariHarInfo {};
        };
        PersonelGirisleri().fnk_PersKartShowForm = [this](int cari, tfFormAcIT mod) {
            cagrilar << u"PersKart(%1,%2)"_s.arg(cari).arg(int(mod));
            tfCariInfo c;
            c.ck_CariID = donenKart;
            return c;
        };
        cevap = std::make_unique<Dialogs::ScriptedAnswers>();
        form = std::make_unique<TfrmPersonelHareket>();
    }
    void TearDown() override
    {
        form.reset();
        cevap.reset();
        PersonelGirisleri() = m_giris;
        frmData().AktifSirket.close();
        PersonelDbTest::TearDown();
    }

    void ac(int cari = 0)
    {
        form->fnk_ShowForm(cari, 0, faitDefault);
        form->tmrAramaTimer();
        form->tmrBakiyeTimer();
    }
    void listele()
    {
        form->fnk_HareketListele();
        form->tmrBakiyeTimer();
    }
    ui::DataGrid* grid() const { return form->findChild<ui::DataGrid*>(u"DBGCxPersonelHareket"_s); }
    template <typename T> T* c(const char* ad) const { return form->findChild<T*>(QString::fromLatin1(ad)); }
    QString etiket(const char* ad) const { return c<QLabel>(ad)->text(); }
    QVariant hucre(int satir, const QString& baslik) const
    {
        const db::DatasetModel* m = grid()->model();
        return m->data(m->index(satir, m->columnOfComputed(baslik)), Qt::EditRole);
    }
    // Per shown row: "description balance debit-half credit-half" ("-" for no balance).
    QStringList bakiyeler() const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            const auto sayi = [&](const QString& b) {
                const QVariant v = hucre(r, b);
                return v.isNull() ? u"-"_s : QString::number(v.toDouble());
            };
            out << grid()->value(r, u"ACIKLAMA"_s).toString() + u" "_s + sayi(u"BAKİYE"_s) + u" "_s
                    + sayi(u"BORÇ B."_s) + u" "_s + sayi(u"ALACAK B."_s);
        }
        return out;
    }
    QStringList aciklamalar() const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->value(r, u"ACIKLAMA"_s).toString();
        return out;
    }
    QStringList kisiler() const
    {
        QStringList out;
        const db::Dataset& d = form->fdAnaCariKart;
        for (int r = 0; r < d.recordCount(); ++r)
            out << d.valueAt(r, d.fieldIndex(u"UNVAN"_s)).toString();
        return out;
    }
    static QVariantMap aciklama(const QString& a) { return { { u"ACIKLAMA"_s, a } }; }

    std::unique_ptr<TfrmPersonelHareket> form;
    std::unique_ptr<Dialogs::ScriptedAnswers> cevap;
    QStringList cagrilar;
    int donenKart = 0;

private:
    TPersonelGirisleri m_giris;
};

// Accruals raise the balance and payments lower it; owed salary stands in the credit half and an
// overpayment in the debit half, in the rows, the "BAKİYELER  " page and the "Ayrıntı" rows. The
// person list keeps the account rule: a plain debit entry makes the same person "BORÇLU" there,
// while the salary balance says "ALACAKLI", and that entry is never one of the salary rows.
TEST_F(PersonelHareketTest, OwedSalaryIsTheCreditHalfWhileTheListKeepsTheAccountRule)
{
    const int p = persKart(u"Ayşe Yılmaz"_s);
    maasTahakkuk(p, 1000, QDate(2026, 3, 1), aciklama(u"Mart maaşı"_s));
    maasOdeme(p, 400, QDate(2026, 3, 20), 1, aciklama(u"Avans"_s));
    hareketEkle({ { u"CARIID"_s, p }, { u"HAREKETTURKODU"_s, 0 }, { u"ISLEMKODU"_s, 0 }, { u"BORC"_s, 2000.0 },
        { u"ALACAK"_s, 0.0 }, { u"TUTAR"_s, 2000.0 }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"TARIH"_s, QDate(2026, 3, 5) }, { u"ACIKLAMA"_s, u"Borç fişi"_s } });
    ac();

    EXPECT_EQ(bakiyeler(), (QStringList { u"Mart maaşı 1000 0 1000"_s, u"Avans 600 0 600"_s }));
    EXPECT_EQ(etiket("lblMaasAlacak"), u"600,00"_s);
    EXPECT_EQ(etiket("lblFazlaOdeme"), u"0,00"_s);
    EXPECT_EQ(etiket("lblBakiyeDurum"), u"ALACAKLI"_s);
    EXPECT_EQ(form->fdAnaCariKart.fieldByName(u"CALC_BAKIYEDURUM"_s)->asString(), u"BORÇLU"_s);
    EXPECT_DOUBLE_EQ(form->fdAnaCariKart.fieldByName(u"HSB_KalanBKY"_s)->asFloat(), 1400);
    // The statement stands on its latest row.
    EXPECT_EQ(form->ADOHareketCH.fieldByName(u"ACIKLAMA"_s)->asString(), u"Avans"_s);
    EXPECT_EQ(grid()->footerText(u"BAKİYE"_s), u"600,00"_s);

    // PERS_HAREKET_PNG=<file> keeps a picture of the window.
    if (const QByteArray png = qgetenv("PERS_HAREKET_PNG"); !png.isEmpty()) {
        form->resize(1280, 800);
        form->grab().save(QString::fromLocal8Bit(png));
        // The second picture: the "Ayrıntı" page, the movement search and the person options.
        c<QTabWidget>("pgBakiye")->setCurrentIndex(1);
        form->btnAramaClick();
        c<QToolButton>("imgAramaSecenek")->setChecked(true);
        form->grab().save(QString::fromLocal8Bit(png).replace(u".png"_s, u"-2.png"_s));
        c<QTabWidget>("pgBakiye")->setCurrentIndex(0);
    }

    maasOdeme(p, 900, QDate(2026, 3, 25), 2, aciklama(u"Banka ödemesi"_s));
    listele();
    EXPECT_EQ(bakiyeler().last(), u"Banka ödemesi -300 300 0"_s);
    EXPECT_EQ(etiket("lblFazlaOdeme"), u"300,00"_s);
    EXPECT_EQ(etiket("lblBakiyeDurum"), u"BORÇLU"_s);
    // The reconciliation columns of the summary follow the same rule.
    EXPECT_EQ(form->hsbCariBakiye.fieldByName(u"CALC_MTBKT_BAKIYEDURUM"_s)->asString(), u"-"_s);
}

// The running balance is kept in the first shown row's currency; a row of another currency has
// none, and choosing that currency in the search box lists and balances it alone.
TEST_F(PersonelHareketTest, RunningBalanceKeepsTheFirstRowsCurrency)
{
    const int p = persKart(u"Can Demir"_s);
    maasTahakkuk(p, 1000, QDate(2026, 3, 1), aciklama(u"TL maaş"_s));
    maasTahakkuk(p, 200, QDate(2026, 3, 2), { { u"ACIKLAMA"_s, u"Euro prim"_s }, { u"PARABIRIMID"_s, u"EUR"_s } });
    maasOdeme(p, 300, QDate(2026, 3, 3), 1, aciklama(u"TL ödeme"_s));
    ac();
    EXPECT_EQ(bakiyeler(),
        (QStringList { u"TL maaş 1000 0 1000"_s, u"Euro prim - - -"_s, u"TL ödeme 700 0 700"_s }));
    EXPECT_EQ(form->hsbCariBakiye.recordCount(), 2);

    QComboBox* pb = c<QComboBox>("lbox_parabirimlist");
    if (pb->findData(u"EUR"_s) < 0)
        pb->addItem(u"EUR"_s, u"EUR"_s);
    pb->setCurrentIndex(pb->findData(u"EUR"_s));
    listele();
    EXPECT_EQ(bakiyeler(), (QStringList { u"Euro prim 200 0 200"_s }));
}

// The statement's filters: salary rows only, each payment kind, the description typed literally,
// and a date range that takes in rows of the whole end day.
TEST_F(PersonelHareketTest, FiltersListSalaryRowsByKindTextAndWholeDays)
{
    const int p = persKart(u"Deniz Kaya"_s);
    maasTahakkuk(p, 1000, QDate(2026, 3, 1), aciklama(u"Mart maaşı"_s));
    maasOdeme(p, 100, QDate(2026, 3, 10), 1, aciklama(u"Kasa %10"_s));
    maasOdeme(p, 200, QDate(2026, 3, 11), 2, aciklama(u"Banka"_s));
    maasOdeme(p, 300, QDate(2026, 3, 12), 3, aciklama(u"Kart"_s));
    hareketEkle({ { u"CARIID"_s, p }, { u"HAREKETTURKODU"_s, 50 }, { u"ISLEMKODU"_s, 0 }, { u"ODEMEKODU"_s, 1 },
        { u"BORC"_s, 50.0 }, { u"TUTAR"_s, 50.0 }, { u"PARABIRIMID"_s, u"TRY"_s },
        { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(15, 30)) }, { u"ACIKLAMA"_s, u"Son gün"_s } });
    maasOdeme(p, 70, QDate(2026, 3, 15), 1, { { u"ACIKLAMA"_s, u"Silinmiş"_s }, { u"SILINDI"_s, true } });
    ac();
    EXPECT_EQ(aciklamalar(), (QStringList { u"Mart maaşı"_s, u"Kasa %10"_s, u"Banka"_s, u"Kart"_s, u"Son gün"_s }));

    QComboBox* odeme = c<QComboBox>("rdOdemeSekli");
    const QList<std::pair<int, QStringList>> durumlar {
        { 1, { u"Mart maaşı"_s } }, // TAHAKKUK
        { 2, { u"Kasa %10"_s, u"Son gün"_s } }, // KASA - PEŞİN
        { 3, { u"Banka"_s } },
        { 4, { u"Kart"_s } },
    };
    for (const auto& [i, beklenen] : durumlar) {
        odeme->setCurrentIndex(i);
        listele();
        EXPECT_EQ(aciklamalar(), beklenen) << odeme->currentText().toStdString();
    }
    odeme->setCurrentIndex(0);

    c<QLineEdit>("EdtAciklamaAra")->setText(u"%1"_s);
    listele();
    EXPECT_EQ(aciklamalar(), (QStringList { u"Kasa %10"_s }));
    c<QLineEdit>("EdtAciklamaAra")->clear();

    c<QGroupBox>("grpTarih")->setChecked(true);
    c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2026, 3, 11));
    c<ui::DateEdit>("EdtBitisTarih")->setDate(QDate(2026, 3, 31));
    listele();
    EXPECT_EQ(aciklamalar(), (QStringList { u"Banka"_s, u"Kart"_s, u"Son gün"_s }));
    // The summary splits by the same whole days: the end day's row is within the range.
    EXPECT_DOUBLE_EQ(form->hsbCariBakiye.fieldByName(u"TARIHARALIK_BORC"_s)->asFloat(), 550);
    EXPECT_DOUBLE_EQ(form->hsbCariBakiye.fieldByName(u"ONCEKI_BORC"_s)->asFloat(), 100);
}

// The person list: live personnel cards only (no account cards, no deleted ones), retired ones
// only when asked, the typed name matched literally; a given person shows alone, without the
// panel, until the form closes.
TEST_F(PersonelHareketTest, PersonListAndOnePersonMode)
{
    const int ayse = persKart(u"Ayşe_Yılmaz"_s);
    persKart(u"AyşeXYılmaz"_s);
    persKart(u"Emre Eski"_s, { { u"ESKICARI"_s, true } });
    persKart(u"Silinen"_s, { { u"SILINDI"_s, true } });
    satirEkle(AktifTabloOnEki + u"ChKart"_s, { { u"UNVAN"_s, u"Alfa Ticaret"_s }, { u"CARIHESAPTURID"_s, 0 } });
    ac();
    EXPECT_EQ(kisiler(), (QStringList { u"Ayşe_Yılmaz"_s, u"AyşeXYılmaz"_s }));

    c<QLineEdit>("EdtAraBul")->setText(u"e_Y"_s);
    form->tmrAramaTimer();
    EXPECT_EQ(kisiler(), (QStringList { u"Ayşe_Yılmaz"_s }));
    c<QLineEdit>("EdtAraBul")->clear();
    c<QCheckBox>("CBEskiCariGoster")->setChecked(true);
    form->tmrAramaTimer();
    EXPECT_EQ(kisiler(), (QStringList { u"Emre Eski"_s }));

    form->close();
    form->fnk_ShowForm(ayse, 0, faitDefault);
    form->tmrAramaTimer();
    EXPECT_EQ(kisiler(), (QStringList { u"Ayşe_Yılmaz"_s }));
    EXPECT_TRUE(c<QWidget>("pnlSol")->isHidden());
    EXPECT_EQ(form->cariId(), ayse);
}

// The commands reach the salary form and the personnel card through their entries with the
// person and row at hand; edit and delete do nothing on an empty statement.
TEST_F(PersonelHareketTest, CommandsOpenTheSalaryFormAndTheCard)
{
    const int bos = persKart(u"A Boş"_s);
    const int p = persKart(u"B Dolu"_s);
    const int h = maasTahakkuk(p, 1000);
    ac();
    ASSERT_EQ(form->cariId(), bos);
    form->btnDuzeltClick();
    form->btnKayitSilClick();
    EXPECT_TRUE(cagrilar.isEmpty());
    EXPECT_TRUE(cevap->texts().isEmpty());

    ASSERT_TRUE(form->fdAnaCariKart.locate(u"CARIID"_s, p));
    form->fnk_CariYukle();
    form->mnMaasEkleClick();
    form->mnMaasOdemeClick();
    form->btnDuzeltClick();
    form->imgCariDuzeltClick();
    donenKart = persKart(u"C Yeni"_s);
    form->imgCariEkleClick();
    EXPECT_EQ(cagrilar,
        (QStringList { u"MaasEKLE(%1,0)"_s.arg(p), u"MaasODEME_EKLE(%1,0)"_s.arg(p),
            u"MaasShowForm(%1,%2,%3)"_s.arg(h).arg(p).arg(int(faitDuzelt)),
            u"PersKart(%1,%2)"_s.arg(p).arg(int(faitDuzelt)), u"PersKart(0,%1)"_s.arg(int(faitYeniEkle)) }));
    // The new card is listed and chosen.
    EXPECT_EQ(form->cariId(), donenKart);
}

// Deleting a salary row: only "Evet" marks it deleted, with the time and the user; "Hayır" and a
// closed question keep it.
TEST_F(PersonelHareketTest, OnlyYesDeletesAMovement)
{
    const int p = persKart(u"Ayşe"_s);
    for (const auto& [yanit, siler] : { std::pair { Dialogs::mrNo, false }, std::pair { Dialogs::mrCancel, false },
             std::pair { Dialogs::mrYes, true } }) {
        const int h = maasTahakkuk(p, 100);
        ac();
        ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, h));
        cevap->push(yanit);
        form->btnKayitSilClick();
        EXPECT_EQ(cevap->texts().last(), u"PERSONEL HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?."_s);
        EXPECT_EQ(silindi(h), siler) << yanit;
        if (siler) {
            EXPECT_EQ(deger(h, u"SILINDI_USERID"_s).toInt(), 7);
            EXPECT_FALSE(deger(h, u"SILINDI_TARIHSAAT"_s).isNull());
            EXPECT_FALSE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, h));
        }
    }
}

// Deleting the person: a person with salary rows is retired after the question, and leaves the
// list of working persons.
TEST_F(PersonelHareketTest, DeletingAPersonWithRowsRetiresIt)
{
    const int p = persKart(u"Ayşe"_s);
    maasTahakkuk(p, 100);
    ac();
    cevap->push(Dialogs::mrYes);
    form->imgCariSilClick();
    auto st = conn().query(u"SELECT ESKICARI, SILINDI FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { p });
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toInt(), 1);
    EXPECT_EQ(st->value(1).toInt(), 0);
    EXPECT_TRUE(kisiler().isEmpty());
}

// Both prints: the shown rows of the person; the currency variable is the company's without a
// range and the summary's with one; the templates render the card, rows and balance.
TEST_F(PersonelHareketTest, PrintsCarryTheCompanyCurrencyAndRenderTheStatement)
{
    ProgramInfo.paraBirimInfo.ParaBirimID = u"EUR"_s;
    ornekSirketAc();
    const int p = persKart(u"Ayşe Yılmaz"_s);
    maasTahakkuk(p, 1000, QDate(2026, 3, 1), { { u"ACIKLAMA"_s, u"Mart maaşı"_s }, { u"PARABIRIMID"_s, u"USD"_s } });
    maasOdeme(p, 400, QDate(2026, 3, 20), 1, { { u"ACIKLAMA"_s, u"Avans"_s }, { u"PARABIRIMID"_s, u"USD"_s } });
    ac();
    QStringList degiskenler;
    onizlemeYakala([&](report::Report& r) {
        degiskenler.clear();
        for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s, u"ParaBirimID"_s })
            degiskenler << r.variable(v);
    });
    const QByteArray onEk = qgetenv("PERS_HAREKET_PDF");
    int i = 0;
    for (const TPersHareketRaporu& r : fnk_PersHareketRaporlari()) {
        SCOPED_TRACE(r.baslik.toStdString());
        form->fnk_Yazdir(r);
        EXPECT_EQ(degiskenler, (QStringList { u"''"_s, u"''"_s, u"''"_s, u"'EUR'"_s }));
        const QString m = metin.simplified();
        for (const QString& parca : { u"Ayşe Yılmaz"_s, u"Mart maaşı"_s, u"1.000,00"_s, u"600,00"_s, u"ALACAKLI"_s })
            EXPECT_TRUE(m.contains(parca)) << parca.toStdString() << " | " << m.toStdString();
        if (!onEk.isEmpty()) {
            QFile f(QString::fromLocal8Bit(onEk) + QString::number(++i) + u".pdf"_s);
            if (f.open(QIODevice::WriteOnly))
                f.write(pdf);
        }
    }
    EXPECT_EQ(onizlemeSayisi, 2);

    c<QGroupBox>("grpTarih")->setChecked(true);
    c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2026, 3, 1));
    c<ui::DateEdit>("EdtBitisTarih")->setDate(QDate(2026, 3, 31));
    listele();
    form->fnk_Yazdir(fnk_PersHareketRaporlari().first());
    EXPECT_EQ(degiskenler, (QStringList { u"'OK'"_s, u"'01.03.2026'"_s, u"'31.03.2026'"_s, u"'USD'"_s }));
    EXPECT_TRUE(form->ADOHareketCH.gridFilter().isEmpty());
}

} // namespace
