// The shared parts of the lists: see ListeTemeli.h.
#include "core/ui/ListeTemeli.h"

#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/data/VeriSeti.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/FonkU.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/GridView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Qt keeps override cursors on a stack. Each object adds one and its destructor removes one, so
// nested waits and early returns leave the cursor as it was before.
BekleImleci::BekleImleci()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BekleImleci::~BekleImleci()
{
    QApplication::restoreOverrideCursor();
}

// The first day plus the month's length less one: for a day in February 2024 it is 1 February plus
// 28, the 29th. The range comes with its filter off, so it only presets the dates.
TTarihAraligi fnk_BuAy(const QDate& bugun)
{
    const QDate ilk(bugun.year(), bugun.month(), 1);
    return { false, ilk, ilk.addDays(bugun.daysInMonth() - 1) };
}

// Both ends count: 30 days before 31 March is 1 March, a span of 31 days. The filter is off here
// too.
TTarihAraligi fnk_GunOncesinden(int gun, const QDate& bugun)
{
    return { false, bugun.addDays(-gun), bugun };
}

// " 15 " gives 15 and "0" gives 0, while an empty text, "abc" and "-5" all fall back to 30.
int fnk_GunFarkiAyari(const QString& ayar)
{
    bool ok = false;
    const int gun = ayar.trimmed().toInt(&ok);
    return ok && gun >= 0 ? gun : 30;
}

QString fnk_SeciliParaBirimi(const QComboBox* kutu)
{
    // With fewer than two entries there is nothing to choose between, so the answer is "-", which
    // fnk_ParaBirimiSuzer takes as no filter.
    if (!kutu || kutu->count() < 2)
        return u"-"_s;
    return kutu->currentData().toString();
}

bool fnk_ParaBirimiSuzer(const QString& paraBirimi)
{
    return !paraBirimi.isEmpty() && paraBirimi != u"-"_s;
}

void fnk_AramaParaBirimleriniYukle(QComboBox* kutu)
{
    // Filling the box would otherwise signal index changes and could set off a search before the
    // user has chosen anything.
    const QSignalBlocker b(kutu);
    frmDovizBirimList().fnk_ComboBoxLoad(kutu, true);
}

// Each part starts with "and", so the text must follow an existing condition. Values are appended
// to params in the order of their question marks, so whatever the list already holds must belong
// to marks earlier in the statement. Currency "USD" with the text "kira" adds two marks and the
// values USD and %kira%. With no filter the result is empty and params stay untouched.
QString fnk_HareketSuzgeci(
    const QString& paraBirimi, const QString& aciklama, const TTarihAraligi& tarih, QVariantList& params)
{
    QString kosul;
    if (fnk_ParaBirimiSuzer(paraBirimi)) {
        kosul += u"and (tblMAIN.PARABIRIMID=?) "_s;
        params << paraBirimi;
    }
    if (!aciklama.isEmpty()) {
        // The escape clause and the escaped value below go together: the clause tells the database
        // how to read the escapes that likeEscape puts in.
        kosul += u"and tblMAIN.ACIKLAMA LIKE ?"_s + likeEscapeClause() + u"  "_s;
        params << u"%"_s + likeEscape(aciklama) + u"%"_s;
    }
    // The dates go into the text itself and add nothing to params.
    if (tarih.filtre)
        kosul += u"and "_s + veriseti::gunAraligi(u"tblMAIN.TARIH"_s, tarih.basla, tarih.bitis) + u" "_s;
    return kosul;
}

// The timer is returned stopped. Calling start again while it runs begins the wait anew, so a
// burst of key presses leads to one run after the last of them. The owner deletes it.
QTimer* fnk_TekAtimlikZamanlayici(QObject* sahip, int ms, std::function<void()> is)
{
    auto* t = new QTimer(sahip);
    t->setSingleShot(true);
    t->setInterval(ms);
    // What it writes is its own screen's, whichever page is in front when it fires.
    fnk_ZamanlayiciyaBagla(t, sahip, std::move(is));
    return t;
}

void fnk_SekmeBasliginiYaz(QWidget* form)
{
    // The tab was made with the caption the form had then; it takes the current one.
    QWidget* sayfa = form->parentWidget();
    // The form's direct parent must be the tab page, because indexOf knows pages only. The search
    // therefore starts above the page and ends at the nearest tab widget, even if the page is not
    // one of its tabs. A form without a parent changes nothing.
    for (QWidget* w = sayfa ? sayfa->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* sekmeler = qobject_cast<QTabWidget*>(w)) {
            const int i = sekmeler->indexOf(sayfa);
            if (i >= 0)
                sekmeler->setTabText(i, form->windowTitle());
            return;
        }
    }
}

// A closed or empty data set gives 0, so a caller cannot tell this from a row that holds 0.
int fnk_SatirDegeri(const db::Dataset& d, const QString& alan)
{
    if (!d.active() || d.isEmpty())
        return 0;
    return d.fieldByName(alan)->asInteger();
}

void fnk_SatirdaYenidenAc(db::Dataset& d, const QString& idAlani, int id, const std::function<void()>& kapaliysa)
{
    // A closed data set has no row to return to, so the caller's own opening runs instead. Its
    // exceptions reach the caller, while those of the reload below are reported here and go no
    // further.
    if (!d.active()) {
        if (kapaliysa)
            kapaliysa();
        return;
    }
    try {
        TFonkDB::fnk_ReLoad_id(d, idAlani, id);
    } catch (...) {
        ui::reportCurrentException();
    }
}

namespace {

// A text column that the model would align as a number, on its row's colour when it has one.
class MetinKolonu : public ui::GridDelegate {
public:
    // The model is kept as a plain pointer and must live as long as the delegate paints. The
    // colour function may be empty.
    MetinKolonu(
        QObject* sahip, const db::DatasetModel* model, std::function<QColor(const db::DatasetModel&, int)> zemin)
        : ui::GridDelegate(sahip)
        , m_model(model)
        , m_zemin(std::move(zemin))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the option from the model; an alignment set
        // before it would be overwritten.
        ui::GridDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (!m_zemin)
            return;
        const QColor renk = m_zemin(*m_model, index.row());
        // An invalid colour means the row has none and keeps the grid's own look. A coloured row
        // gets black text whatever the palette, so the text does not depend on the theme.
        if (renk.isValid()) {
            option->backgroundBrush = renk;
            option->palette.setColor(QPalette::Text, Qt::black);
        }
    }

private:
    const db::DatasetModel* m_model;
    std::function<QColor(const db::DatasetModel&, int)> m_zemin;
};

} // namespace

ui::GridDelegate* fnk_MetinKolonuEkle(ui::DataGrid* g, const QString& baslik,
    std::function<QVariant(const db::DatasetModel& m, int row)> metin,
    std::function<QColor(const db::DatasetModel& m, int row)> zemin)
{
    g->model()->addComputedColumn(baslik,
        [metin = std::move(metin)](const db::DatasetModel& m, int row, const QVariant&) { return metin(m, row); });
    // Owned by the view, since setting a column's delegate does not pass ownership.
    auto* d = new MetinKolonu(g->view(), g->model(), std::move(zemin));
    // The column moves when the dataset's fields arrive after it (a list declaring its fields at
    // its first opening): the delegate follows it by title.
    const auto yerlestir = [g, d, baslik] {
        QTableView* v = g->view();
        // Delegates are tied to column numbers, not titles. If the column moves from 0 to 5, the
        // old place must be cleared first, or the field now at 0 would be drawn as this text
        // column.
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (v->itemDelegateForColumn(c) == d)
                v->setItemDelegateForColumn(c, nullptr);
        const int kolon = g->model()->columnOfComputed(baslik);
        // Negative while the model has no column of this title; the next reset tries again.
        if (kolon >= 0)
            v->setItemDelegateForColumn(kolon, d);
    };
    yerlestir();
    // The delegate is the connection's context, so the lambda is not called once the delegate is
    // gone.
    QObject::connect(g->model(), &QAbstractItemModel::modelReset, d, yerlestir);
    return d;
}

// A row without an operation code gives an empty cell. The other codes read as 0 when null,
// because toInt gives 0 for a null value.
QVariant fnk_IslemTuruDegeri(const db::DatasetModel& m, int row)
{
    const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
    if (kod.isNull() || kod.toString().isEmpty())
        return {};
    // Not every list has this field; without it the row counts as not being a return.
    const db::Field* iade = m.dataSet()->findField(kIadeFaturasiAlani);
    return fnk_IslemKoduText(kod.toInt(), m.fieldValue(row, u"ODEMEKODU"_s).toInt(),
        m.fieldValue(row, u"HAREKETTURKODU"_s).toInt(), iade && m.fieldValue(row, iade->index()).toBool());
}

ui::GridDelegate* fnk_IslemTuruKolonuEkle(ui::DataGrid* g, const QString& baslik)
{
    return fnk_MetinKolonuEkle(g, baslik, fnk_IslemTuruDegeri);
}

// Turns the grid into a picture list of two columns, the picture and the name. Both are looked up
// once, so the data set's fields must be in the model before this call.
int fnk_ResimliListeKur(ui::DataGrid* g, const QString& resimKolonu, const QString& adAlani, int resimGenisligi,
    int satirYuksekligi, const std::function<QStyledItemDelegate*(int resimKolonu, QObject* sahip)>& cizici)
{
    const int resim = g->model()->addComputedColumn(
        resimKolonu, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    // Everything is hidden first and the two columns are switched on after it; in the other order
    // they would be hidden again.
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    g->setColumnVisible(resimKolonu, true);
    g->setColumnVisible(adAlani, true);
    g->moveColumn(resimKolonu, 0);
    g->moveColumn(adAlani, 1);
    g->setColumnWidth(resimKolonu, resimGenisligi);
    g->setEditMode(ui::GridEditMode::ReadOnly);
    QTableView* v = g->view();
    v->horizontalHeader()->hide();
    // The name is the last visible column and takes the remaining width, so only the picture needs
    // one.
    v->horizontalHeader()->setStretchLastSection(true);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(satirYuksekligi);
    v->setShowGrid(false);
    // One delegate draws both columns and is given the picture's number to tell them apart. The
    // view is passed as its owner.
    QStyledItemDelegate* d = cizici(resim, v);
    v->setItemDelegateForColumn(resim, d);
    v->setItemDelegateForColumn(g->model()->columnOfField(adAlani), d);
    return resim;
}

QIcon fnk_Ikon(const QWidget* w, const QString& ad, QStyle::StandardPixmap yedek)
{
    return QIcon::fromTheme(ad, w->style()->standardIcon(yedek));
}

void fnk_TarihKutusuGenisligi(QLineEdit* e)
{
    const int metin = e->fontMetrics().horizontalAdvance(u"00.00.0000"_s);
    // Only ever widens: a date of 70 pixels asks for 118, while a box whose minimum is already 150
    // keeps it.
    e->setMinimumWidth(qMax(e->minimumWidth(), metin + 48));
}

// setVariable takes a value that carries its own quotes, and setTextVariable takes plain text.
// Every name is set in both cases, so the template does not show dates from an earlier print.
void fnk_TarihDegiskenleriniKur(report::Report& rapor, const TTarihAraligi& aralik, const QString& paraBirimi)
{
    if (aralik.filtre) {
        rapor.setVariable(u"TarihFiltreOK"_s, u"'OK'"_s);
        rapor.setTextVariable(u"TarihBasla"_s, aralik.basla.toString(u"dd.MM.yyyy"_s));
        rapor.setTextVariable(u"TarihBitis"_s, aralik.bitis.toString(u"dd.MM.yyyy"_s));
        rapor.setTextVariable(u"ParaBirimID"_s, paraBirimi);
        return;
    }
    rapor.setVariable(u"TarihFiltreOK"_s, u"''"_s);
    rapor.setVariable(u"TarihBasla"_s, u"''"_s);
    rapor.setVariable(u"TarihBitis"_s, u"''"_s);
    // With the filter off the paraBirimi argument is not used; the program's own currency stands
    // in its place.
    rapor.setTextVariable(u"ParaBirimID"_s, ProgramInfo.paraBirimInfo.ParaBirimID);
}

// The box shows VE or VEYA, while its current data gives AND or OR for joining conditions.
void fnk_VeVeyaKutusuKur(QComboBox* kutu)
{
    kutu->clear();
    kutu->addItem(u"VE"_s, u"AND"_s);
    kutu->addItem(u"VEYA"_s, u"OR"_s);
    kutu->setCurrentIndex(0);
}

TTarihAraligi fnk_TarihAraligiOku(const QCheckBox* filtre, const ui::DateEdit* basla, const ui::DateEdit* bitis)
{
    // Both dates are read even when the filter is off. The filter counts only if the box is ticked
    // and both dates are valid, so a blank date switches it off rather than reaching a query.
    TTarihAraligi t { false, basla->date(), bitis->date() };
    t.filtre = filtre->isChecked() && t.basla.isValid() && t.bitis.isValid();
    return t;
}

void fnk_BulPaneliniDevret(ui::DataGrid* g, bool metinKosuluVar, const QString& metin)
{
    // A text already applied as a query condition is cleared from the grid's find panel, so the
    // rows are not narrowed twice.
    g->setFindText(metinKosuluVar ? QString() : metin);
}

void fnk_TarihFiltresiDegiskenleri(report::Report& rapor, const TTarihAraligi& aralik)
{
    // With the filter off no variable is touched, and the report keeps the values it has.
    if (aralik.filtre)
        fnk_TarihAraligiDegiskenleri(rapor, aralik);
}

// The dates are set even with the filter off; only the OK mark depends on it. Each date ends in a
// space, as in "01.02.2024 ", unlike those of fnk_TarihDegiskenleriniKur.
void fnk_TarihAraligiDegiskenleri(report::Report& rapor, const TTarihAraligi& aralik)
{
    if (aralik.filtre)
        rapor.setVariable(u"TarihFiltreOK"_s, u"'OK'"_s);
    rapor.setTextVariable(u"TarihBasla"_s, aralik.basla.toString(u"dd.MM.yyyy"_s) + u" "_s);
    rapor.setTextVariable(u"TarihBitis"_s, aralik.bitis.toString(u"dd.MM.yyyy"_s) + u" "_s);
}

void fnk_ListeYazdir(QObject* form, std::initializer_list<ui::DataGrid*> gridler, const QString& sablon,
    const std::function<void(report::Report&)>& degiskenler)
{
    for (ui::DataGrid* g : gridler)
        TFonk::cxFilterToADOQuery(g, g->dataSet(), true, QString());
    // The filters come off whatever the preview does, an exception included.
    struct FiltreKaldir {
        // The copy refers to the caller's array, which lives until the whole call ends and so
        // outlasts this object.
        std::initializer_list<ui::DataGrid*> gridler;
        ~FiltreKaldir()
        {
            for (ui::DataGrid* g : gridler)
                TFonk::cxFilterToADOQuery(g, g->dataSet(), false, QString());
        }
    } kaldir { gridler };
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // Leaving here without a template still takes the filters off through the object above.
    if (!y.fnk_SablonYukle(y.frxReport1, sablon))
        return;
    // The variables go to the report after its template is loaded and before the preview reads
    // them.
    if (degiskenler)
        degiskenler(y.frxReport1);
    y.fnk_RePreview(form, false);
}

void fnk_DugmeIkonlari(const QWidget* w, std::initializer_list<std::pair<QAbstractButton*, TDugmeIkonu>> dugmeler)
{
    // The switch has no default, so a new kind of button needs its own case; until then it gets
    // the empty icon after the switch. DisaAktar and Kaydet share a fallback and look alike where
    // the icon theme has neither. The buttons must not be null.
    const auto ikon = [w](TDugmeIkonu d) {
        switch (d) {
        case TDugmeIkonu::Yeni:
            return fnk_Ikon(w, u"list-add"_s, QStyle::SP_FileDialogNewFolder);
        case TDugmeIkonu::Duzelt:
            return fnk_Ikon(w, u"document-edit"_s, QStyle::SP_FileDialogDetailedView);
        case TDugmeIkonu::Sil:
            return fnk_Ikon(w, u"edit-delete"_s, QStyle::SP_TrashIcon);
        case TDugmeIkonu::DisaAktar:
            return fnk_Ikon(w, u"document-export"_s, QStyle::SP_DialogSaveButton);
        case TDugmeIkonu::Yazdir:
            return fnk_Ikon(w, u"document-print"_s, QStyle::SP_FileDialogListView);
        case TDugmeIkonu::Kapat:
            return fnk_Ikon(w, u"window-close"_s, QStyle::SP_DialogCloseButton);
        case TDugmeIkonu::Ara:
            return fnk_Ikon(w, u"edit-find"_s, QStyle::SP_FileDialogContentsView);
        case TDugmeIkonu::Yenile:
            return fnk_Ikon(w, u"view-refresh"_s, QStyle::SP_BrowserReload);
        case TDugmeIkonu::Kaydet:
            return fnk_Ikon(w, u"document-save"_s, QStyle::SP_DialogSaveButton);
        }
        return QIcon();
    };
    for (const auto& [dugme, d] : dugmeler)
        dugme->setIcon(ikon(d));
}
