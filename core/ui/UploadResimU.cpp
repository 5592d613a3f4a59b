/*
 * Takes a picture from the user into local JPEG copies, tries to send one of them to a web store,
 * and draws card pictures with a default to fall back on. fnk_resimYukle puts the name in a hidden
 * box, clears what the last call left and blocks in exec(); meanwhile btnResimSecClick fills
 * m_yerelDosya, m_depoAdresi and m_hata, from which the result is built once the window closes.
 * The post runs inside the click handler, and the sender keeps its outcome for yuklemeBitti. The
 * drawing routines share no state with the window.
 */
#include "core/ui/UploadResimU.h"

#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/ui/Dialogs.h"
#include "platform/http/HttpBaglantisi.h"
#include "platform/ui/ResimIslem.h"
#include "ui_UploadResimU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QShowEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kKullaniciAjani = u"Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0"_s;
// "Resim Dosyaları (.jpg,jpeg,png)|*.jpg;*.png;*.jpeg|Jpeg dosyası|*.jpg;*.jpeg|Png dosyaları|*.png"
// in the file chooser's own form.
const QString kResimFiltresi = u"Resim Dosyaları (.jpg,jpeg,png) (*.jpg *.png *.jpeg);;"
                               u"Jpeg dosyası (*.jpg *.jpeg);;Png dosyaları (*.png)"_s;

QString varsayilanResimAdi(const QString& tur)
{
    if (tur == u"cari"_s)
        return u"user-default.png"_s;
    if (tur == u"stok"_s)
        return u"stok-default.png"_s;
    if (tur == u"kasa"_s)
        return u"kasa-default.png"_s;
    // An unknown kind has no default: the empty name passes through varsayilanResim, and
    // fnk_ResimGoster then leaves the picture empty.
    return {};
}

// The default picture of a kind in the skin folder; the built-in copy is put there when missing,
// so a user may replace the file with a picture of their own.
QString varsayilanResim(const QString& tur)
{
    const QString ad = varsayilanResimAdi(tur);
    if (ad.isEmpty())
        return {};
    const QString gomulu = u":/skin/profil/"_s + ad;
    if (AktifDizin.dir_Skin.isEmpty())
        return gomulu;
    // dir_Skin is joined as it stands, so it has to end with a separator.
    const QString klasor = AktifDizin.dir_Skin + u"profil/"_s;
    const QString yol = klasor + ad;
    // A file already there is left alone, which keeps a user's own picture. A copy out of the Qt
    // resources comes out read-only, so write permission is added or the user could not replace
    // it.
    if (!QFile::exists(yol) && QDir().mkpath(klasor) && QFile::copy(gomulu, yol))
        QFile(yol).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // When the folder or the copy could not be made, the built-in picture is still shown from the
    // resources.
    return QFile::exists(yol) ? yol : gomulu;
}

} // namespace

QString fnk_ResimDeposuAdresi()
{
    QString adres = fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"ResimDeposu"_s, u"Adres"_s, QString(), 0, false, false)
                        .toString()
                        .trimmed();
    // Callers append "uploadimage.php" and "uploads/" directly, so an address ending in "resim"
    // becomes "resim/". An empty one must stay empty, because btnResimSecClick reads that as
    // "store off".
    if (!adres.isEmpty() && !adres.endsWith(u'/'))
        adres += u'/';
    return adres;
}

// ---------------------------------------------------------------------------------------------

TResimGonderici::TResimGonderici(QObject* parent)
    : QObject(parent)
{
}

TResimGonderici::~TResimGonderici() = default;

bool TResimGonderici::gonder(const QString& depoAdresi, const QString& dosya, int zamanAsimiMs)
{
    // The object is used again for later posts, so the previous outcome is dropped before the
    // first early return can leave it standing.
    m_basarili = false;
    m_yanit.clear();
    m_hata.clear();

    const QUrl hedef(depoAdresi + u"uploadimage.php"_s);
    // An address typed without its scheme parses as a plain path with an empty host, so it is
    // refused here before a connection is tried.
    if (!hedef.isValid() || hedef.host().isEmpty() || (hedef.scheme() != u"http"_s && hedef.scheme() != u"https"_s)) {
        m_hata = u"Resim deposu adresi geçersiz: "_s + depoAdresi;
        return false;
    }
    const QFileInfo bilgi(dosya);
    // Opened just to test that it can be read; the temporary closes it at once, and the request
    // below gets the path, not the handle.
    if (!QFile(dosya).open(QIODevice::ReadOnly)) {
        m_hata = u"Resim dosyası açılamadı: "_s + dosya;
        return false;
    }
    THttpBaglantisi::Istek istek;
    istek.yontem = "POST";
    istek.url = hedef;
    istek.basliklar = { { "User-Agent", kKullaniciAjani.toUtf8() } };
    istek.form = {
        { "file", {}, dosya, "image/jpg" },
        { "myFileName", bilgi.fileName().toUtf8(), {}, {} },
        { "myFileExt", bilgi.suffix().toUtf8(), {}, {} },
    };
    istek.zamanAsimiMs = zamanAsimiMs;
    istek.ilerleme = [this](qint64 giden, qint64 toplam) { emit ilerleme(giden, toplam); };
    THttpBaglantisi http;
    const THttpBaglantisi::Sonuc s = http.istek(istek);
    // No transport error is not yet success: a 404 fails this test, skips the timeout branch and
    // is reported with its status number by the third one.
    if (s.hata == THttpBaglantisi::Hata::Yok && s.durum >= 200 && s.durum < 300) {
        m_basarili = true;
        m_yanit = QString::fromUtf8(s.govde);
    } else if (s.hata == THttpBaglantisi::Hata::ZamanAsimi) {
        m_hata = u"Resim yüklenemedi: resim deposu zamanında yanıt vermedi."_s;
    } else if (s.hata == THttpBaglantisi::Hata::Yok) {
        m_hata = u"Resim yüklenemedi: resim deposu %1 yanıtı verdi."_s.arg(s.durum);
    } else {
        m_hata = u"Resim yüklenemedi: "_s + s.hataMetni;
    }
    return m_basarili;
}

// ---------------------------------------------------------------------------------------------

TfrmUploadResim* frmUploadResim()
{
    // QPointer turns null when the window is deleted, so the next call makes a new one instead of
    // returning a dangling pointer.
    static QPointer<TfrmUploadResim> instance;
    if (!instance)
        instance = new TfrmUploadResim;
    return instance;
}

TfrmUploadResim::TfrmUploadResim(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmUploadResim>())
{
    ui->setupUi(this);
    ui->edtUploadFileName->setVisible(false);
    connect(ui->btnResimSec, &QPushButton::clicked, this, &TfrmUploadResim::btnResimSecClick);
    connect(&m_gonderici, &TResimGonderici::ilerleme, this, [this](qint64 gonderilen, qint64 toplam) {
        // An unknown total (0 or less) keeps the present maximum. The bar counts in int and
        // ignores a value above its maximum, so both figures are capped.
        if (toplam > 0)
            ui->progressUpload->setMaximum(int(std::min<qint64>(toplam, INT_MAX)));
        ui->progressUpload->setValue(int(std::min<qint64>(gonderilen, ui->progressUpload->maximum())));
    });
}

// Defined here because unique_ptr needs the complete Ui::TfrmUploadResim to delete it, and the
// header just declares that type.
TfrmUploadResim::~TfrmUploadResim() = default;

void TfrmUploadResim::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window; clearing then would wipe the result of a finished upload.
    if (event->spontaneous())
        return;
    ui->edtURL_Resim1->clear();
    ui->progressUpload->setMaximum(100);
    ui->progressUpload->setValue(0);
    ui->mmInfo->clear();
    ui->img_Onizleme->clear();
}

ttUploadReturn TfrmUploadResim::fnk_resimYukle(const QString& xResimAdi, QLabel* myPictureSource)
{
    if (xResimAdi.isEmpty())
        return {};
    // btnResimSecClick takes the file name from this hidden box, so it is filled before exec();
    // showEvent leaves it alone.
    ui->edtUploadFileName->setText(xResimAdi);
    m_yerelDosya.clear();
    m_depoAdresi.clear();
    m_hata.clear();
    if (!isVisible())
        exec();

    // An empty path means that no copies were written during this call.
    if (m_yerelDosya.isEmpty())
        return {};
    ttUploadReturn r;
    r.localFileDir = m_yerelDosya;
    // m_hata is tested first: with the store off nothing is posted, and basarili() would still
    // tell the outcome of an earlier post.
    r.uploadOK = m_hata.isEmpty() && m_gonderici.basarili();
    if (r.uploadOK)
        r.uploadFileURL = m_depoAdresi + u"uploads/"_s + xResimAdi + u".jpg"_s;
    else
        r.hata = m_hata;
    // The label gets the local copy even when the upload failed, since the picture itself is
    // saved.
    if (myPictureSource)
        myPictureSource->setPixmap(QPixmap(r.localFileDir));
    return r;
}

void TfrmUploadResim::btnResimSecClick()
{
    const QString ad = ui->edtUploadFileName->text();
    if (ad.isEmpty())
        return;
    const QString secilen = Dialogs::openFileName(u"Resim Seç"_s, QString(), kResimFiltresi);
    if (secilen.isEmpty())
        return;
    QString neden;
    const QImage resim = ui::fnk_ResimDosyasiOku(secilen, &neden);
    if (resim.isNull()) {
        Dialogs::error(u"Resim dosyası okunamadı: "_s + secilen + u"\r"_s + neden);
        return;
    }
    ui->img_Onizleme->setPixmap(QPixmap::fromImage(resim));

    const QString klasor = AktifDizin.dir_userDataSirket_Resim;
    if (klasor.isEmpty() || !QDir().mkpath(klasor)) {
        Dialogs::error(u"Resim klasörü hazırlanamadı: "_s + klasor);
        return;
    }
    // The names depend on the card alone, so choosing again for the same card writes to the same
    // two paths.
    const QString jpg = QDir(klasor).filePath(ad + u".jpg"_s);
    const QString kucuk = QDir(klasor).filePath(ad + u"_64x.jpg"_s);
    if (!ui::fnk_ResimJpgKaydet(jpg, resim, 160, 0) || !ui::fnk_ResimJpgKaydet(kucuk, resim, 64, 64)) {
        Dialogs::error(u"Resim kaydedilemedi: "_s + jpg);
        return;
    }
    // Set after both copies succeeded, because fnk_resimYukle takes a non-empty path as "a picture
    // was chosen".
    m_yerelDosya = jpg;

    ui->edtURL_Resim1->clear();
    ui->progressUpload->setMaximum(100);
    ui->progressUpload->setValue(0);
    ui->mmInfo->appendPlainText(u"Local File :"_s + jpg);
    m_depoAdresi = fnk_ResimDeposuAdresi();
    m_hata.clear();
    if (m_depoAdresi.isEmpty()) {
        // Nothing is to be sent: with the copies written the save is complete.
        ui->progressUpload->setValue(ui->progressUpload->maximum());
        m_hata = u"Resim deposu adresi ayarlanmamış; resim yalnızca bu bilgisayara kaydedildi."_s;
    }
    if (!m_hata.isEmpty()) {
        ui->mmInfo->appendPlainText(m_hata);
        return;
    }
    // A failed post shows no message: its reason goes to the memo, the address box stays empty.
    m_gonderici.gonder(m_depoAdresi, jpg);
    // gonder has waited for the outcome, so it can be read straight away.
    yuklemeBitti();
}

void TfrmUploadResim::yuklemeBitti()
{
    // The address box shows the store's own answer, while uploadFileURL is built by fnk_resimYukle
    // from the base address and the name.
    if (m_gonderici.basarili()) {
        ui->mmInfo->appendPlainText(m_gonderici.yanit());
        ui->edtURL_Resim1->setText(m_gonderici.yanit().trimmed());
        ui->progressUpload->setValue(ui->progressUpload->maximum());
    } else {
        m_hata = m_gonderici.hata();
        ui->edtURL_Resim1->clear();
        ui->mmInfo->appendPlainText(m_hata);
    }
}

// ---------------------------------------------------------------------------------------------

QString fnk_ResimGoster(const QString& xFileNameDir, const QString& xResimTuru, QImage& myPictureSource)
{
    myPictureSource = QImage();
    // A path that is empty, a folder or an unreadable image falls through to the default picture
    // of the kind.
    if (!xFileNameDir.isEmpty() && QFileInfo(xFileNameDir).isFile() && myPictureSource.load(xFileNameDir))
        return {};
    if (const QString varsayilan = varsayilanResim(xResimTuru); !varsayilan.isEmpty())
        myPictureSource.load(varsayilan);
    return {};
}

QString fnk_ResimGoster(const QString& xFileNameDir, const QString& xResimTuru, QLabel* myPictureSource)
{
    if (!myPictureSource)
        return {};
    // Emptied first, so a card without picture or default does not keep showing the previous
    // card's.
    myPictureSource->clear();
    QImage resim;
    fnk_ResimGoster(xFileNameDir, xResimTuru, resim);
    if (!resim.isNull())
        myPictureSource->setPixmap(QPixmap::fromImage(resim));
    return {};
}
