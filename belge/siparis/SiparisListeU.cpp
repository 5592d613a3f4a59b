// The order list's wiring: the search controls feed one statement (SiparisListeKurallari.h), the
// row commands call the order form through the registry, the deletion and the account card, and
// come back to a reload at the row.
#include "belge/siparis/SiparisListeU.h"

#include "belge/fatura/FaturaListeKurallari.h"
#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisOlanCarilerU.h"
#include "belge/siparis/SiparisStokDurumU.h"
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
#include "platform/ui/ResimIslem.h"
#include "ui_SiparisListeU.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDurum = u"FATURALANDIRMA DURUMU"_s;
const QString kSiparisListeIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kSiparisListeToplamFormati = u"###,###,##0.00"_s;

// The dates and the currency box get their defaults on the first show of the run only.
bool g_siparisListeIlkGosterimYapildi = false;

// The visible columns in their order: field (or computed title) and caption.
const std::pair<const char16_t*, const char16_t*> kSiparisListeGorunenKolonlar[] = {
    { u"FATURALANDIRMA DURUMU", u"FATURALANDIRMA DURUMU" },
    { u"İŞLEM TÜRÜ", u"İŞLEM TÜRÜ" },
    { u"EVRAKNO", u"SİPARİŞ NO" },
    { u"TARIH", u"TARİH" },
    { u"UNVAN", u" FİRMA ÜNVAN/ ADI" },
    { u"CALC_NETTUTAR", u"NET TUTAR" },
    { u"PARABIRIMID", u"PB" },
};

// Hidden columns the user may switch on, with their captions; the other header columns keep
// their field names.
const std::pair<const char16_t*, const char16_t*> kSiparisListeGizliKolonlar[] = {
    { u"CALC_ODENENTUTAR", u"ÖDENEN TUTAR" },
    { u"CALC_TOPKDVTUTAR", u"VERGİ TOPLAMI" },
    { u"CALC_TOPISKTUTAR", u"İSKONTO TOPLAMI" },
    { u"CALC_TOPTEVKIFAT", u"TEVKİFAT TOPLAMI" },
    { u"CALC_TOPKDVTUTAR_BRUT", u"BRÜT VERGİ" },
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

} // namespace

TfrmSiparisListe& frmSiparisListe()
{
    static TfrmSiparisListe* instance = new TfrmSiparisListe;
    return *instance;
}

void fnk_SiparisListeKaydet(TEkranKaydi& k)
{
    k.frmSiparisListe.form = [] { return static_cast<QWidget*>(&frmSiparisListe()); };
    k.frmSiparisOlanCariler.form = [] { return static_cast<QWidget*>(&frmSiparisOlanCariler()); };
    k.frmSiparisStokDurum.form = [] { return static_cast<QWidget*>(&frmSiparisStokDurum()); };
}

TfrmSiparisListe::TfrmSiparisListe(QWidget* parent)
    : QWidget(parent)
    , popYazdir(new QMenu(this))
    , popGrid(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmSiparisListe>())
    , popEDonusum(new QMenu(this))
    , popDiger(new QMenu(this))
{
    setObjectName(u"frmSiparisListe"_s);
    fnk_SiparisListeAlanlariKur(adoSiparisList);
    fnk_SiparisKalemAlanlariKur(adoSiparisKalem);

    ui->setupUi(this);
    ui->pnlGenislet->hide();
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnYeniSiparis->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // Search controls.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { aramaBaslat(); }, fnk_SiparisAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    ui->EdtAraBul->installEventFilter(this);
    for (ui::DateEdit* e : { ui->edtBaslaTarih, ui->edtBitisTarih, ui->edtBaslaTarih2, ui->edtBitisTarih2 })
        fnk_TarihKutusuGenisligi(e);
    auto* islemler = new QButtonGroup(this);
    islemler->setObjectName(u"grpIslemTuru"_s);
    islemler->addButton(ui->rdIslemTuru0, 0);
    islemler->addButton(ui->rdIslemTuru1, 1);
    connect(islemler, &QButtonGroup::idClicked, this, [this] { fnk_AramaYap(); });
    connect(ui->btnGenislet, &QToolButton::toggled, ui->pnlGenislet, &QWidget::setVisible);

    // Menus.
    const auto ekle = [this](QMenu* m, const QString& ad, const QString& baslik, void (TfrmSiparisListe::*komut)()) {
        QAction* a = m->addAction(baslik);
        a->setObjectName(ad);
        if (komut)
            connect(a, &QAction::triggered, this, komut);
    };
    popYazdir->setObjectName(u"popYazdir"_s);
    const QList<TSiparisListeSablonu>& sablonlar = fnk_SiparisListeSablonlari();
    for (int i = 0; i < sablonlar.size(); ++i)
        connect(popYazdir->addAction(sablonlar.at(i).baslik), &QAction::triggered, this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(popYazdir);

    popGrid->setObjectName(u"popGrid"_s);
    ekle(popGrid, u"mnYeniIrsaliye"_s, u"Yeni İrsaliye Ekle"_s, &TfrmSiparisListe::btnYeniSiparisClick);
    ekle(popGrid, u"mnIrsaliyeDuzelt"_s, u"İrsaliye Düzelt"_s, &TfrmSiparisListe::btnDuzeltClick);
    ekle(popGrid, u"mnIrsaliyeSil"_s, u"İrsaliye Sil"_s, &TfrmSiparisListe::btnKayitSilClick);
    popGrid->addSeparator();
    ekle(popGrid, u"mnCariKartGuncelle"_s, u"Cari Kartı Güncelle"_s, &TfrmSiparisListe::mnCariKartGuncelleClick);
    ekran::dugmeyiBagla(this, popGrid->findChild<QAction*>(u"mnCariKartGuncelle"_s), 104);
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

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmSiparisListe::fnk_AramaYap);
    connect(ui->btnYeniSiparis, &QToolButton::clicked, this, &TfrmSiparisListe::btnYeniSiparisClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmSiparisListe::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmSiparisListe::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmSiparisListe::btnKapatClick);

    ui::DataGrid* grid = ui->DBGCxFaturaList;
    grid->setDataSet(&adoSiparisList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& p) {
        if (grid->view()->indexAt(p).isValid())
            popGrid->popup(grid->view()->viewport()->mapToGlobal(p));
    });
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"siplist_siparis"_s, &adoSiparisList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"siplist_siparisKalem"_s, &adoSiparisKalem);
}

TfrmSiparisListe::~TfrmSiparisListe() = default;

void TfrmSiparisListe::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxFaturaList;
    fnk_MetinKolonuEkle(g, kDurum, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant d = m.fieldValue(row, u"FATURALANDI_DURUMID"_s);
        if (d.isNull())
            return {};
        return fnk_SiparisDurumMetni(d.toInt());
    });
    fnk_MetinKolonuEkle(g, kSiparisListeIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        return fnk_SiparisIslemTuru(m.fieldValue(row, u"ISLEMKODU"_s));
    });
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int konum = 0;
    for (const auto& [alan, baslik] : kSiparisListeGorunenKolonlar) {
        const QString f = QString::fromUtf16(alan);
        g->setColumnCaption(f, QString::fromUtf16(baslik));
        g->setColumnVisible(f, true);
        g->moveColumn(f, konum++);
    }
    for (const auto& [alan, baslik] : kSiparisListeGizliKolonlar)
        g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(baslik));
    const std::pair<QString, int> genislikler[]
        = { { kDurum, 170 }, { kSiparisListeIslemTuru, 150 }, { u"EVRAKNO"_s, 150 }, { u"TARIH"_s, 90 },
              { u"UNVAN"_s, 330 }, { u"CALC_NETTUTAR"_s, 120 }, { u"PARABIRIMID"_s, 50 } };
    for (const auto& [alan, genislik] : genislikler)
        g->setColumnWidth(alan, genislik);
    g->setFooterVisible(true);
    g->setFooterSummary(u"CALC_NETTUTAR"_s, ui::FooterSummary::Sum, kSiparisListeToplamFormati);
    g->setFooterSummary(u"CALC_TOPKDVTUTAR"_s, ui::FooterSummary::Sum, kSiparisListeToplamFormati);
}

void TfrmSiparisListe::setVisible(bool visible)
{
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmSiparisListe::FormShow()
{
    if (!g_siparisListeIlkGosterimYapildi) {
        g_siparisListeIlkGosterimYapildi = true;
        const TTarihAraligi ay = fnk_BuAy();
        for (ui::DateEdit* e : { ui->edtBaslaTarih, ui->edtBaslaTarih2 })
            e->setDate(ay.basla);
        for (ui::DateEdit* e : { ui->edtBitisTarih, ui->edtBitisTarih2 })
            e->setDate(ay.bitis);
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->CBFiltreTarih2->setChecked(false);
        fnk_AramaParaBirimleriniYukle(ui->cbParaBirimi);
    }
    // Each only once, whatever the number of shows.
    for (auto [alt, baslik] : { std::pair { popEDonusum, u"e-Fatura/e-Arşiv İşlemleri"_s },
             std::pair { popDiger, u"Diğer İşlemler"_s } }) {
        ui::fnk_PopupAltMenuEkle(popGrid, alt, baslik, -1);
        if (auto* m = popGrid->findChild<QMenu*>(u"subPopupMenu_"_s + alt->objectName()))
            m->menuAction()->setEnabled(false);
    }

    ui::DataGrid* g = ui->DBGCxFaturaList;
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    const TProgramAyarlari& a = Ayarlar();
    for (const QString& f : { u"TARIH"_s, u"SILINDI_TARIHSAAT"_s })
        g->setColumnDisplayFormat(f, fnk_TarihBicimiQt(a.edtTarihFormat));
    g->setColumnDisplayFormat(u"SAAT"_s, fnk_TarihBicimiQt(a.edtSaatFormat));
    for (const QString& f : { u"CALC_ARATOPLAM"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPISKTUTAR"_s,
             u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s })
        g->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    aramaBaslat();
}

bool TfrmSiparisListe::eventFilter(QObject* watched, QEvent* event)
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

TSiparisListeArama TfrmSiparisListe::aramaSecenekleri() const
{
    TSiparisListeArama a;
    a.islemKodu = seciliIslem();
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.kayitTarihi = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmSiparisListe::aramaBaslat()
{
    // A burst of keys searches once, 200 ms after its first key.
    if (!tmrArama->isActive())
        tmrArama->start();
}

void TfrmSiparisListe::fnk_AramaYap()
{
    tmrArama->stop();
    const TSiparisListeArama a = aramaSecenekleri();
    fnk_SiparisListeAc(adoSiparisList, a, &m_sorgu);
    fnk_BulPaneliniDevret(ui->DBGCxFaturaList, m_sorgu.metinKosuluVar, a.metin);
}

int TfrmSiparisListe::aktifSiparisId() const
{
    return fnk_SatirDegeri(adoSiparisList, u"SIPARISID"_s);
}

int TfrmSiparisListe::seciliIslem() const
{
    return ui->rdIslemTuru1->isChecked() ? 1 : 0;
}

void TfrmSiparisListe::yenidenAc(int siparisId)
{
    fnk_SatirdaYenidenAc(adoSiparisList, u"SIPARISID"_s, siparisId, [this] { fnk_AramaYap(); });
}

void TfrmSiparisListe::btnYeniSiparisClick()
{
    const int islem = seciliIslem();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaListeYeniSorusu(fnk_SiparisIslemleri().at(islem)), DlgType::Warning,
            { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    b.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    b.ft_IslemKodu = islem;
    ekran::ac(EkranKaydi().frmSiparisGiris, b, faitYeniEkle);
}

void TfrmSiparisListe::btnDuzeltClick()
{
    if (aktifSiparisId() == 0)
        return;
    if (Dialogs::fnk_MesajKutusu(fnk_SiparisListeDuzeltSorusu(fnk_SiparisIslemleri().at(seciliIslem())),
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    b.ft_FaturaID = aktifSiparisId();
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
    const int id = aktifSiparisId();
    if (id == 0)
        return;
    fnk_SiparisSIL(id);
    yenidenAc(id);
}

void TfrmSiparisListe::mnCariKartGuncelleClick()
{
    const int id = aktifSiparisId();
    const int cariId = fnk_SatirDegeri(adoSiparisList, u"CARIID"_s);
    if (id == 0 || cariId == 0)
        return;
    CariKartGirisleri().fnk_ShowForm(cariId, faitDuzelt);
    yenidenAc(id);
}

void TfrmSiparisListe::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmSiparisListe::fnk_Yazdir(int sira)
{
    const QList<TSiparisListeSablonu>& sablonlar = fnk_SiparisListeSablonlari();
    if (sira < 0 || sira >= sablonlar.size() || !adoSiparisList.active())
        return;
    const TSiparisListeSablonu& s = sablonlar.at(sira);
    // The lines of every listed order, read once; the detailed template pairs them by SIPARISID.
    if (s.kalemli)
        fnk_SiparisListeKalemAc(adoSiparisKalem, m_sorgu);
    const TTarihAraligi aralik = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    fnk_ListeYazdir(this, { ui->DBGCxFaturaList }, s.sablon,
        [aralik](report::Report& r) { fnk_TarihFiltresiDegiskenleri(r, aralik); });
    adoSiparisKalem.close();
}
