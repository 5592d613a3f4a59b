// The despatch note list's wiring: the search controls feed one statement
// (IrsaliyeListeKurallari.h), the row commands call the despatch and invoice forms through the
// registry, the deletion and the account card, and come back to a reload at the row.
#include "belge/irsaliye/IrsaliyeListeU.h"

#include "belge/BelgeListesi.h"
#include "belge/fatura/FaturaListeKurallari.h"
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
#include "ui_IrsaliyeListeU.h"

#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Wires the grid, search controls and toolbar of one window to rules kept elsewhere. The
// constructor declares the fields of both datasets and passes the controls to listeyiKur of the
// base window, which was also given the two functions that open those datasets. FormShow starts
// the search, and a move of the current row ends in satirGuncellendi. A command on an existing row
// takes aktifId(), stops at 0, asks its question and then acts on that row, for the forms through
// a tfFaturaBaslik. The deletion is the one command here that reloads the list itself.
const QString kIrsaliyeListeIslemTuru = u"İŞLEM TÜRÜ"_s;

// The date range gets its defaults on the first show of the run only.
bool g_irsaliyeListeIlkGosterimYapildi = false;

// True for the result mrNo alone; with any other result the caller goes on. The deletion does not
// use this test but asks onayVerildi for a given consent.
bool evetDegil(const QString& soru)
{
    return Dialogs::fnk_MesajKutusu(soru, DlgType::Warning, { u"Evet"_s, u"Hayır"_s }) == Dialogs::mrNo;
}

} // namespace

TfrmIrsaliyeListe& frmIrsaliyeListe()
{
    // The window is held by a plain pointer and not deleted here, so no widget destructor runs
    // during static teardown, when the application object may be gone.
    static TfrmIrsaliyeListe* instance = new TfrmIrsaliyeListe;
    return *instance;
}

void fnk_IrsaliyeListeKaydet(TEkranKaydi& k)
{
    // Registering stores a function, not a window: the list is built when the registry first calls
    // it.
    k.frmIrsaliyeListe.form = [] { return static_cast<QWidget*>(&frmIrsaliyeListe()); };
}

// The base constructor runs before the two dataset members are constructed. It may keep the
// references passed here, but must not use the datasets until the body below runs.
TfrmIrsaliyeListe::TfrmIrsaliyeListe(QWidget* parent)
    : TBelgeListePenceresi(parent, adoIrsaliyeList, adoIrsaliyeKalem, u"IRSALIYEID"_s, false, fnk_IrsaliyeListeAc,
        fnk_IrsaliyeListeKalemAc)
    , ui(std::make_unique<Ui::TfrmIrsaliyeListe>())
{
    setObjectName(u"frmIrsaliyeListe"_s);
    // The fields come first because fnk_IrsaliyeListeAc builds its select list from the columns
    // the dataset declares.
    fnk_IrsaliyeListeAlanlariKur(adoIrsaliyeList);
    fnk_IrsaliyeListeKalemAlanlariKur(adoIrsaliyeKalem);

    ui->setupUi(this);

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnFaturayaGit->setIcon(fnk_Ikon(this, u"go-jump"_s, QStyle::SP_ArrowForward));
    ui->btnYeniIrsaliye->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    // Hidden until satirGuncellendi has seen an invoiced row.
    ui->btnFaturayaGit->hide();

    // Search controls.
    listeyiKur({ ui->DBGCxFaturaList, ui->btnYazdir, ui->rdIslemTuru0, ui->rdIslemTuru1,
                   { ui->cbara_alanlist, ui->cbara_AndOr, ui->cbAra_GrupList, ui->EdtAraBul, ui->CBFiltreKayitTarih,
                       ui->edtBaslaTarih, ui->edtBitisTarih } },
        fnk_FaturaAramaAlanlari(), fnk_IrsaliyeListeSablonlari());

    // Menus.
    using F = TfrmIrsaliyeListe;
    // The menu entries call the same methods as the toolbar buttons, so both ways pass the same
    // questions and checks.
    fnk_MenuKomutu(popGrid, u"mnYeniIrsaliye"_s, u"Yeni İrsaliye Ekle"_s, this, &F::btnYeniIrsaliyeClick);
    fnk_MenuKomutu(popGrid, u"mnIrsaliyeDuzelt"_s, u"İrsaliye Düzelt"_s, this, &F::btnDuzeltClick);
    fnk_MenuKomutu(popGrid, u"mnIrsaliyeSil"_s, u"İrsaliye Sil"_s, this, &F::btnKayitSilClick);
    popGrid->addSeparator();
    ekran::dugmeyiBagla(this,
        fnk_MenuKomutu(popGrid, u"mnCariKartGuncelle"_s, u"Cari Kartı Güncelle"_s, this, &F::mnCariKartGuncelleClick),
        104);

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmIrsaliyeListe::fnk_AramaYap);
    connect(ui->btnFaturayaGit, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnFaturayaGitClick);
    connect(ui->btnYeniIrsaliye, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnYeniIrsaliyeClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnKapatClick);

    ui::DataGrid* grid = ui->DBGCxFaturaList;
    // Every move of the current row, by click, key, find panel or reload.
    connect(grid, &ui::DataGrid::currentRowChanged, this, [this] { satirGuncellendi(); });
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"irslist_irsaliye"_s, &adoIrsaliyeList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"irslist_irsaliyeKalem"_s, &adoIrsaliyeKalem);
}

// Defined here, where ui_IrsaliyeListeU.h is included: the unique_ptr needs the complete Ui type
// to delete it, and the header only declares that type.
TfrmIrsaliyeListe::~TfrmIrsaliyeListe() = default;

void TfrmIrsaliyeListe::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxFaturaList;
    // This column has no field of its own; its text is worked out from ISLEMKODU of the row asked
    // for. Code 0 gives the outgoing caption, 1 the incoming one and null an empty cell.
    fnk_MetinKolonuEkle(g, kIrsaliyeListeIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_IrsaliyeIslemTuru(m.fieldValue(row, u"ISLEMKODU"_s));
    });
    // The layout names the text column by the same constant it was added under, so the column has
    // to exist before this call.
    fnk_KolonDuzeniKur(g,
        { { u"FATURALANDI"_s, u"FATURALANDI"_s, 95 }, { kIrsaliyeListeIslemTuru, kIrsaliyeListeIslemTuru, 140 },
            { u"EVRAKNO"_s, u"IRSALIYE NO"_s, 150 }, { u"TARIH"_s, u"TARİH"_s, 90 },
            { u"UNVAN"_s, u" FİRMA ÜNVAN/ ADI"_s, 360 }, { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 120 },
            { u"PARABIRIMID"_s, u"PB"_s, 50 } },
        { fnk_BelgeTutarBasliklari(), { { u"EFTR_DURUM_CODE"_s, u"E-DURUM"_s } }, fnk_BelgeCariBasliklari() });
    fnk_ToplamSatiriKur(g, { u"CALC_NETTUTAR"_s, u"CALC_TOPKDVTUTAR"_s });
}

void TfrmIrsaliyeListe::FormShow()
{
    // The flag belongs to the process and not to the window. A range the user chose therefore
    // survives hiding and showing the list, and a second instance would not get the defaults
    // again.
    if (!g_irsaliyeListeIlkGosterimYapildi) {
        g_irsaliyeListeIlkGosterimYapildi = true;
        m_arama->buAyiKur();
    }
    ui::DataGrid* g = ui->DBGCxFaturaList;
    fnk_ListeBicimleriniKur(
        g, { u"TARIH"_s, u"SILINDI_TARIHSAAT"_s, u"EFTR_DURUM_UPDATE"_s }, fnk_BelgeTutarAlanlari());
    // Comes last, so that the first search finds the date range already set.
    aramaBaslat();
}

void TfrmIrsaliyeListe::satirGuncellendi()
{
    // The id is tested first, so the field is not read when there is no current row.
    const bool faturali = aktifId() != 0 && adoIrsaliyeList.fieldByName(u"FATURALANDI"_s)->asBoolean();
    // An invoiced row is not enough: the registry must also report the invoice form as visible for
    // editing. It is asked with an empty header, so the answer does not depend on the row.
    ui->btnFaturayaGit->setVisible(faturali && EkranKaydi().frmFaturaGiris.gorunur(tfFaturaBaslik {}, faitDuzelt));
}

tfFaturaBaslik TfrmIrsaliyeListe::satirBasligi(int id) const
{
    // The id is a parameter because two kinds of document are opened from one row. For a row with
    // IRSALIYEID 12 and BAGLI_FATURAID 40, btnDuzeltClick passes 12 and btnFaturayaGitClick passes
    // 40; account, direction and date come from the note's row both times. A current row is
    // required.
    tfFaturaBaslik b;
    b.ft_FaturaID = id;
    b.ft_CariID = fnk_SatirDegeri(adoIrsaliyeList, u"CARIID"_s);
    b.ft_IslemKodu = fnk_SatirDegeri(adoIrsaliyeList, u"ISLEMKODU"_s);
    b.ft_tarih = adoIrsaliyeList.fieldByName(u"TARIH"_s)->asDateTime();
    return b;
}

void TfrmIrsaliyeListe::btnYeniIrsaliyeClick()
{
    // One number serves as index into the two captions and as the ISLEMKODU of the new note, so
    // the order of fnk_IrsaliyeIslemleri must follow the codes 0 and 1.
    const int islem = seciliIslem();
    if (evetDegil(fnk_FaturaListeYeniSorusu(fnk_IrsaliyeIslemleri().at(islem))))
        return;
    tfFaturaBaslik b;
    // Today at midnight: the new note's date carries no time of day. The account stays at the
    // structure's default.
    b.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    b.ft_IslemKodu = islem;
    ekran::ac(EkranKaydi().frmIrsaliyeGiris, b, faitYeniEkle);
}

void TfrmIrsaliyeListe::btnDuzeltClick()
{
    const int id = aktifId();
    // With no current row the method ends before the question is put.
    if (id == 0 || evetDegil(fnk_IrsaliyeListeDuzeltSorusu(fnk_IrsaliyeIslemleri().at(seciliIslem()))))
        return;
    ekran::ac(EkranKaydi().frmIrsaliyeGiris, satirBasligi(id), faitDuzelt);
}

void TfrmIrsaliyeListe::btnKayitSilClick()
{
    // Taken before the question, so the deletion and the reload work on the same note.
    const int id = aktifId();
    if (id == 0)
        return;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(fnk_FaturaListeSilSorusu(fnk_IrsaliyeIslemleri().at(seciliIslem())),
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return;
    // The result is ignored because it is 0 in every case; a refusal is told to the user inside
    // the call. The reload follows even then, so a note invoiced meanwhile shows its new state.
    fnk_IrsaliyeSIL(id);
    yenidenAc(id);
}

void TfrmIrsaliyeListe::btnFaturayaGitClick()
{
    const int id = aktifId();
    if (id == 0)
        return;
    // The button's visibility follows FATURALANDI, but the target is BAGLI_FATURAID. A row without
    // a linked id gets the message instead of an invoice form opened on id 0.
    const int faturaId = fnk_SatirDegeri(adoIrsaliyeList, u"BAGLI_FATURAID"_s);
    if (faturaId == 0) {
        Dialogs::message(fnk_IrsaliyeFaturalanmamis());
        return;
    }
    if (evetDegil(fnk_IrsaliyeFaturayaGitSorusu()))
        return;
    ekran::ac(EkranKaydi().frmFaturaGiris, satirBasligi(faturaId), faitDuzelt);
}
