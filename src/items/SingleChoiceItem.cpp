#include "items/SingleChoiceItem.h"

#include "items/GraphicsWebViewOpt.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPair>
#include <QPalette>
#include <QRadioButton>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vq {

namespace {

// The id of an answer entry "id:mark", negated for the mark "Y"; 0 for an
// entry that is no answer (no colon, nothing before it, no id above 0).
int singleChoiceEntryId(const QString &entry)
{
    const int colon = entry.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return 0;
    bool ok = false;
    const int id = entry.left(colon).toInt(&ok);
    if (!ok || id <= 0)
        return 0;
    return entry.mid(colon + 1) == QLatin1String("Y") ? -id : id;
}

int singleChoiceToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

} // namespace

SingleChoiceItem::SingleChoiceItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view_, row, false, true, true, true, false)
{
    // The buttons are clicked where they stand: the question is not dragged.
    setFlag(QGraphicsItem::ItemIsMovable, false);
    buildAnswers(row.script);
}

SingleChoiceItem::~SingleChoiceItem() = default;

void SingleChoiceItem::buildAnswers(const QString &config)
{
    box = new QGroupBox;
    QPalette palette = box->palette();
    const QBrush clear(QColor(0, 0, 0, 0), Qt::SolidPattern);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, clear);
    box->setPalette(palette);
    const QPalette application = QApplication::palette(QRadioButton::staticMetaObject.className());
    QPalette buttonPalette = palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        buttonPalette.setBrush(group, QPalette::Window, application.brush(group, QPalette::Window));

    // In 64 bits: rows far out on the page cannot wrap the bounds.
    qint64 minX = LLONG_MAX;
    qint64 minY = LLONG_MAX;
    qint64 maxX = LLONG_MIN;
    qint64 maxY = LLONG_MIN;
    QList<QPair<qint64, qint64>> wanted;
    for (const QString &entry : config.split(QLatin1Char('#'), Qt::SkipEmptyParts)) {
        const int answerId = singleChoiceEntryId(entry);
        if (answerId == 0)
            continue;
        const FileItem answerRow = VarnelFile::getItem(std::abs(answerId));
        if (answerRow.id < 0)
            continue;
        auto *button = new QRadioButton(box);
        // Only the box is see-through: the style draws the circle in shades
        // of the window colour, which the buttons keep from the application.
        button->setPalette(buttonPalette);
        const QSize hint = button->sizeHint();
        const qint64 l = answerRow.left;
        const qint64 t = answerRow.top;
        // Just left of the answer, 10 pixels below its top, with a margin of
        // 2 pixels on every side.
        wanted.append(qMakePair(l - hint.width() - 2, t + 10));
        minX = std::min(minX, l - hint.width() - 4);
        minY = std::min(minY, t + 8);
        maxX = std::max(maxX, l);
        maxY = std::max(maxY, t + hint.height() + 12);
        button->resize(hint);
        answerIds.append(answerId);
        buttons.append(button);
    }
    QRectF place(left, top, 0, 0);
    if (!buttons.isEmpty()) {
        for (int i = 0; i < buttons.size(); ++i) {
            buttons.at(i)->move(singleChoiceToInt(wanted.at(i).first - minX),
                                singleChoiceToInt(wanted.at(i).second - minY));
        }
        // Beyond the integer range the box stands at its end, with its size.
        place = QRectF(singleChoiceToInt(minX), singleChoiceToInt(minY), singleChoiceToInt(maxX - minX),
                       singleChoiceToInt(maxY - minY));
    }
    setWidget(box);
    // The box spans the buttons, whatever its style would ask for.
    setMinimumSize(QSizeF(0, 0));
    box->setMinimumSize(0, 0);
    setGeometry(place);
}

void SingleChoiceItem::setSize(int, int) {}

void SingleChoiceItem::addMenuEntries() {}

void SingleChoiceItem::setBgCol(const QColor &colour)
{
    highlighted = nullptr;
    if (colour.isValid()) {
        highlight = colour.rgba();
        const int checked = checkedIndex();
        if (checked >= 0)
            highlighted = buttons.at(checked);
    }
    update();
}

QRgb SingleChoiceItem::highlightPixel(QRgb pixel, QRgb colour)
{
    const int m = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    if (m == 0)
        return pixel;
    // c - m + k * m / 255 lies between 0 and c, since m <= c.
    auto mixed = [m](int c, int k) { return std::clamp(c - m + (k * m) / 255, 0, 255); };
    return qRgba(mixed(qRed(pixel), qRed(colour)), mixed(qGreen(pixel), qGreen(colour)),
                 mixed(qBlue(pixel), qBlue(colour)), mixed(qAlpha(pixel), qAlpha(colour)));
}

void SingleChoiceItem::underlayHighlight(QImage &image) const
{
    QRadioButton *button = highlighted;
    if (!button || !buttons.contains(button))
        return;
    const QPoint at = button->pos() - QPoint(2, 2);
    const QSize size = button->size() + QSize(4, 4);
    QImage around(size, QImage::Format_RGB32);
    if (around.isNull())
        return;
    around.fill(Qt::white);
    {
        QPainter copy(&around);
        copy.drawImage(QPoint(0, 0), image, QRect(at, size));
    }
    for (int y = 0; y < around.height(); ++y) {
        for (int x = 0; x < around.width(); ++x) {
            const QPoint target = at + QPoint(x, y);
            if (image.rect().contains(target))
                image.setPixel(target, highlightPixel(around.pixel(x, y), highlight));
        }
    }
}

void SingleChoiceItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const int w = option->rect.width();
    const int h = option->rect.height();
    if (w < 1 || h < 1)
        return;
    const QTransform &scale = painter->worldTransform();
    const bool finiteScale = std::isfinite(scale.m11()) && std::isfinite(scale.m22())
        && std::isfinite(scale.m12()) && std::isfinite(scale.m21());
    const bool imageFits = w <= 32767 && h <= 32767 && qint64(w) * h <= GraphicsWebViewOpt::maxSnapshotPixels;
    if (!finiteScale || !imageFits) {
        // Too large for an off-screen image: the buttons without a highlight.
        GraphicsProxyWidgetFileItem::paint(painter, option, widget);
        return;
    }
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull()) {
        GraphicsProxyWidgetFileItem::paint(painter, option, widget);
        return;
    }
    image.fill(QColor(0, 0, 0, 0));
    {
        QPainter offscreen(&image);
        offscreen.translate(-option->rect.topLeft());
        QStyleOptionGraphicsItem whole(*option);
        whole.exposedRect = option->rect;
        QGraphicsProxyWidget::paint(&offscreen, &whole, widget);
    }
    underlayHighlight(image);
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(option->rect.topLeft(), image);
    painter->setRenderHints(hints);
}

} // namespace vq

#include "moc_SingleChoiceItem.cpp"
