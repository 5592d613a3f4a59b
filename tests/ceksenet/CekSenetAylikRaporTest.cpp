// The monthly note and cheque reports: the year list, the date basis, the states, the currencies
// and the remainder of a line, typed quotes and wildcards, and the window (captions per kind, what
// starts a search, the layout file that is never written, the two prints of each screen).
#include "ceksenet/CekSenetAylikRapor1U.h"
#include "ceksenet/CekSenetAylikRaporKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "support/OnizlemeYakala.h"
#include "tests/ceksenet/CekSenetDbTest.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

TEST(CekSenetAylikRaporKurallari, YillarDurumlarVeIkiEkran)
{
    // The given year comes first as the default choice, then the year after it, then the earlier
    // ones down to 2020.
    EXPECT_EQ(fnk_CekSenetAylikYillari(QDate(2026, 5, 1)),
        (QList<int> { 2026, 2027, 2025, 2024, 2023, 2022, 2021, 2020 }));
    // A date before 2020 still yields a list of eight years and not an empty one.
    EXPECT_EQ(fnk_CekSenetAylikYillari(QDate(2019, 1, 1)).size(), 8);

    // Code, text and colour of each payment state. A null code reads like 0, unpaid, so rows
    // without a state are not left without a label.
    const std::tuple<QVariant, QString, TOdemeDurumRengi> durumlar[] = {
        { 0, u"ÖDENMEDİ"_s, TOdemeDurumRengi::Kirmizi },
        { QVariant(), u"ÖDENMEDİ"_s, TOdemeDurumRengi::Kirmizi },
        { 1, u"KASA"_s, TOdemeDurumRengi::Yesil },
        { 2, u"BANKA"_s, TOdemeDurumRengi::Yesil },
        { 3, u"POS"_s, TOdemeDurumRengi::Yesil },
        { 10, u"CİRO"_s, TOdemeDurumRengi::Sari },
    };
    for (const auto& [kod, metin, renk] : durumlar) {
        EXPECT_EQ(fnk_OdemeDurumMetni(kod), metin) << kod.toString().toStdString();
        EXPECT_EQ(fnk_OdemeDurumRengi(kod), renk) << kod.toString().toStdString();
    }

    // The cheque screen's second print is its own template over its own data set.
    const TCekSenetAylikTuru& cek = fnk_CekSenetAylikTuru(5);
    // Kind 5 is the cheque screen and 4 the note screen. The paths are compared with the
    // backslashes they are kept with.
    EXPECT_EQ(cek.sablonlar,
        (QStringList { u"ceksenet\\cek-aylik-rapor1.fr3"_s, u"ceksenet\\cek-aylik-rapor2.fr3"_s }));
    EXPECT_EQ(cek.veriSeti, u"cekrap_ayliktutar1"_s);
    EXPECT_EQ(fnk_CekSenetAylikTuru(4).sablonlar.last(), u"ceksenet\\senet-aylik-rapor2.fr3"_s);
}

// Runs the report's own query against a test database and turns each result line into text, so a
// test compares whole lines and sees amounts in unexpected months as well.
class CekSenetAylikRaporTest : public CekSenetDbTest {
protected:
    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        oz = cariEkle(u"Öz Gıda"_s, { { u"SEHIR1"_s, u"İzmir"_s } });
        // The underscore and the percent sign here, and the quote in the next name, are there for
        // the search test, which types each of them as search text.
        ak = cariEkle(u"Ak_Yapı %"_s, { { u"SEHIR1"_s, u"Bursa"_s } });
        on = cariEkle(u"O'Neil Tic."_s);
    }

    // A note (or cheque) with its record, due and payment dates.
    static int senet(int cariId, int islemKodu, double tutar, const QDateTime& kayit, const QDateTime& vade,
        const QVariantMap& ek = {}, int tur = kSenet)
    {
        // The due date goes into the map with its time of day, which the plain date handed to
        // kagitEkle lacks. Values in "ek" replace entries of the same name. Operation code 0 ends
        // up in the debit columns of the report and 1 in the credit columns.
        QVariantMap m { { u"TARIH"_s, kayit }, { u"VADETARIHI"_s, vade } };
        m.insert(ek);
        return kagitEkle(cariId, tur, islemKodu, tutar, vade.date(), m);
    }

    // One text per line: "UNVAN PB STATE total-debit/total-credit/remainder [month columns with a value]".
    static QStringList rapor(const AylikRaporArama& a, int tur, TAylikTarihKriteri t, TAylikOdemeSecimi o)
    {
        const AylikRaporSorgusu s = fnk_AylikRaporSorgusu(a, fnk_CekSenetAylikKaynagi(tur, t, o));
        auto q = TFonkDB::fnk_QuerySelf(s.sql, s.params);
        // A query that fails to open gives a line no test expects. Returning an empty list would
        // let it pass as a correct report without lines.
        if (!q->active())
            return { u"<açılmadı>"_s };
        QStringList out;
        for (q->first(); !q->eof(); q->next()) {
            const auto f = [&](const QString& ad) { return q->fieldByName(ad)->asFloat(); };
            QString r = q->fieldByName(u"JNCr_Unvan"_s)->asString() + u' ' + q->fieldByName(u"PARABIRIMID"_s)->asString()
                + u' ' + fnk_OdemeDurumMetni(q->fieldByName(u"ODEMEKODU"_s)->value()) + u' '
                + QString::number(f(u"hsb_ToplamBorc"_s)) + u'/' + QString::number(f(u"hsb_ToplamAlacak"_s)) + u'/'
                + QString::number(f(u"hsb_KALANBAKIYE"_s));
            // Adds up the months apart from the query's own totals: debits count plus, credits
            // minus. For the first line of the date test this is 100 + 7 - 40 = 67, which must
            // equal the remainder column.
            double aylik = 0;
            for (int m = 1; m <= 12; ++m)
                for (const QString& taraf : { u"Borc"_s, u"Alacak"_s }) {
                    const double v = f(u"hsb_"_s + fnk_AylikRaporAyKolonu(m) + u'_' + taraf);
                    aylik += taraf == u"Borc"_s ? v : -v;
                    // Months without an amount are left out of the text, so the expected lines
                    // stay short while a stray value in any month still shows up.
                    if (v != 0)
                        r += u' ' + fnk_AylikRaporAyKolonu(m) + u'_' + taraf + u'=' + QString::number(v);
                }
            // The remainder is the line's monthly debits less its monthly credits.
            EXPECT_DOUBLE_EQ(aylik, f(u"hsb_KALANBAKIYE"_s)) << r.toStdString();
            // Every line carries the label of the date basis it was selected by.
            EXPECT_EQ(q->fieldByName(u"HSB_TARIH_KRITER"_s)->asString(), fnk_AylikTarihKriteriEtiketi(t));
            out << r;
        }
        return out;
    }
    // A search for one year with "-" as currency, which means no currency filter: TRY and USD
    // lines both come back with it.
    static AylikRaporArama yil(int y)
    {
        AylikRaporArama a;
        a.yil = y;
        a.paraBirimi = u"-"_s;
        return a;
    }
    int oz = 0, ak = 0, on = 0;
};

TEST_F(CekSenetAylikRaporTest, TarihKriteriAyiSecer)
{
    using T = TAylikTarihKriteri;
    const auto tumu = TAylikOdemeSecimi::Tumu;
    // Recorded in January, due in March; another due on the year's last day in the afternoon.
    senet(oz, 0, 100, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
    // Due at 15:30 on the last day of the year. A range that ended at midnight at the start of
    // that day would lose this row from December.
    senet(oz, 1, 40, QDateTime(QDate(2026, 2, 1), QTime(9, 0)), QDateTime(QDate(2026, 12, 31), QTime(15, 30)));
    // Recorded in 2025, due in 2026: in 2026 only by its due date.
    senet(oz, 0, 7, QDateTime(QDate(2025, 12, 20), QTime(9, 0)), QDateTime(QDate(2026, 5, 5), QTime(0, 0)));
    // Paid in April through the cash box.
    senet(oz, 1, 25, QDateTime(QDate(2026, 1, 2), QTime(9, 0)), QDateTime(QDate(2026, 6, 1), QTime(0, 0)),
        { { u"ODEMEKODU"_s, 1 }, { u"ODEMETARIHI"_s, QDateTime(QDate(2026, 4, 30), QTime(17, 0)) } });
    // Never counted: a cheque in the note report, deleted rows, rows without an account.
    senet(oz, 0, 999, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), QDateTime(QDate(2026, 3, 15), QTime(0, 0)), {}, kCek);
    senet(oz, 0, 999, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), QDateTime(QDate(2026, 3, 15), QTime(0, 0)),
        { { u"SILINDI"_s, true } });
    // Account 0 matches no customer, so the row has no name to be listed under.
    senet(0, 0, 999, QDateTime(QDate(2026, 1, 10), QTime(9, 0)), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));

    // Unpaid and cash-paid rows form separate lines of the same account. The unpaid line has
    // debits of 100 in March and 7 in May against a credit of 40 in December.
    EXPECT_EQ(rapor(yil(2026), kSenet, T::Vade, tumu),
        (QStringList { u"Öz Gıda TRY ÖDENMEDİ 107/40/67 Mart_Borc=100 Mayis_Borc=7 Aralik_Alacak=40"_s,
            u"Öz Gıda TRY KASA 0/25/-25 Haziran_Alacak=25"_s }));
    // By record date the note of 7 belongs to 2025 and drops out, so the debit falls to 100. The
    // paid note moves from June, when it is due, to January, when it was recorded.
    EXPECT_EQ(rapor(yil(2026), kSenet, T::Kayit, tumu),
        (QStringList { u"Öz Gıda TRY ÖDENMEDİ 100/40/60 Ocak_Borc=100 Subat_Alacak=40"_s,
            u"Öz Gıda TRY KASA 0/25/-25 Ocak_Alacak=25"_s }));
    // Rows without a payment date are left out.
    EXPECT_EQ(rapor(yil(2026), kSenet, T::Odeme, tumu), (QStringList { u"Öz Gıda TRY KASA 0/25/-25 Nisan_Alacak=25"_s }));
    // The cheque left out of the note report above is found in the cheque report, so it was the
    // kind that kept it out.
    EXPECT_EQ(rapor(yil(2026), kCek, T::Vade, tumu), (QStringList { u"Öz Gıda TRY ÖDENMEDİ 999/0/999 Mart_Borc=999"_s }));
    // The note of 7 appears under the year it was recorded in, in December.
    EXPECT_EQ(rapor(yil(2025), kSenet, T::Kayit, tumu), (QStringList { u"Öz Gıda TRY ÖDENMEDİ 7/0/7 Aralik_Borc=7"_s }));
}

TEST_F(CekSenetAylikRaporTest, DurumParaBirimiVeAramaSuzgecleri)
{
    using O = TAylikOdemeSecimi;
    // All rows of this test share their dates, so differences between the results come from state,
    // currency and search text alone.
    const QDateTime kayit(QDate(2026, 2, 2), QTime(10, 0));
    const QDateTime vade(QDate(2026, 7, 1), QTime(0, 0));
    senet(oz, 1, 10, kayit, vade);
    senet(oz, 1, 20, kayit, vade, { { u"ODEMEKODU"_s, 2 }, { u"ODEMETARIHI"_s, kayit } });
    // Endorsed and without a payment date; it can still be found because the test selects by due
    // date.
    senet(oz, 1, 30, kayit, vade, { { u"ODEMEKODU"_s, 10 } });
    senet(oz, 1, 5, kayit, vade, { { u"PARABIRIMID"_s, u"USD"_s } });
    senet(ak, 0, 11, kayit, vade, { { u"ODEMEKODU"_s, 3 }, { u"ODEMETARIHI"_s, kayit } });
    senet(on, 0, 12, kayit, vade);

    struct Durum {
        O odeme;
        QStringList satirlar;
    };
    // The cash case expects no line, as no row here has payment code 1.
    const Durum durumlar[] = {
        // Only "TÜMÜ" takes the endorsed rows in: one line per account, currency and state.
        { O::Tumu,
            { u"Ak_Yapı % TRY POS 11/0/11 Temmuz_Borc=11"_s, u"O'Neil Tic. TRY ÖDENMEDİ 12/0/12 Temmuz_Borc=12"_s,
                u"Öz Gıda TRY ÖDENMEDİ 0/10/-10 Temmuz_Alacak=10"_s, u"Öz Gıda TRY BANKA 0/20/-20 Temmuz_Alacak=20"_s,
                u"Öz Gıda TRY CİRO 0/30/-30 Temmuz_Alacak=30"_s, u"Öz Gıda USD ÖDENMEDİ 0/5/-5 Temmuz_Alacak=5"_s } },
        { O::Odenmedi,
            { u"O'Neil Tic. TRY ÖDENMEDİ 12/0/12 Temmuz_Borc=12"_s, u"Öz Gıda TRY ÖDENMEDİ 0/10/-10 Temmuz_Alacak=10"_s,
                u"Öz Gıda USD ÖDENMEDİ 0/5/-5 Temmuz_Alacak=5"_s } },
        { O::Kasa, {} },
        { O::Banka, { u"Öz Gıda TRY BANKA 0/20/-20 Temmuz_Alacak=20"_s } },
        { O::Pos, { u"Ak_Yapı % TRY POS 11/0/11 Temmuz_Borc=11"_s } },
    };
    for (const Durum& d : durumlar) {
        QStringList satirlar = rapor(yil(2026), kSenet, TAylikTarihKriteri::Vade, d.odeme);
        // Both sides are sorted before comparing, since the order of the lines is not what this
        // test is about.
        std::sort(satirlar.begin(), satirlar.end());
        QStringList beklenen = d.satirlar;
        std::sort(beklenen.begin(), beklenen.end());
        EXPECT_EQ(satirlar, beklenen) << int(d.odeme);
    }

    // One currency; typed quotes and wildcards find only themselves.
    AylikRaporArama a = yil(2026);
    a.paraBirimi = u"USD"_s;
    EXPECT_EQ(rapor(a, kSenet, TAylikTarihKriteri::Vade, O::Tumu),
        (QStringList { u"Öz Gıda USD ÖDENMEDİ 0/5/-5 Temmuz_Alacak=5"_s }));
    a.paraBirimi = u"-"_s;
    // As LIKE wildcards "_" and "%" would match every account here. Taken literally, each occurs
    // only in "Ak_Yapı %", which has one row, and the quote only in "O'Neil Tic.".
    for (const auto& [metin, unvan] : { std::pair { u"_"_s, u"Ak_Yapı %"_s }, std::pair { u"%"_s, u"Ak_Yapı %"_s },
             std::pair { u"'"_s, u"O'Neil Tic."_s } }) {
        a.aramaMetni = metin;
        const QStringList r = rapor(a, kSenet, TAylikTarihKriteri::Vade, O::Tumu);
        // Stops the test here when there is no line, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(r.size(), 1) << metin.toStdString();
        EXPECT_TRUE(r.first().startsWith(unvan)) << r.first().toStdString();
    }
}

// ---- the window

class CekSenetAylikPencereTest : public CekSenetAylikRaporTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        CekSenetAylikRaporTest::SetUp();
        ornekSirketAc();
        // The amount format is a program-wide setting. It is fixed so that texts such as
        // "1.234,50" can be compared, and the old value is kept for TearDown.
        m_format = Ayarlar().EdtSayiFormatTutar;
        Ayarlar().EdtSayiFormatTutar = u"###,###,##0.00"_s;
        // A print ends in this handler instead of a preview window. The year variable is read from
        // the report here, while the report object is at hand.
        onizlemeYakala([this](report::Report& r) { islemYili = r.variable(u"IslemYili"_s); });
    }
    void TearDown() override
    {
        // The form goes first, while the settings and the base class's part that it works with are
        // still in place.
        form.reset();
        Ayarlar().EdtSayiFormatTutar = m_format;
        CekSenetAylikRaporTest::TearDown();
    }
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        // Names the missing control in the test output. The null pointer is still returned, so a
        // caller that uses it directly crashes right after the message.
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    void ac(int tur)
    {
        form = std::make_unique<TfrmCekSenetAylikRapor1>(tur);
        form->fnk_ShowForm();
        // Stops the delayed search that opening the window may have started. The tests run the
        // search themselves by calling the timer's handler, so they do not have to wait.
        form->tmrArama->stop();
        auto* y = c<QComboBox>("lbox_YilSec");
        // The year is picked by its value and not by position, because the list starts with the
        // current year and its order changes over time.
        y->setCurrentIndex(y->findData(2026));
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(form->tmrAramaTimer());
    }

    // With ZELVO_EKRAN_GORUNTUSU set to a folder, the last print is saved there as PDF.
    void pdfKaydet(const QString& ad) const
    {
        // An unset variable gives an empty folder name, and then no file is opened.
        const QString klasor = qEnvironmentVariable("ZELVO_EKRAN_GORUNTUSU");
        QFile dosya(QDir(klasor).filePath(ad));
        if (!klasor.isEmpty() && dosya.open(QIODevice::WriteOnly))
            dosya.write(pdf);
    }

    std::unique_ptr<TfrmCekSenetAylikRapor1> form;
    // Lives as long as the test and has no answers prepared. Each window test ends by checking
    // that it recorded no dialog at all.
    Dialogs::ScriptedAnswers cevap;
    QString islemYili;
    QString m_format;
};

TEST_F(CekSenetAylikPencereTest, SenetEkraniDurumRenkleriTetikleyicilerVeDuzen)
{
    const QDateTime kayit(QDate(2026, 2, 2), QTime(10, 0));
    senet(oz, 0, 1234.5, kayit, QDateTime(QDate(2026, 2, 20), QTime(0, 0)));
    // Endorsed, so the state chosen at start hides it; it appears once all states are shown.
    senet(oz, 0, 50, kayit, QDateTime(QDate(2026, 8, 20), QTime(0, 0)), { { u"ODEMEKODU"_s, 10 } });
    ac(kSenet);
    ui::DataGrid* g = form->grid();
    EXPECT_EQ(form->windowTitle(), u"Aylık Senet Raporu"_s);
    ASSERT_EQ(g->model()->rowCount(), 1); // "ÖDENMEDİ" at start
    // The state column comes first and has a display name as its field name; the totals stand
    // before the months.
    EXPECT_EQ(g->columnFields().mid(0, 9),
        (QStringList { u"ÖDEME DURUMU"_s, u"hsb_Yil"_s, u"JNCr_Unvan"_s, u"PARABIRIMID"_s, u"hsb_ToplamBorc"_s,
            u"hsb_ToplamAlacak"_s, u"hsb_KalanBakiye"_s, u"hsb_Ocak_Borc"_s, u"hsb_Ocak_Alacak"_s }));
    EXPECT_EQ(g->columnCaption(u"hsb_ToplamBorc"_s), u"TOP. BORÇ SENET"_s);
    EXPECT_EQ(g->columnCaption(u"hsb_Subat_Borc"_s), u"ŞUBAT BORC"_s);
    EXPECT_EQ(g->columnCaption(u"hsb_Agustos_Borc"_s), u"AĞUSTOS BORC"_s);
    EXPECT_EQ(g->columnCaption(u"hsb_Mart_Borc"_s), u"MART BORÇ"_s);
    EXPECT_EQ(g->displayText(0, u"ÖDEME DURUMU"_s), u"ÖDENMEDİ"_s);
    EXPECT_EQ(g->displayText(0, u"hsb_Subat_Borc"_s), u"1.234,50"_s);
    // These fields come with the query but must not be visible in the grid.
    for (const QString& f : { u"HSB_TARIH_KRITER"_s, u"CARIID"_s, u"JNCr_Grup_id1"_s, u"JNCr_CariID"_s })
        EXPECT_FALSE(g->columnVisible(f)) << f.toStdString();

    // The year, the currency and the date basis wait; the state starts a search.
    QTimer* t = form->tmrArama;
    c<QComboBox>("lbox_YilSec")->setCurrentIndex(2);
    c<QRadioButton>("rbKayitTarihi")->setChecked(true);
    EXPECT_FALSE(t->isActive());
    c<QRadioButton>("rbOdemeTumu")->setChecked(true);
    // The state button only starts the delayed timer. The new lines arrive when its handler is
    // called further down.
    EXPECT_TRUE(t->isActive());
    // Brings back the year and the date basis changed for the timer checks, so that both notes
    // fall into the result again.
    c<QComboBox>("lbox_YilSec")->setCurrentIndex(c<QComboBox>("lbox_YilSec")->findData(2026));
    c<QRadioButton>("rbVadeTarihi")->setChecked(true);
    ASSERT_TRUE(form->tmrAramaTimer());
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->displayText(1, u"ÖDEME DURUMU"_s), u"CİRO"_s);
    form->resize(1280, 800);
    goruntu(*form, u"senet-aylik-rapor.png"_s);
    // Both prints read the note data set; the state prints as its text.
    for (int i = 0; i < 2; ++i) {
        // The captured text is replaced by each print, so the expectations below look at the print
        // just made.
        form->fnk_Yazdir(i);
        EXPECT_TRUE(metin.contains(u"AYLIK SENET RAPORU"_s)) << metin.toStdString();
        EXPECT_TRUE(metin.contains(u"CİRO"_s)) << metin.toStdString();
        EXPECT_TRUE(metin.contains(u"1.234,50"_s)) << metin.toStdString();
        pdfKaydet(u"senet-aylik-rapor%1.pdf"_s.arg(i + 1));
    }
    EXPECT_EQ(onizlemeSayisi, 2);

    // The layout file is read, never written.
    const QString ini = QDir(AktifDizin.dir_iniFile).filePath(u"senet-aylik-rapor1.ini"_s);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file's bytes before the column width is changed; after closing and reopening the window
    // they must be the same.
    const QByteArray once = f.readAll();
    f.close();
    g->setColumnWidth(u"JNCr_Unvan"_s, 333);
    form->close();
    form->fnk_ShowForm();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), once);
    // The form object is reused, so this also shows that opening the window sets the column widths
    // again and does not keep the changed one.
    EXPECT_NE(g->columnWidth(u"JNCr_Unvan"_s), 333);

    TEkranKaydi k;
    // One call registers both screens, notes and cheques.
    fnk_CekSenetAylikRaporKaydet(k);
    EXPECT_TRUE(k.frmSenetAylikRapor1.hazir());
    EXPECT_TRUE(k.frmCekAylikRapor1.hazir());
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
}

TEST_F(CekSenetAylikPencereTest, CekEkraniIkiBaskisiKendiSablonuVeVerisiyle)
{
    const QDateTime kayit(QDate(2026, 2, 2), QTime(10, 0));
    senet(oz, 1, 2500, kayit, QDateTime(QDate(2026, 3, 9), QTime(0, 0)), {}, kCek);
    // A note with the same account and dates as the cheque. Its 999 must appear neither in the
    // grid nor in the prints.
    senet(oz, 1, 999, kayit, QDateTime(QDate(2026, 3, 9), QTime(0, 0)));
    ac(kCek);
    ui::DataGrid* g = form->grid();
    EXPECT_EQ(form->windowTitle(), u"Aylık Çek Raporu"_s);
    EXPECT_EQ(g->columnCaption(u"hsb_ToplamBorc"_s), u"TOP. VERİLEN ÇEK (b)"_s);
    EXPECT_EQ(g->columnCaption(u"hsb_ToplamAlacak"_s), u"TOP. ALINAN ÇEK (A)"_s);
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_EQ(g->displayText(0, u"hsb_Mart_Alacak"_s), u"2.500,00"_s);
    form->resize(1280, 800);
    goruntu(*form, u"cek-aylik-rapor.png"_s);

    // The prints are started through the menu's own actions, which also tests that each entry is
    // tied to its template.
    const QList<QAction*> menu = form->popYazdir->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu.at(0)->text(), u"1. Çek Aylık Raporu"_s);
    EXPECT_EQ(menu.at(1)->text(), u"2. Çek Aylık Raporu"_s);
    for (QAction* a : menu) {
        a->trigger();
        // The count has already gone up when trigger() returns, so the two files are numbered 1
        // and 2.
        pdfKaydet(u"cek-aylik-rapor%1.pdf"_s.arg(onizlemeSayisi));
        // The variable arrives as quoted text with a blank after the year; the printed page shows
        // it without the quotes, as the check below expects.
        EXPECT_EQ(islemYili, u"'2026 '"_s);
        EXPECT_TRUE(metin.contains(u"AYLIK ÇEK RAPORU"_s)) << metin.toStdString();
        EXPECT_TRUE(metin.contains(u"İşlem Yılı: 2026"_s)) << metin.toStdString();
        EXPECT_TRUE(metin.contains(u"2.500,00"_s)) << metin.toStdString();
        EXPECT_FALSE(metin.contains(u"999"_s)) << metin.toStdString();
    }
    EXPECT_EQ(onizlemeSayisi, 2);
    // The second is the year summary with the cheque captions.
    EXPECT_TRUE(metin.contains(u"TOP. ALINAN ÇEK"_s)) << metin.toStdString();
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u"\n"_s).toStdString();
}
