#pragma once
// The despatch note entry form: a main-window tab on which outgoing and incoming despatch notes
// are created and edited, the third twin of the invoice and order forms (their line grid's cell
// delegate and editors, their header, line and totals rules where they are the same). The header
// pages on top (with the shipment's delivery address and the e-despatch pages), the invoiced and
// e-despatch banners, the toolbar and the barcode panel, the line grid, the totals, the summaries
// and the invoice the note was billed into below; the shipment panel floats over the dimmed form.
// It only wires controls to IrsaliyeGirisKurallari.h and IrsaliyeYazdir.h; every command is a
// public method, so tests run them at once.
//
// Invariants: the constructor builds widgets only. One note at a time; opening another one,
// printing, billing or closing the tab first runs a pending totals step. A note marked FATURALANDI
// is shown read-only (only "  KAPAT  " and "   YAZDIR   " work) and writes nothing into its lines.
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "belge/fatura/FaturaKalemKurallari.h"
#include "core/SharedTypes.h"
#include "core/ui/FormKorumasi.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "stok/depo/DepoKurallari.h"

#include <QList>
#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
class QFrame;
struct TEkranKaydi;
struct TFaturaBaslikKontrolu;
struct TFaturaToplamlari;
namespace Ui {
class TfrmIrsaliyeGiris;
class TpnlIrsaliyeGonderi;
}
namespace ui {
class FieldBinder;
}

class TfrmIrsaliyeGiris : public QWidget, public TKapanisSorusu {
    Q_OBJECT
public:
    explicit TfrmIrsaliyeGiris(QWidget* parent = nullptr);
    ~TfrmIrsaliyeGiris() override;

    // A typed header or line, the open cell included: closing asks "Değişiklikler kaydedilsin mi?".
    bool kaydedilmemisDegisiklikVar() override;

    db::Dataset adoIrsaliyeBaslik; // the open note's header
    db::Dataset adoKalemler; // its live lines
    db::Dataset adoKDVListe; // the three summaries
    db::Dataset adoIskontoListe;
    db::Dataset adoTevkifatListe;
    db::Dataset adoBagliFatura; // "Bağlı Fatura"
    db::Dataset adoGonderi; // the shipment row
    db::Dataset adoDepo; // live warehouses
    db::MemDataset tblIstisna; // exemption codes
    db::MemDataset tblTevkifat; // withholding codes
    db::Dataset adoStokAra; // the item lookup of "STOK ADI"

    // A new note of ft_IslemKodu for account ft_CariID.
    int fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);
    // Note ft_FaturaID (its IRSALIYEID).
    int fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);

    int irsaliyeId() const; // 0 while the header is not stored
    int cariId() const;
    bool faturalandi() const; // FATURALANDI: read-only

    // Commands, public so that tests run them at once.
    void btnKaydetClick(); // the toolbar's "  KAYDET  "
    void btnKaydetBaslikClick(); // the header panel's "KAYDET", with the tax-number lookup
    void btnEvrakNoClick();
    void btnCariSecClick();
    void mnYeniIrsaliyeClick(int islemKodu); // "YENİ İRSALİYE"
    void mnDonusturClick(int islemKodu); // "DÖNÜŞTÜR"
    void btnYeniKalemClick();
    void btnDegistirClick();
    void btnKayitSilClick();
    void fnk_BarkodEkle(const QString& barkod); // Enter in the barcode box
    void btnBarkodClick();
    void btnFaturalandirClick();
    void btnKapatClick();
    void mnYazdirClick(int menuSirasi);
    void btnBagliFaturayaGitClick();
    // the shipment panel
    void btnGonderiDuzenleClick(); // shows or hides the panel
    void btnGonderiKaydetClick();
    void btnGonderiKapatClick();
    void btnTasiyiciSecClick();
    void btnTasiyiciTemizleClick();
    // e-despatch
    void btnEDonusumIslemleriClick();
    void btnDurumGuncelleClick();
    void btnEttnDegistirClick();
    void btnFaturaIndirClick();
    void btnDuzeltmeKonumuClick();

    void tmrFaturaCTRLTimer(); // the 200 ms control state
    void tmrBakiyeHesaplaTimer(); // the 500 ms totals step
    void fnk_BekleyenHesabiYap(); // a pending totals step at once
    void fnk_EDurumKilit(); // the e-despatch lock

    QTimer* tmrFaturaCTRL;
    QTimer* tmrBakiyeHesapla;
    QMenu* popYeniIrsaliye;
    QMenu* popDonustur;
    QMenu* popYazdir;
    QFrame* pnlGonderi; // "İrsaliye Gönderi Bilgileri"
    std::unique_ptr<Ui::TfrmIrsaliyeGiris> ui;
    std::unique_ptr<Ui::TpnlIrsaliyeGonderi> uiGonderi;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menuleriKur();
    void baslikBagla();
    void gonderiBagla();
    void basligiYansit();
    void gonderiyiYansit();
    void ayarlariUygula();
    void acilisHazirla();
    void fnk_IrsaliyeYenile(int vIrsaliyeID);
    void fnk_BaslikYaz();
    TDepoBilgisi seciliDepo() const;
    bool baslikKontrol();
    void balonlariGoster(const TFaturaBaslikKontrolu& k);
    bool baslikKaydet();
    void baslikKaydedildi();
    void kaydet(bool vergiNoSorgusu);
    bool duzenleniyor() const;
    void fnk_CariAktar(int cariId);
    void sayfalariGoster(bool kayitli);
    void duzenlemeAc(bool acik);
    void panelKonumla();
    // lines
    void kalemGridiniKur();
    void kalemKolonlariniKur();
    void kalemleriAc(int konumId = 0);
    bool kalemBaslikKontrol();
    void bosKalemEkle();
    // totals
    void toplamGridleriniKur();
    void toplamlariGoster(const TFaturaToplamlari& t);
    void ozetleriAc();
    void bagliFaturayiAc();

    ui::FieldBinder* m_baslik = nullptr;
    ui::FieldBinder* m_kalem = nullptr;
    ui::FieldBinder* m_gonderi = nullptr;
    TFaturaKalemDelegesi* m_delege = nullptr;
    int m_islemKodu = 0;
    bool m_duzelt = false;
    bool m_gosterildi = false;
    bool m_yukleniyor = false;
    bool m_kolonlarKuruldu = false;
    TBelgeKalemKomutlari m_komutlar;
    TBelgeKalemGridi m_grid;
};

// The single instance, made on first use and kept for the run.
TfrmIrsaliyeGiris& frmIrsaliyeGiris();

// Fills the registry entry of the despatch form (menus 411, 412): a new note of ft_IslemKodu, or
// with ft_FaturaID the note of that IRSALIYEID.
void fnk_IrsaliyeGirisKaydet(TEkranKaydi& k);
