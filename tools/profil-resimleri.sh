#!/usr/bin/env bash
# Draws the default card pictures (account, stock item, cash box) into resources/skin/profil/.
# Run by hand after changing a drawing; the PNGs are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/draw.cpp" <<'CPP'
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

static QImage canvas()
{
    QImage img(128, 128, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

static void background(QPainter& p, QColor c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 18, 18);
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QColor ink(0x5b, 0x6b, 0x7c);

    QImage user = canvas();
    {
        QPainter p(&user);
        p.setRenderHint(QPainter::Antialiasing);
        background(p, QColor(0xe3, 0xe9, 0xf0));
        p.setBrush(ink);
        p.drawEllipse(QPointF(64, 48), 22, 22);
        QPainterPath body;
        body.moveTo(24, 112);
        body.cubicTo(24, 82, 42, 74, 64, 74);
        body.cubicTo(86, 74, 104, 82, 104, 112);
        body.closeSubpath();
        p.drawPath(body);
    }
    user.save(out + QStringLiteral("/user-default.png"));

    QImage stok = canvas();
    {
        QPainter p(&stok);
        p.setRenderHint(QPainter::Antialiasing);
        background(p, QColor(0xf1, 0xea, 0xdc));
        const QColor top(0xc8, 0x9b, 0x5a), left(0xa8, 0x7c, 0x40), right(0x8c, 0x64, 0x2e);
        p.setBrush(top);
        p.drawPolygon(QPolygonF({ QPointF(64, 22), QPointF(104, 42), QPointF(64, 62), QPointF(24, 42) }));
        p.setBrush(left);
        p.drawPolygon(QPolygonF({ QPointF(24, 42), QPointF(64, 62), QPointF(64, 108), QPointF(24, 88) }));
        p.setBrush(right);
        p.drawPolygon(QPolygonF({ QPointF(64, 62), QPointF(104, 42), QPointF(104, 88), QPointF(64, 108) }));
        p.setPen(QPen(QColor(0xf1, 0xea, 0xdc), 5));
        p.drawLine(QPointF(44, 32), QPointF(84, 52));
    }
    stok.save(out + QStringLiteral("/stok-default.png"));

    QImage kasa = canvas();
    {
        QPainter p(&kasa);
        p.setRenderHint(QPainter::Antialiasing);
        background(p, QColor(0xe0, 0xee, 0xe4));
        p.setBrush(QColor(0x3f, 0x7a, 0x57));
        p.drawRoundedRect(QRectF(22, 26, 84, 76), 8, 8);
        p.setBrush(QColor(0x5c, 0x9c, 0x75));
        p.drawRoundedRect(QRectF(30, 34, 68, 60), 5, 5);
        p.setBrush(QColor(0xe0, 0xee, 0xe4));
        p.drawEllipse(QPointF(64, 64), 15, 15);
        p.setBrush(QColor(0x3f, 0x7a, 0x57));
        p.drawEllipse(QPointF(64, 64), 5, 5);
        p.setPen(QPen(QColor(0x3f, 0x7a, 0x57), 3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(64, 64);
            p.rotate(45 * i);
            p.drawLine(QPointF(0, -9), QPointF(0, -13));
            p.restore();
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x5c, 0x41));
        p.drawRect(QRectF(30, 102, 12, 6));
        p.drawRect(QRectF(86, 102, 12, 6));
    }
    kasa.save(out + QStringLiteral("/kasa-default.png"));
    return 0;
}
CPP
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC "$work/draw.cpp" -o "$work/draw" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p resources/skin/profil
QT_QPA_PLATFORM=offscreen "$work/draw" resources/skin/profil
