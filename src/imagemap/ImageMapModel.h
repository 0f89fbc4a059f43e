#ifndef VQ_IMAGEMAPMODEL_H
#define VQ_IMAGEMAPMODEL_H

#include "imagemap/ImageMapEntry.h"
#include "imagemap/ImageMapRegion.h"

#include <QByteArray>
#include <QColor>
#include <QtContainerFwd>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPixmap>
#include <QPolygonF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

class QGraphicsLineItem;
class QWidget;

namespace vq {

class CutOutPair;
class ImageMapDialog;
struct ImageMapCutRun;
class ImageMapDialogPoint;
class ImageMapDialogScene;
struct ImageMapEditRegion;

// The image-map editor's model. Image mode: the regions of a picture item
// (its image_maps rows, held by the item as a list). Exercise mode: the
// page, exercise and answer-box regions kept as "ImageMap:" entries in the
// item's region column. It owns the scene with its region nodes, reads them
// back, tells whether they changed and saves them.
class ImageMapModel
{
public:
    // One ring's bounding rectangle in map units, its outline relative to
    // the rectangle's top-left and its head handle.
    struct CycleRect {
        int width = 0;
        int height = 0;
        QPolygonF polygon;
        ImageMapDialogPoint *head = nullptr;
    };
    using CycleRects = QMultiMap<QPair<int, int>, CycleRect>;

    ImageMapModel(ImageMapDialog *editor, int imageId, int pageId, QList<ImageMapRegion> *imageMaps,
                  const QSize &mapSize, QList<ImageMapRegion> *sourceMaps = nullptr);
    ~ImageMapModel();
    ImageMapModel(const ImageMapModel &) = delete;
    ImageMapModel &operator=(const ImageMapModel &) = delete;

    void setImage(const QString &source, const QImage &image, const QTransform &transform,
                  const QSize &displaySize);
    // A picture of the title (relative to its folder, or to the home folder)
    // read within the picture limits; null when it lies outside the folder
    // or cannot be read.
    static QImage readTitlePicture(const QString &relative, bool home);
    // setImage with the item's best picture read that way; false, with no
    // picture, when it cannot be read.
    bool loadImage(const QString &source, bool home, const QTransform &transform, const QSize &displaySize);

    ImageMapEditRegion *addRegion(int kind, const ImageMapRegion &region);
    void addRegions(const QList<ImageMapRegion> &list);
    void addKindRegions(const QList<ImageMapEntry> &list);
    ImageMapEditRegion *addRegionNode(int kind, const QPair<int, int> &cycleId, const QPointF &point);
    ImageMapDialogPoint *addHandle(const QPair<int, int> &cycleId, ImageMapEditRegion *node,
                                   const QPointF &point);
    ImageMapDialogPoint *insertHandleAfter(ImageMapDialogPoint *handle, const QPointF &point);
    QGraphicsLineItem *addEdgeLine(int kind, const QPointF &from, const QPointF &to);
    void regions(QList<ImageMapRegion> &list) const;
    QList<ImageMapRegion> regions() const;
    void kindRegions(QList<ImageMapEntry> &list) const;
    void clear();
    int storedActionType() const;
    // -1 regions or rings added, removed or renumbered; 1 another change; 0 none.
    int isModified() const;
    // Writes the map; false (after the message) when the title refused it,
    // and then the item's list and the stored rows stay as they were.
    bool save(bool recutChanged, const QColor &background, QWidget *parent);

    QPair<double, double> scaleFactors() const;
    QRect cycleBounds(ImageMapDialogPoint *head) const;
    CycleRects cycleRects(const ImageMapEditRegion *node) const;
    bool hasCutItems() const;
    QImage cycleImage(const QPair<int, int> &topLeft, const CycleRect &entry, const QColor &background) const;
    QPixmap cycleStrip(int &totalWidth, int &maxHeight, QList<QPair<QRect, QByteArray>> &texts,
                       const CycleRects &rects, const QColor &background) const;
    QRect mapRectToScene(int x, int y, int w, int h) const;

    // Brings the cut-outs of the map's cycles (all, or those of the filter)
    // in line with the map and the picture: pictures, text overlays, places
    // and sub-regions; the pages of visible items it changed join
    // changedPages. False (after the message) when it stopped on an error;
    // what the cycles done so far wrote stays, later cycles are untouched.
    bool cutImages(QSet<int> *changedPages, const QList<QPair<int, int>> *cycleFilter, const QColor &background,
                   QWidget *parent);
    // Reads the text layer of a picture (an overlay's page) into textData
    // and tells whether it can be cut; the text definition goes to
    // definition. The reason when not, else empty.
    QString loadTextData(const QString &path, QByteArray *definition);

    bool hasItemRegionList() const { return imageMaps != nullptr; }
    ImageMapDialogScene *editorScene() const { return scene; }
    ImageMapEditRegion *regionList() const { return firstRegion; }
    // The item's region column as the model last read or wrote it.
    QString itemRegionText() const;

    int imageId = -1;
    int pageId = -1;
    QList<ImageMapRegion> *imageMaps = nullptr;
    QList<ImageMapEntry> itemRegion;
    QString itemRegionOther;
    QList<ImageMapRegion> *sourceMaps = nullptr;
    QString source;
    QSize displaySize;
    QImage image;
    int imageWidth = 1;
    int imageHeight = 1;
    int mapWidth = 1;
    int mapHeight = 1;
    QTransform transform;
    int actionType = 0;
    QByteArray textData;
    ImageMapDialogScene *scene = nullptr;
    ImageMapEditRegion *firstRegion = nullptr;
    bool contentChanged = false;
    bool pagesFromPreference = false;
    QList<ImageMapDialogPoint *> handleList;

private:
    ImageMapDialog *editor = nullptr;

    void readItemRegion();
    void addPreferencePages();
    bool saveImageMode(QWidget *parent);
    bool saveExerciseMode(QWidget *parent);
    // The exercise map's entries into the cut-outs of the image's own map.
    void passEntriesToCutOuts();
    int cutCycle(ImageMapCutRun &run, const QPair<int, int> &topLeft, const CycleRect &entry,
                 const QColor &background);
    bool cutPicture(ImageMapCutRun &run, QList<CutOutPair *> &pairs, const QPair<int, int> &topLeft,
                    const CycleRect &entry, const QColor &background);
    bool cutText(ImageMapCutRun &run, QList<CutOutPair *> &pairs, const QString &link, int x, int y,
                 const CycleRect &entry);
    void placeCutOuts(ImageMapCutRun &run, QList<CutOutPair *> &pairs, int x, int y, const CycleRect &entry);
};

// The page rectangles of "ImageMapPages": "x1,y1,x2,y2" parts joined by
// "|"; a part counts only with four decimal integers of at least 0 and
// x1 < x2 <= mapWidth, y1 < y2 <= mapHeight.
QList<QRect> imageMapPagesFromText(const QString &text, int mapWidth, int mapHeight);

} // namespace vq

#endif
