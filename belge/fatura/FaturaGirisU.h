#pragma once
// The invoice entry form: a main-window tab on which sales, purchase and return invoices are
// created and edited. The header pages on top, the toolbar and the barcode panel, the line grid
// and the totals, summaries and links below. It only wires controls to the rules of
// FaturaBaslikKurallari.h, FaturaKalemKurallari.h, FaturaToplamlari.h, FaturaYazdir.h and the
// replaceable e-document and serial-number calls; every command is a public method, so tests run
// them at once.
//
// Invariants: the constructor builds widgets only. One invoice at a time; opening another one, or
// closing the tab, first runs a pending totals recomputation, and so does every action that reads
// the stored totals (print, payment, e-document, kind change). Every stored line, grid edits
// included, restarts the 500 ms totals timer. A locked e-document leaves only "  KAPAT  " working.
#include "belge/BelgeGirisFormu.h"

#include <QHash>
#include <QList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QMenu;
struct TEkranKaydi;
struct TFaturaBaslikKontrolu;
struct TFaturaToplamlari;
namespace Ui {
class TfrmFaturaGiris;
}
namespace ui {
class ColumnEditor;
class FieldBinder;
} // namespace ui
class TFaturaKalemDelegesi;
class TStokAramaEditoru;
class TBirimEditoru;

class TfrmFaturaGiris : public TBelgeGirisFormu {
    Q_OBJECT
public:
    explicit TfrmFaturaGiris(QWidget* parent = nullptr);
    ~TfrmFaturaGiris() override;

    db::Dataset adoFaturaBaslik; // the open invoice's header
    db::MemDataset tblToplamlar; // the totals dataset, one row
    db::Dataset adoOdemeler; // the payments of the invoice
    db::Dataset tblIrsaliyeler; // the despatch notes billed into it
    db::Dataset tblSiparisler; // the orders its lines came from
    db::Dataset adoOncekiFaturalar; // "Önceki Faturalar"
    db::Dataset adoEkVergiler; // "Diğer Vergiler": the focused line's live additional taxes

    // Opens a new invoice of ft_IslemKodu / ft_IadeFaturasi for account ft_CariID.
    int fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);
    // Opens invoice ft_FaturaID; an id that is no live invoice says "Düzeltmeye Uygun Fatura
    // Bulunamadı" and closes the tab.
    int fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);
    // The public totals rule of any header (the posting core's hook and the lists use it too).
    void fnk_upd_faturaBakiye(int vFaturaID);

    int faturaId() const; // 0 while the header is not stored
    bool kilitli() const { return m_kilitli; } // the e-document lock is applied

    // Commands, public so that tests run them at once.
    void btnKaydetClick() override; // "KAYDET" of the header page and of the toolbar
    void mnCariKartSecClick();
    void mnCariEkleClick();
    void mnCariDuzeltClick();
    void mnYeniFaturaClick(int islemKodu, bool iade); // "YENİ FATURA"
    void mnDonusturClick(int islemKodu, bool iade); // "DÖNÜŞTÜR"
    void btnYeniKalemClick() override;
    void btnDegistirClick() override;
    void btnKayitSilClick() override;
    void fnk_BarkodEkle(const QString& barkod) override;
    void mnYazdirClick(int menuSirasi);
    void btnOdemeYapClick(); // "ÖDEME YAP" of the header panel and of "Ödeme Listesi"
    void odemeDuzelt(int row); // the payment list's "DÜZELT": the payment dialog on the row
    void odemeSil(int row); // the payment list's "SİL": the router's delete
    void btnKalemGosterClick(int row); // the item column's first button
    void btnSeriNoEkleClick(int row);
    void btnIskontoTutarClick(int row); // the button of "İSK1 %"
    void btnOncekiAcClick(); // "AÇ"
    void btnPersonelSecClick();
    void btnPersonelTemizleClick();
    void btnEDonusumClick(); // "E-DÖNÜŞÜM İŞLEMLERİ"
    void btnOnizlemeClick();
    void btnEttnDegistirClick();
    void btnTaslakGonderClick();
    void btnDurumGuncelleClick();
    void btnFaturaIndirClick();
    void btnFaturaOnizlemeClick();
    // "Diğer Vergiler": each tax change stores the taxes, both sums of the line, the line and the
    // totals at once (EkVergiKurallari.h).
    void btnVergiEkleClick(); // "VERGİ EKLE"
    void btnEkVergiKaydetClick(); // "  KAYDET  "
    void btnEkVergiSilClick(int row); // the grid's delete button
    void btnEkVergiDuzeltClick(int row); // the grid's edit button

    // The links (FaturaGirisU_Baglantilar.cpp): both loaders reload the invoice when they close.
    void btnIrsaliyeYukleClick(); // "İrsaliye Yükle" of the page and of "  YÜKLE  "
    void btnSiparisYukleClick(); // "Sipariş Yükle" of the page and of "  YÜKLE  "
    void irsaliyeBaglantisiniKopar(int row); // "BAğlantıyı Kopar" on a row of "İrsaliyeler"
    void bagliSipariseGit(int row); // "Bağlı Siparişe Git" on a row of "bağlı Siparişler"

    void tmrFormDurumTimer() override;
    void tmrBakiyeHesaplaTimer() override; // the totals chain
    void fnk_BakiyeHesaplaBaslat(); // (re)starts the totals timer

    QMenu* popCariSec;
    QMenu* popYeniFatura;
    QMenu* popDonustur;
    QMenu* popYazdir;
    QMenu* popYukle;
    std::unique_ptr<Ui::TfrmFaturaGiris> ui;

protected:
    void showEvent(QShowEvent* event) override;
    int belgeId() const override { return faturaId(); }
    bool yazilamaz() const override { return m_kilitli; }
    bool numaraVer() override;
    bool baslikKontrol() override;
    bool baslikKaydet() override; // stores the header with its posting row
    void yenidenYukle(int vFaturaID) override;
    void bosKalemEkle() override;
    bool kalemBaslikKontrol() override;

private:
    // ---- header (FaturaGirisU.cpp)
    void baslikBagla();
    void basligiYansit();
    void saatGoster();
    void menuleriKur();
    void ayarlariUygula();
    void acilisHazirla();
    void basligiGoster();
    void balonlariGoster(const TFaturaBaslikKontrolu& k);
    bool baslikKaydetGerekirse(); // stores a header with changes; true when it is stored
    void cariYukle();
    void cariKopyala(int cariId, bool postaKodu);
    void sayfaDegisti(int index);
    void sayfalariGoster(bool kayitli);
    // ---- lines (FaturaGirisU_Kalemler.cpp)
    void kalemGridiniKur();
    void kalemKolonlariniKur();
    void kalemOlaylariniKur();
    void kalemAyrintiBagla();
    void kalemleriAc(int konumId = 0);
    void kalemDuzenlenirlik();
    void kalemAlanDegisti(int fieldIndex);
    QString birimSecildi(int sira); // the unit's name the line holds afterwards
    QVariantMap istisnaSatiri() const;
    bool kalemSatirinaGit(int row);
    // ---- totals and print (FaturaGirisU_Toplamlar.cpp)
    void toplamGridleriniKur();
    void toplamFormatlariniKur();
    void toplamlariGoster(const TFaturaToplamlari& t);
    void ozetleriAc();
    void odemeleriAc();
    // ---- additional taxes (FaturaGirisU_EkVergi.cpp)
    void ekVergiGridiniKur();
    void ekVergileriAc(); // the focused line's taxes, while their page shows
    int odakKalemId() const; // the focused stored line, 0 when none
    void ekVergiSonrasi(int kalemId); // the page and the lines read again, on that line
    void ekVergiAlanDegisti(int fieldIndex);
    int ekVergiSatirinaGit(int row); // the tax of that grid row made current: its VERGIHARID, 0 when none
    void odemelerDegisti(); // the list and the totals after a payment changed
    // ---- links (FaturaGirisU_Baglantilar.cpp)
    void baglantiGridleriniKur();
    void baglantilariAc(); // both lists for the open invoice
    void yukleyiAc(const std::function<bool(int)>& yukleyici); // a loader on the stored invoice

    // ---- e-document (FaturaGirisU_EDonusum.cpp)
    void fnk_KilitUygula();
    bool eBelgeBaslikKontrol();

    TFaturaKalemDelegesi* m_delege = nullptr;
    std::unique_ptr<TStokAramaEditoru> m_stokEditoru;
    std::unique_ptr<TBirimEditoru> m_birimEditoru;
    QList<TFaturaBirim> m_birimler; // the unit list of the focused line
    bool m_iade = false;
    bool m_kilitli = false;
    int m_secilenStokId = 0; // the item lookup's choice for the line being typed
    bool m_ekVergiYaziliyor = false; // a tax amount follows the other one typed
    bool m_ekVergiKolonlari = false; // the tax grid's columns are laid out
    QString m_paraBirimi; // the header's currency as last loaded
};

// The single instance, made on first use and kept for the run.
TfrmFaturaGiris& frmFaturaGiris();
bool frmFaturaGirisOlusturuldu();

// Registers the form with the screen registry (menu 403, 404) and the movement router (kinds 2
// and 3).
void fnk_FaturaGirisKaydet(TEkranKaydi& k);
