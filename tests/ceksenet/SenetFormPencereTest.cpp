// The paper editor's three forms driven through their commands, without showing them: the
// captions by form and state, the way back to the portfolio, the endorsement page that writes R
// with its counter row or nothing, the counter row's page and warning, and the router's way in.
#include "cari/HareketEditorleri.h"
#include "cari/HareketYonlendirici.h"
#include "ceksenet/CekSenetGiris.h"
#include "ceksenet/KagitEkleDuzeltU.h"
#include "core/ui/EkranKaydi.h"
#include "tests/ceksenet/CekSenetDbTest.h"

#include <QPushButton>

// Works the shared form instances through fnk_Hazirla, their click handlers, the entry table and
// the router, then reads back captions, pages, warnings and stored rows. A hook on each form takes
// the place of showing the window and notes which form was opened with which row. The forms and
// the two entry tables outlive a test, so SetUp saves and fills them and TearDown puts them back.
// A row must be prepared with fnk_Hazirla, directly or through an entry, before the commands act
// on it.
class SenetFormPencere : public CekSenetDbTest {
protected:
    int a = 0, b = 0;
    QStringList acilanlar; // the forms shown, by name and row

    void SetUp() override
    {
        CekSenetDbTest::SetUp();
        // The copies must be taken before fnk_KagitFormlariKaydet, which registers the forms, so
        // that TearDown can bring back the earlier entries.
        m_editorler = HareketEditorleri();
        m_girisler = CekSenetGirisleri();
        fnk_KagitFormlariKaydet(EkranKaydi());
        // The hook captures this fixture, while the forms live on after it; that is why TearDown
        // has to clear it.
        for (TfrmKagitEkleDuzelt* f : { &frmSenetEkleDuzelt(), &frmCekEkleDuzelt(), &frmSenetODE() })
            f->pencereGoster = [this](TfrmKagitEkleDuzelt& p) {
                // A paper not yet saved has id 0, so a new cheque is noted as "frmCekEkleDuzelt
                // 0".
                acilanlar << p.objectName() + u" "_s + QString::number(p.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger());
            };
        a = cariEkle(u"ALICI A.Ş."_s, { { u"ADRES1"_s, u"Atatürk Cad. 5"_s }, { u"SEHIR1"_s, u"İzmir"_s } });
        b = cariEkle(u"CİRO ALAN LTD"_s);
    }
    void TearDown() override
    {
        // Hooks are dropped and the forms' datasets closed before the base class tears down, so no
        // form carries rows of this test into the next.
        for (TfrmKagitEkleDuzelt* f : { &frmSenetEkleDuzelt(), &frmCekEkleDuzelt(), &frmSenetODE() }) {
            f->pencereGoster = nullptr;
            f->ADOHareketCH.close();
            f->fdqBagliCariHar.close();
        }
        HareketEditorleri() = m_editorler;
        CekSenetGirisleri() = m_girisler;
        CekSenetDbTest::TearDown();
    }

private:
    THareketEditorleri m_editorler;
    TCekSenetGirisleri m_girisler;
};

TEST_F(SenetFormPencere, CaptionsFollowTheFormAndTheState)
{
    struct Durum {
        const char* ad;
        TfrmKagitEkleDuzelt& form;
        int tur;
        int durum;
        QString baslik;
        QStringList taraflar;
        bool cariSecilir;
    };
    // States 0 and 10 name the kind of paper, states 1 to 3 the way of payment. In each pair the
    // debt side comes first and the receivable side second.
    const Durum durumlar[] = {
        { "note in portfolio", frmSenetEkleDuzelt(), kSenet, 0, u"SENET EKLE DÜZELT"_s,
            { u"BORC SENEDİ"_s, u"ALACAK SENEDİ"_s }, true },
        { "note endorsed", frmSenetEkleDuzelt(), kSenet, 10, u"SENET EKLE DÜZELT"_s,
            { u"BORC SENEDİ"_s, u"ALACAK SENEDİ"_s }, true },
        { "cheque in portfolio", frmCekEkleDuzelt(), kCek, 0, u"ÇEK EKLE DÜZELT"_s,
            { u"VERİLEN ÇEK (BORC)"_s, u"ALINAN ÇEK (ALACAK)"_s }, true },
        { "cheque endorsed", frmCekEkleDuzelt(), kCek, 10, u"ÇEK EKLE DÜZELT"_s,
            { u"VERİLEN ÇEK (BORC)"_s, u"ALINAN ÇEK (ALACAK)"_s }, true },
        { "cheque in cash", frmCekEkleDuzelt(), kCek, 1, u"ÇEK EKLE DÜZELT"_s,
            { u"NAKİT TEDİYE "_s, u"NAKİT TAHSİLAT"_s }, true },
        { "note through the bank", frmSenetEkleDuzelt(), kSenet, 2, u"SENET EKLE DÜZELT"_s,
            { u"BANKA TEDİYE"_s, u"BANKADAN TAHSİLAT"_s }, true },
        { "payment form, cheque by terminal", frmSenetODE(), kCek, 3, u"ÇEK ÖDEME / TAHSİLAT"_s,
            { u"POS İADE"_s, u"POS TAHSİLAT"_s }, false },
        { "payment form, note", frmSenetODE(), kSenet, 0, u"SENET ÖDEME / TAHSİLAT"_s,
            { u"BORC SENEDİ"_s, u"ALACAK SENEDİ"_s }, false },
    };
    // One box of each kind, because a state that goes through a box falls back to portfolio when
    // none exists.
    kasaBankaEkle(u"KASA"_s, kbtKasa);
    kasaBankaEkle(u"BANKA"_s, kbtBanka);
    kasaBankaEkle(u"POS"_s, kbtPos);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The state is put straight into the stored row, without the check, since only the display
        // is tested.
        const int id = kagitEkle(a, d.tur, 1, 100, QDate(2026, 4, 30), { { u"ODEMEKODU"_s, d.durum } });
        ASSERT_TRUE(d.form.fnk_Hazirla(id, a, faitDuzelt));
        EXPECT_EQ(d.form.baslik(), d.baslik);
        EXPECT_EQ(d.form.islemTuruYazilari(), d.taraflar);
        EXPECT_EQ(d.form.kasaPaneliGorunur(), d.durum >= 1 && d.durum <= 3);
        // Asks isHidden and not isVisible: the form is never shown, and Qt reports a child of an
        // unshown window as not visible whatever its own setting.
        EXPECT_EQ(!d.form.findChild<QPushButton*>(u"btnCariSec"_s)->isHidden(), d.cariSecilir);
    }
}

// One cheque is taken from the empty form to the stored row, with a refusal on the way. The steps
// depend on each other: the pages appear once an account is picked, and only then are state and
// amount entered.
TEST_F(SenetFormPencere, NewPaperFromTheMenuWaitsForItsAccount)
{
    TfrmKagitEkleDuzelt& f = frmCekEkleDuzelt();
    Dialogs::ScriptedAnswers s;
    // Goes in through the entry table as the menu does. The hook only notes the opening, so
    // nothing is saved and the returned id is 0.
    const tfCariHarInfo r = CekSenetGirisleri().frmCekEkleDuzelt(0, 0, faitYeniEkle);
    EXPECT_EQ(acilanlar, QStringList { u"frmCekEkleDuzelt 0"_s });
    EXPECT_EQ(r.ch_CariHareketID, 0);
    ASSERT_TRUE(f.fnk_Hazirla(0, 0, faitYeniEkle));
    EXPECT_FALSE(f.hareketSayfalariGorunur());
    // A new cheque is given a due date one month ahead; the new note at the end of this test has
    // none.
    EXPECT_EQ(f.ADOHareketCH.fieldByName(u"VADETARIHI"_s)->asDateTime().date(), QDate::currentDate().addMonths(1));
    f.btnKaydetClick();
    EXPECT_EQ(s.texts(), QStringList { u"HATA: Cari Hesap Seçilmemiş. Lütfen Bir Cari Seçin."_s });
    f.fnk_CariSecildi(a, u"ALICI A.Ş."_s, u"TRY"_s);
    EXPECT_TRUE(f.hareketSayfalariGorunur());
    // No cash box at all: the choice goes back to the portfolio.
    f.fnk_OdemeSekliSec(1);
    // This test adds no boxes, so choosing cash leaves the row in state 0 and the box panel
    // closed.
    EXPECT_EQ(f.ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger(), 0);
    EXPECT_FALSE(f.kasaPaneliGorunur());
    f.ADOHareketCH.fieldByName(u"TUTAR"_s)->setValue(1250.0);
    f.btnKaydetClick();
    EXPECT_EQ(f.aktifSayfa(), TfrmKagitEkleDuzelt::Sayfa::Sonuc);
    const int id = f.ADOHareketCH.fieldByName(u"CARIHAREKETID"_s)->asInteger();
    EXPECT_EQ(deger(id, u"HAREKETTURKODU"_s).toInt(), kCek);
    // The side was not chosen, and the amount lands in BORC: a new cheque starts as an issued one.
    EXPECT_EQ(deger(id, u"BORC"_s).toDouble(), 1250);
    EXPECT_FALSE(deger(id, u"REF_NO"_s).toString().isEmpty());
    EXPECT_FALSE(deger(id, u"EVRAKNO"_s).toString().isEmpty());
    // A new note has no due date: its save is refused until one is typed.
    TfrmKagitEkleDuzelt& n = frmSenetEkleDuzelt();
    ASSERT_TRUE(n.fnk_Hazirla(0, a, faitYeniEkle));
    EXPECT_TRUE(n.ADOHareketCH.fieldByName(u"VADETARIHI"_s)->isNull());
}

// The paper is opened for endorsement twice: the first attempt is left with reject() after two
// refusals, the second is saved. The table image taken at the start proves that the first wrote
// nothing.
TEST_F(SenetFormPencere, EndorsementPageWritesThePaperWithItsCounterRowOrNothing)
{
    const int r = kagitEkle(a, kCek, 1, 800, QDate(2026, 5, 15), { { u"PARABIRIMID"_s, u"USD"_s } });
    const QStringList once = tabloResmi(tablo());
    TfrmKagitEkleDuzelt& f = frmCekEkleDuzelt();
    Dialogs::ScriptedAnswers s;
    ASSERT_TRUE(f.fnk_Hazirla(r, a, faitDuzelt));
    f.fnk_OdemeSekliSec(10);
    EXPECT_EQ(f.islemTuruYazilari(), (QStringList { u"VERİLEN ÇEK (BORC)"_s, u"ALINAN ÇEK (ALACAK)"_s }));
    f.btnKaydetClick();
    EXPECT_EQ(f.aktifSayfa(), TfrmKagitEkleDuzelt::Sayfa::Ciro);
    EXPECT_EQ(tabloResmi(tablo()), once) << "nothing is written before the page's KAYDET";
    EXPECT_EQ(f.fdqBagliCariHar.fieldByName(u"ACIKLAMA"_s)->asString(), u"CİRO EDİLDİ : ALICI A.Ş."_s);
    // Saving without an endorsee gives the first message below, and picking the paper's own
    // account gives the second.
    f.btnCiroKaydetClick();
    f.fnk_KarsiCariSecildi(a, u"ALICI A.Ş."_s);
    EXPECT_EQ(s.texts(),
        (QStringList { u"CİRO YAPILACAK CARİ KART YOK"_s, u"CİRO YAPILACAK CARİ ile ASIL CARİ FARKLI OLMALI"_s }));
    // Leaving the page: the next opening finds the paper as it was.
    f.reject();
    EXPECT_EQ(tabloResmi(tablo()), once);
    // Prepared anew from the stored row, so the state 10 chosen before reject() is gone.
    ASSERT_TRUE(f.fnk_Hazirla(r, a, faitDuzelt));
    EXPECT_EQ(f.ADOHareketCH.fieldByName(u"ODEMEKODU"_s)->asInteger(), 0);

    f.fnk_OdemeSekliSec(10);
    f.btnKaydetClick();
    f.fnk_KarsiCariSecildi(b, u"CİRO ALAN LTD"_s);
    f.btnCiroKaydetClick();
    EXPECT_EQ(f.aktifSayfa(), TfrmKagitEkleDuzelt::Sayfa::Sonuc);
    EXPECT_EQ(deger(r, u"ODEMEKODU"_s).toInt(), 10);
    EXPECT_TRUE(f.bagliSayfaGorunur());
    // Fetches the id of the new counter row for the next step and shows that it took the paper's
    // currency and amount.
    auto st = conn().query(u"SELECT CARIHAREKETID, PARABIRIMID, BORC FROM "_s + tablo()
            + u" WHERE SILINDI=0 AND CIROANAHAREKETID=?"_s,
        { r });
    ASSERT_TRUE(st->next());
    const int c = st->value(0).toInt();
    EXPECT_EQ(st->value(1).toString(), u"USD"_s);
    EXPECT_EQ(st->value(2).toDouble(), 800);

    // The counter row opens with its endorsed paper shown and the warning line.
    ASSERT_TRUE(f.fnk_Hazirla(c, b, faitDuzelt));
    EXPECT_TRUE(f.anaSayfaGorunur());
    EXPECT_EQ(f.uyari(), u"Bu Çek Ciro Edilmiş! Yapılan değişiklikler Ana Çekte etkin olmayacak"_s);
    // The endorsed paper reopened: its live counter row is shown, its side reads as in portfolio.
    ASSERT_TRUE(f.fnk_Hazirla(r, a, faitDuzelt));
    EXPECT_FALSE(f.anaSayfaGorunur());
    EXPECT_TRUE(f.uyari().isEmpty());
    EXPECT_TRUE(f.bagliSayfaGorunur());
    EXPECT_EQ(f.islemTuruYazilari(), (QStringList { u"VERİLEN ÇEK (BORC)"_s, u"ALINAN ÇEK (ALACAK)"_s }));
    // The same through the router, twice: the dialog closed in between keeps nothing hidden.
    QList<bool> bagliGorunur;
    // Replaces the fixture's hook to read the page's visibility at the moment the form would be
    // shown. It captures a local list; TearDown clears the hook.
    f.pencereGoster = [&](TfrmKagitEkleDuzelt& p) { bagliGorunur << p.bagliSayfaGorunur(); };
    THareketYonlendirici::FNK_CariHarDUZELT(r);
    THareketYonlendirici::FNK_CariHarDUZELT(r);
    EXPECT_EQ(bagliGorunur, (QList<bool> { true, true }));
}

// The router gets only a row id, so it has to find both form and account from the stored row. A
// note of a and a cheque of b cover the two kinds.
TEST_F(SenetFormPencere, RouterOpensNotesAndChequesInTheirForms)
{
    const int senet = kagitEkle(a, kSenet, 1, 100);
    const int cek = kagitEkle(b, kCek, 0, 200);
    THareketYonlendirici::FNK_CariHarDUZELT(senet);
    THareketYonlendirici::FNK_CariHarDUZELT(cek);
    EXPECT_EQ(acilanlar,
        (QStringList { u"frmSenetEkleDuzelt "_s + QString::number(senet), u"frmCekEkleDuzelt "_s + QString::number(cek) }));
}
