#include "core/RegionalSettings.h"

#include <QLocale>

ProgramFormatSettings ProgramFormat;

void fnk_BolgeAyarlari()
{
    ProgramFormat = ProgramFormatSettings{};
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void fnk_TarayiciEmulasyonu(const QString& exeAdi)
{
    Q_UNUSED(exeAdi);
}
