#ifndef VQ_SHOWLISTCHAPTERSFILTER_H
#define VQ_SHOWLISTCHAPTERSFILTER_H

#include "lists/ChapterTree.h"

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QFont;

namespace vq {

class VarnelFile;

// The chapter and page combo boxes that restrict a list to one chapter or one
// page of the open title. The owner places the two boxes in its layout (they
// are made without a parent and become the owner's children) and deletes the
// filter. Only choices made by the user are announced (changedByUser); a
// chosen page clears the chapter and a chosen chapter clears the page.
class ShowListChaptersFilter : public QObject
{
    Q_OBJECT

public:
    explicit ShowListChaptersFilter(const QFont &font);

    // Rebuilds the chapter entries; "Vše" is chosen afterwards.
    void fillChapters();
    // Rebuilds the chapter entries and chooses the chapter again (or the
    // active page's chapter under "searchSelChap"); true when the choice
    // changed.
    bool refreshChapters();
    bool selectChapter(int chapterId);
    int currentChapterId() const;
    // The span of the chosen chapter: start -1 when unrestricted; the pages
    // from start up to end (excluded, -1 to the end of the title), the page
    // end for its left half when endRight is set.
    void chapterPageRange(int &start, bool &startRight, int &end, bool &endRight, const VarnelFile *title) const;

    void fillPages(int keepPageId);
    void refreshPages();
    bool selectPage(int pageId);
    int currentPageId() const;
    void resetPageFilter();

    QString style;
    QComboBox *chapterCombo = nullptr;
    QList<ChapterRow> chapterEntries;
    QComboBox *pageCombo = nullptr;
    QList<int> pageIds;
    bool chapterUpdating = false;
    bool pageUpdating = false;

signals:
    void changedByUser();

public slots:
    void slot_chaptersFilter_currentIndexChanged(int index);
    void slot_pageFilter_currentIndexChanged(int index);

private:
    QString activeStyle() const;
};

} // namespace vq

#endif
