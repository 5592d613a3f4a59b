// The recipe editor: see ReceteEkleDuzeltU.h. The rules are in stok/uretim/ReceteKurallari.h.
#include "stok/uretim/ReceteEkleDuzeltU.h"

#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ModalGoster.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "platform/ui/GridColumnEditor.h"
#include "stok/StokKartGiris.h"
#include "stok/uretim/ReceteKurallari.h"
#include "ui_ReceteEkleDuzeltU.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace {

// Edits one recipe header and its components through AdoBaslik and AdoKalemler, which
// fnk_ReceteEKLE or fnk_ReceteDUZELT opens before goster shows the dialog. Adding or changing a
// component goes through baslikKaydet first, because a component stores the header's id and
// receteId() gives 0 until the header is posted. The cost is summed from stored rows, so component
// amounts count only once posted. yaziliyor tells whether a row holds unposted typing;
// baslikKaydet and btnStokKartGuncelleClick ask it before reopening a dataset, since reopening
// would discard that typing.
bool yaziliyor(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Insert || r.state() == db::RowSet::State::Edit;
}

} // namespace

TFrmUrunReceteOlustur& FrmUrunReceteOlustur()
{
    // One dialog serves every call, so whatever an earlier show left in the datasets has to be
    // cleared by the method that opens the next recipe.
    static TFrmUrunReceteOlustur* instance = new TFrmUrunReceteOlustur;
    return *instance;
}

TFrmUrunReceteOlustur::TFrmUrunReceteOlustur(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmUrunReceteOlustur>())
{
    // Fields and handlers must be in place before the binder and the grid refer to fields by name.
    // The header gets its own rules; fnk_ReceteKalemAlanlariKur brings the components' rules along
    // with their fields.
    fnk_ReceteAlanlariKur(AdoBaslik);
    fnk_ReceteBaslikKurallariniKur(AdoBaslik);
    fnk_ReceteKalemAlanlariKur(AdoKalemler);
    ui->setupUi(this);
    setObjectName(u"FrmUrunReceteOlustur"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&AdoBaslik, this);
    m_binder->bind(ui->edtReceteKodu, u"RECETEKODUTXT"_s);
    m_binder->bind(ui->edtReceteAdi, u"RECETEADI"_s);
    m_binder->bind(ui->edtStokAdi, u"STOKADI"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->edtMiktar, u"MIKTAR"_s);
    m_binder->bind(ui->edtBirim, u"STOKBIRIM"_s);
    ui->edtMiktar->setDisplayFormat(Ayarlar().EdtSayiFormatMiktar);
    // The combo is not bound through m_binder, so it is written here and shown by islemKoduGoster.
    // activated fires only on a user's choice, so the setCurrentIndex there does not write back
    // into the row.
    connect(ui->cbIslemKodu, &QComboBox::activated, this, [this](int i) {
        if (!AdoBaslik.active())
            return;
        veriseti::duzenle(AdoBaslik);
        AdoBaslik.fieldByName(u"ISLEMKODU"_s)->setValue(i);
    });
    // dataReset covers a reopened header and fieldChanged a single new value; together they keep
    // the combo in step with the row.
    connect(&AdoBaslik, &db::RowSet::dataReset, this, [this] { islemKoduGoster(); });
    connect(&AdoBaslik, &db::RowSet::fieldChanged, this, [this] { islemKoduGoster(); });
    AdoBaslik.afterPost = [this](db::RowSet&) { maliyetGoster(); };
    AdoKalemler.afterPost = [this](db::RowSet&) { maliyetGoster(); };

    for (auto [b, ikon, yedek] : { std::tuple { ui->btnStokEkle, u"list-add"_s, QStyle::SP_FileDialogNewFolder },
             std::tuple { ui->btnStokDegistir, u"document-edit"_s, QStyle::SP_FileDialogDetailedView },
             std::tuple { ui->btnHareketKaydet, u"document-save"_s, QStyle::SP_DialogSaveButton },
             std::tuple { ui->btnSil, u"edit-delete"_s, QStyle::SP_TrashIcon },
             std::tuple { ui->btnKapat, u"window-close"_s, QStyle::SP_DialogCloseButton } })
        b->setIcon(fnk_Ikon(this, ikon, yedek));

    auto* islemTuru = new ui::ComboColumnEditor;
    islemTuru->setItems({ { u" Stok Çıkar- Üretimde Kullanılır"_s, 0 }, { u"Stok Eklenir - Üretilir"_s, 1 } });
    // m_islemTuru owns the editor; the grid is given a plain pointer further down.
    m_islemTuru.reset(islemTuru);
    ui::DataGrid* g = ui->grdKalemler;
    g->setDataSet(&AdoKalemler);
    fnk_GridKolonlariniKur(g,
        { { u"ISLEMKODU"_s, u"ÜRETİM İŞLEM TÜRÜ"_s, 200 }, { u"STOKADI"_s, u"STOK ADI"_s, 240 },
            { u"MIKTAR"_s, u"Miktar"_s, 80 }, { u"STOKBIRIM"_s, u"BR"_s, 60 }, { u"BFIYAT"_s, u"BFiyat"_s, 90 },
            { u"HSBNetTutar"_s, u"NET TUTAR"_s, 100 }, { u"KDVORAN"_s, u"KDV %"_s, 60 },
            { u"KDVDAHIL"_s, u"KDV Dahil"_s, 70 }, { u"HSBKDVTutar"_s, u"KDV T."_s, 90 } });
    g->setColumnEditor(u"ISLEMKODU"_s, m_islemTuru.get());
    // The name and unit come from the picked stock card and the two HSB columns are calculated, so
    // none of them is typed. Quantity, price and the VAT columns stay open because the calculation
    // starts from them.
    for (const QString& alan : { u"STOKADI"_s, u"STOKBIRIM"_s, u"HSBNetTutar"_s, u"HSBKDVTutar"_s })
        g->setColumnReadOnly(alan, true);
    g->setColumnDisplayFormat(u"MIKTAR"_s, Ayarlar().EdtSayiFormatMiktar);
    for (const QString& alan : { u"BFIYAT"_s, u"HSBNetTutar"_s, u"HSBKDVTutar"_s })
        g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    g->setFooterVisible(true);
    for (const QString& alan : { u"HSBNetTutar"_s, u"HSBKDVTutar"_s, u"BFIYAT"_s })
        g->setFooterSummary(alan, ui::FooterSummary::Sum, Ayarlar().EdtSayiFormatTutar);
    TFonk::CxDuzenleme(g, itSadeceDuzelt);
    g->view()->horizontalHeader()->setStretchLastSection(true);

    connect(ui->btnStokSec, &QPushButton::clicked, this, &TFrmUrunReceteOlustur::btnStokSecClick);
    connect(ui->btnStokKartGuncelle, &QPushButton::clicked, this, &TFrmUrunReceteOlustur::btnStokKartGuncelleClick);
    // The stock card belongs to the stock area.
    ekran::dugmeyiBagla(this, ui->btnStokKartGuncelle, 303);
    connect(ui->btnStokEkle, &QToolButton::clicked, this, &TFrmUrunReceteOlustur::btnStokEkleClick);
    connect(ui->btnStokDegistir, &QToolButton::clicked, this, &TFrmUrunReceteOlustur::btnStokDegistirClick);
    connect(ui->btnHareketKaydet, &QToolButton::clicked, this, &TFrmUrunReceteOlustur::btnHareketKaydetClick);
    connect(ui->btnSil, &QToolButton::clicked, this, &TFrmUrunReceteOlustur::btnSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TFrmUrunReceteOlustur::btnKapatClick);
    // Tied to rejected rather than to the close button, because QDialog also turns Esc into
    // reject(). Both ways out drop the unposted rows.
    connect(this, &QDialog::rejected, this, [this] {
        AdoKalemler.cancel();
        AdoBaslik.cancel();
    });
}

// Defined here because the unique_ptr members need the complete Ui and ColumnEditor types to
// delete them, and the header only declares those.
TFrmUrunReceteOlustur::~TFrmUrunReceteOlustur() = default;

int TFrmUrunReceteOlustur::fnk_ReceteEKLE()
{
    AdoKalemler.cancel();
    // Id 0 opens an empty header, and fnk_ReceteYeni then appends the new row to it. The
    // components are opened with 0 as well, which matches none, so the grid starts empty.
    fnk_ReceteBaslikAc(AdoBaslik, 0);
    fnk_ReceteYeni(AdoBaslik);
    fnk_ReceteKalemleriAc(AdoKalemler, 0);
    return goster();
}

int TFrmUrunReceteOlustur::fnk_ReceteDUZELT(int vReceteID)
{
    AdoKalemler.cancel();
    fnk_ReceteBaslikAc(AdoBaslik, vReceteID);
    // Uses receteId() and not vReceteID: when the recipe is missing or deleted the header is
    // empty, the id becomes 0, and no components of a deleted recipe appear.
    fnk_ReceteKalemleriAc(AdoKalemler, receteId());
    return goster();
}

int TFrmUrunReceteOlustur::goster()
{
    // Nothing has been posted since the rows were opened, so the labels still show the previous
    // recipe until they are refreshed here.
    maliyetGoster();
    islemKoduGoster();
    ui->edtReceteAdi->setFocus();
    fnk_ModalGoster(*this, pencereGoster);
    return 0;
}

int TFrmUrunReceteOlustur::receteId() const
{
    // A header in Insert counts as 0 because it has no stored id yet; one in Edit keeps its id.
    // Callers use 0 to mean that no components can belong to it.
    return AdoBaslik.active() && !AdoBaslik.isEmpty() && AdoBaslik.state() != db::RowSet::State::Insert
        ? AdoBaslik.fieldByName(u"RECETEID"_s)->asInteger()
        : 0;
}

void TFrmUrunReceteOlustur::maliyetGoster()
{
    const int id = receteId();
    // Without a stored header no query runs and both costs show the defaults. Otherwise the batch
    // size is the header's present value, while the total comes from the stored components.
    const TReceteMaliyet m
        = id == 0 ? TReceteMaliyet {} : fnk_ReceteMaliyeti(id, AdoBaslik.fieldByName(u"MIKTAR"_s)->asFloat());
    ui->lblToplamMaliyet->setText(formatFloat(Ayarlar().EdtSayiFormatTutar, m.toplam));
    ui->lblBirimMaliyet->setText(formatFloat(Ayarlar().EdtSayiFormatTutar, m.birim));
}

QString TFrmUrunReceteOlustur::toplamMaliyetMetni() const
{
    return ui->lblToplamMaliyet->text();
}

QString TFrmUrunReceteOlustur::birimMaliyetMetni() const
{
    return ui->lblBirimMaliyet->text();
}

void TFrmUrunReceteOlustur::islemKoduGoster()
{
    // The Insert state is tested separately so that a new header counts as a row even if the
    // dataset reports itself empty. Without a row the field is not read and index 1 is shown; any
    // code other than 0 also shows as 1.
    const bool var = AdoBaslik.active() && (!AdoBaslik.isEmpty() || AdoBaslik.state() == db::RowSet::State::Insert);
    ui->cbIslemKodu->setCurrentIndex(var && AdoBaslik.fieldByName(u"ISLEMKODU"_s)->asInteger() == 0 ? 0 : 1);
}

bool TFrmUrunReceteOlustur::baslikKaydet()
{
    if (!fnk_KutularGecerli(this))
        return false;
    // Must be read before the post, which ends the Insert state.
    const bool yeni = AdoBaslik.state() == db::RowSet::State::Insert;
    // Succeeds without posting when the header has no pending changes, so the component commands
    // can call this method each time.
    if (!fnk_ReceteBaslikKaydet(AdoBaslik))
        return false;
    // The components of a header written just now point at its new id.
    if (yeni && !yaziliyor(AdoKalemler))
        fnk_ReceteKalemleriAc(AdoKalemler, receteId());
    return true;
}

bool TFrmUrunReceteOlustur::urunVar()
{
    if (AdoBaslik.active() && AdoBaslik.fieldByName(u"STOKID"_s)->asInteger() != 0)
        return true;
    Dialogs::message(u"Reçete için bir stok belirleyin."_s);
    return false;
}

void TFrmUrunReceteOlustur::btnStokSecClick()
{
    if (!AdoBaslik.active() || (AdoBaslik.isEmpty() && AdoBaslik.state() != db::RowSet::State::Insert))
        return;
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    fnk_ReceteUrunuKoy(AdoBaslik, s.satir);
    // Posting right after the pick gives a new recipe its id, which components need. If the post
    // is refused, the picked product stays in the row being edited.
    baslikKaydet();
}

void TFrmUrunReceteOlustur::btnStokKartGuncelleClick()
{
    const int stokId = AdoBaslik.active() ? AdoBaslik.fieldByName(u"STOKID"_s)->asInteger() : 0;
    if (stokId == 0) {
        Dialogs::error(u"Stok Seçilmemiş"_s);
        return;
    }
    // The permission is asked for at the click, with the very card and mode that are about to be
    // opened.
    if (!EkranKaydi().frmStokEkleDuzelt.izinli(stokId, faitDuzelt))
        return;
    StokKartGirisleri().fnk_ShowForm(stokId, faitDuzelt);
    // The card's save rewrote its name and unit on the recipe rows.
    if (!yaziliyor(AdoBaslik) && !yaziliyor(AdoKalemler)) {
        // Taken before the header is reopened, so both datasets are read for the same recipe. A
        // header still in Insert does not get here, so it is not replaced by an empty one.
        const int id = receteId();
        fnk_ReceteBaslikAc(AdoBaslik, id);
        fnk_ReceteKalemleriAc(AdoKalemler, id);
    }
}

void TFrmUrunReceteOlustur::btnStokEkleClick()
{
    // The order matters: the product is checked, then the header is posted for its id, then a
    // component still being typed is posted. Only then does the picker open, so a failure in any
    // of them stops before a card is chosen.
    if (!urunVar() || !baslikKaydet())
        return;
    if (yaziliyor(AdoKalemler) && !fnk_ReceteKalemKaydet(AdoKalemler))
        return;
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    // The new component is left unposted for its quantity and price to be typed; the cost changes
    // when it is posted.
    fnk_ReceteKalemiEkle(AdoKalemler, receteId(), s.satir);
    ui->grdKalemler->view()->setFocus();
}

void TFrmUrunReceteOlustur::btnStokDegistirClick()
{
    if (!urunVar() || !baslikKaydet())
        return;
    // Unlike in btnStokEkleClick, a component being typed is not posted first, because the picked
    // card goes into that same row. An inserted row counts as one to change even before it is
    // stored.
    if (!AdoKalemler.active() || (AdoKalemler.isEmpty() && AdoKalemler.state() != db::RowSet::State::Insert)) {
        Dialogs::message(u"Düzeltilecek Recete HAreketi Bulunamadı"_s);
        return;
    }
    const TStokSecim s = StokKartGirisleri().fnk_StokSEC(false);
    if (!s.cbSecimOK)
        return;
    // Replaces the price and VAT values along with the stock, and keeps the quantity.
    fnk_ReceteKalemStokDegistir(AdoKalemler, s.satir);
}

void TFrmUrunReceteOlustur::btnHareketKaydetClick()
{
    if (!AdoBaslik.active())
        return;
    // Returns the first problem as text, or an empty string. It is checked before anything is
    // posted, so a refused header also holds back the component.
    const QString hata = fnk_ReceteKaydetKontrol(AdoBaslik);
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    if (baslikKaydet() && yaziliyor(AdoKalemler))
        fnk_ReceteKalemKaydet(AdoKalemler);
}

void TFrmUrunReceteOlustur::btnSilClick()
{
    // Deleting posts nothing, so afterPost does not run and the cost has to be refreshed here.
    // False also covers a declined question, where the cost is unchanged.
    if (fnk_ReceteKalemiSil(AdoKalemler, receteId()))
        maliyetGoster();
}

void TFrmUrunReceteOlustur::btnKapatClick()
{
    reject();
}

void TFrmUrunReceteOlustur::keyPressEvent(QKeyEvent* event)
{
    // F6 and F8 are used up here. Other keys must reach QDialog, whose handling of Esc closes the
    // dialog.
    if (event->key() == Qt::Key_F6) {
        btnStokSecClick();
        return;
    }
    if (event->key() == Qt::Key_F8) {
        btnSilClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
