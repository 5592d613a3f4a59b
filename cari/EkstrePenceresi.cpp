#include "cari/EkstrePenceresi.h"

#include "core/ui/YuruyenBakiye.h"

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
    if (!event->spontaneous())
        FormShow();
}
