#pragma once
// The screens of the other subsystems that the menu opens, each known by its global name
// ("frmCariListele" for TfrmCariListele). The core never includes a subsystem's forms: a subsystem
// fills in the entries of its screens when it starts (its single instance and the entry points the
// menu calls), and until it has, the menu opens a placeholder named after the screen.
//
// Every entry names the menu code that governs a call of it (MenuYetki.h), and every way into a
// screen outside the menu passes the rights check of that code (`izinli`, `ekran::ac`) before
// anything opens; the menu's dispatcher checks the item's own code.
//
// Invariants: a registered `form` gives the same instance on every call, created on its first;
// an entry counts as built only when every function it has is set.
#include "core/SharedTypes.h"

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

class QDialog;
class QWidget;

// The one rights check of every way into a screen (the menu, the home page's quick buttons, other
// screens' buttons and menus, the movement router's editors, keys): the menu code that governs
// the screen must be open for the logged-in user (MenuYetki.h). A closed one is refused with a
// message naming its item; false then.
bool fnk_EkranYetkisi(int kod);
// The same rule without the message: whether a button or menu item opening that screen is shown.
bool fnk_EkranGorunur(int kod);
// Whether a button or menu item opening that screen for a new record is shown: its menu item is
// open and its area not read-only (SaltOkuma.h), since a blank form that cannot be saved is none.
bool fnk_YeniKayitGorunur(int kod);
// The refusal the check shows.
QString fnk_EkranYetkisizMesaji(int kod);
// The read-only rights (SaltOkuma.h):
// While it lives, writes are those of the screen `kod` (a call that opens it and everything the
// call runs, a modal window included), and the first screen window the call shows is marked with
// the code. The screen's window, named `globalAdi`, is marked so whenever it shows, from now on.
class TEkranKapsami {
public:
    explicit TEkranKapsami(int kod, const QString& globalAdi = {});
    ~TEkranKapsami();
    TEkranKapsami(const TEkranKapsami&) = delete;
    TEkranKapsami& operator=(const TEkranKapsami&) = delete;
};

// The check of a registered screen's entry: it also notes that the window `globalAdi` serves
// `kod` (SaltOkuma.h), so that it shows as the rights of that code's area want.
bool fnk_EkranYetkisi(const QString& globalAdi, int kod);

namespace ekran {

// The menu code that governs a call of an entry, fixed or chosen by what the call opens (a cash
// box or a bank account, a sales or a purchase invoice).
template <typename... A> class Yetki {
public:
    Yetki(int kod)
        : m_kod(kod)
    {
    }
    template <typename F>
    requires(std::is_invocable_r_v<int, const F&, const A&...> && !std::is_convertible_v<F, int>) Yetki(F sec)
        : m_sec(std::move(sec))
    {
    }
    int operator()(const A&... a) const { return m_sec ? m_sec(a...) : m_kod; }

private:
    int m_kod = 0;
    std::function<int(const A&...)> m_sec;
};

// Shown as a tab, then with its plain Show (its show handler loads its data).
struct Sekme {
    Sekme(QString ad, int kod)
        : globalAdi(std::move(ad))
        , yetki(kod)
    {
    }
    QString globalAdi;
    std::function<QWidget*()> form;
    Yetki<> yetki;
    bool hazir() const { return bool(form); }
    int kod() const { return yetki(); }
    bool izinli() const { return fnk_EkranYetkisi(globalAdi, kod()); }
    bool gorunur() const { return fnk_EkranGorunur(kod()); }
};

// Shown as a tab, then told what to show through one entry point of the form.
template <typename... A> struct SekmeCagri {
    SekmeCagri(QString ad, Yetki<A...> y)
        : globalAdi(std::move(ad))
        , yetki(std::move(y))
    {
    }
    QString globalAdi;
    std::function<QWidget*()> form;
    std::function<void(A...)> cagri;
    Yetki<A...> yetki;
    bool hazir() const { return form && cagri; }
    int kod(const A&... a) const { return yetki(a...); }
    bool izinli(const A&... a) const { return fnk_EkranYetkisi(globalAdi, kod(a...)); }
    bool gorunur(const A&... a) const { return fnk_EkranGorunur(kod(a...)); }
    bool yeniGorunur(const A&... a) const { return fnk_YeniKayitGorunur(kod(a...)); }
};

// An entry point that shows its own modal window (and creates its form when missing).
template <typename... A> struct Islem {
    Islem(QString ad, Yetki<A...> y, std::function<void(A...)> c = {})
        : globalAdi(std::move(ad))
        , cagri(std::move(c))
        , yetki(std::move(y))
    {
    }
    QString globalAdi;
    std::function<void(A...)> cagri;
    Yetki<A...> yetki;
    bool hazir() const { return bool(cagri); }
    int kod(const A&... a) const { return yetki(a...); }
    bool izinli(const A&... a) const { return fnk_EkranYetkisi(globalAdi, kod(a...)); }
    bool gorunur(const A&... a) const { return fnk_EkranGorunur(kod(a...)); }
    bool yeniGorunur(const A&... a) const { return fnk_YeniKayitGorunur(kod(a...)); }
};

// A window shown modally as it is.
struct Modal {
    Modal(QString ad, int kod)
        : globalAdi(std::move(ad))
        , yetki(kod)
    {
    }
    QString globalAdi;
    std::function<QDialog*()> form;
    Yetki<> yetki;
    bool hazir() const { return bool(form); }
    int kod() const { return yetki(); }
};

// The cashier login of the point of sale.
struct KasiyerGiris {
    KasiyerGiris(QString ad, int kod)
        : globalAdi(std::move(ad))
        , yetki(kod)
    {
    }
    QString globalAdi;
    std::function<int()> fnk_KasiyerLoginKontrol; // non-zero: a cashier is logged in
    std::function<int()> fnk_KasiyerLogin; // opens the login
    Yetki<> yetki;
    bool hazir() const { return fnk_KasiyerLoginKontrol && fnk_KasiyerLogin; }
};

// The menu codes of the entries whose code depends on what they open.
int kasaListesiKodu(const QString& tur); // "Kasa" 201, "Banka" 251, "Pos" 261
int kasaOdemeKodu(int kasaId, int hareketId, int cariId, int odemeKodu, tfFormAcIT mod); // cash 202, else 252
int kasaDefteriKodu(int kasaId, int tur, tfFormAcIT mod); // cash box 203, else 253
int kasaHareketKodu(int kasaId, int tur, tfFormAcIT mod); // 204, 254, 264
int transferKodu(int kaynakTur, int hedefTur, int kaynakId, int hedefId); // 205, 206, 255, 256
int kasaHareketTopluKodu(int tur); // 270, 254, 264
int faturaListesiKodu(int tur, bool iade); // 401, returns 402
int faturaGirisKodu(const tfFaturaBaslik& b, tfFormAcIT mod); // sale 403, purchase 404
int irsaliyeGirisKodu(const tfFaturaBaslik& b, tfFormAcIT mod); // 411, 412
int eFaturaListesiKodu(int tur); // 422, 423
int gelirGiderKartKodu(int gider); // expense 451, income 456
int gelirGiderKodu(int gider); // expense 452, income 457

// Shows a form as a page of the main window (a window of its own without one). A form newly
// taken into its page stays hidden there: its opener shows it, or `sekmedeAc` does.
void sekmedeGoster(QWidget* form);
// Every opener of a page: docks the form, runs its entry point (which fills it and may show it
// itself, running its show handler with what the call set), then shows it if the entry point
// did not, so that no screen opens as an empty page.
void sekmedeAc(QWidget* form, const std::function<void()>& cagri);
// Says that a screen is not built yet; false.
bool hazirDegil();

// Every way into a registered screen but the menu's (which shows placeholders): the rights check,
// then a screen not built says so; otherwise shows it and calls its entry point. True when it
// opened.
template <typename... A, typename... Args> bool ac(SekmeCagri<A...>& e, Args&&... args)
{
    if (!e.izinli(args...))
        return false;
    if (!e.hazir())
        return hazirDegil();
    TEkranKapsami kapsam(e.kod(args...), e.globalAdi);
    sekmedeAc(e.form(), [&] { e.cagri(std::forward<Args>(args)...); });
    return true;
}
template <typename... A, typename... Args> bool ac(Islem<A...>& e, Args&&... args)
{
    if (!e.izinli(args...))
        return false;
    if (!e.hazir())
        return hazirDegil();
    TEkranKapsami kapsam(e.kod(args...), e.globalAdi);
    e.cagri(std::forward<Args>(args)...);
    return true;
}

} // namespace ekran

// The core windows the registry knows from the start.
void fnk_KullaniciIslemGoster(); // KullaniciU.h

// One member per screen, named after its global; the comment names the entry point.
struct TEkranKaydi {
    // Current accounts
    ekran::Sekme frmCariListele { QStringLiteral("frmCariListele"), 101 };
    ekran::SekmeCagri<int, int, tfFormAcIT> frmCariHareket { QStringLiteral("frmCariHareket"),
        102 }; // fnk_ShowForm(account, movement, mode)
    ekran::Sekme frmCariHareket_Toplu { QStringLiteral("frmCariHareket_Toplu"), 103 };
    ekran::Islem<int, tfFormAcIT> frmCariEkleDuzelt { QStringLiteral("frmCariEkleDuzelt"),
        104 }; // fnk_ShowForm(account, mode)
    ekran::Islem<int> frmCariHar_EkleDuzelt { QStringLiteral("frmCariHar_EkleDuzelt"), 105 }; // fnk_CHHAR_EKLE(account)
    ekran::Sekme frmCariALExcel { QStringLiteral("frmCariALExcel"), 113 };
    ekran::SekmeCagri<> frmCariAylikRapor1 { QStringLiteral("frmCariAylikRapor1"), 114 }; // fnk_ShowForm

    // Cash, bank and card terminals
    ekran::SekmeCagri<QString> frmKasaListe { QStringLiteral("frmKasaListe"),
        ekran::kasaListesiKodu }; // fnk_ShowForm("Kasa" | "Banka" | "Pos")
    // fnk_KBOdeme(cash account, movement, account, payment code, mode)
    ekran::Islem<int, int, int, int, tfFormAcIT> frmKasaBankaOdeme { QStringLiteral("frmKasaBankaOdeme"),
        ekran::kasaOdemeKodu };
    ekran::SekmeCagri<int, int, tfFormAcIT> frmKasaDefteri { QStringLiteral("frmKasaDefteri"),
        ekran::kasaDefteriKodu }; // fnk_FormShow1(cash account, kind, mode)
    ekran::SekmeCagri<int, int, tfFormAcIT> frmKasaHareket { QStringLiteral("frmKasaHareket"),
        ekran::kasaHareketKodu }; // fnk_FormShow1(cash account, kind, mode)
    ekran::Islem<int, int, int, int> frmKasaParaTransfer { QStringLiteral("frmKasaParaTransfer"),
        ekran::transferKodu }; // fnk_FormAc(source kind, target kind, 0, 0)
    ekran::SekmeCagri<int> frmKasaHareket_Toplu { QStringLiteral("frmKasaHareket_Toplu"),
        ekran::kasaHareketTopluKodu }; // fnk_ShowForm(kind)

    // Stock, warehouses and production
    ekran::SekmeCagri<> frmStokListesi { QStringLiteral("frmStokListesi"), 301 }; // fnk_ShowForm
    ekran::SekmeCagri<int, int, tfFormAcIT> frmStokHareket { QStringLiteral("frmStokHareket"),
        302 }; // fnk_ShowForm(account, movement, mode)
    ekran::Islem<int, tfFormAcIT> frmStokEkleDuzelt { QStringLiteral("frmStokEkleDuzelt"),
        303 }; // fnk_ShowForm(stock, mode)
    ekran::SekmeCagri<int, int, tfFormAcIT> frmStokHareketSTOK { QStringLiteral("frmStokHareketSTOK"),
        304 }; // fnk_ShowForm(account, movement, mode)
    ekran::Islem<tfStokHarInfo, tfFormAcIT> frmStokAlSat { QStringLiteral("frmStokAlSat"),
        305 }; // fnk_ShowForm(movement record, mode)
    ekran::Sekme frmStokHareket_Toplu { QStringLiteral("frmStokHareket_Toplu"), 306 };
    ekran::Sekme frmStokALExcel { QStringLiteral("frmStokALExcel"), 309 };
    ekran::Sekme frmStokAylikRapor1 { QStringLiteral("frmStokAylikRapor1"), 310 };
    ekran::Sekme frmStokDurumRaporu { QStringLiteral("frmStokDurumRaporu"), 311 };
    ekran::SekmeCagri<int> frmStokHarGecmisi { QStringLiteral("frmStokHarGecmisi"),
        320 }; // fnk_ShowForm(stock, 0: none yet)
    ekran::Sekme frmDepoListe { QStringLiteral("frmDepoListe"), 351 };
    ekran::Sekme frmDepoStokDurumu { QStringLiteral("frmDepoStokDurumu"), 352 };
    ekran::Sekme frmDepoStokHareket { QStringLiteral("frmDepoStokHareket"), 353 };
    ekran::Sekme frmDepoTransFisList { QStringLiteral("frmDepoTransFisList"), 354 };
    ekran::Sekme FrmUrunReceteList { QStringLiteral("FrmUrunReceteList"), 901 };
    ekran::Sekme frmUretimListele { QStringLiteral("frmUretimListele"), 902 };
    ekran::Sekme frmUretimHareketRapor { QStringLiteral("frmUretimHareketRapor"), 903 };
    ekran::Sekme FrmUretimPlanlama { QStringLiteral("FrmUretimPlanlama"), 904 };
    ekran::Modal frmHizmetList { QStringLiteral("frmHizmetList"), 1001 };

    // Commercial documents and retail sales
    ekran::SekmeCagri<int, bool> frmFaturaListe { QStringLiteral("frmFaturaListe"),
        ekran::faturaListesiKodu }; // fnk_ShowForm(kind, return invoices)
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> frmFaturaGiris { QStringLiteral("frmFaturaGiris"),
        ekran::faturaGirisKodu }; // fnk_FaturaEKLE(header, mode)
    ekran::Sekme frmFaturaStokHareket { QStringLiteral("frmFaturaStokHareket"), 405 };
    ekran::Sekme frmFaturaMuhasebeRapor { QStringLiteral("frmFaturaMuhasebeRapor"), 406 };
    ekran::Sekme frmRaporKDV { QStringLiteral("frmRaporKDV"), 407 };
    ekran::Sekme frmIrsaliyeListe { QStringLiteral("frmIrsaliyeListe"), 410 };
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> frmIrsaliyeGiris { QStringLiteral("frmIrsaliyeGiris"),
        ekran::irsaliyeGirisKodu }; // fnk_FaturaEKLE(header, mode)
    ekran::KasiyerGiris frmPerkKasiyerGiris { QStringLiteral("frmPerkKasiyerGiris"), 601 };
    ekran::SekmeCagri<int> frmPerkSatis { QStringLiteral("frmPerkSatis"), 601 }; // fnk_YeniSatis(account)
    ekran::SekmeCagri<> frmPerkSatisListe { QStringLiteral("frmPerkSatisListe"), 602 }; // fnk_ShowForm
    ekran::Sekme frmKasiyerListe { QStringLiteral("frmKasiyerListe"), 603 };
    ekran::Sekme frmPerkSatisHareket_Toplu { QStringLiteral("frmPerkSatisHareket_Toplu"), 604 };
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> frmSiparisGiris { QStringLiteral("frmSiparisGiris"),
        701 }; // fnk_FaturaEKLE(header, mode)
    ekran::Sekme frmSiparisListe { QStringLiteral("frmSiparisListe"), 702 };
    ekran::Sekme frmSiparisOlanCariler { QStringLiteral("frmSiparisOlanCariler"), 703 };
    ekran::Sekme frmSiparisStokDurum { QStringLiteral("frmSiparisStokDurum"), 704 };

    // Electronic documents
    ekran::Sekme frmTasiyiciList { QStringLiteral("frmTasiyiciList"), 415 };
    ekran::SekmeCagri<int> frmEFaturaList { QStringLiteral("frmEFaturaList"),
        ekran::eFaturaListesiKodu }; // fnkEFaturaLISTE(kind)

    // Cheques and promissory notes
    ekran::SekmeCagri<int> frmSenetIslem { QStringLiteral("frmSenetIslem"), 501 }; // fnk_ShowForm(account)
    ekran::Islem<int, int, tfFormAcIT> frmSenetEkleDuzelt { QStringLiteral("frmSenetEkleDuzelt"),
        502 }; // fnk_ShowForm(movement, account, mode)
    ekran::Sekme frmSenetTahsilOdemeList { QStringLiteral("frmSenetTahsilOdemeList"), 503 };
    ekran::Sekme frmSenetHareketRapor1 { QStringLiteral("frmSenetHareketRapor1"), 504 };
    ekran::SekmeCagri<> frmSenetAylikRapor1 { QStringLiteral("frmSenetAylikRapor1"), 505 }; // fnk_ShowForm
    ekran::SekmeCagri<int> frmCekIslem { QStringLiteral("frmCekIslem"), 551 }; // fnk_ShowForm(account)
    ekran::Islem<int, int, tfFormAcIT> frmCekEkleDuzelt { QStringLiteral("frmCekEkleDuzelt"),
        552 }; // fnk_ShowForm(movement, account, mode)
    ekran::Sekme frmCekTahsilOdemeList { QStringLiteral("frmCekTahsilOdemeList"), 553 };
    ekran::Sekme frmCekHareketRapor1 { QStringLiteral("frmCekHareketRapor1"), 554 };
    ekran::SekmeCagri<> frmCekAylikRapor1 { QStringLiteral("frmCekAylikRapor1"), 555 }; // fnk_ShowForm

    // Personnel and expenses
    ekran::SekmeCagri<int> frmGG_KartList { QStringLiteral("frmGG_KartList"),
        ekran::gelirGiderKartKodu }; // fnk_ShowForm(1 expense, 0 income)
    ekran::SekmeCagri<int> frmGG_Giderler { QStringLiteral("frmGG_Giderler"),
        ekran::gelirGiderKodu }; // fnk_ShowForm(1 expense, 0 income)
    ekran::SekmeCagri<int> frmGGTahakkuk { QStringLiteral("frmGGTahakkuk"), 459 }; // fnk_ShowForm(0)
    ekran::Sekme frmPersonelListe { QStringLiteral("frmPersonelListe"), 801 };
    ekran::SekmeCagri<int, int, tfFormAcIT> frmPersonelHareket { QStringLiteral("frmPersonelHareket"),
        802 }; // fnk_ShowForm(personnel, movement, mode)
    ekran::Sekme frmPersMaasDurum { QStringLiteral("frmPersMaasDurum"), 803 };
    ekran::Sekme frmPersMaasTahakkuk { QStringLiteral("frmPersMaasTahakkuk"), 804 };
    ekran::Sekme frmPersonelHareket_Toplu { QStringLiteral("frmPersonelHareket_Toplu"), 805 };

    // Service and agenda
    ekran::Sekme frmTServisList { QStringLiteral("frmTServisList"), 1002 };
    ekran::Sekme FrmTSGarantiTListe { QStringLiteral("FrmTSGarantiTListe"), 1011 };
    ekran::Sekme frmTSPeriyodikBakimList { QStringLiteral("frmTSPeriyodikBakimList"), 1021 };
    ekran::Sekme FrmSeriNoList { QStringLiteral("FrmSeriNoList"), 1031 };
    // The service form's page, opened by the creation dialog and the service list.
    ekran::SekmeCagri<const tfTServisBaslik&> frmTServisGiris { QStringLiteral("frmTServisGiris"),
        1002 }; // fnk_TServisGirisDuzelt(form)
    ekran::Sekme FrmAjandaMain { QStringLiteral("FrmAjandaMain"), 5101 };
    ekran::Sekme frmRandevuMain { QStringLiteral("frmRandevuMain"), 5102 };

    // Core windows built later
    ekran::Modal FrmServerClientAyar { QStringLiteral("FrmServerClientAyar"), 5002 };
    ekran::Islem<> frmSirketDonemIslem { QStringLiteral("frmSirketDonemIslem"), 5004 }; // fnkShowForm
    ekran::Islem<> frmKullaniciIslem { QStringLiteral("frmKullaniciIslem"), 5005,
        fnk_KullaniciIslemGoster }; // fnkShowForm
    ekran::SekmeCagri<> frmSystemLOG { QStringLiteral("frmSystemLOG"), 5006 }; // btnAramaYapClick
};

// The one registry of the run; the core's own windows are in it from the start.
TEkranKaydi& EkranKaydi();

// Fills in the entries of the core's own windows.
void fnk_CekirdekEkranlariniKaydet(TEkranKaydi& k);
