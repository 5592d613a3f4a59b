#pragma once
// The window the bulk movement lists share (the stock movement report, the invoice line list and
// the production movement report): a main-window tab of journal rows with their account, stock
// card and warehouse, searched by text on the ticked fields, operation, record date and a list of
// picked accounts, at most a chosen number of rows; rows open in their editor and go through the
// journal's delete, the row's card opens in the card dialog, the grid exports and the templates
// print. Each list brings its own form (its .ui), its statement and its settings; a form without
// the account list, the delete button or the print button leaves their controls null.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. No cell
// takes an edit: the screen writes nothing itself. Every call into another screen is followed by
// a reload at the row it came back with.
#include "cari/SecilenCariler.h"
#include "core/ui/GridKolonlari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"
#include "stok/StokHareketSorgusu.h"
#include "stok/StokTopluHareketKurallari.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <utility>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QToolButton;
struct TTarihAraligi;
struct TTopluStokArama;
namespace ui {
class DataGrid;
class DateEdit;
class RadioGroup;
} // namespace ui

// The controls of a list's form, by their names in its .ui.
struct TStokTopluKontroller {
    QLineEdit* EdtAraBul;
    QToolButton* btn_AramaBaslat;
    QToolButton* cbara_alanlist;
    QComboBox* cbara_AndOr;
    ui::RadioGroup* RDIslemTuru;
    QGroupBox* CBFiltreKayitTarih;
    ui::DateEdit* EDTBaslaTarih;
    ui::DateEdit* EdtBitisTarih;
    QComboBox* EdtChKodu; // the listed accounts' ids (hidden); null: no account list
    QListWidget* EdtChAdi; // their titles
    QToolButton* btnCariSec;
    QToolButton* btnCariTemizle;
    QSpinBox* edt_SonucSayisi;
    QTabWidget* pgAramaSecenek;
    QWidget* pnlBaslik;
    QToolButton* btnAramaYap;
    QToolButton* btnDuzelt;
    QToolButton* btnKayitSil; // null: rows are not deleted here
    QToolButton* btnDisaAktar;
    QToolButton* btnYazdir; // null: nothing prints
    QToolButton* btnKapat;
    ui::DataGrid* grid;
    QComboBox* lbox_parabirimlist = nullptr; // the currency box, filled on the first show; null: every currency
};

// The controls of a form whose .ui names them as above.
template <typename TUi> TStokTopluKontroller fnk_StokTopluKontrolleri(TUi& u)
{
    return { u.EdtAraBul, u.btn_AramaBaslat, u.cbara_alanlist, u.cbara_AndOr, u.RDIslemTuru, u.CBFiltreKayitTarih,
        u.EDTBaslaTarih, u.EdtBitisTarih, u.EdtChKodu, u.EdtChAdi, u.btnCariSec, u.btnCariTemizle, u.edt_SonucSayisi,
        u.pgAramaSecenek, u.pnlBaslik, u.btnAramaYap, u.btnDuzelt, u.btnKayitSil, u.btnDisaAktar, u.btnYazdir,
        u.btnKapat, u.DBGCxStokHareket };
}

// The columns a bulk list shows first: "İŞLEM TÜRÜ", "TARİH", "STOK ADI" (`stokAdi`), "CARİ
// ÜNVAN/ADI", "MİKTAR", "BİRİM", "BİRİM FİYAT", "PB", "NET TUTAR", "DEPO ADI" (`depoAdi`).
QList<TGridKolonu> fnk_StokTopluGorunenKolonlar(const QString& stokAdi, const QString& depoAdi);

class TStokTopluPencere;
// A command of the grid's right-click menu: caption and handler.
using TStokTopluKomutu = std::pair<QString, void (TStokTopluPencere::*)()>;
// The right-click menu of the lists that edit, delete and export rows.
QList<TStokTopluKomutu> fnk_StokTopluGridMenusu();

// What differs between the lists beyond the form and the statement.
struct TStokTopluAyarlari {
    QString layoutDosyasi; // "stokhareket-toplu1.ini" ...; empty: the layout is neither read nor kept
    QString raporVerisi; // the rows' report data set; empty for a list that does not print
    QList<std::pair<QString, QString>> sablonlar; // the print menu: caption, template
    QList<TGridKolonu> gorunenler; // the columns shown first, in order
    QStringList sunulmayanlar; // columns the chooser does not offer (a copy of a shown one)
    QList<TStokTopluKomutu> gridMenusu = fnk_StokTopluGridMenusu();
    THareketBasligi baslik = THareketBasligi::Yok; // the header whose columns the rows carry
    QStringList islemTurleri = fnk_StokTopluIslemTurleri(); // the "İŞLEM TÜRÜ" items 0 to 2
    // The "İŞLEM TÜRÜ" column's text for a row's ISLEMKODU; empty: the journal's own words.
    std::function<QString(int islemKodu)> islemTuruMetni {};
    // Adds the picked cards to the list's two boxes (ids, titles); false when nothing was picked.
    std::function<bool(QComboBox* kodlar, QListWidget* adlar)> kartSec = fnk_SecilenCarileriEkle;
};

class TStokTopluPencere : public TListePenceresi {
    Q_OBJECT
public:
    ~TStokTopluPencere() override;

    db::Dataset ADOStokHareket; // the listed rows with the account, stock and warehouse columns

    TTarihAraligi kayitTarihAraligi() const;
    // The search the shared controls hold, the currency box's included.
    TTopluStokArama aramaSecenekleri() const;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // every show: the layout and styles; the first also the defaults and the search
    void FormClose() override; // keeps the layout; the next show is a first one again
    void tmrAramaTimer(); // the search now
    void btnDuzeltClick(); // the row in its editor (satiriDuzelt), then a reload at it
    void btnKayitSilClick(); // " KAYIT SİL ": the journal's delete
    void mnStokKartClick(); // "Stok Kart Güncelle"
    void btnCariSecClick(); // adds accounts from the picker
    void btnCariTemizleClick();
    // One of the print menu's templates.
    void fnk_Yazdir(const QString& sablon);

protected:
    explicit TStokTopluPencere(QWidget* parent);
    // Wires the form's controls; called once the form's .ui is set up.
    void kur(const TStokTopluKontroller& k, TStokTopluAyarlari ayarlar);
    void aramaBaslat();

    // Opens the list's statement on ADOStokHareket; false when it failed.
    virtual bool ara() = 0;
    // Opens the current row in its editor: the stock movement editor unless the list says else.
    virtual void satiriDuzelt(int hareketId);
    // On the first show, before the first search.
    virtual void ilkGosterimde() { }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kolonlariKur(); // once the fields are declared
    void yenidenAc(const QString& alan, int deger);
    TStokTopluKontroller m_k {};
    TStokTopluAyarlari m_ayarlar;
    bool m_ilkGosterim = true;
};
