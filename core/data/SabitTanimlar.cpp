#include "core/data/SabitTanimlar.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

QString fnk_SabitTanimlarDosyasi() { return AktifDizin.dir_appdata + QString::fromUtf16(kSabitTanimlarDosyaAdi); }

std::unique_ptr<db::Connection> fnk_SabitTanimlarBagla()
{
    return db::Connection::open(TfrmData::fnk_connStrVariableDb(QString::fromUtf16(kSabitTanimlarDosyaAdi)));
}

void fnk_SabitTanimlarKur(const QString& kurulumKlasoru)
{
    const QString kaynak = kurulumKlasoru + u'/' + QString::fromUtf16(kSabitTanimlarDosyaAdi);
    const QString hedef = fnk_SabitTanimlarDosyasi();
    if (QFile::exists(hedef) || !QFile::exists(kaynak))
        return;
    // Copied under another name first: a copy cut short must not pass for the installed file.
    const QString gecici = hedef + u".kopyalaniyor"_s;
    QFile::remove(gecici);
    if (!QFile::copy(kaynak, gecici) || !QFile::rename(gecici, hedef)) {
        QFile::remove(gecici);
        throw db::DbError(u"Kurulum dosyası kopyalanamadı: "_s + hedef);
    }
    // The user edits it, whatever the rights of the installed content were; nobody else reads it.
    QFile(hedef).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}
