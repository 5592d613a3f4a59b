// The retail sale list's wiring: the search controls feed the list's statement, the row commands
// go to the point-of-sale windows through their entries and to the deletion, and come back to a
// reload at the row.
#include "belge/perakende/PerkSatisListeU.h"

#include "belge/BelgeListesi.h"
#include "belge/perakende/KasiyerGiris.h"
#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkSatisHareketU.h"
#include "cari/CariArama.h"
#include "cari/HareketEditorleri.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/GridView.h"
#include "ui_PerkSatisListeU.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// One text serves as the computed column's key, its caption and the key the delegate looks it up
// by, so changing it here keeps all three in step.
const QString kPerkSatisListeIslemTuru = u"İŞLEM TÜRÜ"_s;

// Names the amount fields that FormShow hands to the list formatter. The list is a function-local
// static, so it is built once, on the first call, and returned by reference.
const QStringList& tutarAlanlariPerkSatisListe()
{
    static const QStringList a { u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s, u"HSB_KALANODEME"_s, u"HSB_FAZLAODEME"_s,
        u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s, u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s,
        u"CALC_ARATOPLAM"_s };
    return a;
}

// A sale with something still to pay is drawn in red, one paid more than its total in purple; the
// operation's text sits on the left.
class KalanOdemeRengi : public ui::GridDelegate {
public:
    explicit KalanOdemeRengi(ui::DataGrid* g)
        : ui::GridDelegate(g->view())
        , m_grid(g)
    {
        setFocusFrameShown(false);
    }

protected:
    // The base class fills the option first, and the alignment and colour are laid over its
    // result; called last, it could overwrite them. The amounts are read from the painted cell's
    // row, so every cell of that row gets the same colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        ui::GridDelegate::initStyleOption(option, index);
        // The column is looked up by its key at each paint, so the left alignment follows the
        // column wherever the model places it.
        if (index.column() == m_grid->model()->columnOfComputed(kPerkSatisListeIslemTuru))
            option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // The remaining amount is tested first, so red wins if a row has both amounts. A row with
        // 0 in both keeps the colours the base class chose.
        if (fnk_PerkKalanOdemeVar(m_grid->value(index.row(), u"HSB_KALANODEME"_s)))
            ui::setCellTextColor(option, QColor(0xc8, 0x1e, 0x1e));
        else if (m_grid->value(index.row(), u"HSB_FAZLAODEME"_s).toDouble() > 0)
            ui::setCellTextColor(option, QColor(0x7b, 0x1f, 0xa2));
    }

private:
    // Borrowed from the form, which creates the grid; the delegate must not be painted with once
    // the grid is gone.
    ui::DataGrid* m_grid;
};

} // namespace

TfrmPerkSatisListe& frmPerkSatisListe()
{
    // Allocated with new and never deleted, so no destructor runs during static teardown at exit.
    // The first call builds widgets and therefore needs a running QApplication.
    static TfrmPerkSatisListe* instance = new TfrmPerkSatisListe;
    return *instance;
}

// Both entries are lambdas, so registering the screens does not build the form; the first one
// called does. The line list registers itself through the last call.
void fnk_PerkListeleriKaydet(TEkranKaydi& k)
{
    k.frmPerkSatisListe.form = [] { return static_cast<QWidget*>(&frmPerkSatisListe()); };
    k.frmPerkSatisListe.cagri = [] { frmPerkSatisListe().fnk_ShowForm(); };
    fnk_PerkSatisHareketKaydet(k);
}

TfrmPerkSatisListe::TfrmPerkSatisListe(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmPerkSatisListe>())
{
    setObjectName(u"frmPerkSatisListe"_s);
    fnk_PerkSatisListeAlanlariKur(adoPerkSatisList);

    ui->setupUi(this);
    // Typing, a change of the ticked fields and the first show all go through this single-shot
    // timer. Each start begins the 200 ms again: keys released at 0, 100 and 180 ms give one
    // search at about 380 ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnYeniSatis->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // The menu helper returns the object whose events must be watched; its clicks are then handled
    // in eventFilter, which needs this registration.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { tmrArama->start(); }, fnk_FaturaAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->EdtAraBul->installEventFilter(this);
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmPerkSatisListe::fnk_AramaYap);
    connect(ui->btnYeniSatis, &QToolButton::clicked, this, &TfrmPerkSatisListe::btnYeniSatisClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmPerkSatisListe::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmPerkSatisListe::btnKayitSilClick);
    connect(ui->btnYazdir, &QToolButton::clicked, this, &TfrmPerkSatisListe::btnYazdirClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmPerkSatisListe::btnKapatClick);

    ui::DataGrid* grid = ui->DBGCxPerkSatisList;
    // The dataset is attached before the columns are set up, while it is still closed; rows arrive
    // with the first search.
    grid->setDataSet(&adoPerkSatisList);
    kolonlariKur();

    // The print designer is given the address of the member dataset, so the form has to outlive
    // that registration; the single instance does, as it is never deleted.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"PerkSatisList"_s, &adoPerkSatisList);
}

// Defined here because the unique_ptr's deleter needs the complete Ui type, which the header only
// forward-declares.
TfrmPerkSatisListe::~TfrmPerkSatisListe() = default;

void TfrmPerkSatisListe::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxPerkSatisList;
    // The column is added before the layout below, which names it as its first column. Its text is
    // worked out from the row's ISLEMKODU, so no such field is needed in the dataset.
    g->model()->addComputedColumn(kPerkSatisListeIslemTuru, [](const db::DatasetModel& m, int row, const QVariant&) {
        return QVariant(fnk_PerkIslemTuru(m.fieldValue(row, u"ISLEMKODU"_s)));
    });
    g->view()->setItemDelegate(new KalanOdemeRengi(g));
    // The first list gives field, caption and width for the leading columns; the second group
    // gives only captions for further fields, such as the remaining amount the delegate reads.
    fnk_KolonDuzeniKur(g,
        { { kPerkSatisListeIslemTuru, kPerkSatisListeIslemTuru, 95 }, { u"EVRAKNO"_s, u"FİŞ NO"_s, 120 },
            { u"TARIH"_s, u"TARİH"_s, 85 }, { u"UNVAN"_s, u"KASİYER ADI"_s, 230 },
            { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 110 }, { u"CALC_ODENENTUTAR"_s, u"ÖDENEN TUTAR"_s, 110 },
            { u"HSB_FAZLAODEME"_s, u"FAZLA ÖDEME"_s, 110 }, { u"PARABIRIMID"_s, u"PB"_s, 45 } },
        { { { u"HSB_KALANODEME"_s, u"KALAN ÖDEME"_s } }, fnk_BelgeTutarBasliklari(),
            { { u"EFTR_DURUM_YAP"_s, u"E-FATURA"_s }, { u"EFTR_DURUM_CODE"_s, u"E-DURUM"_s },
                { u"JNCR_CHKODUTXT"_s, u"CARİ KODU"_s }, { u"JNCR_UNVAN"_s, u"CARİ ÜNVAN"_s },
                { u"JNCR_TEL1"_s, u"CARİ TEL1"_s }, { u"JNCR_TCKIMLIK"_s, u"CARİ TC KİMLİK"_s } } });
    fnk_ToplamSatiriKur(g, { u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s });
}

void TfrmPerkSatisListe::fnk_ShowForm()
{
    show();
}

void TfrmPerkSatisListe::FormShow()
{
    ui::DataGrid* g = ui->DBGCxPerkSatisList;
    fnk_ListeBicimleriniKur(g, { u"TARIH"_s, u"VADETARIHI"_s, u"SILINDI_TARIHSAAT"_s, u"EFTR_DURUM_UPDATE"_s },
        tutarAlanlariPerkSatisListe());

    // The first show after an opening sets the dates, leaves the date box unticked and lets the
    // timer run the search. Later shows keep the user's criteria and reload at the current row.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        const TTarihAraligi t = fnk_GunOncesinden(30);
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->edtBaslaTarih->setDate(t.basla);
        ui->edtBitisTarih->setDate(t.bitis);
        tmrArama->start();
    } else {
        yenidenAc(aktifSatisId());
    }
    ui->EdtAraBul->setFocus();
}

void TfrmPerkSatisListe::closeEvent(QCloseEvent* event)
{
    // A search still waiting would otherwise run after the tab is closed. Raising the flag makes
    // the next show count as a new opening, since the instance itself lives on.
    tmrArama->stop();
    m_ilkGosterim = true;
    event->accept();
}

bool TfrmPerkSatisListe::eventFilter(QObject* watched, QEvent* event)
{
    // Key release is used because the edit already holds the typed character by then. The event is
    // not swallowed here, whereas a click taken by the field menu returns true and goes no
    // further.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

TBelgeListeArama TfrmPerkSatisListe::aramaSecenekleri() const
{
    TBelgeListeArama a;
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    // The connective comes from the item's data, not its visible caption, so the caption can
    // change without touching the search.
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.kayitTarihi = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmPerkSatisListe::fnk_AramaYap()
{
    // The button and the reload call this directly, so a pending timer is cancelled to avoid
    // running the same search twice.
    tmrArama->stop();
    const TBelgeListeArama a = aramaSecenekleri();
    TBelgeListeSorgu q;
    // The call also fills q, whose flag says whether the typed text became a condition of the
    // statement; the find panel needs it on the next line.
    fnk_PerkSatisListeAc(adoPerkSatisList, a, &q);
    fnk_BulPaneliniDevret(ui->DBGCxPerkSatisList, q.metinKosuluVar, a.metin);
}

// The callers treat 0 as no current sale and do nothing with it.
int TfrmPerkSatisListe::aktifSatisId() const
{
    return fnk_SatirDegeri(adoPerkSatisList, u"FATURAID"_s);
}

void TfrmPerkSatisListe::yenidenAc(int faturaId)
{
    // The reload runs the full search as its callback, so the current criteria apply again before
    // the row with this FATURAID is sought.
    fnk_SatirdaYenidenAc(adoPerkSatisList, u"FATURAID"_s, faturaId, [this] { fnk_AramaYap(); });
}

void TfrmPerkSatisListe::btnYeniSatisClick()
{
    // Permission is checked first, with 0 standing for a new sale, so a user without it is never
    // asked for a cashier. A cashier result of 0 also ends the command before any window opens.
    if (!EkranKaydi().frmPerkSatis.izinli(0) || fnk_KasiyerIste() == 0)
        return;
    PerakendeGirisleri().fnk_YeniSatisPenceresi(true);
}

void TfrmPerkSatisListe::btnDuzeltClick()
{
    const int id = aktifSatisId();
    if (id == 0 || !EkranKaydi().frmPerkSatis.izinli(id))
        return;
    // The point-of-sale window named "frmPerkSatis" is shown again (made when missing) and
    // reopens the sale; it refuses another cashier's sale itself.
    HareketEditorleri().frmPerkSatis(id);
}

void TfrmPerkSatisListe::btnKayitSilClick()
{
    const int id = aktifSatisId();
    if (id == 0)
        return;
    // The row's CARIID goes along with the sale's id. The list is read again only when the
    // deletion reports success, so a refusal leaves it untouched.
    if (fnk_PerkSatisListedenSil(id, fnk_SatirDegeri(adoPerkSatisList, u"CARIID"_s)))
        yenidenAc(id);
}

void TfrmPerkSatisListe::btnYazdirClick()
{
    if (!adoPerkSatisList.active())
        return;
    // The range is read once and captured by value, so the report callback does not depend on this
    // function's locals or on later changes to the date boxes.
    const TTarihAraligi aralik = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    fnk_ListeYazdir(this, { ui->DBGCxPerkSatisList }, fnk_PerkSatisListeSablonu(),
        [aralik](report::Report& r) { fnk_TarihFiltresiDegiskenleri(r, aralik); });
}
