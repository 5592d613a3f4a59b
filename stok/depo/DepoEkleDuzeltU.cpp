// The warehouse card: see DepoEkleDuzeltU.h. The rules are in stok/depo/DepoKurallari.h.
#include "stok/depo/DepoEkleDuzeltU.h"

#include "core/ui/Dialogs.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/UploadResimU.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "stok/depo/DepoKurallari.h"
#include "ui_DepoEkleDuzeltU.h"

using namespace Qt::Literals::StringLiterals;

// Runs the warehouse card as one dialog object that is reused for each call, so fnk_ShowForm first
// has to clear and reload what the last call left in AdoDepoList. The bound widgets edit the
// dataset's current row, and the rule functions load, append and post it. Picture commands change
// only URLRESIM1 on that row; the table gets the new value when the card is saved. The instance is
// never deleted, so no widget is destroyed after the application object at exit.
TfrmDepoEkleDuzelt& frmDepoEkleDuzelt()
{
    static TfrmDepoEkleDuzelt* instance = new TfrmDepoEkleDuzelt;
    return *instance;
}

TfrmDepoEkleDuzelt::TfrmDepoEkleDuzelt(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmDepoEkleDuzelt>())
{
    fnk_DepoAlanlariKur(AdoDepoList);
    ui->setupUi(this);
    setObjectName(u"frmDepoEkleDuzelt"_s);
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);

    m_binder = new ui::FieldBinder(&AdoDepoList, this);
    const std::pair<QLineEdit*, const char16_t*> metinler[] = {
        { ui->edtDepoAdi, u"DEPOADI" },
        { ui->edtAciklama, u"ACIKLAMA" },
        { ui->edtAdres, u"ADRES1" },
        { ui->edtSehir, u"SEHIR" },
        { ui->edtIlce, u"ILCE" },
    };
    for (const auto& [e, ad] : metinler)
        m_binder->bind(e, QString::fromUtf16(ad));
    m_binder->bind(ui->chkVarsayilan, u"VARSAYILAN"_s);

    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmDepoEkleDuzelt::btnKaydetClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnResimYukle, &QPushButton::clicked, this, &TfrmDepoEkleDuzelt::btnResimYukleClick);
    connect(ui->btnResimTemizle, &QPushButton::clicked, this, &TfrmDepoEkleDuzelt::btnResimTemizleClick);
}

TfrmDepoEkleDuzelt::~TfrmDepoEkleDuzelt() = default;

QLabel* TfrmDepoEkleDuzelt::resim() const
{
    return ui->imgResim;
}

bool TfrmDepoEkleDuzelt::fnk_ShowForm(int vDepoID, tfFormAcIT vFormAcIT)
{
    // Unposted edits of the last call are dropped.
    AdoDepoList.cancel();
    // For an edit, the closed or empty dataset stops the dialog below. For a new card, loading id
    // 0 opens the query that fnk_DepoYeni appends to.
    fnk_DepoBul(AdoDepoList, vDepoID);
    resimGoster();
    if (vFormAcIT == faitYeniEkle && vDepoID == 0)
        fnk_DepoYeni(AdoDepoList);
    else if (vFormAcIT == faitDuzelt && (!AdoDepoList.active() || AdoDepoList.isEmpty()))
        return false;
    ui->edtDepoAdi->setFocus();
    fnk_ModalGoster(*this, pencereGoster);
    return true;
}

void TfrmDepoEkleDuzelt::resimGoster()
{
    // The label belongs to a reused dialog, so it is set on each call, with an empty name when
    // there is no row.
    const QString dosya = AdoDepoList.active() && !AdoDepoList.isEmpty()
        ? AdoDepoList.fieldByName(u"URLRESIM1"_s)->asString()
        : QString();
    fnk_ResimGoster(dosya, u"depo"_s, ui->imgResim);
}

void TfrmDepoEkleDuzelt::btnKaydetClick()
{
    // A failed save keeps the dialog open with the typed values.
    if (fnk_DepoKaydet(AdoDepoList))
        accept();
}

void TfrmDepoEkleDuzelt::btnResimYukleClick()
{
    if (!AdoDepoList.active())
        return;
    if (fnk_DepoKaydedilmemis(AdoDepoList)) {
        const int cevap
            = Dialogs::fnk_MesajKutusu(fnk_DepoResimKaydetSorusu(), DlgType::Warning, { u"Evet"_s, u"Hayır"_s });
        // The file is named after the DEPOID, which a new row has only once it is written.
        if (cevap != Dialogs::mrYes || !fnk_DepoKaydet(AdoDepoList))
            return;
    }
    // An open query without a row has no DEPOID to name the file after.
    if (AdoDepoList.isEmpty())
        return;
    const int id = AdoDepoList.fieldByName(u"DEPOID"_s)->asInteger();
    const ttUploadReturn r = frmUploadResim()->fnk_resimYukle(fnk_DepoResimAdi(id), ui->imgResim);
    if (r.localFileDir.isEmpty())
        return;
    // Nothing is posted here, so closing the card without saving leaves the stored picture name as
    // it was.
    veriseti::duzenle(AdoDepoList);
    AdoDepoList.fieldByName(u"URLRESIM1"_s)->setValue(r.localFileDir);
}

void TfrmDepoEkleDuzelt::btnResimTemizleClick()
{
    // A card being inserted passes even when isEmpty is true, so a picture can be cleared before
    // the first save.
    if (!AdoDepoList.active() || (AdoDepoList.isEmpty() && AdoDepoList.state() != db::RowSet::State::Insert))
        return;
    veriseti::duzenle(AdoDepoList);
    AdoDepoList.fieldByName(u"URLRESIM1"_s)->setValue(QString());
    ui->imgResim->clear();
}
