#include "core/RegionalSettings.h"

#include <QLocale>
#include <ctime>

ProgramFormatSettings ProgramFormat;

void fnk_BolgeAyarlari()
{
    ProgramFormat = ProgramFormatSettings{};
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Without TZ the C library looks at /etc/localtime on disk for every local date it makes,
    // which is most of the cost of reading dates from the database. The zone is read once; a
    // change of zone while the program runs is seen at its next start.
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
}

void fnk_TarayiciEmulasyonu(const QString& exeAdi)
{
    Q_UNUSED(exeAdi);
}
