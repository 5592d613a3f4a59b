#include "core/ui/GuardedApplication.h"

#include "core/ErrorU.h"
#include "core/NumberFormat.h"
#include "core/data/SqlDialect.h"
#include "platform/db/Dataset.h"
#include "core/ui/Dialogs.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/ErrorReport.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

void installPlatformHooks()
{
    ui::setErrorReporter([](const QString& message, const QString& sql) {
        if (sql.isEmpty())
            Dialogs::error(message);
        else
            TfrmError::fnk_HataGoster({u"HATA : "_s, message, sql});
    });
    ui::setNumberFormatter([](const QString& pattern, double value) { return formatFloat(pattern, value); });
    // A screen of a read-only area writes nothing, whichever command reaches the database.
    fnk_SaltOkumaDenetiminiKur();
    // Filter conditions pushed into queries speak the program's dialect like every other text.
    db::Dataset::setSqlTranslator([](const QString& text, const QString& kind) { return fnk_SQL_Suz(text, kind); });
    // Toolbar pictures come from the installed icon theme; a desktop without one of its own
    // (or the offscreen platform) gets the one the program installs.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor"_s)
        QIcon::setThemeName(u"breeze"_s);
    // The offscreen platform looks only in the resources; the installed themes lie here.
    const QString temalar = u"/usr/share/icons"_s;
    if (!QIcon::themeSearchPaths().contains(temalar))
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << temalar);
}

namespace {

// Qt's Turkish file has the file list's words ("Folder", "%1 File", "Drive") under the file
// dialog's context, while the list asks for them under its icon provider's: those are looked up
// under the dialog's when the file has none of their own.
class QtTurkcesi : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        QString t = QTranslator::translate(context, sourceText, disambiguation, n);
        if (t.isEmpty() && qstrcmp(context, "QAbstractFileIconProvider") == 0)
            t = QTranslator::translate("QFileDialog", sourceText, nullptr, n);
        return t;
    }
};

} // namespace

bool installQtTranslations()
{
    static QTranslator* qtTurkce = nullptr;
    if (qtTurkce)
        return true;
    auto* t = new QtTurkcesi(QCoreApplication::instance());
    if (!t->load(u"qtbase_tr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    qtTurkce = t;
    return true;
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    installPlatformHooks();
    installQtTranslations();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui::reportCurrentException();
        return false;
    }
}
