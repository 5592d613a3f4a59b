#pragma once
// The spreadsheet import window "Excel'den Cari Kart Al": a main-window tab (menu 113), created
// on first use and kept. It loads a file, opens the sheet chosen in its sheet box, offers that
// sheet's columns in the mapping boxes and hands the mapping and the options to the import run
// (cari/CariExcelAktarim.h), one sheet row per turn of the event loop.
//
// Invariants: while a run goes on, every command but "Durdur" is disabled and the window refuses
// to close, so nothing can change the sheet or start a second run under it. Closing drops the
// file and its sheet; the options stay.
#include "cari/CariExcelAktarim.h"
#include "core/ui/ExcelAktarimPenceresi.h"

#include <QWidget>

#include <memory>

class QComboBox;
struct TEkranKaydi;
namespace Ui {
class TfrmCariALExcel;
}

class TfrmCariALExcel : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCariALExcel(QWidget* parent = nullptr);
    ~TfrmCariALExcel() override;

    // "Excel Dosyası Yükle": the file chooser, then fnk_DosyaYukle.
    void btnExcelYukleClick() { m_denetim->yukleTikla(); }
    // Opens the file, lists its sheets and opens the first. False when it cannot be read (the
    // reason was shown); the former file then stays loaded.
    bool fnk_DosyaYukle(const QString& dosya) { return m_denetim->dosyaYukle(dosya); }
    // Opens the named sheet of the loaded file and offers its columns in the mapping boxes; a box
    // keeps its column when the new sheet has one of that name.
    bool fnk_SayfaAc(const QString& sayfaAdi) { return m_denetim->sayfaAc(sayfaAdi); }
    // "Aktarma Başlat", or "Durdur" while a run goes on.
    void btnAktarClick() { m_denetim->aktarTikla(); }

    // The mapping and the options as the controls show them.
    TCariExcelAyar fnk_Ayar() const;
    bool aktarimSuruyor() const { return m_denetim->suruyor(); }
    // The mapping box of a card column ("UNVAN") or of a balance ("BORC", "ALACAK").
    QComboBox* eslesmeKutusu(const QString& kolon) const;

    std::unique_ptr<Ui::TfrmCariALExcel> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QComboBox*> eslesmeKutulari() const;

    TExcelAktarimDenetimi* m_denetim;
    bool m_acik = false; // shown since the last close
};

// The single instance, made on first use and kept for the run.
TfrmCariALExcel& frmCariALExcel();

// Puts the window in the registry of screens (menu 113).
void fnk_CariExcelKaydet(TEkranKaydi& k);
