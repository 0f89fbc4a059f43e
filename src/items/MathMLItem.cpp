#include "items/MathMLItem.h"

#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "util/ColorText.h"
#include "util/TitleLimits.h"

#include <QColor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextDocument>

namespace vq {

MathMLItem::MathMLItem(QGraphicsView *view_, const FileItem &row, QGraphicsItem *parent_)
    : GraphicsFilePixmapItem(view_, row, parent_)
{
    updateToolTip();
    queueRendering();
}

MathMLItem::~MathMLItem() = default;

QString MathMLItem::formulaKey(const QString &formula, const QString &brush, const QString &pen)
{
    return colorToString(colorFromString(brush)) + QLatin1Char('$') + colorToString(colorFromString(pen))
        + QLatin1Char('$') + formula;
}

QString MathMLItem::prevImg() const
{
    return formulaKey(src, brushColor, penColor);
}

QPixmap MathMLItem::itemPixmap(bool &pending, int width)
{
    pending = false;
    if (MainWindow::exists()) {
        const QPixmap stored = MainWindow::instance()->pixmapOfItem(id, home, prevImg());
        if (!stored.isNull())
            return stored;
    }
    const int w = qBound(1, width > 0 ? width : qMax(1, this->width), 1000);
    if (!formulaPicture.isNull() && formulaPicture.width() >= w)
        return formulaPicture;
    // The formula's text laid out in the item's colours.
    QColor background = colorFromString(brushColor);
    QColor ink = colorFromString(penColor);
    if (!background.isValid())
        background = Qt::white;
    if (!ink.isValid())
        ink = Qt::black;
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = src;
    text.replace(tags, QStringLiteral(" "));
    QTextDocument document;
    document.setPlainText(text.simplified());
    document.setTextWidth(w);
    // The item's proportions, in floating point: the product of a width and
    // a row's height does not fit an int.
    const double wanted = this->width > 0 ? double(w) * qMax(1, height) / this->width : double(w);
    const QSize pixels = boundedPixelSize(w, wanted, maxPicturePixels());
    QPixmap picture(pixels);
    picture.fill(background);
    QPainter painter(&picture);
    painter.setPen(ink);
    painter.drawText(QRect(QPoint(0, 0), pixels), Qt::AlignCenter | Qt::TextWordWrap, document.toPlainText());
    painter.end();
    formulaPicture = picture;
    return formulaPicture;
}

void MathMLItem::addMenuEntries()
{
    addPropertiesEntry();
}

void MathMLItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    familyDoubleClick(event);
}

void MathMLItem::applyProp(const FileItem &row, bool save)
{
    FileItem copy(row);
    applyGeometry(copy, this, save);
}

void MathMLItem::applyGeometry(FileItem &row, MathMLItem *item, bool save)
{
    applyIconGeometry(row, item, save);
}

bool MathMLItem::editRecord(FileItem &row, MathMLItem *item)
{
    RecordEdit edit;
    edit.apply = [item](FileItem &edited, bool save) { applyGeometry(edited, item, save); };
    return editIconRecord(row, item, edit);
}

void MathMLItem::editOwnRecord(FileItem &row)
{
    editRecord(row, this);
}

} // namespace vq
