// The readers' failures as Turkish messages.
#include "platform/sheet/SheetErrors.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace sheet {

// Holds the text twice: as UTF-8 for what(), so that handlers of std::exception can read it, and
// as a QString for use in Qt code without converting back.
SheetError::SheetError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

namespace err {

namespace {
// Cuts the folder off: "/data/in/liste.xlsx" becomes "liste.xlsx".
QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Whole megabytes, rounded down: 2621440 bytes give "2 MB". Below 1 MB the division would give 0,
// so the byte count is shown instead.
QString sizeText(qint64 bytes)
{
    const qint64 mb = 1024 * 1024;
    return bytes >= mb ? u"%1 MB"_s.arg(bytes / mb) : u"%1 bayt"_s.arg(bytes);
}
} // namespace

// Like the functions after it, this only builds the error and returns it; throwing is left to the
// caller.
SheetError unsupportedKind(const QString& path)
{
    return SheetError(
        u"\"%1\" dosyası açılamadı: yalnız .xlsx ve .xls uzantılı Excel dosyaları okunabilir."_s.arg(fileName(path)));
}

SheetError missingFile(const QString& path)
{
    return SheetError(u"\"%1\" dosyası bulunamadı ya da okunamıyor."_s.arg(fileName(path)));
}

SheetError corrupt(const QString& path)
{
    return SheetError(
        u"\"%1\" dosyası okunamadı: dosya bozuk ya da geçerli bir Excel dosyası değil."_s.arg(fileName(path)));
}

SheetError encrypted(const QString& path)
{
    return SheetError(
        u"\"%1\" dosyası şifreli olduğu için okunamadı. Şifresini kaldırıp tekrar deneyin."_s.arg(fileName(path)));
}

SheetError partTooLarge(const QString& path, const QString& part, qint64 maxBytes)
{
    return SheetError(u"\"%1\" dosyası okunamadı: \"%2\" bölümü çok büyük (en çok %3 okunabilir)."_s.arg(
        fileName(path), part, sizeText(maxBytes)));
}

// Lists all three limits, since the message does not say which one was exceeded. The numbers are
// turned into strings so that a single arg() call fills every placeholder at once; with chained
// calls, a "%3" inside a sheet name would itself be replaced.
SheetError sheetTooLarge(const QString& path, const QString& sheet, const Limits& limits)
{
    return SheetError(u"\"%1\" dosyasındaki \"%2\" sayfası çok büyük: en çok %3 satır, %4 sütun ve toplam %5 hücre "
                      u"okunabilir."_s.arg(fileName(path), sheet, QString::number(limits.maxRows),
                          QString::number(limits.maxColumns), QString::number(limits.maxCells)));
}

SheetError workbookTooLarge(const QString& path, qint64 declaredCells, const Limits& limits)
{
    return SheetError(u"\"%1\" dosyası çok büyük: sayfaları toplam %2 hücre bildiriyor, en çok %3 hücre "
                      u"okunabilir."_s.arg(fileName(path), QString::number(declaredCells), QString::number(limits.maxCells)));
}

SheetError unknownSheet(const QString& path, const QString& sheet)
{
    return SheetError(u"\"%1\" dosyasında \"%2\" isimli sayfa yok."_s.arg(fileName(path), sheet));
}

} // namespace err
} // namespace sheet
