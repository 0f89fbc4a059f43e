#ifndef VQ_SHOWEXCLISTDATA_H
#define VQ_SHOWEXCLISTDATA_H

#include "util/SortTreeData.h"

#include <QString>

namespace vq {

class FileItem;

// One row of the exercise list. Its row item is the jump that leads to an
// exercise page (page and template rows) or the exercise link itself; the
// exercise item is the template's web item, the link, or none for a page
// row. The two hide counters count removals (positive) and undone creations
// (negative) of the row item and of the exercise item since the load.
class ShowExcListData : public BalancedSortTreeData
{
public:
    // Sort criteria, one per 4-bit group of a sort key.
    enum Criterion { ById = 0, ByName = 1, ByType = 2, ByChapter = 3, ByPage = 4, ByAuthor = 5 };

    ShowExcListData(const FileItem &rowItem, const QString &typeText, const QString &name, int excItemId,
                    int excPageId, const QString &excCreatedBy);
    ~ShowExcListData() override;

    // Up to six criteria of the key, lowest group first; the first that
    // tells the rows apart decides.
    int compare(const BalancedSortTreeData *other, int sortKey) const override;

    // The name before the first "#" of the exercise page, or of the link.
    QString displayName() const;
    // The page's type after its "#", else the template name, else
    // "Stránkové cvičení" for a page without a template.
    QString typeDisplay() const;
    // "Anonymous" for an exercise without author, else the author's name
    // (authorName, which the list looks up once per load), else the login.
    QString authorDisplay() const;
    // The width of the type text as a painter with its default font draws it.
    int typeTextWidth() const;
    // The chapter of the row item's place, -1 for none.
    int chapterId() const;
    bool isShown() const { return hideCount == 0 && excHideCount == 0; }

    QString name;
    int pgId = -1;
    bool visible = false;
    int left = 0;
    QString region;
    int itemId = -1;
    int excItemId = -1;
    int excPageId = -1;
    QString itemCreatedBy;
    QString excCreatedBy;
    int hideCount = 0;
    int excHideCount = 0;
    QString typeText;
    QString itemType;
    QString authorName;
    // The chapter the list looked up once for a sort run; -2 outside one.
    int chapterForSort = -2;

private:
    int compareBy(int criterion, const ShowExcListData &other) const;
};

} // namespace vq

#endif
