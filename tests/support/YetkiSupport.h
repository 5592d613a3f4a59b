#pragma once
// Logging in a user whose rights close some menu areas or make some screen areas read-only, on
// the connected database.
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/GirisKontrol.h"
#include "core/data/KullaniciYetki.h"

#include <QStringList>
#include <gtest/gtest.h>

// Stores rights that close the named "MenuKisitla" members (all others open) in the user row
// `kullaniciId` and loads that row as the logged-in user.
inline void menuKisitlaGiris(int kullaniciId, const QStringList& kapali)
{
    KullaniciYetkileri y;
    for (int i = 0; i < kMenuKisitlaSayisi; ++i)
        y.menu[i] = kapali.contains(QString::fromUtf16(fnk_MenuKisitlaUyeleri()[i].uye)) ? 1 : 0;
    frmData().Bagla_AdoMainConnect()->exec(
        QStringLiteral("UPDATE ") + SistemTabloOnEki + QStringLiteral("KULLANICI SET YETKI_JSON=? WHERE KULLANICIID=?"),
        { fnk_YetkiJson(y), kullaniciId });
    ASSERT_TRUE(fnk_AktifKullaniciYukle(kullaniciId));
}

// Stores rights that make the named "Yetkiler" members "SADECE OKUMA" (every other area and every
// menu open) in the user row `kullaniciId` and loads that row as the logged-in user.
inline void saltOkumaGiris(int kullaniciId, const QStringList& saltOkunur)
{
    KullaniciYetkileri y;
    for (int i = 0; i < kEkranYetkiSayisi; ++i)
        y.ekran[i] = saltOkunur.contains(QString::fromUtf16(fnk_EkranYetkiUyeleri()[i].uye)) ? 1 : 0;
    frmData().Bagla_AdoMainConnect()->exec(
        QStringLiteral("UPDATE ") + SistemTabloOnEki + QStringLiteral("KULLANICI SET YETKI_JSON=? WHERE KULLANICIID=?"),
        { fnk_YetkiJson(y), kullaniciId });
    ASSERT_TRUE(fnk_AktifKullaniciYukle(kullaniciId));
}

// A new user row named `ad` (a row of that name before is removed); its id.
inline int testKullanicisi(const QString& ad)
{
    db::Connection& c = *frmData().Bagla_AdoMainConnect();
    const QString tablo = SistemTabloOnEki + QStringLiteral("KULLANICI");
    c.exec(QStringLiteral("DELETE FROM ") + tablo + QStringLiteral(" WHERE KULLANICIADI=?"), { ad });
    c.exec(QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (KULLANICIADI) VALUES (?)"), { ad });
    auto st = c.query(QStringLiteral("SELECT MAX(KULLANICIID) FROM ") + tablo);
    return st->next() ? st->value(0).toInt() : 0;
}
