// The personnel picker: see PersSECu.h.
#include "personel/PersSECu.h"

#include "core/ui/EkranKaydi.h"
#include "personel/PersKartKurallari.h"
#include "personel/PersonelGiris.h"

#include <QCheckBox>

using namespace Qt::Literals::StringLiterals;

namespace {
// Stays null until frmPersSEC1 is first called.
TfrmPersSEC1* g_frmPersSEC1 = nullptr;

// Gathers everything that sets the personnel picker apart from the account picker; the base class
// receives it complete, in its constructor.
TCariSeciciTuru personelSecici()
{
    TCariSeciciTuru t;
    t.baslik = u"Personel Seç"_s;
    t.kartTuru = 1;
    t.grupTuru = QString::fromUtf16(kPersonelGrupTuru);
    t.sikKullanilan = u"Sık Kullanılan Personel Hesapları Listele"_s;
    t.eskiCari = u"Eski olarak işeretlenmiş Personelleri göster"_s;
    t.kartEkle = u" PERSONEL EKLE "_s;
    t.kartDuzelt = u" PERSONEL DÜZELT "_s;
    t.kasiyerKutusu = true;
    t.paraBirimleri = true;
    // The entry is looked up at the moment of the call, not copied here, so a card window
    // registered later, or one replaced by a test, is still the one opened.
    t.kartAc = [](int id, tfFormAcIT mod) { return PersonelGirisleri().fnk_PersKartShowForm(id, mod); };
    // The personnel card belongs to the personnel list's menu item.
    t.kartGorunur = [] { return EkranKaydi().frmPersonelListe.gorunur(); };
    t.kartIzinli = [](int, tfFormAcIT) { return EkranKaydi().frmPersonelListe.izinli(); };
    t.rakamKodu = 801; // the personnel balances
    return t;
}
} // namespace

TfrmPersSEC1& frmPersSEC1()
{
    if (!g_frmPersSEC1)
        g_frmPersSEC1 = new TfrmPersSEC1;
    return *g_frmPersSEC1;
}

// Stores a function only; the picker window is built when that function is first called. The
// registry argument is not needed, as the entry lives in PersonelSecGirisleri.
void fnk_PersSECKaydet(TEkranKaydi&)
{
    PersonelSecGirisleri().fnk_PersSEC = [](const QString& vTitle, bool vSadeceKasiyerModu, bool vSecimAcik) {
        TfrmPersSEC1& s = frmPersSEC1();
        s.fnk_PersSEC(vTitle, vSadeceKasiyerModu, vSecimAcik);
        return s.fnk_Secim();
    };
}

TfrmPersSEC1::TfrmPersSEC1(QWidget* parent)
    : TfrmCariSEC1(personelSecici(), parent)
{
    setObjectName(u"frmPersSEC1"_s);
    // Wide enough for every balance column and the currency beside the names.
    resize(qMax(width(), 1180), height());
}

void TfrmPersSEC1::fnk_PersSEC(const QString& vTitle, bool vSadeceKasiyerModu, bool vSecimAcik)
{
    // Set before fnk_CariSEC, which shows the picker modally; afterwards it would come too late
    // for the user's search.
    kasiyerKutusu()->setChecked(vSadeceKasiyerModu);
    fnk_CariSEC(vTitle, vSecimAcik);
}

TPersonelSecimi TfrmPersSEC1::fnk_Secim() const
{
    TPersonelSecimi p;
    p.secimOK = cbSecimOK->isChecked();
    // Without a confirmed choice the callers get an empty result, whatever is ticked.
    if (!p.secimOK)
        return p;
    for (int r = 0; r < FDMemCari.recordCount(); ++r)
        p.FDMemCari.append({ FDMemCari.valueAt(r, FDMemCari.fieldIndex(u"CARIID"_s)).toInt(),
            FDMemCari.valueAt(r, FDMemCari.fieldIndex(u"UNVAN"_s)).toString() });
    // With cards 7 and 9 ticked, cokluSecim is true and cariId is 7. With nothing ticked, the list
    // stays empty, cokluSecim is false and the current row supplies the person.
    p.cokluSecim = p.FDMemCari.size() > 1;
    if (!p.FDMemCari.isEmpty()) {
        p.cariId = p.FDMemCari.first().CARIID;
        p.unvan = p.FDMemCari.first().UNVAN;
    } else {
        p.cariId = adoCariSEC.fieldByName(u"CARIID"_s)->asInteger();
        p.unvan = adoCariSEC.fieldByName(u"UNVAN"_s)->asString();
    }
    return p;
}
