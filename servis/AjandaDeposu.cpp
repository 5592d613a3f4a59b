/*
 * Reads and writes the agenda rows of one kind. A save, move or delete enters birIslemde, which
 * runs the base class's step in one transaction. While it runs, satirOku remembers each row's
 * stored values in m_okunan, and uygula compares the new values with them to write just the
 * changed columns. The SQL texts are kept in m_yazim and rebuilt when the table or database kind
 * changes.
 */
#include "servis/AjandaDeposu.h"

#include "core/AjandaSatiri.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QRandomGenerator>

#include <exception>

using namespace Qt::Literals::StringLiterals;

AjandaDeposu::AjandaDeposu(QString tur)
    : m_tur(std::move(tur))
{
}

AjandaDeposu::Yazim& AjandaDeposu::yazim()
{
    const QString tablo = ajanda::fnk_AjandaTablosu();
    const QString anahtar = tablo + u'|' + DBConnInfo.Db_Type;
    // The key holds both the table name and the database kind, because the stored texts depend on
    // both. While it matches, the texts are reused without being translated again.
    if (m_yazim.anahtar == anahtar)
        return m_yazim;
    const QStringList& kolonlar = ajanda::fnk_YazilanKolonlar();
    const QStringList yerler(kolonlar.size(), u"?"_s);
    // Emptying the whole struct also drops the cached updates, which name the previous table.
    m_yazim = {};
    m_yazim.anahtar = anahtar;
    // The two extra placeholders stand last, so uygula must append the company id and then the
    // period id after the column values.
    m_yazim.ekle = TFonkDB::fnk_SQL_Suz(u"INSERT INTO "_s + tablo + u" ("_s + kolonlar.join(u',')
        + u",SIRKETID_TEXT,DONEMID_TEXT) VALUES ("_s + yerler.join(u',') + u",?,?)"_s);
    m_yazim.sil = TFonkDB::fnk_SQL_Suz(u"DELETE FROM "_s + tablo + u" WHERE AJANDAID=?"_s);
    m_yazim.degisenleriSil = TFonkDB::fnk_SQL_Suz(u"DELETE FROM "_s + tablo + u" WHERE PARENTID=? and TYPE=3"_s);
    return m_yazim;
}

// Bit i stands for column i, so 5 (bits 0 and 2) gives "SET" with the first and third column. The
// caller binds the values in that same rising order and the id last. The set must not be 0, which
// would leave SET empty; uygula skips that case.
const QString& AjandaDeposu::guncelleSql(quint32 kolonlar)
{
    Yazim& y = yazim();
    auto it = y.guncelle.find(kolonlar);
    if (it == y.guncelle.end()) {
        QStringList atamalar;
        const QStringList& adlar = ajanda::fnk_YazilanKolonlar();
        for (qsizetype i = 0; i < adlar.size(); ++i)
            if (kolonlar & (1u << i))
                atamalar << adlar[i] + u"=?"_s;
        it = y.guncelle.insert(kolonlar,
            TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + ajanda::fnk_AjandaTablosu() + u" SET "_s + atamalar.join(u',')
                + u" WHERE AJANDAID=?"_s));
    }
    return *it;
}

bool AjandaDeposu::satirOku(qint64 id, takvim::Olay& out, QString& hata)
{
    std::vector<takvim::Olay> satirlar;
    // The kind is part of the condition, so the id of a row of the other kind counts as not found.
    if (!ajanda::fnk_OlaylariOku(
            { ajanda::fnk_AjandaSecimi() + u" WHERE AJANDAID=? and AJANDA_TURKODU=?"_s, { id, m_tur } }, satirlar,
            nullptr, hata))
        return false;
    if (satirlar.empty()) {
        hata = u"Olay bulunamadı; silinmiş olabilir."_s;
        return false;
    }
    out = std::move(satirlar.front());
    // Values are remembered just inside a step, since outside a transaction they could be stale by
    // the time of a write.
    if (m_islemde)
        m_okunan.insert(id, ajanda::fnk_SatirDegerleri(out));
    return true;
}

takvim::Olay AjandaDeposu::yeniOlay(const QDateTime& bas, const QDateTime& bit)
{
    takvim::Olay o;
    o.baslangic = bas;
    // A start of 10:00 with an end of 09:00, 10:00 or no valid end gives 10:00 to 11:00.
    o.bitis = bit.isValid() && bit > bas ? bit : bas.addSecs(3600);
    o.gercekBaslangic = o.baslangic;
    o.gercekBitis = o.bitis;
    o.ozelAlanYaz(ajanda::kTurKodu, m_tur);
    o.ozelAlanYaz(ajanda::kSirketDonemEki, AktifTabloOnEki);
    return o;
}

bool AjandaDeposu::hatirlatmalar(const QDateTime& simdi, std::vector<takvim::Olay>& out, QString& hata)
{
    std::vector<takvim::Olay> satirlar;
    if (!ajanda::fnk_OlaylariOku(ajanda::fnk_HatirlatmaSorgusu(m_tur, simdi), satirlar, nullptr, hata))
        return false;
    // The query only narrows the rows; the event itself decides whether its reminder is on.
    // Matches are appended, so what the caller already has in the list stays.
    for (takvim::Olay& o : satirlar)
        if (o.hatirlatmaAcik())
            out.push_back(std::move(o));
    return true;
}

bool AjandaDeposu::birIslemde(QString& hata, const std::function<bool()>& adim)
{
    if (m_islemde)
        return adim(); // a step inside another one (a move saves): the outer transaction holds both
    // Set before the transaction starts, so that satirOku remembers the rows the step reads and a
    // nested step joins this one.
    m_islemde = true;
    const bool tamam = fnk_TekIslemde(adim);
    m_islemde = false;
    m_okunan.clear(); // another workstation may change the rows once the transaction ends
    // The transaction can fail without the step having left a text; the user still gets a reason
    // then.
    if (!tamam && hata.isEmpty())
        hata = u"Değişiklik kaydedilemedi."_s;
    return tamam;
}

bool AjandaDeposu::kaydet(takvim::Olay& olay, QString& hata)
{
    // The step works on the caller's event directly, so a failed one gets its earlier state back,
    // including the id.
    const takvim::Olay onceki = olay;
    if (birIslemde(hata, [&] { return SatirDeposu::kaydet(olay, hata); }))
        return true;
    olay = onceki;
    return false;
}

bool AjandaDeposu::tasi(const takvim::Olay& gorunen, const QDateTime& bas, const QDateTime& bit, QString& hata)
{
    return birIslemde(hata, [&] { return SatirDeposu::tasi(gorunen, bas, bit, hata); });
}

bool AjandaDeposu::sil(const takvim::Olay& gorunen, bool seri, QString& hata)
{
    return birIslemde(hata, [&] { return SatirDeposu::sil(gorunen, seri, hata); });
}

bool AjandaDeposu::satirlariOku(
    const QDateTime& bas, const QDateTime& bit, std::vector<takvim::Olay>& out, QString& hata)
{
    return ajanda::fnk_AralikOku(ajanda::fnk_AralikSorgulari({ m_tur }, bas, bit), out, nullptr, hata);
}

bool AjandaDeposu::degisenTekrarlariOku(qint64 desenId, std::vector<takvim::Olay>& out, QString& hata)
{
    // TYPE=3 with the pattern's id as PARENTID marks a changed occurrence, the same condition by
    // which yazim's degisenleriSil removes them.
    return ajanda::fnk_OlaylariOku(
        { ajanda::fnk_AjandaSecimi() + u" WHERE PARENTID=? and AJANDA_TURKODU=? and TYPE=3"_s, { desenId, m_tur } },
        out, nullptr, hata);
}

// Must run before the values are taken from the event, or the row would be written with the old
// ones. An edited row takes the session's prefix too, whatever prefix it had. bounded gives 0 to
// 999999, hence the 1 added.
void AjandaDeposu::yazilacakHazirla(takvim::Olay& o) const
{
    o.ozelAlanYaz(ajanda::kTurKodu, m_tur);
    o.ozelAlanYaz(ajanda::kSirketDonemEki, AktifTabloOnEki);
    o.ozelAlanYaz(ajanda::kRandomId, QRandomGenerator::global()->bounded(1000000) + 1);
}

bool AjandaDeposu::uygula(takvim::Degisiklik& d, QString& hata)
{
    // Kept because the loop below changes the events: it sets their fields and gives new ones
    // their ids.
    const std::vector<takvim::Olay> onceki = d.yazilacak;
    QString neden;
    const bool tamam = fnk_TekIslemde([&] {
        try {
            db::Connection& c = frmData().fnk_AnaBaglanti();
            const Yazim& y = yazim();
            for (qint64 id : d.silinecek) {
                // The changed occurrences go first, then the row itself; for an event without any,
                // the first statement simply matches nothing.
                c.exec(y.degisenleriSil, { id });
                c.exec(y.sil, { id });
            }
            for (takvim::Olay& o : d.yazilacak) {
                yazilacakHazirla(o);
                QVariantList degerler = ajanda::fnk_YazilanDegerler(o);
                // An id of 0 means a row not stored yet. It is inserted and takes the id the
                // database gave it.
                if (o.id == 0) {
                    degerler << DBConnInfo.tabloAdi_SirketId << DBConnInfo.tabloAdi_DonemId;
                    c.exec(y.ekle, degerler);
                    o.id = c.lastInsertId();
                    continue;
                }
                const auto okunan = m_okunan.constFind(o.id);
                quint32 kolonlar = 0;
                QVariantList yazilan;
                // With stored values A, B, C and new ones A, X, C, only i=1 differs: kolonlar
                // becomes 2 and yazilan holds X. A row that was not remembered has all its columns
                // written. The set has 32 bits, so the column list may not grow beyond 32.
                for (qsizetype i = 0; i < degerler.size(); ++i)
                    if (okunan == m_okunan.cend() || (*okunan)[i] != degerler[i]) {
                        kolonlar |= 1u << i;
                        yazilan << degerler[i];
                    }
                if (kolonlar == 0)
                    continue; // read in this transaction, nothing to write
                yazilan << o.id;
                // An update that hits no row means the event is gone, and the whole step fails
                // rather than losing the change silently.
                if (c.exec(guncelleSql(kolonlar), yazilan) == 0)
                    throw db::DbError(u"Olay bulunamadı; silinmiş olabilir."_s);
                // A second write of the row in the same transaction must compare with what was
                // just written.
                if (okunan != m_okunan.cend())
                    m_okunan.insert(o.id, degerler);
            }
            return true;
        } catch (const std::exception& e) {
            neden = QString::fromUtf8(e.what());
            return false;
        }
    });
    if (!tamam) {
        d.yazilacak = onceki;
        // The remembered values may include writes that did not last; comparing with them later
        // would skip columns that still need writing.
        m_okunan.clear();
        hata = neden.isEmpty() ? u"Değişiklik kaydedilemedi."_s : neden;
    }
    return tamam;
}
