// The settings object and its file: defaults of a first start, the keys written in their order,
// every key read back, the fixed note's line breaks, "İptal", values out of range, the
// remembered login, the date patterns and the load at start-up.
#include "core/Baslangic.h"
#include "core/Cipher.h"
#include "core/ProgramAyarlari.h"
#include "core/ProgramState.h"
#include "platform/util/IniFile.h"
#include "support/ProgramFolderSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

using P = TProgramAyarlari;

// A member as its text, for comparing whole objects through the table.
QString deger(const P& a, const AyarTanimi& t)
{
    // The uye member is a variant of pointers to QString, bool and int members; get_if gives null
    // for the alternatives it does not hold.
    if (const auto m = std::get_if<QString P::*>(&t.uye))
        return a.*(*m);
    if (const auto m = std::get_if<bool P::*>(&t.uye))
        return a.*(*m) ? u"true"_s : u"false"_s;
    // Only int is left here. Another member type in the table would make std::get throw, so it
    // needs a branch of its own before this line.
    return QString::number(a.*std::get<int P::*>(t.uye));
}

// Only members listed in fnk_AyarTanimlari are compared. Values kept out of the file, such as
// EdtTLBirim, are not, and need their own check.
void expectSame(const P& beklenen, const P& gercek)
{
    for (const AyarTanimi& t : fnk_AyarTanimlari())
        EXPECT_EQ(deger(gercek, t), deger(beklenen, t)) << t.anahtar.toStdString();
}

// (section, key, value) of every key line, in file order.
using Satir = std::tuple<QString, QString, QString>;
// Reads the raw text instead of going through IniFile, so the order of the lines and the section
// each stands in are seen as written. The open is checked with EXPECT because ASSERT cannot be
// used in a function that returns a value.
QList<Satir> dosyaSatirlari(const QString& dosya)
{
    QFile f(dosya);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<Satir> satirlar;
    QString bolum;
    for (const QString& s : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Trimming serves only to recognise a section line and drop its line end, so that [stok]
        // gives stok. Key and value are cut from the untrimmed line, which keeps blanks around the
        // value. The first equals sign splits, so a value may hold more of them.
        const QString t = s.trimmed();
        if (t.startsWith(u'['))
            bolum = t.mid(1, t.size() - 2);
        else if (const qsizetype eq = s.indexOf(u'='); eq > 0)
            satirlar.append({bolum, s.left(eq), s.mid(eq + 1).remove(u'\r')});
    }
    return satirlar;
}

// Points the program's global settings path at a file in a temporary folder and resets the shared
// settings object, so a test starts with no file and with the defaults. TearDown puts both globals
// back for later tests in the same process.
class ProgramAyarlariTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The whole structure is saved before one path in it changes, so TearDown can restore it
        // by a plain assignment.
        eskiDizin = AktifDizin;
        AktifDizin.dir_iniFileMain = dosya();
        Ayarlar() = {};
    }
    void TearDown() override
    {
        AktifDizin = eskiDizin;
        Ayarlar() = {};
    }
    // Only names the path; the file comes into being with the first write.
    QString dosya() const { return dir.filePath(u"zelvo-ayar.ini"_s); }

    QTemporaryDir dir;
    tfAktifDizin eskiDizin;
};

} // namespace

TEST_F(ProgramAyarlariTest, FirstStartKeepsTheDefaultsAndSaveWritesAll37KeysInOrder)
{
    P a;
    // The default is false, so a load that reset the object for lack of a file would be noticed.
    a.cbstok_AyniBarkodKullanilir = true; // a missing file changes nothing
    a.btnAyarYukleClick();
    EXPECT_TRUE(a.cbstok_AyniBarkodKullanilir);

    ASSERT_TRUE(P{}.btnAyarkaydetClick());
    const QString g = u"GenelAyarlar"_s, c = u"carihesap"_s, s = u"stok"_s, f = u"fatura"_s, e = u"efatura"_s,
                  k = u"kodtanim"_s;
    // The comparison covers order, section, key and value at once, so a setting that is added,
    // moved or given another default must change here too. Booleans are stored as 1 or 0. The null
    // QString of the fixed note equals the empty value read from the file.
    const QList<Satir> beklenen {
        { g, u"cbProgramLanguage"_s, u"0"_s },
        { g, u"EdtSayiFormatMiktar"_s, u"###,###,##0.###"_s },
        { g, u"EdtSayiFormatTutar"_s, u"###,###,##0.00#"_s },
        { g, u"EdtYuzdeFormat"_s, u"%##"_s },
        { g, u"edtTarihFormat"_s, u"dd.mm.yyyy"_s },
        { g, u"edtSaatFormat"_s, u"hh:mm"_s },
        { c, u"cariayar_AyniUnvanGirilebilir"_s, u"0"_s },
        { c, u"cariayar_AyniChKoduGirilebilir"_s, u"0"_s },
        { s, u"cbstok_aciklamaOtomatikEkle"_s, u"1"_s },
        { s, u"cbstok_AyniStoKoduKullanilir"_s, u"0"_s },
        { s, u"cbstok_AyniBarkodKullanilir"_s, u"0"_s },
        { s, u"cbstok_AyniStokAdiCTRL"_s, u"0"_s },
        { s, u"cbstok_StokHareketteStokZorunluDegil"_s, u"0"_s },
        { s, u"cbstok_MiktarEksiyeDusmesineIzinVerme"_s, u"0"_s },
        { s, u"cbstok_AlisFiyatOtoGuncelle"_s, u"0"_s },
        { s, u"cbstok_SatisFiyatOtoGuncelle"_s, u"0"_s },
        { s, u"edtstok_EkAlan1"_s, u"1. Ek Alan"_s },
        { s, u"edtstok_EkAlan2"_s, u"2. Ek Alan"_s },
        { s, u"edtstok_EkAlan3"_s, u"3. Ek Alan"_s },
        { s, u"edtstok_EkAlan4"_s, u"4. Ek Alan"_s },
        { s, u"edtstok_EkAlan5"_s, u"5. Ek Alan"_s },
        { f, u"edtfatura_otomatikAciklamaEkle"_s, u"1"_s },
        { f, u"edtfatura_ftrkalem_stokbirlestir"_s, u"1"_s },
        { e, u"cb_efatura_FaturaTarihiBugunZorunlu"_s, u"0"_s },
        { e, u"edt_efatura_kontorMiktarUyariLimit"_s, u"50"_s },
        { e, u"edt_efatura_TutarOndalikHane"_s, u"3"_s },
        { e, u"mmefatura_faturanotusabit"_s, QString() },
        { e, u"cb_efatura_FaturaTutarYaziIleEkle"_s, u"0"_s },
        { e, u"cbeftr_mail_zipgonder"_s, u"1"_s },
        { e, u"cbeftr_mail_htmlgonder"_s, u"1"_s },
        { e, u"cbeftr_mail_pdfgonder"_s, u"0"_s },
        { e, u"rd_efatura_irsaliyebilgi"_s, u"0"_s },
        { e, u"cbeftr_kalemgrupla"_s, u"0"_s },
        { e, u"edtefatura_irsaliyeaciklamametni"_s, u"{IRSALIYENOLIST} NOLU İRSALİYELER"_s },
        { k, u"CBKodBolumuBossaKodVer"_s, u"1"_s },
        { k, u"CBKodVermedeUyariVer"_s, u"1"_s },
        { k, u"CBKodVerirkenOneSifirKoy"_s, u"1"_s },
    };
    EXPECT_EQ(dosyaSatirlari(dosya()), beklenen);

    // The control-only values hold their defaults and never reach the file.
    const P d;
    EXPECT_EQ(d.EdtTLBirim, u"-TL"_s);
    EXPECT_EQ(d.EdtKurusBirim, u"-Krş"_s);
    EXPECT_TRUE(d.cariAra_ProfilResmiGoster);
    EXPECT_TRUE(d.cbKasaBanka_KayitTarihAralik);
    EXPECT_EQ(d.cbKasaBanka_TarihFarkGun, u"0"_s);
    // The default of 0 days checked above is the first of these choices.
    EXPECT_EQ(fnk_KasaBankaTarihFarkGunleri(),
              QStringList({u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"7"_s, u"10"_s, u"15"_s, u"30"_s, u"45"_s,
                           u"60"_s, u"90"_s, u"120"_s}));
}

TEST_F(ProgramAyarlariTest, EveryKeyComesBackAsSaved)
{
    // Every member away from its default: texts with signs, blanks and Turkish letters, the other
    // Boolean, an integer at a bound of its range.
    P yazilan;
    // Walking the table means a new setting is covered without a change here, as long as its
    // member is one of the three types.
    for (const AyarTanimi& t : fnk_AyarTanimlari()) {
        // Offering x to fnk_BicimHatasi tells the two sorts of text apart: a key with a display
        // pattern refuses it, another key gives no error. The texts carry the characters an ini
        // reader could trip over: a leading blank, an equals sign, a semicolon and a hash. The key
        // name at the end makes each text different, so two keys that were swapped would show up.
        if (const auto m = std::get_if<QString P::*>(&t.uye))
            // A display pattern must show digits; the date letters and the 0 serve all five.
            yazilan.*(*m) = (fnk_BicimHatasi(t.anahtar, u"x"_s).isEmpty() ? u" İş=ğ;#1 "_s : u"dd.mm.yyyy 'İş=ğ#1' 0 "_s)
                + t.anahtar;
        else if (const auto m = std::get_if<bool P::*>(&t.uye))
            yazilan.*(*m) = !(yazilan.*(*m));
        else {
            int& v = yazilan.*std::get<int P::*>(t.uye);
            // The upper bound is taken unless the value is already there, then the lower one. The
            // decimal places, 3 by default within 0 to 6, become 6.
            v = v == t.enCok ? t.enAz : t.enCok;
        }
    }
    // Changed before saving to prove that this value is not stored: the object read back has the
    // default, and the file has no such key.
    yazilan.EdtTLBirim = u"-USD"_s;
    ASSERT_TRUE(yazilan.btnAyarkaydetClick());

    P okunan;
    okunan.btnAyarYukleClick();
    // The object read started from the defaults and the one written differs from them in each
    // listed member, so a key that was not saved or not loaded fails here.
    expectSame(yazilan, okunan);
    EXPECT_EQ(okunan.EdtTLBirim, u"-TL"_s);
    EXPECT_FALSE(IniFile(dosya()).valueExists(u"GenelAyarlar"_s, u"EdtTLBirim"_s));
}

// A display pattern that is empty or shows no digit is refused with its reason; one stored so in
// the file is ignored, the current pattern staying (an empty amount pattern would show every
// amount unformatted).
TEST_F(ProgramAyarlariTest, UnusableDisplayPatternsAreRefusedAndNeverLoaded)
{
    // One key with a candidate pattern and the exact message it must give.
    struct Durum {
        const char16_t* anahtar;
        const char16_t* bicim;
        const char16_t* hata; // empty: usable
    };
    // Blanks alone count as empty. Quoted text offers no digit place, and neither does a later
    // section: in "0" TL;# the 0 is quoted and the # stands after the semicolon, so the first
    // section shows no number. The date key has another rule and message, since its digits come
    // from letters such as dd. A key without a display pattern accepts even an empty text.
    const Durum durumlar[] = {
        { u"EdtSayiFormatTutar", u"", u"Tutar Formatı boş olamaz." },
        { u"EdtSayiFormatTutar", u"   ", u"Tutar Formatı boş olamaz." },
        { u"EdtSayiFormatTutar", u"'TL'", u"Tutar Formatı kullanılamaz: \"'TL'\" içinde rakam yeri (0 ya da #) yok." },
        { u"EdtSayiFormatTutar", u"\"0\" TL;#", u"Tutar Formatı kullanılamaz: \"\"0\" TL;#\" içinde rakam yeri (0 ya da #) yok." },
        { u"EdtSayiFormatTutar", u"0.00", u"" },
        { u"EdtSayiFormatMiktar", u"", u"Miktar Formatı boş olamaz." },
        { u"EdtSayiFormatMiktar", u"#,##0.###", u"" },
        { u"EdtYuzdeFormat", u"%", u"Yüzde Formatı kullanılamaz: \"%\" içinde rakam yeri (0 ya da #) yok." },
        { u"EdtYuzdeFormat", u"%##", u"" },
        { u"edtTarihFormat", u"", u"Tarih Formatı boş olamaz." },
        { u"edtTarihFormat", u"'tarih'", u"Tarih Formatı kullanılamaz: \"'tarih'\" hiçbir rakam göstermiyor." },
        { u"edtTarihFormat", u"yyyy-mm-dd", u"" },
        { u"edtSaatFormat", u"", u"Saat Formatı boş olamaz." },
        { u"edtSaatFormat", u"hh:nn", u"" },
        { u"mmefatura_faturanotusabit", u"", u"" }, // no pattern
    };
    for (const Durum& d : durumlar) {
        const QString anahtar = QString::fromUtf16(d.anahtar), bicim = QString::fromUtf16(d.bicim);
        // Rows share one loop, so the trace names the key and pattern of a failing one.
        SCOPED_TRACE(anahtar.toStdString() + " = \"" + bicim.toStdString() + "\"");
        EXPECT_EQ(fnk_BicimHatasi(anahtar, bicim), QString::fromUtf16(d.hata));
    }

    // IniFile puts the values straight into the file, as an edit by hand would, so the load is
    // tested apart from any check made on saving.
    IniFile ini(dosya());
    ini.writeString(u"GenelAyarlar"_s, u"EdtSayiFormatTutar"_s, u""_s);
    ini.writeString(u"GenelAyarlar"_s, u"EdtSayiFormatMiktar"_s, u"adet"_s);
    ini.writeString(u"GenelAyarlar"_s, u"edtTarihFormat"_s, u""_s);
    // A usable pattern among three that are not: it must still be loaded, so a bad key may not
    // stop the ones after it.
    ini.writeString(u"GenelAyarlar"_s, u"edtSaatFormat"_s, u"hh.nn"_s);
    P a;
    a.btnAyarYukleClick();
    // The object was new before the load, so the pattern that stays is the default.
    EXPECT_EQ(a.EdtSayiFormatTutar, P{}.EdtSayiFormatTutar);
    EXPECT_EQ(a.EdtSayiFormatMiktar, P{}.EdtSayiFormatMiktar);
    EXPECT_EQ(a.edtTarihFormat, P{}.edtTarihFormat);
    EXPECT_EQ(a.edtSaatFormat, u"hh.nn"_s);
}

TEST_F(ProgramAyarlariTest, FixedNoteKeepsItsLinesOnOneFileLine)
{
    // Windows, Unix and old Mac line ends all go in. An ini value has to fit on one line, so each
    // break is stored as the text #13#10 and comes back as a single \n, whichever form was typed.
    for (const QString& not_ : {u"Birinci satır\r\nİkinci satır"_s, u"Birinci satır\nİkinci satır"_s,
                                u"Birinci satır\rİkinci satır"_s}) {
        P a;
        a.mmefatura_faturanotusabit = not_;
        ASSERT_TRUE(a.btnAyarkaydetClick());
        EXPECT_EQ(IniFile(dosya()).readString(u"efatura"_s, u"mmefatura_faturanotusabit"_s),
                  u"Birinci satır#13#10İkinci satır"_s);
        P b;
        b.btnAyarYukleClick();
        EXPECT_EQ(b.mmefatura_faturanotusabit, u"Birinci satır\nİkinci satır"_s);
    }
    // Breaks at the start and two in a row must survive too: the text becomes an empty line, a,
    // another empty line and b.
    IniFile(dosya()).writeString(u"efatura"_s, u"mmefatura_faturanotusabit"_s, u"#13#10a#13#10#13#10b"_s);
    P c;
    c.btnAyarYukleClick();
    EXPECT_EQ(c.mmefatura_faturanotusabit, u"\na\n\nb"_s);
}

// Works on the shared object itself: a saved state, two unsaved changes, then a load that must
// undo both.
TEST_F(ProgramAyarlariTest, CancelReloadsTheSavedState)
{
    Ayarlar().cbstok_AlisFiyatOtoGuncelle = true;
    ASSERT_TRUE(Ayarlar().btnAyarkaydetClick());
    Ayarlar().cbstok_AlisFiyatOtoGuncelle = false;
    // This pattern was not set before the save, yet the save wrote the default to the file with
    // the other keys, so the load has a value to bring back.
    Ayarlar().EdtSayiFormatTutar = u"0.00"_s;
    Ayarlar().btnAyarYukleClick();
    EXPECT_TRUE(Ayarlar().cbstok_AlisFiyatOtoGuncelle);
    EXPECT_EQ(Ayarlar().EdtSayiFormatTutar, u"###,###,##0.00#"_s);
}

TEST_F(ProgramAyarlariTest, NumbersOutOfRangeTakeTheBoundAndUnreadableValuesKeepTheCurrentOne)
{
    struct Durum {
        const char16_t* anahtar;
        const char16_t* yazili;
        // A pointer to the member that the key fills, so one loop can check different settings.
        int P::* uye;
        int beklenen;
    };
    // The warning limit runs from 5 to 9999, so 3 becomes 5 and 100000 becomes 9999; the decimal
    // places run from 0 to 6, so 7 becomes 6 and -1 becomes 0. Text that is no integer, such as
    // elli, an empty value or 2,5, leaves the default of 50 or 3, while blanks around 120 do no
    // harm. The choice in rd_efatura_irsaliyebilgi behaves differently: 1 is accepted, but 2 is
    // not pulled down to it and leaves 0.
    const Durum durumlar[] = {
        {u"edt_efatura_kontorMiktarUyariLimit", u"3", &P::edt_efatura_kontorMiktarUyariLimit, 5},
        {u"edt_efatura_kontorMiktarUyariLimit", u"100000", &P::edt_efatura_kontorMiktarUyariLimit, 9999},
        {u"edt_efatura_kontorMiktarUyariLimit", u"elli", &P::edt_efatura_kontorMiktarUyariLimit, 50},
        {u"edt_efatura_kontorMiktarUyariLimit", u"", &P::edt_efatura_kontorMiktarUyariLimit, 50},
        {u"edt_efatura_kontorMiktarUyariLimit", u" 120 ", &P::edt_efatura_kontorMiktarUyariLimit, 120},
        {u"edt_efatura_TutarOndalikHane", u"7", &P::edt_efatura_TutarOndalikHane, 6},
        {u"edt_efatura_TutarOndalikHane", u"-1", &P::edt_efatura_TutarOndalikHane, 0},
        {u"edt_efatura_TutarOndalikHane", u"2,5", &P::edt_efatura_TutarOndalikHane, 3},
        {u"rd_efatura_irsaliyebilgi", u"2", &P::rd_efatura_irsaliyebilgi, 0},
        {u"rd_efatura_irsaliyebilgi", u"1", &P::rd_efatura_irsaliyebilgi, 1},
    };
    for (const Durum& d : durumlar) {
        // Each row starts without a file and with a new object, so the value that stays is the
        // default and not one from the row before.
        QFile::remove(dosya());
        IniFile(dosya()).writeString(u"efatura"_s, QString::fromUtf16(d.anahtar), QString::fromUtf16(d.yazili));
        P a;
        a.btnAyarYukleClick();
        EXPECT_EQ(a.*d.uye, d.beklenen) << QString::fromUtf16(d.yazili).toStdString();
    }

    IniFile ini(dosya());
    ini.writeString(u"GenelAyarlar"_s, u"cbProgramLanguage"_s, u"3"_s);
    // The word evet is not understood as a Boolean, so the default of true stays. The next key
    // moves from false to true, which shows that the load went on.
    ini.writeString(u"efatura"_s, u"cbeftr_mail_zipgonder"_s, u"evet"_s);
    ini.writeString(u"efatura"_s, u"cbeftr_mail_pdfgonder"_s, u"1"_s);
    P a;
    // Set away from its default of 0, so that keeping the current value and falling back to the
    // default give different results.
    a.cbProgramLanguage = 1;
    a.btnAyarYukleClick();
    EXPECT_EQ(a.cbProgramLanguage, 1);
    EXPECT_TRUE(a.cbeftr_mail_zipgonder);
    EXPECT_TRUE(a.cbeftr_mail_pdfgonder);
}

// One file is carried through the whole test: a save with the box ticked, a save without it, then
// a leftover password. The order matters, because the later steps rely on the name and the flag
// saved before them.
TEST_F(ProgramAyarlariTest, LoginSectionKeepsThePasswordEncipheredAndOnlyWhileRemembered)
{
    ASSERT_TRUE(fnk_LoginAyarKaydet({u"ali"_s, u"Gizli Şifre 1"_s, true}));
    const IniFile ini(dosya());
    EXPECT_EQ(ini.readString(u"login"_s, u"edtUserName"_s), u"ali"_s);
    const QString yazili = ini.readString(u"login"_s, u"edtUserSifre"_s);
    EXPECT_FALSE(yazili.contains(u"Gizli"_s));
    // The cipher has to be reversible, since the login box is filled with the password itself.
    EXPECT_EQ(fnk_SifreCoz(yazili), u"Gizli Şifre 1"_s);
    EXPECT_EQ(ini.readString(u"login"_s, u"cbSifreHatirla"_s), u"1"_s);

    // The boxes start with other texts and no tick, so all three values must come from the file.
    tfLoginAyar kutular{u"tovre"_s, u"tovre"_s, false};
    fnk_LoginAyarYukle(kutular);
    EXPECT_EQ(kutular.edtUserName, u"ali"_s);
    EXPECT_EQ(kutular.edtUserSifre, u"Gizli Şifre 1"_s);
    EXPECT_TRUE(kutular.cbSifreHatirla);

    // Not remembered: the name is, the password is erased and the box keeps its text.
    ASSERT_TRUE(fnk_LoginAyarKaydet({u"veli"_s, u"123"_s, false}));
    EXPECT_FALSE(IniFile(dosya()).valueExists(u"login"_s, u"edtUserSifre"_s));
    // Starts ticked, so the load has to clear the box from the stored flag and not merely leave it
    // alone.
    tfLoginAyar ikinci{{}, {}, true};
    fnk_LoginAyarYukle(ikinci);
    EXPECT_FALSE(ikinci.cbSifreHatirla);
    EXPECT_EQ(ikinci.edtUserName, u"veli"_s);
    EXPECT_EQ(ikinci.edtUserSifre, QString());

    // A password an earlier version wrote without being asked is erased when the login is loaded.
    IniFile(dosya()).writeString(u"login"_s, u"edtUserSifre"_s, fnk_Sifrele(u"eski"_s));
    tfLoginAyar ucuncu;
    // The stored flag is still off from the save before. Loading then does more than read: it
    // removes the password key from the file and leaves the box empty.
    fnk_LoginAyarYukle(ucuncu);
    EXPECT_EQ(ucuncu.edtUserSifre, QString());
    EXPECT_FALSE(IniFile(dosya()).valueExists(u"login"_s, u"edtUserSifre"_s));

    // The program settings beside the login section leave it alone.
    ASSERT_TRUE(P{}.btnAyarkaydetClick());
    EXPECT_EQ(IniFile(dosya()).readString(u"login"_s, u"edtUserName"_s), u"veli"_s);
}

// The settings hold patterns in which mm can be the month or the minutes, while Qt writes MM for
// the month and mm for the minutes.
TEST(ProgramAyarlari, DatePatternsInQtLetters)
{
    // The place decides what mm means: in dd.mm.yyyy hh:mm the first follows the day and becomes
    // MM, the second follows the hour and stays mm. The letters nn turn into mm as well. Capitals
    // are accepted, the slash comes out as a point, and double quotes become the single quotes Qt
    // uses for literal text.
    const std::pair<const char16_t*, const char16_t*> durumlar[] = {
        {u"dd.mm.yyyy", u"dd.MM.yyyy"},
        {u"hh:mm", u"hh:mm"},
        {u"hh:nn:ss", u"hh:mm:ss"},
        {u"dd.mm.yyyy hh:mm", u"dd.MM.yyyy hh:mm"},
        {u"DD/MM/YY", u"dd.MM.yy"},
        {u"d mmmm yyyy \"Saat\" hh", u"d MMMM yyyy 'Saat' hh"},
    };
    for (const auto& [bicim, qt] : durumlar)
        EXPECT_EQ(fnk_TarihBicimiQt(QString::fromUtf16(bicim)), QString::fromUtf16(qt));
    // Day, month, hour and minute have one digit each, so a lost leading zero would show.
    const QDateTime an(QDate(2024, 3, 7), QTime(9, 5));
    EXPECT_EQ(an.toString(fnk_TarihBicimiQt(TProgramAyarlari{}.edtTarihFormat)), u"07.03.2024"_s);
    EXPECT_EQ(an.toString(fnk_TarihBicimiQt(TProgramAyarlari{}.edtSaatFormat)), u"09:05"_s);
}

// Runs the start-up steps on a program folder whose settings file already holds a value other than
// the default.
TEST(ProgramAyarlari, StartUpLoadsTheSettingsFileFirst)
{
    // Start-up works on globals that outlive the test, so this copy is put back at the end.
    const tfProgramInfo eski = ProgramInfo;
    ProgramFolder folder(false);
    IniFile(AktifDizin.dir_iniFileMain).writeString(u"stok"_s, u"cbstok_AyniBarkodKullanilir"_s, u"1"_s);
    // Cleared after the file is written, so the true expected below can only come from the load.
    Ayarlar() = {};
    fnk_BaslangicAdimlari(folder.root(), QStringLiteral(ZELVO_BINARY_DIR), [] { return true; });
    EXPECT_TRUE(Ayarlar().cbstok_AyniBarkodKullanilir);
    Ayarlar() = {};
    ProgramInfo = eski;
}

// A settings file that others can read would show them the login section, so the step before
// start-up has to narrow the rights of both the folder and the file.
TEST(ProgramAyarlari, StartUpClosesAProgramFolderAnEarlierVersionLeftReadable)
{
    const tfProgramInfo eski = ProgramInfo;
    ProgramFolder folder(false);
    const QString ini = AktifDizin.dir_iniFileMain;
    ASSERT_TRUE(IniFile(ini).writeString(u"login"_s, u"edtUserName"_s, u"ali"_s));
    // The owner may write, group and others may read: 0644 for the file. The folder also gets the
    // execute bits, without which it could not be entered, and so has 0755.
    const QFile::Permissions acik = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(ini, acik));
    ASSERT_TRUE(QFile::setPermissions(folder.root(), acik | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    fnk_BaslangicOncesi(folder.root());
    // Qt also reports the rights of the current user in the User flags, so they are masked out
    // before comparing. What must remain is 0700 for the folder and 0600 for the file.
    EXPECT_EQ(QFile::permissions(folder.root()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QFile::permissions(ini) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    ProgramInfo = eski;
}
