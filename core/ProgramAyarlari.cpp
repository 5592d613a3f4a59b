/*
 * Moves the settings between the one settings object and the ini file by walking a descriptor
 * table: a row pairs a section and key with a pointer to member, and its kind picks the conversion
 * on the way in and on the way out. Loading also asks fnk_BicimHatasi about the display patterns,
 * which tries date and time patterns in the form fnk_TarihBicimiQt gives them. The remembered
 * login shares the file but goes through fnk_IniOkuYaz, outside the table. The file's path comes
 * from AktifDizin, so the folders must be filled in before a load or save.
 */
#include "core/ProgramAyarlari.h"

#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/RegionalSettings.h"
#include "core/SettingText.h"
#include "platform/util/IniFile.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using P = TProgramAyarlari;

// Six plain characters, not control codes: an ini value ends with its line, so a note with real
// line breaks could not be read back whole.
const QString kSatirSonu = u"#13#10"_s;

// Ties the kind to the pointer type. Load and save pick the variant's alternative by the kind
// alone, and std::get throws when the two disagree, so rows written out with braces must match
// them by hand.
AyarTanimi metin(const QString& bolum, const QString& anahtar, QString P::* uye)
{
    return {bolum, anahtar, AyarTuru::Metin, uye};
}

AyarTanimi mantiksal(const QString& bolum, const QString& anahtar, bool P::* uye)
{
    return {bolum, anahtar, AyarTuru::Mantiksal, uye};
}

} // namespace

TProgramAyarlari& Ayarlar()
{
    // Built on the first call, so it holds the defaults until btnAyarYukleClick has run.
    static TProgramAyarlari ayarlar;
    return ayarlar;
}

const std::vector<AyarTanimi>& fnk_AyarTanimlari()
{
    static const std::vector<AyarTanimi> tablo = [] {
        const QString genel = u"GenelAyarlar"_s, cari = u"carihesap"_s, stok = u"stok"_s, fatura = u"fatura"_s,
                      efatura = u"efatura"_s, kod = u"kodtanim"_s;
        // The two numbers at the end of a row are inclusive bounds: 0, 2 admits the indexes 0, 1
        // and 2. Rows without them keep 0 and 0, which the text and boolean kinds don't read.
        return std::vector<AyarTanimi> {
            { genel, u"cbProgramLanguage"_s, AyarTuru::Secim, &P::cbProgramLanguage, 0, 2 },
            metin(genel, u"EdtSayiFormatMiktar"_s, &P::EdtSayiFormatMiktar),
            metin(genel, u"EdtSayiFormatTutar"_s, &P::EdtSayiFormatTutar),
            metin(genel, u"EdtYuzdeFormat"_s, &P::EdtYuzdeFormat),
            metin(genel, u"edtTarihFormat"_s, &P::edtTarihFormat),
            metin(genel, u"edtSaatFormat"_s, &P::edtSaatFormat),
            mantiksal(cari, u"cariayar_AyniUnvanGirilebilir"_s, &P::cariayar_AyniUnvanGirilebilir),
            mantiksal(cari, u"cariayar_AyniChKoduGirilebilir"_s, &P::cariayar_AyniChKoduGirilebilir),
            mantiksal(stok, u"cbstok_aciklamaOtomatikEkle"_s, &P::cbstok_aciklamaOtomatikEkle),
            mantiksal(stok, u"cbstok_AyniStoKoduKullanilir"_s, &P::cbstok_AyniStoKoduKullanilir),
            mantiksal(stok, u"cbstok_AyniBarkodKullanilir"_s, &P::cbstok_AyniBarkodKullanilir),
            mantiksal(stok, u"cbstok_AyniStokAdiCTRL"_s, &P::cbstok_AyniStokAdiCTRL),
            mantiksal(stok, u"cbstok_StokHareketteStokZorunluDegil"_s, &P::cbstok_StokHareketteStokZorunluDegil),
            mantiksal(stok, u"cbstok_MiktarEksiyeDusmesineIzinVerme"_s, &P::cbstok_MiktarEksiyeDusmesineIzinVerme),
            mantiksal(stok, u"cbstok_AlisFiyatOtoGuncelle"_s, &P::cbstok_AlisFiyatOtoGuncelle),
            mantiksal(stok, u"cbstok_SatisFiyatOtoGuncelle"_s, &P::cbstok_SatisFiyatOtoGuncelle),
            metin(stok, u"edtstok_EkAlan1"_s, &P::edtstok_EkAlan1),
            metin(stok, u"edtstok_EkAlan2"_s, &P::edtstok_EkAlan2),
            metin(stok, u"edtstok_EkAlan3"_s, &P::edtstok_EkAlan3),
            metin(stok, u"edtstok_EkAlan4"_s, &P::edtstok_EkAlan4),
            metin(stok, u"edtstok_EkAlan5"_s, &P::edtstok_EkAlan5),
            mantiksal(fatura, u"edtfatura_otomatikAciklamaEkle"_s, &P::edtfatura_otomatikAciklamaEkle),
            mantiksal(fatura, u"edtfatura_ftrkalem_stokbirlestir"_s, &P::edtfatura_ftrkalem_stokbirlestir),
            mantiksal(efatura, u"cb_efatura_FaturaTarihiBugunZorunlu"_s, &P::cb_efatura_FaturaTarihiBugunZorunlu),
            { efatura, u"edt_efatura_kontorMiktarUyariLimit"_s, AyarTuru::Tamsayi,
                &P::edt_efatura_kontorMiktarUyariLimit, 5, 9999 },
            { efatura, u"edt_efatura_TutarOndalikHane"_s, AyarTuru::Tamsayi, &P::edt_efatura_TutarOndalikHane, 0, 6 },
            { efatura, u"mmefatura_faturanotusabit"_s, AyarTuru::NotMetni, &P::mmefatura_faturanotusabit },
            mantiksal(efatura, u"cb_efatura_FaturaTutarYaziIleEkle"_s, &P::cb_efatura_FaturaTutarYaziIleEkle),
            mantiksal(efatura, u"cbeftr_mail_zipgonder"_s, &P::cbeftr_mail_zipgonder),
            mantiksal(efatura, u"cbeftr_mail_htmlgonder"_s, &P::cbeftr_mail_htmlgonder),
            mantiksal(efatura, u"cbeftr_mail_pdfgonder"_s, &P::cbeftr_mail_pdfgonder),
            { efatura, u"rd_efatura_irsaliyebilgi"_s, AyarTuru::Secim, &P::rd_efatura_irsaliyebilgi, 0, 1 },
            mantiksal(efatura, u"cbeftr_kalemgrupla"_s, &P::cbeftr_kalemgrupla),
            metin(efatura, u"edtefatura_irsaliyeaciklamametni"_s, &P::edtefatura_irsaliyeaciklamametni),
            mantiksal(kod, u"CBKodBolumuBossaKodVer"_s, &P::CBKodBolumuBossaKodVer),
            mantiksal(kod, u"CBKodVermedeUyariVer"_s, &P::CBKodVermedeUyariVer),
            mantiksal(kod, u"CBKodVerirkenOneSifirKoy"_s, &P::CBKodVerirkenOneSifirKoy),
        };
    }();
    return tablo;
}

QString TProgramAyarlari::fnk_StokEkAlanBasligi(int n) const
{
    const QString* basliklar[]
        = { &edtstok_EkAlan1, &edtstok_EkAlan2, &edtstok_EkAlan3, &edtstok_EkAlan4, &edtstok_EkAlan5 };
    // Made before the range check because both exits need it: 7 gives "7. Ek Alan" without
    // touching the array, and 2 with a blank setting gives "2. Ek Alan".
    const QString varsayilan = QString::number(n) + u". Ek Alan"_s;
    if (n < 1 || n > 5)
        return varsayilan;
    const QString baslik = basliklar[n - 1]->trimmed();
    return baslik.isEmpty() ? varsayilan : baslik;
}

void TProgramAyarlari::btnAyarYukleClick()
{
    const IniFile ini(AktifDizin.dir_iniFileMain);
    for (const AyarTanimi& t : fnk_AyarTanimlari()) {
        // Asks for the key itself, not for its text, so a caption saved blank is loaded as blank
        // while a missing key keeps the current one.
        if (!ini.valueExists(t.bolum, t.anahtar))
            continue;
        const QString yazili = ini.readString(t.bolum, t.anahtar);
        switch (t.tur) {
        case AyarTuru::Metin:
            // An unusable display pattern would show every amount unformatted: the current one stays.
            if (fnk_BicimHatasi(t.anahtar, yazili).isEmpty())
                this->*std::get<QString P::*>(t.uye) = yazili;
            break;
        case AyarTuru::NotMetni:
            this->*std::get<QString P::*>(t.uye) = QString(yazili).replace(kSatirSonu, u"\n"_s, Qt::CaseInsensitive);
            break;
        case AyarTuru::Mantiksal:
            // Unreadable text keeps the current state, as a missing key does.
            if (const auto v = settingValue(yazili, SettingKind::Boolean))
                this->*std::get<bool P::*>(t.uye) = v->toBool();
            break;
        // With the bounds 0 and 6, a stored 9 becomes 6; a list index gets no such treatment
        // below, since the nearest item would be a choice nobody made.
        case AyarTuru::Tamsayi:
            // A number outside the range takes the nearest bound, as the spin edit does.
            if (const auto v = settingValue(yazili, SettingKind::Integer))
                this->*std::get<int P::*>(t.uye) = std::clamp(v->toInt(), t.enAz, t.enCok);
            break;
        case AyarTuru::Secim:
            // An index outside the list chooses nothing: the current choice stays.
            if (const auto v = settingValue(yazili, SettingKind::Integer); v && v->toInt() >= t.enAz && v->toInt() <= t.enCok)
                this->*std::get<int P::*>(t.uye) = v->toInt();
            break;
        }
    }
}

bool TProgramAyarlari::btnAyarkaydetClick() const
{
    IniFile ini(AktifDizin.dir_iniFileMain);
    bool ok = true;
    for (const AyarTanimi& t : fnk_AyarTanimlari()) {
        QString yazili;
        switch (t.tur) {
        case AyarTuru::Metin:
            yazili = this->*std::get<QString P::*>(t.uye);
            break;
        case AyarTuru::NotMetni:
            // Works on a copy, as replace changes the string in place. The pair "\r\n" must go
            // first: were the single characters replaced before it, one such break would be stored
            // as two markers and load as an extra empty line.
            yazili = QString(this->*std::get<QString P::*>(t.uye))
                         .replace(u"\r\n"_s, kSatirSonu)
                         .replace(u'\r', kSatirSonu)
                         .replace(u'\n', kSatirSonu);
            break;
        case AyarTuru::Mantiksal:
            yazili = this->*std::get<bool P::*>(t.uye) ? u"1"_s : u"0"_s;
            break;
        case AyarTuru::Tamsayi:
        case AyarTuru::Secim:
            yazili = QString::number(this->*std::get<int P::*>(t.uye));
            break;
        }
        // The write stands left of "&& ok" so that it runs even after an earlier failure; the
        // other way round, the first failed key would keep the rest from being written.
        ok = ini.writeString(t.bolum, t.anahtar, yazili) && ok;
    }
    return ok;
}

const QStringList& fnk_KasaBankaTarihFarkGunleri()
{
    // Kept as text because cbKasaBanka_TarihFarkGun holds its choice as text.
    static const QStringList gunler{u"0"_s,  u"1"_s,  u"2"_s,  u"3"_s,  u"5"_s,  u"7"_s,  u"10"_s,
                                    u"15"_s, u"30"_s, u"45"_s, u"60"_s, u"90"_s, u"120"_s};
    return gunler;
}

QString fnk_BicimHatasi(const QString& anahtar, const QString& bicim)
{
    enum Tur { Sayi, Tarih, Saat };
    // The keys must equal those of the descriptor table. A key that is not listed here returns
    // empty below, so the loader takes its text unchecked, as it does for the extra field
    // captions.
    static const QHash<QString, std::pair<QString, Tur>> kBicimler {
        { u"EdtSayiFormatMiktar"_s, { u"Miktar Formatı"_s, Sayi } },
        { u"EdtSayiFormatTutar"_s, { u"Tutar Formatı"_s, Sayi } },
        { u"EdtYuzdeFormat"_s, { u"Yüzde Formatı"_s, Sayi } },
        { u"edtTarihFormat"_s, { u"Tarih Formatı"_s, Tarih } },
        { u"edtSaatFormat"_s, { u"Saat Formatı"_s, Saat } },
    };
    const auto it = kBicimler.constFind(anahtar);
    if (it == kBicimler.cend())
        return {};
    const auto& [ad, tur] = *it;
    if (bicim.trimmed().isEmpty())
        return ad + u" boş olamaz."_s;
    // Quoted text is taken out first, so a "0" or ";" inside quotes counts neither as a digit
    // place nor as a section break. The closing quote is optional in the expression: an unclosed
    // quote runs to the end of the pattern.
    const QString tirnaksiz = QString(bicim).remove(QRegularExpression(u"\"[^\"]*\"?|'[^']*'?"_s));
    if (tur == Sayi) {
        // Without a digit place the number shows as its bare whole part, without decimals.
        if (!tirnaksiz.section(u';', 0, 0).contains(QRegularExpression(u"[0#]"_s)))
            return ad + u" kullanılamaz: \""_s + bicim + u"\" içinde rakam yeri (0 ya da #) yok."_s;
        return {};
    }
    // A sample date or time shown with the pattern must show at least one of its digits.
    const QDateTime ornek(QDate(2026, 12, 31), QTime(13, 45));
    const QString qt = fnk_TarihBicimiQt(bicim);
    // A date pattern is tried on the date alone, where hour letters stay letters: "hh" shows no
    // digit and is refused, as is "mmmm", which gives a month name, while "yyyy" gives 2026.
    if (!(tur == Tarih ? ornek.date().toString(qt) : ornek.toString(qt)).contains(QRegularExpression(u"[0-9]"_s)))
        return ad + u" kullanılamaz: \""_s + bicim + u"\" hiçbir rakam göstermiyor."_s;
    return {};
}

// Goes through the pattern run by run, a run being one character repeated in either case, and
// translates each run by its letter. "hh:mm" stays "hh:mm" because its m follows an hour;
// "dd.mm.yyyy" becomes "dd.MM.yyyy".
QString fnk_TarihBicimiQt(const QString& bicim)
{
    QString qt;
    QChar onceki; // upper-case letter of the last pattern letter
    for (qsizetype i = 0; i < bicim.size();) {
        const QChar c = bicim[i];
        if (c == u'"' || c == u'\'') {
            qsizetype son = bicim.indexOf(c, i + 1);
            if (son < 0)
                son = bicim.size();
            // Either quote becomes Qt's single quote, and an apostrophe inside is doubled, since a
            // lone one would end the quoted text early: "5'te" in double quotes becomes '5''te'.
            qt += u'\'' + bicim.mid(i + 1, son - i - 1).replace(u'\'', u"''"_s) + u'\'';
            i = son + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < bicim.size() && bicim[i + n].toUpper() == c.toUpper())
            ++n;
        i += n;
        if (!c.isLetter()) {
            // Separators leave onceki alone, so the ":" in "hh:mm" does not hide the hour from the
            // m. A "/" stands for the program's date separator, "." by default.
            qt += QString(n, c == u'/' ? ProgramFormat.dateSeparator : c);
            continue;
        }
        QChar harf = c.toUpper();
        if (harf == u'M' && onceki == u'H')
            harf = u'N';
        // Stored after the change to N, so only the first m after an hour is a minute: in "hh:mm
        // dd.mm" the second m follows D and is the month.
        onceki = harf;
        switch (harf.unicode()) {
        case u'D':
        case u'Y':
        case u'H':
        case u'S':
        case u'Z':
            // Qt knows these letters in lower case. As "a" is quoted in the default branch, no
            // AM/PM mark reaches Qt and "hh" shows 13, not 1.
            qt += QString(n, harf.toLower());
            break;
        case u'M':
            qt += QString(n, u'M');
            break;
        case u'N':
            // Qt reads "mmm" as "mm" and "m" and would show the minute twice.
            qt += QString(std::min<qsizetype>(n, 2), u'm');
            break;
        default: // no pattern letter here: shown as it is
            // Quoted because Qt has letters of its own, such as "t" for the time zone, that would
            // otherwise be replaced.
            qt += u'\'' + QString(n, c) + u'\'';
            break;
        }
    }
    return qt;
}

bool fnk_LoginAyarKaydet(const tfLoginAyar& ayar)
{
    const QString dosya = AktifDizin.dir_iniFileMain;
    const QString bolum = u"login"_s;
    // The sixth argument is true to write and false to read, as in fnk_LoginAyarYukle; the last
    // one is true only for the password, which is enciphered.
    bool ok = fnk_IniOkuYaz(dosya, bolum, u"edtUserName"_s, ayar.edtUserName, 0, true, false).isValid();
    if (ayar.cbSifreHatirla) {
        ok = fnk_IniOkuYaz(dosya, bolum, u"edtUserSifre"_s, ayar.edtUserSifre, 0, true, true).isValid() && ok;
    } else {
        // The cipher only hides the password from a glance: it is kept only while asked for.
        IniFile ini(dosya);
        // No stored password counts as success; only a failed erase makes the result false.
        ok = (!ini.valueExists(bolum, u"edtUserSifre"_s) || ini.deleteKey(bolum, u"edtUserSifre"_s)) && ok;
    }
    ok = fnk_IniOkuYaz(dosya, bolum, u"cbSifreHatirla"_s, ayar.cbSifreHatirla, 2, true, false).isValid() && ok;
    return ok;
}

void fnk_LoginAyarYukle(tfLoginAyar& ayar)
{
    const QString dosya = AktifDizin.dir_iniFileMain;
    const QString bolum = u"login"_s;
    // Read first, because it decides whether the password is read or erased. The current values go
    // in as defaults.
    ayar.cbSifreHatirla = fnk_IniOkuYaz(dosya, bolum, u"cbSifreHatirla"_s, ayar.cbSifreHatirla, 2, false, false).toBool();
    ayar.edtUserName = fnk_IniOkuYaz(dosya, bolum, u"edtUserName"_s, ayar.edtUserName, 0, false, false).toString();
    if (ayar.cbSifreHatirla) {
        ayar.edtUserSifre = fnk_IniOkuYaz(dosya, bolum, u"edtUserSifre"_s, ayar.edtUserSifre, 0, false, true).toString();
        return;
    }
    // A password an earlier version kept without being asked goes now.
    IniFile ini(dosya);
    if (ini.valueExists(bolum, u"edtUserSifre"_s))
        ini.deleteKey(bolum, u"edtUserSifre"_s);
}
