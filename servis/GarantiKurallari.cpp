// The warranty record's rules: see GarantiKurallari.h.
#include "servis/GarantiKurallari.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoArama.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

namespace {

void yazGaranti(db::RowSet& kayit, const QString& alan, const QVariant& deger)
{
    // duzenle runs before each write, so the rule functions can be called on a record that is not
    // being edited yet.
    veriseti::duzenle(kayit);
    kayit.fieldByName(alan)->setValue(deger);
}

// A name of at most two characters (blanks not counted) is no name.
bool kisaGaranti(const db::RowSet& kayit, const QString& alan)
{
    // Only outer blanks are dropped: " AB " counts 2 and is too short, while "A B" counts 3 and
    // passes. An empty field is too short as well.
    return veriseti::metin(kayit, alan).trimmed().size() <= 2;
}

} // namespace

// These fields also give the column list of the SELECT in fnk_GarantiKayitAc, and the editor binds
// its controls to them by name. A field added here must therefore exist in GARANTIFORM.
void fnk_GarantiAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    alanEkle(r, u"GARANTIKAYITID"_s, T::AutoInc);
    alanEkle(r, u"URUNADI"_s, T::String, 225);
    alanEkle(r, u"SERINO"_s, T::String, 100);
    alanEkle(r, u"URUNNO"_s, T::String, 100);
    alanEkle(r, u"KAYITTARIHI"_s, T::DateTime);
    alanEkle(r, u"TESLIMTARIHI"_s, T::DateTime);
    alanEkle(r, u"TESLIMEDILDI"_s, T::Boolean);
    alanEkle(r, u"ARIZATANIMI"_s, T::Memo);
    alanEkle(r, u"COZUMTANIMI"_s, T::Memo);
    alanEkle(r, u"MUSTERIADI"_s, T::String, 225);
    alanEkle(r, u"ADRESI"_s, T::Memo);
    alanEkle(r, u"ILILCE"_s, T::String, 100);
    alanEkle(r, u"TELEFON1"_s, T::String, 25);
    alanEkle(r, u"TELEFON2"_s, T::String, 25);
    alanEkle(r, u"CARIID"_s, T::Integer);
    alanEkle(r, u"EKACIKLAMA"_s, T::Memo);
    alanEkle(r, u"BASKASERVISADI"_s, T::String, 225);
    alanEkle(r, u"BASKASERVISGITTI"_s, T::Boolean);
    alanEkle(r, u"BASKASERVISTEL"_s, T::String, 25);
    alanEkle(r, u"BASKASERVISCARIID"_s, T::Integer);
    alanEkle(r, u"BASKASERVISGIDISTARIH"_s, T::DateTime);
    alanEkle(r, u"BASKASERVISGELISTARIH"_s, T::DateTime);
    alanEkle(r, u"GARANTIEVRAKNO"_s, T::String, 100);
}

bool fnk_GarantiKayitAc(db::Dataset& kayit, int id)
{
    // The fields come first because the column list is built from them. The id is passed as a
    // parameter. An id without a row is not a failed query, so callers that need a row test for an
    // empty set themselves.
    fnk_GarantiAlanlariKur(kayit);
    return veriseti::ac(kayit,
        { u"SELECT TOP 1 "_s + fnk_SQLAlanListesi(kayit, QString()) + kCrLf + u"FROM "_s + AktifTabloOnEki
                + u"GARANTIFORM WHERE GARANTIKAYITID=?"_s,
            { id } });
}

void fnk_GarantiYeniVarsayilanlari(db::RowSet& kayit)
{
    // The row is appended first, so that the defaults land in the new record.
    kayit.append();
    // The time is set to midnight, so the field holds just the day.
    kayit.fieldByName(u"KAYITTARIHI"_s)->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    kayit.fieldByName(u"TESLIMEDILDI"_s)->setValue(false);
    kayit.fieldByName(u"BASKASERVISGITTI"_s)->setValue(false);
    kayit.fieldByName(u"ARIZATANIMI"_s)->setValue(u"Arıza hakkında bilgi"_s);
    kayit.fieldByName(u"COZUMTANIMI"_s)->setValue(u"Çözüm henüz girilmedi."_s);
}

void fnk_GarantiMusteriYaz(db::RowSet& kayit, const TGarantiMusteri& m)
{
    yazGaranti(kayit, u"MUSTERIADI"_s, m.unvan);
    yazGaranti(kayit, u"ADRESI"_s, m.adres);
    // City and district share one field: "İzmir" and "Bornova" become "İzmir / Bornova".
    yazGaranti(kayit, u"ILILCE"_s, m.sehir + u" / "_s + m.ilce);
    yazGaranti(kayit, u"TELEFON1"_s, m.tel1);
    yazGaranti(kayit, u"TELEFON2"_s, m.tel2);
    yazGaranti(kayit, u"CARIID"_s, m.cariId);
}

void fnk_GarantiSeriNoUygula(db::RowSet& kayit, const TSeriNoBilgisi& b)
{
    // The two halves are independent. A serial with a known product but no customer fills the
    // product and leaves the customer fields as they are.
    if (b.stokVar) {
        yazGaranti(kayit, u"URUNADI"_s, b.stokAdi);
        yazGaranti(kayit, u"URUNNO"_s, b.stokKodu);
    }
    if (b.cariVar)
        fnk_GarantiMusteriYaz(kayit, { b.cariId, b.unvan, b.adres1, b.sehir1, b.ilce1, b.tel1, b.tel2 });
}

void fnk_GarantiStokUygula(db::RowSet& kayit, const QString& stokKodu, const QString& stokAdi)
{
    // The product was picked by hand, so a serial entered before may belong to another one and is
    // emptied.
    yazGaranti(kayit, u"SERINO"_s, QString());
    yazGaranti(kayit, u"URUNNO"_s, stokKodu);
    yazGaranti(kayit, u"URUNADI"_s, stokAdi);
}

QString fnk_GarantiUrunSayfasiKontrol(const db::RowSet& kayit)
{
    return kisaGaranti(kayit, u"URUNADI"_s) ? u"Ürün Adı Girilmemiş. Veya çok kısa"_s : QString();
}

QString fnk_GarantiMusteriSayfasiKontrol(const db::RowSet& kayit)
{
    return kisaGaranti(kayit, u"MUSTERIADI"_s) ? u"Müşteri Adı Girilmemiş. Veya çok kısa"_s : QString();
}

QString fnk_GarantiKaydetKontrol(const db::RowSet& kayit)
{
    // This check is looser than the page checks: a product named "AB" is stopped on the product
    // page but would pass here, where only a blank name is refused.
    if (veriseti::metin(kayit, u"URUNADI"_s).trimmed().isEmpty())
        return u"Ürün Adı girilmemiş."_s;
    if (veriseti::metin(kayit, u"MUSTERIADI"_s).trimmed().isEmpty())
        return u"Müşteri adı girilmemiş."_s;
    return {};
}

QString fnk_GarantiNoSorusu()
{
    return u"Garanti Evrak numarası yok Şimdi Otomatik Verilsin mi?"_s;
}

bool fnk_GarantiNoBos(const db::RowSet& kayit)
{
    return veriseti::metin(kayit, u"GARANTIEVRAKNO"_s).trimmed().isEmpty();
}

QString fnk_GarantiOtoNoGoster(db::RowSet& kayit, bool sadeceBossa)
{
    // With sadeceBossa set, a number already in the record is kept and the caller gets an empty
    // text.
    if (sadeceBossa && !fnk_GarantiNoBos(kayit))
        return {};
    // false only shows the next number; the save asks again with true to take it. An empty answer
    // leaves the record's number unchanged.
    const QString no = TFonk::fnk_OtoKodVer(QString::fromUtf16(kGarantiSayaci), false);
    if (!no.isEmpty())
        yazGaranti(kayit, u"GARANTIEVRAKNO"_s, no);
    return no;
}

int fnk_GarantiKaydet(db::Dataset& kayit, bool numaraAl)
{
    if (!kayit.active())
        return 0;
    veriseti::duzenle(kayit);
    db::Field* no = kayit.fieldByName(u"GARANTIEVRAKNO"_s);
    // Kept so that the field can be put back if the save fails after the new number was written
    // into it.
    const QVariant onceki = no->value();
    if (fnk_TekIslemde(
            [&] {
                // The number is taken in the same transaction as the record is posted, so both are
                // kept or neither is. Returning false gives the whole step up.
                if (numaraAl) {
                    const QString alinan = TFonk::fnk_OtoKodVer(QString::fromUtf16(kGarantiSayaci), true);
                    if (alinan.isEmpty())
                        return false;
                    // The number taken replaces the one shown and can differ from it: if 15 was
                    // shown and another save took 15 meanwhile, this record gets 16.
                    no->setValue(alinan);
                }
                return kayit.post();
            },
            u"Garanti kaydı yazılamadı; hiçbir değişiklik yapılmadı."_s))
        return kayit.fieldByName(u"GARANTIKAYITID"_s)->asInteger();
    // The number went back with the transaction.
    if (kayit.state() != db::RowSet::State::Browse)
        no->setValue(onceki);
    return 0;
}
