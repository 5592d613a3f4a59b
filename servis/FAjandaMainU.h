#pragma once
// The agenda ("Ajanda", menu 5101) and the appointment book ("Kordavin Randevu", menu 5102), one
// main-window tab each: the calendar over the events of the screen's kind in FAjanda (every
// company's and period's), the title bar's view buttons, the left menu ("İşlemler", "Gösterim
// Şekli"), smart refresh and the go-to-date box, the date navigator, and the reminders.
//
// Invariants: the constructor builds widgets only; every show selects today at the work start in
// the week view and loads the events; edit and delete run on exactly one selected event
// (AjandaEkranKurallari.h); switching views keeps the selected date; reminders stay on whatever the
// left menu does; a change the storage could not write is reported and the calendar shows the
// stored state again.
#include "core/ui/ListePenceresi.h"
#include "servis/AjandaEkranKurallari.h"

#include <memory>

struct TEkranKaydi;
class AjandaDeposu;
namespace takvim {
class Hatirlatici;
class HatirlatmaPenceresi;
} // namespace takvim
namespace Ui {
class TFrmAjandaMain;
}

class TFrmAjandaMain : public TListePenceresi {
    Q_OBJECT
public:
    explicit TFrmAjandaMain(TAjandaTuru tur = TAjandaTuru::Ajanda, QWidget* parent = nullptr);
    ~TFrmAjandaMain() override;

    TFrmAjandaMain* fnk_Show() { return this; }
    // The view by number: 0 day, 1 work week, 2 week, 3 month, 4 year, 5 the day's time grid.
    void fnk_ajandaGosterTuru(int SekilID);

    void nbiYeniEkleClick(); // "Yeni Ekle"
    void nbiDuzeltClick(); // "SEçileni Düzelt"
    void nbiSilClick(); // "Seçileni Sil"

    const TAjandaEkrani& ekran() const { return m_ekran; }
    takvim::Takvim* takvimi() const;
    AjandaDeposu* depo() const { return m_depo.get(); }
    // The reminders of the screen's events; null until the first show.
    takvim::Hatirlatici* hatirlatici() const { return m_hatirlatici; }

    std::unique_ptr<Ui::TFrmAjandaMain> ui;

protected:
    void FormShow() override;

private:
    // Shows the view and marks its title bar button.
    void gorunumSec(takvim::Gorunum g);
    // The title bar's button of the shown view stays pressed.
    void gorunumDugmesiniIsaretle(takvim::Gorunum g);
    void tarihGit(const QDate& gun);

    const TAjandaEkrani& m_ekran;
    std::unique_ptr<AjandaDeposu> m_depo;
    takvim::Hatirlatici* m_hatirlatici = nullptr;
    takvim::HatirlatmaPenceresi* m_hatirlatmaPenceresi = nullptr;
};

// The appointment book: the agenda's screen on appointments.
class TfrmRandevuMain : public TFrmAjandaMain {
    Q_OBJECT
public:
    explicit TfrmRandevuMain(QWidget* parent = nullptr);
};

// The single instances, made on first use and kept for the run.
TFrmAjandaMain& FrmAjandaMain();
TfrmRandevuMain& frmRandevuMain();
// Registers both screens with the screen registry (menus 5101 and 5102).
void fnk_AjandaEkranlariKaydet(TEkranKaydi& k);
