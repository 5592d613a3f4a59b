#pragma once
// A company file with the line service bound to it: the service reads this fixture's settings and
// connection, the company prefix is "vq_1_1_" while the fixture lives, and journal rows are
// written and read with bound values.
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "core/posting/FonkKontrol.h"
#include "support/CompanyDbSupport.h"

#include <QVariantMap>
#include <gtest/gtest.h>

class HesapFixture : public ::testing::Test {
protected:
    HesapFixture()
        : m_eskiOnEk(AktifTabloOnEki)
    {
        AktifTabloOnEki = kTestCompanyPrefix;
    }
    ~HesapFixture() override { AktifTabloOnEki = m_eskiOnEk; }

    // Inserts a journal row with these columns; gives its id.
    int satirEkle(const QVariantMap& kolonlar, const QString& tablo = {})
    {
        QStringList adlar, yerler;
        QVariantList degerler;
        for (auto it = kolonlar.begin(); it != kolonlar.end(); ++it) {
            adlar << it.key();
            yerler << QStringLiteral("?");
            degerler << it.value();
        }
        db.conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(tablo.isEmpty() ? J : tablo, adlar.join(u','), yerler.join(u',')),
            degerler);
        return int(db.conn().lastInsertId());
    }

    // The named columns of one row, NULL where the row has none.
    QVariantMap satir(int id, const QStringList& kolonlar)
    {
        auto st = db.conn().query(
            QStringLiteral("SELECT %1 FROM %2 WHERE CARIHAREKETID=?").arg(kolonlar.join(u','), J), { id });
        QVariantMap m;
        if (st->next())
            for (int i = 0; i < kolonlar.size(); ++i)
                m.insert(kolonlar[i], st->value(i));
        return m;
    }

    // Every row of a table, in key order: what a failed action must leave as it was.
    // `kosul` (with "?" bound to params) narrows them.
    QStringList tumSatirlar(
        const QString& tablo, const QString& kosul = QStringLiteral("1=1"), const QVariantList& params = {})
    {
        return queryRows(
            db.conn(), QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(tablo, kosul), params);
    }

    QString butunluk() { return tekDeger(QStringLiteral("PRAGMA integrity_check")).toString(); }

    QVariant tekDeger(const QString& sql, const QVariantList& params = {})
    {
        auto st = db.conn().query(sql, params);
        return st->next() ? st->value(0) : QVariant();
    }

    QString m_eskiOnEk;
    CompanyDb db;
    const QString J = kTestCompanyPrefix + QStringLiteral("CARIHAREKET");
    TProgramAyarlari ayar;
    TfonkKontrol fk { [this]() -> const TProgramAyarlari& { return ayar; },
        [this]() -> db::Connection& { return db.conn(); } };
};
