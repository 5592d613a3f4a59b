// The account movement entry form: see CariHarEkleDuzeltU.h. The rules are in
// cari/CariHarEkleKurallari.h.
#include "cari/CariHarEkleDuzeltU.h"

#include "cari/CariHarEkleKurallari.h"
#include "cari/CariKartKurallari.h"
#include "cari/CariSEC1U.h"
#include "cari/HareketEditorleri.h"
#include "cari/HareketYonlendirici.h"
#include "cari/kasa/KasaOdemeKurallari.h"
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
#include "core/ui/SaltOkuma.h"
#include "core/ui/UploadResimU.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/FramelessWindow.h"
#include "platform/ui/LookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

namespace odeme = hareket::odeme;
using State = db::RowSet::State;

constexpr int kYukseklik = 640; // the dialog's height with the movement pages

// Without an account only its panel and "CARİ SEÇ" show: the dialog fits them rather than framing
// an empty page, and takes its full height back once an account is chosen.
void yuksekligiAyarla(QDialog& d, bool hareketVar)
{
    // The layout takes the hidden pages out of its minimum now, not at its next event.
    d.layout()->activate();
    // The height only shrinks to the hint when no account is shown, and only grows when it is
    // under the full height. A dialog at 250 goes to 640, while one the user has pulled to 800
    // stays at 800. The width is kept in both cases.
    if (!hareketVar)
        d.resize(d.width(), d.minimumSizeHint().height());
    else if (d.height() < kYukseklik)
        d.resize(d.width(), kYukseklik);
}

// The guard to pass before reading or writing a field of a set. A closed set has no row. An open
// one counts when it holds rows, or when it is empty but in Insert state, so a new entry that is
// still being typed passes as well.
bool satirVar(const db::RowSet& r)
{
    return r.active() && (!r.isEmpty() || r.state() == State::Insert);
}

// Names the widget and hands it back under its own type, so it can be created, named and assigned
// in one expression. The names are used at run time: the findChild calls look up "btnCariSec" and
// "edtVirmanTutar", and the title bar's style sheet selects "#pnlBaslik". A rename that misses one
// of these still compiles.
template <class W> W* adli(W* w, const QString& ad)
{
    w->setObjectName(ad);
    return w;
}

QPushButton* dugme(const QString& ad, const QString& yazi)
{
    return adli(new QPushButton(yazi), ad);
}

constexpr char16_t kCariHarDekontSablonu[] = u"cari\\carihar-dekont1.fr3";

// The read-only panel of a linked row: date, movement text, document, description, title, amount.
QWidget* satirPaneli(const QString& ad, QLabel* (&degerler)[6])
{
    // Taking the label array by reference to exactly six elements makes the compiler refuse an
    // array of another size. The caller keeps the array, and satirPaneliDoldur later fills it by
    // position.
    auto* panel = adli(new QGroupBox, ad);
    auto* lyt = new QFormLayout(panel);
    // The order here is a contract with satirPaneliDoldur, which writes by index: 0 is the date, 1
    // the movement text, 5 the amount. Moving a caption without moving its index there would put a
    // value under the wrong caption.
    const QString basliklar[] = { u"TARIH"_s, u"ISLEMKODU"_s, u"EVRAKNO"_s, u"ACIKLAMA"_s, u"UNVAN"_s, u"TUTAR"_s };
    for (int i = 0; i < 6; ++i) {
        // The label's name joins the panel's and the caption's, for instance
        // "pnlBagliBilgi_TARIH", so the two panels built from this function have distinct label
        // names.
        degerler[i] = adli(new QLabel, ad + u"_"_s + basliklar[i]);
        degerler[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lyt->addRow(basliklar[i] + u" :"_s, degerler[i]);
    }
    return panel;
}

// Without a row every label is emptied, so a panel does not go on showing the row it held before.
// Each field is read only on the branch where var is true.
void satirPaneliDoldur(QLabel* (&degerler)[6], const db::RowSet& r)
{
    const bool var = satirVar(r);
    const auto alan = [&](const QString& a) { return r.fieldByName(a); };
    degerler[0]->setText(
        var ? alan(u"TARIH"_s)->asDateTime().toString(fnk_TarihBicimiQt(Ayarlar().edtTarihFormat)) : QString());
    degerler[1]->setText(var ? fnk_IslemKoduText(alan(u"ISLEMKODU"_s)->asInteger(), alan(u"ODEMEKODU"_s)->asInteger(),
                             alan(u"HAREKETTURKODU"_s)->asInteger())
                             : QString());
    degerler[2]->setText(var ? alan(u"EVRAKNO"_s)->asString() : QString());
    degerler[3]->setText(var ? alan(u"ACIKLAMA"_s)->asString() : QString());
    degerler[4]->setText(var ? alan(u"UNVAN"_s)->asString() : QString());
    // The amount is followed by its currency code, so 1250 in TRY reads as the formatted number, a
    // space and TRY.
    degerler[5]->setText(var ? formatFloat(Ayarlar().EdtSayiFormatTutar, alan(u"TUTAR"_s)->asFloat()) + u" "_s
                + alan(u"PARABIRIMID"_s)->asString()
                             : QString());
}

} // namespace

// One instance is made at the first call and kept for the rest of the program; nothing here
// deletes it. Its row sets, flags and current page therefore survive from one opening to the next,
// which is why both openings reset them before the dialog is shown.
TfrmCariHar_EkleDuzelt& frmCariHar_EkleDuzelt()
{
    static TfrmCariHar_EkleDuzelt* instance = new TfrmCariHar_EkleDuzelt;
    return *instance;
}

TfrmCariHar_EkleDuzelt::TfrmCariHar_EkleDuzelt(QWidget* parent)
    : QDialog(parent)
{
    // The sets get their fields before kur() runs, because kur() hands them to the grid, the combo
    // box and the binders, and goes through the grid's column fields right after attaching its
    // set.
    fnk_CariKartAlanlariKur(FDCariBul);
    fnk_CariHarAlanlariKur(ADOHareketCH);
    fnk_CariHarAlanlariKur(fdqBagliCariHar);
    fnk_CariHarAlanlariKur(fdqAnaCariHarBul);
    fnk_OdemeKasaListeAlanlariKur(FDKasaBankaList);
    // A text field that exists only in memory: the drop-down shows it as "MEVCUT TUTAR", so the
    // remaining amount appears there in the user's amount format instead of as a raw number.
    FDKasaBankaList.addField(u"CALC_KalanTutar"_s, db::FieldType::String, 40, db::FieldKind::Calculated);
    FDKasaBankaList.onCalcFields = [](db::RowSet& r) {
        r.fieldByName(u"CALC_KalanTutar"_s)
            ->setValue(formatFloat(Ayarlar().EdtSayiFormatTutar, r.fieldByName(u"TT_KalanTutar"_s)->asFloat()));
    };
    setObjectName(u"frmCariHar_EkleDuzelt"_s);
    setWindowTitle(u"HAREKET EKLE/DÜZELT"_s);
    kur();
}

TfrmCariHar_EkleDuzelt::~TfrmCariHar_EkleDuzelt() = default;

// Builds the pages once, then ties their boxes to the row sets, then connects the buttons and the
// unsaved-changes guard. Later openings reuse these widgets, so whatever depends on the row, the
// settings or the user's rights is refreshed in acilisHazirla, kartYukle and odemeSekliGoster
// instead.
void TfrmCariHar_EkleDuzelt::kur()
{
    resize(660, kYukseklik);
    auto* ana = new QVBoxLayout(this);
    auto* baslik = adli(new QFrame, u"pnlBaslik"_s);
    baslik->setStyleSheet(u"#pnlBaslik { background: #2f4f6f; } #pnlBaslik QLabel, #pnlBaslik QToolButton "
                          "{ color: white; font-weight: bold; }"_s);
    auto* lytBaslik = new QHBoxLayout(baslik);
    lytBaslik->setContentsMargins(10, 6, 6, 6);
    lytBaslik->addWidget(adli(new QLabel(u"HAREKET EKLE/DÜZELT"_s), u"lblBaslik"_s), 1);
    auto* imgKapat = adli(new QToolButton, u"imgKapat"_s);
    imgKapat->setText(u"✕"_s);
    imgKapat->setAutoRaise(true);
    lytBaslik->addWidget(imgKapat);
    ana->setContentsMargins(0, 0, 0, 8);
    ana->addWidget(baslik);
    ui::FramelessWindow::install(this, baslik, imgKapat);

    pcMain = adli(new QStackedWidget, u"pcMain"_s);
    auto* lytSayfalar = new QVBoxLayout;
    lytSayfalar->setContentsMargins(10, 4, 10, 0);
    lytSayfalar->addWidget(pcMain);
    ana->addLayout(lytSayfalar, 1);

    // ---- entry page
    auto* tsGiris = adli(new QWidget, u"tsGiris"_s);
    auto* lytGiris = new QVBoxLayout(tsGiris);
    lytGiris->setContentsMargins(0, 0, 0, 0);
    auto* pnlCari = adli(new QGroupBox, u"pnlCari"_s);
    // A Maximum vertical policy stops the account panel at its size hint, so spare height goes to
    // the movement pages or to the stretch below, not to this box.
    pnlCari->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* lytCariDis = new QHBoxLayout(pnlCari);
    imgResim = adli(new QLabel, u"imgResim"_s);
    imgResim->setFixedSize(72, 72);
    imgResim->setScaledContents(true);
    imgResim->setFrameShape(QFrame::StyledPanel);
    lytCariDis->addWidget(imgResim, 0, Qt::AlignTop);
    auto* lytCari = new QFormLayout;
    lblUnvan = adli(new QLabel, u"lblUnvan"_s);
    QFont kalin = lblUnvan->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.2);
    lblUnvan->setFont(kalin);
    lblAdres = adli(new QLabel, u"lblAdres"_s);
    lblSehir = adli(new QLabel, u"lblSehir"_s);
    lblTelefon = adli(new QLabel, u"lblTelefon"_s);
    lytCari->addRow(lblUnvan);
    lytCari->addRow(u"ADRES :"_s, lblAdres);
    lytCari->addRow(u"ŞEHİR / İLÇE :"_s, lblSehir);
    lytCari->addRow(u"TELEFON  :"_s, lblTelefon);
    lytCariDis->addLayout(lytCari, 1);
    auto* btnCariSec = dugme(u"btnCariSec"_s, u"CARİ SEÇ"_s);
    lytCariDis->addWidget(btnCariSec, 0, Qt::AlignTop);
    lytGiris->addWidget(pnlCari);

    pnlHareket = adli(new QWidget, u"pnlHareket"_s);
    auto* lytHareket = new QVBoxLayout(pnlHareket);
    lytHareket->setContentsMargins(0, 0, 0, 0);
    pcGiris = adli(new QTabWidget, u"pcGiris"_s);
    lytHareket->addWidget(pcGiris);
    lytGiris->addWidget(pnlHareket, 1);
    lytGiris->addStretch(); // takes the room of the hidden movement pages

    auto* tsIslem = adli(new QWidget, u"tsIslem"_s);
    auto* lytIslem = new QFormLayout(tsIslem);
    auto* tarih = adli(new ui::DateEdit, u"edtTarih"_s);
    tarih->setMaximumWidth(120);
    edtSaat = adli(new QTimeEdit, u"edtSaat"_s);
    edtSaat->setDisplayFormat(fnk_TarihBicimiQt(Ayarlar().edtSaatFormat));
    auto* lytTarih = new QHBoxLayout;
    lytTarih->addWidget(tarih);
    lytTarih->addSpacing(12);
    lytTarih->addWidget(new QLabel(u"Saat"_s));
    lytTarih->addWidget(edtSaat);
    lytTarih->addStretch();
    auto* evrakNo = adli(new QLineEdit, u"edtEvrakNo"_s);
    auto* btnEvrakNo = dugme(u"btnEvrakNo"_s, u"..."_s);
    btnEvrakNo->setFixedWidth(32);
    auto* lytEvrak = new QHBoxLayout;
    lytEvrak->addWidget(evrakNo);
    lytEvrak->addWidget(btnEvrakNo);
    auto* aciklama = adli(new QLineEdit, u"edtAciklama"_s);
    auto* tutar = adli(new ui::NumberEdit, u"edtTutar"_s);
    cbParaBirimi = adli(new ui::LookupComboBox, u"cbParaBirimi"_s);
    cbParaBirimi->setMaximumWidth(110);
    auto* lytTutar = new QHBoxLayout;
    lytTutar->addWidget(tutar, 1);
    lytTutar->addWidget(cbParaBirimi);
    lytIslem->addRow(u"Tarih"_s, lytTarih);
    lytIslem->addRow(u"Evrak No"_s, lytEvrak);
    lytIslem->addRow(u"Aciklama"_s, aciklama);
    lytIslem->addRow(u"Tutar"_s, lytTutar);
    edtTarih = tarih;
    edtEvrakNo = evrakNo;
    edtAciklama = aciklama;
    // The members are assigned only after the local pointers have been used with their exact
    // types. acilisHazirla casts edtTutar back to ui::NumberEdit without a check, so the widget
    // made above has to stay of that type.
    edtTutar = tutar;

    auto* grpIslemTuru = adli(new QGroupBox(u"İŞLEM TÜRÜ"_s), u"grpIslemTuru"_s);
    auto* lytTaraf = new QHBoxLayout(grpIslemTuru);
    rbTaraf[0] = adli(new QRadioButton(u"BORC"_s), u"rbTaraf0"_s);
    rbTaraf[1] = adli(new QRadioButton(u"ALACAK"_s), u"rbTaraf1"_s);
    // The loop index doubles as the ISLEMKODU value that fnk_IslemTuruSec stores. Button 0
    // therefore has to stand for hareket::islem::Borc and button 1 for Alacak, the same pairing
    // that odemeSekliGoster uses when it checks them.
    for (int i = 0; i < 2; ++i) {
        lytTaraf->addWidget(rbTaraf[i]);
        // Switching sides emits toggled twice, once for the button going off and once for the one
        // going on; only the latter acts. m_yukleniyor keeps checks made by the code itself from
        // being taken for a user's choice and written to the row.
        connect(rbTaraf[i], &QRadioButton::toggled, this, [this, i](bool b) {
            if (b && !m_yukleniyor)
                fnk_IslemTuruSec(i);
        });
    }
    lytTaraf->addStretch();
    lytIslem->addRow(grpIslemTuru);

    auto* grpOdemeKutu = adli(new QGroupBox(u" ÖDEME ŞEKLİ"_s), u"grpOdemeSekli"_s);
    auto* lytOdeme = new QGridLayout(grpOdemeKutu);
    grpOdeme = new QButtonGroup(this);
    // The payment code is also the button's id in the group. That lets idToggled deliver the code
    // directly, and odemeSekliGoster find the button for a stored code with grpOdeme->button(kod).
    const std::pair<int, QString> odemeler[]
        = { { odeme::Yok, u"ÖDEME YOK"_s }, { odeme::Kasa, u"KASA İŞLEMİ"_s }, { odeme::Banka, u"BANKA İŞLEMİ"_s },
              { odeme::KrediKarti, u"POS- KREDİ KARTI"_s }, { odeme::Virman, u"VİRMAN CARİ"_s } };
    int sira = 0;
    for (const auto& [kod, yazi] : odemeler) {
        auto* rb = adli(new QRadioButton(yazi), u"rbOdeme"_s + QString::number(kod));
        grpOdeme->addButton(rb, kod);
        // Three buttons to a row: the fifth, with sira 4, lands in row 4 / 3 = 1 and column 4 % 3
        // = 1, under "KASA İŞLEMİ".
        lytOdeme->addWidget(rb, sira / 3, sira % 3);
        ++sira;
    }
    connect(grpOdeme, &QButtonGroup::idToggled, this, [this](int kod, bool b) {
        if (b && !m_yukleniyor)
            fnk_OdemeSekliSec(kod);
    });
    lytIslem->addRow(grpOdemeKutu);

    pnlKasa = adli(new QGroupBox(u"ÖDEME YERİ SEÇİN"_s), u"pnlKasa"_s);
    auto* lytKasa = new QFormLayout(pnlKasa);
    cbKasaBanka = adli(new ui::LookupComboBox, u"cbKasaBanka"_s);
    // The list is the form's own set and is empty until kasaListesiAc opens it for a kind of
    // payment. The row stores KASABANKAID; the name and the remaining amount are only for display.
    cbKasaBanka->setListSource(&FDKasaBankaList);
    cbKasaBanka->setKeyField(u"KASABANKAID"_s);
    cbKasaBanka->setListField(u"KASABANKAADI"_s);
    cbKasaBanka->addListColumn(u"KASABANKAADI"_s, u"KASA BANKA ADI"_s, 220);
    cbKasaBanka->addListColumn(u"CALC_KalanTutar"_s, u"MEVCUT TUTAR"_s, 110);
    cbKasaBanka->addListColumn(u"TT_PARABIRIMID"_s, u"P.B."_s, 50);
    auto* edtOdemeTarihi = adli(new ui::DateEdit, u"edtOdemeTarihi"_s);
    edtOdemeTarihi->setMaximumWidth(120);
    lytKasa->addRow(cbKasaBanka);
    lytKasa->addRow(u"Ödeme Tarihi :"_s, edtOdemeTarihi);
    pnlKasa->hide();
    lytIslem->addRow(pnlKasa);
    for (const QString& ipucu : { u"💡Tadiye : Gerçekleşen bir borcu parayla ödemesi."_s,
             u"💡Borc : Cari hesaba ait ödenmemiş borç"_s, u"💡Alacak : Cari hesaba ait henüz ödenmemiş alacak"_s }) {
        auto* l = new QLabel(ipucu);
        l->setStyleSheet(u"color: #555;"_s);
        lytIslem->addRow(l);
    }
    pcGiris->addTab(tsIslem, u"Hareket"_s);

    auto* tsDiger = adli(new QWidget, u"tsDiger"_s);
    auto* lytDiger = new QFormLayout(tsDiger);
    auto* edtOzel1 = adli(new QLineEdit, u"edtOzelKod1"_s);
    auto* edtOzel2 = adli(new QLineEdit, u"edtOzelKod2"_s);
    auto* edtOzel3 = adli(new QLineEdit, u"edtOzelKod3"_s);
    auto* edtPB = adli(new QLineEdit, u"edtParaBirimi"_s);
    // A read-only second view of PARABIRIMID. It is bound to the same field as cbParaBirimi on the
    // first tab, so the currency is changed there and shown here.
    edtPB->setReadOnly(true);
    edtPB->setMaximumWidth(110);
    lytDiger->addRow(u"Özel Kod 1:"_s, edtOzel1);
    lytDiger->addRow(u"Özel Kod 2:"_s, edtOzel2);
    lytDiger->addRow(u"Özel Kod 3:"_s, edtOzel3);
    lytDiger->addRow(u"Para Birimi"_s, edtPB);
    auto* pnlVade = adli(new QGroupBox(u"Vade Tarihi"_s), u"pnlVade"_s);
    auto* lytVade = new QHBoxLayout(pnlVade);
    edtVade = adli(new ui::DateEdit, u"edtVadeTarihi"_s);
    edtVade->setMaximumWidth(120);
    auto* cbUyari = adli(new QCheckBox(u"Uyarı Ver"_s), u"cbVadeUyariVer"_s);
    edtGun = adli(new QSpinBox, u"edtGunOnceUyar"_s);
    // QSpinBox clamps what it is given. A stored 400 would show as 365, but the row keeps 400,
    // because yanAlanlar fills the box with m_yukleniyor set and the valueChanged handler then
    // returns at once.
    edtGun->setRange(0, 365);
    lytVade->addWidget(edtVade);
    lytVade->addSpacing(12);
    lytVade->addWidget(cbUyari);
    lytVade->addWidget(edtGun);
    lytVade->addWidget(new QLabel(u"Gün Önce"_s));
    lytVade->addStretch();
    lytDiger->addRow(pnlVade);
    pcGiris->addTab(tsDiger, u"Diğer Bilgiler"_s);

    // The counter rows: a grid of their date and description, the current one in full.
    tsBagli = adli(new QWidget, u"tsBagli"_s);
    auto* lytBagli = new QVBoxLayout(tsBagli);
    grdBagli = adli(new ui::DataGrid, u"grdBagli"_s);
    grdBagli->setEditMode(ui::GridEditMode::ReadOnly);
    grdBagli->setDataSet(&fdqBagliCariHar);
    // Attaching the set gives the grid a column for the fields of the movement row; all but the
    // date and the description are hidden. The remaining values of the current row appear in the
    // panel below the grid.
    for (const QString& f : grdBagli->columnFields())
        grdBagli->setColumnVisible(f, f == u"TARIH"_s || f == u"ACIKLAMA"_s);
    grdBagli->moveColumn(u"TARIH"_s, 0);
    grdBagli->setColumnCaption(u"TARIH"_s, u"TARIH"_s);
    grdBagli->setColumnCaption(u"ACIKLAMA"_s, u"ACIKLAMA"_s);
    grdBagli->setColumnWidth(u"TARIH"_s, 100);
    grdBagli->setColumnWidth(u"ACIKLAMA"_s, 470);
    grdBagli->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    grdBagli->setMaximumHeight(130);
    lytBagli->addWidget(grdBagli);
    lytBagli->addWidget(satirPaneli(u"pnlBagliBilgi"_s, lblBagli));
    lytBagli->addStretch();
    pcGiris->addTab(tsBagli, u"Bağlı Hareketler"_s);
    // The panel follows the grid: it is refilled when the set is reopened and when another row
    // becomes current. An emptied set clears it through the same path.
    const auto bagliGoster = [this] { satirPaneliDoldur(lblBagli, fdqBagliCariHar); };
    connect(&fdqBagliCariHar, &db::RowSet::dataReset, this, bagliGoster);
    connect(&fdqBagliCariHar, &db::RowSet::currentChanged, this, bagliGoster);

    // The main row of a counter row.
    tsAna = adli(new QWidget, u"tsAna"_s);
    auto* lytAna = new QVBoxLayout(tsAna);
    lytAna->addWidget(satirPaneli(u"pnlAnaBilgi"_s, lblAna));
    auto* btnAnaGit = dugme(u"btnAnaHareketeGit"_s, u"Ana Hareket Kaydına Git"_s);
    auto* lytAnaDugme = new QHBoxLayout;
    lytAnaDugme->addStretch();
    lytAnaDugme->addWidget(btnAnaGit);
    lytAna->addLayout(lytAnaDugme);
    lytAna->addStretch();
    pcGiris->addTab(tsAna, u"Ana Hareket Bilgileri"_s);
    // Both link tabs start hidden and are turned on by bagliSatirlariAc and anaSatiriAc when there
    // is something to show. The tab is found through indexOf, so inserting another tab does not
    // shift the wrong one into view.
    pcGiris->setTabVisible(pcGiris->indexOf(tsBagli), false);
    pcGiris->setTabVisible(pcGiris->indexOf(tsAna), false);

    auto* lytGirisDugme = new QHBoxLayout;
    btnKaydet = dugme(u"btnKaydet"_s, u" KAYDET"_s);
    auto* btnKapat = dugme(u"btnKapat"_s, u" KAPAT"_s);
    lytGirisDugme->addStretch();
    lytGirisDugme->addWidget(btnKaydet);
    lytGirisDugme->addWidget(btnKapat);
    lytGiris->addLayout(lytGirisDugme);
    // The pages must be added in the order of the Sayfa enum: entry, transfer, result. aktifSayfa
    // and sayfaGoster convert between the enum and the stack's index with a plain cast, so another
    // order would show the wrong page and misreport a save.
    pcMain->addWidget(tsGiris);

    // ---- transfer page: the counter row
    auto* tsVirman = adli(new QWidget, u"tsVirman"_s);
    auto* lytVirmanDis = new QVBoxLayout(tsVirman);
    auto* pnlVirman = adli(new QGroupBox(u"VİRMAN / KARŞI HESAP"_s), u"pnlVirman"_s);
    auto* lytVirman = new QFormLayout(pnlVirman);
    // This box and edtKarsiUnvan are not bound to a field; karsiGoster writes them. It has to be
    // called after each change to the counter account and before the page is shown.
    edtKarsiIslem = adli(new QLineEdit, u"edtVirmanIslemKodu"_s);
    edtKarsiIslem->setReadOnly(true);
    edtKarsiIslem->setMaximumWidth(200);
    auto* edtVTutar = adli(new ui::NumberEdit, u"edtVirmanTutar"_s);
    edtVTutar->setReadOnly(true);
    edtVTutar->setMaximumWidth(200);
    auto* edtVAciklama = adli(new QLineEdit, u"edtVirmanAciklama"_s);
    auto* edtVEvrak = adli(new QLineEdit, u"edtVirmanEvrakNo"_s);
    auto* btnVEvrak = dugme(u"btnVirmanEvrakNo"_s, u"..."_s);
    btnVEvrak->setFixedWidth(32);
    auto* lytVEvrak = new QHBoxLayout;
    lytVEvrak->addWidget(edtVEvrak);
    lytVEvrak->addWidget(btnVEvrak);
    auto* edtVTarih = adli(new ui::DateEdit, u"edtVirmanTarih"_s);
    edtVTarih->setMaximumWidth(120);
    edtKarsiUnvan = adli(new QLineEdit, u"edtKarsiUnvan"_s);
    edtKarsiUnvan->setReadOnly(true);
    auto* btnKarsi = dugme(u"btnKarsiCariSec"_s, u"..."_s);
    btnKarsi->setFixedWidth(32);
    auto* lytKarsi = new QHBoxLayout;
    lytKarsi->addWidget(edtKarsiUnvan);
    lytKarsi->addWidget(btnKarsi);
    lytVirman->addRow(u"ISLEMKODU"_s, edtKarsiIslem);
    lytVirman->addRow(u"Tutar"_s, edtVTutar);
    lytVirman->addRow(u"Aciklama"_s, edtVAciklama);
    lytVirman->addRow(u"Evrak No"_s, lytVEvrak);
    lytVirman->addRow(u"Tarih"_s, edtVTarih);
    lytVirman->addRow(u"KARŞI CARİ KARTI SEÇİN"_s, lytKarsi);
    lytVirmanDis->addWidget(pnlVirman);
    lytVirmanDis->addStretch();
    auto* lytVDugme = new QHBoxLayout;
    auto* btnVKaydet = dugme(u"btnVirmanKaydet"_s, u" KAYDET"_s);
    auto* btnVKapat = dugme(u"btnVirmanKapat"_s, u" KAPAT"_s);
    lytVDugme->addStretch();
    lytVDugme->addWidget(btnVKaydet);
    lytVDugme->addWidget(btnVKapat);
    lytVirmanDis->addLayout(lytVDugme);
    pcMain->addWidget(tsVirman);

    // ---- result page
    auto* tsSonuc = adli(new QWidget, u"tsSonuc"_s);
    auto* lytSonuc = new QVBoxLayout(tsSonuc);
    lblSonuc = adli(new QLabel(u"İşlem Başarıyla Kaydedildi"_s), u"lblSonuc"_s);
    QFont buyuk = lblSonuc->font();
    buyuk.setBold(true);
    buyuk.setPointSizeF(buyuk.pointSizeF() * 1.5);
    lblSonuc->setFont(buyuk);
    lblSonuc->setAlignment(Qt::AlignCenter);
    lytSonuc->addStretch();
    lytSonuc->addWidget(lblSonuc);
    lytSonuc->addStretch();
    auto* btnYazdir = dugme(u"btnYazdir"_s, u" YAZDIR "_s);
    auto* mnYazdir = adli(new QMenu(btnYazdir), u"pmYazdir"_s);
    auto* actOnizleme = adli(mnYazdir->addAction(u"ÖNİZLEME"_s), u"mnOnizleme"_s);
    auto* actPdf = adli(mnYazdir->addAction(u"PDF Olarak Kaydet"_s), u"mnPdfKaydet"_s);
    btnYazdir->setMenu(mnYazdir);
    connect(actOnizleme, &QAction::triggered, this, &TfrmCariHar_EkleDuzelt::btnOnizlemeClick);
    connect(actPdf, &QAction::triggered, this, &TfrmCariHar_EkleDuzelt::btnPdfKaydetClick);
    auto* btnSKapat = dugme(u"btnSonucKapat"_s, u" KAPAT"_s);
    auto* lytSDugme = new QHBoxLayout;
    lytSDugme->addStretch();
    lytSDugme->addWidget(btnYazdir);
    lytSDugme->addWidget(btnSKapat);
    lytSonuc->addLayout(lytSDugme);
    pcMain->addWidget(tsSonuc);
    // The transfer and result pages come after an account was chosen, at the full height: they
    // ask no room of the entry page while it shows the account panel alone.
    for (QWidget* sonraki : { tsVirman, tsSonuc })
        sonraki->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);

    // From here on the boxes and the row follow each other through the binder, so the save methods
    // read only the row set and not the widgets. Boxes the binder does not cover are wired by hand
    // below.
    m_binder = new ui::FieldBinder(&ADOHareketCH, this);
    m_binder->bind(tarih, u"TARIH"_s);
    m_binder->bind(evrakNo, u"EVRAKNO"_s);
    m_binder->bind(aciklama, u"ACIKLAMA"_s);
    m_binder->bind(tutar, u"TUTAR"_s);
    m_binder->bind(cbParaBirimi, u"PARABIRIMID"_s);
    m_binder->bind(cbKasaBanka, u"KASABANKAID"_s);
    m_binder->bind(edtOdemeTarihi, u"ODEMETARIHI"_s);
    m_binder->bind(edtOzel1, u"OZELKOD1"_s);
    m_binder->bind(edtOzel2, u"OZELKOD2"_s);
    m_binder->bind(edtOzel3, u"OZELKOD3"_s);
    m_binder->bind(edtPB, u"PARABIRIMID"_s);
    m_binder->bind(edtVade, u"VADETARIHI"_s);
    m_binder->bind(cbUyari, u"VADEUYARIVER"_s);
    // The time box and the days box have no binding of their own: they follow the row here.
    connect(edtGun, &QSpinBox::valueChanged, this, [this](int v) {
        // Besides the loading flag and the missing row, an unchanged number is turned away too, so
        // the row is not put into edit for a value it already holds.
        if (m_yukleniyor || !satirVar(ADOHareketCH) || ADOHareketCH.fieldByName(u"GUNONCEUYAR"_s)->asInteger() == v)
            return;
        veriseti::duzenle(ADOHareketCH);
        ADOHareketCH.fieldByName(u"GUNONCEUYAR"_s)->setValue(v);
    });
    // SAAT is the record day at the chosen time.
    fnk_KayitKutusu(edtSaat);
    connect(edtSaat, &QTimeEdit::timeChanged, this, [this](QTime t) {
        if (m_yukleniyor || !satirVar(ADOHareketCH))
            return;
        // The time box knows only a time, while SAAT is a full date and time, so the day comes
        // from TARIH. With TARIH on 5 March and 14:30 in the box, SAAT becomes 5 March 14:30; with
        // no date in the row, today is used.
        QDate gun = ADOHareketCH.fieldByName(u"TARIH"_s)->asDateTime().date();
        if (!gun.isValid())
            gun = QDate::currentDate();
        const QDateTime saat(gun, t);
        if (ADOHareketCH.fieldByName(u"SAAT"_s)->asDateTime() == saat)
            return;
        veriseti::duzenle(ADOHareketCH);
        ADOHareketCH.fieldByName(u"SAAT"_s)->setValue(saat);
    });
    // Copies the row into the two unbound boxes. The previous flag value is restored rather than
    // set to false, because this also runs in the middle of an opening: the sets emit their
    // signals while fnk_EkleHazirla has m_yukleniyor on, and clearing it here would end the
    // loading state too early.
    const auto yanAlanlar = [this] {
        const bool eski = m_yukleniyor;
        m_yukleniyor = true;
        const bool var = satirVar(ADOHareketCH);
        edtSaat->setTime(var ? ADOHareketCH.fieldByName(u"SAAT"_s)->asDateTime().time() : QTime(0, 0));
        edtGun->setValue(var ? ADOHareketCH.fieldByName(u"GUNONCEUYAR"_s)->asInteger() : 0);
        m_yukleniyor = eski;
    };
    connect(&ADOHareketCH, &db::RowSet::dataReset, this, yanAlanlar);
    connect(&ADOHareketCH, &db::RowSet::stateChanged, this, yanAlanlar);
    connect(&ADOHareketCH, &db::RowSet::currentChanged, this, yanAlanlar);
    // fieldChanged also fires for the writes made by the two handlers above. There is no loop:
    // yanAlanlar sets the boxes with m_yukleniyor on, so their handlers return without writing
    // again.
    connect(&ADOHareketCH, &db::RowSet::fieldChanged, this, yanAlanlar);
    m_karsiBinder = new ui::FieldBinder(&fdqBagliCariHar, this);
    m_karsiBinder->bind(edtVTutar, u"TUTAR"_s);
    m_karsiBinder->bind(edtVAciklama, u"ACIKLAMA"_s);
    m_karsiBinder->bind(edtVEvrak, u"EVRAKNO"_s);
    m_karsiBinder->bind(edtVTarih, u"TARIH"_s);

    // The handlers take no argument, so Qt drops the checked flag of clicked. The three closing
    // buttons are connected separately because they share QDialog::reject.
    const std::pair<QAbstractButton*, void (TfrmCariHar_EkleDuzelt::*)()> dugmeler[] = {
        { btnKaydet, &TfrmCariHar_EkleDuzelt::btnKaydetClick },
        { btnVKaydet, &TfrmCariHar_EkleDuzelt::btnVirmanKaydetClick },
        { btnEvrakNo, &TfrmCariHar_EkleDuzelt::btnEvrakNoClick },
        { btnVEvrak, &TfrmCariHar_EkleDuzelt::btnVirmanEvrakNoClick },
        { btnCariSec, &TfrmCariHar_EkleDuzelt::btnCariSecClick },
        { btnKarsi, &TfrmCariHar_EkleDuzelt::btnKarsiCariSecClick },
        { btnAnaGit, &TfrmCariHar_EkleDuzelt::btnAnaHareketeGitClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    for (QAbstractButton* b : { btnKapat, btnVKapat, btnSKapat })
        connect(b, &QAbstractButton::clicked, this, &QDialog::reject);
    // Evet to Esc's question saves from the page on screen; an entry that turns out to be a
    // transfer stays on its transfer page.
    m_koruma = new TFormKorumasi(this, { &ADOHareketCH, &fdqBagliCariHar }, [this] {
        if (aktifSayfa() == Sayfa::Virman)
            btnVirmanKaydetClick();
        else
            btnKaydetClick();
        // The save methods return nothing, so the page tells the outcome: only a written row moves
        // the dialog to the result page. After a refused check, a failed write or a switch to the
        // transfer page this is false, and the entry is still unsaved.
        return aktifSayfa() == Sayfa::Sonuc;
    });

    // Enter walks date, time, document number and description; the amount's Enter goes to
    // " KAYDET".
    QWidget* const sekme[] = { edtTarih, edtSaat, edtEvrakNo, edtAciklama, edtTutar, cbParaBirimi };
    // Tab passes through the currency box after the amount, while the Enter walk in eventFilter
    // skips it and goes on to the save button. The two orders are kept in separate lists, so a new
    // box has to be considered for both.
    for (size_t i = 0; i + 1 < std::size(sekme); ++i)
        setTabOrder(sekme[i], sekme[i + 1]);
    // The cast gives the braced list a single element type, which the range loop needs to deduce
    // it. The save button is a target of the walk but not watched, since Enter there has to press
    // it.
    for (QWidget* w : { edtTarih, static_cast<QWidget*>(edtSaat), edtEvrakNo, edtAciklama, edtTutar })
        w->installEventFilter(this);
}

// ---- state

TfrmCariHar_EkleDuzelt::Sayfa TfrmCariHar_EkleDuzelt::aktifSayfa() const
{
    return Sayfa(pcMain->currentIndex());
}

bool TfrmCariHar_EkleDuzelt::hareketSayfalariGorunur() const
{
    // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
    // while the dialog is not on screen. The state is set by kartYukle before the dialog is shown,
    // so this form of the question gives the right answer at that point too.
    return !pnlHareket->isHidden();
}

QStringList TfrmCariHar_EkleDuzelt::islemTuruYazilari() const
{
    return { rbTaraf[0]->text(), rbTaraf[1]->text() };
}

bool TfrmCariHar_EkleDuzelt::kasaPaneliGorunur() const
{
    // Asked with isHidden for the same reason: the answer must not depend on the dialog or the
    // first tab being on screen.
    return !pnlKasa->isHidden();
}

bool TfrmCariHar_EkleDuzelt::vadeAcik() const
{
    return edtVade->isEnabled();
}

bool TfrmCariHar_EkleDuzelt::bagliSayfaGorunur() const
{
    return pcGiris->isTabVisible(pcGiris->indexOf(tsBagli));
}

bool TfrmCariHar_EkleDuzelt::anaSayfaGorunur() const
{
    return pcGiris->isTabVisible(pcGiris->indexOf(tsAna));
}

// Built from whatever ADOHareketCH holds at the moment of the call. After a save that is the
// stored row, because the save methods reopen the set with the new id; a later opening in this
// form replaces it.
tfCariHarInfo TfrmCariHar_EkleDuzelt::sonuc() const
{
    return fnk_CariHarSonucu(ADOHareketCH);
}

void TfrmCariHar_EkleDuzelt::sayfaGoster(Sayfa s)
{
    pcMain->setCurrentIndex(int(s));
}

// Loads the account card and derives the look of the dialog from it: found, the movement part and
// the save button appear; not found, the labels are emptied and both are hidden. Both openings and
// the account choice go through here, so the visible parts and FDCariBul stay in step.
void TfrmCariHar_EkleDuzelt::kartYukle(int cariId)
{
    fnk_CariBul(FDCariBul, cariId);
    const bool var = FDCariBul.active() && !FDCariBul.isEmpty();
    const auto metin = [this, var](const QString& a) { return var ? FDCariBul.fieldByName(a)->asString() : QString(); };
    lblUnvan->setText(metin(u"UNVAN"_s));
    lblAdres->setText(metin(u"ADRES1"_s));
    // Joins two fields without a stray separator. "İzmir" and "Konak" give "İzmir / Konak"; with
    // the second one blank the result is just "İzmir".
    const auto birlestir = [&metin](const QString& a, const QString& b, const QString& ara) {
        QStringList p { metin(a).trimmed(), metin(b).trimmed() };
        // A null QString equals an empty one, so this also removes parts that held nothing but
        // spaces before trimming.
        p.removeAll(QString());
        return p.join(ara);
    };
    lblSehir->setText(birlestir(u"SEHIR1"_s, u"ILCE1"_s, u" / "_s));
    lblTelefon->setText(birlestir(u"TEL1"_s, u"TEL2"_s, u"  "_s));
    // Without an account the card's default picture shows, as on the other account screens.
    fnk_ResimGoster(metin(u"URLRESIM1"_s), u"cari"_s, imgResim);
    // Visibility is settled before the height is adjusted, since yuksekligiAyarla measures the
    // layout with the hidden parts left out.
    pnlHareket->setVisible(var);
    btnKaydet->setVisible(var);
    yuksekligiAyarla(*this, var);
}

void TfrmCariHar_EkleDuzelt::bagliSatirlariAc(int anaId)
{
    fnk_CariHarBagliAc(fdqBagliCariHar, anaId);
    pcGiris->setTabVisible(pcGiris->indexOf(tsBagli), fdqBagliCariHar.active() && !fdqBagliCariHar.isEmpty());
}

void TfrmCariHar_EkleDuzelt::anaSatiriAc(int anaId)
{
    // A pending edit is dropped before the set is reused. An id of 0 or less means the entry has
    // no main row: the set is closed, and the code below then empties the panel and hides the tab.
    fdqAnaCariHarBul.cancel();
    if (anaId > 0)
        fnk_CariHarAc(fdqAnaCariHarBul, anaId);
    else
        fdqAnaCariHarBul.close();
    const bool var = anaId > 0 && fdqAnaCariHarBul.active() && !fdqAnaCariHarBul.isEmpty();
    satirPaneliDoldur(lblAna, fdqAnaCariHarBul);
    pcGiris->setTabVisible(pcGiris->indexOf(tsAna), var);
}

void TfrmCariHar_EkleDuzelt::kasaListesiAc(int tur)
{
    // 0 stands for a payment that goes through no cash box or bank account. The list is closed
    // then, so accounts of the previously chosen kind cannot be offered or matched.
    if (tur > 0)
        fnk_OdemeKasaListesiAc(FDKasaBankaList, tur);
    else
        FDKasaBankaList.close();
}

// The captions, the due date box and the cash panel follow the payment code; an existing entry
// shows its own when loaded.
void TfrmCariHar_EkleDuzelt::odemeSekliGoster()
{
    if (!satirVar(ADOHareketCH))
        return;
    // Checking a radio button emits the same signal as a click. With the flag on, the handlers
    // ignore it, so this method only shows the row and does not change it; otherwise displaying an
    // entry could put it into edit.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const int kod = ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger();
    const TCariHarOdemeSekli s = fnk_CariHarOdemeSekli(kod);
    rbTaraf[0]->setText(s.taraf0);
    rbTaraf[1]->setText(s.taraf1);
    const int islem = ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->asInteger();
    rbTaraf[0]->setChecked(islem == hareket::islem::Borc);
    rbTaraf[1]->setChecked(islem == hareket::islem::Alacak);
    // A stored code that has no button in the group gives a null pointer; the selection is then
    // left as it is.
    if (QAbstractButton* b = grpOdeme->button(kod))
        b->setChecked(true);
    edtVade->setEnabled(s.vadeAcik);
    pnlKasa->setVisible(s.kasaTuru > 0);
    m_yukleniyor = eski;
}

// ---- opening

// Common start of both openings: the entry page alone, the currency picker, the settings' formats.
void TfrmCariHar_EkleDuzelt::acilisHazirla()
{
    // Drops a main row requested in an earlier use of this shared instance, so it cannot open
    // after this dialog closes.
    m_acilacakAna = 0;
    sayfaGoster(Sayfa::Giris);
    pcGiris->setTabVisible(pcGiris->indexOf(tsBagli), false);
    pcGiris->setTabVisible(pcGiris->indexOf(tsAna), false);
    pcGiris->setCurrentIndex(0);
    frmDovizBirimList().fnk_dbLookupLoad(cbParaBirimi);
    fnk_TutarKutusuKur(static_cast<ui::NumberEdit*>(edtTutar));
    // The transfer amount box was only a local variable while the form was built, so it is fetched
    // by its object name. That name must match the one given in kur().
    fnk_TutarKutusuKur(findChild<ui::NumberEdit*>(u"edtVirmanTutar"_s));
    // Settings can change while the shared instance lives on, so the formats set during
    // construction are applied again at each opening.
    edtSaat->setDisplayFormat(fnk_TarihBicimiQt(Ayarlar().edtSaatFormat));
    grdBagli->setColumnDisplayFormat(u"TARIH"_s, fnk_TarihBicimiQt(Ayarlar().edtTarihFormat));
    // Paying through a cash box writes a row of the cash area, through a bank account or card
    // terminal one of the bank area: offered only to a user those areas are open to.
    for (QAbstractButton* b : grpOdeme->buttons())
        b->setVisible(fnk_EkranGorunur(fnk_HareketYetkiKodu(hareket::tur::CariHareket, grpOdeme->id(b))));
}

bool TfrmCariHar_EkleDuzelt::fnk_EkleHazirla(int vCariID)
{
    // The flag stays on until the new row is complete, so the signals sent while the sets open and
    // fill do not reach the row as user input. odemeSekliGoster runs after it is cleared and
    // raises it for itself.
    m_yukleniyor = true;
    acilisHazirla();
    ADOHareketCH.cancel();
    fdqBagliCariHar.cancel();
    kartYukle(vCariID);
    // Id 0 asks for no stored movement; the sets are opened to take a new entry. If the first one
    // fails to open, the second is not tried, no row is added and the caller does not show the
    // dialog.
    const bool acildi = fnk_CariHarAc(ADOHareketCH, 0) && fnk_CariHarBagliAc(fdqBagliCariHar, 0);
    anaSatiriAc(0);
    FDKasaBankaList.close();
    // Needs the card loaded by kartYukle above, because the new row is prepared from FDCariBul.
    // Swapping the two would prepare it from the account of the previous opening.
    if (acildi)
        fnk_CariHarYeniSatir(ADOHareketCH, FDCariBul);
    m_yukleniyor = false;
    odemeSekliGoster();
    // Started last, once the row has its starting values and the widgets show them.
    m_koruma->baslat();
    return acildi;
}

bool TfrmCariHar_EkleDuzelt::fnk_DuzeltHazirla(int vHareketID)
{
    ADOHareketCH.cancel();
    fdqBagliCariHar.cancel();
    // Whatever can refuse the opening is done before acilisHazirla touches the pages: a failed
    // read, a "Hayır" to the question or a missing record returns false, and fnk_CHHAR_DUZELT then
    // does not show the dialog.
    if (!fnk_CariHarAc(ADOHareketCH, vHareketID))
        return false;
    if (!ADOHareketCH.isEmpty()) {
        // A row with a main row is the counter side of a transfer and is not edited on its own. If
        // row 58 has CIROANAHAREKETID 57, "Evet" loads row 57 in its place and "Hayır" ends the
        // opening. The value is tested once, for the row that was asked for.
        const int ana = ADOHareketCH.fieldByName(u"CIROANAHAREKETID"_s)->asInteger();
        if (ana > 0) {
            if (!onayVerildi(Dialogs::fnk_MesajKutusu(
                    u"Ciro / Virman yapılmış hareket düzeltilemez+\rAna Kayıdı Düzeltmek İstiyor musunuz?.\r"_s,
                    DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
                return false;
            if (!fnk_CariHarAc(ADOHareketCH, ana))
                return false;
        }
    }
    // Reached with either row, so it reports a missing movement as well as a counter row whose
    // main row no longer exists.
    if (ADOHareketCH.isEmpty()) {
        Dialogs::message(u"Kayıt Bulunamadı"_s);
        return false;
    }
    m_yukleniyor = true;
    acilisHazirla();
    kartYukle(ADOHareketCH.fieldByName(u"CARIID"_s)->asInteger());
    bagliSatirlariAc(ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger());
    anaSatiriAc(ADOHareketCH.fieldByName(u"CIROANAHAREKETID"_s)->asInteger());
    // Only the list is opened for the stored payment code. Going through fnk_OdemeSekliSec would
    // put the row into edit and could change its payment fields just by opening it.
    kasaListesiAc(fnk_CariHarOdemeSekli(ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger()).kasaTuru);
    m_yukleniyor = false;
    odemeSekliGoster();
    m_koruma->baslat();
    return true;
}

tfCariHarInfo TfrmCariHar_EkleDuzelt::fnk_CHHAR_EKLE(int vCariID)
{
    if (fnk_EkleHazirla(vCariID))
        modalGoster();
    // The result is taken before anaHareketiAc, which may load another movement into this same
    // form and its row set. It is also returned when the opening failed and no dialog was shown.
    const tfCariHarInfo r = sonuc();
    anaHareketiAc();
    return r;
}

tfCariHarInfo TfrmCariHar_EkleDuzelt::fnk_CHHAR_DUZELT(int vHareketID)
{
    if (fnk_DuzeltHazirla(vHareketID))
        modalGoster();
    // Read first here as well, for the same reason as in fnk_CHHAR_EKLE.
    const tfCariHarInfo r = sonuc();
    anaHareketiAc();
    return r;
}

void TfrmCariHar_EkleDuzelt::modalGoster()
{
    fnk_ModalGoster(*this, pencereGoster);
}

// The main row asked for by "Ana Hareket Kaydına Git", once this dialog is closed: the router may
// open it in this same dialog.
void TfrmCariHar_EkleDuzelt::anaHareketiAc()
{
    // The id is cleared before the call, not after it. The call can come back into
    // fnk_CHHAR_DUZELT on this instance, which ends in this method again; if that opening were
    // refused before acilisHazirla, an id still set here would be opened over and over.
    if (const int id = std::exchange(m_acilacakAna, 0); id > 0)
        THareketYonlendirici::FNK_CariHarDUZELT(id);
}

void TfrmCariHar_EkleDuzelt::btnAnaHareketeGitClick()
{
    if (!satirVar(fdqAnaCariHarBul))
        return;
    if (!onayVerildi(
            Dialogs::fnk_MesajKutusu(u"Bağlı Hareket Kaydına Geçiş Yapılacak.\rDevam etmek istiyor musunuz?\r"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return;
    m_acilacakAna = fdqAnaCariHarBul.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    reject();
}

// ---- receipt

tfCariHarInfo TfrmCariHar_EkleDuzelt::fnk_CharDekontYazdir(int vHareketID, int vCariID)
{
    // Prints without showing the dialog: the form's own sets are loaded with the account and the
    // movement, and dekontYazdir previews them. A movement that cannot be read or found prints
    // nothing. The return value is an empty result in each case, as nothing is entered here.
    ADOHareketCH.cancel();
    fnk_CariBul(FDCariBul, vCariID);
    if (fnk_CariHarAc(ADOHareketCH, vHareketID) && !ADOHareketCH.isEmpty())
        dekontYazdir(false);
    return {};
}

void TfrmCariHar_EkleDuzelt::btnOnizlemeClick()
{
    dekontYazdir(false);
}

void TfrmCariHar_EkleDuzelt::btnPdfKaydetClick()
{
    dekontYazdir(true);
}

void TfrmCariHar_EkleDuzelt::dekontYazdir(bool pdf)
{
    TFrmYazdirDizayn& y = FrmYazdirDizayn();
    // The report finds its data by these two names, so they have to agree with the ones used in
    // the template. The sets are passed by pointer and belong to this form.
    y.fnk_RaporVerisiEkle(this, u"carihar_dekont"_s, &ADOHareketCH);
    y.fnk_RaporVerisiEkle(this, u"carihar_dekont_cari"_s, &FDCariBul);
    // PDF output and preview use separate report objects, so the template has to be loaded into
    // the one chosen here. If it cannot be loaded, nothing is printed.
    report::Report& rapor = pdf ? y.frxReportTemp : y.frxReport1;
    if (!y.fnk_SablonYukle(rapor, QString::fromUtf16(kCariHarDekontSablonu)))
        return;
    QString islem;
    if (satirVar(ADOHareketCH))
        islem = fnk_IslemKoduText(ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->asInteger(),
            ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger(),
            ADOHareketCH.fieldByName(u"HAREKETTURKODU"_s)->asInteger());
    // The row holds only the three numeric codes, so the readable movement type is worked out here
    // and handed to the template as a variable, after the template is loaded. It stays empty when
    // there is no row.
    rapor.setTextVariable(u"IslemTuru"_s, islem);
    if (pdf)
        y.fnk_PdfOlarakKaydet();
    else
        y.fnk_RePreview(this, false);
}

// ---- showing and keys

void TfrmCariHar_EkleDuzelt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    sayfaGoster(Sayfa::Giris);
    pcGiris->setCurrentIndex(0);
    // The start of the Enter walk; eventFilter moves m_odak on with each step.
    m_odak = edtTarih;
    // Relies on kartYukle having already shown or hidden the movement part, which the opening
    // methods do before the dialog is displayed.
    yuksekligiAyarla(*this, hareketSayfalariGorunur());
    // No account yet: choosing one is the only step there is.
    if (hareketSayfalariGorunur())
        edtTarih->setFocus();
    else
        findChild<QPushButton*>(u"btnCariSec"_s)->setFocus();
}

bool TfrmCariHar_EkleDuzelt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int tus = static_cast<QKeyEvent*>(event)->key();
    if (tus != Qt::Key_Return && tus != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Each box passes the focus to the next entry. The loop stops one short of the end, so the
    // save button is only a target: Enter in edtTutar, at index 4, goes to index 5, which is
    // btnKaydet.
    QWidget* const sira[] = { edtTarih, edtSaat, edtEvrakNo, edtAciklama, edtTutar, btnKaydet };
    for (size_t i = 0; i + 1 < std::size(sira); ++i) {
        if (sira[i] == watched) {
            m_odak = sira[i + 1];
            m_odak->setFocus();
            // Swallows the key, so neither the box nor the dialog handles the same Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCariHar_EkleDuzelt::keyPressEvent(QKeyEvent* event)
{
    // Enter on a button presses it; elsewhere it must not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Radio buttons and check boxes are QAbstractButtons too, so Enter clicks them as well.
        // With another widget or none in focus the cast gives null and the key is dropped without
        // reaching QDialog, which would press its default button.
        if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()))
            b->click();
        return;
    }
    // Other keys keep QDialog's own behaviour, Esc included, which rejects the dialog.
    QDialog::keyPressEvent(event);
}

// ---- commands

void TfrmCariHar_EkleDuzelt::fnk_IslemTuruSec(int islemKodu)
{
    // Choosing the side the row already has changes nothing and leaves it out of edit.
    if (!satirVar(ADOHareketCH) || ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->asInteger() == islemKodu)
        return;
    veriseti::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->setValue(islemKodu);
    odemeSekliGoster();
}

void TfrmCariHar_EkleDuzelt::fnk_OdemeSekliSec(int odemeKodu)
{
    if (!satirVar(ADOHareketCH))
        return;
    int kod = odemeKodu;
    // The radio button has already moved when this runs. After a refusal the row is untouched, so
    // showing it again sets the button back to the code it still holds.
    if (!fnk_EkranYetkisi(fnk_HareketYetkiKodu(hareket::tur::CariHareket, kod))) {
        odemeSekliGoster();
        return;
    }
    const int tur = fnk_CariHarOdemeSekli(kod).kasaTuru;
    kasaListesiAc(tur);
    // No account of the kind to pay through: back to no payment.
    if (tur > 0 && (!FDKasaBankaList.active() || FDKasaBankaList.isEmpty())) {
        kod = odeme::Yok;
        FDKasaBankaList.close();
    }
    veriseti::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->setValue(kod);
    // Proposes today as the payment date, at midnight since only the day matters to the date box.
    // A date already in the row is kept when the user switches between kinds.
    if (tur > 0 && ADOHareketCH.fieldByName(u"ODEMETARIHI"_s)->isNull())
        ADOHareketCH.fieldByName(u"ODEMETARIHI"_s)->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // An account of another kind is never kept: the user chooses one of this list.
    if (fnk_OdemeKasaAdi(FDKasaBankaList, ADOHareketCH.fieldByName(u"KASABANKAID"_s)->asInteger()).isEmpty())
        ADOHareketCH.fieldByName(u"KASABANKAID"_s)->setValue(0);
    odemeSekliGoster();
}

void TfrmCariHar_EkleDuzelt::fnk_CariSecildi(int cariId, const QString& unvan, const QString& paraBirimi)
{
    if (!satirVar(ADOHareketCH))
        return;
    veriseti::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"CARIID"_s)->setValue(cariId);
    ADOHareketCH.fieldByName(u"UNVAN"_s)->setValue(unvan);
    // The account's currency only fills a blank. A row already in USD stays in USD when an account
    // kept in TRY is chosen, so the currency of a typed amount does not change unnoticed.
    if (ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->asString().isEmpty())
        ADOHareketCH.fieldByName(u"PARABIRIMID"_s)->setValue(paraBirimi);
    kartYukle(cariId);
    if (hareketSayfalariGorunur())
        edtTarih->setFocus();
}

void TfrmCariHar_EkleDuzelt::btnCariSecClick()
{
    if (const std::optional<TCariSecimi> c = fnk_TekCariSec(u"Cari Seçin"_s))
        fnk_CariSecildi(c->cariId, c->unvan, c->paraBirimi);
}

void TfrmCariHar_EkleDuzelt::fnk_KarsiCariSecildi(int cariId, const QString& unvan)
{
    if (!satirVar(fdqBagliCariHar))
        return;
    // An empty text means the pair of accounts is accepted. Otherwise the message is shown and the
    // counter row keeps the account it had.
    const QString hata = fnk_VirmanKontrol(ADOHareketCH.fieldByName(u"CARIID"_s)->asInteger(), cariId);
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    veriseti::duzenle(fdqBagliCariHar);
    fdqBagliCariHar.fieldByName(u"CARIID"_s)->setValue(cariId);
    fdqBagliCariHar.fieldByName(u"UNVAN"_s)->setValue(unvan);
    karsiGoster();
}

void TfrmCariHar_EkleDuzelt::btnKarsiCariSecClick()
{
    TfrmCariSEC1& s = frmCariSEC1();
    s.fnk_CariSEC(QString(), false);
    // The picker stays loaded after it closes, so rows in its set do not prove a choice. cbSecimOK
    // has to be checked as well before the current row is taken.
    if (s.cbSecimOK->isChecked() && s.adoCariSEC.active() && !s.adoCariSEC.isEmpty())
        fnk_KarsiCariSecildi(
            s.adoCariSEC.fieldByName(u"CARIID"_s)->asInteger(), s.adoCariSEC.fieldByName(u"UNVAN"_s)->asString());
}

void TfrmCariHar_EkleDuzelt::karsiGoster()
{
    if (!satirVar(fdqBagliCariHar))
        return;
    edtKarsiUnvan->setText(fdqBagliCariHar.fieldByName(u"UNVAN"_s)->asString());
    // The counter row's side is the entry's other one.
    const int taraf = ADOHareketCH.fieldByName(u"ISLEMKODU"_s)->asInteger() == hareket::islem::Borc
        ? hareket::islem::Alacak
        : hareket::islem::Borc;
    edtKarsiIslem->setText(taraf == hareket::islem::Borc ? u"BORÇ"_s : u"ALACAK"_s);
}

void TfrmCariHar_EkleDuzelt::btnKaydetClick()
{
    // The checks go from the boxes to the row to the user's rights, and each one that fails ends
    // the method with nothing written and the entry page still showing.
    if (!fnk_KutularGecerli(this))
        return;
    const QString hata = fnk_CariHarKontrol(ADOHareketCH, FDKasaBankaList);
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    // Checked again at saving, because an existing entry arrives with its payment code already set
    // and may not have passed through fnk_OdemeSekliSec at all.
    if (!fnk_EkranYetkisi(
            fnk_HareketYetkiKodu(hareket::tur::CariHareket, ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger())))
        return;
    if (ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger() == odeme::Virman) {
        // Written with its counter row from the transfer page.
        const QString unvan
            = FDCariBul.active() && !FDCariBul.isEmpty() ? FDCariBul.fieldByName(u"UNVAN"_s)->asString() : QString();
        // Nothing is stored at this point. The counter row is prepared from the entry and the
        // account's title, and both wait in memory until btnVirmanKaydetClick writes them.
        fnk_KarsiSatirHazirla(fdqBagliCariHar, ADOHareketCH, unvan);
        karsiGoster();
        sayfaGoster(Sayfa::Virman);
        return;
    }
    // The null last argument says that there is no counter row. When an entry that used to be a
    // transfer is saved this way, karsiSilindi reports that its old counter row was removed, and
    // the user is told below.
    const TCariHarKayit k = fnk_CariHarKaydet(ADOHareketCH, FDCariBul, FDKasaBankaList, nullptr);
    // Id 0 means that the entry was not written. The page and the typed values stay, so the user
    // can try again.
    if (k.id == 0)
        return;
    // The row is read back under its id, so the receipt printed from the result page and the value
    // of sonuc() come from the stored record and not from the edited one.
    fnk_CariHarAc(ADOHareketCH, k.id);
    bagliSatirlariAc(k.id);
    if (k.karsiSilindi)
        Dialogs::message(u"Virman / Ciro Karşı Hesap Silindi"_s);
    sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariHar_EkleDuzelt::btnVirmanKaydetClick()
{
    if (!fnk_KutularGecerli(this))
        return;
    if (!satirVar(fdqBagliCariHar))
        return;
    // Repeated although fnk_KarsiCariSecildi tests each choice, because the button can be pressed
    // before a counter account has been chosen. The entry's own rules and the permission were
    // checked in btnKaydetClick before it switched to this page.
    const QString hata = fnk_VirmanKontrol(
        ADOHareketCH.fieldByName(u"CARIID"_s)->asInteger(), fdqBagliCariHar.fieldByName(u"CARIID"_s)->asInteger());
    if (!hata.isEmpty()) {
        Dialogs::message(hata);
        return;
    }
    // Same call as for a plain entry, but with the counter row passed along, so the entry and its
    // other side are handed over in one save.
    const TCariHarKayit k = fnk_CariHarKaydet(ADOHareketCH, FDCariBul, FDKasaBankaList, &fdqBagliCariHar);
    if (k.id == 0)
        return;
    fnk_CariHarAc(ADOHareketCH, k.id);
    bagliSatirlariAc(k.id);
    sayfaGoster(Sayfa::Sonuc);
}

void TfrmCariHar_EkleDuzelt::btnEvrakNoClick()
{
    // Only a blank number is filled, and spaces count as blank. A number typed by the user is
    // kept, and no automatic code is asked for in that case.
    if (!satirVar(ADOHareketCH) || !ADOHareketCH.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    veriseti::duzenle(ADOHareketCH);
    ADOHareketCH.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
}

void TfrmCariHar_EkleDuzelt::btnVirmanEvrakNoClick()
{
    // The counter row has its own document number under the same rule. Both buttons ask for the
    // code named "CariHareketEvrakNo", so the two sides share one numbering.
    if (!satirVar(fdqBagliCariHar) || !fdqBagliCariHar.fieldByName(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        return;
    veriseti::duzenle(fdqBagliCariHar);
    fdqBagliCariHar.fieldByName(u"EVRAKNO"_s)->setValue(TFonk::fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true));
}
