// Deleting an invoice: the despatch notes billed into it are freed, then its lines' serials, its
// payments, posting row, lines and header are marked deleted, all stamped with one time and one
// user, in one transaction. Rows deleted before keep who deleted them and when.
#include "belge/fatura/FaturaSil.h"

#include "cari/CariHareketKurallari.h"
#include "cari/HareketSeriNolari.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/FonkKontrol.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Connection.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

TFaturaSilmeKancasi& fnk_FaturaSilmeKancasi()
{
    static TFaturaSilmeKancasi k;
    return k;
}

bool fnk_BelgeBasligiSil(int vFaturaID, int tur, const TBelgeSilmeOncesi& once, const QString& hata)
{
    QString oku = u"SELECT FATURAID, CARIID, EVRAKNO, EFATURA_AKTIF, EFATURA_ETTN, EFTR_DURUM_CODE, EFTR_DURUM_YAP "
                  "FROM "_s
        + AktifTabloOnEki + u"FaturaBASLIK WHERE FATURAID=?"_s;
    QVariantList okuParam { vFaturaID };
    if (tur > 0) {
        oku += u" AND HAREKETTURKODU=?"_s;
        okuParam << tur;
    }
    const SqlSonuc baslik = TFonkDB::fnk_ExecSQLf(oku, okuParam);
    if (!baslik.ok || baslik.isEmpty())
        return false;
    if (!fonkKontrol().fnk_BelgeSonucuBiliniyor(u"FATURAID"_s, vFaturaID))
        return false;
    // Asked before anything is locked: the user may take their time.
    if (baslik.value(0, u"EFATURA_AKTIF"_s).toBool()
        && !onayVerildi(Dialogs::fnk_MesajKutusu(
            u"DİKKAT Bu kayıt E-Fatura/Arşiv işlemi.\r Kaydını Silmek İstediğinize Emin misiniz? "_s,
            DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s })))
        return false;

    const QDateTime simdi = QDateTime::currentDateTime();
    const int kullanici = TfrmData::idOf(frmData().AKtifUser, u"KULLANICIID"_s);
    const QString har = AktifTabloOnEki + u"CARIHAREKET"_s;
    const QString sil = u" SET SILINDI=True, SILINDI_TARIHSAAT=?, SILINDI_USERID=? WHERE "_s;
    // Its payments, its posting row, its lines, its header. The posting row only: despatch lines
    // billed into the invoice carry its id in BAGLI_FATURAID too and belong to their note.
    const QString adimlar[] = {
        u"UPDATE "_s + har + sil + u"BAGLI_ODENENFATURAID>0 AND BAGLI_ODENENFATURAID=? AND SILINDI<>True"_s,
        u"UPDATE "_s + har + sil + u"BAGLI_FATURAID>0 AND BAGLI_FATURAID=? AND +HAREKETTURKODU="_s
            + QString::number(hareket::tur::FaturaIsleme) + u" AND SILINDI<>True"_s,
        u"UPDATE "_s + har + sil + u"FATURAID>0 AND FATURAID=? AND SILINDI<>True"_s,
        u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK"_s + sil + u"FATURAID>0 AND FATURAID=? AND SILINDI<>True"_s,
    };
    return fnk_TekIslemde(
        [&] {
            db::Connection* c = frmData().Bagla_AdoMainConnect();
            const std::function<void()> sonra = once ? once(*c) : nullptr;
            // The lines' cards: their balance cache and limit watch follow the deletion.
            fnk_StokKartlariniKuyrugaKoy(u"FATURAID>0 AND FATURAID=?"_s, { vFaturaID });
            // The serials its lines sold or bought are free again (a billed despatch note's lines,
            // released above, keep theirs).
            if (fnk_SeriNolariSilindiIsaretle(u"FATURAID>0 AND FATURAID=?"_s, { vFaturaID }, simdi, kullanici) < 0)
                return false;
            for (const QString& a : adimlar)
                c->exec(TFonkDB::fnk_SQL_Suz(a), { simdi, kullanici, vFaturaID });
            if (sonra)
                sonra();
            return true;
        },
        hata);
}

bool fnk_FaturaSIL(int vFaturaID)
{
    return fnk_BelgeBasligiSil(
        vFaturaID, 0,
        [vFaturaID](db::Connection& c) {
            const TFaturaSilmeKancasi& kanca = fnk_FaturaSilmeKancasi();
            std::function<void()> sonra = kanca ? kanca(vFaturaID, {}) : nullptr;
            // The billed despatch notes and their lines return to un-invoiced; the lines stay live
            // and no longer carry the invoice, so the marking passes them by.
            c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + AktifTabloOnEki
                       + u"IRSALIYEBASLIK SET FATURALANDI=False, BAGLI_FATURAID=0 "
                         "WHERE BAGLI_FATURAID<>0 AND BAGLI_FATURAID=?"_s),
                { vFaturaID });
            c.exec(TFonkDB::fnk_SQL_Suz(u"UPDATE "_s + AktifTabloOnEki
                       + u"CARIHAREKET SET FATURALANDI=False, BAGLI_FATURAID=0, FATURAID=0 "
                         "WHERE FATURAID<>0 AND FATURAID=? AND +HAREKETTURKODU=3 AND +IRSALIYEID<>0"_s),
                { vFaturaID });
            return sonra;
        },
        u"Fatura silinemedi; hiçbir kayıt değiştirilmedi."_s);
}
