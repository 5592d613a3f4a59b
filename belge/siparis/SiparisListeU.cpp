// The order list's wiring: the search controls feed one statement (SiparisListeKurallari.h), the
// row commands call the order form through the registry, the deletion and the account card, and
// come back to a reload at the row.
#include "belge/siparis/SiparisListeU.h"

#include "belge/BelgeListesi.h"
#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisOlanCarilerU.h"
#include "belge/siparis/SiparisStokDurumU.h"
#include "cari/CariArama.h"
#include "cari/CariKartGiris.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ResimIslem.h"
#include "ui_SiparisListeU.h"

#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Serves as both key and caption of the computed status column: kolonlariKur adds the column under
// this text and then lays it out by the same text. Changing it here keeps the two uses in step.
const QString kDurum = u"FATURALANDIRMA DURUMU"_s;
const QString kSiparisListeIslemTuru = u"İŞLEM TÜRÜ"_s;

// The dates and the currency box get their defaults on the first show of the run only.
bool g_siparisListeIlkGosterimYapildi = false;

} // namespace

// The object is held by a plain pointer, so program exit does not run its destructor after the
// application object is gone. The first call builds widgets and therefore needs a running
// QApplication.
TfrmSiparisListe& frmSiparisListe()
{
    static TfrmSiparisListe* instance = new TfrmSiparisListe;
    return *instance;
}

// Stores functions and not forms: registering makes no window, and each form is built when its
// entry is first called. This can therefore run before any of the three screens is needed.
void fnk_SiparisListeKaydet(TEkranKaydi& k)
{
    k.frmSiparisListe.form = [] { return static_cast<QWidget*>(&frmSiparisListe()); };
    k.frmSiparisOlanCariler.form = [] { return static_cast<QWidget*>(&frmSiparisOlanCariler()); };
    k.frmSiparisStokDurum.form = [] { return static_cast<QWidget*>(&frmSiparisStokDurum()); };
}

// A base is constructed before the members, so the two datasets handed over here do not exist yet.
// The base constructor may keep their addresses but must not use them; the first real use is the
// field declaration in the body.
TfrmSiparisListe::TfrmSiparisListe(QWidget* parent)
    : TBelgeListePenceresi(
        parent, adoSiparisList, adoSiparisKalem, u"SIPARISID"_s, false, fnk_SiparisListeAc, fnk_SiparisListeKalemAc)
    , ui(std::make_unique<Ui::TfrmSiparisListe>())
    , popEDonusum(new QMenu(this))
    , popDiger(new QMenu(this))
{
    setObjectName(u"frmSiparisListe"_s);
    fnk_SiparisListeAlanlariKur(adoSiparisList);
    fnk_SiparisKalemAlanlariKur(adoSiparisKalem);

    ui->setupUi(this);
    ui->pnlGenislet->hide();

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnYeniSiparis->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // Search controls.
    listeyiKur({ ui->DBGCxFaturaList, ui->btnYazdir, ui->rdIslemTuru0, ui->rdIslemTuru1,
                   { ui->cbara_alanlist, ui->cbara_AndOr, ui->cbAra_GrupList, ui->EdtAraBul, ui->CBFiltreKayitTarih,
                       ui->edtBaslaTarih, ui->edtBitisTarih } },
        fnk_SiparisAramaAlanlari(), fnk_SiparisListeSablonlari());
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih2);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih2);
    // The button's new checked state goes straight to setVisible. The panel was hidden above, so
    // the two agree as long as the button starts unchecked.
    connect(ui->btnGenislet, &QToolButton::toggled, ui->pnlGenislet, &QWidget::setVisible);

    // Menus.
    using F = TfrmSiparisListe;
    // The menu entries call the same methods as the toolbar buttons, so both ways ask the same
    // questions and make the same checks.
    fnk_MenuKomutu(popGrid, u"mnYeniIrsaliye"_s, u"Yeni İrsaliye Ekle"_s, this, &F::btnYeniSiparisClick);
    fnk_MenuKomutu(popGrid, u"mnIrsaliyeDuzelt"_s, u"İrsaliye Düzelt"_s, this, &F::btnDuzeltClick);
    fnk_MenuKomutu(popGrid, u"mnIrsaliyeSil"_s, u"İrsaliye Sil"_s, this, &F::btnKayitSilClick);
    popGrid->addSeparator();
    ekran::dugmeyiBagla(this,
        fnk_MenuKomutu(popGrid, u"mnCariKartGuncelle"_s, u"Cari Kartı Güncelle"_s, this, &F::mnCariKartGuncelleClick),
        104);
    popGrid->addSeparator();
    // The invoice list's two submenus: their entries have no action on orders, so they are shown
    // disabled.
    popEDonusum->setObjectName(u"popEDonusum"_s);
    for (const QString& s : { u"E-Dönüşüm İşlemleri"_s, u"E-Fatura/Arşiv İndir"_s, u"Mail Olarak Gönder"_s })
        popEDonusum->addAction(s);
    popEDonusum->addSeparator();
    for (const QString& s : { u"TÜM e-Durum Bilgisini Güncelle"_s, u"Seçili Fatura e-Durum Bilgisini Güncelle"_s })
        popEDonusum->addAction(s);
    popDiger->setObjectName(u"popDiger"_s);
    for (const QString& s : { u"Fatura Kopyala"_s, u"Dışa Aktar"_s })
        popDiger->addAction(s);

    // btnYazdir has no connection here because it was handed to listeyiKur together with the print
    // templates.
    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmSiparisListe::fnk_AramaYap);
    connect(ui->btnYeniSiparis, &QToolButton::clicked, this, &TfrmSiparisListe::btnYeniSiparisClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmSiparisListe::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmSiparisListe::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmSiparisListe::btnKapatClick);

    kolonlariKur();

    // The report designer receives the addresses of the datasets, so these must live as long as it
    // may print from them. The single instance, which is not destroyed during the run, meets this.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"siplist_siparis"_s, &adoSiparisList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"siplist_siparisKalem"_s, &adoSiparisKalem);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmSiparisListe::~TfrmSiparisListe() = default;

// The two computed text columns are added first, as the layout that follows names them by key. In
// that layout an entry gives key, caption and width.
void TfrmSiparisListe::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxFaturaList;
    // A null status leaves the cell empty. Without this test toInt would turn null into 0, and the
    // row would show the text of status 0.
    fnk_MetinKolonuEkle(g, kDurum, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant d = m.fieldValue(row, u"FATURALANDI_DURUMID"_s);
        if (d.isNull())
            return {};
        return fnk_SiparisDurumMetni(d.toInt());
    });
    // Needs no null test of its own, since fnk_SiparisIslemTuru returns an empty text for null.
    // Code 0 gives the received text, and 1 or any other code the given one.
    fnk_MetinKolonuEkle(g, kSiparisListeIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_SiparisIslemTuru(m.fieldValue(row, u"ISLEMKODU"_s));
    });
    fnk_KolonDuzeniKur(g,
        { { kDurum, kDurum, 170 }, { kSiparisListeIslemTuru, kSiparisListeIslemTuru, 150 },
            { u"EVRAKNO"_s, u"SİPARİŞ NO"_s, 150 }, { u"TARIH"_s, u"TARİH"_s, 90 },
            { u"UNVAN"_s, u" FİRMA ÜNVAN/ ADI"_s, 330 }, { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 120 },
            { u"PARABIRIMID"_s, u"PB"_s, 50 } },
        { fnk_BelgeTutarBasliklari(), fnk_BelgeCariBasliklari() });
    fnk_ToplamSatiriKur(g, { u"CALC_NETTUTAR"_s, u"CALC_TOPKDVTUTAR"_s });
}

void TfrmSiparisListe::FormShow()
{
    // The flag belongs to the file and not to the object, so a second instance made in the same
    // run would not get these defaults.
    if (!g_siparisListeIlkGosterimYapildi) {
        g_siparisListeIlkGosterimYapildi = true;
        m_arama->buAyiKur();
        const TTarihAraligi ay = fnk_BuAy();
        ui->edtBaslaTarih2->setDate(ay.basla);
        ui->edtBitisTarih2->setDate(ay.bitis);
        ui->CBFiltreTarih2->setChecked(false);
        fnk_AramaParaBirimleriniYukle(ui->cbParaBirimi);
    }
    // Each only once, whatever the number of shows.
    for (auto [alt, baslik] : { std::pair { popEDonusum, u"e-Fatura/e-Arşiv İşlemleri"_s },
             std::pair { popDiger, u"Diğer İşlemler"_s } }) {
        ui::fnk_PopupAltMenuEkle(popGrid, alt, baslik, -1);
        // The submenu is looked up by a name made from the source menu's object name, for example
        // subPopupMenu_popEDonusum. If the names set in the constructor change or are missing,
        // nothing is found and the entry stays enabled.
        if (auto* m = popGrid->findChild<QMenu*>(u"subPopupMenu_"_s + alt->objectName()))
            m->menuAction()->setEnabled(false);
    }

    ui::DataGrid* g = ui->DBGCxFaturaList;
    fnk_ListeBicimleriniKur(g, { u"TARIH"_s, u"SILINDI_TARIHSAAT"_s }, fnk_BelgeTutarAlanlari());
    aramaBaslat();
}

void TfrmSiparisListe::btnYeniSiparisClick()
{
    // The value indexes the two captions of fnk_SiparisIslemleri, so it must be 0 or 1. It also
    // becomes the operation code of the new order.
    const int islem = seciliIslem();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaListeYeniSorusu(fnk_SiparisIslemleri().at(islem)), DlgType::Warning,
            { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    // Midnight is given as the time, so the new order carries today's day without the hour at
    // which it was opened.
    b.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    b.ft_IslemKodu = islem;
    ekran::ac(EkranKaydi().frmSiparisGiris, b, faitYeniEkle);
}

// Hands the order form the id, account, operation and date of the focused row. The operation comes
// from the row's own ISLEMKODU, since that row is the order being opened; the radio buttons supply
// only the wording of the question.
void TfrmSiparisListe::btnDuzeltClick()
{
    // Id 0 means that no order is focused. Leaving here avoids a pointless question and protects
    // the reads of the current row further down.
    if (aktifId() == 0)
        return;
    if (Dialogs::fnk_MesajKutusu(fnk_SiparisListeDuzeltSorusu(fnk_SiparisIslemleri().at(seciliIslem())),
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    b.ft_FaturaID = aktifId();
    b.ft_CariID = fnk_SatirDegeri(adoSiparisList, u"CARIID"_s);
    b.ft_IslemKodu = fnk_SatirDegeri(adoSiparisList, u"ISLEMKODU"_s);
    b.ft_tarih = adoSiparisList.fieldByName(u"TARIH"_s)->asDateTime();
    ekran::ac(EkranKaydi().frmSiparisGiris, b, faitDuzelt);
}

void TfrmSiparisListe::btnKayitSilClick()
{
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaListeSilSorusu(fnk_SiparisIslemleri().at(seciliIslem())),
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    // The id is kept in a local because the same value is needed for the deletion and, after it,
    // for the reload.
    const int id = aktifId();
    if (id == 0)
        return;
    // This may ask a second question for an invoiced order and then leave it alone. It returns 0
    // either way, so the result is not tested and the list is read again in both cases.
    fnk_SiparisSIL(id);
    yenidenAc(id);
}
