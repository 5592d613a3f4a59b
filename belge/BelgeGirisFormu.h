#pragma once
// What the document entry forms (invoice, order, despatch note) do alike: the line and summary
// datasets, the two timers (the 200 ms form state and the 500 ms totals step), the toolbar's
// common buttons and their icons, the barcode panel, the header keys, the account and warehouse
// of the header, and the close over typed work. Each form keeps what differs behind the hooks.
//
// Invariants: a form calls belgeKur() from its constructor once its widgets are built; the header
// dataset it names there lives as long as the form.
#include "belge/fatura/FaturaGirisU_Ortak.h"
#include "core/SharedTypes.h"
#include "core/ui/FormKorumasi.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"
#include "stok/depo/DepoKurallari.h"

#include <QWidget>

class QLineEdit;
class QTabWidget;
class QTimeEdit;
class QTimer;
class QToolButton;
namespace ui {
class DataGrid;
class FieldBinder;
class LookupComboBox;
} // namespace ui

class TBelgeGirisFormu : public QWidget, public TKapanisSorusu {
    Q_OBJECT
public:
    // A typed header or line, the open cell included: closing asks "Değişiklikler kaydedilsin mi?".
    bool kaydedilmemisDegisiklikVar() override;

    db::Dataset adoKalemler; // the open document's lines
    db::Dataset adoKDVListe; // the three summaries of its lines
    db::Dataset adoIskontoListe;
    db::Dataset adoTevkifatListe;
    db::Dataset adoDepo; // live warehouses
    db::MemDataset tblIstisna; // exemption codes
    db::MemDataset tblTevkifat; // withholding codes
    db::Dataset adoStokAra; // the item lookup of the line grid's item column

    int cariId() const;

    // Commands, public so that tests run them at once. The line commands go through the form's
    // TBelgeKalemKomutlari unless it has its own.
    virtual void btnKaydetClick() = 0;
    void btnEvrakNoClick();
    virtual void btnYeniKalemClick();
    virtual void btnDegistirClick();
    virtual void btnKayitSilClick();
    virtual void fnk_BarkodEkle(const QString& barkod); // Enter in the barcode box
    void btnBarkodClick();
    void btnKapatClick();

    virtual void tmrFormDurumTimer() = 0; // the 200 ms form state
    virtual void tmrBakiyeHesaplaTimer() = 0; // the 500 ms totals step
    void fnk_BekleyenHesabiYap(); // a pending totals step at once

    QTimer* tmrFormDurum = nullptr;
    QTimer* tmrBakiyeHesapla = nullptr;

protected:
    explicit TBelgeGirisFormu(QWidget* parent);

    // The widgets every form has under the same name.
    struct TKutular {
        QToolButton* btnYeniKalem = nullptr;
        QToolButton* btnDegistir = nullptr;
        QToolButton* btnKayitSil = nullptr;
        QToolButton* btnKaydet = nullptr;
        QToolButton* btnKaydetBaslik = nullptr;
        QToolButton* btnYazdir = nullptr;
        QToolButton* btnBarkod = nullptr;
        QToolButton* btnKapat = nullptr;
        QToolButton* btnCariSec = nullptr;
        QToolButton* btnDonustur = nullptr;
        QToolButton* btnEvrakNo = nullptr;
        QWidget* pnlBarkod = nullptr;
        QLineEdit* edtBarkod = nullptr;
        QLineEdit* edtEvrakNo = nullptr;
        QLineEdit* edtTarih = nullptr;
        ui::LookupComboBox* cbParaBirimi = nullptr;
        ui::DataGrid* grdKalemler = nullptr;
        ui::DataGrid* grdKdvOzet = nullptr;
        ui::DataGrid* grdIskontoOzet = nullptr;
        ui::DataGrid* grdTevkifatOzet = nullptr;
        QTabWidget* pcAltToplam = nullptr;
        QWidget* tsAltToplamlar = nullptr;
    };
    template <typename U> static TKutular kutular(U* u)
    {
        return { u->btnYeniKalem, u->btnDegistir, u->btnKayitSil, u->btnKaydet, u->btnKaydetBaslik, u->btnYazdir,
            u->btnBarkod, u->btnKapat, u->btnCariSec, u->btnDonustur, u->btnEvrakNo, u->pnlBarkod, u->edtBarkod,
            u->edtEvrakNo, u->edtTarih, u->cbParaBirimi, u->grdKalemler, u->grdKdvOzet, u->grdIskontoOzet,
            u->grdTevkifatOzet, u->pcAltToplam, u->tsAltToplamlar };
    }
    // Once the widgets are built: the timers (the form state's named `durumAdi`), the icons and
    // clicks of the common buttons, the barcode box's keys and the header boxes' Enter (`ilerleyen`),
    // the summary grids over their datasets. `duzen` is the line grid's layout file, saved on close
    // (empty: none).
    void belgeKur(const TKutular& k, db::Dataset& belge, const QString& durumAdi, const QString& duzen,
        std::initializer_list<QLineEdit*> ilerleyen);

    // The hooks.
    virtual int belgeId() const = 0; // 0 while the header is not stored
    virtual bool yazilamaz() const = 0; // nothing may be written (invoiced, or a locked e-document)
    virtual bool numaraVer() = 0; // a number for the header; false when none may be given
    virtual bool baslikKontrol() = 0; // the header check with its balloons
    virtual bool baslikKaydet() = 0;
    virtual void yenidenYukle(int id) = 0; // the document read again
    virtual void bosKalemEkle() = 0; // the empty line the grid offers when the mouse enters it
    // Offers that line, but on a screen the user may only read (nobody would have typed it).
    void bosKalemOner();

    bool duzenleniyor() const; // the header is typed
    // The time box shows SAAT in the settings' format; a typed time keeps the header's date
    // (`kilitDe`: and is not written while nothing may be).
    void saatKutusunuBagla(QTimeEdit* kutu, bool kilitDe);
    void saatiGoster(QTimeEdit* kutu);
    // The account picker's choice: its CARIID, 0 when nothing was chosen.
    static int cariKartiSec();
    TDepoBilgisi seciliDepo() const;
    // The line commands over the header and the lines, with the document's own add and delete.
    void kalemKomutlariniKur(std::function<int(db::RowSet&, int)> stokIdEkle,
        std::function<int(db::RowSet&, const QString&)> barkodEkle, std::function<bool(int)> sil,
        std::function<void(int konumId)> kalemleriAc);
    // The header check; a typed header is stored first. True when lines may be written.
    virtual bool kalemBaslikKontrol();
    // What every opening first does: a pending totals step, typed rows dropped, no form state.
    void acilisBaslangici();
    // A new document's header is filled with its defaults: those values are no typing.
    void yeniBaslikHazir();
    // The currency, code and warehouse lists the header and line pages choose from.
    void listeleriYukle();
    // Printing item `menuSirasi` of the stored document with `yazdir`, its typed line stored first.
    void belgeYazdir(const std::function<void(int id, int menuSirasi)>& yazdir, int menuSirasi);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TKutular m_k;
    db::Dataset* m_belge = nullptr; // the header dataset
    QString m_duzen;
    ui::FieldBinder* m_baslik = nullptr;
    ui::FieldBinder* m_kalem = nullptr;
    int m_islemKodu = 0; // the kind of the open document
    bool m_duzelt = false; // an existing document was opened
    bool m_gosterildi = false;
    bool m_yukleniyor = false; // a load or a rule writes: the changes are no typing
    bool m_kolonlarKuruldu = false;
    TBelgeKalemKomutlari m_komutlar;

private:
    // The new header still holds the values yeniBaslikHazir found: closing loses nothing.
    bool yeniBaslikDokunulmamis() const;
    QVariantList baslikDegerleri() const;
    QVariantList m_yeniBaslik;
};

// True while `r` holds a row being typed.
bool fnk_Duzenlemede(const db::RowSet& r);
// A summary grid over `d`: read-only, no row numbers.
void fnk_OzetGridiKur(ui::DataGrid* g, db::RowSet* d);
