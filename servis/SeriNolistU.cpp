// The serial list: see SeriNolistU.h.
#include "servis/SeriNolistU.h"

#include "belge/SeriNoGiris.h"
#include "cari/HareketEditorleri.h"
#include "core/data/FonkDB.h"
#include "core/ui/EkranDugmeleri.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "servis/SeriNoEkleFaturaU.h"
#include "servis/SeriNoEkleU.h"
#include "ui_SeriNolistU.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// The grid's column layout is loaded from this file on the first show and saved to it on each
// close.
const QString kSeriNoListeLayout = u"serino-liste1.ini"_s;

} // namespace

TFrmSeriNoList& FrmSeriNoList()
{
    return fnk_TekPencere<TFrmSeriNoList>();
}

// Sets up the columns, controls, timer and grid without running a search; the first one is started
// by FormShow.
TFrmSeriNoList::TFrmSeriNoList(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TFrmSeriNoList>())
{
    ui->setupUi(this);
    setObjectName(u"FrmSeriNoList"_s);
    // The fields are declared before the grid is tied to the data set and its columns name them.
    // No clock is passed, so the warranty state follows the current time.
    fnk_SeriNoListeAlanlariKur(adoSeriNoList);
    listeGridiniAyarla(ui->DBGSeriNoList);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // Index 1 has to stay "VEYA": aramaSecenekleri takes exactly that index as OR and the other as
    // AND.
    ui->cbara_AndOr->setCurrentIndex(1); // "VEYA"
    for (ui::DateEdit* e : { ui->edtBaslaTarih, ui->edtBitisTarih })
        fnk_TarihKutusuGenisligi(e);
    fnk_DugmeIkonlari(this,
        { { ui->btnListele, TDugmeIkonu::Ara }, { ui->btnSeriNoGirisi, TDugmeIkonu::Yeni },
            { ui->btnDisaAktar, TDugmeIkonu::DisaAktar }, { ui->btnKapat, TDugmeIkonu::Kapat } });

    // The timer fires once, and starting it again restarts the 500 ms. Keys at 0, 200 and 400 ms
    // therefore lead to a single search at about 900 ms.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });
    // Every key released in the search box puts the search off again.
    ui->EdtAraBul->installEventFilter(this);
    // This also catches text that arrives without a key, such as a paste with the mouse, which the
    // event filter does not see.
    connect(ui->EdtAraBul, &QLineEdit::textEdited, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->cbSatilmamisAlislar, &QCheckBox::toggled, this, [this](bool secili) {
        // The kind follows the box both ways, so that unticking it lists every kind again.
        ui->rgIslemTuru->setCurrentIndex(int(secili ? TSeriNoIslemTuru::Alislar : TSeriNoIslemTuru::TumKayitlar));
        // The selector is locked while the box is ticked, so it cannot show a kind that the search
        // would ignore.
        ui->rgIslemTuru->setEnabled(!secili);
    });
    connect(ui->btnListele, &QToolButton::clicked, this, &TFrmSeriNoList::fnk_AramaYap);
    connect(ui->btnFaturayaGit, &QToolButton::clicked, this, &TFrmSeriNoList::btnFaturayaGitClick);
    // The button's state is asked for with an empty invoice header, as no row is chosen yet. The
    // chosen invoice is checked separately in btnFaturayaGitClick.
    ekran::dugmeyiBagla(
        this, ui->btnFaturayaGit, [] { return EkranKaydi().frmFaturaGiris.gorunur(tfFaturaBaslik {}, faitDuzelt); });
    connect(ui->btnSeriNoGirisi, &QToolButton::clicked, this, &TFrmSeriNoList::btnSeriNoGirisiClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TListePenceresi::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TListePenceresi::btnKapatClick);

    ui::DataGrid* g = ui->DBGSeriNoList;
    g->setDataSet(&adoSeriNoList);
    fnk_GridKolonlariniKur(g,
        { { u"ISLEMTURU_TXT"_s, u" İŞLEM TÜRÜ "_s, 90 }, { u"SERINOTXT"_s, u" SERİ NO "_s, 160 },
            { u"UNVAN"_s, u"ÜNVAN"_s, 200 }, { u"STOKADI"_s, u"STOK ADI"_s, 200 },
            { u"HSBGarantiVarYok"_s, u"Garanti Var/Yok"_s, 100 },
            { u"HSBGarantiSonTarih"_s, u"Garanti Bitiş T."_s, 100 }, { u"CALC_KalanGun"_s, u"Kalan Gün"_s, 80 },
            { u"DIREKTGIRIS"_s, u"Direkt Giriş"_s, 80 }, { u"TTDurumX"_s, u"Açıklama"_s, 170 },
            { u"TARIH"_s, u"Tarih"_s, 90 }, { u"GARANTIGUN"_s, u"Garanti Süresi"_s, 90 } });
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->view()->horizontalHeader()->setStretchLastSection(true);
}

TFrmSeriNoList::~TFrmSeriNoList() = default;

bool TFrmSeriNoList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    // The key event is only observed and then passed on, so the search box and the base window
    // still handle it.
    return TListePenceresi::eventFilter(watched, event);
}

void TFrmSeriNoList::FormShow()
{
    // The dates and the grid layout are set on the first show only; later shows keep what the user
    // has chosen. The month is filled in although the filter is off, so that ticking the box gives
    // a usable range at once.
    if (m_ilkGosterim) {
        m_ilkGosterim = false;
        const TTarihAraligi ay = fnk_BuAy();
        ui->CBFiltreKayitTarih->setChecked(false);
        ui->edtBaslaTarih->setDate(ay.basla);
        ui->edtBitisTarih->setDate(ay.bitis);
        TFonk::CxIniKaydetYukle(ui->DBGSeriNoList, kSeriNoListeLayout, u"YUKLE"_s);
    }
    fnk_ListeBicimleriniKur(ui->DBGSeriNoList, { u"TARIH"_s, u"HSBGarantiSonTarih"_s }, {});
    tmrArama->start();
}

void TFrmSeriNoList::FormClose()
{
    // A search still waiting is dropped, so that none runs after the window has closed.
    tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->DBGSeriNoList, kSeriNoListeLayout, u"KAYDET"_s);
}

// Gathers the state of the controls into one value, so the search rules need no access to the
// window.
TSeriNoListeArama TFrmSeriNoList::aramaSecenekleri() const
{
    TSeriNoListeArama a;
    a.metin = ui->EdtAraBul->text();
    a.seriNo = ui->cbAraSeriNo->isChecked();
    a.cariUnvan = ui->cbAraCariUnvan->isChecked();
    a.stokAdi = ui->cbAraStokAdi->isChecked();
    a.veya = ui->cbara_AndOr->currentIndex() == 1;
    a.tarih = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    a.satilmamisAlislar = ui->cbSatilmamisAlislar->isChecked();
    // An index outside the selector is brought back into the enum's range: -1, when nothing is
    // selected, becomes 0 and lists every kind.
    a.islemTuru = TSeriNoIslemTuru(qBound(0, ui->rgIslemTuru->currentIndex(), 2));
    return a;
}

bool TFrmSeriNoList::fnk_AramaYap()
{
    // A delayed search still pending is cancelled, so pressing the list button just after typing
    // does not search twice.
    tmrArama->stop();
    const BekleImleci bekle;
    // The selected serial's id must be read before the list is reopened, because that replaces the
    // rows. Afterwards the same serial is looked up again; if the new filters leave it out, the
    // search still counts as successful.
    const int id = fnk_SatirDegeri(adoSeriNoList, u"SERINOID"_s);
    const bool tamam = fnk_SeriNoListeAc(adoSeriNoList, aramaSecenekleri());
    if (tamam && id > 0)
        adoSeriNoList.locate(u"SERINOID"_s, id);
    return tamam;
}

void TFrmSeriNoList::btnFaturayaGitClick()
{
    if (!adoSeriNoList.active() || adoSeriNoList.isEmpty())
        return;
    const int faturaId = fnk_SatirDegeri(adoSeriNoList, u"BAGLIFATURAID"_s);
    // A serial entered directly has no invoice to open, and neither has a row without a positive
    // invoice id. Both get the message.
    if (adoSeriNoList.fieldByName(u"DIREKTGIRIS"_s)->asBoolean() || faturaId <= 0) {
        Dialogs::message(u"Faturaya bağlı giriş değil"_s);
        return;
    }
    tfFaturaBaslik b;
    b.ft_FaturaID = faturaId;
    // Permission is asked again with the actual invoice, since the button was judged on an empty
    // header. A refusal stops here, before the invoice tab is brought up.
    if (!EkranKaydi().frmFaturaGiris.izinli(b, faitDuzelt))
        return;
    THareketEditorleri& e = HareketEditorleri();
    e.frmFaturaGiris_SekmedeGoster();
    e.frmFaturaGiris(b, faitDuzelt);
}

void TFrmSeriNoList::btnSeriNoGirisiClick()
{
    // The entry form is opened with no ids given. The list is searched as soon as the call
    // returns, without the 500 ms delay.
    frmSeriNoEkleSeri().fnkSeriNoEkleForm(0, 0, 0);
    fnk_AramaYap();
}

void fnk_SeriNoEkranlariKaydet(TEkranKaydi& k)
{
    // The address of FrmSeriNoList is handed over, not its result, so registering does not itself
    // create the window.
    k.FrmSeriNoList.form = fnk_EkranFormu(&FrmSeriNoList);
    // Invoice lines reach the serial entry through this hook and need not know the form. The form
    // is asked for only when the hook is called.
    SeriNoGirisleri().fnk_KalemSeriNoEkle = [](db::RowSet& kalem) { frmSeriNoEkleFatura().fnk_KalemSeriNoEkle(kalem); };
}
