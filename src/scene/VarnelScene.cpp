// The page editor scene: construction, laying out an empty page and
// emptying the scene between pages.
#include "scene/VarnelScene.h"

#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "items/TextFieldItem.h"
#include "scene/ClassAnswer.h"
#include "scene/PaperItem.h"
#include "scene/PolygonDrawer.h"
#include "scene/SceneIndexPause.h"
#include "titledb/VarnelFile.h"
#include "tools/FloatColorPalette.h"
#include "tools/GuideLines.h"
#include "users/SessionUser.h"
#include "util/ColorText.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPen>
#include <QSet>
#include <QVarLengthArray>

#include <optional>

namespace vq {

VarnelScene::VarnelScene(QObject *parent)
    : FreeHandScene(nullptr, true)
{
    setParent(parent);
}

VarnelScene::VarnelScene(QGraphicsView *view, int width, int height, QAction *pageAsExercise,
                         QAction *hidePage, int gridType, const QString &colours, int trailing)
    : FreeHandScene(view, true)
{
    // The view owns the scene it was made for (until the caller reparents it).
    setParent(view);
    sceneView = view;
    actionSetPageAsExc = pageAsExercise;
    actionHidePage = hidePage;
    trailingValue = trailing;
    setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setupPage(width, height, gridType, colours);
}

VarnelScene::~VarnelScene()
{
    clear();
    if (insertMenu) {
        delete menuExercises;
        delete menuGames;
        delete menuImages;
        delete menuGenerate;
        delete menuInsert;
        delete menuDelete;
        delete insertMenu;
        menuExercises = menuGames = menuImages = menuGenerate = menuInsert = menuDelete = insertMenu = nullptr;
    }
}

int VarnelScene::activePageId() const
{
    if (previewPageId > 0)
        return previewPageId;
    return openTitle ? openTitle->activePageId() : -1;
}

void VarnelScene::setPageId(int id)
{
    shownPageId = id;
    setFreeHandChanged(false);
}

namespace {

// One line of ruled or squared paper.
void varnelSceneAddPaperLine(QGraphicsScene *scene, const QPen &pen, double x1, double y1, double x2, double y2)
{
    auto *line = new QGraphicsLineItem(x1, y1, x2, y2);
    line->setPen(pen);
    line->setZValue(0);
    scene->addItem(line);
}

// A white rectangle without outline: the edge of a neighbouring page.
void varnelSceneAddNeighbour(QGraphicsScene *scene, int x, int width, int height)
{
    auto *rect = new QGraphicsRectItem(x, 0, width, height);
    rect->setPen(Qt::NoPen);
    rect->setBrush(QBrush(QColor(255, 255, 255, 255)));
    scene->addItem(rect);
}

// Whether the paper the page before left, given back its full opacity, is
// as a new one, its size and colour aside: nothing moved, turned, hid,
// lifted or grouped it meanwhile.
bool varnelScenePaperAsNew(const QGraphicsRectItem &paper)
{
    static const Qt::MouseButtons defaultButtons = QGraphicsRectItem().acceptedMouseButtons();
    return !paper.parentItem() && paper.pos().isNull() && paper.zValue() == 0.0 && paper.isVisible()
        && paper.isEnabled() && !paper.isSelected() && paper.opacity() == 1.0 && paper.rotation() == 0.0
        && paper.scale() == 1.0 && paper.transformOriginPoint().isNull() && paper.transform().isIdentity()
        && paper.flags() == QGraphicsItem::GraphicsItemFlags() && paper.pen().style() == Qt::NoPen
        && !paper.graphicsEffect() && paper.cacheMode() == QGraphicsItem::NoCache && !paper.hasCursor()
        && !paper.acceptHoverEvents() && !paper.acceptTouchEvents() && paper.acceptedMouseButtons() == defaultButtons
        && !paper.filtersChildEvents() && paper.transformations().isEmpty() && paper.toolTip().isEmpty()
        && paper.childItems().isEmpty();
}

using VarnelScenePageItems = QVarLengthArray<QGraphicsItem *, 64>;

// The page items of the list that clear deletes, in its order, taken before
// any is deleted: an item under a page item listed before it goes with that
// item, not again. The items listed are looked up in a set only once one
// with a parent comes.
VarnelScenePageItems varnelSceneItemsToDelete(const QList<QGraphicsItem *> &all)
{
    VarnelScenePageItems chosen;
    std::optional<QSet<const QGraphicsItem *>> listed;
    for (QGraphicsItem *item : all) {
        if (!isOfClass<const GraphicsFileItem>(item))
            continue;
        if (item->parentItem()) {
            if (!listed)
                listed.emplace(chosen.cbegin(), chosen.cend());
            bool under = false;
            for (const QGraphicsItem *parent = item->parentItem(); parent && !under; parent = parent->parentItem())
                under = listed->contains(parent);
            if (under)
                continue;
        }
        chosen.append(item);
        if (listed)
            listed->insert(item);
    }
    return chosen;
}

} // namespace

void VarnelScene::setupPage(int width, int height, int gridType, const QString &colours, int pageId)
{
    // The paper's lines are one item each: a page beyond the largest page
    // side would fill memory with them.
    width = boundedSize(width, maxPageSide);
    height = boundedSize(height, maxPageSide);
    // The page shown is loaded again because its rows changed (an undo, a
    // paste): rendering it now would store the page as it was before, a step
    // behind. Its preview stays outdated and is rendered from the page as
    // loaded at the next save or when the page is left.
    if (pageId > 0 && pageId == shownPageId)
        shownPageId = 0;
    emptyPage(FramePart::Waits);
    pageWidth = width;
    pageHeight = height;
    setSceneRect(0, 0, width, height);
    setFreeHandPageRect(QRectF(-width, -height, 3.0 * width, 3.0 * height));

    // The paper: white, or one of the title's four background colours.
    QBrush brush(QColor(255, 255, 255, 255), Qt::SolidPattern);
    const int kind = gridType % 256;
    if (kind >= 3 && kind <= 6) {
        const QColor paper = colorFromString(colours.mid((kind - 3) * 9, 9));
        if (paper.isValid())
            brush.setColor(paper);
    }
    // Setting the brush throws away the views' cached background, which a
    // page of the same paper can keep.
    if (backgroundBrush() != brush)
        setBackgroundBrush(brush);

    // A sub-page shows whose it is: nobody's blue, the user's own green,
    // another user's red.
    if (openTitle && !openTitle->pageSub(pageId).isEmpty()) {
        const QString owner = openTitle->pageCreatedBy(pageId);
        const QString login = sessionuser::login();
        if (owner.isEmpty())
            brush.setColor(QColor(212, 212, 255, 255));
        else if (owner == login)
            brush.setColor(QColor(212, 255, 212, 255));
        else
            brush.setColor(QColor(255, 212, 212, 255));
    }
    layPaper(QRectF(0, 0, width, height), brush);

    // The edges of the neighbouring pages, seen while a swipe slides the view.
    if (prompts::isTouchInterface() && openTitle) {
        const int gap = int(width + width / 6.0);
        if (openTitle->nextPageId(true) >= 0)
            varnelSceneAddNeighbour(this, 0 + gap, width, height);
        if (openTitle->prevPageId(true) >= 0)
            varnelSceneAddNeighbour(this, 0 - gap, width, height);
    }

    // Ruled (1) and squared (2) paper; the step is in the upper bits. Only a
    // non-negative grid type has these kinds, so the step is never negative.
    if (kind != 1 && kind != 2)
        return;
    qint64 step = gridType >> 8;
    if (step == 0)
        step = kind == 1 ? 40 : 10;
    QPen pen(QColor(127, 127, 255, 255), 0);
    pen.setCosmetic(true);
    if (kind == 2) {
        for (qint64 x = 0; x <= width; x += step)
            varnelSceneAddPaperLine(this, pen, x, 0, x, height);
    }
    for (qint64 y = 0; y <= height; y += step)
        varnelSceneAddPaperLine(this, pen, 0, y, width, y);
}

void VarnelScene::layPaper(const QRectF &rect, const QBrush &brush)
{
    // The paper the page before left is the next page's only where nothing
    // made it differ from a new one but its size and colour.
    if (sparePaper) {
        pageRect = sparePaper;
        sparePaper = nullptr;
        if (pageRect->opacity() != 1.0)
            pageRect->setOpacity(1.0);
        if (!varnelScenePaperAsNew(*pageRect)) {
            delete pageRect;
            pageRect = nullptr;
        }
    }
    if (!pageRect) {
        pageRect = new PaperItem(rect);
        pageRect->setPen(Qt::NoPen);
        pageRect->setBrush(brush);
        addItem(pageRect);
        return;
    }
    if (pageRect->rect() != rect)
        pageRect->setRect(rect);
    if (pageRect->brush() != brush)
        pageRect->setBrush(brush);
}

void VarnelScene::clear()
{
    emptyPage(FramePart::Goes);
}

void VarnelScene::clearForNextPage()
{
    emptyPage(FramePart::WaitsUnseen);
}

void VarnelScene::emptyPage(FramePart frame)
{
    delete polygonDrawer;
    polygonDrawer = nullptr;
    delete guideLines;
    guideLines = nullptr;
    delete pendingTextField.data();
    pendingTextField.clear();
    // The palette leaves the page before the page goes: a dropper pick ends
    // and its blink stops with it.
    hideColorPalette();
    delete floatColorPalette;
    floatColorPalette = nullptr;
    delete shadeRect;
    shadeRect = nullptr;

    hideMarker();
    hideRuler();
    hideTrigRuler();
    hideProtractor();
    hideCompass();

    scrollBottomExpected = 2147483647;
    refreshLeftPagePreview();
    shownPageId = 0;

    // The page items, topmost first.
    const QList<QGraphicsItem *> all = items(Qt::DescendingOrder);
    // Only a large page is emptied without the index: for a few hundred
    // items its pause and rebuild cost more than the removals it spares.
    std::optional<SceneIndexPause> unindexed;
    if (all.size() > sceneIndexPauseMinItems)
        unindexed.emplace(this);
    // The whole page goes: the views repaint once, not an area per item.
    update();
    for (QGraphicsItem *item : varnelSceneItemsToDelete(all))
        delete item;
    // Items of the page just emptied are not selected again.
    itemsToBeSelectedAgain.clear();

    // The paper and the free-hand layer item stay for the next page where
    // they can: taking them off and making or adding them again is a good
    // part of a page change.
    if (frame != FramePart::Goes) {
        QGraphicsRectItem *paper = pageRect ? pageRect : sparePaper;
        const bool unseen = frame == FramePart::WaitsUnseen;
        if (clearKeeping(paper, unseen)) {
            pageRect = nullptr;
            sparePaper = paper;
            if (paper && unseen && paper->opacity() != 0.0)
                paper->setOpacity(0.0);
            return;
        }
    } else {
        FreeHandScene::clear();
    }
    pageRect = nullptr;
    sparePaper = nullptr;
}

void VarnelScene::blockFreeHand(bool blocked)
{
    freeHandBlocked = blocked;
}

void VarnelScene::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    Q_UNUSED(event);
}

void VarnelScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    Q_UNUSED(event);
}

void VarnelScene::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    Q_UNUSED(event);
}

} // namespace vq

#include "moc_VarnelScene.cpp"
