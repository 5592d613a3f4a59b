// The additional-tax editor: see VergiEkleU.h.
#include "belge/fatura/VergiEkleU.h"

#include "belge/fatura/VergiListU.h"
#include "core/Tutar.h"
#include "core/data/AyarTablolari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NumberEdit.h"
#include "ui_VergiEkleU.h"

using namespace Qt::Literals::StringLiterals;

// Enters or edits one additional tax of a document line in a modal dialog. fnkVergiEkle and
// fnkVergiDuzelt load adoVergi, note the line in m_bag and meet in goster, which returns
// m_kaydedildi. The input boxes are bound to the fields of adoVergi, but the criterion goes
// through kriterSec, because it also decides which page is shown. Saving posts the row inside
// fnk_FaturaKalemEkVergiDegistir, and yenidenYaz restores the typed values when a failed store has
// already ended the edit. The one dialog serves each opening, so its state is set anew each time.
TfrmVergiEkle& frmVergiEkle()
{
    static TfrmVergiEkle* instance = new TfrmVergiEkle;
    return *instance;
}

TfrmVergiEkle::TfrmVergiEkle(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmVergiEkle>())
{
    ui->setupUi(this);
    setObjectName(u"frmVergiEkle"_s);
    // The text is what the user sees and the item data is the stored key; kriteriGoster searches
    // by the key.
    for (const SecimOgesi& k : TAyarTablolari::fnk_HesaplamaKriterleri())
        ui->cbHesaplamaKriteri->addItem(k.aciklama, k.deger);
    ui->edtVergiOran1->setDecimals(2);
    fnk_TutarKutusuKur(ui->edtBirimTutar);
    fnk_TutarKutusuKur(ui->edtVergiTutari);

    m_binder = new ui::FieldBinder(&adoVergi, this);
    m_binder->bind(ui->edtVergiKodu, u"VERGIKODU"_s);
    m_binder->bind(ui->edtVergiAdi, u"VERGIADI"_s);
    m_binder->bind(ui->cbMatrahaEkle, u"MATRAHAEKLE"_s);
    m_binder->bind(ui->edtVergiOran1, u"VERGIORAN1"_s);
    m_binder->bind(ui->edtBirimTutar, u"MATRAHBIRIMTUTAR"_s);
    m_binder->bind(ui->edtVergiTutari, u"VERGITUTARI"_s);

    fnk_KayitKutusu(ui->cbHesaplamaKriteri);
    // `activated` fires only on a user's choice, so the setCurrentIndex in kriteriGoster does not
    // come back into kriterSec and put the row into edit.
    connect(ui->cbHesaplamaKriteri, &QComboBox::activated, this,
        [this](int i) { kriterSec(ui->cbHesaplamaKriteri->itemData(i).toString()); });
    connect(ui->btnListedenSec, &QPushButton::clicked, this, &TfrmVergiEkle::btnListedenSecClick);
    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmVergiEkle::btnKaydetClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &TfrmVergiEkle::btnKapatClick);
}

TfrmVergiEkle::~TfrmVergiEkle() = default;

bool TfrmVergiEkle::fnkVergiEkle(int bagli_faturaid, int bagli_hareketid, int vHareketTurKodu)
{
    m_bag = { bagli_faturaid, bagli_hareketid, vHareketTurKodu };
    m_yeni = true;
    try {
        fnk_EkVergileriAc(adoVergi, m_bag);
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
    // Counted before append, so the new row is not included: on a line with two taxes this is 2.
    const int oncekiler = adoVergi.recordCount();
    adoVergi.append();
    fnk_EkVergiYeniSatir(adoVergi, m_bag, oncekiler);
    return goster();
}

bool TfrmVergiEkle::fnkVergiDuzelt(int EkVergiHarID)
{
    m_yeni = false;
    try {
        fnk_EkVergiSatiriAc(adoVergi, EkVergiHarID);
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
    if (adoVergi.isEmpty()) {
        Dialogs::error(u"Kayıt Bulunamadı"_s);
        return false;
    }
    // The caller gives only the tax id, so the line is taken from the row itself; btnKaydetClick
    // needs its hareketId.
    m_bag = { adoVergi.fieldByName(u"BAGLI_FATURAID"_s)->asInteger(),
        adoVergi.fieldByName(u"BAGLI_HAREKETID"_s)->asInteger(),
        adoVergi.fieldByName(u"HAREKETTURKODU"_s)->asInteger() };
    return goster();
}

bool TfrmVergiEkle::goster()
{
    // Without this reset, an earlier save would make a cancelled dialog return true.
    m_kaydedildi = false;
    kriteriGoster();
    ui->edtVergiKodu->setFocus();
    fnk_ModalGoster(*this, pencereGoster);
    // Closing without saving leaves the row in edit or insert state; cancel drops it. After a
    // successful save the data set is already in Browse.
    if (adoVergi.state() != db::RowSet::State::Browse)
        adoVergi.cancel();
    return m_kaydedildi;
}

void TfrmVergiEkle::kriteriGoster()
{
    const QString kriter = adoVergi.fieldByName(u"HESAPLAMAKRITERI"_s)->asString();
    // findData gives -1 for an unknown or empty criterion, which clears the box, while the page
    // below falls back to tsOran.
    const int i = ui->cbHesaplamaKriteri->findData(kriter);
    ui->cbHesaplamaKriteri->setCurrentIndex(i);
    if (kriter == u"miktar"_s)
        ui->pcKriter->setCurrentWidget(ui->tsMiktar);
    else if (kriter == u"tutar"_s)
        ui->pcKriter->setCurrentWidget(ui->tsTutar);
    else
        ui->pcKriter->setCurrentWidget(ui->tsOran);
}

QString TfrmVergiEkle::gorunenSayfa() const
{
    return ui->pcKriter->currentWidget()->objectName();
}

void TfrmVergiEkle::kriterSec(const QString& kriter)
{
    if (!adoVergi.active())
        return;
    // A new row is already in insert state and must stay so; only a row being browsed has to be
    // put into edit before a field is set.
    if (adoVergi.state() == db::RowSet::State::Browse)
        adoVergi.edit();
    adoVergi.fieldByName(u"HESAPLAMAKRITERI"_s)->setValue(kriter);
    kriteriGoster();
}

void TfrmVergiEkle::btnListedenSecClick()
{
    // The closed data set is tested first, so the pick list does not open when there is no row to
    // receive the choice.
    if (!adoVergi.active() || frmVergiList().fnkVergiSec() != 1)
        return;
    if (adoVergi.state() == db::RowSet::State::Browse)
        adoVergi.edit();
    fnk_EkVergiListedenKopyala(adoVergi, frmVergiList().adoVergiList);
    kriteriGoster();
}

void TfrmVergiEkle::btnKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    if (!adoVergi.active())
        return;
    if (const QString hata = fnk_EkVergiKontrol(adoVergi); !hata.isEmpty()) {
        Dialogs::error(hata);
        return;
    }
    // Copied before the store, because a rollback after a successful post leaves no pending edit
    // to go back to. VERGIHARID is left out, so the restored row keeps its own key.
    QList<std::pair<QString, QVariant>> degerler;
    for (int i = 0; i < adoVergi.fieldCount(); ++i)
        if (adoVergi.field(i)->fieldName().compare(u"VERGIHARID"_s, Qt::CaseInsensitive) != 0)
            degerler.append({ adoVergi.field(i)->fieldName(), adoVergi.field(i)->value() });
    const bool tamam = fnk_FaturaKalemEkVergiDegistir(m_bag.hareketId, [this] {
        // In Browse there is no pending change, so the step counts as done without a post.
        return adoVergi.state() == db::RowSet::State::Browse || adoVergi.post();
    });
    if (!tamam) {
        // Browse means that the edit has ended, so the values must be typed in again. If post
        // itself was refused, the row is still being edited and holds them.
        if (adoVergi.state() == db::RowSet::State::Browse)
            yenidenYaz(degerler);
        return;
    }
    m_kaydedildi = true;
    close();
}

void TfrmVergiEkle::yenidenYaz(const QList<std::pair<QString, QVariant>>& degerler)
{
    try {
        // A new row was undone with the transaction, so the line's taxes are loaded and a row is
        // appended again; an existing one is read again and edited. Either way the next save has a
        // pending row to post.
        if (m_yeni) {
            fnk_EkVergileriAc(adoVergi, m_bag);
            adoVergi.append();
        } else {
            adoVergi.requery();
            if (adoVergi.isEmpty())
                return;
            adoVergi.edit();
        }
        // These values include those fnk_EkVergiYeniSatir had set, so it is not called again for
        // the new row.
        for (const auto& [ad, deger] : degerler)
            adoVergi.fieldByName(ad)->setValue(deger);
    } catch (...) {
        ui::reportCurrentException();
    }
}

void TfrmVergiEkle::btnKapatClick()
{
    close();
}
