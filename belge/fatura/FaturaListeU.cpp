// The invoice list's wiring: the search controls feed one statement (FaturaListeKurallari.h), the
// row commands call the invoice form, the deletion, the account card, the payment, the copy and
// the e-document side through their replaceable entries, and come back to a reload at the row.
#include "belge/fatura/FaturaListeU.h"

#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaKopyalaGiris.h"
#include "belge/fatura/FaturaSil.h"
#include "cari/CariArama.h"
#include "cari/CariKartGiris.h"
#include "cari/HareketEditorleri.h"
#include "core/ui/ListeTemeli.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GrupListU.h"
#include "core/ui/EkranDugmeleri.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ResimIslem.h"
#include "ui_FaturaListeU.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kLayoutDosyasi = u"fatura-listesi1.ini"_s;
const QString kIslemTuru = u"İŞLEM TÜRÜ"_s;
const QString kToplamFormati = u"###,###,##0.00"_s;

// The dates get the current month on the first show of the run only.
bool g_ilkGosterimYapildi = false;

// The visible columns in their order: field (or computed title) and caption.
const std::pair<const char16_t*, const char16_t*> kGorunenKolonlar[] = {
    { u"İŞLEM TÜRÜ", u"İŞLEM TÜRÜ" },
    { u"EVRAKNO", u"FATURA NO" },
    { u"TARIH", u"TARİH" },
    { u"UNVAN", u" FİRMA ÜNVAN/ ADI" },
    { u"CALC_NETTUTAR", u"NET TUTAR" },
    { u"PARABIRIMID", u"PB" },
    { u"CALC_ODENENTUTAR", u"ÖDENEN TUTAR" },
    { u"CALC_TOPKDVTUTAR", u"VERGİ TOPLAMI" },
    { u"CALC_TOPISKTUTAR", u"İSKONTO TOPLAMI" },
    { u"CALC_TOPTEVKIFAT", u"TEVKİFAT TOPLAMI" },
    { u"CALC_TOPKDVTUTAR_BRUT", u"BRÜT VERGİ" },
    { u"EFTR_DURUM_YAP", u"E-FATURA" },
    { u"JNCR_CHKODUTXT", u"CARİ KODU" },
};

// Hidden columns the user may switch on, with their captions.
const std::pair<const char16_t*, const char16_t*> kGizliKolonlar[] = {
    { u"EFTR_DURUM_CODE", u"E-DURUM" },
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

const QStringList& tutarAlanlari()
{
    static const QStringList a { u"CALC_NETTUTAR"_s, u"CALC_ODENENTUTAR"_s, u"CALC_TOPKDVTUTAR"_s,
        u"CALC_TOPISKTUTAR"_s, u"CALC_TOPTEVKIFAT"_s, u"CALC_TOPKDVTUTAR_BRUT"_s, u"CALC_ARATOPLAM"_s };
    return a;
}

} // namespace

TfrmFaturaListe& frmFaturaListe()
{
    static TfrmFaturaListe* instance = new TfrmFaturaListe;
    return *instance;
}

void fnk_FaturaListeKaydet(TEkranKaydi& k)
{
    k.frmFaturaListe.form = [] { return static_cast<QWidget*>(&frmFaturaListe()); };
    k.frmFaturaListe.cagri = [](int vIslemKodu, bool vIadeFaturasi) {
        frmFaturaListe().fnk_ShowForm(vIslemKodu, vIadeFaturasi);
    };
}

TfrmFaturaListe::TfrmFaturaListe(QWidget* parent)
    : QWidget(parent)
    , popDiger(new QMenu(this))
    , popEDonusum(new QMenu(this))
    , popYazdir(new QMenu(this))
    , popGrid(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmFaturaListe>())
{
    setObjectName(u"frmFaturaListe"_s);
    fnk_FaturaListeAlanlariKur(adoFaturaList);
    fnk_FaturaListeKalemAlanlariKur(adoFaturaKalem);

    ui->setupUi(this);
    ui->pnlBekleme->hide();
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnYeniFatura->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDiger->setIcon(fnk_Ikon(this, u"view-more"_s, QStyle::SP_FileDialogContentsView));
    ui->btnEDonusum->setIcon(fnk_Ikon(this, u"mail-send"_s, QStyle::SP_ArrowRight));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // Search controls.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { aramaBaslat(); }, fnk_FaturaAramaAlanlari())
        ->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    ui->cbAra_GrupList->addItem(u"Tümü"_s, 0);
    ui->cbAra_GrupList->installEventFilter(this);
    ui->EdtAraBul->installEventFilter(this);
    fnk_TarihKutusuGenisligi(ui->edtBaslaTarih);
    fnk_TarihKutusuGenisligi(ui->edtBitisTarih);
    auto* islemler = new QButtonGroup(this);
    islemler->setObjectName(u"grpIslemTuru"_s);
    islemler->addButton(ui->rdIslemTuru0, 0);
    islemler->addButton(ui->rdIslemTuru1, 1);
    connect(islemler, &QButtonGroup::idClicked, this, [this] { fnk_AramaYap(); });
    connect(ui->cbIadeFaturalari, &QCheckBox::clicked, this, [this] {
        iadeModunuYaz();
        fnk_AramaYap();
    });

    // Menus.
    const auto ekle = [this](QMenu* m, const QString& ad, const QString& baslik, void (TfrmFaturaListe::*komut)()) {
        QAction* a = m->addAction(baslik);
        a->setObjectName(ad);
        if (komut)
            connect(a, &QAction::triggered, this, komut);
        return a;
    };
    popDiger->setObjectName(u"popDiger"_s);
    ekle(popDiger, u"mnOdemeYap"_s, u"Ödeme Yap"_s, &TfrmFaturaListe::mnOdemeYapClick);
    ekle(popDiger, u"mnFaturaKopyala"_s, u"Fatura Kopyala"_s, &TfrmFaturaListe::mnFaturaKopyalaClick);
    ekle(popDiger, u"mnDisaAktar"_s, u"Dışa Aktar"_s, &TfrmFaturaListe::mnDisaAktarClick);
    ui->btnDiger->setMenu(popDiger);

    popEDonusum->setObjectName(u"popEDonusum"_s);
    ekle(popEDonusum, u"mnEDonusumIslemleri"_s, u"E-Dönüşüm İşlemleri"_s,
        &TfrmFaturaListe::mnEDonusumIslemleriClick);
    ekle(popEDonusum, u"mnEFaturaIndir"_s, u"E-Fatura/Arşiv İndir"_s, &TfrmFaturaListe::mnEFaturaIndirClick);
    ekle(popEDonusum, u"mnMailGonder"_s, u"Mail Olarak Gönder"_s, nullptr);
    popEDonusum->addSeparator();
    ekle(popEDonusum, u"mnTumEDurum"_s, u"TÜM e-Durum Bilgisini Güncelle"_s,
        &TfrmFaturaListe::mnTumEDurumGuncelleClick);
    ekle(popEDonusum, u"mnSeciliEDurum"_s, u"Seçili Fatura e-Durum Bilgisini Güncelle"_s,
        &TfrmFaturaListe::mnSeciliEDurumGuncelleClick);
    ui->btnEDonusum->setMenu(popEDonusum);

    popYazdir->setObjectName(u"popYazdir"_s);
    const QList<TFaturaListeSablonu>& sablonlar = fnk_FaturaListeSablonlari();
    for (int i = 0; i < sablonlar.size(); ++i)
        connect(popYazdir->addAction(sablonlar.at(i).baslik), &QAction::triggered, this, [this, i] { fnk_Yazdir(i); });
    ui->btnYazdir->setMenu(popYazdir);

    popGrid->setObjectName(u"popGrid"_s);
    ekle(popGrid, u"mnYeniFatura"_s, u"Yeni Fatura Ekle"_s, &TfrmFaturaListe::btnYeniFaturaClick);
    ekle(popGrid, u"mnFaturaDuzelt"_s, u"Fatura Düzelt"_s, &TfrmFaturaListe::btnDuzeltClick);
    ekle(popGrid, u"mnFaturaSil"_s, u"Fatura Sil"_s, &TfrmFaturaListe::btnKayitSilClick);
    popGrid->addSeparator();
    ekle(popGrid, u"mnCariKartGuncelle"_s, u"Cari Kartı Güncelle"_s, &TfrmFaturaListe::mnCariKartGuncelleClick);
    ekran::dugmeyiBagla(this, popGrid->findChild<QAction*>(u"mnCariKartGuncelle"_s), 104);

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmFaturaListe::fnk_AramaYap);
    connect(ui->btnYeniFatura, &QToolButton::clicked, this, &TfrmFaturaListe::btnYeniFaturaClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmFaturaListe::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmFaturaListe::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmFaturaListe::btnKapatClick);
    connect(ui->btnEDurumKontrol, &QPushButton::clicked, this, &TfrmFaturaListe::mnSeciliEDurumGuncelleClick);
    connect(ui->btnDurdur, &QPushButton::clicked, this, &TfrmFaturaListe::btnDurdurClick);

    ui::DataGrid* grid = ui->DBGCxFaturaList;
    grid->setDataSet(&adoFaturaList);
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& p) {
        if (grid->view()->indexAt(p).isValid())
            popGrid->popup(grid->view()->viewport()->mapToGlobal(p));
    });
    kolonlariKur();

    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"ftlist_faturalar"_s, &adoFaturaList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"ftlist_faturaKalem"_s, &adoFaturaKalem);
}

TfrmFaturaListe::~TfrmFaturaListe() = default;

void TfrmFaturaListe::kolonlariKur()
{
    ui::DataGrid* g = ui->DBGCxFaturaList;
    fnk_MetinKolonuEkle(g, kIslemTuru, [](const db::DatasetModel& m, int row) -> QVariant {
        const QVariant kod = m.fieldValue(row, u"ISLEMKODU"_s);
        if (kod.isNull() || kod.toString().isEmpty())
            return {};
        return fnk_FaturaListeIslemTuru(kod.toInt(), m.fieldValue(row, u"IADEFATURASI"_s).toBool());
    });
    for (const QString& f : g->columnFields())
        g->setColumnVisible(f, false);
    int konum = 0;
    for (const auto& [alan, baslik] : kGorunenKolonlar) {
        const QString f = QString::fromUtf16(alan);
        g->setColumnCaption(f, QString::fromUtf16(baslik));
        g->setColumnVisible(f, true);
        g->moveColumn(f, konum++);
    }
    for (const auto& [alan, baslik] : kGizliKolonlar)
        g->setColumnCaption(QString::fromUtf16(alan), QString::fromUtf16(baslik));
    // The visible columns fit a 1280-wide window.
    const std::pair<QString, int> genislikler[] = { { kIslemTuru, 122 }, { u"EVRAKNO"_s, 140 }, { u"TARIH"_s, 80 },
        { u"UNVAN"_s, 183 }, { u"CALC_NETTUTAR"_s, 95 }, { u"PARABIRIMID"_s, 38 }, { u"CALC_ODENENTUTAR"_s, 92 },
        { u"CALC_TOPKDVTUTAR"_s, 88 }, { u"CALC_TOPISKTUTAR"_s, 82 }, { u"CALC_TOPTEVKIFAT"_s, 82 },
        { u"CALC_TOPKDVTUTAR_BRUT"_s, 85 }, { u"EFTR_DURUM_YAP"_s, 75 }, { u"JNCR_CHKODUTXT"_s, 75 } };
    for (const auto& [alan, genislik] : genislikler)
        g->setColumnWidth(alan, genislik);
    g->setFooterVisible(true);
    g->setFooterSummary(u"CALC_NETTUTAR"_s, ui::FooterSummary::Sum, kToplamFormati);
    g->setFooterSummary(u"CALC_TOPKDVTUTAR"_s, ui::FooterSummary::Sum, kToplamFormati);
}

void TfrmFaturaListe::iadeModunuYaz()
{
    const bool iade = ui->cbIadeFaturalari->isChecked();
    const QStringList islemler = fnk_FaturaListeIslemleri(iade);
    ui->rdIslemTuru0->setText(islemler.at(0));
    ui->rdIslemTuru1->setText(islemler.at(1));
    setWindowTitle(fnk_FaturaListeBasligi(iade));
    ui->lblBaslik->setText(windowTitle());
    fnk_SekmeBasliginiYaz(this);
}

void TfrmFaturaListe::fnk_ShowForm(int vIslemKodu, bool vIadeFaturasi)
{
    (vIslemKodu == 1 ? ui->rdIslemTuru1 : ui->rdIslemTuru0)->setChecked(true);
    ui->cbIadeFaturalari->setChecked(vIadeFaturasi);
    iadeModunuYaz();
    show();
    aramaBaslat();
}

void TfrmFaturaListe::setVisible(bool visible)
{
    const bool gosterilecek = visible && isHidden();
    QWidget::setVisible(visible);
    if (gosterilecek)
        FormShow();
}

void TfrmFaturaListe::FormShow()
{
    if (!g_ilkGosterimYapildi) {
        g_ilkGosterimYapildi = true;
        const TTarihAraligi ay = fnk_BuAy();
        ui->edtBaslaTarih->setDate(ay.basla);
        ui->edtBitisTarih->setDate(ay.bitis);
        ui->CBFiltreKayitTarih->setChecked(false);
    }
    // Each only once, whatever the number of shows.
    ui::fnk_PopupAltMenuEkle(popGrid, popEDonusum, u"e-Fatura/e-Arşiv İşlemleri"_s, -1);
    ui::fnk_PopupAltMenuEkle(popGrid, popDiger, u"Diğer İşlemler"_s, -1);

    ui::DataGrid* g = ui->DBGCxFaturaList;
    TFonk::CxIniKaydetYukle(g, kLayoutDosyasi, u"YUKLE"_s);
    TFonk::CxDuzenleme(g, itSaltOkunur);
    TFonk::fnk_CxGridSkin(g, QString());
    const TProgramAyarlari& a = Ayarlar();
    for (const QString& f : { u"TARIH"_s, u"VADETARIHI"_s, u"SILINDI_TARIHSAAT"_s, u"EFTR_DURUM_UPDATE"_s })
        g->setColumnDisplayFormat(f, fnk_TarihBicimiQt(a.edtTarihFormat));
    g->setColumnDisplayFormat(u"SAAT"_s, fnk_TarihBicimiQt(a.edtSaatFormat));
    for (const QString& f : tutarAlanlari())
        g->setColumnDisplayFormat(f, a.EdtSayiFormatTutar);
    g->setColumnDisplayFormat(u"PARABIRIM_DOVIZKURU"_s, a.EdtSayiFormatTutar);
    aramaBaslat();
}

void TfrmFaturaListe::closeEvent(QCloseEvent* event)
{
    if (m_toplu) {
        Dialogs::message(u"e-Durum bilgileri güncelleniyor. Kapatmadan önce \"Durdur\" ile durdurun."_s);
        event->ignore();
        return;
    }
    TFonk::CxIniKaydetYukle(ui->DBGCxFaturaList, kLayoutDosyasi, u"KAYDET"_s);
    tmrArama->stop();
    event->accept();
}

bool TfrmFaturaListe::eventFilter(QObject* watched, QEvent* event)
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

TFaturaListeArama TfrmFaturaListe::aramaSecenekleri() const
{
    TFaturaListeArama a;
    a.islemKodu = ui->rdIslemTuru1->isChecked() ? 1 : 0;
    a.iade = ui->cbIadeFaturalari->isChecked();
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.grupId = ui->cbAra_GrupList->currentData().toInt();
    a.kayitTarihi = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

void TfrmFaturaListe::aramaBaslat()
{
    tmrArama->start();
}

void TfrmFaturaListe::fnk_AramaYap()
{
    tmrArama->stop();
    const TFaturaListeArama a = aramaSecenekleri();
    fnk_FaturaListeAc(adoFaturaList, a, &m_sorgu);
    fnk_BulPaneliniDevret(ui->DBGCxFaturaList, m_sorgu.metinKosuluVar, a.metin);
}

int TfrmFaturaListe::aktifFaturaId() const
{
    return fnk_SatirDegeri(adoFaturaList, u"FATURAID"_s);
}

void TfrmFaturaListe::yenidenAc(int faturaId)
{
    fnk_SatirdaYenidenAc(adoFaturaList, u"FATURAID"_s, faturaId, [this] { fnk_AramaYap(); });
}

void TfrmFaturaListe::btnYeniFaturaClick()
{
    const int islem = ui->rdIslemTuru1->isChecked() ? 1 : 0;
    const QString baslik = (islem == 1 ? ui->rdIslemTuru1 : ui->rdIslemTuru0)->text();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaListeYeniSorusu(baslik), DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    b.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    b.ft_IslemKodu = islem;
    b.ft_IadeFaturasi = ui->cbIadeFaturalari->isChecked();
    ekran::ac(EkranKaydi().frmFaturaGiris, b, faitYeniEkle);
}

void TfrmFaturaListe::btnDuzeltClick()
{
    if (aktifFaturaId() == 0)
        return;
    tfFaturaBaslik b;
    b.ft_FaturaID = aktifFaturaId();
    b.ft_CariID = fnk_SatirDegeri(adoFaturaList, u"CARIID"_s);
    b.ft_IslemKodu = fnk_SatirDegeri(adoFaturaList, u"ISLEMKODU"_s);
    b.ft_IadeFaturasi = adoFaturaList.fieldByName(u"IADEFATURASI"_s)->asBoolean();
    b.ft_tarih = adoFaturaList.fieldByName(u"TARIH"_s)->asDateTime();
    // The invoice form's edit entry (fnk_FaturaDUZELT), after the rights check of its menu code.
    if (!EkranKaydi().frmFaturaGiris.izinli(b, faitDuzelt))
        return;
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster();
    e.frmFaturaGiris(b, faitDuzelt);
}

void TfrmFaturaListe::btnKayitSilClick()
{
    const int id = aktifFaturaId();
    if (id == 0)
        return;
    const QString baslik = (ui->rdIslemTuru1->isChecked() ? ui->rdIslemTuru1 : ui->rdIslemTuru0)->text();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaListeSilSorusu(baslik), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    fnk_FaturaSIL(id);
    yenidenAc(id);
}

void TfrmFaturaListe::mnCariKartGuncelleClick()
{
    const int id = aktifFaturaId();
    const int cariId = fnk_SatirDegeri(adoFaturaList, u"CARIID"_s);
    if (id == 0 || cariId == 0)
        return;
    CariKartGirisleri().fnk_ShowForm(cariId, faitDuzelt);
    yenidenAc(id);
}

void TfrmFaturaListe::mnOdemeYapClick()
{
    const int id = aktifFaturaId();
    if (id == 0)
        return;
    HareketEditorleri().frmFaturaODE(id, 0, faitYeniEkle);
    yenidenAc(id);
}

void TfrmFaturaListe::mnFaturaKopyalaClick()
{
    const int id = aktifFaturaId();
    if (id == 0)
        return;
    FaturaKopyalaGirisleri().fnkFaturaKopyala(id);
}

void TfrmFaturaListe::mnDisaAktarClick()
{
    FAktarGridForm().fnkAktarFormAc(*ui->DBGCxFaturaList);
}

void TfrmFaturaListe::mnEDonusumIslemleriClick()
{
    const int id = aktifFaturaId();
    if (id == 0)
        return;
    const TEDonusumOnKontrol k = fnk_EDonusumOnKontrol(adoFaturaList.fieldByName(u"EFTR_DURUM_YAP"_s)->asString(),
        adoFaturaList.fieldByName(u"TARIH"_s)->asDateTime(), Ayarlar().cb_efatura_FaturaTarihiBugunZorunlu,
        QDateTime::currentDateTime());
    if (!k.ret.isEmpty()) {
        Dialogs::message(k.ret);
        return;
    }
    if (!k.vukUyarisi.isEmpty())
        Dialogs::message(k.vukUyarisi);
    EDonusumGirisleri().fnk_EFaturaGonder(id);
    yenidenAc(id);
}

void TfrmFaturaListe::mnEFaturaIndirClick()
{
    const TEDurumSatiri s = fnk_EDurumSatiri(adoFaturaList);
    if (s.faturaId == 0)
        return;
    if (!s.eFaturaAktif) {
        Dialogs::message(fnk_EFaturaIndirUygunDegil());
        return;
    }
    EDonusumGirisleri().fnk_EFaturaIndirPenceresi(s.evrakNo, s.ettn);
    yenidenAc(s.faturaId);
}

void TfrmFaturaListe::mnSeciliEDurumGuncelleClick()
{
    const TEDurumSatiri s = fnk_EDurumSatiri(adoFaturaList);
    if (s.faturaId == 0)
        return;
    const TEDurumKontrolu k = fnk_FaturaEDurumKontrol(s);
    if (!k.mesaj.isEmpty())
        Dialogs::message(k.mesaj);
    yenidenAc(s.faturaId);
}

void TfrmFaturaListe::komutlariAc(bool acik)
{
    for (QWidget* w : { static_cast<QWidget*>(ui->pnlAraclar), static_cast<QWidget*>(ui->pnlArama),
             static_cast<QWidget*>(ui->pnlSecenek), static_cast<QWidget*>(ui->DBGCxFaturaList) })
        w->setEnabled(acik);
}

void TfrmFaturaListe::mnTumEDurumGuncelleClick()
{
    if (m_toplu || aktifFaturaId() == 0)
        return;
    // The rows are taken now: nothing the window does meanwhile changes what is walked.
    m_toplu = std::make_unique<TEDurumTopluGuncelleme>(fnk_EDurumSatirlari(adoFaturaList));
    m_durdur = false;
    tmrArama->stop();
    komutlariAc(false);
    ui->prgBekleme->setRange(0, m_toplu->toplam());
    ui->prgBekleme->setValue(0);
    ui->btnDurdur->setEnabled(true);
    ui->pnlBekleme->show();
    QTimer::singleShot(0, this, &TfrmFaturaListe::topluAdim);
}

void TfrmFaturaListe::topluAdim()
{
    if (!m_toplu)
        return;
    const bool devam = !m_durdur && m_toplu->adim([](const QString& mesaj) { Dialogs::message(mesaj); });
    ui->prgBekleme->setValue(m_toplu->islenen());
    if (devam && !m_durdur)
        QTimer::singleShot(0, this, &TfrmFaturaListe::topluAdim);
    else
        topluBitir();
}

void TfrmFaturaListe::topluBitir()
{
    m_toplu.reset();
    ui->pnlBekleme->hide();
    komutlariAc(true);
    fnk_AramaYap();
}

void TfrmFaturaListe::btnDurdurClick()
{
    m_durdur = true;
    ui->btnDurdur->setEnabled(false);
}

void TfrmFaturaListe::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TfrmFaturaListe::fnk_Yazdir(int sira)
{
    const QList<TFaturaListeSablonu>& sablonlar = fnk_FaturaListeSablonlari();
    if (sira < 0 || sira >= sablonlar.size() || !adoFaturaList.active())
        return;
    const TFaturaListeSablonu& s = sablonlar.at(sira);
    // The lines of every listed invoice, read once; the detailed template pairs them by FATURAID.
    if (s.kalemli)
        fnk_FaturaListeKalemAc(adoFaturaKalem, m_sorgu);
    const TTarihAraligi aralik = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    fnk_ListeYazdir(this, { ui->DBGCxFaturaList }, s.sablon,
        [aralik](report::Report& r) { fnk_TarihFiltresiDegiskenleri(r, aralik); });
    adoFaturaKalem.close();
}
