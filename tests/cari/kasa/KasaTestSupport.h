#pragma once
// The cash tests' company: the current-accounts test database with "TRY" as the company currency
// while a test runs (restored after it), and live, current cash accounts made in one call.
#include "cari/kasa/KasaKurallari.h"
#include "core/ProgramState.h"
#include "tests/cari/CariTestSupport.h"

#include <QDir>
#include <QTest>
#include <QWidget>

class KasaDbTest : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_sirketParaBirimi = ProgramInfo.paraBirimInfo.ParaBirimID;
        ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    }
    void TearDown() override
    {
        ProgramInfo.paraBirimInfo.ParaBirimID = m_sirketParaBirimi;
        CariDbTest::TearDown();
    }

    // A live, current account of the kind; `ek` adds or overrides columns. Its id.
    static int kasaBankaEkle(const QString& ad, int tur = kbtKasa, const QVariantMap& ek = {})
    {
        QVariantMap k { { u"KASABANKAADI"_s, ad }, { u"KASABANKATURU"_s, tur }, { u"ESKIKASABANKA"_s, false },
            { u"SILINDI"_s, false } };
        k.insert(ek);
        return satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s, k);
    }

    // With ZELVO_EKRAN_GORUNTUSU set to a folder, the window is shown and saved there as PNG.
    static void goruntu(QWidget& w, const QString& ad)
    {
        const QString klasor = qEnvironmentVariable("ZELVO_EKRAN_GORUNTUSU");
        if (klasor.isEmpty())
            return;
        w.show();
        QTest::qWait(50);
        w.grab().save(QDir(klasor).filePath(ad));
        w.hide();
    }

private:
    QString m_sirketParaBirimi;
};
