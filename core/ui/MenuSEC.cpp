/*
 * Turns a menu code into an open screen. fnkMenuSEC first checks the user's right to the code,
 * then a switch picks an entry of the screen registry with its start arguments and hands both to
 * sekme, dialog or modal. Those ask the entry hazir(): if it is not ready they show a placeholder
 * titled from the menu table, otherwise they set up a TEkranKapsami for the code and start the
 * form. The hooks in MenuBaglantilari() are shared with the main window, which has to fill them
 * before the codes for leaving can do anything.
 */
#include "core/ui/MenuSEC.h"

#include "core/DBCreateU.h"
#include "core/IniHelper.h"
#include "core/ProgramState.h"
#include "core/data/DataModule.h"
#include "core/data/DbKurulum.h"
#include "core/data/FonkDB.h"
#include "core/ui/Dialogs.h"
#include "core/ui/EkranKaydi.h"
#include "core/ui/GrupListU.h"
#include "core/ui/MenuTablosu.h"
#include "core/ui/PlaceholderEkran.h"
#include "core/ui/ProgAyarlarU.h"
#include "platform/db/DbError.h"
#include "platform/ui/UrlOpener.h"

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

// One object for the whole run, handed out by reference, so what the main window stores is what
// the dispatcher reads. Until it is filled the functions are empty and dialogSahibi is null: 6001
// and 6002 then do nothing, and placeholder dialogs have no parent.
TMenuBaglantilari& MenuBaglantilari()
{
    static TMenuBaglantilari b;
    return b;
}

QString fnk_EFaturaPanelAdresi()
{
    // Trimming makes a value of blanks alone count as no address, which case 421 tests with
    // isEmpty().
    return fnk_IniOkuYaz(AktifDizin.dir_iniFileMain, u"efatura"_s, u"PanelAdresi"_s, QString(), 0, false, false)
        .toString()
        .trimmed();
}

namespace {

// Placeholders live like the forms they stand for: made once, kept for the run.
QHash<QString, QPointer<PlaceholderEkran>>& sekmeYerTutuculari()
{
    // Keyed by the screen's globalAdi and not by the menu code, so codes that share a screen share
    // one placeholder. The QPointer turns null when the widget is deleted, and the next use then
    // makes a new one.
    static QHash<QString, QPointer<PlaceholderEkran>> h;
    return h;
}

QHash<QString, QPointer<PlaceholderDialog>>& dialogYerTutuculari()
{
    static QHash<QString, QPointer<PlaceholderDialog>> h;
    return h;
}

void yerTutucuSekme(const QString& globalAdi, const QString& baslik)
{
    // operator[] adds a null pointer for a name not seen before; the reference lets the new widget
    // be stored straight into the table.
    QPointer<PlaceholderEkran>& p = sekmeYerTutuculari()[globalAdi];
    if (!p)
        p = new PlaceholderEkran(globalAdi);
    // Set on every call, because one placeholder can serve several items: 403 and 404 both use
    // frmFaturaGiris, so the title has to change from the sales to the purchase caption.
    p->setBaslik(baslik);
    ekran::sekmedeAc(p, {});
}

void yerTutucuDialog(const QString& globalAdi, const QString& baslik)
{
    QPointer<PlaceholderDialog>& p = dialogYerTutuculari()[globalAdi];
    QWidget* sahip = MenuBaglantilari().dialogSahibi;
    // A dialog made under another owner, or before there was one, is moved to the present owner.
    // windowFlags() is passed along because setParent() with the parent alone resets the flags,
    // and the dialog would become a child widget inside the owner instead of a window.
    if (!p)
        p = new PlaceholderDialog(globalAdi, sahip);
    else if (p->parentWidget() != sahip)
        p->setParent(sahip, p->windowFlags());
    p->setBaslik(baslik);
    p->exec();
}

// Every screen runs as the item's (SaltOkuma.h): read-only where the user's rights say so.

// Tab with the plain Show.
void sekme(ekran::Sekme& e, int code)
{
    if (!e.hazir()) {
        yerTutucuSekme(e.globalAdi, fnk_MenuOgeBasligi(code));
        return;
    }
    // Has to be a named local: it lives until the function returns, so it covers both the call of
    // form() and the opening of the tab.
    TEkranKapsami kapsam(code, e.globalAdi);
    ekran::sekmedeAc(e.form(), {});
}

// Tab, then the form's entry point.
template <typename... A, typename... Args> void sekme(ekran::SekmeCagri<A...>& e, int code, Args&&... args)
{
    if (!e.hazir()) {
        yerTutucuSekme(e.globalAdi, fnk_MenuOgeBasligi(code));
        return;
    }
    TEkranKapsami kapsam(code, e.globalAdi);
    // The lambda captures the arguments by reference, so sekmedeAc has to run it before it
    // returns; kept for later it would refer to dead values. For code 203 it calls cagri(0, 1,
    // faitDefault).
    ekran::sekmedeAc(e.form(), [&] { e.cagri(std::forward<Args>(args)...); });
}

// An entry point with a modal window of its own. False when only the placeholder showed.
template <typename... A, typename... Args> bool dialog(ekran::Islem<A...>& e, int code, Args&&... args)
{
    if (!e.hazir()) {
        yerTutucuDialog(e.globalAdi, fnk_MenuOgeBasligi(code));
        return false;
    }
    // Stays alive until cagri() has returned, so the item's rights hold for as long as the entry
    // point runs.
    TEkranKapsami kapsam(code, e.globalAdi);
    e.cagri(std::forward<Args>(args)...);
    // True says only that the real window ran, not that the user changed or saved anything. 5004
    // and 5005 use it to decide whether to reread a row.
    return true;
}

void modal(ekran::Modal& e, int code)
{
    if (!e.hazir()) {
        yerTutucuDialog(e.globalAdi, fnk_MenuOgeBasligi(code));
        return;
    }
    TEkranKapsami kapsam(code, e.globalAdi);
    e.form()->exec();
}

// Header for a new document that is not a return. The operation is 0 for outgoing papers (403
// sales invoice, 411 outgoing delivery note) and 1 for incoming ones (404 and 412).
tfFaturaBaslik baslik(int islemKodu)
{
    tfFaturaBaslik b;
    b.ft_IslemKodu = islemKodu;
    b.ft_IadeFaturasi = false;
    return b;
}

// After the company or users window: the status strip shows the edited names.
void aktifSatiriYenile(db::Dataset& ds, const QString& idAlani)
{
    try {
        // Rereads the row the dataset stands on, found by its own id. Both calls are inside the
        // try, so a DbError from either ends as a message and does not leave the dispatcher.
        TFonkDB::fnk_ReLoad_id(ds, idAlani, TfrmData::idOf(ds, idAlani));
    } catch (const db::DbError& e) {
        Dialogs::error(e.message());
    }
}

// Opens the sale screen only with a cashier logged in. A cashier who is already logged in is not
// asked again.
void yeniSatis()
{
    ekran::KasiyerGiris& k = EkranKaydi().frmPerkKasiyerGiris;
    if (!k.hazir()) {
        // Without a cashier login no cashier can be logged in: its placeholder tells why nothing opens.
        yerTutucuDialog(k.globalAdi, u"Kasiyer Girişi"_s);
        return;
    }
    if (k.fnk_KasiyerLoginKontrol() == 0) {
        k.fnk_KasiyerLogin();
        // The login call reports nothing that is used here, so the state is asked a second time.
        // Still 0 means nobody logged in, and the sale is not opened.
        if (k.fnk_KasiyerLoginKontrol() == 0)
            return;
    }
    // The code is written out because this function gets no MenuID; 601 sets the rights for the
    // screen and gives its placeholder the caption. The 0 after it goes to the form's entry point.
    sekme(EkranKaydi().frmPerkSatis, 601, 0);
}

// The data check first: the check of the wizard writes into the file, which would spread the
// damage of a damaged one.
void veriKontrolu()
{
    // Without a connection there is no data to check, and the wizard opens directly.
    if (db::Connection* c = frmData().Bagla_AdoMainConnect()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const VeriKontrolSonucu k = DbKurulum::fnk_VeriKontrolu(*c);
        // The wait cursor is taken off before the report is shown; otherwise the message box would
        // appear under a busy cursor.
        QApplication::restoreOverrideCursor();
        if (!k.saglam) {
            Dialogs::error(k.rapor);
            return;
        }
    }
    // Filled before fnk_Show(), so the window starts with the table prefix in use.
    frmDbCreate().edtTableOnEki->setText(SistemTabloOnEki);
    frmDbCreate().fnk_Show();
}

} // namespace

// Several cases share a form and differ only in the arguments, so a change to an entry point's
// parameters touches each of them. Windows called directly (106, 308, 806, 5001, 5009) get no
// TEkranKapsami here; for them the check below is the dispatcher's only use of the user's rights.
int fnkMenuSEC(int MenuID)
{
    // A closed item is not shown; a caller that still sends its code is refused.
    if (!fnk_EkranYetkisi(MenuID))
        return 0;
    TEkranKaydi& k = EkranKaydi();
    switch (MenuID) {
    // Current accounts
    case 101:
        sekme(k.frmCariListele, MenuID);
        break;
    case 102:
        sekme(k.frmCariHareket, MenuID, 0, 0, faitDefault);
        break;
    case 103:
        sekme(k.frmCariHareket_Toplu, MenuID);
        break;
    case 104:
        dialog(k.frmCariEkleDuzelt, MenuID, 0, faitYeniEkle);
        break;
    case 105:
        dialog(k.frmCariHar_EkleDuzelt, MenuID, 0);
        break;
    case 106:
        // The same group window serves three areas; the key tells it which groups to edit, here
        // those of current accounts, in 308 stock and in 806 personnel.
        frmGrupList().fnk_ShowForm(u"CariGrup_1"_s);
        break;
    case 113:
        sekme(k.frmCariALExcel, MenuID);
        break;
    case 114:
        sekme(k.frmCariAylikRapor1, MenuID);
        break;

    // Cash, bank and card terminals
    case 201:
        // One list form serves cash (201), bank (251) and card terminals (261), and the word
        // passed selects the kind. It is an argument for the form, not a caption, so it must not
        // be translated.
        sekme(k.frmKasaListe, MenuID, u"Kasa"_s);
        break;
    case 202:
        // The fourth argument is the kind of account: 1 for cash here, 2 for bank in 252. The same
        // numbers are the second argument in 203/253 and 204/254/264, where 3 stands for card
        // terminals.
        dialog(k.frmKasaBankaOdeme, MenuID, 0, 0, 0, 1, faitYeniEkle);
        break;
    case 203:
        sekme(k.frmKasaDefteri, MenuID, 0, 1, faitDefault);
        break;
    case 204:
        sekme(k.frmKasaHareket, MenuID, 0, 1, faitDefault);
        break;
    case 205:
        // The first two arguments are source and target in the same numbering: 1, 1 is cash to
        // cash, 1, 2 in 206 cash to bank, 2, 2 in 255 bank to bank and 2, 1 in 256 bank to cash.
        dialog(k.frmKasaParaTransfer, MenuID, 1, 1, 0, 0);
        break;
    case 206:
        dialog(k.frmKasaParaTransfer, MenuID, 1, 2, 0, 0);
        break;
    case 270:
        sekme(k.frmKasaHareket_Toplu, MenuID, 1);
        break;
    case 251:
        sekme(k.frmKasaListe, MenuID, u"Banka"_s);
        break;
    case 252:
        dialog(k.frmKasaBankaOdeme, MenuID, 0, 0, 0, 2, faitYeniEkle);
        break;
    case 253:
        sekme(k.frmKasaDefteri, MenuID, 0, 2, faitDefault);
        break;
    case 254:
        sekme(k.frmKasaHareket, MenuID, 0, 2, faitDefault);
        break;
    case 255:
        dialog(k.frmKasaParaTransfer, MenuID, 2, 2, 0, 0);
        break;
    case 256:
        dialog(k.frmKasaParaTransfer, MenuID, 2, 1, 0, 0);
        break;
    case 261:
        sekme(k.frmKasaListe, MenuID, u"Pos"_s);
        break;
    case 264:
        sekme(k.frmKasaHareket, MenuID, 0, 3, faitDefault);
        break;

    // Stock and warehouses
    case 301:
        sekme(k.frmStokListesi, MenuID);
        break;
    case 302:
        sekme(k.frmStokHareket, MenuID, 0, 0, faitDefault);
        break;
    case 303:
        dialog(k.frmStokEkleDuzelt, MenuID, 0, faitYeniEkle);
        break;
    case 304:
        sekme(k.frmStokHareketSTOK, MenuID, 0, 0, faitDefault);
        break;
    case 305:
        dialog(k.frmStokAlSat, MenuID, tfStokHarInfo {}, faitYeniEkle);
        break;
    case 306:
        sekme(k.frmStokHareket_Toplu, MenuID);
        break;
    case 308:
        frmGrupList().fnk_ShowForm(u"StokGrup_1"_s);
        break;
    case 309:
        sekme(k.frmStokALExcel, MenuID);
        break;
    case 310:
        sekme(k.frmStokAylikRapor1, MenuID);
        break;
    case 311:
        sekme(k.frmStokDurumRaporu, MenuID);
        break;
    case 320:
        sekme(k.frmStokHarGecmisi, MenuID, 0);
        break;
    case 351:
        sekme(k.frmDepoListe, MenuID);
        break;
    case 352:
        sekme(k.frmDepoStokDurumu, MenuID);
        break;
    case 353:
        sekme(k.frmDepoStokHareket, MenuID);
        break;
    case 354:
        sekme(k.frmDepoTransFisList, MenuID);
        break;

    // Documents
    case 401:
        // The flag separates the two lists that share this form: false for invoices, true in 402
        // for returns.
        sekme(k.frmFaturaListe, MenuID, 0, false);
        break;
    case 402:
        sekme(k.frmFaturaListe, MenuID, 0, true);
        break;
    case 403:
        sekme(k.frmFaturaGiris, MenuID, baslik(0), faitYeniEkle);
        break;
    case 404:
        sekme(k.frmFaturaGiris, MenuID, baslik(1), faitYeniEkle);
        break;
    case 405:
        sekme(k.frmFaturaStokHareket, MenuID);
        break;
    case 406:
        sekme(k.frmFaturaMuhasebeRapor, MenuID);
        break;
    case 407:
        sekme(k.frmRaporKDV, MenuID);
        break;
    case 410:
        sekme(k.frmIrsaliyeListe, MenuID);
        break;
    case 411:
        sekme(k.frmIrsaliyeGiris, MenuID, baslik(0), faitYeniEkle);
        break;
    case 412:
        sekme(k.frmIrsaliyeGiris, MenuID, baslik(1), faitYeniEkle);
        break;
    case 415:
        sekme(k.frmTasiyiciList, MenuID);
        break;

    // E-invoices
    case 421: {
        // The integrator differs per company: there is no address until the user gives one.
        const QString metin = fnk_EFaturaPanelAdresi();
        if (metin.isEmpty()) {
            Dialogs::message(u"E-Fatura panel adresi tanımlı değil.\rAyar dosyasının \"efatura\" bölümüne "
                             "\"PanelAdresi\" anahtarıyla entegratörünüzün panel adresini yazın."_s);
            break;
        }
        // fromUserInput also accepts an address typed without its scheme, as users tend to write
        // it in a settings file.
        const QUrl adres = QUrl::fromUserInput(metin);
        if (!ui::openUrl(adres))
            Dialogs::error(u"E-Fatura paneli açılamadı: "_s + adres.toString());
        break;
    }
    case 422:
        sekme(k.frmEFaturaList, MenuID, 0);
        break;
    case 423:
        sekme(k.frmEFaturaList, MenuID, 1);
        break;

    // Income and expense
    case 451:
        // 1 selects expense and 0 income, for the cards (451, 456) as well as for the entries
        // (452, 457).
        sekme(k.frmGG_KartList, MenuID, 1);
        break;
    case 452:
        sekme(k.frmGG_Giderler, MenuID, 1);
        break;
    case 456:
        sekme(k.frmGG_KartList, MenuID, 0);
        break;
    case 457:
        sekme(k.frmGG_Giderler, MenuID, 0);
        break;
    case 459:
        sekme(k.frmGGTahakkuk, MenuID, 0);
        break;

    // Promissory notes and cheques
    case 501:
        sekme(k.frmSenetIslem, MenuID, 0);
        break;
    case 502:
        dialog(k.frmSenetEkleDuzelt, MenuID, 0, 0, faitYeniEkle);
        break;
    case 503:
        sekme(k.frmSenetTahsilOdemeList, MenuID);
        break;
    case 504:
        sekme(k.frmSenetHareketRapor1, MenuID);
        break;
    case 505:
        sekme(k.frmSenetAylikRapor1, MenuID);
        break;
    case 551:
        sekme(k.frmCekIslem, MenuID, 0);
        break;
    case 552:
        dialog(k.frmCekEkleDuzelt, MenuID, 0, 0, faitYeniEkle);
        break;
    case 553:
        sekme(k.frmCekTahsilOdemeList, MenuID);
        break;
    case 554:
        sekme(k.frmCekHareketRapor1, MenuID);
        break;
    case 555:
        sekme(k.frmCekAylikRapor1, MenuID);
        break;

    // Retail sales
    case 601:
        yeniSatis();
        break;
    case 602:
        sekme(k.frmPerkSatisListe, MenuID);
        break;
    case 603:
        sekme(k.frmKasiyerListe, MenuID);
        break;
    case 604:
        sekme(k.frmPerkSatisHareket_Toplu, MenuID);
        break;

    // Orders
    case 701: {
        tfFaturaBaslik b;
        // Both ids are 0 because the order is new and has no customer yet; the date is today at
        // midnight, without a time of day.
        b.ft_FaturaID = 0;
        b.ft_CariID = 0;
        b.ft_tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
        b.ft_IslemKodu = 0;
        sekme(k.frmSiparisGiris, MenuID, b, faitYeniEkle);
        break;
    }
    case 702:
        sekme(k.frmSiparisListe, MenuID);
        break;
    case 703:
        sekme(k.frmSiparisOlanCariler, MenuID);
        break;
    case 704:
        sekme(k.frmSiparisStokDurum, MenuID);
        break;

    // Personnel
    case 801:
        sekme(k.frmPersonelListe, MenuID);
        break;
    case 802:
        sekme(k.frmPersonelHareket, MenuID, 0, 0, faitDefault);
        break;
    case 803:
        sekme(k.frmPersMaasDurum, MenuID);
        break;
    case 804:
        sekme(k.frmPersMaasTahakkuk, MenuID);
        break;
    case 805:
        sekme(k.frmPersonelHareket_Toplu, MenuID);
        break;
    case 806:
        frmGrupList().fnk_ShowForm(u"PersonelGrup_1"_s);
        break;

    // Production
    case 901:
        sekme(k.FrmUrunReceteList, MenuID);
        break;
    case 902:
        sekme(k.frmUretimListele, MenuID);
        break;
    case 903:
        sekme(k.frmUretimHareketRapor, MenuID);
        break;
    case 904:
        sekme(k.FrmUretimPlanlama, MenuID);
        break;

    // Service
    case 1001:
        modal(k.frmHizmetList, MenuID);
        break;
    case 1002:
        sekme(k.frmTServisList, MenuID);
        break;
    case 1011:
        sekme(k.FrmTSGarantiTListe, MenuID);
        break;
    case 1021:
        sekme(k.frmTSPeriyodikBakimList, MenuID);
        break;
    case 1031:
        sekme(k.FrmSeriNoList, MenuID);
        break;

    // Settings
    case 5001:
        FrmAyarlar()->exec();
        break;
    case 5002:
        modal(k.FrmServerClientAyar, MenuID);
        break;
    case 5004:
        // Reread only after the real window ran; a placeholder cannot have changed the company
        // row.
        if (dialog(k.frmSirketDonemIslem, MenuID))
            aktifSatiriYenile(frmData().AktifSirket, u"SirketID"_s);
        break;
    case 5005:
        if (dialog(k.frmKullaniciIslem, MenuID))
            aktifSatiriYenile(frmData().AKtifUser, u"KullaniciID"_s);
        break;
    case 5006:
        sekme(k.frmSystemLOG, MenuID);
        break;
    case 5009:
        veriKontrolu();
        break;

    // Agenda
    case 5101:
        sekme(k.FrmAjandaMain, MenuID);
        break;
    case 5102:
        sekme(k.frmRandevuMain, MenuID);
        break;

    // Leaving
    case 6001:
        // Calling an empty std::function throws, so a hook the main window has not set is skipped.
        if (MenuBaglantilari().sirketDegistir)
            MenuBaglantilari().sirketDegistir();
        break;
    case 6002:
        if (MenuBaglantilari().programiKapat)
            MenuBaglantilari().programiKapat();
        break;
    // Codes that name no action end here, such as an area's own code (100) or the separator's.
    default:
        break;
    }
    return 0;
}
