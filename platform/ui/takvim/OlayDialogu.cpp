/*
 * Edits one event and its recurrence in a two-page dialog. yukle() fills the controls from an
 * Olay, and accept() lets kaydet() check them and write them into a copy of the loaded event,
 * which kaydedilen() then returns. The recurrence page works through a TekrarSecimi: secimGoster()
 * puts one on the page and secim() reads it back, and comparing the two tells whether the rule was
 * touched, so that an untouched rule keeps its stored text. fnk_OlayDuzenle() runs the whole
 * round, with a dialog from the installed factory or the plain one. yukle() has to come before the
 * dialog is run, since accepting starts from what it loaded.
 */
#include "platform/ui/takvim/OlayDialogu.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/RefusedInput.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/takvim/GorunumTabani.h"
#include "platform/ui/takvim/TekrarSecimi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace takvim {

namespace {

// An item of a fixed list: its caption and the value it stands for.
struct AdliDegerOlayDialogu {
    // The caption is UTF-16 text, so the tables can be constexpr; it becomes a QString when the
    // list is filled.
    const char16_t* ad;
    int deger;
};
// Label colours as 0xRRGGBB.
constexpr AdliDegerOlayDialogu kEtiketRenkleriOlayDialogu[] = {
    { u"Yok", 0 },
    { u"Önemli", 0xE05A4E },
    { u"İş", 0x4A86E8 },
    { u"Kişisel", 0x6AA84F },
    { u"Tatil", 0xF1C232 },
    { u"Katılım Gerekli", 0xE69138 },
    { u"Seyahat", 0x45C1D1 },
    { u"Hazırlık", 0x8E7CC3 },
    { u"Doğum Günü", 0xE58FB4 },
    { u"Telefon", 0x999999 },
};

// Reminder times in minutes.
constexpr AdliDegerOlayDialogu kHatirlatmaSureleriOlayDialogu[] = {
    { u"0 dakika", 0 },
    { u"5 dakika", 5 },
    { u"10 dakika", 10 },
    { u"15 dakika", 15 },
    { u"30 dakika", 30 },
    { u"1 saat", 60 },
    { u"2 saat", 120 },
    { u"1 gün", 1440 },
};

// The factory lives in a function's static variable, so it exists from the first call on, even if
// that call comes while other statics are still being set up. It is empty until
// fnk_OlayDialoguKur() fills it.
OlayDialoguFabrikasi& fabrikaOlayDialogu()
{
    static OlayDialoguFabrikasi f;
    return f;
}

QIcon renkSimgesiOlayDialogu(int renk)
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(0x80, 0x80, 0x80));
    // 0 stands for no label and gives a white square; other values are read as 0xRRGGBB.
    g.setBrush(renk ? QBrush(QColor::fromRgb(QRgb(renk))) : QBrush(Qt::white));
    // The outline of a 13 by 13 rectangle reaches pixel 13, the last one of the 14-pixel icon.
    g.drawRect(0, 0, 13, 13);
    return QIcon(p);
}

// Names a widget and returns it with its own type, so that creating, naming and storing it fit in
// one expression.
template <typename T> T* adliOlayDialogu(T* w, const QString& ad)
{
    w->setObjectName(ad);
    return w;
}

// Selects the item carrying `deger`; a value the list lacks gets an item of its own, so that
// loading and saving an event never changes it.
void degerSecOlayDialogu(QComboBox* cb, int deger, const QString& yeniAd, const QIcon& simge = {})
{
    // findData() gives -1 for a value the list lacks. A stored reminder of 45 minutes, for
    // example, gets the item "45 dakika" at the end. Added items stay in the list for later loads.
    int i = cb->findData(deger);
    if (i < 0) {
        cb->addItem(simge, yeniAd, deger);
        i = cb->count() - 1;
    }
    cb->setCurrentIndex(i);
}

// The rule line of a pattern's text, as the user may know it from elsewhere.
QString kuralMetniOlayDialogu(const QString& bilgi)
{
    // The first line starting with "RRULE:" in either case is returned without those six
    // characters, so "rrule:FREQ=DAILY" gives "FREQ=DAILY". A text with no such line is returned
    // whole, trimmed.
    for (QStringView satir : QStringView(bilgi).split(u'\n', Qt::SkipEmptyParts))
        if (satir.trimmed().startsWith(u"RRULE:", Qt::CaseInsensitive))
            return satir.trimmed().mid(6).toString();
    return bilgi.trimmed();
}

// The layout is made without a parent; it gets its owner when the caller adds it to a form or
// another layout. The closing stretch keeps the widgets at the left at their natural width.
QHBoxLayout* satirOlayDialogu(std::initializer_list<QWidget*> ws, bool esnek = true)
{
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws)
        l->addWidget(w);
    if (esnek)
        l->addStretch(1);
    return l;
}

} // namespace

// Holds the dialog's state and pointers to its controls. The widgets belong to their Qt parents
// and are not deleted here.
struct OlayDialogu::Ic {
    Olay yuklenen, kaydedilen;
    TekrarSecimi yuklenenSecim;
    // The loaded pattern's rule is not one the page reads and gives back as stored: it is kept as
    // stored while the page holds what it held after loading.
    bool okunamayanKural = false;
    // True while yukle() fills the controls, so that the signals this causes do not mark the
    // dialog as changed.
    bool yukleniyor = false;

    QTabWidget* sayfalar = nullptr;
    QWidget* tekrarSayfasi = nullptr;
    QFormLayout* olayFormu = nullptr;
    QLineEdit* konu = nullptr;
    QLineEdit* yer = nullptr;
    QComboBox* etiket = nullptr;
    ui::DateEdit* basTarih = nullptr;
    ui::TimeEdit* basSaat = nullptr;
    ui::DateEdit* bitTarih = nullptr;
    ui::TimeEdit* bitSaat = nullptr;
    QCheckBox* tumGun = nullptr;
    QCheckBox* hatirlatici = nullptr;
    QComboBox* hatirlatmaDakika = nullptr;
    QComboBox* zamaniGoster = nullptr;
    QPlainTextEdit* mesaj = nullptr;
    QLabel* hata = nullptr;

    QCheckBox* tekrarla = nullptr;
    QLabel* kuralNotu = nullptr;
    QWidget* tekrarAyrinti = nullptr;
    QFormLayout* tekrarFormu = nullptr;
    QComboBox* siklik = nullptr;
    QSpinBox* aralik = nullptr;
    QLabel* aralikBirimi = nullptr;
    QWidget* gunler = nullptr;
    QCheckBox* gun[7] = {};
    QComboBox* ay = nullptr;
    // The month row is remembered by its number, because its field is a nested layout and not a
    // widget that could be named when the row is shown or hidden.
    int aySatiri = 0;
    QWidget* ayGunuSecimi = nullptr;
    QRadioButton* ayinGunu = nullptr;
    QSpinBox* ayGunu = nullptr;
    QRadioButton* siraliGun = nullptr;
    QComboBox* sira = nullptr;
    QComboBox* siraGunu = nullptr;
    QButtonGroup* bitis = nullptr; // ids: TekrarSonu
    QRadioButton* bitisYok = nullptr;
    QRadioButton* adetle = nullptr;
    QSpinBox* adet = nullptr;
    QRadioButton* tarihle = nullptr;
    ui::DateEdit* sonTarih = nullptr;

    // Reads the whole recurrence page, hidden rows included. Several fields come straight from
    // list positions, so the order of the items in the constructor is part of the meaning and must
    // not change alone.
    TekrarSecimi secim() const
    {
        TekrarSecimi s;
        s.tekrarla = tekrarla->isChecked();
        s.siklik = Siklik(siklik->currentIndex());
        s.aralik = aralik->value();
        // Bit i stands for day i + 1, with Monday as bit 0: Monday and Wednesday give 1 + 4 = 5.
        for (int i = 0; i < 7; ++i)
            if (gun[i]->isChecked())
                s.haftaGunleri |= 1 << i;
        s.ayinGunu = ayinGunu->isChecked();
        s.ayGunu = ayGunu->value();
        // Items 0 to 3 are the first to the fourth weekday; item 4, "Son", is stored as -1.
        s.sira = sira->currentIndex() == 4 ? -1 : sira->currentIndex() + 1;
        s.siraGunu = siraGunu->currentIndex() + 1;
        s.ay = ay->currentIndex() + 1;
        s.son = TekrarSonu(bitis->checkedId());
        s.adet = adet->value();
        s.sonTarih = sonTarih->date();
        // The page has no control for this field. It is carried over from the loaded selection,
        // since otherwise it would be lost and the comparison with the loaded selection could
        // fail.
        s.haric = yuklenenSecim.haric;
        return s;
    }

    // The reverse of secim(). Values outside what the controls offer are brought to the nearest
    // one: a sira of 5 becomes index 3 and would be read back as 4. yukle() relies on this to
    // notice rules the page cannot hold.
    void secimGoster(const TekrarSecimi& s)
    {
        tekrarla->setChecked(s.tekrarla);
        siklik->setCurrentIndex(int(s.siklik));
        aralik->setValue(s.aralik);
        for (int i = 0; i < 7; ++i)
            gun[i]->setChecked(s.haftaGunleri & (1 << i));
        (s.ayinGunu ? ayinGunu : siraliGun)->setChecked(true);
        ayGunu->setValue(s.ayGunu);
        sira->setCurrentIndex(s.sira < 0 ? 4 : qBound(0, s.sira - 1, 3));
        siraGunu->setCurrentIndex(qBound(0, s.siraGunu - 1, 6));
        ay->setCurrentIndex(qBound(0, s.ay - 1, 11));
        bitis->button(int(s.son))->setChecked(true);
        adet->setValue(s.adet);
        sonTarih->setDate(s.sonTarih);
    }

    // Only the rows that belong to the chosen kind show.
    void tekrarSatirlari()
    {
        // The position in the list is the Siklik value, and the unit names below follow the same
        // order.
        const auto k = Siklik(siklik->currentIndex());
        static const char16_t* birimler[] = { u"gün", u"hafta", u"ay", u"yıl" };
        aralikBirimi->setText(QString::fromUtf16(birimler[int(k)]));
        tekrarFormu->setRowVisible(gunler, k == Siklik::Haftalik);
        tekrarFormu->setRowVisible(aySatiri, k == Siklik::Yillik);
        tekrarFormu->setRowVisible(ayGunuSecimi, k == Siklik::Aylik || k == Siklik::Yillik);
        tekrarAyrinti->setEnabled(tekrarla->isChecked());
    }

    void saatleriGoster()
    {
        // Only the visibility changes, so the times typed earlier come back when "Tüm gün" is
        // cleared.
        basSaat->setVisible(!tumGun->isChecked());
        bitSaat->setVisible(!tumGun->isChecked());
        hatirlatmaDakika->setEnabled(hatirlatici->isChecked());
    }
};

OlayDialogu::OlayDialogu(QWidget* parent)
    : QDialog(parent)
    , d(std::make_unique<Ic>())
{
    setObjectName(u"OlayDialogu"_s);
    setWindowTitle(u"Olay"_s);
    auto* ana = new QVBoxLayout(this);
    d->sayfalar = adliOlayDialogu(new QTabWidget(this), u"tabSayfalar"_s);
    ana->addWidget(d->sayfalar, 1);

    // The event page.
    auto* olaySayfasi = adliOlayDialogu(new QWidget, u"tsOlay"_s);
    auto* olayDuzeni = new QVBoxLayout(olaySayfasi);
    d->olayFormu = new QFormLayout;
    olayDuzeni->addLayout(d->olayFormu);
    d->konu = adliOlayDialogu(new QLineEdit, u"edtKonu"_s);
    d->yer = adliOlayDialogu(new QLineEdit, u"edtYer"_s);
    d->etiket = adliOlayDialogu(new QComboBox, u"cbEtiket"_s);
    for (const AdliDegerOlayDialogu& e : kEtiketRenkleriOlayDialogu)
        d->etiket->addItem(renkSimgesiOlayDialogu(e.deger), QString::fromUtf16(e.ad), e.deger);
    // The program's own boxes: a typed date or time is taken as typed.
    auto tarihKutusu = [](const QString& ad) {
        auto* t = adliOlayDialogu(new ui::DateEdit, ad);
        // The width follows the font: room for a date with one digit to spare, and 36 pixels for
        // the rest of the box.
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(u"00.00.00000"_s) + 36);
        return t;
    };
    auto saatKutusu = [](const QString& ad) {
        auto* t = adliOlayDialogu(new ui::TimeEdit, ad);
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(u"00:000"_s) + 12);
        return t;
    };
    d->basTarih = tarihKutusu(u"edtBaslangicTarihi"_s);
    d->basSaat = saatKutusu(u"edtBaslangicSaati"_s);
    d->bitTarih = tarihKutusu(u"edtBitisTarihi"_s);
    d->bitSaat = saatKutusu(u"edtBitisSaati"_s);
    d->tumGun = adliOlayDialogu(new QCheckBox(u"Tüm gün"_s), u"chkTumGun"_s);
    d->hatirlatici = adliOlayDialogu(new QCheckBox(u"Hatırlatıcı"_s), u"chkHatirlatici"_s);
    d->hatirlatmaDakika = adliOlayDialogu(new QComboBox, u"cbHatirlatmaDakika"_s);
    for (const AdliDegerOlayDialogu& h : kHatirlatmaSureleriOlayDialogu)
        d->hatirlatmaDakika->addItem(QString::fromUtf16(h.ad), h.deger);
    d->zamaniGoster = adliOlayDialogu(new QComboBox, u"cbZamaniGoster"_s);
    // The position of an item is the Durum value that yukle() and kaydet() convert from and to, so
    // the order must stay.
    d->zamaniGoster->addItems({ u"Boş"_s, u"Belirsiz"_s, u"Meşgul"_s, u"Dışarıda"_s });
    d->mesaj = adliOlayDialogu(new QPlainTextEdit, u"memMesaj"_s);
    d->mesaj->setMinimumHeight(90);

    d->olayFormu->addRow(u"Konu:"_s, d->konu);
    d->olayFormu->addRow(u"Yer:"_s, d->yer);
    d->olayFormu->addRow(u"Etiket:"_s, satirOlayDialogu({ d->etiket }));
    d->olayFormu->addRow(u"Başlangıç:"_s, satirOlayDialogu({ d->basTarih, d->basSaat, d->tumGun }));
    d->olayFormu->addRow(u"Bitiş:"_s, satirOlayDialogu({ d->bitTarih, d->bitSaat }));
    d->olayFormu->addRow(d->hatirlatici, satirOlayDialogu({ d->hatirlatmaDakika }));
    d->olayFormu->addRow(u"Zamanı göster:"_s, satirOlayDialogu({ d->zamaniGoster }));
    olayDuzeni->addWidget(d->mesaj, 1);
    d->sayfalar->addTab(olaySayfasi, u"Olay"_s);

    // The recurrence page.
    d->tekrarSayfasi = adliOlayDialogu(new QWidget, u"tsTekrar"_s);
    auto* tekrarDuzeni = new QVBoxLayout(d->tekrarSayfasi);
    d->tekrarla = adliOlayDialogu(new QCheckBox(u"Tekrarla"_s), u"chkTekrarla"_s);
    tekrarDuzeni->addWidget(d->tekrarla);
    d->kuralNotu = adliOlayDialogu(new QLabel, u"lblKuralNotu"_s);
    d->kuralNotu->setWordWrap(true);
    d->kuralNotu->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->kuralNotu->hide();
    tekrarDuzeni->addWidget(d->kuralNotu);
    d->tekrarAyrinti = adliOlayDialogu(new QWidget, u"pnlTekrar"_s);
    tekrarDuzeni->addWidget(d->tekrarAyrinti);
    tekrarDuzeni->addStretch(1);
    d->tekrarFormu = new QFormLayout(d->tekrarAyrinti);
    d->tekrarFormu->setContentsMargins(0, 0, 0, 0);
    d->siklik = adliOlayDialogu(new QComboBox, u"cbSiklik"_s);
    d->siklik->addItems({ u"Günlük"_s, u"Haftalık"_s, u"Aylık"_s, u"Yıllık"_s });
    d->aralik = adliOlayDialogu(new QSpinBox, u"spnAralik"_s);
    // An interval of 0 cannot be entered. setValue() also keeps to this range, so a larger stored
    // interval shows as 999.
    d->aralik->setRange(1, 999);
    d->aralikBirimi = adliOlayDialogu(new QLabel, u"lblAralikBirimi"_s);
    d->gunler = adliOlayDialogu(new QWidget, u"pnlGunler"_s);
    auto* gunDuzeni = new QHBoxLayout(d->gunler);
    gunDuzeni->setContentsMargins(0, 0, 0, 0);
    static const char16_t* gunAdlari[]
        = { u"chkPzt", u"chkSal", u"chkCar", u"chkPer", u"chkCum", u"chkCmt", u"chkPaz" };
    const QLocale dil = fnk_TakvimDili();
    for (int i = 0; i < 7; ++i) {
        d->gun[i] = adliOlayDialogu(
            new QCheckBox(dil.dayName(i + 1, QLocale::ShortFormat)), QString::fromUtf16(gunAdlari[i]));
        gunDuzeni->addWidget(d->gun[i]);
    }
    gunDuzeni->addStretch(1);
    d->ay = adliOlayDialogu(new QComboBox, u"cbAy"_s);
    for (int ay = 1; ay <= 12; ++ay)
        d->ay->addItem(dil.monthName(ay));
    d->ayGunuSecimi = adliOlayDialogu(new QWidget, u"pnlAyGunu"_s);
    auto* ayGunuDuzeni = new QVBoxLayout(d->ayGunuSecimi);
    ayGunuDuzeni->setContentsMargins(0, 0, 0, 0);
    d->ayinGunu = adliOlayDialogu(new QRadioButton(u"Ayın"_s), u"rbAyinGunu"_s);
    d->ayGunu = adliOlayDialogu(new QSpinBox, u"spnAyGunu"_s);
    d->ayGunu->setRange(1, 31);
    d->ayGunu->setSuffix(u"."_s);
    d->siraliGun = adliOlayDialogu(new QRadioButton, u"rbSiraliGun"_s);
    d->sira = adliOlayDialogu(new QComboBox, u"cbSira"_s);
    // secim() and secimGoster() count on this order, with "Son" as the fifth item.
    d->sira->addItems({ u"Birinci"_s, u"İkinci"_s, u"Üçüncü"_s, u"Dördüncü"_s, u"Son"_s });
    d->siraGunu = adliOlayDialogu(new QComboBox, u"cbSiraGunu"_s);
    for (int gun = 1; gun <= 7; ++gun)
        d->siraGunu->addItem(dil.dayName(gun));
    ayGunuDuzeni->addLayout(satirOlayDialogu({ d->ayinGunu, d->ayGunu, new QLabel(u"günü"_s) }));
    ayGunuDuzeni->addLayout(satirOlayDialogu({ d->siraliGun, d->sira, d->siraGunu }));
    d->bitisYok = adliOlayDialogu(new QRadioButton(u"Bitiş yok"_s), u"rbBitisYok"_s);
    d->adetle = adliOlayDialogu(new QRadioButton, u"rbAdet"_s);
    d->adet = adliOlayDialogu(new QSpinBox, u"spnAdet"_s);
    // A longer stored count, say 12000, would show as 9999. It then differs from the stored rule,
    // and yukle() treats the rule as one the page cannot edit.
    d->adet->setRange(0, 9999);
    d->tarihle = adliOlayDialogu(new QRadioButton(u"Bitiş tarihi:"_s), u"rbBitisTarihi"_s);
    d->sonTarih = tarihKutusu(u"edtTekrarBitis"_s);
    // One end at a time, and the one shown is the one stored.
    d->bitis = new QButtonGroup(this);
    // The ids are the TekrarSonu values, so checkedId() and button() convert directly between the
    // group and the selection.
    d->bitis->addButton(d->bitisYok, int(TekrarSonu::Yok));
    d->bitis->addButton(d->adetle, int(TekrarSonu::Adet));
    d->bitis->addButton(d->tarihle, int(TekrarSonu::Tarih));
    auto* ayGunuGrubu = new QButtonGroup(this);
    ayGunuGrubu->addButton(d->ayinGunu);
    ayGunuGrubu->addButton(d->siraliGun);
    auto* bitisDuzeni = new QVBoxLayout;
    bitisDuzeni->addWidget(d->bitisYok);
    bitisDuzeni->addLayout(satirOlayDialogu({ d->adetle, d->adet, new QLabel(u"tekrardan sonra"_s) }));
    bitisDuzeni->addLayout(satirOlayDialogu({ d->tarihle, d->sonTarih }));
    d->tekrarFormu->addRow(u"Sıklık:"_s, satirOlayDialogu({ d->siklik }));
    d->tekrarFormu->addRow(u"Her"_s, satirOlayDialogu({ d->aralik, d->aralikBirimi }));
    d->tekrarFormu->addRow(u"Günler:"_s, d->gunler);
    // The number of rows before the next addRow() is the index that row will get. Both lines must
    // stay together.
    d->aySatiri = d->tekrarFormu->rowCount();
    d->tekrarFormu->addRow(u"Ay:"_s, satirOlayDialogu({ d->ay }));
    d->tekrarFormu->addRow(u"Gün:"_s, d->ayGunuSecimi);
    d->tekrarFormu->addRow(u"Son:"_s, bitisDuzeni);
    d->sayfalar->addTab(d->tekrarSayfasi, u"Tekrar"_s);

    d->hata = adliOlayDialogu(new QLabel, u"lblHata"_s);
    d->hata->setStyleSheet(u"color: #c0392b;"_s);
    d->hata->setWordWrap(true);
    d->hata->hide();
    ana->addWidget(d->hata);
    auto* dugmeler = new QDialogButtonBox;
    auto* tamam = adliOlayDialogu(dugmeler->addButton(u"Tamam"_s, QDialogButtonBox::AcceptRole), u"btnTamam"_s);
    tamam->setDefault(true);
    adliOlayDialogu(dugmeler->addButton(u"İptal"_s, QDialogButtonBox::RejectRole), u"btnIptal"_s);
    // accept() is overridden to check the input first, so the button closes the dialog only when
    // kaydet() succeeds.
    connect(dugmeler, &QDialogButtonBox::accepted, this, &OlayDialogu::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ana->addWidget(dugmeler);

    // Any change of a control marks the dialog, except while it is being filled.
    const auto degisti = [this] {
        if (!d->yukleniyor)
            degistiIsaretle();
    };
    // findChildren() sees only controls that already sit in the dialog, so these loops must come
    // after the pages are built and added. Rows added later through ekAlanlar() are not connected
    // here and have to report their own changes.
    for (auto* w : findChildren<QLineEdit*>())
        connect(w, &QLineEdit::textChanged, this, degisti);
    for (auto* w : findChildren<QComboBox*>())
        connect(w, &QComboBox::currentIndexChanged, this, degisti);
    // Check boxes and radio buttons count as changes; the plain push buttons are not checkable and
    // are passed over.
    for (auto* w : findChildren<QAbstractButton*>())
        if (w->isCheckable())
            connect(w, &QAbstractButton::toggled, this, degisti);
    for (auto* w : findChildren<QSpinBox*>())
        connect(w, &QSpinBox::valueChanged, this, degisti);
    connect(d->mesaj, &QPlainTextEdit::textChanged, this, degisti);

    connect(d->tumGun, &QCheckBox::toggled, this, [this] { d->saatleriGoster(); });
    connect(d->hatirlatici, &QCheckBox::toggled, this, [this] { d->saatleriGoster(); });
    connect(d->siklik, &QComboBox::currentIndexChanged, this, [this] { d->tekrarSatirlari(); });
    connect(d->tekrarla, &QCheckBox::toggled, this, [this] { d->tekrarSatirlari(); });
    // The signals above fire only on a change, so the first state of the rows and time boxes is
    // set by hand.
    d->tekrarSatirlari();
    d->saatleriGoster();
}

OlayDialogu::~OlayDialogu() = default;

// Gives out the form of the event page so that further rows can be added below the built-in ones.
QFormLayout* OlayDialogu::ekAlanlar() const
{
    return d->olayFormu;
}

const Olay& OlayDialogu::kaydedilen() const
{
    return d->kaydedilen;
}

// Fills the dialog from an event and takes it as the new starting point. For a pattern it also
// finds out whether the page can hold the stored rule; if not, the rule's text is shown in a note
// and kept until the recurrence page is changed.
void OlayDialogu::yukle(const Olay& olay)
{
    d->yukleniyor = true;
    d->yuklenen = olay;
    d->hata->hide();
    d->konu->setText(olay.konu);
    d->yer->setText(olay.yer);
    // A colour missing from the list is added under its hex name, such as #123456, with its own
    // icon.
    degerSecOlayDialogu(d->etiket, olay.etiketRengi, QColor::fromRgb(QRgb(olay.etiketRengi)).name(),
        renkSimgesiOlayDialogu(olay.etiketRengi));
    d->tumGun->setChecked(olay.tumGun());
    d->basTarih->setDate(olay.baslangic.date());
    d->basSaat->setTime(olay.baslangic.time());
    // An all-day event ends at the midnight after its last day; the box shows that last day.
    const QDate sonGun
        = olay.tumGun() ? qMax(olay.baslangic.date(), olay.bitis.addMSecs(-1).date()) : olay.bitis.date();
    // An all-day event stored from 3 May 00:00 to 5 May 00:00 shows 4 May as its last day. If its
    // start and end are the same midnight, going back a millisecond would give the day before, so
    // the start day is used.
    d->bitTarih->setDate(sonGun);
    d->bitSaat->setTime(olay.bitis.time());
    d->hatirlatici->setChecked(olay.hatirlatmaAcik());
    degerSecOlayDialogu(d->hatirlatmaDakika, olay.hatirlatmaDakika, u"%1 dakika"_s.arg(olay.hatirlatmaDakika));
    d->zamaniGoster->setCurrentIndex(qBound(0, int(olay.durum), 3));
    d->mesaj->setPlainText(olay.mesaj);

    // An occurrence follows its pattern's rule: only the pattern edits it.
    d->sayfalar->setTabVisible(d->sayfalar->indexOf(d->tekrarSayfasi), !olay.tekrarlanan());
    // Stays empty for an event that is not a pattern and for a rule the reader refuses;
    // fnk_TekrarSecimi() then builds the selection from the start.
    std::optional<TekrarKurali> kural;
    if (olay.tur == OlayTuru::Desen)
        kural = fnk_TekrarOku(olay.tekrarBilgisi);
    d->yuklenenSecim = fnk_TekrarSecimi(kural, olay.baslangic);
    // An unreadable rule still repeats: the page shows repeating on, with the start's choices.
    d->yuklenenSecim.tekrarla = olay.tur == OlayTuru::Desen;
    d->secimGoster(d->yuklenenSecim);
    // The page as it holds the rule, within its boxes' ranges: a rule it cannot give back as stored
    // (the last day of the month, a fifth weekday, a long count), or one no day fits, is unreadable
    // here like a rule the reader refuses.
    d->yuklenenSecim = d->secim();
    // Three things make a pattern's rule uneditable here: it could not be read, no day fits it, or
    // writing the page's selection back gives a different rule. The last test uses the selection
    // just read back from the controls, so a value they had to clamp shows up as a difference.
    d->okunamayanKural = olay.tur == OlayTuru::Desen
        && (!kural || !fnk_TekrarBaslangici(olay, 0)
            || !fnk_AyniTekrar(olay.tekrarBilgisi, fnk_TekrarYaz(fnk_TekrarKurali(d->yuklenenSecim), olay.baslangic),
                olay.baslangic));
    d->kuralNotu->setVisible(d->okunamayanKural);
    if (d->okunamayanKural)
        d->kuralNotu->setText(u"Kayıtlı tekrar kuralı burada düzenlenemez: %1\nBu sayfada bir değişiklik "
                              u"yapılmazsa kural olduğu gibi korunur."_s.arg(kuralMetniOlayDialogu(olay.tekrarBilgisi)));
    // Called directly because a control set to the value it already had sends no signal, and the
    // rows would then keep the state of the event loaded before.
    d->tekrarSatirlari();
    d->saatleriGoster();
    d->sayfalar->setCurrentIndex(0);
    // The flag is lowered only after the last control is set; the mark is then cleared so that a
    // freshly loaded event counts as unchanged.
    d->yukleniyor = false;
    degistiIsaretle(false);
}

// Checks the controls and writes them into the event. The work is done on a copy that is assigned
// at the very end, so after a refusal the caller's event is as it was. Fields with no control here
// keep the values they came with.
bool OlayDialogu::kaydet(Olay& olay)
{
    // Shows the message and returns false, so that each check can leave with a single return.
    const auto reddet = [this](const QString& mesaj) {
        d->hata->setText(mesaj);
        d->hata->show();
        return false;
    };
    // Asked before the boxes are read, so that typed text a box refuses is reported under its
    // caption and its value is not stored.
    if (const ui::RefusedInput r = ui::firstRefusedInput(this))
        return reddet(r.caption + u": "_s + r.message);
    if (d->basTarih->isNull() || d->bitTarih->isNull())
        return reddet(u"Başlangıç ve bitiş tarihi girilmeli."_s);
    Olay o = olay;
    o.konu = d->konu->text();
    o.yer = d->yer->text();
    o.mesaj = d->mesaj->toPlainText();
    o.etiketRengi = d->etiket->currentData().toInt();
    // The option has to be set before tumGun() is asked below, which decides how the dates are
    // read.
    o.secenekAyarla(TumGun, d->tumGun->isChecked());
    o.secenekAyarla(Etkin, true);
    if (o.tumGun()) {
        // The end is stored as the midnight after the last day: 3 May to 4 May becomes 3 May 00:00
        // to 5 May 00:00. yukle() turns this back.
        o.baslangic = QDateTime(d->basTarih->date(), QTime(0, 0));
        o.bitis = QDateTime(d->bitTarih->date().addDays(1), QTime(0, 0));
    } else {
        o.baslangic = QDateTime(d->basTarih->date(), d->basSaat->time());
        o.bitis = QDateTime(d->bitTarih->date(), d->bitSaat->time());
    }
    if (o.bitis < o.baslangic)
        return reddet(u"Bitiş tarihi başlangıçtan önce olamaz."_s);
    o.secenekAyarla(Hatirlatma, d->hatirlatici->isChecked());
    o.hatirlatmaDakika = d->hatirlatmaDakika->currentData().toInt();
    // Worked out from the new start, so a start at 10:00 with 15 minutes gives 09:45. With the
    // reminder off, the time is emptied and no due time stays behind.
    o.hatirlatmaZamani = o.hatirlatmaAcik() ? o.baslangic.addSecs(-60LL * o.hatirlatmaDakika) : QDateTime();
    o.durum = Durum(d->zamaniGoster->currentIndex());

    // An occurrence skips this block and keeps the type, rule text and range it was loaded with,
    // as its recurrence page is hidden.
    if (!o.tekrarlanan()) {
        const TekrarSecimi s = d->secim();
        if (const QString h = fnk_TekrarSecimiHatasi(s, o.baslangic); !h.isEmpty())
            return reddet(h);
        // The stored rule text stays if the page still holds what it held after loading. A moved
        // start also calls for a new text, since the start is given to fnk_TekrarYaz(); a rule the
        // page cannot hold is the exception and keeps its text even then, as rewriting it would
        // lose what the page cannot show.
        const bool ayni = o.tur == OlayTuru::Desen && s == d->yuklenenSecim
            && (o.baslangic == d->yuklenen.baslangic || d->okunamayanKural);
        // Switching repetition off turns a pattern into a plain event and drops its rule text,
        // even one the page could not read.
        if (!s.tekrarla) {
            o.tur = OlayTuru::Basit;
            o.tekrarBilgisi.clear();
        } else if (!ayni) {
            // An untouched rule keeps its own text, one the page cannot read too; a changed one is
            // written anew.
            o.tur = OlayTuru::Desen;
            o.tekrarBilgisi = fnk_TekrarYaz(fnk_TekrarKurali(s), o.baslangic);
            // Refused here, where the user can mend it, rather than by the storage after closing.
            if (!fnk_TekrarBaslangici(o, 0))
                return reddet(u"Tekrar kuralına uyan bir gün yok."_s);
        }
        // Comes after the type, the rule and the start are settled, because the range follows from
        // them. A pattern's range covers its series; a plain event's is its own start and end. It
        // is worked out again even when the rule text was kept, as the start may have moved.
        if (o.tur == OlayTuru::Desen) {
            const auto [bas, bit] = fnk_DesenAraligi(o);
            o.gercekBaslangic = bas;
            o.gercekBitis = bit;
        } else {
            o.gercekBaslangic = o.baslangic;
            o.gercekBitis = o.bitis;
        }
    }
    d->hata->hide();
    olay = o;
    return true;
}

// Each attempt starts again from the loaded event, so nothing of a refused one is carried into the
// next. On a refusal the dialog stays open with the message shown; kaydedilen() holds the result
// only after an accept that went through.
void OlayDialogu::accept()
{
    Olay o = d->yuklenen;
    if (!kaydet(o))
        return;
    d->kaydedilen = o;
    QDialog::accept();
}

void OlayDialogu::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The subject takes the focus each time the dialog is shown, ready for typing.
    d->konu->setFocus();
}

// Replaces the dialog that fnk_OlayDuzenle() opens from now on. An empty function brings the plain
// OlayDialogu back.
void fnk_OlayDialoguKur(OlayDialoguFabrikasi fabrika)
{
    fabrikaOlayDialogu() = std::move(fabrika);
}

// Lets the user edit the event and returns true when the caller has something to store; nothing is
// written to the storage here. On false the event is left as it was.
bool fnk_OlayDuzenle(QWidget* parent, Olay& olay)
{
    const OlayDialoguFabrikasi& f = fabrikaOlayDialogu();
    // The dialog is deleted on return, even when it has a parent, so the factory must return a
    // newly created one on each call.
    std::unique_ptr<OlayDialogu> dlg(f ? f(parent) : new OlayDialogu(parent));
    dlg->yukle(olay);
    // A new event confirmed as it was proposed is stored all the same.
    const bool yeni = olay.id == 0 && !olay.tekrarlanan();
    // Confirming an existing event without a change counts as nothing to do, which spares the
    // caller a needless write. A new event, with id 0, is accepted even if untouched.
    if (dlg->exec() != QDialog::Accepted || !(dlg->degisti() || yeni))
        return false;
    olay = dlg->kaydedilen();
    return true;
}

} // namespace takvim
