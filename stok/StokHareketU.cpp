// An account's stock movements, the window's wiring: see StokHareketU.h. The rules are in
// stok/StokHareketKurallari.h; other screens are reached through their registered entry points
// (account card, purchase and sale dialog, movement router).
#include "stok/StokHareketU.h"

#include "cari/CariArama.h"
#include "cari/CariBakiye.h"
#include "cari/CariEkstreKurallari.h"
#include "cari/CariHareketU.h"
#include "cari/CariKartGiris.h"
#include "cari/CariSil.h"
#include "cari/HareketYonlendirici.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/VeriSeti.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ProgAyarlarU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/GridColumnEditor.h"
#include "stok/StokHareketDuzelt.h"
#include "stok/StokHareketKolonlari.h"
#include "stok/StokHareketKurallari.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/depo/DepoKurallari.h"
#include "ui_StokHareketU.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace {

// fnk_ShowForm loads the movement grid's layout under this name and FormClose saves it under the
// same one; if the two differed, a saved layout would not come back.
const QString kStokHareketLayoutDosyasi = u"stok-hareketler.ini"_s;
const QString kStokHareketResimKolonu = u"CARIRESIM"_s;

// The columns a user types into; every other one is read-only.
const QStringList kYazilanKolonlar = { u"ISLEMKODU"_s, u"TARIH"_s, u"EVRAKNO"_s, u"STOKADI"_s, u"ACIKLAMA"_s,
    u"MIKTAR2"_s, u"STOKBIRIM2"_s, u"BFIYAT2"_s, u"PARABIRIMID"_s, u"DEPOADI"_s, u"UNVAN"_s, u"MIKTAR"_s, u"BFIYAT"_s,
    u"KDVDAHIL"_s, u"KDVORAN"_s, u"ISKORAN1"_s, u"OZELKOD1"_s, u"OZELKOD2"_s, u"OZELKOD3"_s };

// A free-typing cell with a list under it: each key reads the list again (`ara`, rows of texts
// with an id); a row chosen hands its id to `secildi` before the cell is left.
class AramaliHucre : public ui::ColumnEditor {
public:
    // `metinler` holds one text per heading and must not be empty: the id is hung on the item made
    // from its first text.
    struct Satir {
        int id = 0;
        QStringList metinler;
    };
    AramaliHucre(QStringList basliklar, std::function<QList<Satir>(const QString&)> ara,
        std::function<void(int)> secildi)
        : m_basliklar(std::move(basliklar))
        , m_ara(std::move(ara))
        , m_secildi(std::move(secildi))
    {
    }
    // The editor offers no display text of its own.
    QVariant displayText(const QVariant&) const override { return {}; }
    // Builds a line edit whose completer shows a small table. The model, the completer and the
    // connections all hang on the line edit, so they go when the cell is left.
    QWidget* createEditor(QWidget* parent) const override
    {
        auto* e = new QLineEdit(parent);
        auto* liste = new QStandardItemModel(0, int(m_basliklar.size()), e);
        liste->setHorizontalHeaderLabels(m_basliklar);
        auto* c = new QCompleter(liste, e);
        // `ara` has already picked the rows. With filtering on, the completer would match the
        // typed text against them again and could hide rows that were found some other way.
        c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        auto* popup = new QTreeView;
        popup->setRootIsDecorated(false);
        popup->setMinimumWidth(120 * int(m_basliklar.size()));
        // The completer takes ownership of the popup, which is why it is made without a parent.
        c->setPopup(popup);
        // The header has no sections until setPopup has given the view its model, so a resize
        // before that call would do nothing.
        popup->header()->resizeSection(0, 220);
        e->setCompleter(c);
        const auto ara = [this, liste, c](const QString& metin) {
            // Any key typed withdraws an earlier choice: after row 42 is picked and one more
            // letter typed, the id is 0 again and the text counts as free typing.
            m_secildi(0);
            // The rows are removed one range at a time instead of calling clear(), which would
            // drop the column headings too.
            liste->removeRows(0, liste->rowCount());
            for (const Satir& s : m_ara(metin)) {
                QList<QStandardItem*> satir;
                for (const QString& m : s.metinler)
                    satir << new QStandardItem(m);
                // The id sits on the first column only; the activated handler goes to column 0 of
                // the clicked row, so a click in any column finds it.
                satir.first()->setData(s.id, Qt::UserRole);
                liste->appendRow(satir);
            }
            c->complete();
        };
        // textEdited fires for the user's typing only. With textChanged, the text that the
        // completer puts in after a choice would run the search again and reset the chosen id to
        // 0.
        QObject::connect(e, &QLineEdit::textEdited, e, ara);
        QObject::connect(c, qOverload<const QModelIndex&>(&QCompleter::activated), e,
            [this](const QModelIndex& i) { m_secildi(i.sibling(i.row(), 0).data(Qt::UserRole).toInt()); });
        // When it opens, the list holds the first rows.
        fnk_EkrandaErtele(e, 0, [ara] { ara(QString()); });
        return e;
    }
    // Clears the id as the cell opens, so that a choice left over from another cell cannot be
    // applied to this row.
    void setEditorValue(QWidget* editor, const QVariant& value) const override
    {
        m_secildi(0);
        static_cast<QLineEdit*>(editor)->setText(value.toString());
    }
    QVariant editorValue(QWidget* editor) const override { return static_cast<QLineEdit*>(editor)->text().trimmed(); }

private:
    QStringList m_basliklar;
    std::function<QList<Satir>(const QString&)> m_ara;
    std::function<void(int)> m_secildi;
};

// A list cell: the choices are read when it opens; choosing one hands its place to `sec`, which
// writes the row and gives the text the cell keeps.
class ListeHucresi : public ui::ColumnEditor {
public:
    // The three callbacks run in a fixed order: `liste` when the editor is made, `secili` when the
    // cell's value is set, `sec` when it is read back. `secili` and `sec` may therefore rely on
    // what `liste` has just read.
    ListeHucresi(std::function<QStringList()> liste, std::function<int()> secili, std::function<QString(int)> sec)
        : m_liste(std::move(liste))
        , m_secili(std::move(secili))
        , m_sec(std::move(sec))
    {
    }
    QVariant displayText(const QVariant&) const override { return {}; }
    QWidget* createEditor(QWidget* parent) const override
    {
        auto* c = new QComboBox(parent);
        c->addItems(m_liste());
        return c;
    }
    void setEditorValue(QWidget* editor, const QVariant&) const override
    {
        // A place of -1 leaves the box with nothing selected, which is how a row without a
        // matching choice is shown.
        static_cast<QComboBox*>(editor)->setCurrentIndex(m_secili());
    }
    // Reading the value is also what writes the row, because `sec` does both. With nothing
    // selected it receives -1, and both users of this class then write nothing and return the text
    // already in the row.
    QVariant editorValue(QWidget* editor) const override { return m_sec(static_cast<QComboBox*>(editor)->currentIndex()); }
    bool hasDropDown() const override { return true; }

private:
    std::function<QStringList()> m_liste;
    std::function<int()> m_secili;
    std::function<QString(int)> m_sec;
};

QString fiyatMetni(double d)
{
    return formatFloat(Ayarlar().EdtSayiFormatTutar, d);
}

} // namespace

// Made on first use and not deleted here, so no widget is destroyed during static cleanup, when
// the QApplication may already be gone.
TfrmStokHareket& frmStokHareket()
{
    static TfrmStokHareket* instance = new TfrmStokHareket;
    return *instance;
}

// Both entries are lambdas, so registering does not build the window; the first call through
// either of them does.
void fnk_StokHareketKaydet(TEkranKaydi& k)
{
    k.frmStokHareket.form = [] { return static_cast<QWidget*>(&frmStokHareket()); };
    k.frmStokHareket.cagri = [](int vCariId, int vCariHareketID, tfFormAcIT vFormAcIT) {
        frmStokHareket().fnk_ShowForm(vCariId, vCariHareketID, vFormAcIT);
    };
}

// Sets up fields, widgets, timers, connections and grids, but runs no search. ADOStokHareket gets
// its fields later, in hareketKolonlariniKur, because they need a database connection.
TfrmStokHareket::TfrmStokHareket(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmStokHareket>())
{
    fnk_EkstreCariAlanlariKur(fdAnaCariKart);
    fnk_EkstreKartAlanlariKur(fdCariKart);
    fnk_BakiyeOzetAlanlariKur(hsbCariBakiye);

    ui->setupUi(this);
    setObjectName(u"frmStokHareket"_s);
    // The account search waits 500 ms and the per-currency balance 1000 ms, so typing in the
    // search box or walking down the list does not run these queries at every key.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { tmrAramaTimer(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    tmrBakiye = fnk_TekAtimlikZamanlayici(this, 1000, [this] { tmrBakiyeTimer(); });
    tmrBakiye->setObjectName(u"tmrBakiye"_s);

    ui->pnlAramaSecenek->hide();
    ui->pnlHareketArama->hide();
    // The description and currency filters keep their first values ("", "TÜMÜ").
    for (QWidget* w : std::initializer_list<QWidget*> {
             ui->lblAciklamaAra, ui->EdtAciklamaAra, ui->lblParaBirimi, ui->lbox_parabirimlist })
        w->hide();
    popYazdir->setObjectName(u"popYazdir"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnStokAlSat, TDugmeIkonu::Yeni }, { ui->btnDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnArama, TDugmeIkonu::Ara }, { ui->btnKaydet, TDugmeIkonu::Kaydet },
            { ui->btnKayitSil, TDugmeIkonu::Sil }, { ui->btnDisaAktar, TDugmeIkonu::DisaAktar },
            { ui->btnYazdir, TDugmeIkonu::Yazdir }, { ui->btnKapat, TDugmeIkonu::Kapat } });
    ui->imgAramaSecenek->setIcon(fnk_Ikon(this, u"configure"_s, QStyle::SP_FileDialogListView));
    ui->imgCariEkle->setIcon(fnk_Ikon(this, u"contact-new"_s, QStyle::SP_FileDialogNewFolder));
    fnk_DugmeIkonlari(this, { { ui->imgCariDuzelt, TDugmeIkonu::Duzelt }, { ui->imgCariSil, TDugmeIkonu::Sil } });
    ui->btnYazdir->setMenu(popYazdir);
    yazdirMenusuKur();

    connect(ui->btnStokAlSat, &QToolButton::clicked, this, &TfrmStokHareket::btnStokAlSatClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmStokHareket::btnDuzeltClick);
    connect(ui->btnArama, &QToolButton::clicked, this, &TfrmStokHareket::btnAramaClick);
    connect(ui->btnKaydet, &QToolButton::clicked, this, &TfrmStokHareket::btnKaydetClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmStokHareket::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmStokHareket::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmStokHareket::btnKapatClick);
    connect(ui->btnAcHareketListele, &QPushButton::clicked, this, &TfrmStokHareket::fnk_HareketListele);
    connect(ui->edtBarkod, &QLineEdit::returnPressed, this, &TfrmStokHareket::fnk_BarkodOkut);
    connect(ui->imgAramaSecenek, &QToolButton::toggled, ui->pnlAramaSecenek, &QWidget::setVisible);
    connect(ui->imgCariEkle, &QToolButton::clicked, this, &TfrmStokHareket::imgCariEkleClick);
    connect(ui->imgCariDuzelt, &QToolButton::clicked, this, &TfrmStokHareket::imgCariDuzeltClick);
    connect(ui->imgCariSil, &QToolButton::clicked, this, &TfrmStokHareket::imgCariSilClick);
    // The account card's buttons belong to the accounts area.
    for (QWidget* b : { static_cast<QWidget*>(ui->imgCariEkle), static_cast<QWidget*>(ui->imgCariDuzelt),
             static_cast<QWidget*>(ui->imgCariSil) })
        ekran::dugmeyiBagla(this, b, 104);
    ui->EdtAraBul->installEventFilter(this);
    for (QLineEdit* e : { static_cast<QLineEdit*>(ui->EDTBaslaTarih), static_cast<QLineEdit*>(ui->EdtBitisTarih) })
        fnk_TarihKutusuGenisligi(e);

    aramaSecenekleriniKur();
    cariGridiniKur();
    hareketGridiniKur();
    bakiyeGridiniKur();
    hareketOlaylariniKur();

    // The report designer is given the addresses of the form's own datasets. adoHarGrup has rows
    // only while a grouped report is wanted: fnk_Yazdir fills or closes it just before printing.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stkharch_hareket"_s, &ADOStokHareket);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stkharch_carikart"_s, &fdCariKart);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"stkharch_har_grup"_s, &adoHarGrup);
}

TfrmStokHareket::~TfrmStokHareket() = default;

// Each option only starts the search timer; tmrAramaTimer then reads all the boxes together, so
// several quick changes can end in one search.
void TfrmStokHareket::aramaSecenekleriniKur()
{
    const auto baslat = [this] { TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrArama); };
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, baslat);
    // The user sees VE or VEYA, while the item data AND or OR is what tmrAramaTimer passes on as
    // the connective.
    ui->cbara_AndOr->addItem(u"VE"_s, u"AND"_s);
    ui->cbara_AndOr->addItem(u"VEYA"_s, u"OR"_s);
    // The place in this list is the value handed to the search as bakiyeDurum, so the order of the
    // texts matters.
    ui->cbAra_BakiyeDurum->addItems(fnk_BakiyeDurumlari());
    connect(ui->cbara_AndOr, &QComboBox::activated, this, baslat);
    connect(ui->cbAra_BakiyeDurum, &QComboBox::activated, this, baslat);
    for (QCheckBox* c : { ui->CBEskiCariGoster, ui->cbDevirCariHesapGoster, ui->CbSikKullanilan })
        connect(c, &QCheckBox::toggled, this, baslat);
}

// While m_cariAraniyor is set, row moves are ignored. Reopening the list moves its cursor, and
// each move would otherwise load an account and its movements.
void TfrmStokHareket::cariGridiniKur()
{
    ui::DataGrid* g = ui->grdAnaCariKart;
    g->setDataSet(&fdAnaCariKart);
    fnk_CariListesiKur(g, kStokHareketResimKolonu);
    // A click, a double click or a moving key loads the account; a reopen loads once itself.
    connect(g, &ui::DataGrid::currentRowChanged, this, [this] {
        if (!m_cariAraniyor)
            fnk_CariYukle();
    });
    connect(g, &ui::DataGrid::rowDoubleClicked, this, [this] { fnk_CariYukle(); });
}

// Makes the cell editors and watches the movement dataset. The grid itself is joined to them in
// hareketKolonlariniKur, once the columns are known; it gets plain pointers, so these members must
// outlive its use of them.
void TfrmStokHareket::hareketGridiniKur()
{
    m_islemTuru = std::make_unique<ui::ComboColumnEditor>();
    // The row stores the number and the grid shows the text: 0 is SATIŞ, 1 is ALIŞ.
    m_islemTuru->setItems({ { u"SATIŞ"_s, 0 }, { u"ALIŞ"_s, 1 } });
    // The chosen id travels through m_secilenStokId: the cell sets it, and hareketAlanDegisti uses
    // it when STOKADI changes and then sets it back to 0.
    m_stokEditoru = std::make_unique<AramaliHucre>(
        QStringList { u"Stok Adı"_s, u"Stok Kodu"_s, u"Barkod"_s, u"Alış F."_s, u"Satış F."_s, u"Kalan Stok Mik."_s },
        [](const QString& metin) {
            QList<AramaliHucre::Satir> out;
            for (const TStokHarStokSecenegi& s : fnk_StokHarStokListesi(metin))
                out.append({ s.stokId,
                    { s.stokAdi, s.stokKodu, s.barkod, fiyatMetni(s.alisFiyati), fiyatMetni(s.satisFiyati),
                        s.kalan.isNull() ? QString()
                                         : formatFloat(Ayarlar().EdtSayiFormatMiktar, s.kalan.toDouble()) } });
            return out;
        },
        [this](int id) { m_secilenStokId = id; });
    // Works like the stock cell, with m_secilenCariId carrying the id until the UNVAN change is
    // handled.
    m_cariEditoru = std::make_unique<AramaliHucre>(
        QStringList { u"Cari Ünvan"_s },
        [](const QString& metin) {
            QList<AramaliHucre::Satir> out;
            for (const TStokHarCariSecenegi& s : fnk_StokHarCariListesi(metin))
                out.append({ s.cariId, { s.unvan } });
            return out;
        },
        [this](int id) { m_secilenCariId = id; });
    m_birimEditoru = std::make_unique<ListeHucresi>(
        [this] {
            // Reads the units of the current row's stock and keeps them in m_birimler, because the
            // two callbacks below use the place in the list as an index into it.
            m_birimler = fnk_StokBirimleri(ADOStokHareket.fieldByName(u"STOKID"_s)->asInteger());
            QStringList l;
            // The label shows the unit with its conversion, the factor in Turkish notation: unit
            // "A", operation "*" and factor 1.5 give "A  (* 1,5)".
            for (const TStokBirimi& b : std::as_const(m_birimler))
                l << b.birim + u"  ("_s + b.islem + u" "_s + QLocale(QLocale::Turkish).toString(b.katsayi) + u")"_s;
            return l;
        },
        [this] {
            // The row's unit is found by its id, not by its text; -1 means the list holds no such
            // unit.
            const int ek = ADOStokHareket.fieldByName(u"STOKBIRIM2_STOK_EKBIRIMID"_s)->asInteger();
            for (int i = 0; i < m_birimler.size(); ++i)
                if (m_birimler[i].ekBirimId == ek)
                    return i;
            return -1;
        },
        [this](int i) {
            if (i >= 0 && i < m_birimler.size()) {
                // Choosing a unit writes several things in the row. The flag keeps
                // hareketAlanDegisti from answering those writes with conversions of its own.
                m_yukleniyor = true;
                const QString hata = fnk_SatirBirimSec(ADOStokHareket, m_birimler[i]);
                m_yukleniyor = false;
                if (!hata.isEmpty())
                    Dialogs::message(hata);
            }
            // The cell takes whatever the row now holds, so after a refused choice it shows the
            // row's actual unit and not the one clicked.
            return ADOStokHareket.fieldByName(u"STOKBIRIM2"_s)->asString();
        });
    m_depoEditoru = std::make_unique<ListeHucresi>(
        [this] {
            QStringList l;
            // valueAt reads by row number, so adoDepolar's cursor stays where it is. A closed
            // dataset gives an empty list.
            for (int i = 0; adoDepolar.active() && i < adoDepolar.recordCount(); ++i)
                l << adoDepolar.valueAt(i, adoDepolar.fieldIndex(u"DEPOADI"_s)).toString();
            return l;
        },
        [this] {
            const int id = ADOStokHareket.fieldByName(u"DEPOID"_s)->asInteger();
            for (int i = 0; adoDepolar.active() && i < adoDepolar.recordCount(); ++i)
                if (adoDepolar.valueAt(i, adoDepolar.fieldIndex(u"DEPOID"_s)).toInt() == id)
                    return i;
            return -1;
        },
        [this](int i) {
            if (adoDepolar.active() && i >= 0 && i < adoDepolar.recordCount()) {
                // The row is put into editing before its fields are set. DEPOID and DEPOADI are
                // written together so that the stored id and the name on screen stay a pair.
                veriseti::duzenle(ADOStokHareket);
                ADOStokHareket.fieldByName(u"DEPOID"_s)->setValue(adoDepolar.valueAt(i, adoDepolar.fieldIndex(u"DEPOID"_s)));
                ADOStokHareket.fieldByName(u"DEPOADI"_s)
                    ->setValue(adoDepolar.valueAt(i, adoDepolar.fieldIndex(u"DEPOADI"_s)));
            }
            return ADOStokHareket.fieldByName(u"DEPOADI"_s)->asString();
        });
    // Whether the grid may be typed into depends on the current row and on the dataset's state, so
    // a change of either one asks again.
    connect(&ADOStokHareket, &db::RowSet::currentChanged, this, [this] { duzenlenirlikGuncelle(); });
    connect(&ADOStokHareket, &db::RowSet::stateChanged, this, [this] { duzenlenirlikGuncelle(); });
    connect(&ADOStokHareket, &db::RowSet::fieldChanged, this, &TfrmStokHareket::hareketAlanDegisti);
}

void TfrmStokHareket::hareketKolonlariniKur()
{
    // The columns are the journal's: read from the database once a connection exists.
    ui::DataGrid* g = ui->DBGCxStokHareket;
    if (m_kolonlarKuruldu)
        return;
    // Without a connection the method leaves before the flag is set, so the next fnk_ShowForm
    // tries again; after a success it does nothing more.
    db::Connection* c = frmData().Bagla_AdoMainConnect();
    if (!c)
        return;
    m_kolonlarKuruldu = true;
    // The dataset is closed before its field list is replaced, and the grid is attached only when
    // the new fields exist.
    ADOStokHareket.close();
    fnk_StokHareketAlanlariKur(ADOStokHareket, *c, false);
    g->setDataSet(&ADOStokHareket);
    g->setColumnEditor(u"ISLEMKODU"_s, m_islemTuru.get());
    g->setColumnEditor(u"STOKADI"_s, m_stokEditoru.get());
    g->setColumnEditor(u"UNVAN"_s, m_cariEditoru.get());
    g->setColumnEditor(u"STOKBIRIM2"_s, m_birimEditoru.get());
    g->setColumnEditor(u"DEPOADI"_s, m_depoEditoru.get());
    g->setColumnEditor(u"PARABIRIMID"_s, FrmAyarlar()->cxER_lup_ParaBirimList());
    g->setFooterVisible(true);
    // Columns are read-only unless listed in kYazilanKolonlar, so a column newly added to the
    // journal cannot be typed into until it is named there.
    for (const QString& f : g->columnFields())
        if (!kYazilanKolonlar.contains(f, Qt::CaseInsensitive))
            g->setColumnReadOnly(f, true);
    fnk_StokHareketKolonlariniKur(g,
        { { u"ISLEMKODU"_s, u"İŞLEM TÜRÜ"_s, 80 }, { u"TARIH"_s, u"TARİH"_s, 88 }, { u"STOKADI"_s, u"STOK ADI"_s, 220 },
            { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 200 }, { u"MIKTAR2"_s, u"MİKTAR"_s, 70 },
            { u"STOKBIRIM2"_s, u"BİRİM"_s, 70 }, { u"BFIYAT2"_s, u"BİRİM FİYAT"_s, 95 },
            { u"PARABIRIMID"_s, u"PB"_s, 45 }, { u"HSB_NetTutar"_s, u"NET TUTAR"_s, 105 },
            { u"DEPOADI"_s, u"DEPO ADI"_s, 120 } });
}

void TfrmStokHareket::bakiyeGridiniKur()
{
    ui::DataGrid* b = ui->DBGBakiye;
    b->setDataSet(&hsbCariBakiye);
    fnk_GridKolonlariniKur(b,
        { { u"PARABIRIMID"_s, u"BİRİM"_s, 45 }, { u"CALC_BORCBAKIYE"_s, u"BORÇ BAKİYESİ"_s, 100 },
            { u"CALC_ALACAKBAKIYE"_s, u"ALACAK BAKİYESİ"_s, 110 }, { u"SENET_BORC"_s, u"SENET BORCU"_s, 90 },
            { u"SENET_ALACAK"_s, u"SENET ALACAĞI"_s, 100 }, { u"CEK_BORC"_s, u"ÇEK BORCU"_s, 90 },
            { u"CEK_ALACAK"_s, u"ÇEK ALACAĞI"_s, 100 } });
    b->setEditMode(ui::GridEditMode::ReadOnly);
    b->view()->verticalHeader()->hide();
    // Moving to another currency in this grid refreshes the balance labels.
    connect(&hsbCariBakiye, &db::RowSet::currentChanged, this, [this] { bakiyeleriGoster(); });
}

void TfrmStokHareket::hareketOlaylariniKur()
{
    db::Dataset& h = ADOStokHareket;
    fnk_StokHarKaydiniBagla(h);
    // Fills each new row, including the ready row offered for an account without movements: the
    // loaded account, the program's currency and the first warehouse.
    h.onNewRecord = [this](db::RowSet& r) {
        TStokHarVarsayilan v;
        v.cariId = cariId();
        // The title is read only when an account is loaded; otherwise fdCariKart may be closed.
        if (v.cariId > 0)
            v.unvan = fdCariKart.fieldByName(u"UNVAN"_s)->asString();
        v.paraBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
        // With no warehouse list open, or an empty one, depoId and depoAdi keep the defaults of
        // TStokHarVarsayilan.
        if (adoDepolar.active() && !adoDepolar.isEmpty()) {
            v.depoId = adoDepolar.valueAt(0, adoDepolar.fieldIndex(u"DEPOID"_s)).toInt();
            v.depoAdi = adoDepolar.valueAt(0, adoDepolar.fieldIndex(u"DEPOADI"_s)).toString();
        }
        fnk_StokHarYeniSatir(r, v);
    };
    // A stored row changes the balance, which is read again after the timer's delay and not inside
    // the post.
    h.afterPost = [this](db::RowSet&) { TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye); };
}

// Keeps the fields of a row in step when one is changed. MIKTAR2 and BFIYAT2 are in the entered
// unit, MIKTAR and BFIYAT in the base unit, and a change on one side converts to the other.
// m_yukleniyor stops the fields written here from coming back as changes; without it the two
// conversions would set each other off.
void TfrmStokHareket::hareketAlanDegisti(int fieldIndex)
{
    if (m_yukleniyor)
        return;
    db::Dataset& h = ADOStokHareket;
    // QString::toUpper does not follow the system language, so "i" becomes "I" and not "İ", and
    // the comparisons below hold on a Turkish system too.
    const QString alan = h.field(fieldIndex)->fieldName().toUpper();
    m_yukleniyor = true;
    try {
        if (alan == u"STOKADI"_s) {
            // A name typed without choosing from the list arrives with id 0, so the filling
            // routine is given the typed text as well.
            fnk_StokHarStokDoldur(h, m_secilenStokId, h.fieldByName(u"STOKADI"_s)->asString());
            m_secilenStokId = 0;
        } else if (alan == u"MIKTAR2"_s || alan == u"BFIYAT2"_s) {
            fnk_SatirTemeleCevir(h);
        } else if (alan == u"MIKTAR"_s || alan == u"BFIYAT"_s) {
            // Typing the base values directly goes the other way and recalculates the entered
            // ones.
            fnk_SatirGirileneCevir(h);
        } else if (alan == u"UNVAN"_s && m_secilenCariId > 0) {
            // CARIID changes only when an account was picked from the list; the id is then cleared
            // so it cannot reach another row.
            h.fieldByName(u"CARIID"_s)->setValue(m_secilenCariId);
            m_secilenCariId = 0;
        }
    } catch (...) {
        // This runs as a slot, and Qt does not support exceptions leaving one. Reporting the error
        // here also lets the line below clear the flag; left set, it would switch off every later
        // conversion.
        ui::reportCurrentException();
    }
    m_yukleniyor = false;
}

void TfrmStokHareket::duzenlenirlikGuncelle()
{
    // The whole grid is locked or opened according to the current row alone, so this must run
    // again after each move or reopen.
    ui->DBGCxStokHareket->model()->setReadOnly(!fnk_StokHarSatiriDuzenlenir(ADOStokHareket));
}

void TfrmStokHareket::yazdirMenusuKur()
{
    popYazdir->clear();
    // The first grouped report is recognised by its template name ending in durumrapor1.fr3 and
    // gets the separator above it; renaming that template loses the line.
    for (const TStokHarRaporu& r : fnk_StokHarRaporlari()) {
        if (r.gruplu && r.sablon.endsWith(u"durumrapor1.fr3"_s))
            popYazdir->addSeparator();
        QAction* a = popYazdir->addAction(r.baslik);
        // The report is captured by copy because the action can be triggered long after this loop
        // has ended.
        connect(a, &QAction::triggered, this, [this, r] { fnk_Yazdir(r); });
    }
}

int TfrmStokHareket::fnk_ShowForm(int vCariId, int vCariHareketID, tfFormAcIT vFormAcIT)
{
    Q_UNUSED(vCariId)
    Q_UNUSED(vCariHareketID)
    Q_UNUSED(vFormAcIT)
    fnk_CanliDepolariAc(adoDepolar);
    fnk_AramaParaBirimleriniYukle(ui->lbox_parabirimlist);
    ui->pgBakiye->setCurrentWidget(ui->tsBakiyeler);

    hareketKolonlariniKur();
    ui::DataGrid* g = ui->DBGCxStokHareket;
    // The saved layout can only be applied to columns that exist, hence after
    // hareketKolonlariniKur. The display formats follow it, so the current settings are the last
    // to be applied.
    TFonk::CxIniKaydetYukle(g, kStokHareketLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itDuzeltEkle);
    g->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    for (const QString& f : { u"MIKTAR"_s, u"MIKTAR2"_s })
        g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatMiktar);
    const QString tutar = Ayarlar().EdtSayiFormatTutar;
    // Money columns are found by name: everything beginning with HSB_, plus the unit prices and
    // the VAT amount.
    for (const QString& f : g->columnFields())
        if (f.startsWith(u"HSB_"_s) || f == u"BFIYAT"_s || f == u"BFIYAT2"_s || f == u"KDVTUTAR"_s)
            g->setColumnDisplayFormat(f, tutar);
    g->setFooterSummary(u"HSB_NetTutar"_s, ui::FooterSummary::Sum, tutar);
    for (const QString& f : { u"CALC_BORCBAKIYE"_s, u"CALC_ALACAKBAKIYE"_s, u"SENET_BORC"_s, u"SENET_ALACAK"_s,
             u"CEK_BORC"_s, u"CEK_ALACAK"_s })
        ui->DBGBakiye->setColumnDisplayFormat(f, tutar);
    duzenlenirlikGuncelle();

    // Showing the form is what starts the data: showEvent calls FormShow. If it is already shown,
    // no show event comes and the current list stays.
    if (isHidden())
        show();
    return 0;
}

int TfrmStokHareket::cariId() const
{
    // Taken from the loaded card and not from the list's current row, so it names the account
    // whose movements are on screen. Callers treat 0 as no account.
    return fnk_SatirDegeri(fdCariKart, u"CARIID"_s);
}

TTarihAraligi TfrmStokHareket::tarihAraligi() const
{
    // The first value tells whether the range applies; the two dates are passed along even when
    // the group box is unchecked.
    return { ui->grpTarih->isChecked(), ui->EDTBaslaTarih->date(), ui->EdtBitisTarih->date() };
}

TStokHarArama TfrmStokHareket::hareketAramasi() const
{
    TStokHarArama a;
    a.cariId = cariId();
    a.paraBirimi = fnk_SeciliParaBirimi(ui->lbox_parabirimlist);
    a.aciklama = ui->EdtAciklamaAra->text();
    a.tarih = tarihAraligi();
    a.faturaHareketleri = ui->cbFaturaHareketleri->isChecked();
    return a;
}

void TfrmStokHareket::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they must not reload the data.
    if (!event->spontaneous())
        FormShow();
}

void TfrmStokHareket::FormShow()
{
    // The first show sets the defaults and leaves the loading to the search timer. Later shows,
    // such as coming back to the tab, reread the movements on the same row. FormClose clears the
    // flag, so a closed form starts with the defaults again.
    if (!formShow_Mu) {
        formShow_Mu = true;
        ui->grpTarih->setChecked(false);
        const TTarihAraligi r = fnk_GunOncesinden(30);
        ui->EDTBaslaTarih->setDate(r.basla);
        ui->EdtBitisTarih->setDate(r.bitis);
        TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrArama);
        return;
    }
    if (ADOStokHareket.active())
        hareketYenidenAc(satirId(u"CARIHAREKETID"_s));
    TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye);
}

void TfrmStokHareket::FormClose()
{
    TFonk::CxIniKaydetYukle(ui->DBGCxStokHareket, kStokHareketLayoutDosyasi, u"KAYDET"_s);
    // The timers are stopped so that no search or balance query runs for a closed form.
    tmrArama->stop();
    tmrBakiye->stop();
    formShow_Mu = false;
}

void TfrmStokHareket::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

bool TfrmStokHareket::eventFilter(QObject* watched, QEvent* event)
{
    // The key is only noticed, not consumed: the event goes on to the base class and the box
    // behaves as usual.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrArama);
    return QWidget::eventFilter(watched, event);
}

void TfrmStokHareket::tmrAramaTimer()
{
    // cariYenidenAc also calls this method directly, so a shot still pending is cancelled to avoid
    // a second search.
    tmrArama->stop();
    TStokHarCariArama a;
    a.aramaMetni = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.eskiCari = ui->CBEskiCariGoster->isChecked();
    a.devirCari = ui->cbDevirCariHesapGoster->isChecked();
    a.sikKullanilan = ui->CbSikKullanilan->isChecked();
    // A box with no selection reports -1, which becomes 0, the first status.
    a.bakiyeDurum = qMax(0, ui->cbAra_BakiyeDurum->currentIndex());
    setCursor(Qt::WaitCursor);
    // Opening the list and going to its first row both move the cursor. The flag silences those
    // moves, and the single fnk_CariYukle below loads the account once.
    m_cariAraniyor = true;
    fnk_StokHarCariAc(fdAnaCariKart, a, ProgramInfo.paraBirimInfo.ParaBirimID);
    if (fdAnaCariKart.active())
        fdAnaCariKart.first();
    m_cariAraniyor = false;
    fnk_CariYukle();
    unsetCursor();
}

// Loads the card of the list's current row, then its panel and its movements. With an empty list
// the card is closed, which makes cariId() 0 and leads fnk_HareketListele to clear the rest of the
// screen.
void TfrmStokHareket::fnk_CariYukle()
{
    if (fdAnaCariKart.active() && !fdAnaCariKart.isEmpty())
        fnk_EkstreKartAc(fdCariKart, fdAnaCariKart.fieldByName(u"CARIID"_s)->asInteger());
    else
        fdCariKart.close();
    kartiGoster();
    fnk_HareketListele();
}

void TfrmStokHareket::kartiGoster()
{
    fnk_CariKartPaneliniGoster(fdCariKart, ui->lblUnvan, ui->lblAdres, ui->lblSehirIlce, ui->lblTelefon, ui->imgCariResim);
}

void TfrmStokHareket::fnk_HareketListele()
{
    if (cariId() == 0) {
        // Nothing of another account may stay on the screen.
        tmrBakiye->stop();
        ADOStokHareket.close();
        hsbCariBakiye.close();
        bakiyeleriGoster();
        return;
    }
    setCursor(Qt::WaitCursor);
    // A row still being typed is dropped, not stored, before the dataset is reopened for another
    // account or filter.
    if (ADOStokHareket.active() && ADOStokHareket.state() != db::RowSet::State::Browse)
        ADOStokHareket.cancel();
    if (fnk_StokHarAc(ADOStokHareket, hareketAramasi())) {
        ADOStokHareket.last();
        // An account without movements offers a row ready for typing; untouched, it is dropped.
        if (ADOStokHareket.isEmpty())
            ADOStokHareket.append();
    }
    duzenlenirlikGuncelle();
    unsetCursor();
    TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye);
}

// The account is read when the timer fires, not when it was started, so after quick moves through
// the list the balance belongs to the account now loaded.
void TfrmStokHareket::tmrBakiyeTimer()
{
    tmrBakiye->stop();
    const int id = cariId();
    if (id == 0)
        return;
    fnk_StokHarBakiyeAc(hsbCariBakiye, id, tarihAraligi(), ProgramInfo.paraBirimInfo.ParaBirimID);
    bakiyeleriGoster();
}

void TfrmStokHareket::bakiyeleriGoster()
{
    fnk_BakiyePaneliniGoster(
        hsbCariBakiye, ui->lblBorcBakiye, ui->lblAlacakBakiye, ui->lblBakiyeDurum, ui->lblBakiyeParaBirimi);
}

int TfrmStokHareket::satirId(const QString& alan) const
{
    return fnk_SatirDegeri(ADOStokHareket, alan);
}

// Rereads the movements and returns to the given row. If they were not open yet, it does a full
// listing instead.
void TfrmStokHareket::hareketYenidenAc(int hareketId)
{
    if (!ADOStokHareket.active()) {
        fnk_HareketListele();
        return;
    }
    // As in fnk_HareketListele, an unfinished row is cancelled before the reopen.
    if (ADOStokHareket.state() != db::RowSet::State::Browse)
        ADOStokHareket.cancel();
    fnk_SatirdaYenidenAc(ADOStokHareket, u"CARIHAREKETID"_s, hareketId);
    // An account left without movements, say after its last one was deleted, is offered a ready
    // row again.
    if (ADOStokHareket.active() && ADOStokHareket.isEmpty())
        ADOStokHareket.append();
    duzenlenirlikGuncelle();
    TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye);
}

// Rereads the account list around one account. The flag holds back loading during the reopen, so
// the card and movements are loaded once, at the end.
void TfrmStokHareket::cariYenidenAc(int id)
{
    if (!fdAnaCariKart.active()) {
        tmrAramaTimer();
        return;
    }
    m_cariAraniyor = true;
    fnk_SatirdaYenidenAc(fdAnaCariKart, u"CARIID"_s, id);
    m_cariAraniyor = false;
    fnk_CariYukle();
}

void TfrmStokHareket::btnStokAlSatClick()
{
    if (cariId() == 0)
        return;
    tfStokHarInfo h;
    h.sth_CariID = cariId();
    ekran::ac(EkranKaydi().frmStokAlSat, h, faitYeniEkle);
    // The movements are reread whatever came of the dialog; no result is asked for.
    hareketYenidenAc(satirId(u"CARIHAREKETID"_s));
}

void TfrmStokHareket::btnDuzeltClick()
{
    if (!ADOStokHareket.active() || ADOStokHareket.isEmpty())
        return;
    // The ready row has no stored movement behind it. It is cancelled first so that the id below
    // belongs to a stored row, and on an empty list the id is 0 and nothing opens.
    if (ADOStokHareket.state() == db::RowSet::State::Insert)
        ADOStokHareket.cancel();
    const int id = satirId(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    // Every row opens in its own editor: a purchase or sale in the dialog, an invoice line in its
    // invoice, a transfer in its slip.
    tfStokHarInfo h;
    h.sth_StokHareketID = id;
    FNK_StokHarDUZELT(h);
    hareketYenidenAc(id);
}

void TfrmStokHareket::btnAramaClick()
{
    // isHidden tells the panel's own setting even while the whole form is not visible. The
    // button's checked state is then set from the panel, so the two cannot drift apart.
    ui->pnlHareketArama->setVisible(ui->pnlHareketArama->isHidden());
    ui->btnArama->setChecked(!ui->pnlHareketArama->isHidden());
}

void TfrmStokHareket::btnKaydetClick()
{
    db::Dataset& h = ADOStokHareket;
    // An empty dataset is turned away only in the browse state: a row being inserted may be the
    // first one and can still be saved.
    if (!h.active() || (h.isEmpty() && h.state() == db::RowSet::State::Browse))
        return;
    if (!fnk_StokHarSatiriDuzenlenir(h))
        return;
    veriseti::duzenle(h);
    // The balloon appears only when the save reports Kaydedildi; the balance is reread in every
    // case.
    if (fnk_StokHarKaydet(h) == TStokHarKayit::Kaydedildi)
        TFonk::fnk_UyariVerBalon(ui->btnKaydet, fnk_StokHarKaydedildiMesaji(), u"KAYDET"_s, 4000);
    TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye);
}

void TfrmStokHareket::btnKayitSilClick()
{
    db::Dataset& h = ADOStokHareket;
    if (!h.active())
        return;
    // An unfinished row is cancelled first. If it was the ready row of an empty list, the list is
    // now empty and the user is told there is nothing to delete.
    if (h.state() != db::RowSet::State::Browse)
        h.cancel();
    if (h.isEmpty()) {
        Dialogs::message(fnk_StokHarSilinecekKayitYok());
        return;
    }
    // The id is read before the router runs, as the row may be gone afterwards.
    const int id = satirId(u"CARIHAREKETID"_s);
    THareketYonlendirici::FNK_CariHarSil(h);
    hareketYenidenAc(id);
}

void TfrmStokHareket::btnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxStokHareket);
}

void TfrmStokHareket::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmStokHareket::fnk_BarkodOkut()
{
    const QString barkod = ui->edtBarkod->text();
    // A blank code or a missing account adds nothing. The trimmed text is used for this test only;
    // the code is passed on as it was read.
    if (cariId() > 0 && !barkod.trimmed().isEmpty()) {
        if (fnk_StokHarBarkodEkle(ADOStokHareket, ui->cbBarkodIslem->currentIndex(), barkod))
            TfrmCariHareket::fnk_ZamanlayiciBaslat(tmrBakiye);
    }
    // The box is cleared and focused after every reading, accepted or not, so the next barcode can
    // be scanned at once.
    ui->edtBarkod->clear();
    ui->edtBarkod->setFocus();
}

void TfrmStokHareket::fnk_Yazdir(const TStokHarRaporu& r)
{
    if (!ADOStokHareket.active())
        return;
    // A new row must be settled before printing; if checkBrowseMode fails, nothing is printed.
    if (ADOStokHareket.state() == db::RowSet::State::Insert && !ADOStokHareket.checkBrowseMode())
        return;
    // The range is read once, so the grouped rows and the dates printed on the report agree.
    const TTarihAraligi aralik = tarihAraligi();
    if (r.gruplu)
        fnk_StokHarGrupAc(adoHarGrup, cariId(), aralik);
    else
        adoHarGrup.close();
    // The callback holds `r` and `aralik` by reference, so it may only run before this method
    // returns.
    fnk_ListeYazdir(this, { ui->DBGCxStokHareket }, r.sablon, [&](report::Report& rapor) {
        if (r.gruplu)
            fnk_TarihFiltresiDegiskenleri(rapor, aralik);
    });
}

void TfrmStokHareket::imgCariEkleClick()
{
    const tfCariInfo c = CariKartGirisleri().fnk_ShowForm(0, faitYeniEkle);
    // A new card becomes the current account; if the dialog gives no id, the list stays and only
    // the current account is loaded again.
    if (c.ck_CariID > 0)
        cariYenidenAc(c.ck_CariID);
    else
        fnk_CariYukle();
}

void TfrmStokHareket::imgCariDuzeltClick()
{
    const int id = cariId();
    if (id == 0)
        return;
    const tfCariInfo c = CariKartGirisleri().fnk_ShowForm(id, faitDuzelt);
    // If the dialog returns no id, the list is reopened on the account that was being edited.
    cariYenidenAc(c.ck_CariID > 0 ? c.ck_CariID : id);
}

void TfrmStokHareket::imgCariSilClick()
{
    const int id = cariId();
    if (id == 0)
        return;
    fnk_CariSIL(id);
    // The list is reread whether or not the account was deleted, as fnk_CariSIL's outcome is not
    // looked at here.
    cariYenidenAc(id);
}
