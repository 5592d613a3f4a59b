#include "cari/HareketYonlendirici.h"

#include "cari/CariHareketKurallari.h"
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaTransferKurallari.h"
#include "core/ProgramState.h"
#include "core/SystemLogU.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/RowSet.h"
#include "platform/ui/ErrorReport.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace tur = hareket::tur;
namespace odeme = hareket::odeme;

// A recompute of the paid invoice outside a deletion: a failure is reported, never thrown at the window.
void odenenBelgeyiGuncelle(int faturaId)
{
    fnk_TekIslemde([faturaId] {
        fnk_OdenenBelgeGuncelle(faturaId);
        return true;
    });
}

// The columns of a journal row that decide where it goes.
struct Satir {
    int id = 0;
    int tur = 0;
    int odemeKodu = 0;
    int cariId = 0;
    int faturaId = 0;
    int bagliFaturaId = 0;
    int bagliOdenenFaturaId = 0;
    int bagliCariHareketId = 0;
    int ciroAnaHareketId = 0;
    int uretimBaslikId = 0;
    QString etiket; // HAREKETTURKODUTXT
    bool depoTransferi = false;
    int depoTransferId = 0;
    int depoTransferFisId = 0;
};

// The row whether live or not; none when it is missing or the read failed (the error was shown).
std::optional<Satir> satirOku(int id)
{
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(
        u"Select CARIHAREKETID,BAGLI_CARIHAREKETID,BAGLI_ODENENFATURAID,CIROANAHAREKETID,BAGLI_FATURAID,"
        "HAREKETTURKODU,CARIID,URETIMBASLIKID,FATURAID,ISLEMKODU,ODEMEKODU,STOKID,DEPOID,DEPOTRANSFERISLEMI,"
        "DEPOTRANSFERID,DEPOTRANSFERFISID,HAREKETTURKODUTXT FROM "_s
            + AktifTabloOnEki + u"CARIHAREKET WHERE CARIHAREKETID=?"_s,
        { id });
    if (!r.ok || r.isEmpty())
        return std::nullopt;
    auto i = [&](const char16_t* kolon) { return r.value(0, QString::fromUtf16(kolon)).toInt(); };
    Satir s;
    s.id = i(u"CARIHAREKETID");
    s.tur = i(u"HAREKETTURKODU");
    s.odemeKodu = i(u"ODEMEKODU");
    s.cariId = i(u"CARIID");
    s.faturaId = i(u"FATURAID");
    s.bagliFaturaId = i(u"BAGLI_FATURAID");
    s.bagliOdenenFaturaId = i(u"BAGLI_ODENENFATURAID");
    s.bagliCariHareketId = i(u"BAGLI_CARIHAREKETID");
    s.ciroAnaHareketId = i(u"CIROANAHAREKETID");
    s.uretimBaslikId = i(u"URETIMBASLIKID");
    s.etiket = r.value(0, u"HAREKETTURKODUTXT"_s).toString();
    s.depoTransferi = r.value(0, u"DEPOTRANSFERISLEMI"_s).toBool();
    s.depoTransferId = i(u"DEPOTRANSFERID");
    s.depoTransferFisId = i(u"DEPOTRANSFERFISID");
    return s;
}

const QStringList kEvetHayir { u"Evet"_s, u"Hayır"_s };

bool sor(const QString& soru, DlgType tip)
{
    return onayVerildi(Dialogs::fnk_MesajKutusu(soru, tip, kEvetHayir));
}

// The invoice form is open to the user (it says so when it is not).
bool faturaIzinli()
{
    return HareketEditorleri().frmFaturaGiris.izinli(tfFaturaBaslik {}, faitDuzelt);
}

// A deletion writes the rows of the screen that wrote the row, the other row of a transfer and
// the totals of the document it pays: each of them must be open to the user (the refusal names
// the first closed one).
bool silmeIzinli(const Satir& s)
{
    const int kod = fnk_HareketYetkiKodu(s.tur, s.odemeKodu);
    if (kod != 0 && !fnk_EkranYetkisi(kod))
        return false;
    if (!fnk_TransferSilinebilir(s.id))
        return false;
    return s.bagliOdenenFaturaId < 1 || faturaIzinli();
}

void faturayiAc(int faturaId)
{
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster();
    tfFaturaBaslik f;
    f.ft_FaturaID = faturaId;
    e.frmFaturaGiris(f, faitDuzelt);
}

// Marks the row deleted (and the other row of its warehouse transfer), recomputes the document
// it pays, all in one transaction; then the log line of a plain entry. False when nothing was
// kept.
bool sil(const Satir& s)
{
    bool silindi = false;
    const bool tamam = fnk_TekIslemde(
        [&] {
            // A cash transfer's other row goes with it.
            const qint64 n = fnk_HareketiTransferEsiyleSil(s.id);
            if (n < 0)
                return false;
            silindi = n > 0;
            // Goods leave one warehouse and arrive in the other: one row without the other
            // would leave them nowhere.
            if (s.tur == tur::StokAlisSatis && s.depoTransferi && s.depoTransferId > 0) {
                const qint64 es = fnk_HareketSilindiIsaretle(
                    u"HAREKETTURKODU=1 AND DEPOTRANSFERISLEMI=True AND DEPOTRANSFERID=? AND DEPOTRANSFERFISID=? "
                    "AND CARIHAREKETID<>?"_s,
                    { s.depoTransferId, s.depoTransferFisId, s.id });
                if (es < 0)
                    return false;
                silindi = silindi || es > 0;
            }
            if (silindi)
                fnk_OdenenBelgeGuncelle(s.bagliOdenenFaturaId);
            return true;
        },
        u"Kayıt silinemedi; hiçbir kayıt değiştirilmedi."_s);
    if (!tamam || !silindi)
        return false;
    if (s.tur == tur::CariHareket) {
        // The log lives in another database: the deletion stands; a log that cannot take the
        // line is reported.
        try {
            TfrmSystemLOG::fnk_addEvent(
                fnk_CariHareketLogu(s.id, 5, QString::number(s.id) + u" Nolu Cari Hareket SİLİNDİ"_s));
        } catch (...) {
            ui::reportCurrentException();
        }
    }
    return true;
}

QString cariHareketSilmeSorusu(int odemeKodu)
{
    switch (odemeKodu) {
    case odeme::Yok:
        return u"Borç Alacak işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s;
    case odeme::Kasa:
        return u"KASA TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s;
    case odeme::Banka:
        return u"BANKA TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s;
    case odeme::KrediKarti:
        return u"KREDİ KARTI TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s;
    default:
        return {};
    }
}

} // namespace

int THareketYonlendirici::FNK_CariHarDUZELT(int vCariHareketID)
{
    const std::optional<Satir> satir = satirOku(vCariHareketID);
    if (!satir)
        return 0;
    const Satir& s = *satir;
    THareketEditorleri& e = HareketEditorleri();
    // The entry form would change one row of the pair.
    if (fnk_KasaTransferSatiri(s.tur, s.etiket)) {
        Dialogs::message(fnk_TransferDuzeltmeMesaji());
        return 0;
    }
    if (s.bagliCariHareketId > 0)
        Dialogs::message(u"Bu hareket kaydı başka bir hareket kaydına bağlı işlem görüyor"_s);
    // Every editor checks the rights of its screen; those asked about first are checked before
    // the question.
    if (s.bagliOdenenFaturaId >= 1) {
        if (!faturaIzinli())
            return 0;
        if (sor(u"Fatura Ödeme Sayfasına Yönlendiriliyorsunuz+\rDevam Etmek İstiyor musunuz?.\r"_s, DlgType::Warning))
            e.frmFaturaODE(s.bagliOdenenFaturaId, s.id, faitDuzelt);
        return 0;
    }
    switch (s.tur) {
    case tur::CariHareket:
        e.frmCariHar_EkleDuzelt(s.id);
        break;
    case tur::StokAlisSatis: {
        tfStokHarInfo h;
        h.sth_StokHareketID = s.id;
        e.frmStokAlSat(h, faitDuzelt);
        break;
    }
    case tur::FaturaIsleme:
        if (faturaIzinli() && sor(u" FATURA KAYDINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Warning))
            faturayiAc(s.bagliFaturaId);
        break;
    case tur::FaturaKalem:
        if (faturaIzinli() && sor(u" FATURA İÇİNDEN KALEM KAYDINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Warning))
            faturayiAc(s.faturaId);
        break;
    case tur::Senet:
        e.frmSenetEkleDuzelt(s.id, s.cariId, faitDuzelt);
        break;
    case tur::Cek:
        e.frmCekEkleDuzelt(s.id, s.cariId, faitDuzelt);
        break;
    case tur::PerakendeSatis:
        Dialogs::message(u"Perakende Satış Düzelt"_s);
        break;
    case tur::PerakendeKalem:
        if (e.frmPerkSatis.izinli(s.faturaId)
            && sor(u" PERAKENDE KAYDINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Warning))
            e.frmPerkSatis(s.faturaId);
        break;
    case tur::Uretim:
        if (e.FrmUretEkleDuzelt.izinli(s.uretimBaslikId) && sor(u"ÜRETİM İŞLEMİNİ DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Warning)
            && s.uretimBaslikId != 0)
            e.FrmUretEkleDuzelt(s.uretimBaslikId);
        break;
    case tur::Maas:
        e.frmPers_MaasOdeme(s.id, s.cariId, faitDuzelt);
        break;
    default:
        break;
    }
    return 0;
}

int THareketYonlendirici::FNK_CariHarSil(db::RowSet& adoCariHar)
{
    if (!adoCariHar.active() || adoCariHar.isEmpty())
        return 0;
    const std::optional<Satir> satir = satirOku(adoCariHar.fieldByName(u"CariHareketID"_s)->asInteger());
    if (!satir)
        return 0;
    const Satir& s = *satir;
    const auto soruIle = [](const QString& soru) { return sor(soru, DlgType::Confirmation); };
    switch (s.tur) {
    case tur::CariHareket:
        if (s.ciroAnaHareketId >= 1) {
            Dialogs::message(u"VİRMAN/CİRO bağlantısı yapılmış. Ana Kaydı düzelterek virman bağlantısını koparın"_s);
            return 0;
        }
        if (s.odemeKodu == odeme::Virman) {
            Dialogs::message(u"VİRMAN/CİRO bağlantısı yapılmış. Bu Kaydı düzelterek virman bağlantısını koparın"_s);
            return 0;
        }
        if (silmeIzinli(s) && soruIle(cariHareketSilmeSorusu(s.odemeKodu)))
            sil(s);
        break;
    case tur::StokAlisSatis:
        if (silmeIzinli(s) && soruIle(u"STOK ALIŞ SATIŞ işlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s))
            sil(s);
        break;
    case tur::FaturaKalem:
        if (faturaIzinli() && soruIle(u"FATURA KALEMİ FATURAYA YÖNLENDİRİLECEKSİNİZ\r"_s)) {
            faturayiAc(s.faturaId);
            odenenBelgeyiGuncelle(s.bagliOdenenFaturaId);
        }
        break;
    case tur::Senet:
    case tur::Cek:
        // A counter row goes with its endorsed paper's save, never alone: that paper would stay
        // endorsed to nobody.
        if (s.ciroAnaHareketId > 0) {
            Dialogs::message(u"VİRMAN/CİRO bağlantısı yapılmış. Ana Kaydı düzelterek virman bağlantısını koparın"_s);
            return 0;
        }
        if (!silmeIzinli(s) || !soruIle(u"SENET KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r"_s))
            break;
        if (s.odemeKodu == odeme::Virman)
            Dialogs::message(u"CİRO SENET SİLİNEMEZ. CİRO BAĞLANTISINI KOPARIN"_s);
        else
            sil(s);
        break;
    case tur::Maas:
        // Only "Evet" deletes a salary row: any other answer, a closed question too, keeps it.
        if (silmeIzinli(s)
            && Dialogs::fnk_MesajKutusu(u"PERSONEL HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?."_s, DlgType::Confirmation,
                kEvetHayir)
            == Dialogs::mrYes)
            sil(s);
        break;
    default:
        odenenBelgeyiGuncelle(s.bagliOdenenFaturaId);
        break;
    }
    return 0;
}

QString THareketYonlendirici::fnk_IslemKoduTXT(db::RowSet& xAdo)
{
    const db::Field* iade = xAdo.findField(kIadeFaturasiAlani);
    return fnk_IslemKoduTXT(xAdo.fieldByName(u"IslemKodu"_s)->asInteger(),
        xAdo.fieldByName(u"OdemeKodu"_s)->asInteger(), xAdo.fieldByName(u"HareketTurKodu"_s)->asInteger(),
        iade && iade->asBoolean());
}

QString THareketYonlendirici::fnk_IslemKoduTXT(int islemKodu, int odemeKodu, int hareketTurKodu, bool iade)
{
    if (islemKodu != 0 && islemKodu != 1)
        return {};
    const auto iki = [&](const QString& borc, const QString& alacak) { return islemKodu == 0 ? borc : alacak; };
    switch (hareketTurKodu) {
    case 0:
        switch (odemeKodu) {
        case 0:
            return iki(u"BORÇ"_s, u"ALACAK"_s);
        case 1:
            return iki(u"TEDİYE (K)"_s, u"TAHSİLAT (K)"_s);
        case 2:
            return iki(u"TEDİYE (B)"_s, u"TAHSİLAT (B)"_s);
        default:
            return {};
        }
    case 1:
        return iki(u"MAL SATIŞ"_s, u"MAL ALIŞ"_s);
    case 2:
    case 3:
        return hareket::fatura::islemMetni(islemKodu, hareketTurKodu, iade);
    case 4:
        return iki(u"BORÇ SENEDİ"_s, u"ALACAK SENEDİ"_s);
    case 5:
        return iki(u"VERİLEN ÇEKLER(B)"_s, u"ALINAN ÇEKLER(A)"_s);
    case 6:
        return iki(u"PERAKENDE SATIŞ"_s, u"----"_s);
    case 7:
        return iki(u"PERK. SATIŞ KALEM"_s, u"----"_s);
    case 9:
        return iki(u"ÜRETİM ÇIKIŞ"_s, u"ÜRETİM GİRİŞ"_s);
    case 50:
        return iki(u"ÖDEME-MAAŞ"_s, u"MAAŞ"_s);
    case 300:
        return iki(u"GİDEN İRSALİYE"_s, u"GELEN İRSALİYE"_s);
    default:
        return {};
    }
}
