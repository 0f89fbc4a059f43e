#ifndef VQ_FLOATCOLORPALETTE_H
#define VQ_FLOATCOLORPALETTE_H

#include <QColor>
#include <QGraphicsProxyWidget>
#include <QPixmap>
#include <QPoint>

class QGraphicsView;

namespace vq {

class FloatColorPaletteWidget;

// The colour palette floating over the page: the panel of discs shown in
// the page scene at one place on the screen. A click on a disc makes it the
// pen colour, a right click the brush colour; a disc dragged onto the page
// pours its colour there; a press elsewhere on the panel drags it.
class FloatColorPalette : public QGraphicsProxyWidget
{
public:
    FloatColorPalette();
    ~FloatColorPalette() override;

    FloatColorPaletteWidget *paletteWidget() const;
    // The palette keeps its place on the screen, not on the page: its scene
    // position as a point of the page view, and back there after the view
    // scrolled or zoomed.
    void rememberViewPos();
    void restoreViewPos();

    // The dropper picked a colour: a picked disc of the existing palette
    // takes it (true); else false.
    static bool dropperPicked(const QColor &color);
    // Any tool but the dropper ends a pick.
    static void toolChanged(int tool);
    // The palette's widget while one exists.
    static FloatColorPaletteWidget *existingWidget();
    // The page item types a dragged colour can be poured into.
    static bool takesPouredColor(const QString &type);

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void pourAt(const QPointF &scenePos, const QColor &color);
    QGraphicsView *pageView() const;

    int pressedCell = -1;
    bool cursorOverridden = false;
    QPixmap dragCursor;
    QPoint viewPos;
    bool viewPosKept = false;
};

} // namespace vq

#endif
