/*
 * Runs the database wizard as one modal window with two main pages: three company steps for a new
 * data file, and a check page that lists tables as the schema run reports them. fnk_Hazirla picks
 * the page, the step buttons only switch pages, and the start paths meet in kontrolCalistir. That
 * method turns the buttons off, calls btnCreateAll_NEWClick, which hands the field texts to
 * DbKurulum, and reports the outcome. While the run works, frmDBaseCreate1 calls back into the
 * window, which counts tables and collects error texts. Those counters belong to one run and are
 * reset at its start.
 */
#include "core/DBCreateU.h"

#include "core/ProgramState.h"
#include "core/data/CreateAyarDBU.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "core/ui/SaltOkuma.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

// Built on the first call and never deleted, so no widget is destroyed during static teardown
// after QApplication has gone. The first call needs a live QApplication.
TfrmDbCreate& frmDbCreate()
{
    static auto* instance = new TfrmDbCreate;
    return *instance;
}

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// The page owns the edit from the start; the form only places it and creates the label for the
// row.
QLineEdit* edit(QWidget* parent, QFormLayout* form, const QString& name, const QString& label,
                const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    form->addRow(label, e);
    return e;
}

QLabel* title(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    l->setFont(f);
    return l;
}

} // namespace

TfrmDbCreate::TfrmDbCreate(QWidget* parent) : QDialog(parent), frmDBaseCreate1(this)
{
    setObjectName(u"frmDbCreate"_s);
    setWindowTitle(u"Veri Tabanı"_s);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    pageMain = new QStackedWidget(this);
    pageMain->setObjectName(u"pageMain"_s);
    outer->addWidget(pageMain);

    // The pages are created without a parent. QStackedWidget::addWidget takes ownership of them
    // further down, so a page left out of those calls would never be freed or shown.
    tab_sirketOlustur = new QWidget;
    tab_sirketOlustur->setObjectName(u"tab_sirketOlustur"_s);
    auto* sirketLayout = new QVBoxLayout(tab_sirketOlustur);
    pageSirket = new QStackedWidget(tab_sirketOlustur);
    pageSirket->setObjectName(u"pageSirket"_s);
    sirketLayout->addWidget(pageSirket);

    tab_sirketbilgi1 = new QWidget;
    tab_sirketbilgi1->setObjectName(u"tab_sirketbilgi1"_s);
    tab_sirketbilgi1->setWindowTitle(u"Şirket Bilgisi"_s);
    {
        auto* v = new QVBoxLayout(tab_sirketbilgi1);
        v->addWidget(title(tab_sirketbilgi1, u"ŞİRKET OLUŞTURUN"_s));
        auto* form = new QFormLayout;
        edtSirketAdi = edit(tab_sirketbilgi1, form, u"edtSirketAdi"_s, u"Şirket Adı"_s, u"YENİ ŞİRKET"_s);
        edt_Adres = edit(tab_sirketbilgi1, form, u"edt_Adres"_s, u"Adres"_s);
        edt_Sehir = edit(tab_sirketbilgi1, form, u"edt_Sehir"_s, u"Şehir"_s);
        edt_Ilce = edit(tab_sirketbilgi1, form, u"edt_Ilce"_s, u"İlçe"_s);
        edt_VergiD = edit(tab_sirketbilgi1, form, u"edt_VergiD"_s, u"Vergi Dairesi"_s);
        edt_VergiNo = edit(tab_sirketbilgi1, form, u"edt_VergiNo"_s, u"Vergi No"_s, u"1111111111"_s);
        v->addLayout(form);
        v->addStretch();
        btnDevam = button(tab_sirketbilgi1, u"btnDevam"_s, u"DEVAM"_s);
        v->addWidget(btnDevam, 0, Qt::AlignRight);
    }
    tab_ekbilgiler = new QWidget;
    tab_ekbilgiler->setObjectName(u"tab_ekbilgiler"_s);
    tab_ekbilgiler->setWindowTitle(u"Ek bilgiler"_s);
    {
        auto* v = new QVBoxLayout(tab_ekbilgiler);
        v->addWidget(title(tab_ekbilgiler, u"EK BİLGİLER"_s));
        auto* form = new QFormLayout;
        edt_ParaBirimID = edit(tab_ekbilgiler, form, u"edt_ParaBirimID"_s, u"Varsayılan Para Birimi"_s, u"TRY"_s);
        v->addLayout(form);
        auto* note = new QLabel(u"USD, EUR gibi uluslar arası para birim kodunu yazın. DİKKAT Daha sonra "
                                "değiştirilemez"_s,
                                tab_ekbilgiler);
        note->setWordWrap(true);
        v->addWidget(note);
        v->addStretch();
        auto* h = new QHBoxLayout;
        cxButton1 = button(tab_ekbilgiler, u"cxButton1"_s, u"GERİ"_s);
        cxButton3 = button(tab_ekbilgiler, u"cxButton3"_s, u"DEVAM"_s);
        h->addWidget(cxButton1);
        h->addStretch();
        h->addWidget(cxButton3);
        v->addLayout(h);
    }
    tab_moduller = new QWidget;
    tab_moduller->setObjectName(u"tab_moduller"_s);
    {
        auto* v = new QVBoxLayout(tab_moduller);
        v->addWidget(title(tab_moduller, u"KURULUMU TAMAMLAYIN"_s));
        lblOzet = new QLabel(tab_moduller);
        lblOzet->setObjectName(u"lblOzet"_s);
        // The summary contains the company name as typed. Plain text keeps a name with angle
        // brackets from being read as rich text.
        lblOzet->setTextFormat(Qt::PlainText);
        lblOzet->setWordWrap(true);
        v->addWidget(lblOzet);
        v->addStretch();
        auto* h = new QHBoxLayout;
        cxButton2 = button(tab_moduller, u"cxButton2"_s, u"GERİ"_s);
        btn_SirketOlust = button(tab_moduller, u"btn_SirketOlust"_s, u"TAMAMLA"_s);
        h->addWidget(cxButton2);
        h->addStretch();
        h->addWidget(btn_SirketOlust);
        v->addLayout(h);
    }
    pageSirket->addWidget(tab_sirketbilgi1);
    pageSirket->addWidget(tab_ekbilgiler);
    pageSirket->addWidget(tab_moduller);

    tab_createDB = new QWidget;
    tab_createDB->setObjectName(u"tab_createDB"_s);
    {
        auto* v = new QVBoxLayout(tab_createDB);
        v->addWidget(title(tab_createDB, u"Veri Tabanı Kontrolü"_s));
        mmInfo = new QPlainTextEdit(tab_createDB);
        mmInfo->setObjectName(u"mmInfo"_s);
        mmInfo->setReadOnly(true);
        v->addWidget(mmInfo, 1);
        auto* h = new QHBoxLayout;
        edtTableOnEki = new QLineEdit(tab_createDB);
        edtTableOnEki->setObjectName(u"edtTableOnEki"_s);
        edtTableOnEki->setReadOnly(true);
        h->addWidget(edtTableOnEki);
        h->addWidget(new QLabel(u"Veri Tabanı eksik alan ve özelliklerini denetler"_s, tab_createDB), 1);
        btnCreateAll = button(tab_createDB, u"btnCreateAll"_s, u"VERİ KONTROLÜ"_s);
        btnKapat = button(tab_createDB, u"btnKapat"_s, u"KAPAT"_s);
        h->addWidget(btnCreateAll);
        h->addWidget(btnKapat);
        v->addLayout(h);
    }
    pageMain->addWidget(tab_sirketOlustur);
    pageMain->addWidget(tab_createDB);

    // Single shot: one start gives one run, one second later. The delay lets the modal window
    // appear before the long run occupies its thread. Only fnk_Hazirla starts it.
    tmrCreateAll = new QTimer(this);
    tmrCreateAll->setObjectName(u"tmrCreateAll"_s);
    tmrCreateAll->setInterval(1000);
    tmrCreateAll->setSingleShot(true);

    connect(btnDevam, &QPushButton::clicked, this, &TfrmDbCreate::btnDevamClick);
    connect(cxButton1, &QPushButton::clicked, this, &TfrmDbCreate::cxButton1Click);
    connect(cxButton3, &QPushButton::clicked, this, &TfrmDbCreate::cxButton3Click);
    connect(cxButton2, &QPushButton::clicked, this, &TfrmDbCreate::cxButton2Click);
    connect(btn_SirketOlust, &QPushButton::clicked, this, &TfrmDbCreate::btn_SirketOlustClick);
    connect(btnCreateAll, &QPushButton::clicked, this, &TfrmDbCreate::btnCreateAllClick);
    // KAPAT ends the dialog as rejected, while a run that went to its end closes it as accepted.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    fnk_ZamanlayiciyaBagla(tmrCreateAll, this, [this] { tmrCreateAllTimer(); });
    // Set last, when mmInfo and the other widgets exist, because the handler writes to them.
    // Capturing this is sound since frmDBaseCreate1 is a member and ends with the dialog.
    frmDBaseCreate1.OnThreadEvent = [this](resultData_TTFrmDbase r) { frmDBaseCreate1ThreadEvent(r); };
    resize(620, 440);
}

bool TfrmDbCreate::fnk_VeriDosyasiVar()
{
    return QFile::exists(TfrmData::fnk_VeriDosyasi());
}

// Starts from the check page with its buttons on, whatever the previous showing left behind, and
// moves to the company pages only for a missing Access file. The company fields are not reset, so
// earlier entries are still there when the window is shown again.
void TfrmDbCreate::fnk_Hazirla()
{
    pageMain->setCurrentWidget(tab_createDB);
    mmInfo->clear();
    btnCreateAll->setEnabled(true);
    btnKapat->setEnabled(true);
    // The file test counts only for Access; with another database type the company pages are never
    // chosen here. Without the upgrade marker nothing starts by itself and the user has to press
    // the check button.
    if (DBConnInfo.Db_Type != u"Access"_s || fnk_VeriDosyasiVar()) {
        if (TfrmCreateAyarDB::fnk_GuncellemeIsteniyor())
            tmrCreateAll->start();
        return;
    }
    pageMain->setCurrentWidget(tab_sirketOlustur);
    pageSirket->setCurrentWidget(tab_sirketbilgi1);
}

void TfrmDbCreate::fnk_Show()
{
    fnk_Hazirla();
    exec();
}

void TfrmDbCreate::btnDevamClick() { pageSirket->setCurrentWidget(tab_ekbilgiler); }
void TfrmDbCreate::cxButton1Click() { pageSirket->setCurrentWidget(tab_sirketbilgi1); }
void TfrmDbCreate::cxButton3Click()
{
    // Built anew each time the step is entered, so going back and changing a field is reflected.
    // Trimming and upper-casing match what btnCreateAll_NEWClick passes on: "eur " is shown and
    // stored as EUR.
    lblOzet->setText(u"Şirket Adı: "_s + edtSirketAdi->text().trimmed() + u"\nVarsayılan Para Birimi: "_s
                     + edt_ParaBirimID->text().trimmed().toUpper()
                     + u"\n\nTAMAMLA ile veri tabanı oluşturulur: şirket, ilk çalışma dönemi ve yönetici "
                       "kullanıcısı \"tovre\" (ilk şifresi \"tovre\") yazılır, şirketin tabloları hazırlanır. "
                       "Bu işlem birkaç dakika sürebilir."_s);
    pageSirket->setCurrentWidget(tab_moduller);
}
void TfrmDbCreate::cxButton2Click() { pageSirket->setCurrentWidget(tab_ekbilgiler); }

void TfrmDbCreate::btn_SirketOlustClick()
{
    // The name is the only field tested, and only here, since the earlier steps let the user pass
    // with it blank. Returning before the page change leaves the user on the company steps, able
    // to go back.
    if (edtSirketAdi->text().trimmed().isEmpty()) {
        Dialogs::message(u"Şirket Adı yetersiz!"_s);
        return;
    }
    pageMain->setCurrentWidget(tab_createDB);
    // With false a clean run closes the window without a message; errors are still shown. After an
    // exception the window stays on the check page, where the run can be repeated.
    if (kontrolCalistir(false))
        accept();
}

void TfrmDbCreate::tmrCreateAllTimer()
{
    tmrCreateAll->stop();
    pageMain->setCurrentWidget(tab_createDB);
    if (kontrolCalistir(false))
        accept();
}

void TfrmDbCreate::btnCreateAllClick()
{
    if (kontrolCalistir(true))
        accept();
}

// The return value means that the run reached its end, not that everything succeeded: statements
// that failed are listed to the user and the result is still true, so the callers close the
// window. Only an exception gives false. Both ways out turn the buttons on again before a dialog
// is shown.
bool TfrmDbCreate::kontrolCalistir(bool sonucuSoyle)
{
    btnCreateAll->setEnabled(false);
    btnKapat->setEnabled(false);
    // The window is reused, so without this reset a second run would add its tables and errors to
    // those of the first.
    m_olusturulan = 0;
    m_denetlenen = 0;
    m_hatalar.clear();
    try {
        btnCreateAll_NEWClick();
    } catch (const std::exception& e) {
        btnCreateAll->setEnabled(true);
        btnKapat->setEnabled(true);
        // A database error carries its text as a QString; other exceptions offer only the bytes of
        // what(), read in the local encoding.
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        Dialogs::error(dbe ? dbe->message() : QString::fromLocal8Bit(e.what()));
        return false;
    }
    btnCreateAll->setEnabled(true);
    btnKapat->setEnabled(true);
    const QString sayilar = u"%1 tablo oluşturuldu, %2 tablonun eksik alanları denetlendi."_s.arg(m_olusturulan)
                                .arg(m_denetlenen);
    // The engine goes on past a statement that fails: the run is done, but not everything is there.
    if (!m_hatalar.isEmpty()) {
        // Keeps the box readable: with 13 errors the first 10 are listed, followed by a line
        // saying that 3 more exist.
        constexpr int kGosterilen = 10;
        QStringList satirlar = m_hatalar.mid(0, kGosterilen);
        if (m_hatalar.size() > kGosterilen)
            satirlar << u"... (%1 hata daha)"_s.arg(m_hatalar.size() - kGosterilen);
        Dialogs::error(u"Veri tabanı kontrolü hatalarla tamamlandı.\r"_s + sayilar + u"\r%1 hata:\r"_s.arg(m_hatalar.size())
                       + satirlar.join(u'\r'));
    } else if (sonucuSoyle) {
        Dialogs::message(u"Veri tabanı kontrolü tamamlandı.\r"_s + sayilar);
    }
    return true;
}

void TfrmDbCreate::btnCreateAll_NEWClick()
{
    pageMain->setCurrentWidget(tab_createDB);
    // Override cursors form a stack, so each set needs exactly one restore. The catch block
    // restores and rethrows, which leaves the reporting to kontrolCalistir.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The values are positional: name, address, city, district, tax office, tax number,
        // currency. Swapping two would still compile, as all are strings. A check of an existing
        // database passes them too, with whatever the fields then hold, such as the initial TRY.
        DbKurulum::fnk_Calistir({edtSirketAdi->text().trimmed(), edt_Adres->text(), edt_Sehir->text(),
                                 edt_Ilce->text(), edt_VergiD->text(), edt_VergiNo->text(),
                                 edt_ParaBirimID->text().trimmed().toUpper()},
                                frmDBaseCreate1);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Sorts the reports by their code. Errors go only to the list shown at the end, table reports are
// counted and also shown in mmInfo, and other codes are ignored. It changes widgets, so it has to
// be called on the GUI thread.
void TfrmDbCreate::frmDBaseCreate1ThreadEvent(resultData_TTFrmDbase r)
{
    if (r.vKodu == u"ERROR"_s)
        m_hatalar << r.vAciklama;
    else if (r.vKodu == u"CREATE-TABLE"_s)
        ++m_olusturulan;
    else if (r.vKodu == u"CHECK-TABLE"_s)
        ++m_denetlenen;
    if (r.vKodu == u"CREATE-TABLE"_s || r.vKodu == u"CHECK-TABLE"_s) {
        mmInfo->appendPlainText(r.vAciklama);
        // The run keeps the event loop from turning, so the new line would not be painted without
        // this call. User input is held back, so that no click or key can start or close something
        // in the middle of the run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
