// All salary movements on a small company: the newest rows first up to the chosen count, the rows
// of deleted and retired persons, the side, payment, text, currency and whole-day range filters,
// the running balance per currency with owed salary in the credit half, edit and delete through
// the movement router, the person's card, and the two prints.
#include "PersonelDbTest.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/Dialogs.h"
#include "personel/PersonelGiris.h"
#include "personel/PersonelHareket_TopluU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "support/OnizlemeYakala.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Fixture for the list of all salary rows. Two working persons exist before the form is built, and
// a test adds its movements and then calls goster(), which opens the list and runs the first
// search. After changing a filter, a test calls tmrAramaTimer() again to get new rows.
class PersonelHareketTopluTest : public PersonelDbTest {
protected:
    void SetUp() override
    {
        PersonelDbTest::SetUp();
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
        // Both entry tables are reached by reference and outlive a test, so copies are kept here.
        // A test may then replace single entries, and TearDown() puts the whole tables back.
        m_editorler = HareketEditorleri();
        m_giris = PersonelGirisleri();
        ayse = persKart(u"Ayşe Demir"_s);
        can = persKart(u"Can Yıldız"_s);
        form = std::make_unique<TfrmPersonelHareket_Toplu>();
    }
    void TearDown() override
    {
        // The form goes first, while the entry tables and the connection it was built on are still
        // in place; the base class tears down last.
        form.reset();
        HareketEditorleri() = m_editorler;
        PersonelGirisleri() = m_giris;
        PersonelDbTest::TearDown();
    }

    // A missing widget is reported by its name, but the null pointer is still returned: EXPECT_NE
    // does not stop the test, so the caller's next use of it would crash right after the message.
    template <typename T> T* c(const char* ad) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(ad));
        EXPECT_NE(w, nullptr) << ad;
        return w;
    }
    ui::DataGrid* grid() const { return c<ui::DataGrid>("DBGCxPersHareket"); }
    // FormShow() only starts the search timer. The check proves that it did, and the handler is
    // then called directly, so no test has to wait for the event loop.
    void goster()
    {
        form->FormShow();
        EXPECT_TRUE(form->tmrArama->isActive());
        form->tmrAramaTimer();
    }
    // Ids in the grid's row order, so comparing with a list checks the sorting as well as which
    // rows are shown.
    QList<int> idler() const
    {
        QList<int> out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->value(r, u"CARIHAREKETID"_s).toInt();
        return out;
    }
    // One string per row, with the fields as the grid formats them and joined by "|". Expected
    // values therefore carry the shown form, such as "1.200,50", not the stored number.
    QStringList metinler(const QStringList& alanlar) const
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r) {
            QStringList s;
            for (const QString& f : alanlar)
                s << grid()->displayText(r, f);
            out << s.join(u'|');
        }
        return out;
    }
    // The id at the dataset's current record, which tells whether a command came back to the row
    // it started from.
    int aktifId() const { return form->ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger(); }

    std::unique_ptr<TfrmPersonelHareket_Toplu> form;
    int ayse = 0, can = 0;

private:
    THareketEditorleri m_editorler;
    TPersonelGirisleri m_giris;
};

TEST_F(PersonelHareketTopluTest, NewestSalaryRowsOfEveryPersonUpToTheCount)
{
    // 103 accruals, one a day from 1 January to 13 April 2026, in turn for the two persons.
    // Prepending each id leaves the newest first, the order the list should show.
    QList<int> beklenen;
    {
        db::Transaction t(conn());
        for (int i = 0; i < 103; ++i)
            beklenen.prepend(maasTahakkuk(i % 2 ? ayse : can, 10 + i, QDate(2026, 1, 1).addDays(i)));
        t.commit();
    }
    const int emekli = persKart(u"Emekli"_s, { { u"ESKICARI"_s, true } });
    const int silinen = persKart(u"Silinen"_s, { { u"SILINDI"_s, true } });
    const int emekliSatiri = maasOdeme(emekli, 5, QDate(2026, 9, 2));
    const int silinenSatiri = maasOdeme(silinen, 5, QDate(2026, 9, 1));
    // This deleted row and the kind 0 row below it carry the latest dates of all, so either would
    // head the list if its filter failed.
    maasOdeme(ayse, 9, QDate(2026, 9, 3), 1, { { u"SILINDI"_s, true } });
    hareketEkle({ { u"CARIID"_s, ayse }, { u"HAREKETTURKODU"_s, 0 }, { u"BORC"_s, 1 },
        { u"TARIH"_s, QDate(2026, 9, 4) } });
    goster();
    // The untouched count gives 100 rows: the two September payments and the 98 newest accruals.
    // The five oldest accruals fall off the end.
    EXPECT_EQ(idler(), (QList<int> { emekliSatiri, silinenSatiri } + beklenen.mid(0, 98)));
    c<QSpinBox>("edt_SonucSayisi")->setValue(3);
    form->tmrAramaTimer();
    EXPECT_EQ(idler(), (QList<int> { emekliSatiri, silinenSatiri, beklenen.first() }));
}

TEST_F(PersonelHareketTopluTest, FiltersNarrowTheRows)
{
    const int tahakkuk = maasTahakkuk(ayse, 1000, QDate(2026, 3, 1), { { u"ACIKLAMA"_s, u"MART AYI MAAŞ"_s } });
    // The helper takes a plain QDate, so the time of day comes in through ek, whose TARIH replaces
    // the one built from the argument.
    const int kasa = maasOdeme(ayse, 400, QDate(2026, 3, 31), 1,
        { { u"ACIKLAMA"_s, u"Kasa %10 avans"_s }, { u"EVRAKNO"_s, u"P-7"_s },
            { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(17, 45)) } });
    // Can's row has the other person's name in its description. The name search must leave it out,
    // and with both boxes ticked it fails on the name while Ayşe's rows fail on the description.
    // Its date, 1 April, is one day past the range.
    const int banka = maasOdeme(can, 300, QDate(2026, 4, 1), 2, { { u"ACIKLAMA"_s, u"Banka Ayşe"_s } });
    const int pos = maasOdeme(can, 20, QDate(2026, 2, 28), 3, { { u"PARABIRIMID"_s, u"USD"_s } });
    goster();

    // islem and odeme are radio positions, 0 meaning no filter. An odeme position is ODEMEKODU
    // plus one: 1 finds accruals (code 0), 4 the card terminal (code 3). A pb of "-" leaves the
    // currency open, and idler holds the expected rows, newest first.
    const struct {
        const char* ad;
        int islem, odeme;
        QString metin;
        bool unvan, aciklama, evrak;
        QString pb;
        bool tarih;
        QList<int> idler;
    } durumlar[] = {
        { "all", 0, 0, {}, true, false, false, u"-"_s, false, { banka, kasa, tahakkuk, pos } },
        { "payments", 1, 0, {}, true, false, false, u"-"_s, false, { banka, kasa, pos } },
        { "accruals", 2, 0, {}, true, false, false, u"-"_s, false, { tahakkuk } },
        { "accrual kind", 0, 1, {}, true, false, false, u"-"_s, false, { tahakkuk } },
        { "cash", 0, 2, {}, true, false, false, u"-"_s, false, { kasa } },
        { "bank", 0, 3, {}, true, false, false, u"-"_s, false, { banka } },
        { "terminal", 0, 4, {}, true, false, false, u"-"_s, false, { pos } },
        { "name", 0, 0, u"ayşe"_s, true, false, false, u"-"_s, false, { kasa, tahakkuk } },
        // Both ticked: the text must be in the name and in the description.
        { "name and text", 0, 0, u"Ayşe"_s, true, true, false, u"-"_s, false, {} },
        { "literal %", 0, 0, u"%10"_s, false, true, false, u"-"_s, false, { kasa } },
        { "number", 0, 0, u"P-7"_s, false, false, true, u"-"_s, false, { kasa } },
        { "currency", 0, 0, {}, true, false, false, u"USD"_s, false, { pos } },
        // March as whole days: the evening of the 31st counts.
        { "range", 0, 0, {}, true, false, false, u"-"_s, true, { kasa, tahakkuk } },
    };
    QComboBox* pb = c<QComboBox>("lbox_parabirimlist");
    // Without this entry findData() would give -1 and the currency case would select nothing.
    if (pb->findData(u"USD"_s) < 0)
        pb->addItem(u"USD"_s, u"USD"_s);
    // The dates are set once and stay set; only the group's tick makes them count, as the "all"
    // case shows by listing rows from February and April.
    c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2026, 3, 1));
    c<ui::DateEdit>("EdtBitisTarih")->setDate(QDate(2026, 3, 31));
    // Each pass sets every control, so no filter is left over from the case before.
    for (const auto& d : durumlar) {
        c<ui::RadioGroup>("RDIslemTuru")->setItemIndex(d.islem);
        c<ui::RadioGroup>("RDOdemeSekli")->setItemIndex(d.odeme);
        c<QLineEdit>("EdtAraBul")->setText(d.metin);
        c<QCheckBox>("cbCariUnvanAra")->setChecked(d.unvan);
        c<QCheckBox>("cbAciklamaAra")->setChecked(d.aciklama);
        c<QCheckBox>("cbEvrakNoAra")->setChecked(d.evrak);
        pb->setCurrentIndex(pb->findData(d.pb));
        c<QGroupBox>("CBFiltreKayitTarih")->setChecked(d.tarih);
        form->tmrAramaTimer();
        EXPECT_EQ(idler(), d.idler) << d.ad;
    }
}

TEST_F(PersonelHareketTopluTest, RunningBalancePerCurrencyPutsOwedSalaryInTheCreditHalf)
{
    // The currencies alternate by date, so a total shared between them would show at once: the
    // second row would read -1.100,50 instead of -1.200,50.
    maasTahakkuk(ayse, 1000, QDate(2026, 3, 1));
    maasOdeme(can, 30, QDate(2026, 3, 2), 1, { { u"PARABIRIMID"_s, u"USD"_s } });
    maasOdeme(ayse, 1200.5, QDate(2026, 3, 3));
    maasTahakkuk(can, 100, QDate(2026, 3, 4), { { u"PARABIRIMID"_s, u"USD"_s } });
    goster();
    // Newest first; each currency runs its own total down the list, accrued less paid.
    EXPECT_EQ(metinler({ u"İŞLEM TÜRÜ"_s, u"PARABIRIMID"_s, u"ALACAK"_s, u"BORC"_s, u"BAKİYE"_s, u"BORÇ BKY"_s,
                  u"ALACAK BKY"_s }),
        (QStringList { u"TAHAKKUK|USD|100,00|0,00|100,00|0,00|100,00"_s,
            u"ÖDEME|TRY|0,00|1.200,50|-1.200,50|1.200,50|0,00"_s, u"ÖDEME|USD|0,00|30,00|70,00|0,00|70,00"_s,
            u"TAHAKKUK|TRY|1.000,00|0,00|-200,50|200,50|0,00"_s }));
    EXPECT_EQ(grid()->columnCaption(u"ALACAK"_s), u"MAAŞ /PRİM"_s);
    EXPECT_EQ(grid()->columnCaption(u"BORC"_s), u"ÖDEME"_s);
}

TEST_F(PersonelHareketTopluTest, EditDeleteAndCardComeBackToTheRow)
{
    // The older row is listed second, so finding it current after a command cannot come from the
    // list merely standing on its first row.
    const int eski = maasTahakkuk(ayse, 1000, QDate(2026, 3, 1));
    const int yeni = maasOdeme(can, 100, QDate(2026, 3, 5));
    goster();
    QStringList cagrilar;
    HareketEditorleri().frmPers_MaasOdeme = [&](int h, int cari, tfFormAcIT mod) {
        cagrilar << u"maaş %1 %2 %3"_s.arg(h).arg(cari).arg(int(mod));
        conn().exec(u"UPDATE "_s + tablo() + u" SET ACIKLAMA='düzeltildi' WHERE CARIHAREKETID=?"_s, { h });
    };
    PersonelGirisleri().fnk_PersKartShowForm = [&](int id, tfFormAcIT mod) {
        cagrilar << u"kart %1 %2"_s.arg(id).arg(int(mod));
        return tfCariInfo {};
    };
    ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, eski));
    c<QToolButton>("btnDuzelt")->click();
    EXPECT_EQ(aktifId(), eski);
    EXPECT_EQ(form->ADOHareketCH.fieldByName(u"ACIKLAMA"_s)->asString(), u"düzeltildi"_s);
    form->mnCariKartClick();
    EXPECT_EQ(aktifId(), eski);
    EXPECT_EQ(cagrilar,
        (QStringList { u"maaş %1 %2 %3"_s.arg(eski).arg(ayse).arg(int(faitDuzelt)),
            u"kart %1 %2"_s.arg(ayse).arg(int(faitDuzelt)) }));

    // "Hayır" keeps the row, "Evet" deletes it.
    for (const int cevapKodu : { Dialogs::mrNo, Dialogs::mrYes }) {
        // A fresh script per pass, so texts() holds just this pass's question. "Hayır" has to come
        // first, because the second pass must still find the row.
        Dialogs::ScriptedAnswers cevap { cevapKodu };
        ASSERT_TRUE(form->ADOHareketCH.locate(u"CARIHAREKETID"_s, eski));
        c<QToolButton>("btnKayitSil")->click();
        EXPECT_EQ(cevap.texts(), QStringList { u"PERSONEL HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?."_s });
        EXPECT_EQ(silindi(eski), cevapKodu == Dialogs::mrYes) << cevapKodu;
    }
    EXPECT_EQ(idler(), QList<int> { yeni });
}

class PersonelHareketTopluYazdirTest : public PersonelHareketTopluTest, protected OnizlemeYakalayan {
protected:
    void SetUp() override
    {
        PersonelHareketTopluTest::SetUp();
        ornekSirketAc();
        // Runs for each captured preview and clears the list first, so degiskenler describes the
        // latest print alone.
        onizlemeYakala([this](report::Report& r) {
            degiskenler.clear();
            for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
                degiskenler << v + u"="_s + r.variable(v);
        });
    }
    QStringList degiskenler;
};

TEST_F(PersonelHareketTopluYazdirTest, BothTemplatesPrintTheRowsAndTheRangeOnlyWhenTicked)
{
    maasTahakkuk(ayse, 2500, QDate(2026, 3, 1), { { u"ACIKLAMA"_s, u"MART AYI MAAŞ TAHAKKUKU"_s } });
    maasOdeme(ayse, 1000, QDate(2026, 3, 10), 1, { { u"ACIKLAMA"_s, u"Avans"_s } });
    maasOdeme(can, 75, QDate(2026, 3, 11), 1, { { u"PARABIRIMID"_s, u"EUR"_s } });
    goster();
    for (const auto& [baslik, sablon] : TfrmPersonelHareket_Toplu::yazdirSablonlari()) {
        SCOPED_TRACE(sablon.toStdString());
        const int once = onizlemeSayisi;
        form->fnk_Yazdir(sablon);
        // Stops here if no new preview came, since metin would still hold the text of the template
        // before.
        ASSERT_EQ(onizlemeSayisi, once + 1);
        for (const QString& beklenen :
            { u"Örnek Gıda Ticaret Ltd. Şti."_s, u"Ayşe Demir"_s, u"Can Yıldız"_s, u"2.500,00"_s, u"1.000,00"_s,
                u"75,00"_s })
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << "\n" << metin.toStdString();
        EXPECT_EQ(degiskenler, (QStringList { u"TarihFiltreOK="_s, u"TarihBasla="_s, u"TarihBitis="_s }));
        if (qEnvironmentVariableIsSet("PERSONEL_TOPLU_PDF")) {
            // The variable's value is a plain prefix joined to the template's base name, so a
            // folder has to end with its separator.
            QFile f(qEnvironmentVariable("PERSONEL_TOPLU_PDF") + QFileInfo(sablon).baseName() + u".pdf"_s);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(pdf);
        }
    }
    c<QGroupBox>("CBFiltreKayitTarih")->setChecked(true);
    c<ui::DateEdit>("EDTBaslaTarih")->setDate(QDate(2026, 3, 1));
    c<ui::DateEdit>("EdtBitisTarih")->setDate(QDate(2026, 3, 31));
    // The search runs again before printing so that the range is applied to the rows. All three
    // movements lie in March, so the TRY balance is still 2.500 less 1.000.
    form->tmrAramaTimer();
    form->fnk_Yazdir(TfrmPersonelHareket_Toplu::yazdirSablonlari().first().second);
    // The values are quoted, and the space after each date is part of the expected text.
    EXPECT_EQ(degiskenler,
        (QStringList { u"TarihFiltreOK='OK'"_s, u"TarihBasla='01.03.2026 '"_s, u"TarihBitis='31.03.2026 '"_s }));
    // A balance of the accruals less the payments.
    EXPECT_TRUE(metin.contains(u"1.500,00"_s)) << metin.toStdString();
}

} // namespace
