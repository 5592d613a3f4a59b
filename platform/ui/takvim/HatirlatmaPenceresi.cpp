/*
 * Shows the due reminders of a Hatirlatici and passes the user's choice back to it. The service's
 * list is the only source: yenile() rebuilds the rows from it, each row keeps its index in that
 * list, and secilenler() turns the selected rows back into events. uygula() then dismisses or
 * snoozes them through the service and refreshes the window. The rows must therefore be rebuilt
 * after the service's list changes, or the indexes would point at other events.
 */
#include "platform/ui/takvim/HatirlatmaPenceresi.h"

#include "ui_HatirlatmaPenceresi.h"

#include <QHeaderView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace takvim {

namespace {
// The constructor indexes this array with the row of the form's snooze list, so that list must
// hold at most five items, in this order.
const int ertelemeDakikalariPencere[] = { 5, 10, 15, 30, 60 };
} // namespace

QString fnk_KalanSure(const QDateTime& baslangic, const QDateTime& simdi)
{
    const qint64 saniye = simdi.secsTo(baslangic);
    if (saniye <= 0)
        return u"başladı"_s;
    // Adding 59 before dividing rounds up: 1 and 60 seconds give 1 minute, 61 seconds give 2.
    return QString::number((saniye + 59) / 60) + u" dakika sonra"_s;
}

HatirlatmaPenceresi::HatirlatmaPenceresi(Hatirlatici* hatirlatici, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::HatirlatmaPenceresi>())
    , m_hatirlatici(hatirlatici)
    , m_kalanZamanlayici(new QTimer(this))
{
    ui->setupUi(this);
    for (int i = 0; i < ui->cbErteleDakika->count(); ++i)
        ui->cbErteleDakika->setItemData(i, ertelemeDakikalariPencere[i]);
    ui->lstHatirlatmalar->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->lstHatirlatmalar->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui->lstHatirlatmalar->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ui->lstHatirlatmalar->header()->setStretchLastSection(false);
    ui->lblHata->hide();
    setMinimumSize(sizeHint());

    connect(m_hatirlatici, &Hatirlatici::hatirlat, this, &HatirlatmaPenceresi::goster);
    connect(ui->btnAc, &QPushButton::clicked, this, [this] {
        // Several rows may be selected, but only the first is opened.
        const auto s = secilenler();
        if (!s.empty())
            emit m_hatirlatici->ac(s.front());
    });
    // A double click goes through the button, so it does nothing while the button is disabled.
    connect(ui->lstHatirlatmalar, &QTreeWidget::itemDoubleClicked, ui->btnAc, &QPushButton::click);
    connect(ui->btnKapat, &QPushButton::clicked, this, [this] { uygula(secilenler(), 0); });
    // This hands over the service's own list by reference, which is why uygula() works on a copy.
    connect(ui->btnTumunuKapat, &QPushButton::clicked, this, [this] { uygula(m_hatirlatici->bekleyenler(), 0); });
    connect(ui->btnErtele, &QPushButton::clicked, this,
        [this] { uygula(secilenler(), ui->cbErteleDakika->currentData().toInt()); });
    // "x dakika sonra" goes stale while the window waits.
    m_kalanZamanlayici->setInterval(30 * 1000);
    // The timer keeps running while the window is hidden, and only a visible list is rebuilt.
    connect(m_kalanZamanlayici, &QTimer::timeout, this, [this] {
        if (isVisible())
            yenile();
    });
    m_kalanZamanlayici->start();
}

HatirlatmaPenceresi::~HatirlatmaPenceresi() = default;

void HatirlatmaPenceresi::goster()
{
    // An old error must go first, because yenile() keeps an empty window open while the error
    // label is shown.
    ui->lblHata->hide();
    yenile();
    if (m_hatirlatici->bekleyenler().empty())
        return;
    show();
    raise();
    activateWindow();
}

void HatirlatmaPenceresi::yenile()
{
    const auto& olaylar = m_hatirlatici->bekleyenler();
    const QDateTime simdi = m_hatirlatici->simdi();
    QTreeWidget* liste = ui->lstHatirlatmalar;
    liste->clear();
    for (size_t i = 0; i < olaylar.size(); ++i) {
        const Olay& o = olaylar[i];
        const QString bicim = o.tumGun() ? u"dd.MM.yyyy"_s : u"dd.MM.yyyy HH:mm"_s;
        auto* satir
            = new QTreeWidgetItem(liste, { o.konu, o.baslangic.toString(bicim), fnk_KalanSure(o.baslangic, simdi) });
        satir->setData(0, Qt::UserRole, qulonglong(i));
    }
    // clear() also dropped the selection; choosing the first row gives the buttons something to
    // act on.
    if (liste->topLevelItemCount() > 0)
        liste->setCurrentItem(liste->topLevelItem(0));
    const bool bos = olaylar.empty();
    ui->btnAc->setEnabled(!bos);
    ui->btnKapat->setEnabled(!bos);
    ui->btnTumunuKapat->setEnabled(!bos);
    ui->btnErtele->setEnabled(!bos);
    // An empty window stays open while it has an error to tell. isHidden() asks about the label's
    // own state; isVisible() would also be false whenever the window itself is not shown.
    if (bos && ui->lblHata->isHidden())
        hide();
}

std::vector<Olay> HatirlatmaPenceresi::secilenler() const
{
    std::vector<Olay> out;
    const auto& olaylar = m_hatirlatici->bekleyenler();
    for (QTreeWidgetItem* satir : ui->lstHatirlatmalar->selectedItems()) {
        // The index is checked against the present list, because the service may have shortened it
        // since the rows were built.
        const auto i = satir->data(0, Qt::UserRole).toULongLong();
        if (i < olaylar.size())
            out.push_back(olaylar[i]);
    }
    return out;
}

void HatirlatmaPenceresi::uygula(const std::vector<Olay>& olaylar, int dakika)
{
    // A copy: each step changes the service's list.
    const std::vector<Olay> liste = olaylar;
    QString ilkHata;
    // A failure does not stop the loop: the remaining reminders are still handled, and only the
    // first error is kept for the label.
    for (const Olay& o : liste) {
        QString hata;
        const bool tamam = dakika > 0 ? m_hatirlatici->ertele(o, dakika, hata) : m_hatirlatici->kapat(o, hata);
        if (!tamam && ilkHata.isEmpty())
            ilkHata = o.konu + u": "_s + hata;
    }
    // The label is set before yenile(), which reads it to decide whether the window may hide.
    ui->lblHata->setText(ilkHata.isEmpty() ? QString() : u"Kaydedilemedi. "_s + ilkHata);
    ui->lblHata->setVisible(!ilkHata.isEmpty());
    yenile();
}

} // namespace takvim

#include "moc_HatirlatmaPenceresi.cpp"
