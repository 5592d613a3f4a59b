#pragma once
// "Teknik Servis Formu": one customer's device with its fault, solution, delivery, plan and the
// parts and labour lines, as a tab page of the main window. Opened on a stored form by the creation
// dialog and the service list (fnk_TServisGirisDuzelt); it never creates a form. The rules are in
// TServisKurallari.h; the form wires its controls to them.
#include "core/SharedTypes.h"
#include "core/ui/FormKorumasi.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QTimer;
class TFaturaKalemDelegesi;
class TBelgeKalemGridi;
struct TBelgeKalemKomutlari;
struct TEkranKaydi;
namespace ui {
class FieldBinder;
}
namespace Ui {
class TfrmTServisGiris;
}

class TfrmTServisGiris : public QWidget, public TKapanisSorusu {
    Q_OBJECT
public:
    explicit TfrmTServisGiris(QWidget* parent = nullptr);
    ~TfrmTServisGiris() override;

    db::Dataset AdoTServisFormu; // the header
    db::Dataset adoStokHareket; // the lines
    db::Dataset AdoTSPeriyodBakim; // the linked plan
    db::Dataset adoStokAra; // the item lookup of the line grid's editor

    // Loads form ts_ServisID with its lines and shows the "Servis Bilgileri" page; "Kayıt
    // Bulunamadı!" and the page closes when there is no such form.
    void fnk_TServisGirisDuzelt(const tfTServisBaslik& vTServisForm);

    void btnKaydetClick();
    void btnCariSecClick();
    void btnKapatClick();
    void btnYeniStokClick();
    void btnHizmetEkleClick();
    void btnKayitSilClick();
    void btnPeriyodSecClick();
    void btnPeriyodBulClick();
    // The device serial accepted in its box: both lookups into the header; another buyer is
    // stored as "CARİ SEÇ" stores it.
    void seriNoKabul(const QString& seriNo);
    // After a change stored elsewhere: the plan link as stored now and the plan page read again.
    void planiTazele();

    // The totals step (the 1 s timer's): sums stored in the header, " Tutarı :" shown.
    void fnk_ToplamHesapla();
    // A totals run still waiting is done now (before a save, a close or another form).
    void fnk_BekleyenToplamiYap();
    QTimer* tmrToplam = nullptr;

    bool kaydedilmemisDegisiklikVar() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void kalemleriAc(int konumId);
    // After a stored change of customer: the header, its lines and the plan page shown again.
    void cariDegisti();
    // The close question over a typed header or line; false keeps the form as it is.
    bool kapanisSor();
    void pickerIleEkle(bool hizmet);
    void baslikGoster();
    void bicimleriUygula();
    int formId() const;

    std::unique_ptr<Ui::TfrmTServisGiris> ui;
    ui::FieldBinder* m_baglayici = nullptr;
    TFaturaKalemDelegesi* m_delege = nullptr;
    std::unique_ptr<TBelgeKalemKomutlari> m_komutlar;
    std::unique_ptr<TBelgeKalemGridi> m_grid;
    bool m_yukleniyor = false;
    bool m_kolonlarKuruldu = false; // the line grid's columns are laid out at the first open
};

// The single instance, made on first use.
TfrmTServisGiris& frmTServisGiris();
// Puts the form into the screen registry's slot frmTServisGiris.
void fnk_TServisGirisKaydet(TEkranKaydi& k);
