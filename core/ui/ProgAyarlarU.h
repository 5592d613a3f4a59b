#pragma once
// The settings window. It edits the settings object (Ayarlar()): its controls are filled from the
// object each time it is shown, "Uygula" writes them back and saves the settings file, "İptal"
// reloads the file into the object. Other forms read the object, never this window.
//
// It also edits a few tables (counters, additional taxes, the mail row, currencies, stock units
// and the code lists of the fixed-definitions database) and owns the shared currency editor of
// the grids' currency columns and the stock-unit list loaders.
//
// Invariants: the constructor opens no query (the window may exist before any connection); the
// currency page lists every currency in a dataset of its own, so the shared currency editor keeps
// listing the active, undeleted ones only. Edits still pending in a list when "Uygula" is pressed
// are posted, not dropped; "İptal" drops them.
#include "core/SharedTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/GridColumnEditor.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <memory>

namespace Ui {
class TFrmAyarlar;
}
namespace ui {
class DataGrid;
}
class QComboBox;
struct TProgramAyarlari;

class TFrmAyarlar : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAyarlar(QWidget* parent = nullptr);
    ~TFrmAyarlar() override;

    // ---- used by other forms
    // The editor of the grids' currency columns: key PARABIRIMID, the active, undeleted
    // currencies. Prepared by btn_YukleER_ParaBirimClick after login.
    const ui::LookupColumnEditor* cxER_lup_ParaBirimList() const { return &m_cxER_lup_ParaBirimList; }
    bool btn_YukleER_ParaBirimClick();
    // The stock units as items (text the unit name, data its code), the table seeded first when
    // empty: with the 16 usual units, or all 19 for fnk_StokBirimListYukle. Errors are thrown.
    static void fnk_StokListYukle(QComboBox* myCombo);
    static void fnk_StokBirimListYukle(ui::ComboColumnEditor* myEditor);

    // ---- buttons
    void btnUygulaClick();
    void btnIptalClick();
    void btnKodlarYenileClick();
    void btnMailKaydetClick();
    // Deletes the units, and a second later loads them again (which seeds the usual list).
    void btnStokBirimSifirlaClick();
    // Shows the page of a navigation item (the page's objectName); a list page reloads its list.
    void fnk_SayfaGoster(const QString& sayfaAdi);

    // The controls from the settings object, and back.
    void fnk_KontrolleriDoldur(const TProgramAyarlari& ayar);
    void fnk_KontrolleriOku(TProgramAyarlari& ayar) const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void dilDegisti();
    void kodTanimSekmesiDegisti(int index);
    void stokBirimleriYukle();
    bool mailAyarYukle();
    bool sabitTanimAc(db::Dataset& ds, const QString& sql);
    bool paraBirimleriYukle();
    bool tevkifatYukle();
    bool istisnaYukle();
    bool ekVergiYukle();
    // "Değişiklikleri Kaydet": the current row in edit, posted, "KAydedildi...".
    void satirKaydet(db::Dataset& ds);
    // Every display pattern box holds a usable pattern; the first that does not is said, gets the
    // last good pattern back and the focus. False then.
    bool bicimlerKullanilir();
    // Pending edits of every list posted (kaydet) or dropped; false when a post was refused.
    bool listeleriBitir(bool kaydet);
    // A list grid: its dataset, editing mode and shown columns (field, caption, width) in order.
    struct Kolon {
        QString alan;
        QString baslik;
        int genislik;
    };
    void gridKur(ui::DataGrid* grid, db::Dataset& ds, tfIslemTuru islemTuru, const QList<Kolon>& kolonlar);
    // After an open: only the listed columns, in their order.
    void kolonDuzeni(ui::DataGrid* grid);

    std::unique_ptr<Ui::TFrmAyarlar> ui;
    db::Dataset adoKodlar;
    db::Dataset adoEkVergi;
    db::Dataset adoTevkifat;
    db::Dataset adoIstisna;
    db::Dataset adoMailAyar;
    db::Dataset adoStokBirim;
    db::Dataset adoParaBirim;
    // The fixed-definitions database, opened on first use and again when its file changes.
    std::unique_ptr<db::Connection> m_sabitTanimlar;
    QString m_sabitTanimlarDosyasi;
    QHash<ui::DataGrid*, QList<Kolon>> m_kolonlar;
    ui::ComboColumnEditor m_hesaplamaKriteri;
    ui::LookupColumnEditor m_cxER_lup_ParaBirimList;
    bool m_dolduruluyor = false; // controls being filled: their change signals are not the user's
};

// The single instance, made on first use and kept for the run.
TFrmAyarlar* FrmAyarlar();
