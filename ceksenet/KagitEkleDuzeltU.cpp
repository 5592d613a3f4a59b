// The paper editor: see KagitEkleDuzeltU.h. The rules are in ceksenet/KagitKurallari.h.
#include "ceksenet/KagitEkleDuzeltU.h"

#include "cari/CariHarEkleKurallari.h"
#include "cari/CariKartKurallari.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaBankaOdemeU.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "ceksenet/CekSenetGiris.h"
#include "core/NumberFormat.h"
#include "core/ProgramAyarlari.h"
#include "core/Tutar.h"
#include "core/data/SqlDialect.h"
#include "core/data/VeriSeti.h"
#include "core/posting/HareketTuru.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "core/ui/FormKorumasi.h"
#include "core/ui/ModalGoster.h"
#include "core/ui/ParaBirimListU.h"
#include "core/ui/UploadResimU.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "ui_KagitEkleDuzeltU.h"

#include <QKeyEvent>
#include <QMenu>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;

// A row still being inserted counts even when the set reports itself empty. The methods below ask
// this before they read fields, since a closed or empty set has no current row.
bool satirVar(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

int tamsayi(const db::RowSet& r, const QString& alan)
{
    return r.fieldByName(alan)->asInteger();
}

// The wording comes from three codes of the row together. The linked rows' grid, the endorsement
// page, the original paper's page and the printed receipt share it, so they show the same text for
// the same row.
QString islemYazisi(const db::RowSet& r)
{
    return fnk_IslemKoduText(
        tamsayi(r, u"ISLEMKODU"_s), tamsayi(r, u"ODEMEKODU"_s), tamsayi(r, u"HAREKETTURKODU"_s));
}

QString tutarYazisi(const db::RowSet& r)
{
    return formatFloat(Ayarlar().EdtSayiFormatTutar, r.fieldByName(u"TUTAR"_s)->asFloat()) + u" "_s
        + r.fieldByName(u"PARABIRIMID"_s)->asString();
}

// Each code is also the end of a radio button's object name ("rbOdeme" plus the number). A state
// added here needs a button of that name in the form, because odemeSekliGoster uses the found
// button without a null check.
constexpr int kDurumlar[] = { odeme::Yok, odeme::Kasa, odeme::Banka, odeme::KrediKarti, odeme::Virman };

} // namespace

// Made on the first call and never deleted. The same window therefore serves every later opening,
// and fnk_Hazirla has to clear what the last one left behind.
TfrmKagitEkleDuzelt& frmSenetEkleDuzelt()
{
    static auto* f = new TfrmKagitEkleDuzelt(TKagitFormu::Senet);
    return *f;
}

TfrmKagitEkleDuzelt& frmCekEkleDuzelt()
{
    static auto* f = new TfrmKagitEkleDuzelt(TKagitFormu::Cek);
    return *f;
}

TfrmKagitEkleDuzelt& frmSenetODE()
{
    static auto* f = new TfrmKagitEkleDuzelt(TKagitFormu::Odeme);
    return *f;
}

TfrmKagitEkleDuzelt::TfrmKagitEkleDuzelt(TKagitFormu form, QWidget* parent)
    : QDialog(parent)
    , m_farki(fnk_KagitFarki(form))
    , ui(std::make_unique<Ui::TfrmKagitEkleDuzelt>())
{
    // The fields are created before the grid and the binders are attached, as those refer to them
    // by name.
    fnk_CariKartAlanlariKur(FDCariBul);
    fnk_KagitAlanlariKur(ADOHareketCH);
    fnk_KagitAlanlariKur(fdqBagliCariHar);
    fnk_KagitAlanlariKur(fdqAnaCariHarBul);
    fdqBagliCariHar.addField(u"CALC_ISLEM"_s, db::FieldType::String, 40, db::FieldKind::Calculated);
    // Worked out for each linked row from its own codes, so the text follows a change of the row
    // and is not stored.
    fdqBagliCariHar.onCalcFields
        = [](db::RowSet& r) { r.fieldByName(u"CALC_ISLEM"_s)->setValue(islemYazisi(r)); };

    ui->setupUi(this);
    // Indexed by the enum's value, so the order of the names must follow TKagitFormu.
    static const char* const adlar[] = { "frmSenetEkleDuzelt", "frmCekEkleDuzelt", "frmSenetODE" };
    setObjectName(QString::fromLatin1(adlar[int(form)]));
    setWindowTitle(m_farki.baslik);
    ui->lblBaslik->setText(m_farki.baslik);
    ui->pcGiris->setTabText(ui->pcGiris->indexOf(ui->tsHareket), m_farki.ilkSayfa);
    ui->btnCariSec->setVisible(m_farki.cariVeTarafSecilir);
    ui->grpIslemTuru->setVisible(m_farki.cariVeTarafSecilir);
    ui->edtSaat->setReadOnly(!m_farki.saatDuzenlenir);
    ui->lblUyari->hide();
    ui::FramelessWindow::install(this, ui->pnlBaslik, ui->imgKapat);
    fnk_KasaListeKutusuKur(ui->cbKasaBanka, FDKasaBankaList);

    ui->grdBagli->setEditMode(ui::GridEditMode::ReadOnly);
    ui->grdBagli->setDataSet(&fdqBagliCariHar);
    const std::pair<QString, QString> kolonlar[] = { { u"TARIH"_s, u"TARİH"_s }, { u"UNVAN"_s, u"ÜNVAN"_s },
        { u"CALC_ISLEM"_s, u"İŞLEM TÜRÜ"_s }, { u"EVRAKNO"_s, u"EVRAK NO"_s }, { u"TUTAR"_s, u"TUTAR"_s },
        { u"PARABIRIMID"_s, u"P.B."_s }, { u"ACIKLAMA"_s, u"AÇIKLAMA"_s } };
    // All columns are hidden first and the chosen ones shown again, so a field added to the set
    // later does not appear in the grid by itself.
    for (const QString& f : ui->grdBagli->columnFields())
        ui->grdBagli->setColumnVisible(f, false);
    int sira = 0;
    // The list's order is also the order on screen: sira counts up from 0, so TARIH goes to
    // position 0, UNVAN to 1 and ACIKLAMA to 6.
    for (const auto& [alan, baslik] : kolonlar) {
        ui->grdBagli->setColumnVisible(alan, true);
        ui->grdBagli->setColumnCaption(alan, baslik);
        ui->grdBagli->moveColumn(alan, sira++);
    }
    const std::pair<QString, int> genislikler[] = { { u"TARIH"_s, 85 }, { u"UNVAN"_s, 150 }, { u"CALC_ISLEM"_s, 130 },
        { u"EVRAKNO"_s, 80 }, { u"TUTAR"_s, 90 }, { u"PARABIRIMID"_s, 40 }, { u"ACIKLAMA"_s, 160 } };
    for (const auto& [alan, g] : genislikler)
        ui->grdBagli->setColumnWidth(alan, g);

    // These boxes write straight into the paper's row, so saving reads the row and not the
    // widgets.
    m_binder = new ui::FieldBinder(&ADOHareketCH, this);
    m_binder->bind(ui->edtTarih, u"TARIH"_s);
    m_binder->bind(ui->edtEvrakNo, u"EVRAKNO"_s);
    m_binder->bind(ui->edtAciklama, u"ACIKLAMA"_s);
    m_binder->bind(ui->edtTutar, u"TUTAR"_s);
    m_binder->bind(ui->cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(ui->cbKasaBanka, u"KASABANKAID"_s);
    m_binder->bind(ui->edtOdemeTarihi, u"ODEMETARIHI"_s);
    m_binder->bind(ui->edtVadeTarihi, u"VADETARIHI"_s);
    m_binder->bind(ui->cbVadeUyariVer, u"VADEUYARIVER"_s);
    const std::pair<QLineEdit*, const char16_t*> metinler[] = { { ui->edtOzelKod1, u"OZELKOD1" },
        { ui->edtOzelKod2, u"OZELKOD2" }, { ui->edtOzelKod3, u"OZELKOD3" }, { ui->edtParaBirimiDiger, u"PARABIRIMID" },
        { ui->edtKefilAdi, u"CS_KEFILADI" }, { ui->edtKefilAdresi, u"CS_KEFILADRESI" },
        { ui->edtBankaBilgisi, u"CS_BANKABILGISI" }, { ui->edtKesideYeri, u"CS_KESIDEYERI" } };
    // PARABIRIMID is bound a second time here: edtParaBirimiDiger shows the same field as
    // cbParaBirimi.
    for (const auto& [kutu, alan] : metinler)
        m_binder->bind(kutu, QString::fromUtf16(alan));
    // The endorsement page has a binder of its own because its boxes edit the counter row in
    // fdqBagliCariHar, not the paper.
    m_ciroBinder = new ui::FieldBinder(&fdqBagliCariHar, this);
    m_ciroBinder->bind(ui->edtCiroTutar, u"TUTAR"_s);
    m_ciroBinder->bind(ui->edtCiroTarih, u"TARIH"_s);
    m_ciroBinder->bind(ui->edtCiroVade, u"VADETARIHI"_s);
    m_ciroBinder->bind(ui->edtCiroEvrakNo, u"EVRAKNO"_s);
    m_ciroBinder->bind(ui->edtCiroAciklama, u"ACIKLAMA"_s);

    // The boxes without a binding of their own follow the row here.
    const auto duzenle = [this](const QString& alan, const QVariant& v) {
        // An equal value is not written. Without this test, merely showing a row would put it into
        // edit state and it would look changed.
        if (m_yukleniyor || !satirVar(ADOHareketCH) || ADOHareketCH.fieldByName(alan)->value() == v)
            return;
        veriseti::duzenle(ADOHareketCH);
        ADOHareketCH.fieldByName(alan)->setValue(v);
    };
    connect(ui->edtGunOnceUyar, &QSpinBox::valueChanged, this,
        [duzenle](int v) { duzenle(u"GUNONCEUYAR"_s, v); });
    // The row keeps the time as a full date and time. With TARIH on 5 March and 14:30 in the box,
    // SAAT becomes 5 March 14:30.
    connect(ui->edtSaat, &QTimeEdit::timeChanged, this, [this, duzenle](QTime t) {
        if (!satirVar(ADOHareketCH))
            return;
        // A row without a valid date borrows today's, since a QDateTime needs a valid date to
        // carry the time.
        QDate gun = ADOHareketCH.fieldByName(u"TARIH"_s)->asDateTime().date();
        duzenle(u"SAAT"_s, QDateTime(gun.isValid() ? gun : QDate::currentDate(), t));
    });
    for (int i = 0; i < 2; ++i) {
        auto* rb = findChild<QRadioButton*>(u"rbKimeAit"_s + QString::number(i));
        // A change of choice fires toggled on both buttons, once off and once on; only the one
        // switched on writes its index as the code.
        connect(rb, &QRadioButton::toggled, this, [duzenle, i](bool b) {
            if (b)
                duzenle(u"CS_KIMEAITKODU"_s, i);
        });
        auto* taraf = findChild<QRadioButton*>(u"rbTaraf"_s + QString::number(i));
        // Ignored while a row is being shown, when odemeSekliGoster sets the buttons itself.
        connect(taraf, &QRadioButton::toggled, this, [this, i](bool b) {
            if (b && !m_yukleniyor)
                fnk_IslemTuruSec(i);
        });
    }
    for (int kod : kDurumlar)
        connect(findChild<QRadioButton*>(u"rbOdeme"_s + QString::number(kod)), &QRadioButton::toggled, this,
            [this, kod](bool b) {
                if (b && !m_yukleniyor)
                    fnk_OdemeSekliSec(kod);
            });
    // Shown whatever set the row (an opening too); the boxes' own signals do not write it back.
    const auto yanAlanlar = [this] {
        // The old value is put back at the end instead of false: the data sets also signal in the
        // middle of fnk_Hazirla, where the flag has to stay set until the opening is done.
        const bool eski = std::exchange(m_yukleniyor, true);
        const bool var = satirVar(ADOHareketCH);
        ui->edtSaat->setTime(var ? ADOHareketCH.fieldByName(u"SAAT"_s)->asDateTime().time() : QTime(0, 0));
        ui->edtGunOnceUyar->setValue(var ? tamsayi(ADOHareketCH, u"GUNONCEUYAR"_s) : 0);
        const int kime = var ? tamsayi(ADOHareketCH, u"CS_KIMEAITKODU"_s) : 0;
        ui->rbKimeAit0->setChecked(kime == 0);
        ui->rbKimeAit1->setChecked(kime == 1);
        m_yukleniyor = eski;
    };
    // Opening a set, a change of its state and a change of a field each show these boxes anew,
    // whichever code caused them.
    connect(&ADOHareketCH, &db::RowSet::dataReset, this, yanAlanlar);
    connect(&ADOHareketCH, &db::RowSet::stateChanged, this, yanAlanlar);
    connect(&ADOHareketCH, &db::RowSet::fieldChanged, this, yanAlanlar);

    m_popYazdir = new QMenu(this);
    m_popYazdir->setObjectName(u"popYazdir"_s);
    connect(m_popYazdir->addAction(u"ÖNİZLEME"_s), &QAction::triggered, this, [this] { fnk_DekontYazdir(false); });
    connect(m_popYazdir->addAction(u"PDF Olarak Kaydet"_s), &QAction::triggered, this,
        [this] { fnk_DekontYazdir(true); });

    const std::pair<QAbstractButton*, void (TfrmKagitEkleDuzelt::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmKagitEkleDuzelt::btnKaydetClick },
        { ui->btnCiroKaydet, &TfrmKagitEkleDuzelt::btnCiroKaydetClick },
        { ui->btnEvrakNo, &TfrmKagitEkleDuzelt::btnEvrakNoClick },
        { ui->btnCariSec, &TfrmKagitEkleDuzelt::btnCariSecClick },
        { ui->btnKarsiCariSec, &TfrmKagitEkleDuzelt::btnKarsiCariSecClick },
        { ui->btnYazdir, &TfrmKagitEkleDuzelt::btnYazdirClick },
        { ui->btnAnaHareketeGit, &TfrmKagitEkleDuzelt::btnAnaHareketeGitClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    // The close buttons of all three pages end the dialog through reject, the same way as leaving
    // for the original paper does.
    for (QAbstractButton* b : { ui->btnKapat, ui->btnCiroKapat, ui->btnSonucKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
    // Evet to Esc's question saves from the page on screen.
    m_koruma = new TFormKorumasi(this, { &ADOHareketCH, &fdqBagliCariHar }, [this] {
        if (aktifSayfa() == Sayfa::Ciro)
            btnCiroKaydetClick();
        else
            btnKaydetClick();
        // True only when the save reached the result page. A refused save, or one that went on to
        // the endorsement page, has not written the paper and answers false.
        return aktifSayfa() == Sayfa::Sonuc;
    });
    // These are the boxes Enter moves on from; the order is in eventFilter. A box added there must
    // be added here too, or its keys never arrive.
    for (QWidget* w : { static_cast<QWidget*>(ui->edtTarih), static_cast<QWidget*>(ui->edtSaat),
             static_cast<QWidget*>(ui->edtEvrakNo), static_cast<QWidget*>(ui->edtAciklama),
             static_cast<QWidget*>(ui->edtTutar) })
        w->installEventFilter(this);
}

// Defined here, where the generated Ui class is complete; the unique_ptr cannot delete it from the
// header's forward declaration.
TfrmKagitEkleDuzelt::~TfrmKagitEkleDuzelt() = default;

// ---- state

TfrmKagitEkleDuzelt::Sayfa TfrmKagitEkleDuzelt::aktifSayfa() const
{
    // The enum's values are the page numbers of pcMain, here and in sayfaGoster, so pages and enum
    // must be reordered together.
    return Sayfa(ui->pcMain->currentIndex());
}

QString TfrmKagitEkleDuzelt::baslik() const
{
    return ui->lblBaslik->text();
}

QStringList TfrmKagitEkleDuzelt::islemTuruYazilari() const
{
    return { ui->rbTaraf0->text(), ui->rbTaraf1->text() };
}

bool TfrmKagitEkleDuzelt::hareketSayfalariGorunur() const
{
    // isHidden tells whether the widget itself was hidden, so the answer also holds while the
    // dialog is not on screen; isVisible would then be false in either case.
    return !ui->pcGiris->isHidden();
}

bool TfrmKagitEkleDuzelt::kasaPaneliGorunur() const
{
    return !ui->pnlOdemeYeri->isHidden();
}

bool TfrmKagitEkleDuzelt::bagliSayfaGorunur() const
{
    return ui->pcGiris->isTabVisible(ui->pcGiris->indexOf(ui->tsBagli));
}

bool TfrmKagitEkleDuzelt::anaSayfaGorunur() const
{
    return ui->pcGiris->isTabVisible(ui->pcGiris->indexOf(ui->tsAna));
}

QString TfrmKagitEkleDuzelt::uyari() const
{
    // The label keeps its text while hidden, so the text alone does not tell whether a warning is
    // showing.
    return ui->lblUyari->isHidden() ? QString() : ui->lblUyari->text();
}

QMenu* TfrmKagitEkleDuzelt::popYazdir() const
{
    return m_popYazdir;
}

void TfrmKagitEkleDuzelt::sayfaGoster(Sayfa s)
{
    ui->pcMain->setCurrentIndex(int(s));
}

// Without an account card the entry pages and the save button are hidden, so an account has to be
// picked before a paper can be entered or saved. Texts of a former card are emptied.
void TfrmKagitEkleDuzelt::kartGoster()
{
    const bool var = FDCariBul.active() && !FDCariBul.isEmpty();
    const auto metin = [this, var](const QString& a) { return var ? FDCariBul.fieldByName(a)->asString().trimmed() : QString(); };
    // Empty parts are dropped before joining: "Ankara" and "Çankaya" give "Ankara / Çankaya",
    // while a city alone gives "Ankara" with no stray separator.
    const auto birlestir = [&metin](const QString& a, const QString& b, const QString& ara) {
        QStringList p { metin(a), metin(b) };
        p.removeAll(QString());
        return p.join(ara);
    };
    ui->lblUnvan->setText(metin(u"UNVAN"_s));
    ui->lblAdres->setText(metin(u"ADRES1"_s));
    ui->lblSehir->setText(birlestir(u"SEHIR1"_s, u"ILCE1"_s, u" / "_s));
    ui->lblTelefon->setText(birlestir(u"TEL1"_s, u"TEL2"_s, u"  "_s));
    // Cleared first, so that an account that is not found does not keep the picture of the one
    // before.
    ui->imgResim->clear();
    if (var)
        fnk_ResimGoster(metin(u"URLRESIM1"_s), u"cari"_s, ui->imgResim);
    ui->pcGiris->setVisible(var);
    ui->btnKaydet->setVisible(var);
}

// The side captions, the cash panel and the choice follow the row's state; a stored paper shows
// its own when loaded.
void TfrmKagitEkleDuzelt::odemeSekliGoster()
{
    if (!satirVar(ADOHareketCH))
        return;
    // Checking the buttons below fires their toggled signals; with the flag set they do not come
    // back as a choice made by the user.
    const bool eski = std::exchange(m_yukleniyor, true);
    const int kod = tamsayi(ADOHareketCH, u"ODEMEKODU"_s);
    // The captions depend on the state as well as on the form, so they are set again after each
    // change of ODEMEKODU.
    const auto [taraf0, taraf1] = fnk_KagitTarafYazilari(m_farki, kod);
    ui->rbTaraf0->setText(taraf0);
    ui->rbTaraf1->setText(taraf1);
    const int islem = tamsayi(ADOHareketCH, u"ISLEMKODU"_s);
    ui->rbTaraf0->setChecked(islem == hareket::islem::Borc);
    ui->rbTaraf1->setChecked(islem == hareket::islem::Alacak);
    for (int d : kDurumlar) {
        auto* rb = findChild<QRadioButton*>(u"rbOdeme"_s + QString::number(d));
        rb->setChecked(d == kod);
        // Settling through a box of an area the user's rights close is not offered (a stored
        // paper keeps showing its own state).
        rb->setVisible(d == kod || fnk_OdemeSekliAcik(d));
    }
    // The panel for choosing a box shows only for states that settle through one, those for which
    // fnk_KagitKasaTuru gives a number above 0.
    ui->pnlOdemeYeri->setVisible(fnk_KagitKasaTuru(kod) > 0);
    ui->edtVadeTarihi->setEnabled(true);
    m_yukleniyor = eski;
}

void TfrmKagitEkleDuzelt::bagliSatirlariAc(int anaId)
{
    // An unsaved counter row from the endorsement page is dropped before the set is opened again
    // for this paper.
    fdqBagliCariHar.cancel();
    fnk_CariHarBagliAc(fdqBagliCariHar, anaId);
    // The page shows only when the paper has linked rows; a new paper comes here with id 0.
    ui->pcGiris->setTabVisible(
        ui->pcGiris->indexOf(ui->tsBagli), fdqBagliCariHar.active() && !fdqBagliCariHar.isEmpty());
}

void TfrmKagitEkleDuzelt::anaSatiriAc(int anaId)
{
    fdqAnaCariHarBul.cancel();
    // An id of 0 means the paper was not made by endorsing another. The set is then closed, so the
    // row of an earlier opening is not shown or followed by btnAnaHareketeGitClick.
    if (anaId > 0)
        fnk_CariHarAc(fdqAnaCariHarBul, anaId);
    else
        fdqAnaCariHarBul.close();
    const bool var = anaId > 0 && satirVar(fdqAnaCariHarBul);
    const auto alan = [&](const QString& a) { return var ? fdqAnaCariHarBul.fieldByName(a)->asString() : QString(); };
    ui->edtAnaUNVAN->setText(alan(u"UNVAN"_s));
    ui->edtAnaTUTAR->setText(var ? tutarYazisi(fdqAnaCariHarBul) : QString());
    ui->edtAnaACIKLAMA->setText(alan(u"ACIKLAMA"_s));
    ui->edtAnaTARIH->setText(var ? fdqAnaCariHarBul.fieldByName(u"TARIH"_s)->asDateTime().toString(
                                      fnk_TarihBicimiQt(Ayarlar().edtTarihFormat))
                                 : QString());
    ui->edtAnaISLEMKODU->setText(var ? islemYazisi(fdqAnaCariHarBul) : QString());
    ui->edtAnaEVRAKNO->setText(alan(u"EVRAKNO"_s));
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsAna), var);
    // The text is set either way, but the warning and the page appear only when the original row
    // was really found.
    ui->lblUyari->setText(m_farki.ciroluUyari);
    ui->lblUyari->setVisible(var);
}

// ---- opening

bool TfrmKagitEkleDuzelt::fnk_Hazirla(int vHareketID, int vCariID, tfFormAcIT vFormAcIT)
{
    // A request to go to another paper must not outlive the opening it was made in.
    m_acilacakAna = 0;
    // Filling the lists and boxes fires their signals; until the flag is cleared these do not
    // write into the row.
    m_yukleniyor = true;
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsBagli), false);
    ui->pcGiris->setTabVisible(ui->pcGiris->indexOf(ui->tsAna), false);
    ui->pcGiris->setCurrentWidget(ui->tsHareket);
    ui->lblUyari->hide();
    // The lists, formats and column settings are taken at every opening, as the window lives on
    // and the settings may have changed since.
    frmDovizBirimList().fnk_dbLookupLoad(ui->cbParaBirimi);
    fnk_TutarKutusuKur(ui->edtTutar);
    fnk_TutarKutusuKur(ui->edtCiroTutar);
    ui->edtSaat->setDisplayFormat(fnk_TarihBicimiQt(Ayarlar().edtSaatFormat));
    ui->grdBagli->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    ui->grdBagli->setColumnDisplayFormat(u"TUTAR"_s, Ayarlar().EdtSayiFormatTutar);
    fnk_CariBul(FDCariBul, vCariID);
    kartGoster();
    // The window is reused, so a row left in edit by the last opening is given up before the next
    // one is read.
    ADOHareketCH.cancel();
    const bool yeni = vFormAcIT == faitYeniEkle;
    const bool acildi = fnk_OdemeHareketAc(ADOHareketCH, yeni ? 0 : vHareketID, vCariID);
    // Cleared before the two early returns; otherwise a failed opening would leave the form deaf
    // to the user's choices.
    m_yukleniyor = false;
    if (!acildi)
        return false;
    if (!yeni && ADOHareketCH.isEmpty()) {
        Dialogs::message(u"Kayıt Bulunamadı"_s);
        return false;
    }
    m_yukleniyor = true;
    // A new paper has no id yet; 0 makes the linked rows and the original paper come up without a
    // match.
    const int id = yeni ? 0 : tamsayi(ADOHareketCH, u"CARIHAREKETID"_s);
    bagliSatirlariAc(id);
    anaSatiriAc(yeni ? 0 : tamsayi(ADOHareketCH, u"CIROANAHAREKETID"_s));
    // The first values are taken from the account's card, so the card has to be read before this.
    if (yeni)
        fnk_KagitYeniSatir(ADOHareketCH, FDCariBul, m_farki);
    // The list of boxes depends on the row's state, so it follows the row; it comes before the
    // refresh below, so that the row's box can be shown from it.
    const int kasaTuru = fnk_KagitKasaTuru(tamsayi(ADOHareketCH, u"ODEMEKODU"_s));
    if (kasaTuru > 0)
        fnk_OdemeKasaListesiAc(FDKasaBankaList, kasaTuru);
    else
        FDKasaBankaList.close();
    // The title goes by the kind stored in the row, which for the payment form is known only once
    // the row is read.
    const QString b = fnk_KagitBasligi(m_farki, tamsayi(ADOHareketCH, u"HAREKETTURKODU"_s));
    ui->lblBaslik->setText(b);
    setWindowTitle(b);
    m_yukleniyor = false;
    m_binder->refresh();
    odemeSekliGoster();
    // Started last, when the row and the boxes have their opening values.
    m_koruma->baslat();
    return true;
}

void TfrmKagitEkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

tfCariHarInfo TfrmKagitEkleDuzelt::fnk_ShowForm(int vHareketID, int vCariID, tfFormAcIT vFormAcIT)
{
    tfCariHarInfo r;
    // These stand as the answer when the form could not be opened: the caller gets back the ids it
    // passed.
    r.ch_CariHareketID = vHareketID;
    r.ch_CariID = vCariID;
    if (fnk_Hazirla(vHareketID, vCariID, vFormAcIT)) {
        modalGoster();
        // Read before the cancel below, which gives up the row the answer is made from.
        r = fnk_KagitSonucu(ADOHareketCH);
    }
    ADOHareketCH.cancel();
    fdqBagliCariHar.cancel();
    // The endorsed row asked for by "Ana Hareket Kaydına Git", now that this dialog is closed: the
    // router may open it in this same form.
    if (const int ana = std::exchange(m_acilacakAna, 0); ana > 0)
        THareketYonlendirici::FNK_CariHarDUZELT(ana);
    return r;
}

// ---- commands

void TfrmKagitEkleDuzelt::fnk_IslemTuruSec(int islemKodu)
{
    // Choosing the side the row already has leaves it untouched, so it does not go into edit
    // state.
    if (!satirVar(ADOHareketCH) || tamsayi(ADOHareketCH, u"ISLEMKODU"_s) == islemKodu)
        return;
    veriseti::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->setValue(islemKodu);
    odemeSekliGoster();
}

void TfrmKagitEkleDuzelt::fnk_OdemeSekliSec(int odemeKodu)
{
    if (!satirVar(ADOHareketCH))
        return;
    // The state may differ from the one asked for. Choosing the bank with no bank box in the list
    // gives odeme::Yok, and odemeSekliGoster at the end moves the radio button back to match.
    int kod = odemeKodu;
    const int tur = fnk_KagitKasaTuru(kod);
    if (tur > 0)
        fnk_OdemeKasaListesiAc(FDKasaBankaList, tur);
    else
        FDKasaBankaList.close();
    // No box of the kind to settle through: back to the portfolio.
    if (tur > 0 && (!FDKasaBankaList.active() || FDKasaBankaList.isEmpty())) {
        kod = odeme::Yok;
        FDKasaBankaList.close();
    }
    veriseti::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->setValue(kod);
    // A box of another kind is never kept: the user picks one of this list.
    if (fnk_OdemeKasaAdi(FDKasaBankaList, tamsayi(ADOHareketCH, u"KASABANKAID"_s)).isEmpty())
        ADOHareketCH.fieldByName(u"KASABANKAID"_s)->setValue(0);
    // The list behind cbKasaBanka was replaced above, so the box has to be shown again from the
    // row.
    m_binder->refresh();
    odemeSekliGoster();
}

void TfrmKagitEkleDuzelt::fnk_CariSecildi(int cariId, const QString& unvan, const QString& paraBirimi)
{
    if (!satirVar(ADOHareketCH))
        return;
    veriseti::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"CARIID"_s)->setValue(cariId);
    ADOHareketCH.fieldByName(u"UNVAN"_s)->setValue(unvan);
    // Only an empty currency is taken from the account; one already in the paper is kept when the
    // account changes.
    if (ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->asString().isEmpty())
        ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->setValue(paraBirimi);
    fnk_CariBul(FDCariBul, cariId);
    kartGoster();
    // If the card was not found, kartGoster has hidden the pages, and a hidden box cannot take the
    // focus.
    if (hareketSayfalariGorunur())
        ui->edtTarih->setFocus();
}

void TfrmKagitEkleDuzelt::btnCariSecClick()
{
    if (const std::optional<TCariSecimi> c = fnk_TekCariSec(u"Cari Seçin"_s))
        fnk_CariSecildi(c->cariId, c->unvan, c->paraBirimi);
}

void TfrmKagitEkleDuzelt::fnk_KarsiCariSecildi(int cariId, const QString& unvan)
{
    QString mesaj;
    // A refusal may come without a message; either way the endorsement page stays as it was.
    if (!fnk_KarsiCariSec(fdqBagliCariHar, ADOHareketCH, cariId, unvan, mesaj)) {
        if (!mesaj.isEmpty())
            Dialogs::message(mesaj);
        return;
    }
    ciroGoster();
}

void TfrmKagitEkleDuzelt::btnKarsiCariSecClick()
{
    if (const std::optional<TCariSecimi> c = fnk_TekCariSec(QString()))
        fnk_KarsiCariSecildi(c->cariId, c->unvan);
}

void TfrmKagitEkleDuzelt::ciroGoster()
{
    if (!satirVar(fdqBagliCariHar))
        return;
    // The name and the operation text have no binding, so they are set by hand; the refresh covers
    // the other boxes.
    ui->edtKarsiUnvan->setText(fdqBagliCariHar.fieldByName(u"UNVAN"_s)->asString());
    ui->edtCiroIslem->setText(islemYazisi(fdqBagliCariHar));
    m_ciroBinder->refresh();
}

// The paper passes three gates: the boxes of this page, the paper's rules, and the turn to the
// endorsement page. Only a paper that needs no counter row is written here.
void TfrmKagitEkleDuzelt::btnKaydetClick()
{
    // Only this page's boxes are checked; the endorsement page checks the whole form when it
    // saves.
    if (!fnk_KutularGecerli(ui->tsHareket))
        return;
    const TKagitKontrol k = fnk_KagitKontrol(ADOHareketCH, FDKasaBankaList, m_farki);
    if (!k.okundu)
        return;
    // A message here means refusal, while gecis.bildirim is a notice that does not stop the save.
    if (!k.gecis.mesaj.isEmpty()) {
        Dialogs::message(k.gecis.mesaj);
        return;
    }
    if (k.gecis.ciroSayfasi) {
        // Written with its counter row from the endorsement page.
        fnk_KarsiSatirHazirla(fdqBagliCariHar, ADOHareketCH, ui->lblUnvan->text(), m_farki);
        ciroGoster();
        sayfaGoster(Sayfa::Ciro);
        ui->btnKarsiCariSec->setFocus();
        return;
    }
    // The null pointer says there is no counter row; btnCiroKaydetClick passes one to the same
    // call.
    const TKagitKayit kayit = fnk_KagitKaydet(ADOHareketCH, FDCariBul, FDKasaBankaList, m_farki, nullptr);
    if (kayit.id == 0)
        return;
    // Told only after the save succeeded, so the user never reads a notice about a paper that was
    // not written.
    if (!k.gecis.bildirim.isEmpty())
        Dialogs::message(k.gecis.bildirim);
    sonucGoster();
}

void TfrmKagitEkleDuzelt::btnCiroKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    if (!satirVar(fdqBagliCariHar))
        return;
    // The paper's account and the counter row's are compared before writing; a message keeps the
    // user on this page.
    const QString hata = fnk_CiroKontrol(tamsayi(ADOHareketCH, u"CARIID"_s), tamsayi(fdqBagliCariHar, u"CARIID"_s));
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    // Both rows go into one call, so an endorsed paper is not saved from here without its counter
    // row. An id of 0 means nothing to show, and the page stays open.
    if (fnk_KagitKaydet(ADOHareketCH, FDCariBul, FDKasaBankaList, m_farki, &fdqBagliCariHar).id == 0)
        return;
    sonucGoster();
}

void TfrmKagitEkleDuzelt::sonucGoster()
{
    // The id is taken first, because opening the set again replaces the row it is read from.
    const int id = tamsayi(ADOHareketCH, u"CARIHAREKETID"_s);
    fnk_OdemeHareketYenidenAc(ADOHareketCH, id);
    // Read again after the save, so the set holds the stored linked rows instead of the one just
    // edited.
    bagliSatirlariAc(id);
    ui->lblSonucOzet->setText(satirVar(ADOHareketCH)
            ? ADOHareketCH.fieldByName(u"UNVAN"_s)->asString() + u"  —  "_s + tutarYazisi(ADOHareketCH)
            : QString());
    // Started again on the stored row, so that closing from the result page is measured against
    // what was saved.
    m_koruma->baslat();
    sayfaGoster(Sayfa::Sonuc);
    ui->btnYazdir->setFocus();
}

void TfrmKagitEkleDuzelt::btnEvrakNoClick()
{
    // The number is given into the row from the form's own series; the box follows through its
    // binding.
    fnk_KagitEvrakNoVer(ADOHareketCH, m_farki.evrakSerisi);
}

void TfrmKagitEkleDuzelt::btnAnaHareketeGitClick()
{
    if (!satirVar(fdqAnaCariHarBul))
        return;
    if (!onayVerildi(
            Dialogs::fnk_MesajKutusu(u"Bağlı Hareket Kaydına Geçiş Yapılacak.\rDevam etmek istiyor musunuz?\r"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return;
    // Only noted here. fnk_ShowForm opens that paper after the modal loop has ended, because the
    // same window may be needed for it.
    m_acilacakAna = tamsayi(fdqAnaCariHarBul, u"CARIHAREKETID"_s);
    reject();
}

// ---- printing

void TfrmKagitEkleDuzelt::btnYazdirClick()
{
    // Notes have a single way to print and go straight to the preview; the others open the menu
    // just below the button, to choose between preview and PDF.
    if (m_farki.senetSablonlari)
        yazdir(false);
    else
        m_popYazdir->popup(ui->btnYazdir->mapToGlobal(QPoint(0, ui->btnYazdir->height())));
}

void TfrmKagitEkleDuzelt::fnk_DekontYazdir(bool pdf)
{
    yazdir(pdf);
}

void TfrmKagitEkleDuzelt::yazdir(bool pdf)
{
    if (!satirVar(ADOHareketCH))
        return;
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // The data sets are handed over under the names the templates use, before a template is
    // loaded.
    y.fnk_RaporVerisiEkle(this, m_farki.veriSatir, &ADOHareketCH);
    y.fnk_RaporVerisiEkle(this, m_farki.veriCari, &FDCariBul);
    QString sablon = QString::fromUtf16(kKagitDekontSablonu);
    // Notes have one template for each side: ISLEMKODU equal to Alacak takes kSenetAlacakSablonu,
    // any other value kSenetBorcSablonu. The other forms share the receipt template.
    if (m_farki.senetSablonlari)
        sablon = QString::fromUtf16(
            tamsayi(ADOHareketCH, u"ISLEMKODU"_s) == hareket::islem::Alacak ? kSenetAlacakSablonu : kSenetBorcSablonu);
    // The PDF goes through a report object of its own, so the template has to be loaded into the
    // one that will be used below.
    report::Report& rapor = pdf ? y.frxReportTemp : y.frxReport1;
    if (!y.fnk_SablonYukle(rapor, sablon))
        return;
    // Set only for the receipt template, and after loading, as the variable belongs to the loaded
    // report.
    if (!m_farki.senetSablonlari)
        rapor.setTextVariable(u"IslemTuru"_s, islemYazisi(ADOHareketCH));
    if (pdf)
        y.fnk_PdfOlarakKaydet();
    else
        y.fnk_RePreview(this, false);
}

tfCariHarInfo TfrmKagitEkleDuzelt::fnk_CharDekontYazdir(int vHareketID, int vCariID)
{
    // Prints a stored paper without showing the dialog. The card is read first because yazdir
    // gives it to the report; a paper that cannot be opened or found prints nothing.
    ADOHareketCH.cancel();
    fnk_CariBul(FDCariBul, vCariID);
    if (fnk_OdemeHareketAc(ADOHareketCH, vHareketID, vCariID) && !ADOHareketCH.isEmpty())
        yazdir(false);
    return {};
}

// ---- showing and keys

void TfrmKagitEkleDuzelt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing starts on the first page, since the window may have been closed on the result
    // or endorsement page.
    sayfaGoster(Sayfa::Giris);
    ui->pcGiris->setCurrentWidget(ui->tsHareket);
    // Without an account the date box is hidden along with its page, so the focus goes to the
    // button that picks one.
    if (hareketSayfalariGorunur())
        ui->edtTarih->setFocus();
    else
        ui->btnCariSec->setFocus();
}

void TfrmKagitEkleDuzelt::hideEvent(QHideEvent* event)
{
    ui->lblUyari->hide();
    QDialog::hideEvent(event);
}

bool TfrmKagitEkleDuzelt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int tus = static_cast<QKeyEvent*>(event)->key();
    if (tus != Qt::Key_Return && tus != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Enter walks this order: from the amount it goes to the save button, which only gets the
    // focus, so that key press saves nothing yet.
    QWidget* const sira[]
        = { ui->edtTarih, ui->edtSaat, ui->edtEvrakNo, ui->edtAciklama, ui->edtTutar, ui->btnKaydet };
    // The loop stops one short of the end, so sira[i + 1] always exists; the save button is a
    // target only.
    for (size_t i = 0; i + 1 < std::size(sira); ++i)
        if (sira[i] == watched) {
            sira[i + 1]->setFocus();
            // The key is used up here, so the box and the dialog do not act on it as well.
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

void TfrmKagitEkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    // Enter on a button presses it; elsewhere it must not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
            b->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- registration

void fnk_KagitFormlariKaydet(TEkranKaydi& k)
{
    TCekSenetGirisleri& g = CekSenetGirisleri();
    // The form is reached inside the function, so registering builds no window; each one is made
    // when first called.
    g.frmSenetEkleDuzelt = [](int h, int c, tfFormAcIT m) { return frmSenetEkleDuzelt().fnk_ShowForm(h, c, m); };
    g.frmCekEkleDuzelt = [](int h, int c, tfFormAcIT m) { return frmCekEkleDuzelt().fnk_ShowForm(h, c, m); };
    // The payment form is entered only here; it gets no entry in the registry or among the editors
    // below.
    g.frmSenetODE = [](int h, int c, tfFormAcIT m) { return frmSenetODE().fnk_ShowForm(h, c, m); };
    // The menu and the router reach the entry forms through the registry (the router checked the
    // rights); other screens through CekSenetGirisleri(), which tests replace.
    k.frmSenetEkleDuzelt.cagri = [](int h, int c, tfFormAcIT m) { CekSenetGirisleri().frmSenetEkleDuzelt(h, c, m); };
    k.frmCekEkleDuzelt.cagri = [](int h, int c, tfFormAcIT m) { CekSenetGirisleri().frmCekEkleDuzelt(h, c, m); };
    // The router's editors go through CekSenetGirisleri() at the time of the call, so an entry
    // replaced later is used here too; the returned result is dropped.
    HareketEditorleri().frmSenetEkleDuzelt
        = [](int h, int c, tfFormAcIT m) { CekSenetGirisleri().frmSenetEkleDuzelt(h, c, m); };
    HareketEditorleri().frmCekEkleDuzelt
        = [](int h, int c, tfFormAcIT m) { CekSenetGirisleri().frmCekEkleDuzelt(h, c, m); };
}
