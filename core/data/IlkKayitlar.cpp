// The seed checks as data: each names its probe and the rows it writes when the probe is empty.
// The rows go through the probe's own query (insert, set, post), so only the named columns are
// written and the schema's defaults fill the rest.
#include "core/data/IlkKayitlar.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"

#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Satir = std::vector<std::pair<QString, QVariant>>;

// One check with the rows it may write. The columns set in satirlar have to appear in alanlar,
// because they are filled in as fields of the probe's result.
struct Denetim {
    QString tablo;
    QString alanlar;
    // A complete WHERE clause, or nothing at all as for the warehouse, where any row in the table
    // counts as found.
    QString kosul;
    std::vector<Satir> satirlar;
};

// The list is built anew at each call because some rows carry the active company's currency. The
// company login must therefore have filled ProgramInfo first.
std::vector<Denetim> denetimler()
{
    const QString cariAlanlari = u"CARIID,Unvan,CARIHESAPTURID,DEVIRCARIHESABI"_s;
    const QString kasaAlanlari = u"KasaBankaID,KASABANKAADI,KasaBankaTuru,PARABIRIMID"_s;
    // A cash account keeps its currency in its card: the company's, as the sample account's.
    auto kasa = [&](int tur, const QString& ad) {
        // The same number goes into the condition and into the row, so the next run finds what
        // this one wrote. For the cash box, tur 1 gives " WHERE KASABANKATURU=1 ".
        return Denetim { u"KASABANKATANIM"_s, kasaAlanlari, u" WHERE KASABANKATURU="_s + QString::number(tur) + u' ',
            { { { u"KASABANKAADI"_s, ad }, { u"KasaBankaTuru"_s, tur },
                { u"PARABIRIMID"_s, ProgramInfo.paraBirimInfo.ParaBirimID } } } };
    };

    // One income card with default_ISLEMkodu 0 is followed by seven expense cards with 1. All
    // eight form one group, so a single live card of StokTurKodu 5 is enough for none of them to
    // be written.
    std::vector<Satir> gelirGider { { { u"STOKADI"_s, u"MUHTELİF GELİRLER"_s }, { u"StokTurKodu"_s, 5 },
        { u"default_ISLEMkodu"_s, 0 } } };
    for (const QString& ad : { u"MUHTELİF GİDERLER"_s, u"ELEKTRİK GİDERİ"_s, u"İNTERNET GİDERİ"_s, u"TELEFON GİDERİ"_s,
             u"SU GİDERİ"_s, u"YAKIT GİDERİ"_s, u"SGK GİDERİ"_s })
        gelirGider.push_back({ { u"STOKADI"_s, ad }, { u"StokTurKodu"_s, 5 }, { u"default_ISLEMkodu"_s, 1 } });

    std::vector<Satir> paraBirimleri;
    const struct {
        const char16_t *kod, *ad, *simge;
        bool varsayilan;
    } birimler[] = {
        { u"TRY", u"Türk Lirası", u"₺", true },
        { u"USD", u"Amerikan Doları", u"$", false },
        { u"EUR", u"Euro", u"€", false },
        { u"RUB", u"Rus Rublesi", u"", false },
        { u"SAR", u"S.Arabistan Riyali", u"", false },
    };
    for (const auto& b : birimler)
        paraBirimleri.push_back(
            { { u"PARABIRIMID"_s, QString::fromUtf16(b.kod) }, { u"ADI"_s, QString::fromUtf16(b.ad) },
                { u"SIMGE"_s, QString::fromUtf16(b.simge) }, { u"AKTIF"_s, true }, { u"VARSAYILAN"_s, b.varsayilan } });

    // The order matters where one check's row also meets another check's condition. The carry-over
    // account has CARIHESAPTURID 0 as well: written first, it would satisfy the sample account's
    // check, and the sample would never be created. The sample employee comes before the retail
    // cashier for the same reason, both having the value 1.
    return {
        { u"ChKart"_s, u"CARIID,Unvan,CARIHESAPTURID,VERGINO,PARABIRIMID"_s,
            u"WHERE  (SILINDI=False and CARIHESAPTURID=0) "_s,
            { { { u"Unvan"_s, u"ÖRNEK CARİ"_s }, { u"CARIHESAPTURID"_s, 0 },
                { u"PARABIRIMID"_s, ProgramInfo.paraBirimInfo.ParaBirimID }, { u"VERGINO"_s, u"1111111111"_s } } } },
        { u"ChKart"_s, cariAlanlari, u"WHERE  (SILINDI=False and CARIHESAPTURID=0 and DEVIRCARIHESABI=True) "_s,
            { { { u"Unvan"_s, u"DEVİR CARİ HESABI"_s }, { u"CARIHESAPTURID"_s, 0 },
                { u"DEVIRCARIHESABI"_s, true } } } },
        { u"ChKart"_s, cariAlanlari, u"where  (SILINDI=False and CARIHESAPTURID=1) "_s,
            { { { u"Unvan"_s, u"ÖRNEK PERSONEL"_s }, { u"CARIHESAPTURID"_s, 1 }, { u"DEVIRCARIHESABI"_s, false } } } },
        { u"ChKart"_s, u"CARIID,Unvan,CARIHesapTurID"_s, u"where  (SILINDI=False and CARIHesapTurID=3) "_s,
            { { { u"Unvan"_s, u"GELİR/GİDER HESABI"_s }, { u"CARIHesapTurID"_s, 3 } } } },
        { u"ChKart"_s,
            u"CARIID,Unvan,CARIHesapTurID,PerakendeCARI,KASIYER_MODUACIK,KASIYER_username,KASIYER_password"_s,
            u"where  (SILINDI=False and CARIHesapTurID=1 and PerakendeCARI=#True ) "_s,
            { { { u"Unvan"_s, u"PERAKENDE KASİYER "_s }, { u"CARIHesapTurID"_s, 1 }, { u"PerakendeCARI"_s, true },
                { u"KASIYER_MODUACIK"_s, true }, { u"KASIYER_username"_s, u"wjqz"_s },
                { u"KASIYER_password"_s, u"wjqz"_s } } } },
        { u"StokKart"_s, u"STOKADI,StokID,STOKBIRIM,KdvOran,StokTurKodu,default_ISLEMKodu"_s,
            u"where  (SILINDI<>True and StokTurKodu=5) "_s, gelirGider },
        kasa(1, u"MERKEZ KASA"_s),
        kasa(2, u"YENİ BANKA"_s),
        kasa(3, u"POS HESABI"_s),
        { u"StokKart"_s, u"STOKADI,StokID,STOKBIRIM,KdvOran,STOKBIRIMKodu"_s,
            u"where  (SILINDI=False and StokTurKodu=0) "_s,
            { { { u"STOKADI"_s, u"YENİ STOK KARTI"_s }, { u"KdvOran"_s, 20 }, { u"STOKBIRIM"_s, u"ADET"_s },
                { u"STOKBIRIMKodu"_s, u"C62"_s } } } },
        { u"DEPOTANIM"_s, u"DEPOADI"_s, QString(), { { { u"DEPOADI"_s, u"MERKEZ DEPO"_s } } } },
        { u"dvz_PARABIRIMLIST"_s, u"PARABIRIMID,ADI,SIMGE,AKTIF,VARSAYILAN,SILINDI"_s, u"where  (SILINDI<>True) "_s,
            paraBirimleri },
    };
}

} // namespace

bool fnk_IlkKayitlar()
{
    db::Dataset ado;
    for (const Denetim& d : denetimler()) {
        // One dataset serves all the checks. addSql appends, so without clearing, the next probe
        // would be added to the text of the previous one.
        ado.close();
        ado.clearSql();
        ado.addSql(u" Select  TOP 1 "_s);
        ado.addSql(d.alanlar);
        ado.addSql(u" From "_s + AktifTabloOnEki + d.tablo + u' ');
        ado.addSql(d.kosul);
        // The dataset starts without a connection and is bound to the shared one while opening.
        // The connection is used below, so the opening has to succeed first.
        if (!TFonkDB::fnk_tblOPEN(ado))
            return false;
        // A data file that may only be read keeps what it holds (the user was told when it opened).
        if (ado.recordCount() != 0 || ado.connection()->readOnly())
            continue;
        // The transaction lives for one pass of the loop. If a post throws, the object is
        // destroyed without a commit and the rows of this group are undone, while groups committed
        // earlier stay.
        db::Transaction tx(*ado.connection());
        for (const Satir& satir : d.satirlar) {
            ado.append();
            for (const auto& [alan, deger] : satir)
                ado.fieldByName(alan)->setValue(deger);
            ado.post();
        }
        tx.commit();
    }
    // Reached only when every probe could be opened. Groups that were skipped because they had
    // rows, or because the file is read-only, do not prevent it.
    return fnk_TanimlarIlkKayit();
}

bool fnk_TanimlarIlkKayit()
{
    db::Dataset ado;
    ado.addSql(u" Select  TOP 1 "_s);
    ado.addSql(u" TANIMID,TANIM_TURU,TANIM_KODU,TANIM_ADI,TANIM_ACIKLAMA,SIRANO,SILINDI "_s);
    ado.addSql(u" From "_s + AktifTabloOnEki + u"TANIMLAR "_s);
    ado.addSql(u"WHERE TANIM_TURU=\"ServisDurumKodu\" AND TANIMID>0 "_s);
    if (!TFonkDB::fnk_tblOPEN(ado))
        return false;
    // One existing row of this kind is enough, whichever state it holds, so a state the user has
    // removed is not brought back while another row remains.
    if (ado.recordCount() != 0 || ado.connection()->readOnly())
        return true;

    // The order number and the deleted mark are fixed at 0 in the text. The four placeholders take
    // the kind, the code, the name and the description, in that order.
    const QString ekle = u"INSERT INTO "_s + AktifTabloOnEki + u"TANIMLAR "_s
        + u"(TANIM_TURU,TANIM_KODU,TANIM_ADI,TANIM_ACIKLAMA,SIRANO,SILINDI) VALUES (?,?,?,?,0,0) "_s;
    // Without the transaction, a failure at "TAMAM" would leave "BEKLE" alone in the table. The
    // next run would then find a row and never add the second state. Returning before the commit
    // undoes both.
    db::Transaction tx(*ado.connection());
    for (const auto& [kod, ad] : { std::pair { u"BEKLE"_s, u"Bekliyor"_s }, std::pair { u"TAMAM"_s, u"Tamamlandı"_s } })
        if (!TFonkDB::fnk_ExecSQLf(ekle, { u"ServisDurumKodu"_s, kod, ad, u""_s }).ok)
            return false;
    tx.commit();
    return true;
}
