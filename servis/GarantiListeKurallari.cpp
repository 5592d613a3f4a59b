// The warranty list's rules: see GarantiListeKurallari.h.
#include "servis/GarantiListeKurallari.h"

#include "cari/CariBakiye.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "platform/db/Dataset.h"
#include "servis/GarantiKurallari.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;

namespace {

// Builds the warranty list's search as one SELECT and marks records deleted. fnk_GarantiAramaAc
// declares the columns on the dataset and reads the select list back from them;
// fnk_GarantiAramaSorgusu then appends the conditions to a WHERE that has already begun, which is
// why the fragments made here start with "and" and end with a space. A delete sets SILINDI, and
// the search leaves such rows out, so the record is gone at the next search.
QString durumKosuluGaranti(const QString& kolon, TGarantiSecimi d)
{
    // TESLIMEDILDI with Olmayanlar gives "and (tblMAIN.TESLIMEDILDI=#False) "; Tumu gives an empty
    // text, so the column is not tested.
    switch (d) {
    case TGarantiSecimi::Tumu:
        return {};
    case TGarantiSecimi::Olmayanlar:
        return u"and (tblMAIN."_s + kolon + u"=#False) "_s;
    case TGarantiSecimi::Olanlar:
        return u"and (tblMAIN."_s + kolon + u"=#True) "_s;
    }
    return {};
}

} // namespace

const QList<TGarantiAramaAlani>& fnk_GarantiAramaAlanlari()
{
    // The window pairs these entries with its check boxes by index: a field added or moved here
    // needs the same change in TFrmTSGarantiTListe::aramaKutulari.
    static const QList<TGarantiAramaAlani> alanlar {
        { u"Fatura No Ara"_s, u"GARANTIEVRAKNO"_s },
        { u"Müşteri Adı"_s, u"MUSTERIADI"_s },
        { u"Şehir"_s, u"ILILCE"_s },
        { u"Başka Servis Adı"_s, u"BASKASERVISADI"_s },
        { u"Ürün Adı"_s, u"URUNADI"_s },
        { u"Seri No"_s, u"SERINO"_s },
        { u"Ürün No"_s, u"URUNNO"_s },
    };
    return alanlar;
}

TSorgu fnk_GarantiAramaSorgusu(const QString& kolonListesi, const TGarantiArama& a)
{
    TSorgu q;
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + kCrLf + u"FROM "_s + AktifTabloOnEki + u"GARANTIFORM tblMAIN "_s
        + kCrLf + u"WHERE tblMAIN.GARANTIKAYITID>0 and tblMAIN.SILINDI=#False "_s;
    if (a.kayitTarihi.filtre)
        q.sql += u"and "_s + veriseti::gunAraligi(u"tblMAIN.KAYITTARIHI"_s, a.kayitTarihi.basla, a.kayitTarihi.bitis)
            + u" "_s;
    if (a.teslimTarihi.filtre)
        q.sql += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TESLIMTARIHI"_s, a.teslimTarihi.basla, a.teslimTarihi.bitis)
            + u" "_s;
    QStringList kolonlar;
    for (const QString& k : a.kolonlar)
        kolonlar << u"tblMAIN."_s + k;
    // The text condition puts its patterns into q.params; the date and state conditions around it
    // are plain text and bind nothing.
    q.sql += kCrLf + fnk_AramaMetinKosulu(a.metin, kolonlar, a.veya, q.params);
    q.sql += durumKosuluGaranti(u"TESLIMEDILDI"_s, a.teslim);
    q.sql += durumKosuluGaranti(u"BASKASERVISGITTI"_s, a.baskaServis);
    // The same order on every engine: the order the records were made in.
    q.sql += kCrLf + u"ORDER BY tblMAIN.GARANTIKAYITID"_s;
    return q;
}

bool fnk_GarantiAramaAc(db::Dataset& liste, const TGarantiArama& a)
{
    fnk_GarantiAlanlariKur(liste);
    // Must follow the column setup above, since the select list is made from the columns declared
    // on `liste`.
    return veriseti::ac(liste, fnk_GarantiAramaSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), a));
}

QString fnk_GarantiSilSorusu()
{
    return u"Garanti Kaydını Silmek İstiyor musunuz?"_s;
}

QString fnk_GarantiSilBasligi()
{
    return u"DİKKAT"_s;
}

bool fnk_GarantiSil(int garantiKayitId)
{
    // An id of 0 or below stands for no record and is turned away before a statement is run.
    if (garantiKayitId <= 0)
        return false;
    // The table keeps no user of a delete, only its day.
    return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                   + u"GARANTIFORM SET SILINDI=#True, SILINDI_TARIHSAAT=? WHERE GARANTIKAYITID<>0 and GARANTIKAYITID=?"_s,
               { QDateTime(QDate::currentDate(), QTime(0, 0)), garantiKayitId })
               .rowsAffected
        > 0;
}
