// The service form list and the creation of a form, on the shared service company: the search by
// number and title with both connectors, the order, whole days of the date range, quotes typed into
// the search, the invoiced mark, the delete of a form with its lines, the new form's defaults,
// customer, device and number, and failed writes in the middle of a delete or a creation.
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoArama.h"
#include "servis/TServisFormOlusturKurallari.h"
#include "servis/TServisListeKurallari.h"
#include "tests/servis/ServisDbTest.h"

#include <QDate>
#include <QDateTime>

namespace {

// Shared helpers for the tests below. The accounts alfa and beta, the invoice, the maintenance
// plan and its three forms come from the base fixture, so each test adds only the rows its own
// case needs.
class TServisListe : public ServisDbTest {
protected:
    // The numbers the list shows for a search, in its order.
    static QStringList liste(const TTServisListeArama& a)
    {
        // EXPECT is used here because an ASSERT macro returns without a value and would not
        // compile in a function that returns a list.
        db::Dataset d;
        EXPECT_TRUE(fnk_TServisListeAc(d, a));
        QStringList nolar;
        for (d.first(); !d.eof(); d.next())
            nolar << d.fieldByName(u"EVRAKNO"_s)->asString();
        return nolar;
    }
    // The searched fields keep their default, number and title, and the date filter stays off. A
    // test that wants other fields sets alanlar on the result.
    static TTServisListeArama arama(const QString& metin, const QString& baglac = u"OR"_s)
    {
        TTServisListeArama a;
        a.metin = metin;
        a.baglac = baglac;
        return a;
    }
    // The column list is pasted into the SQL text, so it must be a literal from the test. Deleted
    // forms are included, and the order by id lets two snapshots be compared row by row.
    static QStringList formlar(const QString& kolonlar)
    {
        return queryRows(
            conn(), u"SELECT "_s + kolonlar + u" FROM "_s + AktifTabloOnEki + u"TSERVISFORM ORDER BY TSERVISFORMID"_s);
    }
    static QString sayac()
    {
        const QStringList r = queryRows(
            conn(), u"SELECT SAYI FROM "_s + AktifTabloOnEki + u"Kodlar WHERE KODADI='TeknikServisFormu'"_s);
        // A dash stands for a missing counter row, which keeps "no number was ever taken" apart
        // from a counter that stands at zero.
        return r.isEmpty() ? u"-"_s : r.first();
    }
};

TEST_F(TServisListe, TheTextSearchesTheNumberAndTheTitleWithEitherConnector)
{
    // The plan's three forms are ALFA TİCARET 12's (title has "12"): TS-0001 .. TS-0003.
    servisFormu({ { u"EVRAKNO"_s, u"TS-1200"_s }, { u"CARIID"_s, beta }, { u"UNVAN"_s, u"BETA LTD"_s },
        { u"TARIH"_s, QDate(2026, 3, 2) } });
    // No title is given, so the form carries the fixture's default one, ALFA TİCARET 12. That
    // makes it the one added live form with 12 in both number and title.
    servisFormu({ { u"EVRAKNO"_s, u"SF-12"_s }, { u"TARIH"_s, QDate(2026, 3, 3) } });
    servisFormu({ { u"EVRAKNO"_s, u"TS-0500"_s }, { u"CARIID"_s, beta }, { u"UNVAN"_s, u"BETA LTD"_s },
        { u"TARIH"_s, QDate(2026, 3, 4) } });
    // Its number contains 12, yet no case below expects it, not even the one without a ticked
    // field: the deleted mark outranks the search.
    const int silinen = servisFormu({ { u"EVRAKNO"_s, u"SIL-12"_s }, { u"SILINDI"_s, 1 } });
    (void)silinen;

    struct Durum {
        QString metin, baglac;
        QStringList alanlar;
        QStringList beklenen;
    };
    // With "12" and OR, TS-1200 matches by number, the plan's forms by title and SF-12 by both,
    // while TS-0500 of BETA LTD matches neither. AND leaves SF-12 alone. The lower case "beta"
    // must still find BETA LTD. Results come newest first, so TS-0500 of 4 March precedes SF-12 of
    // 3 March and TS-1200 of 2 March.
    const QList<Durum> durumlar {
        { u"12"_s, u"OR"_s, { u"EvrakNo"_s, u"Unvan"_s },
            { u"TS-0003"_s, u"TS-0002"_s, u"SF-12"_s, u"TS-1200"_s, u"TS-0001"_s } },
        { u"12"_s, u"AND"_s, { u"EvrakNo"_s, u"Unvan"_s }, { u"SF-12"_s } },
        { u"12"_s, u"OR"_s, { u"EvrakNo"_s }, { u"SF-12"_s, u"TS-1200"_s } },
        { u"beta"_s, u"OR"_s, { u"Unvan"_s }, { u"TS-0500"_s, u"TS-1200"_s } },
        // Without a ticked field the text adds no condition.
        { u"12"_s, u"OR"_s, {}, { u"TS-0003"_s, u"TS-0002"_s, u"TS-0500"_s, u"SF-12"_s, u"TS-1200"_s, u"TS-0001"_s } },
        // % and _ are letters of the text, not patterns.
        { u"%"_s, u"OR"_s, { u"EvrakNo"_s, u"Unvan"_s }, {} },
        { u"TS_"_s, u"OR"_s, { u"EvrakNo"_s, u"Unvan"_s }, {} },
    };
    for (const Durum& d : durumlar) {
        TTServisListeArama a = arama(d.metin, d.baglac);
        a.alanlar = d.alanlar;
        // The streamed text and connector name the failing case, and EXPECT lets the remaining
        // cases run.
        EXPECT_EQ(liste(a), d.beklenen) << d.metin.toStdString() << " " << d.baglac.toStdString();
    }
}

TEST_F(TServisListe, AnUntouchedListShowsEveryLiveFormNewestFirstAndEqualDatesByDescendingId)
{
    const int ayniGun1 = servisFormu({ { u"EVRAKNO"_s, u"B-1"_s }, { u"TARIH"_s, QDate(2026, 3, 10) } });
    const int ayniGun2 = servisFormu({ { u"EVRAKNO"_s, u"A-2"_s }, { u"TARIH"_s, QDate(2026, 3, 10) } });
    // The expected order of the equal dates rests on the second insert having the higher id, so
    // that is made certain before the list is compared.
    ASSERT_LT(ayniGun1, ayniGun2);
    // Dated after every other form, so it would stand at the top if deleted forms were listed.
    servisFormu({ { u"EVRAKNO"_s, u"SILINMIS"_s }, { u"TARIH"_s, QDate(2026, 4, 1) }, { u"SILINDI"_s, 1 } });
    // A default search is what the untouched screen uses. Its defaults are pinned first, because
    // the other tests lean on them through arama() and liste({}).
    const TTServisListeArama bos;
    EXPECT_EQ(bos.baglac, u"OR"_s);
    EXPECT_EQ(bos.alanlar, (QStringList { u"EvrakNo"_s, u"Unvan"_s }));
    EXPECT_FALSE(bos.kayitTarihi.filtre);
    EXPECT_EQ(liste(bos), (QStringList { u"TS-0003"_s, u"A-2"_s, u"B-1"_s, u"TS-0002"_s, u"TS-0001"_s }));
}

TEST_F(TServisListe, TheDateRangeTakesWholeDaysAndTypedQuotesStayText)
{
    // The time of 14:30 matters: a range that ended at midnight of 20 March would miss this form.
    servisFormu({ { u"EVRAKNO"_s, u"A'or'1\"True"_s }, { u"TARIH"_s, QDateTime(QDate(2026, 3, 20), QTime(14, 30)) } });
    TTServisListeArama a;
    a.kayitTarihi = { true, QDate(2026, 3, 20), QDate(2026, 3, 20) };
    EXPECT_EQ(liste(a), (QStringList { u"A'or'1\"True"_s, u"TS-0003"_s }));
    // Neither TS-0001, dated before 2 March, nor the two forms of 20 March may appear.
    a.kayitTarihi = { true, QDate(2026, 3, 2), QDate(2026, 3, 10) };
    EXPECT_EQ(liste(a), QStringList { u"TS-0002"_s });

    // Both kinds of quote must reach the query as plain text. If the single quote ended the SQL
    // string, the "or" after it would become part of the condition.
    EXPECT_EQ(liste(arama(u"A'or'1\"True"_s)), QStringList { u"A'or'1\"True"_s });
    EXPECT_EQ(liste(arama(u"1\"T"_s)), QStringList { u"A'or'1\"True"_s });
}

TEST_F(TServisListe, AFormIsInvoicedWhileItsLinkedInvoiceHeaderIsLive)
{
    // Three kinds of link are compared: to a live invoice header, to a deleted one, and to an id
    // that has no header. Only the first counts as invoiced, and the other two forms must still be
    // listed, with an empty mark.
    const int silinenFatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"CARIID"_s, alfa }, { u"EVRAKNO"_s, u"SF-0002"_s }, { u"SILINDI"_s, 1 } });
    // The falling dates of the three forms fix the order in which the rows are expected.
    servisFormu({ { u"EVRAKNO"_s, u"F-CANLI"_s }, { u"BAGLIFATURAID"_s, fatura }, { u"TARIH"_s, QDate(2026, 5, 3) } });
    servisFormu({ { u"EVRAKNO"_s, u"F-SILINMIS"_s }, { u"BAGLIFATURAID"_s, silinenFatura },
        { u"TARIH"_s, QDate(2026, 5, 2) } });
    servisFormu({ { u"EVRAKNO"_s, u"F-YOK"_s }, { u"BAGLIFATURAID"_s, 99999 }, { u"TARIH"_s, QDate(2026, 5, 1) } });
    db::Dataset d;
    ASSERT_TRUE(fnk_TServisListeAc(d, arama(u"F-"_s)));
    QStringList gorunen;
    for (d.first(); !d.eof(); d.next())
        gorunen << d.fieldByName(u"EVRAKNO"_s)->asString() + u"|"_s + d.fieldByName(u"FATURALANDI"_s)->asString()
                + u"|"_s + d.fieldByName(u"JNCR_UNVAN"_s)->asString();
    EXPECT_EQ(gorunen,
        (QStringList {
            u"F-CANLI|EVET|ALFA TİCARET 12"_s, u"F-SILINMIS||ALFA TİCARET 12"_s, u"F-YOK||ALFA TİCARET 12"_s }));
}

TEST_F(TServisListe, ADeletedFormAndItsLiveLinesAreMarkedWithOneTimeAndUser)
{
    // This is TS-0002, the middle one of the plan's forms, so the list at the end must still show
    // TS-0003 and TS-0001.
    const int form = planFormlari.at(1);
    const int kalem1 = hareketEkle({ { u"HAREKETTURKODU"_s, 211 }, { u"TSERVISFORMID"_s, form }, { u"CARIID"_s, alfa },
        { u"MIKTAR"_s, 1.0 }, { u"BFIYAT"_s, 250.0 }, { u"CALC_TOPFIYAT_KDVDAHIL"_s, 300.0 } });
    const int kalem2 = hareketEkle({ { u"HAREKETTURKODU"_s, 211 }, { u"TSERVISFORMID"_s, form }, { u"CARIID"_s, alfa },
        { u"MIKTAR"_s, 2.0 }, { u"CALC_TOPFIYAT_KDVDAHIL"_s, 120.0 } });
    // Deleted before, by someone else: keeps its own mark.
    const int eski = hareketEkle({ { u"HAREKETTURKODU"_s, 211 }, { u"TSERVISFORMID"_s, form }, { u"SILINDI"_s, 1 },
        { u"SILINDI_TARIHSAAT"_s, QDateTime(QDate(2026, 3, 11), QTime(9, 0)) }, { u"SILINDI_USERID"_s, 3 } });
    // A live line of another form, which shows that the delete is limited to the lines of the
    // given form.
    const int baska = hareketEkle({ { u"HAREKETTURKODU"_s, 211 }, { u"TSERVISFORMID"_s, planFormlari.at(0) } });
    const QStringList planOnce = queryRows(
        conn(), u"SELECT SONBAKIMTARIH, SONRAKIBAKIMTARIHI FROM "_s + AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s);
    // Flag, time and user are joined into one string, so a single comparison covers the whole
    // mark. A missing row gives an empty string through value(0) instead of an out-of-range
    // access.
    const auto isaret = [](const QString& tablo, const QString& anahtar, int id) {
        return queryRows(conn(),
            u"SELECT SILINDI, SILINDI_TARIHSAAT, SILINDI_USERID FROM "_s + AktifTabloOnEki + tablo + u" WHERE "_s
                + anahtar + u"=?"_s,
            { id })
            .value(0);
    };

    {
        // The block ends the life of this scripted answer before the next one is set up. Answering
        // no must return false and leave the form unmarked.
        Dialogs::ScriptedAnswers hayir { Dialogs::mrNo };
        EXPECT_FALSE(fnk_TServisFormSil(form));
        EXPECT_EQ(hayir.texts(), QStringList { u"Teknik Servis İşlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s });
    }
    EXPECT_EQ(isaret(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form), u"0|NULL|0"_s);

    {
        Dialogs::ScriptedAnswers evet { Dialogs::mrYes };
        EXPECT_TRUE(fnk_TServisFormSil(form));
        EXPECT_EQ(evet.shown().at(0).buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
    }
    // The mark reads as flag, time, user, and 7 is the user expected on it. The time is not known
    // beforehand, so only the two ends are checked here.
    const QString formIsareti = isaret(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form);
    EXPECT_TRUE(formIsareti.startsWith(u"1|"_s)) << formIsareti.toStdString();
    EXPECT_TRUE(formIsareti.endsWith(u"|7"_s)) << formIsareti.toStdString();
    // Comparing the full string also compares the time: the lines must carry the very moment of
    // the header, not one taken separately for each row.
    EXPECT_EQ(isaret(u"CARIHAREKET"_s, u"CARIHAREKETID"_s, kalem1), formIsareti);
    EXPECT_EQ(isaret(u"CARIHAREKET"_s, u"CARIHAREKETID"_s, kalem2), formIsareti);
    EXPECT_NE(isaret(u"CARIHAREKET"_s, u"CARIHAREKETID"_s, eski), formIsareti);
    EXPECT_TRUE(isaret(u"CARIHAREKET"_s, u"CARIHAREKETID"_s, eski).endsWith(u"|3"_s));
    EXPECT_EQ(isaret(u"CARIHAREKET"_s, u"CARIHAREKETID"_s, baska), u"0|NULL|0"_s);
    // Stored as a day number: today's.
    EXPECT_EQ(int(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form, u"SILINDI_TARIHSAAT"_s).toDouble()),
        QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    // The lines keep their amounts, the form its plan, the plan its dates.
    EXPECT_EQ(kolon(u"CARIHAREKET"_s, u"CARIHAREKETID"_s, kalem1, u"CALC_TOPFIYAT_KDVDAHIL"_s).toDouble(), 300.0);
    EXPECT_EQ(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, form, u"BAGLIPERIYODID"_s).toInt(), plan);
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT SONBAKIMTARIH, SONRAKIBAKIMTARIHI FROM "_s + AktifTabloOnEki + u"PERIYODIKBAKIMFORM"_s),
        planOnce);
    EXPECT_EQ(liste({}), (QStringList { u"TS-0003"_s, u"TS-0001"_s }));
}

TEST_F(TServisListe, AFailedWriteWhileDeletingLeavesTheFormAndItsLinesAsTheyWere)
{
    const int form = planFormlari.at(2);
    const int kalem
        = hareketEkle({ { u"HAREKETTURKODU"_s, 211 }, { u"TSERVISFORMID"_s, form }, { u"CARIID"_s, alfa } });
    // The serial hangs on the line, not on the form, so deleting the form has to reach it through
    // the line.
    const int seri = seriNoRow(u"SN-900"_s, { { u"CARIHAREKETID"_s, kalem } });
    // The snapshot covers all three tables the delete writes to. A write left behind by a
    // half-done delete would show up in one of them.
    const auto resim = [] {
        return formlar(u"TSERVISFORMID, SILINDI, SILINDI_TARIHSAAT, SILINDI_USERID"_s)
            + queryRows(conn(),
                u"SELECT CARIHAREKETID, SILINDI, SILINDI_TARIHSAAT, SILINDI_USERID FROM "_s + tablo()
                    + u" ORDER BY CARIHAREKETID"_s)
            + tabloResmi(AktifTabloOnEki + u"SERINOHAREKET"_s);
    };
    // The header, the line's serial and the line: each write made to fail once.
    const int basarisiz
        = yazmaHatalariyla([&] { return fnk_TServisFormSil(form); }, // the question takes the default "Evet"
            resim, u"Servis formu silinemedi. Hiçbir kayıt değiştirilmedi."_s);
    // One failure for each write. A new write added to the delete changes this count, and its
    // table then belongs in the snapshot too.
    EXPECT_EQ(basarisiz, 3);
    // After the failures the helper lets the delete go through, so the serial ends up marked as
    // well.
    EXPECT_EQ(kolon(u"SERINOHAREKET"_s, u"SERINOID"_s, seri, u"SILINDI"_s).toInt(), 1);
}

// ---- creation

TEST_F(TServisListe, ANewFormHasItsDefaultsAndIsWrittenOnlyWithAnAccount)
{
    db::Dataset b;
    ASSERT_TRUE(fnk_TServisFormYeni(b, QDate(2026, 3, 30)));
    // The new form exists only as an inserted row in the dataset. Nothing reaches the table until
    // it is saved.
    EXPECT_EQ(b.state(), db::RowSet::State::Insert);
    EXPECT_EQ(b.fieldByName(u"TARIH"_s)->asDateTime(), QDateTime(QDate(2026, 3, 30), QTime(0, 0)));
    // Delivery defaults to three days after the form's date: 30 March plus 3 gives 2 April, across
    // the end of the month.
    EXPECT_EQ(b.fieldByName(u"TESLIMTARIHI"_s)->asDateTime(), QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
    EXPECT_EQ(b.fieldByName(u"TANIMARIZA"_s)->asString(), u"Arıza hakkında bilgi girin."_s);
    EXPECT_EQ(b.fieldByName(u"TANIMCOZUM"_s)->asString(), u"Çözümle ilgili bilgi girilmedi."_s);
    EXPECT_EQ(b.fieldByName(u"CARIID"_s)->asInteger(), 0);
    EXPECT_FALSE(b.fieldByName(u"TESLIMEDILDI"_s)->asBoolean());

    const QStringList once = formlar(u"TSERVISFORMID"_s);
    {
        Dialogs::ScriptedAnswers cevap;
        EXPECT_EQ(fnk_TServisFormKaydet(b), 0);
        EXPECT_EQ(cevap.texts(), QStringList { u"Cari Hesap Kartı Seçilmemiş"_s });
    }
    EXPECT_EQ(formlar(u"TSERVISFORMID"_s), once);
    // Still no counter row, so a refused save uses up no number.
    EXPECT_EQ(sayac(), u"-"_s);
}

TEST_F(TServisListe, AnEmptyNumberTakesTheNextOneWhileATypedNumberKeepsTheCounter)
{
    db::Dataset cari;
    ASSERT_TRUE(veriseti::ac(cari,
        { u"SELECT CARIID, UNVAN, ADRES1, SEHIR1, ILCE1, VERGINO, VERGIDAIRESI FROM "_s + AktifTabloOnEki
                + u"ChKart WHERE CARIID=?"_s,
            { beta } }));

    db::Dataset b;
    ASSERT_TRUE(fnk_TServisFormYeni(b, QDate(2026, 3, 30)));
    fnk_TServisCariAta(b, cari);
    const int bos = fnk_TServisFormKaydet(b);
    ASSERT_GT(bos, 0);
    EXPECT_EQ(sayac(), u"1"_s);

    ASSERT_TRUE(fnk_TServisFormYeni(b, QDate(2026, 3, 30)));
    fnk_TServisCariAta(b, cari);
    // The typed number is set before the save, which then leaves the counter at 1.
    b.fieldByName(u"EVRAKNO"_s)->setValue(u"ELLE-7"_s);
    const int yazilan = fnk_TServisFormKaydet(b);
    ASSERT_GT(yazilan, 0);
    EXPECT_EQ(sayac(), u"1"_s);

    // "Oto.Kod Ver" shows the next number; the save takes it. A number already there stays.
    ASSERT_TRUE(fnk_TServisFormYeni(b, QDate(2026, 3, 30)));
    fnk_TServisCariAta(b, cari);
    // Showing a number only reads ahead: the counter stays at 1 while 000002 is displayed. The
    // second call returns an empty string because the row already has a number.
    const QString gosterilen = fnk_TServisNoGoster(b);
    EXPECT_EQ(gosterilen, u"000002"_s);
    EXPECT_EQ(fnk_TServisNoGoster(b), QString());
    EXPECT_EQ(sayac(), u"1"_s);
    // The shown number is handed back to the save, which then moves the counter to 2. This sets it
    // apart from ELLE-7, a typed number that left the counter alone.
    const int gosterilerek = fnk_TServisFormKaydet(b, gosterilen);
    ASSERT_GT(gosterilerek, 0);
    EXPECT_EQ(sayac(), u"2"_s);

    // Dates are stored as day numbers counted from 30 December 1899, so 46111 is 30 March 2026 and
    // 46114 is 2 April. Each comparison yields 1 when it holds. Ordering by id returns the forms
    // in the order they were saved.
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT EVRAKNO, CARIID, UNVAN, ADRES1, SEHIR1, ILCE1, TARIH=46111, TESLIMTARIHI=46114, ISLEMKODU, "
                  "SILINDI FROM "_s
                      + AktifTabloOnEki + u"TSERVISFORM WHERE TSERVISFORMID IN (?, ?, ?) ORDER BY TSERVISFORMID"_s,
                  { bos, yazilan, gosterilerek }),
        (QStringList {
            u"000001|%1|BETA LTD|İnönü Sok. 9|Ankara|Çankaya|1|1|0|0"_s.arg(beta),
            u"ELLE-7|%1|BETA LTD|İnönü Sok. 9|Ankara|Çankaya|1|1|0|0"_s.arg(beta),
            u"000002|%1|BETA LTD|İnönü Sok. 9|Ankara|Çankaya|1|1|0|0"_s.arg(beta),
        }));
}

TEST_F(TServisListe, ASoldSerialBringsTheDeviceAndItsBuyerAndAnUnsoldOneChangesNothing)
{
    db::Dataset b;
    ASSERT_TRUE(fnk_TServisFormYeni(b, QDate(2026, 3, 30)));
    // For a serial without a sale only the typed number is kept; device name and customer stay
    // empty.
    fnk_TServisSeriNoAta(b, u"SN-300"_s, fnk_SeriNoBilgisi(u"SN-300"_s)); // bought, never sold
    EXPECT_EQ(b.fieldByName(u"SERVISPARCASERINO"_s)->asString(), u"SN-300"_s);
    EXPECT_EQ(b.fieldByName(u"SERVISPARCAADI"_s)->asString(), QString());
    EXPECT_EQ(b.fieldByName(u"CARIID"_s)->asInteger(), 0);

    // The same row is filled again, now from a sold serial: the device fields and the buyer's
    // title, address, phone and tax data all replace what was there.
    fnk_TServisSeriNoAta(b, u"SN-100"_s, fnk_SeriNoBilgisi(u"SN-100"_s));
    QStringList degerler;
    for (const QString& alan : { u"SERVISPARCASERINO"_s, u"SERVISPARCAADI"_s, u"SERVISPARCAURUNNO"_s, u"UNVAN"_s,
             u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"TEL1"_s, u"VERGINO"_s, u"VERGIDAIRESI"_s })
        degerler << b.fieldByName(alan)->asString();
    EXPECT_EQ(degerler,
        (QStringList { u"SN-100"_s, u"LAZER YAZICI"_s, u"YZC-01"_s, u"ALFA TİCARET 12"_s, u"Atatürk Cad. 5"_s,
            u"İzmir"_s, u"Konak"_s, u"0232 111 22 33"_s, u"1234567890"_s, u"Konak"_s }));
    EXPECT_EQ(b.fieldByName(u"CARIID"_s)->asInteger(), alfa);

    // A direct entry names the device, never a buyer: the customer stays.
    fnk_TServisSeriNoAta(b, u"SN-200"_s, fnk_SeriNoBilgisi(u"SN-200"_s));
    EXPECT_EQ(b.fieldByName(u"CARIID"_s)->asInteger(), alfa);
    EXPECT_EQ(b.fieldByName(u"SERVISPARCAADI"_s)->asString(), u"LAZER YAZICI"_s);
    const int id = fnk_TServisFormKaydet(b);
    ASSERT_GT(id, 0);
    // Three serials were assigned in turn, and the last one is what gets stored.
    EXPECT_EQ(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, id, u"SERVISPARCASERINO"_s).toString(), u"SN-200"_s);
}

TEST_F(TServisListe, AFailedWriteWhileCreatingTakesNoNumberAndWritesNoForm)
{
    db::Dataset cari;
    ASSERT_TRUE(veriseti::ac(cari,
        { u"SELECT CARIID, UNVAN, ADRES1, SEHIR1, ILCE1, VERGINO, VERGIDAIRESI FROM "_s + AktifTabloOnEki
                + u"ChKart WHERE CARIID=?"_s,
            { alfa } }));
    // A counter row of this year that the failed saves must leave at 4.
    conn().exec(u"INSERT INTO "_s + AktifTabloOnEki
            + u"Kodlar (KODADI, YIL, METIN, SAYI, KODHANESIUZUNLUK) VALUES ('TeknikServisFormu', ?, 'TS', 4, 4)"_s,
        { QString::number(QDate::currentDate().year()) });
    db::Dataset b;
    ASSERT_TRUE(fnk_TServisFormYeni(b));
    fnk_TServisCariAta(b, cari);
    // Forms and counters are compared together, because a number taken without its form would
    // leave a gap, and a form without the counter's step would let the number be given twice.
    const auto resim = [] {
        return formlar(u"TSERVISFORMID, EVRAKNO"_s)
            + queryRows(conn(), u"SELECT KODADI, SAYI FROM "_s + AktifTabloOnEki + u"Kodlar"_s);
    };
    // Declared outside the lambda so that the id of the final, successful save is still there
    // after the helper returns.
    int id = 0;
    yazmaHatalariyla(
        [&] {
            // The same dataset row is saved again after each failure. A number left in it would
            // look like a typed one on the next try, hence the check that it is empty.
            id = fnk_TServisFormKaydet(b);
            // The row keeps no number of a rolled-back save.
            if (id == 0)
                EXPECT_EQ(b.fieldByName(u"EVRAKNO"_s)->asString(), QString());
            return id > 0;
        },
        resim, u"Servis formu kaydedilemedi. Hiçbir kayıt değiştirilmedi."_s);
    ASSERT_GT(id, 0);
    // Prefix TS and the next number, 4 + 1 = 5, padded to the row's length of 4 give TS0005. Had a
    // failed try used up a number, this would be higher.
    EXPECT_EQ(kolon(u"TSERVISFORM"_s, u"TSERVISFORMID"_s, id, u"EVRAKNO"_s).toString(), u"TS0005"_s);
}

} // namespace
