// The carrier rules: see TasiyiciKurallari.h.
#include "edonusum/TasiyiciKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

QString tasiyiciTablosu()
{
    // The prefix is read at each call and not kept, so the next query follows a change of
    // AktifTabloOnEki.
    return AktifTabloOnEki + u"TASIYICIFIRMALAR"_s;
}

// The select list is generated from the fields declared on the dataset, so fnk_TasiyiciAlanlariKur
// must have run on it before.
QString tasiyiciSecimi(const db::Dataset& kart)
{
    return u"SELECT "_s + kCrLf + fnk_SQLAlanListesi(kart, u"tblMAIN"_s) + u" "_s + kCrLf + u"FROM "_s
        + tasiyiciTablosu() + u" tblMAIN "_s + kCrLf;
}

bool kartAc(db::Dataset& kart, int tasiyiciId)
{
    fnk_TasiyiciAlanlariKur(kart);
    // The id is a bound parameter. fnk_TasiyiciYeni passes 0 here to get an open query without a
    // card.
    return veriseti::ac(kart, { tasiyiciSecimi(kart) + u"WHERE TASIYICIID=? "_s, { tasiyiciId } });
}

} // namespace

void fnk_TasiyiciAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // The key is an auto-increment field: fnk_TasiyiciKaydet reads it after the save to learn a
    // new card's id.
    alanEkle(r, u"TASIYICIID"_s, T::AutoInc);
    // The table keeps wider texts than the shipment row the card is copied into: the firm name,
    // the tax number, the driver's id and the trailer plate are typed no longer than that row
    // keeps them.
    alanEkle(r, u"FIRMAADI"_s, T::String, 100);
    alanEkle(r, u"ADRES"_s, T::String, 225);
    alanEkle(r, u"SEHIR"_s, T::String, 50);
    alanEkle(r, u"ILCE"_s, T::String, 50);
    alanEkle(r, u"VERGID"_s, T::String, 50);
    alanEkle(r, u"VERGINO"_s, T::String, 20);
    alanEkle(r, u"POSTAKODU"_s, T::String, 20);
    alanEkle(r, u"SURUCU_ADI"_s, T::String, 50);
    alanEkle(r, u"SURUCU_SOYADI"_s, T::String, 50);
    alanEkle(r, u"SURUCU_TCKN"_s, T::String, 20);
    alanEkle(r, u"SURUCU_TITLE"_s, T::String, 50);
    alanEkle(r, u"ARAC_PLAKASI"_s, T::String, 20);
    alanEkle(r, u"DORSE_PLAKASI"_s, T::String, 15);
    // The grid has no column for this field, but fnk_TasiyiciSatiri hands it over with the rest of
    // the row.
    alanEkle(r, u"BAGLICARIID"_s, T::Integer);
}

// Builds the text and its parameters side by side. With the text "ak" and the options unvan and
// vergiNo ticked, two LIKE conditions joined by "and" are added and "%ak%" is bound twice, so a
// card must contain "ak" in both columns.
TSorgu fnk_TasiyiciAramaSorgusu(const QString& kolonListesi, const TTasiyiciArama& a)
{
    TSorgu q;
    q.sql = u"SELECT  "_s + kolonListesi + u" "_s + kCrLf + u"FROM "_s + tasiyiciTablosu() + u" tblMAIN "_s + kCrLf
        + u"WHERE tblMAIN.SILINDI=#False "_s;
    // Without a text the ticks have no effect, and a text with no option ticked adds no condition
    // either; in both cases all live cards are listed.
    if (!a.metin.isEmpty()) {
        const QString desen = u"%"_s + likeEscape(a.metin) + u"%"_s;
        for (const auto& [secili, kolon] :
            { std::pair { a.unvan, u"FIRMAADI"_s }, std::pair { a.vergiNo, u"VERGINO"_s },
                std::pair { a.surucuAdi, u"SURUCU_ADI"_s }, std::pair { a.surucuTckn, u"SURUCU_TCKN"_s } }) {
            if (!secili)
                continue;
            // Each condition brings exactly one placeholder and the next line adds exactly one
            // value; the two must stay together or the parameters no longer fit the text.
            q.sql += kCrLf + u"and (tblMAIN."_s + kolon + u") LIKE ?"_s + likeEscapeClause() + u" "_s;
            q.params << desen;
        }
    }
    // The same order on every engine: the order the cards were made in.
    q.sql += kCrLf + u"ORDER BY tblMAIN.TASIYICIID"_s;
    return q;
}

bool fnk_TasiyiciAramaAc(db::Dataset& liste, const TTasiyiciArama& a)
{
    // The declaration comes first because the select list in the next call is built from these
    // fields.
    fnk_TasiyiciAlanlariKur(liste);
    return veriseti::ac(liste, fnk_TasiyiciAramaSorgusu(fnk_SQLAlanListesi(liste, u"tblMAIN"_s), a));
}

bool fnk_TasiyiciYeni(db::Dataset& kart)
{
    // The query is opened on id 0 only to have an active dataset with its columns, to which the
    // new row is then appended.
    if (!kartAc(kart, 0))
        return false;
    kart.append();
    return true;
}

bool fnk_TasiyiciDuzelt(db::Dataset& kart, int tasiyiciId)
{
    if (tasiyiciId == 0) {
        Dialogs::message(u"Düzeltmeye uygun kayıt bulunamadı"_s);
        return false;
    }
    // Edit mode needs a row, so a card that is no longer in the table counts as not opened.
    if (!kartAc(kart, tasiyiciId) || kart.isEmpty())
        return false;
    kart.edit();
    return true;
}

bool fnk_TasiyiciKaydedilebilir(const QString& firmaAdi, const QString& surucuTckn)
{
    // The lengths are added, so either value alone can be enough: an 11-digit id passes without a
    // firm name, and a 6-character name passes with a 4-character id (10) but not with a
    // 3-character one (9). Blanks count as characters.
    return (firmaAdi + surucuTckn).size() > 9;
}

int fnk_TasiyiciKaydet(db::Dataset& kart)
{
    // A closed query, or an open one without a row and without an edit, has nothing to save. A
    // newly appended row is not in Browse state and goes on to the check.
    if (!kart.active() || (kart.state() == db::RowSet::State::Browse && kart.isEmpty()))
        return 0;
    if (!fnk_TasiyiciKaydedilebilir(veriseti::metin(kart, u"FIRMAADI"_s), veriseti::metin(kart, u"SURUCU_TCKN"_s))) {
        Dialogs::message(u"Firma Adı veya Sürücü Bilgilerinden en az birinin girilmesi gerekiyor"_s);
        return 0;
    }
    // Only a negative result counts as a failure. The dataset is not closed here, so the typed
    // values remain for another try.
    if (fnk_SatiriTekIslemdeKaydet(kart) < 0)
        return 0;
    // Read after the save, because a new card gets its key from the database.
    return kart.fieldByName(u"TASIYICIID"_s)->asInteger();
}

QString fnk_TasiyiciSilSorusu()
{
    return u"Taşıyıcı (Nakliyeci) Kartını SİLMEK İSTİYORMUSUNUZ?\rSilme İşlemi Geri Alınamaz"_s;
}

bool fnk_TasiyiciSil(int tasiyiciId)
{
    if (tasiyiciId == 0) {
        Dialogs::message(u"Silmeye uygun kayıt bulunamadı"_s);
        return false;
    }
    // Any answer other than "Evet", such as closing the box, leaves the card as it is.
    if (Dialogs::fnk_MesajKutusu(fnk_TasiyiciSilSorusu(), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        != Dialogs::mrYes)
        return false;
    // Only the flag is set and the row stays in the table; the search filters on the same flag, so
    // the card is gone from the next list.
    return TFonkDB::fnk_ExecSQLf(
        u"UPDATE "_s + tasiyiciTablosu() + u" SET SILINDI=#True WHERE TASIYICIID=?"_s, { tasiyiciId })
        .ok;
}

QString fnk_TasiyiciVergiNoUyarisi(const QString& vergiNo)
{
    // Only the length is looked at, not whether the characters are digits: 9 characters give the
    // warning, 10 or 11 do not. It is a hint only, as fnk_TasiyiciKaydet does not ask for it.
    if (vergiNo.isEmpty() || vergiNo.size() == 10 || vergiNo.size() == 11)
        return {};
    return u"VKN-TCKN 10 veya 11 Sayısal Karakter olabilir."_s;
}

QVariantMap fnk_TasiyiciSatiri(const db::RowSet& liste)
{
    QVariantMap satir;
    // Without a current row the map stays empty, so a caller can tell this from a chosen card.
    if (!liste.active() || liste.isEmpty())
        return satir;
    for (int i = 0; i < liste.fieldCount(); ++i)
        satir.insert(liste.field(i)->fieldName(), liste.field(i)->value());
    return satir;
}
