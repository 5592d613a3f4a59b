/*
 * Keeps the whole file in memory as a list of lines, each tagged with its section and, where it
 * has one, its key. Lookups scan these tags and never go back to the disk. A change edits the list
 * and then writes out all the lines, so text the class does not understand survives. When saving
 * fails, the change stays in the list and goes out with the next save that succeeds.
 */
#include "platform/util/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(const QString& path)
    : m_path(path)
{
    load();
}

// A file that cannot be opened leaves the list empty. Lines before the first header belong to the
// section with the empty name.
void IniFile::load()
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QByteArray data = f.readAll();
    // The mark is dropped from the text and remembered, so that save() can put it back.
    if (data.startsWith("\xEF\xBB\xBF")) {
        m_bom = true;
        data.remove(0, 3);
    }
    // One CRLF is enough: a file with mixed endings is saved with CRLF throughout.
    if (data.contains("\r\n"))
        m_eol = QStringLiteral("\r\n");

    QStringList texts = QString::fromUtf8(data).split(u'\n');
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast(); // the final line ending
    QString current;
    for (QString& text : texts) {
        if (text.endsWith(u'\r'))
            text.chop(1);
        Line line{text, current, {}, false};
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.contains(u']')) {
            // Text after the first closing bracket does not count: "[ Genel ] x" names the section
            // "Genel".
            current = trimmed.mid(1, trimmed.indexOf(u']') - 1).trimmed();
            line.section = current;
            line.header = true;
        } else if (!trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
            // The first equals sign ends the key, so a value may contain more of them. A line that
            // starts with one has no key and is merely kept.
            const qsizetype eq = text.indexOf(u'=');
            if (eq > 0)
                line.key = text.left(eq).trimmed();
        }
        m_lines.push_back(line);
    }
}

bool IniFile::save() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + m_eol;
    QByteArray data = text.toUtf8();
    if (m_bom)
        data.prepend("\xEF\xBB\xBF");

    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A failed write makes commit() return false, so the result is not looked at here.
    f.write(data);
    return f.commit();
}

int IniFile::findHeader(const QString& section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].header && sameName(m_lines[i].section, section))
            return int(i);
    }
    return -1;
}

// The first match wins. As the section is a tag on each line, keys are also found when the same
// header occurs twice.
int IniFile::findKey(const QString& section, const QString& key) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (!l.key.isEmpty() && sameName(l.section, section) && sameName(l.key, key))
            return int(i);
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const int i = findKey(section, key);
    if (i < 0)
        return def;
    // A line with a key has an equals sign. For "a= 5" the value is " 5", with its space.
    const QString& text = m_lines[i].text;
    return text.mid(text.indexOf(u'=') + 1);
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const int at = findKey(section, key);
    if (at >= 0) {
        Line& l = m_lines[at];
        // The key keeps the spelling found in the file, but spaces around it go: "  Ad = x"
        // becomes "Ad=y".
        l.text = l.key + u'=' + value;
        return save();
    }

    Line line{key + u'=' + value, section, key, false};
    const int header = findHeader(section);
    if (header < 0) {
        // Keep an empty line between the last section and the new one.
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.push_back(Line{{}, m_lines.back().section, {}, false});
        m_lines.push_back(Line{u'[' + section + u']', section, {}, true});
        m_lines.push_back(line);
        return save();
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    std::size_t pos = std::size_t(header) + 1;
    // For "[A]", "x=1", a blank line and "[B]", pos ends at 2, right after "x=1".
    for (std::size_t i = pos; i < m_lines.size() && !m_lines[i].header; ++i) {
        if (!m_lines[i].text.trimmed().isEmpty())
            pos = i + 1;
    }
    line.section = m_lines[header].section;
    m_lines.insert(m_lines.begin() + pos, line);
    return save();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeFloat(const QString& section, const QString& key, double value, QChar decimalPoint)
{
    QString s = QString::number(value, 'g', 15);
    s.replace(u'.', decimalPoint);
    return writeString(section, key, s);
}

bool IniFile::sectionExists(const QString& section) const
{
    return findHeader(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line& l : m_lines) {
        if (l.header && !out.contains(l.section, Qt::CaseInsensitive))
            out.append(l.section);
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    for (const Line& l : m_lines) {
        if (!l.key.isEmpty() && sameName(l.section, section) && !out.contains(l.key, Qt::CaseInsensitive))
            out.append(l.key);
    }
    return out;
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    bool removed = false;
    // Removes duplicates too; otherwise the next one would become the value read.
    for (int i = findKey(section, key); i >= 0; i = findKey(section, key)) {
        m_lines.erase(m_lines.begin() + i);
        removed = true;
    }
    return removed ? save() : true;
}

// Takes the header, comments and blank lines of the section along, in every place where its name
// occurs. Nothing to remove counts as success, without a write.
bool IniFile::eraseSection(const QString& section)
{
    const auto before = m_lines.size();
    std::erase_if(m_lines, [&](const Line& l) { return sameName(l.section, section); });
    return m_lines.size() == before ? true : save();
}
