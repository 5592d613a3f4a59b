#include "core/data/OtoKod.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
// SAYI is an INT column on SQL Server: a count past it cannot be stored there, so no kind takes it.
constexpr qint64 kEnBuyukSayi = std::numeric_limits<qint32>::max();
} // namespace

QString fnk_OneSifirKoy(qint64 sayi, int haneSayisi)
{
    const QString rakamlar = QString::number(sayi < 0 ? -quint64(sayi) : quint64(sayi));
    const int hane = std::min(haneSayisi, kOtoKodEnFazlaHane);
    return (sayi < 0 ? u"-"_s : QString()) + rakamlar.rightJustified(std::max(hane, 0), u'0');
}

OtoKod::OtoKod(db::Connection& conn, QString tablo, Bugun bugun)
    : m_conn(conn),
      // A NULL count (a cleared cell in the settings) counts as 0 instead of staying NULL forever.
      m_update(u"UPDATE "_s + tablo + u" SET SAYI=COALESCE(SAYI,0)+1 WHERE KODADI=? AND YIL=?"_s),
      m_updateN(u"UPDATE "_s + tablo + u" SET SAYI=COALESCE(SAYI,0)+? WHERE KODADI=? AND YIL=?"_s),
      m_insert(u"INSERT INTO "_s + tablo + u" (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) VALUES (?,?,?,?,?)"_s),
      m_select(u"SELECT METIN,SAYI,KODHANESIUZUNLUK FROM "_s + tablo + u" WHERE KODADI=? AND YIL=?"_s),
      m_bugun(bugun ? std::move(bugun) : Bugun(&QDate::currentDate))
{
}

QString OtoKod::fnk_OtoKodVer(const QString& kodAdi, bool kaydet)
{
    const QString yil = QString::number(m_bugun().year());
    try {
        return kaydet ? al(kodAdi, yil) : goster(kodAdi, yil);
    } catch (const db::DbError& e) {
        throw db::DbError(u"\"%1\" numarası alınamadı: %2"_s.arg(kodAdi, e.message()), e.sql(), e.cause());
    }
}

QString OtoKod::al(const QString& kodAdi, const QString& yil)
{
    const QVariantList anahtar{kodAdi, yil};
    // BEGIN IMMEDIATE on the embedded file: the count is raised and read under one write lock.
    db::Transaction tx(m_conn);
    if (m_conn.exec(m_update, anahtar) == 0) {
        try {
            m_conn.exec(m_insert, {kodAdi, 1, u""_s, 6, yil});
        } catch (const db::DbError&) {
            // Another user made the year's row since the update (the unique index refused ours).
            if (m_conn.exec(m_update, anahtar) == 0)
                throw;
        }
    }
    Satir s;
    if (!oku(kodAdi, yil, s))
        throw db::DbError(u"sayaç satırı yazılamadı."_s);
    if (s.sayi > kEnBuyukSayi)
        throw db::DbError(u"sayaç en büyük değerine ulaştı."_s);
    tx.commit();
    return s.metin + fnk_OneSifirKoy(s.sayi, s.hane);
}

QStringList OtoKod::fnk_OtoKodlarAl(const QString& kodAdi, int adet)
{
    if (adet < 1)
        return {};
    const QString yil = QString::number(m_bugun().year());
    try {
        db::Transaction tx(m_conn);
        if (m_conn.exec(m_updateN, {adet, kodAdi, yil}) == 0) {
            try {
                m_conn.exec(m_insert, {kodAdi, adet, u""_s, 6, yil});
            } catch (const db::DbError&) {
                if (m_conn.exec(m_updateN, {adet, kodAdi, yil}) == 0)
                    throw;
            }
        }
        Satir s;
        if (!oku(kodAdi, yil, s))
            throw db::DbError(u"sayaç satırı yazılamadı."_s);
        if (s.sayi > kEnBuyukSayi)
            throw db::DbError(u"sayaç en büyük değerine ulaştı."_s);
        tx.commit();
        QStringList kodlar;
        for (qint64 n = s.sayi - adet + 1; n <= s.sayi; ++n)
            kodlar << s.metin + fnk_OneSifirKoy(n, s.hane);
        return kodlar;
    } catch (const db::DbError& e) {
        throw db::DbError(u"\"%1\" numarası alınamadı: %2"_s.arg(kodAdi, e.message()), e.sql(), e.cause());
    }
}

QString OtoKod::goster(const QString& kodAdi, const QString& yil)
{
    Satir s;
    if (!oku(kodAdi, yil, s))
        return fnk_OneSifirKoy(1, 6);
    if (s.sayi >= kEnBuyukSayi)
        throw db::DbError(u"sayaç en büyük değerine ulaştı."_s);
    return s.metin + fnk_OneSifirKoy(s.sayi + 1, s.hane);
}

bool OtoKod::oku(const QString& kodAdi, const QString& yil, Satir& satir)
{
    auto st = m_conn.query(m_select, {kodAdi, yil});
    if (!st->next())
        return false;
    satir.metin = st->value(0).toString();
    satir.sayi = st->value(1).toLongLong();
    satir.hane = st->value(2).toInt();
    return true;
}
