#pragma once
// The users window: the login users of the installation (KULLANICI), their passwords, soft
// delete, and for each user the recorded rights: menu restrictions, screen rights and the one
// company the user may be limited to (KullaniciYetki.h). The manager "tovre" sees every user and
// the rights pages; any other user sees and edits only his own row.
//
// Invariants:
// - The rights boxes are reset before a user's rights are loaded, so nothing of the user shown
//   before is saved into another.
// - A saved or added name passes the same checks: not "tovre" in any letter case, at least three
//   characters, not taken by another row. The manager's row keeps its name and its manager flag,
//   and cannot be deleted; only the manager changes the manager flag and the rights.
// - Typed and stored values reach the database only as bound values; a password is stored only as
//   its salted hash, and names and passwords may hold any character.
// - The two production boxes are shown but never stored.
#include "core/data/KullaniciYetki.h"
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
namespace Ui {
class TfrmKullaniciIslem;
}

class TfrmKullaniciIslem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKullaniciIslem(QWidget* parent = nullptr);
    ~TfrmKullaniciIslem() override;

    // The users the window lists.
    db::Dataset adoKullanici;

    // Prepares the window (fnk_Hazirla) and shows it modally when the list has rows. Returns 0.
    int fnkShowForm();
    // The opening steps without the modal loop: the manager flag of "tovre", the first page, the
    // list (all live users for the manager, else the logged-in user's own row) and the pages the
    // logged-in user may see. True when the list has rows.
    bool fnk_Hazirla();

    // The rights JSON of the boxes.
    QString fnk_JsonUserYetki() const;
    // The boxes from the selected row's YETKI_JSON (reset first); returns "0".
    QString fnk_UserYetkiYUKLE();
    // The member of the logged-in user's rights (KullaniciYetki.h).
    static QString fnk_UserYetkiOKU(const QString& Field1, const QString& FieldMain)
    {
        return ::fnk_UserYetkiOKU(Field1, FieldMain);
    }

    // The boxes as a value, and back.
    KullaniciYetkileri yetkiKutulari() const;
    void setYetkiKutulari(const KullaniciYetkileri& y);
    QComboBox* yetkiKutusu(const QString& uye) const;

    // " KAYDET": the selected row's name, person's name and (for the manager) the manager flag
    // and the rights; closes the window once stored.
    void btnKaydetClick();
    // "YENİ KULLANICI EKLE   ": shows the new-user panel with empty boxes.
    void btnYeniKullaniciClick();
    // The panel's "KAYDET". While the manager still has the first password, it then offers to
    // change it: "Evet" selects the manager and shows the page "Şifre Değiştir".
    void btnYeniKaydetClick();
    // "Şifreyi Değiştir" for the selected row.
    void btnSifreDegistirClick();
    // The list's delete button.
    void btnSilClick();
    // The company limit's two buttons.
    void btnSirketSecClick();
    void btnSirketTemizleClick();

    // The company picker (the company window's picker; tests replace it): true with the picked
    // company's id and name.
    using SirketSecici = std::function<bool(int& sirketId, QString& sirketAdi)>;
    static SirketSecici& sirketSecici();

    bool yoneticiGiris() const { return m_yonetici; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int r) override;

private:
    void satirYukle();
    void yoneticiSifresineGit();
    void panelYerlestir();
    bool listeYukle(int konumId);
    bool seciliYonetici() const;
    int seciliId() const;
    QString seciliAlan(const QString& ad) const;

    std::unique_ptr<Ui::TfrmKullaniciIslem> ui;
    bool m_yonetici = false; // the logged-in user is the manager
};

// The single instance, made on first use.
TfrmKullaniciIslem& frmKullaniciIslem();
