#pragma once
// The arithmetic of a document line, once: the stored amount columns that the recompute writes on
// the database, and the same values computed in C++ for line grids. The C++ reference follows
// the statements' order of operations step by step, so both give the same doubles bit for bit.
//
// Rules that hold in both:
// - a missing input (NULL) counts as 0; no result is ever NULL;
// - every discount rate is applied in turn, each on what the earlier ones left (a negative rate
//   raises the price; rates outside 0..100 are refused where lines are entered);
// - withholding applies only when it is switched on and both its share and its denominator are
//   above 0;
// - a VAT-included price at a rate of -100 % has no price without VAT (a zero divisor): it is
//   taken as a price without VAT;
// - the money amounts (VAT base, VAT, withholding, totals, the line's discount) are rounded to the
//   kuruş, half away from zero on their 15-digit decimal form, each as it is computed, so the later
//   ones are made of rounded ones (VAT less withholding plus withholding is the VAT); unit prices,
//   the unit discount and quantities keep their precision; with a VAT-included price the rounded
//   total is fixed first and the base is taken out of it (the VAT is the rest).
#include <QString>
#include <QStringList>

#include <QVariantList>

#include <array>
#include <utility>
#include <vector>

// The inputs of one line, as the journal row holds them.
struct StokHarGirdi {
    double bFiyat = 0;
    double kdvOran = 0;
    bool kdvDahil = false;
    double miktar = 0;
    std::array<double, 5> iskOran {};
    double matrahaEklenecekVergiTutari = 0;
    bool tevkifatKullan = false;
    double tevkifatPayOran = 0;
    double tevkifatPaydaOran = 0;
    int islemKodu = 0; // 0 out / debit, 1 in / credit, anything else neither side
};

// The stored results, named after their columns.
struct StokHarSonuc {
    double bFiyatKdvHaric = 0; // CALC_BFIYAT_KDVHARIC
    double bFiyatKdvDahil = 0; // CALC_BFIYAT_KDVDAHIL
    double brmIskTutar = 0; // CALC_BRM_ISKTUTAR
    double bFiyatKdvHaricIskHaric = 0; // CALC_BFIYAT_KDVHARIC_ISKHARIC
    double vergiMatrahi = 0; // CALC_VERGIMATRAHI
    double topKdvTutarBrut = 0; // CALC_TOPKDVTUTAR_BRUT
    double topTevkifatTutar = 0; // CALC_TOPTEVKIFATTUTAR
    double kdvTutar = 0; // KDVTUTAR and CALC_TOPKDVTUTAR
    double araToplam = 0; // CALC_ARATOPLAM
    double topFiyatKdvHaric = 0; // CALC_TOPFIYAT_KDVHARIC
    double topFiyatKdvDahil = 0; // CALC_TOPFIYAT_KDVDAHIL
    double topIskontoTutar = 0; // CALC_TOP_KALEMISK and CALC_TOPISKONTOTUTAR
    double topGenelIsk = 0; // CALC_TOP_GENELISK
    double cikanStokMik = 0, girenStokMik = 0;
    double cikanStokTutar = 0, girenStokTutar = 0;
    double cikanStokTutarKdvsiz = 0, girenStokTutarKdvsiz = 0;
    double cikanKdvTutar = 0, girenKdvTutar = 0;
    double cikanTopIsk = 0, girenTopIsk = 0;
    double borc = 0, alacak = 0;
    double tutar = 0;
};

StokHarSonuc fnk_StokHarHesapla(const StokHarGirdi& g);

// The stored columns of a line, each with the result it holds (KDVTUTAR and CALC_TOPKDVTUTAR
// hold the same one): writing these is the recompute of a row whose inputs are known.
using StokHarSutunu = std::pair<const char16_t*, double StokHarSonuc::*>;
const std::vector<StokHarSutunu>& fnk_StokHarSutunlari();

// The input columns of a line as a select list, and the inputs from a row of it (values in that
// order; NULL counts as 0, a Boolean is on when it is 1 and a NULL operation on neither side, as the
// statements read them).
QString fnk_StokHarGirdiSutunlari();
StokHarGirdi fnk_StokHarGirdisi(const QVariantList& degerler);

// A money expression of the program's SQL dialect rounded to the kuruş as the line arithmetic
// rounds (half away from zero on its 15-significant-digit value), for dbType "Access" or "msSQL".
QString fnk_KurusIfadesi(const QString& ifade, const QString& dbType);

// The eight recompute statements in the program's SQL dialect (the first one already in the form
// of dbType, "Access" or "msSQL"), in the order they must run, for the live rows of
// tabloOnEki + "CARIHAREKET" that match sqlWhereQuery (a text beginning with " AND ").
QStringList fnk_StokHarUpdSQL(const QString& tabloOnEki, const QString& dbType, const QString& sqlWhereQuery);
