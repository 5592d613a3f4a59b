#pragma once
// A program folder made by the database wizard's creation run (one company with one period), for
// the benchmarks that start the program: copies of its new data file take the data file's place
// in turn, so one process starts the program on several companies.
#include "core/Baslangic.h"
#include "core/DBCreateU.h"
#include "core/data/DataModule.h"
#include "support/NewRunSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace bench {

class ProgramFolder {
public:
    ProgramFolder()
    {
        using namespace Qt::Literals::StringLiterals;
        qputenv("ZELVO_HOME", QFile::encodeName(m_dir.path() + u"/Zelvo"_s));
        fnk_BaslangicOncesi(fnk_ProgramKlasoru());
        const BaslangicSonucu r = fnk_BaglantiAdimlari(fnk_KurulumKlasoru(), [] {
            TfrmDBaseCreate engine;
            DbKurulum::fnk_Calistir({ u"ÇAĞLAR GIDA LTD. ŞTİ."_s, {}, {}, {}, {}, u"1111111111"_s, u"TRY"_s }, engine);
            return true;
        });
        if (!r.baglandi)
            throw std::runtime_error("no database: " + r.hata.toStdString());
        m_dataFile = TfrmData::fnk_VeriDosyasi();
        m_new = m_dataFile + u".new"_s;
        fnk_YeniCalismaDurumu();
        if (!QFile::rename(m_dataFile, m_new))
            throw std::runtime_error("cannot keep the new data file");
    }

    // A copy of the new data file beside it, its name ending with `suffix`.
    QString copy(const QString& suffix) const
    {
        const QString file = m_dataFile + suffix;
        if (!QFile::copy(m_new, file))
            throw std::runtime_error("cannot copy the data file");
        return file;
    }
    // Puts a copy into the data file's place, and back under its own name.
    void place(const QString& file) const { move(file, m_dataFile); }
    void putBack(const QString& file) const { move(m_dataFile, file); }

private:
    static void move(const QString& from, const QString& to)
    {
        fnk_YeniCalismaDurumu();
        if (!QFile::rename(from, to))
            throw std::runtime_error("cannot move the data file");
    }

    QTemporaryDir m_dir;
    QString m_dataFile, m_new;
};

} // namespace bench
