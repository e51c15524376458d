#include "gui/report_pdf.h"

#include "gui/bindings.h"
#include "gui/chart_painter.h"
#include "report/text_fit.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace pesavia {

namespace {

// Device units per inch of the PDF page: fine enough that a 0.1 mm position is exact.
constexpr int Resolution = 1200;

double Device(double mm) {
    return mm * Resolution / 25.4;
}

QRectF Device(const MmRect& r) {
    return {Device(r.x), Device(r.y), Device(r.w), Device(r.h)};
}

QFont FontFor(const ReportFont& f, double points) {
    QFont font;
    if (f.family == "Arial Black") {
        // The face carries its own weight. Asking for a bold weight on top of it would have Qt embolden it
        // by drawing every text twice, which a search or a copy of the PDF then finds twice.
        font.setFamily(QStringLiteral("Lato"));
        font.setStyleName(QStringLiteral("Black"));
    } else {
        font.setFamily(QStringLiteral("Liberation Sans"));
        font.setWeight(f.bold ? QFont::Bold : QFont::Normal);
    }
    font.setStyleStrategy(QFont::PreferOutline);
    font.setPointSizeF(points);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

void DrawText(QPainter& painter, const DrawItem& item) {
    const QRectF box = Device(item.box);
    const QColor ink = item.white ? Qt::white : Qt::black, ground = item.white ? Qt::black : Qt::white;
    painter.save();
    if (item.clip) painter.setClipRect(Device(*item.clip));
    if (item.wraps) {
        painter.fillRect(box, ground);
        const int align = item.anchor == TextAnchor::Right    ? Qt::AlignRight
                          : item.anchor == TextAnchor::Centre ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
        const int flags = align | Qt::AlignTop | Qt::TextWordWrap;
        const QString text = ToQString(item.text);
        // A text too long for its box is drawn smaller, and only then cut at the box's bottom.
        const double points = FitWrappedPoints(item.font.points, box.height(), [&](double size) {
            return QFontMetricsF(FontFor(item.font, size), painter.device())
                .boundingRect(box, flags, text)
                .height();
        });
        if (!item.clip) painter.setClipRect(box);
        painter.setFont(FontFor(item.font, points));
        painter.setPen(ink);
        painter.drawText(box, flags, text);
        painter.restore();
        return;
    }
    auto metrics = [&](double points) { return QFontMetricsF(FontFor(item.font, points), painter.device()); };
    // A label that fits its text has a box as wide as the text; the others keep theirs and their text is
    // made to fit it.
    FittedText fitted{item.text, item.font.points};
    if (!item.fitsText) {
        fitted = FitText(item.text, item.font.points, box.width(), [&](std::string_view text, double points) {
            return metrics(points).horizontalAdvance(ToQString(std::string(text)));
        });
    }
    const QString text = ToQString(fitted.text);
    const double width = metrics(fitted.points).horizontalAdvance(text);
    double x = box.left();
    if (item.anchor == TextAnchor::Right) x = box.right() - width;
    if (item.anchor == TextAnchor::Centre) x = box.center().x() - width / 2;
    const QRectF ground_box = item.fitsText ? QRectF(x, box.top(), width, box.height()) : box;
    painter.fillRect(ground_box, ground);
    if (!item.fitsText && !item.clip) painter.setClipRect(box);
    painter.setFont(FontFor(item.font, fitted.points));
    painter.setPen(ink);
    // A text drawn smaller keeps the baseline of its own size, in line with its neighbours.
    painter.drawText(QPointF(x, box.top() + metrics(item.font.points).ascent()), text);
    painter.restore();
}

void DrawItemOn(QPainter& painter, const DrawItem& item) {
    const QRectF box = Device(item.box);
    switch (item.kind) {
    case DrawItem::FillWhite:
        painter.fillRect(box, Qt::white);
        break;
    case DrawItem::FillBlack:
        painter.fillRect(box, Qt::black);
        break;
    case DrawItem::Frame:
        painter.setBrush(Qt::white);
        painter.setPen(QPen(Qt::black, Device(MmPerDesignPixel)));
        painter.drawRect(box);
        break;
    case DrawItem::Line:
        painter.setPen(QPen(Qt::black, Device(MmPerDesignPixel)));
        painter.drawLine(box.topLeft(), box.bottomRight());
        break;
    case DrawItem::Text:
        DrawText(painter, item);
        break;
    case DrawItem::Picture:
        painter.save();
        if (item.clip) painter.setClipRect(Device(*item.clip));
        painter.drawImage(box, ToQImage(item.picture.get()));
        painter.restore();
        break;
    case DrawItem::ChartPicture:
        PaintChart(painter, *item.chart, box);
        break;
    }
}

} // namespace

std::string QtPdfRenderer::Render(const ReportDocument& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(ToQString(document.title));
        writer.setCreator(QStringLiteral("Pesavia"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        bool first = true;
        for (const ReportPage& page : document.pages) {
            if (!first) writer.newPage();
            first = false;
            for (const DrawItem& item : page.items)
                DrawItemOn(painter, item);
        }
    }
    return bytes.toStdString();
}

} // namespace pesavia
