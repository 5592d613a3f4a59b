// A small INI file: UTF-8, section and key names case-insensitive, values kept exactly as written
// (no quoting, escaping or trimming). Rewriting keeps the order of sections and keys, comments,
// blank lines and the file's line ending; each write replaces the file atomically at once.
// Booleans are stored as "1"/"0"; a missing file reads as empty.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class IniFile {
public:
    explicit IniFile(const QString& path);

    const QString& fileName() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;

    // Each returns false when the file could not be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    // Up to 15 significant digits with the given decimal point.
    bool writeFloat(const QString& section, const QString& key, double value,
                    QChar decimalPoint = u',');

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    bool deleteKey(const QString& section, const QString& key);
    bool eraseSection(const QString& section);

private:
    struct Line {
        QString text;    // the line as read or written, without line ending
        QString section; // for a header: its name; for any other line: the section it is in
        QString key;     // for a key line: its name as written; else empty
        bool header = false;
    };

    void load();
    bool save() const;
    int findKey(const QString& section, const QString& key) const;
    int findHeader(const QString& section) const;

    QString m_path;
    std::vector<Line> m_lines;
    QString m_eol = QStringLiteral("\n");
    bool m_bom = false;
};
