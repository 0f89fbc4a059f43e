#ifndef VQ_SHOWMEDIALISTDATA_H
#define VQ_SHOWMEDIALISTDATA_H

#include "lists/ItemTypeNames.h"
#include "util/SortTreeData.h"

#include <QList>
#include <QString>

namespace vq {

class FileItem;

// One row of the object manager: the placement (the item the row leads to on
// a page) and the media item whose content it lists, normally the same item.
// Rows are only hidden, never removed: each of the two items has a hide
// counter, and the row is listed while both are 0.
class ShowMediaListData : public BalancedSortTreeData
{
public:
    // Sort criteria, one per 4 bits of a sort key, the first lowest.
    enum Criterion { ById = 0, ByText = 1, ByName = 2, BySource = 3, ByType = 4, ByChapter = 5, ByPage = 6,
                     ByAuthor = 7 };
    static constexpr int defaultItemSortKey = 0x75132406;

    ShowMediaListData(const FileItem &placement, const FileItem &media, const QString &text,
                      const QList<ItemTypeChoice> &types, char jumpKind = 0);
    ~ShowMediaListData() override;

    void setType(const QString &type, const QList<ItemTypeChoice> &types);
    void updateText(int listMode);
    void updateSource();
    QString previewFile(int listMode) const;
    QString displayName() const;
    void rename(const QString &newName);
    QString typeText() const;
    QString authorName() const;
    int chapterId() const;
    int comparePosition(const ShowMediaListData *other) const;
    int compare(const BalancedSortTreeData *other, int key) const override;
    static QString gameName(const QString &name, const QString &src);

    QString text;
    QString name;
    QString source;
    QString type;
    char jumpKind = 0;
    int typeOrder = 0;
    int pgId = -1;
    QString src;
    QString highresImg;
    int placeId = -1;
    int mediaId = -1;
    bool visible = true;
    int left = 0;
    int top = 0;
    QString region;
    QString prevImg;
    QString placeCreatedBy;
    QString createdBy;
    int albumId = -1;
    bool home = false;
    int placeHideCount = 0;
    int mediaHideCount = 0;
    QString typeName;

private:
    int compareBy(int criterion, const ShowMediaListData &other) const;
};

} // namespace vq

#endif
