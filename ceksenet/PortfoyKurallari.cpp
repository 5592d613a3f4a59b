// The portfolios' rules: see PortfoyKurallari.h.
#include "ceksenet/PortfoyKurallari.h"

#include "cari/CariEkstreKurallari.h"
#include "cari/CariHareketKurallari.h"
#include "ceksenet/SenetNumarasi.h"
#include "core/ProgramState.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/data/TekIslem.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "platform/db/Dataset.h"

using namespace Qt::Literals::StringLiterals;

using veriseti::alanEkle;
using veriseti::kCrLf;

// The initialisers are positional, so a field added or moved in TPortfoyTuru must be added or
// moved at the same place here and in fnk_CekPortfoyu; two neighbouring strings swapped would
// still compile.
const TPortfoyTuru& fnk_SenetPortfoyu()
{
    static const TPortfoyTuru t { hareket::tur::Senet, u"frmSenetIslem"_s, u"Senet İşlemleri"_s,
        u"SENET BAKİYESİ"_s, u"BORÇ SENETLERİ"_s, u"SENET_BORC"_s, u"ALACAK SENETLERİ"_s, u"SENET_ALACAK"_s,
        u" YENİ SENET "_s, u"SENET EKLE"_s, true,
        { { u"1. Senet Hareket Raporu"_s, u"ceksenet\\senethareket-1.fr3"_s },
            { u"2. Senet Hareket Raporu"_s, u"ceksenet\\senethareket-2.fr3"_s } },
        u"sntisl_cariBakiye"_s, u"sntisl_carikart"_s, u"sntisl_senethareket"_s };
    return t;
}

const TPortfoyTuru& fnk_CekPortfoyu()
{
    // The false is `taksitli`: menuleriKur then adds neither of the two instalment items.
    static const TPortfoyTuru t { hareket::tur::Cek, u"frmCekIslem"_s, u"Cek İşlemleri"_s, u"ÇEK BAKİYESİ"_s,
        u"VERİLEN ÇEK (B)"_s, u"CEK_BORC"_s, u"ALINAN ÇEK (A)"_s, u"CEK_ALACAK"_s, u" YENİ ÇEK "_s,
        u"ÇEK  EKLE"_s, false,
        { { u"1. Çek Hareket Raporu"_s, u"ceksenet\\cekhareket-1.fr3"_s },
            { u"2. Çek Hareket Raporu"_s, u"ceksenet\\cekhareket-2.fr3"_s } },
        u"cekisl_cariBakiye"_s, u"cekisl_carikart"_s, u"cekisl_cekhareket"_s };
    return t;
}

QList<std::pair<QString, int>> fnk_PortfoyOdemeSekilleri()
{
    return { { u"Tümü"_s, -1 }, { u"ÖDENMEDİ"_s, 0 }, { u"KASA - PEŞİN"_s, 1 }, { u"BANKA"_s, 2 },
        { u"KREDİ KARTI (POS)"_s, 3 }, { u"VİRMAN - CİRO"_s, 10 } };
}

void fnk_PortfoyHareketAlanlariKur(db::RowSet& r)
{
    using T = db::FieldType;
    // Filled by the subselect of fnk_PortfoySorgusu, whose AS alias must be this name. The width
    // leaves room for the prefix: "CİRO: " is 6 characters and UNVAN up to 225, 231 in all.
    alanEkle(r, u"sum_CIRO_UNVAN"_s, T::String, 260, 1);
    alanEkle(r, u"CARIHAREKETID"_s, T::AutoInc);
    veriseti::alanlar(r, T::Integer, 0, { u"CARIID", u"KASABANKAID", u"HAREKETTURKODU", u"ISLEMKODU", u"ODEMEKODU" });
    alanEkle(r, u"KASABANKAADI"_s, T::String, 70);
    alanEkle(r, u"TARIH"_s, T::DateTime);
    alanEkle(r, u"ACIKLAMA"_s, T::String, 225);
    veriseti::alanlar(r, T::Float, 0, { u"BORC", u"ALACAK" });
    alanEkle(r, u"VADETARIHI"_s, T::DateTime);
    alanEkle(r, u"EVRAKNO"_s, T::String, 70);
    alanEkle(r, u"TUTAR"_s, T::Float);
    alanEkle(r, u"VADEUYARIVER"_s, T::Boolean);
    alanEkle(r, u"GUNONCEUYAR"_s, T::Integer);
    veriseti::alanlar(r, T::String, 50, { u"OZELKOD1", u"OZELKOD2", u"OZELKOD3" });
    veriseti::alanlar(r, T::String, 225, { u"EKACIKLAMA1", u"EKACIKLAMA2" });
    alanEkle(r, u"SAAT"_s, T::DateTime);
    alanEkle(r, u"PARABIRIMID"_s, T::String, 20);
    alanEkle(r, u"REF_NO"_s, T::String, 100);
    veriseti::alanlar(r, T::Integer, 0, { u"STOKID", u"DEPOID" });
    alanEkle(r, u"ODEMETARIHI"_s, T::DateTime);
    alanEkle(r, u"SILINDI"_s, T::Boolean);
    alanEkle(r, u"SILINDI_TARIHSAAT"_s, T::DateTime);
    alanEkle(r, u"SILINDI_USERID"_s, T::Integer);
    alanEkle(r, u"UNVAN"_s, T::String, 225);
    alanEkle(r, u"BAGLI_CARIHAREKETID"_s, T::Integer);
    alanEkle(r, u"HAREKETTURKODUTXT"_s, T::String, 50);
    alanEkle(r, u"BAGLI_ODENENFATURAID"_s, T::Integer);
    veriseti::alanlar(r, T::String, 225, { u"CS_KESIDEYERI", u"CS_BANKABILGISI", u"CS_KEFILADI", u"CS_KEFILADRESI" });
    veriseti::alanlar(
        r, T::Integer, 0, { u"CS_KIMEAITKODU", u"CS_EVRAKDURUMKODU", u"TAKSITTAKIPID", u"CIROANAHAREKETID" });
}

TSorgu fnk_PortfoySorgusu(const QString& kolonListesi, const TEkstreArama& a)
{
    // The "+" joins texts NULL-propagating: no counter row, no "CİRO: " either. The account's
    // index serves the rows, the counter rows' own index the title.
    const QString ciro = u"\"CİRO: \"+(select TOP 1 UNVAN FROM "_s + AktifTabloOnEki
        + u"CARIHAREKET tblCIRO WHERE tblCIRO.CIROANAHAREKETID=tblMAIN.CARIHAREKETID AND tblCIRO.SILINDI=#False"_s
        + u")  AS sum_CIRO_UNVAN, "_s + kCrLf;
    // The subselect text ends in a comma and a line break, so `kolonListesi` may not be empty. It
    // refers to the outer row as tblMAIN, the alias fnk_PortfoyAc also puts on its column list.
    return fnk_EkstreSorgusu(ciro + kolonListesi, a);
}

bool fnk_PortfoyAc(db::Dataset& d, const TEkstreArama& a)
{
    // The column list comes from the fields declared on `d`, so fnk_PortfoyHareketAlanlariKur has
    // to run before the first open.
    return veriseti::ac(d, fnk_PortfoySorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a));
}

QString fnk_PortfoyOdemeYeri(int odemeKodu, const QString& ciroUnvan, const QString& kasaBankaAdi)
{
    return odemeKodu == hareket::odeme::Virman ? ciroUnvan : kasaBankaAdi;
}

bool fnk_PortfoyKayitOncesi(db::RowSet& har, const TEkstreKarti& kart)
{
    // Tested before the first write, which is what keeps the row unchanged when there is no card.
    if (kart.cariId <= 0)
        return false;
    const auto f = [&](const QString& ad) { return har.fieldByName(ad); };
    f(u"UNVAN"_s)->setValue(kart.unvan);
    // Both amounts go through fnk_Kurus before the side is chosen, so the comparison and the
    // stored TUTAR use the same figure.
    const double borc = fnk_Kurus(f(u"BORC"_s)->asFloat());
    const double alacak = fnk_Kurus(f(u"ALACAK"_s)->asFloat());
    // BORC wins when both sides are filled: BORC 250 and ALACAK 100 give side 0, ALACAK 0, TUTAR
    // 250. BORC 0 and ALACAK 100 give side 1 and TUTAR 100. Two zeros end on side 1 with TUTAR 0.
    if (borc <= 0) {
        f(u"ISLEMKODU"_s)->setValue(hareket::islem::Alacak);
        f(u"BORC"_s)->setValue(0.0);
        f(u"ALACAK"_s)->setValue(alacak);
        f(u"TUTAR"_s)->setValue(alacak);
    } else {
        f(u"ISLEMKODU"_s)->setValue(hareket::islem::Borc);
        f(u"BORC"_s)->setValue(borc);
        f(u"ALACAK"_s)->setValue(0.0);
        f(u"TUTAR"_s)->setValue(borc);
    }
    // Comes after ISLEMKODU is set, because a note's number is checked among the live notes of its
    // side.
    if (f(u"EVRAKNO"_s)->asString().trimmed().isEmpty())
        f(u"EVRAKNO"_s)->setValue(fnk_SenetSatiriNoAl(har, u"CariHareketEvrakNo"_s));
    else if (const QString hata = fnk_SenetSatiriNoHatasi(har); !hata.isEmpty()) {
        Dialogs::message(hata);
        // The title, side and amounts written above stay in the row being edited; only the post is
        // refused.
        return false;
    }
    fnk_RefNoVer(har);
    return true;
}

QString fnk_TaksitListesiReddi(int taksitTakipId)
{
    return taksitTakipId < 1 ? u"Bu Tek düzenlenmiş bir senet. Lütfen Taksit edilmiş bir senet seçin"_s : QString();
}

int fnk_PortfoySatiriKaydet(db::RowSet& har)
{
    // 0 keeps this case apart from a failure, and btnKaydetClick shows no success message when
    // nothing was being edited.
    if (!har.active() || har.state() == db::RowSet::State::Browse)
        return 0;
    return fnk_SatirTekIslemde(har, [&har] {
        // The post comes first: its beforePost hook may fill or refuse the number, and the UPDATE
        // below must copy the final one.
        if (!har.post())
            return false;
        // Only state 10 has a counter row to renumber; for another state the post alone decides
        // the result.
        if (har.fieldByName(u"ODEMEKODU"_s)->asInteger() != 10)
            return true;
        return TFonkDB::fnk_ExecSQLf(u"UPDATE "_s + AktifTabloOnEki
                   + u"CARIHAREKET SET EVRAKNO=? WHERE CIROANAHAREKETID=? AND SILINDI=False"_s,
            { har.fieldByName(u"EVRAKNO"_s)->value(), har.fieldByName(u"CARIHAREKETID"_s)->asInteger() })
            .ok;
    })
        ? 1
        : -1;
}
