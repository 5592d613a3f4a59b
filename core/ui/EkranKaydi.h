#pragma once
// The screens of the other subsystems that the menu opens, each known by its global name
// ("frmCariListele" for TfrmCariListele). The core never includes a subsystem's forms: a subsystem
// fills in the entries of its screens when it starts (its single instance and the entry points the
// menu calls), and until it has, the menu opens a placeholder named after the screen.
//
// Invariants: a registered `form` gives the same instance on every call, created on its first;
// an entry counts as built only when every function it has is set.
#include "core/SharedTypes.h"

#include <QString>

#include <functional>
#include <utility>

class QDialog;
class QWidget;

namespace ekran {

// Shown as a tab, then with its plain Show (its show handler loads its data).
struct Sekme {
    explicit Sekme(QString ad)
        : globalAdi(std::move(ad))
    {
    }
    QString globalAdi;
    std::function<QWidget*()> form;
    bool hazir() const { return bool(form); }
};

// Shown as a tab, then told what to show through one entry point of the form.
template <typename... A> struct SekmeCagri {
    explicit SekmeCagri(QString ad)
        : globalAdi(std::move(ad))
    {
    }
    QString globalAdi;
    std::function<QWidget*()> form;
    std::function<void(A...)> cagri;
    bool hazir() const { return form && cagri; }
};

// An entry point that shows its own modal window (and creates its form when missing).
template <typename... A> struct Islem {
    explicit Islem(QString ad, std::function<void(A...)> c = {})
        : globalAdi(std::move(ad))
        , cagri(std::move(c))
    {
    }
    QString globalAdi;
    std::function<void(A...)> cagri;
    bool hazir() const { return bool(cagri); }
};

// A window shown modally as it is.
struct Modal {
    explicit Modal(QString ad)
        : globalAdi(std::move(ad))
    {
    }
    QString globalAdi;
    std::function<QDialog*()> form;
    bool hazir() const { return bool(form); }
};

// The cashier login of the point of sale.
struct KasiyerGiris {
    explicit KasiyerGiris(QString ad)
        : globalAdi(std::move(ad))
    {
    }
    QString globalAdi;
    std::function<int()> fnk_KasiyerLoginKontrol; // non-zero: a cashier is logged in
    std::function<int()> fnk_KasiyerLogin; // opens the login
    bool hazir() const { return fnk_KasiyerLoginKontrol && fnk_KasiyerLogin; }
};

} // namespace ekran

// The core windows the registry knows from the start.
void fnk_KullaniciIslemGoster(); // KullaniciU.h

// One member per screen, named after its global; the comment names the entry point.
struct TEkranKaydi {
    // Current accounts
    ekran::Sekme frmCariListele { QStringLiteral("frmCariListele") };
    ekran::SekmeCagri<int, int, tfFormAcIT> frmCariHareket { QStringLiteral(
        "frmCariHareket") }; // fnk_ShowForm(account, movement, mode)
    ekran::Sekme frmCariHareket_Toplu { QStringLiteral("frmCariHareket_Toplu") };
    ekran::Islem<int, tfFormAcIT> frmCariEkleDuzelt { QStringLiteral(
        "frmCariEkleDuzelt") }; // fnk_ShowForm(account, mode)
    ekran::Islem<int> frmCariHar_EkleDuzelt { QStringLiteral("frmCariHar_EkleDuzelt") }; // fnk_CHHAR_EKLE(account)
    ekran::Sekme frmCariALExcel { QStringLiteral("frmCariALExcel") };
    ekran::SekmeCagri<> frmCariAylikRapor1 { QStringLiteral("frmCariAylikRapor1") }; // fnk_ShowForm

    // Cash, bank and card terminals
    ekran::SekmeCagri<QString> frmKasaListe { QStringLiteral(
        "frmKasaListe") }; // fnk_ShowForm("Kasa" | "Banka" | "Pos")
    // fnk_KBOdeme(cash account, movement, account, payment code, mode)
    ekran::Islem<int, int, int, int, tfFormAcIT> frmKasaBankaOdeme { QStringLiteral("frmKasaBankaOdeme") };
    ekran::SekmeCagri<int, int, tfFormAcIT> frmKasaDefteri { QStringLiteral(
        "frmKasaDefteri") }; // fnk_FormShow1(cash account, kind, mode)
    ekran::SekmeCagri<int, int, tfFormAcIT> frmKasaHareket { QStringLiteral(
        "frmKasaHareket") }; // fnk_FormShow1(cash account, kind, mode)
    ekran::Islem<int, int, int, int> frmKasaParaTransfer { QStringLiteral(
        "frmKasaParaTransfer") }; // fnk_FormAc(source kind, target kind, 0, 0)
    ekran::SekmeCagri<int> frmKasaHareket_Toplu { QStringLiteral("frmKasaHareket_Toplu") }; // fnk_ShowForm(kind)

    // Stock, warehouses and production
    ekran::SekmeCagri<> frmStokListesi { QStringLiteral("frmStokListesi") }; // fnk_ShowForm
    ekran::SekmeCagri<int, int, tfFormAcIT> frmStokHareket { QStringLiteral(
        "frmStokHareket") }; // fnk_ShowForm(account, movement, mode)
    ekran::Islem<int, tfFormAcIT> frmStokEkleDuzelt { QStringLiteral(
        "frmStokEkleDuzelt") }; // fnk_ShowForm(stock, mode)
    ekran::SekmeCagri<int, int, tfFormAcIT> frmStokHareketSTOK { QStringLiteral(
        "frmStokHareketSTOK") }; // fnk_ShowForm(account, movement, mode)
    ekran::Islem<tfStokHarInfo, tfFormAcIT> frmStokAlSat { QStringLiteral(
        "frmStokAlSat") }; // fnk_ShowForm(movement record, mode)
    ekran::Sekme frmStokHareket_Toplu { QStringLiteral("frmStokHareket_Toplu") };
    ekran::Sekme frmStokALExcel { QStringLiteral("frmStokALExcel") };
    ekran::Sekme frmStokAylikRapor1 { QStringLiteral("frmStokAylikRapor1") };
    ekran::Sekme frmStokDurumRaporu { QStringLiteral("frmStokDurumRaporu") };
    ekran::Sekme frmStokHarGecmisi { QStringLiteral("frmStokHarGecmisi") };
    ekran::Sekme frmDepoListe { QStringLiteral("frmDepoListe") };
    ekran::Sekme frmDepoStokDurumu { QStringLiteral("frmDepoStokDurumu") };
    ekran::Sekme frmDepoStokHareket { QStringLiteral("frmDepoStokHareket") };
    ekran::Sekme frmDepoTransFisList { QStringLiteral("frmDepoTransFisList") };
    ekran::Sekme FrmUrunReceteList { QStringLiteral("FrmUrunReceteList") };
    ekran::Sekme frmUretimListele { QStringLiteral("frmUretimListele") };
    ekran::Sekme frmUretimHareketRapor { QStringLiteral("frmUretimHareketRapor") };
    ekran::Sekme FrmUretimPlanlama { QStringLiteral("FrmUretimPlanlama") };
    ekran::Modal frmHizmetList { QStringLiteral("frmHizmetList") };

    // Commercial documents and retail sales
    ekran::SekmeCagri<int, bool> frmFaturaListe { QStringLiteral(
        "frmFaturaListe") }; // fnk_ShowForm(kind, return invoices)
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> frmFaturaGiris { QStringLiteral(
        "frmFaturaGiris") }; // fnk_FaturaEKLE(header, mode)
    ekran::Sekme frmFaturaStokHareket { QStringLiteral("frmFaturaStokHareket") };
    ekran::Sekme frmFaturaMuhasebeRapor { QStringLiteral("frmFaturaMuhasebeRapor") };
    ekran::Sekme frmRaporKDV { QStringLiteral("frmRaporKDV") };
    ekran::Sekme frmIrsaliyeListe { QStringLiteral("frmIrsaliyeListe") };
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> frmIrsaliyeGiris { QStringLiteral(
        "frmIrsaliyeGiris") }; // fnk_FaturaEKLE(header, mode)
    ekran::KasiyerGiris frmPerkKasiyerGiris { QStringLiteral("frmPerkKasiyerGiris") };
    ekran::SekmeCagri<int> frmPerkSatis { QStringLiteral("frmPerkSatis") }; // fnk_YeniSatis(account)
    ekran::SekmeCagri<> frmPerkSatisListe { QStringLiteral("frmPerkSatisListe") }; // fnk_ShowForm
    ekran::Sekme frmKasiyerListe { QStringLiteral("frmKasiyerListe") };
    ekran::Sekme frmPerkSatisHareket_Toplu { QStringLiteral("frmPerkSatisHareket_Toplu") };
    ekran::SekmeCagri<tfFaturaBaslik, tfFormAcIT> frmSiparisGiris { QStringLiteral(
        "frmSiparisGiris") }; // fnk_FaturaEKLE(header, mode)
    ekran::Sekme frmSiparisListe { QStringLiteral("frmSiparisListe") };
    ekran::Sekme frmSiparisOlanCariler { QStringLiteral("frmSiparisOlanCariler") };
    ekran::Sekme frmSiparisStokDurum { QStringLiteral("frmSiparisStokDurum") };

    // Electronic documents
    ekran::Sekme frmTasiyiciList { QStringLiteral("frmTasiyiciList") };
    ekran::SekmeCagri<int> frmEFaturaList { QStringLiteral("frmEFaturaList") }; // fnkEFaturaLISTE(kind)

    // Cheques and promissory notes
    ekran::SekmeCagri<int> frmSenetIslem { QStringLiteral("frmSenetIslem") }; // fnk_ShowForm(account)
    ekran::Islem<int, int, tfFormAcIT> frmSenetEkleDuzelt { QStringLiteral(
        "frmSenetEkleDuzelt") }; // fnk_ShowForm(movement, account, mode)
    ekran::Sekme frmSenetTahsilOdemeList { QStringLiteral("frmSenetTahsilOdemeList") };
    ekran::Sekme frmSenetHareketRapor1 { QStringLiteral("frmSenetHareketRapor1") };
    ekran::SekmeCagri<> frmSenetAylikRapor1 { QStringLiteral("frmSenetAylikRapor1") }; // fnk_ShowForm
    ekran::SekmeCagri<int> frmCekIslem { QStringLiteral("frmCekIslem") }; // fnk_ShowForm(account)
    ekran::Islem<int, int, tfFormAcIT> frmCekEkleDuzelt { QStringLiteral(
        "frmCekEkleDuzelt") }; // fnk_ShowForm(movement, account, mode)
    ekran::Sekme frmCekTahsilOdemeList { QStringLiteral("frmCekTahsilOdemeList") };
    ekran::Sekme frmCekHareketRapor1 { QStringLiteral("frmCekHareketRapor1") };
    ekran::SekmeCagri<> frmCekAylikRapor1 { QStringLiteral("frmCekAylikRapor1") }; // fnk_ShowForm

    // Personnel and expenses
    ekran::SekmeCagri<int> frmGG_KartList { QStringLiteral("frmGG_KartList") }; // fnk_ShowForm(1 expense, 0 income)
    ekran::SekmeCagri<int> frmGG_Giderler { QStringLiteral("frmGG_Giderler") }; // fnk_ShowForm(1 expense, 0 income)
    ekran::SekmeCagri<int> frmGGTahakkuk { QStringLiteral("frmGGTahakkuk") }; // fnk_ShowForm(0)
    ekran::Sekme frmPersonelListe { QStringLiteral("frmPersonelListe") };
    ekran::SekmeCagri<int, int, tfFormAcIT> frmPersonelHareket { QStringLiteral(
        "frmPersonelHareket") }; // fnk_ShowForm(personnel, movement, mode)
    ekran::Sekme frmPersMaasDurum { QStringLiteral("frmPersMaasDurum") };
    ekran::Sekme frmPersMaasTahakkuk { QStringLiteral("frmPersMaasTahakkuk") };
    ekran::Sekme frmPersonelHareket_Toplu { QStringLiteral("frmPersonelHareket_Toplu") };

    // Service and agenda
    ekran::Sekme frmTServisList { QStringLiteral("frmTServisList") };
    ekran::Sekme FrmTSGarantiTListe { QStringLiteral("FrmTSGarantiTListe") };
    ekran::Sekme frmTSPeriyodikBakimList { QStringLiteral("frmTSPeriyodikBakimList") };
    ekran::Sekme FrmSeriNoList { QStringLiteral("FrmSeriNoList") };
    ekran::Sekme FrmAjandaMain { QStringLiteral("FrmAjandaMain") };
    ekran::Sekme frmRandevuMain { QStringLiteral("frmRandevuMain") };

    // Core windows built later
    ekran::Modal FrmServerClientAyar { QStringLiteral("FrmServerClientAyar") };
    ekran::Islem<> frmSirketDonemIslem { QStringLiteral("frmSirketDonemIslem") }; // fnkShowForm
    ekran::Islem<> frmKullaniciIslem { QStringLiteral("frmKullaniciIslem"), fnk_KullaniciIslemGoster }; // fnkShowForm
};

// The one registry of the run; the core's own windows are in it from the start.
TEkranKaydi& EkranKaydi();

// Fills in the entries of the core's own windows.
void fnk_CekirdekEkranlariniKaydet(TEkranKaydi& k);
