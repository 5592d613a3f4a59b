#pragma once
// The window of the lists of all movements (accounts, salaries): the listed rows, the search
// timer, the print and right-click menus, the running-balance footer, the layout kept on close,
// and the row commands through the movement router, each followed by a reload at the row.
#include "cari/TopluHareketKurallari.h"
#include "core/ui/ListePenceresi.h"
#include "platform/db/Dataset.h"

class TTopluHareketPenceresi : public TListePenceresi {
    Q_OBJECT
public:
    ~TTopluHareketPenceresi() override;

    db::Dataset ADOHareketCH; // the listed rows with the joined card, stock and cash columns

    void FormClose() override; // keeps the layout
    virtual void tmrAramaTimer() = 0; // the search now
    void btnDuzeltClick(); // "DÜZELT": the router opens the row in its editor
    void btnKayitSilClick(); // " KAYIT SİL ": the router's delete

protected:
    // `liste` names the list's kind, `layoutDosyasi` the file its grid's layout is kept in.
    TTopluHareketPenceresi(QWidget* parent, TTopluListe liste, const QString& layoutDosyasi);

    // The grid the rows are listed in (after setupUi).
    void gridiBagla(ui::DataGrid* g)
    {
        m_grid = g;
        listeGridiniAyarla(g);
    }
    // The "BAKİYE" footer: the last balance when one currency is shown.
    void bakiyeFooteriniKur();
    int satirId(const QString& alan) const; // a field of the current row, 0 when none
    void yenidenAc(int hareketId);

private:
    TTopluListe m_liste;
    QString m_layoutDosyasi;
    ui::DataGrid* m_grid = nullptr;
};

// The search boxes both lists name alike: the count, the text and where it is looked for, the
// currency, the side, the payment code and the record date range.
template <class Form> TTarihAraligi fnk_TopluKayitTarihAraligi(const Form& ui)
{
    return { ui.CBFiltreKayitTarih->isChecked(), ui.EDTBaslaTarih->date(), ui.EdtBitisTarih->date() };
}

template <class Form> TTopluHareketArama fnk_TopluAramaSecenekleri(const Form& ui)
{
    TTopluHareketArama a;
    a.sonucSayisi = ui.edt_SonucSayisi->value();
    a.aramaMetni = ui.EdtAraBul->text();
    a.unvanAra = ui.cbCariUnvanAra->isChecked();
    a.evrakNoAra = ui.cbEvrakNoAra->isChecked();
    a.aciklamaAra = ui.cbAciklamaAra->isChecked();
    a.paraBirimi = fnk_SeciliParaBirimi(ui.lbox_parabirimlist);
    a.islemTuru = qMax(0, ui.RDIslemTuru->itemIndex());
    a.odemeKodu = qMax(0, ui.RDOdemeSekli->itemIndex()) - 1; // "TÜMÜ" is -1, the first item payment code 0
    a.kayitTarihi = fnk_TopluKayitTarihAraligi(ui);
    return a;
}

// Every show: the first search page, the currencies again, the record range off over this month.
// Returns the month for the list's other ranges.
template <class Form> TTarihAraligi fnk_TopluAramaKutulariniKur(Form& ui)
{
    ui.pgAramaSecenek->setCurrentIndex(0);
    fnk_AramaParaBirimleriniYukle(ui.lbox_parabirimlist);
    const TTarihAraligi ay = fnk_BuAy();
    ui.CBFiltreKayitTarih->setChecked(false);
    ui.EDTBaslaTarih->setDate(ay.basla);
    ui.EdtBitisTarih->setDate(ay.bitis);
    return ay;
}
