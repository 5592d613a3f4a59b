// The running balance columns: see YuruyenBakiye.h. A hidden running column carries the totals
// row by row (the reference currency's total, or every currency's); the three shown columns read
// it for their own row.
#include "core/ui/YuruyenBakiye.h"

#include "core/Tutar.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/GridView.h"

#include <QTableView>

#include <QVariantMap>

#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The title is made from the balance title ("_YB_BAKİYE"), so two running balances in one grid
// keep separate totals as long as their balance titles differ.
QString durumBasligi(const TYuruyenBakiyeAyari& a)
{
    return u"_YB_"_s + a.bakiyeBasligi;
}

// The model column of a computed column's title; columns of computed values always follow the
// fields, so the index is looked up again only when the fields changed.
int kolonBul(const db::DatasetModel& m, const QString& baslik, int& onbellek)
{
    // The remembered index counts only while the column there still bears the title; a shifted
    // column fails this test and is searched anew.
    if (onbellek >= 0 && onbellek < m.columnCount()
        && m.headerData(onbellek, Qt::Horizontal, Qt::DisplayRole).toString() == baslik)
        return onbellek;
    onbellek = -1;
    // Searched from the end, where the computed columns are. Columns that belong to a field are
    // passed over, since a field may carry the same title.
    for (int c = m.columnCount() - 1; c >= 0; --c)
        if (!m.fieldOfColumn(c) && m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == baslik)
            return onbellek = c;
    return -1;
}

// The signed movement of one row: debit 100 and credit 30 give 70 for BorcEksiAlacak and -70 for
// AlacakEksiBorc. An empty amount converts to 0.
double hareket(const db::DatasetModel& m, const TYuruyenBakiyeAyari& a, int satir)
{
    const double borc = m.fieldValue(satir, a.borcAlani).toDouble();
    const double alacak = m.fieldValue(satir, a.alacakAlani).toDouble();
    return a.yon == TBakiyeYonu::BorcEksiAlacak ? borc - alacak : alacak - borc;
}

QString paraBirimi(const db::DatasetModel& m, const TYuruyenBakiyeAyari& a, int satir)
{
    // Without a currency field each row gets the same empty key, so the comparisons with row 0
    // hold and the per-currency map has a single entry.
    if (a.paraBirimiAlani.isEmpty())
        return {};
    return m.fieldValue(satir, a.paraBirimiAlani).toString();
}

// The row's movement as it counts towards the total: 0 for a row that is not open.
double sayilanHareket(const db::DatasetModel& m, const TYuruyenBakiyeAyari& a, int satir)
{
    // An empty code converts to 0 and therefore counts as open.
    if (!a.acikKoduAlani.isEmpty() && m.fieldValue(satir, a.acikKoduAlani).toInt() != 0)
        return 0.0;
    return hareket(m, a, satir);
}

// The carried state after a row: the reference currency's total (IlkParaBirimi) or the map of
// every currency's total (ParaBirimiBasina).
QVariant durum(const db::DatasetModel& m, const TYuruyenBakiyeAyari& a, int satir, const QVariant& onceki)
{
    const QString pb = paraBirimi(m, a, satir);
    if (a.tur == TYuruyenBakiyeTuru::IlkParaBirimi) {
        const double toplam = onceki.isNull() ? 0.0 : onceki.toDouble();
        // The reference is the currency of row 0 as now shown, so a sort can change it. A row in
        // another currency hands the total on untouched for the next row to continue: 100 TRY, 50
        // USD, -30 TRY carry 100, 100, 70.
        return pb == paraBirimi(m, a, 0) ? toplam + sayilanHareket(m, a, satir) : toplam;
    }
    QVariantMap toplamlar = onceki.toMap();
    // A currency met for the first time starts from 0. The same three rows carry {TRY 100}, then
    // {TRY 100, USD 50}, then {TRY 70, USD 50}.
    toplamlar[pb] = toplamlar.value(pb).toDouble() + sayilanHareket(m, a, satir);
    return toplamlar;
}

QVariant bakiye(const db::DatasetModel& m, const TYuruyenBakiyeAyari& a, int satir, int& onbellek)
{
    const int c = kolonBul(m, durumBasligi(a), onbellek);
    if (c < 0 || satir < 0 || satir >= m.rowCount())
        return {};
    // Reads the carried state through the model instead of summing here, so the total is worked
    // out in one place, durum.
    const QVariant d = m.data(m.index(satir, c), Qt::EditRole);
    const QString pb = paraBirimi(m, a, satir);
    // The state of a row in another currency holds the reference total, which is not that row's
    // balance; null keeps its cells empty.
    if (a.tur == TYuruyenBakiyeTuru::IlkParaBirimi)
        return pb == paraBirimi(m, a, 0) ? d : QVariant();
    return d.toMap().value(pb);
}

// The statement's cells: a negative balance in red, the operation text left-aligned.
class HareketHucresi : public ui::GridDelegate {
public:
    HareketHucresi(int bakiyeKolonu, int islemKolonu, std::function<QVariant(int row)> bakiye, QObject* parent)
        : ui::GridDelegate(parent)
        , m_bakiye(bakiyeKolonu)
        , m_islem(islemKolonu)
        , m_bakiyeDegeri(std::move(bakiye))
    {
    }

protected:
    // One delegate serves both columns, hence the column tests. The base class fills the option
    // first, or it would overwrite the alignment and colour set here.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ui::GridDelegate::initStyleOption(option, index);
        if (index.column() == m_islem)
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (index.column() == m_bakiye) {
            // The sign comes from the number itself, as the cell's text is already formatted. A
            // row without a balance returns null and keeps its normal colour.
            const QVariant d = m_bakiyeDegeri(index.row());
            if (!d.isNull() && d.toDouble() < 0) {
                ui::setCellTextColor(option, QColor(0xd0, 0x10, 0x10));
            }
        }
    }

private:
    int m_bakiye;
    int m_islem;
    std::function<QVariant(int)> m_bakiyeDegeri;
};

} // namespace

void fnk_YuruyenBakiyeEkle(ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar)
{
    db::DatasetModel* m = grid.model();
    if (!m)
        return;
    // The column functions live on in the model after this call, so they capture a copy of the
    // settings and not the caller's reference.
    const TYuruyenBakiyeAyari a = ayar;
    m->addComputedColumn(
        durumBasligi(a),
        [a](const db::DatasetModel& model, int row, const QVariant& prev) { return durum(model, a, row, prev); }, true);
    // The balance and both halves look for the same hidden column, so they share one remembered
    // index; the shared pointer keeps it alive as long as their functions.
    auto onbellek = std::make_shared<int>(-1);
    // isaret picks the column: 0 the balance itself, 1 the debit half, -1 the credit half.
    const auto kolon = [&](const QString& baslik, int isaret) {
        m->addComputedColumn(
            baslik,
            [a, onbellek, isaret](const db::DatasetModel& model, int row, const QVariant&) -> QVariant {
                const QVariant b = bakiye(model, a, row, *onbellek);
                // Null is passed on for the halves too, so a row in another currency shows empty
                // cells and not zeros.
                if (b.isNull() || isaret == 0)
                    return b;
                const double v = b.toDouble();
                // A balance of 70 gives debit 0 and credit 70 here, and -70 gives debit 70 and
                // credit 0; without this setting the two results change places.
                if (a.alacakYarisiArtida) {
                    // Credit minus debit: above 0 is the credit half, below 0 the debit half.
                    if (isaret > 0)
                        return v < 0 ? -v : 0.0;
                    return v > 0 ? v : 0.0;
                }
                // Above 0 is the debit half; 0 and below the credit half.
                if (isaret > 0)
                    return v > 0 ? v : 0.0;
                return v > 0 ? 0.0 : -v;
            },
            false, a.format);
    };
    kolon(a.bakiyeBasligi, 0);
    // The state column is working data (in one mode a map), so it is hidden and also kept out of
    // the user's column choice. The halves below are merely hidden.
    grid.setColumnVisible(durumBasligi(a), false);
    grid.setColumnCustomizable(durumBasligi(a), false);
    for (const auto& [baslik, isaret] : { std::pair { a.borcBasligi, 1 }, std::pair { a.alacakBasligi, -1 } }) {
        if (baslik.isEmpty())
            continue;
        kolon(baslik, isaret);
        grid.setColumnVisible(baslik, false);
    }
    grid.setFooterSummary(a.bakiyeBasligi, ui::FooterSummary::Last, a.format);
}

QString fnk_ParaBirimiToplamlari(const db::DatasetModel& m, const TYuruyenBakiyeAyari& ayar, const QString& alan)
{
    // A list and not a map, because the text names the currencies in the order they first appear,
    // where a map would sort them.
    QList<std::pair<QString, double>> toplamlar;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QString pb = paraBirimi(m, ayar, r);
        auto it = std::find_if(toplamlar.begin(), toplamlar.end(), [&](const auto& t) { return t.first == pb; });
        if (it == toplamlar.end())
            it = toplamlar.insert(toplamlar.end(), { pb, 0.0 });
        // A named field is summed over all rows shown; just the balance leaves out rows that are
        // not open.
        it->second += alan.isEmpty() ? sayilanHareket(m, ayar, r) : m.fieldValue(r, alan).toDouble();
    }
    QStringList metinler;
    // Without a currency the figure would end in a space, which trimmed() removes.
    for (const auto& [pb, toplam] : toplamlar)
        metinler << (ui::displayText(fnk_Kurus(toplam), ayar.format) + u' ' + pb).trimmed();
    return metinler.join(u" / "_s);
}

void fnk_BakiyeFooteriniKur(ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar)
{
    // Each row is compared with row 0 until one differs. No rows, one row or no currency field
    // count as a single currency, so the plain sums stay.
    bool tekBirim = true;
    if (const db::DatasetModel* m = grid.model(); m && !ayar.paraBirimiAlani.isEmpty()) {
        for (int r = 1; r < m->rowCount() && tekBirim; ++r)
            tekBirim = m->fieldValue(r, ayar.paraBirimiAlani).toString()
                == m->fieldValue(0, ayar.paraBirimiAlani).toString();
    }
    if (!tekBirim && ayar.paraBirimiToplamlari) {
        // The empty field name under the balance title asks for movements, the other two for their
        // own field's sum. The function holds copies, as it runs after this call has returned.
        for (const auto& [baslik, alan] : { std::pair { ayar.bakiyeBasligi, QString() },
                 std::pair { ayar.borcAlani, ayar.borcAlani }, std::pair { ayar.alacakAlani, ayar.alacakAlani } })
            grid.setFooterCompute(baslik, [a = ayar, alan](const db::DatasetModel& m) -> QVariant {
                return fnk_ParaBirimiToplamlari(m, a, alan);
            });
        return;
    }
    // The first row's currency's balance stands whatever else is shown.
    const bool bakiye = tekBirim || ayar.tur == TYuruyenBakiyeTuru::IlkParaBirimi;
    grid.setFooterSummary(ayar.bakiyeBasligi, bakiye ? ui::FooterSummary::Last : ui::FooterSummary::None, ayar.format);
    const ui::FooterSummary toplam = tekBirim ? ui::FooterSummary::Sum : ui::FooterSummary::None;
    grid.setFooterSummary(ayar.borcAlani, toplam, ayar.format);
    grid.setFooterSummary(ayar.alacakAlani, toplam, ayar.format);
}

QVariant fnk_YuruyenBakiye(const ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar, int satir)
{
    // A fresh index for each call: the column is looked up by title, so no index from before a
    // column change is used.
    int onbellek = -1;
    return grid.model() ? bakiye(*grid.model(), ayar, satir, onbellek) : QVariant();
}

QVariant fnk_SonBakiye(const ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar)
{
    const db::DatasetModel* m = grid.model();
    if (!m || m->rowCount() == 0)
        return {};
    int onbellek = -1;
    const int son = m->rowCount() - 1;
    const int c = kolonBul(*m, durumBasligi(ayar), onbellek);
    if (c < 0)
        return {};
    const QVariant d = m->data(m->index(son, c), Qt::EditRole);
    // Taken straight from the state and not through bakiye, which gives null when the last row is
    // in another currency: after 100 TRY and 50 USD this returns 100, while fnk_YuruyenBakiye for
    // row 1 is null.
    if (ayar.tur == TYuruyenBakiyeTuru::IlkParaBirimi)
        return d;
    return d.toMap().value(m->fieldValue(son, ayar.paraBirimiAlani).toString());
}

void fnk_EkstreHucreleriKur(ui::DataGrid& grid, const TYuruyenBakiyeAyari& ayar, int islemKolonu)
{
    const db::DatasetModel* m = grid.model();
    if (!m)
        return;
    // Found by title, so fnk_YuruyenBakiyeEkle has to come first. The delegate keeps both column
    // numbers as they are now; after a change in the columns this must be called again.
    int bakiyeKolonu = -1;
    for (int k = 0; k < m->columnCount(); ++k)
        if (m->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString() == ayar.bakiyeBasligi)
            bakiyeKolonu = k;
    ui::DataGrid* g = &grid;
    // The view does not take ownership of a delegate set for a column, so it is passed as parent
    // to delete it. The function keeps a pointer to the grid, which must outlive the delegate.
    auto* hucre = new HareketHucresi(
        bakiyeKolonu, islemKolonu, [g, ayar](int row) { return fnk_YuruyenBakiye(*g, ayar, row); }, grid.view());
    hucre->setFocusFrameShown(false);
    grid.view()->setItemDelegateForColumn(bakiyeKolonu, hucre);
    grid.view()->setItemDelegateForColumn(islemKolonu, hucre);
}
