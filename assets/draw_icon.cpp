// Draws Pesavia's icon: a high-wing microlight above the bar of a scale, on a sky-blue rounded square.
//   draw_icon <output folder>   writes pesavia.ico (48 pixels, the installer's shortcut icon) and
//                               pesavia-<size>.png for the desktop's icon theme.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(70, 140, 215));
    sky.setColorAt(1, QColor(25, 75, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 11, 11);

    // The aircraft from the front-left: a long wing, the cabin hanging below it, the tail behind.
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5, 17, 42, 5), 2.5, 2.5); // wing
    QPainterPath body;
    body.moveTo(22, 22);
    body.lineTo(36, 22);
    body.cubicTo(38, 27, 37, 31, 33, 33);
    body.lineTo(24, 33);
    body.cubicTo(20, 31, 19, 26, 22, 22);
    p.drawPath(body);                    // cabin
    p.drawRect(QRectF(35, 25, 22, 2.4)); // tail boom
    p.drawPolygon(QPolygonF({QPointF(53, 13), QPointF(58, 13), QPointF(58, 27), QPointF(50, 27)})); // fin
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(25, 33), QPointF(22, 40)); // landing gear
    p.drawLine(QPointF(33, 33), QPointF(36, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(22, 41), 2.4, 2.4);
    p.drawEllipse(QPointF(36, 41), 2.4, 2.4);

    // The scale under the wheels.
    p.setBrush(QColor(250, 200, 60));
    p.drawRoundedRect(QRectF(12, 45, 40, 5), 1.5, 1.5);
    p.drawPolygon(QPolygonF({QPointF(27, 50), QPointF(37, 50), QPointF(40, 56), QPointF(24, 56)}));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: draw_icon <output folder>\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = drawIcon(48).save(out.filePath(QStringLiteral("pesavia.ico")), "ICO");
    for (int size : {48, 128, 256})
        ok = drawIcon(size).save(out.filePath(QStringLiteral("pesavia-%1.png").arg(size)), "PNG") && ok;
    if (!ok) {
        std::fputs("draw_icon: the icon could not be written\n", stderr);
        return 1;
    }
    return 0;
}
