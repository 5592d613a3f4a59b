// The favourites chooser's rules: see StokFavoriKurallari.h.
#include "stok/StokFavoriKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"

using namespace Qt::Literals::StringLiterals;

// The select list of fnk_FavoriAra is generated from the fields declared here, so a column the
// chooser is to read has to be added in this function.
void fnk_FavoriAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    veriseti::alanEkle(r, u"STOKID"_s, T::AutoInc);
    veriseti::alanEkle(r, u"STOKKODUTXT"_s, T::String, 100);
    veriseti::alanEkle(r, u"BARKOD"_s, T::String, 100);
    veriseti::alanEkle(r, u"STOKADI"_s, T::String, 255);
    veriseti::alanEkle(r, u"STOKBIRIM"_s, T::String, 50);
    veriseti::alanEkle(r, u"ACIKLAMA"_s, T::String, 250);
    veriseti::alanEkle(r, u"STOKTURKODU"_s, T::Integer);
    veriseti::alanEkle(r, u"ALISFIYAT1"_s, T::Float);
    veriseti::alanEkle(r, u"SATISFIYAT1"_s, T::Float);
    veriseti::alanEkle(r, u"SIKKULLANILAN"_s, T::Boolean);
    veriseti::alanEkle(r, u"HIZLISATIS_FAVORIYAP"_s, T::Boolean);
}

QString fnk_FavoriAramaSorgusu(const QString& kolonlar, const QString& metin, QVariantList& params)
{
    // The order of the values follows the question marks below: pattern for the name, then the
    // plain text for the barcode. Typing "kalem" binds "%kalem%" and "kalem", so part of a name is
    // enough but a barcode must be typed in full.
    params << u"%"_s + likeEscape(metin) + u"%"_s << metin;
    return u"Select "_s + kolonlar + u" From "_s + AktifTabloOnEki + u"StokKart "_s
        + u"WHERE  (SILINDI=#False and StokTurKodu=0) and ((STOKADI LIKE ?"_s + likeEscapeClause()
        + u") or (Barkod=?) )"_s;
}

bool fnk_FavoriAra(db::Dataset& liste, const QString& metin)
{
    TSorgu q;
    q.sql = fnk_FavoriAramaSorgusu(fnk_SQLAlanListesi(liste, QString()), metin, q.params);
    return veriseti::ac(liste, q);
}

// Moves the list to the row first, because the barcode test and the edit both work on the current
// record. Returns false when the list is closed or the row does not exist.
bool fnk_FavoriIsaretKoy(db::Dataset& liste, int row, bool isaretli)
{
    if (!liste.active() || !liste.moveTo(row))
        return false;
    // Tested only when setting a mark, so a mark can still be cleared on a card that has no
    // barcode.
    if (isaretli && liste.fieldByName(u"BARKOD"_s)->asString().trimmed().isEmpty()) {
        Dialogs::message(kFavoriBarkodYok);
        return false;
    }
    try {
        liste.edit();
        liste.fieldByName(u"HIZLISATIS_FAVORIYAP"_s)->setValue(isaretli);
        if (liste.post())
            return true;
    } catch (...) {
        ui::reportCurrentException();
    }
    // Reached when the post returns false and when it throws. Cancelling restores the record's
    // former value, so the list does not show a mark that was not stored.
    liste.cancel();
    return false;
}

bool fnk_FavorileriSifirla()
{
    // Anything other than an explicit Evet leaves the marks alone.
    if (Dialogs::fnk_MesajKutusu(u"Tüm Favori Stoklar sıfırlanacak.\rDevam etmek istiyormusunuz.."_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    return TFonkDB::fnk_ExecSQLf(
        u"UPDATE "_s + AktifTabloOnEki + u"StokKart SET HIZLISATIS_FAVORIYAP=#False WHERE HIZLISATIS_FAVORIYAP=#True"_s)
        .ok;
}
