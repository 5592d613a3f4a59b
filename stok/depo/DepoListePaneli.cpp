// The warehouse list beside the per-warehouse screens: see DepoListePaneli.h. The search and the
// delete are the warehouse list's (stok/depo/DepoKurallari.h), the card is stok/DepoEkleDuzeltU.
#include "stok/depo/DepoListePaneli.h"

#include "cari/CariArama.h"
#include "core/data/VeriSeti.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "stok/depo/DepoEkleDuzeltU.h"
#include "stok/depo/DepoKurallari.h"
#include "ui_DepoListePaneli.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shows the live warehouses in a side panel and tells the screen beside it, through depoDegisti,
// when to reload. A key in the search box or a change in the field menu starts a timer, and
// fnk_AramaYap then reopens the dataset and returns the cursor to the earlier warehouse. Reopening
// can move the grid's current row, so aramada mutes the grid's own row signal meanwhile and
// fnk_AramaYap emits depoDegisti itself. The buttons work on the current row and read the list
// again afterwards.
const QString kDepoAdi = u"DEPOADI"_s;

// The name in bold over the address, city and description in grey.
class DepoCizici : public QStyledItemDelegate {
public:
    DepoCizici(const db::DatasetModel* model, QObject* parent)
        : QStyledItemDelegate(parent)
        , model(model)
    {
    }

    // Lets the style draw the cell without its text, then draws the two lines by hand, each cut
    // with an ellipsis at the cell's width.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        // With text left in, the style would draw the name underneath the two lines.
        o.text.clear();
        (o.widget ? o.widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const int row = index.row();
        QStringList alt;
        // Blank parts are skipped so that no separator is left hanging: address "Cad. 5", no city
        // and description "Ana" give "Cad. 5 · Ana".
        for (const QString& f : { u"ADRES1"_s, u"SEHIR"_s, u"ACIKLAMA"_s }) {
            const QString v = model->fieldValue(row, f).toString().trimmed();
            if (!v.isEmpty())
                alt << v;
        }
        const QRect r = option.rect.adjusted(6, 3, -6, -3);
        const bool secili = option.state & QStyle::State_Selected;
        // The view paints its other cells with the same painter, so the font and pen set here must
        // be put back.
        p->save();
        QFont kalin = option.font;
        kalin.setBold(true);
        p->setFont(kalin);
        p->setPen(option.palette.color(secili ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics fmK(kalin);
        // drawText takes the baseline, not the top edge, hence the added ascent.
        p->drawText(r.left(), r.top() + fmK.ascent(),
            fmK.elidedText(model->fieldValue(row, kDepoAdi).toString(), Qt::ElideRight, r.width()));
        p->setFont(option.font);
        p->setPen(secili ? option.palette.color(QPalette::HighlightedText) : QColor(0x59, 0x63, 0x6e));
        const QFontMetrics fm(option.font);
        // The second baseline lies below the whole bold line and a gap of 2 pixels: with a bold
        // height of 16 and an ascent of 12 it is r.top() + 30.
        p->drawText(r.left(), r.top() + fmK.height() + 2 + fm.ascent(),
            fm.elidedText(alt.join(u" · "_s), Qt::ElideRight, r.width()));
        p->restore();
    }

private:
    // Not owned. Values are asked for by field name, because the painted index belongs to the
    // DEPOADI column alone.
    const db::DatasetModel* model;
};

} // namespace

TDepoListePaneli::TDepoListePaneli(QWidget* parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TDepoListePaneli>())
{
    fnk_DepoListeAlanlariKur(AdoDepoList);
    veriseti::alanEkle(AdoDepoList, u"URLRESIM1"_s, db::FieldType::String, 250); // the status screen's picture
    ui->setupUi(this);
    ui->btnDepoEkle->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDepoDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnDepoSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));

    // Each start() begins the 200 ms again, so a burst of keys ends in one search.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });
    fnk_AramaAlanMenusuKur(
        ui->cbara_alanlist, [this] { tmrArama->start(); }, { { u"Depo Adı"_s, kDepoAdi, u"tblMAIN.DEPOADI"_s } });
    // Offered as on the warehouse list; the one field joins nothing.
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->cbara_AndOr->hide();
    ui->EdtAraBul->installEventFilter(this);

    connect(ui->btnDepoEkle, &QToolButton::clicked, this, &TDepoListePaneli::btnDepoEkleClick);
    connect(ui->btnDepoDuzelt, &QToolButton::clicked, this, &TDepoListePaneli::btnDepoDuzeltClick);
    connect(ui->btnDepoSil, &QToolButton::clicked, this, &TDepoListePaneli::btnDepoSilClick);

    ui::DataGrid* g = ui->grdDepoList;
    g->setDataSet(&AdoDepoList);
    // The hidden columns stay in the model, where DepoCizici finds the second line's values.
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, f == kDepoAdi);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    QTableView* v = g->view();
    v->horizontalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    v->verticalHeader()->hide();
    // Room for both lines: a font height of 16 gives 44 pixels, of which paint uses 6 for margins
    // and 2 for the gap.
    v->verticalHeader()->setDefaultSectionSize(2 * fontMetrics().height() + 12);
    v->setShowGrid(false);
    // The view is made the delegate's parent because setItemDelegateForColumn takes no ownership.
    v->setItemDelegateForColumn(g->model()->columnOfField(kDepoAdi), new DepoCizici(g->model(), v));
    connect(g, &ui::DataGrid::currentRowChanged, this, [this] {
        if (!aramada)
            emit depoDegisti();
    });
}

TDepoListePaneli::~TDepoListePaneli() = default;

ui::DataGrid* TDepoListePaneli::grid() const
{
    return ui->grdDepoList;
}

bool TDepoListePaneli::fnk_AramaYap()
{
    // A direct call also cancels a waiting search, which would otherwise run again right after it.
    tmrArama->stop();
    TDepoAramaSecenek s;
    s.aramaMetni = ui->EdtAraBul->text();
    s.depoAdiAlani = fnk_SeciliAramaAlanlari(ui->cbara_alanlist).contains(kDepoAdi);
    // Read before the reopening, while the cursor is still on the old row.
    const int id = seciliDepo();
    bool tamam;
    {
        const QScopedValueRollback sessiz(aramada, true);
        tamam = fnk_DepoAramaAc(AdoDepoList, s);
        if (tamam && id > 0)
            AdoDepoList.locate(u"DEPOID"_s, id);
    }
    // Sent after a failed search too, so the screen beside does not miss the change.
    emit depoDegisti();
    return tamam;
}

int TDepoListePaneli::seciliDepo() const
{
    return fnk_SatirDegeri(AdoDepoList, u"DEPOID"_s);
}

QString TDepoListePaneli::seciliDepoAdi() const
{
    // Without a selected warehouse the record number is not used at all.
    return seciliDepo() == 0 ? QString()
                             : AdoDepoList.valueAt(AdoDepoList.recNo(), AdoDepoList.fieldIndex(kDepoAdi)).toString();
}

void TDepoListePaneli::yenidenAc(int depoId)
{
    {
        // The rollback restores the earlier value, so the search inside, which sets aramada too,
        // leaves it true for the rest of this block.
        const QScopedValueRollback sessiz(aramada, true);
        fnk_SatirdaYenidenAc(AdoDepoList, u"DEPOID"_s, depoId, [this] { fnk_AramaYap(); });
    }
    emit depoDegisti();
}

void TDepoListePaneli::btnDepoEkleClick()
{
    const int id = seciliDepo();
    frmDepoEkleDuzelt().fnk_ShowForm(0, faitYeniEkle);
    // The list goes back to the warehouse that was current before the card, not to the new one.
    yenidenAc(id);
}

void TDepoListePaneli::btnDepoDuzeltClick()
{
    const int id = seciliDepo();
    if (id == 0)
        return;
    frmDepoEkleDuzelt().fnk_ShowForm(id, faitDuzelt);
    yenidenAc(id);
}

void TDepoListePaneli::btnDepoSilClick()
{
    const int id = seciliDepo();
    // Only a completed delete searches again; after a refusal the list stays as it is.
    if (id != 0 && fnk_DepoSil(id, seciliDepoAdi()))
        fnk_AramaYap();
}

bool TDepoListePaneli::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    // The key is only observed; the base class's answer lets it go on to the search box.
    return QFrame::eventFilter(watched, event);
}
