#pragma once
// The account picker answered by a test: its search run, the given accounts ticked in its multiple
// choice, the choice applied.
#include "cari/CariSEC1U.h"

#include <gtest/gtest.h>

inline TfrmCariSEC1::Gosterici fnk_CarileriIsaretle(QList<int> cariler)
{
    return [cariler](TfrmCariSEC1& s) {
        ASSERT_TRUE(s.fnk_AramaYap());
        const int alan = s.adoCariSEC.fieldIndex(QStringLiteral("CARIID"));
        for (int r = 0; r < s.adoCariSEC.recordCount(); ++r)
            if (cariler.contains(s.adoCariSEC.valueAt(r, alan).toInt()))
                s.fnk_IsaretKoy(r, true);
        s.fnk_SecimUygula();
    };
}
