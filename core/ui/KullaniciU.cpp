/*
 * Runs the users window: it lists users from the KULLANICI table, shows the selected one in edit
 * boxes and writes changes back with SQL statements. Opening goes through fnk_Hazirla, which first
 * finds out whether the manager is logged in, because that flag decides the visible pages, the
 * rows listeYukle selects and what a save may write. Moving to another row, or reloading the list,
 * runs satirYukle, which fills the boxes from the dataset. The boxes are independent of the
 * dataset, so edits stay in them until btnKaydetClick stores them. Adding, deleting and changing a
 * password write at once and then reload the list.
 */
#include "core/ui/KullaniciU.h"
#include "core/ui/SirketSecU.h"
#include "ui_KullaniciU.h"

#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/FonkDB.h"
#include "core/data/GirisKontrol.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/FonkU.h"
#include "platform/ui/DataGrid.h"
#include "platform/util/SifreOzeti.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kYoneticiGerekli = u"bu işlem için yönetici tovre yetkisi gereklidir"_s;

const QString kSirketSiniriNotu
    = u"Bir şirket seçilirse kullanıcı girişte yalnızca o şirketi görür ve yalnızca ona giriş yapabilir; "
      "\"Şirket İşlemleri\" penceresi yalnızca yöneticiye (tovre) açılır."_s;

QString uyeKullanici(const YetkiUyesi& u)
{
    return QString::fromUtf16(u.uye);
}

// What a typed password is stored as; empty (and said so) when its hash cannot be made.
QString sifreOzeti(const QString& yazilan)
{
    const QString ozet = sifre::ozetle(yazilan);
    if (ozet.isEmpty())
        Dialogs::error(u"Şifre saklanamadı: şifre özeti oluşturulamadı."_s);
    return ozet;
}
} // namespace

TfrmKullaniciIslem& frmKullaniciIslem()
{
    // The instance is made on the heap and never deleted, so the same window, with its boxes,
    // serves every opening.
    static TfrmKullaniciIslem* instance = new TfrmKullaniciIslem;
    return *instance;
}

void fnk_KullaniciIslemGoster()
{
    frmKullaniciIslem().fnkShowForm();
}

TfrmKullaniciIslem::SirketSecici& TfrmKullaniciIslem::sirketSecici()
{
    // The picker is handed out by reference, so assigning to the result replaces it for later
    // calls. The default leaves both arguments untouched when it returns false.
    static SirketSecici s = [](int& sirketId, QString& sirketAdi) {
        if (!frmSirketSec().fnk_SirketSec(true))
            return false;
        sirketId = frmSirketSec().AdoSirketSirketID();
        sirketAdi = frmSirketSec().AdoSirketSirketAdi();
        return true;
    };
    return s;
}

TfrmKullaniciIslem::TfrmKullaniciIslem(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmKullaniciIslem>())
{
    // listeYukle builds its column list from these fields, so a field added here is also selected
    // and must exist in the table.
    adoKullanici.addField(u"KULLANICIID"_s, db::FieldType::AutoInc);
    adoKullanici.addField(u"KULLANICIADI"_s, db::FieldType::String, 150);
    adoKullanici.addField(u"ADISOYADI"_s, db::FieldType::String, 100);
    adoKullanici.addField(u"SIFRE"_s, db::FieldType::String, 255);
    adoKullanici.addField(u"ADMIN"_s, db::FieldType::Boolean);
    adoKullanici.addField(u"AKTIF"_s, db::FieldType::Boolean);
    adoKullanici.addField(u"SILINDI"_s, db::FieldType::Boolean);
    adoKullanici.addField(u"SILINDI_TARIHSAAT"_s, db::FieldType::DateTime);
    adoKullanici.addField(u"YETKI_JSON"_s, db::FieldType::Memo);
    // The handler fills widgets, so the dataset must not be opened before setupUi has created
    // them.
    adoKullanici.afterScroll = [this](db::RowSet&) { satirYukle(); };

    ui->setupUi(this);
    setObjectName(u"frmKullaniciIslem"_s);
    setStyleSheet(uR"(
        #lblBaslik { background: #3d4955; color: white; font-size: 13pt; font-weight: 700; padding: 8px 12px; }
        #lblKullanicilar { font-weight: 700; }
        #pnlYeniKullanici { background: #eef2f5; border: 1px solid #75828f; border-radius: 6px; }
        #lblYeniBaslik { font-size: 12pt; font-weight: 700; color: #26313b; }
        )"_s);

    ui::DataGrid* grid = ui->grdKullanici;
    grid->setDataSet(&adoKullanici);
    // These columns are only hidden: the code still reads several of them, such as the id, the
    // stored password and the rights, from the selected row.
    for (const QString& f :
        { u"KULLANICIID"_s, u"SIFRE"_s, u"ADMIN"_s, u"AKTIF"_s, u"SILINDI"_s, u"SILINDI_TARIHSAAT"_s, u"YETKI_JSON"_s })
        grid->setColumnVisible(f, false);
    grid->setColumnCaption(u"KULLANICIADI"_s, u"Kullanıcı Adı"_s);
    grid->setColumnCaption(u"ADISOYADI"_s, u"Adı Soyadı"_s);
    grid->setColumnWidth(u"KULLANICIADI"_s, 130);
    grid->view()->horizontalHeader()->setStretchLastSection(true);
    TFonk::CxDuzenleme(grid, itSaltOkunur);

    // What the company limit does, under its box.
    auto* sirketNotu = new QLabel(kSirketSiniriNotu, ui->tsYetkilendirme);
    sirketNotu->setObjectName(u"lblSirketNotu"_s);
    sirketNotu->setWordWrap(true);
    ui->vlYetki->insertWidget(ui->vlYetki->indexOf(ui->grpSirket) + 1, sirketNotu);

    ui->pnlYeniKullanici->hide();
    connect(ui->btnKaydet, &QPushButton::clicked, this, &TfrmKullaniciIslem::btnKaydetClick);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnYeniKullanici, &QPushButton::clicked, this, &TfrmKullaniciIslem::btnYeniKullaniciClick);
    connect(ui->btnYeniKaydet, &QPushButton::clicked, this, &TfrmKullaniciIslem::btnYeniKaydetClick);
    connect(ui->btnYeniKapat, &QPushButton::clicked, ui->pnlYeniKullanici, &QWidget::hide);
    connect(ui->btnSifreDegistir, &QPushButton::clicked, this, &TfrmKullaniciIslem::btnSifreDegistirClick);
    connect(ui->btnSil, &QPushButton::clicked, this, &TfrmKullaniciIslem::btnSilClick);
    connect(ui->btnSirketSec, &QPushButton::clicked, this, &TfrmKullaniciIslem::btnSirketSecClick);
    connect(ui->btnSirketTemizle, &QPushButton::clicked, this, &TfrmKullaniciIslem::btnSirketTemizleClick);
}

TfrmKullaniciIslem::~TfrmKullaniciIslem() = default;

int TfrmKullaniciIslem::fnkShowForm()
{
    // The list is prepared even when the window is already open; the visibility test only prevents
    // a second modal loop on the same window.
    if (fnk_Hazirla() && !isVisible())
        exec();
    return 0;
}

bool TfrmKullaniciIslem::fnk_Hazirla()
{
    ui->pnlYeniKullanici->hide();
    // Each opening sets the manager's flag again in the table, except when the data is read-only.
    if (!fnk_VeriSaltOkunur())
        TFonkDB::fnk_ExecSQLx(
            u"UPDATE "_s + SistemTabloOnEki + u"KULLANICI  "_s + u" Set ADMIN=True Where KULLANICIADI=\"tovre\"  "_s);
    ui->pcKullanici->setCurrentWidget(ui->tsKullaniciBilgi);
    // The manager is known by the stored name of the logged-in row, not by what was typed.
    m_yonetici = fnk_AktifKullaniciYonetici();
    // m_yonetici must be set before this point and before listeYukle, which picks its WHERE clause
    // by it.
    const int yetkiSayfasi = ui->pcKullanici->indexOf(ui->tsYetkilendirme);
    const int menuSayfasi = ui->pcKullanici->indexOf(ui->tsMenuKisitla);
    ui->pcKullanici->setTabVisible(yetkiSayfasi, m_yonetici);
    ui->pcKullanici->setTabVisible(menuSayfasi, m_yonetici);
    ui->btnYeniKullanici->setVisible(m_yonetici);
    ui->btnSil->setVisible(m_yonetici);
    return listeYukle(0);
}

bool TfrmKullaniciIslem::listeYukle(int konumId)
{
    adoKullanici.setConnection(nullptr);
    adoKullanici.clearSql();
    adoKullanici.addSql(u"Select "_s + fnk_SQLAlanListesi(adoKullanici, QString()));
    adoKullanici.addSql(u" from "_s + SistemTabloOnEki + u"KULLANICI "_s);
    if (m_yonetici) {
        adoKullanici.addSql(u"WHERE SILINDI=False  "_s);
    } else {
        // By id: the row the login loaded, not every row the name matches by collation.
        adoKullanici.addSql(u"WHERE SILINDI=False and KULLANICIID=? "_s);
        adoKullanici.setParams({ fnk_AktifKullaniciId() });
    }
    const bool ok = TFonkDB::fnk_tblOPEN(adoKullanici);
    // A konumId of 0 asks for no particular row; a caller that has just stored a row passes its id
    // to select it again.
    if (ok && konumId > 0)
        adoKullanici.locate(u"KULLANICIID"_s, konumId);
    // Called directly so that the boxes are also emptied when the list is empty or could not be
    // opened.
    satirYukle();
    return ok && !adoKullanici.isEmpty();
}

int TfrmKullaniciIslem::seciliId() const
{
    // idOf takes a dataset that is not const, hence the cast in this const method.
    return TfrmData::idOf(const_cast<db::Dataset&>(adoKullanici), u"KULLANICIID"_s);
}

QString TfrmKullaniciIslem::seciliAlan(const QString& ad) const
{
    // With no row the answer is an empty string, which lets satirYukle clear its boxes without a
    // separate branch.
    if (!adoKullanici.active() || adoKullanici.isEmpty())
        return {};
    return adoKullanici.fieldByName(ad)->asString();
}

bool TfrmKullaniciIslem::seciliYonetici() const
{
    return fnk_YoneticiAdiMi(seciliAlan(u"KULLANICIADI"_s));
}

void TfrmKullaniciIslem::satirYukle()
{
    const bool var = adoKullanici.active() && !adoKullanici.isEmpty();
    ui->edtKullaniciAdi->setText(seciliAlan(u"KULLANICIADI"_s));
    ui->edtAdiSoyadi->setText(seciliAlan(u"ADISOYADI"_s));
    ui->cbAdmin->setChecked(var && adoKullanici.fieldByName(u"ADMIN"_s)->asBoolean());
    // Who may edit what: the manager on another user's row can change both the name and the flag,
    // and on the manager's own row neither. Another user can change the name on his row but not
    // the flag.
    ui->edtKullaniciAdi->setReadOnly(!var || seciliYonetici());
    ui->cbAdmin->setEnabled(var && m_yonetici && !seciliYonetici());
    fnk_UserYetkiYUKLE();
}

QComboBox* TfrmKullaniciIslem::yetkiKutusu(const QString& uye) const
{
    // A right's member name with "cb" in front is the object name of its box. The loops below use
    // the result unchecked, so each listed member needs a box of that name in the form.
    return findChild<QComboBox*>(u"cb"_s + uye);
}

KullaniciYetkileri TfrmKullaniciIslem::yetkiKutulari() const
{
    KullaniciYetkileri y;
    // The position in the member list is also the position in the array, so the value at i belongs
    // to member i. A box with nothing selected reports -1, which is stored as 0.
    for (int i = 0; i < kMenuKisitlaSayisi; ++i)
        y.menu[i] = std::max(0, yetkiKutusu(uyeKullanici(fnk_MenuKisitlaUyeleri()[i]))->currentIndex());
    for (int i = 0; i < kEkranYetkiSayisi; ++i)
        y.ekran[i] = std::max(0, yetkiKutusu(uyeKullanici(fnk_EkranYetkiUyeleri()[i]))->currentIndex());
    y.sirketAdi = ui->edtScrSirketAdi->text();
    // Empty or non-numeric text becomes 0, the same value btnSirketTemizleClick writes when the
    // limit is removed.
    y.sirketId = ui->edtScrSirketID->text().toInt();
    return y;
}

void TfrmKullaniciIslem::setYetkiKutulari(const KullaniciYetkileri& y)
{
    // Uses the same member order as yetkiKutulari, so values read there return to the same boxes.
    for (int i = 0; i < kMenuKisitlaSayisi; ++i)
        yetkiKutusu(uyeKullanici(fnk_MenuKisitlaUyeleri()[i]))->setCurrentIndex(y.menu[i]);
    for (int i = 0; i < kEkranYetkiSayisi; ++i)
        yetkiKutusu(uyeKullanici(fnk_EkranYetkiUyeleri()[i]))->setCurrentIndex(y.ekran[i]);
    ui->edtScrSirketAdi->setText(y.sirketAdi);
    ui->edtScrSirketID->setText(QString::number(y.sirketId));
}

QString TfrmKullaniciIslem::fnk_JsonUserYetki() const
{
    return fnk_YetkiJson(yetkiKutulari());
}

QString TfrmKullaniciIslem::fnk_UserYetkiYUKLE()
{
    // From the first positions, whatever the user shown before had.
    setYetkiKutulari(fnk_YetkiJsonCoz(seciliAlan(u"YETKI_JSON"_s)));
    // The production boxes are not stored: no user has anything else in them.
    ui->cbUretimIslemleri->setCurrentIndex(0);
    ui->cbUretimReceteleri->setCurrentIndex(0);
    // The result is a constant; satirYukle ignores it.
    return u"0"_s;
}

void TfrmKullaniciIslem::btnKaydetClick()
{
    if (!adoKullanici.active() || adoKullanici.isEmpty())
        return;
    // The id is taken from the dataset row, while the name comes from the edit box and may already
    // differ from the stored one.
    const int id = seciliId();
    const bool yoneticiSatiri = seciliYonetici();
    // The manager's row keeps its name; any other name passes the checks of a new one.
    const QString ad = yoneticiSatiri ? kYoneticiAdi : ui->edtKullaniciAdi->text().trimmed();
    if (!yoneticiSatiri) {
        // The row's own id goes along, where a new user passes 0, so that a user who keeps his
        // name is not refused because of his own row.
        const AdDenetimi d = fnk_KullaniciAdiDenetle(ad, id);
        if (!d.ok) {
            // A refusal can come without a text; nothing is shown then, but the save still stops
            // and the window stays open.
            if (!d.mesaj.isEmpty())
                Dialogs::message(d.mesaj);
            return;
        }
    }
    const QString tablo = SistemTabloOnEki + u"KULLANICI"_s;
    bool ok;
    if (m_yonetici) {
        // Values are bound by position and must follow the order of the question marks. For the
        // manager's row the flag is written as true whatever its box shows.
        ok = TFonkDB::fnk_ExecSQLx(
            u"UPDATE "_s + tablo + u" SET KULLANICIADI=?, ADISOYADI=?, ADMIN=?, YETKI_JSON=? WHERE KULLANICIID=?"_s,
            { ad, ui->edtAdiSoyadi->text(), yoneticiSatiri || ui->cbAdmin->isChecked(), fnk_JsonUserYetki(), id });
    } else {
        // Another user edits his own name only: his rights and manager flag are the manager's.
        ok = TFonkDB::fnk_ExecSQLx(u"UPDATE "_s + tablo + u" SET KULLANICIADI=?, ADISOYADI=? WHERE KULLANICIID=?"_s,
            { ad, ui->edtAdiSoyadi->text(), id });
    }
    // After a failed write the window stays open with the edits still in its boxes.
    if (ok)
        accept();
}

void TfrmKullaniciIslem::btnYeniKullaniciClick()
{
    // The button is hidden from other users, but this method is public and can be called without
    // it, so the right is tested here too.
    if (!m_yonetici) {
        Dialogs::message(kYoneticiGerekli);
        return;
    }
    ui->edtYeniAdiSoyadi->clear();
    ui->edtYeniKullaniciAdi->clear();
    ui->edtYeniKullaniciSifre->clear();
    panelYerlestir();
    ui->pnlYeniKullanici->show();
    ui->edtYeniAdiSoyadi->setFocus();
}

void TfrmKullaniciIslem::btnYeniKaydetClick()
{
    // A user added by another user would have no restrictions at all.
    if (!m_yonetici) {
        Dialogs::message(kYoneticiGerekli);
        return;
    }
    const QString ad = ui->edtYeniKullaniciAdi->text().trimmed();
    // The name is trimmed but the password is not: spaces typed at its ends count and are part of
    // it.
    const QString sifre = ui->edtYeniKullaniciSifre->text();
    if (const QString kural = fnk_KullaniciAdiKurali(ad); !kural.isEmpty()) {
        Dialogs::message(kural);
        return;
    }
    // With three characters, as in "abc", the password is refused; "abcd" passes.
    if (sifre.size() < 4) {
        Dialogs::message(u"Şifre en az 4 karakter olmalı."_s);
        return;
    }
    const AdDenetimi d = fnk_KullaniciAdiDenetle(ad, 0);
    if (!d.ok) {
        if (!d.mesaj.isEmpty())
            Dialogs::message(d.mesaj);
        return;
    }
    // The hash is made before the insert, so a failure here leaves no user row behind.
    const QString ozet = sifreOzeti(sifre);
    if (ozet.isEmpty())
        return;
    // Only these three columns are given; the flags and the rights of the new row are whatever the
    // table puts there by itself.
    if (!TFonkDB::fnk_ExecSQLx(
            u"INSERT INTO "_s + SistemTabloOnEki + u"KULLANICI (ADISOYADI, KULLANICIADI, SIFRE) VALUES (?, ?, ?)"_s,
            { ui->edtYeniAdiSoyadi->text(), ad, ozet }))
        return;
    // The new id is read right after the insert, before the reload runs another statement on the
    // database.
    const int yeniId = TFonkDB::fnk_sqlKimlik();
    ui->pnlYeniKullanici->hide();
    listeYukle(yeniId);
    // With a second user the manager's first password is no longer a convenience but an open
    // door: offer its change at once; "Hayır" keeps working with the new user added.
    const QString soru = fnk_YoneticiIlkSifreSorusu();
    if (!soru.isEmpty()
        && Dialogs::fnk_MesajKutusu(soru, DlgType::Warning, { u"Evet"_s, u"Hayır"_s }) == Dialogs::mrYes)
        yoneticiSifresineGit();
}

void TfrmKullaniciIslem::yoneticiSifresineGit()
{
    adoKullanici.locate(u"KULLANICIADI"_s, kYoneticiAdi);
    // If the manager's row was not found, the page is not opened, so the password of some other
    // selected user is not changed by mistake.
    if (!seciliYonetici())
        return;
    ui->pcKullanici->setCurrentWidget(ui->tsSifreDegistir);
    ui->edtEskiSifre->clear();
    ui->edtYeniSifre->clear();
    // The cursor goes straight to the new password because btnSifreDegistirClick does not ask the
    // manager for the old one.
    ui->edtYeniSifre->setFocus();
}

void TfrmKullaniciIslem::btnSifreDegistirClick()
{
    if (!adoKullanici.active() || adoKullanici.isEmpty())
        return;
    // Another user must enter the old password, which is compared with the value in the loaded
    // row; the manager can set a new one for any listed user without it.
    if (!m_yonetici && !fnk_SifreTutar(seciliAlan(u"SIFRE"_s), ui->edtEskiSifre->text())) {
        Dialogs::message(u" Eski şifreyi yalnış girdiniz"_s);
        return;
    }
    const QString yeni = ui->edtYeniSifre->text();
    if (yeni.size() < 4) {
        Dialogs::message(u"Yeni şifre en az 4 karakter olmalı"_s);
        return;
    }
    const QString ozet = sifreOzeti(yeni);
    if (ozet.isEmpty())
        return;
    // Id and name are read before the reload, since the message below still needs the name.
    const int id = seciliId();
    const QString ad = seciliAlan(u"KULLANICIADI"_s);
    if (!TFonkDB::fnk_ExecSQLx(
            u"UPDATE "_s + SistemTabloOnEki + u"KULLANICI SET SIFRE=? WHERE KULLANICIID=?"_s, { ozet, id }))
        return;
    // The reload brings the new hash into the dataset; without it the next change in this window
    // would compare the old password with the outdated value.
    listeYukle(id);
    Dialogs::message(ad + u" adlı kullanıcı için "_s + u"\r"_s + u"Şifre Başarıyla Değiştirildi"_s);
}

void TfrmKullaniciIslem::btnSilClick()
{
    if (!adoKullanici.active() || adoKullanici.isEmpty())
        return;
    // The manager's row is tested before the right to delete, so it gets its own message whoever
    // is logged in.
    if (seciliYonetici()) {
        Dialogs::message(u"tovre yönetici hesabı silinemez. Sadece şifre değiştirebilirsiniz"_s);
        return;
    }
    if (!m_yonetici) {
        Dialogs::message(kYoneticiGerekli);
        return;
    }
    const QString ad = seciliAlan(u"KULLANICIADI"_s);
    if (!onayVerildi(Dialogs::fnk_MesajKutusu(ad + u"\r"_s + u"Kullanıcı Hesabını Silmek istiyor musunuz?"_s + u"\r"_s,
            DlgType::Warning, { u"Evet"_s, u"Hayır"_s })))
        return;
    const int id = seciliId();
    // The row stays in the table, marked and dated; it leaves the list because listeYukle selects
    // only rows with SILINDI=False.
    if (!TFonkDB::fnk_ExecSQLx(
            u"UPDATE "_s + SistemTabloOnEki + u"KULLANICI SET SILINDI=True, SILINDI_TARIHSAAT=? WHERE KULLANICIID=?"_s,
            { QDateTime::currentDateTime(), id }))
        return;
    // The deleted id is no longer in the list, so the search for it finds nothing and the boxes
    // show the row the reopened list stands on.
    listeYukle(id);
}

void TfrmKullaniciIslem::btnSirketSecClick()
{
    int id = 0;
    QString ad;
    // A cancelled choice leaves the present limit as it is.
    if (!sirketSecici()(id, ad))
        return;
    // The choice reaches only the boxes here; it is stored with the other rights when
    // btnKaydetClick runs.
    ui->edtScrSirketAdi->setText(ad);
    ui->edtScrSirketID->setText(QString::number(id));
}

void TfrmKullaniciIslem::btnSirketTemizleClick()
{
    ui->edtScrSirketAdi->clear();
    ui->edtScrSirketID->setText(u"0"_s);
}

void TfrmKullaniciIslem::panelYerlestir()
{
    QWidget* p = ui->pnlYeniKullanici;
    // Centres the panel across the window, 125 pixels from the top: a 400-pixel panel in an
    // 800-pixel window starts at 200. raise() then puts it above the other widgets.
    p->move((width() - p->width()) / 2, 125);
    p->raise();
}

void TfrmKullaniciIslem::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Runs for a hidden panel too, which does no harm, as moving it does not show it.
    panelYerlestir();
}

void TfrmKullaniciIslem::done(int r)
{
    // Accepting and rejecting the dialog both end here. The window is reused, so passwords left in
    // these boxes would still be there at the next opening.
    ui->edtEskiSifre->clear();
    ui->edtYeniSifre->clear();
    QDialog::done(r);
}
