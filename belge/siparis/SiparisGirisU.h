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
#include "belge/BelgeGirisFormu.h"

#include <memory>

class QMenu;
struct TEkranKaydi;
struct TFaturaBaslikKontrolu;
struct TFaturaToplamlari;
namespace Ui {
class TfrmSiparisGiris;
}
class TSiparisKalemDelegesi;

class TfrmSiparisGiris : public TBelgeGirisFormu {
    Q_OBJECT
public:
    explicit TfrmSiparisGiris(QWidget* parent = nullptr);
    ~TfrmSiparisGiris() override;

    db::Dataset adoSiparisBaslik; // the open order's header; its lines carry their invoiced quantities
    db::Dataset adoBagliFaturalar; // "Bağlı Fatura"

    // A new order of ft_IslemKodu for account ft_CariID.
    int fnk_FaturaEKLE(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);
    // Order ft_FaturaID (its SIPARISID).
    int fnk_FaturaDUZELT(const tfFaturaBaslik& vFaturaInfo, tfFormAcIT vFormAcIT);

    int siparisId() const; // 0 while the header is not stored
    bool faturalandi() const; // FATURALANDI: read-only

    // Commands, public so that tests run them at once (the line commands are the base's).
    void btnKaydetClick() override;
    void mnCariKartSecClick();
    void mnCariEkleClick();
    void mnCariDuzeltClick();
    void mnYeniSiparisClick(int islemKodu); // "YENİ SİPARİŞ"
    void mnDonusturClick(int islemKodu); // "DÖNÜŞTÜR"
    void btnFaturalandirClick();
    void mnYazdirClick(int menuSirasi);
    void btnPersonelSecClick();
    void btnPersonelTemizleClick();
    void btnFaturayaGitClick(int row); // "Faturaya Git" of the linked invoices

    void tmrFormDurumTimer() override;
    void tmrBakiyeHesaplaTimer() override;

    QMenu* popCariSec;
    QMenu* popYeniSiparis;
    QMenu* popDonustur;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmSiparisGiris> ui;

protected:
    int belgeId() const override { return siparisId(); }
    bool yazilamaz() const override { return faturalandi(); }
    bool numaraVer() override;
    bool baslikKontrol() override;
    bool baslikKaydet() override;
    void yenidenYukle(int vSiparisID) override;
    void bosKalemEkle() override;

private:
    void menuleriKur();
    void baslikBagla();
    void basligiYansit();
    void ayarlariUygula();
    void acilisHazirla();
    void basligiGoster();
    void balonlariGoster(const TFaturaBaslikKontrolu& k);
    void cariKopyala(int cariId);
    tfCariInfo kutulardakiCari() const; // the header boxes as the card editor takes them
    void sayfalariGoster(bool kayitli);
    // lines
    void kalemGridiniKur();
    void kalemKolonlariniKur();
    void kalemleriAc(int konumId = 0);
    // totals
    void toplamGridleriniKur();
    void toplamlariGoster(const TFaturaToplamlari& t, int durum);
    void ozetleriAc();
    void bagliFaturalariAc();

    TSiparisKalemDelegesi* m_delege = nullptr;
    TBelgeKalemGridi m_grid;
};

// The single instance, made on first use and kept for the run.
TfrmSiparisGiris& frmSiparisGiris();

// Fills the registry entry of the order form (menu 701): a new order, or with ft_FaturaID the
// order of that SIPARISID.
void fnk_SiparisGirisKaydet(TEkranKaydi& k);
