// The retail payment dialog: see PerkOdemeYapU.h.
#include "belge/perakende/PerkOdemeYapU.h"

#include "belge/fatura/FaturaOdemeKurallari.h"
#include "belge/perakende/PerakendeGiris.h"
#include "belge/perakende/PerkOdemeKurallari.h"
#include "cari/kasa/KasaOdemeKurallari.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/ModalGoster.h"

#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

TfrmPerkOdemeYap& frmPerkOdemeYap()
{
    // Built at the first call, when the application object already exists, and not deleted, so no
    // widget is destroyed during static teardown. Each payment reuses the same window, so the
    // callers below must leave no pending row behind.
    static TfrmPerkOdemeYap* instance = new TfrmPerkOdemeYap;
    return *instance;
}

// The inherited style sheet addresses its window by object name, so the selector is rewritten to
// this dialog's name or those rules would not match. The touch sizes are appended after it,
// because of two rules equally specific the later one wins.
TfrmPerkOdemeYap::TfrmPerkOdemeYap(QWidget* parent)
    : TfrmFaturaODE({ u"frmPerkOdemeYap"_s, u"Satış Ödemesi"_s, kPerakendeOdemesiEki,
                        u"Ödeme Yapılacak Bir Belge Bulunamadı!"_s, true },
        parent)
{
    // Worked by finger at the counter: large type and buttons.
    setStyleSheet(styleSheet().replace(u"#TfrmFaturaODE"_s, u"#frmPerkOdemeYap"_s)
        + u"\nQWidget { font-size: 12pt; }\n#lblBaslik { font-size: 14pt; }\n"
          "QLineEdit, QComboBox, QTimeEdit { min-height: 34px; }\n"
          "#edtTutar { font-size: 18pt; font-weight: 600; min-height: 44px; }\n"
          "QToolButton#btnEvrakNo { min-width: 40px; min-height: 34px; }\n"
          "QPushButton { min-height: 52px; min-width: 150px; font-size: 14pt; font-weight: 600; }\n"
          "QTabBar::tab { min-height: 34px; padding: 0 14px; }"_s);
    resize(760, 560);
}

int TfrmPerkOdemeYap::fnk_SatisOdeme(int vPerkSatisID, int vOdemeKodu, int vOdemeHareketID, tfFormAcIT vFormAcIT)
{
    // The amount proposed is what the sale's lines come to now, not what a timer last wrote.
    if (!fnk_PerkToplamlariHesapla(vPerkSatisID))
        return 0;
    // The window is shown only when preparation succeeded; a refusal falls through to the same
    // clean-up and result.
    if (fnk_Hazirla(vPerkSatisID, vOdemeHareketID, vFormAcIT, vOdemeKodu))
        fnk_ModalGoster<TfrmFaturaODE>(*this, pencereGoster);
    // Drops whatever was typed but not saved, so the shared instance does not carry a half-edited
    // row into the next payment.
    adoOdeme.cancel();
    return kaydedilen();
}

int TfrmPerkOdemeYap::fnk_SatisDUZELT(int vOdemeHareketID)
{
    // The sale is looked up from the payment itself, so the caller needs only the payment's id. A
    // deleted or unknown payment, like a failed query, ends with 0 and no window.
    const SqlSonuc r = TFonkDB::fnk_ExecSQLf(u"SELECT BAGLI_ODENENFATURAID FROM "_s + AktifTabloOnEki
            + u"CARIHAREKET WHERE CARIHAREKETID=? AND SILINDI<>True"_s,
        { vOdemeHareketID });
    if (!r.ok || r.isEmpty())
        return 0;
    const int satis = r.value(0, u"BAGLI_ODENENFATURAID"_s).toInt();
    if (fnk_Hazirla(satis, vOdemeHareketID, faitDuzelt))
        fnk_ModalGoster<TfrmFaturaODE>(*this, pencereGoster);
    // As after a new payment: an edit left unsaved is discarded before the result is read.
    adoOdeme.cancel();
    return kaydedilen();
}

void fnk_PerkOdemeYapKaydet(TEkranKaydi&)
{
    // The point of sale's rights govern its payments.
    const auto izinli = [] { return EkranKaydi().frmPerkSatis.izinli(0); };
    TPerakendeGirisleri& g = PerakendeGirisleri();
    // The right is tested at each call, not when the entry is registered, and the dialog is first
    // built by a call that passes it. A refusal gives 0, the same answer as leaving without
    // saving.
    g.fnk_SatisOdeme = [izinli](int satis, int kod, int hareket, tfFormAcIT mod) {
        return izinli() ? frmPerkOdemeYap().fnk_SatisOdeme(satis, kod, hareket, mod) : 0;
    };
    g.fnk_SatisDUZELT = [izinli](int hareket) { return izinli() ? frmPerkOdemeYap().fnk_SatisDUZELT(hareket) : 0; };
    // A quick collection writes a row of its box's area: refused as that area's screens are.
    g.fnk_HizliTahsilat = [izinli](int satis, int kod, const TPerkAyarlari& ayarlar) {
        if (!izinli())
            return TPerkTahsilatSonucu {};
        // A second check, by payment way, after the point of sale's own right: the error text is
        // empty when the way is allowed, otherwise it is shown and nothing is written.
        if (const QString yetki = fnk_OdemeSekliYetkiHatasi(kod); !yetki.isEmpty()) {
            Dialogs::message(yetki);
            return TPerkTahsilatSonucu {};
        }
        return fnk_PerkHizliTahsilat(satis, kod, ayarlar);
    };
}
