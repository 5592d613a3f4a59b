#pragma once
// The order entry form: a main-window tab on which received and given orders are created and
// edited, the twin of the invoice form (its line grid's cell delegate and editors, its header,
// line and totals rules where they are the same). The header pages on top, the toolbar and the
// barcode panel, the line grid with what each line has been invoiced, the totals, the summaries
// and the invoices made from the order below. It only wires controls to SiparisGirisKurallari.h
// and SiparisYazdir.h; every command is a public method, so tests run them at once.
//
// Invariants: the constructor builds widgets only. One order at a time; opening another one,
// printing, invoicing or closing the tab first runs a pending totals step. An order marked
// FATURALANDI is shown read-only: only "  KAPAT  " and "   YAZDIR   " work.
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
struct TEkranKaydi;
struct TFaturaBaslikKontrolu;
struct TFaturaToplamlari;
namespace Ui {
class TfrmSiparisGiris;
}
namespace ui {
class FieldBinder;
}
class TSiparisKalemDelegesi;

class TfrmSiparisGiris : public QWidget, public TKapanisSorusu {
    Q_OBJECT
public:
    explicit TfrmSiparisGiris(QWidget* parent = nullptr);
    ~TfrmSiparisGiris() override;

    // A typed header or line, the open cell included: closing asks "Değişiklikler kaydedilsin mi?".
    bool kaydedilmemisDegisiklikVar() override;

    db::Dataset adoSiparisBaslik; // the open order's header
    db::Dataset adoKalemler; // its live lines with their invoiced quantities
    db::Dataset adoKDVListe; // the three summaries of its own lines
    db::Dataset adoIskontoListe;
    db::Dataset adoTevkifatListe;
    db::Dataset adoBagliFaturalar; // "Bağlı Fatura"
    db::Dataset adoDepo; // live warehouses
    db::MemDataset tblIstisna; // exemption codes
    db::MemDataset tblTevkifat; // withholding codes
    db::Dataset adoStokAra; // the item lookup of "MAL VEYA HİZMET ADI"

    // A new order of ft_IslemKodu for account ft_CariID.
    int fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);
    // Order ft_FaturaID (its SIPARISID).
    int fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);

    int siparisId() const; // 0 while the header is not stored
    int cariId() const;
    bool faturalandi() const; // FATURALANDI: read-only

    // Commands, public so that tests run them at once.
    void btnKaydetClick();
    void btnEvrakNoClick();
    void mnCariKartSecClick();
    void mnCariEkleClick();
    void mnCariDuzeltClick();
    void mnYeniSiparisClick(int islemKodu); // "YENİ SİPARİŞ"
    void mnDonusturClick(int islemKodu); // "DÖNÜŞTÜR"
    void btnYeniKalemClick();
    void btnDegistirClick();
    void btnKayitSilClick();
    void fnk_BarkodEkle(const QString& barkod); // Enter in the barcode box
    void btnBarkodClick();
    void btnFaturalandirClick();
    void btnKapatClick();
    void mnYazdirClick(int menuSirasi);
    void btnPersonelSecClick();
    void btnPersonelTemizleClick();
    void btnFaturayaGitClick(int row); // "Faturaya Git" of the linked invoices

    void tmrFormDurumTimer(); // the 200 ms form state
    void tmrBakiyeHesaplaTimer(); // the 500 ms totals step
    void fnk_BekleyenHesabiYap(); // a pending totals step at once

    QTimer* tmrFormDurum;
    QTimer* tmrBakiyeHesapla;
    QMenu* popCariSec;
    QMenu* popYeniSiparis;
    QMenu* popDonustur;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmSiparisGiris> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menuleriKur();
    void baslikBagla();
    void basligiYansit();
    void ayarlariUygula();
    void acilisHazirla();
    void yenidenYukle(int vSiparisID);
    void basligiGoster();
    TDepoBilgisi seciliDepo() const;
    bool baslikKontrol();
    void balonlariGoster(const TFaturaBaslikKontrolu& k);
    bool baslikKaydet();
    bool duzenleniyor() const;
    void cariKopyala(int cariId);
    tfCariInfo kutulardakiCari() const; // the header boxes as the card editor takes them
    void sayfalariGoster(bool kayitli);
    // lines
    void kalemGridiniKur();
    void kalemKolonlariniKur();
    void kalemAyrintiBagla();
    void kalemleriAc(int konumId = 0);
    bool kalemBaslikKontrol();
    void bosKalemEkle();
    // totals
    void toplamGridleriniKur();
    void toplamlariGoster(const TFaturaToplamlari& t, int durum);
    void ozetleriAc();
    void bagliFaturalariAc();

    ui::FieldBinder* m_baslik = nullptr;
    ui::FieldBinder* m_kalem = nullptr;
    TSiparisKalemDelegesi* m_delege = nullptr;
    int m_islemKodu = 0;
    bool m_duzelt = false;
    bool m_gosterildi = false;
    bool m_yukleniyor = false;
    bool m_kolonlarKuruldu = false;
    TBelgeKalemKomutlari m_komutlar;
    TBelgeKalemGridi m_grid;
};

// The single instance, made on first use and kept for the run.
TfrmSiparisGiris& frmSiparisGiris();

// Fills the registry entry of the order form (menu 701): a new order, or with ft_FaturaID the
// order of that SIPARISID.
void fnk_SiparisGirisKaydet(TEkranKaydi& k);
