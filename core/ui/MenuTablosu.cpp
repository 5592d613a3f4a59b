/*
 * Keeps the whole menu as two fixed tables, the nodes of the main tree and the areas with their
 * items, and answers questions about them by code. A node names its area by code;
 * fnk_AltMenuIcerik turns that code into the title, description and items to show, and an item's
 * code is what fnkMenuSEC later acts on. The tables hold keys and built-in Turkish texts, and
 * captions are looked up through TfrmLisan at each call, so nothing translated is stored here.
 * Both tables are built on first use and never change afterwards.
 */
#include "core/ui/MenuTablosu.h"

#include "core/ui/LisanU.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Sections of the language file: captions of the main tree are looked up in the first, everything
// belonging to the sub-menus in the second. Renaming one cuts the captions off from existing
// language files.
const QString kAnaMenu = u"ana_menu"_s;
const QString kAltMenu = u"alt_menu"_s;

// One row reused wherever a list needs a dividing line. Its null key makes caption() return the
// empty text without a lookup, and since every separator has the same code, that code can't
// identify a row.
constexpr MenuOgesi ayirac { nullptr, u"", kMenuAyirac };

// The source for every lookup by code below. An area has its code, title, description and items;
// an item has its language key, built-in caption, code and, where given, the ekler flag. Item
// codes must stay unique across all areas, because the searches stop at the first match, and each
// needs a case in fnkMenuSEC or choosing it does nothing.
const std::vector<AltMenuAlani>& alanlar()
{
    // Rows appear in the order written, not by code: 306 follows 309 in the stock area. An item's
    // area can't be computed from its code either: 270 belongs to area 200 and not 250, 5101 to
    // area 5000 and 5001 to area 5100. Captions don't identify items, as 802 and 805 have the same
    // one. A null key means a fixed caption, a null description none at all. The texts are bare
    // pointers, so they must be literals or otherwise live for the whole run.
    static const std::vector<AltMenuAlani> list {
        { 100, u"CARİ HESAP", u"Müşteri ve Satıcı firmalarınızla ilgili borç alacak işlemlerini gerçekleştirin",
            {
                { u"altmnu_cariliste", u"Cari Listesi", 101 },
                { u"altmnu_carihar", u"Cari Hareketler", 102 },
                { u"altmnu_caribarapor", u"Borç/Alacak Raporları", 103 },
                { u"altmnu_cariekle", u"Cari Kart Ekle", 104, true },
                { u"altmnu_baekle", u"Borç/Alacak Ekle", 105, true },
                { u"altmnu_carigrup", u"Cari Grupları", 106 },
                { u"altmnu_excelcarial", u"Excel den Cari AL", 113 },
                { u"altmnu_carirap_aylik", u"Cari Aylık Raporlar", 114 },
            } },
        { 200, u"KASA İŞLEMLERİ",
            u"Nakit ödeme ve tahsilat işlemlerinizi bu menüden gerçekleştirin. Kasa defterini kullanarak günlük kasa "
            u"hareketlerini görebilirsiniz",
            {
                { u"altmnu_kasalist", u"Kasa Listesi", 201 },
                { u"altmnu_kodemetahsil", u"Ödeme Tahsilat Ekle", 202, true },
                { u"altmnu_kasadef", u"Kasa Defteri", 203 },
                { u"altmnu_kasahar", u"Kasa Hareketleri", 204 },
                { u"altmnu_kasakasatrans", u"Kasadan Kasaya Transfer", 205 },
                { u"altmnu_kasabankatrans", u"Kasadan Bankaya Transfer", 206 },
                { u"altmnu_kbrapor", u"Kasa/Banka Raporları", 270 },
            } },
        { 250, u"BANKA İŞLEMLERİ",
            u"Banka ödeme ve tahsilat işlemlerinizi bu menüden gerçekleştirin. Banka hesabı açarak pos "
            u"tahsilatlarınızı bankadan gerçekleştirebilirsiniz",
            {
                { u"altmnu_bankaliste", u"Banka Listesi", 251 },
                { u"altmnu_bankaodemetah", u"Bankadan Ödeme/Tahsilat", 252 },
                { u"altmnu_bankadef", u"Banka Defteri", 253 },
                { u"altmnu_bankahar", u"Banka Hareketleri", 254 },
                { u"altmnu_bankabankatrans", u"Bankadan Bankaya Transfer", 255 },
                { u"altmnu_bankkasatrans", u"Bankadan Kasaya Transfer", 256 },
                { u"altmnu_posliste", u"Pos Listesi", 261 },
                { u"altmnu_poshar", u"POS Hareketleri", 264 },
            } },
        { 300, u"STOK İŞLEMLERİ",
            u"Stok kartlarınızı tanımlayın. Stok alış satış işlemlerinizi gerçekleştirin. Stok Listesinden kalan "
            u"stok miktarlarınız ve stoklarınızla ilgili bilgileri görebilirsiniz",
            {
                { u"altmnu_stkliste", u"Stok Listesi", 301 },
                { u"altmnu_stkhar", u"Stok Hareketleri", 302 },
                { u"altmnu_stkkartekle", u"Stok Kartı Ekle", 303, true },
                { u"altmnu_stkharstk", u"Stok Hareketleri (Stok) ", 304 },
                { u"altmnu_stkalsat", u"Alış Satış Yap", 305, true },
                { u"altmnu_stokgrup", u"Stok Grupları", 308 },
                { u"altmnu_excelstokal", u"Excel den Stok AL", 309 },
                { u"altmnu_stkharrapor", u"Stok Hareket Raporları", 306 },
                { u"altmnu_stkraporaylik1", u"Stok Aylık Raporları", 310 },
                { u"altmnu_durumrapor1", u"Stok Durum Raporları", 311 },
                { u"altmnu_stkgecmisi1", u"Stok Geçmişi", 320 },
            } },
        { 350, u"DEPO İŞLEMLERİ",
            u"Stok Alış/Satış işlemleri gerçekleştirirken depo seçmeniz durumunda bu bölümden hangi depoda ne "
            u"kadar stoğunuz olduğunu görebilirsiniz. ",
            {
                { u"altmnu_depolistesi", u"Depo Listesi", 351 },
                { u"altmnu_depostokdurum", u"Depo Stok Durumu", 352 },
                { u"altmnu_depostokhar", u"Depo Stok Hareketleri", 353 },
                { u"altmnu_depotrans", u"Depo Transfer Fişleri", 354 },
            } },
        { 400, u"FATURA İŞLEMLERİ",
            u"Stok Alış/Satış işlemleri fatura oluşturarak gerçekleştirin. Alış ve Satış faturalarınızı bu bölümde "
            u"kayıt altında tutabilirsiniz ",
            {
                { u"altmnu_fatliste", u"Fatura Listesi", 401 },
                { u"altmnu_iadefatliste", u"İade Faturaları", 402 },
                { u"altmnu_satfatekle", u"Satış Faturası Ekle", 403, true },
                { u"altmnu_alisfatekle", u"Alış Faturası Ekle", 404, true },
                { u"altmnu_fatstokhar", u"Fatura Stok Hareketleri", 405 },
                { u"altmnu_muhicinfatrap", u"Muhasebe için Fatura Listesi", 406 },
                { u"altmnu_kdvarapor", u"KDV Aylık Raporu", 407 },
                ayirac,
                { nullptr, u"İrsaliye Listesi", 410 },
                { nullptr, u"Giden İrsaliye EKLE", 411, true },
                { nullptr, u"Gelen İrsaliye EKLE", 412, true },
                { nullptr, u"Nakliyeci Listesi", 415 },
            } },
        { 420, u"E-FATURA E-ARŞİV İŞLEMLERİ", nullptr,
            {
                { nullptr, u"Panele Git", 421 },
                { u"altmnu_eftrsatislist", u"Giden (Satış) Faturalar", 422 },
                { u"altmnu_eftralislist", u"Gelen (Alış) Faturalar", 423 },
                ayirac,
            } },
        { 450, u"İŞLETME GELİR GİDERLERİ",
            u"İşletme içi gider ve gelirlerinizi bu bölümü kullanarak gerçekleştirebilirsiniz.",
            {
                { u"altmnu_islgidkart", u"Gider Kartları", 451 },
                { u"altmnu_islgidgiris", u"İşletme Gider Girişleri", 452 },
                { u"altmnu_islgelkart", u"Gelir Kartları", 456 },
                { u"altmnu_islgelgiris", u"İşletme Gelir Girişleri", 457 },
                { u"altmnu_islatahakkuk", u"Aylık Tahakkuklar", 459 },
            } },
        { 500, u"ÇEK / SENET / TAKSİT",
            u"Senet ve Taksitli senet işlemlerini, çek işlemlerinizi bu menüden gerçekleştirebilirsiniz ",
            {
                { u"altmnu_senetislem", u"Senet İşlemleri", 501 },
                { u"altmnu_senetekle", u"Senet Ekle", 502, true },
                { u"altmnu_senettahsilo", u"Senet Tahsilat/Ödeme", 503 },
                { u"altmnu_senetrapor", u"Senet Raporları", 504 },
                { u"altmnu_asenetrapor", u"Aylık Senet Raporları", 505 },
                ayirac,
                { u"altmnu_cekislem", u"Çek İşlemleri", 551 },
                { u"altmnu_cekekle", u"Çek Ekle", 552, true },
                { u"altmnu_cektahsilo", u"Çek Tahsilat/Ödeme", 553 },
                { u"altmnu_cekrapor", u"Çek Raporları", 554 },
                { u"altmnu_acekrapor", u"Aylık Çek Raporları", 555 },
            } },
        { 600, u"PERAKENDE SATIŞ",
            u"Barkod cihazı kullanarak hızlı satış yapabilirsiniz. Stok kartlarında barkod un tanımlı olması "
            u"gerekir. Kasiyerlerin satış durumlarını görebilirsiniz ",
            {
                { u"altmnu_perkyenisatis", u"Yeni Satış", 601 },
                { u"altmnu_perksatislist", u"Satış Listesi", 602 },
                { u"altmnu_ksyrlist", u"Kasiyer Listesi", 603 },
                { u"altmnu_perksatishartoplu", u"Perakende Satış Kalemleri", 604 },
            } },
        { 700, u"SİPARİŞ İŞLEMLERİ",
            u"Siparişlerinizi kaydedin. Teklif çıktısı alın. Onaylanan siparişlerinizin alış ve satışlarını "
            u"gerçekleştirin ",
            {
                { u"altmnu_sprsal", u"Yeni Sipariş Al", 701, true },
                { u"altmnu_sprsliste", u"Sipariş Listesi", 702 },
                { u"altmnu_sprsbekleyencari", u"Siparişi Bekleyen Cariler", 703 },
                { u"altmnu_sprsstokdurum", u"Sipariş Stok Durumu", 704 },
            } },
        { 800, u"PERSONEL YÖNETİMİ",
            u"Personel bilgilerinizi kayıt altında tutun. Personel maaşlarını tahakkuk ettirin. Personele "
            u"maaş/avans ödemesi gerçekleştirin",
            {
                { u"altmnu_prsliste", u"Personel Listesi", 801 },
                { u"altmnu_prsmaasodehar", u"Maaş/Ödeme Hareketleri", 802 },
                { u"altmnu_prsmaasdrm", u"Personel Maaş Durumu", 803 },
                { u"altmnu_prsmaasthkk", u"Aylık Maaş TAhakkuku", 804 },
                { u"altmnu_prsmaashar", u"Maaş/Ödeme Hareketleri", 805 },
                { u"altmnu_prsgrup", u"Personel Grubu", 806 },
            } },
        { 900, u"ÜRETİM İMALAT",
            u"Üretim reçeteleri oluşturun. Bu reçeteleri kullanarak üretiminizi planlayın. Üretim için yeterli "
            u"stok miktarına sahip olup olmadığınız öğrenin",
            {
                { u"altmnu_uretimrecete", u"Üretim Reçeteleri", 901 },
                { u"altmnu_uretimliste", u"Üretim Listesi", 902 },
                { u"altmnu_uretimgiriscikis", u"Üretim Giriş/Çıkış Rapor", 903 },
                { u"altmnu_uretimplanla", u"Üretim Planlama", 904 },
            } },
        { 1000, u"T.SERVİS GARANTİ TAKİBİ",
            u"Teknik servis kayıtlarını girin. Ürün seri numaralarınıyla garanti takibi gerçekleştir. Periyodik "
            u"bakım ...",
            {
                { u"altmnu_hizmetkart", u"Hizmet Kartları", 1001 },
                { u"altmnu_tservisliste", u"Teknik Servis Listesi", 1002 },
                { u"altmnu_garantit", u"Garanti Takibi", 1011 },
                { u"altmnu_periyodikb", u"Periyodik Bakım", 1021 },
                { u"altmnu_serino", u"Seri No Takibi", 1031 },
            } },
        { 5000, u"DİĞER İŞLEMLER",
            u"Günlük ajanda, randevu planlama vb. işlemleriniz ve bazı ek raporlar için kullanılır",
            {
                { u"altmnu_ajanda", u"Ajanda", 5101 },
                { u"altmnu_randevu", u"Randevu İşlemleri", 5102 },
                ayirac,
            } },
        { 5100, u"AYARLAR",
            u"Programla ilgili ayarlar, şirket dönem ve kullanıcı işlemleri vb ayarlar gerçekleştirilir.",
            {
                { u"altmnu_prgayar", u"Program Ayarları", 5001 },
                { u"altmnu_csayar", u"Server/Client Ayarları", 5002 },
                { u"altmnu_sirketislem", u"Şirket İşlemleri", 5004 },
                { u"altmnu_kullanici", u"Kullanıcı İşlemleri", 5005 },
                { u"altmnu_sistemkayit", u"Sistem Kayıtları", 5006 },
                { u"altmnu_verikontrol", u"Veri Kontrolü", 5009 },
            } },
        { 6000, u"PROGRAMDAN ÇIKIŞ", u"Şirket/Dönem değişikliği yapabilir veya programdan çıkabilirsiniz.",
            {
                { u"altmnu_sirketdegistir", u"Şirket Değiştir", 6001 },
                { u"altmnu_kapat", u"Programdan Çık", 6002 },
            } },
    };
    return list;
}

// Text of one item in the current language. It is worked out at each call, so callers should ask
// again after a language change instead of keeping the result.
QString caption(const MenuOgesi& o)
{
    // Reads up to the terminating zero, so a row's caption may be empty, as in the separator, but
    // must be a terminated string.
    const QString fixed = QString::fromUtf16(o.caption);
    // Items without a key, such as 410 to 415, skip the language file and keep their built-in text
    // in every language. For the others the built-in text is passed along with the key.
    return o.key ? TfrmLisan::fnk_Dil_Ini_Ayar(kAltMenu, QString::fromUtf16(o.key), fixed) : fixed;
}

} // namespace

// Nodes of the main tree in display order, each with its language key, built-in caption and, as
// the last value, the code of the area it opens.
const std::vector<AnaMenuDugumu>& anaMenuDugumleri()
{
    // The last values match the area codes in alanlar() one to one. A new area needs a row in both
    // tables: with a node alone fnk_AltMenuIcerik returns empty content, and with an area alone no
    // node leads to it.
    static const std::vector<AnaMenuDugumu> list {
        { u"mnucarihesap", u"Cari Hesap", 5, 100 },
        { u"mnukasa", u"Kasa (Nakit) İşlemler", 6, 200 },
        { u"mnubanka", u"Banka İşlemler", 7, 250 },
        { u"mnustok", u"Stok İşlemleri", 8, 300 },
        { u"mnudepo", u"Depo İşlemleri", 8, 350 },
        { u"mnufatura", u"Fatura İşlemleri", 9, 400 },
        { u"mnuefatura", u"E-Fatura / E-Arşiv ", 9, 420 },
        { u"mnugelirgider", u"İşletme Gelir/Giderleri", 11, 450 },
        { u"mnuceksenet", u"Çek/Senet/Taksit", 12, 500 },
        { u"mnuperakendesatis", u"Perakende Satış", 11, 600 },
        { u"mnusiparisteklif", u"Sipariş / Teklif", 13, 700 },
        { u"mnupersonel", u"Personel Yönetimi", 14, 800 },
        { u"mnuuretim", u"Üretim İşlemleri", 16, 900 },
        { u"mnutservisgaranti", u"T.Servis / Garanti& Seri No Takibi", 16, 1000 },
        { u"mnudiger", u"Diğer İşlemler", 3, 5000 },
        { u"mnuayarlar", u"Ayarlar", 2, 5100 },
        { u"mnuprogramkapat", u"Programı Kapat", 1, 6000 },
    };
    return list;
}

// Finds an area by its own code, not by that of an item: 100 gives the current accounts, 101 gives
// null. The pointer leads into the static table, so it stays valid for the run and the caller must
// not delete it.
const AltMenuAlani* altMenuAlani(int code)
{
    for (const AltMenuAlani& a : alanlar())
        if (a.code == code)
            return &a;
    return nullptr;
}

// The key is used without a null test, unlike in caption(), so every row of the main table must
// have one.
QString fnk_AnaMenuBasligi(const AnaMenuDugumu& d)
{
    return TfrmLisan::fnk_Dil_Ini_Ayar(kAnaMenu, QString::fromUtf16(d.key), QString::fromUtf16(d.caption));
}

// Collects what the sub-menu panel shows for one area, already translated. User rights are not
// applied here: closed items are in the result too, and leaving them out is up to the caller.
AltMenuIcerik fnk_AltMenuIcerik(int code)
{
    AltMenuIcerik r;
    const AltMenuAlani* a = altMenuAlani(code);
    // An unknown code gives an empty title, no description and no items, not an error.
    if (!a)
        return r;
    // The area's code is part of its language keys: area 100 reads lbl_altMenu_100 for the title
    // and lbl_altmenu_bilgi_100 for the description. Changing an area's code therefore also loses
    // its translations. The two prefixes differ in the case of the M and have to stay as the
    // language files have them.
    const QString n = QString::number(code);
    r.baslik = TfrmLisan::fnk_Dil_Ini_Ayar(kAltMenu, u"lbl_altMenu_"_s + n, QString::fromUtf16(a->baslik));
    // Area 420 has no built-in description; for it no lookup is made and the text stays empty,
    // even if a language file has an entry.
    if (a->bilgi)
        r.bilgi = TfrmLisan::fnk_Dil_Ini_Ayar(kAltMenu, u"lbl_altmenu_bilgi_"_s + n, QString::fromUtf16(a->bilgi));
    // Separators are copied like items, with an empty caption and their own code, so the dividing
    // lines keep their place. The caller has to recognise them by that code.
    for (const MenuOgesi& o : a->ogeler)
        r.ogeler.push_back({ caption(o), o.code });
    return r;
}

// Tells whether an item is marked in the table as one that adds a record, as 104 and 403 are. The
// mark is independent of how the screen opens: 104 runs as a dialog, 403 and 701 as tabs. A new
// item that adds records has to be marked in its row, since nothing derives this from the code.
bool fnk_MenuOgesiEkler(int code)
{
    for (const AltMenuAlani& a : alanlar())
        for (const MenuOgesi& o : a.ogeler)
            if (o.code == code && o.ekler)
                return true;
    // Reached for items without the mark and also for codes not in the table, so false doesn't
    // prove that the item exists.
    return false;
}

// The way back from a code to its caption, which the dispatcher uses to title placeholders. Only
// items are searched: 101 gives the caption of the customer list, while the area code 100 gives an
// empty string.
QString fnk_MenuOgeBasligi(int code)
{
    // The separator's code stands for several rows and names none of them, so it is answered
    // before the search.
    if (code == kMenuAyirac)
        return {};
    // Walks the areas in table order and returns at the first match; with unique item codes that
    // is the only one.
    for (const AltMenuAlani& a : alanlar())
        for (const MenuOgesi& o : a.ogeler)
            if (o.code == code)
                return caption(o);
    // An empty string is the answer for an unknown code, so a caller that needs a visible title
    // has to test for it.
    return {};
}
