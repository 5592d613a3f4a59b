// Pictures of the account, cash, stock and warehouse screens on a sample company, for looking at
// their layout: the account list and movements, the account statement, the cash book, the cash and
// bank lists, the warehouse list, the bulk stock movements, the invoice list, the home page and the
// invoice form with five lines (its header page, "Kalem Ayrıntıları" and the summaries), each at
// 1280×800 and 1600×1000, saved as
// "<screen>-<width>x<height>.png"; the stock import with a sample sheet; the account card, the
// stock card's pages, the service card, the cash picker, the stock picker, the service list, the
// warehouse card, the quick-sale favourites chooser, the stock limit warning, the stock purchase
// and sale dialog's three pages, the income and expense entry form (new, and with its payments
// page) and payment form, the income and expense card form (both sides, its account page, the
// result page) and the card picker at their own size, as "<screen>.png"; the income and expense
// card list of each side at both sizes; the income and expense entries list (both sides) and the
// monthly accrual view, with their templates as PDFs.
// Usage (on a display; scripts/screens starts one): zelvo_screens <folder>
// It works in a temporary home folder and a fresh company database: nothing of the user's is read
// or written.
#include "app/EkranKayitlari.h"
#include "belge/BelgeEkranlari.h"
#include "belge/fatura/FaturaGirisU.h"
#include "belge/fatura/FaturaKopyalaU.h"
#include "belge/fatura/FaturaListeU.h"
#include "belge/fatura/FaturaMuhasebeRaporU.h"
#include "belge/fatura/FaturaOdemeU.h"
#include "belge/fatura/FaturaStokHareketTopluU.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/fatura/KdvRaporU.h"
#include "belge/fatura/VergiEkleU.h"
#include "belge/fatura/VergiListU.h"
#include "belge/irsaliye/IrsFaturalandirU.h"
#include "belge/irsaliye/IrsaliyeGirisU.h"
#include "belge/irsaliye/IrsaliyeListeU.h"
#include "belge/irsaliye/IrsaliyeYazdir.h"
#include "belge/irsaliye/IrsaliyeYukleU.h"
#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkSatisHareketU.h"
#include "belge/perakende/PerkSatisKurallari.h"
#include "belge/perakende/PerkSatisListeU.h"
#include "belge/perakende/PerkSatisU.h"
#include "belge/siparis/SipFaturalandirU.h"
#include "belge/siparis/SiparisDurum.h"
#include "belge/siparis/SiparisGirisU.h"
#include "belge/siparis/SiparisListeU.h"
#include "belge/siparis/SiparisOlanCarilerU.h"
#include "belge/siparis/SiparisStokDurumU.h"
#include "belge/siparis/SiparisYazdir.h"
#include "belge/siparis/SiparisYukleU.h"
#include "cari/CariEkleDuzeltU.h"
#include "cari/CariEkranlari.h"
#include "cari/CariHar_TopluListeU.h"
#include "cari/CariHareketU.h"
#include "cari/CariListeleU.h"
#include "cari/CariSEC1U.h"
#include "cari/kasa/KasaDefteriU.h"
#include "cari/kasa/KasaKurallari.h"
#include "cari/kasa/KasaListe1U.h"
#include "cari/kasa/KasaSecU.h"
#include "ceksenet/KagitEkleDuzeltU.h"
#include "core/Baslangic.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/posting/FonkKontrol.h"
#include "core/report/YazdirDizayn.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/GuardedApplication.h"
#include "core/ui/IsaretKolonu.h"
#include "core/ui/MainContentU.h"
#include "gelirgider/GGEkleDuzeltU.h"
#include "gelirgider/GGHareketListeU.h"
#include "gelirgider/GGKartEkleDuzeltU.h"
#include "gelirgider/GGKartListU.h"
#include "gelirgider/GGKartSecU.h"
#include "gelirgider/GGOdemeEkleDuzeltU.h"
#include "gelirgider/GGTahakkukU.h"
#include "gelirgider/GelirGiderEkranlari.h"
#include "personel/MaasOdemeEkleDuzeltU.h"
#include "personel/MaasOdemeKurallari.h"
#include "personel/PersEkleDuzeltU.h"
#include "personel/PersMaasDurumU.h"
#include "personel/PersMaasTahakkukU.h"
#include "personel/PersSECu.h"
#include "personel/PersonelEkranlari.h"
#include "personel/PersonelHareketU.h"
#include "personel/PersonelHareket_TopluU.h"
#include "personel/PersonelListeU.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewDialog.h"
#include "platform/ui/DateEdit.h"
#include "stok/HizmetListU.h"
#include "stok/StokALExcelU.h"
#include "stok/StokAlSatU.h"
#include "stok/StokAylikRapor1U.h"
#include "stok/StokDurumRaporKurallari.h"
#include "stok/StokDurumRaporU.h"
#include "stok/StokEkleDuzeltU.h"
#include "stok/StokEkranlari.h"
#include "stok/StokFavoriSec1U.h"
#include "stok/StokHarGecmisiU.h"
#include "stok/StokHareketStokU.h"
#include "stok/StokHareketU.h"
#include "stok/StokHareket_TopluU.h"
#include "stok/StokLimitU.h"
#include "stok/StokListesiU.h"
#include "stok/StokProfilU.h"
#include "stok/StokSecU.h"
#include "stok/depo/DepoEkleDuzeltU.h"
#include "stok/depo/DepoListeU.h"
#include "stok/depo/DepoStokDurumuU.h"
#include "stok/depo/DepoStokHareketU.h"
#include "stok/depo/DepoTransferKurallari.h"
#include "stok/depo/DepoTransferU.h"
#include "stok/depo/TransferFisListU.h"
#include "stok/uretim/ReceteEkleDuzeltU.h"
#include "stok/uretim/ReceteKurallari.h"
#include "stok/uretim/ReceteSecimGiris.h"
#include "stok/uretim/UReceteListU.h"
#include "stok/uretim/UretimHareketRaporU.h"
#include "stok/uretim/UretimKurallari.h"
#include "stok/uretim/UretimListesiU.h"
#include "stok/uretim/UretimPlanlamaU.h"
#include "stok/uretim/UretimYapEkleDuzeltU.h"
#include "support/CompanyDbSupport.h"
#include "support/ProgramFolderSupport.h"
#include "tools/screens/MenuEkranlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QToolButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "belge/perakende/KasiyerEkleDuzeltU.h"
#include "belge/perakende/KasiyerListeU.h"
#include "belge/perakende/PerkHareketEkleDuzeltU.h"
#include "belge/perakende/PerkKasiyerGirisU.h"
#include "belge/perakende/PerkOdemeKurallari.h"
#include "belge/perakende/PerkOdemeYapU.h"
#include "cari/CariKartKurallari.h"
#include "ceksenet/CekSenetAylikRapor1U.h"
#include "ceksenet/CekSenetEkranlari.h"
#include "ceksenet/CekSenetListeKurallari.h"
#include "ceksenet/CekSenetListeU.h"
#include "ceksenet/PortfoyKurallari.h"
#include "ceksenet/PortfoyU.h"
#include "ceksenet/SenetTaksitKurallari.h"
#include "ceksenet/SenetTaksitliEkleU.h"
#include "ceksenet/SenetTaksitliListeU.h"
#include "core/ui/FonkU.h"
#include "platform/ui/NumberEdit.h"
#include <QLineEdit>
#include <QRadioButton>
#include <iostream>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives the open connection of the shared data module. The pointer is dereferenced without a test,
// so nothing here may call it before main has run fnk_bagladbADO. ekle and the queries inside the
// sample blocks go through it, which keeps their rows in the one temporary company database.
db::Connection& conn()
{
    return *frmData().Bagla_AdoMainConnect();
}

// Runs the insert and gives the new row's id.
int ekle(const QString& sql, const QVariantList& degerler)
{
    // The values are bound to the question marks by position, so a column added to one of the
    // INSERT texts below needs its value at the same place in the list. Literals written into the
    // SQL, such as 'TRY', take no place in that list.
    conn().exec(sql, degerler);
    // The id is read from the same connection straight after the statement; another insert in
    // between would give that row's id instead. An UPDATE can be sent through ekle as well, as the
    // despatch note totals further down are, but then the returned number has no meaning and is
    // dropped.
    return int(conn().lastInsertId());
}

// Gives midnight of the day that lies the given number of days before today, so the sample rows
// stay recent whenever the tool runs. gun(0) is today and a negative number reaches into the
// future: gun(-20) is twenty days ahead, which the portfolio block uses for due dates.
QDateTime gun(int once)
{
    return QDateTime(QDate::currentDate().addDays(-once), QTime(0, 0));
}

// Accounts with invoices, collections and payments in two currencies, a cash box and a bank
// account with their rows over the last weeks.
struct Ornek {
    // Row ids of the cash box, the bank account and the first account. The blocks of main hang
    // their own movements on these three, and 0 is what a movement carries when it belongs to none
    // of them.
    int kasa = 0, banka = 0, cari = 0;
};

// Fills the account and cash tables and returns the three ids the later blocks need. The other two
// accounts stay out of the result; the blocks that want them look them up again by UNVAN, so those
// titles must stay as they are written here.
Ornek ornekSirket()
{
    Ornek o;
    const QString kart = u"INSERT INTO "_s + AktifTabloOnEki + u"ChKart (UNVAN, CHKODUTXT, SEHIR1, PARABIRIMID) "
                                                                  "VALUES (?, ?, ?, 'TRY')"_s;
    // This account is used by nearly the whole run: sales, orders, despatch notes, cheques and the
    // linked expense card are booked on it. Its id is therefore handed back in the result, while
    // bora and cinar are only needed for the rows below.
    o.cari = ekle(kart, { u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s, u"C-001"_s, u"Mersin"_s });
    const int bora = ekle(kart, { u"Bora Gıda Ltd. Şti."_s, u"C-002"_s, u"Ankara"_s });
    const int cinar = ekle(kart, { u"Çınar Yapı Malzemeleri"_s, u"C-003"_s, u"İzmir"_s });
    const QString kasa = u"INSERT INTO "_s + AktifTabloOnEki
        + u"KASABANKATANIM (KASABANKAADI, KASABANKATURU, ADRES1, PARABIRIMID) VALUES (?, ?, ?, 'TRY')"_s;
    // The kind comes from kbtKasa and kbtBanka, and main later opens the cash book with the same
    // kbtKasa for this id. Both inserts share one text, so only the four bound values tell a cash
    // box from a bank account.
    o.kasa = ekle(kasa, { u"MERKEZ KASA"_s, kbtKasa, u"Atatürk Bulvarı No: 45 Çankaya / Ankara"_s });
    o.banka = ekle(kasa, { u"Ziraat Bankası Çarşı Şubesi"_s, kbtBanka, u"Cumhuriyet Cad. 8 Konak / İzmir"_s });
    struct Satir {
        int cari, kasa, once, islem, odeme, tur;
        double tutar;
        const char16_t* pb;
        const char16_t* aciklama;
    };
    // An account id of 0 is a movement of the cash box or bank alone, and a kasa of 0 is one that
    // touches no money. For the cash box the rows give 4000 + 1250.75 + 480 = 5730.75 in ALACAK
    // and 900 + 315.40 = 1215.40 in BORC, so 4515.35 remains between them.
    const Satir satirlar[] = {
        { o.cari, 0, 20, 0, 0, 2, 12500, u"TRY", u"Satış Faturası" },
        { o.cari, o.kasa, 14, 1, 1, 0, 4000, u"TRY", u"Nakit Tahsilat" },
        { o.cari, 0, 12, 0, 0, 0, 750.25, u"TRY", u"Nakliye Bedeli" },
        { o.cari, o.banka, 9, 1, 2, 0, 10000, u"TRY", u"Havale" },
        { o.cari, 0, 6, 0, 0, 2, 1200, u"USD", u"İhracat Faturası (USD)" },
        { bora, o.kasa, 11, 1, 1, 0, 1250.75, u"TRY", u"Peşin satış" },
        { cinar, o.kasa, 10, 0, 1, 0, 900, u"TRY", u"Kira ödemesi" },
        { 0, o.kasa, 4, 0, 1, 0, 315.4, u"TRY", u"Elektrik faturası" },
        { 0, o.kasa, 1, 1, 1, 0, 480, u"TRY", u"Perakende satış" },
        { 0, o.banka, 3, 0, 2, 0, 2200, u"TRY", u"SGK ödemesi" },
    };
    const QString hareket = u"INSERT INTO "_s + AktifTabloOnEki
        + u"CARIHAREKET (CARIID, KASABANKAID, KASABANKAADI, TARIH, ODEMETARIHI, ISLEMKODU, ODEMEKODU, "
          "HAREKETTURKODU, BORC, ALACAK, TUTAR, PARABIRIMID, ACIKLAMA, EVRAKNO) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Running number of the documents. It is padded to four digits, so the ten rows get EV-0001 to
    // EV-0010 in the order of the table above, which is not the order of their dates.
    int no = 1;
    for (const Satir& s : satirlar) {
        // The name is stored in the movement beside the id, so it has to be the same text as in
        // the insert of the cash box or bank above. Any id other than 0 and the cash box is taken
        // for the bank, and 0 leaves the name empty.
        const QString kasaAdi = s.kasa == o.kasa ? u"MERKEZ KASA"_s : s.kasa ? u"Ziraat Bankası Çarşı Şubesi"_s : QString();
        // islem chooses the side: 0 writes the amount to BORC and 1 to ALACAK, with 0.0 on the
        // other side and the amount in TUTAR either way. The first row thus has BORC 12500 and
        // ALACAK 0, the second BORC 0 and ALACAK 4000.
        ekle(hareket, { s.cari, s.kasa, kasaAdi, gun(s.once), gun(s.once), s.islem, s.odeme, s.tur,
                          s.islem == 0 ? s.tutar : 0.0, s.islem == 1 ? s.tutar : 0.0, s.tutar,
                          QString::fromUtf16(s.pb), QString::fromUtf16(s.aciklama),
                          u"EV-%1"_s.arg(no++, 4, 10, QChar(u'0')) });
    }
    return o;
}

// Stock and service cards in two groups, with purchases and sales of the stock cards.
void ornekStoklar()
{
    // The group kind is fixed to StokGrup_1 in the text and only the name is bound. The two
    // returned ids go into GRUP_ID1 of the goods below, and the two service cards keep 0 there.
    const QString grup = u"INSERT INTO "_s + AktifTabloOnEki + u"Gruplar (GRUP_TURKODU, GRUPADI) VALUES ('StokGrup_1', ?)"_s;
    const int gida = ekle(grup, { u"Gıda"_s });
    const int temizlik = ekle(grup, { u"Temizlik"_s });
    const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
        + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKTURKODU, GRUP_ID1, ALISFIYAT1, SATISFIYAT1, PERK_SATISFIYAT, "
          "STOKBIRIM, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // These rows write CALC_GIRENSTOKMIK and CALC_CIKANSTOKMIK themselves and leave MIKTAR out.
    // They do not pass through fnk_StokHarGuncelle as most later stock rows do, so the quantities
    // in the table are stored exactly as given.
    const QString hareket = u"INSERT INTO "_s + AktifTabloOnEki
        + u"CARIHAREKET (STOKID, HAREKETTURKODU, TARIH, CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK) VALUES (?, 1, ?, ?, ?)"_s;
    // The quantities are chosen to cover the different balances a list can show: the first card
    // ends at 120 - 84 = 36, the second at 300 - 312 = -12, the fifth at 80 - 80 = 0, and the
    // fourth has no movement at all. The codes STK-0001 to STK-0006 are looked up by later blocks
    // and must not change alone.
    const struct {
        const char16_t *ad, *kod, *barkod;
        int tur, grup;
        double alis, satis, perk, giren, cikan;
        const char16_t *birim, *aciklama;
    } kartlar[] = {
        { u"Ayçiçek Yağı 5 L", u"STK-0001", u"8690504011017", 0, gida, 212.5, 259.9, 264.9, 120, 84, u"ADET",
            u"Teneke" },
        { u"Baldo Pirinç 1 kg", u"STK-0002", u"8690504022013", 0, gida, 58.75, 74.5, 76, 300, 312, u"ADET", u"" },
        { u"Çamaşır Suyu 4 L", u"STK-0003", u"8690504033019", 0, temizlik, 41.2, 54.9, 56.5, 60, 18, u"ADET", u"" },
        { u"Domates Salçası 830 g", u"STK-0004", u"8690504044015", 0, gida, 47.9, 62.25, 64.9, 0, 0, u"ADET", u"" },
        { u"Şeker (Toz) 5 kg", u"STK-0005", u"8690504055011", 0, gida, 139.95, 172.5, 175, 80, 80, u"ADET", u"Çuval" },
        { u"Yüzey Temizleyici 2,5 L", u"STK-0006", u"8690504066017", 0, temizlik, 62.4, 84.99, 89.9, 48, 9.5,
            u"ADET", u"Çam kokulu" },
        { u"Nakliye Hizmeti", u"HZM-0001", u"", 1, 0, 0, 750, 750, 0, 0, u"SEFER", u"Şehir içi" },
        { u"Montaj ve Kurulum", u"HZM-0002", u"", 1, 0, 0, 1200, 1200, 0, 0, u"SAAT", u"" },
    };
    // Days before today of the first card's purchase. It drops by two for each card, and the sale
    // follows ten days after the purchase: the first card is bought 30 days ago and sold 20 days
    // ago, the sixth is bought 20 and sold 10 days ago.
    int once = 30;
    for (const auto& k : kartlar) {
        const int id = ekle(kart, { QString::fromUtf16(k.ad), QString::fromUtf16(k.kod), QString::fromUtf16(k.barkod),
                                      k.tur, k.grup, k.alis, k.satis, k.perk, QString::fromUtf16(k.birim),
                                      QString::fromUtf16(k.aciklama) });
        // A zero quantity writes no row, which leaves the two services and the fourth card without
        // movements instead of giving them rows of 0.
        if (k.giren > 0)
            ekle(hareket, { id, gun(once), k.giren, 0.0 });
        if (k.cikan > 0)
            ekle(hareket, { id, gun(once - 10), 0.0, k.cikan });
        once -= 2;
    }
}

// Stock cards for the favourites chooser: most with a barcode, some of them marked.
void ornekFavoriStoklar()
{
    // The barcodes set here are used again at the end of main, where the point of sale block gives
    // these cards their prices by BARKOD and reads some of them as scans. Changing a barcode here
    // needs the same change there.
    const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
        + u"StokKart (STOKADI, BARKOD, STOKKODUTXT, HIZLISATIS_FAVORIYAP) VALUES (?, ?, ?, ?)"_s;
    const struct {
        const char16_t* ad;
        const char16_t* barkod;
        bool favori;
    } kartlar[] = {
        { u"Ekmek 350 gr", u"8690000000011", true },
        { u"Ayran 200 ml", u"8690000000028", true },
        { u"Su 0,5 L", u"8690000000035", true },
        { u"Simit", u"8690000000042", false },
        { u"Çay (bardak)", u"", false },
        { u"Türk Kahvesi", u"8690000000059", true },
        { u"Poğaça", u"8690000000066", false },
        { u"Gazete", u"", false },
        { u"Sakız Çeşitleri", u"8690000000073", false },
    };
    // The codes run from S-001 to S-009 in table order. The two cards with an empty barcode get a
    // code like the others, so it is the code and not the barcode that tells all nine apart.
    int no = 1;
    for (const auto& k : kartlar)
        ekle(kart, { QString::fromUtf16(k.ad), QString::fromUtf16(k.barkod), u"S-%1"_s.arg(no++, 3, 10, QChar(u'0')),
                       k.favori });
}

// Every screen through its menu code, registered as the program registers them.
bool menuEkranlari(const QString& klasor)
{
    // This runs before the two cashier functions are set below, so whatever the registration puts
    // into EkranKaydi, those two replace it for the menu pass.
    fnk_TumEkranlariKaydet();
    // A cashier logged in for the point of sale (601).
    int kasiyer = 0;
    // A cashier that is already in the database is taken first. After the full run there are
    // several, since the retail, cashier and point of sale blocks have added theirs; with --menu
    // the sample has none and the insert below supplies one.
    if (auto st = conn().query(u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart WHERE KASIYER_MODUACIK=1"_s);
        st->next())
        kasiyer = st->value(0).toInt();
    if (!kasiyer)
        kasiyer = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"ChKart (UNVAN, CARIHESAPTURID, KASIYER_MODUACIK, KASIYER_USERNAME, KASIYER_PASSWORD) "
                  "VALUES ('Ayşe Yılmaz (Kasa 1)', 1, 1, 'wjqz', 'wjqz')"_s,
            {});
    // The point of sale asks EkranKaydi who is logged in. Both functions answer at once, so no
    // login window waits for input. The id is captured by value because the registered function
    // stays in place after this method has returned.
    EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLoginKontrol = [kasiyer] { return kasiyer; };
    EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLogin = [] { return 0; };
    // The result is the verdict of the whole menu pass, and main turns a false into exit code 1 in
    // both ways of running.
    return fnk_MenuEkranlariniCek(klasor);
}

// Takes the pictures and remembers whether one could not be written. cek drives a plain window
// itself: show, wait, prepare, save, hide. The modal pair only arms a timer, because the window is
// shown later by its own entry point and that call does not return until the window is closed. One
// object serves the full run, so hata() speaks for all its pictures.
class Cekim {
public:
    // The folder must exist already; the class joins names to it and creates nothing. main passes
    // an absolute path after mkpath.
    explicit Cekim(QString klasor) : m_klasor(std::move(klasor)) {}

    // Shows the screen at each size, lets its timers and layout settle and saves it.
    void cek(QWidget& w, const QString& ad, const std::function<void()>& hazirla = {},
        const QList<QSize>& boylar = { QSize(1280, 800), QSize(1600, 1000) })
    {
        // The preparing function runs again for each size on the same window, so it must give the
        // same result when repeated. Steps that work a toggle button therefore test or reset the
        // panel first, and the production plan picks its recipe only when none is set.
        for (const QSize boy : boylar) {
            // The size is set before the first show, so the window opens at it; at the second size
            // the window is already visible and only gets a resize.
            w.resize(boy);
            if (!w.isVisible())
                w.show();
            // A window that is not exposed in time is reported on the error stream and the picture
            // is still taken. It does not set m_hata, so it does not change the exit code.
            if (!QTest::qWaitForWindowExposed(&w))
                std::cerr << ad.toStdString() << ": the window did not show\n";
            QTest::qWait(1800); // the screens' timers (search, balances) run up to 1.5 s after the show
            // The preparation comes after the long wait on purpose of order: a search or balance
            // timer that fires after the show would otherwise reload the data and could undo the
            // page, row or filter chosen here.
            if (hazirla)
                hazirla();
            // Lets the layout and repaint events caused by the preparation run before the window
            // is grabbed.
            QTest::qWait(100);
            // The size becomes part of the name, so the two sizes do not overwrite each other:
            // cari-listesi-1280x800.png and cari-listesi-1600x1000.png.
            kaydet(w, u"%1-%2x%3.png"_s.arg(ad).arg(boy.width()).arg(boy.height()));
        }
        // The window is hidden, not closed or destroyed, so the caller can go on with it. Blocks
        // that print afterwards call show() again for that reason.
        w.hide();
    }
    // A modal window at its own size: saved once it shows, then closed (its entry point returns).
    void cekModal(QDialog& d, const QString& ad, const std::function<void()>& hazirla = {})
    {
        // A single picture is the case of one step. As with the longer form it has to be called
        // before the dialog's entry point, not after it.
        cekModalSirayla(d, { { ad, hazirla } });
    }
    // The same for several pages of one showing: each step prepares its page, which is saved as
    // "<name>.png", before the next.
    void cekModalSirayla(QDialog& d, const QList<std::pair<QString, std::function<void()>>>& adimlar)
    {
        // The zero timer fires once an event loop runs, and that is the modal loop started by the
        // entry point the caller invokes next. The call arms exactly one showing: a dialog opened
        // twice needs it twice. The steps are captured by value because the list passed in is gone
        // by then, while the dialog and this object are captured by reference and have to live
        // until the window closes.
        QTimer::singleShot(0, &d, [this, &d, adimlar] {
            // value(0) gives an empty pair for an empty list, so the message can be built even
            // without steps.
            if (!QTest::qWaitForWindowExposed(&d))
                std::cerr << adimlar.value(0).first.toStdString() << ": the window did not show\n";
            QTest::qWait(1800);
            // The steps share one showing and run in list order, each on the state the one before
            // has left. That is how a flow such as input page, save and result page is walked: the
            // save in a later step works on what an earlier step typed.
            for (const auto& [ad, hazirla] : adimlar) {
                if (hazirla)
                    hazirla();
                QTest::qWait(100);
                kaydet(d, u"%1.png"_s.arg(ad));
            }
            // Ends the modal loop with a rejection, whereupon the entry point returns and main
            // goes on. Whatever a step has stored by clicking a save button stays in the database;
            // input that was not saved is not confirmed by this.
            d.reject();
        });
    }
    bool hata() const { return m_hata; }

private:
    // Grabs the window into the folder; the format follows from the .png ending. A failed write is
    // reported with its path and kept in m_hata, and the run continues with the next picture, so
    // one bad file does not cost the others.
    void kaydet(QWidget& w, const QString& ad)
    {
        const QString dosya = QDir(m_klasor).filePath(ad);
        if (!w.grab().save(dosya)) {
            std::cerr << "cannot write " << dosya.toStdString() << "\n";
            m_hata = true;
        }
    }

    QString m_klasor;
    // Set once and never cleared, so a single failed picture is enough to make main return 1 at
    // the end.
    bool m_hata = false;
};

} // namespace

// Prepares a private home folder and company database, fills in the base sample and then works
// through independent-looking blocks in a fixed order. They are not independent: the blocks share
// the database, so later ones see the accounts, cards, warehouses and movements of earlier ones
// and some look them up by code or name. Moving a block can change the pictures of those after it.
// Returns 2 for wrong arguments, 1 for a failure and 0 otherwise.
int main(int argc, char** argv)
{
    // argc is tested first, so argv[2] is read only when it exists. Three arguments with anything
    // other than --menu as the last leave this false and end in the usage message.
    const bool yalnizMenu = argc == 3 && QByteArray(argv[2]) == "--menu";
    if (argc != 2 && !yalnizMenu) {
        std::cerr << "usage: zelvo_screens <folder> [--menu]\n";
        return 2;
    }
    // Made absolute here, before anything else runs, so the pictures and PDFs keep going to the
    // same folder even if the working directory changes later.
    const QString klasor = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The folder is removed with its contents when main returns, on the early returns too, so the
    // database of a run does not remain.
    QTemporaryDir ev;
    const QByteArray h = QFile::encodeName(ev.path());
    // The home and XDG folders have to be set before the application object and the data module
    // exist, because paths worked out from them earlier would still point into the user's own
    // home. ZELVO_HOME is set in the same place and lies inside the temporary folder as well.
    qputenv("HOME", h);
    qputenv("XDG_DATA_HOME", h + "/.local/share");
    qputenv("XDG_CONFIG_HOME", h + "/.config");
    qputenv("XDG_CACHE_HOME", h + "/.cache");
    qputenv("XDG_RUNTIME_DIR", h);
    qputenv("ZELVO_HOME", h + "/Zelvo");
    GuardedApplication app(argc, argv);
    // mkpath also succeeds when the folder is already there, so a second run writes over the
    // pictures of the first.
    if (!QDir().mkpath(klasor)) {
        std::cerr << "cannot make " << klasor.toStdString() << "\n";
        return 1;
    }

    ProgramFolder program(false);
    // QFile::copy does not overwrite: it fails if the target exists, so success also means that
    // the database is a fresh copy of the template. Nothing can be inserted without it, hence the
    // immediate return.
    if (!QFile::copy(companyDatabaseTemplate(), TfrmData::fnk_VeriDosyasi()))
        return 1;
    // Opens the copied database. From here on conn() may be used, and ornekSirket two lines below
    // is its first user.
    frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
    ProgramInfo.paraBirimInfo.ParaBirimID = u"TRY"_s;
    const Ornek o = ornekSirket();
    // The object stays in scope to the end of main and so covers the blocks below. One block
    // pushes a particular answer into it before a click that asks a question.
    Dialogs::ScriptedAnswers cevap; // a screen's message never waits for a click
    // The menu pass needs only the accounts and the stock cards, so it takes these and leaves
    // before the pictures of the single screens. The full run makes the same menu pass at its end.
    if (yalnizMenu) {
        ornekStoklar();
        return menuEkranlari(klasor) ? 0 : 1;
    }
    Cekim c(klasor);

    {
        TfrmCariHareket_Toplu f;
        f.FormShow();
        c.cek(f, u"cari-hareket-toplu"_s);
    }
    {
        TfrmCariListele f;
        f.FormShow();
        c.cek(f, u"cari-listesi"_s);
    }
    {
        TfrmCariEkleDuzelt f;
        // The order of these two lines matters and returns in each modal block: first the picture
        // is armed, then the entry point shows the window and blocks until the armed timer has
        // closed it. The other way round the window would open with nobody to close it.
        c.cekModal(f, u"cari-kart"_s);
        f.fnk_ShowForm(o.cari, faitDuzelt);
    }
    {
        // The group goes in first because its id is stored in the card's GRUP_ID1 below, next to
        // the group name in GRUPADI1, which is written as a literal and has to match.
        const int grup = ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"Gruplar (GRUPADI, GRUP_TURKODU) VALUES (?, ?)"_s,
            { u"Bakliyat"_s, u"StokGrup_1"_s });
        ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"DEPOTANIM (DEPOADI) VALUES (?)"_s, { u"MERKEZ DEPO"_s });
        for (const auto& [kod, ad] : { std::pair { u"TRY"_s, u"Türk Lirası"_s }, std::pair { u"USD"_s, u"ABD Doları"_s } })
            ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"DVZ_PARABIRIMLIST (PARABIRIMID, ADI, AKTIF) VALUES (?, ?, 1)"_s,
                { kod, ad });
        const int stok = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKBIRIM, STOKBIRIMKODU, ALISFIYAT1, SATISFIYAT1, "
                  "PERK_SATISFIYAT, KDVORAN, KDVDAHILSATISFIYAT, PARABIRIMID, GRUP_ID1, GRUPADI1, ACIKLAMA, "
                  "OZELKOD1, EKALAN1) VALUES (?, ?, ?, 'KG', 'KGM', 42.5, 58.9, 61.5, 1, 1, 'TRY', ?, "
                  "'Bakliyat', ?, ?, ?)"_s,
            { u"Kırmızı Mercimek"_s, u"BK-0012"_s, u"8690000123456"_s, grup, u"Yerli üretim, 25 kg çuval"_s,
                u"GAZİANTEP"_s, u"Raf B-4"_s });
        // Purchase and sale of the card with their CALC columns given by hand, so the amounts must
        // agree with quantity and price: 500 x 42.50 = 21250 coming in and 120 x 58.90 = 7068
        // going out, which leaves 380 on the card's balance.
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, STOKID, STOKADI, TARIH, ISLEMKODU, HAREKETTURKODU, MIKTAR, BFIYAT, KDVORAN, "
              "PARABIRIMID, DEPOID, DEPOADI, CALC_GIRENSTOKMIK, CALC_CIKANSTOKMIK, CALC_GIRENSTOKTUTAR, "
              "CALC_CIKANSTOKTUTAR) VALUES (?, ?, 'Kırmızı Mercimek', ?, ?, 1, ?, ?, 1, 'TRY', 1, 'MERKEZ DEPO', ?, ?, "
              "?, ?)"_s;
        ekle(har, { o.cari, stok, gun(15), 1, 500.0, 42.5, 500.0, 0.0, 21250.0, 0.0 });
        ekle(har, { o.cari, stok, gun(6), 0, 120.0, 58.9, 0.0, 120.0, 0.0, 7068.0 });
        TfrmStokEkleDuzelt f;
        auto* sekmeler = f.findChild<QTabWidget*>(u"pcGiris"_s);
        QList<std::pair<QString, std::function<void()>>> adimlar;
        // Picture name and tab name side by side. The tabs are found by object name through
        // f.sekme, so the table can be reordered freely, and the order decides only the sequence
        // of the pictures.
        const std::pair<const char16_t*, const char*> sayfalar[] = { { u"stok-kart", "tsGenel" },
            { u"stok-kart-ayrintilar", "tsAyrintilar" }, { u"stok-kart-diger", "tsDiger" },
            { u"stok-kart-birimler", "tsStokBirimleri" }, { u"stok-kart-gecmis", "tsStokGecmisi" },
            { u"stok-kart-bakiye", "tsStokBakiye" } };
        // The tab name is captured by value, as the step runs long after the loop has moved on.
        // The form and the tab widget outlive the steps because both belong to this block.
        for (const auto& [ad, sekme] : sayfalar)
            adimlar.append({ QString::fromUtf16(ad), [&f, sekmeler, sekme] {
                                sekmeler->setCurrentWidget(f.sekme(sekme));
                                // Opening a page can start loading of its own, so the step waits a
                                // little longer than the short pause that follows it.
                                QTest::qWait(300);
                            } });
        // Opens the entry for the opening stock on the general page and fills quantity and price
        // without saving; 250 x 41.75 would be worth 10437.50. The next step saves exactly this
        // input, so the two have to stay neighbours.
        adimlar.append({ u"stok-kart-devir"_s, [&f, sekmeler] {
                            sekmeler->setCurrentWidget(f.sekme("tsGenel"));
                            f.btnDevirEkleClick();
                            f.adoHareket.fieldByName(u"MIKTAR"_s)->setValue(250.0);
                            f.adoHareket.fieldByName(u"BFIYAT"_s)->setValue(41.75);
                        } });
        adimlar.append({ u"stok-kart-sonuc"_s, [&f] { f.btnDevirKaydetClick(); } });
        c.cekModalSirayla(f, adimlar);
        f.fnk_ShowForm(stok, faitDuzelt);
        // The same form object is armed a second time for the service card. One arming covers one
        // showing, so this has to stand after the first entry point has returned.
        c.cekModal(f, u"hizmet-kart"_s);
        f.fnk_HizmetKartiEkle();
    }
    {
        // The purchase and sale dialog's three pages: a sale of 2 KOLI of 12 at 60,00.
        const int stok = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKBIRIM, STOKBIRIMKODU, SATISFIYAT1, KDVORAN, "
                  "KDVDAHILSATISFIYAT) VALUES (?, ?, ?, 'ADET', 'C62', 5, 20, 1)"_s,
            { u"Süzme Çiçek Balı 850 g"_s, u"GD-0041"_s, u"8690000777001"_s });
        // Gives the card a second unit: one KOLI is 12 of the base unit ADET, by factor 12 with
        // the operation 'X'. Without this row the unit choice in the second step below would have
        // nothing to switch to.
        ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"StokKart_EKBIRIMLER (BAGLI_STOKID, STOKBIRIM, STOKBIRIMKODU, KATSAYI_ISLEMKODU, KATSAYI) "
                  "VALUES (?, 'KOLI', 'XBX', 'X', 12)"_s,
            { stok });
        TfrmStokAlSat f;
        // The three steps walk one sale through the dialog. The first has the document number
        // filled in, the second moves on, picks the second unit and types 2 at 60.00, and the
        // third saves to reach the result page. In base units that is 24 ADET at 5.00, the card's
        // own SATISFIYAT1, and 120.00 either way.
        c.cekModalSirayla(f,
            { { u"stok-alsat-giris"_s, [&f] { f.btnEvrakNoClick(); } },
                { u"stok-alsat-fiyat"_s,
                    [&f] {
                        f.btnDevamClick();
                        // The unit is chosen before MIKTAR2 and BFIYAT2 are set, so the figures
                        // typed afterwards are meant in KOLI and not in ADET.
                        f.fnk_BirimSec(1);
                        f.adoStokHar.fieldByName(u"MIKTAR2"_s)->setValue(2.0);
                        f.adoStokHar.fieldByName(u"BFIYAT2"_s)->setValue(60.0);
                    } },
                { u"stok-alsat-sonuc"_s, [&f] { f.btnKaydetClick(); } } });
        // The dialog learns its account and card from this structure; the fields not set here keep
        // their defaults.
        tfStokHarInfo h;
        h.sth_CariID = o.cari;
        h.sth_StokID = stok;
        f.fnk_ShowForm(h, faitYeniEkle);
    }
    {
        TfrmKasaSEC f;
        c.cekModal(f, u"kasa-secici"_s);
        f.fnk_ShowForm(u"Kasa"_s);
    }
    {
        // From this block on the STK- and HZM- cards exist. The warehouse, movement and transfer
        // blocks further down read them from the database, so they depend on this call having been
        // made first.
        ornekStoklar();
        TfrmStokSEC& f = frmStokSEC();
        // The filter options are opened and set before the search, and the marks and the current
        // row come after it, because they refer to rows of its result. Rows 0 and 2 are marked and
        // row 1 is made current, so the picture shows marked, current and plain rows together.
        c.cekModal(f, u"stok-secici"_s, [&f] {
            f.findChild<QToolButton*>(u"btnDigerSecenekler"_s)->setChecked(true);
            f.findChild<QCheckBox*>(u"CBFiltreKayitTarih"_s)->setChecked(true);
            f.findChild<ui::DateEdit*>(u"dtBaslaTarih"_s)->setDate(QDate::currentDate().addDays(-60));
            f.fnk_AramaYap();
            f.fnk_IsaretKoy(0, true);
            f.fnk_IsaretKoy(2, true);
            f.adoStokSec.moveTo(1);
        });
        f.fnk_StokSEC(QString(), true);
    }
    {
        // The first account's purchases and sales of the sample cards, in a warehouse.
        ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"DepoTANIM (DEPOADI) VALUES ('MERKEZ DEPO')"_s, {});
        // An INSERT fed by a SELECT: the card's id and name are read from the card with the given
        // code, so the rows need no ids from the sample function. A code that matches no card
        // inserts nothing. The code is the last bound value because its question mark stands in
        // the WHERE.
        const QString satir = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, STOKID, STOKADI, HAREKETTURKODU, ISLEMKODU, TARIH, EVRAKNO, ACIKLAMA, "
              "MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, STOKBIRIM, STOKBIRIM2, STOKBIRIM2_KATSAYIISLEMKODU, STOKBIRIM2_KATSAYI, "
              "KDVORAN, KDVDAHIL, PARABIRIMID, DEPOID, DEPOADI) SELECT ?, 'Akdeniz Tekstil Sanayi ve Ticaret A.Ş.', "
              "STOKID, STOKADI, 1, ?, ?, ?, ?, ?, ?, ?, ?, 'ADET', 'ADET', 'X', 1, 20, 1, 'TRY', 1, 'MERKEZ DEPO' FROM "_s
            + AktifTabloOnEki + u"StokKart WHERE STOKKODUTXT=?"_s;
        // Purchases have islem 1 and sales 0. The first card is bought at 40 and sold at 12, the
        // second bought at 120 and sold at 48; the days fall from 28 to 3, so the documents
        // SH-0001 to SH-0007 run in date order.
        const struct {
            const char16_t* kod;
            int islem, once;
            double miktar, fiyat;
        } satirlar[] = { { u"STK-0001", 1, 28, 40, 212.5 }, { u"STK-0002", 1, 27, 120, 58.75 },
            { u"STK-0001", 0, 21, 12, 259.9 }, { u"STK-0005", 1, 18, 30, 139.95 }, { u"STK-0003", 0, 12, 6, 54.9 },
            { u"STK-0002", 0, 7, 48, 74.5 }, { u"STK-0006", 0, 3, 10, 84.99 } };
        int no = 1;
        for (const auto& r : satirlar)
            ekle(satir, { o.cari, r.islem, gun(r.once), u"SH-%1"_s.arg(no++, 4, 10, QChar(u'0')),
                            r.islem == 0 ? u"Satış"_s : u"Alış"_s, r.miktar, r.miktar, r.fiyat, r.fiyat,
                            QString::fromUtf16(r.kod) });
        // Posts the new rows in one call instead of row by row. The condition has to catch what
        // was just inserted, so account and HAREKETTURKODU here must stay the same as in the
        // INSERT above.
        fonkKontrol().fnk_StokHarUpd(u" AND CARIID=? AND HAREKETTURKODU=1"_s, { o.cari });
        TfrmStokHareket f;
        f.fnk_ShowForm(0, 0, faitDefault);
        c.cek(f, u"stok-hareket"_s);
    }
    {
        // This window has no entry point of its own in use here, so exec() starts the modal loop
        // that the armed picture waits for.
        TfrmHizmetList& f = frmHizmetList();
        c.cekModal(f, u"hizmet-listesi"_s);
        f.exec();
    }
    {
        // Adds the cards that the chooser lists. Besides this picture they supply the tiles and
        // barcodes of the point of sale block near the end.
        ornekFavoriStoklar();
        TfrmStokFavoriSec1 f;
        c.cekModal(f, u"stok-favori-sec"_s);
        f.fnk_ShowForm();
    }
    {
        TfrmCariHareket f;
        f.fnk_ShowForm(0, 0, faitDefault);
        c.cek(f, u"cari-hareket"_s);
    }
    {
        TfrmKasaDefteri f;
        f.fnk_FormShow1(o.kasa, kbtKasa, faitDefault);
        c.cek(f, u"kasa-defteri"_s);
    }
    {
        // One window object serves both lists: ShowForm is called again with the other kind before
        // the second series of pictures, and cek has only hidden the window in between.
        TfrmKasaListe f;
        f.fnk_ShowForm(u"Kasa"_s);
        c.cek(f, u"kasa-listesi"_s);
        f.fnk_ShowForm(u"Banka"_s);
        c.cek(f, u"banka-listesi"_s);
    }
    {
        const QString depo = u"INSERT INTO "_s + AktifTabloOnEki
            + u"DEPOTANIM (DEPOADI, ACIKLAMA, ADRES1, SEHIR, ILCE) VALUES (?, ?, ?, ?, ?)"_s;
        // Only the first id is kept. The İzmir warehouse is inserted directly after it and is
        // addressed as merkez + 1 below, so no other warehouse may be inserted between these two
        // statements.
        const int merkez = ekle(depo, { u"MERKEZ DEPO"_s, u"Ana sevkiyat deposu"_s,
                                          u"Organize Sanayi Bölgesi 3. Cadde No: 12"_s, u"Ankara"_s, u"Sincan"_s });
        ekle(depo, { u"İZMİR ŞUBE DEPOSU"_s, u"Ege bölgesi dağıtımı"_s, u"Gazi Bulvarı No: 88"_s, u"İzmir"_s,
                       u"Konak"_s });
        ekle(depo, { u"SOĞUK HAVA DEPOSU"_s, u"Gıda ürünleri, +4 °C"_s, u"Liman Yolu Üzeri 5. km"_s, u"Mersin"_s,
                       u"Akdeniz"_s });
        TfrmDepoListe f;
        c.cek(f, u"depo-listesi"_s);
        TfrmDepoEkleDuzelt k;
        c.cekModal(k, u"depo-kart"_s);
        k.fnk_ShowForm(merkez, faitDuzelt);

        // The stock list on a card bought and sold in two warehouses, in two currencies, with its
        // warehouse tab and the bulk-update panel open.
        int yag = 0;
        if (auto st = conn().query(u"SELECT STOKID FROM "_s + AktifTabloOnEki + u"StokKart WHERE STOKKODUTXT=?"_s,
                { u"STK-0001"_s });
            st->next())
            yag = st->value(0).toInt();
        const QString satir = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, STOKID, DEPOID, TARIH, HAREKETTURKODU, ISLEMKODU, MIKTAR, BFIYAT, KDVORAN, "
              "PARABIRIMID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 20, ?)"_s;
        // Purchases and sales of one card in both warehouses. These rows leave 40 - 12 = 28 in the
        // first and 24 - 6 = 18 in the second, and the last sale is in USD so that the totals have
        // two currencies to show.
        const struct {
            int depo, tur, islem;
            double miktar, fiyat;
            const char16_t* pb;
        } satirlar[] = { { merkez, 1, 1, 40, 212.5, u"TRY" }, { merkez, 3, 0, 12, 259.9, u"TRY" },
            { merkez + 1, 3, 1, 24, 210, u"TRY" }, { merkez + 1, 3, 0, 6, 7.9, u"USD" } };
        // Each row is inserted and then posted by its id. ekle returns that id, so the two calls
        // can be nested and the posting always concerns the row just written.
        for (const auto& h : satirlar)
            fonkKontrol().fnk_StokHarGuncelle(ekle(
                satir, { o.cari, yag, h.depo, gun(4), h.tur, h.islem, h.miktar, h.fiyat, QString::fromUtf16(h.pb) }));
        TfrmStokListesi l;
        l.fnk_ShowForm();
        auto* depoPaneli = l.findChild<QWidget*>(u"pnlDepoDurumu"_s);
        auto* topluPanel = l.findChild<QWidget*>(u"pnlTopluGuncelle"_s);
        // The step runs once per size, and both buttons switch their panel. The warehouse panel is
        // therefore clicked only when it is not visible, and the update panel is hidden first so
        // that the click opens it at the second size too.
        c.cek(l, u"stok-listesi"_s, [&] {
            l.adoStokList.locate(u"STOKID"_s, yag);
            if (!depoPaneli->isVisible())
                l.btnDepoDurumuClick();
            topluPanel->hide();
            l.mnTopluGuncellemeClick();
        });
        // The same list again with the update panel put away and the other page of the warehouse
        // panel in front. It relies on the panel having been opened by the pictures before.
        c.cek(l, u"stok-listesi-bakiye"_s, [&] {
            topluPanel->hide();
            l.findChild<QTabWidget*>(u"pgDepo"_s)->setCurrentIndex(1);
        });
        c.cekModal(frmStokProfil(), u"stok-profil"_s);
        fnk_StokProfilGoster(yag);

        // Both warehouse screens after 10 of the card were sent from the first warehouse to the
        // second, and the monthly report of those rows.
        const QString transfer = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (STOKID, STOKADI, DEPOID, TARIH, HAREKETTURKODU, ISLEMKODU, MIKTAR, BFIYAT, PARABIRIMID, "
              "DEPOTRANSFERISLEMI, ACIKLAMA) VALUES (?, 'Ayçiçek Yağı 5 L', ?, ?, 1, ?, 10, 212.5, 'TRY', 1, ?)"_s;
        fonkKontrol().fnk_StokHarGuncelle(
            ekle(transfer, { yag, merkez, gun(2), 0, u"İZMİR ŞUBE DEPOSU İsimli Depoya Gönderildi"_s }));
        fonkKontrol().fnk_StokHarGuncelle(
            ekle(transfer, { yag, merkez + 1, gun(2), 1, u"MERKEZ DEPO İsimli Depodan Gönderildi"_s }));
        TfrmDepoStokDurumu durum;
        c.cek(durum, u"depo-stok-durumu"_s);
        // Second series of the same window, now on the other page of the result. The page is set
        // in the preparing step, after the window's timers have run.
        c.cek(durum, u"depo-stok-durumu-tutar"_s,
            [&durum] { durum.findChild<QTabWidget*>(u"pgDepoDurum"_s)->setCurrentIndex(1); });
        TfrmDepoStokHareket hareket;
        c.cek(hareket, u"depo-stok-hareket"_s);
        TfrmStokAylikRapor1 aylik;
        c.cek(aylik, u"stok-aylik-rapor"_s);
    }
    {
        // Purchases, sales and invoice lines of the sample accounts and stock cards, their stored
        // columns worked out by the posting core; two accounts listed.
        const auto ilk = [](const QString& sql) {
            auto st = conn().query(sql);
            QList<QVariantList> out;
            while (st->next()) {
                QVariantList r;
                for (int i = 0; i < 5; ++i)
                    r << st->value(i);
                out << r;
            }
            return out;
        };
        // Ordered by id, so index 0 is the first account of the sample and the indexes in the
        // table below point to the same rows in each run of the tool.
        const QList<QVariantList> cariler
            = ilk(u"SELECT CARIID, UNVAN, 0, 0, 0 FROM "_s + AktifTabloOnEki + u"ChKart ORDER BY CARIID"_s);
        const QList<QVariantList> stoklar = ilk(u"SELECT STOKID, STOKADI, STOKKODUTXT, BARKOD, STOKBIRIM FROM "_s
            + AktifTabloOnEki + u"StokKart WHERE STOKTURKODU=0 ORDER BY STOKID"_s);
        const QList<QVariantList> depolar
            = ilk(u"SELECT DEPOID, DEPOADI, 0, 0, 0 FROM "_s + AktifTabloOnEki + u"DEPOTANIM ORDER BY DEPOID"_s);
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, STOKID, STOKADI, STOKKODUTXT, BARKOD, STOKBIRIM, STOKBIRIM2, TARIH, "
              "ISLEMKODU, HAREKETTURKODU, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, STOKBIRIM2_KATSAYI, "
              "STOKBIRIM2_KATSAYIISLEMKODU, KDVORAN, KDVDAHIL, PARABIRIMID, DEPOID, DEPOADI, EVRAKNO, FATURAID) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'X', 20, 0, 'TRY', ?, ?, ?, ?)"_s;
        // The first three numbers are positions in the lists of accounts, cards and warehouses,
        // not ids. They are reduced by the length of the list when used, so a shorter list repeats
        // its entries instead of being read past its end.
        const struct {
            int cari, stok, depo, once, islem, tur;
            double miktar, fiyat;
        } satirlar[] = { { 0, 0, 0, 28, 1, 1, 120, 212.5 }, { 1, 1, 0, 26, 1, 1, 300, 58.75 },
            { 0, 0, 1, 21, 0, 1, 24, 259.9 }, { 2, 2, 0, 19, 0, 3, 18, 54.9 }, { 0, 1, 2, 15, 0, 1, 60, 74.5 },
            { 1, 3, 0, 12, 1, 3, 80, 139.95 }, { 2, 4, 1, 9, 0, 1, 9.5, 84.99 }, { 0, 3, 0, 7, 0, 1, 12, 172.5 },
            { 1, 0, 2, 5, 0, 3, 36, 259.9 }, { 2, 2, 0, 2, 1, 1, 40, 41.2 } };
        int no = 1;
        for (const auto& s : satirlar) {
            // The remainder below would divide by zero for an empty list. With one of the three
            // lists empty no row can be built at all, so the loop is left.
            if (cariler.isEmpty() || stoklar.isEmpty() || depolar.isEmpty())
                break;
            const QVariantList& cr = cariler[s.cari % cariler.size()];
            const QVariantList& k = stoklar[s.stok % stoklar.size()];
            const QVariantList& d = depolar[s.depo % depolar.size()];
            // The card's unit is written as both base and entered unit, and quantity and price are
            // doubled accordingly, which fits the factor 1 in the SQL. Rows with tur 3 get a
            // FATURAID of 100 + no, so the fourth row carries 104; the others get 0 and do not
            // count as invoice lines.
            const int id = ekle(har,
                { cr[0], cr[1], k[0], k[1], k[2], k[3], k[4], k[4], gun(s.once), s.islem, s.tur, s.miktar, s.miktar,
                    s.fiyat, s.fiyat, d[0], d[1], u"SH-%1"_s.arg(no, 4, 10, QChar(u'0')), s.tur == 3 ? 100 + no : 0 });
            ++no;
            fonkKontrol().fnk_StokHarGuncelle(id);
        }
        // The card screen's rows above carry their base quantity only: the entered unit is the base one.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET SET MIKTAR2=MIKTAR, BFIYAT2=BFIYAT, "_s
            + u"STOKBIRIM2=(SELECT STOKBIRIM FROM "_s + AktifTabloOnEki + u"StokKart k WHERE k.STOKID="_s
            + AktifTabloOnEki + u"CARIHAREKET.STOKID) WHERE STOKID>0 AND MIKTAR2=0"_s);
        TfrmStokHareket_Toplu f;
        f.findChild<QCheckBox*>(u"cbFaturaHareketleri"_s)->setChecked(true);
        auto* kodlar = f.findChild<QComboBox*>(u"EdtChKodu"_s);
        auto* adlar = f.findChild<QListWidget*>(u"EdtChAdi"_s);
        // Ids go into the combo box and names into the list, entry for entry, so the two must be
        // filled in the same order. The second test of the loop keeps it within the accounts
        // found.
        for (int i = 0; i < 2 && i < cariler.size(); ++i) {
            kodlar->addItem(cariler[i][0].toString());
            adlar->addItem(cariler[i][1].toString());
        }
        c.cek(f, u"stok-hareket-toplu"_s);

        // The invoice lines among them, newest first; then the "Devam" page.
        TfrmFaturaStokHareket fs;
        c.cek(fs, u"fatura-stok-hareketleri"_s);
        c.cek(fs, u"fatura-stok-hareketleri-devam"_s,
            [&fs] { fs.findChild<QTabWidget*>(u"pgAramaSecenek"_s)->setCurrentIndex(1); });
    }
    {
        // Sales invoices of this month and the last, some sent as e-invoices.
        const QString fatura = u"INSERT INTO "_s + AktifTabloOnEki
            + u"FaturaBASLIK (CARIID, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, UNVAN, SEHIR1, PARABIRIMID, "
              "CALC_ARATOPLAM, CALC_TOPKDVTUTAR, CALC_TOPISKTUTAR, CALC_TOPKDVTUTAR_BRUT, CALC_NETTUTAR, "
              "CALC_ODENENTUTAR, EFATURA_AKTIF, EFTR_DURUM_CODE, EFTR_DURUM_YAP) "
              "VALUES (?, 2, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        // The rows mix paid, partly paid and open invoices, three currencies and different states.
        // An empty state marks an ordinary invoice, and the loop derives three columns from it.
        const struct {
            const char16_t* unvan;
            const char16_t* sehir;
            int once;
            double ara, iskonto;
            const char16_t* pb;
            double odenen;
            const char16_t* durum;
        } faturalar[] = {
            { u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş.", u"Mersin", 1, 12500, 0, u"TRY", 15000, u"TAMAM" },
            { u"Bora Gıda Ltd. Şti.", u"Ankara", 2, 3480.5, 120, u"TRY", 0, u"" },
            { u"Çınar Yapı Malzemeleri", u"İzmir", 3, 48250, 2500, u"TRY", 20000, u"BEKLE" },
            { u"Ege Otomotiv Yedek Parça Pazarlama A.Ş.", u"İzmir", 5, 1875, 0, u"USD", 1875, u"TAMAM" },
            { u"Karadeniz Balıkçılık", u"Trabzon", 8, 960, 0, u"TRY", 960, u"" },
            { u"Bora Gıda Ltd. Şti.", u"Ankara", 12, 22140, 1100, u"TRY", 10000, u"TASLAK" },
            { u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş.", u"Mersin", 21, 7300, 0, u"EUR", 0, u"" },
        };
        int no = 120;
        for (const auto& f : faturalar) {
            // The tax of 20 % is taken after the discount. For the second invoice that is (3480.50
            // - 120) x 0.2 = 672.10, so the net total becomes 3360.50 + 672.10 = 4032.60. The
            // first comes to 12500 + 2500 = 15000, which equals its paid amount and makes it a
            // settled one.
            const double kdv = (f.ara - f.iskonto) * 0.2;
            const QString durum = QString::fromUtf16(f.durum);
            // The number is padded to nine digits after the prefix, so the first is
            // ZLV2026000000120. EFATURA_AKTIF and the code column are filled only when the row has
            // a state; otherwise they are 0 and empty.
            ekle(fatura, { o.cari, u"ZLV2026%1"_s.arg(no++, 9, 10, QChar(u'0')), gun(f.once), QString::fromUtf16(f.unvan),
                             QString::fromUtf16(f.sehir), QString::fromUtf16(f.pb), f.ara, kdv, f.iskonto, kdv,
                             f.ara - f.iskonto + kdv, f.odenen, durum.isEmpty() ? 0 : 1,
                             durum.isEmpty() ? QString() : u"PACKAGE-PROCESSING"_s, durum });
        }
        TfrmFaturaListe f;
        f.fnk_ShowForm(0, false);
        c.cek(f, u"fatura-listesi"_s);
    }
    {
        // Retail receipts of two cashiers over the last days, some still to pay, with their lines.
        const QString kasiyer = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, CARIHESAPTURID, KASIYER_MODUACIK, KASIYER_USERNAME, KASIYER_PASSWORD) "
              "VALUES (?, ?, 1, 1, ?, 'wjqz')"_s;
        // The cashiers are accounts with KASIYER_MODUACIK set, in the same table as the customers.
        // Their ids are stored as CARIID of the receipts and their lines below.
        const int elif = ekle(kasiyer, { u"Elif Yıldırım"_s, u"P-0001"_s, u"elif"_s });
        const int murat = ekle(kasiyer, { u"Murat Şahin"_s, u"P-0002"_s, u"murat"_s });
        // A retail receipt uses HAREKETTURKODU 6 for the header, and its lines in the next
        // statement use 7. The two have to go together, and the accounting block further down
        // keeps the same pair.
        const QString baslik = u"INSERT INTO "_s + AktifTabloOnEki
            + u"FaturaBASLIK (CARIID, HAREKETTURKODU, EVRAKNO, TARIH, SAAT, UNVAN, PARABIRIMID, CALC_ARATOPLAM, "
              "CALC_TOPKDVTUTAR, CALC_TOPKDVTUTAR_BRUT, CALC_NETTUTAR, CALC_ODENENTUTAR, DEPOID, DEPOADI) "
              "VALUES (?, 6, ?, ?, ?, ?, 'TRY', ?, ?, ?, ?, ?, 1, 'MERKEZ DEPO')"_s;
        const QString kalem = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, FATURAID, EVRAKNO, STOKID, STOKADI, STOKBIRIM, STOKBIRIM2, TARIH, "
              "ISLEMKODU, HAREKETTURKODU, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, KDVDAHIL, KDVORAN, PARABIRIMID, DEPOID, "
              "DEPOADI, STOKBIRIM2_KATSAYI, STOKBIRIM2_KATSAYIISLEMKODU) "
              "VALUES (?, ?, ?, ?, 0, ?, 'ADET', 'ADET', ?, ?, 7, ?, ?, ?, ?, 1, 20, 'TRY', 1, 'MERKEZ DEPO', 1, 'X')"_s;
        // The lines are name, quantity and price with tax included. The second receipt comes to 2
        // x 68.90 + 389.90 = 527.70 with 200 paid, so 327.70 stays open; the third, 215.40 + 60 =
        // 275.40, is paid to the last kuruş.
        const struct {
            int kasiyer;
            const char16_t* ad;
            int once;
            double odenen;
            std::initializer_list<std::tuple<const char16_t*, double, double>> kalemler;
        } fisler[] = {
            { elif, u"Elif Yıldırım", 0, 0, { { u"Süt 1 L Tam Yağlı", 4, 32.5 }, { u"Ekmek 350 g", 3, 15 } } },
            { murat, u"Murat Şahin", 0, 200, { { u"Kırmızı Mercimek 1 kg", 2, 68.9 }, { u"Zeytinyağı 1 L", 1, 389.9 } } },
            { elif, u"Elif Yıldırım", 1, 275.4, { { u"Çay 1 kg", 1, 215.4 }, { u"Toz Şeker 1 kg", 2, 30 } } },
            { murat, u"Murat Şahin", 2, 96, { { u"Deterjan 4 kg", 1, 96 } } },
            { elif, u"Elif Yıldırım", 4, 1250, { { u"Beyaz Peynir 1 kg", 5, 250 } } },
        };
        int no = 1021;
        for (const auto& f : fisler) {
            double net = 0;
            for (const auto& [ad, miktar, fiyat] : f.kalemler)
                net += miktar * fiyat;
            // The prices contain the tax, so it is taken out of the sum instead of being added.
            // For the first receipt, 4 x 32.50 + 3 x 15 = 175, this gives 175 - 175 / 1.2 = 29.17,
            // and the header stores 145.83 as the amount before tax.
            const double kdv = net - net / 1.2;
            const QString fisNo = u"PS%1"_s.arg(no++, 8, 10, QChar(u'0'));
            const QString unvan = QString::fromUtf16(f.ad);
            const int id = ekle(baslik,
                { f.kasiyer, fisNo, gun(f.once), gun(f.once).addSecs(9 * 3600 + no * 170), unvan, net - kdv, kdv, kdv,
                    net, f.odenen });
            // The lines are written after the header because they carry its id in FATURAID. Each
            // one is posted at once by the id that ekle returns.
            for (const auto& [ad, miktar, fiyat] : f.kalemler)
                fonkKontrol().fnk_StokHarGuncelle(ekle(kalem,
                    { f.kasiyer, unvan, id, fisNo, QString::fromUtf16(ad), gun(f.once), 0, miktar, miktar, fiyat,
                        fiyat }));
        }
        TfrmPerkSatisListe ps;
        c.cek(ps, u"perakende-satis-listesi"_s);
        TfrmPerkSatisHareket_Toplu ph;
        c.cek(ph, u"perakende-satis-kalemleri"_s);
    }
    {
        TfrmContent f;
        // The start timer's handler is called directly, so the content of the page is loaded
        // before the grab and does not depend on when the timer would fire.
        c.cek(f, u"anasayfa"_s, [&f] { f.tmrBaslatTimer(); });
        c.cek(f, u"anasayfa-grafik"_s, [&f] {
            f.tmrBaslatTimer();
            f.page_mainAlt->setCurrentWidget(f.tabweb_carikasa);
        });
    }
    {
        // A card sold below its lowest wanted quantity and past zero: the limit watch's warning.
        const int stok = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"StokKart (STOKADI, STOKBIRIM, STOKLIMITBELIRLE, LIMIT_MINSTOKMIKTAR, LIMIT_MAXSTOKMIKTAR) "
                  "VALUES (?, 'KOLİ', 1, 5, 60)"_s,
            { u"Filtre Kahve Kolombiya 1 kg (12 Adet Koli)"_s });
        const QString satir = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, STOKID, TARIH, HAREKETTURKODU, ISLEMKODU, MIKTAR, BFIYAT, KDVORAN, "
              "PARABIRIMID) VALUES (?, ?, ?, 3, ?, ?, 450, 20, 'TRY')"_s;
        // The card wants at least 5 and at most 60. After 12 in and 8 out it holds 4, which is
        // below the lowest quantity, and the last 6.5 take it to -2.5, past zero.
        for (const auto& [islem, miktar] : { std::pair { 1, 12.0 }, std::pair { 0, 8.0 }, std::pair { 0, 6.5 } })
            fonkKontrol().fnk_StokHarGuncelle(ekle(satir, { o.cari, stok, gun(3), islem, miktar }));
        TfrmStokLimit f;
        // Armed first, because the warning window is opened by the watch itself: the card is put
        // into its list and the timer's handler then called by hand, which leads to the window
        // without waiting.
        c.cekModal(f, u"stok-limit-uyarisi"_s);
        f.onbellek.fnkAddStok_UpdateList(stok, false);
        f.onbellek.tmrUpdateStartTimer();
    }
    {
        // The stock import with the sample sheet loaded and mapped, then its rows.
        ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"DEPOTANIM (DEPOADI) VALUES (?)"_s, { u"MERKEZ DEPO"_s });
        TfrmStokALExcel f;
        f.show();
        // The sheet comes from the source tree whose path was compiled in, so that folder has to
        // be present where the tool runs.
        f.fnk_DosyaYukle(QStringLiteral(ZELVO_SOURCE_DIR "/tests/platform/sheet/data/stoklar.xls"));
        // Pairs each field of the import with a heading of the sheet. The boxes are filled from
        // the loaded file, so this stands after fnk_DosyaYukle. The headings must be written
        // exactly as in the sheet, since a box that cannot be edited ignores a text it does not
        // contain.
        for (const auto& [kolon, sutun] : { std::pair(u"STOKKODUTXT"_s, u"Stok Kodu"_s), std::pair(u"STOKADI"_s, u"Stok Adı"_s),
                 std::pair(u"BARKOD"_s, u"Barkod"_s), std::pair(u"STOKBIRIM"_s, u"Birim"_s), std::pair(u"KDVORAN"_s, u"KDV"_s),
                 std::pair(u"ALISFIYAT1"_s, u"Alış"_s), std::pair(u"SATISFIYAT1"_s, u"Satış"_s),
                 std::pair(u"GRUP"_s, u"Grup"_s), std::pair(u"MIKTAR"_s, u"Miktar"_s), std::pair(u"TUTAR"_s, u"Tutar"_s) })
            f.eslesmeKutusu(kolon)->setCurrentText(sutun);
        f.findChild<QCheckBox*>(u"chkDevirAktar"_s)->setChecked(true);
        c.cek(f, u"stok-excel"_s);
        c.cek(f, u"stok-excel-icerik"_s,
            [&f] { f.findChild<QTabWidget*>(u"pgSayfalar"_s)->setCurrentIndex(1); });
    }
    {
        // The invoice form with five lines: the header page, "Kalem Ayrıntıları" and the summaries.
        fnk_KurulumDosyalariniKopyala(QStringLiteral(ZELVO_BINARY_DIR));
        // Completes the first account with tax office and address, which ornekSirket left out. It
        // happens before the account is picked below, so the form takes over the full data.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki
                + u"ChKart SET VERGINO=?, VERGIDAIRESI=?, ADRES1=?, ILCE1=? WHERE CARIID=?"_s,
            { u"0680012345"_s, u"Mersin İhtisas"_s, u"Çamlıbel Mah. Atatürk Cad. No: 112"_s, u"Yenişehir"_s, o.cari });
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKBIRIM, SATISFIYAT1, KDVORAN, KDVDAHILSATISFIYAT) "
              "VALUES (?, ?, ?, ?, ?, ?, 0)"_s;
        // adet is the number of times the barcode is read, not a stored quantity. The five cards
        // are scanned 3 + 2 + 1 + 1 + 4 = 11 times and still make five lines, so a repeated scan
        // raises the quantity of its line.
        const struct {
            const char16_t* ad;
            const char16_t* barkod;
            const char16_t* birim;
            double fiyat, kdv;
            int adet;
        } kalemler[] = { { u"Pamuklu Penye Kumaş 30/1 Ekru", u"8691200000011", u"KG", 185.5, 10, 3 },
            { u"Polyester Dikiş İpliği 5000 m", u"8691200000028", u"ADET", 42.75, 20, 2 },
            { u"Metal Çıtçıt Düğme (100'lü Paket)", u"8691200000035", u"PAKET", 96, 20, 1 },
            { u"Nakliye Hizmeti", u"8691200000042", u"ADET", 1250, 20, 1 },
            { u"Etiket Baskısı", u"8691200000059", u"ADET", 3.4, 20, 4 } };
        int no = 1;
        for (const auto& k : kalemler)
            ekle(kart, { QString::fromUtf16(k.ad), u"TK-%1"_s.arg(no++, 3, 10, QChar(u'0')),
                           QString::fromUtf16(k.barkod), QString::fromUtf16(k.birim), k.fiyat, k.kdv });
        TfrmFaturaGiris f;
        f.fnk_FaturaEKLE(tfFaturaBaslik {}, faitYeniEkle);
        // Replaces the showing of the account picker: instead of waiting for the user it searches,
        // goes to the account and takes it over. The search must run before locate, which can only
        // find rows that are loaded. It has to be set before the button below is clicked.
        TfrmCariSEC1::gosterici() = [&o](TfrmCariSEC1& s) {
            s.fnk_AramaYap();
            s.adoCariSEC.locate(u"CARIID"_s, o.cari);
            s.fnk_SecimUygula();
        };
        f.mnCariKartSecClick();
        // The header is stored before the first scan, so the lines that follow can belong to a
        // saved invoice. Its number is needed again through faturaId() for the payments.
        f.btnKaydetClick();
        for (const auto& k : kalemler)
            for (int i = 0; i < k.adet; ++i)
                f.fnk_BarkodEkle(QString::fromUtf16(k.barkod));
        // A discount on the first line, typed into the grid.
        f.adoKalemler.first();
        // The dataset is tested before it is edited, so a form without lines simply gets no
        // discount. edit and post frame the change; without post the value would stay in the
        // buffer of the row.
        if (f.adoKalemler.active() && !f.adoKalemler.isEmpty()) {
            f.adoKalemler.edit();
            f.adoKalemler.fieldByName(u"ISKORAN1"_s)->setValue(10.0);
            f.adoKalemler.post();
        }
        // The balance timer's handler is run by hand so that the totals include the discount when
        // the first picture is taken.
        f.tmrBakiyeHesaplaTimer();
        auto* ust = f.findChild<QTabWidget*>(u"pcBaslik"_s);
        auto* alt = f.findChild<QTabWidget*>(u"pcAltToplam"_s);
        c.cek(f, u"fatura-giris"_s);
        // The later pictures change only the page in front. Each step sets the page it needs by
        // name, and a lower page chosen here stays in front until another step changes it.
        c.cek(f, u"fatura-giris-kalem"_s, [&] { ust->setCurrentWidget(f.findChild<QWidget*>(u"tsKalemAyrinti"_s)); });
        c.cek(f, u"fatura-giris-ozet"_s, [&] {
            ust->setCurrentWidget(f.findChild<QWidget*>(u"tsFaturaBilgileri"_s));
            alt->setCurrentWidget(f.findChild<QWidget*>(u"tsOzetler"_s));
        });
        // "Diğer Vergiler" of the first line: a rate added to the VAT base and a fixed amount beside
        // it, typed in the tax editor; then the editor on the first tax and the pick list.
        for (const auto& [kod, ad, kriter, deger, matraha] :
            { std::tuple { u"0071"_s, u"ÖTV (I) Sayılı Liste"_s, u"oran"_s, 7.5, true },
                std::tuple { u"4080"_s, u"Özel İletişim Vergisi"_s, u"tutar"_s, 40.0, false } }) {
            // Set anew in each pass because it uses the values of that pass by reference. It fills
            // the editor and saves it without showing a window, so the click below returns at once
            // with the tax stored.
            frmVergiEkle().pencereGoster = [&](TfrmVergiEkle& v) {
                v.adoVergi.fieldByName(u"VERGIKODU"_s)->setValue(kod);
                v.adoVergi.fieldByName(u"VERGIADI"_s)->setValue(ad);
                // The criterion is chosen first and decides which field takes the value: "oran"
                // goes to VERGIORAN1 and "tutar" to VERGITUTARI. The first tax is thus 7.5 as a
                // rate and the second 40.00 as an amount.
                v.kriterSec(kriter);
                v.adoVergi.fieldByName(kriter == u"oran"_s ? u"VERGIORAN1"_s : u"VERGITUTARI"_s)->setValue(deger);
                v.adoVergi.fieldByName(u"MATRAHAEKLE"_s)->setValue(matraha);
                v.btnKaydetClick();
            };
            // Back to the first line before each click, so both taxes end up on the same line
            // wherever the cursor was left.
            f.adoKalemler.first();
            f.btnVergiEkleClick();
        }
        // The hook has to be emptied here. It refers to variables of the finished loop, and the
        // editor is a shared object that is opened again a few lines below, this time as a real
        // window.
        frmVergiEkle().pencereGoster = {};
        f.tmrBakiyeHesaplaTimer();
        c.cek(f, u"fatura-giris-vergiler"_s,
            [&] { ust->setCurrentWidget(f.findChild<QWidget*>(u"tsDigerVergiler"_s)); });
        // These rows fill the list that the tax picker offers. They are separate from the two
        // taxes stored on the line above. The first is worked out from the quantity, so it has an
        // amount per unit and no rate, and the others the reverse.
        for (const auto& [kod, ad, kriter, oran, birim] :
            { std::tuple { u"0071"_s, u"ÖTV (I) Sayılı Liste"_s, u"miktar"_s, 0.0, 2.25 },
                std::tuple { u"0073"_s, u"ÖTV (III) Sayılı Liste"_s, u"oran"_s, 25.0, 0.0 },
                std::tuple { u"4080"_s, u"Özel İletişim Vergisi"_s, u"oran"_s, 7.5, 0.0 },
                std::tuple { u"8001"_s, u"Konaklama Vergisi"_s, u"oran"_s, 2.0, 0.0 } })
            ekle(u"INSERT INTO "_s + AktifTabloOnEki
                    + u"EkVERGILIST (KODU, ADI, HESAPLAMAKRITERI, VERGIORAN1, BIRIMTUTAR, ACIKLAMA) "
                      "VALUES (?, ?, ?, ?, ?, ?)"_s,
                { kod, ad, kriter, oran, birim, u"Sık kullanılan"_s });
        c.cekModal(frmVergiEkle(), u"vergi-ekle"_s);
        // Opens the editor on the tax that is current in the form's list; the armed picture closes
        // it again without saving.
        frmVergiEkle().fnkVergiDuzelt(f.adoEkVergiler.fieldByName(u"VERGIHARID"_s)->asInteger());
        c.cekModal(frmVergiList(), u"vergi-listesi"_s);
        frmVergiList().fnkVergiSec();
        // Payments: two cash boxes and a bank account with money in them, a first collection
        // stored; the payment dialog's three pages with the rest proposed, then "Ödeme Listesi".
        const QString kasa = u"INSERT INTO "_s + AktifTabloOnEki
            + u"KASABANKATANIM (KASABANKAADI, KASABANKATURU, ESKIKASABANKA, SILINDI) VALUES (?, ?, 0, 0)"_s;
        const QString para = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (KASABANKAID, KASABANKAADI, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, TUTAR, ALACAK, "
              "PARABIRIMID, TARIH) VALUES (?, ?, 0, 1, ?, ?, ?, ?, ?)"_s;
        // Each entry has a balance in TRY and one in USD, and tur is used twice: as the kind of
        // the cash box or bank and as ODEMEKODU of its opening movement.
        const struct {
            const char16_t* ad;
            int tur;
            double tl, usd;
        } kasalar[] = { { u"Merkez Kasa", 1, 18450.75, 1200 }, { u"Şube Kasası", 1, 3275.4, 0 },
            { u"Ziraat Bankası Konak Şubesi", 2, 96500, 0 } };
        for (const auto& k : kasalar) {
            const QString ad = QString::fromUtf16(k.ad);
            const int id = ekle(kasa, { ad, k.tur });
            for (const auto& [pb, tutar] : { std::pair { u"TRY"_s, k.tl }, std::pair { u"USD"_s, k.usd } })
                if (tutar > 0)
                    ekle(para, { id, ad, k.tur, tutar, tutar, pb, gun(20) });
        }
        TfrmFaturaODE& odeme = frmFaturaODE();
        // The first payment is stored without a window: the hook types 2000.00 and saves. The next
        // opening of the dialog then has an earlier payment to list and proposes what is left.
        odeme.pencereGoster = [](TfrmFaturaODE& d) {
            d.adoOdeme.fieldByName(u"TUTAR"_s)->setValue(2000.0);
            d.btnKaydetClick();
        };
        odeme.fnk_FatOdemeYap(f.faturaId(), 0, faitYeniEkle);
        // Without this the second call would again store a payment instead of showing the dialog,
        // because the dialog object is shared and keeps its hook.
        odeme.pencereGoster = nullptr;
        auto* odemeSayfalari = odeme.findChild<QTabWidget*>(u"pcMain"_s);
        c.cekModalSirayla(odeme,
            { { u"fatura-odeme"_s, {} },
                { u"fatura-odeme-fatura"_s, [odemeSayfalari] { odemeSayfalari->setCurrentIndex(1); } },
                { u"fatura-odeme-onceki"_s, [odemeSayfalari] { odemeSayfalari->setCurrentIndex(2); } } });
        odeme.fnk_FatOdemeYap(f.faturaId(), 0, faitYeniEkle);
        // The form does not know of the payments made through the other dialog, so its payment
        // list is refreshed by the button and the balance recalculated before the picture.
        f.findChild<QPushButton*>(u"btnOdemeListesiYenile"_s)->click();
        f.tmrBakiyeHesaplaTimer();
        c.cek(f, u"fatura-giris-odeme"_s, [&] { ust->setCurrentWidget(f.findChild<QWidget*>(u"tsOdemeListesi"_s)); });
        f.tmrBakiyeHesapla->stop();
    }
    {
        // The copy window on that invoice: the source, the target made a purchase with a number,
        // and the lines with one left behind.
        auto st = conn().query(u"SELECT MAX(FATURAID) FROM "_s + AktifTabloOnEki + u"FaturaBASLIK"_s);
        const int kaynak = st->next() ? st->value(0).toInt() : 0;
        TfrmFaturaKopyala& f = frmFaturaKopyala();
        // Clicks a button by its object name. The result of the search is used without a test, so
        // the name must belong to a button of this window.
        const auto tikla = [&f](const char* ad) { f.findChild<QPushButton*>(QString::fromLatin1(ad))->click(); };
        // The pages are taken once the source is loaded and the window runs.
        TfrmFaturaKopyala::gosterici() = [&](TfrmFaturaKopyala& k) {
            c.cekModalSirayla(k,
                { { u"fatura-kopyala-1"_s, {} },
                    { u"fatura-kopyala-2"_s,
                        [&] {
                            // The steps follow the pages of the window and cannot be swapped: the
                            // first button leads to the target page, where kind and document
                            // number are set, and the second one in the next step leads to the
                            // lines.
                            tikla("btnDevam1");
                            f.fnk_IslemTuruSec(1);
                            f.kopya.hedef.fieldByName(u"EVRAKNO"_s)->setValue(u"AF2026000000017"_s);
                        } },
                    { u"fatura-kopyala-3"_s, [&] {
                         tikla("btnDevam2");
                         // Takes the last line out of the copy by clearing AKTAR. The picture then
                         // shows a line that is not transferred beside those that are.
                         f.kopya.kalemler.last();
                         f.kopya.kalemler.edit();
                         f.kopya.kalemler.fieldByName(u"AKTAR"_s)->setValue(false);
                         f.kopya.kalemler.post();
                     } } });
            k.exec();
        };
        f.fnkFaturaKopyala(kaynak);
    }
    {
        // One card's movements of every kind: purchases and sales, an invoice line, an order line
        // and a transfer between two warehouses; the card movements screen, its first report as a
        // PDF, and the movement history.
        const int merkez = ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"DEPOTANIM (DEPOADI) VALUES (?)"_s, { u"MERKEZ DEPO"_s });
        const int sube = ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"DEPOTANIM (DEPOADI) VALUES (?)"_s, { u"ŞUBE DEPO"_s });
        const int stok = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKBIRIM, ALISFIYAT1, SATISFIYAT1) VALUES (?, ?, ?, 'ADET', 38.5, 54.9)"_s,
            { u"A4 Fotokopi Kağıdı 80 gr (500'lü)"_s, u"KRT-0001"_s, u"8691234500017"_s });
        // One statement for movements of every kind: the kind, the direction and the transfer flag
        // are bound, while the tax of 20 and the unit ADET are fixed. Base and entered unit are
        // the same here, so quantity and price are bound twice below.
        const QString satir = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, STOKID, TARIH, HAREKETTURKODU, ISLEMKODU, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, KDVORAN, "
              "KDVDAHIL, PARABIRIMID, DEPOID, DEPOADI, DEPOTRANSFERISLEMI, STOKBIRIM, STOKBIRIM2, EVRAKNO, ACIKLAMA) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 20, 0, ?, ?, ?, ?, 'ADET', 'ADET', ?, ?)"_s;
        const struct {
            int cari, once, tur, islem;
            double miktar, fiyat;
            const char16_t* pb;
            int depo;
            bool transfer;
            const char16_t *evrak, *aciklama;
        } satirlar[] = {
            { o.cari, 40, 1, 1, 200, 36.75, u"TRY", merkez, false, u"AL-0001", u"Açılış alımı" },
            { o.cari, 34, 3, 0, 45, 54.9, u"TRY", merkez, false, u"SF-0012", u"Satış faturası" },
            { 0, 30, 1, 0, 60, 0, u"TRY", merkez, true, u"TR-0003", u"Şubeye transfer" },
            { 0, 30, 1, 1, 60, 0, u"TRY", sube, true, u"TR-0003", u"Şubeye transfer" },
            { o.cari, 21, 1, 0, 25, 55.5, u"TRY", sube, false, u"ST-0007", u"Perakende toplu satış" },
            { o.cari, 14, 201, 0, 80, 52, u"TRY", merkez, false, u"SP-0004", u"Alınan sipariş" },
            { o.cari, 7, 1, 1, 120, 1.05, u"USD", merkez, false, u"IT-0002", u"İthal parti" },
            { o.cari, 2, 3, 0, 30, 56.25, u"TRY", sube, false, u"SF-0019", u"Satış faturası" },
        };
        for (const auto& r : satirlar) {
            const QString depo = r.depo == merkez ? u"MERKEZ DEPO"_s : u"ŞUBE DEPO"_s;
            fonkKontrol().fnk_StokHarGuncelle(ekle(satir,
                { r.cari, stok, gun(r.once), r.tur, r.islem, r.miktar, r.miktar, r.fiyat, r.fiyat, QString::fromUtf16(r.pb),
                    r.depo, depo, r.transfer, QString::fromUtf16(r.evrak), QString::fromUtf16(r.aciklama) }));
        }
        TfrmStokHareketSTOK f;
        f.fnk_ShowForm(0, 0, faitDefault);
        // Brings the screen to the sample card: search, walk through the rows until the id fits,
        // then load its movements. The walk also ends at the last row, so a card that is not
        // listed cannot make it run forever. It is used for each picture and once more before
        // printing.
        const auto kartaGit = [&f, stok] {
            f.fnk_StokAra();
            for (f.adoStokList.first(); !f.adoStokList.eof() && f.stokId() != stok;)
                f.adoStokList.next();
            f.fnk_StokYukle();
        };
        c.cek(f, u"stok-hareketleri-stok"_s, kartaGit);
        // The first report of the screen, saved as a PDF beside the pictures.
        f.show();
        kartaGit();
        // The print design object is shared by the whole program, so its preview function is kept
        // and put back after the print. In between a report goes straight to a PDF file instead of
        // opening a preview window that would wait for someone to close it.
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        FrmYazdirDizayn().onizlemeGoster = [&klasor](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(u"stokharstok-stokhareket1.pdf"_s)))
                std::cerr << "the report was not saved\n";
        };
        // The heading's company, as the login opens it.
        frmData().AktifSirket.close();
        frmData().AktifSirket.setSql(u"Select 'Örnek Kırtasiye Ltd. Şti.' as SIRKETADI, 'Atatürk Cad. 12' as ADRES1, "
                                     "'Konak' as ILCE1, 'İzmir' as SEHIR1, '0232 111 22 33' as TEL1, "
                                     "'Konak' as VERGIDAIRESI, '1234567890' as VERGINO, '' as RESIMURL1 "_s);
        frmData().AktifSirket.open();
        f.fnk_Yazdir(u"stok\\stokharstok-stokhareket1.fr3"_s);
        FrmYazdirDizayn().onizlemeGoster = onizleme;
        f.hide();
        // cek and the print are over, so the two timers are stopped before the next window is
        // worked on; otherwise their searches could still run while that window's events are
        // processed.
        f.tmrArama->stop();
        f.tmrBakiye->stop();

        TfrmStokHarGecmisi g;
        g.fnk_ShowForm(stok);
        c.cek(g, u"stok-hareket-gecmisi"_s);
    }
    {
        // Invoices and a retail sale of the last months with their lines and payments: the
        // accounting report, its print as a PDF, and the monthly VAT report over the journal.
        const QString baslik = u"INSERT INTO "_s + AktifTabloOnEki
            + u"FaturaBASLIK (CARIID, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, UNVAN, VERGINO, PARABIRIMID) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s;
        const QString kalem = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, FATURAID, TARIH, HAREKETTURKODU, ISLEMKODU, STOKADI, STOKKODUTXT, STOKBIRIM, "
              "MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, KDVORAN, KDVDAHIL, PARABIRIMID, EVRAKNO) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, 'ADET', ?, ?, ?, ?, ?, 0, ?, ?)"_s;
        // A document is followed by its lines: name, quantity, price without tax and tax rate. The
        // first one has 2226 + 1250 = 3476 at 20 % and 340 at 10 %, which makes 695.20 + 34 =
        // 729.20 tax and 4545.20 in total, so its report has two rates to separate.
        const struct {
            int tur, islem, once;
            const char16_t *no, *unvan, *pb;
            std::initializer_list<std::tuple<const char16_t*, double, double, double>> kalemler;
        } belgeler[] = {
            { 2, 0, 4, u"MHS2026000000201", u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş.", u"TRY",
                { { u"Pamuklu Penye Kumaş 30/1 Ekru", 12, 185.5, 20 }, { u"Nakliye Hizmeti", 1, 1250, 20 },
                    { u"Etiket Baskısı", 400, 0.85, 10 } } },
            { 2, 1, 9, u"ALF2026000000077", u"Bora Gıda Ltd. Şti.", u"TRY",
                { { u"Filtre Kahve Kolombiya 1 kg", 24, 420, 10 }, { u"Karton Bardak 8 oz (1000'li)", 5, 690, 20 } } },
            { 6, 0, 11, u"PRK2026000000015", u"Perakende Müşteri", u"TRY",
                { { u"A4 Fotokopi Kağıdı 80 gr (500'lü)", 3, 54.9, 20 }, { u"Tükenmez Kalem Mavi", 10, 7.5, 20 } } },
            { 2, 0, 40, u"MHS2026000000188", u"Ege Otomotiv Yedek Parça Pazarlama A.Ş.", u"USD",
                { { u"Fren Balatası Takımı", 8, 64.5, 20 } } },
            { 2, 1, 70, u"ALF2026000000051", u"Çınar Yapı Malzemeleri", u"TRY",
                { { u"Çimento 50 kg", 120, 145, 20 }, { u"İnşaat Demiri 12 mm (ton)", 2, 21500, 20 } } },
            { 2, 0, 100, u"MHS2026000000140", u"Karadeniz Balıkçılık", u"TRY",
                { { u"Soğuk Hava Deposu Kirası", 1, 38000, 20 } } },
        };
        int kod = 1;
        for (const auto& b : belgeler) {
            const int id = ekle(baslik, { o.cari, b.tur, b.islem, QString::fromUtf16(b.no), gun(b.once),
                                            QString::fromUtf16(b.unvan), u"0680012345"_s, QString::fromUtf16(b.pb) });
            for (const auto& [ad, miktar, fiyat, kdv] : b.kalemler)
                fonkKontrol().fnk_StokHarGuncelle(ekle(kalem,
                    { o.cari, id, gun(b.once), b.tur == 6 ? 7 : 3, b.islem, QString::fromUtf16(ad),
                        u"MK-%1"_s.arg(kod++, 3, 10, QChar(u'0')), miktar, miktar, fiyat, fiyat, kdv,
                        QString::fromUtf16(b.pb), QString::fromUtf16(b.no) }));
            // Called when all lines of the document are in and posted. The header above was
            // inserted without totals, so doing this earlier would leave out the lines still to
            // come.
            fnk_upd_faturaBakiye(id);
        }
        TfrmFaturaMuhasebeRapor f;
        c.cek(f, u"fatura-muhasebe-rapor"_s);
        f.show();
        f.fnk_AramaYap();
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        // The same replacement of the preview as in the block before, with a fixed file name
        // because only one report is printed while it is set.
        FrmYazdirDizayn().onizlemeGoster = [&klasor](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(u"fatura-muhasebe-rapor1.pdf"_s)))
                std::cerr << "the report was not saved\n";
        };
        f.fnk_Yazdir(0);
        FrmYazdirDizayn().onizlemeGoster = onizleme;
        f.hide();
        f.tmrArama->stop();

        TfrmRaporKDV k;
        c.cek(k, u"kdv-raporu"_s);
    }
    {
        // An expense card linked to an account, an entry of 1000 with a payment of 400 through
        // the cash box: the entry form (new, and the entry with its payments page) and the
        // payment form of what is still open.
        const int elektrik = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKTURKODU, DEFAULT_ISLEMKODU, BAGLICARIID, "
                  "BAGLICARIUNVAN, PARABIRIMID) VALUES (?, ?, ?, 5, 1, ?, ?, 'TRY')"_s,
            { u"ELEKTRİK FATURASI"_s, u"GG-0001"_s, u"ABONE 4471 2290"_s, o.cari,
                u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s });
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (HAREKETTURKODU, ISLEMKODU, ODEMEKODU, ODEMEYAPILANHAREKETID, CARIID, UNVAN, STOKID, "
              "STOKADI, STOKKODUTXT, BARKOD, EVRAKNO, ACIKLAMA, TARIH, ODEMETARIHI, MIKTAR, BFIYAT, TUTAR, BORC, "
              "ALACAK, KASABANKAID, KASABANKAADI, PARABIRIMID) VALUES (8, ?, ?, ?, ?, "
              "'Akdeniz Tekstil Sanayi ve Ticaret A.Ş.', ?, 'ELEKTRİK FATURASI', 'GG-0001', 'ABONE 4471 2290', ?, ?, "
              "?, ?, ?, ?, ?, ?, ?, ?, ?, 'TRY')"_s;
        // The entry of 1000 stands in ALACAK with ODEMEKODU 0 and no payment date. Its id ties the
        // payment to it: the next row names it in ODEMEYAPILANHAREKETID, stands on the other side
        // in BORC and goes through the cash box. 1000 - 400 = 600 is what the payment form has
        // left to settle.
        const int giris = ekle(har, { 1, 0, 0, o.cari, elektrik, u"GD-000014"_s, u"Mart ayı elektrik faturası"_s,
                                        gun(12), QVariant(), 1, 1000, 1000, 0, 1000, 0, QString() });
        ekle(har, { 0, 1, giris, o.cari, elektrik, u"GDO-000003"_s, u"ELEKTRİK FATURASI ÖDEME"_s, gun(5), gun(5), 0,
                      0, 400, 400, 0, o.kasa, u"MERKEZ KASA"_s });
        TfrmGG_EkleDuzelt& g = frmGG_EkleDuzelt();
        // The hook receives the prepared form, arms the picture and starts the window itself. It
        // is exchanged between the two calls, because the new entry and the stored one need
        // different pages.
        g.pencereGoster = [&c](TfrmGG_EkleDuzelt& f) {
            c.cekModalSirayla(f, { { u"gg-giris-yeni"_s, {} } });
            f.exec();
        };
        g.fnk_GelGidEKLE(1, 0, 0, elektrik);
        g.pencereGoster = [&c](TfrmGG_EkleDuzelt& f) {
            QTabWidget* sayfalar = f.findChild<QTabWidget*>(u"pcMain"_s);
            c.cekModalSirayla(f,
                { { u"gg-giris"_s, {} }, { u"gg-giris-odemeler"_s, [sayfalar] { sayfalar->setCurrentIndex(2); } } });
            f.exec();
        };
        g.fnk_GelGidDUZELT(giris);
        // The form is a shared object, so the hook is removed before anyone else opens it; it
        // refers to the picture object of this run.
        g.pencereGoster = nullptr;
        TfrmGG_OdemeEkleDuzelt& od = frmGG_OdemeEkleDuzelt();
        od.pencereGoster = [&c](TfrmGG_OdemeEkleDuzelt& f) {
            c.cekModal(f, u"gg-odeme"_s);
            f.exec();
        };
        // The entry is named by its id in the first argument, and the form works out the payment
        // from it. The picture then closes the form without saving, so the entry stays open by the
        // same amount.
        od.fnk_GelGidOdemeEKLE({ { u"CARIHAREKETID"_s, giris } }, 1, 1, 0, 0);
        od.pencereGoster = nullptr;
    }
    {
        // Income and expense cards in groups of their side, with entries and payments, one linked to
        // an account: the card list of each side, the card form (both sides, its account page and
        // the result page) and the card picker.
        const QString grupEkle = u"INSERT INTO "_s + AktifTabloOnEki + u"Gruplar (GRUPADI, GRUP_TURKODU) VALUES (?, ?)"_s;
        // The group kind separates the two sides: GiderGrup_1 for expense cards and GelirGrup_1
        // for income cards. A card below must use a group of its own side, and the name is derived
        // from the id when it is written.
        const int faturalar = ekle(grupEkle, { u"Faturalar"_s, u"GiderGrup_1"_s });
        const int kiralar = ekle(grupEkle, { u"Kira ve Aidat"_s, u"GiderGrup_1"_s });
        const int hizmet = ekle(grupEkle, { u"Hizmet Gelirleri"_s, u"GelirGrup_1"_s });
        const QString kartEkle = u"INSERT INTO "_s + AktifTabloOnEki
            + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKTURKODU, DEFAULT_ISLEMKODU, GRUP_ID1, GRUPADI1, GG_TUTAR, "
              "GG_HERAYYAPILIR, GG_TAHAKKUKGUNU, GG_ODEMEGUNU, BAGLICARIID, BAGLICARIUNVAN, PARABIRIMID, KDVORAN) "
              "VALUES (?, ?, ?, 5, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'TRY', 0)"_s;
        struct GGKart {
            const char16_t *ad, *kod, *takip;
            int taraf, grup;
            double tutar;
            bool bagli;
        };
        // taraf is 1 for expense and 0 for income. The position in this table matters, because the
        // movements below refer to the cards by index.
        const GGKart ggKartlar[] = {
            { u"İŞYERİ KİRASI", u"GG-001", u"KİRA-2024/17", 1, kiralar, 12500, true },
            { u"ELEKTRİK GİDERİ", u"GG-002", u"4001237788", 1, faturalar, 0, false },
            { u"DOĞALGAZ GİDERİ", u"GG-003", u"7712003456", 1, faturalar, 0, false },
            { u"İNTERNET GİDERİ", u"GG-004", u"TT-88123001", 1, faturalar, 449.9, false },
            { u"SİTE AİDATI", u"GG-005", u"", 1, kiralar, 850, false },
            { u"DANIŞMANLIK GELİRİ", u"GG-101", u"000001", 0, hizmet, 7500, false },
            { u"DEPO KİRA GELİRİ", u"GG-102", u"000002", 0, hizmet, 4000, false },
        };
        QList<int> ggIdler;
        // The ids are collected in the order of the table, so ggIdler[n] belongs to ggKartlar[n].
        // GG_HERAYYAPILIR is set when the card has an amount, the accrual day is 1 and the payment
        // day 5 for all of them.
        for (const GGKart& k : ggKartlar)
            ggIdler << ekle(kartEkle,
                { QString::fromUtf16(k.ad), QString::fromUtf16(k.kod), QString::fromUtf16(k.takip), k.taraf, k.grup,
                    k.grup == faturalar ? u"Faturalar"_s : k.grup == kiralar ? u"Kira ve Aidat"_s : u"Hizmet Gelirleri"_s,
                    k.tutar, k.tutar > 0, 1, 5, k.bagli ? o.cari : 0,
                    k.bagli ? u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s : QString() });
        const QString ggSatir = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (STOKID, STOKADI, TARIH, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, MIKTAR, TUTAR, BORC, ALACAK, "
              "PARABIRIMID, ODEMEYAPILANHAREKETID, KASABANKAID) VALUES (?, ?, ?, 8, ?, ?, ?, ?, ?, ?, 'TRY', ?, ?)"_s;
        const struct {
            int kart, once;
            double tutar, odenen;
        } ggSatirlar[] = {
            { 0, 60, 12500, 12500 }, { 0, 30, 12500, 5000 }, { 1, 25, 1840.35, 1840.35 }, { 2, 20, 2315.8, 0 },
            { 3, 15, 449.9, 449.9 }, { 5, 18, 7500, 4000 }, { 6, 10, 4000, 0 },
        };
        for (const auto& r : ggSatirlar) {
            const int taraf = ggKartlar[r.kart].taraf;
            const QString ad = QString::fromUtf16(ggKartlar[r.kart].ad);
            // The side of the card decides the column: expense goes to ALACAK, income to BORC.
            const int giris = ekle(ggSatir, { ggIdler[r.kart], ad, gun(r.once), taraf, 0, 1, r.tutar,
                                                taraf == 0 ? r.tutar : 0.0, taraf == 1 ? r.tutar : 0.0, 0, 0 });
            // A payment is booked three days after its entry, with the opposite ISLEMKODU and in
            // the opposite column, and names the entry's id. Nothing is written for entries that
            // were not paid.
            if (r.odenen > 0)
                ekle(ggSatir, { ggIdler[r.kart], ad, gun(r.once - 3), taraf == 1 ? 0 : 1, 1, 0, r.odenen,
                                  taraf == 1 ? r.odenen : 0.0, taraf == 0 ? r.odenen : 0.0, giris, o.kasa });
        }
        TfrmGG_KartList l;
        l.fnk_ShowForm(1);
        c.cek(l, u"gg-kart-listesi-gider"_s);
        // The same list object is loaded again for the other side; the file names keep the two
        // series apart.
        l.fnk_ShowForm(0);
        c.cek(l, u"gg-kart-listesi-gelir"_s);

        TfrmGG_KartEkleDuzelt f;
        c.cekModalSirayla(f,
            { { u"gg-kart-gider"_s, {} },
                { u"gg-kart-cari"_s, [&f] { f.findChild<QTabWidget*>(u"pcGiris"_s)->setCurrentIndex(1); } },
                { u"gg-kart-sonuc"_s, [&f] { f.btnKaydetClick(); } } });
        f.fnkGGKartDUZELT(ggIdler[0], 1);
        TfrmGG_KartEkleDuzelt g;
        c.cekModal(g, u"gg-kart-gelir"_s);
        g.fnkGGKartEKLE(0, 0);
        TfrmGGKartSec s;
        c.cekModal(s, u"gg-kart-sec"_s);
        s.fnkShowForm(1);
    }
    {
        // Income and expense cards with this month's entries, earlier ones and their payments; the
        // entries list on both sides and the accrual view, and each of their templates as a PDF.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"StokKart (STOKADI, STOKKODUTXT, BARKOD, STOKTURKODU, DEFAULT_ISLEMKODU, GG_HERAYYAPILIR, "
              "GG_TAHAKKUKGUNU, GG_ODEMEGUNU, GRUP_ID1, PARABIRIMID) VALUES (?, ?, ?, 5, ?, ?, ?, ?, ?, 'TRY')"_s;
        const int faturalar = ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"Gruplar (GRUPADI, GRUP_TURKODU) VALUES (?, ?)"_s,
            { u"Faturalar"_s, u"GiderGrup_1"_s });
        const struct {
            const char16_t* ad;
            int islem, gun, grup;
            bool herAy;
        } kartlar[] = {
            { u"Dükkan Kirası", 1, 5, 0, true },
            { u"Elektrik Faturası", 1, 20, faturalar, true },
            { u"Su Faturası", 1, 22, faturalar, true },
            { u"İnternet Aboneliği", 1, 15, faturalar, true },
            { u"Kırtasiye Giderleri", 1, 1, 0, false },
            { u"Depo Kira Geliri", 0, 1, 0, true },
            { u"Danışmanlık Geliri", 0, 10, 0, false },
        };
        // Holds one id per card of the table above and is addressed with the same index. A card
        // added there needs a larger array here, since the loop writes without checking.
        int id[7];
        int n = 0;
        for (const auto& k : kartlar) {
            // The payment day is always five days after the accrual day, for example 20 and 25.
            // Code and subscription number both come from the index: GG-001 with ABN-4410 up to
            // GG-007 with ABN-4416.
            id[n] = ekle(kart, { QString::fromUtf16(k.ad), u"GG-%1"_s.arg(n + 1, 3, 10, QChar(u'0')),
                                   u"ABN-%1"_s.arg(4410 + n), k.islem, k.herAy, k.gun, k.gun + 5, k.grup });
            ++n;
        }
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (STOKID, STOKADI, TARIH, ODEMETARIHI, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, "
              "ODEMEYAPILANHAREKETID, MIKTAR, BFIYAT, TUTAR, BORC, ALACAK, PARABIRIMID, KASABANKAID, KASABANKAADI, "
              "ACIKLAMA, EVRAKNO) VALUES (?, ?, ?, ?, 8, ?, ?, ?, ?, ?, ?, ?, ?, 'TRY', ?, ?, ?, ?)"_s;
        // Entries and payments draw from this one counter, so the numbers interleave: GG-00001,
        // OD-00002, GG-00003 and so on.
        int evrak = 1;
        // Books an entry on card k. The column follows the card's side, BORC for 0 and ALACAK for
        // 1, and the payment date stays NULL because payments are rows of their own. Returns the
        // id that odeme needs to refer to it.
        const auto giris = [&](int k, int once, double tutar) {
            const int islem = kartlar[k].islem;
            return ekle(har, { id[k], QString::fromUtf16(kartlar[k].ad), gun(once), QVariant(), islem, 0, 0, 1,
                                 tutar, tutar, islem == 0 ? tutar : 0.0, islem == 1 ? tutar : 0.0, 0, QString(),
                                 QString::fromUtf16(kartlar[k].ad), u"GG-%1"_s.arg(evrak++, 5, 10, QChar(u'0')) });
        };
        // Books a payment for entry g. The index k must be that of the entry's card, as the side
        // is turned round from it: a card with islem 1 gets a payment with islem 0 in BORC.
        // Quantity and unit price stay 0 and only the amount counts.
        const auto odeme = [&](int g, int k, int once, double tutar, bool banka) {
            const int islem = kartlar[k].islem != 0 ? 0 : 1;
            return ekle(har, { id[k], QString::fromUtf16(kartlar[k].ad), gun(once), gun(once), islem, banka ? 2 : 1, g,
                                 0, 0, tutar, islem == 0 ? tutar : 0.0, islem == 1 ? tutar : 0.0,
                                 banka ? o.banka : o.kasa,
                                 banka ? u"Ziraat Bankası Çarşı Şubesi"_s : u"MERKEZ KASA"_s,
                                 QString::fromUtf16(kartlar[k].ad) + u" ÖDEME"_s,
                                 u"OD-%1"_s.arg(evrak++, 5, 10, QChar(u'0')) });
        };
        const int kira = giris(0, 40, 15000);
        odeme(kira, 0, 38, 15000, true);
        const int elektrik = giris(1, 35, 2450.80);
        // Two payments settle one entry: 1000 + 1450.80 = 2450.80. Further down the water bill is
        // paid only in part, 612.35 - 300 = 312.35 staying open, so paid, part-paid and open
        // entries all occur.
        odeme(elektrik, 1, 30, 1000, false);
        odeme(elektrik, 1, 25, 1450.80, false);
        giris(0, 10, 15000);
        const int su = giris(2, 6, 612.35);
        odeme(su, 2, 2, 300, false);
        giris(3, 4, 899.90);
        giris(4, 3, 1240.50);
        const int depo = giris(5, 9, 8500);
        odeme(depo, 5, 5, 8500, true);
        const int danismanlik = giris(6, 2, 12000);
        odeme(danismanlik, 6, 1, 4000, false);

        frmData().AktifSirket.close();
        frmData().AktifSirket.setSql(u"Select 'Örnek Kırtasiye Ltd. Şti.' as SIRKETADI, 'Atatürk Cad. 12' as ADRES1, "
                                     "'Konak' as ILCE1, 'İzmir' as SEHIR1, '0232 111 22 33' as TEL1, "
                                     "'Konak' as VERGIDAIRESI, '1234567890' as VERGINO, '' as RESIMURL1 "_s);
        frmData().AktifSirket.open();
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        // Holds the name for the next PDF. The preview function refers to it, so it has to be set
        // before each print call; a forgotten assignment would write over the file of the report
        // before.
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };

        TfrmGG_Giderler l;
        for (const int taraf : { 1, 0 }) {
            l.fnk_ShowForm(taraf);
            c.cek(l, taraf ? u"gg-gider-girisleri"_s : u"gg-gelir-girisleri"_s);
            l.show();
            // Loaded once more after the pictures, so the rows of this side are in place for the
            // four prints. The name in pdf is also the name of the template, and the two can
            // therefore not drift apart.
            l.fnk_ShowForm(taraf);
            for (int i = 1; i <= 4; ++i) {
                pdf = (taraf ? u"gghareket-giderler"_s : u"gghareket-gelirler"_s) + QString::number(i);
                l.fnk_Yazdir(u"gelirgider\\"_s + pdf + u".fr3"_s);
            }
            l.hide();
        }
        TfrmGGTahakkuk t;
        t.fnk_ShowForm(0);
        c.cek(t, u"gg-tahakkuk-gider"_s);
        t.show();
        // The search timer's handler is called by hand so that the rows are loaded before printing
        // starts.
        t.tmrAramaTimer();
        for (const QString& s : { u"ggTahakkukAylik-gider1"_s, u"ggTahakkukAylik-gider2"_s }) {
            pdf = s;
            t.fnk_Yazdir(u"gelirgider\\"_s + s + u".fr3"_s);
        }
        // Switches the view to the other kind; the search has to follow before the prints,
        // otherwise they would still show the rows of the first kind.
        t.findChild<QComboBox*>(u"cbIslemTuru"_s)->setCurrentIndex(0);
        t.tmrAramaTimer();
        for (const QString& s : { u"ggTahakkukAylik-gelir1"_s, u"ggTahakkukAylik-gelir2"_s }) {
            pdf = s;
            t.fnk_Yazdir(u"gelirgider\\"_s + s + u".fr3"_s);
        }
        t.hide();
        c.cek(t, u"gg-tahakkuk-gelir"_s);
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // Staff with accruals and payments: one owed salary, one paid in advance.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, CARIHESAPTURID, ADRES1, SEHIR1, ILCE1, TEL1, EPOSTA, PRS_MAAS) "
              "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)"_s;
        const int ayse = ekle(kart, { u"Ayşe Yılmaz"_s, u"P-0001"_s, u"Kültür Mah. 1375 Sok. No: 4"_s, u"İzmir"_s,
                                        u"Konak"_s, u"0532 410 22 18"_s, u"ayse.yilmaz@ornek.com.tr"_s, 32000.0 });
        const int mehmet = ekle(kart, { u"Mehmet Öztürk"_s, u"P-0002"_s, u"Bahçelievler Mah. 7. Cad. 21"_s,
                                          u"Ankara"_s, u"Çankaya"_s, u"0533 287 64 90"_s, u"mehmet.ozturk@ornek.com.tr"_s,
                                          28500.0 });
        ekle(kart, { u"Zeynep Arslan"_s, u"P-0003"_s, u"Atatürk Cad. 56"_s, u"Mersin"_s, u"Yenişehir"_s,
                       u"0542 118 03 77"_s, u"zeynep.arslan@ornek.com.tr"_s, 26000.0 });
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, KASABANKAID, KASABANKAADI, TARIH, ISLEMKODU, ODEMEKODU, HAREKETTURKODU, "
              "BORC, ALACAK, TUTAR, PARABIRIMID, ACIKLAMA, EVRAKNO) VALUES (?, ?, ?, ?, ?, ?, 50, ?, ?, ?, 'TRY', ?, ?)"_s;
        int evrak = 1;
        // Books what a person has earned: ISLEMKODU 1, the amount in ALACAK, no cash box and
        // ODEMEKODU 0. The kind 50 for staff movements is fixed in the SQL.
        const auto tahakkuk = [&](int kisi, int once, double tutar, const QString& aciklama) {
            ekle(har, { kisi, 0, QString(), gun(once), 1, 0, 0.0, tutar, tutar, aciklama,
                          u"PH-%1"_s.arg(evrak++, 5, 10, QChar(u'0')) });
        };
        // Books a payment to a person in BORC, through the bank with ODEMEKODU 2 or the cash box
        // with 1. Id, name and code are all chosen by the same flag, so they cannot contradict
        // each other.
        const auto odeme = [&](int kisi, int once, double tutar, bool banka, const QString& aciklama) {
            ekle(har, { kisi, banka ? o.banka : o.kasa,
                          banka ? u"Ziraat Bankası Çarşı Şubesi"_s : u"MERKEZ KASA"_s, gun(once), 0, banka ? 2 : 1,
                          tutar, 0.0, tutar, aciklama, u"PH-%1"_s.arg(evrak++, 5, 10, QChar(u'0')) });
        };
        // The first person has 32000 + 32000 + 2500 accrued and 42000 paid, so 24500 is still
        // owed. The second has 28500 accrued and 30000 paid and is 1500 ahead. The third gets no
        // movement and shows an empty account.
        tahakkuk(ayse, 45, 32000, u"EKİM AYI MAAŞ TAHAKKUKU"_s);
        odeme(ayse, 40, 32000, true, u"Ekim maaşı"_s);
        tahakkuk(ayse, 15, 32000, u"KASIM AYI MAAŞ TAHAKKUKU"_s);
        odeme(ayse, 10, 10000, false, u"Avans"_s);
        tahakkuk(ayse, 5, 2500, u"Satış primi"_s);
        tahakkuk(mehmet, 15, 28500, u"KASIM AYI MAAŞ TAHAKKUKU"_s);
        odeme(mehmet, 8, 30000, true, u"Kasım maaşı ve avans"_s);
        TfrmPersonelHareket f;
        f.fnk_ShowForm(0, 0, faitDefault);
        c.cek(f, u"personel-hareket"_s);
        f.fnk_ShowForm(0, 0, faitDefault);
        c.cek(f, u"personel-hareket-ayrinti"_s, [&f] {
            f.findChild<QTabWidget*>(u"pgBakiye"_s)->setCurrentIndex(1);
            f.findChild<QToolButton*>(u"btnArama"_s)->click();
            f.findChild<QToolButton*>(u"imgAramaSecenek"_s)->setChecked(true);
        });
    }
    {
        // The order form: a received order of the invoice's items, one line invoiced whole (green)
        // and two in part or not at all (red); its summaries, the linked invoice and the printed
        // first layout as a PDF.
        Dialogs::ScriptedAnswers sessiz; // the save's message box
        TfrmSiparisGiris f;
        f.fnk_FaturaEKLE(tfFaturaBaslik {}, faitYeniEkle);
        // Sets the picker's function again for this block. It is a static of the picker and would
        // otherwise still hold the one of the invoice block.
        TfrmCariSEC1::gosterici() = [&o](TfrmCariSEC1& s) {
            s.fnk_AramaYap();
            s.adoCariSEC.locate(u"CARIID"_s, o.cari);
            s.fnk_SecimUygula();
        };
        f.mnCariKartSecClick();
        f.btnKaydetClick();
        // Each barcode is read adet times, and faturalanan is how much of that is invoiced
        // afterwards: 5 of 5, 1 of 4 and 0 of 2. That gives one line of each state for the colours
        // of the grid.
        const struct {
            const char16_t* barkod;
            int adet, faturalanan;
        } kalemler[] = { { u"8691200000011", 5, 5 }, { u"8691200000028", 4, 1 }, { u"8691200000035", 2, 0 } };
        for (const auto& k : kalemler)
            for (int i = 0; i < k.adet; ++i)
                f.fnk_BarkodEkle(QString::fromUtf16(k.barkod));
        const int sip = f.siparisId();
        const int fatura = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"FaturaBASLIK (CARIID, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, UNVAN) VALUES (?, 2, 0, ?, ?, ?)"_s,
            { o.cari, u"FTR2026000014"_s, gun(12), u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s });
        for (const auto& k : kalemler) {
            // A line that is not invoiced needs no counterpart at all; a row with quantity 0 would
            // be a different case.
            if (k.faturalanan == 0)
                continue;
            // The order lines were created by the form, so their ids have to be read back. Order,
            // kind 201 and barcode together identify the line.
            auto st = conn().query(u"SELECT CARIHAREKETID, STOKID FROM "_s + AktifTabloOnEki
                    + u"CARIHAREKET WHERE SIPARISID=? AND HAREKETTURKODU=201 AND BARKOD=?"_s,
                { sip, QString::fromUtf16(k.barkod) });
            if (!st->next())
                continue;
            const int kalem = st->value(0).toInt(), stok = st->value(1).toInt();
            // Both values are copied out and the query is released before the insert that follows
            // on the same connection.
            st.reset();
            // The invoice line points to its order line through BAGLI_SIP_KALEM and to the order
            // through SIPARISID. These links are what allows the invoiced quantity to be set
            // against the ordered one.
            const int id = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                    + u"CARIHAREKET (FATURAID, SIPARISID, BAGLI_SIP_KALEM, FATURALANDI, STOKID, HAREKETTURKODU, "
                      "ISLEMKODU, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, KDVORAN, PARABIRIMID, TARIH) "
                      "VALUES (?, ?, ?, 1, ?, 3, 0, ?, ?, 100, 100, 20, 'TRY', ?)"_s,
                { fatura, sip, kalem, stok, k.faturalanan, k.faturalanan, gun(12) });
            fonkKontrol().fnk_StokHarGuncelle(id);
        }
        tfFaturaBaslik duzelt;
        duzelt.ft_FaturaID = sip;
        // The form still holds the order as it was before the invoice lines were written directly
        // to the table. Opening it again by its id brings in their effect before the pictures are
        // taken.
        f.fnk_FaturaDUZELT(duzelt, faitDuzelt);
        f.tmrBakiyeHesaplaTimer();
        auto* alt = f.findChild<QTabWidget*>(u"pcAltToplam"_s);
        c.cek(f, u"siparis-giris"_s);
        c.cek(f, u"siparis-giris-ozet"_s, [&] { alt->setCurrentWidget(f.findChild<QWidget*>(u"tsOzetler"_s)); });
        c.cek(f, u"siparis-giris-fatura"_s, [&] { alt->setCurrentWidget(f.findChild<QWidget*>(u"tsBagliFatura"_s)); });
        // The lower page is set back as well, because the picture before has left the linked
        // invoice in front there.
        c.cek(f, u"siparis-giris-ekbilgi"_s, [&] {
            alt->setCurrentWidget(f.findChild<QWidget*>(u"tsAltToplamlar"_s));
            f.findChild<QTabWidget*>(u"pcBaslik"_s)->setCurrentWidget(f.findChild<QWidget*>(u"tsEkBilgiler"_s));
        });
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        // The index given to the menu handler selects the layout, and the file name counts from 1:
        // siparis-fisi-1 to siparis-fisi-3.
        for (int i = 0; i < 3; ++i) {
            pdf = u"siparis-fisi-%1"_s.arg(i + 1);
            f.mnYazdirClick(i);
        }
        FrmYazdirDizayn().onizlemeGoster = onizleme;
        f.tmrBakiyeHesapla->stop();
        f.tmrFormDurum->stop();
    }
    {
        // The despatch form: an outgoing note of three items with its shipment panel open over the
        // dimmed form, the note once billed (its banner), and the five printed layouts as PDFs.
        Dialogs::ScriptedAnswers sessiz; // the save's message box
        TfrmIrsaliyeGiris f;
        f.fnk_FaturaEKLE(tfFaturaBaslik {}, faitYeniEkle);
        TfrmCariSEC1::gosterici() = [&o](TfrmCariSEC1& s) {
            s.fnk_AramaYap();
            s.adoCariSEC.locate(u"CARIID"_s, o.cari);
            s.fnk_SecimUygula();
        };
        f.btnCariSecClick();
        f.btnKaydetBaslikClick();
        // Three items read 6, 3 and 2 times. The cards are those of the invoice block, found
        // through their barcodes, so that block has to come earlier.
        for (const auto& [barkod, adet] : { std::pair { u"8691200000011"_s, 6 }, std::pair { u"8691200000028"_s, 3 },
                 std::pair { u"8691200000035"_s, 2 } })
            for (int i = 0; i < adet; ++i)
                f.fnk_BarkodEkle(barkod);
        const int irs = f.irsaliyeId();
        tfFaturaBaslik duzelt;
        duzelt.ft_FaturaID = irs;
        f.fnk_FaturaDUZELT(duzelt, faitDuzelt);
        f.tmrBakiyeHesaplaTimer();
        f.tmrFormDurumTimer();
        // An UPDATE changes only rows that exist, so this depends on the form having created the
        // shipment row of the note while saving. Nothing is inserted here if it did not.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki
                + u"IRSALIYE_GONDERI SET DRIVERPERSON_FIRSTNAME='Mehmet', DRIVERPERSON_FAMILYNAME='Yıldırım', "
                  "ROADTRANSPORT_PLAKA='33 AKD 412', RANSPORTEQUIPMENT_DORSEPLAKA='33 DR 118', "
                  "CARRIERPARTY_PARTYNAME='Toros Nakliyat Ltd. Şti.', CARRIERPARTY_SEHIR='Mersin' WHERE BAGLI_IRSALIYEID=?"_s,
            { irs });
        auto* baslik = f.findChild<QTabWidget*>(u"pcBaslik"_s);
        c.cek(f, u"irsaliye-giris"_s);
        // The panel's button shows and hides it: each size of a picture wants it shown.
        const auto panel = [&](int sayfa) {
            baslik->setCurrentWidget(f.findChild<QWidget*>(u"tsGonderi"_s));
            // isHidden asks about the panel's own state, not whether its parents are on screen, so
            // the test holds even when the page around it has just been changed.
            if (f.pnlGonderi->isHidden())
                f.btnGonderiDuzenleClick();
            f.findChild<QTabWidget*>(u"pcGonderi"_s)->setCurrentIndex(sayfa);
        };
        c.cek(f, u"irsaliye-giris-gonderi"_s, [&] { panel(0); });
        c.cek(f, u"irsaliye-giris-tasiyici"_s, [&] { panel(1); });
        // Closes the panel before the next series, which would otherwise show the form dimmed
        // behind it.
        f.btnGonderiKapatClick();
        c.cek(f, u"irsaliye-giris-eirsaliye"_s, [&] {
            baslik->setCurrentWidget(f.findChild<QWidget*>(u"tsEIrsaliye"_s));
        });
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        for (int i = 0; i < 5; ++i) {
            // The PDF takes its name from the template that index i stands for, so the five files
            // stay matched to the layouts.
            pdf = QFileInfo(fnk_IrsaliyeSablonu(i)).completeBaseName();
            f.mnYazdirClick(i);
        }
        FrmYazdirDizayn().onizlemeGoster = onizleme;
        const int fatura = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"FaturaBASLIK (CARIID, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, UNVAN) VALUES (?, 2, 0, ?, ?, ?)"_s,
            { o.cari, u"FTR2026000021"_s, gun(2), u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s });
        // Billing is recorded in two places, in the header and in the lines, and both get the same
        // invoice id. The form is opened again afterwards, since it was loaded before this change.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki
                + u"IRSALIYEBASLIK SET FATURALANDI=1, BAGLI_FATURAID=? WHERE IRSALIYEID=?"_s,
            { fatura, irs });
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET SET FATURALANDI=1, FATURAID=? WHERE IRSALIYEID=?"_s,
            { fatura, irs });
        f.fnk_FaturaDUZELT(duzelt, faitDuzelt);
        f.tmrFormDurumTimer();
        c.cek(f, u"irsaliye-giris-faturalandi"_s, [&] {
            baslik->setCurrentWidget(f.findChild<QWidget*>(u"tsFaturaBilgileri"_s));
            f.findChild<QTabWidget*>(u"pcAltToplam"_s)->setCurrentWidget(f.findChild<QWidget*>(u"tsBagliFatura"_s));
        });
        f.tmrBakiyeHesapla->stop();
        f.tmrFormDurum->stop();
    }
    {
        // An order of four lines, one partly invoiced and one wholly: the invoicing window with what
        // remains of each, and the order loader of a sale to the same account.
        const QString no = u"SA2026000000012"_s;
        const int sip = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"SIPARISBASLIK (REF_NO, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, SAAT, CARIID, UNVAN, ADRES1, "
                  "SEHIR1, ILCE1, PARABIRIMID, DEPOID, DEPOADI, CALC_NETTUTAR) VALUES ('SIP-ORNEK', 200, 0, ?, ?, ?, ?, "
                  "'Akdeniz Tekstil Sanayi ve Ticaret A.Ş.', 'Gazi Mustafa Kemal Bulvarı No: 112', 'Mersin', "
                  "'Yenişehir', 'TRY', 1, 'MERKEZ DEPO', 48210.0)"_s,
            { no, gun(3), gun(3), o.cari });
        const QString kalem = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (SIPARISID, FATURAID, BAGLI_SIP_KALEM, FATURALANDI, HAREKETTURKODU, ISLEMKODU, CARIID, "
              "STOKADI, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, KDVORAN, STOKBIRIM, STOKBIRIM2, STOKBIRIM2_KATSAYI, "
              "STOKBIRIM2_KATSAYIISLEMKODU, PARABIRIMID, TARIH, EVRAKNO) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, 20, "
              "?, ?, ?, 'X', 'TRY', ?, ?)"_s;
        // miktar2, fiyat and faturalanan2 are in the entered unit, and katsayi turns them into
        // base units. For the thread, 6 KOLİ of 12 at 45.00 become 72 ADET at 3.75, and both come
        // to 270.00.
        const struct {
            const char16_t* ad;
            const char16_t* birim;
            double katsayi, miktar2, fiyat, faturalanan2;
        } satirlar[] = {
            { u"Pamuklu Penye Kumaş 180 gr", u"METRE", 1, 250, 86.5, 100 },
            { u"Dikiş İpliği Polyester 5000 m", u"KOLİ", 12, 6, 45.0, 0 },
            { u"Metal Fermuar 20 cm", u"ADET", 1, 1500, 3.4, 1500 },
            { u"Keten Kumaş Doğal Renk", u"METRE", 1, 80, 142.0, 0 },
        };
        const int fatura = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"FaturaBASLIK (REF_NO, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, SAAT, CARIID, UNVAN, PARABIRIMID) "
                  "VALUES ('FTR-ORNEK', 2, 0, 'SF2026000000031', ?, ?, ?, 'Akdeniz Tekstil Sanayi ve Ticaret A.Ş.', "
                  "'TRY')"_s,
            { gun(1), gun(1), o.cari });
        for (const auto& k : satirlar) {
            const QString ad = QString::fromUtf16(k.ad), birim = QString::fromUtf16(k.birim);
            // The order line is written with both quantities: base is miktar2 x katsayi at fiyat /
            // katsayi, entered is miktar2 at fiyat. Multiplying one and dividing the other keeps
            // the amount of the line unchanged.
            const int id = ekle(kalem,
                { sip, 0, 0, false, 201, o.cari, ad, k.miktar2 * k.katsayi, k.miktar2, k.fiyat / k.katsayi, k.fiyat,
                    u"ADET"_s, birim, k.katsayi, gun(3), no });
            if (k.faturalanan2 > 0)
                ekle(kalem,
                    { sip, fatura, id, true, 3, o.cari, ad, k.faturalanan2 * k.katsayi, k.faturalanan2,
                        k.fiyat / k.katsayi, k.fiyat, u"ADET"_s, birim, k.katsayi, gun(1), u"SF2026000000031"_s });
        }
        // The lines are posted by document here, first those of the order and then those of the
        // invoice. The state of the order is worked out after both, because it depends on the
        // invoiced quantities.
        fonkKontrol().fnk_StokHarGuncelle_SIP(sip);
        fonkKontrol().fnk_StokHarGuncelle_FTR(fatura);
        fnk_Sip_Faturalandirma_Durum(sip, true);
        // The window is started through its static hook, which arms the picture and then runs it.
        // It must be set before fnk_showForm, which calls it.
        TfrmSipFaturaLandir::gosterici() = [&c](TfrmSipFaturaLandir& d) {
            c.cekModal(d, u"siparis-faturalandir"_s);
            d.exec();
        };
        frmSipFaturaLandir().fnk_showForm(u"SIPARIS"_s, sip);
        TfrmSiparisYukle::gosterici() = [&c](TfrmSiparisYukle& d) {
            c.cekModal(d, u"siparis-yukle"_s, [&d] { d.isaretler()->baslikDegistir(); });
            d.exec();
        };
        frmSiparisYukle().fnk_showForm(fatura);

        // Three despatch notes of the account: the billing window of the first, the loader of the
        // invoice above offering the free ones, then the second billed into that invoice and its
        // pages of despatch notes and orders.
        const QString irsBaslik = u"INSERT INTO "_s + AktifTabloOnEki
            + u"IRSALIYEBASLIK (REF_NO, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, SAAT, CARIID, UNVAN, ADRES1, "
              "SEHIR1, ILCE1, PARABIRIMID, DEPOID, DEPOADI, FATURALANDI, BAGLI_FATURAID) VALUES ('IRS-ORNEK', 300, 0, "
              "?, ?, ?, ?, 'Akdeniz Tekstil Sanayi ve Ticaret A.Ş.', 'Gazi Mustafa Kemal Bulvarı No: 112', 'Mersin', "
              "'Yenişehir', 'TRY', 1, 'MERKEZ DEPO', 0, 0)"_s;
        const QString irsKalem = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (IRSALIYEID, FATURAID, HAREKETTURKODU, ISLEMKODU, CARIID, STOKADI, MIKTAR, MIKTAR2, BFIYAT, "
              "BFIYAT2, KDVORAN, STOKBIRIM, STOKBIRIM2, STOKBIRIM2_KATSAYI, STOKBIRIM2_KATSAYIISLEMKODU, PARABIRIMID, "
              "TARIH, EVRAKNO) VALUES (?, 0, 3, 0, ?, ?, ?, ?, ?, ?, 20, 'ADET', ?, ?, 'X', 'TRY', ?, ?)"_s;
        QList<int> irsaliyeler;
        for (int i = 0; i < 3; ++i) {
            const QString irsNo = u"GI2026000000%1"_s.arg(41 + i);
            const int irs = ekle(irsBaslik, { irsNo, gun(2 + i), gun(2 + i), o.cari });
            for (const auto& k : satirlar) {
                // Each note takes a smaller part of the order quantities, a tenth, a twentieth and
                // a thirtieth, but at least 1. The 250 metres give 25, 12.5 and 8.33, while the 6
                // KOLİ would give 0.6 and are raised to 1.
                const double miktar2 = std::max(1.0, k.miktar2 / (10 * (i + 1)));
                ekle(irsKalem,
                    { irs, o.cari, QString::fromUtf16(k.ad), miktar2 * k.katsayi, miktar2, k.fiyat / k.katsayi, k.fiyat,
                        QString::fromUtf16(k.birim), k.katsayi, gun(2 + i), irsNo });
            }
            fonkKontrol().fnk_StokHarGuncelle_IRS(irs);
            // The header total is summed from the lines, so it has to come after the posting call
            // above, which fills CALC_TOPFIYAT_KDVDAHIL. The same id is bound twice, once for the
            // sum and once for the header to update.
            ekle(u"UPDATE "_s + AktifTabloOnEki + u"IRSALIYEBASLIK SET CALC_NETTUTAR=(SELECT SUM(CALC_TOPFIYAT_KDVDAHIL) FROM "_s
                    + AktifTabloOnEki + u"CARIHAREKET WHERE IRSALIYEID=?) WHERE IRSALIYEID=?"_s,
                { irs, irs });
            irsaliyeler << irs;
        }
        TfrmIrsFaturaLandir::gosterici() = [&c](TfrmIrsFaturaLandir& d) {
            c.cekModal(d, u"irsaliye-faturalandir"_s);
            d.exec();
        };
        frmIrsFaturaLandir().fnk_showForm(u"IRSALIYE"_s, irsaliyeler[0]);
        TfrmIrsaliyeYukle::gosterici() = [&c](TfrmIrsaliyeYukle& d) {
            c.cekModal(d, u"irsaliye-yukle"_s, [&d] { d.isaretler()->baslikDegistir(); });
            d.exec();
        };
        // The loader is photographed while none of the three notes is billed. The call after it
        // bills the second one, which would no longer be free to offer.
        frmIrsaliyeYukle().fnk_showForm(fatura);
        fnk_IrsaliyeleriFaturayaEkle(fatura, { irsaliyeler[1] });
        TfrmFaturaGiris f;
        tfFaturaBaslik b;
        b.ft_FaturaID = fatura;
        // Opens the invoice from the database after the note was added to it, so both of its lower
        // pages have something to list.
        f.fnk_FaturaDUZELT(b, faitDuzelt);
        f.tmrFormDurumTimer();
        f.tmrBakiyeHesaplaTimer();
        auto* alt = f.findChild<QTabWidget*>(u"pcAltToplam"_s);
        c.cek(f, u"fatura-giris-irsaliyeler"_s, [&] { alt->setCurrentWidget(f.findChild<QWidget*>(u"tsIrsaliyeler"_s)); });
        c.cek(f, u"fatura-giris-siparisler"_s, [&] { alt->setCurrentWidget(f.findChild<QWidget*>(u"tsSiparisler"_s)); });
    }
    {
        // Staff with salary accruals and payments in two currencies; one paid in advance, one new.
        const QString grup = u"INSERT INTO "_s + AktifTabloOnEki
            + u"Gruplar (GRUP_TURKODU, GRUPADI) VALUES ('PersonelGrup_1', ?)"_s;
        const int uretim = ekle(grup, { u"Üretim"_s });
        const int idari = ekle(grup, { u"İdari İşler"_s });
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, CARIHESAPTURID, GRUP_ID1, SEHIR1, TEL1, TEL3, TCKIMLIK, PRS_MAAS, "
              "PRS_ISEBASLAMATARIHI, PRS_MAASGUNU) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 1)"_s;
        // The group is an id of the two inserted above, and the last person has 0, which means
        // none. The start date is the same for all, 400 days ago.
        const struct {
            const char16_t *ad, *kod;
            int grup;
            const char16_t *sehir, *tel, *cep, *tc;
            double maas;
        } kisiler[] = {
            { u"Ayşe Güneş", u"P-001", uretim, u"İzmir", u"0232 444 10 10", u"0532 111 22 33", u"12345678901", 32000 },
            { u"Şükrü Çelik", u"P-002", uretim, u"Manisa", u"", u"0533 222 33 44", u"23456789012", 28500 },
            { u"Gülşen Öztürk", u"P-003", idari, u"İzmir", u"0232 444 10 12", u"0535 333 44 55", u"34567890123",
                41000 },
            { u"İbrahim Yıldırım", u"P-004", 0, u"Aydın", u"", u"0542 444 55 66", u"45678901234", 26000 },
        };
        QList<int> id;
        for (const auto& k : kisiler)
            id << ekle(kart, { QString::fromUtf16(k.ad), QString::fromUtf16(k.kod), k.grup, QString::fromUtf16(k.sehir),
                                 QString::fromUtf16(k.tel), QString::fromUtf16(k.cep), QString::fromUtf16(k.tc), k.maas,
                                 gun(400) });
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, KASABANKAID, TARIH, ISLEMKODU, ODEMEKODU, HAREKETTURKODU, BORC, ALACAK, TUTAR, "
              "PARABIRIMID, ACIKLAMA, EVRAKNO) VALUES (?, ?, ?, ?, ?, 50, ?, ?, ?, ?, ?, ?)"_s;
        int evrak = 1;
        // Books a staff movement for the person at index kisi of the id list. tahakkuk selects
        // accrual, with ALACAK, or payment, with BORC, and odeme picks the place of the money: 1
        // the cash box, 2 the bank, 0 neither.
        const auto maas = [&](int kisi, int once, bool tahakkuk, int odeme, double tutar, const QString& pb,
                              const QString& aciklama) {
            const int kasa = odeme == 1 ? o.kasa : odeme == 2 ? o.banka : 0;
            ekle(har, { id[kisi], kasa, gun(once), tahakkuk ? 1 : 0, odeme, tahakkuk ? 0.0 : tutar,
                          tahakkuk ? tutar : 0.0, tutar, pb, aciklama, u"PH-%1"_s.arg(evrak++, 5, 10, QChar(u'0')) });
        };
        // The first person ends with 64000 accrued and 44000 paid, so 20000 is owed; the second is
        // paid 1500 ahead; the third is even in TRY and has 750 EUR to receive. The fourth has no
        // movement and stands for a new employee.
        maas(0, 40, true, 0, 32000, u"TRY"_s, u"EKİM AYI MAAŞ TAHAKKUKU"_s);
        maas(0, 30, false, 2, 32000, u"TRY"_s, u"Ekim maaşı (havale)"_s);
        maas(0, 10, true, 0, 32000, u"TRY"_s, u"KASIM AYI MAAŞ TAHAKKUKU"_s);
        maas(0, 5, false, 1, 12000, u"TRY"_s, u"Avans"_s);
        maas(1, 10, true, 0, 28500, u"TRY"_s, u"KASIM AYI MAAŞ TAHAKKUKU"_s);
        maas(1, 4, false, 1, 30000, u"TRY"_s, u"Kasım maaşı ve avans"_s);
        maas(2, 10, true, 0, 41000, u"TRY"_s, u"KASIM AYI MAAŞ TAHAKKUKU"_s);
        maas(2, 8, true, 0, 750, u"EUR"_s, u"Yurt dışı görev primi"_s);
        maas(2, 2, false, 2, 41000, u"TRY"_s, u"Kasım maaşı (havale)"_s);

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        TfrmPersonelListe l;
        c.cek(l, u"personel-listesi"_s);
        // The options are opened and the date filter switched on before the search runs, so the
        // list in this picture is the filtered one.
        c.cek(l, u"personel-listesi-secenekler"_s, [&l] {
            l.findChild<QToolButton*>(u"btnDahaFazla"_s)->setChecked(true);
            l.findChild<QCheckBox*>(u"CBFiltreKayitTarih"_s)->setChecked(true);
            l.fnk_AramaYap();
        });
        l.show();
        l.fnk_AramaYap();
        for (const auto& [baslik, sablon] : TfrmPersonelListe::yazdirSablonlari()) {
            // The template paths contain backslashes, which QFileInfo does not treat as separators
            // on Linux. They are turned into slashes so that only the file name remains for the
            // PDF.
            pdf = QFileInfo(QString(sablon).replace(u'\\', u'/')).baseName();
            l.fnk_Yazdir(sablon);
        }
        l.hide();
        TfrmPersonelHareket_Toplu t;
        c.cek(t, u"personel-hareket-toplu"_s);
        t.show();
        t.tmrAramaTimer();
        for (const auto& [baslik, sablon] : TfrmPersonelHareket_Toplu::yazdirSablonlari()) {
            pdf = QFileInfo(sablon).baseName();
            t.fnk_Yazdir(sablon);
        }
        t.hide();
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // The personnel card's four tabs and its result page, then the picker over the staff.
        fnk_PersonelEkranlariniKaydet(EkranKaydi());
        const int grup = ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"Gruplar (GRUPADI, GRUP_TURKODU) VALUES (?, ?)"_s,
            { u"Mağaza Personeli"_s, u"PersonelGrup_1"_s });
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, CARIHESAPTURID, ADRES1, ILCE1, SEHIR1, TEL1, TEL2, TEL3, TCKIMLIK, "
              "EPOSTA, GRUP_ID1, GRUPADI1, PRS_MAAS, PRS_MAASGUNU, PRS_ISEBASLAMATARIHI, BANKAADI_SUBE, BANKA_IBAN, "
              "BANKA_HESAPNO, PARABIRIMID, KASIYER_MODUACIK) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "'Mağaza Personeli', ?, 1, ?, ?, ?, ?, 'TRY', ?)"_s;
        const int ayse = ekle(kart,
            { u"Ayşe Yılmaz"_s, u"PRS-001"_s, u"Gazi Mustafa Kemal Bulvarı No: 112 Daire 7"_s, u"Çankaya"_s,
                u"Ankara"_s, u"0312 444 55 66"_s, u"03124445567"_s, u"0532 111 22 33"_s, u"12345678950"_s,
                u"ayse.yilmaz@ornek.com.tr"_s, grup, 32500.0, gun(400), u"Ziraat Bankası Kızılay Şubesi"_s,
                u"TR12 0001 0012 3456 7890 1234 56"_s, u"1234-56789012"_s, true });
        const int mehmet = ekle(kart,
            { u"Mehmet Demir"_s, u"PRS-002"_s, u"Atatürk Cad. 5"_s, u"Konak"_s, u"İzmir"_s, QString(), QString(),
                QString(), QString(), QString(), grup, 28000.0, gun(200), QString(), QString(), QString(), false });
        const QString maas = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, TARIH, ISLEMKODU, ODEMEKODU, HAREKETTURKODU, BORC, ALACAK, TUTAR, "
              "PARABIRIMID, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        // The first person has 65000 accrued against 30000 paid in salary and 4500 from the row of
        // kind 5, so 30500 TRY stay open beside 500 USD. The kind is bound here and not fixed in
        // the SQL, which lets that one row differ from the others.
        ekle(maas, { ayse, u"Ayşe Yılmaz"_s, gun(40), 1, 0, 50, 0.0, 32500.0, 32500.0, u"TRY"_s, u"MAAŞ TAHAKKUKU"_s });
        ekle(maas, { ayse, u"Ayşe Yılmaz"_s, gun(30), 0, 1, 50, 30000.0, 0.0, 30000.0, u"TRY"_s, u"MAAŞ ÖDEMESİ"_s });
        ekle(maas, { ayse, u"Ayşe Yılmaz"_s, gun(10), 1, 0, 50, 0.0, 32500.0, 32500.0, u"TRY"_s, u"MAAŞ TAHAKKUKU"_s });
        ekle(maas, { ayse, u"Ayşe Yılmaz"_s, gun(8), 0, 0, 5, 4500.0, 0.0, 4500.0, u"TRY"_s, u"Avans çeki"_s });
        ekle(maas, { ayse, u"Ayşe Yılmaz"_s, gun(5), 1, 0, 50, 0.0, 500.0, 500.0, u"USD"_s, u"Yurt dışı harcırah"_s });
        ekle(maas, { mehmet, u"Mehmet Demir"_s, gun(10), 1, 0, 50, 0.0, 28000.0, 28000.0, u"TRY"_s,
                       u"MAAŞ TAHAKKUKU"_s });
        TfrmPersEkleDuzelt& f = frmPersEkleDuzelt();
        QList<std::pair<QString, std::function<void()>>> adimlar;
        const char16_t* sayfalar[] = { u"pers-kart", u"pers-kart-personel", u"pers-kart-ayrintilar",
            u"pers-kart-bakiyeler" };
        // The index is captured by value, because the steps run only when the form is open. The
        // order of the names must match the order of the form's tabs, as the index serves for
        // both.
        for (int i = 0; i < 4; ++i)
            adimlar.append({ QString::fromUtf16(sayfalar[i]), [&f, i] {
                                f.sekmeSec(i);
                                QTest::qWait(300);
                            } });
        adimlar.append({ u"pers-kart-sonuc"_s, [&f] { f.btnKaydetClick(); } });
        c.cekModalSirayla(f, adimlar);
        f.fnk_ShowForm(ayse, faitDuzelt);

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        FrmYazdirDizayn().onizlemeGoster = [&klasor](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(u"pers-carikart-info-1.pdf"_s)))
                std::cerr << "the report was not saved\n";
        };
        // Prepares the form for the same person without opening the window, so no picture has to
        // be armed. The balances are worked out before printing because the sheet is made from
        // what the form holds.
        f.fnk_Hazirla(ayse, faitDuzelt);
        f.fnk_BakiyeHesapla();
        f.btnYazdirClick();
        FrmYazdirDizayn().onizlemeGoster = onizleme;

        TfrmPersSEC1& s = frmPersSEC1();
        // The staff picker opens through the hook of the account picker. The former function is
        // kept and put back, since the hook is static and other screens use it too.
        const auto gosterici = TfrmCariSEC1::gosterici();
        TfrmCariSEC1::gosterici() = [&c](TfrmCariSEC1& d) {
            c.cekModal(d, u"pers-sec"_s);
            d.exec();
        };
        s.fnk_PersSEC(QString(), false, true);
        TfrmCariSEC1::gosterici() = gosterici;
    }
    {
        // Salaries: persons with their month accrued in full, in part or not at all, one paid in
        // advance, one paid in two currencies; the salary form's accrual, payment and result pages,
        // the status with its three prints and the receipt, the accrual run.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, CARIHESAPTURID, PRS_MAAS, PRS_MAASGUNU, ADRES1, SEHIR1, ILCE1, TEL1, "
              "TCKIMLIK, PARABIRIMID) VALUES (?, ?, 1, ?, 1, ?, ?, ?, ?, ?, 'TRY')"_s;
        const struct {
            const char16_t* ad;
            double maas;
            const char16_t* adres;
            const char16_t* sehir;
            const char16_t* ilce;
        } kisiler[] = {
            { u"Ayşe Yılmaz", 28000, u"Gül Sokak No: 4 D: 3", u"İzmir", u"Karşıyaka" },
            { u"Mehmet Demir", 32500, u"Cumhuriyet Bulvarı 112", u"İzmir", u"Konak" },
            { u"Zeynep Kaya", 25000, u"Atatürk Cad. 18", u"Manisa", u"Yunusemre" },
            { u"Can Öztürk", 22750.5, u"Şehitler Cad. 7", u"İzmir", u"Bornova" },
            { u"Elif Şahin", 30000, u"Kordon Boyu 21", u"İzmir", u"Alsancak" },
        };
        // One id per person, in the order of the table, so the index used for the movements picks
        // both the id and the name. Its size has to follow the number of persons.
        int pid[5];
        int n = 0;
        for (const auto& k : kisiler) {
            pid[n] = ekle(kart, { QString::fromUtf16(k.ad), u"P-%1"_s.arg(n + 1, 3, 10, QChar(u'0')), k.maas,
                                   QString::fromUtf16(k.adres), QString::fromUtf16(k.sehir),
                                   QString::fromUtf16(k.ilce), u"0532 410 %1"_s.arg(1000 + 17 * n),
                                   u"1234567%1"_s.arg(1000 + n) });
            ++n;
        }
        // The salary status is about calendar months, so these rows are dated from the first day
        // of the current month and not by a number of days back. Otherwise the outcome would
        // depend on the day of the run.
        const QDateTime ayBasi(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1), QTime(0, 0));
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, TARIH, ODEMETARIHI, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, BORC, ALACAK, "
              "TUTAR, PARABIRIMID, KASABANKAID, KASABANKAADI, ACIKLAMA, EVRAKNO) "
              "VALUES (?, ?, ?, ?, 50, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        int evrak = 1;
        // islem 1 is an accrual: no payment date, no cash box, the amount in ALACAK. 0 is a
        // payment from the cash box with its date and the amount in BORC. The currency is TRY
        // unless another one is given.
        const auto maas = [&](int k, const QDateTime& t, int islem, double tutar, const QString& pb = u"TRY"_s) {
            ekle(har, { pid[k], QString::fromUtf16(kisiler[k].ad), t, islem ? QVariant() : QVariant(t), islem,
                          islem ? 0 : 1, islem ? 0.0 : tutar, islem ? tutar : 0.0, tutar, pb, islem ? 0 : o.kasa,
                          islem ? QString() : u"MERKEZ KASA"_s,
                          islem ? u"MAAŞ TAHAKKUKU"_s : u"MAAŞ ÖDEMESİ"_s, u"%1"_s.arg(evrak++, 6, 10, QChar(u'0')) });
        };
        const QDateTime gecenAy = ayBasi.addMonths(-1);
        // Last month is accrued in full for all five. After the payments below the second person
        // still has 2500 to get from it, the third the whole 25000, and the fourth is paid 25000
        // on 22750.50, which is 2249.50 too much.
        for (int k = 0; k < 5; ++k)
            maas(k, gecenAy, 1, kisiler[k].maas);
        maas(0, gecenAy.addDays(4), 0, 28000);
        maas(1, gecenAy.addDays(5), 0, 30000);
        maas(3, gecenAy.addDays(5), 0, 25000);
        maas(4, gecenAy.addDays(6), 0, 30000);
        // This month the first person is accrued in full and has 28000 - 10000 = 18000 to get, the
        // sum the payment form is opened with below. The second has 12500 of 32500 accrued, the
        // fifth only 500 EUR, the other two nothing.
        maas(0, ayBasi, 1, 28000);
        maas(0, ayBasi.addDays(2), 0, 10000);
        maas(1, ayBasi, 1, 12500);
        maas(4, ayBasi, 1, 500, u"EUR"_s);

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };

        TfrmPers_MaasOdeme& f = frmPers_MaasOdeme();
        // The description is filled in the step, once the form has created its new row; before the
        // entry point runs there is no row to write to.
        c.cekModal(f, u"pers-maas-tahakkuk-formu"_s,
            [&f] { f.adoMaasHar.fieldByName(u"ACIKLAMA"_s)->setValue(u"MAAŞ TAHAKKUKU"_s); });
        f.fnk_MaasEKLE(pid[2], 25000);
        c.cekModalSirayla(f,
            { { u"pers-maas-odeme-formu"_s,
                  [&f] {
                      f.adoMaasHar.fieldByName(u"ACIKLAMA"_s)->setValue(u"MAAŞ ÖDEMESİ"_s);
                      f.adoMaasHar.fieldByName(u"ODEMETARIHI"_s)->setValue(QDateTime::currentDateTime());
                      // The cash box is moved to its first entry and then handed over by
                      // fnk_MaasKasaSec, which takes the id of the current row. The save in the
                      // next step uses this choice.
                      f.adoKasaBanka.first();
                      fnk_MaasKasaSec(f.adoMaasHar, f.adoKasaBanka,
                          f.adoKasaBanka.fieldByName(u"KASABANKAID"_s)->asInteger());
                  } },
                { u"pers-maas-sonuc"_s,
                    [&f, &pdf] {
                        // The receipt can be printed only after the save, and the file name is set
                        // in between. The preview function must already be replaced at this point,
                        // because the print happens while the modal form is open.
                        f.btnKaydetClick();
                        pdf = u"pers-maas-dekont"_s;
                        f.fnk_DekontYazdir(false);
                    } } });
        f.fnk_MaasODEME_EKLE(pid[0], 18000);

        TfrmPersMaasDurum d;
        c.cek(d, u"pers-maas-durumu"_s);
        d.show();
        d.tmrAramaTimer();
        for (int i = 1; i <= 3; ++i) {
            pdf = u"personel-personelListe-Maas%1"_s.arg(i);
            d.fnk_Yazdir(u"personel\\"_s + pdf + u".fr3"_s);
        }
        d.hide();
        TfrmPersMaasTahakkuk t;
        c.cek(t, u"pers-maas-tahakkuk"_s);
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // Received and given orders, partly invoiced: the order list with its status column, the
        // accounts with open orders and the order stock status; the five list prints as PDF.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki + u"StokKart (STOKADI, STOKKODUTXT, STOKBIRIM) VALUES (?, ?, ?)"_s;
        const int kalem1 = ekle(kart, { u"Pamuklu Kumaş 150 cm"_s, u"KM-150"_s, u"MT"_s });
        const int kalem2 = ekle(kart, { u"Polyester İplik 40/1"_s, u"IP-401"_s, u"KG"_s });
        const int kalem3 = ekle(kart, { u"Karton Koli 60x40"_s, u"KL-604"_s, u"ADET"_s });
        const QString giris = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (STOKID, STOKADI, TARIH, HAREKETTURKODU, ISLEMKODU, MIKTAR, MIKTAR2, BFIYAT, "
              "PARABIRIMID) VALUES (?, ?, ?, 1, 1, ?, ?, 40, 'TRY')"_s;
        fonkKontrol().fnk_StokHarGuncelle(ekle(giris, { kalem1, u"Pamuklu Kumaş 150 cm"_s, gun(30), 850.0, 850.0 }));
        fonkKontrol().fnk_StokHarGuncelle(ekle(giris, { kalem2, u"Polyester İplik 40/1"_s, gun(30), 120.0, 120.0 }));
        const QString baslik = u"INSERT INTO "_s + AktifTabloOnEki
            + u"SIPARISBASLIK (CARIID, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, UNVAN, SEHIR1, PARABIRIMID, "
              "CALC_ARATOPLAM, CALC_TOPKDVTUTAR, CALC_NETTUTAR, FATURALANDI_DURUMID) VALUES (?, 200, ?, ?, ?, ?, ?, 'TRY', ?, ?, ?, ?)"_s;
        const QString satir = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, SIPARISID, FATURAID, BAGLI_SIP_KALEM, STOKID, STOKADI, STOKBIRIM, STOKBIRIM2, "
              "TARIH, HAREKETTURKODU, ISLEMKODU, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, KDVORAN, PARABIRIMID) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 20, 'TRY')"_s;
        // Finds an account by its exact title and gives 0 if there is none. It is used for the two
        // accounts whose ids ornekSirket does not return.
        const auto cariId = [](const QString& unvan) {
            auto st = conn().query(u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart WHERE UNVAN=?"_s, { unvan });
            return st->next() ? st->value(0).toInt() : 0;
        };
        const int bora = cariId(u"Bora Gıda Ltd. Şti."_s);
        const int cinar = cariId(u"Çınar Yapı Malzemeleri"_s);
        struct Kalem {
            int stok;
            const char16_t* ad;
            const char16_t* birim;
            double miktar, fiyat, faturalanan;
        };
        struct Siparis {
            int cari, islem, once;
            const char16_t* unvan;
            const char16_t* sehir;
            int durum;
            std::vector<Kalem> kalemler;
        };
        // durum is entered by hand and has to agree with the lines: 0 where nothing is invoiced, 2
        // where everything is, 1 in between. The first order has 200 of 500 and 300 of 300, hence
        // 1; the third has 80 of 80, hence 2.
        const Siparis siparisler[] = {
            { o.cari, 0, 2, u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş.", u"Mersin", 1,
                { { kalem1, u"Pamuklu Kumaş 150 cm", u"MT", 500, 42.5, 200 }, { kalem3, u"Karton Koli 60x40", u"ADET", 300, 6.4, 300 } } },
            { bora, 0, 5, u"Bora Gıda Ltd. Şti.", u"Ankara", 0, { { kalem3, u"Karton Koli 60x40", u"ADET", 1200, 5.9, 0 } } },
            { cinar, 0, 9, u"Çınar Yapı Malzemeleri", u"İzmir", 2, { { kalem2, u"Polyester İplik 40/1", u"KG", 80, 118, 80 } } },
            { o.cari, 0, 14, u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş.", u"Mersin", 0,
                { { kalem2, u"Polyester İplik 40/1", u"KG", 45.5, 121.75, 0 }, { kalem1, u"Pamuklu Kumaş 150 cm", u"MT", 250, 43, 0 } } },
            { bora, 1, 4, u"Bora Gıda Ltd. Şti.", u"Ankara", 1, { { kalem3, u"Karton Koli 60x40", u"ADET", 2000, 5.2, 800 } } },
        };
        int no = 41;
        // Serves as a made-up invoice id. It is raised before use, so the first invoiced line gets
        // 9001, and no header is written for it in this block.
        int fatura = 9000;
        for (const Siparis& s : siparisler) {
            // The total before tax is summed from the lines so that header and lines agree. For
            // the first order that is 500 x 42.50 + 300 x 6.40 = 23170, with 4634 tax and 27804 in
            // total.
            double ara = 0;
            for (const Kalem& k : s.kalemler)
                ara += k.miktar * k.fiyat;
            const int id = ekle(baslik, { s.cari, s.islem, u"SIP2026%1"_s.arg(no++, 9, 10, QChar(u'0')), gun(s.once),
                                            QString::fromUtf16(s.unvan), QString::fromUtf16(s.sehir), ara, ara * 0.2,
                                            ara * 1.2, s.durum });
            for (const Kalem& k : s.kalemler) {
                const QString ad = QString::fromUtf16(k.ad);
                const QString birim = QString::fromUtf16(k.birim);
                // The id of the order line is kept because the invoice line below refers to it. A
                // line with 0 invoiced gets no second row.
                const int sk = ekle(satir, { s.cari, id, 0, 0, k.stok, ad, birim, birim, gun(s.once), 201, s.islem,
                                               k.miktar, k.miktar, k.fiyat, k.fiyat });
                fonkKontrol().fnk_StokHarGuncelle(sk);
                if (k.faturalanan > 0)
                    fonkKontrol().fnk_StokHarGuncelle(ekle(satir, { s.cari, id, ++fatura, sk, k.stok, ad, birim, birim,
                                                                   gun(1), 3, s.islem, k.faturalanan, k.faturalanan,
                                                                   k.fiyat, k.fiyat }));
            }
        }
        TfrmSiparisListe l;
        c.cek(l, u"siparis-listesi"_s);
        TfrmSiparisOlanCariler a;
        c.cek(a, u"siparisi-olan-cariler"_s);
        TfrmSiparisStokDurum d;
        c.cek(d, u"siparis-stok-durumu"_s);

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        l.show();
        l.fnk_AramaYap();
        // The number of prints follows the program's own list of templates, so a template added
        // there is printed here without a change.
        for (int i = 0; i < fnk_SiparisListeSablonlari().size(); ++i) {
            pdf = QFileInfo(fnk_SiparisListeSablonlari().at(i).sablon).completeBaseName();
            l.fnk_Yazdir(i);
        }
        l.hide();
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // A bakery's recipe and two production runs over the sample cards; the production rows,
        // the plan of the recipe for 40 loaves and the stock status report with its grand totals.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"StokKart (STOKADI, STOKKODUTXT, STOKBIRIM, ALISFIYAT1) VALUES (?, ?, ?, ?)"_s;
        const int ekmek = ekle(kart, { u"Köy Ekmeği 750 g"_s, u"URN-0001"_s, u"ADET"_s, 0.0 });
        const int un = ekle(kart, { u"Tam Buğday Unu"_s, u"HAM-0001"_s, u"KG"_s, 18.5 });
        const int maya = ekle(kart, { u"Yaş Maya"_s, u"HAM-0002"_s, u"KG"_s, 60.0 });
        const int tuz = ekle(kart, { u"Kaya Tuzu"_s, u"HAM-0003"_s, u"KG"_s, 12.0 });
        const int depo = ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"DepoTANIM (DEPOADI) VALUES ('İMALATHANE')"_s, {});
        const QString recete = u"INSERT INTO "_s + AktifTabloOnEki
            + u"UrunRecete (ANARECETEID, RECETEKODUTXT, RECETEADI, ACIKLAMA, ISLEMKODU, STOKID, STOKADI, STOKBIRIM, "
              "MIKTAR, BFIYAT, SILINDI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s;
        // The header of a recipe has ANARECETEID 0 and its ingredients carry the header's id
        // there. The quantities are for 10 loaves: 5 KG flour, 0.15 KG yeast and 0.1 KG salt.
        const int rid = ekle(recete, { 0, u"RCT-01"_s, u"Köy Ekmeği Reçetesi"_s, u"Günlük fırın üretimi"_s, 1, ekmek,
                                           u"Köy Ekmeği 750 g"_s, u"ADET"_s, 10.0, 0.0 });
        ekle(recete, { rid, QString(), QString(), QString(), 0, un, u"Tam Buğday Unu"_s, u"KG"_s, 5.0, 18.5 });
        ekle(recete, { rid, QString(), QString(), QString(), 0, maya, u"Yaş Maya"_s, u"KG"_s, 0.15, 60.0 });
        ekle(recete, { rid, QString(), QString(), QString(), 0, tuz, u"Kaya Tuzu"_s, u"KG"_s, 0.1, 12.0 });
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (STOKID, STOKADI, STOKBIRIM, STOKBIRIM2, HAREKETTURKODU, URETIMBASLIKID, ISLEMKODU, "
              "MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, TARIH, DEPOID, DEPOADI, PARABIRIMID, EVRAKNO) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'İMALATHANE', 'TRY', ?)"_s;
        // Inserts and posts one movement in the bakery's warehouse. uretim is 0 for purchases and
        // sales and the run's id for production rows, and islem 1 brings stock in while 0 takes it
        // out.
        const auto satir = [&](int stok, const QString& ad, const QString& birim, int tur, int uretim, int islem,
                               double miktar, double fiyat, int once) {
            fonkKontrol().fnk_StokHarGuncelle(ekle(har, { stok, ad, birim, birim, tur, uretim, islem, miktar, miktar,
                                                              fiyat, fiyat, gun(once), depo, u"ALS-%1"_s.arg(once) }));
        };
        satir(un, u"Tam Buğday Unu"_s, u"KG"_s, 1, 0, 1, 150, 18.5, 20);
        satir(maya, u"Yaş Maya"_s, u"KG"_s, 1, 0, 1, 5, 60, 20);
        satir(tuz, u"Kaya Tuzu"_s, u"KG"_s, 1, 0, 1, 25, 12, 20);
        const QString uretim = u"INSERT INTO "_s + AktifTabloOnEki
            + u"URETIMBASLIK (TARIH, ACIKLAMA, EVRAKNO, BAGLI_RECETEID, RECETEADI, STOKID, STOKADI, MIKTAR, "
              "STOKBIRIM, DEPOID, DEPOADI) VALUES (?, ?, ?, ?, 'Köy Ekmeği Reçetesi', ?, 'Köy Ekmeği 750 g', ?, "
              "'ADET', ?, 'İMALATHANE')"_s;
        // One run is the finished goods coming in and the three ingredients going out, all tied to
        // the run's header. adet / 10 is the number of batches: 120 loaves use 60 KG flour, 1.8 KG
        // yeast and 1.2 KG salt.
        for (const auto& [once, adet] : { std::pair { 6, 120.0 }, std::pair { 3, 80.0 } }) {
            const int u = ekle(uretim, { gun(once), u"Sabah fırını"_s, u"URT-%1"_s.arg(7 - once), rid, ekmek, adet, depo });
            satir(ekmek, u"Köy Ekmeği 750 g"_s, u"ADET"_s, 9, u, 1, adet, 0, once);
            satir(un, u"Tam Buğday Unu"_s, u"KG"_s, 9, u, 0, adet / 10 * 5, 18.5, once);
            satir(maya, u"Yaş Maya"_s, u"KG"_s, 9, u, 0, adet / 10 * 0.15, 60, once);
            satir(tuz, u"Kaya Tuzu"_s, u"KG"_s, 9, u, 0, adet / 10 * 0.1, 12, once);
        }
        // Sells 150 of the 200 loaves made, so 50 remain. Of the ingredients 50 KG flour, 2 KG
        // yeast and 23 KG salt are left after both runs.
        satir(ekmek, u"Köy Ekmeği 750 g"_s, u"ADET"_s, 1, 0, 0, 150, 15, 1);

        TfrmUretimHareketRapor r;
        c.cek(r, u"uretim-hareket-rapor"_s);

        // The plan asks for a recipe through this function, and the answer is given at once with
        // the recipe made above. The picker window therefore never opens.
        ReceteSecimGirisi().fnk_ReceteSEC = [rid] { return TReceteSecim { true, rid, u"Köy Ekmeği Reçetesi"_s }; };
        TFrmUretimPlanlama p;
        // The recipe is picked only while the plan has none, as the step runs again for the second
        // size. 400 loaves are 40 batches and would need 200 KG flour and 6 KG yeast, more than
        // the 50 and 2 in stock, but only 4 KG salt of the 23.
        c.cek(p, u"uretim-planlama"_s, [&p] {
            if (p.plan.receteId() == 0)
                p.btnReceteSecClick();
            p.findChild<QLineEdit*>(u"edtPlanlananMiktar"_s)->setText(u"400"_s);
            p.btnSorgulaClick();
        });

        TfrmStokDurumRaporu d;
        c.cek(d, u"stok-durum-raporu"_s);
        // The page with the grand totals is calculated on request, so the step presses its button
        // after bringing the page to the front.
        c.cek(d, u"stok-durum-raporu-genel-toplam"_s, [&d] {
            d.findChild<QTabWidget*>(u"pgSonuc"_s)->setCurrentIndex(1);
            d.btnHesaplaClick();
        });

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        d.show();
        d.tmrAramaTimer();
        for (const auto& [baslik, sablon] : fnk_StokDurumSablonlari()) {
            pdf = QFileInfo(sablon).completeBaseName();
            d.fnk_Yazdir(sablon);
        }
        d.hide();
        // The plan window was only hidden by cek and still holds the recipe and the quantity, so
        // it can be printed without being filled again.
        p.show();
        pdf = u"uretim-PlanlamaDokum1"_s;
        p.btnYazdirClick();
        p.hide();
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // Two transfer slips from the main warehouse to the İzmir branch, the slip list on the
        // first with its lines and journal rows, the entry window with three lines, and the prints.
        const auto depoId = [](const QString& ad) {
            auto st = conn().query(
                u"SELECT MAX(DEPOID) FROM "_s + AktifTabloOnEki + u"DEPOTANIM WHERE DEPOADI=?"_s, { ad });
            return st->next() ? st->value(0).toInt() : 0;
        };
        const TDepoBilgisi merkez { depoId(u"MERKEZ DEPO"_s), u"MERKEZ DEPO"_s };
        const TDepoBilgisi izmir { depoId(u"İZMİR ŞUBE DEPOSU"_s), u"İZMİR ŞUBE DEPOSU"_s };
        QList<tfStokInfo> kartlar;
        auto st = conn().query(u"SELECT STOKID, STOKKODUTXT, BARKOD, STOKADI, STOKBIRIM, SATISFIYAT1 FROM "_s
            + AktifTabloOnEki + u"StokKart WHERE STOKTURKODU=0 AND SILINDI=0 ORDER BY STOKID"_s);
        // Takes at most four cards. The query is tested before the size, so it has moved one row
        // further than was used when the limit ends the loop, which does no harm because it is
        // released right after.
        while (st->next() && kartlar.size() < 4) {
            tfStokInfo k;
            k.st_StokID = st->value(0).toInt();
            k.st_StokKodu = st->value(1).toString();
            k.st_Barkod = st->value(2).toString();
            k.st_StokAdi = st->value(3).toString();
            k.st_StokBirim = st->value(4).toString();
            k.st_SatisFiyat1 = st->value(5).toDouble();
            kartlar << k;
        }
        st.reset();
        // Builds and stores one transfer slip: adet cards from position ilk of the list, dated
        // gunOnce days back. The row dataset needs its fields before the first line is added, and
        // the slip is stored once all its lines are in.
        const auto fisi = [&](const QString& aciklama, int ilk, int adet, int gunOnce) {
            TTransferFisi f = fnk_YeniTransferFisi({ merkez });
            f.hedefDepoId = izmir.depoId;
            f.hedefDepoAdi = izmir.depoAdi;
            f.aciklama = aciklama;
            f.tarih = QDate::currentDate().addDays(-gunOnce);
            db::MemDataset kalemler;
            fnk_TransferKalemAlanlariKur(kalemler);
            // The second test keeps a slip within the cards that were found, so it may get fewer
            // lines than asked for.
            for (int i = ilk; i < ilk + adet && i < kartlar.size(); ++i) {
                fnk_TransferKalemEkle(kalemler, f, kartlar[i]);
                kalemler.edit();
                // The quantity grows with the card's position, 4 + 2i: the first slip has 4, 6 and
                // 8. The second starts at position 2 and has 8 and 10.
                kalemler.fieldByName(u"Miktar"_s)->setValue(double(4 + 2 * i));
                kalemler.post();
            }
            fnk_DepoTransferBaslat(f, kalemler, true);
        };
        fisi(u"Ege bölgesi haftalık sevkiyat"_s, 0, 3, 3);
        fisi(u"Eksik tamamlama"_s, 2, 2, 1);

        TfrmDepoTransFisList l;
        // The lines belong to the current slip, so the row is set first and the lines are loaded
        // after it.
        c.cek(l, u"depo-transfer-fisleri"_s, [&l] {
            l.adoFisler.first();
            l.fnk_KalemleriYukle();
        });

        TfrmDepoTransfer t;
        // The target warehouse is chosen before the lines are added, because fnk_TransferKalemEkle
        // is given the slip along with each card. At the end the first line is made current and
        // its stock in the warehouses shown.
        c.cekModal(t, u"depo-transfer"_s, [&] {
            t.fnk_HedefDepoSec(izmir.depoId);
            for (const tfStokInfo& k : kartlar.mid(0, 3))
                fnk_TransferKalemEkle(t.memTransfer, t.fis, k);
            t.memTransfer.first();
            t.fnk_StokDurumuGoster();
        });
        t.fnk_FormShow();

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        l.show();
        l.btnListeleClick();
        l.adoFisler.first();
        l.fnk_KalemleriYukle();
        const QStringList sablonlar { u"depo-transfer-fisi1"_s, u"depo-transfer-fisi2"_s,
            u"depo-transfer-fislistesi1"_s };
        // The index chooses the template, and the list only supplies the file names, so its order
        // has to be that of the window's prints.
        for (int i = 0; i < sablonlar.size(); ++i) {
            pdf = sablonlar[i];
            l.fnk_Yazdir(i);
        }
        l.hide();
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // Outgoing and incoming despatch notes, two of them invoiced: the despatch list with the
        // invoiced row current ("FATURAYA GİT" shown); the five list prints as PDF.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki + u"StokKart (STOKADI, STOKKODUTXT, STOKBIRIM) VALUES (?, ?, ?)"_s;
        const int boya = ekle(kart, { u"Su Bazlı İç Cephe Boyası 15 L"_s, u"BY-015"_s, u"ADET"_s });
        const int firca = ekle(kart, { u"Rulo Fırça 25 cm"_s, u"FR-025"_s, u"ADET"_s });
        const QString baslik = u"INSERT INTO "_s + AktifTabloOnEki
            + u"IRSALIYEBASLIK (CARIID, HAREKETTURKODU, ISLEMKODU, EVRAKNO, TARIH, UNVAN, SEHIR1, ILCE1, VERGINO, "
              "PARABIRIMID, CALC_ARATOPLAM, CALC_TOPKDVTUTAR, CALC_NETTUTAR, FATURALANDI, BAGLI_FATURAID) "
              "VALUES (?, 300, ?, ?, ?, ?, ?, ?, ?, 'TRY', ?, ?, ?, ?, ?)"_s;
        const QString satir = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, IRSALIYEID, FATURAID, STOKID, STOKKODUTXT, STOKADI, STOKBIRIM, STOKBIRIM2, TARIH, "
              "EVRAKNO, HAREKETTURKODU, ISLEMKODU, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, KDVORAN, PARABIRIMID) "
              "VALUES (?, ?, ?, ?, ?, ?, 'ADET', 'ADET', ?, ?, 3, ?, ?, ?, ?, ?, 20, 'TRY')"_s;
        struct Irsaliye {
            int islem, once;
            const char16_t* no;
            const char16_t* unvan;
            const char16_t* sehir;
            const char16_t* ilce;
            int fatura;
            double boyaMiktar, fircaMiktar;
        };
        // A fatura of 0 is a note that is not billed; the ids 9101 and 9102 only mark the other
        // two, no header is written for them here. The last two numbers are the quantities of the
        // two goods.
        const Irsaliye irsaliyeler[] = {
            { 0, 1, u"IRS2026000000118", u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş.", u"Mersin", u"Yenişehir", 0, 12, 24 },
            { 0, 3, u"IRS2026000000117", u"Bora Gıda Ltd. Şti.", u"Ankara", u"Çankaya", 9101, 40, 0 },
            { 0, 6, u"IRS2026000000116", u"Çınar Yapı Malzemeleri", u"İzmir", u"Bornova", 0, 150, 60 },
            { 0, 11, u"IRS2026000000115", u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş.", u"Mersin", u"Yenişehir", 9102, 8, 16 },
            { 1, 4, u"GLN2026000000031", u"Çınar Yapı Malzemeleri", u"İzmir", u"Bornova", 0, 200, 0 },
        };
        for (const Irsaliye& r : irsaliyeler) {
            // The prices are fixed: 1450 for the paint and 85.50 for the brush. The first note
            // gives 12 x 1450 + 24 x 85.50 = 19452, with 3890.40 tax and 23342.40 in total. The
            // lines below use the same two prices and have to be changed with this one.
            const double ara = r.boyaMiktar * 1450 + r.fircaMiktar * 85.5;
            const QString no = QString::fromUtf16(r.no);
            const int id = ekle(baslik, { o.cari, r.islem, no, gun(r.once), QString::fromUtf16(r.unvan),
                                            QString::fromUtf16(r.sehir), QString::fromUtf16(r.ilce), u"1234567890"_s,
                                            ara, ara * 0.2, ara * 1.2, r.fatura != 0, r.fatura });
            for (const auto& [stok, kod, ad, miktar, fiyat] :
                { std::tuple { boya, u"BY-015"_s, u"Su Bazlı İç Cephe Boyası 15 L"_s, r.boyaMiktar, 1450.0 },
                    std::tuple { firca, u"FR-025"_s, u"Rulo Fırça 25 cm"_s, r.fircaMiktar, 85.5 } })
                if (miktar > 0)
                    fonkKontrol().fnk_StokHarGuncelle(ekle(satir, { o.cari, id, r.fatura, stok, kod, ad, gun(r.once),
                                                                      no, r.islem, miktar, miktar, fiyat, fiyat }));
        }
        TfrmIrsaliyeListe l;
        // Puts the cursor on a note with an invoice at each size, as the button to the invoice
        // depends on the current row.
        c.cek(l, u"irsaliye-listesi"_s, [&l] {
            l.adoIrsaliyeList.locate(u"EVRAKNO"_s, u"IRS2026000000117"_s);
        });

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        l.show();
        l.fnk_AramaYap();
        for (int i = 0; i < fnk_IrsaliyeListeSablonlari().size(); ++i) {
            pdf = QFileInfo(fnk_IrsaliyeListeSablonlari().at(i).sablon).completeBaseName();
            l.fnk_Yazdir(i);
        }
        l.hide();
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // A bread recipe of four components and one run of it in the first warehouse.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"StokKart (STOKADI, STOKKODUTXT, STOKBIRIM, ALISFIYAT1, KDVORAN) VALUES (?, ?, ?, ?, ?)"_s;
        const int ekmek = ekle(kart, { u"Köy Ekmeği 750 gr"_s, u"URN-0001"_s, u"ADET"_s, 0.0, 1.0 });
        const QString recete = u"INSERT INTO "_s + AktifTabloOnEki
            + u"UrunRecete (ANARECETEID, RECETEKODUTXT, RECETEADI, ACIKLAMA, TARIH, ISLEMKODU, STOKID, STOKADI, "
              "STOKBIRIM, STOKKODUTXT, MIKTAR, BFIYAT, KDVDAHIL, KDVORAN, KDVTUTAR, NETTUTAR, SILINDI) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"_s;
        // This recipe is for 40 loaves and the amounts in its own row are 0; the money stands in
        // the ingredient rows.
        const int receteId = ekle(recete, { 0, u"RCT-001"_s, u"Köy Ekmeği - Günlük Parti"_s,
                                              u"Taş fırın, 40 adetlik hamur"_s, gun(20), 1, ekmek,
                                              u"Köy Ekmeği 750 gr"_s, u"ADET"_s, u"URN-0001"_s, 40.0, 0.0, false, 0.0,
                                              0.0, 0.0 });
        const struct {
            const char16_t* ad;
            const char16_t* birim;
            double miktar, fiyat, kdv;
            bool dahil;
            int islem;
        } kalemler[] = {
            { u"Tam Buğday Unu", u"KG", 20, 18.5, 1, false, 0 },
            { u"Kaya Tuzu", u"KG", 0.4, 12, 1, true, 0 },
            { u"Yaş Maya", u"KG", 0.6, 95, 1, false, 0 },
            { u"İçme Suyu", u"LT", 13, 0.75, 10, true, 0 },
            { u"Kepek", u"KG", 1.5, 0, 0, false, 1 },
        };
        int no = 2;
        for (const auto& k : kalemler) {
            const QString ad = QString::fromUtf16(k.ad);
            const QString kod = u"HAM-%1"_s.arg(no++, 4, 10, QChar(u'0'));
            const int id = ekle(kart, { ad, kod, QString::fromUtf16(k.birim), k.fiyat, k.kdv });
            // Tax and net amount of the row are worked out by the program's own rule from
            // quantity, price, tax flag and rate, and then stored, so the recipe form finds the
            // same figures it would have calculated.
            const TReceteSatirTutari t = fnk_ReceteSatirTutari(k.miktar, k.fiyat, k.dahil, k.kdv);
            ekle(recete, { receteId, QString(), QString(), QString(), gun(20), k.islem, id, ad,
                             QString::fromUtf16(k.birim), kod, k.miktar, k.fiyat, k.dahil, k.kdv, t.kdvTutar,
                             t.netTutar });
        }
        ekle(recete, { 0, u"RCT-002"_s, u"Simit - Sabah Üretimi"_s, u"Susamlı, 100 adet"_s, gun(12), 1, ekmek,
                         u"Köy Ekmeği 750 gr"_s, u"ADET"_s, u"URN-0001"_s, 100.0, 0.0, false, 0.0, 0.0, 0.0 });

        // The run is made through the production functions and not by inserts. The order is fixed:
        // set up the fields, open on id 0, start a new row, put in the recipe, change the values,
        // then carry it out.
        db::Dataset uretim;
        fnk_UretimAlanlariKur(uretim);
        fnk_UretimBul(uretim, 0);
        fnk_UretimYeni(uretim);
        QVariantMap secim { { u"RECETEID"_s, receteId }, { u"RECETEADI"_s, u"Köy Ekmeği - Günlük Parti"_s },
            { u"STOKID"_s, ekmek }, { u"STOKADI"_s, u"Köy Ekmeği 750 gr"_s }, { u"STOKBIRIM"_s, u"ADET"_s },
            { u"MIKTAR"_s, 40.0 } };
        fnk_UretimReceteKoy(uretim, secim);
        // Set after the recipe has been put in, which brings a quantity of 40 with it. The run is
        // therefore made for 120 loaves, three times the recipe.
        uretim.fieldByName(u"MIKTAR"_s)->setValue(120.0);
        uretim.fieldByName(u"ACIKLAMA"_s)->setValue(u"Pazartesi sabah fırını"_s);
        // The hook is shared by the whole program, so the function is kept and put back straight
        // after the run.
        const auto kuyruk = TfonkKontrol::kancalar().fnkAddStok_UpdateList;
        TfonkKontrol::kancalar().fnkAddStok_UpdateList = nullptr; // no limit warning over the pictures
        fnk_UretimYap(uretim);
        TfonkKontrol::kancalar().fnkAddStok_UpdateList = kuyruk;
        // Read after the run was carried out, as the row has no id of its own before it is stored.
        const int uretimId = uretim.fieldByName(u"URETIMBASLIKID"_s)->asInteger();

        TFrmUrunReceteOlustur e;
        c.cekModal(e, u"recete-olustur"_s);
        e.fnk_ReceteDUZELT(receteId);
        TFrmUrunReceteList rl;
        c.cek(rl, u"recete-listesi"_s);
        TFrmUretEkleDuzelt u;
        c.cekModal(u, u"uretim-yap"_s);
        u.fnk_UretimDUZELT(uretimId);
        TfrmUretimListele ul;
        c.cek(ul, u"uretim-listesi"_s);
    }
    {
        // The cheque and note forms: a received cheque's entry, "Diğer Bilgiler", endorsement and
        // result pages, its counter row with the warning line, a note settled in cash, the payment
        // form through the bank; the note and the cheque prints as PDF beside the pictures.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, ADRES1, SEHIR1, ILCE1, TEL1, PARABIRIMID) VALUES (?, ?, ?, ?, ?, ?, 'TRY')"_s;
        const int alici = ekle(kart, { u"Ege Mobilya Dekorasyon Ltd. Şti."_s, u"C-101"_s, u"Sanayi Sitesi 14. Sokak No: 8"_s,
                                         u"İzmir"_s, u"Bornova"_s, u"0232 444 10 20"_s });
        const int ciroCari = ekle(kart, { u"Kuzey Kereste Ticaret A.Ş."_s, u"C-102"_s, u"Liman Yolu 3"_s, u"Bursa"_s,
                                            u"Nilüfer"_s, u"0224 300 40 50"_s });
        // A cheque and a note use the same row layout and differ in HAREKETTURKODU, 5 for the
        // cheque and 4 for the notes. All are entered with islem 1 and the amount in ALACAK.
        const QString kagit = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, TARIH, SAAT, VADETARIHI, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, BORC, ALACAK, "
              "TUTAR, PARABIRIMID, ACIKLAMA, EVRAKNO, CS_KESIDEYERI, CS_BANKABILGISI, CS_KEFILADI, CS_KEFILADRESI, "
              "CS_KIMEAITKODU, OZELKOD1, REF_NO) VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0, ?, ?, 'TRY', ?, ?, ?, ?, ?, ?, 1, ?, ?)"_s;
        const QDateTime bugun(QDate::currentDate(), QTime(10, 30));
        const QString unvan = u"Ege Mobilya Dekorasyon Ltd. Şti."_s;
        const int cek = ekle(kagit, { alici, unvan, bugun, bugun, bugun.addDays(45), 5, 18750.0, 18750.0,
                                        u"Mart sevkiyatı karşılığı"_s, u"CK-004512"_s, u"İzmir"_s,
                                        u"Ziraat Bankası Bornova Şb. 0045 1287"_s, QString(), QString(), u"ÇEK-A"_s,
                                        u"ck-ornek-1"_s });
        const int senet = ekle(kagit, { alici, unvan, bugun, bugun, bugun.addDays(60), 4, 12000.0, 12000.0,
                                          u"Taksit farkı"_s, u"SN-000318"_s, u"İzmir"_s, QString(), u"Hasan Ege"_s,
                                          u"Çamlıbel Mah. 12 Konak / İzmir"_s, QString(), u"sn-ornek-1"_s });
        const int senet2 = ekle(kagit, { alici, unvan, bugun, bugun, bugun.addDays(20), 4, 7500.0, 7500.0,
                                           u"Nisan ödemesi"_s, u"SN-000319"_s, u"İzmir"_s, QString(), QString(),
                                           QString(), QString(), u"sn-ornek-2"_s });

        // Replaced before the forms are opened, because two of the steps below print while their
        // form is on screen.
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        TfrmKagitEkleDuzelt& cf = frmCekEkleDuzelt();
        auto* cSayfalar = cf.findChild<QTabWidget*>(u"pcGiris"_s);
        c.cekModalSirayla(cf,
            { { u"cek-giris"_s, {} }, { u"cek-giris-diger"_s, [cSayfalar] { cSayfalar->setCurrentIndex(1); } },
                { u"cek-ciro"_s,
                    [&cf, cSayfalar, ciroCari] {
                        // Returns to the first page, selects the endorsement, and saves, which
                        // leads to the page for the other account. That account is then set
                        // directly in place of a search.
                        cSayfalar->setCurrentIndex(0);
                        cf.fnk_OdemeSekliSec(10);
                        cf.btnKaydetClick();
                        cf.fnk_KarsiCariSecildi(ciroCari, u"Kuzey Kereste Ticaret A.Ş."_s);
                    } },
                { u"cek-sonuc"_s,
                    [&cf, &pdf] {
                        // Saves the endorsement and then prints its slip, which needs the stored
                        // row. The file name has to be set before the print call.
                        cf.btnCiroKaydetClick();
                        pdf = u"cek-dekont"_s;
                        cf.fnk_DekontYazdir(false);
                    } } });
        cf.fnk_ShowForm(cek, alici, faitDuzelt);
        // The endorsement has written a second row for the account that received the cheque, and
        // it refers to the cheque in CIROANAHAREKETID. If the row is not there, its picture is
        // left out and the run goes on.
        auto q = conn().query(u"SELECT CARIHAREKETID FROM "_s + AktifTabloOnEki
                + u"CARIHAREKET WHERE SILINDI=0 AND CIROANAHAREKETID=?"_s,
            { cek });
        if (q->next()) {
            const int karsi = q->value(0).toInt();
            // The id is copied out first and the query released, since the form opened next works
            // on the same connection.
            q.reset();
            // The form shows different pages for such a row, so the last one is taken by counting
            // and not by a fixed index.
            c.cekModal(cf, u"cek-karsi-satir"_s,
                [cSayfalar] { cSayfalar->setCurrentIndex(cSayfalar->count() - 1); });
            cf.fnk_ShowForm(karsi, ciroCari, faitDuzelt);
        }

        TfrmKagitEkleDuzelt& sf = frmSenetEkleDuzelt();
        c.cekModalSirayla(sf,
            { { u"senet-giris"_s,
                  [&sf] {
                      // Settlement in cash: the kind is chosen, the first cash box taken and the
                      // date set to today. The next step saves this input, so it must be complete
                      // here.
                      sf.fnk_OdemeSekliSec(1);
                      sf.FDKasaBankaList.first();
                      sf.ADOHareketCH.fieldByName(u"KASABANKAID"_s)
                          ->setValue(sf.FDKasaBankaList.fieldByName(u"KASABANKAID"_s)->asInteger());
                      sf.ADOHareketCH.fieldByName(u"ODEMETARIHI"_s)->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
                  } },
                { u"senet-sonuc"_s,
                    [&sf, &pdf] {
                        sf.btnKaydetClick();
                        pdf = u"senet-alacak-tek1"_s;
                        sf.btnYazdirClick();
                    } } });
        sf.fnk_ShowForm(senet, alici, faitDuzelt);

        TfrmKagitEkleDuzelt& of = frmSenetODE();
        c.cekModal(of, u"senet-odeme"_s, [&of] {
            of.fnk_OdemeSekliSec(2);
            of.FDKasaBankaList.first();
            of.ADOHareketCH.fieldByName(u"KASABANKAID"_s)
                ->setValue(of.FDKasaBankaList.fieldByName(u"KASABANKAID"_s)->asInteger());
        });
        of.fnk_ShowForm(senet2, alici, faitDuzelt);
        // The issued note's print, from its row alone.
        conn().exec(u"UPDATE "_s + AktifTabloOnEki + u"CARIHAREKET SET ISLEMKODU=0, BORC=TUTAR, ALACAK=0 "
                                                    "WHERE CARIHAREKETID=?"_s,
            { senet2 });
        pdf = u"senet-borc-tek1"_s;
        sf.fnk_CharDekontYazdir(senet2, alici);
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // Notes and cheques of the sample accounts in every state, an instalment run of six notes:
        // the generator, the group list and both monthly reports; their prints as PDF.
        const int yil = QDate::currentDate().year();
        const QString senet = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, TARIH, VADETARIHI, ODEMETARIHI, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, "
              "BORC, ALACAK, TUTAR, PARABIRIMID, EVRAKNO, ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        const auto cariId = [](const QString& unvan) {
            auto st = conn().query(u"SELECT CARIID FROM "_s + AktifTabloOnEki + u"ChKart WHERE UNVAN=?"_s, { unvan });
            return st->next() ? st->value(0).toInt() : 0;
        };
        struct Kagit {
            int cari, tur, islem, odeme, ay, gun;
            double tutar;
            const char16_t* pb;
        };
        const int bora = cariId(u"Bora Gıda Ltd. Şti."_s);
        const int cinar = cariId(u"Çınar Yapı Malzemeleri"_s);
        // Month and day are fixed and the year is the current one, so the monthly reports always
        // have entries spread over the year. The fourth number is ODEMEKODU; 10 marks an endorsed
        // paper.
        const Kagit kagitlar[] = {
            { o.cari, 4, 1, 0, 2, 10, 15000, u"TRY" }, { o.cari, 4, 1, 0, 5, 10, 15000, u"TRY" },
            { o.cari, 4, 1, 1, 1, 15, 7250.5, u"TRY" }, { o.cari, 4, 1, 10, 3, 28, 4800, u"TRY" },
            { bora, 4, 0, 0, 4, 1, 22000, u"TRY" }, { bora, 4, 0, 2, 6, 30, 9800.75, u"TRY" },
            { cinar, 4, 1, 0, 8, 15, 1250, u"USD" }, { cinar, 4, 1, 3, 9, 20, 3100, u"TRY" },
            { o.cari, 5, 1, 0, 3, 31, 48500, u"TRY" }, { o.cari, 5, 1, 2, 7, 15, 12000, u"TRY" },
            { bora, 5, 0, 0, 10, 5, 31750.4, u"TRY" }, { cinar, 5, 1, 10, 11, 30, 2400, u"USD" },
        };
        int no = 1;
        for (const Kagit& k : kagitlar) {
            const QDateTime vade(QDate(yil, k.ay, k.gun), QTime(0, 0));
            // Only the codes 1 to 3 count as paid and get a payment date, two days after the due
            // date. Papers with 0 or 10 keep NULL there.
            const bool odendi = k.odeme >= 1 && k.odeme <= 3;
            auto st = conn().query(u"SELECT UNVAN FROM "_s + AktifTabloOnEki + u"ChKart WHERE CARIID=?"_s, { k.cari });
            const QString unvan = st->next() ? st->value(0).toString() : QString();
            ekle(senet, { k.cari, unvan, vade.addDays(-40), vade, odendi ? QVariant(vade.addDays(2)) : QVariant(),
                            k.tur, k.islem, k.odeme, k.islem == 0 ? k.tutar : 0.0, k.islem == 1 ? k.tutar : 0.0,
                            k.tutar, QString::fromUtf16(k.pb), u"%1"_s.arg(no++, 6, 10, QChar(u'0')),
                            k.tur == 4 ? u"Mal bedeli senedi"_s : u"Mal bedeli çeki"_s });
        }
        // The generator takes the account as a dataset positioned on its row, so the fields are
        // set up first and the account is looked up next.
        db::Dataset kart;
        fnk_CariKartAlanlariKur(kart);
        fnk_CariBul(kart, o.cari);
        // Input of one instalment run: 100000 in 6 notes, with interest switched on at 5. Count
        // and rate are passed as text, the way the form's fields hold them. The first due date is
        // 31 January, a day that shorter months do not have.
        TTaksitGirdisi g;
        g.kayitTarihi = QDate(yil, 1, 5);
        g.ilkVade = QDate(yil, 1, 31);
        g.evrakNo = TFonk::fnk_OtoKodVer(fnk_TaksitSayacAdi(0), false);
        g.aciklama = u"Makine taksidi"_s;
        g.kesideYeri = u"Mersin"_s;
        g.kefilAdi = u"Hasan Akdeniz"_s;
        g.tutar = 100000;
        g.taksitSayisi = u"6"_s;
        g.faizEkle = true;
        g.faizOrani = u"5"_s;
        // The tracking id is what joins the six notes. The group list further down is opened with
        // it.
        const int takip = fnk_TaksitSenetleriOlustur(g, &kart).takipId;

        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        TfrmSenetTaksitliEkle& te = frmSenetTaksitliEkle();
        c.cekModalSirayla(te,
            { { u"senet-taksit-olustur"_s,
                  [&te] {
                      // The step types its own figures and calculates, and nothing is saved: the
                      // notes in the list come from the call above, not from this window.
                      te.findChild<ui::NumberEdit*>(u"edtTutar"_s)->setValue(60000.0);
                      te.findChild<QLineEdit*>(u"edtKesideYeri"_s)->setText(u"Mersin"_s);
                      te.btnHesaplaClick();
                  } },
                { u"senet-taksit-olustur-ek"_s,
                    [&te] {
                        te.findChild<QLineEdit*>(u"edtKefilAdi"_s)->setText(u"Hasan Akdeniz"_s);
                        te.findChild<QLineEdit*>(u"edtKefilAdresi"_s)->setText(u"Çamlıbel Mah. 12 Mersin"_s);
                        te.findChild<QTabWidget*>(u"pcSenet"_s)->setCurrentIndex(1);
                    } } });
        te.fnk_TaksitSenetEkle(0, o.cari);
        // The form is shared and was left on its second page, so it is put back to the first.
        te.findChild<QTabWidget*>(u"pcSenet"_s)->setCurrentIndex(0);
        TfrmSenetTaksitliListe& tl = frmSenetTaksitliListe();
        c.cekModal(tl, u"senet-taksit-listesi"_s, [&tl, &pdf] {
            // Both prints are made inside the step, while the modal list is open and holds its
            // rows. The picture is taken after them.
            for (int i = 0; i < 2; ++i) {
                pdf = u"senet-taksitli-liste%1"_s.arg(i + 1);
                tl.fnk_Yazdir(i);
            }
        });
        tl.fnkSenetTaksitListeForm(takip, o.cari, 0);

        // The two reports are separate shared objects of one class, so comparing the address tells
        // which one is being handled and which names its files get.
        for (TfrmCekSenetAylikRapor1* r : { &frmSenetAylikRapor1(), &frmCekAylikRapor1() }) {
            const bool cek = r == &frmCekAylikRapor1();
            r->fnk_ShowForm();
            // Paid and unpaid papers are both wanted in the tables; the choice is made before the
            // pictures and also holds for the prints.
            r->findChild<QRadioButton*>(u"rbOdemeTumu"_s)->setChecked(true);
            c.cek(*r, cek ? u"cek-aylik-rapor"_s : u"senet-aylik-rapor"_s);
            r->show();
            r->tmrAramaTimer();
            for (int i = 0; i < 2; ++i) {
                pdf = (cek ? u"cek-aylik-rapor%1"_s : u"senet-aylik-rapor%1"_s).arg(i + 1);
                r->fnk_Yazdir(i);
            }
            r->hide();
        }
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // Notes and cheques in portfolio (overdue, due soon, later), collected, paid and endorsed,
        // in two currencies: both due lists and both movement reports, and their eight prints.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, SEHIR1, TEL1, PARABIRIMID) VALUES (?, ?, ?, ?, 'TRY')"_s;
        const int ege = ekle(kart, { u"Ege Tarım Ürünleri Ltd. Şti."_s, u"C-101"_s, u"İzmir"_s, u"0232 444 55 66"_s });
        const int marmara = ekle(kart, { u"Marmara Ambalaj San. A.Ş."_s, u"C-102"_s, u"Bursa"_s, u"0224 333 22 11"_s });
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, KASABANKAID, KASABANKAADI, TARIH, "
              "VADETARIHI, ODEMETARIHI, BORC, ALACAK, TUTAR, PARABIRIMID, ACIKLAMA, EVRAKNO, OZELKOD1, "
              "CIROANAHAREKETID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        // Counts forward from today, the opposite of gun: vade(-6) is six days overdue and
        // vade(45) is due in 45 days.
        const auto vade = [](int gunSonra) { return QDateTime(QDate::currentDate().addDays(gunSonra), QTime(0, 0)); };
        int no = 1;
        // Books one cheque or note and returns its id. odeme decides on the cash box or bank, and
        // the codes 1 to 3 also get a payment date halfway between entry and today. With entry 30
        // days ago that is 15 days ago; the division drops the remainder, so 25 gives 12.
        const auto kagit = [&](int tur, int cari, const QString& unvan, int islem, int odeme, int kayit, int vadeGun,
                               double tutar, const QString& pb, const QString& aciklama, int ciro = 0) {
            const int kasa = odeme == 1 ? o.kasa : odeme == 2 ? o.banka : 0;
            const QString kasaAdi = odeme == 1 ? u"MERKEZ KASA"_s : odeme == 2 ? u"Ziraat Bankası Çarşı Şubesi"_s : QString();
            return ekle(har, { cari, unvan, tur, islem, odeme, kasa, kasaAdi, gun(kayit), vade(vadeGun),
                                 odeme >= 1 && odeme <= 3 ? QVariant(gun(kayit / 2)) : QVariant(), islem == 0 ? tutar : 0.0,
                                 islem == 1 ? tutar : 0.0, tutar, pb, aciklama,
                                 (tur == 4 ? u"SN-%1"_s : u"CK-%1"_s).arg(no++, 5, 10, QChar(u'0')),
                                 islem == 1 ? u"MÜŞTERİ"_s : u"FİRMA"_s, ciro });
        };
        const QString akdeniz = u"Akdeniz Tekstil Sanayi ve Ticaret A.Ş."_s;
        const QString egeAdi = u"Ege Tarım Ürünleri Ltd. Şti."_s;
        const QString marmaraAdi = u"Marmara Ambalaj San. A.Ş."_s;
        // The same nine papers are booked as notes and then as cheques. One counter serves both,
        // so the notes are SN-00001 to SN-00009 and the cheques CK-00010 to CK-00018.
        for (int tur : { 4, 5 }) {
            const QString ad = tur == 4 ? u"senet"_s : u"çek"_s;
            kagit(tur, o.cari, akdeniz, 1, 0, 25, -6, 18500, u"TRY"_s, u"Ekim satışları karşılığı "_s + ad);
            kagit(tur, ege, egeAdi, 1, 0, 20, 4, 7250.5, u"TRY"_s, u"Mal bedeli"_s);
            kagit(tur, marmara, marmaraAdi, 0, 0, 18, 12, 12000, u"TRY"_s, u"Ambalaj alımı ödemesi"_s);
            kagit(tur, ege, egeAdi, 1, 0, 15, 45, 2400, u"USD"_s, u"İhracat bedeli (USD)"_s);
            kagit(tur, o.cari, akdeniz, 0, 0, 10, 60, 35000, u"TRY"_s, u"Makine alımı taksidi"_s);
            kagit(tur, marmara, marmaraAdi, 1, 1, 30, -2, 4300, u"TRY"_s, u"Tahsil edildi"_s);
            kagit(tur, o.cari, akdeniz, 0, 2, 28, -1, 9600, u"TRY"_s, u"Bankadan ödendi"_s);
            // An endorsed paper is two rows: the received one with odeme 10, and one for the
            // account it was passed to, on the other side and with the first row's id as the last
            // argument.
            const int r = kagit(tur, ege, egeAdi, 1, 10, 12, 30, 5000, u"TRY"_s, u"Ciro edilen "_s + ad);
            kagit(tur, marmara, marmaraAdi, 0, 0, 12, 30, 5000, u"TRY"_s, u"CİRO EDİLDİ : "_s + egeAdi, r);
        }
        fnk_CekSenetEkranlariniKaydet(EkranKaydi());
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        for (int tur : { 4, 5 }) {
            TfrmCekSenetTahsilOdemeList v(tur);
            c.cek(v, tur == 4 ? u"senet-odenecek-liste"_s : u"cek-odenecek-liste"_s);
            v.show();
            v.btnAramaBaslatClick();
            // The templates come from the program's table for this kind; the flag chooses between
            // the due list and the movement report, which is why it is false here and true in the
            // second loop.
            for (const auto& [baslik, sablon] : fnk_CekSenetListeTuru(tur, false).yazdir) {
                pdf = QFileInfo(sablon).baseName();
                v.fnk_Yazdir(sablon);
            }
            v.hide();
            TfrmCekSenetHareketRapor1 h(tur);
            c.cek(h, tur == 4 ? u"senet-hareket-raporu"_s : u"cek-hareket-raporu"_s);
            h.show();
            h.btnAramaBaslatClick();
            for (const auto& [baslik, sablon] : fnk_CekSenetListeTuru(tur, true).yazdir) {
                pdf = QFileInfo(sablon).baseName();
                h.fnk_Yazdir(sablon);
            }
            h.hide();
        }
        FrmYazdirDizayn().onizlemeGoster = onizleme;
    }
    {
        // Cashiers: the list with sales in two currencies, the card's two tabs and its result page
        // (at the point of sale's 1024 x 768), and the login.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, CARIHESAPTURID, ADRES1, ILCE1, SEHIR1, TEL1, TEL2, TCKIMLIK, EPOSTA, "
              "KASIYER_MODUACIK, KASIYER_USERNAME, KASIYER_PASSWORD) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"_s;
        // The id is kept because the card is opened on this person and the sales below refer to
        // it. The sales give 2110.75 TRY with 1750.75 paid, so 360.00 stay open, and 120.00 USD.
        const int zeynep = ekle(kart,
            { u"Zeynep Kaya"_s, u"PRS-010"_s, u"İstiklal Cad. No: 45"_s, u"Beyoğlu"_s, u"İstanbul"_s,
                u"0212 333 44 55"_s, u"5321234567"_s, u"12345678950"_s, u"zeynep.kaya@ornek.com.tr"_s, u"zeynep"_s,
                u"1234"_s });
        const int emre = ekle(kart,
            { u"Emre Çelik"_s, u"PRS-011"_s, u"Kordon Boyu 12"_s, u"Konak"_s, u"İzmir"_s, QString(), QString(),
                QString(), QString(), u"emre"_s, u"4321"_s });
        const QString satis = u"INSERT INTO "_s + AktifTabloOnEki
            + u"FATURABASLIK (HAREKETTURKODU, CARIID, UNVAN, EVRAKNO, TARIH, PARABIRIMID, CALC_NETTUTAR, "
              "CALC_ODENENTUTAR) VALUES (6, ?, ?, ?, ?, ?, ?, ?)"_s;
        ekle(satis, { zeynep, u"Zeynep Kaya"_s, u"PS-0001"_s, gun(3), u"TRY"_s, 1250.75, 1250.75 });
        ekle(satis, { zeynep, u"Zeynep Kaya"_s, u"PS-0002"_s, gun(2), u"TRY"_s, 860.0, 500.0 });
        ekle(satis, { zeynep, u"Zeynep Kaya"_s, u"PS-0003"_s, gun(1), u"USD"_s, 120.0, 120.0 });
        ekle(satis, { emre, u"Emre Çelik"_s, u"PS-0004"_s, gun(1), u"TRY"_s, 342.5, 342.5 });
        TfrmKasiyerListe l;
        c.cek(l, u"kasiyer-listesi"_s);

        TfrmKasiyerEkleDuzelt f;
        // Modal windows are taken at their own size, so the size wanted has to be set before the
        // window is shown.
        f.resize(1024, 768);
        QList<std::pair<QString, std::function<void()>>> adimlar;
        adimlar.append({ u"kasiyer-kart"_s, [&f] { f.sekmeSec(0); } });
        adimlar.append({ u"kasiyer-kart-ayarlar"_s, [&f] {
                            f.sekmeSec(1);
                            QTest::qWait(300);
                        } });
        adimlar.append({ u"kasiyer-kart-sonuc"_s, [&f] { f.btnKaydetClick(); } });
        c.cekModalSirayla(f, adimlar);
        f.fnk_ShowForm(zeynep, faitDuzelt);

        fnk_KasiyerEkranlariKaydet(EkranKaydi());
        c.cekModal(frmPerkKasiyerGiris(), u"kasiyer-giris"_s);
        // The login is opened through the registry, as the program does it, so the registration
        // above has to run first. The call returns when the picture closes the window.
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLogin();
    }
    {
        // The note and cheque portfolios of an account with papers in portfolio, collected,
        // endorsed and in another currency; then their four prints as PDFs.
        const QString kart = u"INSERT INTO "_s + AktifTabloOnEki
            + u"ChKart (UNVAN, CHKODUTXT, ADRES1, SEHIR1, ILCE1, TEL1, EPOSTA) VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
        const int musteri = ekle(kart, { u"Anadolu Beyaz Eşya Pazarlama Ltd. Şti."_s, u"C-010"_s,
                                             u"Gazi Bulvarı No: 112"_s, u"İzmir"_s, u"Bornova"_s, u"0232 455 10 20"_s,
                                             u"muhasebe@anadolubeyaz.com.tr"_s });
        const int ciroAlan = ekle(kart, { u"Ege Ambalaj Sanayi A.Ş."_s, u"C-011"_s, u"Atatürk OSB 3. Cad."_s,
                                              u"Manisa"_s, u"Yunusemre"_s, u"0236 214 00 50"_s, QString() });
        const QString har = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (CARIID, UNVAN, KASABANKAID, KASABANKAADI, TARIH, VADETARIHI, ISLEMKODU, ODEMEKODU, "
              "HAREKETTURKODU, BORC, ALACAK, TUTAR, PARABIRIMID, ACIKLAMA, EVRAKNO, CIROANAHAREKETID, "
              "TAKSITTAKIPID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        int no = 1;
        // vade counts days ahead from today, so it is negated for gun, which counts back: -10
        // becomes a due date ten days ago and 20 one in twenty days. The title is derived from the
        // account, and the last three arguments are needed only for a cash box, an endorsement or
        // an instalment group.
        const auto kagit = [&](int cari, int tur, int once, int vade, int islem, int odeme, double tutar,
                               const QString& pb, const QString& aciklama, int kasa = 0, int ciroAna = 0,
                               int taksit = 0) {
            const QString kasaAdi = kasa == o.kasa ? u"MERKEZ KASA"_s : kasa ? u"Ziraat Bankası Çarşı Şubesi"_s : QString();
            const QString unvan
                = cari == musteri ? u"Anadolu Beyaz Eşya Pazarlama Ltd. Şti."_s : u"Ege Ambalaj Sanayi A.Ş."_s;
            return ekle(har, { cari, unvan, kasa, kasaAdi, gun(once), gun(-vade), islem, odeme, tur,
                                 islem == 0 ? tutar : 0.0, islem == 1 ? tutar : 0.0, tutar, pb, aciklama,
                                 u"%1-%2"_s.arg(tur == 4 ? u"SN"_s : u"CK"_s).arg(no++, 5, 10, QChar(u'0')), ciroAna,
                                 taksit });
        };
        for (const int tur : { 4, 5 }) {
            const QString ad = tur == 4 ? u"senet"_s : u"çek"_s;
            kagit(musteri, tur, 40, -10, 0, 1, 15000, u"TRY"_s, u"Tahsil edilen "_s + ad, o.kasa);
            // The two open papers share the group number 7 when they are notes; as cheques they
            // get 0 and belong to no group.
            kagit(musteri, tur, 30, 20, 0, 0, 27500.5, u"TRY"_s, u"Ekim satışları karşılığı"_s, 0, 0, tur == 4 ? 7 : 0);
            kagit(musteri, tur, 25, 50, 0, 0, 27500.5, u"TRY"_s, u"Ekim satışları karşılığı"_s, 0, 0, tur == 4 ? 7 : 0);
            // The endorsed paper is booked first because the row of the receiving account refers
            // to its id. The two rows have opposite sides and the same amount, date and due date.
            const int r = kagit(musteri, tur, 20, 35, 0, 10, 12000, u"TRY"_s, u"Ciro edilen "_s + ad);
            kagit(ciroAlan, tur, 20, 35, 1, 10, 12000, u"TRY"_s, u"Ciro edilen "_s + ad, 0, r);
            kagit(musteri, tur, 12, 60, 1, 0, 8400, u"TRY"_s, u"Hammadde alımı karşılığı verilen "_s + ad);
            kagit(musteri, tur, 8, 75, 0, 2, 2500, u"USD"_s, u"İhracat bedeli"_s, o.banka);
        }
        frmData().AktifSirket.close();
        frmData().AktifSirket.setSql(u"Select 'Örnek Gıda Ticaret Ltd. Şti.' as SIRKETADI, 'Atatürk Cad. 12' as ADRES1, "
                                     "'Konak' as ILCE1, 'İzmir' as SEHIR1, '0232 111 22 33' as TEL1, "
                                     "'Konak' as VERGIDAIRESI, '1234567890' as VERGINO, '' as RESIMURL1 "_s);
        frmData().AktifSirket.open();
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        for (const TPortfoyTuru* tur : { &fnk_SenetPortfoyu(), &fnk_CekPortfoyu() }) {
            TfrmCekSenetIslem f(*tur);
            const QString ad = tur->hareketTuru == 4 ? u"senet-portfoy"_s : u"cek-portfoy"_s;
            // Selects the sample account, opens its portfolio and runs the balance handler at
            // once. The order matters, since both calls work on the account that is current.
            const auto cariSec = [&f, musteri] {
                f.fdAnaCariKart.locate(u"CARIID"_s, musteri);
                f.fnkPortfoyCariAc();
                f.tmrBakiyeTimer();
            };
            f.fnk_ShowForm(0);
            c.cek(f, ad, cariSec);
            f.fnk_ShowForm(0);
            // Brings the account up again and then opens the third balance page and the search
            // options, so the picture shows the list together with its filters.
            c.cek(f, ad + u"-arama"_s, [&f, &cariSec] {
                cariSec();
                f.findChild<QTabWidget*>(u"pgBakiye"_s)->setCurrentIndex(2);
                f.findChild<QToolButton*>(u"btnArama"_s)->click();
                f.findChild<QToolButton*>(u"imgAramaSecenek"_s)->setChecked(true);
            });
            f.show();
            cariSec();
            for (const TPortfoyRaporu& r : tur->raporlar) {
                pdf = QFileInfo(QString(r.sablon).replace(u'\\', u'/')).completeBaseName();
                f.fnk_Yazdir(r);
            }
            f.hide();
        }
        FrmYazdirDizayn().onizlemeGoster = onizleme;
        // Closes the heading's constant row again after the prints.
        frmData().AktifSirket.close();
    }
    {
        // The retail payment dialog and line editor, as a cashier works them by finger.
        const int kasiyer = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"ChKart (UNVAN, CARIHESAPTURID, KASIYER_MODUACIK, KASIYER_USERNAME, KASIYER_PASSWORD) "
                  "VALUES (?, 1, 1, 'wjqz', 'wjqz')"_s,
            { u"Ayşe Yılmaz"_s });
        ekle(u"INSERT INTO "_s + AktifTabloOnEki + u"KASABANKATANIM (KASABANKAADI, KASABANKATURU) VALUES (?, 3)"_s,
            { u"POS Ziraat Bankası Çarşı"_s });
        // A receipt without lines or totals; both follow below. Its id links the lines, the totals
        // and the payment dialog.
        const int satis = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"FaturaBASLIK (HAREKETTURKODU, CARIID, UNVAN, EVRAKNO, TARIH, SAAT, PARABIRIMID, DEPOID, "
                  "DEPOADI) VALUES (6, ?, ?, 'PRK-000127', ?, ?, 'TRY', 1, 'MERKEZ DEPO')"_s,
            { kasiyer, u"Ayşe Yılmaz"_s, gun(0), QDateTime::currentDateTime() });
        const QString kartSql = u"INSERT INTO "_s + AktifTabloOnEki
            + u"StokKart (STOKADI, BARKOD, STOKBIRIM, STOKBIRIMKODU, PERK_SATISFIYAT, KDVDAHILPERKSATISFIYAT, "
              "KDVORAN) VALUES (?, ?, 'ADET', 'C62', ?, 1, 10)"_s;
        const int cay = ekle(kartSql, { u"Rize Turist Çayı 1000 gr"_s, u"8690000000017"_s, 189.9 });
        const int peynir = ekle(kartSql, { u"Ezine Tam Yağlı Beyaz Peynir"_s, u"8690000000024"_s, 245.5 });
        // A second unit for the tea, 12 pieces in a KOLİ. The line editor below switches to it.
        ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"StokKart_EKBIRIMLER (BAGLI_STOKID, STOKBIRIM, STOKBIRIMKODU, KATSAYI_ISLEMKODU, KATSAYI) "
                  "VALUES (?, 'KOLİ', 'CT', 'X', 12)"_s,
            { cay });
        const QString kalemSql = u"INSERT INTO "_s + AktifTabloOnEki
            + u"CARIHAREKET (HAREKETTURKODU, FATURAID, CARIID, STOKID, STOKADI, MIKTAR, MIKTAR2, BFIYAT, BFIYAT2, "
              "KDVDAHIL, KDVORAN, PARABIRIMID, TARIH) VALUES (7, ?, ?, ?, ?, ?, ?, ?, ?, 1, 10, 'TRY', ?)"_s;
        // The prices include the tax of 10 %. The lines come to 2 x 189.90 + 245.50 = 625.30, of
        // which 56.85 is tax.
        for (const auto& [stok, ad, miktar, fiyat] : { std::tuple { cay, u"Rize Turist Çayı 1000 gr"_s, 2.0, 189.9 },
                 std::tuple { peynir, u"Ezine Tam Yağlı Beyaz Peynir"_s, 1.0, 245.5 } })
            fonkKontrol().fnk_StokHarGuncelle(
                ekle(kalemSql, { satis, kasiyer, stok, ad, miktar, miktar, fiyat, fiyat, gun(0) }));
        // Works out the receipt's totals once its lines are posted. The payment dialog opened next
        // starts from the amount of this receipt.
        fnk_PerkToplamlariHesapla(satis);

        TfrmPerkOdemeYap odeme;
        c.cekModal(odeme, u"perk-odeme"_s);
        odeme.fnk_SatisOdeme(satis, 3, 0, faitYeniEkle);
        TfrmPerkHareketEkleDuzelt hareket;
        c.cekModalSirayla(hareket,
            { { u"perk-hareket"_s,
                  [&] {
                      // The card comes first, then its unit, then the quantity, which is meant in
                      // the chosen unit: 2 KOLİ are 24 pieces.
                      hareket.fnk_StokSecildi(cay);
                      hareket.fnk_BirimSec(1);
                      hareket.adoHareket.fieldByName(u"MIKTAR2"_s)->setValue(2.0);
                  } },
                { u"perk-hareket-sonuc"_s, [&] {
                     // The click on the button asks a question, so the answer has to be waiting
                     // before it. An answer pushed afterwards would come too late for this
                     // message.
                     cevap.push(Dialogs::mrYes);
                     hareket.btnDevamClick();
                 } } });
        hareket.fnk_HarEKLE(satis);
    }

    {
        // The point of sale at the touch screen's 1024 x 768 and at 1280 x 800: a sale of four
        // scans with the favourite tiles, its payment list, totals and settings pages, and the
        // three printed receipts as PDFs.
        const int kasiyer = ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"ChKart (UNVAN, CARIHESAPTURID, KASIYER_MODUACIK, KASIYER_USERNAME, KASIYER_PASSWORD) "
                  "VALUES (?, 1, 1, 'wjqz', 'wjqz')"_s,
            { u"Ayşe Yılmaz (Kasa 1)"_s });
        // A copy of the registered login functions, put back at the end of the block. The lines
        // below replace them so that the sale starts with this cashier already logged in.
        const ekran::KasiyerGiris giris = EkranKaydi().frmPerkKasiyerGiris;
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLoginKontrol = [kasiyer] { return kasiyer; };
        EkranKaydi().frmPerkKasiyerGiris.fnk_KasiyerLogin = [] { return 0; };
        const struct {
            const char16_t* barkod;
            double fiyat;
        } fiyatlar[] = { { u"8690000000011", 12.5 }, { u"8690000000028", 15 }, { u"8690000000035", 10 },
            { u"8690000000042", 17.5 }, { u"8690000000059", 65 }, { u"8690000000066", 22.5 },
            { u"8690000000073", 8.75 } };
        // Gives the favourite cards their retail price with tax included, which ornekFavoriStoklar
        // left out. They are found by barcode; the two cards without one keep no price and are not
        // sold here.
        for (const auto& f : fiyatlar)
            conn().exec(u"UPDATE "_s + AktifTabloOnEki
                    + u"StokKart SET PERK_SATISFIYAT=?, KDVDAHILPERKSATISFIYAT=1, KDVORAN=10 WHERE BARKOD=?"_s,
                { f.fiyat, QString::fromUtf16(f.barkod) });
        TfrmPerkSatis& f = frmPerkSatis();
        f.fnk_YeniSatis(0);
        // The first barcode is read twice. At the prices above the sale comes to 2 x 12.50 + 15 +
        // 65 + 17.50 = 122.50.
        for (const char16_t* b : { u"8690000000011", u"8690000000011", u"8690000000028", u"8690000000059",
                 u"8690000000042" })
            f.fnk_BarkodOku(QString::fromUtf16(b));
        f.fnk_ToplamlariYenile();
        const int satis = f.adoBaslik.fieldByName(u"FATURAID"_s)->asInteger();
        // The payment is written directly to the table, tied to the receipt by
        // BAGLI_ODENENFATURAID. The form does not notice this by itself, so totals and buttons are
        // refreshed after it; 122.50 - 50 = 72.50 is left to pay.
        ekle(u"INSERT INTO "_s + AktifTabloOnEki
                + u"CARIHAREKET (BAGLI_ODENENFATURAID, CARIID, UNVAN, HAREKETTURKODU, ISLEMKODU, ODEMEKODU, "
                  "KASABANKAID, KASABANKAADI, ALACAK, TUTAR, PARABIRIMID, TARIH, ACIKLAMA, ODEMEMODULID) "
                  "VALUES (?, ?, ?, 0, 1, 1, 0, 'Merkez Kasa', 50, 50, 'TRY', ?, ?, 6)"_s,
            { satis, kasiyer, u"Ayşe Yılmaz (Kasa 1)"_s, gun(0),
                f.adoBaslik.fieldByName(u"EVRAKNO"_s)->asString() + u" NOLU PERAKENDE ÖDEMESİ"_s });
        f.fnk_ToplamlariYenile();
        f.fnk_ButonlariYenile();
        auto* sayfalar = f.findChild<QTabWidget*>(u"pcAna"_s);
        const QList<QSize> boylar { QSize(1024, 768), QSize(1280, 800) };
        // Returns a function that shows the named page and refreshes the buttons. It can be passed
        // to cek as it is, or called on the spot with a second pair of brackets when a step has
        // more to do. The name is captured by value because the function is used after sayfa has
        // returned.
        const auto sayfa = [&](const char16_t* ad) {
            return [&, ad] {
                sayfalar->setCurrentWidget(f.findChild<QWidget*>(QString::fromUtf16(ad)));
                f.fnk_ButonlariYenile();
            };
        };
        auto* favori = f.findChild<QToolButton*>(u"btnFavoriPanel"_s);
        // Both pictures set the panel's button explicitly, on or off, so neither depends on how
        // the form was opened or on the picture before.
        c.cek(f, u"perk-satis"_s, [&] {
            sayfa(u"tsSatis")();
            favori->setChecked(false);
        }, boylar);
        c.cek(f, u"perk-satis-favori"_s, [&] {
            sayfa(u"tsSatis")();
            favori->setChecked(true);
        }, boylar);
        c.cek(f, u"perk-satis-odemeler"_s, sayfa(u"tsOdeme"), boylar);
        c.cek(f, u"perk-satis-tutar"_s, sayfa(u"tsTutar"), boylar);
        c.cek(f, u"perk-satis-ayarlar"_s, sayfa(u"tsAyarlar"), boylar);
        c.cek(f, u"perk-satis-kasiyer"_s, [&] {
            sayfalar->setCurrentWidget(f.findChild<QWidget*>(u"tsKasiyer"_s));
            f.btnOncekiSatislarClick();
        }, boylar);
        const auto onizleme = FrmYazdirDizayn().onizlemeGoster;
        QString pdf;
        FrmYazdirDizayn().onizlemeGoster = [&klasor, &pdf](report::PreviewDialog&) {
            if (!FrmYazdirDizayn().frxReport1.exportPdf(QDir(klasor).filePath(pdf + u".pdf"_s)))
                std::cerr << pdf.toStdString() << ": the report was not saved\n";
        };
        for (int i = 0; i < 3; ++i) {
            pdf = QFileInfo(fnk_PerkSablonu(i)).completeBaseName();
            f.fnk_Yazdir(i);
        }
        FrmYazdirDizayn().onizlemeGoster = onizleme;
        // This form is a shared object that outlives the block, unlike the windows declared
        // locally elsewhere. Its timers are stopped so that they do not keep refreshing during the
        // menu pass below.
        f.tmrToplam->stop();
        f.tmrButon->stop();
        EkranKaydi().frmPerkKasiyerGiris = giris;
    }
    // Runs last, on a database that holds the rows of all the blocks above, so the menu screens
    // have data to show. Its result is kept, so the closing and the message below happen either
    // way.
    const bool menu = menuEkranlari(klasor);
    frmData().AktifSirket.close();
    std::cout << "pictures in " << klasor.toStdString() << "\n";
    // A picture that could not be written or a failed menu pass gives 1. A report that was not
    // saved and a window that was late to show are only named on the error stream and do not
    // change the result.
    return c.hata() || !menu ? 1 : 0;
}
