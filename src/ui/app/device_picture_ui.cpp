/*
 * Paints a trip computer into a transparent pixmap: a shadowed housing, a bezel holding a screen
 * with fixed sample readings, and four round buttons under it. All sizes follow the requested
 * size; the pixmap is made at size times devicePixelRatio and told that ratio, so painting stays
 * in logical units and the result is sharp on dense screens.
 */
#include "ui/app/device_picture_ui.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tc {

namespace {

const QColor BodyTop(70, 74, 82), BodyBottom(28, 30, 34), Bezel(12, 13, 15);
const QColor ScreenTop(10, 32, 58), ScreenBottom(4, 12, 26);
const QColor Cyan(90, 220, 255), Amber(255, 176, 40), Dim(60, 110, 140);

void DrawScreen(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, ScreenTop);
    g.setColorAt(1, ScreenBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);

    // Fonts and offsets are multiples of u: a 60 px screen gives u 6, so the big reading uses 25
    // px text.
    const qreal u = r.height() / 10; // one text unit
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);

    // Status line: clock and outside temperature.
    f.setPixelSize(int(u * 1.3));
    p.setFont(f);
    p.setPen(Dim);
    // The same rectangle with left and then right alignment puts the clock and the temperature at
    // the two ends of one line.
    p.drawText(r.adjusted(u * 0.6, u * 0.4, -u * 0.6, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("14:25"));
    p.drawText(r.adjusted(u * 0.6, u * 0.4, -u * 0.6, 0), Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("+18\u00B0"));

    // The big reading: consumption.
    f.setPixelSize(int(u * 4.2));
    p.setFont(f);
    p.setPen(Cyan);
    // The big reading is right-aligned in the left 72% of the screen, leaving the right part for
    // the arc.
    QRectF big(r.left(), r.top() + u * 1.7, r.width() * 0.72, u * 4.6);
    p.drawText(big, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("12.4"));

    // Fuel bar with its scale.
    QRectF bar(r.left() + u * 0.8, r.bottom() - u * 2.4, r.width() - u * 1.6, u * 1.1);
    p.setPen(QPen(Dim, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    const int cells = 10, lit = 7;
    const qreal cw = bar.width() / cells;
    for (int i = 0; i < lit; ++i) {
        // Each lit cell is inset 1.5 on every side, so neighbours are 3 apart inside the frame.
        QRectF c(bar.left() + i * cw + 1.5, bar.top() + 1.5, cw - 3, bar.height() - 3);
        p.fillRect(c, i < 2 ? Amber : Cyan);
    }
    // Small tachometer arc at the right of the big reading.
    QRectF arc(r.right() - u * 3.6, r.top() + u * 2.2, u * 3.0, u * 3.0);
    p.setPen(QPen(Dim, u * 0.35, Qt::SolidLine, Qt::FlatCap));
    // Qt arc angles are in sixteenths of a degree; a negative span runs clockwise from 200°, 220°
    // for the track and 130° for the lit part.
    p.drawArc(arc, 200 * 16, -220 * 16);
    p.setPen(QPen(Amber, u * 0.35, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(arc, 200 * 16, -130 * 16);
}

} // namespace

QPixmap DrawDevicePicture(QSize size, qreal devicePixelRatio) {
    QPixmap pm(size * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF all(0, 0, size.width(), size.height());
    const qreal w = all.width(), h = all.height();

    // Housing: a rounded panel unit with a soft shadow under it.
    QRectF body = all.adjusted(2, 2, -4, -5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(body.translated(2, 3), h * 0.09, h * 0.09);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, BodyTop);
    g.setColorAt(1, BodyBottom);
    p.setBrush(g);
    p.drawRoundedRect(body, h * 0.09, h * 0.09);

    // Display in its bezel.
    QRectF bezel(body.left() + w * 0.06, body.top() + h * 0.08, body.width() - w * 0.12, h * 0.62);
    p.setBrush(Bezel);
    p.drawRoundedRect(bezel, 5, 5);
    DrawScreen(p, bezel.adjusted(4, 4, -4, -4));

    // Four push buttons under the display.
    const int buttons = 4;
    const qreal bw = bezel.width() / buttons;
    const qreal by = bezel.bottom() + (body.bottom() - bezel.bottom()) / 2;
    // The smaller of the two limits keeps each button inside both its quarter of the width and the
    // gap under the bezel.
    const qreal radius = std::min(bw * 0.28, (body.bottom() - bezel.bottom()) * 0.3);
    for (int i = 0; i < buttons; ++i) {
        QPointF c(bezel.left() + bw * (i + 0.5), by);
        // The gradient's centre sits up and left of the button's centre, which gives the
        // highlight.
        QRadialGradient rg(c - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
        rg.setColorAt(0, QColor(120, 124, 132));
        rg.setColorAt(1, QColor(36, 38, 42));
        p.setBrush(rg);
        p.setPen(QPen(QColor(10, 10, 12), 1));
        p.drawEllipse(c, radius, radius);
    }
    return pm;
}

} // namespace tc
