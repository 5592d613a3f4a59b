#pragma once
// The cash book: a main-window tab that shows one cash box, bank account or card terminal as two
// editable lists side by side, money in (GİREN) on the left and money out (ÇIKAN) on the right,
// with the account's totals per currency and what was carried over from before the date range.
// Rows are typed straight into the lists; plain rows are edited and deleted through the
// collection editor; the book prints in eight layouts.
//
// Invariants: the constructor opens no query. With no account of the chosen kind the lists, the
// headings and the balance are empty and nothing can be typed. Each list always offers one new row
// when it is empty, and that row is saved only when the user filled it in. The rules are in
// cari/kasa/KasaDefteriKurallari.h; every command is public so tests drive the book without clicks.
#include "cari/kasa/KasaDefteriKurallari.h"
#include "core/SharedTypes.h"
#include "core/ui/FormKorumasi.h"
#include "platform/db/Dataset.h"

#include <QWidget>

#include <memory>

class QMenu;
class QTimer;
namespace Ui {
class TfrmKasaDefteri;
}
namespace ui {
class DataGrid;
}

class TfrmKasaDefteri : public QWidget, public TKapanisSorusu {
    Q_OBJECT
public:
    explicit TfrmKasaDefteri(QWidget* parent = nullptr);
    ~TfrmKasaDefteri() override;

    db::Dataset AdoKasaBankaList; // the accounts of the kind; the current row is the book's
    db::Dataset adoGirenKasa; // money in (ISLEMKODU 1)
    db::Dataset adoCikanKasa; // money out (ISLEMKODU 0)
    db::Dataset fdHSBKasaBakiye; // the balance, one row per currency

    // Opens the book for account vKasaID (0: the first of the kind) of kind vKasaBankaTuru (1, 2,
    // 3). vFormAcIT is not consulted; always 0.
    int fnk_FormShow1(int vKasaID, int vKasaBankaTuru, tfFormAcIT vFormAcIT);

    int tur() const { return m_tur; }
    bool formShow_Mu() const { return m_formShowMu; }
    bool hesapVar() const; // an account of the kind is shown
    TDefterHesabi hesap() const;
    TTarihAraligi tarihAraligi() const;
    QString paraBirimi() const; // the currency box's value ("-": all)
    db::Dataset& liste(int taraf);
    ui::DataGrid* grid(int taraf) const;

    // Commands.
    void btnListeleClick(); // "LİSTELE": both lists, then the balance timer
    void fnk_BakiyeHesapla(); // the balance and the carried-over amounts of the headings
    void btnYeniEkleClick(); // "  YENİ EKLE  "
    void btnKaydetClick(); // " KAYDET "
    void btnDegistirClick(); // "DEĞİŞTİR"
    void btnKapatClick(); // "  KAPAT  "
    void fnk_Yazdir(const QString& sablon); // one command of the print menu
    void fnk_SatirDuzelt(int taraf); // "Düzelt" / "DÜZELT" of the current row
    void fnk_SatirSil(int taraf); // "SİL" of the current row
    void fnk_UnvanSec(int taraf); // the ellipsis of "FİRMA ADI/UNVAN"
    // A row typed into either list and not saved: closing asks "Değişiklikler kaydedilsin mi?".
    bool kaydedilmemisDegisiklikVar() override;

    QTimer* tmrArama; // 1000 ms, one shot: "LİSTELE"
    QTimer* tmrBakiye; // 1000 ms, one shot: the balance
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmKasaDefteri> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void listeyiKur(int taraf);
    void bakiyeGridiniKur();
    void yazilirlikGuncelle(int taraf); // the grid types over its current row only when the rules allow
    void basligiGoster();
    void hesapYok(); // clears the lists, headings and balance and blocks typing
    void duzenlerVeBicimler(); // layouts, editing mode, footers and formats
    void yazdirMenusunuKur();
    void listeAc(int taraf);
    void yenidenAc(db::Dataset& l, int id); // reload at a row; an empty list offers its new row
    bool satirHazir(db::Dataset& l); // a saved row of the list is current and may be handled
    static QString layoutDosyasi(int taraf, int tur);

    int m_tur = 1;
    bool m_formShowMu = false;
};

// The single instance, made on first use and kept.
TfrmKasaDefteri& frmKasaDefteri();

struct TEkranKaydi;
// Registers the book with the screen registry (menu 203 kind 1, 253 kind 2, account 0).
void fnk_KasaDefteriKaydet(TEkranKaydi& k);
