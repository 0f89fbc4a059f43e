#include "scene/VarnelScene.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QGraphicsObject>
#include <QGraphicsRectItem>
#include <QPen>

namespace vq {

VarnelScene::VarnelScene(QObject *parent)
    : FreeHandScene(nullptr, false)
{
    setParent(parent);
}

VarnelScene::~VarnelScene() = default;

void VarnelScene::clear()
{
    tools.clear();
    FreeHandScene::clear();
}

void VarnelScene::setupPage(int width, int height, int gridType, const QString &bgcol1, int pageId)
{
    clear();
    setSceneRect(0, 0, width, height);
    QColor background(Qt::white);
    const int kind = gridType % 256;
    if (kind >= 3 && kind <= 6) {
        const QColor chosen(bgcol1.mid((kind - 3) * 9, 9));
        if (chosen.isValid())
            background = chosen;
    }
    const FilePage *page = nullptr;
    if (openTitle)
        page = openTitle->pagesCache.value(pageId == 0 ? openTitle->activePageId() : pageId, nullptr);
    if (page && !page->sub.isEmpty()) {
        const QString owner = page->createdBy == QLatin1String("Anonymous") ? QString() : page->createdBy;
        if (owner.isEmpty())
            background = QColor(212, 212, 255);
        else if (owner == openTitle->currentUser())
            background = QColor(212, 255, 212);
        else
            background = QColor(255, 212, 212);
    }
    setBackgroundBrush(background);
}

void VarnelScene::showTool(const QString &name, const char *actionName)
{
    if (!MainWindow::exists())
        return;
    const QAction *action = MainWindow::instance()->pageViewAction(actionName);
    if (!action || !action->isChecked() || tools.contains(name))
        return;
    // The tool as its frame until its drawing exists.
    auto *item = new QGraphicsRectItem(0, 0, 300, 40);
    item->setPen(QPen(Qt::darkGray));
    item->setData(0, name);
    item->setZValue(500);
    if (sceneRect().width() >= 1600)
        item->setScale(2);
    addItem(item);
    tools.insert(name, item);
}

void VarnelScene::showMarker()
{
    showTool(QStringLiteral("marker"), "actionMarker");
}

void VarnelScene::showRuler()
{
    showTool(QStringLiteral("ruler"), "actionRuler");
}

void VarnelScene::showTrigRuler()
{
    showTool(QStringLiteral("trigRuler"), "actionTrigRuler");
}

void VarnelScene::showProtractor()
{
    showTool(QStringLiteral("protractor"), "actionProtractor");
}

void VarnelScene::showCompass()
{
    showTool(QStringLiteral("compass"), "actionCompass");
}

void VarnelScene::hideTools()
{
    for (QGraphicsItem *item : qAsConst(tools)) {
        removeItem(item);
        delete item;
    }
    tools.clear();
}

QGraphicsItem *VarnelScene::tool(const QString &name) const
{
    return tools.value(name, nullptr);
}

void VarnelScene::alignToGuideLines(QList<QPointF> &horizontal, QList<QPointF> &vertical) const
{
    if (withGuideLines && linesShown) {
        horizontal = horizontalLines;
        vertical = verticalLines;
    } else {
        horizontal.clear();
        vertical.clear();
    }
}

void VarnelScene::setGuideLines(const QList<QPointF> &horizontal, const QList<QPointF> &vertical)
{
    if (!withGuideLines)
        return;
    horizontalLines = horizontal;
    verticalLines = vertical;
    update();
}

void VarnelScene::setGuideLinesShown(bool shown)
{
    linesShown = shown;
    update();
}

} // namespace vq

#include "moc_VarnelScene.cpp"
