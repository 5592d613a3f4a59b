/*
 * Gives the statement windows their shared handling of the loaded card and its movements. Edits
 * and deletions take an id from the datasets, go through the movement router and end in
 * hareketYenidenAc, which the concrete form supplies. That form must call hareketleriBagla first,
 * because the row pointer starts null and is dereferenced here.
 */
#include "cari/EkstrePenceresi.h"

#include "cari/CariBakiye.h"
#include "cari/HareketYonlendirici.h"
#include "core/ProgramState.h"
#include "core/data/FonkDB.h"
#include "core/ui/AnaFormU.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FonkU.h"
#include "core/ui/YuruyenBakiye.h"

#include <QAbstractButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

TEkstrePenceresi::TEkstrePenceresi(QWidget* parent)
    : QWidget(parent)
    , m_bakiye(std::make_unique<TYuruyenBakiyeAyari>())
{
}

TEkstrePenceresi::~TEkstrePenceresi() = default;

int TEkstrePenceresi::cariId() const
{
    return fnk_SatirDegeri(fdCariKart, u"CARIID"_s);
}

const TYuruyenBakiyeAyari& TEkstrePenceresi::bakiyeAyari() const
{
    return *m_bakiye;
}

void TEkstrePenceresi::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // must not reload the form.
    if (!event->spontaneous())
        FormShow();
}

int TEkstrePenceresi::satirId(const QString& alan) const
{
    return fnk_SatirDegeri(*m_hareketler, alan);
}

void TEkstrePenceresi::hareketiDuzelt(int id)
{
    if (id == 0) {
        Dialogs::message(u"Düzeltmeye uygun bir işlem bulunamadı"_s);
        return;
    }
    TFonk::fnk_Loading(this, true, QString());
    THareketYonlendirici::FNK_CariHarDUZELT(id);
    hareketYenidenAc(id);
    TFonk::fnk_Loading(this, false, QString());
}

void TEkstrePenceresi::hareketiSil()
{
    db::Dataset& h = *m_hareketler;
    if (!h.active() || h.isEmpty())
        return;
    if (h.state() != db::RowSet::State::Browse)
        h.cancel();
    // Read after the cancel, so that it names a stored row, and before the delete, while the row
    // is still there.
    const int id = satirId(u"CARIHAREKETID"_s);
    if (id == 0)
        return;
    // The router returns 0 whether it deleted, was refused or was declined, so the rows are
    // reopened in each case.
    THareketYonlendirici::FNK_CariHarSil(h);
    hareketYenidenAc(id);
}

void TEkstrePenceresi::aramaPaneliniDegistir(QWidget* panel, QAbstractButton* dugme)
{
    // isHidden tells the panel's own state even while its parent is not shown; isVisible would be
    // false then.
    panel->setVisible(panel->isHidden());
    dugme->setChecked(!panel->isHidden());
}

void TEkstrePenceresi::btnKapatClick()
{
    frmAnaForm().fnk_TabForm_Close(this);
}

bool TEkstrePenceresi::bakiyeOzetiniAc(const TTarihAraligi& aralik)
{
    const int id = cariId();
    if (id == 0)
        return false;
    hsbCariBakiye.close();
    hsbCariBakiye.setConnection(nullptr);
    hsbCariBakiye.setSql(fnk_HSBCariBakiye(id, aralik.filtre, QDateTime(aralik.basla, QTime(0, 0)),
        QDateTime(aralik.bitis, QTime(0, 0)), ProgramInfo.paraBirimInfo.ParaBirimID));
    hsbCariBakiye.setParams({});
    if (TFonkDB::fnk_tblOPEN(hsbCariBakiye) && !hsbCariBakiye.isEmpty())
        hsbCariBakiye.first();
    // True means that a card is loaded; a failed or empty read also ends here, only without
    // first().
    return true;
}
