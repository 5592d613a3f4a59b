// The invoice list on a small company: the search over the ticked fields with VE/VEYA and the find
// panel, the group, the return mode, typed quotes, the whole-day range, the e-document checks,
// the status of one and of all rows with the integrator replaced, the print's date variables and
// the detailed print's lines.
#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/fatura/FaturaListeU.h"
#include "cari/CariTestSupport.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Puts a few invoices into the test database and checks the list through its rule functions or
// through the window's named widgets. A search goes from a TFaturaListeArama through
// fnk_FaturaListeAc into a dataset whose fields fnk_FaturaListeAlanlariKur has set up first. The
// same call can hand out its query, from which the detailed print reads the lines. The status
// tests put their own functions into EDonusumGirisleri() and record which documents are asked
// about, while the print test catches the preview and reads the text of the PDF.
template <typename T> T* c(const QWidget& w, const char* ad)
{
    T* x = w.findChild<T*>(QString::fromLatin1(ad));
    EXPECT_NE(x, nullptr) << ad;
    return x;
}
ui::DataGrid* grid(const QWidget& w)
{
    return c<ui::DataGrid>(w, "DBGCxFaturaList");
}

// Supplies the rows and the searches. The helpers fill in defaults, so a test names just the
// columns that matter to it.
class FaturaListeTest : public CariDbTest {
protected:
    // Adds an account card and returns its id; group 0 stands for no group.
    static int cari(const QString& unvan, int grup = 0, const QString& kod = {})
    {
        return satirEkle(AktifTabloOnEki + u"ChKart"_s,
            { { u"UNVAN"_s, unvan }, { u"GRUP_ID1"_s, grup }, { u"CHKODUTXT"_s, kod }, { u"CARIHESAPTURID"_s, 0 } });
    }

    // A live sales invoice of kind 2 unless the columns say otherwise; its id.
    static int fatura(const QString& no, const QVariantMap& diger = {})
    {
        QVariantMap k { { u"EVRAKNO"_s, no }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 },
            { u"TARIH"_s, QDateTime(QDate(2026, 3, 10), QTime(0, 0)) }, { u"UNVAN"_s, u"Firma "_s + no } };
        // Columns given by the test replace the defaults key by key, so a test can turn the row
        // into a purchase, a return or a deleted invoice.
        for (auto it = diger.begin(); it != diger.end(); ++it)
            k[it.key()] = it.value();
        return satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s, k);
    }

    // The numbers a search lists, in its order.
    static QStringList ara(const TFaturaListeArama& a)
    {
        // The fields have to be set up before the dataset is opened. A failed search is reported
        // and then gives an empty list, since ASSERT cannot be used in a function that returns a
        // value.
        db::Dataset d;
        fnk_FaturaListeAlanlariKur(d);
        EXPECT_TRUE(fnk_FaturaListeAc(d, a));
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, d.fieldIndex(u"EVRAKNO"_s)).toString();
        return out;
    }

    // A search for one text over the given field keys; baglac says whether all of the fields must
    // contain it or one is enough.
    static TFaturaListeArama metinle(const QString& metin, const QStringList& alanlar, const QString& baglac = u"AND"_s)
    {
        TFaturaListeArama a;
        a.metin = metin;
        a.alanlar = alanlar;
        a.baglac = baglac;
        return a;
    }

    // Reads a value back from the table and not from the list. ad may be an SQL expression; a
    // missing row gives an empty text, as NULL does.
    static QString kolon(int id, const QString& ad)
    {
        auto st = conn().query(
            u"SELECT "_s + ad + u" FROM "_s + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s, { id });
        return st->next() ? st->value(0).toString() : QString();
    }
};

TEST_F(FaturaListeTest, NumberSearchReadsOnlyMatchingLiveSalesInvoicesNewestFirst)
{
    // A120 and B012 are the only two that fit. Each of the others breaks one condition: no "12",
    // deleted, a purchase, another HAREKETTURKODU, a return.
    fatura(u"A120"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 1), QTime(0, 0)) } });
    fatura(u"B012"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 5), QTime(0, 0)) } });
    fatura(u"C999"_s);
    fatura(u"D123"_s, { { u"SILINDI"_s, 1 } });
    fatura(u"P120"_s, { { u"ISLEMKODU"_s, 1 } });
    fatura(u"R12"_s, { { u"HAREKETTURKODU"_s, 6 } });
    fatura(u"I12"_s, { { u"IADEFATURASI"_s, 1 } });

    // B012 of 5 March stands before A120 of 1 March although it was added later and sorts behind
    // it by name: the date decides.
    EXPECT_EQ(ara(metinle(u"12"_s, { u"faturaNo"_s })), (QStringList { u"B012"_s, u"A120"_s }));

    TFaturaListeArama alis = metinle(u"12"_s, { u"faturaNo"_s });
    alis.islemKodu = 1;
    EXPECT_EQ(ara(alis), QStringList { u"P120"_s });
    // The kind stays at its default and the return flag alone changes the result, so returns and
    // ordinary invoices are never listed together here.
    TFaturaListeArama iade = metinle(u"12"_s, { u"faturaNo"_s });
    iade.iade = true;
    EXPECT_EQ(ara(iade), QStringList { u"I12"_s });
}

TEST_F(FaturaListeTest, TypedTextIsMatchedLiterally)
{
    fatura(u"X'1"_s);
    fatura(u"Y%2"_s);
    fatura(u"Z_3"_s);
    fatura(u"W4"_s);
    // The first two texts would list everything if they reached the SQL as code. "%" and "_" would
    // match all four numbers as LIKE wildcards, but must find only the number that contains the
    // character.
    const struct {
        QString metin;
        QStringList beklenen;
    } durumlar[] = {
        { u"' or '1'='1"_s, {} },
        { u"x' OR 1=1 --"_s, {} },
        { u"'"_s, { u"X'1"_s } },
        { u"%"_s, { u"Y%2"_s } },
        { u"_"_s, { u"Z_3"_s } },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ara(metinle(d.metin, { u"faturaNo"_s })), d.beklenen) << d.metin.toStdString();
}

TEST_F(FaturaListeTest, AndNeedsBothColumnsOrEither)
{
    // One invoice for each case: both fields match, the number alone, the name alone, neither.
    fatura(u"AB-1"_s, { { u"UNVAN"_s, u"AB Ltd"_s } });
    fatura(u"AB-2"_s, { { u"UNVAN"_s, u"Kaya"_s } });
    fatura(u"CD-3"_s, { { u"UNVAN"_s, u"AB Market"_s } });
    fatura(u"CD-4"_s, { { u"UNVAN"_s, u"Yıldız"_s } });
    const QStringList alanlar { u"faturaNo"_s, u"Unvan"_s };

    QStringList ve = ara(metinle(u"AB"_s, alanlar, u"AND"_s));
    QStringList veya = ara(metinle(u"AB"_s, alanlar, u"OR"_s));
    // The four share one date, so their order is not what is tested and both lists are sorted
    // first.
    ve.sort();
    veya.sort();
    EXPECT_EQ(ve, QStringList { u"AB-1"_s });
    EXPECT_EQ(veya, (QStringList { u"AB-1"_s, u"AB-2"_s, u"CD-3"_s }));
}

TEST_F(FaturaListeTest, AccountFieldsAndGroupGoThroughTheJoin)
{
    const int g5 = cari(u"Grup Beş"_s, 5, u"C-005"_s);
    const int g0 = cari(u"Grupsuz"_s, 0, u"C-000"_s);
    fatura(u"F1"_s, { { u"CARIID"_s, g5 } });
    fatura(u"F2"_s, { { u"CARIID"_s, g0 } });
    fatura(u"F3"_s); // no account card

    // A search without text and with no group chosen takes every sales invoice, including F3,
    // which has no card. The join to the cards must not drop such rows.
    TFaturaListeArama a;
    QStringList hepsi = ara(a);
    hepsi.sort();
    EXPECT_EQ(hepsi, (QStringList { u"F1"_s, u"F2"_s, u"F3"_s }));
    a.grupId = 5;
    EXPECT_EQ(ara(a), QStringList { u"F1"_s });
    // The account code is a column of the card and not of the invoice, so this finds F2 through
    // the join alone.
    EXPECT_EQ(ara(metinle(u"C-000"_s, { u"ChKodu"_s })), QStringList { u"F2"_s });
}

TEST_F(FaturaListeTest, RecordDateRangeTakesWholeDays)
{
    // The four dates sit around both ends of the range: one hour before it, its first moment, the
    // afternoon of its last day and the midnight after it.
    fatura(u"SUBAT"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 2, 28), QTime(23, 0)) } });
    fatura(u"ILK"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 1), QTime(0, 0)) } });
    fatura(u"SON"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 3, 31), QTime(17, 30)) } });
    fatura(u"NISAN"_s, { { u"TARIH"_s, QDateTime(QDate(2026, 4, 1), QTime(0, 0)) } });
    TFaturaListeArama a;
    // The last day counts to its end, so SON at 17:30 on 31 March is in, while NISAN at 00:00 on 1
    // April is out. Comparing with the bare end date would lose SON.
    a.kayitTarihi = { true, QDate(2026, 3, 1), QDate(2026, 3, 31) };
    EXPECT_EQ(ara(a), (QStringList { u"SON"_s, u"ILK"_s }));
}

TEST_F(FaturaListeTest, ReturnModeCaptionsAndKindText)
{
    // The place in the list is the kind code, so the first entry belongs to 0 and the second to 1.
    EXPECT_EQ(fnk_FaturaListeIslemleri(false), (QStringList { u"SATIŞ FATURASI"_s, u"ALIŞ FATURASI"_s }));
    EXPECT_EQ(fnk_FaturaListeIslemleri(true), (QStringList { u"ALIŞ İADE FATURASI"_s, u"SATIŞ İADE FATURASI"_s }));
    const struct {
        int islem;
        bool iade;
        QString metin;
    } turler[] = {
        { 0, false, u"SATIŞ FATURASI"_s },
        { 1, false, u"ALIŞ FATURASI"_s },
        { 0, true, u"ALIŞ İADE FATURASI"_s },
        { 1, true, u"SATIŞ İADE FATURASI"_s },
    };
    // The caption for a single row must agree with the entries of the choice above.
    for (const auto& t : turler)
        EXPECT_EQ(fnk_FaturaListeIslemTuru(t.islem, t.iade), t.metin);
}

TEST_F(FaturaListeTest, EDocumentChecksBeforeTheSendingWindow)
{
    // The present moment is passed in, with a time of day, while the invoices are dated at
    // midnight. The result must depend on the days and not on the hours.
    const QDateTime simdi(QDate(2026, 3, 20), QTime(14, 30));
    // Midnight of the day that lies gun days back: 6 gives 14 March.
    const auto gunOnce = [&](int gun) { return QDateTime(simdi.date().addDays(-gun), QTime(0, 0)); };
    const QString vuk = u"VUK Hükümlerine göre 7 günlük fatura kesme sınırını aşıyorsunuz. \r"_s
                        u"Cezai işlemle karşılaşabilirisiniz."_s;
    // ret holds the reason to refuse and uyari the warning that goes with an accepted invoice.
    // Five days back passes quietly and six days back warns. The BEKLE row breaks several rules at
    // once and gets only the answer that the work is already done, so the state is checked first
    // and a refusal carries no warning.
    const struct {
        QString yap;
        QDateTime tarih;
        bool bugunZorunlu;
        QString ret;
        QString uyari;
    } durumlar[] = {
        { {}, gunOnce(5), false, {}, {} },
        { {}, gunOnce(6), false, {}, vuk },
        { {}, gunOnce(10), false, {}, vuk },
        { u"TASLAK"_s, gunOnce(0), false, {}, {} },
        { u"RESEND"_s, gunOnce(0), false, {}, {} },
        { u"TAMAM"_s, gunOnce(0), false, u"Bu fatura işlemi için e-dönüşüm işlemi zaten gerçekleşmiş"_s, {} },
        { u"BEKLE"_s, gunOnce(6), true, u"Bu fatura işlemi için e-dönüşüm işlemi zaten gerçekleşmiş"_s, {} },
        { {}, gunOnce(1), true, u"E-Fatura Tarihi Bugün olmalı"_s, {} },
        { {}, gunOnce(0), true, {}, {} },
    };
    for (const auto& d : durumlar) {
        const TEDonusumOnKontrol k = fnk_EDonusumOnKontrol(d.yap, d.tarih, d.bugunZorunlu, simdi);
        EXPECT_EQ(k.ret, d.ret) << d.yap.toStdString() << " " << d.tarih.toString().toStdString();
        EXPECT_EQ(k.vukUyarisi, d.uyari) << d.tarih.toString().toStdString();
    }
}

// Replaces the integrator by two functions: one gives the status of an ETTN, the other turns its
// code into the state and text that are stored. The entries are global, so the old ones are kept
// and put back.
class FaturaListeEDurumTest : public FaturaListeTest {
protected:
    void SetUp() override
    {
        FaturaListeTest::SetUp();
        m_eski = EDonusumGirisleri();
        // The integrator knows "e-ok" and "e-tirnak"; any other ETTN has no record.
        EDonusumGirisleri().fnkFaturaStatu = [this](const QString& no, const QString& ettn) {
            // Each question is recorded, so a test can also prove that an invoice was not asked
            // about.
            sorulan << ettn;
            // An unknown ETTN keeps the tt_Error that a new status starts with; the two known ones
            // clear it.
            ttFaturaStatus s;
            s.tt_FaturaNo = no;
            s.tt_UUID = ettn;
            if (ettn == u"e-ok"_s || ettn == u"e-tirnak"_s) {
                s.tt_Error = false;
                s.tt_STATUS = ettn == u"e-ok"_s ? u"PACKAGE-PROCESSING"_s : u"REJECTED"_s;
            }
            return s;
        };
        EDonusumGirisleri().fnk_EFaturaDurumTXT = [](const QString& kod) {
            if (kod == u"PACKAGE-PROCESSING"_s)
                return ttStatuText { kod, u"BEKLE"_s, u"Zarflama yapılıyor"_s };
            // The quotes in this text end up in an UPDATE, so they show whether the value gets
            // through unharmed.
            return ttStatuText { kod, u"REDET"_s, u"Alıcı 'red' etti"_s };
        };
    }
    void TearDown() override
    {
        EDonusumGirisleri() = m_eski;
        FaturaListeTest::TearDown();
    }

    QStringList sorulan;
    TEDonusumGirisleri m_eski;
};

TEST_F(FaturaListeEDurumTest, StatusOfAllRowsAsksOnlyOpenEDocumentsAndWritesWhatTheQueryFound)
{
    // Open and known to the integrator, so it is asked about and written.
    const int ok = fatura(u"E1"_s, { { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, u"e-ok"_s } });
    // Already waiting, which still counts as open, and its new text holds quotes.
    const int tirnak = fatura(u"E2"_s,
        { { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, u"e-tirnak"_s }, { u"EFTR_DURUM_YAP"_s, u"BEKLE"_s } });
    // Open, but without a record at the integrator: it must keep TASLAK and cause the one message.
    const int yok = fatura(u"E3"_s,
        { { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, u"e-yok"_s }, { u"EFTR_DURUM_YAP"_s, u"TASLAK"_s } });
    // Finished, so it is walked over without a question.
    const int tamam = fatura(u"E4"_s,
        { { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, u"e-tamam"_s }, { u"EFTR_DURUM_YAP"_s, u"TAMAM"_s } });
    // Has an ETTN but is not marked as an e-document, so it is not asked about either.
    const int kagit = fatura(u"K5"_s, { { u"EFATURA_ETTN"_s, u"e-ok"_s } });
    // The same ETTN on another invoice is not written: the update is by id and ETTN.
    const int baska = fatura(u"K6"_s, { { u"EFATURA_ETTN"_s, u"e-ok"_s }, { u"SILINDI"_s, 1 } });

    db::Dataset liste;
    fnk_FaturaListeAlanlariKur(liste);
    ASSERT_TRUE(fnk_FaturaListeAc(liste, {}));
    // The rows are taken from the list once, and the walk then works on them.
    TEDurumTopluGuncelleme toplu(fnk_EDurumSatirlari(liste));
    QStringList mesajlar;
    // One step handles one row and tells whether to go on; the messages come back through the
    // function passed in.
    while (toplu.adim([&](const QString& m) { mesajlar << m; })) { }

    // All five live invoices are walked over, the skipped ones too, but only E1 and E2 are
    // written. The deleted K6 is not in the list.
    EXPECT_EQ(toplu.islenen(), 5);
    EXPECT_EQ(toplu.guncellenen(), 2);
    sorulan.sort();
    EXPECT_EQ(sorulan, (QStringList { u"e-ok"_s, u"e-tirnak"_s, u"e-yok"_s }));
    EXPECT_EQ(mesajlar,
        QStringList { u"ETTN :e-yok\rFatura No :E3\rnolu faturanın E-Fatura/Arşiv GIB Kaydı Bulunamadı. "_s });
    // Code, state and text are joined into one value, so all three are checked together.
    EXPECT_EQ(kolon(ok, u"EFTR_DURUM_CODE||'|'||EFTR_DURUM_YAP||'|'||EFTR_DURUMACIKLAMA"_s),
        u"PACKAGE-PROCESSING|BEKLE|Zarflama yapılıyor"_s);
    EXPECT_EQ(kolon(tirnak, u"EFTR_DURUMACIKLAMA"_s), u"Alıcı 'red' etti"_s);
    // Without a record the earlier state stays as it is.
    EXPECT_EQ(kolon(yok, u"EFTR_DURUM_YAP"_s), u"TASLAK"_s);
    EXPECT_EQ(kolon(tamam, u"EFTR_DURUM_YAP"_s), u"TAMAM"_s);
    EXPECT_EQ(kolon(kagit, u"EFTR_DURUM_YAP"_s), QString());
    EXPECT_EQ(kolon(baska, u"EFTR_DURUM_YAP"_s), QString());
}

TEST_F(FaturaListeEDurumTest, TheWindowWalksAllRowsWithItsCommandsOffAndRefusesToClose)
{
    for (int i = 0; i < 4; ++i)
        fatura(u"E"_s + QString::number(i), { { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, u"e-ok"_s } });
    // Catches the message that comes when the window refuses to close, so no dialog waits for an
    // answer.
    Dialogs::ScriptedAnswers cevaplar;
    TfrmFaturaListe liste;
    // The walk takes the rows of the list, so a search has to come first.
    liste.fnk_AramaYap();
    ASSERT_EQ(liste.adoFaturaList.recordCount(), 4);

    liste.mnTumEDurumGuncelleClick();
    EXPECT_TRUE(liste.eDurumGuncelleniyor());
    EXPECT_FALSE(c<QWidget>(liste, "pnlAraclar")->isEnabled());
    EXPECT_FALSE(grid(liste)->isEnabled());
    // The window itself is not shown yet, so isVisible() would be false for its children.
    // isVisibleTo() tells whether the panel would appear with it.
    EXPECT_TRUE(c<QWidget>(liste, "pnlBekleme")->isVisibleTo(&liste));
    // Rows deleted meanwhile do not shorten the walk: it goes over the rows it took.
    conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET SILINDI=1 WHERE EVRAKNO='E3'"_s);
    liste.show();
    // close() returns false when the window turns the close event down, and the user gets one
    // message about it.
    EXPECT_FALSE(liste.close());
    EXPECT_EQ(cevaplar.texts().size(), 1u);

    QElapsedTimer t;
    // The walk moves on through the event loop, so the test has to run that loop. The limit of
    // five seconds turns a walk that never ends into a failure instead of a hang.
    t.start();
    while (liste.eDurumGuncelleniyor() && t.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_FALSE(liste.eDurumGuncelleniyor());
    // All four were asked about, E3 too, which was deleted after the walk had taken its rows.
    EXPECT_EQ(sorulan.size(), 4);
    EXPECT_TRUE(c<QWidget>(liste, "pnlAraclar")->isEnabled());
    EXPECT_FALSE(c<QWidget>(liste, "pnlBekleme")->isVisibleTo(&liste));
    EXPECT_EQ(liste.adoFaturaList.recordCount(), 3); // searched again
}

TEST_F(FaturaListeEDurumTest, StopEndsTheWalkBetweenRows)
{
    for (int i = 0; i < 3; ++i)
        fatura(u"E"_s + QString::number(i), { { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, u"e-ok"_s } });
    TfrmFaturaListe liste;
    liste.fnk_AramaYap();
    liste.mnTumEDurumGuncelleClick();
    // Stopped before the event loop has run once. As the steps run from that loop, not even the
    // first row may be asked about.
    liste.btnDurdurClick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(liste.eDurumGuncelleniyor());
    EXPECT_TRUE(sorulan.isEmpty());
}

TEST_F(FaturaListeTest, FormSearchHandsTextWithoutFieldsToTheFindPanel)
{
    fatura(u"A120"_s);
    fatura(u"B999"_s);
    TfrmFaturaListe liste;
    // With its fields ticked the search goes to the database, finds A120 alone and leaves the find
    // panel empty.
    c<QLineEdit>(liste, "EdtAraBul")->setText(u"12"_s);
    liste.fnk_AramaYap();
    EXPECT_EQ(liste.adoFaturaList.recordCount(), 1);
    EXPECT_EQ(grid(liste)->findText(), QString());
    // The invoices have no amount, and the footer must still show a formatted zero.
    EXPECT_EQ(grid(liste)->footerText(u"CALC_NETTUTAR"_s), u"0,00"_s);

    // Without a ticked field there is no column to search in, so the same text has to go to the
    // grid's find panel.
    for (QAction* a : c<QToolButton>(liste, "cbara_alanlist")->menu()->actions())
        a->setChecked(false);
    liste.fnk_AramaYap();
    // Both rows were read; the find panel shows the one with "12".
    EXPECT_EQ(grid(liste)->findText(), u"12"_s);
    EXPECT_EQ(liste.adoFaturaList.recordCount(), 1);
    // The count follows the find panel: clearing it brings the second row back without a new
    // search.
    grid(liste)->setFindText(QString());
    EXPECT_EQ(liste.adoFaturaList.recordCount(), 2);
    EXPECT_EQ(c<QToolButton>(liste, "cbara_alanlist")->text(), u"Arama Alanı seçin"_s);
}

TEST_F(FaturaListeTest, ShowFormSetsTheReturnModeAndItsCaptions)
{
    fatura(u"S1"_s);
    fatura(u"I1"_s, { { u"IADEFATURASI"_s, 1 } });
    TfrmFaturaListe liste;
    // Opens the list for kind 0 in return mode, so only I1 may be found.
    liste.fnk_ShowForm(0, true);
    liste.fnk_AramaYap();
    EXPECT_EQ(liste.windowTitle(), u"İade Faturaları"_s);
    EXPECT_EQ(c<QRadioButton>(liste, "rdIslemTuru0")->text(), u"ALIŞ İADE FATURASI"_s);
    EXPECT_EQ(c<QRadioButton>(liste, "rdIslemTuru1")->text(), u"SATIŞ İADE FATURASI"_s);
    ASSERT_EQ(liste.adoFaturaList.recordCount(), 1);
    EXPECT_EQ(grid(liste)->displayText(0, u"İŞLEM TÜRÜ"_s), u"ALIŞ İADE FATURASI"_s);

    // The click changes the captions and also searches again; the test does not call the search
    // itself.
    c<QCheckBox>(liste, "cbIadeFaturalari")->click();
    EXPECT_EQ(liste.windowTitle(), u"Fatura Listesi"_s);
    EXPECT_EQ(c<QRadioButton>(liste, "rdIslemTuru0")->text(), u"SATIŞ FATURASI"_s);
    ASSERT_EQ(liste.adoFaturaList.recordCount(), 1);
    EXPECT_EQ(liste.adoFaturaList.fieldByName(u"EVRAKNO"_s)->asString(), u"S1"_s);
    liste.hide();
}

TEST_F(FaturaListeTest, DateVariablesOnlyWithTheRange)
{
    report::Report r;
    // The dates are filled in but the range is off, so none of the three variables may be set.
    fnk_TarihFiltresiDegiskenleri(r, { false, QDate(2026, 3, 1), QDate(2026, 3, 31) });
    for (const QString& ad : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
        EXPECT_EQ(r.variable(ad), QString()) << ad.toStdString();
    fnk_TarihFiltresiDegiskenleri(r, { true, QDate(2026, 3, 1), QDate(2026, 3, 31) });
    // The values bring their own quotes, because the report reads a variable as an expression. A
    // date also has a space before its closing quote.
    EXPECT_EQ(r.variable(u"TarihFiltreOK"_s), u"'OK'"_s);
    EXPECT_EQ(r.variable(u"TarihBasla"_s), u"'01.03.2026 '"_s);
    EXPECT_EQ(r.variable(u"TarihBitis"_s), u"'31.03.2026 '"_s);
}

TEST_F(FaturaListeTest, DetailedPrintReadsTheLinesOfTheListedInvoicesOnce)
{
    const int a = fatura(u"A1"_s);
    const int b = fatura(u"B2"_s);
    const int disarida = fatura(u"C3"_s, { { u"ISLEMKODU"_s, 1 } });
    // Adds a live line unless told otherwise; tur 2 makes it a posting row, which is no line of
    // the invoice.
    const auto kalem = [](int faturaId, const QString& stok, int tur = 3, int silindi = 0) {
        hareketEkle({ { u"FATURAID"_s, faturaId }, { u"HAREKETTURKODU"_s, tur }, { u"STOKADI"_s, stok },
            { u"SILINDI"_s, silindi }, { u"MIKTAR"_s, 1 } });
    };
    kalem(a, u"Elma"_s);
    kalem(b, u"Armut"_s);
    // This row and the next two must stay out of both prints: a deleted line, a posting row and a
    // line of a purchase that the list does not hold.
    kalem(b, u"Silinmiş"_s, 3, 1);
    kalem(b, u"Kayıt satırı"_s, 2);
    kalem(disarida, u"Başka"_s);

    // Filled by the list's search and handed to the search for lines, so both work on the same
    // invoices.
    TFaturaListeSorgu q;
    db::Dataset liste;
    fnk_FaturaListeAlanlariKur(liste);
    ASSERT_TRUE(fnk_FaturaListeAc(liste, metinle(u"A1"_s, { u"faturaNo"_s }, u"OR"_s), &q));
    db::Dataset kalemler;
    fnk_FaturaListeKalemAlanlariKur(kalemler);
    ASSERT_TRUE(fnk_FaturaListeKalemAc(kalemler, q));
    ASSERT_EQ(kalemler.recordCount(), 1);
    EXPECT_EQ(kalemler.fieldByName(u"STOKADI"_s)->asString(), u"Elma"_s);

    // The second search reuses the dataset and the query. The condition on A1 must be gone from
    // both, so the line of B2 now appears as well.
    ASSERT_TRUE(fnk_FaturaListeAc(liste, {}, &q));
    ASSERT_TRUE(fnk_FaturaListeKalemAc(kalemler, q));
    QStringList stoklar;
    for (int i = 0; i < kalemler.recordCount(); ++i)
        stoklar << kalemler.valueAt(i, kalemler.fieldIndex(u"STOKADI"_s)).toString();
    EXPECT_EQ(stoklar, (QStringList { u"Elma"_s, u"Armut"_s }));
}

TEST_F(FaturaListeTest, PrintsThroughTheGridFilterWithTheLinesAndDateVariablesOnlyWithTheRange)
{
    const int a = fatura(u"A1"_s);
    fatura(u"B2"_s);
    hareketEkle({ { u"FATURAID"_s, a }, { u"HAREKETTURKODU"_s, 3 }, { u"STOKADI"_s, u"Elma"_s } });
    // Small designs in the report folder stand for the installed templates.
    const auto tasarim = [](const QString& ad, const QByteArray& xml) {
        // The path is built in the way the print looks for a design, so the small one is found
        // under the installed name.
        const QString yol = AktifDizin.dir_Yazdir + TFrmYazdirDizayn::fnk_SablonAdi(ad);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(yol).path()));
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    };
    // Left without its closing tag, so the detailed design can add a band. The title prints the
    // three variables with "|" between them, which makes empty ones visible.
    const QByteArray bas = R"(<report title="t"><page orientation="portrait" margins="10"/>
<band kind="title" height="6"><text x="0" y="0" w="190" h="5">V[TarihFiltreOK]|[TarihBasla]|[TarihBitis]</text></band>
<band kind="masterData" height="5" source="ftlist_faturalar"><text x="0" y="0" w="80" h="5">NO [ftlist_faturalar.EVRAKNO]</text></band>
)";
    tasarim(u"fatura/fatura-listesi-yatay2.fr3"_s, bas + "</report>");
    // The detail band follows each invoice with the lines that have the same FATURAID.
    tasarim(u"fatura/fatura-listesi-ayrintili1.fr3"_s,
        bas + R"(<band kind="detailData" height="5" source="ftlist_faturaKalem" master-field="FATURAID" detail-field="FATURAID"><text x="10" y="0" w="80" h="5">KALEM [ftlist_faturaKalem.STOKADI]</text></band>
</report>)");
    QString metin;
    QStringList degiskenler;
    const auto eski = FrmYazdirDizayn().onizlemeGoster;
    // Called in place of the preview window. The text and the variables are read here, while the
    // report is still filled.
    FrmYazdirDizayn().onizlemeGoster = [&](report::PreviewDialog&) {
        report::Report& r = FrmYazdirDizayn().frxReport1;
        metin = reporttest::pdfText(r.pdf()).simplified();
        degiskenler.clear();
        for (const QString& v : { u"TarihFiltreOK"_s, u"TarihBasla"_s, u"TarihBitis"_s })
            degiskenler << r.variable(v);
    };

    TfrmFaturaListe liste;
    liste.fnk_AramaYap();
    // With the range off the title is just "V||". The two invoices share a date, and the later one
    // comes first.
    liste.fnk_Yazdir(3); // "2. Fatura Listesi - Yatay"
    EXPECT_EQ(degiskenler, (QStringList { QString(), QString(), QString() }));
    EXPECT_TRUE(metin.startsWith(u"V|| NO B2 NO A1"_s)) << metin.toStdString();

    c<QCheckBox>(liste, "CBFiltreKayitTarih")->setChecked(true);
    c<ui::DateEdit>(liste, "edtBaslaTarih")->setDate(QDate(2026, 3, 1));
    c<ui::DateEdit>(liste, "edtBitisTarih")->setDate(QDate(2026, 3, 31));
    // Hides B2 in the grid only. The print must follow this filter, although the search had found
    // both.
    grid(liste)->setFilterText(u"[EVRAKNO] = 'A1'"_s);
    // The title now reads "VOK|01.03.2026 |31.03.2026": the quotes are gone because the variables
    // were evaluated.
    liste.fnk_Yazdir(4); // "1. Ayrıntılı Fatura Listesi (Kalem Dahil)"
    EXPECT_EQ(degiskenler, (QStringList { u"'OK'"_s, u"'01.03.2026 '"_s, u"'31.03.2026 '"_s }));
    EXPECT_EQ(metin, u"VOK|01.03.2026 |31.03.2026 NO A1 KALEM Elma"_s);
    // The lines are opened for the print alone and closed again after it.
    EXPECT_FALSE(liste.adoFaturaKalem.active());
    // The print form is shared and the hook refers to variables of this test, so it must not
    // outlive them.
    FrmYazdirDizayn().onizlemeGoster = eski;
}

} // namespace
