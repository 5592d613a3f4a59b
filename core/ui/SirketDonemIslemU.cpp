/*
 * Edits company rows and the periods of the current one through two datasets shown in the grids
 * and bound boxes. fnk_Hazirla has to run before the window is used: it opens adoSirket, and each
 * scroll of that dataset reloads adoDonem and the logo for the new row. Some buttons leave their
 * change pending in the row, others post it at once. Company posts go through sirketKaydet, which
 * takes a pending period row with it, while renaming or deleting a period uses donemKaydet alone.
 */
#include "core/ui/SirketDonemIslemU.h"

#include "core/ProgramState.h"
#include "core/data/EFaturaHesapIndir.h"
#include "core/data/FonkDB.h"
#include "core/data/KullaniciYetki.h"
#include "core/data/SirketDonemKurallari.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/UploadResimU.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FieldBinder.h"
#include "ui_SirketDonemIslemU.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The window is never deleted, so its datasets and controls persist between openings; fnk_Hazirla
// reloads them.
TfrmSirketDonemIslem& frmSirketDonemIslem()
{
    static TfrmSirketDonemIslem* instance = new TfrmSirketDonemIslem;
    return *instance;
}

namespace {

// Shows the wait cursor for the length of a scope. The destructor runs on a return or an exception
// too, so each setOverrideCursor gets its matching restore.
struct BekleImleci {
    BekleImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BekleImleci() { QApplication::restoreOverrideCursor(); }
};

// Fills a lookup list for a combo box: KOD is the stored value, AD the text shown. `tur` has to
// suit both the codes given and the field they are bound to, as String for "efatura" and Integer
// for 1. Call it once per dataset, since it adds the fields itself.
void secenekler(db::MemDataset& m, db::FieldType tur, std::initializer_list<std::pair<QVariant, QString>> satirlar)
{
    m.addField(u"KOD"_s, tur, 50);
    m.addField(u"AD"_s, db::FieldType::String, 50);
    m.createDataSet();
    for (const auto& [kod, ad] : satirlar) {
        m.append();
        m.fieldByName(u"KOD"_s)->setValue(kod);
        m.fieldByName(u"AD"_s)->setValue(ad);
        m.post();
    }
}

// True while the row has an open edit, a new row included. Callers use it to post only what is
// pending and to call edit() only on a row not yet being edited.
bool duzenleniyor(const db::RowSet& r)
{
    return r.state() == db::RowSet::State::Edit || r.state() == db::RowSet::State::Insert;
}

} // namespace

TfrmSirketDonemIslem::TfrmSirketDonemIslem(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSirketDonemIslem>())
{
    using T = db::FieldType;
    // These declarations also decide what fnk_Hazirla selects, as it builds the column list from
    // this dataset. A control bound below needs its field here under the same name; HIZMETNO, for
    // one, is loaded without a box.
    adoSirket.addField(u"SIRKETID"_s, T::AutoInc);
    for (const char16_t* ad : { u"SIRKETADI", u"ADISOYADI", u"ADRES1", u"ILCE1", u"SEHIR1", u"TEL1", u"TEL2", u"TEL3",
             u"TEL4", u"VERGIDAIRESI", u"VERGINO", u"MERSISNO", u"HIZMETNO", u"TICSICILNO", u"MAILADRESI", u"WEBSITESI",
             u"RESIMURL1", u"PARABIRIMID", u"E_FATURA_USERNAME", u"E_FATURA_SIFRE", u"E_FATURA_IDENTIFIER_PK",
             u"E_FATURA_IDENTIFIER_GB", u"EFATURA_GIB_MUKELLEFTURU", u"EFATURA_TASARIMFILE1", u"EFTR_DEFWSDL",
             u"EFTR_DEFURL", u"EIRS_DEFWSDL", u"EIRS_DEFURL", u"EFTR_LOGINMAIL", u"EFTR_LOGINPASS" })
        adoSirket.addField(QString::fromUtf16(ad), T::String, 250);
    for (const char16_t* ad :
        { u"VARSAYILAN", u"SILINDI", u"E_FATURA", u"EFATURA_TESTORTAMIAKTIF", u"EFTR_USEWDSL", u"EIRS_USEWDSL" })
        adoSirket.addField(QString::fromUtf16(ad), T::Boolean);
    adoSirket.addField(u"EFATURA_KONNEKTORID"_s, T::Integer);
    // Every post of a company row stores connector 1, whatever code the row held before: a 3 is
    // saved as 1.
    adoSirket.beforePost = [](db::RowSet& r) {
        r.fieldByName(u"EFATURA_KONNEKTORID"_s)->setValue(1);
        return true;
    };
    // Keeps the period list and the logo in step with the company; both read the current row of
    // adoSirket, so they run after the move.
    adoSirket.afterScroll = [this](db::RowSet&) {
        donemleriYukle();
        logoGoster();
    };

    adoDonem.addField(u"DONEMID"_s, T::AutoInc);
    adoDonem.addField(u"BAGLISIRKETID"_s, T::Integer);
    adoDonem.addField(u"DONEMKODU"_s, T::String, 50);
    adoDonem.addField(u"VARSAYILAN"_s, T::Boolean);
    adoDonem.addField(u"SILINDI"_s, T::Boolean);

    secenekler(tblMukellefTuru, T::String,
        { { u"yok"_s, u"Seçim Yapın"_s }, { u"efatura"_s, u"E-Fatura Mükellefi"_s },
            { u"interaktif"_s, u"E-Arşiv Mükellefi"_s } });
    secenekler(tblKonnektor, T::Integer,
        { { 0, u"Varsayılan"_s }, { 1, u"Edm"_s }, { 2, u"Foriba"_s }, { 3, u"Uyumsoft"_s } });

    ui->setupUi(this);

    ui::DataGrid* liste = ui->grdSirketList;
    liste->setDataSet(&adoSirket);
    // Only the name column stays visible; the other fields serve the bound boxes. The comparison
    // ignores case, so the grid's spelling of field names does not matter.
    for (const QString& f : liste->columnFields())
        liste->setColumnVisible(f, f.compare(u"SIRKETADI"_s, Qt::CaseInsensitive) == 0);
    liste->setColumnCaption(u"SIRKETADI"_s, u"Şirket Adı"_s);
    liste->view()->horizontalHeader()->setStretchLastSection(true);
    TFonk::CxDuzenleme(liste, itSaltOkunur);

    ui::DataGrid* donem = ui->grdDonem;
    donem->setDataSet(&adoDonem);
    for (const QString& f : donem->columnFields())
        donem->setColumnVisible(f, f.compare(u"DONEMKODU"_s, Qt::CaseInsensitive) == 0);
    donem->setColumnCaption(u"DONEMKODU"_s, u"Dönem"_s);
    donem->view()->horizontalHeader()->setStretchLastSection(true);

    m_binder = new ui::FieldBinder(&adoSirket, this);
    const std::pair<QLineEdit*, const char16_t*> metinler[] = {
        { ui->edtSirketAdi, u"SIRKETADI" },
        { ui->edtAdiSoyadi, u"ADISOYADI" },
        { ui->edtAdres, u"ADRES1" },
        { ui->edtIlce, u"ILCE1" },
        { ui->edtSehir, u"SEHIR1" },
        { ui->edtTel1, u"TEL1" },
        { ui->edtTel2, u"TEL2" },
        { ui->edtTel3, u"TEL3" },
        { ui->edtTel4, u"TEL4" },
        { ui->edtVergiDairesi, u"VERGIDAIRESI" },
        { ui->edtVergiNo, u"VERGINO" },
        { ui->edtMersisNo, u"MERSISNO" },
        { ui->edtTicSicilNo, u"TICSICILNO" },
        { ui->edtMailAdresi, u"MAILADRESI" },
        { ui->edtWebSitesi, u"WEBSITESI" },
        { ui->edtEFaturaKullanici, u"E_FATURA_USERNAME" },
        { ui->edtEFaturaSifre, u"E_FATURA_SIFRE" },
        { ui->edtIdentifierPK, u"E_FATURA_IDENTIFIER_PK" },
        { ui->edtIdentifierGB, u"E_FATURA_IDENTIFIER_GB" },
        { ui->edtTasarimDosyasi, u"EFATURA_TASARIMFILE1" },
        { ui->edtEftrWsdl, u"EFTR_DEFWSDL" },
        { ui->edtEftrUrl, u"EFTR_DEFURL" },
        { ui->edtEirsWsdl, u"EIRS_DEFWSDL" },
        { ui->edtEirsUrl, u"EIRS_DEFURL" },
        { ui->edtLoginMail, u"EFTR_LOGINMAIL" },
        { ui->edtLoginPass, u"EFTR_LOGINPASS" },
        { ui->edtParaBirim, u"PARABIRIMID" },
    };
    for (const auto& [e, ad] : metinler)
        m_binder->bind(e, QString::fromUtf16(ad));
    const std::pair<QCheckBox*, const char16_t*> kutular[] = {
        { ui->cbVarsayilan, u"VARSAYILAN" },
        { ui->cbEFatura, u"E_FATURA" },
        { ui->cbTestOrtami, u"EFATURA_TESTORTAMIAKTIF" },
        { ui->cbEftrUseWsdl, u"EFTR_USEWDSL" },
        { ui->cbEirsUseWsdl, u"EIRS_USEWDSL" },
    };
    for (const auto& [k, ad] : kutular)
        m_binder->bind(k, QString::fromUtf16(ad));
    // The combo boxes show AD and store KOD: picking "E-Arşiv Mükellefi" puts "interaktif" into
    // the row.
    m_binder->bind(ui->cmbMukellefTuru, u"EFATURA_GIB_MUKELLEFTURU"_s, &tblMukellefTuru, u"KOD"_s, u"AD"_s);
    m_binder->bind(ui->cmbKonnektor, u"EFATURA_KONNEKTORID"_s, &tblKonnektor, u"KOD"_s, u"AD"_s);
    ui->edtParaBirim->setReadOnly(true);
    ui->edtTasarimDosyasi->setReadOnly(true);

    const std::pair<QAbstractButton*, void (TfrmSirketDonemIslem::*)()> dugmeler[] = {
        { ui->btnKaydet, &TfrmSirketDonemIslem::btnKaydetClick },
        { ui->btnDonemGuncelle, &TfrmSirketDonemIslem::btnDonemGuncelleClick },
        { ui->btnDonemSil, &TfrmSirketDonemIslem::btnDonemSilClick },
        { ui->btnYeniDonem, &TfrmSirketDonemIslem::btnYeniDonemClick },
        { ui->btnLogoYukle, &TfrmSirketDonemIslem::btnLogoYukleClick },
        { ui->btnLogoTemizle, &TfrmSirketDonemIslem::btnLogoTemizleClick },
        { ui->btnTasarimSec, &TfrmSirketDonemIslem::btnTasarimSecClick },
        { ui->btnTasarimTemizle, &TfrmSirketDonemIslem::btnTasarimTemizleClick },
        { ui->btnEFaturaBaglan, &TfrmSirketDonemIslem::btnEFaturaBaglanClick },
        { ui->btnKontorDurumu, &TfrmSirketDonemIslem::btnKontorDurumuClick },
        { ui->btneFaturaAyarYukle, &TfrmSirketDonemIslem::btneFaturaAyarYukleClick },
    };
    for (const auto& [b, f] : dugmeler)
        connect(b, &QAbstractButton::clicked, this, f);
    connect(ui->btnKapat, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmSirketDonemIslem::~TfrmSirketDonemIslem() = default;

int TfrmSirketDonemIslem::fnkShowForm()
{
    // fnk_Hazirla runs even when the window is already showing, which reloads it, but exec() is
    // not started a second time.
    if (fnk_Hazirla() && !isVisible())
        exec();
    return 0;
}

bool TfrmSirketDonemIslem::fnk_Hazirla()
{
    if (!fnk_AktifKullaniciYonetici()) {
        Dialogs::message(u"bu işlem için yönetici tovre yetkisi gereklidir"_s);
        return false;
    }
    // Bound again to the main connection of the moment (a company change opens a new one).
    adoSirket.setConnection(nullptr);
    adoSirket.clearSql();
    adoSirket.addSql(u"Select "_s + fnk_SQLAlanListesi(adoSirket, QString()) + u"  FROM "_s + SistemTabloOnEki
        + u"SIRKETKARTI "_s + u"Where SILINDI=False"_s);
    // A failed open and a list without an undeleted company both keep the window from being shown,
    // as the controls would have no row.
    if (!TFonkDB::fnk_tblOPEN(adoSirket) || adoSirket.isEmpty())
        return false;
    ui->mmInfo->clear();
    ui->pcSirket->setCurrentIndex(0);
    donemleriYukle();
    logoGoster();
    return true;
}

int TfrmSirketDonemIslem::sirketId() const
{
    // 0 when no company is loaded; donemleriYukle then asks for the periods of company 0.
    return adoSirket.active() && !adoSirket.isEmpty() ? adoSirket.fieldByName(u"SIRKETID"_s)->asInteger() : 0;
}

void TfrmSirketDonemIslem::donemleriYukle()
{
    adoDonem.setConnection(nullptr);
    // The same dataset is reopened at every company change, so the previous statement is cleared
    // before the new one is added.
    adoDonem.clearSql();
    adoDonem.addSql(u"Select "_s + fnk_SQLAlanListesi(adoDonem, QString()) + u"  FROM "_s + SistemTabloOnEki
        + u"SIRKETDONEM "_s + u"Where SILINDI=False and BAGLISIRKETID=?"_s);
    adoDonem.setParams({ sirketId() });
    TFonkDB::fnk_tblOPEN(adoDonem);
}

void TfrmSirketDonemIslem::logoGoster()
{
    const QString dosya = adoSirket.isEmpty() ? QString() : adoSirket.fieldByName(u"RESIMURL1"_s)->asString();
    fnk_ResimGoster(dosya, u"sirket"_s, ui->imgLogo);
}

bool TfrmSirketDonemIslem::sirketKaydet()
{
    try {
        // Both posts share one transaction, and commit() is reached only when neither threw. tx
        // lives inside the try block, so it is gone before the error box waits for the user.
        // Unlike donemKaydet, a failure here calls no cancel().
        db::Transaction tx(*DBConnInfo.AdoConn);
        if (duzenleniyor(adoSirket))
            adoSirket.post();
        if (duzenleniyor(adoDonem))
            adoDonem.post();
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        Dialogs::error(u"Kayıt yapılamadı.\r"_s + e.message());
        return false;
    }
}

bool TfrmSirketDonemIslem::donemKaydet()
{
    try {
        if (duzenleniyor(adoDonem))
            adoDonem.post();
        return true;
    } catch (const db::DbError& e) {
        // Drops the refused change, so the row does not stay in edit with a name or a deletion
        // mark the database did not take.
        adoDonem.cancel();
        Dialogs::error(u"Kayıt yapılamadı.\r"_s + e.message());
        return false;
    }
}

// Saves and closes; a failed save leaves the window open. With the program logged in to company 3,
// saving card 5 leaves the running e-document settings alone, while saving card 3 sets them again
// from the row.
void TfrmSirketDonemIslem::btnKaydetClick()
{
    if (adoSirket.isEmpty())
        return;
    // Opened for edit even if nothing was typed, because the next call may fill empty service
    // addresses and needs a row that can be changed.
    if (!duzenleniyor(adoSirket))
        adoSirket.edit();
    fnk_BosServisAdresleriniDoldur(adoSirket);
    if (!sirketKaydet())
        return;
    // The running program's e-document settings belong to the company logged in to.
    if (QString::number(sirketId()) == DBConnInfo.tabloAdi_SirketId)
        fnk_EDonusumBaglantisiniAyarla(adoSirket);
    accept();
}

void TfrmSirketDonemIslem::btnDonemGuncelleClick()
{
    if (adoDonem.isEmpty())
        return;
    bool ok = false;
    const QString ad = Dialogs::inputBox(
        u"Dönem adı"_s, u"Dönem Adı Girin :"_s, adoDonem.fieldByName(u"DONEMKODU"_s)->asString(), &ok);
    // A cancelled box or a name fnk_DonemAdiUygun turns down leaves the row untouched, as edit()
    // comes only afterwards. The stored name is trimmed: " 2024 " becomes "2024".
    if (!ok || !fnk_DonemAdiUygun(ad))
        return;
    adoDonem.edit();
    adoDonem.fieldByName(u"DONEMKODU"_s)->setValue(ad.trimmed());
    donemKaydet();
}

void TfrmSirketDonemIslem::btnDonemSilClick()
{
    if (adoDonem.isEmpty())
        return;
    const int donemId = adoDonem.fieldByName(u"DONEMID"_s)->asInteger();
    const QString ad = adoDonem.fieldByName(u"DONEMKODU"_s)->asString();
    // fnk_DonemSilinebilir is asked twice, and each time one answer is looked at: the period
    // logged in to is refused before the question, the only period after the user has confirmed.
    if (fnk_DonemSilinebilir(sirketId(), donemId) == DonemSilKarari::GirisYapilanDonem) {
        Dialogs::error(u"Şu an giriş yapılmış olan dönem SİLİNEMEZ.\rBaşka bir döneme giriş yaparak silebilirsiniz."_s);
        return;
    }
    const int cevap = Dialogs::fnk_MesajKutusu(u"ÖNEMLİ DİKKAT! \r"_s + ad + u" Seçili Dönemi Silmek Üzeresiniz."_s
            + u"\r"_s + u" Silme işleminde DÖNEM VERİLERİ SİLİNİR"_s + u"\r"_s
            + u"Silme işlemine devam etmek istiyor musunuz."_s,
        DlgType::Warning, { u"Evet"_s, u"Hayır"_s });
    if (!onayVerildi(cevap))
        return;
    if (fnk_DonemSilinebilir(sirketId(), donemId) == DonemSilKarari::TekDonem) {
        Dialogs::message(u"Tek Dönem var. SİLİNEMEZ"_s);
        return;
    }
    // The row stays in the table with SILINDI set; donemleriYukle leaves such rows out, which is
    // what removes it from the grid.
    adoDonem.edit();
    adoDonem.fieldByName(u"SILINDI"_s)->setValue(true);
    if (donemKaydet())
        donemleriYukle();
}

void TfrmSirketDonemIslem::btnYeniDonemClick()
{
    // Pending company and period edits are saved first, since adoDonem is reopened below; if that
    // fails, no period is added.
    if (adoSirket.isEmpty() || !sirketKaydet())
        return;
    QString ad;
    try {
        // The name is worked out before the question, so the user confirms the very name passed to
        // fnk_YeniDonemEkle.
        ad = fnk_YeniDonemAdi(sirketId());
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
        return;
    }
    const int cevap = Dialogs::fnk_MesajKutusu(u"\""_s + ad + u"\" dönemi eklenecek."_s + u"\r"_s
            + u"Dönemin tabloları oluşturulur, bakiyeler devredilmez."_s + u"\r"_s + u"Devam etmek istiyor musunuz?"_s,
        DlgType::Confirmation, { u"Evet"_s, u"Hayır"_s });
    if (!onayVerildi(cevap))
        return;
    int donemId = 0;
    try {
        // Declared inside the try block, so the normal cursor is back before the error box opens
        // or the periods are reloaded.
        BekleImleci bekle;
        donemId = fnk_YeniDonemEkle(sirketId(), ad);
    } catch (const std::exception& e) {
        Dialogs::error(u"Yeni dönem eklenemedi.\r"_s + QString::fromUtf8(e.what()));
        return;
    }
    donemleriYukle();
    adoDonem.locate(u"DONEMID"_s, donemId);
    Dialogs::message(u"\""_s + ad + u"\" dönemi eklendi. Kayıtları ilk girişte hazırlanır."_s);
}

void TfrmSirketDonemIslem::btnLogoYukleClick()
{
    if (adoSirket.isEmpty())
        return;
    // The logo is saved at the end by posting the whole company row, so other typed changes would
    // go with it; the user agrees to save them first or stops here.
    if (duzenleniyor(adoSirket) && adoSirket.modified()) {
        const int cevap
            = Dialogs::fnk_MesajKutusu(u"Hesap Henüz Kaydedilmemiş .\rKaydederek Devam etmek ister misiniz?"_s,
                DlgType::Warning, { u"Evet"_s, u"Hayır"_s });
        if (cevap == Dialogs::mrNo || !sirketKaydet())
            return;
    }
    // The name passed on carries the company id, "sirket_7" for company 7, which keeps the
    // companies' logos apart.
    const ttUploadReturn r = frmUploadResim()->fnk_resimYukle(u"sirket_"_s + QString::number(sirketId()), ui->imgLogo);
    if (r.localFileDir.isEmpty())
        return;
    adoSirket.edit();
    adoSirket.fieldByName(u"RESIMURL1"_s)->setValue(r.localFileDir);
    sirketKaydet();
}

void TfrmSirketDonemIslem::btnLogoTemizleClick()
{
    if (adoSirket.isEmpty())
        return;
    // Only the open row and the label change: the emptied RESIMURL1 is stored by a later save,
    // whereas btnLogoYukleClick saves at once.
    if (!duzenleniyor(adoSirket))
        adoSirket.edit();
    adoSirket.fieldByName(u"RESIMURL1"_s)->setValue(QString());
    ui->imgLogo->clear();
}

void TfrmSirketDonemIslem::btnTasarimSecClick()
{
    if (adoSirket.isEmpty())
        return;
    const QString dosya
        = Dialogs::openFileName(u"E-Fatura Form Tasarımı"_s, QString(), u"E-Fatura Form Tasarımı (*.xslt)"_s);
    if (dosya.isEmpty())
        return;
    if (!duzenleniyor(adoSirket))
        adoSirket.edit();
    // Keeps the file's path, not its content, and leaves it pending until the row is saved.
    adoSirket.fieldByName(u"EFATURA_TASARIMFILE1"_s)->setValue(dosya);
}

void TfrmSirketDonemIslem::btnTasarimTemizleClick()
{
    if (adoSirket.isEmpty())
        return;
    if (!duzenleniyor(adoSirket))
        adoSirket.edit();
    adoSirket.fieldByName(u"EFATURA_TASARIMFILE1"_s)->setValue(QString());
}

void TfrmSirketDonemIslem::btnEFaturaBaglanClick()
{
    // Saved first, so the connection is tried with a row whose typed settings are already posted.
    if (adoSirket.isEmpty() || !sirketKaydet())
        return;
    Dialogs::message(fnk_EFaturaBaglan(adoSirket));
}

void TfrmSirketDonemIslem::btnKontorDurumuClick()
{
    Dialogs::message(fnk_EFaturaKontorMesaji());
}

void TfrmSirketDonemIslem::btneFaturaAyarYukleClick()
{
    if (adoSirket.isEmpty())
        return;
    // Read from the boxes, so a mail and password typed but not yet saved are the ones used.
    const QString mail = ui->edtLoginMail->text();
    const QString sifre = ui->edtLoginPass->text();
    EFaturaHesapSonucu r;
    {
        // The inner block ends the wait cursor before any message box opens.
        BekleImleci bekle;
        r = fnk_EFaturaHesapIndir(mail, sifre, fnk_EFaturaHesapAyari());
    }
    // The address and the raw answer are logged for failures as well as successes, before
    // r.tamam() is looked at; with GecersizGiris nothing is written.
    if (r.durum != EFaturaHesapSonucu::Durum::GecersizGiris) {
        ui->mmInfo->appendPlainText(r.adres);
        ui->mmInfo->appendPlainText(QString::fromUtf8(r.hamYanit));
        if (!r.ayrinti.isEmpty())
            ui->mmInfo->appendPlainText(r.ayrinti);
    }
    if (!r.tamam()) {
        Dialogs::error(r.mesaj);
        return;
    }
    if (!duzenleniyor(adoSirket))
        adoSirket.edit();
    // The values go into the open row only; the success message waits until sirketKaydet has
    // stored them.
    fnk_EFaturaHesapUygula(adoSirket, r.efaturauser, ui->cbFirmaBilgileri->isChecked());
    if (sirketKaydet())
        Dialogs::message(r.mesaj);
}

void TfrmSirketDonemIslem::hideEvent(QHideEvent* event)
{
    // The window object survives hiding; logoGoster sets the picture again at the next
    // fnk_Hazirla.
    ui->imgLogo->clear();
    QDialog::hideEvent(event);
}
