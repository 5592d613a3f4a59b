#pragma once
// The account statement: a main-window tab listing the accounts with their balance in the
// company currency on the left (searched like the picker), and on the right the chosen account's
// card, its balance per currency and its statement (live balance rows by date with the running
// balance). Plain entries are typed into the grid; other rows open in their own editors through
// the movement router. New entries, cash collections, card commands, export and the print menu.
// The rules are in cari/CariEkstreKurallari.h.
//
// Invariants: the constructor builds widgets only; data is read when the form is shown. With no
// account the statement, the card and the summary are closed. The grid types over only the rows
// fnk_EkstreSatiriDuzenlenir allows. The two one-shot timers are never restarted by a trigger
// while they run, so a burst of triggers gives one run timed from the first. A print never
// leaves the grid's filter in the statement dataset.
#include "cari/EkstrePenceresi.h"
#include "core/SharedTypes.h"
#include "core/ui/FormKorumasi.h"
#include "platform/db/Dataset.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QLabel;
class QMenu;
class QStyledItemDelegate;
class QPainter;
class QRect;
class QTimer;
struct TEkranKaydi;
struct TEkstreArama;
struct TEkstreKarti;
struct TEkstreRaporu;
struct TTarihAraligi;
struct TYuruyenBakiyeAyari;
namespace Ui {
class TfrmCariHareket;
}
namespace db {
class DatasetModel;
}
namespace ui {
class DataGrid;
}

class TfrmCariHareket : public TEkstrePenceresi, public TKapanisSorusu {
    Q_OBJECT
public:
    explicit TfrmCariHareket(QWidget* parent = nullptr);
    ~TfrmCariHareket() override;

    db::Dataset ADOHareketCH; // the statement
    db::Dataset adoFatKalem; // the invoice lines of the statement's rows (detailed reports)

    // Keeps vCariID as the form's account (0: all accounts), loads the currency box, brings the
    // balance page to front, applies the settings and shows the form. The other two arguments
    // change nothing. Returns 0.
    int fnk_ShowForm(int vCariID, int vCariHareketID, tfFormAcIT vFormAcIT);
    // The account search in one-account mode for the kept account, then its load. Returns "".
    QString fnkAnaCariAc(int vCariID);
    // An account-picture cell: the card's picture (48 x 48) when it has one and
    // vProfilResimGoster, else the default card picture; at the cell's left + 5, its top. Errors
    // leave the cell as it was.
    static void fnk_cxg_AnaCariResim(
        QPainter* p, const QRect& hucre, const QString& urlResim, int iconIndex, bool vProfilResimGoster);

    int kayitliCariId() const { return m_cariId; }
    TTarihAraligi tarihAraligi() const;
    TEkstreArama ekstreAramasi() const;
    TEkstreKarti kart() const;

    // Handlers, public so that tests run them at once.
    void FormShow() override; // first show: the defaults; later: the statement again on its current row
    void FormClose(); // keeps the layout; forgets the account
    // A statement row typed and not saved: closing asks "Değişiklikler kaydedilsin mi?".
    bool kaydedilmemisDegisiklikVar() override;
    void tmrAramaTimer(); // the account search, then the first account
    void tmrBakiyeTimer(); // the running balance's footer and the balance summary
    void fnk_CariYukle(); // the list's current account: card, picture, statement
    void fnk_HareketListele(); // "LİSTELE"
    void mnBorcAlacakEkleClick(); // "BORÇ ALACAK EKLE"
    void mnKasaTahsilatClick(); // "KASA TAHSİLAT/TEDİYE EKLE"
    void btnDuzeltClick();
    void btnAramaClick();
    void btnKaydetClick();
    void btnKayitSilClick();
    void btnDisaAktarClick();
    void fnk_Yazdir(const TEkstreRaporu& r);
    void mnDekontClick(); // "Dekont Yazdır"
    void btnEvrakNoClick(); // the "EVRAK NO" button of the current row
    void imgCariEkleClick();
    void imgCariDuzeltClick();
    void imgCariSilClick();
    // Starts a timer unless it runs already.
    static void fnk_ZamanlayiciBaslat(QTimer* t);

    QMenu* popYeniBA;
    QMenu* popYazdir;
    std::unique_ptr<Ui::TfrmCariHareket> ui;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cariGridiniKur();
    void hareketGridiniKur();
    void bakiyeGridiniKur();
    void hareketOlaylariniKur();
    void aramaSecenekleriniKur();
    void yazdirMenusuKur();
    void kartiGoster();
    void bakiyeleriGoster();
    void duzenlenirlikGuncelle();
    void aramaAc(int cariId);
    void hareketYenidenAc(int hareketId) override;
    void cariYenidenAc(int cariId);

    int m_cariId = 0; // the form's account (0: all accounts)
};

// One row of a picture list of cards (the accounts here, the stock cards of the card movements
// screen): the picture file, the title drawn bold, the lines below it dim or in their colour.
struct TKartSatiri {
    QString resim;
    QString baslik;
    QList<std::pair<QString, QColor>> altSatirlar;
    bool yuvarlakResim = false; // the round 45 x 45 avatar (the default picture without a file)
};
// The list drawn as such rows (fnk_ResimliListeKur with a 58-pixel picture column), `satir`
// giving each row.
void fnk_KartListesiKur(ui::DataGrid* g, const QString& resimKolonu, const QString& adAlani, int satirYuksekligi,
    std::function<TKartSatiri(const db::DatasetModel& m, int satir)> satir);

// The single instance, made on first use and kept for the run.
TfrmCariHareket& frmCariHareket();

// The account lists' picture rows (the statement's, the stock movements'): the picture, the title
// with the group, the company-currency balance and its state below it.
void fnk_CariListesiKur(ui::DataGrid* g, const QString& resimKolonu);

// The card panel of an account screen: title, "ADRES : ", "ŞEHİR / İLÇE : ", two telephones and
// the picture of the card the dataset stands on (all empty, the default picture, without one).
void fnk_CariKartPaneliniGoster(const db::Dataset& kart, QLabel* unvan, QLabel* adres, QLabel* sehirIlce,
    QLabel* telefon, QLabel* resim);
// The "BAKİYELER  " page: the summary row's debit and credit balance, state and currency.
void fnk_BakiyePaneliniGoster(
    const db::Dataset& ozet, QLabel* borc, QLabel* alacak, QLabel* durum, QLabel* paraBirimi);

// Registers the statement with the screen registry (menu 102, the account list's F2).
void fnk_CariHareketKaydet(TEkranKaydi& k);
