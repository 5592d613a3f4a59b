// The invoice list's wiring: the search controls feed one statement (FaturaListeKurallari.h), the
// row commands call the invoice form, the deletion, the account card, the payment, the copy and
// the e-document side through their replaceable entries, and come back to a reload at the row.
#include "belge/fatura/FaturaListeU.h"

#include "belge/BelgeListesi.h"
#include "belge/EDonusumGiris.h"
#include "belge/fatura/FaturaKopyalaGiris.h"
#include "belge/fatura/FaturaSil.h"
#include "cari/CariArama.h"
#include "cari/CariKartGiris.h"
#include "cari/HareketEditorleri.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/DisaAktarU.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/db/DatasetModel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ResimIslem.h"
#include "ui_FaturaListeU.h"

#include <QCloseEvent>
#include <QMenu>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The name ties two places together: FormShow loads the grid layout from it and closeEvent saves
// it there, so both must use this constant.
const QString kLayoutDosyasi = u"fatura-listesi1.ini"_s;

// The dates get the current month on the first show of the run only.
bool g_ilkGosterimYapildi = false;

} // namespace

TfrmFaturaListe& frmFaturaListe()
{
    // Only the pointer is static, and nothing deletes the window. Its destructor therefore does
    // not run during static teardown at exit, when the QApplication may already be gone.
    static TfrmFaturaListe* instance = new TfrmFaturaListe;
    return *instance;
}

void fnk_FaturaListeKaydet(TEkranKaydi& k)
{
    // Both entries look the window up inside the lambda, so registering the screen does not build
    // it; the first call through the registry does.
    k.frmFaturaListe.form = [] { return static_cast<QWidget*>(&frmFaturaListe()); };
    k.frmFaturaListe.cagri = [](int vIslemKodu, bool vIadeFaturasi) {
        frmFaturaListe().fnk_ShowForm(vIslemKodu, vIadeFaturasi);
    };
}

// C++ runs the base constructor before adoFaturaList and adoFaturaKalem are constructed, so
// TBelgeListePenceresi must not read or open them in its own constructor. Work on the datasets
// starts in the body below.
TfrmFaturaListe::TfrmFaturaListe(QWidget* parent)
    : TBelgeListePenceresi(parent, adoFaturaList, adoFaturaKalem, u"FATURAID"_s, true, nullptr, fnk_FaturaListeKalemAc)
    , popDiger(new QMenu(this))
    , popEDonusum(new QMenu(this))
    , ui(std::make_unique<Ui::TfrmFaturaListe>())
{
    setObjectName(u"frmFaturaListe"_s);
    // Done here because the column declarations need a closed dataset and nothing has opened one
    // yet.
    fnk_FaturaListeAlanlariKur(adoFaturaList);
    fnk_FaturaListeKalemAlanlariKur(adoFaturaKalem);

    ui->setupUi(this);
    // Stays hidden except during the update of all rows: mnTumEDurumGuncelleClick shows it and
    // topluBitir hides it.
    ui->pnlBekleme->hide();

    ui->btnListele->setIcon(fnk_Ikon(this, u"view-refresh"_s, QStyle::SP_BrowserReload));
    ui->btnYeniFatura->setIcon(fnk_Ikon(this, u"list-add"_s, QStyle::SP_FileDialogNewFolder));
    ui->btnDuzelt->setIcon(fnk_Ikon(this, u"document-edit"_s, QStyle::SP_FileDialogDetailedView));
    ui->btnKayitSil->setIcon(fnk_Ikon(this, u"edit-delete"_s, QStyle::SP_TrashIcon));
    ui->btnDiger->setIcon(fnk_Ikon(this, u"view-more"_s, QStyle::SP_FileDialogContentsView));
    ui->btnEDonusum->setIcon(fnk_Ikon(this, u"mail-send"_s, QStyle::SP_ArrowRight));
    ui->btnYazdir->setIcon(fnk_Ikon(this, u"document-print"_s, QStyle::SP_FileDialogListView));
    ui->btnKapat->setIcon(fnk_Ikon(this, u"window-close"_s, QStyle::SP_DialogCloseButton));

    // Search controls.
    listeyiKur({ ui->DBGCxFaturaList, ui->btnYazdir, ui->rdIslemTuru0, ui->rdIslemTuru1,
                   { ui->cbara_alanlist, ui->cbara_AndOr, ui->cbAra_GrupList, ui->EdtAraBul, ui->CBFiltreKayitTarih,
                       ui->edtBaslaTarih, ui->edtBitisTarih } },
        fnk_FaturaAramaAlanlari(), fnk_FaturaListeSablonlari());
    // clicked fires for the user's click but not for setChecked. fnk_ShowForm can thus preset the
    // box without starting a search from here, and has to call iadeModunuYaz itself.
    connect(ui->cbIadeFaturalari, &QCheckBox::clicked, this, [this] {
        iadeModunuYaz();
        fnk_AramaYap();
    });

    // Menus.
    using F = TfrmFaturaListe;
    popDiger->setObjectName(u"popDiger"_s);
    // A payment goes through a cash box, bank account or card terminal.
    QAction* odeme = fnk_MenuKomutu(popDiger, u"mnOdemeYap"_s, u"Ödeme Yap"_s, this, &F::mnOdemeYapClick);
    ekran::dugmeyiBagla(this, odeme, fnk_OdemeSekliVar);
    fnk_YazmaKomutu(
        { odeme, fnk_MenuKomutu(popDiger, u"mnFaturaKopyala"_s, u"Fatura Kopyala"_s, this, &F::mnFaturaKopyalaClick) });
    fnk_MenuKomutu(popDiger, u"mnDisaAktar"_s, u"Dışa Aktar"_s, this, &F::mnDisaAktarClick);
    ui->btnDiger->setMenu(popDiger);

    popEDonusum->setObjectName(u"popEDonusum"_s);
    QAction* gonder = fnk_MenuKomutu(
        popEDonusum, u"mnEDonusumIslemleri"_s, u"E-Dönüşüm İşlemleri"_s, this, &F::mnEDonusumIslemleriClick);
    fnk_MenuKomutu(popEDonusum, u"mnEFaturaIndir"_s, u"E-Fatura/Arşiv İndir"_s, this, &F::mnEFaturaIndirClick);
    fnk_MenuKomutu(popEDonusum, u"mnMailGonder"_s, u"Mail Olarak Gönder"_s, this, {});
    popEDonusum->addSeparator();
    QAction* tumDurum = fnk_MenuKomutu(
        popEDonusum, u"mnTumEDurum"_s, u"TÜM e-Durum Bilgisini Güncelle"_s, this, &F::mnTumEDurumGuncelleClick);
    QAction* seciliDurum = fnk_MenuKomutu(popEDonusum, u"mnSeciliEDurum"_s,
        u"Seçili Fatura e-Durum Bilgisini Güncelle"_s, this, &F::mnSeciliEDurumGuncelleClick);
    ui->btnEDonusum->setMenu(popEDonusum);
    // The send and the status queries store what the integrator says.
    fnk_YazmaKomutu({ gonder, tumDurum, seciliDurum, ui->btnEDurumKontrol });

    // The first three grid entries use the toolbar's handlers, so the question, the check for a
    // current row and the reload are the same from either place.
    fnk_MenuKomutu(popGrid, u"mnYeniFatura"_s, u"Yeni Fatura Ekle"_s, this, &F::btnYeniFaturaClick);
    fnk_MenuKomutu(popGrid, u"mnFaturaDuzelt"_s, u"Fatura Düzelt"_s, this, &F::btnDuzeltClick);
    fnk_MenuKomutu(popGrid, u"mnFaturaSil"_s, u"Fatura Sil"_s, this, &F::btnKayitSilClick);
    popGrid->addSeparator();
    ekran::dugmeyiBagla(this,
        fnk_MenuKomutu(popGrid, u"mnCariKartGuncelle"_s, u"Cari Kartı Güncelle"_s, this, &F::mnCariKartGuncelleClick),
        104);

    connect(ui->btnListele, &QToolButton::clicked, this, &F::fnk_AramaYap);
    connect(ui->btnYeniFatura, &QToolButton::clicked, this, &F::btnYeniFaturaClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &F::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &F::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &F::btnKapatClick);
    connect(ui->btnEDurumKontrol, &QPushButton::clicked, this, &F::mnSeciliEDurumGuncelleClick);
    connect(ui->btnDurdur, &QPushButton::clicked, this, &F::btnDurdurClick);

    kolonlariKur();

    // The datasets are handed over by address, so they have to stay members that live as long as
    // the window. The print side knows them by these names.
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"ftlist_faturalar"_s, &adoFaturaList);
    FrmYazdirDizayn().fnk_RaporVerisiEkle(this, u"ftlist_faturaKalem"_s, &adoFaturaKalem);
}

// Defined here and not in the header, where Ui::TfrmFaturaListe is only declared: the unique_ptr
// needs the complete type to delete it.
TfrmFaturaListe::~TfrmFaturaListe() = default;

// The twelve widths add up to 1162; the 75 of CARİ KODU makes 1237, which leaves 43 of the 1280. A
// wider or additional column has to fit in that rest. fnk_FaturaListeIslemTuru is passed in so
// that the operation text comes from the row's own code and return flag, not from the radio
// buttons.
void TfrmFaturaListe::kolonlariKur()
{
    // The visible columns fit a 1280-wide window.
    fnk_FaturaKolonlariKur(ui->DBGCxFaturaList, fnk_FaturaListeIslemTuru,
        { 122, 140, 80, 183, 95, 38, 92, 88, 82, 82, 85, 75 }, { { u"JNCR_CHKODUTXT"_s, u"CARİ KODU"_s, 75 } },
        { { { u"EFTR_DURUM_CODE"_s, u"E-DURUM"_s } }, fnk_BelgeCariBasliklari(false) });
}

// Brings every caption in line with the return box; it neither changes the box nor searches. Code
// 0 stays the outgoing side in both modes: it reads "SATIŞ FATURASI" normally and "ALIŞ İADE
// FATURASI" for returns, so the text changes while the stored code does not.
void TfrmFaturaListe::iadeModunuYaz()
{
    const bool iade = ui->cbIadeFaturalari->isChecked();
    const QStringList islemler = fnk_FaturaListeIslemleri(iade);
    ui->rdIslemTuru0->setText(islemler.at(0));
    ui->rdIslemTuru1->setText(islemler.at(1));
    // The title has to be set first: the heading label copies windowTitle(), and the tab caption
    // call gets nothing but the window.
    setWindowTitle(fnk_FaturaListeBasligi(iade));
    ui->lblBaslik->setText(windowTitle());
    fnk_SekmeBasliginiYaz(this);
}

// Any vIslemKodu other than 1 selects item 0. The controls are set before show(), so a search
// started by showing the window already reads the new options. show() does nothing when the window
// is already visible, which is why the search is also started here.
void TfrmFaturaListe::fnk_ShowForm(int vIslemKodu, bool vIadeFaturasi)
{
    (vIslemKodu == 1 ? ui->rdIslemTuru1 : ui->rdIslemTuru0)->setChecked(true);
    ui->cbIadeFaturalari->setChecked(vIadeFaturasi);
    iadeModunuYaz();
    show();
    aramaBaslat();
}

void TfrmFaturaListe::FormShow()
{
    // Later shows skip this, so the date range the user left in the controls survives closing and
    // reopening the tab.
    if (!g_ilkGosterimYapildi) {
        g_ilkGosterimYapildi = true;
        m_arama->buAyiKur();
    }
    // Each only once, whatever the number of shows.
    ui::fnk_PopupAltMenuEkle(popGrid, popEDonusum, u"e-Fatura/e-Arşiv İşlemleri"_s, -1);
    ui::fnk_PopupAltMenuEkle(popGrid, popDiger, u"Diğer İşlemler"_s, -1);

    ui::DataGrid* g = ui->DBGCxFaturaList;
    // The stored layout is read before the formats are set, so an older saved layout cannot
    // override them. The search comes last, when the grid is ready.
    TFonk::CxIniKaydetYukle(g, kLayoutDosyasi, u"YUKLE"_s);
    fnk_FaturaListeBicimleriniKur(g);
    aramaBaslat();
}

void TfrmFaturaListe::closeEvent(QCloseEvent* event)
{
    // A non-null m_toplu means the walk is running. Closing is refused because each step queues
    // the next one on this window; the stop button remains usable and ends the walk first.
    if (m_toplu) {
        Dialogs::message(u"e-Durum bilgileri güncelleniyor. Kapatmadan önce \"Durdur\" ile durdurun."_s);
        event->ignore();
        return;
    }
    // Reached only when the close goes through, so a refused close writes no layout.
    TFonk::CxIniKaydetYukle(ui->DBGCxFaturaList, kLayoutDosyasi, u"KAYDET"_s);
    // A search still waiting on the timer would otherwise run for a window that is already closed.
    tmrArama->stop();
    event->accept();
}

// Only the operation and the return mode are read here; the text, fields, connective, group and
// dates are left to m_arama, which holds the shared search controls.
TFaturaListeArama TfrmFaturaListe::aramaSecenekleri() const
{
    TFaturaListeArama a;
    a.islemKodu = seciliIslem();
    a.iade = ui->cbIadeFaturalari->isChecked();
    m_arama->oku(a);
    return a;
}

QString TfrmFaturaListe::listeyiAc(TBelgeListeSorgu* sorgu)
{
    // The controls are read once, so the returned text is the very one the statement was built
    // with. The result of the opening is not needed: a failure has already been shown in the error
    // window.
    const TFaturaListeArama a = aramaSecenekleri();
    fnk_FaturaListeAc(adoFaturaList, a, sorgu);
    return a.metin;
}

void TfrmFaturaListe::btnYeniFaturaClick()
{
    const int islem = ui->rdIslemTuru1->isChecked() ? 1 : 0;
    const QString baslik = (islem == 1 ? ui->rdIslemTuru1 : ui->rdIslemTuru0)->text();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaListeYeniSorusu(baslik), DlgType::Warning, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    tfFaturaBaslik b;
    // Midnight, so the new invoice carries a pure date with no time of day.
    b.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
    b.ft_IslemKodu = islem;
    b.ft_IadeFaturasi = ui->cbIadeFaturalari->isChecked();
    ekran::ac(EkranKaydi().frmFaturaGiris, b, faitYeniEkle);
}

void TfrmFaturaListe::btnDuzeltClick()
{
    // An id of 0 means there is no current row, as on an empty list; the other row commands test
    // it the same way.
    if (aktifId() == 0)
        return;
    tfFaturaBaslik b;
    b.ft_FaturaID = aktifId();
    b.ft_CariID = fnk_SatirDegeri(adoFaturaList, u"CARIID"_s);
    // The operation and return mode come from the row, not from the controls, which may have been
    // changed since the list was read.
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
    // Taken before the question, so the invoice deleted is the one that was current when the user
    // was asked, and the reload aims at the same id.
    const int id = aktifId();
    if (id == 0)
        return;
    const QString baslik = (ui->rdIslemTuru1->isChecked() ? ui->rdIslemTuru1 : ui->rdIslemTuru0)->text();
    if (Dialogs::fnk_MesajKutusu(fnk_FaturaListeSilSorusu(baslik), DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return;
    fnk_FaturaSIL(id);
    // Runs whether or not the deletion took place; if the invoice is still there, the list can
    // return to it.
    yenidenAc(id);
}

void TfrmFaturaListe::mnOdemeYapClick()
{
    const int id = aktifId();
    if (id == 0)
        return;
    HareketEditorleri().frmFaturaODE(id, 0, faitYeniEkle);
    yenidenAc(id);
}

void TfrmFaturaListe::mnFaturaKopyalaClick()
{
    const int id = aktifId();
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
    const int id = aktifId();
    if (id == 0)
        return;
    const TEDonusumOnKontrol k = fnk_EDonusumOnKontrol(adoFaturaList.fieldByName(u"EFTR_DURUM_YAP"_s)->asString(),
        adoFaturaList.fieldByName(u"TARIH"_s)->asDateTime(), Ayarlar().cb_efatura_FaturaTarihiBugunZorunlu,
        QDateTime::currentDateTime());
    // The refusal is tested before the seven-day notice, so the user is not warned about an
    // invoice that will not be sent. The notice alone does not stop the sending.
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
    // The row's values are copied out first, so the number and ETTN passed on below do not depend
    // on the dataset staying on this row.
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
    // Reloads for every outcome, including a skipped row or a failed query, so the grid shows what
    // is stored.
    yenidenAc(s.faturaId);
}

void TfrmFaturaListe::komutlariAc(bool acik)
{
    // pnlBekleme is left out on purpose: its stop button must work while everything else is
    // disabled. The casts give the braced list one element type, which the loop needs.
    for (QWidget* w : { static_cast<QWidget*>(ui->pnlAraclar), static_cast<QWidget*>(ui->pnlArama),
             static_cast<QWidget*>(ui->pnlSecenek), static_cast<QWidget*>(ui->DBGCxFaturaList) })
        w->setEnabled(acik);
}

// Prepares the walk and queues its first step; topluAdim then handles one row per turn of the
// event loop, and topluBitir cleans up. A second start during a walk is ignored.
void TfrmFaturaListe::mnTumEDurumGuncelleClick()
{
    if (m_toplu || aktifId() == 0)
        return;
    // The rows are taken now: nothing the window does meanwhile changes what is walked.
    m_toplu = std::make_unique<TEDurumTopluGuncelleme>(fnk_EDurumSatirlari(adoFaturaList));
    m_durdur = false;
    // A pending search would reload the list in the middle of the walk.
    tmrArama->stop();
    komutlariAc(false);
    // The total is at least 1 here because an empty list returned above; a range of 0 to 0 would
    // turn the bar into a busy indicator.
    ui->prgBekleme->setRange(0, m_toplu->toplam());
    ui->prgBekleme->setValue(0);
    // btnDurdurClick disabled it if the previous walk was stopped.
    ui->btnDurdur->setEnabled(true);
    ui->pnlBekleme->show();
    // Deferred so that the event loop can paint the panel before the first query blocks it.
    fnk_EkrandaErtele(this, 0, [this] { topluAdim(); });
}

void TfrmFaturaListe::topluAdim()
{
    // A queued step may arrive after the walk has ended.
    if (!m_toplu)
        return;
    // A stop requested between steps is seen before another row is asked for. The next step is
    // queued only after this one returns, so two rows are never in work together.
    const bool devam = !m_durdur && m_toplu->adim([](const QString& mesaj) { Dialogs::message(mesaj); });
    ui->prgBekleme->setValue(m_toplu->islenen());
    // The flag is tested again because a message shown during the step runs its own event loop,
    // and the state may have changed by then.
    if (devam && !m_durdur)
        fnk_EkrandaErtele(this, 0, [this] { topluAdim(); });
    else
        topluBitir();
}

void TfrmFaturaListe::topluBitir()
{
    // Released first, so that the window counts as idle again and can be closed or start a new
    // walk.
    m_toplu.reset();
    ui->pnlBekleme->hide();
    komutlariAc(true);
    // A full search and not a reload at one row, since many rows may have changed. It also follows
    // a stop: rows handled before it are already written.
    fnk_AramaYap();
}

void TfrmFaturaListe::btnDurdurClick()
{
    // Only asks for the stop: the row in work is finished, and topluAdim ends the walk when it
    // next reads the flag.
    m_durdur = true;
    ui->btnDurdur->setEnabled(false);
}
