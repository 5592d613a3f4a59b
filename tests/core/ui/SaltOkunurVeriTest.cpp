// A data file the user made read-only (no write bit, whoever runs the program): it opens with one
// notice, the login and the company step go through without writing, and every write path
// (a form's save, a delete, the company card, a settings save) says in Turkish that the file is
// read-only: never the connection-error window with a statement, never a success, and the file
// keeps every byte.
#include "SirketDonemFixture.h"
#include "core/data/GirisKontrol.h"
#include "core/data/IlkKayitlar.h"
#include "core/data/OtoKod.h"
#include "core/data/TekIslem.h"
#include "core/ui/Dialogs.h"
#include "core/ui/KullaniciU.h"
#include "core/ui/ProgAyarlarU.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray icerik(const QString& dosya)
{
    QFile f(dosya);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaltOkunurVeri : public SirketDonemFixture {
protected:
    SaltOkunurVeri()
    {
        // A user whose password is still kept as typed (the login would hash it), and a company
        // without a currency (the company step would complete it): upkeep a read-only file skips.
        sql(u"INSERT INTO vq_KULLANICI (KULLANICIADI, SIFRE, ADISOYADI) VALUES ('kasa', '1234', 'KASA')"_s);
        kasa = deger(u"SELECT KULLANICIID FROM vq_KULLANICI WHERE KULLANICIADI='kasa'"_s).toInt();
        sql(u"UPDATE vq_SIRKETKARTI SET PARABIRIMID=NULL"_s);
        sql(u"DELETE FROM vq_MAILAYAR"_s);
        sql(u"DELETE FROM vq_1_1_TANIMLAR"_s); // the records every login completes
        frmData().closeMain();
        dosya = TfrmData::fnk_VeriDosyasi();
        izinler = QFile::permissions(dosya);
        QFile::setPermissions(dosya, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        once = icerik(dosya);
        Dialogs::ScriptedAnswers script;
        frmData().fnk_bagladbADO(DBConnInfo.ty_dbName, DBConnInfo);
        acilis = script.texts();
        girisYap(u"tovre"_s);
    }
    ~SaltOkunurVeri() override { QFile::setPermissions(dosya, izinler); }

    // What a refused write says: the engine's refusal in the program's words.
    QString red() const
    {
        return u"Veri dosyası salt okunur açık ("_s + dosya
            + u"): değişiklik kaydedilmedi. Kaydedebilmek için dosyaya yazma izni verip programı yeniden başlatın."_s;
    }

    QString dosya;
    QFileDevice::Permissions izinler;
    QByteArray once;
    QStringList acilis;
    int kasa = 0;
};

TEST_F(SaltOkunurVeri, EveryWritePathSaysTheFileIsReadOnlyAndNothingIsWritten)
{
    ASSERT_TRUE(DBConnInfo.AdoConn->readOnly());
    EXPECT_EQ(acilis, QStringList { TfrmData::fnk_SaltOkunurMesaji(dosya) });

    TfrmKullaniciIslem kullanicilar;
    TFrmAyarlar ayarlar;
    const auto kullaniciSec = [&] {
        ASSERT_TRUE(kullanicilar.fnk_Hazirla());
        ASSERT_TRUE(kullanicilar.adoKullanici.locate(u"KULLANICIID"_s, kasa));
    };
    const struct {
        const char* yol;
        std::function<void()> yap;
        QStringList gosterilen;
    } durumlar[] = {
        { "users window: save",
            [&] {
                kullaniciSec();
                kullanicilar.findChild<QLineEdit*>(u"edtAdiSoyadi"_s)->setText(u"KASA 2"_s);
                kullanicilar.btnKaydetClick();
            },
            { red() } },
        { "users window: delete",
            [&] {
                kullaniciSec();
                kullanicilar.btnSilClick();
            },
            { u"kasa\rKullanıcı Hesabını Silmek istiyor musunuz?\r"_s, red() } },
        { "company card: save",
            [&] {
                ASSERT_TRUE(form->fnk_Hazirla());
                form->adoSirket.edit();
                form->adoSirket.fieldByName(u"SIRKETADI"_s)->setValue(u"YENİ AD"_s);
                form->btnKaydetClick();
            },
            { u"Kayıt yapılamadı.\r"_s + red() } },
        { "settings: mail save",
            [&] {
                ayarlar.show();
                ayarlar.findChild<QPushButton*>(u"btnMailKaydet"_s)->click();
                ayarlar.hide();
            },
            { red() } },
        { "login and company step",
            [&] {
                EXPECT_EQ(fnk_KullaniciDenetle(u"kasa"_s, u"1234"_s).kullaniciId, kasa);
                EXPECT_TRUE(fnk_SirketParaBirimiTamamla());
                db::Dataset sirket, donem;
                ASSERT_TRUE(fnk_SirketListesiAc(sirket));
                ASSERT_TRUE(fnk_DonemListesiAc(donem, 1));
                EXPECT_TRUE(fnk_SirketGirisi(sirket, donem, u"kasa"_s).ok);
                EXPECT_EQ(ProgramInfo.paraBirimInfo.ParaBirimID, u"TRY"_s);
                EXPECT_TRUE(fnk_IlkKayitlar());
            },
            {} },
        // Every document's save takes its number first.
        { "a document's number",
            [&] {
                EXPECT_FALSE(fnk_TekIslemde([] {
                    OtoKod(*DBConnInfo.AdoConn, AktifTabloOnEki + u"Kodlar"_s)
                        .fnk_OtoKodVer(u"CariHareketEvrakNo"_s, true);
                    return true;
                }));
            },
            { u"Yeni cari hareket evrak numarası alınamadı: "_s + red() } },
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yol);
        Dialogs::ScriptedAnswers script;
        d.yap();
        EXPECT_EQ(script.texts(), d.gosterilen);
    }
    EXPECT_EQ(deger(u"SELECT SIFRE FROM vq_KULLANICI WHERE KULLANICIID=?"_s, { kasa }).toString(), u"1234"_s);
    frmData().closeMain();
    EXPECT_TRUE(icerik(dosya) == once) << "the read-only file was written";
}

} // namespace
