/*
 * Keeps one INI file open for the program's captions and turns each caption into its quoted form
 * and back. Readers and writers reach the file through one accessor, which opens it on the first
 * call, so the path must be set before then. A lookup that finds nothing goes through the same
 * write as an edited caption. Changing the language stores the new path first and then replaces
 * the open copy, if there is one.
 */
#include "core/ui/LisanFile.h"

#include "core/ProgramState.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString asciiLower(QString s)
{
    for (QChar& c : s) {
        // Only A to Z change, so a letter such as İ passes through as it is.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return s;
}

} // namespace

const std::vector<LisanChoice>& lisanChoices()
{
    static const std::vector<LisanChoice> choices {
        { u"Türkçe"_s, u"lang-tr.lng"_s },
        { u"English"_s, u"lang-en.lng"_s },
        { u"Azerbaycan Türkçesi"_s, u"lang-az.lng"_s },
    };
    return choices;
}

QString lisanQuote(const QString& value)
{
    QString inner = value;
    inner.replace(u'"', u"\"\""_s);
    return u'"' + inner + u'"';
}

QString lisanUnquote(const QString& stored)
{
    if (!stored.startsWith(u'"'))
        return stored;
    QString out;
    // Starts after the opening quote. For "a""b" it takes a, reads the pair of quotes as one and
    // skips its second half, takes b, and stops at the last quote, giving a"b.
    for (qsizetype i = 1; i < stored.size(); ++i) {
        if (stored[i] != u'"') {
            out += stored[i];
        } else if (i + 1 < stored.size() && stored[i + 1] == u'"') {
            out += u'"';
            ++i;
        } else {
            break; // the closing quote
        }
    }
    return out;
}

LisanFile& LisanFile::shared()
{
    static LisanFile instance;
    return instance;
}

QString LisanFile::fileName() const
{
    return m_file ? m_file->fileName() : AktifDizin.dir_langfileName;
}

IniFile& LisanFile::file()
{
    if (!m_file)
        m_file.emplace(AktifDizin.dir_langfileName);
    return *m_file;
}

QString LisanFile::caption(const QString& section, const QString& key, const QString& xdefault)
{
    const QString s = asciiLower(section);
    const QString k = asciiLower(key);
    const QString stored = file().readString(s, k);
    // The test is on the text before unquoting, so a stored value of two bare quotes counts as
    // present and gives an empty caption.
    if (stored.isEmpty()) {
        write(s, k, xdefault);
        return xdefault;
    }
    return lisanUnquote(stored);
}

void LisanFile::write(const QString& section, const QString& key, const QString& value)
{
    IniFile& f = file();
    if (!f.writeString(asciiLower(section), asciiLower(key), lisanQuote(value)))
        throw LisanFileError(u"Lisan dosyası yazılamadı: "_s + f.fileName());
}

std::vector<LisanFile::Entry> LisanFile::entriesLastFirst()
{
    const IniFile& f = file();
    std::vector<Entry> out;
    const QStringList sections = f.sections();
    for (auto s = sections.crbegin(); s != sections.crend(); ++s) {
        const QStringList keys = f.keys(*s);
        for (auto k = keys.crbegin(); k != keys.crend(); ++k)
            out.push_back({ *s, *k, lisanUnquote(f.readString(*s, *k)) });
    }
    return out;
}

void LisanFile::switchTo(const QString& path)
{
    // Nothing is pending: every write went to disk at once.
    m_file.emplace(path);
}

void fnk_DilDosyasiDegistir(const QString& fileName)
{
    // The folder and the name are joined as they are, so the folder must end with its separator. A
    // copy not yet open needs no switch, because its first use reads this path.
    AktifDizin.dir_langfileName = AktifDizin.dir_langfileDir + fileName;
    LisanFile& f = LisanFile::shared();
    if (f.isOpen())
        f.switchTo(AktifDizin.dir_langfileName);
}
