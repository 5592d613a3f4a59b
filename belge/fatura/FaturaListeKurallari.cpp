// The invoice list's rules: see FaturaListeKurallari.h.
#include "belge/fatura/FaturaListeKurallari.h"

#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaTurleri.h"
#include "cari/TopluHareketKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/posting/HareketTuru.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::alanlar;
using veriseti::kCrLf;
using T = db::FieldType;

// ---- columns

void fnk_FaturaBaslikKolonlariKur(db::RowSet& r)
{
    // The list reads its columns by these names, and fnk_FaturaListeAc takes the SELECT's column
    // list from the dataset it opens, so the fields must be declared before opening.
    alanEkle(r, u"FATURAID"_s, T::AutoInc);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    alanlar(r, T::Integer, 0, { u"CARIID", u"HAREKETTURKODU", u"ISLEMKODU" });
    alanEkle(r, u"EVRAKNO"_s, T::String, 100);
    alanlar(r, T::DateTime, 0, { u"TARIH", u"SAAT" });
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    alanEkle(r, u"ADRES1"_s, T::String, 225);
    alanlar(r, T::String, 100, { u"SEHIR1", u"ILCE1", u"VERGINO", u"VERGIDAIRESI" });
    alanEkle(r, u"DEPOID"_s, T::Integer);
    alanEkle(r, u"DEPOADI"_s, T::String, 225);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"EFATURA_AKTIF"_s, T::Boolean);
    alanlar(r, T::String, 50, { u"EFATURA_ETTN", u"EFATURA_SENARYO", u"EFATURA_FATURATIPKODU" });
    alanEkle(r, u"PARABIRIM_DOVIZKURU"_s, T::Float);
    alanlar(r, T::String, 50, { u"PARABIRIM_HANEADI", u"PARABIRIM_HANEONDALIKADI" });
    alanlar(r, T::Float, 0,
        { u"CALC_ARATOPLAM", u"CALC_TOPKDVTUTAR", u"CALC_TOPISKTUTAR", u"CALC_TOPTEVKIFAT", u"CALC_TOPKDVTUTAR_BRUT",
            u"CALC_NETTUTAR", u"CALC_ODENENTUTAR" });
    alanlar(r, T::String, 50, { u"MERSISNO", u"TICSICILNO" });
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(r, u"IRSALIYEYERINEGECER"_s, T::Boolean);
    alanlar(r, T::Memo, 0, { u"EFATURA_NOTE", u"FATURA_NOTE" });
    alanEkle(r, u"BAGLI_FATURAID"_s, T::Integer);
    alanlar(r, T::String, 100, { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    alanlar(r, T::String, 50, { u"EFTR_DURUM_CODE", u"EFTR_DURUM_YAP" });
    alanEkle(r, u"EFTR_DURUMACIKLAMA"_s, T::String, 250);
    alanlar(r, T::DateTime, 0, { u"EFTR_DURUM_UPDATE", u"VADETARIHI" });
    alanEkle(r, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(r, u"GUNONCEUYAR"_s, T::Integer);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
}

void fnk_FaturaListeAlanlariKur(db::RowSet& r)
{
    // The header columns come first, then two the shared set lacks, then the account's joined
    // columns. The last call must go with fnk_SQLJoinAlanlari for tblCARI in the list's SELECT.
    fnk_FaturaBaslikKolonlariKur(r);
    alanEkle(r, u"IADEFATURASI"_s, T::Boolean);
    alanEkle(r, u"POSTAKODU"_s, T::String, 20);
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
}

void fnk_BelgeKalemAlanlariKur(db::RowSet& r)
{
    // The line columns without a document id: which column ties a line to its document differs by
    // list, so the caller adds it, as fnk_FaturaListeKalemAlanlariKur does with FATURAID.
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    alanlar(r, T::Integer, 0, { u"CARIID", u"ISLEMKODU", u"HAREKETTURKODU" });
    alanEkle(r, u"EVRAKNO"_s, T::String, 70);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    alanEkle(r, u"STOKID"_s, T::Integer);
    alanlar(r, T::String, 100, { u"STOKKODUTXT", u"BARKOD" });
    alanEkle(r, u"STOKADI"_s, T::String, 255);
    alanEkle(r, u"MIKTAR"_s, T::Float);
    alanlar(r, T::String, 50, { u"STOKBIRIM", u"STOKBIRIMKODU" });
    alanEkle(r, u"BFIYAT"_s, T::Float);
    alanEkle(r, u"VERGIKODU"_s, T::String, 50);
    alanEkle(r, u"KDVDAHIL"_s, T::Boolean);
    alanlar(r, T::Float, 0, { u"KDVORAN", u"KDVTUTAR" });
    alanEkle(r, u"DEPOID"_s, T::Integer);
    alanEkle(r, u"DEPOADI"_s, T::String, 225);
    alanlar(r, T::Float, 0, { u"ISKORAN1", u"ISKORAN2", u"ISKORAN3", u"ISKORAN4", u"ISKORAN5" });
    alanEkle(r, u"TEVKIFATKULLAN"_s, T::Boolean);
    alanEkle(r, u"TEVKIFAT_KODU"_s, T::String, 50);
    alanEkle(r, u"TEVKIFATACIKLAMA"_s, T::String, 225);
    alanlar(r, T::Float, 0, { u"TEVKIFATPAYORAN", u"TEVKIFATPAYDAORAN" });
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanlar(r, T::DateTime, 0, { u"SILINDI_TARIHSAAT", u"SAAT" });
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
    alanEkle(r, u"DEPOTRANSFERISLEMI"_s, T::Boolean);
    alanEkle(r, u"DEPOTRANSFERKODU"_s, T::String, 100);
    alanlar(r, T::String, 50, { u"STOKBIRIM2", u"STOKBIRIMKODU2" });
    alanEkle(r, u"STOKBIRIM2_KATSAYIISLEMKODU"_s, T::String, 10); // "X" or "/"
    alanlar(r, T::Float, 0, { u"STOKBIRIM2_KATSAYI", u"MIKTAR2", u"BFIYAT2" });
    alanEkle(r, u"STOKBIRIM2_STOK_EKBIRIMID"_s, T::Integer);
    alanlar(r, T::Float, 0, { u"BORC", u"ALACAK", u"TUTAR" });
    alanEkle(r, u"UNVAN"_s, T::String, 225);
}

void fnk_FaturaListeKalemAlanlariKur(db::RowSet& r)
{
    fnk_BelgeKalemAlanlariKur(r);
    alanEkle(r, u"FATURAID"_s, T::Integer);
    alanEkle(r, u"KDVISTISNAKODU"_s, T::String, 50);
    alanEkle(r, u"KDVISTISNAKODUACIKLAMA"_s, T::String, 225);
    // These two calls pair with the two LEFT JOINs in fnk_BelgeListeKalemSorgusu; a join added on
    // one side needs its counterpart on the other.
    fnk_JoinAlanlariKur(r, u"tblCARI"_s);
    fnk_JoinAlanlariKur(r, u"tblSTOK"_s);
}

// ---- search

const QList<TCariAramaAlani>& fnk_FaturaAramaAlanlari()
{
    // The last text of an entry is a column for the WHERE clause, so its alias must occur in the
    // list query's FROM. UNVAN is searched in tblMAIN, which finds the name written on the
    // invoice, while the account code exists only in the joined tblCARI.
    static const QList<TCariAramaAlani> a {
        { u"Fatura No Ara"_s, u"faturaNo"_s, u"tblMAIN.EVRAKNO"_s },
        { u"ETTN No Ara"_s, u"ETTNNo"_s, u"tblMAIN.EFATURA_ETTN"_s },
        { u"Vergi No Ara"_s, u"VergiNo"_s, u"tblMAIN.VERGINO"_s },
        { u"Vergi Dairesi Ara"_s, u"VergiD"_s, u"tblMAIN.VERGIDAIRESI"_s },
        { u"1. Özel Kod  Ara"_s, u"OzelKod1"_s, u"tblMAIN.OzelKod1"_s },
        { u"2. Özel Kod  Ara"_s, u"OzelKod2"_s, u"tblMAIN.OzelKod2"_s },
        { u"3. Özel Kod Ara"_s, u"OzelKod3"_s, u"tblMAIN.OzelKod3"_s },
        { u"Cari Kodu Ara"_s, u"ChKodu"_s, u"tblCARI.CHKODUTXT"_s },
        { u"Cari Ünvan Ara"_s, u"Unvan"_s, u"tblMAIN.UNVAN"_s },
        { u"Şehir Ara"_s, u"Şehir"_s, u"tblMAIN.SEHIR1"_s },
        { u"İlçe Ara"_s, u"İlçe"_s, u"tblMAIN.ILCE1"_s },
    };
    return a;
}

TFaturaListeSorgu fnk_FaturaListeSorgusu(const QString& kolonListesi, const TFaturaListeArama& a)
{
    // The WHERE text and q.params grow side by side, because the question marks are matched by
    // position. With islemKodu 0 and grupId 5 the parameters are 0, 5 and then those of the text
    // search; moving a condition means moving its parameter too.
    TFaturaListeSorgu q;
    const QString onEk = AktifTabloOnEki;
    QString kosul = u"WHERE tblMAIN.FATURAID>0 AND tblMAIN.SILINDI<>#True and tblMAIN.HAREKETTURKODU=2  "_s
                    u"and tblMAIN.IslemKodu=? "_s
        + kCrLf;
    q.params << a.islemKodu;
    // The day range is written into the text and adds no parameter, so it does not disturb the
    // order.
    if (a.kayitTarihi.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.kayitTarihi.basla, a.kayitTarihi.bitis) + u" "_s
            + kCrLf;
    // 0 means no group filter. With a filter, an invoice whose account row is missing drops out
    // despite the LEFT JOIN, as its GRUP_ID1 is NULL.
    if (a.grupId != 0) {
        kosul += u"and tblCARI.GRUP_ID1=? "_s;
        q.params << a.grupId;
    }
    // One of the two conditions is added in either case, so a list shows returns or ordinary
    // invoices, not both together.
    kosul += a.iade ? u"and tblMAIN.IADEFATURASI=#True "_s : u"and tblMAIN.IADEFATURASI=#False "_s;

    // The call appends its own values to q.params, so it has to come after the group's. An empty
    // result means that the text did not narrow the list, which metinKosuluVar tells the caller.
    const QString metin = fnk_AramaAlanlariKosulu(a.metin, a.alanlar, fnk_FaturaAramaAlanlari(), a.baglac, q.params);
    q.metinKosuluVar = !metin.isEmpty();
    kosul += kCrLf + metin;

    // FROM and WHERE are kept apart from the columns and the order, because the line query puts
    // this part into a subselect to find the same invoices.
    q.kaynak = u"FROM  ("_s + onEk + u"FaturaBASLIK tblMAIN "_s + u"LEFT JOIN "_s + onEk + u"ChKart tblCARI "_s
        + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + kCrLf + kosul;
    // Newest first. Among invoices with the same TARIH the higher id leads: of 12 and 15, 15 comes
    // first.
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + kCrLf + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u" "_s + kCrLf
        + q.kaynak + kCrLf + u" Order BY "_s + u" tblMAIN.TARIH DESC,tblMAIN.FATURAID DESC, tblMAIN.EvrakNo DESC "_s;
    return q;
}

bool fnk_FaturaListeAc(db::Dataset& d, const TFaturaListeArama& a, TFaturaListeSorgu* sorgu)
{
    const TFaturaListeSorgu q = fnk_FaturaListeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a);
    // Filled before the dataset is opened, so the caller has the query even when opening fails.
    // The same object is then given to fnk_FaturaListeKalemAc.
    if (sorgu)
        *sorgu = q;
    return veriseti::ac(d, q);
}

TSorgu fnk_FaturaListeKalemSorgusu(const QString& kolonListesi, const TFaturaListeSorgu& liste)
{
    return fnk_BelgeListeKalemSorgusu(kolonListesi, u"FATURAID"_s, liste);
}

TSorgu fnk_BelgeListeKalemSorgusu(const QString& kolonListesi, const QString& bagAlani, const TBelgeListeSorgu& liste)
{
    // One read for the whole list, not one per document.
    const QString onEk = AktifTabloOnEki;
    // The column name goes into the SQL as text, not as a parameter, so it must be a fixed name
    // from code and exist in both the line table and the header table.
    const QString bag = u"tblKALEM."_s + bagAlani;
    TSorgu q;
    // The list's conditions are repeated unchanged inside the subselect and this query has no
    // question mark of its own, so the list's parameters fit as they are. A condition with a
    // parameter added here must respect their order.
    q.params = liste.params;
    // For FATURAID this selects the live lines of kind 3 whose FATURAID is among the ids the
    // list's own FROM and WHERE give. The alias tblCARI occurs twice: inside the subselect it is
    // the header's account, outside it the line's. The order keeps the lines of one document
    // together, by line id.
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u","_s
        + fnk_SQLJoinAlanlari(u"tblSTOK"_s) + kCrLf + u"from (("_s + onEk + u"CARIHAREKET tblKALEM "_s
        + u"LEFT JOIN "_s + onEk + u"ChKart tblCARI "_s + u"ON tblCARI.CARIID=tblKALEM.CARIID ) "_s + u"LEFT JOIN "_s
        + onEk + u"StokKart tblSTOK "_s + u"ON tblSTOK.StokID=tblKALEM.StokID ) "_s + kCrLf + u" WHERE "_s + bag
        + u"<>0 AND tblKALEM.SILINDI=#False AND tblKALEM.HAREKETTURKODU=3 "_s + kCrLf + u" AND "_s + bag
        + u" IN (SELECT tblMAIN."_s + bagAlani + u" "_s + liste.kaynak + u") "_s + kCrLf + u" ORDER BY "_s + bag
        + u", tblKALEM.CARIHAREKETID "_s;
    return q;
}

TBelgeListeSorgu fnk_BelgeListeSorgusu(const QString& kolonListesi, const QString& tablo, const QString& idAlani,
    const QString& turKosulu, const QList<TCariAramaAlani>& aramaAlanlari, const TBelgeListeArama& a)
{
    TBelgeListeSorgu q;
    const QString onEk = AktifTabloOnEki;
    // turKosulu stands between two conditions, so it is either empty or starts with "and" and ends
    // with a blank. It must hold no question mark: that would come before the one of islemKodu and
    // shift all parameters.
    QString kosul = u"WHERE tblMAIN."_s + idAlani + u">0 AND tblMAIN.SILINDI<>#True  "_s + turKosulu
        + u"and tblMAIN.IslemKodu=? "_s + kCrLf;
    q.params << a.islemKodu;
    if (a.kayitTarihi.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, a.kayitTarihi.basla, a.kayitTarihi.bitis) + u" "_s
            + kCrLf;
    // -1 stands for the accounts without a group, whose GRUP_ID1 is 0.
    if (a.grupId != 0) {
        kosul += u"and tblCARI.GRUP_ID1=? "_s;
        // So 7 asks for GRUP_ID1=7 and -1 for GRUP_ID1=0, while 0 never gets here and leaves the
        // groups unfiltered.
        q.params << (a.grupId == -1 ? 0 : a.grupId);
    }
    // As in the invoice list, the search adds its values last, after the kind and the group.
    const QString metin = fnk_AramaAlanlariKosulu(a.metin, a.alanlar, aramaAlanlari, a.baglac, q.params);
    q.metinKosuluVar = !metin.isEmpty();
    kosul += kCrLf + metin;

    // Same split as in fnk_FaturaListeSorgusu: fnk_BelgeListeKalemSorgusu reuses this part
    // together with q.params.
    q.kaynak = u"FROM  ("_s + onEk + tablo + u" tblMAIN "_s + u"LEFT JOIN "_s + onEk + u"ChKart tblCARI "_s
        + u"ON tblCARI.CARIID=tblMAIN.CARIID ) "_s + kCrLf + kosul;
    // The id column settles the order of documents with the same TARIH, the higher id first.
    q.sql = u"SELECT "_s + kolonListesi + u" "_s + kCrLf + u","_s + fnk_SQLJoinAlanlari(u"tblCARI"_s) + u" "_s + kCrLf
        + q.kaynak + kCrLf + u" Order BY "_s + u" tblMAIN.TARIH DESC,tblMAIN."_s + idAlani
        + u" DESC, tblMAIN.EvrakNo DESC "_s;
    return q;
}

bool fnk_FaturaListeKalemAc(db::Dataset& d, const TFaturaListeSorgu& liste)
{
    // `liste` should be the query the shown list was opened with; otherwise the lines belong to
    // other invoices than the rows above them.
    return veriseti::ac(d, fnk_FaturaListeKalemSorgusu(fnk_SQLAlanListesi(d, u"tblKALEM"_s), liste));
}

// ---- captions and questions

QString fnk_FaturaListeBasligi(bool iade)
{
    return iade ? u"İade Faturaları"_s : u"Fatura Listesi"_s;
}

QStringList fnk_FaturaListeIslemleri(bool iade)
{
    // The return list starts with the purchase and the ordinary list with the sale, so the same
    // position names opposite sides in the two.
    if (iade)
        return { u"ALIŞ İADE FATURASI"_s, u"SATIŞ İADE FATURASI"_s };
    return { u"SATIŞ FATURASI"_s, u"ALIŞ FATURASI"_s };
}

QString fnk_FaturaListeIslemTuru(int islemKodu, bool iade)
{
    return hareket::fatura::islemMetni(islemKodu, hareket::tur::FaturaIsleme, iade);
}

QString fnk_FaturaListeYeniSorusu(const QString& islem)
{
    return u"YENİ "_s + islem + u" EKLEMEK İSTİYOR MUSUNUZ?."_s + u"\r"_s;
}

QString fnk_FaturaListeSilSorusu(const QString& islem)
{
    return islem + u" SİLMEK istediğinize emin misiniz?"_s;
}

const QList<TFaturaListeSablonu>& fnk_FaturaListeSablonlari()
{
    // The last entry alone sets the third value; its caption is the one that promises the lines as
    // well.
    static const QList<TFaturaListeSablonu> s {
        { u"1. Fatura Listesi"_s, u"fatura/fatura-listesi1.fr3"_s },
        { u"2. Fatura Listesi"_s, u"fatura/fatura-listesi2.fr3"_s },
        { u"1. Fatura Listesi - Yatay"_s, u"fatura/fatura-listesi-yatay1.fr3"_s },
        { u"2. Fatura Listesi - Yatay"_s, u"fatura/fatura-listesi-yatay2.fr3"_s },
        { u"1. Ayrıntılı Fatura Listesi (Kalem Dahil)"_s, u"fatura/fatura-listesi-ayrintili1.fr3"_s, true },
    };
    return s;
}

// ---- e-document commands

TEDonusumOnKontrol fnk_EDonusumOnKontrol(
    const QString& durumYap, const QDateTime& faturaTarihi, bool bugunZorunlu, const QDateTime& simdi)
{
    // `ret` carries a refusal and vukUyarisi a mere warning. A refusal returns at once, so the two
    // are not filled together. The current time is a parameter, which lets a caller check any
    // moment.
    TEDonusumOnKontrol k;
    if (fnk_CtrlEFaturaDurum(durumYap)) {
        k.ret = u"Bu fatura işlemi için e-dönüşüm işlemi zaten gerçekleşmiş"_s;
        return k;
    }
    // Only the days are compared: an invoice of 00:05 passes at 23:50 of the same day. Where today
    // is required, the warning below cannot arise, since today lies after the limit.
    if (bugunZorunlu && faturaTarihi.date() != simdi.date()) {
        k.ret = u"E-Fatura Tarihi Bugün olmalı"_s;
        return k;
    }
    // Midnight of today, seven days back and one day forward, is midnight six days ago. At 15:00
    // on the 10th the limit is the 4th at 00:00: an invoice of the 4th without a time is warned
    // about, one of the 4th at 09:00 is not.
    const QDateTime sinir = QDateTime(simdi.date(), QTime(0, 0)).addDays(-7).addSecs(24 * 60 * 60);
    if (faturaTarihi <= sinir)
        k.vukUyarisi = u"VUK Hükümlerine göre 7 günlük fatura kesme sınırını aşıyorsunuz. \r"_s
                       u"Cezai işlemle karşılaşabilirisiniz."_s;
    return k;
}

QString fnk_EFaturaIndirUygunDegil()
{
    return u"Fatura E-Dönüşüm İşlemi Yapmaya Uygun Değil"_s;
}

namespace {

TEDurumSatiri satirOku(const db::RowSet& r, int i)
{
    // Reads by row index, so the list's current row does not move while rows are collected. A NULL
    // becomes 0, false or an empty text.
    const auto v = [&](const QString& alan) { return r.valueAt(i, r.fieldIndex(alan)); };
    TEDurumSatiri s;
    s.faturaId = v(u"FATURAID"_s).toInt();
    s.eFaturaAktif = v(u"EFATURA_AKTIF"_s).toBool();
    s.durumYap = v(u"EFTR_DURUM_YAP"_s).toString();
    s.ettn = v(u"EFATURA_ETTN"_s).toString();
    s.evrakNo = v(u"EVRAKNO"_s).toString();
    return s;
}

} // namespace

// The values are copied out, so a run over them does not depend on the list staying open, sorted
// or filtered as it was. A closed list gives no rows.
QList<TEDurumSatiri> fnk_EDurumSatirlari(const db::RowSet& liste)
{
    QList<TEDurumSatiri> l;
    if (!liste.active())
        return l;
    for (int i = 0; i < liste.recordCount(); ++i)
        l << satirOku(liste, i);
    return l;
}

TEDurumSatiri fnk_EDurumSatiri(const db::RowSet& liste)
{
    if (!liste.active() || liste.isEmpty())
        return {};
    // recNo() is used as the same zero-based index that the loop in fnk_EDurumSatirlari counts
    // with.
    return satirOku(liste, liste.recNo());
}

TEDurumKontrolu fnk_FaturaEDurumKontrol(const TEDurumSatiri& s)
{
    TEDurumKontrolu k;
    // Without an id, without an active e-document or with the state already "TAMAM" there is
    // nothing to ask: the result keeps its default, has no message, and no status query is made.
    if (s.faturaId <= 0 || !s.eFaturaAktif || s.durumYap == u"TAMAM"_s)
        return k;
    const ttFaturaStatus durum = EDonusumGirisleri().fnkFaturaStatu(s.evrakNo, s.ettn);
    // The row in the database is left as it was; only the message reports the invoice, by ETTN and
    // number.
    if (durum.tt_Error) {
        k.sonuc = TEDurumSonucu::Bulunamadi;
        k.mesaj = u"ETTN :"_s + s.ettn + u"\r"_s + u"Fatura No :"_s + s.evrakNo + u"\r"_s
            + u"nolu faturanın E-Fatura/Arşiv GIB Kaydı Bulunamadı. "_s;
        return k;
    }
    // The update below matches the ETTN as well as the id. If the invoice has received another
    // ETTN since the row was read, the old document's state is not written onto it.
    const ttStatuText t = EDonusumGirisleri().fnk_EFaturaDurumTXT(durum.tt_STATUS);
    // A failed write was shown by the SQL layer; the row then counts as not updated.
    const bool yazildi = TFonkDB::fnk_ExecSQLx(u"UPDATE "_s + AktifTabloOnEki + u"FATURABASLIK "_s
            + u"SET EFTR_DURUM_CODE=?, EFTR_DURUM_YAP=?, EFTR_DURUMACIKLAMA=? "_s
            + u" WHERE FATURAID=? AND EFATURA_ETTN=? "_s,
        { t.dt_DurumKodu, t.dt_yap, t.dt_Aciklama, s.faturaId, s.ettn });
    if (yazildi)
        k.sonuc = TEDurumSonucu::Guncellendi;
    return k;
}

// The rows are taken by value and moved in, so the run owns its list and the caller may reload the
// grid between steps.
TEDurumTopluGuncelleme::TEDurumTopluGuncelleme(QList<TEDurumSatiri> satirlar)
    : m_satirlar(std::move(satirlar))
{
}

// Handles one row per call, so the caller can show progress or stop in between. With three rows
// the calls return true, true and false; a further call, or a first call on an empty list, does
// nothing and returns false.
bool TEDurumTopluGuncelleme::adim(const std::function<void(const QString&)>& bildir)
{
    if (m_sira >= m_satirlar.size())
        return false;
    // The position advances before the check runs, so a row whose check throws is not tried again
    // by the next call.
    const TEDurumKontrolu k = fnk_FaturaEDurumKontrol(m_satirlar.at(m_sira++));
    // Skipped rows, rows not found and failed writes all leave the count as it is.
    if (k.sonuc == TEDurumSonucu::Guncellendi)
        ++m_guncellenen;
    // The callback may be empty; the run then goes on without reporting the rows that were not
    // found.
    if (!k.mesaj.isEmpty() && bildir)
        bildir(k.mesaj);
    return m_sira < m_satirlar.size();
}
