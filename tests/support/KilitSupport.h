#pragma once
// Whether a box the user has to close holds the data file's write lock: while a scripted dialog
// is "on screen", a second connection to the same file tries to take the write lock at once.
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QStringList>

namespace kilit {

// True when another connection (another window's program, another workstation) can begin a
// write on the file now, without waiting.
inline bool ikinciBaglantiYazabilir(const QString& baglanti)
{
    auto c = db::Connection::open(baglanti);
    c->query(QStringLiteral("PRAGMA busy_timeout=0"))->next();
    try {
        db::Transaction tx(*c); // BEGIN IMMEDIATE: the write lock or a "busy" at once
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

// Watches the dialogs of a script: the texts of those shown while the file was locked.
class TKilitGozcusu {
public:
    TKilitGozcusu(Dialogs::ScriptedAnswers& script, QString baglanti)
        : m_baglanti(std::move(baglanti))
    {
        script.setOnShown([this](const Dialogs::Shown& d) {
            if (!ikinciBaglantiYazabilir(m_baglanti))
                m_kilitAltinda << d.text;
        });
    }
    const QStringList& kilitAltinda() const { return m_kilitAltinda; }

private:
    QString m_baglanti;
    QStringList m_kilitAltinda;
};

} // namespace kilit
