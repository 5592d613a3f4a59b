#include "stok/StokBakiyeOnbellek.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/ui/SaltOkuma.h"
#include "platform/ui/ErrorReport.h"
#include "stok/StokBakiye.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

QString fnk_StokLimitAciklamasi(double kalan, bool limitBelirle, double enAzMiktar, double enCokMiktar)
{
    // A float residue of the sums (10 - 1e-15) is no remainder of its own.
    const double k = fnk_KalanStokMiktari(kalan, 0);
    QString metin;
    if (k == 0)
        metin = u"* Stok Miktarınız Sıfıra düştü \r"_s;
    else if (k < 0)
        metin = u"* Stok Eksi Kalan Veriyor \r"_s;
    if (limitBelirle) {
        if (k <= enAzMiktar)
            metin += u"* Stok olması gereken minimum limitten daha az \r"_s;
        if (k >= enCokMiktar)
            metin += u"* Stok olması gereken maximum limitten daha fazla \r"_s;
    }
    return metin;
}

std::optional<TStokBakiye> fnk_StokBakiyeGuncelle(int stokId)
{
    // The card's id bound: the STOKID index finds its rows among the whole journal. The card's
    // limits come with the sums, so the limit check needs no second read.
    const SqlSonuc toplam = TFonkDB::fnk_ExecSQLf(u"Select tblMAIN.STOKADI, tblMAIN.STOKBIRIM, "_s
            + u"tblMAIN.STOKLIMITBELIRLE, tblMAIN.LIMIT_MAXSTOKMIKTAR, tblMAIN.LIMIT_MINSTOKMIKTAR, "_s
            + u"tblTOPLAM.HSB_GirStokMik, tblTOPLAM.HSB_CikStokMik from ("_s
            + fnk_StokBakiyeToplamSorgusu(TStokBakiyeOnAyar::OnbellekVeEksiKontrol) + u") tblTOPLAM, "_s
            + AktifTabloOnEki + u"STOKKART tblMAIN Where tblMAIN.StokID=?"_s,
        { stokId, stokId });
    if (!toplam.ok)
        return std::nullopt;
    TStokBakiye b;
    if (toplam.isEmpty())
        return b; // no such card: nothing to write or to warn of
    auto deger = [&toplam](const QString& kolon) { return toplam.value(0, kolon); };
    b.kartVar = true;
    b.girStokMik = deger(u"HSB_GirStokMik"_s).toDouble();
    b.cikStokMik = deger(u"HSB_CikStokMik"_s).toDouble();
    b.kalanStokMik = fnk_KalanStokMiktari(b.girStokMik, b.cikStokMik);
    b.stokAdi = deger(u"STOKADI"_s).toString();
    b.stokBirim = deger(u"STOKBIRIM"_s).toString();
    b.limitBelirle = deger(u"STOKLIMITBELIRLE"_s).toInt() != 0;
    b.enAzMiktar = deger(u"LIMIT_MINSTOKMIKTAR"_s).toDouble();
    b.enCokMiktar = deger(u"LIMIT_MAXSTOKMIKTAR"_s).toDouble();
    if (!TFonkDB::fnk_ExecSQLx(u"Update "_s + AktifTabloOnEki
                + u"STOKKART Set BKY_GIRSTOKMIK=?, BKY_CIKSTOKMIK=?, BKY_KALANSTOKMIK=? Where StokID=?"_s,
            { b.girStokMik, b.cikStokMik, b.kalanStokMik, stokId }))
        return std::nullopt;
    return b;
}

std::optional<TStokLimitUyarisi> fnk_StokLimitKontrol(int stokId)
{
    const SqlSonuc kart = TFonkDB::fnk_ExecSQLf(u"Select Top 1 STOKID, STOKADI, STOKBIRIM, STOKLIMITBELIRLE, "_s
            + u"LIMIT_MAXSTOKMIKTAR, LIMIT_MINSTOKMIKTAR, BKY_KALANSTOKMIK "_s + u" from "_s + AktifTabloOnEki
            + u"STOKKART "_s + u"Where StokID=? "_s,
        { stokId });
    if (!kart.ok || kart.isEmpty())
        return std::nullopt;
    auto deger = [&kart](const QString& kolon) { return kart.value(0, kolon); };
    TStokLimitUyarisi u;
    u.stokId = stokId;
    u.stokAdi = deger(u"STOKADI"_s).toString();
    u.stokBirim = deger(u"STOKBIRIM"_s).toString();
    u.kalanStokMik = deger(u"BKY_KALANSTOKMIK"_s).toDouble();
    u.aciklama = fnk_StokLimitAciklamasi(u.kalanStokMik, deger(u"STOKLIMITBELIRLE"_s).toInt() != 0,
        deger(u"LIMIT_MINSTOKMIKTAR"_s).toDouble(), deger(u"LIMIT_MAXSTOKMIKTAR"_s).toDouble());
    if (u.aciklama.isEmpty())
        return std::nullopt;
    return u;
}

TStokBakiyeOnbellek::TStokBakiyeOnbellek(QObject* parent)
    : QObject(parent)
{
    tmrUpdateStart.setObjectName(u"tmrUpdateStart"_s);
    tmrUpdateStart.setSingleShot(true);
    tmrUpdateStart.setTimerType(Qt::PreciseTimer); // a coarse one may tick a twentieth early
    tmrUpdateStart.setInterval(1000);
    connect(&tmrUpdateStart, &QTimer::timeout, this, &TStokBakiyeOnbellek::tmrUpdateStartTimer);
}

void TStokBakiyeOnbellek::baskaYerinKuyrugunuBirak()
{
    const db::Connection* ana = frmData().Bagla_AdoMainConnect();
    if (ana && m_baglanti.lock() == ana->lifetime().lock() && m_tabloOnEki == AktifTabloOnEki)
        return;
    m_kuyruk.clear();
    m_kuyruktakiler.clear();
    m_baglanti = ana ? ana->lifetime() : std::weak_ptr<const void>();
    m_tabloOnEki = AktifTabloOnEki;
}

void TStokBakiyeOnbellek::fnkAddStok_UpdateList(int myStokID, bool updateStart)
{
    baskaYerinKuyrugunuBirak();
    if (myStokID != 0 && !m_kuyruktakiler.contains(myStokID)) {
        m_kuyruk << myStokID;
        m_kuyruktakiler.insert(myStokID);
    }
    // A running timer is left alone: start() would push the first tick back with every post.
    if (updateStart && !tmrUpdateStart.isActive())
        tmrUpdateStart.start();
}

void TStokBakiyeOnbellek::tmrUpdateStartTimer()
{
    tmrUpdateStart.stop();
    if (m_calisiyor) {
        // Fired inside the warning's own loop: the running tick starts this one when it ends.
        m_tikBekliyor = true;
        return;
    }
    baskaYerinKuyrugunuBirak();
    m_calisiyor = true;
    m_tikBekliyor = false;
    const QList<int> isler = std::exchange(m_kuyruk, {});
    m_kuyruktakiler.clear();
    // The cache follows rows an open screen wrote, whatever screen shows when the timer fires.
    const TYazmaDenetimiDisi bakim;
    for (int stokId : isler) {
        try {
            fnkStokBakiye_Update(stokId);
        } catch (...) {
            // Never out of the event loop: the card is dropped, the others go on.
            ui::reportCurrentException();
        }
    }
    m_calisiyor = false;
    if (m_tikBekliyor && !m_kuyruk.isEmpty() && !tmrUpdateStart.isActive())
        tmrUpdateStart.start();
}

void TStokBakiyeOnbellek::fnkStokBakiye_Update(int stokId)
{
    if (stokId == 0)
        return;
    const std::optional<TStokBakiye> b = fnk_StokBakiyeGuncelle(stokId);
    if (!b || !b->kartVar)
        return;
    if (uyariSusturuldu && uyariSusturuldu())
        return;
    TStokLimitUyarisi u { stokId, b->stokAdi, b->stokBirim, b->kalanStokMik,
        fnk_StokLimitAciklamasi(b->kalanStokMik, b->limitBelirle, b->enAzMiktar, b->enCokMiktar) };
    if (!u.aciklama.isEmpty() && uyariGoster)
        uyariGoster(u);
}
