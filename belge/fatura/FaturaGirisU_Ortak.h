#pragma once
// What the invoice form's source files share: the grid's names and the cell delegate and editors
// of the line grid. Not for other screens.
#include "platform/ui/GridColumnEditor.h"
#include "platform/ui/GridView.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class TfrmFaturaGiris;
namespace db {
class MemDataset;
}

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

// "MAL VEYA HİZMET ADI": a box whose list shows the 10 items whose name holds the typed text; the
// chosen item's id goes to the form, the text to the cell.
class TStokAramaEditoru : public ui::ColumnEditor {
public:
    explicit TStokAramaEditoru(TfrmFaturaGiris* form)
        : m_form(form)
    {
    }
    QVariant displayText(const QVariant&) const override { return {}; }
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;

private:
    TfrmFaturaGiris* m_form;
};

// "BİRİM": the units of the focused line's item; a choice is applied to the line at once and the
// cell keeps the name the line then holds (the old one when the unit was refused).
class TBirimEditoru : public ui::ColumnEditor {
public:
    explicit TBirimEditoru(TfrmFaturaGiris* form)
        : m_form(form)
    {
    }
    QVariant displayText(const QVariant&) const override { return {}; }
    QWidget* createEditor(QWidget* parent) const override;
    void setEditorValue(QWidget* editor, const QVariant& value) const override;
    QVariant editorValue(QWidget* editor) const override;

private:
    TfrmFaturaGiris* m_form;
};
