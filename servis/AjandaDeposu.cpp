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

const AjandaDeposu::Yazim& AjandaDeposu::yazim()
{
    const QString tablo = ajanda::fnk_AjandaTablosu();
    const QString anahtar = tablo + u'|' + DBConnInfo.Db_Type;
    if (m_yazim.anahtar == anahtar)
        return m_yazim;
    const QStringList& kolonlar = ajanda::fnk_YazilanKolonlar();
    QStringList yerler, atamalar;
    for (const QString& k : kolonlar) {
        yerler << u"?"_s;
        atamalar << k + u"=?"_s;
    }
    m_yazim.anahtar = anahtar;
    m_yazim.ekle = TFonkDB::fnk_SQL_Suz(u"INSERT INTO "_s + tablo + u" ("_s + kolonlar.join(u',')
        + u",SIRKETID_TEXT,DONEMID_TEXT) VALUES ("_s + yerler.join(u',') + u",?,?)"_s);
    m_yazim.guncelle
        = TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + tablo + u" SET "_s + atamalar.join(u',') + u" WHERE AJANDAID=?"_s);
    m_yazim.sil = TFonkDB::fnk_SQL_Suz(u"DELETE FROM "_s + tablo + u" WHERE AJANDAID=?"_s);
    m_yazim.degisenleriSil = TFonkDB::fnk_SQL_Suz(u"DELETE FROM "_s + tablo + u" WHERE PARENTID=? and TYPE=3"_s);
    return m_yazim;
}

bool AjandaDeposu::satirOku(qint64 id, takvim::Olay& out, QString& hata)
{
    std::vector<takvim::Olay> satirlar;
    if (!ajanda::fnk_OlaylariOku(
            { ajanda::fnk_AjandaSecimi() + u" WHERE AJANDAID=? and AJANDA_TURKODU=?"_s, { id, m_tur } }, satirlar,
            nullptr, hata))
        return false;
    if (satirlar.empty()) {
        hata = u"Olay bulunamadı; silinmiş olabilir."_s;
        return false;
    }
    out = std::move(satirlar.front());
    return true;
}

takvim::Olay AjandaDeposu::yeniOlay(const QDateTime& bas, const QDateTime& bit)
{
    takvim::Olay o;
    o.baslangic = bas;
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
    if (!ajanda::fnk_OlaylariOku(
            { ajanda::fnk_AjandaSecimi() + u" WHERE AJANDA_TURKODU=? and TAMAMLANDI=False and REMINDERDATE <= ?"_s,
                { m_tur, simdi } },
            satirlar, nullptr, hata))
        return false;
    for (takvim::Olay& o : satirlar)
        if (o.hatirlatmaAcik())
            out.push_back(std::move(o));
    return true;
}

bool AjandaDeposu::satirlariOku(
    const QDateTime& bas, const QDateTime& bit, std::vector<takvim::Olay>& out, QString& hata)
{
    return ajanda::fnk_AralikOku(ajanda::fnk_AralikSorgulari({ m_tur }, bas, bit), out, nullptr, hata);
}

bool AjandaDeposu::degisenTekrarlariOku(qint64 desenId, std::vector<takvim::Olay>& out, QString& hata)
{
    return ajanda::fnk_OlaylariOku(
        { ajanda::fnk_AjandaSecimi() + u" WHERE PARENTID=? and AJANDA_TURKODU=? and TYPE=3"_s, { desenId, m_tur } },
        out, nullptr, hata);
}

void AjandaDeposu::yazilacakHazirla(takvim::Olay& o) const
{
    o.ozelAlanYaz(ajanda::kTurKodu, m_tur);
    o.ozelAlanYaz(ajanda::kSirketDonemEki, AktifTabloOnEki);
    o.ozelAlanYaz(ajanda::kRandomId, QRandomGenerator::global()->bounded(1000000) + 1);
}

bool AjandaDeposu::uygula(takvim::Degisiklik& d, QString& hata)
{
    const std::vector<takvim::Olay> onceki = d.yazilacak;
    QString neden;
    const bool tamam = fnk_TekIslemde([&] {
        try {
            db::Connection& c = frmData().fnk_AnaBaglanti();
            const Yazim& y = yazim();
            for (qint64 id : d.silinecek) {
                c.exec(y.degisenleriSil, { id });
                c.exec(y.sil, { id });
            }
            for (takvim::Olay& o : d.yazilacak) {
                yazilacakHazirla(o);
                QVariantList degerler = ajanda::fnk_YazilanDegerler(o);
                if (o.id == 0) {
                    degerler << DBConnInfo.tabloAdi_SirketId << DBConnInfo.tabloAdi_DonemId;
                    c.exec(y.ekle, degerler);
                    o.id = c.lastInsertId();
                } else {
                    degerler << o.id;
                    if (c.exec(y.guncelle, degerler) == 0)
                        throw db::DbError(u"Olay bulunamadı; silinmiş olabilir."_s);
                }
            }
            return true;
        } catch (const std::exception& e) {
            neden = QString::fromUtf8(e.what());
            return false;
        }
    });
    if (!tamam) {
        d.yazilacak = onceki;
        hata = neden.isEmpty() ? u"Değişiklik kaydedilemedi."_s : neden;
    }
    return tamam;
}
