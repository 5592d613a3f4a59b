#pragma once
// Fault injection for the actions of a screen: from the n-th write (insert or update) on, every
// write of the connection fails, for n = 1, 2, ... until the action succeeds. Each failed try must
// leave what `resim` reads as it was and the file whole, and must have told the user.
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace yazmahatasi {

inline bool butunlukTamam(db::Connection& c)
{
    auto st = c.query(QStringLiteral("PRAGMA integrity_check"));
    return st->next() && st->value(0).toString() == QStringLiteral("ok");
}

// From the n-th write (insert or update) on, every write fails until the hook is taken off.
inline void nciYazmaBozulsun(db::Connection& c, int n)
{
    auto sayac = std::make_shared<int>(0);
    c.setExecuteHook([sayac, n](db::Connection::Phase p, const QString& sql) {
        const QString s = sql.trimmed().toUpper();
        if (p == db::Connection::Phase::WillExecute
            && (s.startsWith(QStringLiteral("UPDATE")) || s.startsWith(QStringLiteral("INSERT"))) && ++*sayac >= n)
            throw db::DbError(QStringLiteral("disk dolu"), sql);
    });
}

struct TBozulanIslem {
    const char* ad;
    std::function<bool()> yap;
};

// Each action tried with the n-th write failing until it succeeds; `sonra` runs after each failed
// try (to put the screen's rows back as the user would).
inline void yazmaHatalariyla(db::Connection& c, const std::vector<TBozulanIslem>& islemler,
    const std::function<QStringList()>& resim, const std::function<void(const char* ad, int n)>& sonra = {})
{
    for (const TBozulanIslem& is : islemler) {
        bool oldu = false;
        for (int n = 1; n < 30 && !oldu; ++n) {
            const QStringList once = resim();
            nciYazmaBozulsun(c, n);
            Dialogs::ScriptedAnswers s;
            oldu = is.yap();
            c.setExecuteHook({});
            if (oldu)
                break;
            EXPECT_EQ(resim(), once) << is.ad << " " << n;
            EXPECT_TRUE(butunlukTamam(c)) << is.ad << " " << n;
            EXPECT_FALSE(s.texts().isEmpty()) << is.ad << " " << n; // the failure was said
            if (sonra)
                sonra(is.ad, n);
        }
        EXPECT_TRUE(oldu) << is.ad;
    }
}

} // namespace yazmahatasi
