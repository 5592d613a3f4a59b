#pragma once
// The print holder every screen prints through: it loads a template named as the callers name it
// ("cari\chlist-carilistesi1.fr3"), takes the report variables, hands the report the data sources
// chosen for this print call and shows the modal preview (print, page set-up, exports, mail,
// design).
//
// Invariants: a template that cannot be loaded leaves the report empty, says so, and no preview
// follows; every print call chooses its data sources anew (the active company's "frAktifSirket"
// always among them), so a form's narrowed list never outlives its print; every report is
// prepared the same way before its preview (company logo, mail settings). Installed templates are
// compiled in; a template the user designs is saved to the report folder and read from there
// first, never over the installed one.
#include "platform/db/RowSet.h"
#include "platform/mail/MailSender.h"
#include "platform/report/Report.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace report {
class PreviewDialog;
}

class TFrmYazdirDizayn {
public:
    TFrmYazdirDizayn();
    ~TFrmYazdirDizayn();

    report::Report frxReport1;    // the reports of every preview
    report::Report frxReportTemp; // the documents saved as PDF

    // The data sources a form offers its templates, kept until the form is destroyed.
    void fnk_RaporVerisiEkle(QObject* form, const QString& ad, db::RowSet* rows);

    // The template file of a caller's name: the user's design in the report folder when there is
    // one, else the installed template. "\" and "/" both separate; ".fr3" names our ".xml" files.
    static QString fnk_SablonYolu(const QString& callerName);
    // The relative name (area/file.xml) of a caller's name.
    static QString fnk_SablonAdi(const QString& callerName);

    // Loads a template into a report; on failure shows the reason and returns false (the report
    // is then empty, so a later preview shows nothing of a previous template).
    bool fnk_SablonYukle(report::Report& rapor, const QString& callerName);

    // Shows frxReport1 with every form's data sources.
    void fnk_Preview(bool vDirekPrint, const QString& vExportFileExt);
    // Shows frxReport1 with only vForm's data sources (and "frAktifSirket"). The preview's save
    // dialogs propose `dosyaAdi` (a document's kind and number: "satis-faturasi-000001"), or the
    // report's title as a file name when it is empty.
    void fnk_RePreview(QObject* vForm, bool vDirekPrint, const QString& dosyaAdi = {});
    // Prepares frxReportTemp with every form's data sources, asks for a file name (proposing the
    // report's title) and saves it as PDF. False when cancelled or failed (a failure has been shown).
    bool fnk_PdfOlarakKaydet();

    // The file a save dialog proposes: the company's files folder, the name (`dosyaAdi`, else the
    // report's title, else its template's name) made a file name, and the extension.
    static QString fnk_OnerilenDosya(const report::Report& rapor, const QString& dosyaAdi, const QString& uzanti);

    // The preview-time preparation: the company logo into "rprLogoResmi" when the template has it.
    void fnk_RaporHazirla(report::Report& rapor);

    // The report's mail settings from the first mail settings row; the recipient is the
    // placeholder until the user types one.
    static mail::MailSettings fnk_MailAyarlari(const QString& konu);
    // The preview's mail button: asks for the recipient, then sends the report's PDF off the GUI
    // thread and says how it went.
    void fnk_MailGonder(report::Report& rapor);

    // The modal preview; tests replace it (the default runs the dialog).
    using OnizlemeGoster = std::function<void(report::PreviewDialog&)>;
    OnizlemeGoster onizlemeGoster;

private:
    struct Kaynak {
        QPointer<QObject> form;
        QString ad;
        QPointer<db::RowSet> rows;
    };
    void kaynaklariSec(report::Report& rapor, QObject* yalniz);
    // Data sources, preparation and layout; false (the reason shown) when there is nothing to show.
    bool hazirla(report::Report& rapor, QObject* yalniz);
    void onizle(report::Report& rapor, QObject* yalniz, const QString& dosyaAdi = {});
    QList<Kaynak> m_kaynaklar;
};

TFrmYazdirDizayn& FrmYazdirDizayn();
