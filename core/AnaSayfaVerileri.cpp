// The home page's data and files. Statements go through the SQL layer (translated for the open
// database kind); every step is read on its own so one failure never blanks the page.
#include "core/AnaSayfaVerileri.h"

#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TurkishText.h"
#include "core/data/FonkDB.h"
#include "core/data/SqlDialect.h"
#include "core/ui/MenuYetki.h"
#include "platform/db/Field.h"
#include "platform/ui/takvim/Tekrar.h"
#include "platform/util/OrderedJson.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace anasayfa {
namespace {

// A null date gives an empty text, which the data file and the page then show as a blank.
QString tarihMetni(const db::Field* f)
{
    return f->isNull() ? QString() : f->asDateTime().toString(u"dd.MM.yyyy"_s);
}

// The day is taken at its midnight, so these literals can serve as the closed start or the open
// end of a range of whole days.
QString tarihLiterali(QDate d, bool saatli)
{
    return TFonkDB::fnk_SQLDateToStr(QDateTime(d, QTime(0, 0)), saatli);
}

// Runs a statement and hands each row to `satir`; false when it could not be opened or read. On
// a worker's connection the statement is only translated: errors are the caller's to show.
template <typename F> bool satirlariOku(const QString& sql, F&& satir, db::Connection* c = nullptr)
{
    try {
        std::unique_ptr<db::Dataset> q;
        if (c) {
            // The caller's connection is used as it stands; the dataset lives only for this call,
            // so `satir` must copy what it needs out of the row.
            q = std::make_unique<db::Dataset>();
            q->setConnection(c);
            q->setSql(TFonkDB::fnk_SQL_Suz(sql));
            q->open();
        } else {
            q = TFonkDB::fnk_QuerySelf(sql);
        }
        // An open that failed without throwing leaves the dataset inactive, and that counts as a
        // failure just as an exception does.
        if (!q->active())
            return false;
        // Rows are handed over as they are read, so a failure halfway leaves the earlier ones with
        // the caller; the callers that keep lists clear them on false.
        for (q->first(); !q->eof(); q->next())
            satir(*q);
        return true;
    } catch (const std::exception&) {
        // This also catches what `satir` throws, for instance on reading a field, so a bad row
        // ends the whole reading with false.
        return false;
    }
}

// A named array of compact objects, each from `nesne`.
template <typename T, typename F> void jsonDizi(QString& out, const QString& ad, const std::vector<T>& v, F&& nesne)
{
    // Writes only the member, as "name":[{..},{..}], without braces around it or a comma after it;
    // the caller places those. An empty vector gives "name":[].
    out += OrderedJsonObject::quote(ad) + u":["_s;
    for (size_t i = 0; i < v.size(); ++i) {
        if (i)
            out += u',';
        out += nesne(v[i]).toCompact();
    }
    out += u']';
}

// JSON needs a point as the decimal sign. The mask has no thousands separator, so the comma
// replaced can only be the decimal one: 1234,50 becomes 1234.50.
QString grafikSayisi(double v)
{
    return formatFloat(u"########0.00"_s, v).replace(u',', u'.');
}

// The three bytes are the UTF-8 byte order mark; the chart files start with it and end with a line
// feed, while data-start.dat is written without either.
QByteArray bomlu(const QString& satir)
{
    return QByteArray("\xEF\xBB\xBF") + satir.toUtf8() + '\n';
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves the
// previous file whole. A failed write makes commit return false, which is why the write's own
// result is not looked at.
bool dosyaYaz(const QString& yol, const QByteArray& icerik)
{
    QSaveFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(icerik);
    return f.commit();
}

// The same codes that kasaTuruKosulu filters on and fnk_BaslangicHtml names. The current account
// chart has no code; fnk_GrafikSql returns its statement before asking for one.
int odemeKodu(Grafik g)
{
    switch (g) {
    case Grafik::Kasa:
        return 1;
    case Grafik::Banka:
        return 2;
    case Grafik::Pos:
        return 3;
    case Grafik::Cari:
        break;
    }
    return 0;
}

// The open one of a menu area's restriction: its items are closed and opened together.
bool alanAcik(QStringView uye)
{
    // Only the first code of the area's row is asked, which stands for the rest because they
    // change together. An area that has no row, or a row without codes, counts as open.
    for (const MenuYetkiSatiri& s : fnk_MenuYetkiTablosu())
        if (QStringView(s.uye) == uye && !s.kodlar.empty())
            return fnk_MenuAcik(s.kodlar.front());
    return true;
}

// The condition on a cash account's kind (1 cash box, 2 bank account, 3 card terminal) for the
// parts open: empty when both are, so the statement stays as it was for everyone else.
QString kasaTuruKosulu(const QString& kolon, const AnaSayfaAlanlari& a)
{
    // Equal flags would also mean both closed, but the two statements that use this condition
    // return empty in that case before they reach it.
    if (a.kasa == a.banka)
        return {};
    // Card terminals follow the bank flag: with only the bank open and the column OdemeKodu the
    // result is " and OdemeKodu IN (2,3)".
    return u" and "_s + kolon + (a.kasa ? u" IN (1)"_s : u" IN (2,3)"_s);
}

} // namespace

// The values are given by position, so their order must stay that of the struct's fields.
AnaSayfaAlanlari fnk_AnaSayfaAlanlari()
{
    return { alanAcik(u"ScrMDLKasa"), alanAcik(u"ScrMDLBanka"), alanAcik(u"ScrMDLCari") };
}

::ajanda::AralikSorgulari fnk_AjandaSorgulari(QDate bugun)
{
    // Everything that shows on the day: [today 00:00, tomorrow 00:00).
    return ::ajanda::fnk_AralikSorgulari({ ::ajanda::kAjanda, ::ajanda::kRandevu }, QDateTime(bugun, QTime(0, 0)),
        QDateTime(bugun.addDays(1), QTime(0, 0)));
}

QString fnk_VadeliSql(QDate bugun)
{
    const QString p = AktifTabloOnEki;
    // One literal serves both as the lower bound and as the base of DateAdd. GunOnceUyar is a
    // column, so each movement has its own window: with 3 warning days on 10 March, due dates from
    // 10 March to the end of 13 March are taken.
    const QString gun = tarihLiterali(bugun, false);
    // Whole days, [today, the day after the last warning day): a due time of day still counts.
    return u"Select (select Unvan from "_s + p + u"ChKart where "_s + p + u"ChKart.CARIID = "_s + p
        + u"CARIHAREKET.CARIID) as HSB_Unvan, TARIH,VADETARIHI,ACIKLAMA,Borc,Alacak,Tutar,IslemKodu From "_s + p
        + u"CARIHAREKET Where SILINDI<>True and HareketTurKodu < 100 and HareketTurKodu<>3 and (VADETARIHI >= "_s + gun
        + u" And VADETARIHI < DateAdd(\"d\",GunOnceUyar+1,"_s + gun
        + u")) and VADEUYARIVER=True and VADETARIHI IS NOT NULL ORDER BY VADETARIHI DESC"_s;
}

// An empty statement is the sign for a closed part; fnk_BaslangicVerisiOku skips it instead of
// reporting an error.
QString fnk_BakiyeSql(const AnaSayfaAlanlari& a)
{
    if (!a.kasaBanka())
        return {};
    // Summed per cash account first, in the order of the journal's cash index, which holds every
    // column read (no row is read, nothing is sorted); then the few sums per currency and kind.
    const QString p = AktifTabloOnEki;
    // The balance is Alacak less Borc, as in the cash charts: 500 in and 200 out leave 300. The
    // outer select sums the inner sums, so the kind condition has to stand in the inner one, where
    // the rows still are.
    return u"select PARABIRIMID,OdemeKodu,sum(hsbBorc) as hsbBorc,Sum(hsbAlacak) as hsbAlacak,"
           "Sum(hsbKalan) as hsbKalan from (select KasaBankaID,PARABIRIMID,OdemeKodu,sum(Borc) as hsbBorc,"
           "Sum(Alacak) as hsbAlacak,Sum(Alacak-Borc) as hsbKalan from "_s
        + p + u"CARIHAREKET WHERE "_s + p + u"CARIHAREKET.KasaBankaID<>0 and SILINDI=False"_s
        + kasaTuruKosulu(u"OdemeKodu"_s, a)
        + u" Group BY KasaBankaID,PARABIRIMID,OdemeKodu) AS hsbKasa Group BY PARABIRIMID,OdemeKodu"_s;
}

bool fnk_AjandaOku(QDate bugun, std::vector<AjandaNotu>& out)
{
    return fnk_AjandaOku(fnk_AjandaSorgulari(bugun), out, nullptr);
}

// The engine's message in `hata` is dropped here; the caller learns only that the part failed.
// `out` is filled only after the whole range was read, so a failure adds nothing to it.
bool fnk_AjandaOku(const ::ajanda::AralikSorgulari& s, std::vector<AjandaNotu>& out, db::Connection* c)
{
    std::vector<takvim::Olay> olaylar;
    QString hata;
    if (!::ajanda::fnk_AralikOlaylari(s, olaylar, c, hata))
        return false;
    for (const takvim::Olay& o : olaylar) {
        // The time shown is that of the reminder, not of the event's start, and stays empty
        // without a valid reminder. The date is the event's own start, so an event that began
        // earlier shows that earlier day.
        const QDateTime& hatirlatma = o.hatirlatmaZamani;
        // A pattern among the day's events is shown once: its rule is not expanded.
        out.push_back({ o.tur == takvim::OlayTuru::Desen ? o.konu + u" ("_s + takvim::fnk_OkunamayanTekrar() + u')'
                                                          : o.konu,
            o.mesaj, o.baslangic.toString(u"dd.MM.yyyy"_s),
            hatirlatma.isValid() ? hatirlatma.toString(u"hh:mm"_s) : QString(),
            o.ozelAlan(::ajanda::kTurKodu).toString() });
    }
    return true;
}

bool fnk_VadeliOku(QDate bugun, std::vector<VadeliHareket>& out)
{
    return fnk_VadeliOku(fnk_VadeliSql(bugun), out, nullptr);
}

bool fnk_VadeliOku(const QString& sql, std::vector<VadeliHareket>& out, db::Connection* c)
{
    // Amounts and dates become display text already here, so the data file and the page write the
    // same strings. HSB_Unvan is the alias of the subquery that looks up the account's title, not
    // a column of the movements.
    return satirlariOku(sql, [&](db::Dataset& q) {
        out.push_back({ tarihMetni(q.fieldByName(u"TARIH"_s)), tarihMetni(q.fieldByName(u"VADETARIHI"_s)),
            q.fieldByName(u"HSB_Unvan"_s)->asString(), q.fieldByName(u"ACIKLAMA"_s)->asString(),
            q.fieldByName(u"IslemKodu"_s)->asString(), fnk_TutarFormat(q.fieldByName(u"Borc"_s)->asFloat()),
            fnk_TutarFormat(q.fieldByName(u"Alacak"_s)->asFloat()),
            fnk_TutarFormat(q.fieldByName(u"Tutar"_s)->asFloat()) });
    }, c);
}

bool fnk_BakiyeOku(std::vector<BakiyeDurum>& out)
{
    return fnk_BakiyeOku(fnk_BakiyeSql(), out, nullptr);
}

bool fnk_BakiyeOku(const QString& sql, std::vector<BakiyeDurum>& out, db::Connection* c)
{
    // The payment code is kept as text, since the data file writes it as it is; fnk_BaslangicHtml
    // turns it into a number to find its name.
    return satirlariOku(sql, [&](db::Dataset& q) {
        out.push_back({ q.fieldByName(u"PARABIRIMID"_s)->asString(), q.fieldByName(u"OdemeKodu"_s)->asString(),
            fnk_TutarFormat(q.fieldByName(u"hsbBorc"_s)->asFloat()),
            fnk_TutarFormat(q.fieldByName(u"hsbAlacak"_s)->asFloat()),
            fnk_TutarFormat(q.fieldByName(u"hsbKalan"_s)->asFloat()) });
    }, c);
}

BaslangicSorgulari fnk_BaslangicSorgulari(QDate bugun, const AnaSayfaAlanlari& a)
{
    // The statements take the table prefix from the program's state at this moment, so they must
    // be built again after that state changes. The agenda has no flag and is always asked for; the
    // other two come out empty when their area is closed.
    return { fnk_AjandaSorgulari(bugun), a.cari ? fnk_VadeliSql(bugun) : QString(), fnk_BakiyeSql(a) };
}

BaslangicVerisi fnk_BaslangicVerisiOku(QDate bugun)
{
    return fnk_BaslangicVerisiOku(fnk_BaslangicSorgulari(bugun), nullptr);
}

// The parts are independent: each failure empties its own list and adds its name, and the next
// part is still read on the same connection.
BaslangicVerisi fnk_BaslangicVerisiOku(const BaslangicSorgulari& s, db::Connection* c)
{
    BaslangicVerisi v;
    // A part without a statement is closed to the user: nothing is read for it.
    if (!fnk_AjandaOku(s.ajanda, v.ajanda, c)) {
        // A failed part must be empty, not half filled, so that no partial list is taken for the
        // day's whole content.
        v.ajanda.clear();
        // These names are also the keys in fnk_DataStartJson, and fnk_BaslangicHtml searches the
        // list for them; a name changed here alone would make the page show a failed part as
        // empty.
        v.hatalar << u"ajanda_note"_s;
    }
    // The emptiness test comes first so that a closed part is neither run nor listed among the
    // failures.
    if (!s.vadeli.isEmpty() && !fnk_VadeliOku(s.vadeli, v.vadeli, c)) {
        v.vadeli.clear();
        v.hatalar << u"vadeli_ba"_s;
    }
    if (!s.bakiye.isEmpty() && !fnk_BakiyeOku(s.bakiye, v.bakiye, c)) {
        v.bakiye.clear();
        v.hatalar << u"bakiye_durum"_s;
    }
    return v;
}

QByteArray fnk_DataStartJson(const BaslangicVerisi& v)
{
    // The object is put together by hand because its members are arrays; the three parts are
    // always present, in this order. `hatalar` is not written, so a failed or closed part appears
    // as [].
    QString o = u"{"_s;
    jsonDizi(o, u"ajanda_note"_s, v.ajanda, [](const AjandaNotu& a) {
        return OrderedJsonObject()
            .add(u"title"_s, a.title)
            .add(u"desc"_s, a.desc)
            .add(u"tarih"_s, a.tarih)
            .add(u"saat"_s, a.saat)
            .add(u"tur_kodu"_s, a.tur_kodu);
    });
    o += u',';
    jsonDizi(o, u"vadeli_ba"_s, v.vadeli, [](const VadeliHareket& h) {
        return OrderedJsonObject()
            .add(u"tarih"_s, h.tarih)
            .add(u"vade"_s, h.vade)
            .add(u"unvan"_s, h.unvan)
            .add(u"aciklama"_s, h.aciklama)
            .add(u"islemkodu"_s, h.islemkodu)
            .add(u"borc"_s, h.borc)
            .add(u"alacak"_s, h.alacak)
            .add(u"tutar"_s, h.tutar);
    });
    o += u',';
    jsonDizi(o, u"bakiye_durum"_s, v.bakiye, [](const BakiyeDurum& b) {
        return OrderedJsonObject()
            .add(u"parabirimid"_s, b.parabirimid)
            .add(u"odemekodu"_s, b.odemekodu)
            .add(u"borc"_s, b.borc)
            .add(u"alacak"_s, b.alacak)
            .add(u"kalan"_s, b.kalan);
    });
    o += u'}';
    return o.toUtf8();
}

QString fnk_GrafikSeriAdi(Grafik g, int seri)
{
    if (g == Grafik::Cari)
        return seri == 0 ? u"ALACAKLAR"_s : u"BORCLAR "_s;
    return seri == 0 ? u"GİREN"_s : u"ÇIKAN "_s;
}

// For the cash kinds series 0 takes `ilk` and series 1 `ikinci`. For current accounts the
// comparison turns round: series 0 takes `ikinci`, where fnk_GrafikOku put Alacak, which matches
// the name ALACAKLAR.
double fnk_GrafikSeriDegeri(Grafik g, const AySatiri& a, int seri)
{
    const bool ilkOnce = g != Grafik::Cari; // the cash kinds show money in (ilk) first
    return (seri == 0) == ilkOnce ? a.ilk : a.ikinci;
}

QString fnk_GrafikParaBirimi()
{
    return ProgramInfo.paraBirimInfo.ParaBirimID;
}

QString fnk_GrafikSql(Grafik g, int yil)
{
    // A date range on TARIH (its index serves it) instead of YEAR(TARIH)=Y; amounts of one
    // currency only, the company's: sums across currencies mean nothing.
    const QString aralik = u"TARIH >= "_s + tarihLiterali(QDate(yil, 1, 1), false) + u" AND TARIH < "_s
        + tarihLiterali(QDate(yil + 1, 1, 1), false) + u" AND PARABIRIMID="_s
        + sqlLiteral(fnk_GrafikParaBirimi(), DBConnInfo.Db_Type);
    // Both statements group by month, so a month without movements gives no row. The drawn chart
    // fills it with 0, while the data file and the table leave it out.
    const QString p = AktifTabloOnEki;
    // Here the balance is Borc less Alacak, the reverse of the cash kinds, and movement kinds 3,
    // 7, 9 and those from 100 up are left out.
    if (g == Grafik::Cari)
        return u"SELECT Sum(Borc) AS TT_BorcCikan, Sum(Alacak) AS TT_AlacakGiren, sum(Borc-Alacak) AS TT_KalanBakiye, "
               "MONTH(TARIH) AS HSB_Ay FROM "_s
            + p + u"CARIHAREKET AS TBLCHar WHERE (SILINDI<>True AND "_s + aralik
            + u" and hareketTurKodu NOT IN (3,7,9) and HareketTurKodu < 100) GROUP BY MONTH(TARIH) order BY MONTH(TARIH)"_s;
    // OdemeKodu picks the chart's kind of cash account, and KasaBankaID > 0 leaves out movements
    // not tied to one.
    return u"SELECT OdemeKodu, sum(Borc) AS TT_BorcCikan, sum(Alacak) AS TT_AlacakGiren, sum(Alacak-Borc) AS "
           "TT_KalanBakiye, MONTH(TARIH) AS HSB_Ay FROM "_s
        + p + u"CARIHAREKET AS TBLCHar WHERE (OdemeKodu="_s + QString::number(odemeKodu(g))
        + u" AND KasaBankaID > 0 and SILINDI=False and "_s + aralik
        + u") GROUP BY MONTH(TARIH),OdemeKodu order BY MONTH(TARIH)"_s;
}

// The card terminals share the bank's flag, the same pairing as in kasaTuruKosulu; the two must
// change together, or a chart and the balances would disagree on what is open.
bool fnk_GrafikAcik(Grafik g, const AnaSayfaAlanlari& a)
{
    switch (g) {
    case Grafik::Cari:
        return a.cari;
    case Grafik::Kasa:
        return a.kasa;
    case Grafik::Banka:
    case Grafik::Pos:
        return a.banka;
    }
    // Reached only by a value outside the enumeration, which counts as closed.
    return false;
}

GrafikVerisi fnk_GrafikOku(Grafik g, int yil)
{
    return fnk_GrafikOku(g, fnk_GrafikSql(g, yil), nullptr);
}

GrafikVerisi fnk_GrafikOku(Grafik g, const QString& sql, db::Connection* c)
{
    GrafikVerisi v;
    v.ok = satirlariOku(sql, [&](db::Dataset& q) {
        const double borc = q.fieldByName(u"TT_BorcCikan"_s)->asFloat();
        const double alacak = q.fieldByName(u"TT_AlacakGiren"_s)->asFloat();
        const double kalan = q.fieldByName(u"TT_KalanBakiye"_s)->asFloat();
        const int ay = q.fieldByName(u"HSB_Ay"_s)->asInteger();
        // `ilk` is Borc for current accounts but Alacak, the money in, for the cash kinds.
        // fnk_GrafikSeriDegeri and the column heads of fnk_GrafikTablo rely on this swap; `kalan`
        // already has its sign from the statement.
        v.aylar.push_back(
            g == Grafik::Cari ? AySatiri { ay, borc, alacak, kalan } : AySatiri { ay, alacak, borc, kalan });
    }, c);
    // Rows read before a failure are dropped, so a chart with `ok` false never carries part of a
    // year.
    if (!v.ok)
        v.aylar.clear();
    return v;
}

GrafikSorgulari fnk_GrafikSorgulari(int yil, const AnaSayfaAlanlari& a)
{
    GrafikSorgulari s;
    s.yil = yil;
    // Slot i belongs to kGrafikler[i] throughout, so that list and the array must keep the same
    // length and order. A closed chart's slot stays empty.
    for (size_t i = 0; i < s.sql.size(); ++i)
        if (fnk_GrafikAcik(kGrafikler[i], a))
            s.sql[i] = fnk_GrafikSql(kGrafikler[i], yil);
    return s;
}

std::vector<GrafikVerisi> fnk_GrafikleriOku(const GrafikSorgulari& s, db::Connection* c)
{
    // The result is sized first, so a skipped chart keeps a default entry in its place and the
    // later ones do not move up.
    std::vector<GrafikVerisi> v(s.sql.size());
    for (size_t i = 0; i < s.sql.size(); ++i)
        if (!s.sql[i].isEmpty())
            v[i] = fnk_GrafikOku(kGrafikler[i], s.sql[i], c);
    return v;
}

QString fnk_GrafikDatAdi(Grafik g)
{
    switch (g) {
    case Grafik::Cari:
        return u"data-cari-grafik.dat"_s;
    case Grafik::Kasa:
        return u"kasadurum-grafik.dat"_s;
    case Grafik::Banka:
        return u"bankadurum-grafik.dat"_s;
    case Grafik::Pos:
        return u"posdurum-grafik.dat"_s;
    }
    return {};
}

// The current account table shares its base name with its data file, while the others end in
// "-table"; both names have to stay distinct per chart, since all of them go to one folder.
QString fnk_GrafikTabloAdi(Grafik g)
{
    switch (g) {
    case Grafik::Cari:
        return u"data-cari-grafik.html"_s;
    case Grafik::Kasa:
        return u"kasadurum-table.html"_s;
    case Grafik::Banka:
        return u"bankadurum-table.html"_s;
    case Grafik::Pos:
        return u"posdurum-table.html"_s;
    }
    return {};
}

QByteArray fnk_GrafikDat(Grafik g, const std::vector<AySatiri>& aylar)
{
    const bool cari = g == Grafik::Cari;
    const QString yesil = u"\"rgba(74, 243, 86,1)\""_s;
    // The two spellings differ only in blanks and mean the same colour; a byte comparison of the
    // written files would see the difference.
    const QString kirmizi = cari ? u"\"rgba(255,11, 11,1)\""_s : u"\"rgba(255,11, 11 ,1)\""_s;
    QStringList etiket, veri1, veri2, yesiller, kirmizilar;
    // The five lists grow together, one entry per row, because a bar takes its label, value and
    // colours by the same position.
    for (const AySatiri& a : aylar) {
        etiket << u'"' + fnk_AyAdi(a.ay) + u'"';
        veri1 << grafikSayisi(fnk_GrafikSeriDegeri(g, a, 0));
        veri2 << grafikSayisi(fnk_GrafikSeriDegeri(g, a, 1));
        yesiller << yesil;
        kirmizilar << kirmizi;
    }
    // The name goes between quotes without escaping, which holds as long as fnk_GrafikSeriAdi
    // returns texts free of quotes and backslashes.
    auto seri = [&](const QString& ad, const QStringList& veri, const QStringList& zemin, const QStringList& kenar) {
        return u"{\"label\":[\""_s + ad + u"\"],\"data\":["_s + veri.join(u',') + u"],\"backgroundColor\":["_s
            + zemin.join(u',') + u"],\"borderColor\":["_s + kenar.join(u',') + u"],\"borderWidth\":1}"_s;
    };
    // The second series swaps fill and border colours, as fnk_GrafikCizimi does. For a current
    // account month with Borc 100 and Alacak 250, the first series gets 250.00 and the second
    // 100.00.
    return bomlu(u"{\"labels\":["_s + etiket.join(u',') + u"],\"datasets\":["_s
        + seri(fnk_GrafikSeriAdi(g, 0), veri1, yesiller, kirmizilar) + u','
        + seri(fnk_GrafikSeriAdi(g, 1), veri2, kirmizilar, yesiller) + u"]}"_s);
}

QByteArray fnk_GrafikTablo(Grafik g, const std::vector<AySatiri>& aylar)
{
    // The columns follow `ilk` and `ikinci` directly, not the series order: for current accounts
    // the table starts with BORC although the chart starts with ALACAKLAR.
    const bool cari = g == Grafik::Cari;
    QString o = u"<table class=\"table\"><tbody><tr class=\"tbltitle\"><td width=\"23\"></td><td>AYLAR</td>"
                "<td class=\"\">"_s
        + (cari ? u"BORC"_s : u"GİREN"_s) + u"</td><td class=\"\">"_s + (cari ? u"ALACAK"_s : u"ÇIKAN"_s)
        + u"</td><td class=\"\">KALAN</td></tr>"_s;
    for (const AySatiri& a : aylar)
        o += u"<tr> <td width=\"23\"><i class=\"fas fa-angle-double-right\"></i></td><td>"_s + fnk_AyAdi(a.ay)
            + u"</td>   <td class=\"text-right borc\">"_s + fnk_TutarFormat(a.ilk)
            + u"</td> <td class=\"text-right alacak\">"_s + fnk_TutarFormat(a.ikinci)
            + u"</td> <td class=\"text-right kalan\">"_s + fnk_TutarFormat(a.kalan) + u"</td> </tr>"_s;
    o += u"</tbody></table> "_s;
    return bomlu(o);
}

QString fnk_VeriKlasoru(const QString& dirStartPage)
{
    // A missing end separator is added, and an empty path is left alone: it then gives "data/"
    // relative to the working folder rather than a folder at the root.
    QString k = dirStartPage;
    if (!k.isEmpty() && !k.endsWith(u'/'))
        k += u'/';
    k += u"data/"_s;
    // Creates the parent folders too and does nothing when they exist. The result is not looked
    // at; a folder that could not be made shows up when a file in it fails to open.
    QDir().mkpath(k);
    return k;
}

bool fnk_DataStartYaz(const QString& dirStartPage, const BaslangicVerisi& v)
{
    return dosyaYaz(fnk_VeriKlasoru(dirStartPage) + u"data-start.dat"_s, fnk_DataStartJson(v));
}

std::vector<GrafikVerisi> fnk_GrafikDosyalariYaz(const QString& dirStartPage, int yil)
{
    // Goes through the main connection, and the charts read are returned as well, so the caller
    // can draw them without a second reading.
    const std::vector<GrafikVerisi> okunan = fnk_GrafikleriOku(fnk_GrafikSorgulari(yil), nullptr);
    for (size_t i = 0; i < okunan.size(); ++i)
        fnk_GrafikDosyasiYaz(dirStartPage, kGrafikler[i], okunan[i]);
    return okunan;
}

void fnk_GrafikDosyasiYaz(const QString& dirStartPage, Grafik g, const GrafikVerisi& v)
{
    const QString k = fnk_VeriKlasoru(dirStartPage);
    // The table is written only after the data file was replaced, and neither is touched when the
    // reading failed, so the last good pair stays in place.
    if (v.ok && dosyaYaz(k + fnk_GrafikDatAdi(g), fnk_GrafikDat(g, v.aylar)))
        dosyaYaz(k + fnk_GrafikTabloAdi(g), fnk_GrafikTablo(g, v.aylar));
}

void fnk_GrafikDosyasiSil(const QString& dirStartPage, Grafik g)
{
    const QString k = fnk_VeriKlasoru(dirStartPage);
    // Both files go together, since a table left alone would still show the chart's figures. A
    // file that does not exist only makes remove return false.
    QFile::remove(k + fnk_GrafikDatAdi(g));
    QFile::remove(k + fnk_GrafikTabloAdi(g));
}

QList<int> fnk_GrafikYillari(QDate bugun)
{
    // Newest first: for a day in 2025 the list is 2025, 2024, 2023, 2022, 2021.
    QList<int> y;
    for (int i = 0; i < 5; ++i)
        y << bugun.year() - i;
    return y;
}

QString fnk_KasaKutulariSql(int donem, QDate bugun, const AnaSayfaAlanlari& a)
{
    if (!a.kasaBanka())
        return {};
    // The conditions on the movements belong to the join, not to the WHERE: there they would drop
    // every account without a matching movement, which the LEFT JOIN is meant to keep.
    QString kosul = u"tblKBHareket.KasaBankaID=tblMAIN.KasaBankaID and tblKBHareket.SILINDI<>True"_s;
    // Period 1 is today, 2 goes back 7 days, 3 goes back 30, and any other value sets no date
    // limit. On 10 March period 2 takes 3 March up to the end of 10 March, eight calendar days.
    const int geri = donem == 1 ? 0 : donem == 2 ? 7 : donem == 3 ? 30 : -1;
    if (geri >= 0)
        // [first day, tomorrow): a payment date with a time of day still counts for its day.
        kosul += u" and (tblKBHareket.ODEMETARIHI >= "_s + tarihLiterali(bugun.addDays(-geri), false)
            + u" And tblKBHareket.ODEMETARIHI < "_s + tarihLiterali(bugun.addDays(1), false) + u") "_s;
    const QString p = AktifTabloOnEki;
    // The list is used both for the select and for the GROUP BY, so the two cannot drift apart.
    // The movement's currency is grouped as well: an account with movements in two currencies
    // gives two rows.
    const QString kolonlar = u"tblMAIN.KASABANKAID, tblMAIN.KASABANKAADI, tblMAIN.PARABIRIMID"_s;
    return u"SELECT "_s + kolonlar + u", tblKBHareket.[PARABIRIMID] as TT_PARABIRIMID, "_s
        + TFonkDB::fnk_Sum_SQL(u"tblKBHareket.Borc"_s) + u" AS TT_BORCCIKAN, "_s
        + TFonkDB::fnk_Sum_SQL(u"tblKBHareket.Alacak"_s) + u" AS TT_ALACAKGIREN, "_s
        + TFonkDB::fnk_Sum_SQL(u"tblKBHareket.Alacak-tblKBHareket.Borc"_s) + u" AS TT_KALANTUTAR FROM "_s + p
        + u"KASABANKATANIM AS tblMAIN LEFT JOIN "_s + p + u"CARIHAREKET AS tblKBHareket ON ("_s + kosul
        + u") WHERE tblMAIN.KasaBankaID>0 and tblMAIN.SILINDI<>True and tblMAIN.ESKIKASABANKA=False"_s
        + kasaTuruKosulu(u"tblMAIN.KASABANKATURU"_s, a) + u" GROUP BY "_s
        + kolonlar + u", tblKBHareket.[PARABIRIMID]"_s;
}

KasaKutulari fnk_KasaKutulariOku(int donem, QDate bugun)
{
    return fnk_KasaKutulariOku(fnk_KasaKutulariSql(donem, bugun), nullptr);
}

KasaKutulari fnk_KasaKutulariOku(const QString& sql, db::Connection* c)
{
    KasaKutulari k;
    k.ok = satirlariOku(sql, [&](db::Dataset& q) {
        // The movements' currency comes first because the sum is in it; it is empty when the join
        // found no movement, and then the account's own currency is taken.
        QString pb = q.fieldByName(u"TT_PARABIRIMID"_s)->asString();
        if (pb.isEmpty())
            pb = q.fieldByName(u"PARABIRIMID"_s)->asString();
        if (pb.isEmpty()) // an account made before accounts got the company's currency
            pb = ProgramInfo.paraBirimInfo.ParaBirimID;
        k.kutular.push_back({ q.fieldByName(u"KASABANKAID"_s)->asInteger(),
            q.fieldByName(u"KASABANKAADI"_s)->asString(), pb, q.fieldByName(u"TT_KALANTUTAR"_s)->asFloat() });
    }, c);
    // Rows read before a failure stay in `kutular`, so `ok` has to be asked before the list is
    // taken as complete.
    return k;
}

QString fnk_KasaKutusuBasligi(const KasaKutusu& k)
{
    // The name and the currency are escaped because the caption is rich text, where a "<" or "&"
    // in an account's name would be read as markup. The amount shows two decimals, and up to four
    // when it has them.
    return u"<b><font color=\"#F0F0F0\"  size=\"9\">"_s + k.ad.toHtmlEscaped()
        + u"</font></b> <font color=\"#F0F0F0\"  size=\"7\">("_s + k.paraBirimi.toHtmlEscaped()
        + u")</font><br><b><font color=\"#F0F0F0\" size=\"18\">"_s + formatFloat(u"###,###,##0.00##"_s, k.kalan)
        + u"</font></b>"_s;
}

QString fnk_BaslangicHtml(const BaslangicVerisi& v, const AnaSayfaAlanlari& a)
{
    auto e = [](const QString& s) { return s.toHtmlEscaped(); };
    // A part's heading, then its table, "none" text or the note that it could not be read.
    auto bolum = [&v](QString& o, const QString& baslik, const QString& hata, bool bos, const QString& yok,
                     const std::function<void()>& tablo) {
        o += u"<h3>"_s + baslik + u"</h3>"_s;
        // The failure is tested before emptiness: a failed part's list was cleared, so the other
        // order would tell the user there is nothing to show.
        if (v.hatalar.contains(hata))
            o += u"<p><i>Bu bölüm okunamadı.</i></p>"_s;
        else if (bos && !yok.isEmpty())
            o += u"<p>"_s + yok + u"</p>"_s;
        else
            tablo();
    };
    QString o;
    bolum(o, u"Ajanda"_s, u"ajanda_note"_s, v.ajanda.empty(), u"Bugün için kayıt yok."_s, [&] {
        o += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>TARİH</th><th>SAAT</th>"
             "<th>TÜR</th><th>KONU</th></tr>"_s;
        // Every text from the tables passes through `e`, as titles and descriptions are free text
        // and could otherwise break the table's markup.
        for (const AjandaNotu& n : v.ajanda)
            o += u"<tr><td>"_s + e(n.tarih) + u"</td><td>"_s + e(n.saat) + u"</td><td>"_s + e(n.tur_kodu)
                + u"</td><td><b>"_s + e(n.title) + u"</b><br>"_s + e(n.desc) + u"</td></tr>"_s;
        o += u"</table>"_s;
    });
    // A closed area gets no heading at all; without this test its empty list would read as "no
    // movement due".
    if (a.cari)
        bolum(o, u"Vadesi Yaklaşan Hareketler"_s, u"vadeli_ba"_s, v.vadeli.empty(), u"Vadesi yaklaşan hareket yok."_s,
            [&] {
                o += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><tr><th>TARİH</th><th>VADE</th>"
                     "<th>CARİ ÜNVAN</th><th>AÇIKLAMA</th><th align=\"right\">BORÇ</th>"
                     "<th align=\"right\">ALACAK</th></tr>"_s;
                for (const VadeliHareket& h : v.vadeli)
                    o += u"<tr><td>"_s + e(h.tarih) + u"</td><td>"_s + e(h.vade) + u"</td><td>"_s + e(h.unvan)
                        + u"</td><td>"_s + e(h.aciklama) + u"</td><td align=\"right\">"_s + e(h.borc)
                        + u"</td><td align=\"right\">"_s + e(h.alacak) + u"</td></tr>"_s;
                o += u"</table>"_s;
            });
    // The empty "none" text makes `bolum` draw the table even without rows, so only its head row
    // is seen.
    if (a.kasaBanka())
        bolum(o, u"Kasa Banka Bakiyeleri"_s, u"bakiye_durum"_s, v.bakiye.empty(), {}, [&] {
            o += u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><tr>"
                 "<th>PARA BİRİMİ</th><th>ÖDEME</th><th align=\"right\">BORÇ</th><th align=\"right\">ALACAK</th>"
                 "<th align=\"right\">KALAN</th></tr>"_s;
            // The position in the array is the payment code, so the order must follow odemeKodu;
            // position 0 is just a filler.
            static const QString odemeAdi[] = { u"-"_s, u"KASA"_s, u"BANKA"_s, u"POS"_s };
            for (const BakiyeDurum& b : v.bakiye) {
                // Text that is not a number gives 0, which falls outside 1..3, so such a code is
                // shown as it was read and never used as an index.
                const int kod = b.odemekodu.toInt();
                o += u"<tr><td>"_s + e(b.parabirimid) + u"</td><td>"_s
                    + (kod >= 1 && kod <= 3 ? odemeAdi[kod] : e(b.odemekodu)) + u"</td><td align=\"right\">"_s
                    + e(b.borc) + u"</td><td align=\"right\">"_s + e(b.alacak) + u"</td><td align=\"right\">"_s
                    + e(b.kalan) + u"</td></tr>"_s;
            }
            o += u"</table>"_s;
        });
    return o;
}

} // namespace anasayfa
