// The movement router on a real company database: where each kind of row opens, what a deletion
// asks, refuses or marks, its log lines and paid-document refreshes, the warehouse transfer pair,
// and a deletion whose Nth write fails.
#include "cari/HareketYonlendirici.h"
#include "cari/HareketEditorleri.h"
#include "core/data/FonkDB.h"
#include "core/posting/FonkKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/JetDate.h"
#include "platform/db/MemDataset.h"
#include "tests/cari/CariTestSupport.h"
#include "tests/support/YetkiSupport.h"

#include <string>
#include <vector>

namespace {

// Short names keep the case tables readable; they are pushed into the dialog script as the user's
// answers, Evet and Hayır.
constexpr int E = Dialogs::mrYes;
constexpr int H = Dialogs::mrNo;

// A row carrying this link pays the invoice it names. On edit the link outranks the row's kind,
// and on delete it decides whether that invoice's balance hook runs.
const QString kPaid = u"BAGLI_ODENENFATURAID"_s;

// Swaps the global editor callbacks and the balance hook for recorders, so a test reads in
// cagrilar which editor would have opened, with which ids and in which order, without building a
// window. Log lines, deletion marks and stamps are still checked against the real database.
class Yonlendirici : public CariDbTest {
protected:
    void SetUp() override
    {
        CariDbTest::SetUp();
        // Both tables are process-wide and handed out by reference, so they are copied before
        // being overwritten and put back in TearDown.
        m_editorler = HareketEditorleri();
        m_kancalar = TfonkKontrol::kancalar();
        THareketEditorleri& e = HareketEditorleri();
        // Holds this, and the [=] lambdas below copy it. They are therefore valid only while the
        // fixture lives, which is why the tables must be restored.
        auto kaydet = [this](const QString& s) { cagrilar << s; };
        // A mode other than faitDuzelt is recorded as "?", so an editor opened in the wrong mode
        // fails the comparison with the expected "duzelt".
        auto mod = [](tfFormAcIT m) { return m == faitDuzelt ? u"duzelt"_s : u"?"_s; };
        e.frmCariHar_EkleDuzelt = [=](int id) { kaydet(u"CariHar %1"_s.arg(id)); };
        e.frmStokAlSat = [=](const tfStokHarInfo& h, tfFormAcIT m) {
            kaydet(u"StokAlSat %1 %2"_s.arg(h.sth_StokHareketID).arg(mod(m)));
        };
        e.frmFaturaGiris_SekmedeGoster = [=] { kaydet(u"FaturaSekmesi"_s); };
        // Of the header only ft_FaturaID is recorded; what else the router puts into the structure
        // is not covered by these tests.
        e.frmFaturaGiris
            = [=](const tfFaturaBaslik& f, tfFormAcIT m) { kaydet(u"Fatura %1 %2"_s.arg(f.ft_FaturaID).arg(mod(m))); };
        e.frmFaturaODE = [=](int f, int h, tfFormAcIT m) { kaydet(u"FaturaODE %1 %2 %3"_s.arg(f).arg(h).arg(mod(m))); };
        e.frmSenetEkleDuzelt
            = [=](int h, int c, tfFormAcIT m) { kaydet(u"Senet %1 %2 %3"_s.arg(h).arg(c).arg(mod(m))); };
        e.frmCekEkleDuzelt = [=](int h, int c, tfFormAcIT m) { kaydet(u"Cek %1 %2 %3"_s.arg(h).arg(c).arg(mod(m))); };
        e.frmPerkSatis = [=](int f) { kaydet(u"PerkSatis %1"_s.arg(f)); };
        e.FrmUretEkleDuzelt = [=](int u) { kaydet(u"Uretim %1"_s.arg(u)); };
        e.frmPers_MaasOdeme = [=](int h, int c, tfFormAcIT m) { kaydet(u"Maas %1 %2 %3"_s.arg(h).arg(c).arg(mod(m))); };
        // Recording replaces the real recomputation: a "Bakiye 12" entry proves the refresh was
        // requested for invoice 12, not that its totals changed.
        TfonkKontrol::kancalar().fnk_upd_faturaBakiye = [this](int f) { cagrilar << u"Bakiye %1"_s.arg(f); };
    }

    void TearDown() override
    {
        // Left in place, the recorders would be called by later tests through a pointer to a
        // fixture that no longer exists.
        HareketEditorleri() = m_editorler;
        TfonkKontrol::kancalar() = m_kancalar;
        CariDbTest::TearDown();
    }

    // A list over the one row, as the lists hand it to the router.
    static std::unique_ptr<db::Dataset> liste(int id)
    {
        // The list carries just the id and UNVAN, so a deletion has to look up the kind, the
        // payment code and the links by CariHareketID itself; it cannot lean on the columns of the
        // calling list.
        return TFonkDB::fnk_QuerySelf(
            u"SELECT CariHareketID, UNVAN FROM "_s + tablo() + u" WHERE CARIHAREKETID=?"_s, { id });
    }

    // The dialogs shown, as "Q:<type>:<text>" for questions and "M:<text>" / "E:<text>" otherwise.
    static QStringList gosterilenler(const Dialogs::ScriptedAnswers& s)
    {
        // Keeps the order in which the dialogs appeared, so comparing the result also checks that
        // a notice comes before a question.
        QStringList out;
        for (const Dialogs::Shown& d : s.shown()) {
            switch (d.kind) {
            case Dialogs::Shown::Kind::Question:
                out << (d.dlgType == DlgType::Warning ? u"Q:uyari:"_s : u"Q:onay:"_s) + d.text;
                // Checked here and not in the tests, so each question passing through this helper
                // must offer exactly these two buttons in this order.
                EXPECT_EQ(d.buttons, (QStringList { u"Evet"_s, u"Hayır"_s }));
                break;
            case Dialogs::Shown::Kind::Message:
                out << u"M:"_s + d.text;
                break;
            default:
                out << u"E:"_s + d.text;
                break;
            }
        }
        return out;
    }

    QStringList cagrilar;

private:
    THareketEditorleri m_editorler;
    TfonkKontrol::Kancalar m_kancalar;
};

// ---- open ------------------------------------------------------------------------------------

struct AcmaDurumu {
    std::string ad;
    QVariantMap satir;
    // Pushed in order and consumed by the questions; an answer left over after the call fails the
    // case, because it means an expected question was never asked.
    std::vector<int> cevaplar;
    QStringList dialoglar; // %1 = the row's id
    // Expected recorder entries; a %1 in them stands for the id the row receives when it is
    // inserted.
    QStringList cagrilar;
};

TEST_F(Yonlendirici, OpensEachKindInItsEditor)
{
    // The stray punctuation, leading spaces and \r in these texts are part of the comparison, so a
    // change to the wording in the router must be repeated here exactly.
    const QString odemeSoru
        = u"Q:uyari:Fatura Ödeme Sayfasına Yönlendiriliyorsunuz+\rDevam Etmek İstiyor musunuz?.\r"_s;
    const QString baglantiNotu = u"M:Bu hareket kaydı başka bir hareket kaydına bağlı işlem görüyor"_s;
    // The paid-invoice link is weighed before the kind: a kind 4 row with link 12 gets the payment
    // question, not the note editor. BAGLI_CARIHAREKETID merely puts a notice in front. Kind 2
    // finds its invoice through BAGLI_FATURAID and kind 3 through FATURAID; the cases fill both
    // columns with different numbers (40 and 99, 40 and 41) so that a mix-up shows.
    const std::vector<AcmaDurumu> durumlar = {
        { "plain entry", { { u"HAREKETTURKODU"_s, 0 } }, {}, {}, { u"CariHar %1"_s } },
        { "a deleted row opens too", { { u"HAREKETTURKODU"_s, 0 }, { u"SILINDI"_s, 1 } }, {}, {}, { u"CariHar %1"_s } },
        { "linked row: notice, then as usual", { { u"HAREKETTURKODU"_s, 0 }, { u"BAGLI_CARIHAREKETID"_s, 3 } }, {},
            { baglantiNotu }, { u"CariHar %1"_s } },
        { "payment row of an invoice: the payment dialog, whatever the kind",
            { { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, 1 }, { kPaid, 12 } }, { E }, { odemeSoru },
            { u"FaturaODE 12 %1 duzelt"_s } },
        { "payment row, answered Hayır", { { u"HAREKETTURKODU"_s, 4 }, { kPaid, 12 } }, { H }, { odemeSoru }, {} },
        { "linked payment row: notice, then the payment question",
            { { u"HAREKETTURKODU"_s, 2 }, { kPaid, 12 }, { u"BAGLI_CARIHAREKETID"_s, 3 } }, { E },
            { baglantiNotu, odemeSoru }, { u"FaturaODE 12 %1 duzelt"_s } },
        { "stock purchase or sale", { { u"HAREKETTURKODU"_s, 1 } }, {}, {}, { u"StokAlSat %1 duzelt"_s } },
        { "invoice posting row: by BAGLI_FATURAID",
            { { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, 40 }, { u"FATURAID"_s, 99 } }, { E },
            { u"Q:uyari: FATURA KAYDINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s },
            { u"FaturaSekmesi"_s, u"Fatura 40 duzelt"_s } },
        { "invoice posting row, answered Hayır", { { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, 40 } }, { H },
            { u"Q:uyari: FATURA KAYDINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s }, {} },
        { "invoice line: by FATURAID",
            { { u"HAREKETTURKODU"_s, 3 }, { u"BAGLI_FATURAID"_s, 40 }, { u"FATURAID"_s, 41 } }, { E },
            { u"Q:uyari: FATURA İÇİNDEN KALEM KAYDINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s },
            { u"FaturaSekmesi"_s, u"Fatura 41 duzelt"_s } },
        { "note", { { u"HAREKETTURKODU"_s, 4 }, { u"CARIID"_s, 9 } }, {}, {}, { u"Senet %1 9 duzelt"_s } },
        { "cheque", { { u"HAREKETTURKODU"_s, 5 }, { u"CARIID"_s, 9 } }, {}, {}, { u"Cek %1 9 duzelt"_s } },
        { "retail sale kind: only a notice", { { u"HAREKETTURKODU"_s, 6 } }, {}, { u"M:Perakende Satış Düzelt"_s },
            {} },
        { "retail line", { { u"HAREKETTURKODU"_s, 7 }, { u"FATURAID"_s, 42 } }, { E },
            { u"Q:uyari: PERAKENDE KAYDINI DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s }, { u"PerkSatis 42"_s } },
        { "production", { { u"HAREKETTURKODU"_s, 9 }, { u"URETIMBASLIKID"_s, 5 } }, { E },
            { u"Q:uyari:ÜRETİM İŞLEMİNİ DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s }, { u"Uretim 5"_s } },
        { "production without a run: asks, then nothing", { { u"HAREKETTURKODU"_s, 9 } }, { E },
            { u"Q:uyari:ÜRETİM İŞLEMİNİ DÜZELTMEK İSTİYOR MUSUNUZ?.\r"_s }, {} },
        { "salary", { { u"HAREKETTURKODU"_s, 50 }, { u"CARIID"_s, 9 } }, {}, {}, { u"Maas %1 9 duzelt"_s } },
        { "income and expense: nothing", { { u"HAREKETTURKODU"_s, 8 } }, {}, {}, {} },
        { "order line: nothing", { { u"HAREKETTURKODU"_s, 201 } }, {}, {}, {} },
        { "despatch copy line: nothing", { { u"HAREKETTURKODU"_s, 301 } }, {}, {}, {} },
    };
    for (const AcmaDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Rows of earlier cases stay in the table, so the router has to work strictly by id.
        const int id = hareketEkle(d.satir);
        // The recorder gathers across cases; without clearing, a case would also see the entries
        // of the one before.
        cagrilar.clear();
        Dialogs::ScriptedAnswers s;
        for (int c : d.cevaplar)
            s.push(c);
        // The result is 0 whether an editor opened, the user declined or the kind has no editor,
        // so it says nothing about the outcome; the recorder and the dialogs do.
        EXPECT_EQ(THareketYonlendirici::FNK_CariHarDUZELT(id), 0);
        QStringList beklenen;
        // With id 7, "Senet %1 9 duzelt" becomes "Senet 7 9 duzelt". An entry such as "PerkSatis
        // 42" has no place marker and is taken as it is, since calling arg on it would make Qt
        // print a warning.
        for (const QString& c : d.cagrilar)
            beklenen << (c.contains(u"%1"_s) ? c.arg(id) : c);
        EXPECT_EQ(cagrilar, beklenen);
        EXPECT_EQ(gosterilenler(s), d.dialoglar);
        EXPECT_EQ(s.pending(), 0);
    }
}

TEST_F(Yonlendirici, AnEditorTheUsersRightsCloseIsRefusedBeforeAnyQuestion)
{
    const struct {
        std::string ad;
        QString uye; // the closed menu area
        QVariantMap satir;
        int kod; // the menu item the refusal names
    } durumlar[] = {
        { "invoice payment", u"ScrMDLFatura"_s, { { u"HAREKETTURKODU"_s, 0 }, { kPaid, 12 } }, 403 },
        { "stock purchase or sale", u"ScrMDLStok"_s, { { u"HAREKETTURKODU"_s, 1 } }, 305 },
        { "invoice posting row", u"ScrMDLFatura"_s, { { u"HAREKETTURKODU"_s, 2 }, { u"BAGLI_FATURAID"_s, 40 } }, 403 },
        { "invoice line", u"ScrMDLFatura"_s, { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 41 } }, 403 },
        { "note", u"ScrMDLSenet"_s, { { u"HAREKETTURKODU"_s, 4 } }, 502 },
        { "cheque", u"ScrMDLCek"_s, { { u"HAREKETTURKODU"_s, 5 } }, 552 },
        { "retail line", u"ScrMDLPerakende"_s, { { u"HAREKETTURKODU"_s, 7 }, { u"FATURAID"_s, 42 } }, 601 },
        { "production", u"ScrMDLUretim"_s, { { u"HAREKETTURKODU"_s, 9 }, { u"URETIMBASLIKID"_s, 5 } }, 902 },
        { "salary", u"ScrMDLPersonel"_s, { { u"HAREKETTURKODU"_s, 50 } }, 802 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = hareketEkle(d.satir);
        // Logs the user in with the named area closed. This happens after the row is inserted and
        // before the router is called, so the rights are in force for the call itself.
        menuKisitlaGiris(kKullaniciId, { d.uye });
        cagrilar.clear();
        {
            // No answer is scripted, and the refusal must be the single dialog shown: a question
            // asked first would appear in the list and fail the comparison.
            Dialogs::ScriptedAnswers s;
            THareketYonlendirici::FNK_CariHarDUZELT(id);
            EXPECT_TRUE(cagrilar.isEmpty());
            EXPECT_EQ(gosterilenler(s), QStringList { u"M:"_s + fnk_EkranYetkisizMesaji(d.kod) });
        }
        // Every other area closed, this one open: the editor opens.
        QStringList digerleri;
        // Builds the complement of the closed area. It shows that the refusal hangs on this one
        // area and that the editor needs no other.
        for (const YetkiUyesi& u : fnk_MenuKisitlaUyeleri())
            if (QString::fromUtf16(u.uye) != d.uye)
                digerleri << QString::fromUtf16(u.uye);
        menuKisitlaGiris(kKullaniciId, digerleri);
        // Serves the kinds that ask before opening. Kinds that open directly leave the answer
        // unused, which is why pending() is not checked here.
        Dialogs::ScriptedAnswers s { E };
        THareketYonlendirici::FNK_CariHarDUZELT(id);
        EXPECT_FALSE(cagrilar.isEmpty());
    }

    // Sending an invoice line's deletion to its invoice is refused the same way.
    const int kalem = hareketEkle({ { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 41 } });
    // The area closed is the invoice one although the row is being deleted, because for kind 3 the
    // deletion ends in the invoice editor and is bound by that editor's rights.
    menuKisitlaGiris(kKullaniciId, { u"ScrMDLFatura"_s });
    cagrilar.clear();
    Dialogs::ScriptedAnswers s;
    THareketYonlendirici::FNK_CariHarSil(*liste(kalem));
    EXPECT_TRUE(cagrilar.isEmpty());
    EXPECT_EQ(gosterilenler(s), QStringList { u"M:"_s + fnk_EkranYetkisizMesaji(403) });
}

TEST_F(Yonlendirici, ADeletionOfARowWhoseAreaIsClosedIsRefusedBeforeAnyQuestion)
{
    // For kind 0 the payment code picks the area: 1 needs cash, 2 and 3 need bank, 0 needs
    // accounts. A link to a paid invoice overrides this, so a cash row (code 1) with link 12 is
    // refused under invoices, item 403, and not under cash, item 202.
    const struct {
        std::string ad;
        QStringList kapali; // the closed menu areas
        QVariantMap satir;
        int kod; // the menu item the refusal names
    } durumlar[] = {
        { "cash collection, cash closed", { u"ScrMDLKasa"_s }, { { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, 1 } },
            202 },
        { "bank collection, bank closed", { u"ScrMDLBanka"_s }, { { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, 2 } },
            252 },
        { "card terminal collection, bank closed", { u"ScrMDLBanka"_s },
            { { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, 3 } }, 252 },
        { "plain entry, accounts closed", { u"ScrMDLCari"_s }, { { u"HAREKETTURKODU"_s, 0 } }, 105 },
        { "cash payment of an invoice, invoices closed", { u"ScrMDLFatura"_s },
            { { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, 1 }, { kPaid, 12 } }, 403 },
        { "stock purchase or sale, stock closed", { u"ScrMDLStok"_s }, { { u"HAREKETTURKODU"_s, 1 } }, 305 },
        { "note, notes closed", { u"ScrMDLSenet"_s }, { { u"HAREKETTURKODU"_s, 4 } }, 502 },
        { "cheque, cheques closed", { u"ScrMDLCek"_s }, { { u"HAREKETTURKODU"_s, 5 } }, 552 },
        { "salary, personnel closed", { u"ScrMDLPersonel"_s }, { { u"HAREKETTURKODU"_s, 50 } }, 802 },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = hareketEkle(d.satir);
        menuKisitlaGiris(kKullaniciId, d.kapali);
        {
            // Evet is scripted on purpose: if the refusal came too late and the question were
            // asked, the row would really be deleted and the check below would catch it.
            Dialogs::ScriptedAnswers s { E };
            THareketYonlendirici::FNK_CariHarSil(*liste(id));
            EXPECT_EQ(gosterilenler(s), QStringList { u"M:"_s + fnk_EkranYetkisizMesaji(d.kod) });
            EXPECT_FALSE(silindi(id));
        }
        // With the area open the same deletion asks and goes through.
        menuKisitlaGiris(kKullaniciId, {});
        // The same row is used again, so the refused attempt must have left it in a state from
        // which it can still be deleted.
        Dialogs::ScriptedAnswers s { E };
        THareketYonlendirici::FNK_CariHarSil(*liste(id));
        EXPECT_TRUE(silindi(id));
    }
}

TEST_F(Yonlendirici, MissingRowOpensNothingAndDeletesNothing)
{
    // Covers three ways of having no row: an id absent from the table, a list with no rows, and a
    // list whose current row names an id that is gone, as after a deletion elsewhere. None of them
    // may show a dialog or call an editor.
    Dialogs::ScriptedAnswers s;
    EXPECT_EQ(THareketYonlendirici::FNK_CariHarDUZELT(999), 0);
    db::MemDataset bos;
    bos.addField(u"CariHareketID"_s, db::FieldType::Integer);
    bos.open();
    EXPECT_EQ(THareketYonlendirici::FNK_CariHarSil(bos), 0);
    bos.append();
    bos.fieldByName(u"CariHareketID"_s)->setValue(999);
    bos.post();
    EXPECT_EQ(THareketYonlendirici::FNK_CariHarSil(bos), 0);
    EXPECT_TRUE(s.shown().empty());
    EXPECT_TRUE(cagrilar.isEmpty());
}

// ---- delete ----------------------------------------------------------------------------------

struct SilmeDurumu {
    std::string ad;
    QVariantMap satir;
    std::vector<int> cevaplar;
    QStringList dialoglar;
    // Whether the row ends up marked as deleted; the row itself stays in the table, and the user
    // and time of the deletion are written beside the mark.
    bool silinir;
    // Kept apart from silinir because the two differ: in these cases the kind 0 deletions write a
    // log line, while kinds 1, 4, 5 and 50 are marked without one.
    bool log;
    // Invoice editor calls and balance refreshes in the order they must happen.
    QStringList cagrilar;
};

TEST_F(Yonlendirici, DeletesEachKindAsItAllows)
{
    // Two texts for the two ends of a transfer: this one for the counter row, recognised by
    // CIROANAHAREKETID, the next for the main row, recognised by payment code 10. Kind 0 is
    // refused at both ends without a question, whereas an endorsed note or cheque with code 10 is
    // asked about first and then refused.
    const QString anaKayit = u"M:VİRMAN/CİRO bağlantısı yapılmış. Ana Kaydı düzelterek virman bağlantısını koparın"_s;
    const QString buKayit = u"M:VİRMAN/CİRO bağlantısı yapılmış. Bu Kaydı düzelterek virman bağlantısını koparın"_s;
    const QString borcAlacak = u"Q:onay:Borç Alacak işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s;
    // Builds a kind 0 row, whose payment code chooses the question's wording. An unknown code such
    // as 7 gives an empty question, yet Evet still deletes the row.
    auto k0 = [](int odeme) { return QVariantMap { { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, odeme } }; };
    // Takes the map by value, so adding a column never alters the row it starts from, and calls
    // can be nested to add several.
    auto ile = [](QVariantMap m, const QString& k, const QVariant& v) {
        m.insert(k, v);
        return m;
    };
    // The refresh of a paid invoice follows the outcome: it runs after a confirmed deletion and
    // after an invoice line was sent to its editor, but not after Hayır or a refusal. Kind 8,
    // which has no deletion of its own here, asks nothing and refreshes at once.
    const std::vector<SilmeDurumu> durumlar = {
        { "transfer counter row", ile(k0(0), u"CIROANAHAREKETID"_s, 5), {}, { anaKayit }, false, false, {} },
        { "counter row paying a document: no refresh", ile(ile(k0(0), u"CIROANAHAREKETID"_s, 5), kPaid, 12), {},
            { anaKayit }, false, false, {} },
        { "transfer main row", k0(10), {}, { buKayit }, false, false, {} },
        { "plain entry", k0(0), { E }, { borcAlacak }, true, true, {} },
        { "plain entry, answered Hayır", k0(0), { H }, { borcAlacak }, false, false, {} },
        { "cash", k0(1), { E }, { u"Q:onay:KASA TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s }, true, true,
            {} },
        { "bank", k0(2), { E }, { u"Q:onay:BANKA TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s }, true, true,
            {} },
        { "card terminal", k0(3), { E },
            { u"Q:onay:KREDİ KARTI TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s }, true, true, {} },
        { "unknown payment code: an empty question", k0(7), { E }, { u"Q:onay:"_s }, true, true, {} },
        { "payment of an invoice: its totals follow", ile(k0(1), kPaid, 12), { E },
            { u"Q:onay:KASA TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s }, true, true, { u"Bakiye 12"_s } },
        { "payment of an invoice, answered Hayır: no refresh", ile(k0(1), kPaid, 12), { H },
            { u"Q:onay:KASA TAHSİLAT/TEDİYE işlemini \rSİLMEK İSTİYOR MUSUNUZ?."_s }, false, false, {} },
        { "stock purchase or sale", { { u"HAREKETTURKODU"_s, 1 } }, { E },
            { u"Q:onay:STOK ALIŞ SATIŞ işlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s }, true, false, {} },
        { "invoice line: its invoice opens, the line stays", { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 41 } },
            { E }, { u"Q:onay:FATURA KALEMİ FATURAYA YÖNLENDİRİLECEKSİNİZ\r"_s }, false, false,
            { u"FaturaSekmesi"_s, u"Fatura 41 duzelt"_s } },
        { "invoice line paying a document: opened, then refreshed",
            { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 41 }, { kPaid, 12 } }, { E },
            { u"Q:onay:FATURA KALEMİ FATURAYA YÖNLENDİRİLECEKSİNİZ\r"_s }, false, false,
            { u"FaturaSekmesi"_s, u"Fatura 41 duzelt"_s, u"Bakiye 12"_s } },
        { "invoice line, answered Hayır", { { u"HAREKETTURKODU"_s, 3 }, { u"FATURAID"_s, 41 }, { kPaid, 12 } }, { H },
            { u"Q:onay:FATURA KALEMİ FATURAYA YÖNLENDİRİLECEKSİNİZ\r"_s }, false, false, {} },
        { "note", { { u"HAREKETTURKODU"_s, 4 } }, { E }, { u"Q:onay:SENET KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r"_s }, true,
            false, {} },
        { "endorsed note: asked, then refused", { { u"HAREKETTURKODU"_s, 4 }, { u"ODEMEKODU"_s, 10 }, { kPaid, 12 } },
            { E },
            { u"Q:onay:SENET KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r"_s,
                u"M:CİRO SENET SİLİNEMEZ. CİRO BAĞLANTISINI KOPARIN"_s },
            false, false, {} },
        { "salary", { { u"HAREKETTURKODU"_s, 50 } }, { E },
            { u"Q:onay:PERSONEL HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?."_s }, true, false, {} },
        { "salary, question closed: kept", { { u"HAREKETTURKODU"_s, 50 } }, { Dialogs::mrCancel },
            { u"Q:onay:PERSONEL HAREKET KAYDINI SİLMEK İSTİYOR MUSUNUZ?."_s }, false, false, {} },
        { "cheque", { { u"HAREKETTURKODU"_s, 5 } }, { E }, { u"Q:onay:SENET KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r"_s },
            true, false, {} },
        { "endorsed cheque: asked, then refused", { { u"HAREKETTURKODU"_s, 5 }, { u"ODEMEKODU"_s, 10 } }, { E },
            { u"Q:onay:SENET KAYDINI SİLMEK İSTİYOR MUSUNUZ?.\r"_s,
                u"M:CİRO SENET SİLİNEMEZ. CİRO BAĞLANTISINI KOPARIN"_s },
            false, false, {} },
        { "counter row of an endorsed cheque: refused unasked",
            { { u"HAREKETTURKODU"_s, 5 }, { u"CIROANAHAREKETID"_s, 99 } }, {},
            { u"M:VİRMAN/CİRO bağlantısı yapılmış. Ana Kaydı düzelterek virman bağlantısını koparın"_s }, false, false,
            {} },
        { "counter row of an endorsed note: refused unasked",
            { { u"HAREKETTURKODU"_s, 4 }, { u"CIROANAHAREKETID"_s, 99 } }, {},
            { u"M:VİRMAN/CİRO bağlantısı yapılmış. Ana Kaydı düzelterek virman bağlantısını koparın"_s }, false, false,
            {} },
        { "retail line: nothing", { { u"HAREKETTURKODU"_s, 7 } }, {}, {}, false, false, {} },
        { "invoice posting row: nothing", { { u"HAREKETTURKODU"_s, 2 } }, {}, {}, false, false, {} },
        { "income or expense paying a document: refreshed at once", { { u"HAREKETTURKODU"_s, 8 }, { kPaid, 12 } }, {},
            {}, false, false, { u"Bakiye 12"_s } },
    };
    for (const SilmeDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const int id = hareketEkle(d.satir);
        const int tanik = hareketEkle(d.satir); // the same kind of row, never touched
        // The log grows over the whole loop; remembering its length lets the case look at its own
        // new lines alone.
        const int loglar = int(logSatirlari().size());
        cagrilar.clear();
        Dialogs::ScriptedAnswers s;
        for (int c : d.cevaplar)
            s.push(c);
        auto q = liste(id);
        // The stamp is stored as a fractional day number in a double, so it is compared with a
        // second's slack on either side instead of exactly.
        const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
        // Refused, declined and carried-out deletions alike return 0; a caller cannot tell from
        // the result whether the row is gone.
        EXPECT_EQ(THareketYonlendirici::FNK_CariHarSil(*q), 0);
        EXPECT_EQ(gosterilenler(s), d.dialoglar);
        EXPECT_EQ(s.pending(), 0);
        EXPECT_EQ(cagrilar, d.cagrilar);
        EXPECT_EQ(silindi(id), d.silinir);
        // The twin has the same column values and differs by id, so an update that matched on
        // anything but the id would mark it too.
        EXPECT_FALSE(silindi(tanik));
        if (d.silinir) {
            EXPECT_EQ(deger(id, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
            const QDateTime zaman = fromJetDate(deger(id, u"SILINDI_TARIHSAAT"_s).toDouble());
            EXPECT_TRUE(zaman >= once && zaman <= QDateTime::currentDateTime().addSecs(1))
                << zaman.toString().toStdString();
        } else {
            // A kept row must not carry half a deletion, that is, a time stamp without the mark.
            EXPECT_TRUE(deger(id, u"SILINDI_TARIHSAAT"_s).isNull());
        }
        QStringList yeniLoglar = logSatirlari().mid(loglar);
        // A single arg(id) fills both %1 places, the key column and the number in the sentence.
        EXPECT_EQ(yeniLoglar,
            d.log ? QStringList { u"5|7|%1|CARI|CARIHAREKET|%1 Nolu Cari Hareket SİLİNDİ"_s.arg(id) } : QStringList());
    }
}

TEST_F(Yonlendirici, RowDeletedAlreadyKeepsItsStampAndGetsNoSecondLogLine)
{
    // Seeds a stamp that a new deletion could not produce, user 3 in May 2024, so overwriting it
    // would be visible. The paid-invoice link is there to show that no refresh follows when
    // nothing was changed.
    const int id = hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"SILINDI"_s, 1 }, { u"SILINDI_USERID"_s, 3 },
        { u"SILINDI_TARIHSAAT"_s, QDateTime(QDate(2024, 5, 1), QTime(9, 0)) }, { kPaid, 12 } });
    // pending() is not checked afterwards, so this test leaves open whether the question is still
    // asked for such a row.
    Dialogs::ScriptedAnswers s { E };
    auto q = liste(id);
    THareketYonlendirici::FNK_CariHarSil(*q);
    EXPECT_EQ(deger(id, u"SILINDI_USERID"_s).toInt(), 3);
    EXPECT_EQ(fromJetDate(deger(id, u"SILINDI_TARIHSAAT"_s).toDouble()), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    EXPECT_TRUE(logSatirlari().isEmpty());
    EXPECT_TRUE(cagrilar.isEmpty());
}

// Both rows of a warehouse transfer are kind 1: deleting one alone would leave the goods nowhere.
TEST_F(Yonlendirici, WarehouseTransferIsDeletedAsAPair)
{
    // Two rows belong together when both carry the transfer flag and agree on DEPOTRANSFERID and
    // DEPOTRANSFERFISID; the warehouse is what sets the two apart.
    auto transfer = [](int satir, int fis, int depo) {
        return hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"DEPOTRANSFERISLEMI"_s, 1 }, { u"DEPOTRANSFERID"_s, satir },
            { u"DEPOTRANSFERFISID"_s, fis }, { u"DEPOID"_s, depo } });
    };
    // Shares 70 and 80 with the row below; the neighbours after them each break one part of the
    // key and must survive.
    const int cikis = transfer(70, 80, 1);
    const int giris = transfer(70, 80, 2);
    const int baskaSatirCikis = transfer(71, 80, 1); // another line of the same transfer
    const int baskaFis = transfer(70, 81, 1); // same line number under another header
    // Has line number 70 but neither the transfer flag nor a header, so matching by line number
    // alone would wrongly delete it.
    const int tekSatis = hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"DEPOTRANSFERID"_s, 70 } });

    Dialogs::ScriptedAnswers s { E };
    auto q = liste(giris);
    // Starts from the incoming row; the outgoing one must be found from it and receive the same
    // mark and user.
    THareketYonlendirici::FNK_CariHarSil(*q);
    EXPECT_TRUE(silindi(cikis));
    EXPECT_TRUE(silindi(giris));
    EXPECT_EQ(deger(cikis, u"SILINDI_USERID"_s).toInt(), kKullaniciId);
    EXPECT_FALSE(silindi(baskaSatirCikis));
    EXPECT_FALSE(silindi(baskaFis));
    EXPECT_FALSE(silindi(tekSatis));
    // One question covers both rows; the user is not asked a second time for the partner.
    EXPECT_EQ(s.texts(), QStringList { u"STOK ALIŞ SATIŞ işlemini SİLMEK İSTİYOR MUSUNUZ?.\r"_s });
}

// Whatever write of a deletion fails, the database is as before, nothing is logged, and the user
// is told.
TEST_F(Yonlendirici, FailedWriteOfADeletionLeavesTheDatabaseAsBefore)
{
    // The paid document's refresh writes the invoice header in the same action; it fails by
    // throwing.
    conn().exec(u"INSERT INTO "_s + AktifTabloOnEki + u"FaturaBASLIK (FATURAID, EVRAKNO) VALUES (12, 'A-1')"_s);
    // Replaces the fixture's recorder by a real UPDATE on the same connection, so that the refresh
    // counts as one of the deletion's writes and can be made to fail like the others.
    TfonkKontrol::kancalar().fnk_upd_faturaBakiye = [](int f) {
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"FaturaBASLIK SET EVRAKNO='A-2' WHERE FATURAID=?"_s, { f });
    };
    const int odeme = hareketEkle({ { u"HAREKETTURKODU"_s, 0 }, { u"ODEMEKODU"_s, 1 }, { kPaid, 12 } });
    // Carries the paid-invoice link while its partner does not, which gives the longest chain: two
    // transfer rows and one invoice header.
    const int cikis = hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"DEPOTRANSFERISLEMI"_s, 1 },
        { u"DEPOTRANSFERID"_s, 70 }, { u"DEPOTRANSFERFISID"_s, 80 }, { kPaid, 12 } });
    hareketEkle({ { u"HAREKETTURKODU"_s, 1 }, { u"DEPOTRANSFERISLEMI"_s, 1 }, { u"DEPOTRANSFERID"_s, 70 },
        { u"DEPOTRANSFERFISID"_s, 80 } });
    // Taken after the rows are set up and before the first deletion; each later state is compared
    // with these two pictures.
    const QStringList hareketler = tabloResmi(tablo());
    const QStringList faturalar = tabloResmi(AktifTabloOnEki + u"FaturaBASLIK"_s);

    for (const int id : { odeme, cikis }) {
        // A clean run counts the writes; it is then undone by restoring the rows.
        int yazilar = 0;
        // Counts UPDATE statements just before they run. Reads and other statements pass
        // uncounted, so the total is the number of points at which the second part can break the
        // action.
        conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
            if (p == db::Connection::Phase::WillExecute && sql.trimmed().startsWith(u"UPDATE"_s, Qt::CaseInsensitive))
                ++yazilar;
        });
        {
            // Never committed, so leaving the block rolls the trial deletion back, together with
            // whatever the router did inside it. The dataset and the script live in the same block
            // and end with it.
            db::Transaction geriAl(conn());
            Dialogs::ScriptedAnswers s { E };
            auto q = liste(id);
            THareketYonlendirici::FNK_CariHarSil(*q);
            ASSERT_TRUE(silindi(id));
        }
        // Guards the method itself: if the rollback had missed something, the failing runs below
        // would be compared with a wrong starting state.
        ASSERT_EQ(tabloResmi(tablo()), hareketler);
        ASSERT_EQ(yazilar, id == odeme ? 2 : 3); // the row, its transfer partner, the document
        // Read after the trial run, so a line that run may have logged is not held against the
        // failing runs.
        const int loglar = int(logSatirlari().size());

        // Each write gets its turn to fail. For the payment row that is n = 1 and 2, for the
        // transfer row n = 1 to 3; with a later n, earlier writes have already succeeded and have
        // to be undone.
        for (int n = 1; n <= yazilar; ++n) {
            SCOPED_TRACE("row " + std::to_string(id) + ", failing write " + std::to_string(n));
            int sayac = 0;
            // The counter is raised last in the condition, so only UPDATEs move it, and the throw
            // comes before the statement executes. Once past n, further writes go through again,
            // so a deletion that carried on after the error would show up in the table comparison.
            conn().setExecuteHook([&](db::Connection::Phase p, const QString& sql) {
                if (p == db::Connection::Phase::WillExecute
                    && sql.trimmed().startsWith(u"UPDATE"_s, Qt::CaseInsensitive) && ++sayac == n)
                    throw db::DbError(u"disk dolu"_s, sql);
            });
            Dialogs::ScriptedAnswers s { E };
            auto q = liste(id);
            // The failure does not come out as an exception or a different result; the user learns
            // of it from the message checked below.
            EXPECT_EQ(THareketYonlendirici::FNK_CariHarSil(*q), 0);
            // Removed before the checks, because the hook refers to locals of this iteration and
            // the checks use the same connection.
            conn().setExecuteHook({});
            EXPECT_EQ(tabloResmi(tablo()), hareketler);
            EXPECT_EQ(tabloResmi(AktifTabloOnEki + u"FaturaBASLIK"_s), faturalar);
            EXPECT_EQ(logSatirlari().size(), loglar);
            EXPECT_TRUE(s.texts().contains(u"Kayıt silinemedi; hiçbir kayıt değiştirilmedi."_s))
                << s.texts().join(u" | "_s).toStdString();
            auto st = conn().query(u"PRAGMA integrity_check"_s);
            ASSERT_TRUE(st->next());
            EXPECT_EQ(st->value(0).toString(), u"ok"_s);
        }
        conn().setExecuteHook({});
    }
}

TEST_F(Yonlendirici, FailedLogWriteIsReportedAndTheDeletionStands)
{
    // The log table lives in the system database, reached over a connection of its own. Dropping
    // it makes the log write fail while the company database stays fully usable.
    db::Connection::open(TfrmData::fnk_connStrSystemDb())->exec(u"DROP TABLE system_log"_s);
    const int id = hareketEkle({ { u"HAREKETTURKODU"_s, 0 } });
    Dialogs::ScriptedAnswers s { E };
    auto q = liste(id);
    THareketYonlendirici::FNK_CariHarSil(*q);
    EXPECT_TRUE(silindi(id));
    // First the question, then the error: the deletion is kept and the user is told that its log
    // line is missing, with the table's name in the text.
    ASSERT_EQ(s.shown().size(), 2u);
    EXPECT_EQ(s.shown()[1].kind, Dialogs::Shown::Kind::Error);
    EXPECT_TRUE(s.shown()[1].text.contains(u"system_log"_s)) << s.shown()[1].text.toStdString();
}

// ---- the statement's display text ------------------------------------------------------------

TEST(YonlendiriciMetin, DisplayTextByKindSideAndPaymentCode)
{
    // Side 0 gives the debit wording and side 1 the credit wording. The payment code matters for
    // kind 0 alone: 1/2/0 reads TAHSİLAT (B), but 1/2/2 is still ALIŞ FATURASI and 1/3/50 still
    // MAAŞ. Unknown kinds, sides or codes give an empty text, while kinds 6 and 7, which have no
    // credit side, give "----".
    const struct {
        int islem, odeme, tur;
        const char16_t* metin;
    } durumlar[] = {
        { 0, 0, 0, u"BORÇ" },
        { 1, 0, 0, u"ALACAK" },
        { 0, 1, 0, u"TEDİYE (K)" },
        { 1, 1, 0, u"TAHSİLAT (K)" },
        { 0, 2, 0, u"TEDİYE (B)" },
        { 1, 2, 0, u"TAHSİLAT (B)" },
        { 0, 3, 0, u"" },
        { 1, 10, 0, u"" },
        { 0, 0, 1, u"MAL SATIŞ" },
        { 1, 0, 1, u"MAL ALIŞ" },
        { 0, 0, 2, u"SATIŞ FATURASI" },
        { 1, 0, 2, u"ALIŞ FATURASI" },
        { 0, 0, 3, u"SATIŞ FAT. (K)" },
        { 1, 0, 3, u"ALIŞ FAT. (K)" },
        { 0, 0, 4, u"BORÇ SENEDİ" },
        { 1, 0, 4, u"ALACAK SENEDİ" },
        { 0, 0, 5, u"VERİLEN ÇEKLER(B)" },
        { 1, 0, 5, u"ALINAN ÇEKLER(A)" },
        { 0, 0, 6, u"PERAKENDE SATIŞ" },
        { 1, 0, 6, u"----" },
        { 0, 0, 7, u"PERK. SATIŞ KALEM" },
        { 1, 0, 7, u"----" },
        { 0, 0, 9, u"ÜRETİM ÇIKIŞ" },
        { 1, 0, 9, u"ÜRETİM GİRİŞ" },
        { 0, 0, 50, u"ÖDEME-MAAŞ" },
        { 1, 3, 50, u"MAAŞ" },
        { 0, 0, 300, u"GİDEN İRSALİYE" },
        { 1, 0, 300, u"GELEN İRSALİYE" },
        { 1, 2, 2, u"ALIŞ FATURASI" },
        { 0, 0, 8, u"" },
        { 0, 0, 201, u"" },
        { 2, 0, 1, u"" },
        { -1, 0, 0, u"" },
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(THareketYonlendirici::fnk_IslemKoduTXT(d.islem, d.odeme, d.tur), QString::fromUtf16(d.metin))
            << d.islem << "/" << d.odeme << "/" << d.tur;
    // Rows of a return invoice, as every list names them.
    EXPECT_EQ(THareketYonlendirici::fnk_IslemKoduTXT(1, 0, 2, true), u"SATIŞ İADE FATURASI"_s);
    // For a return the side points the other way: 0 with kind 3 is normally SATIŞ FAT. (K), but
    // with the flag set it names a purchase return.
    EXPECT_EQ(THareketYonlendirici::fnk_IslemKoduTXT(0, 0, 3, true), u"ALIŞ İADE FAT. (K)"_s);

    db::MemDataset ds; // read from the current row's fields, whatever their letter case
    for (const char16_t* f : { u"ISLEMKODU", u"hareketturkodu", u"OdemeKodu" })
        ds.addField(QString::fromUtf16(f), db::FieldType::Integer);
    ds.open();
    ds.append();
    // The field was added as ISLEMKODU and is addressed here in another spelling, as is the kind
    // field; the lookup must not depend on case.
    ds.fieldByName(u"IslemKodu"_s)->setValue(1);
    ds.fieldByName(u"HareketTurKodu"_s)->setValue(0);
    ds.fieldByName(u"OdemeKodu"_s)->setValue(2);
    ds.post();
    // The dataset version must agree with the plain one: side 1, kind 0, code 2 gives the same
    // text as that row of the table above.
    EXPECT_EQ(THareketYonlendirici::fnk_IslemKoduTXT(ds), u"TAHSİLAT (B)"_s);
}

// ---- editors not built yet -------------------------------------------------------------------

TEST(HareketEditorleriVarsayilan, EditorNotBuiltSaysSoAndRegisteredScreensAreUsed)
{
    THareketEditorleri e; // the defaults
    Dialogs::ScriptedAnswers s;
    e.frmFaturaODE(12, 3, faitDuzelt);
    e.frmFaturaGiris_SekmedeGoster(); // no invoice form: no page, and no second message
    e.frmFaturaGiris({}, faitDuzelt);
    // Three calls but two messages: showing the invoice tab stays silent, so a user sent to a
    // missing invoice form is told once and not twice.
    EXPECT_EQ(s.texts(),
        (QStringList {
            u"Fatura Ödeme\rBu ekran henüz hazır değil."_s, u"Fatura Düzelt\rBu ekran henüz hazır değil."_s }));

    // A reference into the global screen register, so the previous callback is saved and put back;
    // the one set below refers to a local of this test.
    auto& kayit = EkranKaydi().frmSenetEkleDuzelt;
    const auto eski = kayit.cagri;
    QString cagri;
    kayit.cagri = [&](int h, int c, tfFormAcIT) { cagri = u"%1/%2"_s.arg(h).arg(c); };
    // The defaults were created before this screen was registered, so the register must be
    // consulted at the moment of the call, not when the defaults are built.
    e.frmSenetEkleDuzelt(5, 9, faitDuzelt);
    kayit.cagri = eski;
    EXPECT_EQ(cagri, u"5/9"_s);
    // Still the two earlier messages: a registered screen is used without the "not ready" notice.
    EXPECT_EQ(s.texts().size(), 2);
}

} // namespace

// A row of another kind that pays an invoice only has the invoice recomputed: a failing recompute
// is reported and never reaches the window as an exception.
TEST_F(Yonlendirici, FailedRecomputeOfThePaidInvoiceIsReportedNotThrown)
{
    // Throws the same error type a failing database write would; the fixture's TearDown puts the
    // real hook back.
    TfonkKontrol::kancalar().fnk_upd_faturaBakiye = [](int) { throw db::DbError(u"fatura kilitli"_s); };
    // Kind 6 has no deletion of its own, so the recomputation is all that happens and the row has
    // to stay unmarked.
    const int id = hareketEkle({ { u"HAREKETTURKODU"_s, 6 }, { kPaid, 12 } });
    Dialogs::ScriptedAnswers s { E };
    auto q = liste(id);
    EXPECT_NO_THROW(THareketYonlendirici::FNK_CariHarSil(*q));
    EXPECT_FALSE(silindi(id));
}
