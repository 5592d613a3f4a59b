// The two-sided income and expense list: see GGIkiYanliListe.h.
#include "gelirgider/GGIkiYanliListe.h"

#include "core/ProgramAyarlari.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "platform/ui/DataGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The menus are children of the window and go with it. They start empty; the derived form adds its
// print actions.
TGGIkiYanliListe::TGGIkiYanliListe(QWidget* parent)
    : QWidget(parent)
    , popGelir(new QMenu(this))
    , popGider(new QMenu(this))
{
    popGelir->setObjectName(u"popGelir"_s);
    popGider->setObjectName(u"popGider"_s);
}

// Keeps a copy of the raw pointers. The methods below use them without a null check, closeEvent()
// included, so a derived constructor has to call this before anything else reaches them.
void TGGIkiYanliListe::yanlariKur(const TYanlar& y)
{
    m_y = y;
}

ui::DataGrid* TGGIkiYanliListe::grdGider() const
{
    return m_y.grdGider;
}

ui::DataGrid* TGGIkiYanliListe::grdGelir() const
{
    return m_y.grdGelir;
}

int TGGIkiYanliListe::islemKodu() const
{
    // Index 1 alone means expenses; an empty selection (-1) counts as incomes.
    return m_y.cbIslemTuru->currentIndex() == 1 ? 1 : 0;
}

void TGGIkiYanliListe::yaniGoster(bool gider)
{
    m_y.grdGider->setVisible(gider);
    m_y.grdGelir->setVisible(!gider);
    m_y.btnYazdir->setMenu(gider ? popGider : popGelir);
}

void TGGIkiYanliListe::layoutlariYukle(const QStringList& tutarAlanlari, const QStringList& miktarAlanlari)
{
    // The layouts are read first, so the read-only setting and the number formats of the program
    // settings are applied over them. A field named in both lists ends up with the amount format,
    // because that loop runs last.
    TFonk::CxIniKaydetYukle(m_y.grdGider, m_y.giderLayout, u"YUKLE"_s);
    TFonk::CxIniKaydetYukle(m_y.grdGelir, m_y.gelirLayout, u"YUKLE"_s);
    for (ui::DataGrid* g : { m_y.grdGider, m_y.grdGelir }) {
        TFonk::CxDuzenleme(g, itSaltOkunur);
        for (const QString& f : miktarAlanlari)
            g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatMiktar);
        for (const QString& f : tutarAlanlari)
            g->setColumnDisplayFormat(f, Ayarlar().EdtSayiFormatTutar);
    }
}

void TGGIkiYanliListe::sekmeyiGoster()
{
    if (isHidden())
        show();
    else
        raise();
    fnk_SekmeBasliginiYaz(this);
}

void TGGIkiYanliListe::yazdir(const QString& sablon, const std::function<void(report::Report&)>& degiskenler)
{
    fnk_ListeYazdir(this, { m_y.grdGider, m_y.grdGelir }, sablon, degiskenler);
}

void TGGIkiYanliListe::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

void TGGIkiYanliListe::closeEvent(QCloseEvent* event)
{
    // Saves to the same two files that layoutlariYukle() reads, for the hidden grid as well as the
    // visible one, and without asking.
    TFonk::CxIniKaydetYukle(m_y.grdGider, m_y.giderLayout, u"KAYDET"_s);
    TFonk::CxIniKaydetYukle(m_y.grdGelir, m_y.gelirLayout, u"KAYDET"_s);
    event->accept();
}
