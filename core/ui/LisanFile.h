#pragma once
// The language file: captions of the forms in an INI file (UTF-8), one section per form or shared
// area ("menu_button", "grid_field", "ana_menu"), one key per component, each value in double
// quotes with any quote inside doubled.
//
// Invariants:
// - One shared copy per run, opened from AktifDizin.dir_langfileName on its first use and kept;
//   only a language switch points it at another file.
// - Section and key names are looked up lower-cased (ASCII rules: they are component names).
// - Every write is on disk when the call returns, so a switch never loses a change; a write that
//   fails throws LisanFileError.
// - What is read is what was written: unquoting undoes the doubling, so a caption with a quote
//   comes back the same however often it is written.
#include "platform/util/IniFile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

class LisanFileError : public std::runtime_error {
public:
    explicit LisanFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// The languages offered, in the order of their stored position ("cbProgramLanguage").
struct LisanChoice {
    QString description;
    QString fileName; // in the language folder
};
const std::vector<LisanChoice>& lisanChoices();

// `value` in double quotes, inner quotes doubled.
QString lisanQuote(const QString& value);
// The text of a quoted value (doubled quotes undoubled, anything after the closing quote
// dropped); a value that does not start with a quote is returned unchanged.
QString lisanUnquote(const QString& stored);

class LisanFile {
public:
    // The shared copy.
    static LisanFile& shared();

    bool isOpen() const { return m_file.has_value(); }
    // The file the copy reads, or would open on its first use.
    QString fileName() const;

    // The caption under section/key; when missing or empty, `xdefault` is written there (quoted)
    // and returned.
    QString caption(const QString& section, const QString& key, const QString& xdefault);
    // Writes `value` quoted under section/key.
    void write(const QString& section, const QString& key, const QString& value);

    // Every key of the file, sections from the last to the first and keys within a section from
    // the last to the first, with the values unquoted.
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    std::vector<Entry> entriesLastFirst();

    // Points the copy at `path` and reads it (a missing file reads as empty).
    void switchTo(const QString& path);

private:
    IniFile& file();
    std::optional<IniFile> m_file;
};

// The language choice of the settings' language box and the language window: the file name
// becomes the language folder + `fileName`; an open shared copy switches to it and rereads.
void fnk_DilDosyasiDegistir(const QString& fileName);
