/*
 * Produces Turkish month names, day differences, amounts in words and file names. Both
 * fnk_TutarYaziIle overloads refuse negative amounts, format the rest with the shared kPattern and
 * pass the text to wordsOfFormatted, which works on digits alone. That split lets the text
 * overload reach the same wording without turning the amount into a double.
 */
#include "core/TurkishText.h"

#include "core/NumberFormat.h"

#include <QTimeZone>

#include <array>
#include <cmath>

QString fnk_AyAdi(int ay)
{
    static const std::array<QString, 12> kAylar = {
        QStringLiteral(u"OCAK"),   QStringLiteral(u"ŞUBAT"),  QStringLiteral(u"MART"),
        QStringLiteral(u"NİSAN"),  QStringLiteral(u"MAYIS"),  QStringLiteral(u"HAZİRAN"),
        QStringLiteral(u"TEMMUZ"), QStringLiteral(u"AĞUSTOS"), QStringLiteral(u"EYLÜL"),
        QStringLiteral(u"EKİM"),   QStringLiteral(u"KASIM"),  QStringLiteral(u"ARALIK"),
    };
    if (ay < 1 || ay > 12)
        return QStringLiteral("-");
    return kAylar[ay - 1];
}

int fnk_GunFarki(const QString& birim, const QDateTime& t1, const QDateTime& t2)
{
    Q_UNUSED(birim);
    // The clock readings are relabelled as UTC, where a day has 86400 seconds. In local time, noon
    // to noon across a spring change would be 23 hours and count as 0 days.
    const QDateTime a(t1.date(), t1.time(), QTimeZone::utc());
    const QDateTime b(t2.date(), t2.time(), QTimeZone::utc());
    // Integer division drops the remainder: 36 hours are 129600 seconds and give 1, and 36 hours
    // backwards give -1.
    return int(a.secsTo(b) / 86400);
}

namespace {

// The index is not checked, so d must be 0 to 9. Zero gives an empty text because a zero digit is
// not spoken; onlar follows the same rule.
const QString& birler(int d)
{
    static const std::array<QString, 10> k = {
        QString(),           QStringLiteral(u"BİR"),  QStringLiteral(u"İKİ"),
        QStringLiteral(u"ÜÇ"), QStringLiteral(u"DÖRT"), QStringLiteral(u"BEŞ"),
        QStringLiteral(u"ALTI"), QStringLiteral(u"YEDİ"), QStringLiteral(u"SEKİZ"),
        QStringLiteral(u"DOKUZ"),
    };
    return k[d];
}

const QString& onlar(int d)
{
    static const std::array<QString, 10> k = {
        QString(),              QStringLiteral(u"ON"),     QStringLiteral(u"YİRMİ"),
        QStringLiteral(u"OTUZ"), QStringLiteral(u"KIRK"),   QStringLiteral(u"ELLİ"),
        QStringLiteral(u"ALTMIŞ"), QStringLiteral(u"YETMİŞ"), QStringLiteral(u"SEKSEN"),
        QStringLiteral(u"DOKSAN"),
    };
    return k[d];
}

int digit(const QString& s, qsizetype i)
{
    // digitValue gives -1 for a character that is no digit, and birler and onlar cannot be indexed
    // with that, so callers pass zero-padded digits.
    return s.at(i).digitValue();
}

// Words of an amount already formatted with "#############.##" (decimal comma).
QString wordsOfFormatted(QString text, const QString& tl, const QString& kurus, int iDonusTuru)
{
    // The # places leave out unneeded zeros, so a whole amount arrives without a comma.
    if (!text.contains(u','))
        text += QStringLiteral(",00");
    const qsizetype comma = text.indexOf(u',');
    // Padding to 18 digits makes six groups of three: 1250 becomes 000 000 000 000 001 250, with
    // the thousands in group 4 and the units in group 5.
    const QString lira = text.left(comma).trimmed().rightJustified(18, u'0');
    // Decimals are padded on the right, because "12,5" means 50 kuruş, not 5.
    const QString kurusDigits = text.mid(comma + 1, 2).leftJustified(2, u'0');
    // Rounding may carry up to 10^18, beyond the six groups.
    if (lira.size() > 18)
        return QString();

    static const std::array<QString, 6> kGruplar = {
        QStringLiteral(u"KATRİLYON"), QStringLiteral(u"TRİLYON"), QStringLiteral(u"MİLYAR"),
        QStringLiteral(u"MİLYON"),    QStringLiteral(u"BİN"),     QString(),
    };
    QString liraWords;
    // For 1250, group 4 gives "BİRBİN", shortened to "BİN", and group 5 gives "İKİYÜZELLİ"; the
    // four zero groups add nothing.
    for (int g = 0; g < 6; ++g) {
        const int h = digit(lira, g * 3);
        const int t = digit(lira, g * 3 + 1);
        const int o = digit(lira, g * 3 + 2);
        QString group;
        // One hundred is "YÜZ" in Turkish, without a leading "BİR".
        if (h == 1)
            group += QStringLiteral(u"YÜZ");
        else if (h > 1)
            group += birler(h) + QStringLiteral(u"YÜZ");
        group += onlar(t) + birler(o);
        // A group of zeros gets no scale word, so 1000000 is "BİRMİLYON" with no "BİN" after it.
        if (!group.isEmpty())
            group += kGruplar[g];
        // The whole group is compared, so 1000 becomes "BİN" while 21000 keeps "YİRMİBİRBİN".
        if (g == 4 && group == QStringLiteral(u"BİRBİN"))
            group = QStringLiteral(u"BİN");
        liraWords += group;
    }
    const QString kurusWords = onlar(digit(kurusDigits, 0)) + birler(digit(kurusDigits, 1));

    switch (iDonusTuru) {
    case 0: {
        QString out = liraWords + u' ' + tl;
        if (!kurusWords.isEmpty())
            out += u'-' + kurusWords + u' ' + kurus;
        return out;
    }
    case 1:
        return liraWords + u' ' + tl;
    case 2:
        return kurusWords + u' ' + kurus;
    default:
        return QString();
    }
}

const QString kPattern = QStringLiteral("#############.##");

} // namespace

QString fnk_TutarYaziIle(double tutar, const QString& tl, const QString& kurus, int iDonusTuru)
{
    // The condition is written as a negation so that NaN, which fails both comparisons, is refused
    // too.
    if (!(tutar >= 0 && tutar < 1e18))
        return QString();
    return wordsOfFormatted(formatFloat(kPattern, tutar, NumberSeparators{}), tl, kurus, iDonusTuru);
}

QString fnk_TutarYaziIle(QStringView tutar, const QString& tl, const QString& kurus, int iDonusTuru)
{
    // The sign is tested before rounding, so "-0,001" gives an empty text rather than the words of
    // zero.
    if (tutar.trimmed().startsWith(u'-'))
        return QString();
    const std::optional<QString> text = formatDecimalText(kPattern, tutar, NumberSeparators{});
    return text ? wordsOfFormatted(*text, tl, kurus, iDonusTuru) : QString();
}

QString fnk_DosyaAdiYap(const QString& metin)
{
    QString ad;
    // Marks a separator that is due but not yet written. It is written just before the next kept
    // character, so a run gives one "-" and a trailing run gives none.
    bool ayrac = false;
    // The dotless and dotted i fold by hand: lower-casing "I" gives "i" in no locale but Turkish's.
    const QString ayrik = QString(metin).replace(u'ı', u'i').replace(u'İ', u'i').normalized(QString::NormalizationForm_D);
    for (const QChar c : ayrik) {
        // Decomposition has split "ş" into "s" and a combining cedilla. The mark is skipped
        // without setting ayrac; otherwise "aşk" would become "as-k".
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const QChar k = c.toLower();
        if ((k >= u'a' && k <= u'z') || (k >= u'0' && k <= u'9')) {
            if (ayrac && !ad.isEmpty())
                ad += u'-';
            ad += k;
            ayrac = false;
        } else {
            ayrac = true;
        }
    }
    return ad;
}
