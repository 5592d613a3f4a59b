#pragma once
// Card pictures: the picture window that takes a file from the user, keeps two JPEG copies in the
// company-and-period picture folder (name + ".jpg", 160 wide; name + "_64x.jpg", 64 x 64) and
// posts the ".jpg" copy to the picture store; and the routine that shows a card's picture or the
// default picture of its kind.
//
// Cards store the local copy (ttUploadReturn::localFileDir) in their picture column, as the stock
// card does: that file is what fnk_ResimGoster shows when the card opens again. The store address
// (uploadFileURL) is filled only when the store accepted the picture.
//
// The store's base address is the setting "Adres" of section "ResimDeposu" in "zelvo-ayar.ini";
// it is empty by default, and then nothing leaves this computer.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class TfrmUploadResim;
}
class QLabel;

struct ttUploadReturn {
    bool uploadOK = false; // true only when the store accepted the picture
    QString localFileDir; // picture folder + name + ".jpg"; empty when no picture was chosen
    QString uploadFileURL; // store base address + "uploads/" + name + ".jpg", when uploaded
    QString hata; // why the upload did not happen or failed (Turkish)
};

// The store's base address as set (with its trailing "/"), or empty when the store is off.
QString fnk_ResimDeposuAdresi();

// One multipart post of a picture file to <base address> + "uploadimage.php": the parts "file"
// (content type "image/jpg"), "myFileName" and "myFileExt". Succeeds only on a 2xx answer. It goes
// through the program's HTTP transport and waits as every call does (a cancel only).
class TResimGonderici : public QObject {
    Q_OBJECT
public:
    explicit TResimGonderici(QObject* parent = nullptr);
    ~TResimGonderici() override;

    // Posts the file and waits for the outcome. With no transfer for zamanAsimiMs the post fails.
    // False (and hata set, in Turkish) when it failed or could not start.
    bool gonder(const QString& depoAdresi, const QString& dosya, int zamanAsimiMs = 30000);

    bool basarili() const { return m_basarili; }
    const QString& yanit() const { return m_yanit; }
    const QString& hata() const { return m_hata; }

signals:
    void ilerleme(qint64 gonderilen, qint64 toplam);

private:
    bool m_basarili = false;
    QString m_yanit;
    QString m_hata;
};

class TfrmUploadResim : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUploadResim(QWidget* parent = nullptr);
    ~TfrmUploadResim() override;

    // Shows the window modally for the picture name xResimAdi ("cari_" + id ...). When the user
    // chose a picture, myPictureSource (may be null) shows the local copy afterwards; when the
    // window was closed without one, the result is empty and myPictureSource is left as it was.
    // An empty name does nothing.
    ttUploadReturn fnk_resimYukle(const QString& xResimAdi, QLabel* myPictureSource);

    // "Resim Seç": choose a file, preview it, write the two copies, post the ".jpg" one.
    void btnResimSecClick();

    TResimGonderici& gonderici() { return m_gonderici; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void yuklemeBitti();

    std::unique_ptr<Ui::TfrmUploadResim> ui;
    TResimGonderici m_gonderici;
    QString m_yerelDosya; // the ".jpg" copy of this call, once written
    QString m_depoAdresi;
    QString m_hata;
};

// The single instance, made on first use.
TfrmUploadResim* frmUploadResim();

// Shows a card's picture: myPictureSource is emptied, then shows xFileNameDir when that file can
// be read, else the default picture of xResimTuru ("cari", "stok", "kasa") from the skin folder
// (put there from the built-in copy when missing). Returns an empty text.
QString fnk_ResimGoster(const QString& xFileNameDir, const QString& xResimTuru, QLabel* myPictureSource);
QString fnk_ResimGoster(const QString& xFileNameDir, const QString& xResimTuru, QImage& myPictureSource);
