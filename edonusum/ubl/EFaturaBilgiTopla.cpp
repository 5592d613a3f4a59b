// The gathering reads the header, the lines with their additional taxes, the despatch notes and
// the account's balance through bound statements, each on an index of the invoice (FATURAID,
// BAGLI_FATURAID) or of the account (CARIID), so its time does not grow with the journal.
//
// The lines are read once, in line order; the VAT and withholding subtotals and the merged lines
// are sums of their stored columns, so the document's subtotals are the sums of its lines'.
#include "edonusum/ubl/EFaturaBilgiTopla.h"

#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/FaturaTurleri.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/SharedTypes.h"
#include "core/TurkishText.h"
#include "core/Tutar.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SabitTanimlar.h"
#include "edonusum/EDonusumCagri.h"
#include "edonusum/ubl/UblOrtak.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using TSatirEFaturaBilgiTopla = QHash<QString, QVariant>;

db::Connection& baglantiEFaturaBilgiTopla()
{
    return frmData().fnk_AnaBaglanti();
}

// The rows of a statement, each column by its upper-case name.
QList<TSatirEFaturaBilgiTopla> satirlarEFaturaBilgiTopla(const QString& sql, const QVariantList& params)
{
    auto st = baglantiEFaturaBilgiTopla().query(TFonkDB::fnk_SQL_Suz(sql), params);
    QList<TSatirEFaturaBilgiTopla> satirlar;
    while (st->next()) {
        TSatirEFaturaBilgiTopla s;
        for (int i = 0; i < st->columnCount(); ++i)
            s.insert(st->columnName(i).toUpper(), st->value(i));
        satirlar << s;
    }
    return satirlar;
}

QString metinEFaturaBilgiTopla(const TSatirEFaturaBilgiTopla& s, const QString& ad)
{
    return s.value(ad).toString();
}

double sayiEFaturaBilgiTopla(const TSatirEFaturaBilgiTopla& s, const QString& ad)
{
    return s.value(ad).toDouble();
}

bool mantiksalEFaturaBilgiTopla(const TSatirEFaturaBilgiTopla& s, const QString& ad)
{
    return s.value(ad).toInt() != 0;
}

// A stored date as the document writes it; none (NULL or the day numbers start) gives an empty
// text.
QString tarihMetniEFaturaBilgiTopla(const QVariant& v, const QString& bicim)
{
    const QDateTime d = db::convertToDateTime(v);
    return d.isValid() && d.date() > QDate(1899, 12, 30) ? d.toString(bicim) : QString();
}

const QString kHeaderSutunlari = u"FATURAID, CARIID, EVRAKNO, TARIH, SAAT, UNVAN, ADRES1, SEHIR1, ILCE1, VERGINO, "
                                 "VERGIDAIRESI, PARABIRIMID, EFATURA_ETTN, EFATURA_SENARYO, EFATURA_FATURATIPKODU, "
                                 "PARABIRIM_DOVIZKURU, PARABIRIM_HANEADI, PARABIRIM_HANEONDALIKADI, "
                                 "IRSALIYEYERINEGECER, MERSISNO, TICSICILNO, EFATURA_NOTE, PAYMENTMEANSUSE, "
                                 "PAYMENTMEANSCODE, PAYMENTCHANNELCODE, PAYMENTCHANNELIBAN, "
                                 "PAYMENTCHANNELPARABIRIMID, PAYMENTDUEDATE, ISLEMKODU, IADEFATURASI, IADE_FATURANO, "
                                 "IADE_FATURATARIHI, CALC_NETTUTAR"_s;

// The columns that make two lines one when lines are merged: what the line is, never its amounts.
const QStringList kBirlesmeSutunlari = { u"ACIKLAMA"_s, u"STOKID"_s, u"STOKKODUTXT"_s, u"BARKOD"_s, u"STOKADI"_s,
    u"STOKBIRIM"_s, u"STOKBIRIMKODU"_s, u"BFIYAT"_s, u"BFIYAT2"_s, u"VERGIKODU"_s, u"KDVDAHIL"_s, u"KDVORAN"_s,
    u"ISKORAN1"_s, u"ISKORAN2"_s, u"ISKORAN3"_s, u"ISKORAN4"_s, u"ISKORAN5"_s, u"TEVKIFATKULLAN"_s, u"TEVKIFAT_KODU"_s,
    u"TEVKIFATACIKLAMA"_s, u"TEVKIFATPAYORAN"_s, u"TEVKIFATPAYDAORAN"_s, u"PARABIRIMID"_s, u"STOKBIRIM2"_s,
    u"STOKBIRIMKODU2"_s, u"KDVISTISNAKODU"_s, u"KDVISTISNAKODUACIKLAMA"_s };
// Summed when lines merge: quantities as they are, amounts kept whole kuruş.
const QStringList kMiktarSutunlari = { u"MIKTAR"_s, u"MIKTAR2"_s };
const QStringList kTutarSutunlari
    = { u"CALC_TOPFIYAT_KDVDAHIL"_s, u"CALC_TOPFIYAT_KDVHARIC"_s, u"CALC_TOP_GENELISK"_s, u"CALC_TOP_KALEMISK"_s,
          u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPTEVKIFATTUTAR"_s, u"CALC_TOPISKONTOTUTAR"_s,
          u"MATRAHAEKLENECEKVERGITUTARI"_s };
// The merged lines' common unit prices (equal within a group: price, VAT and discounts group).
const QStringList kBirimFiyatSutunlari
    = { u"CALC_BFIYAT_KDVHARIC"_s, u"CALC_BFIYAT_KDVHARIC_ISKHARIC"_s, u"CALC_BFIYAT_KDVDAHIL"_s };

// One line of the document: a stored line, or the lines merged into it, with their taxes' rows.
struct TKalemEFaturaBilgiTopla {
    TSatirEFaturaBilgiTopla satir;
    QList<TSatirEFaturaBilgiTopla> ekVergiler;
};

QString birlesmeAnahtariEFaturaBilgiTopla(const TSatirEFaturaBilgiTopla& s)
{
    QString anahtar;
    for (const QString& ad : kBirlesmeSutunlari) {
        const QVariant v = s.value(ad);
        anahtar += (v.isNull() ? u"\x1e"_s : v.toString()) + u'\x1f';
    }
    return anahtar;
}

// The additional taxes of merged lines: one entry per tax code, base and amount summed.
QList<TSatirEFaturaBilgiTopla> vergiKoduylaTopla(const QList<TSatirEFaturaBilgiTopla>& vergiler)
{
    QList<TSatirEFaturaBilgiTopla> toplam;
    for (const TSatirEFaturaBilgiTopla& v : vergiler) {
        auto it = std::find_if(toplam.begin(), toplam.end(), [&v](const TSatirEFaturaBilgiTopla& t) {
            return metinEFaturaBilgiTopla(t, u"VERGIKODU"_s) == metinEFaturaBilgiTopla(v, u"VERGIKODU"_s);
        });
        if (it == toplam.end()) {
            toplam << v;
            continue;
        }
        for (const QString& ad : { u"VERGIMATRAHI"_s, u"VERGITUTARI"_s })
            (*it)[ad] = fnk_Kurus(sayiEFaturaBilgiTopla(*it, ad) + sayiEFaturaBilgiTopla(v, ad));
    }
    return toplam;
}

// The live lines in line order, each with its live additional taxes; merged into one line per
// group of equal lines (in the order of each group's first line) when `birlestir`.
QList<TKalemEFaturaBilgiTopla> kalemleriOku(int faturaId, bool birlestir)
{
    const QString hareketler = AktifTabloOnEki + u"CARIHAREKET"_s;
    const QList<TSatirEFaturaBilgiTopla> satirlar
        = satirlarEFaturaBilgiTopla(u"SELECT CARIHAREKETID, "_s + kBirlesmeSutunlari.join(u", "_s) + u", "_s
                + kMiktarSutunlari.join(u", "_s) + u", "_s + kTutarSutunlari.join(u", "_s) + u", "_s
                + kBirimFiyatSutunlari.join(u", "_s) + u" FROM "_s + hareketler + u" WHERE "_s + fnk_FaturaSatirKosulu()
                + u" AND +HAREKETTURKODU=3 AND SILINDI=False "
                  "ORDER BY CARIHAREKETID"_s,
            { faturaId });
    QHash<int, QList<TSatirEFaturaBilgiTopla>> vergiler;
    for (const TSatirEFaturaBilgiTopla& v : satirlarEFaturaBilgiTopla(
             u"SELECT BAGLI_HAREKETID, VERGIKODU, VERGIADI, VERGIORAN1, VERGIMATRAHI, VERGITUTARI FROM "_s
                 + AktifTabloOnEki
                 + u"STKHAR_EKVERGI WHERE BAGLI_FATURAID<>0 AND BAGLI_FATURAID=? AND +HAREKETTURKODU=3 AND "
                   "SILINDI=False ORDER BY BAGLI_HAREKETID, SIRANO, VERGIHARID"_s,
             { faturaId }))
        vergiler[v.value(u"BAGLI_HAREKETID"_s).toInt()] << v;

    QList<TKalemEFaturaBilgiTopla> kalemler;
    QHash<QString, qsizetype> grupSirasi;
    for (const TSatirEFaturaBilgiTopla& s : satirlar) {
        const QList<TSatirEFaturaBilgiTopla> kendiVergileri = vergiler.value(s.value(u"CARIHAREKETID"_s).toInt());
        const QString anahtar = birlestir ? birlesmeAnahtariEFaturaBilgiTopla(s) : QString();
        const auto it = birlestir ? grupSirasi.constFind(anahtar) : grupSirasi.constEnd();
        if (it == grupSirasi.constEnd()) {
            if (birlestir)
                grupSirasi.insert(anahtar, kalemler.size());
            kalemler << TKalemEFaturaBilgiTopla { s, kendiVergileri };
            continue;
        }
        TKalemEFaturaBilgiTopla& k = kalemler[*it];
        for (const QString& ad : kMiktarSutunlari)
            k.satir[ad] = sayiEFaturaBilgiTopla(k.satir, ad) + sayiEFaturaBilgiTopla(s, ad);
        for (const QString& ad : kTutarSutunlari)
            k.satir[ad] = fnk_Kurus(sayiEFaturaBilgiTopla(k.satir, ad) + sayiEFaturaBilgiTopla(s, ad));
        for (const QString& ad : kBirimFiyatSutunlari)
            k.satir[ad] = std::max(sayiEFaturaBilgiTopla(k.satir, ad), sayiEFaturaBilgiTopla(s, ad));
        k.ekVergiler << kendiVergileri;
    }
    if (birlestir)
        for (TKalemEFaturaBilgiTopla& k : kalemler)
            k.ekVergiler = vergiKoduylaTopla(k.ekVergiler);
    return kalemler;
}

ttEFtrVergiInfo kdvBilgisi(double matrah, double kdv, double oran)
{
    ttEFtrVergiInfo v;
    v.ev_XML_Namespace = u"TaxTotal"_s;
    v.ev_TaxableAmount = matrah;
    v.ev_TaxAmount = kdv;
    v.ev_Percent = oran;
    v.ev_Name = u"KDV"_s;
    v.ev_TaxTypeCode = u"0015"_s;
    return v;
}

ttEFtrVergiInfo ekVergiBilgisi(const TSatirEFaturaBilgiTopla& s)
{
    ttEFtrVergiInfo v;
    v.ev_XML_Namespace = u"TaxTotal"_s;
    v.ev_TaxableAmount = sayiEFaturaBilgiTopla(s, u"VERGIMATRAHI"_s);
    v.ev_TaxAmount = sayiEFaturaBilgiTopla(s, u"VERGITUTARI"_s);
    v.ev_Percent = sayiEFaturaBilgiTopla(s, u"VERGIORAN1"_s);
    v.ev_Name = metinEFaturaBilgiTopla(s, u"VERGIADI"_s);
    v.ev_TaxTypeCode = metinEFaturaBilgiTopla(s, u"VERGIKODU"_s);
    return v;
}

// The line's withholding; the ratio's denominator 0 stops the gathering, naming the line.
ttEFtrVergiInfo tevkifatBilgisi(const TSatirEFaturaBilgiTopla& s)
{
    const double pay = sayiEFaturaBilgiTopla(s, u"TEVKIFATPAYORAN"_s);
    const double payda = sayiEFaturaBilgiTopla(s, u"TEVKIFATPAYDAORAN"_s);
    if (payda == 0)
        throw TUblHatasi(u"\"%1\" kaleminin tevkifat oranının paydası 0 olamaz."_s.arg(
            metinEFaturaBilgiTopla(s, u"STOKADI"_s).trimmed()));
    ttEFtrVergiInfo v;
    v.ev_XML_Namespace = u"WithholdingTaxTotal"_s;
    // The withholding is a share of the gross VAT: base × percent ÷ 100 is the amount withheld.
    v.ev_TaxableAmount = sayiEFaturaBilgiTopla(s, u"CALC_TOPKDVTUTAR_BRUT"_s);
    v.ev_TaxAmount = sayiEFaturaBilgiTopla(s, u"CALC_TOPTEVKIFATTUTAR"_s);
    v.ev_Percent = int(std::trunc(pay * 100 / payda));
    v.ev_Name = metinEFaturaBilgiTopla(s, u"TEVKIFATACIKLAMA"_s);
    v.ev_TaxTypeCode = metinEFaturaBilgiTopla(s, u"TEVKIFAT_KODU"_s);
    return v;
}

// The withholding codes GİB takes: the fixed definitions' list.
QSet<QString> tevkifatKodlari()
{
    QSet<QString> kodlar;
    try {
        auto c = fnk_SabitTanimlarBagla();
        auto st = c->query(u"SELECT kodu FROM efatura_tevkifatkodlist"_s);
        while (st->next())
            kodlar.insert(st->value(0).toString());
    } catch (const db::DbError& e) {
        throw TUblHatasi(u"Tevkifat kodlarının listesi okunamadı ("_s + fnk_SabitTanimlarDosyasi() + u"): "_s
            + e.message());
    }
    return kodlar;
}

// A line's withholding code as written, exactly as GİB compares it, against the list (read at the
// first withholding line of the invoice).
void tevkifatKoduDenetle(const ttEFtrKalemInfo& kalem, std::optional<QSet<QString>>& kodlar)
{
    for (const ttEFtrVergiInfo& t : kalem.eftr_KalemTevkifatArr) {
        if (!kodlar)
            kodlar = tevkifatKodlari();
        if (!kodlar->contains(t.ev_TaxTypeCode))
            throw TUblHatasi(u"\""_s + kalem.eftr_StokAdi.trimmed() + u"\" kaleminin tevkifat kodu \""_s
                + t.ev_TaxTypeCode + u"\" GİB'in tevkifat kodları listesinde yok; GİB bu faturayı kabul etmez. "
                  "Kalemin \"Tevkifat Kodu\" kutusundan listedeki bir kodu seçin."_s);
    }
}

// Adds a subtotal into the list: to the entry of the same kind (`ayni`), or as a new one.
template <typename Ayni> void subtotalEkle(arrEFtrVergiList& liste, const ttEFtrVergiInfo& v, Ayni ayni)
{
    for (ttEFtrVergiInfo& e : liste)
        if (ayni(e)) {
            e.ev_TaxableAmount = fnk_Kurus(e.ev_TaxableAmount + v.ev_TaxableAmount);
            e.ev_TaxAmount = fnk_Kurus(e.ev_TaxAmount + v.ev_TaxAmount);
            return;
        }
    liste << v;
}

ttEFtrKalemInfo kalemBilgisi(const TKalemEFaturaBilgiTopla& k)
{
    const TSatirEFaturaBilgiTopla& s = k.satir;
    ttEFtrKalemInfo r;
    r.eftr_stokKodu = metinEFaturaBilgiTopla(s, u"STOKKODUTXT"_s);
    r.eftr_barkod = metinEFaturaBilgiTopla(s, u"BARKOD"_s);
    r.eftr_StokAdi = metinEFaturaBilgiTopla(s, u"STOKADI"_s);
    r.eftr_BirimKodu = metinEFaturaBilgiTopla(s, u"STOKBIRIMKODU"_s);
    if (r.eftr_BirimKodu.trimmed().isEmpty())
        throw TUblHatasi(u"Stok Birim Kodu uygun değil"_s);
    r.eftr_Miktar = sayiEFaturaBilgiTopla(s, u"MIKTAR"_s);
    if (r.eftr_Miktar == 0)
        throw TUblHatasi(u"Miktar 0 belirtilemez"_s);
    // The line's amount is its VAT base without the taxes added to the base: those are declared
    // in the tax totals only, and amounts, base and taxes add up to the stored net.
    const double matrah = sayiEFaturaBilgiTopla(s, u"CALC_TOPFIYAT_KDVHARIC"_s);
    r.eftr_TopFiyat = fnk_Kurus(matrah - sayiEFaturaBilgiTopla(s, u"MATRAHAEKLENECEKVERGITUTARI"_s));
    // Quantity × price (as written) less the allowance is the amount within half a kuruş: the
    // allowance is the rest. The base of a VAT-included price is taken out of its rounded total,
    // so it may stand a kuruş off the discounted price; where that leaves no allowance to take
    // (none stored, or less than nothing), the price is the amount over the quantity instead.
    r.eftr_BFiyat = sayiEFaturaBilgiTopla(s, u"CALC_BFIYAT_KDVHARIC"_s);
    double brut = fnk_Kurus(fnk_UblMiktarYazilan(r.eftr_Miktar) * fnk_UblMiktarYazilan(r.eftr_BFiyat));
    double iskonto = fnk_Kurus(brut - r.eftr_TopFiyat);
    if (iskonto < 0 || (iskonto != 0 && fnk_Kurus(sayiEFaturaBilgiTopla(s, u"CALC_TOP_KALEMISK"_s)) == 0)) {
        r.eftr_BFiyat = r.eftr_TopFiyat / r.eftr_Miktar;
        brut = r.eftr_TopFiyat;
        iskonto = 0;
    }
    if (iskonto != 0) {
        r.eftr_iskontolar.isk_Amount = iskonto;
        r.eftr_iskontolar.isk_BaseAmount = brut;
        r.eftr_iskontolar.isk_MultiplierFactorNumeric = brut != 0 ? iskonto / brut : 0;
    }
    // The VAT computed on the line: the withheld part is declared beside it, not taken off it.
    ttEFtrVergiInfo kdv
        = kdvBilgisi(matrah, sayiEFaturaBilgiTopla(s, u"CALC_TOPKDVTUTAR_BRUT"_s), sayiEFaturaBilgiTopla(s, u"KDVORAN"_s));
    if (kdv.ev_Percent == 0) {
        kdv.ev_TaxExemptionReasonCode = metinEFaturaBilgiTopla(s, u"KDVISTISNAKODU"_s);
        kdv.ev_TaxExemptionReason = metinEFaturaBilgiTopla(s, u"KDVISTISNAKODUACIKLAMA"_s);
    }
    r.eftr_KalemVergiArr << kdv;
    for (const TSatirEFaturaBilgiTopla& v : k.ekVergiler)
        r.eftr_DigerKalemVergiArr << ekVergiBilgisi(v);
    if (mantiksalEFaturaBilgiTopla(s, u"TEVKIFATKULLAN"_s))
        r.eftr_KalemTevkifatArr << tevkifatBilgisi(s);
    return r;
}

ttCariInfo gonderenBilgisi()
{
    const db::Dataset& s = frmData().AktifSirket;
    auto alan = [&s](const QString& ad) {
        const db::Field* f = s.active() && !s.isEmpty() ? s.findField(ad) : nullptr;
        return f ? f->asString() : QString();
    };
    ttCariInfo c;
    c.ck_Unvan = alan(u"SIRKETADI"_s);
    c.ck_AdiSoyadi = fnk_AktifSirketAdSoyad();
    c.ck_Adres = alan(u"ADRES1"_s);
    c.ck_Sehir = alan(u"SEHIR1"_s);
    c.ck_Ilce = alan(u"ILCE1"_s);
    c.ck_VergiNo = alan(u"VERGINO"_s);
    c.ck_VergiD = alan(u"VERGIDAIRESI"_s);
    c.ck_MersisNo = alan(u"MERSISNO"_s);
    c.ck_TicSicilNo = alan(u"TICSICILNO"_s);
    return c;
}

ttCariInfo aliciBilgisi(const TSatirEFaturaBilgiTopla& h)
{
    ttCariInfo c;
    const QString vergiNo = metinEFaturaBilgiTopla(h, u"VERGINO"_s).trimmed();
    const QString unvan = metinEFaturaBilgiTopla(h, u"UNVAN"_s).trimmed();
    if (vergiNo.size() == 10)
        c.ck_Unvan = unvan;
    if (vergiNo.size() == 11)
        c.ck_AdiSoyadi = unvan;
    c.ck_Adres = metinEFaturaBilgiTopla(h, u"ADRES1"_s);
    c.ck_Sehir = metinEFaturaBilgiTopla(h, u"SEHIR1"_s);
    c.ck_Ilce = metinEFaturaBilgiTopla(h, u"ILCE1"_s);
    c.ck_VergiNo = vergiNo;
    c.ck_VergiD = metinEFaturaBilgiTopla(h, u"VERGIDAIRESI"_s);
    c.ck_MersisNo = metinEFaturaBilgiTopla(h, u"MERSISNO"_s);
    c.ck_TicSicilNo = metinEFaturaBilgiTopla(h, u"TICSICILNO"_s);
    return c;
}

// The account's balance (debit positive) and the part of it the invoice's own posting row makes.
std::pair<double, double> cariBakiyesi(int cariId, int faturaId)
{
    if (cariId <= 0)
        return { 0, 0 };
    const QList<TSatirEFaturaBilgiTopla> r = satirlarEFaturaBilgiTopla(
        u"SELECT SUM(BORC-ALACAK) AS BAKIYE, SUM(CASE WHEN HAREKETTURKODU=2 AND BAGLI_FATURAID=? "
        "THEN BORC-ALACAK ELSE 0 END) AS FATURAPAYI FROM "_s
            + AktifTabloOnEki
            + u"CARIHAREKET WHERE CARIID=? AND SILINDI<>True AND HAREKETTURKODU<100 "
              "AND HAREKETTURKODU NOT IN (3,7)"_s,
        { faturaId, cariId });
    if (r.isEmpty())
        return { 0, 0 };
    return { fnk_Kurus(sayiEFaturaBilgiTopla(r[0], u"BAKIYE"_s)),
        fnk_Kurus(sayiEFaturaBilgiTopla(r[0], u"FATURAPAYI"_s)) };
}

// The company writes only what it issues itself: sales and returns to a supplier (ISLEMKODU 0).
// A purchase invoice and a customer's return are the other side's documents.
void kendiFaturasiDenetle(const TSatirEFaturaBilgiTopla& h)
{
    const int islemKodu = h.value(u"ISLEMKODU"_s).toInt();
    if (islemKodu == 0)
        return;
    throw TUblHatasi(u"Bu bir "_s + fnk_faturaIslemTuruTXT(islemKodu, mantiksalEFaturaBilgiTopla(h, u"IADEFATURASI"_s))
        + u" FATURASI: faturayı karşı taraf keser, şirket değil; e-Fatura / e-Arşiv olarak gönderilemez.\r"
          "Şirketin gönderdiği faturalar SATIŞ FATURASI ve ALIŞ İADE FATURASI'dır."_s);
}

double vergiToplami(const arrEFtrVergiList& l)
{
    double t = 0;
    for (const ttEFtrVergiInfo& v : l)
        t = fnk_Kurus(t + v.ev_TaxAmount);
    return t;
}

// The document's totals as the sums of what its lines declare: the undiscounted amounts, the
// allowances, the amounts, and with the taxes what is payable, which must be the stored net to
// the kuruş; otherwise nothing is written.
void belgeToplamlari(ttEFaturaUBLInfo& r, double kayitliNet)
{
    ttEftrAltToplam& t = r.eftr_AltToplam;
    for (const ttEFtrKalemInfo& k : r.eftr_KalemList) {
        t.at_LineExtensionAmount = fnk_Kurus(t.at_LineExtensionAmount + k.eftr_TopFiyat + k.eftr_iskontolar.isk_Amount);
        t.at_AllowanceTotalAmount = fnk_Kurus(t.at_AllowanceTotalAmount + k.eftr_iskontolar.isk_Amount);
        t.at_TaxExclusiveAmount = fnk_Kurus(t.at_TaxExclusiveAmount + k.eftr_TopFiyat);
    }
    r.eftr_ToplamIskonto = t.at_AllowanceTotalAmount;
    t.at_TaxInclusiveAmount = fnk_Kurus(
        t.at_TaxExclusiveAmount + vergiToplami(r.eftr_VergiListArr) + vergiToplami(r.eftr_DigerVergiListArr));
    t.at_PayableAmount = fnk_Kurus(t.at_TaxInclusiveAmount - vergiToplami(r.eftr_TevkifatListArr));
    if (std::llround(t.at_PayableAmount * 100) != std::llround(fnk_Kurus(kayitliNet) * 100))
        throw TUblHatasi(u"Faturanın kayıtlı net tutarı (%1), kalemlerinin tutar ve vergilerinden çıkan toplamla "
                         "(%2) kuruşu kuruşuna tutmuyor; e-fatura oluşturulmadı. Faturayı açıp yeniden kaydedin."_s
                .arg(fnk_TutarFormat(kayitliNet), fnk_TutarFormat(t.at_PayableAmount)));
}

QStringList notSatirlari(const QString& metin)
{
    if (metin.isEmpty())
        return {};
    static const QRegularExpression kSatirSonu(u"\r\n|\r|\n"_s);
    QStringList satirlar = metin.split(kSatirSonu);
    if (satirlar.last().isEmpty())
        satirlar.removeLast();
    return satirlar;
}

} // namespace

QString fnk_EFaturaSabitNot(const QString& sablon, double bakiye, double faturaPayi)
{
    const QString durum = bakiye > 0 ? u"BORÇLU"_s : bakiye < 0 ? u"ALACAKLI"_s : u"-"_s;
    QString n = sablon;
    n.replace(u"{CARIBAKIYEDURUM}"_s, durum, Qt::CaseInsensitive);
    n.replace(u"{CARIBAKIYEFTRHARIC}"_s, fnk_UBLSayi(2, std::abs(fnk_Kurus(bakiye - faturaPayi))) + u" TL"_s,
        Qt::CaseInsensitive);
    n.replace(u"{CARIBAKIYE}"_s, fnk_UBLSayi(2, std::abs(bakiye)) + u" TL"_s, Qt::CaseInsensitive);
    return n;
}

ttEFaturaUBLInfo fnk_EFaturaBilgiTopla(const ttEftrGonderInfo& Info)
{
    try {
        const int faturaId = Info.vFaturaID;
        const QList<TSatirEFaturaBilgiTopla> basliklar = satirlarEFaturaBilgiTopla(u"SELECT "_s + kHeaderSutunlari
                + u" FROM "_s + AktifTabloOnEki + u"FATURABASLIK WHERE FATURAID=? AND SILINDI=False"_s,
            { faturaId });
        if (faturaId <= 0 || basliklar.isEmpty())
            throw TUblHatasi(u"E-Fatura için fatura bulunamadı; silinmiş olabilir."_s);
        const TSatirEFaturaBilgiTopla& h = basliklar.first();
        kendiFaturasiDenetle(h);
        const TProgramAyarlari& ayar = Ayarlar();

        ttEFaturaUBLInfo r;
        r.eftr_ProfileID = metinEFaturaBilgiTopla(h, u"EFATURA_SENARYO"_s);
        r.eftr_InvoiceTypeCode = metinEFaturaBilgiTopla(h, u"EFATURA_FATURATIPKODU"_s);
        r.eftr_tarih = tarihMetniEFaturaBilgiTopla(h.value(u"TARIH"_s), u"yyyy-MM-dd"_s);
        r.eftr_saat = tarihMetniEFaturaBilgiTopla(h.value(u"SAAT"_s), u"HH:mm:ss"_s);
        r.eftr_faturano = metinEFaturaBilgiTopla(h, u"EVRAKNO"_s);
        r.eftr_ETTN = metinEFaturaBilgiTopla(h, u"EFATURA_ETTN"_s);
        r.eftr_PBK = metinEFaturaBilgiTopla(h, u"PARABIRIMID"_s);
        r.eftr_IrsaliyeYerineGecer = mantiksalEFaturaBilgiTopla(h, u"IRSALIYEYERINEGECER"_s);
        r.eftr_Notlar = notSatirlari(metinEFaturaBilgiTopla(h, u"EFATURA_NOTE"_s));
        r.eftr_XLST_FileName = AktifDizin.dir_Skin + u"e-fatura/efatura-default.xslt"_s;
        r.eftr_dovizInfo.SourceCurrencyCode = r.eftr_PBK;
        r.eftr_dovizInfo.TargetCurrencyCode = u"TRY"_s;
        r.eftr_dovizInfo.CalculationRate = sayiEFaturaBilgiTopla(h, u"PARABIRIM_DOVIZKURU"_s);
        r.eftr_gonderenInfo = gonderenBilgisi();
        r.eftr_IadeFaturaNo = metinEFaturaBilgiTopla(h, u"IADE_FATURANO"_s).trimmed();
        r.eftr_IadeFaturaTarihi = tarihMetniEFaturaBilgiTopla(h.value(u"IADE_FATURATARIHI"_s), u"yyyy-MM-dd"_s);
        r.eftr_aliciInfo = aliciBilgisi(h);

        for (const TSatirEFaturaBilgiTopla& i :
            satirlarEFaturaBilgiTopla(u"SELECT TARIH, EVRAKNO FROM "_s + AktifTabloOnEki
                    + u"IRSALIYEBASLIK WHERE BAGLI_FATURAID<>0 AND BAGLI_FATURAID=? AND EVRAKNO<>'' "
                      "AND SILINDI=False AND +HAREKETTURKODU=300 ORDER BY TARIH, IRSALIYEID"_s,
                { faturaId }))
            r.eftr_irsaliyeListArr << ttIrsaliyeList { metinEFaturaBilgiTopla(i, u"EVRAKNO"_s),
                tarihMetniEFaturaBilgiTopla(i.value(u"TARIH"_s), u"yyyy-MM-dd"_s) };

        if (mantiksalEFaturaBilgiTopla(h, u"PAYMENTMEANSUSE"_s)) {
            r.eftr_PaymentMeansArr << ttEFtrPaymentMeans { metinEFaturaBilgiTopla(h, u"PAYMENTMEANSCODE"_s),
                metinEFaturaBilgiTopla(h, u"PAYMENTCHANNELCODE"_s), metinEFaturaBilgiTopla(h, u"PAYMENTCHANNELIBAN"_s),
                metinEFaturaBilgiTopla(h, u"PAYMENTCHANNELPARABIRIMID"_s) };
            r.eftr_PaymentDueDate = tarihMetniEFaturaBilgiTopla(h.value(u"PAYMENTDUEDATE"_s), u"yyyy-MM-dd"_s);
        }

        // Lines, and from them the document's VAT (exempt lines by code and text) and withholding.
        std::optional<QSet<QString>> gibTevkifatKodlari;
        for (const TKalemEFaturaBilgiTopla& k : kalemleriOku(faturaId, ayar.cbeftr_kalemgrupla)) {
            const ttEFtrKalemInfo kalem = kalemBilgisi(k);
            tevkifatKoduDenetle(kalem, gibTevkifatKodlari);
            const ttEFtrVergiInfo& kdv = kalem.eftr_KalemVergiArr.first();
            subtotalEkle(r.eftr_VergiListArr, kdv, [&kdv](const ttEFtrVergiInfo& e) {
                return e.ev_Percent == kdv.ev_Percent && e.ev_TaxExemptionReasonCode == kdv.ev_TaxExemptionReasonCode
                    && e.ev_TaxExemptionReason == kdv.ev_TaxExemptionReason;
            });
            for (const ttEFtrVergiInfo& t : kalem.eftr_KalemTevkifatArr)
                subtotalEkle(r.eftr_TevkifatListArr, t, [&t](const ttEFtrVergiInfo& e) {
                    return e.ev_TaxTypeCode == t.ev_TaxTypeCode && e.ev_Name == t.ev_Name
                        && e.ev_Percent == t.ev_Percent;
                });
            r.eftr_DigerVergiListArr << kalem.eftr_DigerKalemVergiArr;
            r.eftr_KalemList << kalem;
        }
        r.eftr_LineCountNumeric = int(r.eftr_KalemList.size());
        std::stable_sort(r.eftr_VergiListArr.begin(), r.eftr_VergiListArr.end(),
            [](const ttEFtrVergiInfo& a, const ttEFtrVergiInfo& b) { return a.ev_Percent < b.ev_Percent; });

        belgeToplamlari(r, sayiEFaturaBilgiTopla(h, u"CALC_NETTUTAR"_s));
        QString birim = metinEFaturaBilgiTopla(h, u"PARABIRIM_HANEADI"_s);
        QString kurus = metinEFaturaBilgiTopla(h, u"PARABIRIM_HANEONDALIKADI"_s);
        if (birim.size() < 3) {
            birim = ayar.EdtTLBirim;
            kurus = ayar.EdtKurusBirim;
        }
        r.eftr_TutarYaziIle
            = u"YALNIZ "_s + fnk_TutarYaziIle(r.eftr_AltToplam.at_PayableAmount, birim, kurus, 0);

        const QString sabitNot = ayar.mmefatura_faturanotusabit;
        if (sabitNot.size() > 5) {
            const auto [bakiye, faturaPayi] = cariBakiyesi(h.value(u"CARIID"_s).toInt(), faturaId);
            r.eftr_Notlar << fnk_EFaturaSabitNot(sabitNot, bakiye, faturaPayi);
        }
        return r;
    } catch (const db::DbError& e) {
        throw TUblHatasi(e.message());
    }
}
