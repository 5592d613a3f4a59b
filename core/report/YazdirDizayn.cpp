/*
 * Turns a loaded template into a preview, an export, a mail or a PDF file. A caller registers its
 * row sets and loads a template into one of the two shared reports; the preview and PDF calls then
 * pass through one preparation, which binds the data sources, sets the logo and lays the report
 * out, and stop there if it fails. The preview's exports and its mail button work on that same
 * prepared report, so they need no second preparation.
 */
#include "core/report/YazdirDizayn.h"

#include "core/ProgramState.h"
#include "core/TurkishText.h"
#include "core/data/DataModule.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "platform/export/CsvWriter.h"
#include "platform/export/HtmlWriter.h"
#include "platform/export/OdtWriter.h"
#include "platform/export/XlsxWriter.h"
#include "platform/report/PreviewDialog.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImage>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kAktifSirket = u"frAktifSirket"_s;
const QString kLogo = u"rprLogoResmi"_s;

// A field of the current row, empty when the dataset is closed, empty or lacks the field.
QVariant alanYazdirDizayn(db::Dataset& ds, const QString& ad)
{
    const db::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(ad) : nullptr;
    return f ? f->value() : QVariant();
}

} // namespace

TFrmYazdirDizayn::TFrmYazdirDizayn()
    : onizlemeGoster([](report::PreviewDialog& d) { d.exec(); })
{
}

TFrmYazdirDizayn::~TFrmYazdirDizayn() = default;

// The one holder, built on the first call; its two reports and its list of data sources are
// therefore shared by every caller, and a newly loaded template replaces the one before it.
TFrmYazdirDizayn& FrmYazdirDizayn()
{
    static TFrmYazdirDizayn holder;
    return holder;
}

void TFrmYazdirDizayn::fnk_RaporVerisiEkle(QObject* form, const QString& ad, db::RowSet* rows)
{
    // Registering the same form and name again, in any letter case, replaces the earlier row set,
    // so a form can call this before each print without piling up duplicates.
    m_kaynaklar.removeIf([&](const Kaynak& k) { return k.form == form && k.ad.compare(ad, Qt::CaseInsensitive) == 0; });
    m_kaynaklar.append({form, ad, rows});
}

QString TFrmYazdirDizayn::fnk_SablonAdi(const QString& callerName)
{
    // Backslashes are turned first, because cleanPath must see them as separators. Leading slashes
    // go so that the result stays relative to whichever root is put before it: "\cari\liste.FR3"
    // ends as "cari/liste.xml".
    QString ad = QDir::cleanPath(QString(callerName).replace(u'\\', u'/'));
    while (ad.startsWith(u'/'))
        ad.remove(0, 1);
    if (ad.endsWith(u".fr3"_s, Qt::CaseInsensitive))
        ad = ad.chopped(4) + u".xml"_s;
    return ad;
}

QString TFrmYazdirDizayn::fnk_SablonYolu(const QString& callerName)
{
    const QString ad = fnk_SablonAdi(callerName);
    // The folder and the name are simply joined, so dir_Yazdir has to end with a separator.
    const QString tasarim = AktifDizin.dir_Yazdir + ad;
    // Without the test for an empty folder, the bare relative name would be looked up in the
    // process's working directory.
    if (!AktifDizin.dir_Yazdir.isEmpty() && QFileInfo::exists(tasarim))
        return tasarim;
    return u":/reports/"_s + ad;
}

bool TFrmYazdirDizayn::fnk_SablonYukle(report::Report& rapor, const QString& callerName)
{
    QString hata;
    if (rapor.loadFromFile(fnk_SablonYolu(callerName), &hata))
        return true;
    Dialogs::error(hata);
    return false;
}

void TFrmYazdirDizayn::kaynaklariSec(report::Report& rapor, QObject* yalniz)
{
    rapor.clearDataSources();
    rapor.addDataSource(kAktifSirket, &frmData().AktifSirket);
    // Both pointers are QPointers and turn null when their object is destroyed. Dropping such
    // entries here, before the loop, means forms need not unregister and the report is never
    // handed a null row set from this list.
    m_kaynaklar.removeIf([](const Kaynak& k) { return k.form.isNull() || k.rows.isNull(); });
    for (const Kaynak& k : std::as_const(m_kaynaklar)) {
        // A null yalniz takes the sources of all registered forms, otherwise only that form's own.
        if (yalniz == nullptr || k.form == yalniz)
            rapor.addDataSource(k.ad, k.rows.data());
    }
}

void TFrmYazdirDizayn::fnk_RaporHazirla(report::Report& rapor)
{
    if (!rapor.hasObject(kLogo))
        return;
    const QString dosya = alanYazdirDizayn(frmData().AktifSirket, u"RESIMURL1"_s).toString();
    // The image stays null when the company has no logo file, and is set all the same, so the
    // template's object gets an empty picture instead of keeping its own.
    QImage logo;
    if (!dosya.isEmpty() && QFileInfo::exists(dosya))
        logo.load(dosya);
    rapor.setPicture(kLogo, logo);
}

bool TFrmYazdirDizayn::hazirla(report::Report& rapor, QObject* yalniz)
{
    if (!rapor.isLoaded())
        return false; // the load has said why
    // Sources and logo have to be in place before prepare, which lays the report out from them.
    kaynaklariSec(rapor, yalniz);
    fnk_RaporHazirla(rapor);
    QString hata;
    if (rapor.prepare(&hata))
        return true;
    Dialogs::error(hata);
    return false;
}

// Each candidate is tested after it has been made a file name, so a title that leaves nothing
// usable falls through to the next one; "rapor" ends the chain, so the name is never empty.
QString TFrmYazdirDizayn::fnk_OnerilenDosya(const report::Report& rapor, const QString& dosyaAdi, const QString& uzanti)
{
    QString ad = fnk_DosyaAdiYap(dosyaAdi);
    if (ad.isEmpty())
        ad = fnk_DosyaAdiYap(rapor.title());
    if (ad.isEmpty())
        ad = fnk_DosyaAdiYap(QFileInfo(rapor.fileName()).completeBaseName());
    if (ad.isEmpty())
        ad = u"rapor"_s;
    return QDir(AktifDizin.dir_userDataSirket_dosyalar).filePath(ad + u'.' + uzanti);
}

void TFrmYazdirDizayn::onizle(report::Report& rapor, QObject* yalniz, const QString& dosyaAdi)
{
    if (!hazirla(rapor, yalniz))
        return;
    // The dialog and its callbacks hold rapor by reference and the mail handler holds this, so
    // onizlemeGoster must be done with the dialog when it returns.
    report::PreviewDialog dlg(rapor, QApplication::activeWindow());
    const QString kurulu = u":/reports/"_s;
    dlg.setDesignFolder(AktifDizin.dir_Yazdir, rapor.fileName().startsWith(kurulu) ? kurulu : AktifDizin.dir_Yazdir);
    dlg.setConfirmFunction([](const QString& m) {
        return onayVerildi(Dialogs::fnk_MesajKutusu(m, DlgType::Warning, {u"Evet"_s, u"Hayır"_s}));
    });
    dlg.setErrorFunction([](const QString& m) { Dialogs::error(m); });
    dlg.setFileNameFunction([&rapor, dosyaAdi](const QString& baslik, const QString& uzanti) {
        QString dosya = Dialogs::saveFileName(
            baslik, fnk_OnerilenDosya(rapor, dosyaAdi, uzanti), baslik + u" (*."_s + uzanti + u")"_s);
        // For xlsx, a typed "fatura.2" becomes "fatura.2.xlsx", while "fatura.XLSX" is kept as it
        // is.
        if (!dosya.isEmpty() && !dosya.endsWith(u'.' + uzanti, Qt::CaseInsensitive))
            dosya += u'.' + uzanti;
        return dosya;
    });
    // Wraps a table writer as an export function. The rows are asked for anew at each export, and
    // a report that gives none fails it before the writer runs.
    const auto tablo = [&rapor](auto yaz) {
        return [&rapor, yaz](const QString& yol, QString* hata) {
            const std::unique_ptr<xport::TableSource> satirlar = rapor.rows();
            return satirlar && yaz(*satirlar, yol, hata);
        };
    };
    const QString baslik = QFileInfo(rapor.fileName()).completeBaseName();
    dlg.addExport(u"Excel Dosyası"_s, u"xlsx"_s, tablo([](xport::TableSource& t, const QString& y, QString* h) {
        return xport::writeXlsx(t, y, {u"Kordavin Excel"_s}, h);
    }));
    dlg.addExport(u"CSV Dosyası"_s, u"csv"_s, tablo([](xport::TableSource& t, const QString& y, QString* h) {
        return xport::writeCsv(t, y, h);
    }));
    dlg.addExport(u"HTML Sayfası"_s, u"html"_s, tablo([baslik](xport::TableSource& t, const QString& y, QString* h) {
        return xport::writeHtml(t, y, baslik, h);
    }));
    dlg.addExport(u"Metin Belgesi (ODT)"_s, u"odt"_s, tablo([baslik](xport::TableSource& t, const QString& y, QString* h) {
        return xport::writeOdt(t, y, baslik, h);
    }));
    dlg.setMailHandler([this, &rapor] { fnk_MailGonder(rapor); });
    onizlemeGoster(dlg);
}

mail::MailSettings TFrmYazdirDizayn::fnk_MailAyarlari(const QString& konu)
{
    mail::MailSettings m;
    m.recipient = QString::fromUtf16(mail::kAliciYerTutucu);
    m.subject = konu;
    db::Dataset& ayar = frmData().adoMailAyar;
    m.senderName = alanYazdirDizayn(ayar, u"UNVAN"_s).toString();
    m.host = alanYazdirDizayn(ayar, u"SMTPHOST"_s).toString();
    // A missing, non-numeric or zero port leaves the default of MailSettings in place.
    if (const int port = alanYazdirDizayn(ayar, u"SMTPPORT"_s).toInt(); port > 0)
        m.port = port;
    m.senderAddress = alanYazdirDizayn(ayar, u"STRMAIL"_s).toString();
    m.user = m.senderAddress;
    m.password = alanYazdirDizayn(ayar, u"STRSIFRE"_s).toString();
    return m;
}

void TFrmYazdirDizayn::fnk_MailGonder(report::Report& rapor)
{
    const QString baslik = QFileInfo(rapor.fileName()).completeBaseName();
    mail::MailSettings m = fnk_MailAyarlari(baslik);
    bool tamam = false;
    m.recipient = Dialogs::inputBox(u"E-Posta Gönder"_s, u"Alıcı Adresi :"_s, m.recipient, &tamam).trimmed();
    // Cancelling is tested before the address, so it ends quietly instead of showing a recipient
    // error.
    if (!tamam)
        return;
    if (const QString neden = mail::recipientError(m.recipient); !neden.isEmpty()) {
        Dialogs::error(neden);
        return;
    }
    if (m.host.isEmpty()) {
        Dialogs::error(u"E-posta ayarları girilmemiş: Program Ayarları'ndan SMTP sunucusunu ve adresinizi girin."_s);
        return;
    }
    // The send runs on a worker thread; the window stays responsive behind the busy panel.
    QFutureWatcher<mail::MailResult> izleyici;
    QEventLoop bekle;
    // Connected before setFuture, so that a send which ends at once cannot finish unnoticed.
    QObject::connect(&izleyici, &QFutureWatcher<mail::MailResult>::finished, &bekle, &QEventLoop::quit);
    izleyici.setFuture(mail::sendPdf(m, rapor.pdf(), baslik + u".pdf"_s));
    // The local event loop waits only for a send still running; quit has no effect on a loop that
    // has not started.
    if (!izleyici.isFinished()) {
        // Kept in a variable so that the panel is removed from the window it was put on, even if
        // another one becomes active meanwhile.
        QWidget* pencere = QApplication::activeWindow();
        if (pencere)
            TFonk::fnk_Loading(pencere, true, u"E-posta gönderiliyor..."_s);
        bekle.exec();
        if (pencere)
            TFonk::fnk_Loading(pencere, false, {});
    }
    const mail::MailResult sonuc = izleyici.result();
    if (sonuc.ok)
        Dialogs::message(u"E-posta gönderildi: "_s + m.recipient);
    else
        Dialogs::error(sonuc.error);
}

void TFrmYazdirDizayn::fnk_Preview(bool, const QString&)
{
    onizle(frxReport1, nullptr);
}

void TFrmYazdirDizayn::fnk_RePreview(QObject* vForm, bool, const QString& dosyaAdi)
{
    onizle(frxReport1, vForm, dosyaAdi);
}

bool TFrmYazdirDizayn::fnk_PdfOlarakKaydet()
{
    // Preparing comes before the file question, so a report that cannot be laid out is reported
    // without asking for a name first.
    if (!hazirla(frxReportTemp, nullptr))
        return false;
    QString hata;
    const QString dosya = Dialogs::saveFileName(
        u"PDF Olarak Kaydet"_s, fnk_OnerilenDosya(frxReportTemp, {}, u"pdf"_s), u"PDF Dosyası (*.pdf)"_s);
    if (dosya.isEmpty())
        return false;
    if (!frxReportTemp.exportPdf(dosya, &hata)) {
        Dialogs::error(hata);
        return false;
    }
    return true;
}
