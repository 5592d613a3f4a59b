// The invoice form's lines: the grid, its cells and editors, adding by picker, barcode and name,
// the item change, the two units, the discount as an amount, the line details page and deleting.
// The rules are in FaturaKalemKurallari.h.
#include "belge/SeriNoGiris.h"
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "core/data/FonkDB.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/HucreDugmesi.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/GridView.h"
#include "platform/ui/RefusedInput.h"
#include "stok/StokKartGiris.h"
#include "ui_FaturaGirisU.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kDugme = 21; // width of a cell button

// The item column's two buttons at the cell's right end.
QRect gosterDugmesi(const QRect& h)
{
    // For a cell whose right() is 99 this button covers x 57 to 77 and the change button 79 to 99,
    // with one pixel between them. Painting and click tests share these rectangles, so a change
    // here moves both.
    return { h.right() - 2 * kDugme, h.top() + 1, kDugme, h.height() - 2 };
}
QRect degistirDugmesi(const QRect& h)
{
    return { h.right() - kDugme + 1, h.top() + 1, kDugme, h.height() - 2 };
}
QRect ucNokta(const QRect& h)
{
    return { h.right() - kDugme + 1, h.top() + 1, kDugme, h.height() - 2 };
}

// The columns a user types into; every other one is read-only.
const QStringList kYazilanKolonlar = { u"STOKADI"_s, u"MIKTAR2"_s, u"STOKBIRIM2"_s, u"BFIYAT2"_s, u"KDVDAHIL"_s,
    u"KDVORAN"_s, u"ISKORAN1"_s, u"ISKORAN2"_s, u"ISKORAN3"_s, u"ISKORAN4"_s, u"ISKORAN5"_s, u"MIKTAR"_s, u"BFIYAT"_s,
    u"ACIKLAMA"_s, u"TEVKIFATKULLAN"_s, u"TEVKIFATPAYORAN"_s, u"TEVKIFATPAYDAORAN"_s, u"STOKBIRIM2_KATSAYI"_s };

// True while the current row is being edited or added, that is, while it holds values not yet
// stored.
bool duzenlemede(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

} // namespace

QString fnk_FaturaGirisLayoutDosyasi()
{
    return u"fatura-giris1.ini"_s;
}

QStringList fnk_FaturaKalemTutarKolonlari()
{
    return { u"BFIYAT"_s, u"BFIYAT2"_s, u"KDVTUTAR"_s, u"CALC_EKVERGITOPTUTAR"_s, u"MATRAHAEKLENECEKVERGITUTARI"_s,
        u"HSB_BFiyat_KDVHaric"_s, u"HSB_BFiyat_KDVDahil"_s, u"HSB_BFiyat_KDVHaric_IskHaric"_s,
        u"HSB_AraToplam_KDVHaric"_s, u"HSB_AraToplam_KDVDahil"_s, u"HSB_KDVTutar"_s, u"HSB_KDVTutar_Brut"_s,
        u"HSB_TevkifatTutar"_s, u"HSB_KalemIskToplamTutar"_s, u"HSB_TopFiyat_KDVHaric"_s, u"HSB_TopFiyat_KDVDahil"_s,
        u"HSB_NetTutar"_s, u"HSB_VergiMatrahi"_s };
}

// Refills a code list. The four fields are declared on the first call and kept for later ones. A
// map key without a field of that name is skipped, so callers may pass wider rows. The controls
// are off while filling, and the list ends on its first row.
void fnk_KodListesiYukle(db::MemDataset& liste, const QList<QVariantMap>& satirlar)
{
    liste.close();
    if (!liste.findField(u"kodu"_s)) {
        liste.addField(u"kodu"_s, db::FieldType::String, 10);
        liste.addField(u"aciklama"_s, db::FieldType::String, 150);
        liste.addField(u"payOran"_s, db::FieldType::Float);
        liste.addField(u"paydaOran"_s, db::FieldType::Float);
    }
    liste.createDataSet();
    liste.disableControls();
    for (const QVariantMap& s : satirlar) {
        liste.append();
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            if (db::Field* f = liste.findField(it.key()))
                f->setValue(it.value());
        liste.post();
    }
    liste.enableControls();
    liste.first();
}

// ---- the cells

bool TFaturaKalemDelegesi::stokKartiDugmesi()
{
    // The stock card belongs to the stock area: its button is drawn for users that area is open to.
    return fnk_EkranGorunur(kStokKartiKodu);
}

// The form is not kept: the delegate reaches it through the callbacks set from outside (goster,
// degistir, seriNo, iskonto, irsaliyeSatiri).
TFaturaKalemDelegesi::TFaturaKalemDelegesi(TfrmFaturaGiris* form, QObject* parent)
    : ui::GridDelegate(parent)
{
    Q_UNUSED(form)
}

// The base class fills the option first; the italic font and the red colour must come after it or
// they would be overwritten. Without the irsaliyeSatiri callback no row is marked.
void TFaturaKalemDelegesi::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    ui::GridDelegate::initStyleOption(option, index);
    if (irsaliyeSatiri && irsaliyeSatiri(index.row())) {
        option->font.setItalic(true);
        ui::setCellTextColor(option, QColor(0xd0, 0x10, 0x10));
    }
}

// Draws the cells that carry buttons and leaves the others to the base class. The card button
// depends on the user's access to the stock area, the other buttons on the cell not being locked.
// editorEvent repeats the same conditions, so both must change together.
void TFaturaKalemDelegesi::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int k = index.column();
    // A locked grid (the user may only read) offers no command that changes its line.
    const bool kilitli = fnk_HucreKilitli(index);
    if (k == seriNoKolonu) {
        p->fillRect(option.rect, option.palette.base());
        if (!kilitli)
            fnk_HucreDugmesiCiz(p, option, option.rect.adjusted(2, 2, -2, -2), u"Seri No"_s);
        return;
    }
    const bool kart = k == stokAdiKolonu && stokKartiDugmesi();
    if ((k == stokAdiKolonu && (kart || !kilitli)) || (k == iskontoKolonu && !kilitli)) {
        const QRect r = option.rect;
        // The leftmost button drawn decides where the text ends. A locked item cell with a card
        // button still starts its strip there, and the place of the change button stays blank.
        const QRect sol = k != stokAdiKolonu ? ucNokta(r) : kart ? gosterDugmesi(r) : degistirDugmesi(r);
        QStyleOptionViewItem metin = option;
        // With right() 99 and the first button at 57, the text may run to 56 and the fill below
        // covers 56 to 99; with the change button alone, the text runs to 78.
        metin.rect.setRight(sol.left() - 1);
        ui::GridDelegate::paint(p, metin, index);
        p->fillRect(QRect(sol.left() - 1, r.top(), r.right() - sol.left() + 2, r.height()), option.palette.base());
        if (k == stokAdiKolonu) {
            if (kart)
                fnk_HucreDugmesiCiz(p, option, gosterDugmesi(r), u"…"_s);
            if (!kilitli)
                fnk_HucreDugmesiCiz(p, option, degistirDugmesi(r), u"⇄"_s);
        } else {
            fnk_HucreDugmesiCiz(p, option, ucNokta(r), u"…"_s);
        }
        return;
    }
    ui::GridDelegate::paint(p, option, index);
}

// Turns a click on a drawn button into its callback. The rectangles and conditions are those of
// paint, so a click where no button is drawn goes on to the base class, which handles selecting
// and editing.
bool TFaturaKalemDelegesi::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const int k = index.column();
    const QRect r = option.rect;
    const auto calistir = [&](const std::function<void(int)>& f) {
        // The row number is taken now, because a model index must not be kept past a reload. The
        // callback is copied too; an empty one does nothing, though the click still counts as
        // handled.
        const int row = index.row();
        // After the click's own handling: the command may reload the rows.
        fnk_EkrandaErtele(this, 0, [f, row] {
            if (f)
                f(row);
        });
        return true;
    };
    const bool kilitli = fnk_HucreKilitli(index);
    if (k == seriNoKolonu && !kilitli && fnk_HucreDugmesineTiklandi(event, r.adjusted(2, 2, -2, -2)))
        return calistir(seriNo);
    if (k == stokAdiKolonu) {
        if (stokKartiDugmesi() && fnk_HucreDugmesineTiklandi(event, gosterDugmesi(r)))
            return calistir(goster);
        if (!kilitli && fnk_HucreDugmesineTiklandi(event, degistirDugmesi(r)))
            return calistir(degistir);
    }
    if (k == iskontoKolonu && !kilitli && fnk_HucreDugmesineTiklandi(event, ucNokta(r)))
        return calistir(iskonto);
    return ui::GridDelegate::editorEvent(event, model, option, index);
}

// ---- the typed cells

void fnk_KalemAlaniIsle(db::RowSet& kalem, const QString& alan, int& secilenStokId)
{
    // Callers hold their loading flag around this call, so the fields set here do not come back as
    // typed ones. Exceptions are reported and not passed on; otherwise the caller would skip the
    // line that clears the flag, and later typing would be ignored.
    try {
        if (alan == u"STOKADI"_s) {
            const QString yazilan = kalem.fieldByName(u"STOKADI"_s)->asString().trimmed();
            if (yazilan.isEmpty()) {
                // A blanked name also removes the item: id 0, with the code and barcode emptied,
                // so the line does not keep pointing at the old item.
                kalem.fieldByName(u"STOKID"_s)->setValue(0);
                for (const QString& f : { u"STOKKODUTXT"_s, u"BARKOD"_s })
                    kalem.fieldByName(f)->setValue(QString());
            } else {
                // secilenStokId is 0 when the user typed without picking from the list; the rule
                // then has just the typed name to go by.
                fnk_FaturaKalemStokDoldur(kalem, secilenStokId, yazilan);
            }
            // The choice is good for one name. Left in place, it would attach this item to the
            // next name typed.
            secilenStokId = 0;
        } else if (alan == u"MIKTAR2"_s || alan == u"BFIYAT2"_s) {
            // Each quantity and price exists twice, in the chosen unit (MIKTAR2, BFIYAT2) and in
            // the base unit (MIKTAR, BFIYAT). Typing in one pair has the rule work out the other,
            // so the two stay in step.
            fnk_FaturaKalemTemeleCevir(kalem);
        } else if (alan == u"MIKTAR"_s || alan == u"BFIYAT"_s) {
            fnk_FaturaKalemGirileneCevir(kalem);
        }
    } catch (...) {
        ui::reportCurrentException();
    }
}

// Puts the unit at position sira of the list on the line and returns the name the cell must then
// show. A position outside the list, such as -1 from an empty box, or a refusal by the rule gives
// back the old name.
QString fnk_KalemBirimiUygula(db::RowSet& kalem, const QList<TFaturaBirim>& birimler, int sira, QObject* sahip)
{
    const QString eski = kalem.fieldByName(u"STOKBIRIM2"_s)->asString();
    if (sira < 0 || sira >= birimler.size())
        return eski;
    // The line must be in editing before the rule writes the unit's fields.
    veriseti::duzenle(kalem);
    const QString ret = fnk_FaturaKalemBirimSec(kalem, birimler[sira]);
    if (!ret.isEmpty()) {
        // Shown once the cell's editor is gone.
        fnk_EkrandaErtele(sahip, 0, [ret] { Dialogs::message(ret); });
        return eski;
    }
    return kalem.fieldByName(u"STOKBIRIM2"_s)->asString();
}

// ---- the item lookup

QWidget* TStokAramaEditoru::createEditor(QWidget* parent) const
{
    // The list and the completer are children of the line edit and disappear with it, so each
    // opening of the cell starts with an empty list.
    auto* e = new QLineEdit(parent);
    auto* liste = new QStandardItemModel(0, 6, e);
    liste->setHorizontalHeaderLabels(
        { u"Stok Adı"_s, u"Stok Kodu"_s, u"Barkod"_s, u"Alış F."_s, u"Satış F."_s, u"Grup"_s });
    auto* c = new QCompleter(liste, e);
    // The query has already chosen the rows. A filtering mode would compare the typed text with
    // the first column again and drop rows whose item name does not begin with it.
    c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    // Created without a parent: setPopup hands the view to the completer, which then owns it.
    auto* popup = new QTreeView;
    popup->setRootIsDecorated(false);
    popup->setHeaderHidden(false);
    // The columns fit the list's width: no scroll bar under the rows.
    popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    popup->setMinimumWidth(640);
    c->setPopup(popup);
    // The five widths add up to 570; the last column, the group, stretches over what remains of
    // the 640 pixels or more.
    int sutun = 0;
    for (const int genislik : { 220, 100, 110, 70, 70 })
        popup->header()->resizeSection(sutun++, genislik);
    e->setCompleter(c);
    // The lambdas copy the context, which holds pointers. The datasets and the chosen id behind
    // them must outlive the editor.
    const TKalemEditorBaglami b = m_b;
    // Runs on each edit of the text. The earlier choice is cleared first, since changed text no
    // longer stands for the row picked before.
    const auto ara = [b, liste, c](const QString& metin) {
        *b.secilenStokId = 0;
        db::Dataset& d = *b.stokAra;
        d.close();
        d.setConnection(nullptr);
        QVariantList params;
        d.setSql(fnk_FaturaStokAramaSorgusu(metin, params));
        d.setParams(params);
        // Old rows go before the query is opened, so a query that fails leaves an empty list and
        // not the results of the previous text.
        liste->removeRows(0, liste->rowCount());
        if (!TFonkDB::fnk_tblOPEN(d))
            return;
        const QLocale tr(QLocale::Turkish);
        for (d.first(); !d.eof(); d.next()) {
            const auto alan = [&](const QString& f) {
                // A column the query does not return shows as blank, or as 0,00 in the two price
                // columns.
                const db::Field* x = d.findField(f);
                return x ? x->value() : QVariant();
            };
            QList<QStandardItem*> satir;
            auto* ad = new QStandardItem(alan(u"STOKADI"_s).toString());
            // The item's id travels on the name cell, hidden from the user; the activated handler
            // below reads it back from there.
            ad->setData(alan(u"STOKID"_s), Qt::UserRole);
            satir << ad << new QStandardItem(alan(u"STOKKODUTXT"_s).toString())
                  << new QStandardItem(alan(u"BARKOD"_s).toString())
                  << new QStandardItem(tr.toString(alan(u"ALISFIYAT1"_s).toDouble(), 'f', 2))
                  << new QStandardItem(tr.toString(alan(u"SATISFIYAT1"_s).toDouble(), 'f', 2))
                  << new QStandardItem(alan(u"GRUPADI"_s).toString());
            liste->appendRow(satir);
        }
        c->complete();
        // The completer makes room for the rows alone, and the box completes once more after this:
        // afterwards the list grows by its header, which would hide the first rows.
        fnk_EkrandaErtele(c, 0, [c, liste] {
            auto* p = static_cast<QTreeView*>(c->popup());
            if (!p->isVisible() || liste->rowCount() == 0)
                return;
            // The completer's limit stays at Qt's default of 7 rows: 20 hits give a height of 7
            // rows plus the header, 3 hits one of 3 rows plus the header.
            const int satir = qMin(c->maxVisibleItems(), liste->rowCount());
            p->resize(
                p->width(), p->header()->sizeHint().height() + satir * p->sizeHintForRow(0) + 2 * p->frameWidth() + 2);
        });
    };
    // textEdited fires for the user's typing and not for setText, so filling the editor in
    // setEditorValue starts no search.
    QObject::connect(e, &QLineEdit::textEdited, e, ara);
    // The activated index may lie in any column, while the id sits in column 0 of the same row.
    QObject::connect(c, qOverload<const QModelIndex&>(&QCompleter::activated), e,
        [b](const QModelIndex& i) { *b.secilenStokId = i.sibling(i.row(), 0).data(Qt::UserRole).toInt(); });
    return e;
}

void TStokAramaEditoru::setEditorValue(QWidget* editor, const QVariant& value) const
{
    *m_b.secilenStokId = 0;
    static_cast<QLineEdit*>(editor)->setText(value.toString());
}

QVariant TStokAramaEditoru::editorValue(QWidget* editor) const
{
    return static_cast<QLineEdit*>(editor)->text().trimmed();
}

// ---- the unit list

QWidget* TBirimEditoru::createEditor(QWidget* parent) const
{
    // The units are read for the current line's item each time the cell is opened. Box and list
    // keep the same order, because the box's position is later used as the position in birimler;
    // sorting or skipping entries here would select the wrong unit.
    auto* c = new QComboBox(parent);
    *m_b.birimler = fnk_FaturaKalemBirimleri(m_b.kalemler->fieldByName(u"STOKID"_s)->asInteger());
    // A unit "KOLİ" with islem "*" and katsayi 12 reads "KOLİ  (* 12)". This is a label: the name
    // stored on the line comes from the list and not from this text.
    for (const TFaturaBirim& b : std::as_const(*m_b.birimler))
        c->addItem(b.birim + u"  ("_s + b.islem + u" "_s + QLocale(QLocale::Turkish).toString(b.katsayi) + u")"_s);
    return c;
}

void TBirimEditoru::setEditorValue(QWidget* editor, const QVariant& value) const
{
    auto* c = static_cast<QComboBox*>(editor);
    const int ekBirim = m_b.kalemler->fieldByName(u"STOKBIRIM2_STOK_EKBIRIMID"_s)->asInteger();
    const QList<TFaturaBirim>& birimler = *m_b.birimler;
    // The extra unit's id and the name must both match, so two units that share a name are told
    // apart.
    for (int i = 0; i < birimler.size(); ++i)
        if (birimler[i].ekBirimId == ekBirim && birimler[i].birim == value.toString())
            c->setCurrentIndex(i);
}

// More than a read: it applies the chosen unit to the line and returns the name the line holds
// afterwards. After a refusal that is the old name, so the grid does not write a unit the rule
// turned down.
QVariant TBirimEditoru::editorValue(QWidget* editor) const
{
    return m_b.birimSecildi(static_cast<QComboBox*>(editor)->currentIndex());
}

// ---- the grid

void TfrmFaturaGiris::kalemGridiniKur()
{
    ui::DataGrid* g = ui->grdKalemler;
    g->setDataSet(&adoKalemler);
    // The column has no value of its own; the delegate paints its button and handles the click.
    g->model()->addComputedColumn(kSeriNoKolonu, [](const db::DatasetModel&, int, const QVariant&) { return QVariant(); });
    // The context points at members of this form, and so both editors share one chosen item id and
    // one unit list with it.
    const TKalemEditorBaglami baglam { &adoStokAra, &adoKalemler, &m_secilenStokId, &m_birimler,
        [this](int sira) { return birimSecildi(sira); } };
    m_stokEditoru = std::make_unique<TStokAramaEditoru>(baglam);
    m_birimEditoru = std::make_unique<TBirimEditoru>(baglam);
    g->setColumnEditor(u"STOKADI"_s, m_stokEditoru.get());
    g->setColumnEditor(u"STOKBIRIM2"_s, m_birimEditoru.get());

    m_delege = new TFaturaKalemDelegesi(this, g->view());
    m_delege->setFocusFrameShown(false);
    // The delegate replaces the view's own, so it needs its own way from a column to its editor.
    // The lookup goes by field name, which holds when columns move; a computed column has no field
    // and gets no editor.
    m_delege->setColumnEditors([this](const QModelIndex& i) -> const ui::ColumnEditor* {
        const db::Field* f = ui->grdKalemler->model()->fieldOfColumn(i.column());
        if (!f)
            return nullptr;
        if (f->fieldName().compare(u"STOKADI"_s, Qt::CaseInsensitive) == 0)
            return m_stokEditoru.get();
        if (f->fieldName().compare(u"STOKBIRIM2"_s, Qt::CaseInsensitive) == 0)
            return m_birimEditoru.get();
        return nullptr;
    });
    m_delege->irsaliyeSatiri = [g](int row) { return g->model()->fieldValue(row, u"IRSALIYEID"_s).toInt() > 0; };
    m_delege->goster = [this](int row) { btnKalemGosterClick(row); };
    // btnDegistirClick works on the current line, so the clicked row is made current first. If the
    // grid refuses to leave the present row, nothing is changed.
    m_delege->degistir = [this](int row) {
        if (kalemSatirinaGit(row))
            btnDegistirClick();
    };
    m_delege->seriNo = [this](int row) { btnSeriNoEkleClick(row); };
    m_delege->iskonto = [this](int row) { btnIskontoTutarClick(row); };
    g->view()->setItemDelegate(m_delege);
    g->view()->viewport()->installEventFilter(this);
    g->setFooterVisible(true);
    for (const QString& f : { u"HSB_KDVTutar"_s, u"HSB_AraToplam_KDVHaric"_s, u"HSB_KalemIskToplamTutar"_s,
             u"HSB_NetTutar"_s })
        g->setFooterSummary(f, ui::FooterSummary::Sum);
    connect(&adoKalemler, &db::RowSet::currentChanged, this, [this] { kalemDuzenlenirlik(); });
}

void TfrmFaturaGiris::kalemKolonlariniKur()
{
    ui::DataGrid* g = ui->grdKalemler;
    // kalemleriAc calls this on each load, but the layout is done once, as soon as the grid has
    // columns. Repeating it would throw away what the user rearranged during the run.
    if (m_kolonlarKuruldu || g->columnFields().isEmpty())
        return;
    m_kolonlarKuruldu = true;
    for (const QString& f : g->columnFields())
        if (!kYazilanKolonlar.contains(f, Qt::CaseInsensitive) && f != kSeriNoKolonu)
            g->setColumnReadOnly(f, true);
    fnk_GridKolonlariniKur(g,
        { { u"STOKADI"_s, u"MAL VEYA HİZMET ADI"_s, 236 }, { kSeriNoKolonu, kSeriNoKolonu, 76 },
            { u"MIKTAR2"_s, u"MİKTAR"_s, 64 }, { u"STOKBIRIM2"_s, u"BİRİM"_s, 70 },
            { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 100 }, { u"KDVDAHIL"_s, u"KDV Dahil"_s, 68 },
            { u"KDVORAN"_s, u"KDV %"_s, 55 }, { u"HSB_KDVTutar"_s, u"KDV TUTAR"_s, 90 },
            { u"HSB_AraToplam_KDVHaric"_s, u"ARA TOPLAM"_s, 100 }, { u"ISKORAN1"_s, u"İSK1 %"_s, 70 },
            { u"HSB_KalemIskToplamTutar"_s, u"İSKONTO TUTAR"_s, 100 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 110 } });
    // Hidden, for the user to switch on.
    for (const auto& [alan, baslik] : { std::pair { u"MIKTAR"_s, u"TEMEL MİKTAR"_s },
             std::pair { u"STOKBIRIM"_s, u"TEMEL BİRİM"_s }, std::pair { u"BFIYAT"_s, u"TEMEL B. FİYAT"_s },
             std::pair { u"HSB_TopFiyat_KDVHaric"_s, u"Top Fiyat KDV Hariç"_s },
             std::pair { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s }, std::pair { u"TEVKIFATKULLAN"_s, u"TEVKİFAT KULLAN"_s },
             std::pair { u"TEVKIFAT_KODU"_s, u"TEVK.KODU"_s }, std::pair { u"TEVKIFATPAYORAN"_s, u"TEVK. PAY"_s },
             std::pair { u"TEVKIFATPAYDAORAN"_s, u"TEVK. PAYDA"_s }, std::pair { u"DEPOADI"_s, u"DEPO ADI"_s },
             std::pair { u"CALC_EKVERGITOPTUTAR"_s, u"EK VERGİLER"_s },
             std::pair { u"MATRAHAEKLENECEKVERGITUTARI"_s, u"MATRAHA EKLENECEK VERGİ"_s },
             std::pair { u"STOKBIRIMKODU2"_s, u"2.Birim Kodu"_s },
             std::pair { u"STOKBIRIM2_KATSAYI"_s, u"Birim Katsayı"_s },
             std::pair { u"STOKBIRIM2_KATSAYIISLEMKODU"_s, u"Birim İşlem"_s },
             std::pair { u"EVRAKNO"_s, u"EVRAK NO"_s }, std::pair { u"ISLEMKODU"_s, u"İŞLEM TÜRÜ"_s },
             std::pair { u"TARIH"_s, u"TARİH"_s }, std::pair { u"UNVAN"_s, u"CARİ UNVAN"_s },
             std::pair { u"PARABIRIMID"_s, u"P.B."_s }, std::pair { u"STOKKODUTXT"_s, u"STOK KODU"_s } })
        g->setColumnCaption(alan, baslik);
    // The saved layout is loaded last, over the widths and captions set above; loaded earlier, it
    // would be overwritten by them.
    TFonk::CxIniKaydetYukle(g, fnk_FaturaGirisLayoutDosyasi(), u"YUKLE"_s);
}

void TfrmFaturaGiris::kalemOlaylariniKur()
{
    db::Dataset& k = adoKalemler;
    k.onNewRecord = [this](db::RowSet& r) {
        if (m_yukleniyor)
            return;
        // A failed header check cancels the new line once the append is over.
        if (!kalemBaslikKontrol()) {
            // The cancel waits until the append has finished, because this handler runs inside it.
            // The state is tested again then, as the line may have been stored or dropped in
            // between.
            fnk_EkrandaErtele(this, 0, [this] {
                if (adoKalemler.state() == db::RowSet::State::Insert)
                    adoKalemler.cancel();
            });
            return;
        }
        fnk_FaturaKalemVarsayilanlari(r, adoFaturaBaslik);
    };
    // The line, its stock check, recompute and tax sums in one transaction of the rule's; every
    // stored line, a grid edit too, restarts the totals.
    k.postScope = [this](db::RowSet& r, const std::function<bool()>&) {
        // The post function handed in is not called: storing is left to the rule, which also gets
        // the exemption row. A false result leaves the totals timer alone.
        const bool ok = fnk_FaturaKalemKaydet(r, istisnaSatiri());
        if (ok)
            fnk_BakiyeHesaplaBaslat();
        return ok;
    };
    connect(&k, &db::RowSet::fieldChanged, this, &TfrmFaturaGiris::kalemAlanDegisti);
}

void TfrmFaturaGiris::kalemAyrintiBagla()
{
    // kalemDuzenlenirlik uses m_kalem without a test, so the page must be bound before the lines
    // are first opened.
    m_kalem = fnk_KalemAyrintiSayfasiniBagla(this, ui.get(), adoKalemler, tblIstisna, tblTevkifat);
}

// The code and text of the current exemption row, or an empty map when the list is closed or
// empty.
QVariantMap TfrmFaturaGiris::istisnaSatiri() const
{
    QVariantMap m;
    if (tblIstisna.active() && !tblIstisna.isEmpty()) {
        m.insert(u"kodu"_s, tblIstisna.fieldByName(u"kodu"_s)->value());
        m.insert(u"aciklama"_s, tblIstisna.fieldByName(u"aciklama"_s)->value());
    }
    return m;
}

// Reads the lines again and goes to the line konumId, if one is given. Typed values not yet stored
// are cancelled, so a caller that wants to keep them must post first. The loading flag keeps the
// new-line and field handlers quiet meanwhile.
void TfrmFaturaGiris::kalemleriAc(int konumId)
{
    m_yukleniyor = true;
    if (adoKalemler.active() && duzenlemede(adoKalemler))
        adoKalemler.cancel();
    fnk_FaturaKalemleriAc(adoKalemler, faturaId());
    m_yukleniyor = false;
    kalemKolonlariniKur();
    ui::DataGrid* g = ui->grdKalemler;
    // The delegate finds its button columns by number, and these numbers are known once the fields
    // are there; they are therefore looked up after each load.
    m_delege->stokAdiKolonu = g->model()->columnOfField(u"STOKADI"_s);
    m_delege->seriNoKolonu = g->model()->columnOfComputed(kSeriNoKolonu);
    m_delege->iskontoKolonu = g->model()->columnOfField(u"ISKORAN1"_s);
    // With 0, as after a deletion, no line is searched for.
    if (konumId > 0 && adoKalemler.active())
        adoKalemler.locate(u"CARIHAREKETID"_s, konumId);
    kalemDuzenlenirlik();
    // Loading lines of a stored invoice restarts the totals timer as well, so a command that ends
    // here needs no restart of its own.
    if (faturaId() > 0)
        fnk_BakiyeHesaplaBaslat();
    bosKalemOner();
}

// An invoice with an account and no lines offers an empty line.
void TfrmFaturaGiris::bosKalemEkle()
{
    if (!adoKalemler.active() || !adoKalemler.isEmpty() || adoKalemler.state() != db::RowSet::State::Browse
        || cariId() == 0 || faturaId() == 0 || kilitli())
        return;
    // The append runs onNewRecord, so the header is checked and the defaults are filled in as for
    // a line the user adds.
    adoKalemler.append();
}

void TfrmFaturaGiris::kalemDuzenlenirlik()
{
    // A line that came from a despatch note is read-only. The test applies to a line at rest; one
    // being added or edited is not held back by it.
    const bool irsaliye = adoKalemler.active() && !adoKalemler.isEmpty()
        && adoKalemler.state() == db::RowSet::State::Browse
        && adoKalemler.fieldByName(u"IRSALIYEID"_s)->asInteger() > 0;
    // The grid is also closed for typing while the invoice is not stored, since its lines could
    // not yet belong to an id.
    ui->grdKalemler->model()->setReadOnly(irsaliye || kilitli() || faturaId() == 0);
    m_kalem->setReadOnly(irsaliye || kilitli());
}

// The gate in front of the commands that change lines: not locked, header valid, header stored.
// The storing comes last, so an invalid header writes nothing; afterwards the lines have an
// invoice to belong to.
bool TfrmFaturaGiris::kalemBaslikKontrol()
{
    if (kilitli() || !baslikKontrol())
        return false;
    return baslikKaydetGerekirse();
}

bool TfrmFaturaGiris::kalemSatirinaGit(int row)
{
    db::DatasetModel* m = ui->grdKalemler->model();
    // False when the grid will not move, for instance because the line being left cannot be
    // stored. Callers must stop then, or they would act on another line than the one clicked.
    return m->currentRow() == row || m->goToRow(row);
}

void TfrmFaturaGiris::kalemAlanDegisti(int fieldIndex)
{
    // The rule sets further fields of the same line, and each of them fires fieldChanged again.
    // The flag stops that loop and also silences changes made by loading code.
    if (m_yukleniyor)
        return;
    m_yukleniyor = true;
    // The name is upper-cased because fnk_KalemAlaniIsle compares it with upper-case names.
    fnk_KalemAlaniIsle(adoKalemler, adoKalemler.field(fieldIndex)->fieldName().toUpper(), m_secilenStokId);
    m_yukleniyor = false;
}

QString TfrmFaturaGiris::birimSecildi(int sira)
{
    // Applying a unit writes several fields; without the flag they would be taken for typed values
    // and converted a second time.
    m_yukleniyor = true;
    const QString birim = fnk_KalemBirimiUygula(adoKalemler, m_birimler, sira, this);
    m_yukleniyor = false;
    return birim;
}

// ---- the commands

void TfrmFaturaGiris::btnYeniKalemClick()
{
    if (!kalemBaslikKontrol())
        return;
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    const int stokId = s.satir.value(u"STOKID"_s).toInt();
    // A line still being typed is settled before the new one is appended; if it cannot be stored,
    // the command ends and the line stays open.
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    adoKalemler.append();
    const int id = fnk_FaturaKalemEkleStokId(adoFaturaBaslik, stokId);
    // Nothing added: the appended line stays open for typing.
    if (id == 0)
        return;
    kalemleriAc(id);
}

void TfrmFaturaGiris::fnk_BarkodEkle(const QString& barkod)
{
    if (!kalemBaslikKontrol())
        return;
    if (adoKalemler.active() && !adoKalemler.checkBrowseMode())
        return;
    const int id = fnk_FaturaKalemEkleBarkod(adoFaturaBaslik, barkod);
    // An id of 0 means no line was added, and the list is left as it is.
    if (id > 0)
        kalemleriAc(id);
    // The focus returns to the barcode box whether or not the code gave a line, so the next scan
    // lands there.
    ui->edtBarkod->setFocus();
}

void TfrmFaturaGiris::btnDegistirClick()
{
    // An empty list is accepted while a line is being added: that line can be given its item too.
    if (!kalemBaslikKontrol() || !adoKalemler.active()
        || (adoKalemler.isEmpty() && adoKalemler.state() == db::RowSet::State::Browse))
        return;
    // A line that belongs to a despatch note is refused with the rule's text, and the page of
    // despatch notes is brought up, where the link can be broken.
    const QString ret = fnk_IrsaliyeKalemiDuzeltilemez(adoKalemler);
    if (!ret.isEmpty()) {
        Dialogs::message(ret);
        ui->pcAltToplam->setCurrentWidget(ui->tsIrsaliyeler);
        return;
    }
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    veriseti::duzenle(adoKalemler);
    // The item fill sets the name and other fields. Without the flag the name would count as typed
    // and start the lookup by name. The line is left in editing, to be stored with the user's next
    // step.
    m_yukleniyor = true;
    fnk_FaturaKalemStokDoldur(adoKalemler, s.satir.value(u"STOKID"_s).toInt(), QString());
    m_yukleniyor = false;
}

void TfrmFaturaGiris::btnKalemGosterClick(int row)
{
    if (!kalemSatirinaGit(row) || !adoKalemler.active() || adoKalemler.isEmpty())
        return;
    const int stokId = adoKalemler.fieldByName(u"STOKID"_s)->asInteger();
    if (stokId <= 0)
        return;
    // Kept before the card opens, because the reload afterwards needs it to return to the same
    // line.
    const int id = adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    StokKartGirisleri().fnk_ShowForm(stokId, faitDuzelt);
    kalemleriAc(id);
}

void TfrmFaturaGiris::btnSeriNoEkleClick(int row)
{
    if (!kalemSatirinaGit(row) || !adoKalemler.active())
        return;
    // The serial numbers need a stored line, so one being typed is posted first; if that fails,
    // the dialog does not open.
    if (duzenlemede(adoKalemler) && !adoKalemler.post())
        return;
    if (adoKalemler.isEmpty())
        return;
    // A line with a free-typed name has item id 0 and nothing to attach serial numbers to.
    if (adoKalemler.fieldByName(u"STOKID"_s)->asInteger() == 0) {
        Dialogs::message(u"Seri No girilecek stok bulunamadı!"_s);
        return;
    }
    SeriNoGirisleri().fnk_KalemSeriNoEkle(adoKalemler);
}

void TfrmFaturaGiris::btnIskontoTutarClick(int row)
{
    if (kilitli() || !kalemSatirinaGit(row) || !adoKalemler.active()
        || (adoKalemler.isEmpty() && !duzenlemede(adoKalemler)))
        return;
    bool tamam = false;
    const QString yazilan
        = Dialogs::inputBox(u"İskonto Tutar"_s, u"İskontoyu Tutar Olarak Girin"_s, u"0"_s, &tamam);
    // A cancelled box changes nothing.
    if (!tamam)
        return;
    bool sayi = false;
    // The amount is read the Turkish way: "1.250,50" gives 1250.5. An empty box or plain text
    // leaves sayi false and the discount untouched.
    const double tutar = QLocale(QLocale::Turkish).toDouble(yazilan.trimmed(), &sayi);
    if (!sayi) {
        Dialogs::message(u"Geçerli bir tutar girin."_s);
        return;
    }
    const QString ret = fnk_FaturaKalemIskontoTutari(adoKalemler, tutar);
    if (!ret.isEmpty())
        Dialogs::message(ret);
}

void TfrmFaturaGiris::btnKayitSilClick()
{
    if (!kalemBaslikKontrol() || !adoKalemler.active())
        return;
    // A line being added has no stored row to delete, so it is simply dropped; if no other line is
    // left, the command ends without a question.
    if (adoKalemler.state() == db::RowSet::State::Insert)
        adoKalemler.cancel();
    if (adoKalemler.isEmpty())
        return;
    const QString ret = fnk_IrsaliyeKalemiSilinemez(adoKalemler);
    if (!ret.isEmpty()) {
        Dialogs::message(ret);
        ui->pcAltToplam->setCurrentWidget(ui->tsIrsaliyeler);
        return;
    }
    // Typed changes are dropped once the rule has allowed the deletion, before the question is
    // asked: answering "Hayır" keeps the line but not those changes.
    if (adoKalemler.state() == db::RowSet::State::Edit)
        adoKalemler.cancel();
    const int r = Dialogs::fnk_MesajKutusu(
        u"Fatura Hareketini SİLMEK İSTİYOR MUSUNUZ?.\r"_s, DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s });
    if (!onayVerildi(r))
        return;
    if (!fnk_FaturaKalemSil(adoKalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger()))
        return;
    kalemleriAc();
    fnk_BakiyeHesaplaBaslat();
}

// ---- the line commands of the order and despatch forms

void TBelgeKalemKomutlari::yeniKalem() const
{
    // The invoice form's add command for other documents, with the checks and the storing supplied
    // as callbacks. No empty line is appended beforehand, so an id of 0 leaves the list unchanged.
    if (!baslikKontrol())
        return;
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    if (kalemler->active() && !kalemler->checkBrowseMode())
        return;
    const int id = stokIdEkle(*baslik, s.satir.value(u"STOKID"_s).toInt());
    if (id > 0)
        kalemleriAc(id);
}

void TBelgeKalemKomutlari::barkod(const QString& kod) const
{
    // A blank code is dropped before the open line is touched.
    if (!baslikKontrol() || kod.trimmed().isEmpty())
        return;
    if (kalemler->active() && !kalemler->checkBrowseMode())
        return;
    const int id = barkodEkle(*baslik, kod);
    if (id > 0)
        kalemleriAc(id);
}

void TBelgeKalemKomutlari::degistir() const
{
    if (!baslikKontrol() || !kalemler->active() || (kalemler->isEmpty() && !duzenlemede(*kalemler)))
        return;
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    // As in the invoice form, the line goes into editing and the loading flag, here shared by
    // pointer with the grid's handlers, is held while the item's fields are filled. The line is
    // not posted here.
    veriseti::duzenle(*kalemler);
    *yukleniyor = true;
    fnk_FaturaKalemStokDoldur(*kalemler, s.satir.value(u"STOKID"_s).toInt(), QString());
    *yukleniyor = false;
}

void TBelgeKalemKomutlari::kayitSil() const
{
    if (!baslikKontrol() || !kalemler->active())
        return;
    // Typed changes and a line being added are dropped first, so the id read below is that of a
    // stored line.
    if (duzenlemede(*kalemler))
        kalemler->cancel();
    if (kalemler->isEmpty())
        return;
    const int id = kalemler->fieldByName(u"CARIHAREKETID"_s)->asInteger();
    if (sil(id))
        kalemleriAc(id);
}

void TBelgeKalemGridi::kur(QWidget* form, ui::DataGrid* g, db::Dataset& stokAra, TFaturaKalemDelegesi* delege,
    const TBelgeKalemKomutlari& komutlar, std::function<void(db::RowSet&)> varsayilanlar,
    std::function<bool(db::RowSet&)> kaydet, std::function<void()> kaydedildi)
{
    // Wires a line grid as kalemGridiniKur and kalemOlaylariniKur do for the invoice. The handlers
    // keep addresses: of this object, the dataset, the command set and its loading flag. All of
    // them must live as long as the grid and the dataset can still call.
    db::Dataset& kalemler = *komutlar.kalemler;
    bool* const yukleniyor = komutlar.yukleniyor;
    // Taken by address and not copied, so the handlers see callbacks put into the command set
    // later.
    const TBelgeKalemKomutlari* const k = &komutlar;
    const TKalemEditorBaglami baglam { &stokAra, &kalemler, &m_secilenStokId, &m_birimler,
        [this, &kalemler, yukleniyor, form](int sira) {
            *yukleniyor = true;
            const QString birim = fnk_KalemBirimiUygula(kalemler, m_birimler, sira, form);
            *yukleniyor = false;
            return birim;
        } };
    m_stok = std::make_unique<TStokAramaEditoru>(baglam);
    m_birim = std::make_unique<TBirimEditoru>(baglam);
    g->setColumnEditor(u"STOKADI"_s, m_stok.get());
    g->setColumnEditor(u"STOKBIRIM2"_s, m_birim.get());
    delege->setFocusFrameShown(false);
    delege->setColumnEditors([this, g](const QModelIndex& i) -> const ui::ColumnEditor* {
        const db::Field* f = g->model()->fieldOfColumn(i.column());
        if (!f)
            return nullptr;
        // Names are compared without regard to case, as the lookup must also work where the
        // dataset spells its fields differently.
        if (f->fieldName().compare(u"STOKADI"_s, Qt::CaseInsensitive) == 0)
            return m_stok.get();
        if (f->fieldName().compare(u"STOKBIRIM2"_s, Qt::CaseInsensitive) == 0)
            return m_birim.get();
        return nullptr;
    });
    delege->goster = [g, &kalemler, k](int row) {
        db::DatasetModel* m = g->model();
        // Stops if the clicked row cannot be made current: the item id below is read from the
        // current line.
        if ((m->currentRow() != row && !m->goToRow(row)) || kalemler.isEmpty())
            return;
        const int stokId = kalemler.fieldByName(u"STOKID"_s)->asInteger();
        if (stokId <= 0)
            return;
        const int id = kalemler.fieldByName(u"CARIHAREKETID"_s)->asInteger();
        StokKartGirisleri().fnk_ShowForm(stokId, faitDuzelt);
        k->kalemleriAc(id);
    };
    delege->degistir = [g, k](int row) {
        db::DatasetModel* m = g->model();
        if (m->currentRow() == row || m->goToRow(row))
            k->degistir();
    };
    g->view()->setItemDelegate(delege);
    g->setFooterVisible(true);
    kalemler.onNewRecord = [form, &kalemler, k, varsayilanlar = std::move(varsayilanlar)](db::RowSet& r) {
        if (*k->yukleniyor)
            return;
        if (!k->baslikKontrol()) {
            // Put off until the append is over and guarded by the state, for the same reason as in
            // the invoice form.
            fnk_EkrandaErtele(form, 0, [&kalemler] {
                if (kalemler.state() == db::RowSet::State::Insert)
                    kalemler.cancel();
            });
            return;
        }
        varsayilanlar(r);
    };
    // The line and its recompute in one transaction; then the form's totals.
    kalemler.postScope = [form, kaydet = std::move(kaydet), kaydedildi = std::move(kaydedildi)](
                             db::RowSet& r, const std::function<bool()>&) {
        // The form's own rule stores the row; the post function handed in is not used. Its result
        // goes back to the dataset, so false means the line was not stored.
        const bool ok = kaydet(r);
        // Put off so that the form's follow-up, which may read the lines again, does not run in
        // the middle of the post.
        if (ok)
            fnk_EkrandaErtele(form, 0, kaydedildi);
        return ok;
    };
    QObject::connect(&kalemler, &db::RowSet::fieldChanged, form, [this, &kalemler, yukleniyor](int i) {
        if (*yukleniyor)
            return;
        *yukleniyor = true;
        fnk_KalemAlaniIsle(kalemler, kalemler.field(i)->fieldName().toUpper(), m_secilenStokId);
        *yukleniyor = false;
    });
}

// ---- closing over typed work

bool fnk_BelgeDegisiklikVar(QWidget* form, const db::RowSet& baslik, const db::RowSet& kalemler)
{
    // Text still in the focused box has to reach its row before the rows are examined, or the last
    // entry would go unnoticed.
    fnk_YaziyiBitir(form);
    // A text a box refused reached no row, but closing would lose it.
    return fnk_YazilanSatirVar(baslik) || fnk_YazilanSatirVar(kalemler) || ui::firstRefusedInput(form);
}

bool fnk_BelgeKapanisSor(
    QWidget* form, db::RowSet& baslik, db::RowSet& kalemler, const std::function<bool()>& baslikKaydet)
{
    // With nothing typed the form may close at once, without a question.
    if (!fnk_BelgeDegisiklikVar(form, baslik, kalemler))
        return true;
    return fnk_DegisiklikleriSor(form,
        [&] {
            // Saving goes in order: the boxes must hold valid input, then the header is stored,
            // then the lines, which belong to it. The first failure returns false and the later
            // steps are not tried.
            if (!fnk_KutularGecerli(form) || (fnk_YazilanSatirVar(baslik) && !baslikKaydet()))
                return false;
            // Lines that were never opened have nothing to store and count as saved.
            return !kalemler.active() || kalemler.checkBrowseMode();
        },
        [&] {
            // Discarding takes the lines before the header, and cancels just the rows that are
            // being edited or added.
            for (db::RowSet* r : { &kalemler, &baslik })
                if (r->active() && (r->state() == db::RowSet::State::Edit || r->state() == db::RowSet::State::Insert))
                    r->cancel();
        });
}
