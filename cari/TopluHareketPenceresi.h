#pragma once
// The window of the lists of all movements (accounts, salaries): the listed rows, the search
// timer, the print and right-click menus, the running-balance footer, the layout kept on close,
// and the row commands through the movement router, each followed by a reload at the row.
#include "cari/TopluHareketKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

class QMenu;
class QTimer;

class TTopluHareketPenceresi : public TListePenceresi {
    Q_OBJECT
public:
    ~TTopluHareketPenceresi() override;

    db::Dataset ADOHareketCH; // the listed rows with the joined card, stock and cash columns

    void FormClose(); // keeps the layout
    virtual void tmrAramaTimer() = 0; // the search now
    void btnDuzeltClick(); // "DÜZELT": the router opens the row in its editor
    void btnKayitSilClick(); // " KAYIT SİL ": the router's delete
    void btnDisaAktarClick();

    QTimer* tmrArama = nullptr;
    QMenu* popYazdir;
    QMenu* popGrid;

protected:
    // `liste` names the list's kind, `layoutDosyasi` the file its grid's layout is kept in.
    TTopluHareketPenceresi(QWidget* parent, TTopluListe liste, const QString& layoutDosyasi);

    // The grid the rows are listed in (after setupUi).
    void gridiBagla(ui::DataGrid* g) { m_grid = g; }
    void closeEvent(QCloseEvent* event) override;
    // The "BAKİYE" footer: the last balance when one currency is shown.
    void bakiyeFooteriniKur();
    int satirId(const QString& alan) const; // a field of the current row, 0 when none
    void yenidenAc(int hareketId);

private:
    TTopluListe m_liste;
    QString m_layoutDosyasi;
    ui::DataGrid* m_grid = nullptr;
};
