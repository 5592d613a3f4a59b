/*
 * Builds and opens the service form list, and asks and carries out its two confirmed actions. A
 * search first declares the dataset's columns, then generates the select list from them and wraps
 * it in a statement filtered by date range and typed text. The delete works directly on the
 * tables, not on the open dataset, so the caller has to reload the list afterwards.
 */
#include "servis/TServisListeKurallari.h"

#include "cari/HareketSeriNolari.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "servis/TServisFormAlanlari.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;

// The middle value is the key that TTServisListeArama::alanlar holds, so renaming one means
// changing the defaults there too. The last is the SQL column, whose alias must exist in the list
// statement.
const QList<TCariAramaAlani>& fnk_TServisAramaAlanlari()
{
    static const QList<TCariAramaAlani> a {
        { u"Fatura No Ara"_s, u"EvrakNo"_s, u"tblMAIN.EVRAKNO"_s },
        { u"Cari Ünvan"_s, u"Unvan"_s, u"tblCARI.UNVAN"_s },
    };
    return a;
}

void fnk_TServisListeAlanlariKur(db::RowSet& r)
{
    fnk_TServisFormAlanlariKur(r, false);
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
    veriseti::alanEkle(r, u"FATURALANDI"_s, db::FieldType::String, 10, 1);
}

// Of the conditions, only the text search adds to q.params; the date range is put into the
// statement as text. A new placeholder must have its value added in the order it appears in the
// SQL.
TSorgu fnk_TServisListeSorgusu(const QString& kolonListesi, const TTServisListeArama& a)
{
    const QString onEk = AktifTabloOnEki;
    TSorgu q;
    // Invoiced: the linked header exists and is live (a deleted invoice no longer counts).
    const QString faturalandi = u"(#CASE_WHEN EXISTS (SELECT tblFTR.FATURAID FROM "_s + onEk
        + u"FaturaBASLIK tblFTR WHERE tblFTR.FATURAID=tblMAIN.BAGLIFATURAID AND tblFTR.SILINDI=#False) "_s
        + u"#THEN \"EVET\" #ELSE \"\" #END) AS FATURALANDI"_s;
    QString kosul = u"WHERE tblMAIN.TSERVISFORMID>0 AND tblMAIN.SILINDI<>#True "_s + kCrLf;
    if (a.kayitTarihi.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.kayitTarihi.basla, a.kayitTarihi.bitis) + u" "_s
            + kCrLf;
    kosul += fnk_AramaAlanlariKosulu(a.metin, a.alanlar, fnk_TServisAramaAlanlari(), a.baglac, q.params);
    // The LEFT JOIN keeps a form whose account card is missing, with empty account columns. Of
    // forms 12 and 15 with the same date, 15 comes first.
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + kCrLf + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u","_s + kCrLf
        + faturalandi + kCrLf + u"FROM ("_s + onEk + u"TSERVISFORM tblMAIN "_s + u"LEFT JOIN "_s + onEk
        + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + kCrLf + kosul + kCrLf + u" Order BY "_s
        + u" tblMAIN.TARIH DESC,tblMAIN.TSERVISFORMID DESC, tblMAIN.EvrakNo DESC "_s;
    return q;
}

bool fnk_TServisListeAc(db::Dataset& d, const TTServisListeArama& a)
{
    // Must come first, since the select list is generated from the columns declared here.
    fnk_TServisListeAlanlariKur(d);
    return veriseti::ac(d, fnk_TServisListeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

bool fnk_TServisYeniSor()
{
    return Dialogs::fnk_MesajKutusu(
               u"YENİ SERVİS FORMU EKLEMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrYes;
}

bool fnk_TServisFormSil(int servisId)
{
    if (servisId <= 0)
        return false;
    if (Dialogs::fnk_MesajKutusu(
            u"Teknik Servis İşlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // Read once, before the transaction, so the updates share one time and user. The order follows
    // the placeholders: the two in `set`, then the form id in each WHERE.
    const QVariantList isaret { QDateTime::currentDateTime(), TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s),
        servisId };
    const QString set = u"SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? "_s;
    return fnk_TekIslemde(
        [&] {
            // The steps are chained with &&, so the first failure skips the rest and makes the
            // whole action return false. For the serials a result of 0 passes and only a negative
            // one counts as failure.
            return TFonkDB::fnk_ExecSQLf(
                       u"UPDATE  "_s + AktifTabloOnEki + u"TSERVISFORM "_s + set + u"WHERE TSERVISFORMID=?"_s, isaret)
                       .ok
                && fnk_SeriNolariSilindiIsaretle(u"TSERVISFORMID>0 AND TSERVISFORMID=?"_s, { servisId },
                       isaret[0].toDateTime(), isaret[1].toInt())
                >= 0
                && TFonkDB::fnk_ExecSQLf(u"UPDATE  "_s + AktifTabloOnEki + u"CARIHAREKET "_s + set
                        + u"WHERE TSERVISFORMID>0 AND TSERVISFORMID=? AND SILINDI=#False"_s,
                    isaret)
                       .ok;
        },
        u"Servis formu silinemedi. Hiçbir kayıt değiştirilmedi."_s);
}
