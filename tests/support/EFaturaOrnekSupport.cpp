/*
 * Fills the test database with sample invoices for e-invoice tests. A sample stores a customer
 * card and an invoice header, adds lines with their stock cards, discounts, withholding, exemption
 * or extra taxes, and then runs the calculation chain over the stored invoice. Rows without rules
 * of their own are inserted directly, while headers and lines go through the program's own rule
 * functions. Ids are passed from step to step, and 0 means that a step failed. The active company
 * has to be opened before its e-document account can be set.
 */
#include "support/EFaturaOrnekSupport.h"

#include "belge/fatura/EkVergiKurallari.h"
#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SabitTanimlar.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

db::Connection& baglantiOrnek()
{
    return *frmData().Bagla_AdoMainConnect();
}

int satirEkleOrnek(const QString& tablo, const QVariantMap& kolonlar)
{
    QStringList adlar, yerler;
    QVariantList degerler;
    // One pass fills all three lists, so a column, its placeholder and its value share a position.
    // Values are bound, while table and column names go into the text as they are and must come
    // from code.
    for (auto it = kolonlar.begin(); it != kolonlar.end(); ++it) {
        adlar << it.key();
        yerler << u"?"_s;
        degerler << it.value();
    }
    baglantiOrnek().exec(
        u"INSERT INTO "_s + tablo + u" ("_s + adlar.join(u',') + u") VALUES ("_s + yerler.join(u',') + u")"_s,
        degerler);
    // Has to be read straight after the insert on the same connection, or it would give the id of
    // some later row.
    return int(baglantiOrnek().lastInsertId());
}

// The buyer as its card and the invoice header hold it.
struct TOrnekAlici {
    QString unvan, vergiNo;
};

// A stored header of a sale dated today with `ek` on top of the defaults; its FATURAID.
int baslikKaydetOrnek(const TOrnekAlici& alici, const QVariantMap& ek)
{
    // The card comes first because the header defaults need its id.
    const int cariId = satirEkleOrnek(AktifTabloOnEki + u"ChKart"_s,
        { { u"UNVAN"_s, alici.unvan }, { u"VERGINO"_s, alici.vergiNo }, { u"VERGIDAIRESI"_s, u"KONAK"_s },
            { u"ADRES1"_s, u"Atatürk Cad. No:5"_s }, { u"SEHIR1"_s, u"İZMİR"_s }, { u"ILCE1"_s, u"KONAK"_s } });
    db::Dataset b;
    fnk_FaturaBaslikAc(b, 0);
    b.append();
    fnk_FaturaBaslikVarsayilanlari(b, 0, false, cariId, 1, u"MERKEZ"_s);
    // Values common to the samples. Each invoice gets a new UUID, written in upper case without
    // braces, so two samples never share one.
    QVariantMap k { { u"UNVAN"_s, alici.unvan }, { u"VERGINO"_s, alici.vergiNo }, { u"VERGIDAIRESI"_s, u"KONAK"_s },
        { u"ADRES1"_s, u"Atatürk Cad. No:5"_s }, { u"SEHIR1"_s, u"İZMİR"_s }, { u"ILCE1"_s, u"KONAK"_s },
        { u"TARIH"_s, QDate::currentDate().startOfDay() }, { u"PAYMENTMEANSUSE"_s, false },
        { u"EFATURA_ETTN"_s, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() } };
    // Inserting a map replaces the values of keys already present, so `ek` wins: a sample can turn
    // PAYMENTMEANSUSE from false to true.
    k.insert(ek);
    for (auto it = k.begin(); it != k.end(); ++it)
        b.fieldByName(it.key())->setValue(it.value());
    // Needed only when the sample names a currency, and done after the fields are set and before
    // saving, so that what it writes is stored with the header.
    if (k.contains(u"PARABIRIMID"_s))
        fnk_BaslikParaBirimiSozleri(b);
    if (!fnk_FaturaBaslikKaydet(b, 1, u"MERKEZ"_s))
        return 0;
    return b.fieldByName(u"FATURAID"_s)->asInteger();
}

// The invoice's chain as the form runs it before sending: totals, header-to-lines copy, posting row.
int bitirOrnek(int faturaId)
{
    // The chain is skipped for id 0, so callers can pass on a failed header. The id comes back
    // only if the chain succeeded.
    return faturaId > 0 && fnk_FaturaHesapZinciri(faturaId) ? faturaId : 0;
}

const QVariantMap kIstisna301 { { u"kodu"_s, u"301"_s }, { u"aciklama"_s, u"11/1-a Mal İhracatı"_s } };

QVariantMap tevkifatOrnek(const QString& kod, const QString& aciklama, int pay)
{
    // The share is given in tenths: a `pay` of 9 means 9/10.
    return { { u"kodu"_s, kod }, { u"aciklama"_s, aciklama }, { u"payOran"_s, pay }, { u"paydaOran"_s, 10 } };
}

} // namespace

void fnk_OrnekSirketKartiAc(const QString& adiSoyadi)
{
    const int id = satirEkleOrnek(SistemTabloOnEki + u"SIRKETKARTI"_s,
        { { u"SIRKETADI"_s, u"Örnek Gıda Sanayi Ltd. Şti."_s }, { u"ADISOYADI"_s, adiSoyadi },
            { u"ADRES1"_s, u"Cumhuriyet Bulvarı No:12"_s }, { u"ILCE1"_s, u"ÇANKAYA"_s }, { u"SEHIR1"_s, u"ANKARA"_s },
            { u"VERGIDAIRESI"_s, u"KAVAKLIDERE"_s }, { u"VERGINO"_s, u"1234567890"_s },
            { u"MERSISNO"_s, u"0123456789000015"_s }, { u"TICSICILNO"_s, u"123456"_s } });
    db::Dataset& s = frmData().AktifSirket;
    // The active company dataset is closed and reopened on the row just inserted, so code that
    // reads the active company finds this card.
    s.close();
    TFonkDB::fnk_rsDataSQL(s, u"SELECT * FROM "_s + SistemTabloOnEki + u"SIRKETKARTI WHERE SIRKETID=?"_s, { id });
    // GİB's code lists, which the program's start installs.
    fnk_SabitTanimlarKur(QStringLiteral(ZELVO_BINARY_DIR));
}

void fnk_OrnekSirketEBelgeHesabi(const QString& kullanici, const QString& sifre, const QString& mod)
{
    db::Dataset& s = frmData().AktifSirket;
    // Writes to the company that AktifSirket stands on, so fnk_OrnekSirketKartiAc must have run
    // before.
    baglantiOrnek().exec(u"UPDATE "_s + SistemTabloOnEki
            + u"SIRKETKARTI SET E_FATURA=1, E_FATURA_USERNAME=?, E_FATURA_SIFRE=?, EFATURA_GIB_MUKELLEFTURU=? "
              "WHERE SIRKETID=?"_s,
        { kullanici, sifre, mod, s.fieldByName(u"SIRKETID"_s)->asInteger() });
    // The UPDATE went past the dataset, which would go on showing the old values until it is
    // opened again.
    s.close();
    s.open();
}

int fnk_OrnekStokKarti(const QString& ad, const QString& birimKodu)
{
    // Numbered after the cards in the file, so a sample reads the same whichever samples or tests
    // came before it in the program.
    auto st = baglantiOrnek().query(u"SELECT COUNT(*) FROM "_s + AktifTabloOnEki + u"StokKart"_s, {});
    // In an empty file the first card becomes STK-001 with barcode 8690000000001; after four cards
    // the next is STK-005 with 8690000000005.
    const int sira = st->next() ? st->value(0).toInt() + 1 : 1;
    return satirEkleOrnek(AktifTabloOnEki + u"StokKart"_s,
        { { u"STOKADI"_s, ad }, { u"STOKKODUTXT"_s, u"STK-%1"_s.arg(sira, 3, 10, QChar(u'0')) },
            { u"BARKOD"_s, u"869000000%1"_s.arg(sira, 4, 10, QChar(u'0')) }, { u"STOKBIRIM"_s, u"ADET"_s },
            { u"STOKBIRIMKODU"_s, birimKodu }, { u"KDVORAN"_s, 20 } });
}

int fnk_OrnekKalemEkle(int faturaId, const TOrnekKalem& k)
{
    db::Dataset b;
    // The header is opened as well because the line's defaults are taken from it.
    fnk_FaturaBaslikAc(b, faturaId);
    db::Dataset kalemler;
    fnk_FaturaKalemleriAc(kalemler, faturaId);
    kalemler.append();
    fnk_FaturaKalemVarsayilanlari(kalemler, b);
    // The card is filled in before the values of `k`, so these have the last word: the export
    // sample's VAT rate of 0 replaces the 20 that sample cards carry.
    if (!fnk_FaturaKalemStokDoldur(kalemler, k.stokId, {}))
        return 0;
    auto alan = [&kalemler](const QString& ad, const QVariant& v) { kalemler.fieldByName(ad)->setValue(v); };
    // Quantity and price have to be in place before fnk_FaturaKalemTemeleCevir is called on the
    // line.
    alan(u"MIKTAR2"_s, k.miktar);
    alan(u"BFIYAT2"_s, k.fiyat);
    fnk_FaturaKalemTemeleCevir(kalemler);
    alan(u"KDVDAHIL"_s, k.kdvDahil);
    alan(u"KDVORAN"_s, k.kdv);
    alan(u"ISKORAN1"_s, k.isk1);
    alan(u"ISKORAN2"_s, k.isk2);
    // An empty map means no withholding, and the line then keeps the defaults for it.
    if (!k.tevkifat.isEmpty()) {
        fnk_FaturaKalemTevkifatSec(kalemler, k.tevkifat);
        alan(u"TEVKIFATKULLAN"_s, true);
    }
    // The exemption is not set as a field here but handed to the save; an empty map stands for
    // none.
    if (!fnk_FaturaKalemKaydet(kalemler, k.istisna))
        return 0;
    return kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
}

bool fnk_OrnekEkVergiEkle(int kalemId, const QString& kod, const QString& ad, double oran, bool matrahaEkle)
{
    // The row is added inside the callback, so the rule function surrounds the change to the
    // line's taxes. Returning false tells it that nothing was added.
    return fnk_FaturaKalemEkVergiDegistir(kalemId, [&] {
        // The tax row needs the invoice id too, which is looked up from the line so that callers
        // pass only the line's id. An unknown line ends here without an insert.
        auto st = baglantiOrnek().query(
            u"SELECT FATURAID FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s, { kalemId });
        if (!st->next())
            return false;
        satirEkleOrnek(AktifTabloOnEki + u"STKHAR_EKVERGI"_s,
            { { u"BAGLI_FATURAID"_s, st->value(0) }, { u"BAGLI_HAREKETID"_s, kalemId }, { u"HAREKETTURKODU"_s, 3 },
                { u"VERGIKODU"_s, kod }, { u"VERGIADI"_s, ad }, { u"HESAPLAMAKRITERI"_s, u"oran"_s },
                { u"VERGIORAN1"_s, oran }, { u"MATRAHAEKLE"_s, matrahaEkle } });
        return true;
    });
}

int fnk_OrnekKalemliFatura(const QList<TOrnekKalem>& kalemler, double matrahaEklenen)
{
    const int id = baslikKaydetOrnek({ u"Deniz Gıda Ticaret A.Ş."_s, u"1234567803"_s },
        { { u"EFATURA_SENARYO"_s, u"TEMELFATURA"_s }, { u"EFATURA_FATURATIPKODU"_s, u"SATIS"_s } });
    if (!id)
        return 0;
    // Only the first line gets the extra tax, and only for a rate other than 0; its last argument
    // has the tax added to the VAT base. A failed line or tax returns 0 before the chain has run.
    for (qsizetype i = 0; i < kalemler.size(); ++i) {
        const int kalem = fnk_OrnekKalemEkle(id, kalemler[i]);
        if (!kalem
            || (i == 0 && matrahaEklenen != 0
                && !fnk_OrnekEkVergiEkle(kalem, u"0071"_s, u"ÖTV 1. LİSTE"_s, matrahaEklenen, true)))
            return 0;
    }
    return bitirOrnek(id);
}

int fnk_OrnekFatura(TOrnekFatura tur)
{
    // Each case builds its invoice from an empty header and finishes with the chain, so lines,
    // taxes and linked rows must be stored before bitirOrnek is called.
    switch (tur) {
    case TOrnekFatura::TryIskontolu: {
        const int id = baslikKaydetOrnek({ u"Deniz Gıda Ticaret A.Ş."_s, u"1234567803"_s },
            { { u"EFATURA_SENARYO"_s, u"TICARIFATURA"_s }, { u"EFATURA_FATURATIPKODU"_s, u"SATIS"_s },
                { u"EFATURA_NOTE"_s, u"Teslimat depodan yapılacaktır.\r\nİyi çalışmalar."_s },
                { u"MERSISNO"_s, u"0987654321000011"_s }, { u"TICSICILNO"_s, u"654321"_s },
                { u"PAYMENTMEANSUSE"_s, true }, { u"PAYMENTMEANSCODE"_s, u"42"_s },
                { u"PAYMENTCHANNELCODE"_s, u"ZİRAAT BANKASI"_s },
                { u"PAYMENTCHANNELIBAN"_s, u"TR330006100519786457841326"_s },
                { u"PAYMENTCHANNELPARABIRIMID"_s, u"TRY"_s },
                { u"PAYMENTDUEDATE"_s, QDate::currentDate().addDays(30).startOfDay() } });
        if (!id)
            return 0;
        // 10 x 100 with a first discount of 10% leaves 900. The second line, 5 x 40, carries both
        // discounts, 5% and 10%.
        const int a = fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Zeytinyağı 1 L"_s), 10, 100, 20, 10 });
        const int b = fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Beyaz Peynir"_s, u"KGM"_s), 5, 40, 20, 5, 10 });
        // The conditions are tried from left to right, so the tax is added only once both lines
        // exist.
        if (!a || !b || !fnk_OrnekEkVergiEkle(a, u"0059"_s, u"KONAKLAMA VERGİSİ"_s, 2))
            return 0;
        // Two delivery notes point at the invoice, which is why its id has to exist already. They
        // are numbered IRS-001 and IRS-002 and dated n - 3 days from today: two days ago and
        // yesterday.
        for (int n = 1; n <= 2; ++n)
            satirEkleOrnek(AktifTabloOnEki + u"IRSALIYEBASLIK"_s,
                { { u"HAREKETTURKODU"_s, 300 }, { u"EVRAKNO"_s, u"IRS-00%1"_s.arg(n) },
                    { u"TARIH"_s, QDate::currentDate().addDays(n - 3).startOfDay() }, { u"BAGLI_FATURAID"_s, id } });
        return bitirOrnek(id);
    }
    case TOrnekFatura::UsdTevkifatli: {
        // Giving PARABIRIMID makes baslikKaydetOrnek fill in the currency texts too; the rate is
        // fixed, so the sample does not depend on the day's rates.
        const int id = baslikKaydetOrnek({ u"Bulut Danışmanlık A.Ş."_s, u"4567890123"_s },
            { { u"EFATURA_SENARYO"_s, u"TEMELFATURA"_s }, { u"EFATURA_FATURATIPKODU"_s, u"TEVKIFAT"_s },
                { u"PARABIRIMID"_s, u"USD"_s }, { u"PARABIRIM_DOVIZKURU"_s, 32.45 } });
        if (!id)
            return 0;
        // The two lines carry different withholding codes and shares, 9/10 here and 5/10 on the
        // next, so a total that applied one share to both would come out wrong.
        const int a = fnk_OrnekKalemEkle(id,
            { fnk_OrnekStokKarti(u"Proje Danışmanlığı"_s), 2, 1000, 20, 0, 0,
                tevkifatOrnek(u"602"_s, u"Etüt, Plan-Proje, Danışmanlık, Denetim Ve Benzeri Hizmetler"_s, 9) });
        const int b = fnk_OrnekKalemEkle(id,
            { fnk_OrnekStokKarti(u"Yemek Servisi"_s), 1, 500, 20, 0, 0,
                tevkifatOrnek(u"604"_s, u"Yemek Servis Hizmeti"_s, 5) });
        return a && b ? bitirOrnek(id) : 0;
    }
    case TOrnekFatura::Istisnali: {
        const int id = baslikKaydetOrnek({ u"Global Export GmbH"_s, u"2223334445"_s },
            { { u"EFATURA_SENARYO"_s, u"TEMELFATURA"_s }, { u"EFATURA_FATURATIPKODU"_s, u"ISTISNA"_s } });
        if (!id)
            return 0;
        // VAT and both discounts are 0. The empty map fills the withholding place, so that the
        // exemption lands in the member after it.
        const int a = fnk_OrnekKalemEkle(
            id, { fnk_OrnekStokKarti(u"Kuru İncir"_s, u"KGM"_s), 100, 12.5, 0, 0, 0, {}, kIstisna301 });
        const int b = fnk_OrnekKalemEkle(
            id, { fnk_OrnekStokKarti(u"Kuru Kayısı"_s, u"KGM"_s), 50, 15, 0, 0, 0, {}, kIstisna301 });
        return a && b ? bitirOrnek(id) : 0;
    }
    case TOrnekFatura::TcknBirlesik: {
        // A program-wide setting that is still on when this returns, so a caller that needs it off
        // afterwards has to set it itself.
        Ayarlar().cbeftr_kalemgrupla = true;
        const int id = baslikKaydetOrnek({ u"Ali Rıza Yılmaz"_s, u"12345678901"_s },
            { { u"EFATURA_SENARYO"_s, u"TEMELFATURA"_s }, { u"EFATURA_FATURATIPKODU"_s, u"SATIS"_s } });
        if (!id)
            return 0;
        // One card serves the first and third lines, with the same quantity and price and another
        // item between them, so grouping has two like lines, 2 + 2 of the notebook, that are not
        // next to each other.
        const int defter = fnk_OrnekStokKarti(u"Defter A4"_s);
        const int a = fnk_OrnekKalemEkle(id, { defter, 2, 50 });
        const int b = fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Kalem Seti"_s), 1, 30 });
        const int c = fnk_OrnekKalemEkle(id, { defter, 2, 50 });
        // Both notebook lines get the same extra tax, so they stay alike in that respect too.
        if (!a || !b || !c || !fnk_OrnekEkVergiEkle(a, u"0059"_s, u"KONAKLAMA VERGİSİ"_s, 2)
            || !fnk_OrnekEkVergiEkle(c, u"0059"_s, u"KONAKLAMA VERGİSİ"_s, 2))
            return 0;
        return bitirOrnek(id);
    }
    case TOrnekFatura::EArsiv: {
        const int id = baslikKaydetOrnek({ u"Kuzey Yapı Ltd."_s, u"9876543210"_s },
            { { u"EFATURA_SENARYO"_s, u"EARSIVFATURA"_s }, { u"EFATURA_FATURATIPKODU"_s, u"SATIS"_s } });
        if (!id)
            return 0;
        // With a single line its id is tested directly, and 0 skips the chain.
        return fnk_OrnekKalemEkle(id, { fnk_OrnekStokKarti(u"Çimento 50 kg"_s), 20, 85 }) ? bitirOrnek(id) : 0;
    }
    }
    // Reached only for a value that none of the cases covers; it gives 0 like the other failures.
    return 0;
}
