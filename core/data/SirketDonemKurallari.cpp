/*
 * Prepares the e-document connection of a company and applies the rules for its periods. The
 * connection part reads a company row, fills the shared EFtrConnInfo and EIrsConnInfo from it and
 * then logs in, so the settings are in place before the login call. The period part works on the
 * SIRKETDONEM table through the shared connection, which must be open. Adding a period goes in a
 * fixed order, first the row, then its tables, because the table prefix contains the new row's id.
 */
#include "core/data/SirketDonemKurallari.h"

#include "core/EDonusumOturum.h"
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/data/DbKurulum.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"

#include <QDate>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

db::Connection& baglanti()
{
    if (!DBConnInfo.AdoConn)
        throw db::DbError(u"Veritabanı bağlantısı yok."_s);
    return *DBConnInfo.AdoConn;
}

// A column the row does not carry reads as empty text, and in alanMantik as false, so reading
// settings does not depend on the row having them all.
QString alanMetni(const db::RowSet& r, const QString& ad)
{
    const db::Field* f = r.findField(ad);
    return f ? f->asString() : QString();
}

bool alanMantik(const db::RowSet& r, const QString& ad)
{
    const db::Field* f = r.findField(ad);
    return f && f->asBoolean();
}

} // namespace

EDonusumAdresleri fnk_EDonusumTestAdresleri()
{
    QString kok = fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"EDonusumTest"_s, u"Adres"_s, QString(), 0, false, false)
                      .toString()
                      .trimmed();
    if (kok.isEmpty())
        return {}; // no integrator's address is built in
    // The base address may be typed with or without its final slash; both give the same four
    // addresses.
    if (!kok.endsWith(u'/'))
        kok += u'/';
    const QString fatura = kok + u"EFaturaEDM21ea/EFaturaEDM.svc"_s;
    const QString irsaliye = kok + u"EFaturaEDM21ea/EIrsaliyeEDM.svc"_s;
    return { fatura + u"?singleWsdl"_s, fatura, irsaliye + u"?singleWsdl"_s, irsaliye };
}

void fnk_BosServisAdresleriniDoldur(db::RowSet& sirket)
{
    const EDonusumAdresleri a = fnk_EDonusumTestAdresleri();
    const std::pair<const char16_t*, const QString*> alanlar[] = {
        { u"EFTR_DEFWSDL", &a.eftrWsdl },
        { u"EFTR_DEFURL", &a.eftrUrl },
        { u"EIRS_DEFWSDL", &a.eirsWsdl },
        { u"EIRS_DEFURL", &a.eirsUrl },
    };
    for (const auto& [ad, deger] : alanlar) {
        // The field is used without a test, unlike in alanMetni, so the row must carry all four
        // address columns.
        db::Field* f = sirket.fieldByName(QString::fromUtf16(ad));
        if (f->asString().trimmed().isEmpty() && !deger->isEmpty())
            f->setValue(*deger);
    }
}

void fnk_EDonusumBaglantisiniAyarla(const db::RowSet& sirket)
{
    EFtrConnInfo.cnn_defWSDL = alanMetni(sirket, u"EFTR_DEFWSDL"_s).trimmed();
    EFtrConnInfo.cnn_defURL = alanMetni(sirket, u"EFTR_DEFURL"_s).trimmed();
    EFtrConnInfo.cnn_UseWSDL = alanMantik(sirket, u"EFTR_USEWDSL"_s);
    EIrsConnInfo.cnn_defWSDL = alanMetni(sirket, u"EIRS_DEFWSDL"_s).trimmed();
    EIrsConnInfo.cnn_defURL = alanMetni(sirket, u"EIRS_DEFURL"_s).trimmed();
    EIrsConnInfo.cnn_UseWSDL = alanMantik(sirket, u"EIRS_USEWDSL"_s);
}

QString fnk_EFaturaBaglan(const db::RowSet& sirket)
{
    // The settings are taken over even when E_FATURA is off and no login follows.
    fnk_EDonusumBaglantisiniAyarla(sirket);
    if (!alanMantik(sirket, u"E_FATURA"_s))
        return u"Bu şirket için E-Fatura kullanımı etkin değil."_s;
    const ttLoginInfo g = EDonusumOturumGirisleri().fnkEDM_UserBagla(
        alanMetni(sirket, u"E_FATURA_USERNAME"_s), alanMetni(sirket, u"E_FATURA_SIFRE"_s));
    if (g.lgn_Error)
        return u"E-Dönüşüm Bağlantı Hatası \r"_s + g.lgn_ErrorMsg;
    return u"E-Dönüşüm Bağlandı :"_s + g.lgn_userSession + u"\r"_s;
}

QString fnk_EFaturaKontorMesaji()
{
    const tteKontor k = EDonusumOturumGirisleri().fnkEDM_KontorHesapla();
    if (k.tt_Error)
        return u"e-Fatura Kontör Durumu Alınamadı \r"_s + k.tt_ErrorMsg;
    return u"e-Fatura Kalan Kontör : "_s + QString::number(k.tt_kontorSayisi);
}

bool fnk_DonemAdiUygun(const QString& ad)
{
    // "2024" passes, while " 24 " is cut to two characters and refused.
    return ad.trimmed().size() >= 3;
}

DonemSilKarari fnk_DonemSilinebilir(int sirketId, int donemId)
{
    // Tested before the count, so the period in use is reported as such even when it is also the
    // only one.
    if (QString::number(sirketId) == DBConnInfo.tabloAdi_SirketId
        && QString::number(donemId) == DBConnInfo.tabloAdi_DonemId)
        return DonemSilKarari::GirisYapilanDonem;
    auto st = baglanti().query(
        u"SELECT COUNT(*) FROM "_s + SistemTabloOnEki + u"SIRKETDONEM WHERE SILINDI=0 AND BAGLISIRKETID=?"_s,
        { sirketId });
    // The count includes the period to be deleted, so 1 means that none would be left.
    const int adet = st->next() ? st->value(0).toInt() : 0;
    return adet <= 1 ? DonemSilKarari::TekDonem : DonemSilKarari::Silinebilir;
}

QString fnk_YeniDonemAdi(int sirketId)
{
    // Deleted periods add their names here but do not raise the largest year. With 2023 and 2024
    // live and 2025 deleted, the largest year is 2024, the first candidate 2025 is in use, and the
    // result is "2026".
    QSet<QString> kullanilan;
    int enBuyukYil = 0;
    auto st = baglanti().query(
        u"SELECT DONEMKODU, SILINDI FROM "_s + SistemTabloOnEki + u"SIRKETDONEM WHERE BAGLISIRKETID=?"_s, { sirketId });
    while (st->next()) {
        const QString ad = st->value(0).toString().trimmed();
        kullanilan.insert(ad);
        bool sayi = false;
        const int yil = ad.toInt(&sayi);
        if (sayi && !st->value(1).toBool() && yil >= 1900 && yil <= 9999)
            enBuyukYil = qMax(enBuyukYil, yil);
    }
    int yil = enBuyukYil > 0 ? enBuyukYil + 1 : QDate::currentDate().year();
    while (kullanilan.contains(QString::number(yil)))
        ++yil;
    return QString::number(yil);
}

int fnk_YeniDonemEkle(int sirketId, const QString& donemAdi)
{
    db::Connection& c = baglanti();
    const QString tablo = SistemTabloOnEki + u"SIRKETDONEM"_s;
    int donemId = 0;
    {
        // The row is committed in its own short transaction before the schema engine starts, so a
        // later failure cannot roll it back and geriAl has to delete it.
        db::Transaction tx(c);
        c.exec(u"INSERT INTO "_s + tablo + u" (BAGLISIRKETID, DONEMKODU, VARSAYILAN, SILINDI) VALUES (?, ?, 0, 0)"_s,
            { sirketId, donemAdi });
        donemId = int(c.lastInsertId());
        tx.commit();
    }
    const auto geriAl = [&] { c.exec(u"DELETE FROM "_s + tablo + u" WHERE DONEMID=?"_s, { donemId }); };

    QStringList hatalar;
    try {
        TfrmDBaseCreate motor;
        // The engine also reports faults through this event without throwing, so the messages are
        // collected here and tested after CreateTable, next to the catch for exceptions.
        motor.OnThreadEvent = [&](const resultData_TTFrmDbase& r) {
            if (r.vKodu == u"ERROR"_s)
                hatalar << r.vAciklama;
        };
        DbKurulum::fnk_MotoruBaslat(motor, DBConnInfo, DBConnInfo.dbFileName);
        motor.CreateTable(false, fnk_SirketDonemOnEki(DBConnInfo.tabloAdi_Main, sirketId, donemId));
    } catch (const std::exception&) {
        geriAl();
        throw;
    }
    if (!hatalar.isEmpty()) {
        geriAl();
        throw db::DbError(u"Dönem tabloları oluşturulamadı:\r"_s + hatalar.join(u"\r"_s));
    }
    c.forgetSchema();
    return donemId;
}
