// The settings window: navigation, the controls of the settings object, and the list pages.
// The rules of the edited tables live in core/data/AyarTablolari; this file only wires them.
#include "core/ui/ProgAyarlarU.h"

#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/data/AyarTablolari.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/SabitTanimlar.h"
#include "core/ui/ComboFill.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/LisanFile.h"
#include "core/ui/LisanU.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorReport.h"
#include "platform/ui/FieldBinder.h"
#include "ui_ProgAyarlarU.h"

#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

// Item data role that holds a page's object name. Group headers never get it, which is how the
// navigation handler tells them from real entries.
constexpr int kSayfaRolu = Qt::UserRole + 1;

// The navigation bar: group, item, page.
struct NavOgesi {
    // Neighbouring entries with the same text share one header; a group taken up again further
    // down the table would get a second header.
    const char16_t* grup;
    const char16_t* oge;
    // The objectName of a page inside pcAyarlar. fnk_SayfaGoster finds the page by this text, so
    // renaming a page in the form means changing it here too.
    const char16_t* sayfa;
};
constexpr NavOgesi kNavigasyon[] = {
    { u"Genel Ayarlar", u"Genel Ayarlar", u"tsGenel" },
    { u"Genel Ayarlar", u"Kod Tanımları", u"tsKodTanimlari" },
    { u"Genel Ayarlar", u"Mail Gönderme Ayarları", u"tsMail" },
    { u"Modül Ayarları", u"Cari Hesap", u"tsCariHesap" },
    { u"Modül Ayarları", u"Kasa Banka", u"tsKasaBanka" },
    { u"Modül Ayarları", u"Stok İşlemleri", u"tsStok" },
    { u"Modül Ayarları", u"Fatura Ayarları", u"tsFatura" },
    { u"Modül Ayarları", u"E-Fatura", u"tsEFatura" },
    { u"Modül Ayarları", u"Para Birimleri", u"tsParaBirimleri" },
};

using P = TProgramAyarlari;

} // namespace

TFrmAyarlar* FrmAyarlar()
{
    // Never deleted: the shared currency editor serves grids until the program ends.
    static QPointer<TFrmAyarlar> instance;
    // QPointer turns null when the window is destroyed from elsewhere, so the next call builds a
    // new one instead of returning a dangling pointer.
    if (!instance)
        instance = new TFrmAyarlar;
    return instance;
}

// Wires the window once: navigation, choices, grids, buttons and the mail boxes. The rows of the
// lists are not opened here; FormShow, the page changes and the refresh buttons do that.
TFrmAyarlar::TFrmAyarlar(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmAyarlar>())
{
    ui->setupUi(this);

    // ---- navigation
    QTreeWidget* nav = ui->nbAyarlar;
    QTreeWidgetItem* grup = nullptr;
    for (const NavOgesi& n : kNavigasyon) {
        const QString grupAdi = QString::fromUtf16(n.grup);
        // The table is walked in order and only the last header is remembered: "Cari Hesap"
        // differs from the group before it and opens "Modül Ayarları", and the five entries after
        // it reuse that header.
        if (!grup || grup->text(0) != grupAdi) {
            grup = new QTreeWidgetItem(nav, { grupAdi });
            // Enabled but not selectable: a header looks normal and can't be highlighted as if it
            // were a page.
            grup->setFlags(Qt::ItemIsEnabled);
            QFont f = grup->font(0);
            f.setBold(true);
            grup->setFont(0, f);
        }
        auto* oge = new QTreeWidgetItem(grup, { QString::fromUtf16(n.oge) });
        oge->setData(0, kSayfaRolu, QString::fromUtf16(n.sayfa));
    }
    nav->expandAll();
    nav->setStyleSheet(uR"(
QTreeWidget#nbAyarlar { background-color: #eef2f6; border: none; border-right: 1px solid #c9d1d9;
                        padding: 8px 0px 0px 8px; outline: 0; }
QTreeWidget#nbAyarlar::item { padding: 5px 4px; border: none; }
QTreeWidget#nbAyarlar::item:selected { background-color: #cfe3fa; color: #0b1f33; }
)"_s);
    connect(nav, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when the tree loses its current item, and a header carries no page
        // name; in both cases the page on show stays.
        if (item && item->data(0, kSayfaRolu).isValid())
            fnk_SayfaGoster(item->data(0, kSayfaRolu).toString());
    });

    // ---- setting controls
    for (const LisanChoice& c : lisanChoices())
        ui->cbProgramLanguage->addItem(c.description, c.fileName);
    // The choices must be in place before FormShow fills the controls, because the stored value is
    // looked up among them by its text.
    ui->cbKasaBanka_TarihFarkGun->addItems(fnk_KasaBankaTarihFarkGunleri());
    ui->rd_efatura_irsaliyebilgi->setItems({ u"Ayrı ayrı belirt"_s, u"Açıklamaya irsaliye numarası yaz"_s });
    ui->edtMail_SMTPPORT->setDecimals(0);
    // Connected after the languages are added, since the first item put into an empty combo
    // already changes its current index.
    connect(ui->cbProgramLanguage, &QComboBox::currentIndexChanged, this, [this] { dilDegisti(); });
    connect(ui->btnDilDuzenle, &QPushButton::clicked, this, [] { frmLisan()->exec(); });

    // ---- lists
    gridKur(ui->grdKodlar, adoKodlar, itSadeceDuzelt,
        { { u"KODADI"_s, u"Kod İsmi"_s, 200 }, { u"YIL"_s, u"Yıl"_s, 60 }, { u"METIN"_s, u"Ön Ek"_s, 110 },
            { u"SAYI"_s, u"Başlangıç"_s, 100 }, { u"ARTISSAYI"_s, u"Artiş"_s, 70 },
            { u"KODHANESIUZUNLUK"_s, u"Hane Uzunluğu"_s, 110 } });
    gridKur(ui->grdEkVergi, adoEkVergi, itDuzeltEkle,
        { { u"HESAPLAMAKRITERI"_s, u"Hesaplama Kriteri"_s, 105 }, { u"MATRAHAEKLE"_s, u"Matraha Ekle"_s, 80 },
            { u"KODU"_s, u"Kodu"_s, 55 }, { u"ADI"_s, u"Adı"_s, 130 }, { u"VERGIORAN1"_s, u"Oran%"_s, 65 },
            { u"BIRIMTUTAR"_s, u"Birim Tutar"_s, 80 }, { u"ACIKLAMA"_s, u"ek Açıklama"_s, 100 },
            { u"SIKKULLANILAN"_s, u"Sık Kullanılan"_s, 85 } });
    // The editor shows the description of a criterion while the column stores its value.
    std::vector<ui::ComboColumnEditor::Item> kriterler;
    for (const SecimOgesi& k : TAyarTablolari::fnk_HesaplamaKriterleri())
        kriterler.push_back({ k.aciklama, k.deger });
    // The grid is given the editor's address, so the editor is a member of the window and not a
    // local of this constructor.
    m_hesaplamaKriteri.setItems(std::move(kriterler));
    ui->grdEkVergi->setColumnEditor(u"HESAPLAMAKRITERI"_s, &m_hesaplamaKriteri);
    gridKur(ui->grdTevkifat, adoTevkifat, itSadeceDuzelt,
        { { u"SikKullanilan"_s, u"Sık Kullanılan"_s, 100 }, { u"kodu"_s, u"Kodu"_s, 70 },
            { u"aciklama"_s, u"Açıklama"_s, 380 }, { u"payOran"_s, u"Pay"_s, 60 },
            { u"paydaOran"_s, u"Payda"_s, 60 } });
    gridKur(ui->grdIstisna, adoIstisna, itSadeceDuzelt,
        { { u"SikKullanilan"_s, u"Sık Kullanılan"_s, 100 }, { u"kodu"_s, u"Kodu"_s, 70 },
            { u"aciklama"_s, u"Açıklama"_s, 500 } });
    gridKur(ui->grdStokBirim, adoStokBirim, itSaltOkunur,
        { { u"STOKBIRIMKODU"_s, u"Birim Kodu"_s, 110 }, { u"STOKBIRIMADI"_s, u"Stok Birim Adı"_s, 200 } });
    gridKur(ui->grdParaBirim, adoParaBirim, itDuzeltEkle,
        { { u"PBID"_s, u"PBID"_s, 50 }, { u"PARABIRIMID"_s, u"Kodu"_s, 70 }, { u"ADI"_s, u"Adı"_s, 160 },
            { u"SIMGE"_s, u"Simge"_s, 60 }, { u"HANEADI"_s, u"Hane Adı"_s, 90 },
            { u"ONDALIKHANEADI"_s, u"Ondalık Hane Adı"_s, 120 }, { u"AKTIF"_s, u"Aktif"_s, 60 },
            { u"VARSAYILAN"_s, u"Varsayılan"_s, 80 } });
    // The key is displayed for reference but cannot be typed over, although the other columns of
    // this grid can be edited.
    ui->grdParaBirim->setColumnReadOnly(u"PBID"_s, true);

    connect(ui->btnKodlarYenile, &QPushButton::clicked, this, [this] { btnKodlarYenileClick(); });
    connect(ui->btnEkVergiYenile, &QPushButton::clicked, this, [this] { ekVergiYukle(); });
    connect(ui->btnEkVergiKaydet, &QPushButton::clicked, this, [this] { satirKaydet(adoEkVergi); });
    connect(ui->btnTevkifatYenile, &QPushButton::clicked, this, [this] { tevkifatYukle(); });
    connect(ui->btnTevkifatKaydet, &QPushButton::clicked, this, [this] { satirKaydet(adoTevkifat); });
    connect(ui->btnIstisnaYenile, &QPushButton::clicked, this, [this] { istisnaYukle(); });
    connect(ui->btnIstisnaKaydet, &QPushButton::clicked, this, [this] { satirKaydet(adoIstisna); });
    connect(ui->btnParaBirimYenile, &QPushButton::clicked, this, [this] { paraBirimleriYukle(); });
    connect(ui->btnParaBirimKaydet, &QPushButton::clicked, this, [this] { satirKaydet(adoParaBirim); });
    connect(ui->pcKodTanimlari, &QTabWidget::currentChanged, this, [this](int i) { kodTanimSekmesiDegisti(i); });

    // ---- mail row
    auto* mail = new ui::FieldBinder(&adoMailAyar, this);
    // These boxes work on the row of adoMailAyar and not on the settings object, so
    // fnk_KontrolleriOku does not cover them. Their changes are stored by the mail save button or,
    // on applying, by listeleriBitir.
    mail->bind(ui->edtMail_UNVAN, u"UNVAN"_s);
    mail->bind(ui->edtMail_STRMAIL, u"STRMAIL"_s);
    mail->bind(ui->edtMail_STRSIFRE, u"STRSIFRE"_s);
    mail->bind(ui->edtMail_SMTPHOST, u"SMTPHOST"_s);
    mail->bind(ui->edtMail_SMTPPORT, u"SMTPPORT"_s);
    connect(ui->btnMailKaydet, &QPushButton::clicked, this, [this] { btnMailKaydetClick(); });

    connect(ui->btnStokBirimSifirla, &QPushButton::clicked, this, [this] { btnStokBirimSifirlaClick(); });
    connect(ui->btnUygula, &QPushButton::clicked, this, [this] { btnUygulaClick(); });
    connect(ui->btnIptal, &QPushButton::clicked, this, [this] { btnIptalClick(); });

    // The dataset belongs to TAyarTablolari and is only referred to here. PARABIRIMID is the key
    // the editor stores; the columns set next are what the user sees.
    m_cxER_lup_ParaBirimList.setListSource(&TAyarTablolari::ER_ParaBirimList(), u"PARABIRIMID"_s);
    m_cxER_lup_ParaBirimList.setListColumns(
        { { u"PARA BİRİMİ"_s, u"PARABIRIMID"_s, 50 }, { u"ADI"_s, u"ADI"_s, 100 } });

    // A font set on a group box passes down to the widgets inside it. The last rule sets them back
    // to normal weight, so that only the titles are bold.
    setStyleSheet(uR"(
QGroupBox { font-weight: 600; border: 1px solid #c9d1d9; border-radius: 4px; margin-top: 10px; padding: 10px 8px 8px 8px; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #1f3550; }
QGroupBox QWidget { font-weight: normal; }
)"_s);
}

// Defined here and not in the header because the unique_ptr can delete Ui::TFrmAyarlar only where
// that type is complete, and the generated header is included in this file.
TFrmAyarlar::~TFrmAyarlar() = default;

// Prepares a grid before its dataset has been opened. Captions and widths are set by field name,
// and the column list is remembered so that kolonDuzeni can apply visibility and order once the
// fields are known.
void TFrmAyarlar::gridKur(ui::DataGrid* grid, db::Dataset& ds, tfIslemTuru islemTuru, const QList<Kolon>& kolonlar)
{
    grid->setDataSet(&ds);
    TFonk::CxDuzenleme(grid, islemTuru);
    TFonk::fnk_CxGridSkin(grid, {});
    for (const Kolon& k : kolonlar) {
        grid->setColumnCaption(k.alan, k.baslik);
        grid->setColumnWidth(k.alan, k.genislik);
    }
    m_kolonlar.insert(grid, kolonlar);
}

// Call it after each successful opening of the grid's dataset. Columns outside the list given to
// gridKur are hidden and the rest put in that list's order. A grid never passed to gridKur has an
// empty list and would lose all its columns.
void TFrmAyarlar::kolonDuzeni(ui::DataGrid* grid)
{
    const QList<Kolon>& kolonlar = m_kolonlar.value(grid);
    for (const QString& alan : grid->columnFields()) {
        // Field names are compared without regard to case, so a column the database reports as
        // KODU still matches "kodu" in the list.
        const bool goster = std::any_of(kolonlar.begin(), kolonlar.end(),
            [&](const Kolon& k) { return k.alan.compare(alan, Qt::CaseInsensitive) == 0; });
        grid->setColumnVisible(alan, goster);
    }
    // Placed from left to right: each move lands to the right of the columns already in place and
    // doesn't disturb them. Going from the last to the first would shift the earlier results.
    for (qsizetype i = 0; i < kolonlar.size(); ++i)
        grid->moveColumn(kolonlar[i].alan, int(i));
}

// ---------------------------------------------------------------- showing and navigation

void TFrmAyarlar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow then would overwrite whatever the user has changed but not
    // applied yet.
    if (!event->spontaneous())
        FormShow();
}

void TFrmAyarlar::FormShow()
{
    // The controls are filled first, straight from the settings in memory, so they are right even
    // when every list below fails to load.
    fnk_KontrolleriDoldur(Ayarlar());
    fnk_SayfaGoster(u"tsGenel"_s);
    // Nothing below keeps the window from opening: it shows what loaded.
    TfrmLisan::fnk_Dil_Form_Save(this, {});
    // Each load gets its own guard: an exception in one is swallowed without a message and the
    // following ones still run.
    const auto sessiz = [](auto&& yukle) {
        try {
            yukle();
        } catch (...) {
        }
    };
    sessiz([this] { btnKodlarYenileClick(); });
    sessiz([this] { mailAyarYukle(); });
    sessiz([this] { ekVergiYukle(); });
    sessiz([this] { stokBirimleriYukle(); });
}

// Shows a page by object name, keeps the navigation in step and reloads the lists that belong to
// the page. An unknown name changes nothing. It serves both a click in the tree and a call from
// code.
void TFrmAyarlar::fnk_SayfaGoster(const QString& sayfaAdi)
{
    auto* sayfa = ui->pcAyarlar->findChild<QWidget*>(sayfaAdi);
    if (!sayfa)
        return;
    ui->pcAyarlar->setCurrentWidget(sayfa);
    QTreeWidget* nav = ui->nbAyarlar;
    for (QTreeWidgetItemIterator it(nav); *it; ++it) {
        if ((*it)->data(0, kSayfaRolu).toString() == sayfaAdi && nav->currentItem() != *it) {
            // Without the blocker, moving the current item would emit currentItemChanged, which
            // calls this method again and would load the page's lists twice.
            const QSignalBlocker sessiz(nav);
            nav->setCurrentItem(*it);
        }
    }
    // These lists are read whenever their page is shown, not when the window opens, so opening
    // does not wait for them.
    if (sayfa == ui->tsParaBirimleri) {
        paraBirimleriYukle();
    } else if (sayfa == ui->tsEFatura) {
        tevkifatYukle();
        istisnaYukle();
    }
}

void TFrmAyarlar::kodTanimSekmesiDegisti(int index)
{
    // Tab changes on a hidden window are ignored; FormShow loads the additional tax list itself
    // when the window appears.
    if (!isVisible())
        return;
    QWidget* sekme = ui->pcKodTanimlari->widget(index);
    if (sekme == ui->tsEkVergi)
        ekVergiYukle();
    else if (sekme == ui->tsTevkifat)
        tevkifatYukle();
    else if (sekme == ui->tsIstisna)
        istisnaYukle();
}

// A newly chosen language takes effect at once, without waiting for the apply button.
void TFrmAyarlar::dilDegisti()
{
    // fnk_KontrolleriDoldur also moves this combo; the flag keeps that from being taken for a
    // choice by the user.
    if (m_dolduruluyor || !isVisible())
        return;
    const QVariant dosya = ui->cbProgramLanguage->currentData();
    if (!dosya.isValid())
        return;
    try {
        fnk_DilDosyasiDegistir(dosya.toString());
    } catch (...) {
        ui::reportCurrentException();
        // When the switch fails, the window keeps the texts it has; they are redone only for a
        // file that was accepted.
        return;
    }
    TfrmLisan::fnk_Dil_Form_Save(this, {});
}

// ---------------------------------------------------------------- the settings object

void TFrmAyarlar::fnk_KontrolleriDoldur(const TProgramAyarlari& ayar)
{
    // Raised for the whole filling, because setting the controls emits the same signals as the
    // user does; dilDegisti checks it.
    m_dolduruluyor = true;
    for (const AyarTanimi& t : fnk_AyarTanimlari()) {
        // A setting's key is also the objectName of its control. Renaming either one alone breaks
        // the link, here and in fnk_KontrolleriOku.
        QWidget* w = findChild<QWidget*>(t.anahtar);
        Q_ASSERT_X(w, "fnk_KontrolleriDoldur", qPrintable(t.anahtar));
        // t.uye holds a pointer to a member of TProgramAyarlari, and the member's type picks the
        // branch at compile time: bool means a check box, int a combo, radio group or spin box,
        // and anything else a text control. The last cast in each branch is unchecked, so a new
        // kind of control needs its own test before it.
        std::visit(
            [&](auto uye) {
                const auto& deger = ayar.*uye;
                using T = std::decay_t<decltype(deger)>;
                if constexpr (std::is_same_v<T, bool>) {
                    static_cast<QCheckBox*>(w)->setChecked(deger);
                } else if constexpr (std::is_same_v<T, int>) {
                    // An int is a position in a combo or radio group but a plain number in a spin
                    // box: 2 selects the third entry in the first two and shows 2 in the last.
                    if (auto* cb = qobject_cast<QComboBox*>(w))
                        cb->setCurrentIndex(deger);
                    else if (auto* rg = qobject_cast<ui::RadioGroup*>(w))
                        rg->setItemIndex(deger);
                    else
                        static_cast<QSpinBox*>(w)->setValue(deger);
                } else {
                    if (auto* mm = qobject_cast<QPlainTextEdit*>(w))
                        mm->setPlainText(deger);
                    else
                        static_cast<QLineEdit*>(w)->setText(deger);
                }
            },
            t.uye);
    }
    // These five are handled outside the loop. A setting added here needs its counterpart at the
    // end of fnk_KontrolleriOku, or changes to it are lost on applying.
    ui->EdtTLBirim->setText(ayar.EdtTLBirim);
    ui->EdtKurusBirim->setText(ayar.EdtKurusBirim);
    ui->cariAra_ProfilResmiGoster->setChecked(ayar.cariAra_ProfilResmiGoster);
    ui->cbKasaBanka_KayitTarihAralik->setChecked(ayar.cbKasaBanka_KayitTarihAralik);
    // This setting is kept as text and not as an index. findText gives -1 for a text that is not
    // among the choices, which leaves the combo without a selection.
    ui->cbKasaBanka_TarihFarkGun->setCurrentIndex(
        ui->cbKasaBanka_TarihFarkGun->findText(ayar.cbKasaBanka_TarihFarkGun));
    m_dolduruluyor = false;
}

void TFrmAyarlar::fnk_KontrolleriOku(TProgramAyarlari& ayar) const
{
    // Mirror of the loop in fnk_KontrolleriDoldur, with the same tests in the same order, so that
    // each value is read from the control it was written to.
    for (const AyarTanimi& t : fnk_AyarTanimlari()) {
        QWidget* w = findChild<QWidget*>(t.anahtar);
        std::visit(
            [&](auto uye) {
                // A reference into the settings object: the assignments below change it directly,
                // so a caller should have checked the input beforehand.
                auto& deger = ayar.*uye;
                using T = std::decay_t<decltype(deger)>;
                if constexpr (std::is_same_v<T, bool>) {
                    deger = static_cast<QCheckBox*>(w)->isChecked();
                } else if constexpr (std::is_same_v<T, int>) {
                    if (auto* cb = qobject_cast<QComboBox*>(w))
                        deger = cb->currentIndex();
                    else if (auto* rg = qobject_cast<ui::RadioGroup*>(w))
                        deger = rg->itemIndex();
                    else
                        deger = static_cast<QSpinBox*>(w)->value();
                } else {
                    if (auto* mm = qobject_cast<QPlainTextEdit*>(w))
                        deger = mm->toPlainText();
                    else
                        deger = static_cast<QLineEdit*>(w)->text();
                }
            },
            t.uye);
    }
    ayar.EdtTLBirim = ui->EdtTLBirim->text();
    ayar.EdtKurusBirim = ui->EdtKurusBirim->text();
    ayar.cariAra_ProfilResmiGoster = ui->cariAra_ProfilResmiGoster->isChecked();
    ayar.cbKasaBanka_KayitTarihAralik = ui->cbKasaBanka_KayitTarihAralik->isChecked();
    // Read back as text, matching the findText lookup used for filling.
    ayar.cbKasaBanka_TarihFarkGun = ui->cbKasaBanka_TarihFarkGun->currentText();
}

// Checks the text boxes for format patterns that cannot be used. It stops at the first bad one, so
// with two bad patterns the user meets the second on the next attempt.
bool TFrmAyarlar::bicimlerKullanilir()
{
    for (const AyarTanimi& t : fnk_AyarTanimlari()) {
        // Null for a setting shown by another kind of control, which is then passed over. A
        // setting with an error must be a QString member: std::get below throws for any other
        // type.
        auto* kutu = findChild<QLineEdit*>(t.anahtar);
        const QString hata = kutu ? fnk_BicimHatasi(t.anahtar, kutu->text()) : QString();
        if (hata.isEmpty())
            continue;
        // The last good pattern goes back into the box, so that nothing unusable is kept.
        const QString son = Ayarlar().*std::get<QString TProgramAyarlari::*>(t.uye);
        Dialogs::message(hata + u"\rSon geçerli biçim geri kondu: "_s + son);
        // The settings object still holds the previous pattern at this point, because
        // btnUygulaClick reads the controls into it only after this check.
        kutu->setText(son);
        kutu->setFocus();
        return false;
    }
    return true;
}

void TFrmAyarlar::btnUygulaClick()
{
    // The checks that can refuse come first: formats, then pending rows. Only when both pass are
    // the controls copied into the settings object and the file written, so a refusal leaves the
    // settings as they were.
    if (!bicimlerKullanilir())
        return;
    // "Saved" must cover the rows being edited too.
    if (!listeleriBitir(true))
        return;
    fnk_KontrolleriOku(Ayarlar());
    // By now the settings object already has the new values. If the file can't be written, the
    // window stays open, so the user can try again or cancel, which loads the settings anew.
    if (!Ayarlar().btnAyarkaydetClick()) {
        Dialogs::error(u"Ayarlar dosyası yazılamadı:\n"_s + AktifDizin.dir_iniFileMain);
        return;
    }
    Dialogs::message(
        u"Ayarlar Kaydedildi.\nBazı ayarların etkin olması için programı yeniden başlatmanız gerekebilir."_s);
    // accept() does not pass through reject(), so the values just applied are not replaced by a
    // reload.
    accept();
}

void TFrmAyarlar::btnIptalClick()
{
    reject();
}

// The cancel button, Esc and the window's close box all end here. Rows still being edited are
// dropped and the settings loaded again before the dialog closes. Rows already posted to their
// tables stay saved.
void TFrmAyarlar::reject()
{
    listeleriBitir(false);
    Ayarlar().btnAyarYukleClick();
    QDialog::reject();
}

// Ends editing in all editable lists, posting the pending rows when kaydet is true and dropping
// them otherwise. adoStokBirim is absent because its grid is set up as read-only.
bool TFrmAyarlar::listeleriBitir(bool kaydet)
{
    for (db::Dataset* ds : { &adoKodlar, &adoEkVergi, &adoTevkifat, &adoIstisna, &adoMailAyar, &adoParaBirim }) {
        if (!kaydet) {
            // Only a row in Edit or Insert has something to drop; datasets that are closed or just
            // browsing are left alone.
            if (ds->state() == db::RowSet::State::Edit || ds->state() == db::RowSet::State::Insert)
                ds->cancel();
            continue;
        }
        try {
            // A refusal or an exception stops the loop, but lists handled earlier keep what they
            // posted: if adoEkVergi refuses, the row of adoKodlar is already stored.
            if (!ds->checkBrowseMode())
                return false;
        } catch (...) {
            ui::reportCurrentException();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- lists

void TFrmAyarlar::btnKodlarYenileClick()
{
    // The columns are arranged only after a successful opening, since before that there are no
    // fields to arrange.
    if (TAyarTablolari::fnk_KodlarAc(adoKodlar))
        kolonDuzeni(ui->grdKodlar);
}

bool TFrmAyarlar::ekVergiYukle()
{
    const bool ok = TAyarTablolari::fnk_EkVergiAc(adoEkVergi);
    if (ok)
        kolonDuzeni(ui->grdEkVergi);
    return ok;
}

bool TFrmAyarlar::paraBirimleriYukle()
{
    const bool ok = TAyarTablolari::fnk_ParaBirimSayfasiAc(adoParaBirim);
    if (ok)
        kolonDuzeni(ui->grdParaBirim);
    return ok;
}

// Opens one of the two e-invoice code lists over a connection of its own, which is shared by both
// lists and made on first use.
bool TFrmAyarlar::sabitTanimAc(db::Dataset& ds, const QString& sql)
{
    try {
        const QString dosya = fnk_SabitTanimlarDosyasi();
        // The path is compared on every call, so when the definitions file is a different one the
        // connection is made again instead of reading on from the old file.
        if (!m_sabitTanimlar || m_sabitTanimlarDosyasi != dosya) {
            // Both lists are closed before the assignment below destroys the connection they use.
            // The path is stored last, so after a failed connection the next call tries again.
            adoTevkifat.close();
            adoIstisna.close();
            m_sabitTanimlar = fnk_SabitTanimlarBagla();
            m_sabitTanimlarDosyasi = dosya;
        }
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
    ds.close();
    // The dataset only borrows the connection; m_sabitTanimlar owns it and has to outlast the use
    // of both lists.
    ds.setConnection(m_sabitTanimlar.get());
    ds.setSql(sql);
    return TFonkDB::fnk_tblOPEN(ds);
}

bool TFrmAyarlar::tevkifatYukle()
{
    const bool ok = sabitTanimAc(adoTevkifat, u"Select * from efatura_tevkifatkodlist"_s);
    if (ok)
        kolonDuzeni(ui->grdTevkifat);
    return ok;
}

bool TFrmAyarlar::istisnaYukle()
{
    const bool ok = sabitTanimAc(adoIstisna, u"Select * from efatura_istisnakodlist"_s);
    if (ok)
        kolonDuzeni(ui->grdIstisna);
    return ok;
}

// Saves the current row of a list. A closed or empty list is passed over without a message, and
// the confirmation appears only after the row has really been posted.
void TFrmAyarlar::satirKaydet(db::Dataset& ds)
{
    if (!ds.active())
        return;
    try {
        // With no edit in progress the row is put into edit mode first, so that the post below has
        // a row to work on. A row already in Edit or Insert goes straight to the post.
        if (ds.state() == db::RowSet::State::Browse) {
            if (ds.isEmpty())
                return;
            ds.edit();
        }
        if (!ds.post())
            return;
    } catch (...) {
        ui::reportCurrentException();
        return;
    }
    Dialogs::message(u"KAydedildi..."_s);
}

bool TFrmAyarlar::mailAyarYukle()
{
    // Closed before it is bound again, so that the row is read over the main connection in use
    // now.
    adoMailAyar.close();
    adoMailAyar.setConnection(frmData().Bagla_AdoMainConnect());
    adoMailAyar.setSql(u"Select TOP 1 * from "_s + SistemTabloOnEki + u"MAILAYAR "_s);
    return TFonkDB::fnk_tblOPEN(adoMailAyar);
}

void TFrmAyarlar::btnMailKaydetClick()
{
    // Remembered before anything is written, because the table may have its first row by the end.
    // A dataset that failed to open counts as empty too.
    const bool satirYoktu = !adoMailAyar.active() || adoMailAyar.isEmpty();
    // Said saved only once it is: an empty table gets its first row before the message.
    try {
        if (!satirYoktu) {
            // Typing in a bound box may already have started the edit; edit() is called only when
            // it hasn't.
            if (adoMailAyar.state() == db::RowSet::State::Browse)
                adoMailAyar.edit();
            if (!adoMailAyar.post())
                return;
        }
        // Runs in both cases, after the post, so that it finds the row as saved.
        frmData().btnac_MailBilgiClick();
    } catch (...) {
        ui::reportCurrentException();
        return;
    }
    Dialogs::message(u"Mail Ayarlarınız Kaydedildi."_s);
    // An empty table has just got its first row: show it so that it can be filled in.
    if (satirYoktu)
        mailAyarYukle();
}

void TFrmAyarlar::fnk_StokListYukle(QComboBox* myCombo)
{
    QList<ComboItem> ogeler;
    for (const SecimOgesi& o : TAyarTablolari::fnk_StokListYukle())
        ogeler.append({ o.aciklama, o.deger });
    // -1 is the combo box index for no selection: the user starts without a stock unit chosen.
    fnk_ComboDoldur(myCombo, ogeler, -1);
}

void TFrmAyarlar::fnk_StokBirimListYukle(ui::ComboColumnEditor* myEditor)
{
    std::vector<ui::ComboColumnEditor::Item> ogeler;
    for (const SecimOgesi& o : TAyarTablolari::fnk_StokBirimListYukle())
        ogeler.push_back({ o.aciklama, o.deger });
    myEditor->setItems(std::move(ogeler));
}

// Fills the combo and the grid of the stock units page. The combo has its own source, so it is
// filled even when the query for the grid fails.
void TFrmAyarlar::stokBirimleriYukle()
{
    fnk_StokListYukle(ui->cbStokBirim);
    adoStokBirim.close();
    adoStokBirim.setConnection(frmData().Bagla_AdoMainConnect());
    adoStokBirim.setSql(u"Select STOKBIRIMID,STOKBIRIMKODU,STOKBIRIMADI,SILINDI from "_s + AktifTabloOnEki
        + u"STOKBIRIMLIST Order By STOKBIRIMID"_s);
    if (TFonkDB::fnk_tblOPEN(adoStokBirim))
        kolonDuzeni(ui->grdStokBirim);
}

// Empties the stock unit list and loads it again a moment later through stokBirimleriYukle.
void TFrmAyarlar::btnStokBirimSifirlaClick()
{
    // There is no Where clause: every row of the list in the active company's table goes, deleted
    // or not. When the statement fails, the grid and the button stay as they are.
    if (!TFonkDB::fnk_ExecSQLf(u"DELETE from "_s + AktifTabloOnEki + u"STOKBIRIMLIST "_s).ok)
        return;
    // Shows the emptied table at once, without waiting for the deferred reload.
    if (adoStokBirim.active())
        adoStokBirim.requery();
    // Disabled until the deferred step runs, so a second click can't delete the list again in
    // between.
    ui->btnStokBirimSifirla->setEnabled(false);
    fnk_EkrandaErtele(this, 1000, [this] {
        // Enabled before the reload, so that a failing reload doesn't leave the button disabled.
        ui->btnStokBirimSifirla->setEnabled(true);
        try {
            stokBirimleriYukle();
        } catch (...) {
            // The step runs after the click handler has returned, so an exception has to be
            // reported here and must not escape into the event loop.
            ui::reportCurrentException();
        }
    });
}

// Forwards to TAyarTablolari, which also owns the dataset the currency editor was given in the
// constructor.
bool TFrmAyarlar::btn_YukleER_ParaBirimClick()
{
    return TAyarTablolari::btn_YukleER_ParaBirimClick();
}
