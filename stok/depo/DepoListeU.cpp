// The warehouse list's wiring: see DepoListeU.h. The search, the delete and the columns come from
// stok/depo/DepoKurallari.h; the card is stok/DepoEkleDuzeltU.
#include "stok/depo/DepoListeU.h"

#include "cari/CariArama.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListePenceresi.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "stok/depo/DepoEkleDuzeltU.h"
#include "stok/depo/DepoKurallari.h"
#include "ui_DepoListeU.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the warehouse list window: one timed search fills the grid, and the add, edit and delete
// commands work on its current row. Showing the window, a released key and a change in the field
// menu all start the same timer, which calls fnk_AramaYap. Add and edit open the shared card and
// then reread the list through yenidenAc; a completed delete searches again directly. The grid
// layout is loaded on show and saved on close under the same file name.
const QString kLayoutDosyasi = u"depo-listesi1.ini"_s;
const QString kDepoListeDepoAdi = u"DEPOADI"_s;

} // namespace

TfrmDepoListe& frmDepoListe()
{
    return fnk_TekPencere<TfrmDepoListe>();
}

TfrmDepoListe::TfrmDepoListe(QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TfrmDepoListe>())
{
    // Declared first, because the grid columns set up below and the search's select list both rely
    // on these fields.
    fnk_DepoListeAlanlariKur(AdoDepoList);
    ui->setupUi(this);
    listeGridiniAyarla(ui->grdDepoList);
    setObjectName(u"frmDepoListe"_s);
    setWindowTitle(u"Depo Listesi"_s);

    fnk_DugmeIkonlari(this,
        { { ui->btnYeniDepo, TDugmeIkonu::Yeni }, { ui->btnDepoDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnKayitSil, TDugmeIkonu::Sil }, { ui->btnDisaAktar, TDugmeIkonu::DisaAktar },
            { ui->btnKapat, TDugmeIkonu::Kapat } });

    // Starting a running timer begins the 200 ms again, so fast typing leads to one search after
    // the last key.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 200, [this] { fnk_AramaYap(); });
    // The one search field, ticked; the VE/VEYA box beside it is offered but joins nothing.
    fnk_AramaAlanMenusuKur(ui->cbara_alanlist, [this] { tmrArama->start(); },
        { { u"Depo Adı"_s, kDepoListeDepoAdi, u"tblMAIN.DEPOADI"_s } });
    ui->cbara_AndOr->addItem(u"VE"_s, u"AND"_s);
    ui->cbara_AndOr->addItem(u"VEYA"_s, u"OR"_s);
    ui->EdtAraBul->installEventFilter(this);

    connect(ui->btnYeniDepo, &QToolButton::clicked, this, &TfrmDepoListe::btnYeniDepoClick);
    connect(ui->btnDepoDuzelt, &QToolButton::clicked, this, &TfrmDepoListe::btnDepoDuzeltClick);
    connect(ui->btnKayitSil, &QToolButton::clicked, this, &TfrmDepoListe::btnKayitSilClick);
    connect(ui->btnDisaAktar, &QToolButton::clicked, this, &TfrmDepoListe::btnDisaAktarClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmDepoListe::btnKapatClick);

    ui::DataGrid* g = ui->grdDepoList;
    g->setDataSet(&AdoDepoList);
    fnk_GridKolonlariniKur(g,
        {
            { kDepoListeDepoAdi, u"DEPO ADI"_s, 220 },
            { u"ACIKLAMA"_s, u"AÇIKLAMA"_s, 240 },
            { u"ADRES1"_s, u"ADRES"_s, 320 },
            { u"SEHIR"_s, u"ŞEHİR"_s, 120 },
            { u"ILCE"_s, u"İLÇE"_s, 120 },
        });
    // Kept for the commands, never offered to the user.
    for (const QString& alan : { u"DEPOID"_s, u"SILINDI"_s, u"SILINDI_TARIHSAAT"_s, u"VARSAYILAN"_s, u"TEMPID"_s })
        g->setColumnCustomizable(alan, false);
    g->view()->horizontalHeader()->setStretchLastSection(true);
    TFonk::CxDuzenleme(g, itSaltOkunur);
}

TfrmDepoListe::~TfrmDepoListe() = default;

TDepoAramaSecenek TfrmDepoListe::fnk_AramaSecenek() const
{
    TDepoAramaSecenek s;
    s.aramaMetni = ui->EdtAraBul->text();
    // With the field unticked the typed text is ignored, and the search lists each live warehouse
    // with an id above 0.
    s.depoAdiAlani = fnk_SeciliAramaAlanlari(ui->cbara_alanlist).contains(kDepoListeDepoAdi);
    return s;
}

bool TfrmDepoListe::fnk_AramaYap()
{
    // Called directly, for example after a delete, the search also replaces one that is still
    // waiting.
    tmrArama->stop();
    // A search started by a key elsewhere on the form leaves the cursor where it was.
    const int id = seciliDepo();
    const bool tamam = fnk_DepoAramaAc(AdoDepoList, fnk_AramaSecenek());
    // An id of 0 means that no warehouse was current, so there is no row to return to.
    if (tamam && id > 0)
        AdoDepoList.locate(u"DEPOID"_s, id);
    return tamam;
}

void TfrmDepoListe::FormShow()
{
    // The saved layout is applied first; the rows follow when the timer fires.
    TFonk::CxIniKaydetYukle(ui->grdDepoList, kLayoutDosyasi, u"YUKLE"_s);
    tmrArama->start();
}

void TfrmDepoListe::FormClose()
{
    // Keeps a waiting search from running after the window has closed.
    tmrArama->stop();
    TFonk::CxIniKaydetYukle(ui->grdDepoList, kLayoutDosyasi, u"KAYDET"_s);
}

void TfrmDepoListe::keyReleaseEvent(QKeyEvent* event)
{
    // Any key release that reaches the form searches again, even with unchanged text, which
    // rereads the list.
    tmrArama->start();
    QWidget::keyReleaseEvent(event);
}

bool TfrmDepoListe::eventFilter(QObject* watched, QEvent* event)
{
    // The search box's own keys, whether or not the box lets them on to the form.
    if (watched == ui->EdtAraBul && event->type() == QEvent::KeyRelease)
        tmrArama->start();
    // The key still goes on to the box. If the form sees it as well, the timer merely restarts and
    // one search runs.
    return QWidget::eventFilter(watched, event);
}

int TfrmDepoListe::seciliDepo() const
{
    // The value 0 stands for no current row; edit and delete then do nothing.
    return fnk_SatirDegeri(AdoDepoList, u"DEPOID"_s);
}

void TfrmDepoListe::yenidenAc(int depoId)
{
    // The search is handed over as a callback, so rereading uses the text and field that are set
    // at that moment.
    fnk_SatirdaYenidenAc(AdoDepoList, u"DEPOID"_s, depoId, [this] { fnk_AramaYap(); });
}

void TfrmDepoListe::btnYeniDepoClick()
{
    // Taken before the card opens, so the list returns to this warehouse and not to the one just
    // added.
    const int id = seciliDepo();
    frmDepoEkleDuzelt().fnk_ShowForm(0, faitYeniEkle);
    yenidenAc(id);
}

void TfrmDepoListe::btnDepoDuzeltClick()
{
    const int id = seciliDepo();
    if (id == 0)
        return;
    frmDepoEkleDuzelt().fnk_ShowForm(id, faitDuzelt);
    // The card's result is not tested: the list is reread after a save, after a close without
    // saving and when the warehouse was no longer there.
    yenidenAc(id);
}

void TfrmDepoListe::btnKayitSilClick()
{
    const int id = seciliDepo();
    if (id == 0)
        return;
    // The name is used only in the question. A refused or failed delete leaves the grid and its
    // cursor untouched.
    if (fnk_DepoSil(id, AdoDepoList.fieldByName(kDepoListeDepoAdi)->asString()))
        fnk_AramaYap();
}

// Shares its name with the card's save in DepoKurallari.h; the parameter type alone tells the two
// apart. This one fills the screen record's entry for the list window.
void fnk_DepoKaydet(TEkranKaydi& k)
{
    k.frmDepoListe.form = fnk_EkranFormu(frmDepoListe);
}
