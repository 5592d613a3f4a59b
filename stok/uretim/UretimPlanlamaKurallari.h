#pragma once
// Production planning's rules in plain C++, so that tests drive them without the window: a recipe
// and a planned quantity give, per recipe row, what the plan uses, what is in stock (all
// warehouses together) and what is missing, with the result words and the explanation sentences.
//
// Invariants:
// - Only the recipe's header and its live components are planned; what is in stock follows the
//   planning preset of the balance rule (live rows of kinds 1, 3, 7 and 9 as the stock list counts
//   them, retail sales too; transfer rows in, so a transfer between warehouses changes nothing;
//   order rows never count).
// - A row uses planned / batch × its quantity; a recipe whose batch quantity is not above 0, or a
//   planned quantity that is no number, is refused with a message before anything is read.
// - Stock and use are compared after rounding to 6 decimals, so a float residue never reads as a
//   shortage.
// - The planned quantity is bound, never put into the statement.
#include "core/data/VeriSeti.h"
#include "platform/db/Dataset.h"

#include <QString>

#include <optional>

// The messages of the planning command.
QString fnk_PlanReceteSecinMesaji(); // "Önce Bir ürün reçetesi seçin."
QString fnk_PlanPartiMiktariMesaji(); // a recipe whose batch quantity is not above 0
QString fnk_PlanMiktarMesaji(); // a planned quantity that is no number

// "Planlanan Miktar :" as typed in the Turkish number form ("2,5", "1.250"); nothing when it is
// no number or holds more than the 15 digits a stored value keeps.
std::optional<double> fnk_PlanlananMiktarOku(const QString& metin);

// The planning statement of a recipe: its header and live components with IslemKodu, StokID,
// STOKADI, StokKoduTXT, Barkod, STOKBIRIM, HSB_MikGirenStok, HSB_MikCikanStok, HSB_MikKalanStok
// and XMiktar, by IslemKodu; the planned quantity bound.
TSorgu fnk_PlanlamaSorgusu(int receteId, double planlanan);

// The calculated fields of a planning row, from its side, stock, use and the planned text.
struct TPlanSonucu {
    QString islemTuru; // HSBIslemTuru: "Üretim Girişi" / "Üretim Çıkışı"
    double eksik = 0; // HSBEksikStokMiktar
    QString sonuc; // HSBMiktarSonucu: "EKSİK STOK", "Yeteri Stok", "--"
    QString aciklama; // HSBUzunAciklama
};
TPlanSonucu fnk_PlanSonucu(int islemKodu, double kalan, double kullanilan, const QString& stokAdi, const QString& birim,
    const QString& planlananMetin);

// A number as the explanation writes it: decimal comma, no grouping, no trailing zeros.
QString fnk_PlanSayiMetni(double v);

// The screen's two data sets and the command.
class TUretimPlanlama {
public:
    TUretimPlanlama();

    db::Dataset UretimPlanReceteBilgi; // the chosen recipe's header row
    db::Dataset UretimPlanDokum; // the planning rows

    // Reads the recipe's header (any recipe id; 0 clears it). False when the statement failed.
    bool fnk_ReceteYukle(int receteId);
    int receteId() const { return m_receteId; }
    // "  ÜRETİM DURUMUNU SORGULA   ": the refusal's message, or empty once the rows are open.
    QString fnk_Sorgula(const QString& planlananMetin);

private:
    int m_receteId = 0;
    QString m_planlananMetin;
};
