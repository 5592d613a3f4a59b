#pragma once
// What the document lists (invoices, orders, despatch notes) share beyond the list kit: the
// search row (the field menu, "Sorgu Koşulu", the account group, the search box and the
// record-date range), the window around it (search, reload at a row, account card, print menu),
// the invoice lists' columns and look, and the captions of the stored totals and the account
// columns.
//
// Invariants: the groups are read again each time their box drops down; a key released in the
// search box asks for a search; the date range is read as ticked only with both dates set; the
// search row is gone before the widgets whose events it filters.
#include "belge/fatura/FaturaListeKurallari.h"
#include "cari/CariArama.h"
#include "core/ui/ListePenceresi.h"
#include "core/ui/ListeTemeli.h"

#include <QObject>

#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
namespace db {
class Dataset;
}

class TBelgeAramaSatiri : public QObject {
public:
    struct Kutular {
        QToolButton* alanlar; // the search-field menu's button
        QComboBox* baglac; // "Sorgu Koşulu"
        QComboBox* grup; // the account group ("Tümü" first)
        QLineEdit* metin; // the search box
        QCheckBox* tarihFiltresi;
        ui::DateEdit* basla;
        ui::DateEdit* bitis;
    };
    // Fills the controls; `degisti` runs for a ticked field and a key in the search box. The
    // controls must outlive the object (it filters their events).
    TBelgeAramaSatiri(const Kutular& k, const QList<TCariAramaAlani>& alanlar, std::function<void()> degisti);

    // The first show's range: the current month, unticked.
    void buAyiKur() const;
    TTarihAraligi kayitTarihi() const;
    // The text, ticked fields, conjunction, group and range into a search's options.
    template <class Arama> void oku(Arama& a) const
    {
        a.metin = metin();
        a.alanlar = fnk_SeciliAramaAlanlari(m_k.alanlar);
        a.baglac = baglac();
        a.grupId = grupId();
        a.kayitTarihi = kayitTarihi();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString metin() const;
    QString baglac() const;
    int grupId() const;

    Kutular m_k;
    std::function<void()> m_degisti;
};

// Captions of the stored totals a document list may show (ÖDENEN TUTAR ... BRÜT VERGİ).
const TKolonBasliklari& fnk_BelgeTutarBasliklari();
// Captions of the account columns joined to a document list ("CARİ KODU" ... "CARİ EK AÇIKLAMA"),
// from JNCR_CHKODUTXT, or from JNCR_UNVAN without the code.
const TKolonBasliklari& fnk_BelgeCariBasliklari(bool kodIle = true);
// The stored totals a document list shows in the amount format (CALC_ARATOPLAM ... CALC_ODENENTUTAR).
const QStringList& fnk_BelgeTutarAlanlari();
// An invoice list's grid: the "İŞLEM TÜRÜ" column (`islemTuru` names a row's operation and return
// flag), then the columns from the number to "E-FATURA" in order with their captions and the
// twelve `genislikler`, `ekKolonlar` after them, every other column hidden; sums under the net
// total and the tax.
void fnk_FaturaKolonlariKur(ui::DataGrid* g, QString (*islemTuru)(int islemKodu, bool iade),
    const QList<int>& genislikler, const QList<TListeKolonu>& ekKolonlar = {},
    std::initializer_list<TKolonBasliklari> basliklar = {});
// The look of an invoice list on show (fnk_ListeBicimleriniKur): its dates, the stored totals and
// the exchange rate.
void fnk_FaturaListeBicimleriniKur(ui::DataGrid* g);

// A document list window: the list it opens from the search row, the reload at a row, the
// account card of a row, the print menu of its templates (the detailed ones read the lines of
// every listed document first) and the grid's right-click menu.
class TBelgeListePenceresi : public TListePenceresi {
    Q_OBJECT
public:
    ~TBelgeListePenceresi() override;

    // The options the controls hold (the lists without return mode).
    TBelgeListeArama aramaSecenekleri() const;
    // The search: opens the list and hands the text to the find panel when it made no condition.
    void fnk_AramaYap();
    // "Cari Kartı Güncelle": the row's account card, then a reload at the row.
    void mnCariKartGuncelleClick();
    // An entry of the print menu.
    void fnk_Yazdir(int sira);

protected:
    using TListeAc = bool (*)(db::Dataset& d, const TBelgeListeArama& a, TBelgeListeSorgu* sorgu);
    using TKalemAc = bool (*)(db::Dataset& d, const TBelgeListeSorgu& liste);

    // `liste` and `kalem` (the lines of the detailed print) belong to the form; `idAlani` is the
    // list's id field. `ac` opens the list (none: listeyiAc is the form's), `kalemAc` the lines of
    // every document a statement lists. A key typed while a search is pending puts it off only
    // when `ertele`.
    TBelgeListePenceresi(QWidget* parent, db::Dataset& liste, db::Dataset& kalem, const QString& idAlani, bool ertele,
        TListeAc ac, TKalemAc kalemAc);

    // The controls a document list is built around.
    struct Kutular {
        ui::DataGrid* grid;
        QToolButton* yazdir; // the print menu's button
        QAbstractButton* islem0; // the operation's two radio items
        QAbstractButton* islem1;
        TBelgeAramaSatiri::Kutular arama;
    };
    // After setupUi: the search row, the search timer, the operation's radio group (a click
    // searches), the grid on the list with its right-click menu and the print menu of `sablonlar`.
    void listeyiKur(
        const Kutular& k, const QList<TCariAramaAlani>& alanlar, const QList<TBelgeListeSablonu>& sablonlar);

    // Opens the list with the options the controls hold; returns the typed text.
    virtual QString listeyiAc(TBelgeListeSorgu* sorgu);
    // After every search and reload.
    virtual void satirGuncellendi() { }

    // The radio group's item: 0 or 1.
    int seciliIslem() const;
    void aramaBaslat();
    int aktifId() const;
    void yenidenAc(int id);

    std::unique_ptr<TBelgeAramaSatiri> m_arama; // gone before the widgets it filters
    TBelgeListeSorgu m_sorgu; // the statement the list was last opened with

private:
    db::Dataset& m_liste;
    db::Dataset& m_kalem;
    QString m_idAlani;
    bool m_ertele;
    TListeAc m_ac;
    TKalemAc m_kalemAc;
    ui::DataGrid* m_grid = nullptr;
    QAbstractButton* m_islem1 = nullptr;
    QList<TBelgeListeSablonu> m_sablonlar;
};
