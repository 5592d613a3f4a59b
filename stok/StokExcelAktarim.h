#pragma once
// Turning the rows of a spreadsheet into stock cards, with each card's remaining stock as an
// opening row of the journal. The import window only collects the mapping and the options; the
// run asks its questions through the core's dialogs and reports each event as a memo line, one
// sheet row per step (core/data/ExcelAktarimTemeli.h).
//
// Invariants:
// - A sheet row is one transaction: its card, a group it creates, its opening row with the
//   document number it takes and the recompute of that row are all kept or none.
// - An existing card is found among the cards not deleted (retired ones too) by name, code and
//   barcode as the options say; the cell values are bound and compared as the card columns
//   compare (Turkish, without case), through their indexes.
// - Every card goes through the card rules' cleaning before its post, so its barcode length
//   always fits its barcode; a new card takes the company's currency. An empty cell changes
//   nothing on the card; a number cell that is no number ends that row's fields (logged).
// - A card the card's own save would refuse (a barcode another live card holds, a VAT rate
//   outside 0-100) is not written: the row is logged with the refusal and counted as not
//   transferred, and the run goes on.
// - The last memo line counts what the lines before it say.
// - An opening row is written only for a quantity read and other than 0 (an unreadable one is
//   logged). Its unit price is the amount over the quantity when the amount was read; otherwise
//   the card's purchase price ("Aktarma İşleminde Alış Fiyatını B.Fiyat olarak kullan") or 0.
//   Importing a sheet again writes a second set of opening rows.
#include "core/data/ExcelAktarimTemeli.h"

#include <QDate>

#include <memory>
#include <vector>

namespace db {
class Dataset;
}

// How a mapped cell is written into its card column.
enum class TStokExcelAlanTuru { Metin, Ondalik, TamSayi, Grup };

struct TStokExcelAlani {
    TExcelKartAlani alan;
    TStokExcelAlanTuru tur;
};
// The 15 card fields of the mapping in the order their cells are written: code, name, barcode,
// description, unit, VAT rate, sale and purchase discount rates, special codes 1 to 3, purchase,
// sale and retail prices, then the group (kolon "GRUP").
const QList<TStokExcelAlani>& fnk_StokExcelAlanlari();

struct TStokExcelAyar {
    QMap<QString, QString> eslesme; // card column (or "GRUP") -> sheet column; missing: not mapped
    QString miktarKolonu; // "Stok Miktarı Alanı :" ("" not mapped)
    QString tutarKolonu; // "Kalan Stok Tutar Alanı"
    bool herAktarmadaOnay = false; // "Her Aktarmada Onay İste"
    bool uzerineYazmadanSor = true; // "Üzerine Yazmadan Önce Sor"
    bool stokAdiAyniIse = true; // "Stok Adı Aynı İse"
    bool barkodAyniIse = true; // "Barkod Aynı İse"
    bool stokKoduAyniIse = true; // "Stok Kodu Aynı İse"
    bool ve = true; // "Sorgu Kesinliği": VE joins the conditions by AND, VEYA by OR
    bool devirAktar = false; // "Kalan Stok Miktarını Devir Olarak Aktar"
    bool alisFiyatiBFiyat = false; // "Aktarma İşleminde Alış Fiyatını B.Fiyat olarak kullan"
    QDate devirTarihi; // "Devir Tarihi :"
    int devirCariId = 0; // the transfer account; 0: found (or created) when the run starts
    int depoId = 0; // "Aktarılacak Depo"
    QString depoAdi;
};

// The match of one sheet row: the cleaned name, code and barcode ("" when not to be compared).
struct TStokExcelEslesme {
    QString stokAdi, stokKodu, barkod;
};
// The statement that finds the first live card (SILINDI False; retired ones too) matching the
// given texts, joined by AND (ve) or OR, with the values in `params`; empty when nothing is to be
// compared (no card can match).
QString fnk_StokExcelEslesmeSorgusu(const TStokExcelEslesme& e, bool ve, QVariantList& params);

// The unit price of an opening row: tutar / miktar when both were read, the amount is above 0 and
// the quantity is not 0; otherwise `alisFiyati` with the purchase-price option, else 0.
double fnk_StokDevirBirimFiyati(std::optional<double> miktar, std::optional<double> tutar, bool alisFiyatiBFiyat,
    double alisFiyati);

class TStokExcelAktarim : public TExcelAktarim {
public:
    // The sheet must outlive the run.
    TStokExcelAktarim(const sheet::Sheet* sayfa, TStokExcelAyar ayar, MemoYaz memo);
    ~TStokExcelAktarim() override;

    const TStokExcelAyar& ayar() const { return m_ayar; }

private:
    bool hazirla() override;
    Sonuc satirAktar(const QVariantList& satir) override;
    // Every card written (its line says "güncellendi", a new one too) with the new ones among
    // them, the opening rows, the rows that logged a cell they could not read, the rows not
    // transferred.
    QString sayimlar() const override;
    // The row's card (the found one in edit, or a new one) with the mapped cells, cleaned as its
    // save cleans it; the refusal of the card's own check (a barcode another card holds, a VAT
    // rate outside 0-100), or empty. Writes nothing.
    QString kartHazirla(const QVariantList& satir, bool yeni, QStringList& kayit);
    // The mapped cells into the card being edited or inserted; a cell that is no number ends
    // the fields of the row there (logged), the group follows all the same.
    void alanlariYaz(const QVariantList& satir, QStringList& kayit);
    void grupYaz(const QVariantList& satir);
    // The prepared card's group, its post and its opening row in one transaction; the memo lines
    // of what was written go to `kayit`.
    bool yaz(const QVariantList& satir, bool yeni, QStringList& kayit);
    bool devirYaz(const QVariantList& satir, QStringList& kayit);

    TStokExcelAyar m_ayar;
    bool m_devir = false; // opening rows are written
    int m_devirSayisi = 0;
    int m_hataliSatir = 0;
    std::unique_ptr<db::Dataset> m_kart; // the found card, or empty for a new one
    std::unique_ptr<db::Dataset> m_har; // the opening row
};

// "Stok Ara" over the rows read: the indexes of the rows whose cell in `sutun` holds `kelime`
// (compared the Turkish way without case, "%" and "_" as they are), or with `disinda` those whose
// cell does not; every row when the word or the column is empty.
std::vector<int> fnk_ExcelSatirAra(const sheet::Sheet& sayfa, const QString& sutun, const QString& kelime, bool disinda);
