// The recipe rules: see ReceteKurallari.h.
#include "stok/uretim/ReceteKurallari.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::alanlar;
using veriseti::kCrLf;

namespace {

// Keeps headers and components as rows of one table, told apart by ANARECETEID: 0 on a header, the
// header's RECETEID on a component. The setup functions give a dataset its fields and handlers,
// the opening functions fill it with undeleted rows, and saving goes through satirKaydet, whose
// post runs those handlers. Deleting only stamps SILINDI with a time and a user, so reads filter
// on it, except fnk_ReceteBilgisi, which reports it through var. The table name is put together at
// each call from the current AktifTabloOnEki.
QString tabloRecete()
{
    return AktifTabloOnEki + u"UrunRecete"_s;
}

QVariant deger(const db::RowSet& r, const char16_t* alan)
{
    return r.fieldByName(QString::fromUtf16(alan))->value();
}

void koy(db::RowSet& r, const char16_t* alan, const QVariant& v)
{
    r.fieldByName(QString::fromUtf16(alan))->setValue(v);
}

// The item columns a recipe row copies from a picked card.
void kartiKoy(db::RowSet& r, const QVariantMap& kart)
{
    // The values are copied into the row, so a recipe carries its own name and unit for the item.
    // A key absent from the card yields an invalid QVariant, which replaces the old value instead
    // of keeping it.
    for (const char16_t* alan : { u"STOKID", u"STOKADI", u"STOKBIRIM", u"STOKBIRIMKODU", u"STOKKODUTXT", u"BARKOD" })
        koy(r, alan, kart.value(QString::fromUtf16(alan)));
}

int kullaniciId()
{
    return TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s);
}

bool satirYaziliyor(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Insert || r.state() == db::RowSet::State::Edit;
}

// Posts a row being edited or inserted; its before-post handler may refuse it (and says why).
bool satirKaydet(db::RowSet& r)
{
    // A row without pending changes counts as saved, so callers need not check the state first.
    if (!satirYaziliyor(r))
        return true;
    try {
        // A handler that refuses and a post that throws both end as false, so callers have a
        // single result to test.
        return r.post();
    } catch (...) {
        // The row stays as typed, for another try.
        ui::reportCurrentException();
        return false;
    }
}

TReceteBilgisi bilgi(const db::Statement& st)
{
    TReceteBilgisi b;
    // The columns are read by position, in the order of kBilgiKolonlari. var is true when SILINDI
    // is 0, meaning the row is not deleted.
    b.var = st.value(0).toInt() == 0;
    b.receteId = st.value(1).toInt();
    b.receteAdi = st.value(2).toString();
    b.islemKodu = st.value(3).toInt();
    b.stokId = st.value(4).toInt();
    b.stokAdi = st.value(5).toString();
    b.stokBirim = st.value(6).toString();
    b.stokBirimKodu = st.value(7).toString();
    b.stokKodu = st.value(8).toString();
    b.barkod = st.value(9).toString();
    b.miktar = st.value(10).toDouble();
    b.bfiyat = st.value(11).toDouble();
    b.kdvDahil = st.value(12).toInt() != 0;
    b.kdvOran = st.value(13).toDouble();
    return b;
}

// bilgi() depends on this order: SILINDI is 0 and KDVORAN is 13. A column put in the middle would
// shift the ones after it; one added at the end gets index 14.
const QString kBilgiKolonlari = u"SILINDI, RECETEID, RECETEADI, ISLEMKODU, STOKID, STOKADI, STOKBIRIM, STOKBIRIMKODU, "
                                "STOKKODUTXT, BARKOD, MIKTAR, BFIYAT, KDVDAHIL, KDVORAN"_s;

} // namespace

// ---- a component's amounts

TReceteSatirTutari fnk_ReceteSatirTutari(double miktar, double bfiyat, bool kdvDahil, double kdvOran)
{
    TReceteSatirTutari t;
    // Without a price there is nothing to work out, and bos is left as it was made, which lets the
    // grid show blanks.
    if (bfiyat == 0)
        return t;
    t.bos = false;
    const double tutar = miktar * bfiyat;
    if (kdvDahil) {
        // The VAT is taken out of a price that includes it: 2 x 59 = 118 at 18 % gives 118 x 18 /
        // 118 = 18, and the net amount stays 118. A rate of -100 would divide by zero, so it gives
        // 0.
        t.kdvTutar = kdvOran + 100 == 0 ? 0 : tutar * kdvOran / (kdvOran + 100);
        t.netTutar = tutar;
    } else {
        // The VAT is put on top: 2 x 50 = 100 at 18 % gives 18 and a net amount of 118. In both
        // branches netTutar therefore includes the VAT.
        t.kdvTutar = tutar * kdvOran / 100;
        t.netTutar = tutar + t.kdvTutar;
    }
    return t;
}

// ---- the cost

TReceteMaliyet fnk_ReceteMaliyeti(int receteId, double partiMiktari)
{
    TReceteMaliyet m;
    // Sums the NETTUTAR stored by the components' beforePost, so the cost includes VAT. The
    // ANARECETEID>0 test keeps an id of 0 from matching the headers, which carry 0 there.
    const SqlSonuc s
        = TFonkDB::fnk_ExecSQLf(u"Select Sum(NETTUTAR) as TTNetTutar, Sum(FIRETUTAR) as TTFireTutar From "_s
                + tabloRecete() + u" WHERE SILINDI=False and ANARECETEID>0 and ANARECETEID=?"_s,
            { receteId });
    if (!s.ok || s.isEmpty())
        return m;
    // A recipe without components has a null sum, which reads as 0 and makes the unit cost 0 too.
    // With a total of 150 and a batch of 4, one unit costs 37.5.
    m.toplam = s.value(0, u"TTNetTutar"_s).toDouble();
    // A batch of 0 divides nothing: such a header is never stored, but old files may hold one.
    m.birim = m.toplam > 0 && partiMiktari > 0 ? m.toplam / partiMiktari : 0;
    return m;
}

// ---- the editor's rows

void fnk_ReceteAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // Headers and components share this field set. The editor's and search's column lists are made
    // from the dataset, so a field added here needs a column of that name in the table.
    alanEkle(r, u"RECETEID"_s, T::AutoInc);
    alanlar(r, T::Integer, 0, { u"ANARECETEID", u"ISLEMKODU", u"STOKID", u"SILINDI_USERID" });
    alanlar(r, T::String, 100, { u"RECETEKODUTXT", u"STOKKODUTXT", u"BARKOD" });
    alanlar(r, T::String, 200, { u"RECETEADI", u"STOKADI" });
    alanlar(r, T::String, 225, { u"ACIKLAMA" });
    alanlar(r, T::String, 30, { u"STOKBIRIM" });
    alanlar(r, T::String, 50, { u"STOKBIRIMKODU" });
    alanlar(
        r, T::Float, 0, { u"MIKTAR", u"BFIYAT", u"KDVORAN", u"KDVTUTAR", u"NETTUTAR", u"FIREMIKTAR", u"FIRETUTAR" });
    alanlar(r, T::Boolean, 0, { u"KDVDAHIL", u"SILINDI" });
    alanlar(r, T::DateTime, 0, { u"TARIH", u"SILINDI_TARIHSAAT" });
}

void fnk_ReceteKalemAlanlariKur(db::RowSet& r)
{
    fnk_ReceteAlanlariKur(r);
    // The HSB fields exist only for display and follow the typing; KDVTUTAR and NETTUTAR are the
    // stored amounts. Both pairs come from the same tutar function, so they agree once a row is
    // posted.
    alanEkle(r, u"HSBNetTutar"_s, db::FieldType::Float, 0, 0, db::FieldKind::Calculated);
    alanEkle(r, u"HSBKDVTutar"_s, db::FieldType::Float, 0, 0, db::FieldKind::Calculated);
    const auto tutar = [](const db::RowSet& k) {
        return fnk_ReceteSatirTutari(deger(k, u"MIKTAR").toDouble(), deger(k, u"BFIYAT").toDouble(),
            deger(k, u"KDVDAHIL").toBool(), deger(k, u"KDVORAN").toDouble());
    };
    // The handlers outlive this function, so tutar is captured by value.
    r.onCalcFields = [tutar](db::RowSet& k) {
        const TReceteSatirTutari t = tutar(k);
        // Null rather than 0 leaves the cell blank for a component without a price.
        koy(k, u"HSBNetTutar", t.bos ? QVariant() : QVariant(t.netTutar));
        koy(k, u"HSBKDVTutar", t.bos ? QVariant() : QVariant(t.kdvTutar));
    };
    r.onNewRecord = [](db::RowSet& k) {
        // Only a starting value: fnk_ReceteKalemiEkle sets the real header id after the append. A
        // row posted with 0 here would read as a header.
        koy(k, u"ANARECETEID", 0);
        koy(k, u"SILINDI", false);
    };
    r.beforePost = [tutar](db::RowSet& k) {
        const TReceteSatirTutari t = tutar(k);
        // Worked out again before each post, so a quantity or price changed in the grid reaches
        // the amounts that fnk_ReceteMaliyeti sums.
        koy(k, u"KDVTUTAR", t.kdvTutar);
        koy(k, u"NETTUTAR", t.netTutar);
        return true;
    };
}

QString fnk_RecetePartiMesaji()
{
    return u"Üretim birimi miktarı 0'dan büyük olmalıdır."_s;
}

void fnk_ReceteBaslikKurallariniKur(db::RowSet& baslik)
{
    baslik.onNewRecord = [](db::RowSet& b) {
        koy(b, u"ANARECETEID", 0);
        koy(b, u"SILINDI", false);
    };
    baslik.beforePost = [](db::RowSet& b) {
        // A null quantity reads as 0 and is refused as well. Returning false stops the post, and
        // the row keeps what was typed.
        if (deger(b, u"MIKTAR").toDouble() > 0)
            return true;
        Dialogs::message(fnk_RecetePartiMesaji());
        return false;
    };
}

bool fnk_ReceteBaslikAc(db::Dataset& baslik, int receteId)
{
    // Pending typing is dropped before the query is replaced. An id that matches no live header
    // opens an empty dataset and is not treated as an error.
    baslik.cancel();
    return veriseti::ac(baslik,
        { u"Select "_s + fnk_SQLAlanListesi(baslik, u"tblMAIN"_s) + u" from "_s + tabloRecete() + u" tblMAIN "_s
                + u"WHERE RECETEID=? AND ANARECETEID=0 and SILINDI=False"_s,
            { receteId } });
}

void fnk_ReceteYeni(db::Dataset& baslik)
{
    // An open dataset is used as it is; a closed one is first opened with id 0, just to have
    // something to append to.
    if (!baslik.active() && !fnk_ReceteBaslikAc(baslik, 0))
        return;
    baslik.cancel();
    baslik.append();
    // These follow append(), which runs onNewRecord first. The name is long enough for
    // fnk_ReceteKaydetKontrol and a quantity of 1 passes beforePost, so of the checked values only
    // the product is still to be chosen.
    koy(baslik, u"RECETEADI", u"YENİ REÇETE"_s);
    koy(baslik, u"TARIH", QDateTime::currentDateTime());
    // 1 means stock goes in, since the recipe's product is made; components start with 0, stock
    // goes out. fnk_ReceteTarafMetni puts the same two sides into words.
    koy(baslik, u"ISLEMKODU", 1);
    koy(baslik, u"MIKTAR", 1.0);
    for (const char16_t* alan : { u"BFIYAT", u"KDVORAN", u"KDVTUTAR", u"NETTUTAR" })
        koy(baslik, alan, 0.0);
    koy(baslik, u"KDVDAHIL", false);
}

bool fnk_ReceteKalemleriAc(db::Dataset& kalemler, int receteId)
{
    kalemler.cancel();
    // With receteId 0 the ANARECETEID>0 test leaves the result empty, which is how a new recipe
    // gets an empty component list.
    return veriseti::ac(kalemler,
        { u"Select "_s + fnk_SQLAlanListesi(kalemler, u"tblMAIN"_s) + u" from "_s + tabloRecete() + u" tblMAIN "_s
                + u"Where SILINDI=False and ANARECETEID>0 and ANARECETEID=? ORDER BY RECETEID"_s,
            { receteId } });
}

QString fnk_ReceteKaydetKontrol(const db::RowSet& baslik)
{
    // Counted after trimming, so a name of two letters with spaces around it is still too short.
    if (deger(baslik, u"RECETEADI").toString().trimmed().size() < 3)
        return u"Reçete Başlığı Yetersiz veya Yok"_s;
    if (deger(baslik, u"STOKID").toInt() == 0)
        return u"Reçete için bir stok belirleyin."_s;
    return {};
}

bool fnk_ReceteBaslikKaydet(db::RowSet& baslik)
{
    return satirKaydet(baslik);
}

bool fnk_ReceteKalemKaydet(db::RowSet& kalemler)
{
    return satirKaydet(kalemler);
}

void fnk_ReceteUrunuKoy(db::RowSet& baslik, const QVariantMap& kart)
{
    // Puts the row into a writable state before the values are set. Nothing is posted here; that
    // is left to the caller.
    veriseti::duzenle(baslik);
    kartiKoy(baslik, kart);
}

bool fnk_ReceteKalemiEkle(db::Dataset& kalemler, int receteId, const QVariantMap& kart)
{
    if (!kalemler.active() && !fnk_ReceteKalemleriAc(kalemler, receteId))
        return false;
    // The component being typed is posted before append() leaves it. If that is refused, no new
    // row is added and the typed one stays current.
    if (!fnk_ReceteKalemKaydet(kalemler))
        return false;
    kalemler.append();
    koy(kalemler, u"ANARECETEID", receteId);
    koy(kalemler, u"TARIH", QDateTime::currentDateTime());
    koy(kalemler, u"ISLEMKODU", 0);
    koy(kalemler, u"MIKTAR", 1.0);
    for (const char16_t* alan : { u"KDVTUTAR", u"NETTUTAR" })
        koy(kalemler, alan, 0.0);
    // The card comes last because it supplies the price and VAT values that the defaults above
    // leave out. True means the row was added, not that it was posted.
    fnk_ReceteKalemStokDegistir(kalemler, kart);
    return true;
}

void fnk_ReceteKalemStokDegistir(db::RowSet& kalemler, const QVariantMap& kart)
{
    veriseti::duzenle(kalemler);
    kartiKoy(kalemler, kart);
    // The price and its VAT-included flag are taken from the card together, because the flag
    // decides how fnk_ReceteSatirTutari reads the price. MIKTAR is not touched, so a changed item
    // keeps its quantity.
    koy(kalemler, u"KDVDAHIL", kart.value(u"KDVDAHILALISFIYAT"_s).toBool());
    koy(kalemler, u"KDVORAN", kart.value(u"KDVORAN"_s).toDouble());
    koy(kalemler, u"BFIYAT", kart.value(u"ALISFIYAT1"_s).toDouble());
}

bool fnk_ReceteKalemiSil(db::Dataset& kalemler, int receteId)
{
    if (!kalemler.active())
        return false;
    // A component never posted disappears here without a database change. If no row is left after
    // that, the method ends without asking.
    kalemler.cancel();
    if (kalemler.isEmpty())
        return false;
    if (Dialogs::fnk_MesajKutusu(u"REÇETEYİ HAREKETİNİ SİLMEK ÜZERESİNİZ\rDevam Etmek İstiyor musunuz?"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    const int id = kalemler.fieldByName(u"RECETEID"_s)->asInteger();
    // The ANARECETEID>0 condition keeps this statement from ever marking a header, whatever id is
    // passed.
    if (!TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + tabloRecete()
                + u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? WHERE RECETEID=? AND ANARECETEID>0"_s,
            { QDateTime::currentDateTime(), kullaniciId(), id })
             .ok)
        return false;
    // Reading again takes the marked row out of the grid. The delete is already stored, so the
    // result stays true even if this read fails.
    fnk_ReceteKalemleriAc(kalemler, receteId);
    return true;
}

// ---- the list and the picker

QString fnk_ReceteTarafMetni(int islemKodu)
{
    return islemKodu != 0 ? u"STOK GİRER"_s : u"STOK ÇIKAR"_s;
}

TSorgu fnk_ReceteAramaSorgusu(const QString& kolonListesi, const QString& aramaMetni)
{
    TSorgu q;
    q.sql = u"Select "_s + kolonListesi + u" from "_s + tabloRecete() + u" tblMAIN "_s + kCrLf
        + u"WHERE tblMAIN.ANARECETEID=0 and tblMAIN.SILINDI=False "_s;
    if (!aramaMetni.isEmpty()) {
        // The text is escaped and the escape clause goes with it, so a typed % or _ is matched as
        // itself: "50%" finds names containing exactly that. An empty text adds no condition and
        // lists every live recipe.
        q.sql += u"and tblMAIN.RECETEADI LIKE ?"_s + likeEscapeClause() + u" "_s;
        q.params << u"%"_s + likeEscape(aramaMetni) + u"%"_s;
    }
    q.sql += kCrLf + u"ORDER BY tblMAIN.RECETEID"_s;
    return q;
}

bool fnk_ReceteAramaAc(db::Dataset& d, const QString& aramaMetni)
{
    // The fields are set up once, on the first search; later searches reuse them, and
    // fnk_SQLAlanListesi needs them to be there.
    if (d.fieldCount() == 0 && !d.active())
        fnk_ReceteAlanlariKur(d);
    return veriseti::ac(d, fnk_ReceteAramaSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), aramaMetni));
}

bool fnk_ReceteSil(int receteId)
{
    if (receteId == 0) {
        Dialogs::message(u"Silmeye Uygun Reçete Bulunamadı"_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(u"REÇETEYİ TAMAMEN SİLMEK ÜZERESİNİZ\rReçeteyi silmeniz önceki üretimleri "
                                 "etkilemez\rDevam Etmek İstiyor musunuz?"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // The order follows the placeholders: time, user, id. Both statements share the list, so the
    // id has to stay the last placeholder in each, and the header and its components get the same
    // time stamp.
    const QVariantList damga { QDateTime::currentDateTime(), kullaniciId(), receteId };
    const QString set = u"UPDATE "_s + tabloRecete() + u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? "_s;
    return fnk_TekIslemde(
        [&] {
            db::Connection& c = *frmData().Bagla_AdoMainConnect();
            // Components and header are marked in one transaction, so a failure in the second
            // statement does not leave a live header without its components. ANARECETEID<>0 keeps
            // the first statement to components and ANARECETEID=0 keeps the second to the header.
            c.exec(TFonkDB::fnk_SQL_Suz(set + u"WHERE ANARECETEID<>0 and ANARECETEID=?"_s), damga);
            c.exec(TFonkDB::fnk_SQL_Suz(set + u"WHERE RECETEID=? AND ANARECETEID=0"_s), damga);
            return true;
        },
        u"Reçete silinemedi. Hiçbir kayıtta değişiklik yapılmadı."_s);
}

// ---- for the production screens

TReceteBilgisi fnk_ReceteBilgisi(int receteId)
{
    // Deleted rows are not filtered out: for them the values are filled in and var is false. An id
    // that is not found gives a default-made result instead.
    auto st = frmData().Bagla_AdoMainConnect()->query(
        TFonkDB::fnk_SQL_Suz(u"Select "_s + kBilgiKolonlari + u" from "_s + tabloRecete() + u" Where RECETEID=?"_s),
        { receteId });
    return st->next() ? bilgi(*st) : TReceteBilgisi {};
}

QList<TReceteBilgisi> fnk_ReceteKalemleri(int receteId)
{
    QList<TReceteBilgisi> out;
    // Only live components are read, so var is true on each entry. Ordering by RECETEID gives the
    // same order as the editor's grid, and a recipe without components gives an empty list.
    auto st = frmData().Bagla_AdoMainConnect()->query(
        TFonkDB::fnk_SQL_Suz(u"Select "_s + kBilgiKolonlari + u" from "_s + tabloRecete()
            + u" Where SILINDI=False and ANARECETEID>0 and "
              "ANARECETEID=? ORDER BY RECETEID"_s),
        { receteId });
    while (st->next())
        out.append(bilgi(*st));
    return out;
}
