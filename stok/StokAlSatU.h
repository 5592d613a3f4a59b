#pragma once
// The stock purchase and sale dialog ("Stok Alış / Satış İşlemi"): a borderless modal dialog in
// three pages with hidden tabs — the entry (side, date, account, card, warehouse, number,
// description), the price (unit, quantity and price in the chosen unit and in the base unit, VAT,
// discount, the line's figures) and the result (" KAPAT", "YAZDIR", "YENİ EKLE"). It wires its
// controls to the rules of stok/StokAlSatKurallari.h; the openings and every command are public,
// so tests drive the dialog without showing it.
//
// Invariants: the constructor opens no query; only a new row or a live kind-1 row that is no
// warehouse transfer is shown (anything else is refused with its reason); an unsaved row is
// dropped when the dialog closes.
#include "core/SharedTypes.h"
#include "platform/db/Dataset.h"
#include "platform/db/MemDataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmStokAlSat;
}
namespace ui {
class FieldBinder;
}
struct TEkranKaydi;

class TfrmStokAlSat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStokAlSat(QWidget* parent = nullptr);
    ~TfrmStokAlSat() override;

    db::Dataset adoStokHar; // the row, with its account and card columns and line figures
    db::Dataset FDCariBul; // the row's account card, every column
    db::Dataset adoDepo; // the warehouses offered
    db::MemDataset memBirim; // the unit choices of the row's card, the base unit first

    // faitYeniEkle: a new row for account sth_CariID, card sth_StokID and warehouse sth_DepoID
    // (each 0 for none); any other mode opens row sth_StokHareketID. Returns when the dialog
    // closes; the result is always empty.
    tfStokInfo fnk_ShowForm(const tfStokHarInfo& vStokHarInfo, tfFormAcIT vFormAcIT);
    // The opening without the modal show; false when the dialog is not to be shown (the reason has
    // been shown).
    bool fnk_Hazirla(const tfStokHarInfo& vStokHarInfo, tfFormAcIT vFormAcIT);
    // Previews the voucher of row vStokHarID with the template "stok\" + vFileName. Always 0.
    int fnk_StokHarDEKONT_Yazdir(int vStokHarID, const QString& vFileName);

    // The modal show; tests replace it (the default runs the dialog).
    using PencereGoster = std::function<void(TfrmStokAlSat&)>;
    PencereGoster pencereGoster;

    enum class Sayfa { Giris, Fiyat, Sonuc };
    Sayfa aktifSayfa() const;

    // Commands.
    void fnk_IslemTuruSec(int islemKodu); // "İŞLEM TÜRÜ :"
    void fnk_CariSecildi(int cariId, const QString& unvan, const QString& paraBirimi); // after "CARİ SEÇ"
    void fnk_StokSecildi(int stokId); // after "Stok Seçin"
    void fnk_BirimSec(int sira); // the unit list's row
    void btnCariSecClick();
    void btnStokSecClick();
    void btnEvrakNoClick(); // also Ctrl+F6
    void btnDevamClick(); // "DEVAM "
    void btnGeriClick(); // "Geri"
    void btnKaydetClick(); // "KAYDET "
    void btnYazdirClick(); // "YAZDIR"
    void btnYeniEkleClick(); // "YENİ EKLE"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sayfaGoster(Sayfa s);
    bool depolariYukle(int depoId);
    void cariYukle(int cariId);
    void birimleriYukle();
    void satiriGoster();
    void tutarlariGoster();
    void sonucuGoster();

    std::unique_ptr<Ui::TfrmStokAlSat> ui;
    ui::FieldBinder* m_binder = nullptr;
    bool m_yukleniyor = false; // the row is being filled by code: no conversion follows
    int m_depoId = 0; // the warehouse the caller named, 0 for every live one
};

// The single instance, made on first use and kept.
TfrmStokAlSat& frmStokAlSat();
bool frmStokAlSatOlusturuldu();

// The menu's entry frmStokAlSat (menu 305), which the movement router's kind-1 editor calls.
void fnk_StokAlSatPenceresiKaydet(TEkranKaydi& k);
