// The invoice copy: see FaturaKopyalaKurallari.h.
//
// The copy goes by column name (TFonkDB::fnk_TabloAktarDS) from the in-memory rows into rows of
// the header table and the journal, so a column added to either table travels with the copy; the
// columns that tie a row to the source or to its e-document are set afterwards.
#include "belge/fatura/FaturaKopyalaKurallari.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "core/ProgramState.h"
#include "core/RecordKey.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

using veriseti::duzenle;
using veriseti::metin;

namespace {

const QString kAktar = u"AKTAR"_s;

// The data columns of `kaynak` declared on the closed `hedef`; an auto number becomes a plain
// number, so that the copy keeps the source's id instead of numbering its own rows.
void yapiyiKur(const db::RowSet& kaynak, db::MemDataset& hedef)
{
    hedef.close();
    hedef.clearFields();
    for (const auto& f : kaynak.fields()) {
        if (f->kind() != db::FieldKind::Data)
            continue;
        const db::FieldType tur = f->dataType() == db::FieldType::AutoInc ? db::FieldType::Integer : f->dataType();
        hedef.addField(f->fieldName(), tur, f->size());
    }
}

// Every row of `kaynak` appended to `hedef` by column name.
void satirlariKopyala(db::RowSet& kaynak, db::MemDataset& hedef, const std::function<void()>& ek = {})
{
    for (kaynak.first(); !kaynak.eof(); kaynak.next()) {
        hedef.append();
        TFonkDB::fnk_TabloAktarDS(kaynak, hedef);
        if (ek)
            ek();
        hedef.post();
    }
    hedef.first();
}

void ataFaturaKopyala(db::RowSet& r, const QString& alan, const QVariant& deger)
{
    r.fieldByName(alan)->setValue(deger);
}

// The names of the columns a copy writes: all but the key, which the table numbers.
QStringList kopyaKolonlari(const db::RowSet& hedef, const QString& anahtar)
{
    QStringList adlar;
    for (const auto& f : hedef.fields())
        if (f->fieldName().compare(anahtar, Qt::CaseInsensitive) != 0)
            adlar << f->fieldName();
    return adlar;
}

// The e-document identity and state a copy never carries.
const char16_t* const kEBelgeMetinleri[] = { u"EFATURA_ETTN", u"EFATURA_SENARYO", u"EFATURA_FATURATIPKODU",
    u"EFTR_DURUM_CODE", u"EFTR_DURUM_YAP", u"EFTR_DURUMACIKLAMA" };

// The new header from the target, stored; its id and record key. A number another live invoice
// of its series holds is not stored: `noHatasi` says why.
std::pair<int, QString> baslikYaz(TFaturaKopyasi& k, QString& noHatasi)
{
    db::Dataset yeni;
    fnk_FaturaBaslikAc(yeni, 0);
    if (!yeni.active())
        return {};
    yeni.append();
    TFonkDB::fnk_TabloAktarDS(k.hedef, yeni, kopyaKolonlari(yeni, u"FATURAID"_s));
    ataFaturaKopyala(yeni, u"REF_NO"_s, fnk_RefNoUret());
    ataFaturaKopyala(yeni, u"EFATURA_AKTIF"_s, false);
    for (const char16_t* ad : kEBelgeMetinleri)
        ataFaturaKopyala(yeni, QString::fromUtf16(ad), QString());
    // Checked and stored as the entry stores it: without the blanks around it.
    ataFaturaKopyala(yeni, u"EVRAKNO"_s, metin(yeni, u"EVRAKNO"_s).trimmed());
    noHatasi = fnk_FaturaNoHatasi(yeni);
    if (!noHatasi.isEmpty() || !yeni.post())
        return {};
    return { yeni.fieldByName(u"FATURAID"_s)->asInteger(), metin(yeni, u"REF_NO"_s) };
}

// The ticked lines as lines of invoice `faturaId`: free of the source's despatch note, order,
// payments and additional taxes (their tax rows stay with the source, so the sums of them go).
void kalemleriYaz(TFaturaKopyasi& k, int faturaId, const QString& refNo)
{
    db::Connection* c = &frmData().fnk_AnaBaglanti();
    db::Dataset satir;
    satir.setConnection(c);
    satir.setSql(TFonkDB::fnk_SQL_Suz(
        u"SELECT * FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=0"_s));
    satir.open();
    const QStringList kolonlar = kopyaKolonlari(satir, u"CARIHAREKETID"_s);
    const db::RowSet& h = k.hedef;
    for (k.kalemler.first(); !k.kalemler.eof(); k.kalemler.next()) {
        if (!k.kalemler.fieldByName(kAktar)->asBoolean())
            continue;
        satir.append();
        TFonkDB::fnk_TabloAktarDS(k.kalemler, satir, kolonlar);
        for (const char16_t* ad : { u"ISLEMKODU", u"CARIID", u"UNVAN" })
            ataFaturaKopyala(satir, QString::fromUtf16(ad), h.fieldByName(QString::fromUtf16(ad))->value());
        ataFaturaKopyala(satir, u"REF_NO"_s, refNo);
        ataFaturaKopyala(satir, u"FATURAID"_s, faturaId);
        ataFaturaKopyala(satir, u"FATURALANDI"_s, false);
        for (const char16_t* ad : { u"BAGLI_CARIHAREKETID", u"BAGLI_FATURAID", u"BAGLI_ODENENFATURAID",
                 u"BAGLI_IRS_KALEM", u"BAGLI_SIP_KALEM", u"IRSALIYEID", u"SIPARISID" })
            ataFaturaKopyala(satir, QString::fromUtf16(ad), 0);
        ataFaturaKopyala(satir, u"CALC_EKVERGITOPTUTAR"_s, 0.0);
        ataFaturaKopyala(satir, u"MATRAHAEKLENECEKVERGITUTARI"_s, 0.0);
        ataFaturaKopyala(satir, u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem);
        satir.post();
    }
    k.kalemler.first();
}

} // namespace

bool fnk_FaturaKopyasiYukle(TFaturaKopyasi& k, int vFaturaID)
{
    try {
        fnk_FaturaBaslikAc(k.kaynak, vFaturaID);
        if (!k.kaynak.active() || k.kaynak.isEmpty())
            return false;
        yapiyiKur(k.kaynak, k.hedef);
        k.hedef.createDataSet();
        satirlariKopyala(k.kaynak, k.hedef, [&k] {
            ataFaturaKopyala(k.hedef, u"EVRAKNO"_s, QString());
            ataFaturaKopyala(k.hedef, u"EFATURA_AKTIF"_s, false);
            ataFaturaKopyala(k.hedef, u"EFATURA_ETTN"_s, QString());
        });

        db::Dataset satirlar;
        fnk_FaturaKalemleriAc(satirlar, vFaturaID);
        yapiyiKur(satirlar, k.kalemler);
        k.kalemler.addField(kAktar, db::FieldType::Boolean);
        k.kalemler.createDataSet();
        satirlariKopyala(satirlar, k.kalemler, [&k] { ataFaturaKopyala(k.kalemler, kAktar, true); });
        return true;
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
}

QString fnk_KopyaKaynakTuru(const db::RowSet& kaynak)
{
    if (!kaynak.active() || kaynak.isEmpty() || kaynak.fieldByName(u"HAREKETTURKODU"_s)->asInteger() != 2)
        return {};
    return fnk_faturaIslemTuruTXT(kaynak.fieldByName(u"ISLEMKODU"_s)->asInteger(),
               kaynak.fieldByName(u"IADEFATURASI"_s)->asBoolean())
        + u" FATURASI"_s;
}

QStringList fnk_KopyaTurSecenekleri(bool iade)
{
    return { fnk_faturaIslemTuruTXT(0, iade) + u" FATURASI"_s, fnk_faturaIslemTuruTXT(1, iade) + u" FATURASI"_s };
}

void fnk_KopyaTurSec(db::RowSet& hedef, int islemKodu, bool iade)
{
    duzenle(hedef);
    // A number of one side's series kept on the other side could repeat a number of that series.
    if (hedef.fieldByName(u"ISLEMKODU"_s)->asInteger() != islemKodu)
        ataFaturaKopyala(hedef, u"EVRAKNO"_s, QString());
    ataFaturaKopyala(hedef, u"ISLEMKODU"_s, islemKodu);
    ataFaturaKopyala(hedef, u"IADEFATURASI"_s, iade);
}

QString fnk_KopyaNoKontrolu(const db::RowSet& hedef)
{
    if (!metin(hedef, u"EVRAKNO"_s).trimmed().isEmpty())
        return {};
    return u"Fatura No verilmemiş. Yeni bir fatura numarası oluşturun"_s;
}

int fnk_FaturaKopyalaTamamla(TFaturaKopyasi& k)
{
    if (!k.hedef.active() || k.hedef.isEmpty())
        return 0;
    if (const QString m = fnk_KopyaNoKontrolu(k.hedef); !m.isEmpty()) {
        Dialogs::message(m);
        return 0;
    }
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            u"FATURANIN BİR KOPYASI OLUŞTURULACAK. ?\rDEVAM ETMEK İSTİYOR MUSUNUZ?"_s, DlgType::Warning,
            { u"Evet"_s, u"Hayır"_s })))
        return 0;
    if (!k.hedef.checkBrowseMode() || !k.kalemler.checkBrowseMode())
        return 0;
    int yeniId = 0;
    QString noHatasi;
    const bool tamam = fnk_TekIslemde([&] {
        const auto [id, refNo] = baslikYaz(k, noHatasi);
        yeniId = id;
        if (yeniId <= 0)
            return false;
        kalemleriYaz(k, yeniId, refNo);
        // The lines take the header's number, date and warehouse and their stored columns,
        // then the totals and the posting row follow them.
        fnk_FaturaSatirlariniUydur(yeniId);
        if (fonkKontrol().fnk_StokHarGuncelle_FTR(yeniId) != 0)
            return false;
        fnk_FaturaToplamlariniYaz(yeniId);
        fnk_FtrBaslik_CTRL_CariHar(yeniId);
        return true;
    });
    if (!tamam) {
        Dialogs::error(noHatasi.isEmpty() ? u"Fatura kopyalanamadı; hiçbir kayıt değiştirilmedi."_s : noHatasi);
        return 0;
    }
    // The balance cache and the last price of every copied item, as after a line store.
    for (k.kalemler.first(); !k.kalemler.eof(); k.kalemler.next())
        if (k.kalemler.fieldByName(kAktar)->asBoolean())
            fonkKontrol().fnk_StokHarAfterPost(k.kalemler, u"FATURA-KOPYALA"_s);
    k.kalemler.first();
    Dialogs::message(u"Kopyalama İşlemi Tamamlandı"_s);
    return yeniId;
}
