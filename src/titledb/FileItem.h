#ifndef VQ_FILEITEM_H
#define VQ_FILEITEM_H

#include "titledb/AuditItems.h"
#include "titledb/FileItemCache.h"

#include <QPolygonF>
#include <QString>

#include <climits>

namespace vq {

// The row of one page item (table items) in memory: the audit part, the kind
// and files, then the item's own geometry and style. A plain value record;
// a default record has id -1 and zero geometry.
class FileItem : public AuditItems, public FileItemCache
{
public:
    int left = 0;           // page position in page units
    int top = 0;
    int width = 0;          // size in page units
    int height = 0;
    int exposeLayer = 0;    // above 0: a shape shows the items of that z layer
    QString brushColor;     // fill colour text
    QString penColor;       // outline colour text
    int angle = 0;          // whole degrees; the scene item is turned by minus this
    int refPoint = 4;       // reference point of rotation (no column), 0-8

    // The remaining columns of the row; a default record is the record made
    // empty: no page, group or album, pen style 1, the snap answers "2" and
    // "1" and no movement limits.
    int pgId = -1;
    int groupId = -1;
    int albumId = -1;
    bool locked = false;        // locked_by is not empty
    bool deactivated = false;
    bool ignoreMove = false;
    bool visible = true;        // hidden is 0
    int layer = 0;
    QString name;
    int penWidth = 0;
    int penStyle = 1;
    QString script;
    QString href;
    QString zoom;
    QString region;             // points "x,y" separated by ";"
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
    QString imId;
    QString prop;               // entries "key:value" separated by "|"
    QString src2;

    // The region text read as points: parts separated by ";", each "x,y" of
    // two numbers; every other part is skipped.
    QPolygonF regionPolygon() const;
    // Marks the record locked (stored as locked_by 'anonymous').
    void lock() { locked = true; }
};

} // namespace vq

#endif
