#pragma once
// The cashier login dialog of the point of sale: login name and password (both preset to the
// default credential and set back to it after every login), "GİRİŞ YAP" and " KAPAT". It holds no
// state of its own: the logged-in cashier is KasiyerOturumu() (belge/perakende/KasiyerGiris.h),
// which outlives every sale window.
#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmPerkKasiyerGiris;
}
struct TEkranKaydi;

class TfrmPerkKasiyerGiris : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPerkKasiyerGiris(QWidget* parent = nullptr);
    ~TfrmPerkKasiyerGiris() override;

    // Logs the cashier out and shows the dialog modally unless it is showing already. 0.
    int fnk_KasiyerLogin();
    // The logged-in cashier's CARIID, 0 when nobody is logged in.
    static int fnk_KasiyerLoginKontrol();

    // The modal show; tests replace it (the default runs the dialog).
    std::function<void(TfrmPerkKasiyerGiris&)> pencereGoster;

    void btnGirisYapClick(); // "GİRİŞ YAP"
    void btnKapatClick(); // " KAPAT"

    std::unique_ptr<Ui::TfrmPerkKasiyerGiris> ui;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void varsayilanGiris();
};

// The single instance, made on first use and kept for the run.
TfrmPerkKasiyerGiris& frmPerkKasiyerGiris();

// The cashier login, the cashier list (603) and their entries in the screen registry.
void fnk_KasiyerEkranlariKaydet(TEkranKaydi& k);
