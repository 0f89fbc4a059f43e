#ifndef VQ_FREEHANDLAYER_H
#define VQ_FREEHANDLAYER_H

#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

namespace vq {

class FileItem;
class FreeHandPageDrawing;
class FreeHandScene;
class FreeHandTile;
class FreeHandTileColumn;
struct EraserPreviewBackup;
struct HighlighterOverlay;

// The free-hand drawing of one user in one page scene: per page a sparse
// grid of 256 x 256 raster tiles in layer pixels (scene coordinates times the
// scene's free-hand scale). Every change belongs to a numbered step; each
// tile keeps its state before every step that changed it, so steps can be
// taken back tile by tile.
class FreeHandLayer
{
public:
    FreeHandLayer(FreeHandScene *scene, const QString &owner);
    ~FreeHandLayer();
    FreeHandLayer(const FreeHandLayer &) = delete;
    FreeHandLayer &operator=(const FreeHandLayer &) = delete;

    QString owner() const { return ownerLogin; }
    FreeHandScene *scene() const { return freeHandScene; }
    // The page's drawing, or null.
    FreeHandPageDrawing *drawing(int pageId) const { return pageDrawings.value(pageId); }
    const QHash<int, FreeHandPageDrawing *> &drawings() const { return pageDrawings; }

    // --- unsaved changes
    bool isModified() const { return modified; }
    // Sets the flag and tells the scene, once.
    void markModified();
    // Clears the flag when no drawing has anything to save any more.
    void updateModified();
    // markModified when the drawing has something to save, else updateModified.
    void updateModifiedFor(const FreeHandPageDrawing *drawing);

    // --- lookups and visibility
    bool pageDrawingId(int &id, int pageId) const;
    // changed is set only for a drawing that has a row.
    bool pageDrawingInfo(int &id, bool &visible, bool &changed, int pageId) const;
    // Shows the live tiles of a visible drawing of the page.
    void revealPage(int pageId);
    void hidePageDrawing(int pageId);
    void showPageDrawing(int pageId);
    // Unshows the drawing's tiles without repainting (the page is painted
    // afresh by the caller).
    void unshowPageTiles(int pageId);
    // The tile (column, row) of the page, ready to be changed in step.
    FreeHandTile *tileAt(int pageId, int column, int row, int step);
    void dropPageDrawing(int pageId);
    // The same, unless the drawing holds work a reload would lose.
    void dropSettledPageDrawing(int pageId);
    void clearAll();

    // --- stored drawings
    // Makes or replaces the page's drawing from a "freehand" row and its picture.
    void loadDrawing(const FileItem &row);
    // Writes every page drawing with something to save into the open title
    // (FreeHandLayerSave.cpp). A drawing that cannot be written is reported
    // and keeps its changes; the layer then stays modified.
    void save();

    // --- pen and highlighter (scene points; pen width in layer pixels)
    bool penDown(int pageId, const QPointF &point, int step, const QPen &pen,
                 const QPoint &firstTile, const QPoint &lastTile);
    bool penSegment(int pageId, const QPointF &from, const QPointF &to, int step, const QPen &pen,
                    const QPoint &firstTile, const QPoint &lastTile);
    // The points of the running stroke, scene coordinates.
    QList<QPointF> &strokePoints() { return strokePointList; }
    // Tile to its overlay of the running highlighter stroke.
    const QHash<FreeHandTile *, HighlighterOverlay *> &highlighterOverlays() const
    {
        return overlays;
    }
    // Forgets the overlays (the highlighter stroke ended).
    void dropHighlighterOverlays();

    // --- eraser (scene points, size in scene units; the preview in layer pixels)
    bool eraseAt(int pageId, const QPointF &center, int step, double size);
    bool eraseAlong(int pageId, const QPointF &from, const QPointF &to, int step, double size);
    void previewEraser(int pageId, const QRectF &rect);
    void clearEraserPreview();

    // --- end of a stroke (FreeHandLayerStrokeEnd.cpp)
    // Drops the highlighter overlays, takes tiles the step left empty out of
    // the drawing and, for the ruler line type "approx_line", replaces a pen
    // stroke along an instrument edge by a line item; true when a line item
    // was made (the caller then takes the step back). Empties the stroke.
    bool endStroke(int pageId, int step, const QPen &pen);
    // The line along the edge the points follow most closely, less than
    // tolerance across it and within its extent, drawn the stroke's way.
    static bool straightLineAlong(const QList<QPointF> &points, const QList<QLineF> &edges,
                                  double tolerance, QLineF *line);

    // --- fill (FreeHandLayerFill.cpp)
    // Paints the mask's pixels in the colour: bounds in layer pixels, one bit
    // a pixel, column after column ((x - left) * height + (y - top)). True
    // when a pixel was painted.
    bool fillMask(int pageId, const QRect &bounds, const quint32 *bits, const QColor &color, int step);
    // Flood-fills from the scene point in the tile, across the live tiles
    // connected to it; true when a tile changed.
    bool recolorAt(int pageId, FreeHandTileColumn *column, FreeHandTile *tile, const QPointF &point,
                   const QColor &color, int step);

    // --- steps
    void undoStep(int step);
    void dropUndoHistory();
    bool clearPage(int pageId, int step);

    // The tile's picture after its state is taken back in step: hidden since
    // step, or deleted with its column when it has no earlier state.
    void takeOutWhole(FreeHandPageDrawing *drawing, FreeHandTileColumn *column, FreeHandTile *tile,
                      int step);
    // Repaints the scene rectangle of tile (column, row).
    void repaintTile(int column, int row) const;
    // Repaints the bounding box of a widened segment given in layer pixels.
    void repaintSegmentBox(const QPointF &corner1, const QPointF &corner2) const;

private:
    double scale() const;
    bool highlighterChosen() const;
    // Paints a point or a line (tile pixels) into the tile as the pen or the
    // highlighter does.
    void paintMark(FreeHandTile *tile, const QLineF &mark, bool point, const QPen &pen,
                   bool highlighter);
    // A live tile is prepared for erasing in step; false for a hidden tile.
    static bool prepareForErasing(FreeHandTile *tile, int step);
    // Applies the erasing copy to the tile; true when the picture changed.
    bool applyErased(FreeHandPageDrawing *drawing, FreeHandTileColumn *column, FreeHandTile *tile,
                     const QImage &erased, int step);
    // The tiles of the range (first to last, both inclusive), last column and
    // last row first, found by binary search.
    template<typename Visit>
    void visitTileRange(FreeHandPageDrawing *drawing, const QPoint &first, const QPoint &last,
                        Visit visit);
    bool anyDrawingHasSomethingToSave() const;
    // One drawing's picture and row, and its visibility; false when its
    // picture could not be written.
    bool saveDrawing(int pageId, FreeHandPageDrawing *drawing, bool home, const QString &base);
    bool writeDrawing(int pageId, FreeHandPageDrawing *drawing, bool home, const QString &base);
    // Whether the step touched the drawing; its empty live tiles go.
    bool tidyStep(FreeHandPageDrawing *drawing, int step);
    bool makeStraightLine(const QPen &pen);
    // Switches the drawing's visibility and updates the unsaved state.
    void setDrawingVisible(FreeHandPageDrawing *drawing, bool visible);

    QString ownerLogin;
    QHash<int, FreeHandPageDrawing *> pageDrawings;
    FreeHandScene *freeHandScene = nullptr;
    bool modified = false;
    QList<EraserPreviewBackup *> previewBackups;
    QList<FreeHandTile *> previewHiddenTiles;
    QList<QPointF> strokePointList;
    QHash<FreeHandTile *, HighlighterOverlay *> overlays;
};

} // namespace vq

#endif
