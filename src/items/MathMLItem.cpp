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
    const int w = qBound(1, width, 1000);
    if (!formulaPicture.isNull() && formulaPicture.width() >= w)
        return formulaPicture;
    const bool hadPicture = !formulaPicture.isNull();
    formulaPicture = renderFormula(id, src, brushColor, penColor, w,
                                   MainWindow::exists() ? MainWindow::instance() : nullptr);
    // A wider picture than before: the item takes it up.
    if (hadPicture)
        postprocess();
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
