/*
 * Converts spreadsheet cells to text and numbers, and runs an import one row at a time. baslat
 * must succeed before adim does anything; each adim call then handles at most one row, and
 * calistir repeats it until it returns false. The preparation and the work on a row are left to
 * hazirla and satirAktar. A run ends through bitir, which clears m_calisiyor and writes the
 * counters to the memo.
 */
#include "cari/ExcelAktarimTemeli.h"

#include "core/NumberFormat.h"
#include "core/ui/Dialogs.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

bool sayiMi(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool bosMu(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

QString fnk_ExcelHucreMetni(const QVariant& hucre)
{
    if (bosMu(hucre))
        return {};
    if (sayiMi(hucre))
        return formatGeneral(hucre.toDouble(), u',');
    switch (hucre.typeId()) {
    case QMetaType::Bool:
        return hucre.toBool() ? u"DOĞRU"_s : u"YANLIŞ"_s;
    case QMetaType::QDate:
        return hucre.toDate().toString(u"dd.MM.yyyy"_s);
    case QMetaType::QTime:
        return hucre.toTime().toString(u"hh:mm:ss"_s);
    case QMetaType::QDateTime: {
        const QDateTime t = hucre.toDateTime();
        // A time of exactly midnight is taken as a plain date: 5 March 2024 00:00 gives
        // "05.03.2024", while 00:01 keeps its time.
        return t.time() == QTime(0, 0) ? t.date().toString(u"dd.MM.yyyy"_s) : t.toString(u"dd.MM.yyyy hh:mm:ss"_s);
    }
    default:
        return hucre.toString().trimmed();
    }
}

std::optional<double> fnk_ExcelSayiOku(const QVariant& hucre)
{
    // An empty cell counts as 0, not as an error; text holding only spaces or dots does the same
    // below.
    if (bosMu(hucre))
        return 0.0;
    std::optional<double> sayi;
    if (sayiMi(hucre)) {
        sayi = hucre.toDouble();
    } else if (hucre.typeId() == QMetaType::QString) {
        QString t;
        // Dots in text are treated as digit grouping and dropped with the spaces: "1.234,50" is
        // read as "1234,50", and "12.5" as "125". Numeric cells skip this step.
        for (const QChar c : hucre.toString())
            if (!c.isSpace() && c != u'.')
                t += c;
        if (t.isEmpty())
            return 0.0;
        sayi = readGeneral(t);
    }
    // Types that are neither number nor text, such as dates and booleans, leave sayi unset and are
    // refused here, as are infinity and NaN.
    if (!sayi || !std::isfinite(*sayi))
        return std::nullopt;
    return sayi;
}

std::optional<double> fnk_ExcelTutarOku(const QVariant& hucre)
{
    const std::optional<double> tutar = fnk_ExcelSayiOku(hucre);
    // Zero passes, so an empty cell is a valid amount of 0; only negative or unreadable values are
    // refused.
    if (!tutar || *tutar < 0)
        return std::nullopt;
    return tutar;
}

QString fnk_ExcelSayiHatasi(const QVariant& hucre)
{
    return u"\""_s + fnk_ExcelHucreMetni(hucre) + u"\" geçerli bir sayı değil"_s;
}

TExcelAktarim::TExcelAktarim(const sheet::Sheet* sayfa, MemoYaz memo)
    : m_sayfa(sayfa)
    , m_memo(std::move(memo))
{
    // Each insert replaces the earlier index, hence the backward walk: with columns A, B, A the
    // name A ends at 0. The sheet is kept by pointer and must outlive the import.
    if (m_sayfa)
        for (qsizetype i = m_sayfa->columns.size() - 1; i >= 0; --i) // the first of equal names wins
            m_sutunSirasi.insert(m_sayfa->columns.at(i), int(i));
}

bool TExcelAktarim::baslat()
{
    if (!m_sayfa) {
        Dialogs::message(u"Excel Tablosu Açılamadı."_s);
        return false;
    }
    if (!hazirla())
        return false;
    m_sira = 0;
    m_acilan = m_guncellenen = m_aktarilmayan = 0;
    m_durdur = false;
    m_calisiyor = true;
    return true;
}

bool TExcelAktarim::adim()
{
    if (!m_calisiyor)
        return false;
    // A stop request takes effect between rows, so it never cuts a row short.
    if (m_durdur) {
        bitir(u"Aktarma durduruldu."_s);
        return false;
    }
    // Bitti means that the run was already closed, as yazilamadi does, so no second summary is
    // written here.
    if (m_sira < m_sayfa->rows.size() && satirAktar(m_sayfa->rows.at(m_sira++)) == Sonuc::Bitti)
        return false;
    // Tested after the row, so the last row and the closing summary share one call; a sheet
    // without rows closes on its first step.
    if (m_sira >= m_sayfa->rows.size()) {
        bitir(u"Aktarma tamamlandı."_s);
        return false;
    }
    return true;
}

void TExcelAktarim::calistir()
{
    if (baslat())
        while (adim()) { }
}

void TExcelAktarim::bitir(const QString& neden)
{
    m_calisiyor = false;
    m_memo(neden + u" Açılan kart: "_s + QString::number(m_acilan) + u", güncellenen kart: "_s
        + QString::number(m_guncellenen) + u", aktarılmayan satır: "_s + QString::number(m_aktarilmayan) + u"."_s);
}

TExcelAktarim::Sonuc TExcelAktarim::yazilamadi(const QString& ad)
{
    // Counted before bitir, so that the summary includes the failed row.
    ++m_aktarilmayan;
    bitir(ad + u" adlı satır aktarılamadı; aktarma durduruldu."_s);
    return Sonuc::Bitti;
}

QVariant TExcelAktarim::hucre(const QVariantList& satir, const QString& sutun) const
{
    const int i = m_sutunSirasi.value(sutun, -1);
    // An unknown column or a row shorter than the header gives an invalid value, which
    // fnk_ExcelSayiOku reads as 0.
    return i >= 0 ? satir.value(i) : QVariant();
}
