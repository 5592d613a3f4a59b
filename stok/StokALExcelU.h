#pragma once
// The spreadsheet import of stock cards "Excel den Stok AL": a main-window tab (menu 309), created
// on first use and kept. It loads a file, opens the sheet chosen in its sheet box, offers that
// sheet's columns in the mapping boxes and its rows on the "Excel Dosya İçeriği" tab, and hands
// the mapping and the options to the import run (stok/StokExcelAktarim.h), one sheet row per turn
// of the event loop (core/ui/ExcelAktarimPenceresi.h).
//
// Invariants: while a run goes on, every command but "Durdur" is disabled and the window refuses
// to close. "Stok Ara" searches and sorts the rows read, in memory: it never reads the file again.
#include "core/ui/ExcelAktarimPenceresi.h"
#include "stok/StokExcelAktarim.h"

#include <QWidget>

#include <memory>

class QComboBox;
struct TEkranKaydi;
namespace db {
class MemDataset;
}
namespace Ui {
class TfrmStokALExcel;
}

class TfrmStokALExcel : public QWidget {
    Q_OBJECT
public:
    explicit TfrmStokALExcel(QWidget* parent = nullptr);
    ~TfrmStokALExcel() override;

    // "Excel Dosyası Yükle": the file chooser, then fnk_DosyaYukle.
    void btnExcelYukleClick() { m_denetim->yukleTikla(); }
    // Opens the file, lists its sheets and opens the first. False when it cannot be read (the
    // reason was shown); the former file then stays loaded.
    bool fnk_DosyaYukle(const QString& dosya) { return m_denetim->dosyaYukle(dosya); }
    // Opens the named sheet of the loaded file.
    bool fnk_SayfaAc(const QString& sayfaAdi) { return m_denetim->sayfaAc(sayfaAdi); }
    // "Aktarma Başlat", or "Durdur" while a run goes on.
    void btnAktarClick() { m_denetim->aktarTikla(); }
    // "Stok Ara": the rows read that hold the word in the chosen column (or, with "Aranan Kelime
    // Dışında Kalanlar", those that do not), in the order of the column title last clicked.
    void btnStokAraClick();

    // The mapping and the options as the controls show them.
    TStokExcelAyar fnk_Ayar() const;
    bool aktarimSuruyor() const { return m_denetim->suruyor(); }
    // The mapping box of a card column ("STOKADI", "GRUP") or of the opening row ("MIKTAR",
    // "TUTAR").
    QComboBox* eslesmeKutusu(const QString& kolon) const;
    db::MemDataset& icerik() const { return *m_icerik; }

    std::unique_ptr<Ui::TfrmStokALExcel> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QComboBox*> eslesmeKutulari() const;
    void sayfaGoster();
    void icerikDoldur(const std::vector<int>& satirlar);
    void kartSayisiGoster();
    void depolariYukle();

    TExcelAktarimDenetimi* m_denetim;
    std::unique_ptr<db::MemDataset> m_icerik;
    bool m_acik = false; // shown since the last close
};

// The single instance, made on first use and kept for the run.
TfrmStokALExcel& frmStokALExcel();

// Puts the window in the registry of screens (menu 309).
void fnk_StokExcelKaydet(TEkranKaydi& k);
