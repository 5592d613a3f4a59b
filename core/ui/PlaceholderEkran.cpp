/*
 * Builds the same centred body for a tab widget and for a dialog. Each constructor names its
 * window and lets icerik create the labels, whose pointers come back through the reference
 * parameters. The title label starts empty, so setBaslik has to be called before the screen is
 * shown with a caption.
 */
#include "core/ui/PlaceholderEkran.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

QString fnk_HazirDegilMesaji()
{
    return u"Bu ekran henüz hazır değil."_s;
}

namespace {

const QString kAltSatir = u"Bu bölüm programın sonraki bir sürümünde kullanıma açılacak."_s;

// Picture, title and the two sentences, centred; returns the layout for a dialog's button.
QVBoxLayout* icerik(QWidget* host, QLabel*& baslik, QLabel*& mesaj)
{
    // Constructing the layout with host installs it there, and a widget takes only one layout, so
    // this runs once per host. The labels are children of host and are deleted with it.
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(32, 32, 32, 24);
    v->setSpacing(10);
    v->addStretch(1);

    auto* img = new QLabel(host);
    img->setObjectName(u"imgEkran"_s);
    img->setAlignment(Qt::AlignCenter);
    QPixmap resim = QIcon::fromTheme(u"tools"_s).pixmap(64, 64);
    // The icon theme may lack "tools"; the pixmap is then null, cannot be painted on, and the
    // picture label stays blank.
    if (!resim.isNull()) {
        QPainter p(&resim);
        // SourceIn keeps the picture's transparency and replaces its colours, so the fill turns
        // the icon into a grey silhouette instead of a grey square.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(resim.rect(), QColor(u"#9aa6b2"_s));
    }
    img->setPixmap(resim);
    v->addWidget(img);

    baslik = new QLabel(host);
    baslik->setObjectName(u"lblBaslik"_s);
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setStyleSheet(u"font-size: 18pt; font-weight: 600; color: #3c4754;"_s);
    v->addWidget(baslik);

    mesaj = new QLabel(fnk_HazirDegilMesaji(), host);
    mesaj->setObjectName(u"lblMesaj"_s);
    mesaj->setAlignment(Qt::AlignCenter);
    mesaj->setStyleSheet(u"font-size: 12pt; color: #3c4754;"_s);
    v->addWidget(mesaj);

    auto* alt = new QLabel(kAltSatir, host);
    alt->setObjectName(u"lblAltSatir"_s);
    alt->setAlignment(Qt::AlignCenter);
    alt->setWordWrap(true);
    alt->setStyleSheet(u"font-size: 10pt; color: #6b7785;"_s);
    v->addWidget(alt);

    // Together with the stretch at the top this centres the body vertically; whatever the caller
    // adds afterwards sits at the bottom edge.
    v->addStretch(1);
    return v;
}

} // namespace

PlaceholderEkran::PlaceholderEkran(const QString& globalAdi, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(globalAdi);
    setAutoFillBackground(true);
    icerik(this, lblBaslik, lblMesaj);
}

void PlaceholderEkran::setBaslik(const QString& baslik)
{
    setWindowTitle(baslik);
    lblBaslik->setText(baslik);
}

PlaceholderDialog::PlaceholderDialog(const QString& globalAdi, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(globalAdi);
    setModal(true);
    QVBoxLayout* v = icerik(this, lblBaslik, lblMesaj);
    auto* btnKapat = new QPushButton(u"KAPAT"_s, this);
    btnKapat->setObjectName(u"btnKapat"_s);
    btnKapat->setMinimumWidth(120);
    btnKapat->setDefault(true);
    v->addWidget(btnKapat, 0, Qt::AlignCenter);
    // The button ends the dialog just as Esc does, so exec() returns Rejected either way.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 300);
}

void PlaceholderDialog::setBaslik(const QString& baslik)
{
    setWindowTitle(baslik);
    lblBaslik->setText(baslik);
}
