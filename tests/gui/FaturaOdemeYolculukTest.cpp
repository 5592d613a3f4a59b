// The invoice payment dialog on the display: opened from the invoice list's entry, the proposed
// amount is typed over, "KAYDET" stores the collection and closes the dialog.
#include "belge/BelgeEkranlari.h"
#include "belge/fatura/FaturaOdemeU.h"
#include "cari/HareketEditorleri.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/gui/GuiSupport.h"

#include <QPushButton>

namespace {

using gui::c;

class FaturaOdemeYolculuk : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        fnk_BelgeEkranlariniKaydet(EkranKaydi());
    }
    void TearDown() override
    {
        for (db::Dataset* d : { &frmFaturaODE().adoFatura, &frmFaturaODE().adoOdeme, &frmFaturaODE().adoOdenen,
                 &frmFaturaODE().adoOncekiOdemeler, &frmFaturaODE().adoKasaBanka })
            d->close();
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        CariDbTest::TearDown();
    }

private:
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
};

TEST_F(FaturaOdemeYolculuk, TheTypedAmountIsStoredByKaydet)
{
    const int kasa = satirEkle(AktifTabloOnEki + u"KASABANKATANIM"_s,
        { { u"KASABANKAADI"_s, u"Merkez Kasa"_s }, { u"KASABANKATURU"_s, 1 }, { u"SILINDI"_s, false } });
    const int fatura = satirEkle(AktifTabloOnEki + u"FaturaBASLIK"_s,
        { { u"EVRAKNO"_s, u"FT-2026-7"_s }, { u"HAREKETTURKODU"_s, 2 }, { u"ISLEMKODU"_s, 0 }, { u"CARIID"_s, 1 },
            { u"PARABIRIMID"_s, u"TRY"_s }, { u"CALC_NETTUTAR"_s, 1000.0 } });
    bool kapandi = false;
    gui::modalda([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), u"frmFaturaODE"_s);
        gui::kutuyaYaz(c<QWidget>(d, "edtTutar"), u"250"_s);
        gui::tikla(c<QPushButton>(d, "btnKaydet"));
        kapandi = !d.isVisible();
    });
    Dialogs::ScriptedAnswers cevap;
    HareketEditorleri().frmFaturaODE(fatura, 0, faitYeniEkle);
    EXPECT_TRUE(kapandi);
    EXPECT_TRUE(cevap.texts().isEmpty()) << cevap.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(queryRows(conn(),
                  u"SELECT TUTAR, ALACAK, KASABANKAID, ACIKLAMA FROM "_s + tablo() + u" WHERE BAGLI_ODENENFATURAID=?"_s,
                  { fatura }),
        QStringList { u"250|250|%1|FT-2026-7 NOLU FATURA ÖDEMESİ"_s.arg(kasa) });
}

} // namespace
