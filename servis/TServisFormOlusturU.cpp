// The service form creation dialog: see TServisFormOlusturU.h.
#include "servis/TServisFormOlusturU.h"

#include "cari/CariSEC1U.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FormKorumasi.h"
#include "platform/ui/FieldBinder.h"
#include "servis/SeriNoArama.h"
#include "servis/TServisFormOlusturKurallari.h"
#include "ui_TServisFormOlusturU.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QShortcut>

using namespace Qt::Literals::StringLiterals;

// The static is a pointer, so the dialog is not destroyed with the static objects at exit, when
// the QApplication may already be gone.
TfrmTServisFormOlustur& frmTServisFormOlustur()
{
    static TfrmTServisFormOlustur* const form = new TfrmTServisFormOlustur;
    return *form;
}

// Returned by reference so that a caller can replace the stored function; fnkTSFormEkle reads it
// again at each opening.
TfrmTServisFormOlustur::Gosterici& TfrmTServisFormOlustur::gosterici()
{
    static Gosterici g = [](TfrmTServisFormOlustur& form) { form.exec(); };
    return g;
}

TfrmTServisFormOlustur::TfrmTServisFormOlustur(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmTServisFormOlustur>())
{
    ui->setupUi(this);
    setObjectName(u"frmTServisFormOlustur"_s);
    setModal(true);
    ui->cbSeriNo->setMetinDegisinceDoldur(true);

    m_bagla = new ui::FieldBinder(&adoTServisFormu, this);
    m_bagla->bind(ui->edtTarih, u"TARIH"_s);
    m_bagla->bind(ui->edtUnvan, u"UNVAN"_s);
    m_bagla->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_bagla->bind(ui->edtAdres1, u"ADRES1"_s);
    m_bagla->bind(ui->edtTel1, u"TEL1"_s);
    m_bagla->bind(ui->edtServisParcaAdi, u"SERVISPARCAADI"_s);
    m_bagla->bind(ui->edtServisParcaAyrinti, u"SERVISPARCAAYRINTI"_s);
    m_bagla->bind(ui->cbSeriNo->lineEdit(), u"SERVISPARCASERINO"_s);
    m_bagla->bind(ui->edtUrunNo, u"SERVISPARCAURUNNO"_s);
    m_bagla->bind(ui->edtEkParcalar, u"SERVISEKPARCALAR"_s);
    // The title stays read-only: an account comes from the picker or from a serial.
    ui->edtUnvan->setReadOnly(true);
    ui->edtUnvan->setFocusPolicy(Qt::NoFocus);

    connect(ui->btnCariSec, &QPushButton::clicked, this, &TfrmTServisFormOlustur::btnCariSecClick);
    connect(ui->btnOtoKod, &QPushButton::clicked, this, &TfrmTServisFormOlustur::btnOtoKodClick);
    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmTServisFormOlustur::btnKaydetClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cbSeriNo, &TSeriNoKutusu::seriNoKabul, this, &TfrmTServisFormOlustur::seriNoKabul);
    auto* cariSec = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), this);
    connect(cariSec, &QShortcut::activated, this, &TfrmTServisFormOlustur::btnCariSecClick);
}

TfrmTServisFormOlustur::~TfrmTServisFormOlustur() = default;

// Runs one complete creation: reset, new row, modal dialog, close of the query, then the entry
// form. btnKaydetClick reports its result through m_kaydedilenId, since the exec() result is not
// looked at.
int TfrmTServisFormOlustur::fnkTSFormEkle(int vCariID)
{
    (void)vCariID;
    // The instance is reused, so both values must be reset. An old id would be returned after a
    // cancelled dialog, and an old shown number could match a typed one and have it replaced at
    // the save.
    m_gosterilenNo.clear();
    m_kaydedilenId = 0;
    if (!fnk_TServisFormYeni(adoTServisFormu))
        return 0;
    ui->cbSeriNo->clear();
    ui->cbSeriNo->setEditText(QString());
    ui->edtUnvan->setFocus();
    gosterici()(*this);
    // The account must be read before close(), which takes the row away; the entry form is opened
    // with it afterwards.
    const int cariId = adoTServisFormu.fieldByName(u"CARIID"_s)->asInteger();
    // A row left unsaved is dropped with the query.
    adoTServisFormu.close();
    if (m_kaydedilenId > 0)
        ekran::ac(EkranKaydi().frmTServisGiris, tfTServisBaslik { m_kaydedilenId, cariId });
    return m_kaydedilenId;
}

void TfrmTServisFormOlustur::btnCariSecClick()
{
    TfrmCariSEC1& s = frmCariSEC1();
    s.fnk_CariSEC(QString(), false);
    if (s.cbSecimOK->isChecked() && s.adoCariSEC.active() && !s.adoCariSEC.isEmpty())
        fnk_TServisCariAta(adoTServisFormu, s.adoCariSEC);
}

void TfrmTServisFormOlustur::btnOtoKodClick()
{
    // An empty result means that the box already had a number, so the remembered one must stay.
    // After a first click shows 15, a second click returns nothing; forgetting 15 then would make
    // the save treat it as a typed number.
    const QString no = fnk_TServisNoGoster(adoTServisFormu);
    if (!no.isEmpty())
        m_gosterilenNo = no;
}

void TfrmTServisFormOlustur::seriNoKabul(const QString& seriNo)
{
    fnk_TServisSeriNoAta(adoTServisFormu, seriNo, fnk_SeriNoBilgisi(seriNo));
}

void TfrmTServisFormOlustur::btnKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    // On 0 the dialog stays open with the row as it was, so the user can correct it and try again.
    const int id = fnk_TServisFormKaydet(adoTServisFormu, m_gosterilenNo);
    if (id == 0)
        return;
    // Set before accept(), because fnkTSFormEkle reads it as soon as the modal loop ends.
    m_kaydedilenId = id;
    accept();
}
