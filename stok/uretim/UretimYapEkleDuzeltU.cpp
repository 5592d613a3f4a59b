// The production run window: see UretimYapEkleDuzeltU.h. The rules are in stok/uretim/UretimKurallari.h.
#include "stok/uretim/UretimYapEkleDuzeltU.h"

#include "core/ProgramAyarlari.h"
#include "core/data/VeriSeti.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/ModalGoster.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/StokHareketKolonlari.h"
#include "stok/StokProfil.h"
#include "stok/depo/DepoKurallari.h"
#include "stok/uretim/ReceteEkleDuzeltU.h"
#include "stok/uretim/UReceteSECu.h"
#include "stok/uretim/UretimKurallari.h"
#include "ui_UretimYapEkleDuzeltU.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

TFrmUretEkleDuzelt& FrmUretEkleDuzelt()
{
    // Nothing here deletes the instance, so it still holds the last run when it is opened again.
    // That is why fnk_UretimEKLE and fnk_UretimDUZELT both refill the warehouses and reload the
    // run before showing.
    static TFrmUretEkleDuzelt* instance = new TFrmUretEkleDuzelt;
    return *instance;
}

TFrmUretEkleDuzelt::TFrmUretEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmUretEkleDuzelt>())
{
    // Both datasets get their fields before the binder and the grid are attached to them below.
    fnk_UretimAlanlariKur(AdoUretim);
    fnk_UretimHareketAlanlariKur(AdoHareketler);
    ui->setupUi(this);
    setObjectName(u"FrmUretEkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    fnk_TarihKutusuGenisligi(ui->edtTarih);

    // The binder is a child of the dialog, so Qt deletes it. The warehouse combo is left out of
    // the bindings because one choice carries an id and a name; depoSec writes it and the
    // dataReset handler shows it.
    m_binder = new ui::FieldBinder(&AdoUretim, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtRecete, u"RECETEADI"_s);
    m_binder->bind(ui->edtUrunAdi, u"STOKADI"_s);
    m_binder->bind(ui->edtMiktar, u"MIKTAR"_s);
    m_binder->bind(ui->edtBirim, u"STOKBIRIM"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    ui->edtMiktar->setDisplayFormat(Ayarlar().EdtSayiFormatMiktar);
    // The activated signal comes from a user's choice, not from setCurrentIndex. With
    // currentIndexChanged, merely showing a run would call depoSec and write to its row.
    connect(ui->cbDepo, &QComboBox::activated, this, &TFrmUretEkleDuzelt::depoSec);
    // Keeps the combo in step with the loaded run. findData gives -1 for an id that is not listed,
    // which leaves the combo blank: with warehouses 1 and 2 listed, a run of warehouse 3 shows no
    // choice while its row still holds 3.
    connect(&AdoUretim, &db::RowSet::dataReset, this, [this] {
        const int depoId
            = AdoUretim.active() && !AdoUretim.isEmpty() ? AdoUretim.fieldByName(u"DEPOID"_s)->asInteger() : 0;
        ui->cbDepo->setCurrentIndex(ui->cbDepo->findData(depoId));
    });

    for (auto [b, ikon, yedek] : { std::tuple { ui->btnKaydet, u"document-save"_s, QStyle::SP_DialogSaveButton },
             std::tuple { ui->btnUretimYap, u"system-run"_s, QStyle::SP_MediaPlay },
             std::tuple { ui->btnYenile, u"view-refresh"_s, QStyle::SP_BrowserReload },
             std::tuple { ui->btnKapat, u"window-close"_s, QStyle::SP_DialogCloseButton } })
        b->setIcon(fnk_Ikon(this, ikon, yedek));

    ui::DataGrid* g = ui->grdHareketler;
    g->setDataSet(&AdoHareketler);
    // Code 0 is stock used up by the run and another value is stock produced. An empty code
    // converts to 0 and so reads as used.
    fnk_MetinKolonuEkle(g, u"İŞLEM TÜRÜ"_s, [](const db::DatasetModel& m, int row) -> QVariant {
        return m.fieldValue(row, u"ISLEMKODU"_s).toInt() == 0 ? u"Çıkış - Üretimde Kullanıldı"_s
                                                              : u"Giriş - Üretildi"_s;
    });
    fnk_StokHareketKolonlariniKur(g,
        { { u"İŞLEM TÜRÜ"_s, u"İŞLEM TÜRÜ"_s, 175 }, { u"STOKADI"_s, u"STOK ADI"_s, 170 },
            { u"CALC_GIRENSTOKMIK"_s, u"GİREN MİK."_s, 80 }, { u"CALC_CIKANSTOKMIK"_s, u"ÇIKAN MİK"_s, 80 },
            { u"STOKBIRIM"_s, u"BİRİM"_s, 55 }, { u"BFIYAT"_s, u"B.FİYAT"_s, 75 },
            { u"HSB_AraToplam_KDVHaric"_s, u"ARA TOP."_s, 80 }, { u"HSB_TopFiyat_KDVDahil"_s, u"TOP FİYAT"_s, 80 },
            { u"KDVORAN"_s, u"KDV %"_s, 50 }, { u"HSB_KDVTutar"_s, u"KDV Tutar"_s, 75 },
            { u"KDVDAHIL"_s, u"KDV Dahil"_s, 65 }, { u"BARKOD"_s, u"Barkod"_s, 90 },
            { u"STOKKODUTXT"_s, u"STOK KODU"_s, 80 } });
    for (const QString& alan : { u"CALC_GIRENSTOKMIK"_s, u"CALC_CIKANSTOKMIK"_s })
        g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatMiktar);
    for (const QString& alan :
        { u"BFIYAT"_s, u"HSB_AraToplam_KDVHaric"_s, u"HSB_TopFiyat_KDVDahil"_s, u"HSB_KDVTutar"_s })
        g->setColumnDisplayFormat(alan, Ayarlar().EdtSayiFormatTutar);
    g->setFooterVisible(true);
    g->setFooterSummary(u"BFIYAT"_s, ui::FooterSummary::Sum, Ayarlar().EdtSayiFormatTutar);
    g->setFooterSummary(u"HSB_TopFiyat_KDVDahil"_s, ui::FooterSummary::Sum, Ayarlar().EdtSayiFormatTutar);
    for (const QString& alan : { u"CALC_GIRENSTOKMIK"_s, u"CALC_CIKANSTOKMIK"_s })
        g->setFooterSummary(alan, ui::FooterSummary::Sum, Ayarlar().EdtSayiFormatMiktar);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->horizontalHeader()->setStretchLastSection(true);

    connect(ui->btnOtoKod, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::btnOtoKodClick);
    connect(ui->btnReceteSec, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::btnReceteSecClick);
    connect(ui->btnReceteDuzelt, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::btnReceteDuzeltClick);
    connect(ui->btnStokProfil, &QPushButton::clicked, this, &TFrmUretEkleDuzelt::btnStokProfilClick);
    connect(ui->btnKaydet, &QToolButton::clicked, this, &TFrmUretEkleDuzelt::btnKaydetClick);
    connect(ui->btnUretimYap, &QToolButton::clicked, this, &TFrmUretEkleDuzelt::btnUretimYapClick);
    connect(ui->btnYenile, &QToolButton::clicked, this, &TFrmUretEkleDuzelt::btnYenileClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &QDialog::reject);
    // Closing by the button or by Esc ends in rejected, which drops an unsaved edit. As the
    // instance is kept, the edit would otherwise still be pending in AdoUretim after the window is
    // gone.
    connect(this, &QDialog::rejected, this, [this] { AdoUretim.cancel(); });
}

// Defaulted where the Ui type is complete, as the unique_ptr needs for deletion.
TFrmUretEkleDuzelt::~TFrmUretEkleDuzelt() = default;

void TFrmUretEkleDuzelt::depolariDoldur()
{
    // Cleared first because the kept window is filled again at each opening. The id goes in as
    // item data, which findData and depoSec rely on.
    ui->cbDepo->clear();
    for (const TDepoBilgisi& d : fnk_CanliDepolar())
        ui->cbDepo->addItem(d.depoAdi, d.depoId);
}

int TFrmUretEkleDuzelt::fnk_UretimEKLE(int /*vReceteID*/)
{
    depolariDoldur();
    // Id 0 replaces the run left from an earlier opening before fnk_UretimYeni starts the new row.
    fnk_UretimBul(AdoUretim, 0);
    fnk_UretimYeni(AdoUretim);
    // Set by hand after fnk_UretimYeni, because the dataReset handler may have run before the new
    // row had its warehouse.
    ui->cbDepo->setCurrentIndex(ui->cbDepo->findData(AdoUretim.fieldByName(u"DEPOID"_s)->asInteger()));
    return goster();
}

int TFrmUretEkleDuzelt::fnk_UretimDUZELT(int vUretimBaslikID)
{
    // Has to precede fnk_UretimBul: loading the run can fire dataReset, whose handler looks the
    // warehouse up in this list and would find nothing in an empty one.
    depolariDoldur();
    // A failed read and an empty result end alike, with the message and without showing the
    // window.
    if (!fnk_UretimBul(AdoUretim, vUretimBaslikID) || AdoUretim.isEmpty()) {
        Dialogs::message(u"DÜZELTMEEYE UYGUN KAYIT BULUNAMADI"_s);
        return 0;
    }
    return goster();
}

int TFrmUretEkleDuzelt::goster()
{
    // Loaded before the show, also for a new run: its id counts as 0, so the grid does not keep
    // the rows of the run shown earlier.
    hareketleriYukle();
    ui->edtAciklama->setFocus();
    fnk_ModalGoster(*this, pencereGoster);
    // The way the dialog was closed is not reported; callers get 0 in each case.
    return 0;
}

int TFrmUretEkleDuzelt::uretimId() const
{
    // A row still being inserted has no stored id to look movements up by, so it counts as 0, like
    // a closed or empty dataset.
    return AdoUretim.active() && !AdoUretim.isEmpty() && AdoUretim.state() != db::RowSet::State::Insert
        ? AdoUretim.fieldByName(u"URETIMBASLIKID"_s)->asInteger()
        : 0;
}

void TFrmUretEkleDuzelt::hareketleriYukle()
{
    fnk_UretimHareketleriAc(AdoHareketler, uretimId());
}

void TFrmUretEkleDuzelt::depoSec(int index)
{
    // Index -1 means that no warehouse is chosen and must not be written to the run as id 0.
    if (!AdoUretim.active() || index < 0)
        return;
    fnk_UretimDepoKoy(AdoUretim, ui->cbDepo->itemData(index).toInt(), ui->cbDepo->itemText(index));
}

void TFrmUretEkleDuzelt::btnOtoKodClick()
{
    if (!AdoUretim.active())
        return;
    fnk_UretimNoVer(AdoUretim);
    // Moves on to the next box once the number is given, also when Ctrl+F6 ran the command.
    focusNextChild();
}

void TFrmUretEkleDuzelt::btnReceteSecClick()
{
    if (!AdoUretim.active())
        return;
    const TReceteSecim s = frmUrunReceteSEC().fnk_ReceteSEC();
    // A cancelled pick leaves the run's recipe as it was; otherwise the chosen row is handed over
    // whole, not just its id.
    if (s.cbSecimOK)
        fnk_UretimReceteKoy(AdoUretim, s.satir);
}

void TFrmUretEkleDuzelt::btnReceteDuzeltClick()
{
    const int receteId = AdoUretim.active() ? AdoUretim.fieldByName(u"BAGLI_RECETEID"_s)->asInteger() : 0;
    if (receteId == 0) {
        Dialogs::message(u"Önce üretim reçetesi seçin."_s);
        return;
    }
    // The recipe list's screen entry decides whether the editor may open from here too. If it
    // refuses, the click ends without a message.
    if (!EkranKaydi().FrmUrunReceteList.izinli())
        return;
    FrmUrunReceteOlustur().fnk_ReceteDUZELT(receteId);
    // Follows the editor call so that changes made to the recipe there can reach the run's row.
    fnk_UretimReceteYenile(AdoUretim);
}

void TFrmUretEkleDuzelt::btnStokProfilClick()
{
    const int stokId = AdoUretim.active() ? AdoUretim.fieldByName(u"STOKID"_s)->asInteger() : 0;
    if (stokId == 0) {
        Dialogs::message(u"Uygun Stok Kart Bulunamadı"_s);
        return;
    }
    fnk_StokProfilGoster(stokId);
}

void TFrmUretEkleDuzelt::btnKaydetClick()
{
    // A box that fails the check stops the command before the row is saved.
    if (!fnk_KutularGecerli(this))
        return;
    fnk_UretimKaydet(AdoUretim);
}

void TFrmUretEkleDuzelt::btnUretimYapClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    // Switched on and off as a pair, so an early return added between the two calls would leave
    // the loading display on.
    TFonk::fnk_Loading(this, true, QString());
    fnk_UretimYap(AdoUretim);
    // The id is read afresh here: if the run was new and has now been stored, uretimId() gives its
    // real id instead of 0 and the new movements appear.
    hareketleriYukle();
    TFonk::fnk_Loading(this, false, QString());
}

void TFrmUretEkleDuzelt::btnYenileClick()
{
    // Rereads the movements alone, so unsaved typing in the run's own boxes survives.
    hareketleriYukle();
}

void TFrmUretEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+F6 falls through. Other keys go to
    // QDialog, which keeps Esc closing the window.
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::ControlModifier) {
        btnOtoKodClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
