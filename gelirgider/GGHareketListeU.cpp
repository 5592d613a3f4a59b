// The entries list's wiring: the filters feed the list's rules (GGHareketListeKurallari.h); the
// commands go through them to the entry and payment forms; print and close through the shared
// list helpers.
#include "gelirgider/GGHareketListeU.h"

#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "gelirgider/GelirGiderGiris.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "ui_GGHareketListeU.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

// The grids have different columns, so each side keeps its own layout file. closeEvent() saves the
// two grids one after the other, and with one shared name the second save would overwrite the
// first.
const QString kGiderLayout = u"gg-gghareket1.ini"_s;
const QString kGelirLayout = u"gg-gghareket2.ini"_s;

// Payment rows in green (money in) or red (money out) text.
class OdemeRengi : public ui::GridDelegate {
public:
    // Keeps the grid as well as handing its view to the base, because the colour of a cell depends
    // on other fields of its row, which are read through the grid.
    OdemeRengi(ui::DataGrid* g)
        : ui::GridDelegate(g->view())
        , m_grid(g)
    {
        setFocusFrameShown(false);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills the option first and the colour goes on top; in the other order the base
        // could put its own text colour back.
        ui::GridDelegate::initStyleOption(option, index);
        // Both codes are read by field name from the row, not from the cell being painted, so the
        // cells of a row get one colour and neither field needs a visible column.
        const auto renk = fnk_GGSatirRengi(m_grid->value(index.row(), u"ISLEMKODU"_s).toInt(),
            m_grid->value(index.row(), u"ODEMEKODU"_s).toInt());
        if (renk == TGGSatirRengi::Yok)
            return;
        // Yok has already returned above, so a result other than Yesil is painted red here.
        ui::setCellTextColor(
            option, renk == TGGSatirRengi::Yesil ? QColor(0x1a, 0x7f, 0x37) : QColor(0xc8, 0x1e, 0x1e));
    }

private:
    ui::DataGrid* m_grid;
};

} // namespace

TfrmGG_Giderler& frmGG_Giderler()
{
    // Held through a pointer that is not deleted, so no static destructor tears the widget down at
    // exit, after the application object is gone.
    static TfrmGG_Giderler* instance = new TfrmGG_Giderler;
    return *instance;
}

void fnk_GGGiderlerKaydet(TEkranKaydi& k)
{
    // The registry gets lambdas rather than the form itself, so registering does not build the
    // window; the first call of either lambda does. The 0 that fnk_ShowForm() returns is dropped.
    k.frmGG_Giderler.form = [] { return static_cast<QWidget*>(&frmGG_Giderler()); };
    k.frmGG_Giderler.cagri = [](int islemKodu) { frmGG_Giderler().fnk_ShowForm(islemKodu); };
}

TfrmGG_Giderler::TfrmGG_Giderler(QWidget* parent)
    : TGGIkiYanliListe(parent)
    , ui(std::make_unique<Ui::TfrmGG_Giderler>())
{
    // The data set gets its fields before the grids are attached to it further down, so the
    // columns find their fields by name.
    fnk_GGHareketAlanlariKur(AdoGGHareket);
    ui->setupUi(this);
    setObjectName(u"frmGG_Giderler"_s);
    // Has to follow setupUi(), which creates the widgets whose pointers are copied here, and come
    // before the first grdGider() or grdGelir(), which return null until then.
    yanlariKur({ ui->grdGider, ui->grdGelir, ui->cbIslemTuru, ui->btnYazdir, kGiderLayout, kGelirLayout });

    ui->btnListele->setIcon(fnk_Ikon(this, u"edit-find"_s, QStyle::SP_FileDialogContentsView));
    ui->btnYeniEkle->setIcon(fnk_Ikon(this, u"document-new"_s, QStyle::SP_FileIcon));
    ui->btnOdemeYap->setIcon(fnk_Ikon(this, u"wallet-open"_s, QStyle::SP_DialogApplyButton));
    fnk_DugmeIkonlari(this,
        { { ui->btnDuzelt, TDugmeIkonu::Duzelt }, { ui->btnSil, TDugmeIkonu::Sil },
            { ui->btnYazdir, TDugmeIkonu::Yazdir }, { ui->btnKapat, TDugmeIkonu::Kapat } });
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);
    // The box is hidden but still holds the side: fnk_ShowForm() sets its index and islemKodu()
    // reads it for the search and the commands.
    ui->cbIslemTuru->setVisible(false);

    // Gives each side four templates. For i = 2 the income menu gets "2. Gelir Hareketleri", which
    // prints gelirgider\gghareket-gelirler2.fr3. The number is captured by value because the
    // action fires long after the loop has ended.
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        connect(popGelir->addAction(n + u". Gelir Hareketleri"_s), &QAction::triggered, this,
            [this, n] { fnk_Yazdir(u"gelirgider\\gghareket-gelirler"_s + n + u".fr3"_s); });
        connect(popGider->addAction(n + u". Gider Hareketleri"_s), &QAction::triggered, this,
            [this, n] { fnk_Yazdir(u"gelirgider\\gghareket-giderler"_s + n + u".fr3"_s); });
    }

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmGG_Giderler::btnListeleClick);
    connect(ui->btnYeniEkle, &QToolButton::clicked, this, &TfrmGG_Giderler::btnYeniEkleClick);
    connect(ui->btnOdemeYap, &QToolButton::clicked, this, &TfrmGG_Giderler::btnOdemeYapClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmGG_Giderler::btnDuzeltClick);
    connect(ui->btnSil, &QToolButton::clicked, this, &TfrmGG_Giderler::btnSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmGG_Giderler::btnKapatClick);
    // A double click takes the same path as the edit button, in both grids.
    for (ui::DataGrid* g : { grdGider(), grdGelir() })
        connect(g, &ui::DataGrid::rowDoubleClicked, this, &TfrmGG_Giderler::btnDuzeltClick);

    // Both grids sit on the one data set, so a search refills the hidden grid too; a change to the
    // rows or the cursor of AdoGGHareket concerns both.
    grdGider()->setDataSet(&AdoGGHareket);
    grdGelir()->setDataSet(&AdoGGHareket);
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"ggislem_hareketler"_s, &AdoGGHareket);
}

TfrmGG_Giderler::~TfrmGG_Giderler() = default;

void TfrmGG_Giderler::kolonlariKur()
{
    // The two sides use the amount fields in opposite ways. On the expense side ALACAK is the
    // expense and BORC the payment; in the income grid below, BORC is the income and ALACAK the
    // payment. Copying a column from one grid to the other needs its caption swapped too.
    fnk_GridKolonlariniKur(grdGider(),
        { { u"HSB_Durum"_s, u"DURUM"_s, 100 }, { u"HSB_IslemTuru"_s, u"İŞLEM TÜRÜ"_s, 110 },
            { u"EVRAKNO"_s, u"EVRAK NO"_s, 90 }, { u"TARIH"_s, u"KAYIT T."_s, 90 },
            { u"STOKADI"_s, u"GİDER ADI"_s, 170 }, { u"ACIKLAMA"_s, u"  AÇIKLAMA"_s, 200 },
            { u"ALACAK"_s, u"GİDER T."_s, 95 }, { u"BORC"_s, u"ÖDEME T."_s, 95 },
            { u"ODEMETARIHI"_s, u"ÖDEME T."_s, 90 }, { u"PARABIRIMID"_s, u"PB"_s, 45 },
            { u"KASABANKAADI"_s, u"ODEME YERİ "_s, 130 }, { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s },
            { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s }, { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s },
            { u"HSB_GGOdenenTutar"_s, u"GİDER İÇİN YAPILAN ÖDEME"_s, 120 } });
    fnk_GridKolonlariniKur(grdGelir(),
        { { u"HSB_Durum"_s, u"DURUM"_s, 100 }, { u"HSB_IslemTuru"_s, u"İŞLEM KODU"_s, 110 },
            { u"EVRAKNO"_s, u"EVRAK NO"_s, 90 }, { u"TARIH"_s, u"TARİH"_s, 90 }, { u"STOKADI"_s, u"GELİR ADI"_s, 170 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 200 }, { u"BORC"_s, u"GELİR T."_s, 95 },
            { u"ALACAK"_s, u"ÖDEME TUTARI"_s, 95 }, { u"HSB_GGOdenenTutar"_s, u"GELİR İÇİN YAPILAN ÖDEME"_s, 120 },
            { u"PARABIRIMID"_s, u"PB"_s, 45 }, { u"ODEMETARIHI"_s, u"ÖDEME TARİHİ"_s, 90 },
            { u"KASABANKAADI"_s, u"KASA BANKA ADI"_s, 130 }, { u"OZELKOD1"_s, u"ÖZEL KOD 1"_s },
            { u"OZELKOD2"_s, u"ÖZEL KOD 2"_s }, { u"OZELKOD3"_s, u"ÖZEL KOD 3"_s } });
    // Hidden, but offered when the user customises the expense grid.
    grdGider()->setColumnCaption(u"UNVAN"_s, u"CARİ UNVAN"_s);
    grdGider()->setColumnCaption(u"VADETARIHI"_s, u"Son Odeme T."_s);
    for (ui::DataGrid* g : { grdGider(), grdGelir() }) {
        // Nothing is typed into the grids; entries change through the commands, which then read
        // the list again.
        g->setEditMode(ui::GridEditMode::ReadOnly);
        g->view()->setItemDelegate(new OdemeRengi(g));
    }
}

// The order matters: the side box and the dates are set before btnListeleClick(), because the
// search reads them from the controls. Searching earlier would list the side and range of the
// previous show. A nonzero code counts as expenses.
int TfrmGG_Giderler::fnk_ShowForm(int islemKodu)
{
    const bool gider = islemKodu != 0;
    yaniGoster(gider);
    ui->cbIslemTuru->setCurrentIndex(gider ? 1 : 0);
    layoutlariYukle({ u"BORC"_s, u"ALACAK"_s, u"TUTAR"_s, u"HSB_GGOdenenTutar"_s });
    const TTarihAraligi t = fnk_GGHareketTarihAraligi();
    // The boxes get the default range but the group stays unticked, so the first search of each
    // show runs without a date filter; ticking the group applies the dates already there.
    ui->grpTarih->setChecked(false);
    ui->edtBaslaTarih->setDate(t.basla);
    ui->edtBitisTarih->setDate(t.bitis);
    // The result is not used: when the reading fails, the user gets the message and the tab still
    // opens, with its titles set.
    btnListeleClick();
    ui->lblBaslik->setText(gider ? u"İŞLETME GİDER (MASRAF) GİRİŞLERİ"_s : u"İŞLETME GELİR GİRİŞLERİ"_s);
    setWindowTitle(gider ? u"Gider Girişleri"_s : u"Gelir Girişleri"_s);
    sekmeyiGoster();
    return 0;
}

TGGHareketArama TfrmGG_Giderler::aramaSecenekleri() const
{
    TGGHareketArama a;
    a.islemKodu = islemKodu();
    a.sonucSayisi = ui->edtSonucSayisi->value();
    a.tarih = { ui->grpTarih->isChecked(), ui->edtBaslaTarih->date(), ui->edtBitisTarih->date() };
    // The range counts only when it is ticked and both dates are valid. Ticked with a valid start
    // and an invalid end, filtre becomes false and the search runs without a date filter.
    a.tarih.filtre = a.tarih.filtre && a.tarih.basla.isValid() && a.tarih.bitis.isValid();
    a.odemelerDahil = ui->cbOdemeleriGoster->isChecked();
    a.odenmemisler = ui->cbOdenmemisler->isChecked();
    return a;
}

// The search behind the list button, fnk_ShowForm() and the commands, so they share one set of
// filters and one error message.
bool TfrmGG_Giderler::btnListeleClick()
{
    bool tamam;
    {
        // The inner block ends the wait cursor before the message below can open; otherwise the
        // user would face a dialog under a busy cursor.
        const BekleImleci bekle;
        tamam = fnk_GGHareketAc(AdoGGHareket, aramaSecenekleri());
    }
    if (!tamam)
        Dialogs::message(fnk_GGHareketListeHatasi());
    return tamam;
}

void TfrmGG_Giderler::yenidenOku(int id)
{
    // The search goes in as a callback, so the list is reopened with the filters the controls hold
    // now. A row that no longer matches them, such as an entry just paid while unpaid ones are
    // asked for, may be gone from the result.
    fnk_SatirdaYenidenAc(AdoGGHareket, u"CARIHAREKETID"_s, id, [this] { btnListeleClick(); });
}

void TfrmGG_Giderler::btnYeniEkleClick()
{
    // The row's id is taken before the entry form opens, since the search afterwards replaces the
    // rows. Here the list is read again whatever the outcome of the form, unlike paying and
    // editing, which wait for a true result.
    const int id = fnk_SatirDegeri(AdoGGHareket, u"CARIHAREKETID"_s);
    GelirGiderGirisleri().fnk_GelGidEKLE(islemKodu(), 0, 0, 0);
    yenidenOku(id);
}

void TfrmGG_Giderler::btnOdemeYapClick()
{
    const int id = fnk_SatirDegeri(AdoGGHareket, u"CARIHAREKETID"_s);
    // A false result, such as a payment that was not made, leaves the list and its cursor as they
    // are.
    if (fnk_GGOdemeYap(fnk_GGSatir(AdoGGHareket), islemKodu()))
        yenidenOku(id);
}

void TfrmGG_Giderler::btnDuzeltClick()
{
    const int id = fnk_SatirDegeri(AdoGGHareket, u"CARIHAREKETID"_s);
    if (fnk_GGDuzelt(fnk_GGSatir(AdoGGHareket)))
        yenidenOku(id);
}

void TfrmGG_Giderler::btnSilClick()
{
    // The deleted row's id is of no use as a place to return to, so the plain search runs instead
    // of yenidenOku().
    if (fnk_GGKayitSil(fnk_GGSatir(AdoGGHareket)))
        btnListeleClick();
}

void TfrmGG_Giderler::fnk_Yazdir(const QString& sablon)
{
    // Supplies the flag alone, already false when one of the dates is invalid; the dates
    // themselves are read from the boxes below.
    const TTarihAraligi t = aramaSecenekleri().tarih;
    // The range's dates are printed whether or not it is ticked.
    const TTarihAraligi yazilan { t.filtre, ui->edtBaslaTarih->date(), ui->edtBitisTarih->date() };
    // The range is captured by value, so the report variables do not depend on locals of this
    // method or on later changes to the boxes.
    yazdir(sablon, [yazilan](report::Report& r) { fnk_TarihAraligiDegiskenleri(r, yazilan); });
}
