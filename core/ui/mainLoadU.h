#pragma once
// The splash window of the start: shown modally after the login, it creates the heavy forms
// that the rest of the program expects to exist, with a progress bar and a loading log, and
// closes itself.
//
// Invariants: the window closes as soon as every registered form was created, and never before
// (the progress bar may run out first: it then waits at its end); the creation runs once per
// splash. A form whose global
// is already set is not created again, its log line is still written. A form whose creation
// fails is reported and the splash goes on with the next one.
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QTimer;
namespace Ui {
class TfrmAcilisForm;
}

// A heavy form that a subsystem hands to the splash.
struct AcilisFormu {
    QString logSatiri;               // written to the loading log before it; empty: none
    std::function<bool()> varMi;     // its global is set
    std::function<void()> olustur;   // creates it into its global
};

class TfrmAcilisForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcilisForm(QWidget* parent = nullptr);
    ~TfrmAcilisForm() override;

    // Subsystems register their forms once, in the order they are to be created.
    static void fnk_FormKaydet(AcilisFormu form);
    static const std::vector<AcilisFormu>& kayitliFormlar();

    // The forms this splash creates: the registered ones, taken when it is made.
    std::vector<AcilisFormu> formlar;

    // Enables both timers and shows the window modally; returns when it has closed.
    void fnk_Goster();

    void Timer1Timer();
    void tmrCreateFormTimer();
    void btnCreateFormClick();
    bool olusturuldu() const { return m_bitti; }

    std::unique_ptr<Ui::TfrmAcilisForm> ui;
    QTimer* Timer1;
    QTimer* tmrCreateForm;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_basladi = false;
    bool m_bitti = false;
};
