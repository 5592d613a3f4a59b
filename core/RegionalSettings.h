// The program's own Turkish number and date formats. The program sets them for itself at start
// and never changes the system's settings.
#pragma once

#include <QChar>
#include <QString>

struct ProgramFormatSettings {
    int currencyFormat = 3;        // "1.234,56 TL"
    int currencyDecimals = 2;
    int negCurrencyFormat = 8;     // "-1.234,56 TL"
    QChar thousandSeparator = u'.';
    QChar decimalSeparator = u',';
    QChar dateSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy"); // Qt date format letters
    QChar timeSeparator = u':';
    QString shortTimeFormat = QStringLiteral("hh:mm");
};

extern ProgramFormatSettings ProgramFormat;

// Sets ProgramFormat to the Turkish formats and makes Turkish (Turkey) the default QLocale.
void fnk_BolgeAyarlari();

// No-op: the embedded browser of this build needs no emulation setting (there is no registry).
void fnk_TarayiciEmulasyonu(const QString& exeAdi);
