// The retail lists' rules: see PerkListeKurallari.h.
#include "belge/perakende/PerkListeKurallari.h"

#include "belge/perakende/KasiyerGiris.h"

#include "belge/fatura/FaturaSil.h"
#include "belge/fatura/FaturaToplamlari.h"
#include "cari/HareketEditorleri.h"
#include "cari/PersonelSecGiris.h"
#include "core/Tutar.h"
#include "core/data/FonkDB.h"
#include "core/posting/HareketTuru.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "platform/db/Dataset.h"

#include <QComboBox>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;

// ---- the sale list

void fnk_PerkSatisListeAlanlariKur(db::RowSet& r)
{
    // The calculation handler below reads CALC_NETTUTAR and CALC_ODENENTUTAR without declaring
    // them, so the invoice list's columns have to be in place before a row is calculated.
    fnk_FaturaListeAlanlariKur(r);
    r.addField(u"HSB_KALANODEME"_s, db::FieldType::Float, 0, db::FieldKind::Calculated);
    r.addField(u"HSB_FAZLAODEME"_s, db::FieldType::Float, 0, db::FieldKind::Calculated);
    r.onCalcFields = [](db::RowSet& x) {
        const double net = x.fieldByName(u"CALC_NETTUTAR"_s)->asFloat();
        const double odenen = x.fieldByName(u"CALC_ODENENTUTAR"_s)->asFloat();
        // Kept signed: a net of 100 with 120 paid gives -20 here, and only a positive remainder
        // turns the row red.
        x.fieldByName(u"HSB_KALANODEME"_s)->setValue(net - odenen);
        const double fazla = fnk_FazlaOdemeTutari(odenen, net);
        // A null rather than 0 leaves the cell blank on the rows that are not overpaid.
        x.fieldByName(u"HSB_FAZLAODEME"_s)->setValue(fazla > 0 ? QVariant(fazla) : QVariant());
    };
}

QString fnk_PerkIslemTuru(const QVariant& islemKodu)
{
    // Tested before toInt(), which turns a null or empty code into 0 and would label the row a
    // sale.
    if (islemKodu.isNull() || islemKodu.toString().isEmpty())
        return {};
    return islemKodu.toInt() == 0 ? u"SATIŞ"_s : u"İADE"_s;
}

bool fnk_PerkKalanOdemeVar(const QVariant& kalanOdeme)
{
    // Rounded before the comparison, so the tiny positive rest a subtraction of doubles can leave
    // does not colour a settled row. An empty value converts to 0 and stays uncoloured.
    return fnk_Kurus(kalanOdeme.toDouble()) > 0;
}

TBelgeListeSorgu fnk_PerkSatisListeSorgusu(const QString& kolonListesi, const TBelgeListeArama& a)
{
    TBelgeListeArama satislar = a;
    // Set on a copy, so whatever operation or group the caller's search holds is overridden here
    // and its own struct stays as it was.
    satislar.islemKodu = 0;
    satislar.grupId = 0;
    return fnk_BelgeListeSorgusu(kolonListesi, u"FaturaBASLIK"_s, u"FATURAID"_s,
        u"and tblMAIN.HareketTurKodu="_s + QString::number(hareket::tur::PerakendeSatis) + u"  "_s,
        fnk_FaturaAramaAlanlari(), satislar);
}

bool fnk_PerkSatisListeAc(db::Dataset& d, const TBelgeListeArama& a, TBelgeListeSorgu* sorgu)
{
    // The select list is generated from the columns declared on `d`, so
    // fnk_PerkSatisListeAlanlariKur has to run on it first.
    const TBelgeListeSorgu q = fnk_PerkSatisListeSorgusu(fnk_SQLAlanListesi(d, u"tblMAIN"_s), a);
    // Handed out before the opening, so the caller has the statement even when opening it fails.
    if (sorgu)
        *sorgu = q;
    return veriseti::ac(d, q);
}

QString fnk_PerkSatisListeSablonu()
{
    return u"perksatis/psatis-listesi1.fr3"_s;
}

bool fnk_PerkSatisSIL(int vFaturaID)
{
    // Despatch notes are never billed into a retail sale: nothing goes back to them.
    return fnk_BelgeBasligiSil(
        vFaturaID, hareket::tur::PerakendeSatis, {}, u"Satış silinemedi; hiçbir kayıt değiştirilmedi."_s);
}

bool fnk_PerkSatisListedenSil(int vFaturaID, int satirCariId)
{
    if (vFaturaID <= 0)
        return false;
    // Asked only once the id is known to be usable; 0 means no cashier was given and ends the
    // deletion without a further message here.
    const int kasiyer = fnk_KasiyerIste();
    if (kasiyer == 0)
        return false;
    // Ownership is settled before the confirmation, so a cashier is not asked to confirm the
    // deletion of somebody else's sale.
    if (kasiyer != satirCariId) {
        Dialogs::message(u"Bu kaydı silme yetkiniz bulunmuyor"_s);
        return false;
    }
    if (Dialogs::fnk_MesajKutusu(u"KAYDI SİLMEK istediğinize emin misiniz?"_s, DlgType::Confirmation,
            { u"Evet"_s, u"Hayır"_s })
        == Dialogs::mrNo)
        return false;
    return fnk_PerkSatisSIL(vFaturaID);
}

// ---- the line list

QStringList fnk_PerkSatisHareketIslemTurleri()
{
    return { u"TÜM KAYITLAR"_s, u"SATIŞLAR (ÇIKIŞ)"_s, u"İADELER (GİRİŞ)"_s };
}

TSorgu fnk_PerkSatisHareketKosulu(const TTopluStokArama& a)
{
    // Opening the list uses this same condition, so a change to the retail kind or the search
    // applies to both.
    return fnk_BelgeKalemListeKosulu(a, hareket::tur::PerakendeKalem);
}

bool fnk_PerkSatisHareketAc(db::Dataset& d, const TTopluStokArama& a)
{
    return fnk_TopluStokHareketAc(d, a, fnk_PerkSatisHareketKosulu(a), THareketBasligi::Fatura);
}

bool fnk_SecilenPersonelleriEkle(QComboBox* kodlar, QListWidget* adlar)
{
    const TPersonelSecimi p = PersonelSecGirisleri().fnk_PersSEC(QString(), true, true);
    if (!p.secimOK)
        return false;
    // Ticked cards take precedence; the card under the cursor counts only when none is ticked.
    if (!p.FDMemCari.isEmpty()) {
        for (const TPersonelSecimSatiri& s : p.FDMemCari) {
            // Id and title are added as a pair, so that an index means the same cashier in both
            // boxes; anything that removes or sorts entries has to treat both alike.
            kodlar->addItem(QString::number(s.CARIID));
            adlar->addItem(s.UNVAN);
        }
    } else if (p.cariId > 0) {
        kodlar->addItem(QString::number(p.cariId));
        adlar->addItem(p.unvan);
        kodlar->setCurrentIndex(kodlar->count() - 1);
        adlar->setCurrentRow(adlar->count() - 1);
    }
    return true;
}
