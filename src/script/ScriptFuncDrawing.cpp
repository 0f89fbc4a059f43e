// The page-script calls that draw plain lines, rectangles and ellipses on the
// shown page or in the item detail window opened last. The shapes are no
// page items: nothing is stored, they go with their scene.
#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "util/ColorText.h"
#include "util/TitleFiles.h"

#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace vq {

namespace {

// Above the page's items and under the instruments.
const double scriptShapeZ = 907;

QGraphicsScene *scriptDrawingScene(bool detailWindow)
{
    if (!MainWindow::exists())
        return nullptr;
    if (detailWindow)
        return MainWindow::instance()->lastDetailScene();
    return shownpage::scene();
}

QPen scriptShapePen(const QString &color, int width)
{
    return QPen(QBrush(colorFromScriptText(color)), width);
}

} // namespace

QGraphicsLineItem *ScriptFunc::drawLine(int left, int top, int width, int height, const QString &color,
                                        int penWidth, bool detWin)
{
    QGraphicsScene *scene = scriptDrawingScene(detWin);
    if (!scene)
        return nullptr;
    auto *line = new QGraphicsLineItem(QLineF(left, top, double(left) + width, double(top) + height));
    line->setPen(scriptShapePen(color, penWidth));
    line->setZValue(scriptShapeZ);
    scene->addItem(line);
    return line;
}

QGraphicsPixmapItem *ScriptFunc::drawRect(int left, int top, int width, int height, const QString &penColor,
                                          const QString &fillColor, int cornerRadius, int penWidth, bool detWin)
{
    // The rectangle is painted into a picture of its size: a script asking
    // for an empty one or one larger than any picture the program takes
    // gets nothing instead of a failed allocation.
    const QSize limit = maxImageSize();
    if (width < 1 || height < 1 || width > limit.width() || height > limit.height())
        return nullptr;
    QGraphicsScene *scene = scriptDrawingScene(detWin);
    if (!scene)
        return nullptr;
    QPixmap picture(width, height);
    if (picture.isNull())
        return nullptr;
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(scriptShapePen(penColor, penWidth));
        painter.setBrush(QBrush(colorFromScriptText(fillColor)));
        // The pen is centred on the picture's edge: its outer half is cut off.
        painter.drawRoundedRect(QRectF(0, 0, width, height), cornerRadius, cornerRadius, Qt::AbsoluteSize);
    }
    auto *item = new QGraphicsPixmapItem(picture);
    item->setPos(left, top);
    item->setZValue(scriptShapeZ);
    scene->addItem(item);
    return item;
}

QGraphicsEllipseItem *ScriptFunc::drawEllipse(int left, int top, int width, int height, const QString &penColor,
                                              const QString &fillColor, int penWidth, bool detWin)
{
    QGraphicsScene *scene = scriptDrawingScene(detWin);
    if (!scene)
        return nullptr;
    auto *ellipse = new QGraphicsEllipseItem(QRectF(left, top, width, height));
    ellipse->setPen(scriptShapePen(penColor, penWidth));
    ellipse->setBrush(QBrush(colorFromScriptText(fillColor)));
    ellipse->setZValue(scriptShapeZ);
    scene->addItem(ellipse);
    return ellipse;
}

} // namespace vq
