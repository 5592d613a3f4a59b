// The agenda and the appointment book: see FAjandaMainU.h.
#include "servis/FAjandaMainU.h"

#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/ui/takvim/Hatirlatici.h"
#include "platform/ui/takvim/HatirlatmaPenceresi.h"
#include "platform/ui/takvim/Takvim.h"
#include "servis/AjandaDeposu.h"
#include "ui_FAjandaMainU.h"

#include <QCheckBox>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TFrmAjandaMain& FrmAjandaMain()
{
    return fnk_TekPencere<TFrmAjandaMain>();
}

TfrmRandevuMain& frmRandevuMain()
{
    return fnk_TekPencere<TfrmRandevuMain>();
}

void fnk_AjandaEkranlariKaydet(TEkranKaydi& k)
{
    // The lambda calls FrmAjandaMain() when the entry is run, so registering this screen does not
    // by itself build the window.
    k.FrmAjandaMain.form = [] { return FrmAjandaMain().fnk_Show(); };
    k.frmRandevuMain.form = fnk_EkranFormu(&frmRandevuMain);
}

// m_ekran is declared before m_depo, so the screen's kind can already be read when the store is
// made from it. m_ekran is a reference: the screen record has to outlive the window.
TFrmAjandaMain::TFrmAjandaMain(TAjandaTuru tur, QWidget* parent)
    : TListePenceresi(parent)
    , ui(std::make_unique<Ui::TFrmAjandaMain>())
    , m_ekran(fnk_AjandaEkrani(tur))
    , m_depo(std::make_unique<AjandaDeposu>(m_ekran.tur))
{
    ui->setupUi(this);
    setObjectName(m_ekran.globalAdi);
    setWindowTitle(m_ekran.pencereBasligi);
    ui->lblBaslik->setText(m_ekran.baslik);
    ui->edtTarihGit->setDate(QDate::currentDate());

    takvim::Takvim* t = ui->Takvim;
    // The calendar gets a plain pointer, as the reminders do later; m_depo keeps the ownership.
    t->setDepo(m_depo.get());
    ui->lytGezgin->addWidget(t->gezgin());
    // The box's state is passed on once by hand, because toggled reports later changes only.
    t->setAkilliYenileme(ui->chkAkilliYenileme->isChecked());
    connect(ui->chkAkilliYenileme, &QCheckBox::toggled, t, &takvim::Takvim::setAkilliYenileme);
    connect(ui->edtTarihGit, &ui::DateEdit::dateEdited, this, &TFrmAjandaMain::tarihGit);
    connect(t, &takvim::Takvim::kaydedilemedi, this,
        [](const QString& hata) { Dialogs::error(fnk_KaydedilemediMesaji(hata)); });

    // Buttons are found by object name, so each s.ad must be the name of a QToolButton in the
    // form. The view is captured by value and goes through the same numbered entry that outside
    // callers use.
    for (const QList<TGorunumSecenegi>* l : { &fnk_GorunumDugmeleri(), &fnk_GosterimSekilleri() })
        for (const TGorunumSecenegi& s : *l)
            connect(findChild<QToolButton*>(s.ad), &QToolButton::clicked, this,
                [this, g = s.gorunum] { fnk_ajandaGosterTuru(int(g)); });
    connect(ui->nbiYeniEkle, &QToolButton::clicked, this, &TFrmAjandaMain::nbiYeniEkleClick);
    connect(ui->nbiDuzelt, &QToolButton::clicked, this, &TFrmAjandaMain::nbiDuzeltClick);
    connect(ui->nbiSil, &QToolButton::clicked, this, &TFrmAjandaMain::nbiSilClick);
    connect(
        ui->btnMenu, &QToolButton::clicked, this, [this] { ui->pnlSolMenu->setVisible(!ui->pnlSolMenu->isVisible()); });
    connect(ui->btnKapat, &QToolButton::clicked, this, &TFrmAjandaMain::btnKapatClick);
}

TFrmAjandaMain::~TFrmAjandaMain() = default;

takvim::Takvim* TFrmAjandaMain::takvimi() const
{
    return ui->Takvim;
}

void TFrmAjandaMain::FormShow()
{
    // The reminders start with the first show: before it there may be no connection to read.
    if (!m_hatirlatici) {
        // Made once and kept: a second pair on a later show would connect the opening of an event
        // twice. An event opened from a reminder takes the same path as the edit button.
        m_hatirlatici = new takvim::Hatirlatici(m_depo.get(), this);
        m_hatirlatmaPenceresi = new takvim::HatirlatmaPenceresi(m_hatirlatici, this);
        connect(m_hatirlatici, &takvim::Hatirlatici::ac, this,
            [this](const takvim::Olay& o) { takvimi()->olayDuzenle(o); });
    }
    // Every show starts on today: the date box too, not the date last gone to.
    ui->edtTarihGit->setDate(QDate::currentDate());
    // goster sets the day and the view together, so only the button is left to mark and gorunumSec
    // is not needed.
    takvimi()->goster(QDate::currentDate(), takvim::Gorunum::Hafta);
    gorunumDugmesiniIsaretle(takvim::Gorunum::Hafta);
}

void TFrmAjandaMain::fnk_ajandaGosterTuru(int SekilID)
{
    // A number without a view gives an empty optional; the shown view and the pressed button then
    // stay as they are.
    if (const auto g = fnk_AjandaGorunumu(SekilID))
        gorunumSec(*g);
}

void TFrmAjandaMain::gorunumSec(takvim::Gorunum g)
{
    takvimi()->setGorunum(g);
    gorunumDugmesiniIsaretle(g);
}

void TFrmAjandaMain::gorunumDugmesiniIsaretle(takvim::Gorunum g)
{
    // Only the title bar's list is searched, so a view that is not in it presses no button here.
    // Nothing in this loop releases the button pressed before.
    for (const TGorunumSecenegi& s : fnk_GorunumDugmeleri())
        if (s.gorunum == g)
            findChild<QToolButton*>(s.ad)->setChecked(true);
}

void TFrmAjandaMain::tarihGit(const QDate& gun)
{
    if (!gun.isValid())
        return;
    // The day is selected before the view changes, so the week view opens on it. Going to a date
    // from the month view therefore ends in the week view.
    takvimi()->gunuSec(gun);
    gorunumSec(takvim::Gorunum::Hafta);
}

void TFrmAjandaMain::nbiYeniEkleClick()
{
    takvimi()->yeniOlayEkle();
}

void TFrmAjandaMain::nbiDuzeltClick()
{
    const std::vector<takvim::Olay> secili = takvimi()->seciliOlaylar();
    // No message has to mean exactly one selected event, since front() on an empty vector is
    // undefined.
    if (const auto mesaj = fnk_TekOlayDenetimi(int(secili.size()), TTekOlayIslemi::Duzelt))
        Dialogs::message(*mesaj);
    else
        takvimi()->olayDuzenle(secili.front());
}

void TFrmAjandaMain::nbiSilClick()
{
    // The selection is read once, so the event that was counted is also the one deleted.
    const std::vector<takvim::Olay> secili = takvimi()->seciliOlaylar();
    if (const auto mesaj = fnk_TekOlayDenetimi(int(secili.size()), TTekOlayIslemi::Sil))
        Dialogs::message(*mesaj);
    else
        takvimi()->olaySil(secili.front());
}

// The kind passed here picks the screen record and, through it, the titles and the store; the
// appointment book needs no other code.
TfrmRandevuMain::TfrmRandevuMain(QWidget* parent)
    : TFrmAjandaMain(TAjandaTuru::Randevu, parent)
{
}
