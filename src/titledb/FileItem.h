#ifndef VQ_FILEITEM_H
#define VQ_FILEITEM_H

#include "titledb/AuditItems.h"
#include "titledb/FileItemCache.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPolygonF>
#include <QString>

#include <climits>

class QAbstractGraphicsShapeItem;

namespace vq {

// The layer a newly made item gets: above dropped copies (110), below the
// shapes page scripts draw and the stored free-hand drawings (907).
constexpr int newItemLayer = 112;

class VarnelFileCache;

// One element of the list of id-bearing texts gathered when rows are copied
// into a page or another title: after all rows are inserted, the ids inside
// the texts are rewritten through the table of old to new ids.
struct ItemIdRefs
{
    int id = -1;            // id of the new row (the copy)
    QString owner;          // user the rewritten texts are saved as; empty = current user
    bool home = false;      // the row's home flag, handed on when src is rewritten
    QString text;           // src of a script item, script of any other item
    bool isScript = false;  // the row's type is "script" (text is its src)
    QString snapAccept;
    QString snapRevoke;
};

// The row of one page item (table items) in memory: the audit part, the kind
// and files, then the item's own geometry, style, behaviour and snapping.
// A plain value record, copied freely; a default record has id -1 and is
// invisible until visible is set.
class FileItem : public AuditItems, public FileItemCache
{
public:
    FileItem() = default;
    // For items made by program code: the given values, then the script,
    // lock, deactivation, ignore-move, visibility, owner, angle, link and
    // zoom of the stored row of that id (for an id without a row: empty,
    // unlocked, active, visible, no owner, angle 0).
    FileItem(int id, int pgId, const QString &type, int left, int top, int width, int height,
             const QString &src, int layer, const QString &prevImg, const QString &name,
             const QString &brushColor, const QString &penColor, int penWidth, bool home,
             const QString &region, int exposeLayer, bool measure, bool keepAspectRatio,
             int snapMark, int snapTarget, const QString &snapAccept, const QString &snapRevoke,
             int ortogMove, int leftLimit, int rightLimit, int topLimit, int bottomLimit);
    // From every column, as the page loader reads a row.
    FileItem(int id, int pgId, const QString &type, int left, int top, int width, int height,
             const QString &src, int layer, const QString &prevImg, const QString &highresImg,
             const QString &name, const QString &brushColor, const QString &penColor,
             int penWidth, int penStyle, const QString &script, bool locked, bool deactivated,
             bool ignoreMove, int groupId, bool visible, const QString &createdBy, int angle,
             const QString &href, const QString &zoom, int albumId, const QString &createdOn,
             const QString &updatedOn, bool home, const QString &region, int exposeLayer,
             bool measure, bool keepAspectRatio, int snapMark, int snapTarget,
             const QString &snapAccept, const QString &snapRevoke, int ortogMove, int leftLimit,
             int rightLimit, int topLimit, int bottomLimit, const QByteArray &syncId,
             const QString &imId, const QString &src2, const QString &prop);

    void setId(int value) { id = value; }
    bool isLocked() const { return locked; }
    void setLocked(bool value) { locked = value; }
    void lock() { locked = true; }
    void unlock() { locked = false; }
    bool isDeactivated() const { return deactivated; }
    void setDeactivated(bool value) { deactivated = value; }
    void deactivate() { deactivated = true; }
    void activate() { deactivated = false; }
    bool isIgnoreMove() const { return ignoreMove; }
    void setIgnoreMove(bool value) { ignoreMove = value; }
    // src for a script item, a null text for a web item, script otherwise.
    QString scriptText() const;
    void setScript(const QString &text) { script = text; }
    QString getCreatedBy() const { return createdBy; }
    void setCreatedBy(const QString &value) { createdBy = value; }
    int getAngle() const { return angle; }
    void setAngle(int value) { angle = value; }
    QString getHref() const { return href; }
    void setHref(const QString &value) { href = value; }
    QString getName() const { return name; }
    void setName(const QString &value) { name = value; }
    bool getKeepAspectRatio() const { return keepAspectRatio; }
    void setKeepAspectRatio(bool value) { keepAspectRatio = value; }

    // The copy of the row follows every saved position and layer, so that
    // dialogs filled from the record never start from stale values.
    void setRowPos(int newLeft, int newTop) { left = newLeft; top = newTop; }
    void setRowLayer(int newLayer) { layer = newLayer; }

    // "<id>:<type>" and a line feed.
    QString clipboardLine() const;
    // The brush colour; transparent black when brushColor is empty or names
    // no colour.
    QColor brushQColor() const;
    // The fill of a shape item from brushColor (not for exposing shapes,
    // polylines and arcs, which keep their own brush).
    void applyBrush(QAbstractGraphicsShapeItem *shape) const;
    // Colours compared as colours, not as texts: true when the colour text
    // gives the same brush as brushColor (an empty brush is transparent
    // black, as written back "#00000000"), or the same pen colour.
    bool sameBrushColor(const QString &colorText) const;
    bool samePenColor(const QString &colorText) const;
    // One debug message per field: audit part, file part, own fields.
    void dump() const;

    // --- the small text formats of single columns (FileItemTextFields.cpp)
    // prop: entries "key" or "key:value" separated by "|"; a value may be
    // double-quoted to hold "|" (a doubled quote stands for one).
    QMap<QString, QString> propMap() const;
    void setPropMap(const QMap<QString, QString> &map);
    bool hasProp(const QString &key) const;
    // One entry set (a null value writes the key alone) or every entry of
    // the key removed; the other entries keep their text and order. An
    // invalid key is not set.
    void setPropEntry(const QString &key, const QString &value);
    void removePropEntry(const QString &key);
    QString propValue(const QString &key) const;
    // region as polygon points "x,y" joined by ";".
    QPolygonF regionPolygon() const;
    void setRegionPolygon(const QPolygonF &polygon);
    double regionMinX() const;
    // sx / sy of the zoom text "sx:sy[&...]", 1 when that is not positive finite.
    double zoomRatio() const;
    // The item id after ":" of snapAccept (accept) or snapRevoke; -1 when none.
    int snapActionItemId(bool accept) const;
    void appendIdRefs(QList<ItemIdRefs> &list, int newId, const QString &owner) const;
    bool isInPageRange(int fromOrd, bool startsAtRightHalf, int toOrd, bool endsWithLeftHalf,
                       const VarnelFileCache *title) const;
    // The lists' name for the same test, with the span of a chapter filter.
    bool isInPageSpan(int start, bool startRight, int end, bool endRight, const VarnelFileCache *title) const
    {
        return isInPageRange(start, startRight, end, endRight, title);
    }

    int pgId = -1;
    int groupId = -1;
    int albumId = -1;
    bool locked = false;        // locked_by is not empty; written as 'anonymous'
    bool deactivated = false;
    bool ignoreMove = false;
    bool visible = false;       // hidden is not 1
    int left = 0;               // page position in page units
    int top = 0;
    int width = 0;              // size in page units
    int height = 0;
    int layer = 0;
    int exposeLayer = 0;        // above 0: a shape shows the items of that z layer
    QString name;
    QString brushColor;         // fill colour text, "#AARRGGBB"
    QString penColor;           // outline colour text, same form
    int penWidth = 0;
    int penStyle = 1;           // Qt pen style, 1 solid line
    QString script;
    int angle = 0;              // whole degrees; the scene item is turned by minus this
    QString href;
    QString zoom;               // scale pair "sx:sy"
    QString region;             // polygon points or arc geometry
    bool measure = false;
    bool keepAspectRatio = false;
    int snapMark = 0;
    int snapTarget = 0;
    QString snapAccept = QStringLiteral("2");
    QString snapRevoke = QStringLiteral("1");
    int ortogMove = 0;
    int leftLimit = INT_MIN;    // INT_MIN / INT_MAX: no limit (stored as NULL)
    int rightLimit = INT_MAX;
    int topLimit = INT_MIN;
    int bottomLimit = INT_MAX;
    int refPoint = 4;           // reference point of rotation and resizing (no column), 0-8
    QString imId;
    QString src2;
    QString prop;
    // The stored src was longer than maxItemTextBytes and was left unread
    // (src is empty): the item shows a note in its place, and nothing writes
    // the row's text (UnreadItemText).
    bool srcUnread = false;
    // The item showing a long text left src empty once its page read the
    // text: the text is the one the title's row of id stores, read from
    // there when asked (VarnelFile::storedItemSrc). Nothing writes the row's
    // text from such a record. It holds while src stays null: a text put
    // into src is the record's own again.
    bool srcInTitle = false;
    bool keepsSrcInTitle() const { return srcInTitle && src.isNull(); }
};

// True when the whole text is a property key: a letter, then letters, digits
// and "_".
bool isPropKey(const QString &text);
// Radius, start and span of an arc region "r;start;span"; all 0 when the
// text does not hold three numbers.
void parseArcRegion(const QString &text, double &radius, double &start, double &span);
// The leftmost x of a region (polygon or arc), or the default.
double regionMinX(double defaultX, const QString &region);
// The leftmost x of an item: of its region when it has one, else its left.
double itemLeftmostX(int left, const QString &region);
// Greater than 0 and finite.
bool isPositiveFinite(double value);
// The scale pair of a zoom text; (1, 1) when it is not one.
void parseScalePair(const QString &text, double &sx, double &sy);
// Escaping of texts kept in "|"-separated lists: "\" doubled, "|" as "\v".
QString &escapeBars(QString &text);
QString &unescapeBars(QString &text);

} // namespace vq

#endif
