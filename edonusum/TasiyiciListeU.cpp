// The carrier list and picker: see TasiyiciListeU.h.
#include "edonusum/TasiyiciListeU.h"

#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "ui_TasiyiciKartPaneli.h"
#include "ui_TasiyiciListeU.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The list and the picker share this layout file, as FormShow and FormClose use it in both modes;
// column changes made in one show up in the other.
const QString kTasiyiciListeLayout = u"tasiyici-liste1.ini"_s;
// The carrier list's menu code: its right governs changing the cards, in the picker too.
constexpr int kTasiyiciListeKodu = 415;

} // namespace

TfrmTasiyiciList& frmTasiyiciList()
{
    static TfrmTasiyiciList* const liste = new TfrmTasiyiciList(TfrmTasiyiciList::Kip::Liste);
    return *liste;
}

TfrmTasiyiciList& frmTasiyiciSEC()
{
    // The lambda runs once, at the first call, and builds the window and the list inside it
    // together. Neither is deleted afterwards, so later calls reuse them.
    static TfrmTasiyiciList* const secici = [] {
        auto* pencere = new QDialog;
        pencere->setObjectName(u"frmTasiyiciSEC"_s);
        pencere->setWindowTitle(u"Nakliyeci Listesi"_s);
        pencere->resize(1100, 640);
        auto* yerlesim = new QVBoxLayout(pencere);
        yerlesim->setContentsMargins(0, 0, 0, 0);
        // The window must be the direct parent of the list: secimPenceresi() finds the dialog
        // through parentWidget().
        auto* liste = new TfrmTasiyiciList(TfrmTasiyiciList::Kip::Secici, pencere);
        yerlesim->addWidget(liste);
        return liste;
    }();
    return *secici;
}

TfrmTasiyiciList::Gosterici& TfrmTasiyiciList::gosterici()
{
    // Handed out by reference, so the way the picker is shown can be replaced, for example by a
    // function that does not block as exec() does.
    static Gosterici g = [](QDialog& pencere) { pencere.exec(); };
    return g;
}

TfrmTasiyiciList::TfrmTasiyiciList(Kip kip, QWidget* parent)
    : TListePenceresi(parent)
    , pnlTasiyiciKart(new QFrame(this))
    , ui(std::make_unique<Ui::TfrmTasiyiciList>())
    , uiKart(std::make_unique<Ui::TpnlTasiyiciKart>())
    , m_kip(kip)
{
    // Both datasets get their fields before the binder and the grid below are attached to them by
    // column name.
    fnk_TasiyiciAlanlariKur(adoTasiyiciList);
    fnk_TasiyiciAlanlariKur(adoTasiyiciKart);
    ui->setupUi(this);
    uiKart->setupUi(pnlTasiyiciKart);
    pnlTasiyiciKart->setObjectName(u"pnlTasiyiciKart"_s);
    // The card is at least 660 wide and otherwise follows its contents: a hint of 500 x 300 gives
    // 660 x 300, one of 800 x 300 stays as it is.
    pnlTasiyiciKart->resize(pnlTasiyiciKart->sizeHint().expandedTo(QSize(660, 0)));
    pnlTasiyiciKart->hide();
    setObjectName(m_kip == Kip::Liste ? u"frmTasiyiciList"_s : u"frmTasiyiciListe"_s);
    listeGridiniAyarla(ui->grdTasiyiciList);
    // This hidden box is the picker's result: FormShow clears it, btnSecimUygulaClick ticks it and
    // fnk_TasiyiciSEC reads it once the window has closed.
    CB_SecimOK = ui->CB_SecimOK;
    CB_SecimOK->hide();
    ui->btnSecimUygula->setVisible(m_kip == Kip::Secici);

    fnk_DugmeIkonlari(this,
        { { ui->btnTasiyiciEkle, TDugmeIkonu::Yeni }, { ui->btnTasiyiciDuzelt, TDugmeIkonu::Duzelt },
            { ui->btnTasiyiciSil, TDugmeIkonu::Sil }, { ui->btnSecimUygula, TDugmeIkonu::Kaydet },
            { ui->btnKapat, TDugmeIkonu::Kapat }, { ui->btnAramayiYenile, TDugmeIkonu::Yenile } });

    // Typing and ticking start the search again after half a second.
    tmrArama = fnk_TekAtimlikZamanlayici(this, 500, [this] { fnk_AramaYap(); });
    // Starting a running timer begins its wait anew, so letters typed 200 ms apart lead to one
    // search, 500 ms after the last. textEdited reports only the user's typing, not text set by
    // code.
    connect(ui->EdtAraBul, &QLineEdit::textEdited, tmrArama, qOverload<>(&QTimer::start));
    for (QCheckBox* c : { ui->cbUnvanaAra, ui->cbVergiNo, ui->cbSurucuAdi, ui->cbSurucuTckn })
        connect(c, &QCheckBox::toggled, tmrArama, qOverload<>(&QTimer::start));
    // The button searches at once; fnk_AramaYap also drops a search still waiting on the timer.
    connect(ui->btnAramayiYenile, &QPushButton::clicked, this, &TfrmTasiyiciList::fnk_AramaYap);

    connect(ui->btnTasiyiciEkle, &QToolButton::clicked, this, &TfrmTasiyiciList::btnTasiyiciEkleClick);
    connect(ui->btnTasiyiciDuzelt, &QToolButton::clicked, this, &TfrmTasiyiciList::btnTasiyiciDuzeltClick);
    connect(ui->btnTasiyiciSil, &QToolButton::clicked, this, &TfrmTasiyiciList::btnTasiyiciSilClick);
    connect(ui->btnSecimUygula, &QToolButton::clicked, this, &TfrmTasiyiciList::btnSecimUygulaClick);
    connect(ui->btnKapat, &QToolButton::clicked, this, &TfrmTasiyiciList::kapat);
    connect(uiKart->btnKartKaydet, &QPushButton::clicked, this, &TfrmTasiyiciList::btnKartKaydetClick);
    connect(uiKart->btnKartKapat, &QPushButton::clicked, this, &TfrmTasiyiciList::btnKartKapatClick);
    connect(uiKart->btnKartKapatX, &QToolButton::clicked, this, &TfrmTasiyiciList::btnKartKapatClick);

    // The boxes work on the card's own dataset, separate from the list's, so typing in the card
    // does not touch the rows in the grid.
    m_kart = new ui::FieldBinder(&adoTasiyiciKart, this);
    for (const auto& [kutu, alan] :
        { std::pair { uiKart->edtFirmaAdi, u"FIRMAADI"_s }, std::pair { uiKart->edtAdres, u"ADRES"_s },
            std::pair { uiKart->edtSehir, u"SEHIR"_s }, std::pair { uiKart->edtIlce, u"ILCE"_s },
            std::pair { uiKart->edtVergiD, u"VERGID"_s }, std::pair { uiKart->edtVergiNo, u"VERGINO"_s },
            std::pair { uiKart->edtPostaKodu, u"POSTAKODU"_s }, std::pair { uiKart->edtAracPlakasi, u"ARAC_PLAKASI"_s },
            std::pair { uiKart->edtSurucuTckn, u"SURUCU_TCKN"_s }, std::pair { uiKart->edtSurucuAdi, u"SURUCU_ADI"_s },
            std::pair { uiKart->edtSurucuSoyadi, u"SURUCU_SOYADI"_s },
            std::pair { uiKart->edtDorsePlakasi, u"DORSE_PLAKASI"_s } })
        m_kart->bind(kutu, alan);
    // Only the list warns about the length of the tax number; in the picker the same box is left
    // without a message.
    if (m_kip == Kip::Liste)
        connect(uiKart->edtVergiNo, &QLineEdit::editingFinished, this, [this] {
            const QString uyari = fnk_TasiyiciVergiNoUyarisi(uiKart->edtVergiNo->text());
            if (!uyari.isEmpty())
                TFonk::fnk_UyariVerBalon(uiKart->edtVergiNo, uyari, u"VKN-TCKN"_s, 3000);
        });

    ui::DataGrid* g = ui->grdTasiyiciList;
    g->setDataSet(&adoTasiyiciList);
    fnk_GridKolonlariniKur(g,
        {
            { u"TASIYICIID"_s, u" "_s, 50 }, // no caption
            { u"FIRMAADI"_s, u"TAŞIYICI FİRMA ADI"_s, 220 },
            { u"ADRES"_s, u"ADRES"_s, 220 },
            { u"SEHIR"_s, u"ŞEHİR"_s, 90 },
            { u"ILCE"_s, u"İLÇE"_s, 90 },
            { u"VERGID"_s, u"VERGİ D."_s, 90 },
            { u"VERGINO"_s, u"VERGİ NO"_s, 100 },
            { u"POSTAKODU"_s, u"POSTA KODU"_s, 80 },
            { u"SURUCU_ADI"_s, u"SÜRÜCÜ ADI"_s, 100 },
            { u"SURUCU_SOYADI"_s, u"SÜRÜCÜ SOYADI"_s, 110 },
            { u"SURUCU_TCKN"_s, u"SÜRÜCÜ TCKN"_s, 100 },
            { u"SURUCU_TITLE"_s, u"sürücütipi"_s, 80 },
            { u"ARAC_PLAKASI"_s, u"ARAÇ PLAKASI"_s, 100 },
            { u"DORSE_PLAKASI"_s, u"DORSE PLAKASI"_s, 100 },
        });
    // Kept for the choice, never offered to the user.
    g->setColumnCustomizable(u"BAGLICARIID"_s, false);
    g->view()->horizontalHeader()->setStretchLastSection(true);
    // The grid is for reading and choosing only; cards are changed through the panel and its own
    // dataset.
    TFonk::CxDuzenleme(g, itSaltOkunur);

    // finished comes after accept as well as reject, so the layout is saved and the card closed
    // however the picker ends. FormClose leaves the list's dataset open, and fnk_TasiyiciSEC still
    // reads the chosen row from it.
    if (m_kip == Kip::Secici)
        connect(secimPenceresi(), &QDialog::finished, this, [this] {
            FormClose();
            hide(); // the next opening shows it again, with its show handler
        });
}

TfrmTasiyiciList::~TfrmTasiyiciList() = default;

QDialog* TfrmTasiyiciList::secimPenceresi() const
{
    // Gives null when the parent is not a dialog, which is why the callers test the result.
    return qobject_cast<QDialog*>(parentWidget());
}

// Shows the picker modally and returns a copy of the chosen row, or nothing when the user left
// without a choice.
TTasiyiciSecimi TfrmTasiyiciList::fnk_TasiyiciSEC()
{
    QDialog* pencere = secimPenceresi();
    // A second call while the picker is open gives no choice instead of running the same dialog
    // inside itself.
    if (!pencere || pencere->isVisible())
        return std::nullopt;
    // Shown afresh inside its window, so that the show handler searches again.
    hide();
    show();
    // The flag is added to the present window state, so the other state flags are kept.
    pencere->setWindowState(pencere->windowState() | Qt::WindowMaximized);
    gosterici()(*pencere);
    if (!CB_SecimOK->isChecked())
        return std::nullopt;
    return fnk_TasiyiciSatiri(adoTasiyiciList);
}

void TfrmTasiyiciList::FormShow()
{
    // The box still holds the previous choice; left ticked, a cancelled picker would return a
    // card.
    if (m_kip == Kip::Secici)
        CB_SecimOK->setChecked(false);
    // Without the carrier list's right the picker only picks.
    const bool duzenlenir = kartDuzenlenebilir();
    for (QWidget* b : { static_cast<QWidget*>(ui->btnTasiyiciEkle), static_cast<QWidget*>(ui->btnTasiyiciDuzelt),
             static_cast<QWidget*>(ui->btnTasiyiciSil) })
        b->setVisible(duzenlenir);
    // The saved layout is loaded at each showing, so changes made meanwhile in the other window
    // are picked up.
    TFonk::CxIniKaydetYukle(ui->grdTasiyiciList, kTasiyiciListeLayout, u"YUKLE"_s);
    fnk_AramaYap();
}

void TfrmTasiyiciList::FormClose()
{
    // A search still waiting would otherwise run after the window has closed.
    tmrArama->stop();
    // An open card is closed without saving, so what was typed in it is dropped.
    kartPaneliniKapat();
    TFonk::CxIniKaydetYukle(ui->grdTasiyiciList, kTasiyiciListeLayout, u"KAYDET"_s);
}

TTasiyiciArama TfrmTasiyiciList::aramaSecenekleri() const
{
    TTasiyiciArama a;
    // The text is passed on as typed, so blanks at its ends take part in the match.
    a.metin = ui->EdtAraBul->text();
    a.unvan = ui->cbUnvanaAra->isChecked();
    a.vergiNo = ui->cbVergiNo->isChecked();
    a.surucuAdi = ui->cbSurucuAdi->isChecked();
    a.surucuTckn = ui->cbSurucuTckn->isChecked();
    return a;
}

bool TfrmTasiyiciList::fnk_AramaYap()
{
    // The search may also come from a button or after a save; stopping the timer avoids a second
    // run right behind it.
    tmrArama->stop();
    // A search leaves the cursor on the card it was on.
    const int id = seciliTasiyici();
    const bool tamam = fnk_TasiyiciAramaAc(adoTasiyiciList, aramaSecenekleri());
    // The id was read before the reopening, which loses the cursor position. It is 0 when no card
    // was selected, and then there is nothing to look for.
    if (tamam && id > 0)
        adoTasiyiciList.locate(u"TASIYICIID"_s, id);
    return tamam;
}

// Each button handler that changes cards asks this before it acts, in addition to the hiding of
// the buttons in FormShow. In the list the first test is already true; in the picker
// fnk_EkranYetkisi is asked only when the list's screen is not visible to the user.
bool TfrmTasiyiciList::kartIzni() const
{
    return kartDuzenlenebilir() || fnk_EkranYetkisi(kTasiyiciListeKodu);
}

// The id of the row under the cursor; edit and delete treat 0 as "no card" and tell the user so.
int TfrmTasiyiciList::seciliTasiyici() const
{
    return fnk_SatirDegeri(adoTasiyiciList, u"TASIYICIID"_s);
}

void TfrmTasiyiciList::kartPaneliniAc(bool acildi)
{
    // The panel opens only over a dataset that is really being edited; otherwise its boxes would
    // have no row to write to.
    if (!acildi)
        return;
    TFonk::fnk_ModalPNL(pnlTasiyiciKart, this, true, QString());
    uiKart->edtFirmaAdi->setFocus();
}

void TfrmTasiyiciList::kartPaneliniKapat()
{
    // Closing the dataset discards whatever was not saved; after a successful save there is
    // nothing left to lose.
    adoTasiyiciKart.close();
    TFonk::fnk_ModalPNL(pnlTasiyiciKart, this, false, QString());
}

bool TfrmTasiyiciList::kartDuzenlenebilir() const
{
    return m_kip == Kip::Liste || fnk_EkranGorunur(kTasiyiciListeKodu);
}

void TfrmTasiyiciList::btnTasiyiciEkleClick()
{
    if (!kartIzni())
        return;
    // The new row is appended first and its result decides whether the panel appears.
    kartPaneliniAc(fnk_TasiyiciYeni(adoTasiyiciKart));
}

void TfrmTasiyiciList::btnTasiyiciDuzeltClick()
{
    if (!kartIzni())
        return;
    kartPaneliniAc(fnk_TasiyiciDuzelt(adoTasiyiciKart, seciliTasiyici()));
}

void TfrmTasiyiciList::btnTasiyiciSilClick()
{
    if (!kartIzni())
        return;
    // The list is searched again only when a card was marked, and the marked card then drops out
    // of it.
    if (fnk_TasiyiciSil(seciliTasiyici()))
        fnk_AramaYap();
}

void TfrmTasiyiciList::btnKartKaydetClick()
{
    if (!kartIzni())
        return;
    const int id = fnk_TasiyiciKaydet(adoTasiyiciKart);
    // A refused or failed save keeps the panel open with the typed values.
    if (id == 0)
        return;
    kartPaneliniKapat();
    fnk_AramaYap();
    // fnk_AramaYap returns to the card that was selected before, which for a new card is a
    // different one, so the cursor is moved to the saved card here. If the search options exclude
    // that card, it is not in the list to be found.
    adoTasiyiciList.locate(u"TASIYICIID"_s, id);
}

void TfrmTasiyiciList::btnKartKapatClick()
{
    kartPaneliniKapat();
}

void TfrmTasiyiciList::btnSecimUygulaClick()
{
    // On an empty list the box stays unticked: the window still closes, and fnk_TasiyiciSEC
    // reports no choice.
    if (adoTasiyiciList.active() && !adoTasiyiciList.isEmpty())
        CB_SecimOK->setChecked(true);
    if (QDialog* pencere = secimPenceresi())
        pencere->accept();
}

void TfrmTasiyiciList::kapat()
{
    // The two modes close differently: the list through btnKapatClick, the picker by rejecting its
    // dialog, which leaves the choice box unticked.
    if (m_kip == Kip::Liste)
        btnKapatClick();
    else if (QDialog* pencere = secimPenceresi())
        pencere->reject();
}

void fnk_TasiyiciEkranlariKaydet(TEkranKaydi& k)
{
    // This call creates the list window during the registration, while the picker is built only
    // when the function stored below is first called.
    k.frmTasiyiciList.form = fnk_EkranFormu(&frmTasiyiciList);
    EDonusumGirisleri().fnk_TasiyiciSEC = [] { return frmTasiyiciSEC().fnk_TasiyiciSEC(); };
}
