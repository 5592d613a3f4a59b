#pragma once
// The creation dialog of service forms ("Teknik Servis Formu", modal): the customer from the
// account picker or from a sold serial, the number, the device; "KAYDET" writes the form and opens
// it in the entry form.
//
// Invariants: the rules are in TServisFormOlusturKurallari.h; the constructor builds widgets only.
// Each opening starts one new row; only "KAYDET" writes it, closing drops it.
#include "platform/db/Dataset.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TfrmTServisFormOlustur;
}
namespace ui {
class FieldBinder;
}

class TfrmTServisFormOlustur : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTServisFormOlustur(QWidget* parent = nullptr);
    ~TfrmTServisFormOlustur() override;

    db::Dataset adoTServisFormu; // the new form's row

    // Opens the dialog on a new row, modally (vCariID is not used); after a save opens the new form
    // in the entry form. The saved form's id, 0 when nothing was saved.
    int fnkTSFormEkle(int vCariID);
    // How the dialog is shown modally; the default runs exec(). Tests put the user's steps here.
    using Gosterici = std::function<void(TfrmTServisFormOlustur& form)>;
    static Gosterici& gosterici();

    void btnCariSecClick(); // the button of "Cari Hesap :" and Ctrl+F6
    void btnOtoKodClick(); // "Oto.Kod Ver"
    void btnKaydetClick();
    void seriNoKabul(const QString& seriNo);

    std::unique_ptr<Ui::TfrmTServisFormOlustur> ui;

private:
    ui::FieldBinder* m_bagla = nullptr;
    QString m_gosterilenNo; // the number "Oto.Kod Ver" showed, taken by the save
    int m_kaydedilenId = 0;
};

// The single instance, made on first use and kept for the run.
TfrmTServisFormOlustur& frmTServisFormOlustur();
