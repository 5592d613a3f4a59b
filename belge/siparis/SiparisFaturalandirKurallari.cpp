// Orders into invoices: see SiparisFaturalandirKurallari.h.
//
// Rows travel by column name (TFonkDB::fnk_TabloAktarDS), so a column added to the journal goes
// with the line; the columns that tie the new row to its invoice and order line are set after.
#include "belge/siparis/SiparisFaturalandirKurallari.h"

#include "belge/fatura/FaturaBaslikKurallari.h"
#include "belge/fatura/FaturaSil.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/siparis/SiparisDurum.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/data/VeriSeti.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/ui/ErrorReport.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

using veriseti::metin;

namespace {

const QString kSec = u"mycheck"_s;
const QString kSimdi = u"MIKTAR_SIMDI_FATURALANDIR"_s;
const QString kSiparisFaturalandirSimdi2 = u"MIKTAR2_SIMDI_FATURALANDIR"_s;
const QString kToplam = u"SUM_MIKTAR_FTRLANAN"_s;
const QString kToplam2 = u"SUM_MIKTAR2_FTRLANAN"_s;

// The order header columns an invoice made from it takes.
const QStringList kSiparisFaturalandirBaslikKolonlari { u"CARIID"_s, u"ISLEMKODU"_s, u"EVRAKNO"_s, u"TARIH"_s,
    u"SAAT"_s, u"UNVAN"_s, u"ADRES1"_s, u"SEHIR1"_s, u"ILCE1"_s, u"VERGINO"_s, u"VERGIDAIRESI"_s, u"DEPOID"_s,
    u"DEPOADI"_s, u"PARABIRIMID"_s, u"PARABIRIM_DOVIZKURU"_s, u"PARABIRIM_HANEADI"_s, u"PARABIRIM_HANEONDALIKADI"_s,
    u"MERSISNO"_s, u"TICSICILNO"_s, u"SILINDI"_s, u"SILINDI_USERID"_s, u"SILINDI_TARIHSAAT"_s, u"CALC_ARATOPLAM"_s,
    u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s, u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_NETTUTAR"_s,
    u"CALC_ODENENTUTAR"_s, u"BAGLI_FATURAID"_s, u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s, u"ACIKLAMA"_s };

void ataSiparisFaturalandir(db::RowSet& r, const QString& alan, const QVariant& deger)
{
    r.fieldByName(alan)->setValue(deger);
}

double sayiSiparisFaturalandir(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->value().toDouble();
}

// What remains of an ordered quantity; never below 0, and a millionth counts as nothing.
double kalan(double siparis, double faturalanmis)
{
    const double k = siparis - faturalanmis;
    return k > 1e-6 ? k : 0.0;
}

// The live lines of an order, each with the quantities invoiced from it (live invoice lines that
// point at it, through BAGLI_SIP_KALEM's index).
TSorgu kalemSorgusu(int siparisId)
{
    const QString har = AktifTabloOnEki + u"CARIHAREKET"_s;
    const auto toplam = [&har](const QString& kolon, const QString& ad) {
        return u"(SELECT SUM(tblFATURA."_s + kolon + u") FROM "_s + har
            + u" AS tblFATURA WHERE tblFATURA.BAGLI_SIP_KALEM=tblMAIN.CARIHAREKETID AND tblFATURA.SILINDI=False) AS "_s
            + ad;
    };
    return { u"SELECT tblMAIN.*, "_s + toplam(u"MIKTAR"_s, kToplam) + u", "_s + toplam(u"MIKTAR2"_s, kToplam2)
            + u" FROM "_s + har
            + u" tblMAIN WHERE tblMAIN.SIPARISID<>0 AND tblMAIN.SIPARISID=? AND +tblMAIN.HAREKETTURKODU=201 "
              "AND tblMAIN.SILINDI=False ORDER BY tblMAIN.CARIHAREKETID"_s,
        { siparisId } };
}

void kalemleriAc(db::Dataset& q, int siparisId)
{
    if (!veriseti::ac(q, kalemSorgusu(siparisId)))
        throw db::DbError(u"Sipariş kalemleri okunamadı."_s);
}

// The base-unit quantity of a quantity in the line's unit.
double temelMiktar(const db::RowSet& r, double miktar2)
{
    const double katsayi = sayiSiparisFaturalandir(r, u"STOKBIRIM2_KATSAYI"_s);
    if (katsayi <= 0)
        return miktar2;
    return metin(r, u"STOKBIRIM2_KATSAYIISLEMKODU"_s).trimmed() == u"/"_s ? miktar2 / katsayi : miktar2 * katsayi;
}

// Writes invoice lines made from order lines, as plain inserts into the journal.
class TKalemYazici {
public:
    explicit TKalemYazici(int faturaId)
        : m_faturaId(faturaId)
    {
        db::Connection* c = &frmData().fnk_AnaBaglanti();
        m_satir.setConnection(c);
        m_satir.setSql(
            TFonkDB::fnk_SQL_Suz(u"SELECT * FROM "_s + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=0"_s));
        m_satir.open();
        for (const auto& f : m_satir.fields())
            if (f->fieldName().compare(u"CARIHAREKETID"_s, Qt::CaseInsensitive) != 0)
                m_kolonlar << f->fieldName();
    }

    // A line of the invoice from the order line `kalem` stands on (its CARIHAREKETID the order
    // line's id), for the given quantities.
    void yaz(db::RowSet& kalem, double miktar, double miktar2)
    {
        m_satir.append();
        TFonkDB::fnk_TabloAktarDS(kalem, m_satir, m_kolonlar);
        ataSiparisFaturalandir(m_satir, u"MIKTAR"_s, miktar);
        ataSiparisFaturalandir(m_satir, u"MIKTAR2"_s, miktar2);
        ataSiparisFaturalandir(m_satir, u"HAREKETTURKODU"_s, hareket::tur::FaturaKalem);
        ataSiparisFaturalandir(m_satir, u"BAGLI_SIP_KALEM"_s, kalem.fieldByName(u"CARIHAREKETID"_s)->asInteger());
        ataSiparisFaturalandir(m_satir, u"FATURAID"_s, m_faturaId);
        ataSiparisFaturalandir(m_satir, u"FATURALANDI"_s, true);
        // The order line's additional-tax rows stay with it; the sums of them do not travel.
        ataSiparisFaturalandir(m_satir, u"CALC_EKVERGITOPTUTAR"_s, 0.0);
        ataSiparisFaturalandir(m_satir, u"MATRAHAEKLENECEKVERGITUTARI"_s, 0.0);
        if (!m_satir.post())
            throw db::DbError(u"Fatura kalemi yazılamadı."_s);
    }

    // After the commit: the balance cache and the last price of every item written.
    void kayitSonrasi()
    {
        for (m_satir.first(); !m_satir.eof(); m_satir.next())
            fonkKontrol().fnk_StokHarAfterPost(m_satir, u"SIPARIS-FATURALANDIR"_s);
    }

private:
    int m_faturaId;
    db::Dataset m_satir;
    QStringList m_kolonlar;
};

// The invoice follows its lines: their number, date and side from the header, their stored
// amounts, the header's totals, the posting row; then the status of each order it took from.
void faturayiTamamla(int faturaId, const QList<int>& siparisIdleri)
{
    fnk_FaturaSatirlariniUydur(faturaId);
    if (fonkKontrol().fnk_StokHarGuncelle_FTR(faturaId) != 0)
        throw db::DbError(u"Fatura kalemleri hesaplanamadı."_s);
    fnk_FaturaToplamlariniYaz(faturaId);
    fnk_FtrBaslik_CTRL_CariHar(faturaId);
    for (const int id : siparisIdleri)
        fnk_Sip_Faturalandirma_Durum(id, true);
}

} // namespace

// ---- "Sipariş Faturalandır"

bool fnk_SipFaturalandirmaYukle(TSiparisFaturalandirma& s, int vSiparisID)
{
    try {
        s.kalemler.beforePost = nullptr;
        QObject::disconnect(s.miktarBagi);
        s.kalemler.close();
        if (!veriseti::ac(s.siparis,
                { u"SELECT * FROM "_s + AktifTabloOnEki + u"SIPARISBASLIK tblMAIN WHERE SIPARISID<>0 AND SIPARISID=?"_s,
                    { vSiparisID } })
            || s.siparis.isEmpty())
            return false;

        db::Dataset q;
        kalemleriAc(q, vSiparisID);
        s.kalemler.clearFields();
        for (const auto& f : q.fields()) {
            if (f->kind() != db::FieldKind::Data)
                continue;
            const QString ad = f->fieldName();
            if (ad.compare(kToplam, Qt::CaseInsensitive) == 0 || ad.compare(kToplam2, Qt::CaseInsensitive) == 0)
                s.kalemler.addField(ad, db::FieldType::Float);
            else if (f->dataType() == db::FieldType::AutoInc)
                s.kalemler.addField(ad, db::FieldType::Integer); // the order line's id, as a plain number
            else
                s.kalemler.addField(ad, f->dataType(), f->size());
        }
        s.kalemler.addField(kSec, db::FieldType::Boolean);
        s.kalemler.addField(kSimdi, db::FieldType::Float);
        s.kalemler.addField(kSiparisFaturalandirSimdi2, db::FieldType::Float);
        s.kalemler.createDataSet();
        for (q.first(); !q.eof(); q.next()) {
            s.kalemler.append();
            TFonkDB::fnk_TabloAktarDS(q, s.kalemler);
            const double m2 = kalan(sayiSiparisFaturalandir(q, u"MIKTAR2"_s), sayiSiparisFaturalandir(q, kToplam2));
            ataSiparisFaturalandir(s.kalemler, kToplam, sayiSiparisFaturalandir(q, kToplam));
            ataSiparisFaturalandir(s.kalemler, kToplam2, sayiSiparisFaturalandir(q, kToplam2));
            ataSiparisFaturalandir(s.kalemler, kSimdi,
                kalan(sayiSiparisFaturalandir(q, u"MIKTAR"_s), sayiSiparisFaturalandir(q, kToplam)));
            ataSiparisFaturalandir(s.kalemler, kSiparisFaturalandirSimdi2, m2);
            ataSiparisFaturalandir(s.kalemler, kSec, m2 > 0);
            s.kalemler.post();
        }
        s.kalemler.first();
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }

    // A typed quantity in the line's unit also sets the base one.
    const int simdi2 = s.kalemler.fieldIndex(kSiparisFaturalandirSimdi2);
    s.miktarBagi = QObject::connect(&s.kalemler, &db::RowSet::fieldChanged, &s.kalemler, [&k = s.kalemler, simdi2](int i) {
        if (i == simdi2)
            ataSiparisFaturalandir(k, kSimdi, temelMiktar(k, sayiSiparisFaturalandir(k, kSiparisFaturalandirSimdi2)));
    });
    s.kalemler.beforePost = [](db::RowSet& r) {
        if (sayiSiparisFaturalandir(r, kSiparisFaturalandirSimdi2) >= 0)
            return true;
        Dialogs::message(u"Faturalanacak miktar sıfırdan küçük olamaz."_s);
        return false;
    };
    return true;
}

int fnk_SiparisiFaturalandir(TSiparisFaturalandirma& s)
{
    if (!s.siparis.active() || s.siparis.isEmpty())
        return 0;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(
            metin(s.siparis, u"EVRAKNO"_s) + u"\rNolu Sipariş faturalandırmak istiyor musunuz?"_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return 0;
    if (!s.kalemler.checkBrowseMode())
        return 0;
    const int siparisId = s.siparis.fieldByName(u"SIPARISID"_s)->asInteger();
    int yeniId = 0;
    std::unique_ptr<TKalemYazici> yazici;
    const bool tamam = fnk_TekIslemde(
        [&] {
            yeniId = fnk_BelgedenFaturaBasligiYaz(s.siparis, kSiparisFaturalandirBaslikKolonlari);
            yazici = std::make_unique<TKalemYazici>(yeniId);
            for (s.kalemler.first(); !s.kalemler.eof(); s.kalemler.next())
                if (s.kalemler.fieldByName(kSec)->asBoolean())
                    yazici->yaz(s.kalemler, sayiSiparisFaturalandir(s.kalemler, kSimdi),
                        sayiSiparisFaturalandir(s.kalemler, kSiparisFaturalandirSimdi2));
            faturayiTamamla(yeniId, { siparisId });
            return true;
        },
        u"Sipariş faturalandırılamadı; hiçbir kayıt değiştirilmedi."_s);
    s.kalemler.first();
    if (!tamam)
        return 0;
    yazici->kayitSonrasi();
    return yeniId;
}

// ---- "Sipariş Yükle"

bool fnk_SiparisYuklemeFaturaAc(TSiparisYukleme& y, int vFaturaID)
{
    y.siparisler.close();
    return fnk_FaturaBaslikAcildi(y.fatura, vFaturaID);
}

QString fnk_SiparisYuklemeListele(TSiparisYukleme& y)
{
    const db::RowSet& f = y.fatura;
    // Only orders in the invoice's currency: the header-to-lines copy would relabel the others'
    // prices into it.
    veriseti::ac(y.siparisler,
        { u"SELECT SIPARISID, FATURALANDI_DURUMID, ISLEMKODU, EVRAKNO, TARIH, UNVAN, CALC_NETTUTAR, PARABIRIMID FROM "_s
                + AktifTabloOnEki
                + u"SIPARISBASLIK WHERE SIPARISID>0 AND SILINDI<>True AND ISLEMKODU=? AND CARIID=? "
                  "AND PARABIRIMID=? ORDER BY SIPARISID"_s,
            { f.fieldByName(u"ISLEMKODU"_s)->asInteger(), f.fieldByName(u"CARIID"_s)->asInteger(),
                metin(f, u"PARABIRIMID"_s) } });
    if (y.siparisler.active() && !y.siparisler.isEmpty())
        return {};
    return u"Cari Kart için Düzenlenmiş bir Sipariş bulunmuyor. "_s;
}

bool fnk_SiparisleriFaturayaEkle(int vFaturaID, const QList<int>& siparisIdleri)
{
    if (siparisIdleri.isEmpty())
        return true;
    std::unique_ptr<TKalemYazici> yazici;
    const bool tamam = fnk_TekIslemde(
        [&] {
            yazici = std::make_unique<TKalemYazici>(vFaturaID);
            for (const int siparisId : siparisIdleri) {
                db::Dataset q;
                kalemleriAc(q, siparisId);
                for (q.first(); !q.eof(); q.next()) {
                    // Only what is left to invoice (as "Sipariş Faturalandır" ticks it): a fully
                    // invoiced line would be an empty row of quantity 0.
                    const double m2
                        = kalan(sayiSiparisFaturalandir(q, u"MIKTAR2"_s), sayiSiparisFaturalandir(q, kToplam2));
                    if (m2 > 0)
                        yazici->yaz(
                            q, kalan(sayiSiparisFaturalandir(q, u"MIKTAR"_s), sayiSiparisFaturalandir(q, kToplam)), m2);
                }
            }
            faturayiTamamla(vFaturaID, siparisIdleri);
            return true;
        },
        u"Siparişler faturaya eklenemedi; hiçbir kayıt değiştirilmedi."_s);
    if (tamam)
        yazici->kayitSonrasi();
    return tamam;
}

// ---- invoice deletions

void fnk_SiparisSilmeKancasiniKur()
{
    fnk_FaturaSilmeKancasi() = [](int vFaturaID, const QList<int>& kalemIdleri) -> std::function<void()> {
        // Read while the rows are live; stored once they are marked.
        QList<int> siparisler = kalemIdleri.isEmpty() ? QList<int>() : fnk_KalemlerinSiparisleri(kalemIdleri);
        if (vFaturaID > 0)
            for (const int id : fnk_FaturaninSiparisleri(vFaturaID))
                if (!siparisler.contains(id))
                    siparisler << id;
        if (siparisler.isEmpty())
            return {};
        return [siparisler] {
            for (const int id : siparisler)
                fnk_Sip_Faturalandirma_Durum(id, true);
        };
    };
}
