#pragma once
// The login window: a borderless window with two pages, the user page (name, password, remember)
// and the company page (company and period). It checks the user, lets them choose a company and
// a live period of it and logs in to them; a single active manager with the default password, a
// single company and a single period log in by themselves. The rules live in
// core/data/GirisKontrol.h; the window wires its controls to them.
//
// The boxes start empty: the user name box gets the remembered name, the password box a
// password only while "Giriş Şifremi Hatırla" is ticked, never the manager's first password.
//
// Invariants: the hidden check box cbClose is set when the user leaves with a close button and
// when the login is done; closing the window any other way leaves it clear, so the start-up
// shows the window again. The window never closes on a refused login.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QTimer;
namespace Ui {
class TfrmLogin;
}

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent = nullptr);
    ~TfrmLogin() override;

    // "KullaniciPanel": the user page, and the automatic login 10 ms later; "SirketSec": the
    // company page. Then shows the window modally unless it is showing already. Returns "".
    QString fnkLoginFormAc(const QString& xPanelName);
    // The page part of fnkLoginFormAc, without the modal loop.
    void fnk_PanelGoster(const QString& xPanelName);

    db::Dataset adoSirket; // the live companies
    db::Dataset adoDonemList; // the live periods of the company at adoSirket's cursor

    QCheckBox* cbClose() const;
    // The program's name and version, set by the main window.
    QLabel* lblProgInfo() const;
    QTimer* tmrOtoGiris() const { return m_tmrOtoGiris; }

public slots:
    void btnDevamClick();
    void btnSirketGirisClick();
    // " KAPAT" on either page.
    void btnKapatClick();
    void tmrOtoGirisTimer();
    void btnLoginAyarKaydetClick();
    void btnLoginAyarYukleClick();
    // Reloads the company list at its current company, or loads it on the first showing.
    void tbSirketSecShow();
    void btnAcSirketClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void sirketSayfasiniGoster();
    void donemleriYukle();
    void kutulariGuncelle();
    void cb_SirketSecChange(const QVariant& sirketId);
    void cb_DonemSecChange(const QVariant& donemId);

    std::unique_ptr<Ui::TfrmLogin> ui;
    QTimer* m_tmrOtoGiris;
};

// The single instance, made on first use.
TfrmLogin& frmLogin();
