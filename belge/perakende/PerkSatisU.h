#pragma once
// The point-of-sale window "Perakende  » Hızlı Satış": a sale rung up by barcode, favourite tile or
// the line editor, paid by the quick keys or the payment dialog, held in a further window, reopened
// from the previous sales or turned into an invoice. Several windows live side by side, each with
// its own sale; the first is named "frmPerkSatis", every further one "PerkSatis1" + the counter.
// The rules are in PerkSatisKurallari.h; this window wires the controls to them.
//
// Invariants: a window's totals are the stored sale's (recomputed at once before an amount due is
// taken); the payment buttons are on only for a stored sale with lines; the windows are kept for
// the run ("KAPAT" only takes the page away) and leave the open-form registry when they close.
#include "belge/fatura/FaturaToplamlari.h"
#include "belge/perakende/PerkAyarlari.h"
#include "cari/CariSEC1U.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
struct TEkranKaydi;
struct TPerkTahsilatSonucu;

namespace Ui {
class TfrmPerkSatis;
}

class TfrmPerkSatis : public QWidget {
    Q_OBJECT
public:
    TfrmPerkSatis(const QString& ad, const QString& baslik, QWidget* parent = nullptr);
    ~TfrmPerkSatis() override;

    db::Dataset adoBaslik; // the sale's header
    db::Dataset adoKalemler; // its live lines
    db::Dataset adoOncekiSatislar; // the cashier's previous sales
    db::Dataset adoOdemeler; // the sale's payments
    TFaturaToplamlari toplamlar; // as last refreshed
    TPerkAyarlari ayarlar; // the cashier's settings as the page shows them

    // The account picker of "Cari Karta Aktar"; tests replace it.
    std::function<std::optional<TCariSecimi>()> cariSec;

    // A new sale of the logged-in cashier (the login first when none); the argument is not read.
    int fnk_YeniSatis(int xPerkCariId);
    // Reopens a stored sale of the logged-in cashier and shows the page.
    int fnk_SatisDuzelt(int vPerkSatisID);

    // ---- actions (the buttons, keys and menus call them)
    void fnk_BarkodOku(const QString& barkod); // Enter in the barcode box
    void fnk_FavoriTikla(int stokId);
    void btnKaydetClick();
    void btnYeniSatisClick();
    void fnk_Tahsilat(int odemeKodu); // "NAKİT TAHSİLAT" 1, "POS TAHSİLAT" 3
    void btnUrunEkleClick();
    void btnKalemSilClick(int row);
    void btnKalemDuzeltClick(int row);
    void btnIskontoClick(int row);
    void fnk_BeklemeyeAl(); // "Satışı Beklemeye Al ve Yeni Satış Oluştur"
    void fnk_CariKartaAktar();
    void btnOncekiSatislarClick();
    void btnOncekiDuzeltClick(int row);
    void fnk_OdemeleriYenile();
    void btnOdemeYapClick();
    void btnOdemeDuzeltClick(int row);
    void btnOdemeSilClick(int row);
    void btnAyarKaydetClick();
    void btnKapatClick();
    void btnOturumKapatClick();
    void fnk_FavorileriYukle(); // "Listeyi Yenile"
    void fnk_Yazdir(int menuSirasi);

    // The deferred refreshes, run at once by tests and by the payment buttons.
    void fnk_ToplamlariYenile(); // the 500 ms totals refresh
    void fnk_ButonlariYenile(); // the 100 ms button refresh
    QTimer* tmrToplam = nullptr;
    QTimer* tmrButon = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gridleriKur();
    void baglantilariKur();
    bool kasiyerVar(); // asks for the login when nobody is logged in
    void baslikGoster();
    void toplamlariGoster();
    void kalemleriYukle(int hareketId = 0);
    void ayarSayfasiniYukle();
    void depolariYukle();
    void bekleyeniKaydet(); // the pending edits of a stored sale stored
    void kalemEklendi(int hareketId); // after a scan or a tile (0: nothing added)
    // After a line was deleted, changed or discounted: the totals at once, and a word when the
    // sale is now paid more than its total (other than `oncekiFazla`, the over-payment before).
    void duzeltmeSonrasi(int hareketId, const QString& oncekiFazla);
    QString fazlaOdeme() const; // the stored sale's over-payment text, empty when none
    void toplamiBaslat();
    void tahsilatSonucu(const TPerkTahsilatSonucu& s);
    bool kalemSatirinaGit(int row);
    int satisId() const;

    std::unique_ptr<Ui::TfrmPerkSatis> ui;
    int m_kasiyerId = 0;
    bool m_gosterildi = false;
};

// The windows: the one created last (menu 601 and the router use it; the first is made under the
// form's own name "frmPerkSatis" when none exists), a further one named by the counter (captioned
// "Perakende Satış " + n when opened from the retail sale list) shown as a page and registered in
// the open-form registry, and a window by name.
TfrmPerkSatis& frmPerkSatis();
TfrmPerkSatis* fnk_YeniPerkSatisPenceresi(bool listedenAcildi);
TfrmPerkSatis* fnk_PerkSatisPenceresiBul(const QString& ad);

// Fills the registry entry of menu 601, the movement router's kind-7 editor and the further sale
// window of the retail entries.
void fnk_PerkSatisKaydet(TEkranKaydi& k);
