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
#include "belge/BelgeGirisFormu.h"

#include <memory>

class QMenu;
class QFrame;
struct TEkranKaydi;
struct TFaturaBaslikKontrolu;
struct TFaturaToplamlari;
namespace Ui {
class TfrmIrsaliyeGiris;
class TpnlIrsaliyeGonderi;
} // namespace Ui

class TfrmIrsaliyeGiris : public TBelgeGirisFormu {
    Q_OBJECT
public:
    explicit TfrmIrsaliyeGiris(QWidget* parent = nullptr);
    ~TfrmIrsaliyeGiris() override;

    db::Dataset adoIrsaliyeBaslik; // the open note's header
    db::Dataset adoBagliFatura; // "Bağlı Fatura"
    db::Dataset adoGonderi; // the shipment row

    // A new note of ft_IslemKodu for account ft_CariID.
    int fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);
    // Note ft_FaturaID (its IRSALIYEID).
    int fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);

    int irsaliyeId() const; // 0 while the header is not stored
    bool faturalandi() const; // FATURALANDI: read-only

    // Commands, public so that tests run them at once (the line commands are the base's).
    void btnKaydetClick() override; // the toolbar's "  KAYDET  "
    void btnKaydetBaslikClick(); // the header panel's "KAYDET", with the tax-number lookup
    void btnCariSecClick();
    void mnYeniIrsaliyeClick(int islemKodu); // "YENİ İRSALİYE"
    void mnDonusturClick(int islemKodu); // "DÖNÜŞTÜR"
    void btnFaturalandirClick();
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

    void tmrFormDurumTimer() override; // the control state
    void tmrBakiyeHesaplaTimer() override;
    void fnk_EDurumKilit(); // the e-despatch lock

    QMenu* popYeniIrsaliye;
    QMenu* popDonustur;
    QMenu* popYazdir;
    QFrame* pnlGonderi; // "İrsaliye Gönderi Bilgileri"
    std::unique_ptr<Ui::TfrmIrsaliyeGiris> ui;
    std::unique_ptr<Ui::TpnlIrsaliyeGonderi> uiGonderi;

protected:
    void resizeEvent(QResizeEvent* event) override;
    int belgeId() const override { return irsaliyeId(); }
    bool yazilamaz() const override { return faturalandi(); }
    bool numaraVer() override;
    bool baslikKontrol() override;
    bool baslikKaydet() override;
    // Every opening and reload.
    void yenidenYukle(int vIrsaliyeID) override;
    void bosKalemEkle() override;

private:
    void menuleriKur();
    void baslikBagla();
    void gonderiBagla();
    void basligiYansit();
    void gonderiyiYansit();
    void ayarlariUygula();
    void acilisHazirla();
    void fnk_BaslikYaz();
    void balonlariGoster(const TFaturaBaslikKontrolu& k);
    void baslikKaydedildi();
    void kaydet(bool vergiNoSorgusu);
    void fnk_CariAktar(int cariId);
    void sayfalariGoster(bool kayitli);
    void duzenlemeAc(bool acik);
    void panelKonumla();
    // lines
    void kalemGridiniKur();
    void kalemKolonlariniKur();
    void kalemleriAc(int konumId = 0);
    // totals
    void toplamGridleriniKur();
    void toplamlariGoster(const TFaturaToplamlari& t);
    void ozetleriAc();
    void bagliFaturayiAc();

    ui::FieldBinder* m_gonderi = nullptr;
    TFaturaKalemDelegesi* m_delege = nullptr;
    TBelgeKalemGridi m_grid;
};

// The single instance, made on first use and kept for the run.
TfrmIrsaliyeGiris& frmIrsaliyeGiris();

// Fills the registry entry of the despatch form (menus 411, 412): a new note of ft_IslemKodu, or
// with ft_FaturaID the note of that IRSALIYEID.
void fnk_IrsaliyeGirisKaydet(TEkranKaydi& k);
