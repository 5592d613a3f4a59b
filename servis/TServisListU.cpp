// The service form list: see TServisListU.h.
#include "servis/TServisListU.h"

#include "cari/CariArama.h"
#include "core/DegisiklikBildirimi.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "servis/TServisFormOlusturU.h"
#include "ui_TServisListU.h"

#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// FormShow loads the column layout under this name and FormClose stores it under the same one;
// with a new name, layouts that users have already saved would no longer be picked up.
const QString kTServisListeLayout = u"tservis-listesi1.ini"_s;

// These columns get the amount format in FormShow. The constructor lays out just two of them,
// CALC_TOPKDVTUTAR and CALC_NETTUTAR.
const QStringList& tutarAlanlariTServisList()
{
    static const QStringList a { u"CALC_ARATOPLAM"_s, u"CALC_EKVERGITOPTUTAR"_s, u"CALC_NETTUTAR"_s,
        u"CALC_ODENENTUTAR"_s, u"CALC_TOPISKTUTAR"_s, u"CALC_TOPKDVTUTAR"_s, u"CALC_TOPKDVTUTAR_BRUT"_s,
        u"CALC_TOPTEVKIFAT"_s };
    return a;
}

} // namespace

TfrmTServisList& frmTServisList()
{
    return fnk_TekPencere<TfrmTServisList>();
}

// The accessor is passed uncalled, so this line does not itself build the window.
void fnk_TServisListKaydet(TEkranKaydi& k)
{
    k.frmTServisList.form = fnk_EkranFormu(&frmTServisList);
}

TfrmTServisList::TfrmTServisList(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmTServisList>())
{
    // The columns must be declared while the dataset is still closed, and before the grid is bound
    // to it further down.
    fnk_TServisListeAlanlariKur(adoTServisList);
    ui->setupUi(this);
    setObjectName(u"frmTServisList"_s);
    listeGridiniAyarla(ui->grdTServisList);

    fnk_DugmeIkonlari(this,
        { { ui->btnListele, TDugmeIkonu::Yenile }, { ui->btnYeniServis, TDugmeIkonu::Yeni },
            { ui->btnDuzelt, TDugmeIkonu::Duzelt }, { ui->btnKayitSil, TDugmeIkonu::Sil },
            { ui->btnKapat, TDugmeIkonu::Kapat }, { ui->btnAra, TDugmeIkonu::Ara } });

    // Both fields ticked and "VEYA" at start; the range unticked.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });
    tmrArama->setObjectName(u"tmrArama"_s);
    // Kept apart from tmrArama so that typing does not push the first search back. With the show
    // at 0 ms and a key at 300 ms, tmrArama fires at 800 and fnk_AramaYap stops this timer before
    // its 1000, so one search runs instead of two.
    tmrIlkArama = fnk_TekAtimlikZamanlayici(this, 1000, [this] { fnk_AramaYap(); });
    tmrIlkArama->setObjectName(u"tmrIlkArama"_s);
    QMenu* alanlar = fnk_AramaAlanMenusuKur(
        ui->cbara_alanlist, [this] { tmrArama->start(); }, fnk_TServisAramaAlanlari());
    for (QAction* a : alanlar->actions())
        a->setChecked(true);
    alanlar->installEventFilter(this);
    fnk_VeVeyaKutusuKur(ui->cbara_AndOr);
    // Chosen by the entry's data, not its position or caption; aramaSecenekleri hands that same
    // data on as the connective.
    ui->cbara_AndOr->setCurrentIndex(ui->cbara_AndOr->findData(u"OR"_s));
    // `activated` fires for the user's choice only, so the preselection above starts no search.
    // Starting a running timer restarts it: keys at 0, 200 and 400 ms give one search at 900.
    connect(ui->cbara_AndOr, &QComboBox::activated, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->EdtAraBul, &QLineEdit::textEdited, tmrArama, qOverload<>(&QTimer::start));
    connect(ui->CBFiltreKayitTarih, &QCheckBox::toggled, tmrArama, qOverload<>(&QTimer::start));
    for (ui::DateEdit* e : { ui->edtBaslaTarih, ui->edtBitisTarih }) {
        fnk_TarihKutusuGenisligi(e);
        // With the range unticked the dates do not take part in the search, so editing them needs
        // no reload; ticking the box starts one.
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (ui->CBFiltreKayitTarih->isChecked())
                tmrArama->start();
        });
    }

    connect(ui->btnListele, &QToolButton::clicked, this, &TfrmTServisList::fnk_AramaYap);
    connect(ui->btnAra, &QToolButton::clicked, this, &TfrmTServisList::fnk_AramaYap);
    connect(ui->btnYeniServis, &QToolButton::clicked, this, &TfrmTServisList::btnYeniServisClick);
    connect(ui->btnDuzelt, &QToolButton::clicked, this, &TfrmTServisList::btnDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmTServisList::btnKayitSilClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmTServisList::btnKapatClick);
    // The shortcut works only while the focus is in this window or one of its children, so F3
    // stays free for other windows.
    auto* f3 = new QShortcut(Qt::Key_F3, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, &TfrmTServisList::fnk_AramaYap);

    ui::DataGrid* g = ui->grdTServisList;
    g->setDataSet(&adoTServisList);
    fnk_KolonDuzeniKur(g,
        { { u"EVRAKNO"_s, u"EVRAK NO"_s, 110 }, { u"TARIH"_s, u"TARİH"_s, 90 }, { u"UNVAN"_s, u"MÜŞTERİ ADI"_s, 260 },
            { u"TESLIMEDILDI"_s, u"TESLİM EDİLDİ"_s, 95 }, { u"CALC_TOPKDVTUTAR"_s, u"KDV TUTARI"_s, 100 },
            { u"CALC_NETTUTAR"_s, u"NET TUTAR"_s, 110 }, { u"FATURALANDI"_s, u"FATURALANDI"_s, 95 },
            { u"TESLIMTARIHI"_s, u"TESLİM TARİHİ"_s, 100 }, { u"MAILADRESI"_s, u"MAİL ADRESİ"_s, 200 } });
    // Edited from the entry form, never in the list.
    TFonk::CxDuzenleme(g, itSaltOkunur);
    g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(g->view(), &QAbstractItemView::doubleClicked, this, &TfrmTServisList::btnDuzeltClick);

    // An open list reads again after a form was changed elsewhere (its customer, its totals, a
    // plan's deletion); a change it has read already (its own command's reload) is not read twice.
    adoTServisList.afterOpen = [this](db::RowSet&) { m_okunanSurum = DegisiklikBildirimi().surum(); };
    // A list that has not been opened yet is left to its first search. Once read at count 7, it
    // reloads when the signal finds the count at 8, and afterOpen then records 8.
    connect(&DegisiklikBildirimi(), &TDegisiklikBildirimi::hareketlerDegisti, this, [this] {
        if (adoTServisList.active() && m_okunanSurum != DegisiklikBildirimi().surum())
            yenidenAc(aktifServisId());
    });
}

// Defined here because the header only forward-declares Ui::TfrmTServisList, and unique_ptr needs
// the complete type to delete it.
TfrmTServisList::~TfrmTServisList() = default;

void TfrmTServisList::FormShow()
{
    ui::DataGrid* g = ui->grdTServisList;
    TFonk::CxIniKaydetYukle(g, kTServisListeLayout, u"YUKLE"_s);
    fnk_ListeBicimleriniKur(g, { u"TARIH"_s, u"TESLIMTARIHI"_s }, tutarAlanlariTServisList());
    // The window outlives its closing, so a range typed earlier is kept on the next show; the
    // current month is filled in only when the start date is empty or invalid.
    if (!ui->edtBaslaTarih->date().isValid()) {
        const TTarihAraligi ay = fnk_BuAy();
        ui->edtBaslaTarih->setDate(ay.basla);
        ui->edtBitisTarih->setDate(ay.bitis);
    }
    ui->EdtAraBul->setFocus();
    tmrIlkArama->start();
}

void TfrmTServisList::FormClose()
{
    // The instance lives on after the close, so a timer left running would still search for a
    // window that is no longer shown.
    tmrArama->stop();
    tmrIlkArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdTServisList, kTServisListeLayout, u"KAYDET"_s);
}

bool TfrmTServisList::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the event, so the menu does not process that click itself.
    if (fnk_AramaAlanMenusuTiklandi(ui->cbara_alanlist, watched, event))
        return true;
    return TListePenceresi::eventFilter(watched, event);
}

TTServisListeArama TfrmTServisList::aramaSecenekleri() const
{
    TTServisListeArama a;
    a.metin = ui->EdtAraBul->text();
    a.alanlar = fnk_SeciliAramaAlanlari(ui->cbara_alanlist);
    a.baglac = ui->cbara_AndOr->currentData().toString();
    a.kayitTarihi = fnk_TarihAraligiOku(ui->CBFiltreKayitTarih, ui->edtBaslaTarih, ui->edtBitisTarih);
    return a;
}

bool TfrmTServisList::fnk_AramaYap()
{
    // Whatever started this search, a pending one would only repeat it with the same options, so
    // both timers are dropped first.
    tmrArama->stop();
    tmrIlkArama->stop();
    BekleImleci imlec;
    return fnk_TServisListeAc(adoTServisList, aramaSecenekleri());
}

int TfrmTServisList::aktifServisId() const
{
    return fnk_SatirDegeri(adoTServisList, u"TSERVISFORMID"_s);
}

// The reload goes through fnk_AramaYap, so it uses the options the controls hold now; a form that
// no longer matches them drops out of the list.
void TfrmTServisList::yenidenAc(int servisId)
{
    fnk_SatirdaYenidenAc(adoTServisList, u"TSERVISFORMID"_s, servisId, [this] { fnk_AramaYap(); });
}

void TfrmTServisList::btnYeniServisClick()
{
    if (!fnk_TServisYeniSor())
        return;
    // Taken before the dialog, so the reload goes back to the row that was current, not to the new
    // form.
    const int id = aktifServisId();
    frmTServisFormOlustur().fnkTSFormEkle(0);
    yenidenAc(id);
}

void TfrmTServisList::btnDuzeltClick()
{
    const int id = aktifServisId();
    // 0 means there is no current row, so there is nothing to open.
    if (id == 0)
        return;
    ekran::ac(EkranKaydi().frmTServisGiris, tfTServisBaslik { id, fnk_SatirDegeri(adoTServisList, u"CARIID"_s) });
    yenidenAc(id);
}

void TfrmTServisList::btnKayitSilClick()
{
    const int id = aktifServisId();
    // No check for an empty list is needed here: the rule refuses id 0 before asking. After
    // "Hayır" or a failed delete the list is left as it was.
    if (fnk_TServisFormSil(id))
        yenidenAc(id);
}
