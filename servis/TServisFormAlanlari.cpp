/*
 * Declares the columns of a service form's row and copies a customer's account card into it. The
 * columns are declared before the dataset opens. The customer list then drives both the SELECT on
 * the account card and the copy into the row, so one set of names keeps the two in step. An
 * unusable account id or a failed lookup ends the copy before the row is touched.
 */
#include "servis/TServisFormAlanlari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/VeriSeti.h"
#include "platform/db/RowSet.h"

using namespace Qt::Literals::StringLiterals;

void fnk_TServisFormAlanlariKur(db::RowSet& r, bool durumKodu)
{
    using T = db::FieldType;
    using veriseti::alanEkle;
    alanEkle(r, u"TSERVISFORMID"_s, T::AutoInc);
    veriseti::alanlar(r, T::Float, 0,
        { u"CALC_ARATOPLAM", u"CALC_EKVERGITOPTUTAR", u"CALC_NETTUTAR", u"CALC_ODENENTUTAR", u"CALC_TOPISKTUTAR",
            u"CALC_TOPKDVTUTAR", u"CALC_TOPKDVTUTAR_BRUT", u"CALC_TOPTEVKIFAT" });
    alanEkle(r, u"CARIID"_s, T::Integer);
    veriseti::alanlar(r, T::String, 225, { u"UNVAN", u"ADRES1" });
    alanEkle(r, u"TEL1"_s, T::String, 50);
    veriseti::alanlar(r, T::DateTime, 0, { u"TARIH", u"TESLIMTARIHI" });
    alanEkle(r, u"TESLIMEDILDI"_s, T::Boolean);
    alanEkle(r, u"MAILADRESI"_s, T::String, 225);
    veriseti::alanlar(r, T::Memo, 0, { u"TANIMARIZA", u"TANIMCOZUM" });
    alanEkle(r, u"BAGLIFATURAID"_s, T::Integer);
    alanEkle(r, u"EVRAKNO"_s, T::String, 100);
    alanEkle(r, u"SERVISPARCAADI"_s, T::String, 225);
    alanEkle(r, u"SERVISPARCAAYRINTI"_s, T::Memo);
    veriseti::alanlar(r, T::String, 100, { u"SERVISPARCASERINO", u"SERVISPARCAURUNNO" });
    alanEkle(r, u"SERVISEKPARCALAR"_s, T::Memo);
    veriseti::alanlar(r, T::Integer, 0, { u"BAGLIPERIYODID", u"PERSONELID" });
    alanEkle(r, u"PERSADI"_s, T::String, 100);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SAAT"_s, T::DateTime);
    veriseti::alanlar(r, T::String, 100, { u"SEHIR1", u"ILCE1", u"VERGINO", u"VERGIDAIRESI" });
    alanEkle(r, u"ISLEMKODU"_s, T::Integer);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    if (durumKodu)
        alanEkle(r, u"SERVISDURUMKODU"_s, T::String, 50);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
}

const QStringList& fnk_TServisCariAlanlari()
{
    // Built once and handed out by reference. A name added here must exist with the same spelling
    // in ChKart and in the header, because it serves both as a column of the query and as the key
    // for fieldByName.
    static const QStringList a { u"CARIID"_s, u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"TEL1"_s, u"VERGINO"_s,
        u"VERGIDAIRESI"_s };
    return a;
}

bool fnk_TServisCariKoy(db::RowSet& baslik, int cariId)
{
    if (cariId <= 0)
        return false;
    const QStringList& alanlar = fnk_TServisCariAlanlari();
    const SqlSonuc kart = TFonkDB::fnk_ExecSQLf(
        u"SELECT "_s + alanlar.join(u", "_s) + u" FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { cariId });
    if (!kart.ok || kart.isEmpty())
        return false;
    // Edit mode starts after the card has been read, so a missing card leaves the header's state
    // unchanged as well as its values.
    veriseti::duzenle(baslik);
    for (const QString& ad : alanlar)
        baslik.fieldByName(ad)->setValue(kart.value(0, ad));
    return true;
}
