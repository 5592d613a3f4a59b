// The despatch note list's wiring: the search controls feed one statement
// (IrsaliyeListeKurallari.h), the row commands call the despatch and invoice forms through the
// registry, the deletion and the account card, and come back to a reload at the row.
#include "belge/irsaliye/IrsaliyeListeU.h"

#include "belge/fatura/FaturaListeKurallari.h"
#include "cari/CariArama.h"
#include "cari/CariKartGiris.h"
#include "core/ui/ListeTemeli.h"
#include "core/ProgramAyarlari.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GrupListU.h"
#include "core/ui/EkranDugmeleri.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "ui_IrsaliyeListeU.h"

#include <QButtonGroup>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kIrsaliyeListeIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kIrsaliyeListeToplamFormati = u"###,###,##0.00"_s;

// The date range gets its defaults on the first show of the run only.
bool g_irsaliyeListeIlkGosterimYapildi = false;

// The visible columns in their order: field (or computed title) and caption.
const std::pair<const char16_t*, const char16_t*> kIrsaliyeListeGorunenKolonlar[] = {
    { u"FATURALANDI", u"FATURALANDI" },
    { u"İŞLEM TÜRÜ", u"İŞLEM TÜRÜ" },
    { u"EVRAKNO", u"IRSALIYE NO" },
    { u"TARIH", u"TARİH" },
    { u"UNVAN", u" FİRMA ÜNVAN/ ADI" },
    { u"CALC_NETTUTAR", u"NET TUTAR" },
    { u"PARABIRIMID", u"PB" },
};

// Hidden columns the user may switch on, with their captions; the other header columns keep
// their field names.
const std::pair<const char16_t*, const char16_t*> kIrsaliyeListeGizliKolonlar[] = {
    { u"CALC_ODENENTUTAR", u"ÖDENEN TUTAR" },
    { u"CALC_TOPKDVTUTAR", u"VERGİ TOPLAMI" },
    { u"CALC_TOPISKTUTAR", u"İSKONTO TOPLAMI" },
    { u"CALC_TOPTEVKIFAT", u"TEVKİFAT TOPLAMI" },
    { u"CALC_TOPKDVTUTAR_BRUT", u"BRÜT VERGİ" },
    { u"EFTR_DURUM_CODE", u"E-DURUM" },
    { u"JNCR_CHKODUTXT", u"CARİ KODU" },
    { u"JNCR_UNVAN", u"CARİ ÜNVAN" },
    { u"JNCR_ADRES1", u"CARİ ADRES" },
    { u"JNCR_SEHIR1", u"CARİ ŞEHİR" },
    { u"JNCR_ILCE1", u"CARİ İLÇE" },
    { u"JNCR_TEL1", u"CARİ TEL1" },
    { u"JNCR_TEL2", u"CARİ TEL2" },
    { u"JNCR_TEL3", u"CARİ TEL3" },
    { u"JNCR_TEL4", u"CARİ TEL4" },
    { u"JNCR_VERGIDAIRESI", u"CARİ VERGİ D." },
    { u"JNCR_VERGINO", u"CARİ VERGİ NO" },
    { u"JNCR_TCKIMLIK", u"CARİ TC KİMLİK" },
    { u"JNCR_EPOSTA", u"CARİ E-POSTA" },
    { u"JNCR_OZELKOD1", u"CARİ ÖZEL KOD" },
    { u"JNCR_OZELKOD2", u"CARİ ÖZEL KOD 2" },
    { u"JNCR_OZELKOD3", u"CARİ ÖZEL KOD 3" },
    { u"JNCR_EKACIKLAMA", u"CARİ EK AÇIKLAMA" },
};

bool evetDegil(const QString& soru)
{
    return Dialogs::fnk_MesajKutusu(soru, DlgType::Warning, { u"Evet"_s, u"Hayır"_s }) == Dialogs::mrNo;
}

} // namespace

TfrmIrsaliyeListe& frmIrsaliyeListe()
{
    static TfrmIrsaliyeListe* instance = new TfrmIrsaliyeListe;
    return *instance;
}

void fnk_IrsaliyeListeKaydet(TEkranKaydi& k)
{
    k.frmIrsaliyeListe.form = [] { return static_cast<QWidget*>(&frmIrsaliyeListe()); };
}

TfrmIrsaliyeListe::TfrmIrsaliyeListe(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , popGrid(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmIrsaliyeListe>())
{
    setObjectName(u"frmIrsaliyeListe"_s);
    fnk_IrsaliyeListeAlanlariKur(adoIrsaliyeList);
    fnk_IrsaliyeListeKalemAlanlariKur(adoIrsaliyeKalem);

    ui->setupUi(this);
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnFaturayaGit->setIcon(fnk_Ikon(this, u"go-jump"_s, QStyle::SP_ArrowForward));
    ui->btnYeniIrsaliye->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));
    ui->btnFaturayaGit->hide();

    // Search controls.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { aramaBaslat(); }, fnk_FaturaAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    ui->EdtAraBul->installEventFilter(this);
    for (ui::DateEdit* e : { ui->edtBaslaTarih, ui->edtBitisTarih })
        fnk_TarihKutusuGenisligi(e);
    auto* islemler = new QButtonGroup(this);
    islemler->setObjectName(u"grpIslemTuru"_s);
    islemler->addButton(ui->rdIslemTuru0, 0);
    islemler->addButton(ui->rdIslemTuru1, 1);
    connect(islemler, &QButtonGroup::idClicked, this, [this] { fnk_AramaYap(); });

    // Menus.
    popYazdir->setObjectName(u"popYazdir"_s);
    const QList<TIrsaliyeListeSablonu>& sablonlar = fnk_IrsaliyeListeSablonlari();
    for (int i = 0; i < sablonlar.size(); ++i)
        connect(popYazdir->addAction(sablonlar.at(i).baslik), &QAction::triggered, this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(popYazdir);

    popGrid->setObjectName(u"popGrid"_s);
    const auto ekle = [this](const QString& ad, const QString& baslik, void (TfrmIrsaliyeListe::*komut)()) {
        QAction* a = popGrid->addAction(baslik);
        a->setObjectName(ad);
        connect(a, &QAction::triggered, this, komut);
    };
    ekle(u"mnYeniIrsaliye"_s, u"Yeni İrsaliye Ekle"_s, &TfrmIrsaliyeListe::btnYeniIrsaliyeClick);
    ekle(u"mnIrsaliyeDuzelt"_s, u"İrsaliye Düzelt"_s, &TfrmIrsaliyeListe::btnDuzeltClick);
    ekle(u"mnIrsaliyeSil"_s, u"İrsaliye Sil"_s, &TfrmIrsaliyeListe::btnKayitSilClick);
    popGrid->addSeparator();
    ekle(u"mnCariKartGuncelle"_s, u"Cari Kartı Güncelle"_s, &TfrmIrsaliyeListe::mnCariKartGuncelleClick);
    ekran::dugmeyiBagla(this, popGrid->findChild<QAction*>(u"mnCariKartGuncelle"_s), 104);

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmIrsaliyeListe::fnk_AramaYap);
    connect(ui->btnFaturayaGit, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnFaturayaGitClick);
    connect(ui->btnYeniIrsaliye, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnYeniIrsaliyeClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmIrsaliyeListe::btnKapatClick);

    ui::DataGrid* grid = ui->DBGCxFaturaList;
    grid->setDataSet(&adoIrsaliyeList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& p) {
        if (grid->view()->indexAt(p).isValid())
            popGrid->popup(grid->view()->viewport()->mapToGlobal(p));
    });
    // Every move of the current row, by click, key, find panel or reload.
    connect(grid, &ui::DataGrid::currentRowChanged, this, [this] { faturayaGitGoster(); });
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"irslist_irsaliye"_s, &adoIrsaliyeList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"irslist_irsaliyeKalem"_s, &adoIrsaliyeKalem);
}

TfrmIrsaliyeListe::~TfrmIrsaliyeListe() = default;

void TfrmIrsaliyeListe::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxFaturaList;
    fnk_MetinKolonuEkle(g, kIrsaliyeListeIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_IrsaliyeIslemTuru(m.fieldValue(row, u"ISLEMKODU"_s));
    });
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int konum = 0;
    for (const auto& [alan, baslik] : kIrsaliyeListeGorunenKolonlar) {
        const QString f = QString::fromUtf16(alan);
        g->setColumnCaption(f, QString::fromUtf16(baslik));
        g->setColumnVisible(f, true);
        g->moveColumn(f, konum++);
    }
    for (const auto& [alan, baslik] : kIrsaliyeListeGizliKolonlar)
        g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(baslik));
    const std::pair<QString, int> genislikler[]
        = { { u"FATURALANDI"_s, 95 }, { kIrsaliyeListeIslemTuru, 140 }, { u"EVRAKNO"_s, 150 }, { u"TARIH"_s, 90 },
              { u"UNVAN"_s, 360 }, { u"CALC_NETTUTAR"_s, 120 }, { u"PARABIRIMID"_s, 50 } };
    for (const auto& [alan, genislik] : genislikler)
        g->setColumnWidth(alan, genislik);
    g->setFooterVisible(true);
    g->setFooterSummary(u"CALC_NETTUTAR"_s, ui::FooterSummary::Sum, kIrsaliyeListeToplamFormati);
    g->setFooterSummary(u"CALC_TOPKDVTUTAR"_s, ui::FooterSummary::Sum, kIrsaliyeListeToplamFormati);
}

void TfrmIrsaliyeListe::setVisible(bool visible)
{
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmIrsaliyeListe::FormShow()
{
    if (!g_irsaliyeListeIlkGosterimYapildi) {
        g_irsaliyeListeIlkGosterimYapildi = true;
        const TTarihAraligi ay = fnk_BuAy();
        ui->edtBaslaTarih->setDate(ay.basla);
        ui->edtBitisTarih->setDate(ay.bitis);
        ui->CBFiltreKayitTarih->setChecked(false);
    }
    ui::DataGrid* g = ui->DBGCxFaturaList;
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    const TProgramAyarlari& a = Ayarlar();
    for (const QString& f : { u"TARIH"_s, u"SILINDI_TARIHSAAT"_s, u"EFTR_DURUM_UPDATE"_s })
        g->setColumnDisplayFormat(f, fnk_TarihBicimiQt(a.edtTarihFormat));
    g->setColumnDisplayFormat(u"SAAT"_s, fnk_TarihBicimiQt(a.edtSaatFormat));
    for (const QString& f : { u"CALC_ARATOPLAM"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s,
             u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s })
        g->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    aramaBaslat();
}

bool TfrmIrsaliyeListe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease) {
        aramaBaslat();
    } else if (watched == ui->cbAra_GrupList && event->type() == QEvent::MouseButtonPress) {
        // The groups are read again each time the box drops down.
        frmGrupList().fnkCB_GrupSec(ui->cbAra_GrupList, u"CariGrup_1"_s);
    } else if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TIrsaliyeListeArama TfrmIrsaliyeListe::aramaSecenekleri() const
{
    TIrsaliyeListeArama a;
    a.islemKodu = seciliIslem();
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.kayitTarihi = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmIrsaliyeListe::aramaBaslat()
{
    // A burst of keys searches once, 200 ms after its first key.
    if (!tmrArama->isActive())
        tmrArama->start();
}

void TfrmIrsaliyeListe::fnk_AramaYap()
{
    tmrArama->stop();
    const TIrsaliyeListeArama a = aramaSecenekleri();
    fnk_IrsaliyeListeAc(adoIrsaliyeList, a, &m_sorgu);
    fnk_BulPaneliniDevret(ui->DBGCxFaturaList, m_sorgu.metinKosuluVar, a.metin);
    faturayaGitGoster();
}

void TfrmIrsaliyeListe::faturayaGitGoster()
{
    const bool faturali = aktifIrsaliyeId() != 0 && adoIrsaliyeList.fieldByName(u"FATURALANDI"_s)->asBoolean();
    ui->btnFaturayaGit->setVisible(faturali && EkranKaydi().frmFaturaGiris.gorunur(tfFaturaBaslik {}, faitDuzelt));
}

int TfrmIrsaliyeListe::aktifIrsaliyeId() const
{
    return fnk_SatirDegeri(adoIrsaliyeList, u"IRSALIYEID"_s);
}

int TfrmIrsaliyeListe::seciliIslem() const
{
    return ui->rdIslemTuru1->isChecked() ? 1 : 0;
}

tfFaturaBaslik TfrmIrsaliyeListe::satirBasligi(int id) const
{
    tfFaturaBaslik b;
    b.ft_FaturaID = id;
    b.ft_CariID = fnk_SatirDegeri(adoIrsaliyeList, u"CARIID"_s);
    b.ft_IslemKodu = fnk_SatirDegeri(adoIrsaliyeList, u"ISLEMKODU"_s);
    b.ft_tarih = adoIrsaliyeList.fieldByName(u"TARIH"_s)->asDateTime();
    return b;
}

void TfrmIrsaliyeListe::yenidenAc(int irsaliyeId)
{
    fnk_SatirdaYenidenAc(adoIrsaliyeList, u"IRSALIYEID"_s, irsaliyeId, [this] { fnk_AramaYap(); });
    faturayaGitGoster();
}

void TfrmIrsaliyeListe::btnYeniIrsaliyeClick()
{
    const int islem = seciliIslem();
    if (evetDegil(fnk_FaturaListeYeniSorusu(fnk_IrsaliyeIslemleri().at(islem))))
        return;
    tfFaturaBaslik b;
    b.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    b.ft_IslemKodu = islem;
    ekran::ac(EkranKaydi().frmIrsaliyeGiris, b, faitYeniEkle);
}

void TfrmIrsaliyeListe::btnDuzeltClick()
{
    const int id = aktifIrsaliyeId();
    if (id == 0 || evetDegil(fnk_IrsaliyeListeDuzeltSorusu(fnk_IrsaliyeIslemleri().at(seciliIslem()))))
        return;
    ekran::ac(EkranKaydi().frmIrsaliyeGiris, satirBasligi(id), faitDuzelt);
}

void TfrmIrsaliyeListe::btnKayitSilClick()
{
    const int id = aktifIrsaliyeId();
    if (id == 0)
        return;
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(fnk_FaturaListeSilSorusu(fnk_IrsaliyeIslemleri().at(seciliIslem())),
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return;
    fnk_IrsaliyeSIL(id);
    yenidenAc(id);
}

void TfrmIrsaliyeListe::btnFaturayaGitClick()
{
    const int id = aktifIrsaliyeId();
    if (id == 0)
        return;
    const int faturaId = fnk_SatirDegeri(adoIrsaliyeList, u"BAGLI_FATURAID"_s);
    if (faturaId == 0) {
        Dialogs::message(fnk_IrsaliyeFaturalanmamis());
        return;
    }
    if (evetDegil(fnk_IrsaliyeFaturayaGitSorusu()))
        return;
    ekran::ac(EkranKaydi().frmFaturaGiris, satirBasligi(faturaId), faitDuzelt);
}

void TfrmIrsaliyeListe::mnCariKartGuncelleClick()
{
    const int id = aktifIrsaliyeId();
    const int cariId = fnk_SatirDegeri(adoIrsaliyeList, u"CARIID"_s);
    if (id == 0 || cariId == 0)
        return;
    CariKartGirisleri().fnk_ShowForm(cariId, faitDuzelt);
    yenidenAc(id);
}

void TfrmIrsaliyeListe::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmIrsaliyeListe::fnk_Yazdir(int sira)
{
    const QList<TIrsaliyeListeSablonu>& sablonlar = fnk_IrsaliyeListeSablonlari();
    if (sira < 0 || sira >= sablonlar.size() || !adoIrsaliyeList.active())
        return;
    const TIrsaliyeListeSablonu& s = sablonlar.at(sira);
    // The lines of every listed note, read once; the detailed template pairs them by IRSALIYEID.
    if (s.kalemli)
        fnk_IrsaliyeListeKalemAc(adoIrsaliyeKalem, m_sorgu);
    const TTarihAraligi aralik = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    fnk_ListeYazdir(this, { ui->DBGCxFaturaList }, s.sablon,
        [aralik](report::Report& r) { fnk_TarihFiltresiDegiskenleri(r, aralik); });
    adoIrsaliyeKalem.close();
}
