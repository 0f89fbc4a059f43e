#ifndef VQ_IMAGEMAPREGION_H
#define VQ_IMAGEMAPREGION_H

#include <QList>
#include <QPoint>
#include <QString>
#include <QTransform>

namespace vq {

class ImageMapDialogPoint;

// What a region triggers: the row id of a page item (group 0), an item group
// (group 1) or an audio item played along (group 2).
struct ImageMapAction {
    int id = 0;
    int group = 0;
    bool operator==(const ImageMapAction &other) const { return id == other.id && group == other.group; }
};

// The kinds of region of an exercise map; every region of an image item's
// own map is of kind None.
enum ImageMapRegionKind {
    ImageMapKindNone = 0,
    ImageMapKindPage = 1,
    ImageMapKindExercise = 2,
    ImageMapKindAnswer = 3,
};

// One closed polygon of a region, in map coordinates; (regionId, index) names it.
class ImageMapCycle
{
public:
    ImageMapCycle(int regionId = -1, int index = -1);
    ImageMapCycle(int regionId, int index, const QList<QPoint> &points);
    // Reads "x,y" points joined by ";" (empty parts skipped); one malformed
    // point empties the cycle.
    ImageMapCycle(int regionId, int index, const QString &text);

    bool contains(double x, double y) const;
    void translate(int dx, int dy);
    // Rounds halves away from zero.
    void scale(double sx, double sy);
    // Maps every point through the matrix (QTransform's own rounding).
    void map(const QTransform &matrix);
    // An axis-parallel rectangle (0 or 1 point passes too); a page rectangle
    // must also be within half a pixel of a whole multiple of width/24 high.
    bool isRectangle(int kind) const;
    // Replaces the points by their bounding rectangle unless they form one.
    void makeRectangle(int kind);

    int regionId = -1;
    int index = -1;
    QList<QPoint> points;
    // The first handle of the cycle's ring while the editor shows it.
    ImageMapDialogPoint *firstHandle = nullptr;
};

// One region of an image map (a row of table image_maps).
class ImageMapRegion
{
public:
    int id() const { return rowId; }
    void setId(int id) { rowId = id; }
    int actionType() const { return type; }
    void setActionType(int actionType) { type = actionType; }
    int ord() const { return order; }
    void setOrd(int ord) { order = ord; }
    QList<ImageMapAction> actions() const { return actionList; }
    void setActions(const QList<ImageMapAction> &actions) { actionList = actions; }

    // The actions when a cycle contains the point, else none.
    QList<ImageMapAction> actionsAt(double x, double y) const;
    QList<ImageMapAction> actionsAt(const QPoint &point) const { return actionsAt(point.x(), point.y()); }
    // The cycles' texts joined by "|".
    QString text() const;
    // Maps every point of every cycle through the matrix.
    void transform(const QTransform &matrix);
    // Moves every region of the list.
    static void translate(QList<ImageMapRegion> &regions, int dx, int dy);
    // After a save: with one row id per region, each region takes its row
    // and its cycles the keys a new read would give; false, nothing changed,
    // when the counts differ (the map was not saved).
    static bool adoptSavedRows(QList<ImageMapRegion> &regions, const QList<int> &rowIds);

    // Equal rows, actions and cycles; the editor handles are not compared.
    bool operator==(const ImageMapRegion &other) const;
    bool operator!=(const ImageMapRegion &other) const { return !(*this == other); }

    QList<ImageMapCycle> cycles;

private:
    int rowId = -1;
    QList<ImageMapAction> actionList;
    int type = 0;
    int order = 0;
};

// The longest text of a region (and of its action columns) read from a
// title: far more points than a map is drawn with; a longer row is read as a
// region without cycles or actions, never taken into memory.
constexpr int maxRegionTextBytes = 1 << 20;

// One cycle's points as "x,y" joined by ";".
QString regionToText(const ImageMapCycle &cycle);
// Replaces the cycles by those of a region text; a cycle without points
// empties the whole list.
void parseRegionCycles(QList<ImageMapCycle> &cycles, int regionId, const QString &text);
void translateCycles(QList<ImageMapCycle> &cycles, int dx, int dy);
void mapCycles(QList<ImageMapCycle> &cycles, const QTransform &matrix);
void scaleCycles(QList<ImageMapCycle> &cycles, double sx, double sy);

} // namespace vq

#endif
