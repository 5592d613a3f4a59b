// The invoice's e-document tab: the lock of a sent document, the status update stored at once
// (or nothing when the service gives no status) and a new ETTN.
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "tests/belge/FaturaBaslikTestSupport.h"

namespace {

class FaturaEDurum : public FaturaBaslikDbTest {
protected:
    static QStringList durumSutunlari(int id)
    {
        return queryRows(conn(),
            u"SELECT EFTR_DURUM_CODE, EFTR_DURUM_YAP, EFTR_DURUMACIKLAMA, UNVAN FROM "_s + baslikTablosu()
                + u" WHERE FATURAID=?"_s,
            { id });
    }
    // The service answers `durum` for every document; the mapping gives `yap` and `aciklama`.
    static void servis(const QString& durum, const QString& yap, const QString& aciklama, QString* sorulanUuid = nullptr)
    {
        EDonusumGirisleri().fnkFaturaStatu = [=](const QString& no, const QString& uuid) {
            EXPECT_TRUE(no.isEmpty());
            if (sorulanUuid)
                *sorulanUuid = uuid;
            ttFaturaStatus s;
            s.tt_Error = false;
            s.tt_STATUS = durum;
            s.tt_UUID = uuid;
            return s;
        };
        EDonusumGirisleri().fnk_EFaturaDurumTXT = [=](const QString& kod) {
            return kod == durum ? ttStatuText { kod, yap, aciklama }
                                : ttStatuText { kod, u"BILINMIYOR"_s, u"Durum Bulunamadı!"_s };
        };
    }
};

TEST_F(FaturaEDurum, OnlyASentDocumentWithAFinalStatusIsLocked)
{
    const struct {
        bool aktif;
        const char16_t* yap;
        bool kilitli;
    } durumlar[] = { { true, u"TAMAM", true }, { true, u"BEKLE", true }, { true, u"TASLAK", false },
        { true, u"RESEND", false }, { true, u"BILINMIYOR", false }, { true, u"", false }, { false, u"TAMAM", false } };
    for (const auto& d : durumlar) {
        const int id = faturaEkle({ { u"EFATURA_AKTIF"_s, d.aktif }, { u"EFTR_DURUM_YAP"_s, QString::fromUtf16(d.yap) } });
        db::Dataset b;
        fnk_FaturaBaslikAc(b, id);
        EXPECT_EQ(fnk_FaturaKilitli(b), d.kilitli) << d.aktif << QString::fromUtf16(d.yap).toStdString();
    }
}

// A send of unknown outcome is settled by the e-document status update (which stores the flag and
// number with the status), not by writing a status alone over the mark.
TEST_F(FaturaEDurum, AnUnknownSendOutcomeGoesToTheEDocumentStatusUpdate)
{
    const QString ettn = u"0A1B2C3D-1111-2222-3333-444455556666"_s;
    const int id = faturaEkle({ { u"EFATURA_ETTN"_s, ettn }, { u"EFTR_DURUM_CODE"_s, kEBelgeSonucBilinmiyor },
        { u"EFTR_DURUM_YAP"_s, u"BILINMIYOR"_s } });
    servis(u"SUCCEED"_s, u"TAMAM"_s, u"Alıcı'ya ulaştı"_s);
    QStringList guncellenen;
    EDonusumGirisleri().fnk_eDurumUpdate = [&](const QString& e) { guncellenen << e; };
    const QStringList once = durumSutunlari(id);
    db::Dataset b;
    fnk_FaturaBaslikAc(b, id);
    EXPECT_TRUE(fnk_FaturaEDurumGuncelle(b));
    EXPECT_EQ(guncellenen, QStringList { ettn });
    EXPECT_EQ(durumSutunlari(id), once);
}

TEST_F(FaturaEDurum, NoStatusFromTheServiceLeavesTheColumns)
{
    const int id = faturaEkle({ { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, u"0A1B2C3D-1111-2222-3333-444455556666"_s },
        { u"EFTR_DURUM_CODE"_s, u"NEWSEND"_s }, { u"EFTR_DURUM_YAP"_s, u"TASLAK"_s } });
    const QStringList once = durumSutunlari(id);
    db::Dataset b;
    fnk_FaturaBaslikAc(b, id);
    // The placeholder of a missing service, then a service that knows no status of the document.
    EXPECT_FALSE(fnk_FaturaEDurumGuncelle(b));
    servis(u""_s, u"BILINMIYOR"_s, u"Durum Bulunamadı!"_s);
    EXPECT_FALSE(fnk_FaturaEDurumGuncelle(b));
    EXPECT_EQ(durumSutunlari(id), once);
    EXPECT_EQ(b.state(), db::RowSet::State::Browse);
}

TEST_F(FaturaEDurum, AFetchedStatusIsStoredAtOnceAndLocks)
{
    const QString ettn = u"0A1B2C3D-1111-2222-3333-444455556666"_s;
    const int id = faturaEkle({ { u"EFATURA_AKTIF"_s, 1 }, { u"EFATURA_ETTN"_s, ettn }, { u"UNVAN"_s, u"Deniz"_s },
        { u"EFTR_DURUM_YAP"_s, u"TASLAK"_s } });
    QString sorulan;
    servis(u"SUCCEED"_s, u"TAMAM"_s, u"Alıcı'ya ulaştı"_s, &sorulan);
    db::Dataset b;
    fnk_FaturaBaslikAc(b, id);
    ASSERT_FALSE(fnk_FaturaKilitli(b));
    ASSERT_TRUE(fnk_FaturaEDurumGuncelle(b));
    EXPECT_EQ(sorulan, ettn);
    EXPECT_EQ(durumSutunlari(id), QStringList { u"SUCCEED|TAMAM|Alıcı'ya ulaştı|Deniz"_s });
    EXPECT_EQ(b.state(), db::RowSet::State::Browse);
    EXPECT_TRUE(fnk_FaturaKilitli(b));

    // With other edits pending, the status is stored and the edits wait for the save.
    conn().exec(u"UPDATE "_s + baslikTablosu() + u" SET EFTR_DURUM_YAP='TASLAK' WHERE FATURAID=?"_s, { id });
    fnk_FaturaBaslikAc(b, id);
    b.edit();
    b.fieldByName(u"UNVAN"_s)->setValue(u"Deniz Gıda"_s);
    ASSERT_TRUE(fnk_FaturaEDurumGuncelle(b));
    EXPECT_EQ(durumSutunlari(id), QStringList { u"SUCCEED|TAMAM|Alıcı'ya ulaştı|Deniz"_s });
    EXPECT_EQ(b.state(), db::RowSet::State::Edit);
    EXPECT_EQ(metin(b, u"UNVAN"_s), u"Deniz Gıda"_s);
    EXPECT_EQ(metin(b, u"EFTR_DURUM_YAP"_s), u"TAMAM"_s);
}

// A new ETTN makes a new document: a draft the integrator holds stays with the old ETTN, and the
// invoice is not sent under the new one.
TEST_F(FaturaEDurum, ChangingTheEttnStoresANewIdentifierWithoutBracesAsANewDocument)
{
    const QString eski = u"0A1B2C3D-1111-2222-3333-444455556666"_s;
    const int id = faturaEkle({ { u"CARIID"_s, cariEkle(u"Deniz"_s) }, { u"EFATURA_ETTN"_s, eski },
        { u"EFATURA_AKTIF"_s, 1 }, { u"EFTR_DURUM_CODE"_s, u"LOAD-SUCCEED"_s }, { u"EFTR_DURUM_YAP"_s, u"TASLAK"_s },
        { u"EFTR_DURUMACIKLAMA"_s, u"Taslak"_s } });
    db::Dataset b;
    fnk_FaturaBaslikAc(b, id);
    Dialogs::ScriptedAnswers s;
    ASSERT_TRUE(fnk_FaturaEttnDegistir(b));
    const QString yeni = baslikDegeri(id, u"EFATURA_ETTN"_s).toString();
    EXPECT_EQ(yeni.size(), 36);
    EXPECT_NE(yeni, eski);
    EXPECT_FALSE(yeni.contains(u'{') || yeni.contains(u'}'));
    EXPECT_EQ(metin(b, u"EFATURA_ETTN"_s), yeni);
    EXPECT_EQ(baslikDegeri(id, u"EFATURA_AKTIF"_s).toInt(), 0);
    for (const QString& k : { u"EFTR_DURUM_CODE"_s, u"EFTR_DURUM_YAP"_s, u"EFTR_DURUMACIKLAMA"_s })
        EXPECT_EQ(baslikDegeri(id, k).toString(), QString()) << k.toStdString();
    EXPECT_TRUE(s.texts().isEmpty());
}

} // namespace
