#ifndef VQ_ITEMSIZER_H
#define VQ_ITEMSIZER_H

#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsWebView;

namespace vq {

class ArcItem;
class GraphicsFileItem;
class BoxSizedItem;
class GraphicsFilePixmapItem;
class GraphicsFileProxyImageItem;
class GraphicsProxyWidgetFileItem;
class InsImgSetPic;
class PointItem;
class PolyItem;
class PolyLineItem;
class SVGItem;
class SvgTextItem;
class VarnelFile;

// The union of the boxes of the group's children, in the group's coordinates;
// (0, 0, 0, 0) without children.
QRectF childrenRect(QGraphicsItem *group);
// childrenRect moved by the group's position: the box of a group.
QRectF groupSceneRect(QGraphicsItem *group);

// What one item needs to be measured and sized by the resize handles: its
// kind, its minimum size, whether its proportions are kept, and how a new size
// goes into it and into its row.
class ItemSizer
{
public:
    ItemSizer(QGraphicsItem *item, bool alwaysKeepAspect);
    // The form for a member of a group being resized.
    ItemSizer(QGraphicsItem *item, bool alwaysKeepAspect, bool groupMember);

    // The item's box: position in the parent's coordinates and size; with
    // throughTransform the size as the item's own transform shows it, where
    // the kind allows.
    QRectF itemRect(bool throughTransform) const;
    // The box in whole pixels. Lines, rectangles and ellipses are first
    // normalised: their shape starts at the item position, which is whole.
    QRect pixelRect();
    // Fills the current size and the aspect basis.
    void measure();
    // Fills the minimum size through the transform and switches the picture
    // classes to fast scaling.
    void updateMinimumSize();
    // Puts a new size into the item (never below the minimum size).
    void setSize(bool keepAspect, double width, double height);
    // Moves the item, and its text layer, by the offset.
    void moveBy(double dx, double dy);
    // The item's rectangle in its parent's coordinates.
    QRectF rectInParent() const;
    // Settles the item in whole pixels and writes it through the title (none:
    // only the item and its row copy change).
    void apply(VarnelFile *title);

    // Group members: the start values of a drag basis (the member's box in
    // the group, the group's size, the member's fixed-anchor point as a
    // fraction of the group's box), and the fit of the member to the group's
    // new size (sizeRequest: numbers asked for, not a pointer move).
    void setMemberMetrics(const QSizeF &memberStart, const QSizeF &groupStart, const QPointF &relative);
    QPointF relativePosition() const { return QPointF(relX, relY); }
    QSizeF groupStartSize() const { return QSizeF(groupStartWidth, groupStartHeight); }
    void fitMember(bool shift, bool ctrl, double width, double height, bool sizeRequest);

    // The text item that lies on a picture item and is resized with it.
    static SvgTextItem *findTextLayer(GraphicsFileItem *fileItem);

    QGraphicsItem *item() const { return sizedItem; }
    GraphicsFileItem *fileItem() const { return file; }
    SvgTextItem *textLayer() const;
    // 0 proportions never kept, 1 kept while Shift is held, 2 kept unless
    // Shift is held.
    int aspectClass() const { return aspectKind; }
    QSizeF minimumSize() const { return QSizeF(minWidth, minHeight); }
    // Polygons, polylines and arcs: their handles move points, not the box.
    bool isVertexKind() const { return shapeItem != nullptr; }
    bool isPoint() const { return point != nullptr; }
    bool isLine() const { return line != nullptr; }
    bool isWebView() const { return webView != nullptr; }

protected:
    void classify();

    QGraphicsItem *sizedItem = nullptr;
    GraphicsFileItem *file = nullptr;
    // Rectangles and lines renew their measurement labels after a change.
    GraphicsFileItem *postprocessTarget = nullptr;
    QGraphicsRectItem *rect = nullptr;
    QGraphicsEllipseItem *ellipse = nullptr;
    QGraphicsLineItem *line = nullptr;
    QGraphicsWebView *webView = nullptr;
    PolyItem *polygon = nullptr;
    PolyLineItem *polyline = nullptr;
    ArcItem *arc = nullptr;
    QGraphicsItem *shapeItem = nullptr;
    PointItem *point = nullptr;
    SVGItem *svgItem = nullptr;
    bool alwaysKeepAspect = false;
    QGraphicsPixmapItem *pixmapItem = nullptr;
    QGraphicsItemGroup *group = nullptr;
    BoxSizedItem *ownItem = nullptr;
    GraphicsProxyWidgetFileItem *widgetItem = nullptr;
    // A pixmap item that is a page item: an icon.
    GraphicsFilePixmapItem *iconItem = nullptr;
    GraphicsFileProxyImageItem *imageItem = nullptr;
    InsImgSetPic *imageSetPicture = nullptr;
    // Another item of the page: it may be deleted while the sizer lives.
    QPointer<SvgTextItem> layerItem;
    double minWidth = -1;
    double minHeight = -1;
    double minWidthT = -1;
    double minHeightT = -1;
    double curWidth = -1;
    double curHeight = -1;
    double aspectWidth = -1;
    double aspectHeight = -1;
    QTransform basis;
    int aspectKind = 0;
    // Group member fields.
    double relX = 0;
    double relY = 0;
    double memberStartWidth = -1;
    double memberStartHeight = -1;
    double groupStartWidth = -1;
    double groupStartHeight = -1;

private:
    QSizeF pictureSize() const;
    bool memberKeepsAspect(bool shift, bool sizeRequest) const;
    void centreOriginIfMoved();
};

} // namespace vq

#endif
