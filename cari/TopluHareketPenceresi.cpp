// The lists of all movements' shared window: see TopluHareketPenceresi.h.
#include "cari/TopluHareketPenceresi.h"

#include "cari/HareketYonlendirici.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FonkU.h"
#include "core/ui/ListeTemeli.h"
#include "core/ui/YuruyenBakiye.h"
#include "platform/ui/DataGrid.h"

#include <QMenu>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// m_grid stays null until the derived class calls gridiBagla after its setupUi;
// bakiyeFooteriniKur, which dereferences it, must not run before that.
TTopluHareketPenceresi::TTopluHareketPenceresi(QWidget* parent, TTopluListe liste, const QString& layoutDosyasi)
    : TListePenceresi(parent)
    , m_liste(liste)
    , m_layoutDosyasi(layoutDosyasi)
{
    popYazdir = new QMenu(this);
    popGrid = new QMenu(this);
}

TTopluHareketPenceresi::~TTopluHareketPenceresi() = default;

void TTopluHareketPenceresi::bakiyeFooteriniKur()
{
    fnk_BakiyeFooteriniKur(*m_grid, fnk_TopluBakiyeAyari(m_liste, Ayarlar().EdtSayiFormatTutar));
}

void TTopluHareketPenceresi::FormClose()
{
    TFonk::CxIniKaydetYukle(m_grid, m_layoutDosyasi, u"KAYDET"_s);
    // A search still waiting on the timer must not run once the window is closed.
    tmrArama->stop();
}

int TTopluHareketPenceresi::satirId(const QString& alan) const
{
    return fnk_SatirDegeri(ADOHareketCH, alan);
}

void TTopluHareketPenceresi::yenidenAc(int hareketId)
{
    // The reload goes through the derived class's own tmrAramaTimer, so it searches as that list
    // does.
    fnk_SatirdaYenidenAc(ADOHareketCH, u"CARIHAREKETID"_s, hareketId, [this] { tmrAramaTimer(); });
}

void TTopluHareketPenceresi::btnDuzeltClick()
{
    const int id = satirId(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    THareketYonlendirici::FNK_CariHarDUZELT(id);
    yenidenAc(id);
}

void TTopluHareketPenceresi::btnKayitSilClick()
{
    // Taken before the delete, because the router works on the dataset itself and the current row
    // may be another one afterwards. 0 means no current row, and the command does nothing.
    const int id = satirId(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    THareketYonlendirici::FNK_CariHarSil(ADOHareketCH);
    yenidenAc(id);
}
