/*
 * Hands out numbered codes from a counter table that holds one row per counter and year. Taking
 * raises the stored count first and then reads it back within the same transaction, so SAYI is the
 * last number given out, not the next one. Showing and skipping start from that same row and look
 * at the count plus one. The year is read from the injected clock once per public call, and the
 * private helpers receive it. Those helpers throw the bare reason, and the public methods add the
 * counter's name to it.
 */
#include "core/data/OtoKod.h"

#include <QHash>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
// SAYI is an INT column on SQL Server: a count past it cannot be stored there, so no kind takes it.
constexpr qint64 kEnBuyukSayi = std::numeric_limits<qint32>::max();

// A refusal of the user's rights says only that; any other failure names the counter as the user
// knows it.
db::DbError numaraHatasi(const QString& kodAdi, const db::DbError& e)
{
    if (e.refused())
        return e;
    // The SQL text and the cause are carried over, so only the message changes for whoever catches
    // the error.
    return db::DbError(fnk_SayacHatasi(kodAdi, e.message()), e.sql(), e.cause());
}
} // namespace

QString fnk_SayacAdi(const QString& kodAdi)
{
    static const QHash<QString, QString> adlar {
        { u"CariHareketEvrakNo"_s, u"cari hareket evrak numarası"_s },
        { u"CariKoduTXT"_s, u"cari kodu"_s },
        { u"SatisFaturaNo"_s, u"satış faturası numarası"_s },
        { u"AlisFaturaNo"_s, u"alış faturası numarası"_s },
        { u"StokHareketEvrakNo"_s, u"stok hareket evrak numarası"_s },
        { u"StokKodu"_s, u"stok kodu"_s },
        { u"Barkod"_s, u"barkod numarası"_s },
        { u"DepoTransferFisNo"_s, u"depo transfer fişi numarası"_s },
        { u"UretimEvrakNo"_s, u"üretim evrak numarası"_s },
        { u"PerkSatisFisNo"_s, u"perakende satış fişi numarası"_s },
        { u"GarantiEvrakNo"_s, u"garanti formu numarası"_s },
        { u"TServisPeriyodKodu"_s, u"periyodik bakım kodu"_s },
        { u"TeknikServisFormu"_s, u"teknik servis formu numarası"_s },
        { u"PersHareketEvrakNo"_s, u"personel hareket evrak numarası"_s },
        { u"AlacakSenetEvrakNo"_s, u"alacak senedi evrak numarası"_s },
        { u"BorcSenetEvrakNo"_s, u"borç senedi evrak numarası"_s },
        { u"GelirEvrakNo"_s, u"gelir evrak numarası"_s },
        { u"GelirOdemeEvrakNo"_s, u"gelir ödeme evrak numarası"_s },
        { u"GiderEvrakNo"_s, u"gider evrak numarası"_s },
        { u"GiderOdemeEvrakNo"_s, u"gider ödeme evrak numarası"_s },
        { u"GelirGiderTakipNo"_s, u"gelir-gider takip numarası"_s },
    };
    // A series named in the settings: the user knows it by that name.
    return adlar.value(kodAdi, u"\"%1\" serisinin numarası"_s.arg(kodAdi));
}

QString fnk_SayacHatasi(const QString& kodAdi, const QString& neden)
{
    // Both values are filled in by one arg call, so a "%1" or "%2" inside the reason is left as it
    // is.
    return u"Yeni %1 alınamadı: %2"_s.arg(fnk_SayacAdi(kodAdi), neden);
}

QString fnk_OneSifirKoy(qint64 sayi, int haneSayisi)
{
    // The sign is removed in unsigned arithmetic, because negating the smallest qint64 as a signed
    // value would overflow.
    const QString rakamlar = QString::number(sayi < 0 ? -quint64(sayi) : quint64(sayi));
    const int hane = std::min(haneSayisi, kOtoKodEnFazlaHane);
    // 42 at width 6 gives "000042", and 1234567 at width 6 stays whole. A width of 80 is cut to 50
    // above, and -2 becomes 0 here.
    return (sayi < 0 ? u"-"_s : QString()) + rakamlar.rightJustified(std::max(hane, 0), u'0');
}

// A table name cannot be bound, so it is joined into the texts once here, while values are bound
// in the order of the question marks: counts first, then KODADI and YIL. An empty clock falls back
// to the system date.
OtoKod::OtoKod(db::Connection& conn, QString tablo, Bugun bugun)
    : m_conn(conn),
      // A NULL count (a cleared cell in the settings) counts as 0 instead of staying NULL forever.
      m_update(u"UPDATE "_s + tablo + u" SET SAYI=COALESCE(SAYI,0)+1 WHERE KODADI=? AND YIL=?"_s),
      m_updateN(u"UPDATE "_s + tablo + u" SET SAYI=COALESCE(SAYI,0)+? WHERE KODADI=? AND YIL=?"_s),
      m_insert(u"INSERT INTO "_s + tablo + u" (KODADI,SAYI,METIN,KODHANESIUZUNLUK,YIL) VALUES (?,?,?,?,?)"_s),
      m_set(u"UPDATE "_s + tablo + u" SET SAYI=? WHERE KODADI=? AND YIL=?"_s),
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
        throw numaraHatasi(kodAdi, e);
    }
}

QString OtoKod::al(const QString& kodAdi, const QString& yil)
{
    const QVariantList anahtar{kodAdi, yil};
    // BEGIN IMMEDIATE on the embedded file: the count is raised and read under one write lock.
    db::Transaction tx(m_conn);
    // Zero changed rows means the counter has no row for this year yet.
    if (m_conn.exec(m_update, anahtar) == 0) {
        try {
            // The row starts at 1, not 0, because this insert already takes the first number: the
            // read below then gives "000001".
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
    // The count was raised before this test, so the largest value itself is still given out and
    // only one beyond it is refused. Throwing before the commit keeps the raise from being
    // committed.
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
                // A new row starts at adet, so the codes run from 1 to adet.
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
        // The count read back is the last code of the block. With 7 stored and adet 3 it is now
        // 10, and the codes are 8, 9 and 10.
        for (qint64 n = s.sayi - adet + 1; n <= s.sayi; ++n)
            kodlar << s.metin + fnk_OneSifirKoy(n, s.hane);
        return kodlar;
    } catch (const db::DbError& e) {
        throw numaraHatasi(kodAdi, e);
    }
}

qint64 OtoKod::fnk_TutulanlariAtla(const QString& kodAdi, const std::function<bool(const QString&)>& tutuluyor)
{
    const QString yil = QString::number(m_bugun().year());
    try {
        db::Transaction tx(m_conn);
        Satir s;
        const bool var = oku(kodAdi, yil, s);
        if (!var) // the year's first row, as taking would make it
            s = {u""_s, 0, 6};
        // son is the last count to pass over, and the loop asks about the code after it. With 7
        // stored, 8 and 9 held and 10 free, son ends at 9, the result is 2 and the next taking
        // gives 10.
        qint64 son = s.sayi;
        while (son < kEnBuyukSayi && tutuluyor(s.metin + fnk_OneSifirKoy(son + 1, s.hane)))
            ++son;
        // The next code is free, so nothing is written and there is nothing to commit.
        if (son == s.sayi)
            return 0;
        if (!var) {
            try {
                // The prefix and width are the ones the held codes were tested with, so later
                // codes keep the same form.
                m_conn.exec(m_insert, {kodAdi, son, s.metin, s.hane, yil});
            } catch (const db::DbError&) {
                // Another user made the year's row meanwhile: its count goes on from there.
                return 0;
            }
        } else if (m_conn.exec(m_set, {son, kodAdi, yil}) == 0) {
            throw db::DbError(u"sayaç satırı yazılamadı."_s);
        }
        tx.commit();
        return son - s.sayi;
    } catch (const db::DbError& e) {
        throw numaraHatasi(kodAdi, e);
    }
}

QString OtoKod::goster(const QString& kodAdi, const QString& yil)
{
    Satir s;
    // Matches what the first taking of the year would create, without making the row.
    if (!oku(kodAdi, yil, s))
        return fnk_OneSifirKoy(1, 6);
    // Here the count has not been raised yet, so equality already means that no number is left,
    // unlike the test after a taking.
    if (s.sayi >= kEnBuyukSayi)
        throw db::DbError(u"sayaç en büyük değerine ulaştı."_s);
    return s.metin + fnk_OneSifirKoy(s.sayi + 1, s.hane);
}

// Leaves satir untouched when there is no row. The column positions must follow the order in
// m_select. A NULL count reads as 0, in line with the COALESCE in the updates.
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
