#pragma once
// The invoice list: a main-window tab listing the live invoices of one operation (sales or
// purchases, or their returns) with their stored totals and a few account columns, searched by
// the typed text over the ticked fields, the account group and the record-date range. From it the
// user adds, edits, deletes, pays, copies and exports invoices, opens the account card, runs the
// e-document commands and prints five list reports.
//
// Invariants: the constructor builds widgets only; data is read when the list is shown. The dates
// get the current month on the first show of the run only. Every command that may change a row
// reads the list again at that row. While the status of all rows is being updated, the commands
// are disabled and the list refuses to close; the walk goes over the rows taken when it started.
#include "belge/BelgeListesi.h"
#include "platform/db/Dataset.h"

#include <memory>

class QMenu;
namespace Ui {
class TfrmFaturaListe;
}

class TfrmFaturaListe : public TBelgeListePenceresi {
    Q_OBJECT
public:
    explicit TfrmFaturaListe(QWidget* parent = nullptr);
    ~TfrmFaturaListe() override;

    db::Dataset adoFaturaList; // the list ("ftlist_faturalar")
    db::Dataset adoFaturaKalem; // the lines of the detailed print ("ftlist_faturaKalem")

    // Menu 401 (0, false) and 402 (0, true): the operation, the return mode, the caption; shows.
    void fnk_ShowForm(int vIslemKodu, bool vIadeFaturasi);
    // The options the controls hold.
    TFaturaListeArama aramaSecenekleri() const;

    // Commands (toolbar, right-click menu).
    void btnYeniFaturaClick();
    void btnDuzeltClick();
    void btnKayitSilClick();
    void mnOdemeYapClick();
    void mnFaturaKopyalaClick();
    void mnDisaAktarClick();
    void mnEDonusumIslemleriClick();
    void mnEFaturaIndirClick();
    void mnSeciliEDurumGuncelleClick();
    void mnTumEDurumGuncelleClick();
    void btnDurdurClick();

    // True while "TÜM e-Durum Bilgisini Güncelle" walks the rows.
    bool eDurumGuncelleniyor() const { return bool(m_toplu); }

    QMenu* popDiger;
    QMenu* popEDonusum;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow() override;
    void kolonlariKur();
    void iadeModunuYaz();
    QString listeyiAc(TBelgeListeSorgu* sorgu) override;
    void komutlariAc(bool acik);
    void topluAdim();
    void topluBitir();

    std::unique_ptr<Ui::TfrmFaturaListe> ui;
    std::unique_ptr<TEDurumTopluGuncelleme> m_toplu;
    bool m_durdur = false;
};

// The single instance, made on first use and kept for the run.
TfrmFaturaListe& frmFaturaListe();

struct TEkranKaydi;
// Registers the list with the screen registry (menu 401 and 402).
void fnk_FaturaListeKaydet(TEkranKaydi& k);
