/*
 * Builds, fills and saves a new service form on a dataset that the caller owns. The row is
 * appended in memory with its defaults, then filled from an account, a serial number or a
 * previewed form number, and posted last. The filling steps edit that same row, so
 * fnk_TServisFormYeni must have succeeded first. The caller also has to carry the previewed number
 * to the save, which compares it with the number in the row.
 */
#include "servis/TServisFormOlusturKurallari.h"

#include "cari/TopluHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/db/Dataset.h"
#include "servis/SeriNoArama.h"
#include "servis/TServisFormAlanlari.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::kCrLf;
using veriseti::metin;

namespace {

void ataTServisOlustur(db::RowSet& r, const QString& alan, const QVariant& deger)
{
    r.fieldByName(alan)->setValue(deger);
}

} // namespace

bool fnk_TServisFormYeni(db::Dataset& baslik, const QDate& bugun)
{
    baslik.close();
    fnk_TServisFormAlanlariKur(baslik);
    fnk_JoinAlanlariKur(baslik, u"tblCARI"_s);
    const QString onEk = AktifTabloOnEki;
    const TSorgu q { u"SELECT  TOP 1 "_s + fnk_SQLAlanListesi(baslik, u"tblMAIN"_s) + u","_s
            + fnk_SQLJoinAlanlari(u"tblCARI"_s) + kCrLf + u"FROM ("_s + onEk + u"TSERVISFORM tblMAIN LEFT JOIN "_s
            + onEk + u"ChKart tblCARI ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + kCrLf
            + u"WHERE tblMAIN.TSERVISFORMID=0 "_s,
        {} };
    baslik.setBaseTable(onEk + u"TSERVISFORM"_s);
    if (!veriseti::ac(baslik, q))
        return false;
    baslik.append();
    ataTServisOlustur(baslik, u"ISLEMKODU"_s, 0);
    ataTServisOlustur(baslik, u"TARIH"_s, bugun.startOfDay());
    ataTServisOlustur(baslik, u"CARIID"_s, 0);
    // Whole calendar days are added, so a form created on 30 January gets 2 February as its
    // delivery date, at the start of the day.
    ataTServisOlustur(baslik, u"TESLIMTARIHI"_s, bugun.addDays(3).startOfDay());
    ataTServisOlustur(baslik, u"TESLIMEDILDI"_s, false);
    ataTServisOlustur(baslik, u"TANIMARIZA"_s, u"Arıza hakkında bilgi girin."_s);
    ataTServisOlustur(baslik, u"TANIMCOZUM"_s, u"Çözümle ilgili bilgi girilmedi."_s);
    return true;
}

void fnk_TServisCariAta(db::RowSet& baslik, const db::RowSet& cari)
{
    fnk_TServisCariKoy(baslik, cari.fieldByName(u"CARIID"_s)->asInteger());
}

void fnk_TServisSeriNoAta(db::RowSet& baslik, const QString& seriNo, const TSeriNoBilgisi& b)
{
    veriseti::duzenle(baslik);
    ataTServisOlustur(baslik, u"SERVISPARCASERINO"_s, seriNo);
    if (b.stokVar) {
        ataTServisOlustur(baslik, u"SERVISPARCAADI"_s, b.stokAdi);
        ataTServisOlustur(baslik, u"SERVISPARCAURUNNO"_s, b.stokKodu);
    }
    if (b.cariVar)
        fnk_TServisCariKoy(baslik, b.cariId);
}

QString fnk_TServisNoGoster(db::RowSet& baslik)
{
    if (!metin(baslik, u"EVRAKNO"_s).isEmpty())
        return {};
    const QString no = TFonk::fnk_OtoKodVer(QString::fromUtf16(kTServisSayacAdi), false);
    veriseti::duzenle(baslik);
    ataTServisOlustur(baslik, u"EVRAKNO"_s, no);
    return no;
}

int fnk_TServisFormKaydet(db::Dataset& baslik, const QString& gosterilenNo)
{
    // A freshly appended row is not in Browse state and so passes this check. A closed dataset, or
    // an empty one with nothing being edited, has no row to save.
    if (!baslik.active() || (baslik.state() == db::RowSet::State::Browse && baslik.isEmpty()))
        return 0;
    if (baslik.fieldByName(u"CARIID"_s)->asInteger() == 0) {
        Dialogs::message(u"Cari Hesap Kartı Seçilmemiş"_s);
        return 0;
    }
    veriseti::duzenle(baslik);
    const bool tamam = fnk_SatirTekIslemde(baslik, [&] {
        const QString no = metin(baslik, u"EVRAKNO"_s);
        // If 15 was shown and is still in the box, the row takes whatever the counter gives now,
        // which is 16 when another form took 15 in the meantime. A 20 typed over it differs from
        // the shown number and is kept.
        if (no.isEmpty() || no == gosterilenNo)
            ataTServisOlustur(baslik, u"EVRAKNO"_s, TFonk::fnk_OtoKodVer(QString::fromUtf16(kTServisSayacAdi), true));
        return baslik.post();
    });
    if (!tamam) {
        Dialogs::error(u"Servis formu kaydedilemedi. Hiçbir kayıt değiştirilmedi."_s);
        return 0;
    }
    // The id is read after the post because TSERVISFORMID is an auto-increment column and has no
    // usable value before the row is stored.
    return baslik.fieldByName(u"TSERVISFORMID"_s)->asInteger();
}
