/*
 * Reads spreadsheet cells as text or numbers and drives an import row by row. Text numbers go
 * through one parser that judges them by their separators; the value reader and the error message
 * both use it, so verdict and explanation agree. baslat() asks the subclass's hazirla(), then each
 * adim() hands one row to satirAktar() until the rows end, a stop is asked for or the subclass
 * answers Bitti. bitir() clears the running flag and writes the closing memo line, so a subclass
 * must call it, directly or through yazilamadi(), before it returns Bitti.
 */
#include "core/data/ExcelAktarimTemeli.h"

#include "core/NumberFormat.h"
#include "core/ui/Dialogs.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

bool sayiMi(const QVariant& v)
{
    // Bool is left out on purpose of the number kinds: a truth value must not read as 1 or 0.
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

bool rakamlar(QStringView t)
{
    // An empty part is no number, which is what turns away "12." and the empty group in "1..250".
    // Only ASCII digits pass; QChar::isDigit() would let in digits of other scripts.
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Thousands groups: "1", "12", "1.250", "12.500.000"; the first group 1 to 3 digits, every other 3.
bool gruplu(QStringView t, QChar ayirici)
{
    // Text without the separator comes back as one group, so "125" passes and "1250" fails;
    // "12.50" fails on its second group.
    const QList<QStringView> gruplar = t.split(ayirici);
    if (gruplar.first().size() > 3 || !rakamlar(gruplar.first()))
        return false;
    for (qsizetype i = 1; i < gruplar.size(); ++i)
        if (gruplar.at(i).size() != 3 || !rakamlar(gruplar.at(i)))
            return false;
    return true;
}

// A text number read by the separator it uses. `belirsiz` is set for a text whose one separator
// may as well group thousands as mark the decimals ("1.250", "1,250").
struct TMetinSayisi {
    // Empty both for text that is no number and for an ambiguous one; `belirsiz` tells the two
    // apart.
    std::optional<double> sayi;
    bool belirsiz = false;
};

TMetinSayisi metinSayisi(const QString& hucre)
{
    // Blanks inside the text go as well, so "1 250,5" reads as 1250.5. Text of blanks alone counts
    // as an empty cell, 0.
    QString t;
    for (const QChar c : hucre)
        if (!c.isSpace())
            t += c;
    if (t.isEmpty())
        return { 0.0 };
    QString isaret;
    if (t.startsWith(u'-')) {
        isaret = u"-"_s;
        t.remove(0, 1);
    }
    const qsizetype nokta = t.count(u'.'), virgul = t.count(u',');
    QString tam, kesir;
    if (nokta == 0 && virgul == 0) {
        // No separator: digits, or a number in the program's own exponent form.
        const std::optional<double> d = readGeneral(QString(isaret + t));
        return { d };
    }
    if (nokta > 0 && virgul > 0) {
        // Both: the last one marks the decimals, the other groups thousands before it.
        const qsizetype son = std::max(t.lastIndexOf(u'.'), t.lastIndexOf(u','));
        const QChar ondalik = t.at(son);
        const QChar binlik = ondalik == u'.' ? u',' : u'.';
        if (t.count(ondalik) != 1)
            return {};
        tam = t.left(son);
        kesir = t.mid(son + 1);
        if (!gruplu(tam, binlik) || !rakamlar(kesir))
            return {};
        tam.remove(binlik);
    } else {
        const QChar ayirici = nokta > 0 ? u'.' : u',';
        if (t.count(ayirici) > 1) {
            // Several of one kind only group thousands: "1.250.000".
            if (!gruplu(t, ayirici))
                return {};
            tam = t;
            tam.remove(ayirici);
        } else {
            const qsizetype yer = t.indexOf(ayirici);
            tam = t.left(yer);
            kesir = t.mid(yer + 1);
            // ",5" passes with an empty whole part, "12." fails. Of the texts with three decimals,
            // "0.125" and "1250.500" are read as decimals by the next test, while "12.500" is
            // ambiguous.
            if (!rakamlar(kesir) || (!tam.isEmpty() && !rakamlar(tam)))
                return {};
            // Three digits after a group of one to three that does not start with 0 read as
            // thousands as well as decimals.
            if (kesir.size() == 3 && !tam.isEmpty() && tam.size() <= 3 && tam.at(0) != u'0')
                return { std::nullopt, true };
        }
    }
    if (tam.isEmpty())
        tam = u"0"_s;
    // Whatever separator the cell used, the number is rebuilt with a decimal comma: "-1,250.50"
    // becomes "-1250,50" and ",5" becomes "0,5". After pure grouping kesir is empty and no comma
    // is added.
    const std::optional<double> d = readGeneral(QString(isaret + tam + (kesir.isEmpty() ? QString() : u","_s + kesir)));
    return { d };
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
        // A date-time at exactly midnight is shown as a date alone, so a true midnight loses its
        // time.
        return t.time() == QTime(0, 0) ? t.date().toString(u"dd.MM.yyyy"_s) : t.toString(u"dd.MM.yyyy hh:mm:ss"_s);
    }
    default:
        return hucre.toString().trimmed();
    }
}

std::optional<double> fnk_ExcelSayiOku(const QVariant& hucre)
{
    if (bosMu(hucre))
        return 0.0;
    std::optional<double> sayi;
    if (sayiMi(hucre)) {
        sayi = hucre.toDouble();
    } else if (hucre.typeId() == QMetaType::QString) {
        sayi = metinSayisi(hucre.toString()).sayi;
    }
    // Catches cells of other kinds, for which `sayi` was never set, and also NaN or infinite
    // values.
    if (!sayi || !std::isfinite(*sayi))
        return std::nullopt;
    return sayi;
}

std::optional<double> fnk_ExcelTutarOku(const QVariant& hucre)
{
    // An empty cell passes as an amount of 0.
    const std::optional<double> tutar = fnk_ExcelSayiOku(hucre);
    if (!tutar || *tutar < 0)
        return std::nullopt;
    return tutar;
}

QString fnk_ExcelSayiHatasi(const QVariant& hucre)
{
    // The text is parsed again because fnk_ExcelSayiOku() drops the ambiguity flag. Call this only
    // for a refused cell: it does not check that, and would call "12" invalid too.
    if (hucre.typeId() == QMetaType::QString && metinSayisi(hucre.toString()).belirsiz)
        return u"\""_s + fnk_ExcelHucreMetni(hucre)
            + u"\" belirsiz: ayırıcının binlik mi ondalık mı olduğu anlaşılmıyor"_s;
    return u"\""_s + fnk_ExcelHucreMetni(hucre) + u"\" geçerli bir sayı değil"_s;
}

TExcelAktarim::TExcelAktarim(const sheet::Sheet* sayfa, MemoYaz memo)
    : m_sayfa(sayfa)
    , m_memo(std::move(memo))
{
    // insert() replaces an earlier entry: with columns AD, KOD, AD the index of AD goes from 2 to
    // 0.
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
    // Reset only once hazirla() has agreed, so a refused start keeps the last run's counts, and a
    // durdur() made before this point has no effect.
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
    if (m_durdur) {
        bitir(u"Aktarma durduruldu."_s);
        return false;
    }
    // m_sira moves on before the row is transferred, so islenen() counts the row that ends the
    // run.
    if (m_sira < m_sayfa->rows.size() && satirAktar(m_sayfa->rows.at(m_sira++)) == Sonuc::Bitti)
        return false;
    // Tested in the same step as the last row: three rows take three calls, the third returning
    // false. An empty sheet completes on its first step.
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

QString TExcelAktarim::sayimlar() const
{
    return u"Açılan kart: "_s + QString::number(m_acilan) + u", güncellenen kart: "_s + QString::number(m_guncellenen)
        + u", aktarılmayan satır: "_s + QString::number(m_aktarilmayan);
}

void TExcelAktarim::bitir(const QString& neden)
{
    // Cleared before the memo is written, so the callback already sees calisiyor() as false.
    m_calisiyor = false;
    m_memo(neden + u" "_s + sayimlar() + u"."_s);
}

TExcelAktarim::Sonuc TExcelAktarim::yazilamadi(const QString& ad)
{
    // Counted before bitir(), so the closing line includes this row.
    ++m_aktarilmayan;
    bitir(ad + u" adlı satır aktarılamadı; aktarma durduruldu."_s);
    return Sonuc::Bitti;
}

QVariant TExcelAktarim::hucre(const QVariantList& satir, const QString& sutun) const
{
    const int i = m_sutunSirasi.value(sutun, -1);
    // value() gives an invalid QVariant past the end, so a row shorter than the header reads as
    // empty cells.
    return i >= 0 ? satir.value(i) : QVariant();
}
