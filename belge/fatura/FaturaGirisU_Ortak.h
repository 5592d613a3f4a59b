#pragma once
// What the document forms' line grids share (the invoice form and the order form): the grid's
// names, the cell delegate and the editors of the item and unit columns.
#include "belge/fatura/FaturaKalemKurallari.h"
#include "platform/ui/GridColumnEditor.h"
#include "platform/ui/GridView.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TfrmFaturaGiris;
namespace db {
class Dataset;
class MemDataset;
} // namespace db

inline const QString kSeriNoKolonu = QStringLiteral("SERİ NO EKLE");

// The grid layout file of the line grid.
QString fnk_FaturaGirisLayoutDosyasi();
// The line amounts shown in the amount format.
QStringList fnk_FaturaKalemTutarKolonlari();
// Fills a code list (kodu, aciklama, and payOran, paydaOran when the rows have them).
void fnk_KodListesiYukle(db::MemDataset& liste, const QList<QVariantMap>& satirlar);

// The line grid's cells: a despatch-note line in red italic; the item column with its two buttons
// ("Goster", "Değiştir") beside the text; "SERİ NO EKLE" a button; "İSK1 %" with its "…".
class TFaturaKalemDelegesi : public ui::GridDelegate {
public:
    TFaturaKalemDelegesi(TfrmFaturaGiris* form, QObject* parent);

    int stokAdiKolonu = -1;
    int seriNoKolonu = -1;
    int iskontoKolonu = -1;
    std::function<bool(int row)> irsaliyeSatiri;
    std::function<void(int row)> goster;
    std::function<void(int row)> degistir;
    std::function<void(int row)> seriNo;
    std::function<void(int row)> iskonto;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A typed cell of the line grid: "MAL VEYA HİZMET ADI" fills the line from the lookup's choice or
// the typed name (emptied: no item), "MİKTAR" / "BİRİM FİYAT" and their base columns work out the
// other unit's values. The lookup's choice is used up.
void fnk_KalemAlaniIsle(db::RowSet& kalem, const QString& alan, int& secilenStokId);
// The unit chosen in "BİRİM" applied to the line (in edit): the unit's name the line holds
// afterwards; a refused unit keeps the old one and its message shows once the editor is gone.
QString fnk_KalemBirimiUygula(db::RowSet& kalem, const QList<TFaturaBirim>& birimler, int sira, QObject* sahip);

// What the two editors below work on, owned by the form: the item lookup's dataset, the line
// dataset, the item chosen in the lookup for the line being typed, the focused line's units and
// the form's step that applies a chosen unit (the unit's name the line holds afterwards).
struct TKalemEditorBaglami {
    db::Dataset* stokAra = nullptr;
    db::Dataset* kalemler = nullptr;
    int* secilenStokId = nullptr;
    QList<TFaturaBirim>* birimler = nullptr;
    std::function<QString(int sira)> birimSecildi;
};

// "MAL VEYA HİZMET ADI": a box whose list shows the 10 items whose name holds the typed text; the
// chosen item's id goes to the form, the text to the cell.
class TStokAramaEditoru : public ui::ColumnEditor {
public:
    explicit TStokAramaEditoru(TKalemEditorBaglami b)
        : m_b(std::move(b))
    {
    }
    QVariant displayText(const QVariant&) const override { return {}; }
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;

private:
    TKalemEditorBaglami m_b;
};

// "BİRİM": the units of the focused line's item; a choice is applied to the line at once and the
// cell keeps the name the line then holds (the old one when the unit was refused).
class TBirimEditoru : public ui::ColumnEditor {
public:
    explicit TBirimEditoru(TKalemEditorBaglami b)
        : m_b(std::move(b))
    {
    }
    QVariant displayText(const QVariant&) const override { return {}; }
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;

private:
    TKalemEditorBaglami m_b;
};
