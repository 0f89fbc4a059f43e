#ifndef VQ_IMAGEMAPREGION_H
#define VQ_IMAGEMAPREGION_H

#include <QList>
#include <QPoint>
#include <QString>
#include <QTransform>

namespace vq {

// What a region triggers: the row id of a page item (group 0), an item group
// (group 1) or an audio item played along (group 2).
struct ImageMapAction {
    int id = 0;
    int group = 0;
    bool operator==(const ImageMapAction &other) const { return id == other.id && group == other.group; }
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
    void scale(double sx, double sy);
    // Maps every point through the matrix, rounded to whole pixels.
    void transform(const QTransform &matrix);
    QString text() const;

    int regionId = -1;
    int index = -1;
    QList<QPoint> points;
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
    // The cycles' texts joined by "|".
    QString text() const;
    void scale(double sx, double sy);
    void translate(int dx, int dy);
    void transform(const QTransform &matrix);
    // Moves every region of the list.
    static void translate(QList<ImageMapRegion> &regions, int dx, int dy);
    // After a save: with one row id per region, each region takes its row
    // and its cycles the keys a new read would give; false, nothing changed,
    // when the counts differ (the map was not saved).
    static bool adoptSavedRows(QList<ImageMapRegion> &regions, const QList<int> &rowIds);

    bool operator==(const ImageMapRegion &other) const;
    bool operator!=(const ImageMapRegion &other) const { return !(*this == other); }

    QList<ImageMapCycle> cycles;

private:
    int rowId = -1;
    QList<ImageMapAction> actionList;
    int type = 0;
    int order = 0;
};

// Replaces the cycles by those of a region text; a cycle without points
// empties the whole list.
void parseRegionCycles(QList<ImageMapCycle> &cycles, int regionId, const QString &text);

} // namespace vq

#endif
