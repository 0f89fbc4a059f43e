#ifndef VQ_VARNELSCENE_H
#define VQ_VARNELSCENE_H

#include "scene/FreeHandScene.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>

class QAction;
class QGraphicsView;
class QGraphicsObject;

namespace vq {

// The scene of one page of the open title: the page background, the
// presentation tools laid over it and the guide lines. The main window shows
// one; previews, screenshots and printing make their own.
class VarnelScene : public FreeHandScene
{
    Q_OBJECT

public:
    explicit VarnelScene(QObject *parent = nullptr);
    // The scene of a page of that size shown in the view, with the page
    // actions of the main window (may be null), the grid type and sub-page
    // text of the page; value is 50 for the main window's scene, 0 for
    // temporary scenes (VarnelSceneView.cpp).
    VarnelScene(QGraphicsView *view, int width, int height, QAction *exercisePageAction,
                QAction *hiddenPageAction, int gridType, const QString &subText, int value);
    ~VarnelScene() override;

    // --- following the view (VarnelSceneView.cpp)
    // Set before a fixed zoom step of the main window.
    bool zoomFlag = false;
    // The guide lines lay along the view's visible edges and the floating
    // colour palette keeps its place on the screen.
    void followView(QGraphicsView *view);
    // The part of the scene the view showed when it was last followed.
    QRectF followedArea() const { return visibleArea; }
    // Scene rectangle from (m, m) to the page's width and height, m = -15 /
    // scale while the guide lines are shown, else 0.
    void adjustSceneRectBase(double scale);
    // The rectangle of a long page: vertical extent from min(0, -f / 2) to
    // max(H, (H + f) / 2), f the viewport height less the horizontal scroll
    // bar, in scene units; a third of the viewport width more on each side.
    // With keepViewPosition the scroll bars keep the page in place.
    void adjustSceneRectBigger(bool keepViewPosition, double scale);
    int constructionValue() const { return sceneValue; }

    // Empties the scene and sets it up for a page of that size: its
    // rectangle and background (white, or for grid types 3 to 6, taken modulo
    // 256, the colour in characters 1-9, 10-18, 19-27 or 28-36 of bgcol1). A
    // sub-page of the open title (pageId; 0 the active page) is tinted green
    // when the current user owns it, red when another user does, blue when it
    // has no owner.
    void setupPage(int width, int height, int gridType, const QString &bgcol1, int pageId = 0);
    // Empties the scene before another page is shown.
    void clear();

    // The presentation tools: each is shown when the main window's action of
    // the tool is checked (twice the size on pages 1600 px wide or more).
    void showMarker();
    void showRuler();
    void showTrigRuler();
    void showProtractor();
    void showCompass();
    void hideTools();
    // The tool item by name ("marker", "ruler", "trigRuler", "protractor",
    // "compass"), null while it is not shown.
    QGraphicsItem *tool(const QString &name) const;

    // The page whose preview the scene refreshes (0: none).
    void setPageId(int id) { shownPageId = id; }
    int pageId() const { return shownPageId; }

    // Guide lines: horizontal and vertical lines given by points. The two
    // lists are filled while the lines are shown, else emptied.
    void alignToGuideLines(QList<QPointF> &horizontal, QList<QPointF> &vertical) const;
    // Replaces the lines (nothing while the scene has none).
    void setGuideLines(const QList<QPointF> &horizontal, const QList<QPointF> &vertical);
    void setGuideLinesShown(bool shown);
    bool guideLinesShown() const { return linesShown; }
    bool hasGuideLines() const { return withGuideLines; }
    void setHasGuideLines(bool on) { withGuideLines = on; }

    // The answers overlay of the page scripts (deleted with the page).
    QPointer<QGraphicsObject> answersOverlay;
    // Set while the hand tool turns the page.
    bool turningPage = false;
    // The page actions the main window gives the scene.
    QPointer<QAction> actionSetPageAsExc;
    QPointer<QAction> actionHidePage;

private:
    void showTool(const QString &name, const char *actionName);

    QSize pageExtent() const;
    QPointer<QGraphicsView> sceneView;
    QRectF visibleArea;
    int extentWidth = 0;
    int extentHeight = 0;
    int sceneValue = 0;
    QHash<QString, QGraphicsItem *> tools;
    QList<QPointF> horizontalLines;
    QList<QPointF> verticalLines;
    bool linesShown = false;
    bool withGuideLines = true;
    int shownPageId = 0;
};

} // namespace vq

#endif
