// Storing an invoice header: the save's lookup by tax number, the store with its posting row in
// one transaction, "KAYDET" as a whole and the kind change (see FaturaBaslikKurallari.h).
#include "belge/fatura/FaturaBaslikKurallari.h"

#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ErrorReport.h"

#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

using veriseti::duzenle;
using veriseti::metin;

namespace {

const QString kKaydedilemedi = u"Fatura kaydedilemedi; hiçbir kayıt değiştirilmedi."_s;

// The header as typed before a store that may be rolled back.
struct TBaslikYedegi {
    bool yeni = false;
    int id = 0;
    std::vector<QVariant> degerler;
};

TBaslikYedegi yedekAl(const db::RowSet& b)
{
    TBaslikYedegi y;
    y.yeni = b.state() == db::RowSet::State::Insert;
    y.id = b.fieldByName(u"FATURAID"_s)->asInteger();
    for (int i = 0; i < b.fieldCount(); ++i)
        y.degerler.push_back(b.field(i)->value());
    return y;
}

// After a rolled-back store the header is back in edit or insert with what was typed: a post that
// went through inside the transaction shows a row the table no longer holds, so it is read again.
void yedegiGeriKoy(db::RowSet& b, const TBaslikYedegi& y)
{
    try {
        if (b.state() == db::RowSet::State::Browse) {
            auto* d = dynamic_cast<db::Dataset*>(&b);
            if (!d)
                return;
            fnk_FaturaBaslikAc(*d, y.yeni ? 0 : y.id);
            if (y.yeni)
                d->append();
            else if (!d->isEmpty())
                d->edit();
            else
                return;
        }
        for (int i = 0; i < b.fieldCount() && i < int(y.degerler.size()); ++i) {
            db::Field* f = b.field(i);
            if (f->kind() == db::FieldKind::Data && f->dataType() != db::FieldType::AutoInc
                && f->value() != y.degerler[size_t(i)])
                f->setValue(y.degerler[size_t(i)]);
        }
    } catch (...) {
        ui::reportCurrentException();
    }
}

// The store of the header with the steps before it, its posting row and `sonra` (the rest of the
// user's action), in one transaction. `degistir` is the action's own change of the header. On
// failure nothing is kept and the header is as it was before the action.
bool baslikSakla(db::RowSet& baslik, int depoId, const QString& depoAdi, const std::function<void()>& degistir = {},
    const std::function<bool(int)>& sonra = {})
{
    if (!baslik.active() || (baslik.state() == db::RowSet::State::Browse && baslik.isEmpty()))
        return false;
    // A deleted invoice or a retail sale is never stored from here: it would come back into the
    // balance with a posting row of its own. A deleted one is refused as its line add is.
    if (baslik.fieldByName(u"SILINDI"_s)->asBoolean()) {
        Dialogs::message(TfonkKontrol::kSilinmisBelge);
        return false;
    }
    if (baslik.fieldByName(u"HAREKETTURKODU"_s)->asInteger() != 2) {
        Dialogs::message(u"Düzeltmeye Uygun Fatura Bulunamadı"_s);
        return false;
    }
    duzenle(baslik);
    const TBaslikYedegi yedek = yedekAl(baslik);
    if (degistir)
        degistir();
    bool reddedildi = false;
    QString noHatasi;
    const bool tamam = fnk_TekIslemde([&] {
        // The tab may show an invoice deleted from its list since it was opened, or one whose
        // send is unsettled: that refusal is all the user is told.
        reddedildi = !fonkKontrol().fnk_BelgeYazilabilir(u"FATURAID"_s, baslik.fieldByName(u"FATURAID"_s)->asInteger());
        if (reddedildi)
            return false;
        fnk_FaturaBaslikKaydetOncesi(baslik, depoId, depoAdi);
        noHatasi = fnk_FaturaNoHatasi(baslik);
        if (!noHatasi.isEmpty() || !baslik.post())
            return false;
        const int id = baslik.fieldByName(u"FATURAID"_s)->asInteger();
        fnk_FtrBaslik_CTRL_CariHar(id);
        return !sonra || sonra(id);
    });
    if (!tamam) {
        // Told once the transaction has ended.
        if (!reddedildi)
            Dialogs::error(noHatasi.isEmpty() ? kKaydedilemedi : noHatasi);
        yedegiGeriKoy(baslik, yedek);
    }
    return tamam;
}

} // namespace

void fnk_FaturaVergiNoSorgusu(db::RowSet& baslik, bool postaKodu)
{
    const QString vergiNo = metin(baslik, u"VERGINO"_s);
    const QString unvan = metin(baslik, u"UNVAN"_s);
    if (baslik.fieldByName(u"CARIID"_s)->asInteger() != 0 || unvan.size() < 2 || vergiNo.size() < 7)
        return;
    const QString kart = AktifTabloOnEki + u"ChKart"_s;
    const SqlSonuc bulunan = TFonkDB::fnk_ExecSQLf(u"SELECT TOP 1 CARIID, UNVAN, VERGINO FROM "_s + kart
            + u" WHERE SILINDI<>#True AND VERGINO<>'' AND VERGINO=? ORDER BY CARIID"_s,
        { vergiNo });
    if (!bulunan.ok)
        return;
    const QStringList evetHayir { u"Evet"_s, u"Hayır"_s };
    if (!bulunan.isEmpty()) {
        const int cariId = bulunan.value(0, u"CARIID"_s).toInt();
        const int cevap = Dialogs::fnk_MesajKutusu(bulunan.value(0, u"VERGINO"_s).toString() + u" vergi noya ait\r"_s
                + bulunan.value(0, u"UNVAN"_s).toString() + u" Cari Kart Bulundu.\r Fatura Güncellensin mi?\r"_s,
            DlgType::Warning, evetHayir);
        if (cevap == Dialogs::mrYes) {
            fnk_CariBasligaKopyala(baslik, cariId, postaKodu);
        } else {
            duzenle(baslik);
            baslik.fieldByName(u"CARIID"_s)->setValue(cariId);
        }
        return;
    }
    const int cevap = Dialogs::fnk_MesajKutusu(vergiNo + u" vergi Noya Ait \r"_s + unvan
            + u" Cari Kart BULUNAMADI.\rCARİ KART EKLENSİN Mİ?\r"_s,
        DlgType::Warning, evetHayir);
    if (cevap != Dialogs::mrYes)
        return;
    int yeniId = 0;
    fnk_TekIslemde([&] {
        QString kolonlar = u"UNVAN, ADRES1, SEHIR1, ILCE1, VERGIDAIRESI, VERGINO"_s, yerler = u"?, ?, ?, ?, ?, ?"_s;
        QVariantList degerler { unvan, metin(baslik, u"ADRES1"_s), metin(baslik, u"SEHIR1"_s),
            metin(baslik, u"ILCE1"_s), metin(baslik, u"VERGIDAIRESI"_s), vergiNo };
        if (postaKodu) {
            kolonlar += u", POSTAKODU"_s;
            yerler += u", ?"_s;
            degerler << metin(baslik, u"POSTAKODU"_s);
        }
        const SqlSonuc eklenen = TFonkDB::fnk_ExecSQLf(
            u"INSERT INTO "_s + kart + u" ("_s + kolonlar + u") VALUES ("_s + yerler + u")"_s, degerler);
        if (!eklenen.ok)
            return false;
        yeniId = TFonkDB::fnk_sqlKimlik();
        return yeniId > 0;
    });
    if (yeniId > 0)
        fnk_CariBasligaKopyala(baslik, yeniId, postaKodu);
}

bool fnk_FaturaBaslikKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    return baslikSakla(baslik, depoId, depoAdi);
}

TFaturaKaydetSonucu fnk_FaturaKaydet(db::RowSet& baslik, int depoId, const QString& depoAdi)
{
    TFaturaKaydetSonucu r;
    if (!baslik.active())
        return r;
    fnk_FaturaVergiNoSorgusu(baslik);
    r.kontrol = fnk_FaturaBaslikKontrol(baslik);
    if (r.kontrol.gecti)
        r.kaydedildi = fnk_FaturaBaslikKaydet(baslik, depoId, depoAdi);
    return r;
}

bool fnk_FaturaTuruDegistir(db::RowSet& baslik, int islemKodu, bool iade)
{
    if (!baslik.active() || baslik.isEmpty() || baslik.fieldByName(u"FATURAID"_s)->asInteger() <= 0
        || baslik.fieldByName(u"CARIID"_s)->asInteger() == 0)
        return false;
    const bool tamam = baslikSakla(
        baslik, baslik.fieldByName(u"DEPOID"_s)->asInteger(), metin(baslik, u"DEPOADI"_s),
        [&] {
            baslik.fieldByName(u"ISLEMKODU"_s)->setValue(islemKodu);
            baslik.fieldByName(u"IADEFATURASI"_s)->setValue(iade);
        },
        [](int id) {
            // The lines take the new kind, then their stored columns, the totals and the posting row
            // follow it.
            fnk_FaturaSatirlariniUydur(id);
            if (fonkKontrol().fnk_StokHarGuncelle_FTR(id) != 0)
                return false;
            fnk_FaturaToplamlariniYaz(id);
            fnk_FtrBaslik_CTRL_CariHar(id);
            return true;
        });
    if (tamam)
        if (auto* d = dynamic_cast<db::Dataset*>(&baslik))
            fnk_FaturaBaslikAc(*d, d->fieldByName(u"FATURAID"_s)->asInteger());
    return tamam;
}

bool fnk_FaturaEttnDegistir(db::RowSet& baslik)
{
    if (!baslik.active() || (baslik.isEmpty() && baslik.state() != db::RowSet::State::Insert))
        return false;
    // A new ETTN makes a new document: what the integrator holds stays with the old one.
    return baslikSakla(baslik, baslik.fieldByName(u"DEPOID"_s)->asInteger(), metin(baslik, u"DEPOADI"_s), [&] {
        baslik.fieldByName(u"EFATURA_ETTN"_s)->setValue(fnk_GUIDUret());
        baslik.fieldByName(u"EFATURA_AKTIF"_s)->setValue(false);
        for (const QString& k : { u"EFTR_DURUM_CODE"_s, u"EFTR_DURUM_YAP"_s, u"EFTR_DURUMACIKLAMA"_s })
            baslik.fieldByName(k)->setValue(QString());
    });
}
