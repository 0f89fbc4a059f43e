#ifndef VQ_TITLECHANGES_H
#define VQ_TITLECHANGES_H

#include <QList>
#include <QObject>
#include <QString>

namespace vq {

// What the open title's writers announce after they changed a row, for the
// views of the title to follow. The main window connects to these when it is
// made (each to its notification of the same name, MainWindowNotify.cpp) and
// lets go when it goes; the preview dock's lists connect when the library
// loads. Without a listener an announcement changes nothing.
class TitleChanges : public QObject
{
    Q_OBJECT

public:
    // The one hub of the process.
    static TitleChanges *instance();

signals:
    // --- items
    void itemVisibilityChanged(int itemId, bool visible);
    void itemLeftTopChanged(int itemId, int left, int top);
    void itemRegionChanged(int itemId, const QString &region);
    void itemNameChanged(int itemId, const QString &name);
    // albumId 0 or -1: the item left its album.
    void itemStateChanged(int itemId, int albumId);
    void itemBrushColorChanged(int itemId, const QString &color);
    void itemPenColorChanged(int itemId, const QString &color);
    void itemTypeChanged(int itemId, const QString &type);
    void itemPrevImgChanged(int itemId, bool home, const QString &prevImg);
    void itemInfoChanged(int itemId, bool home, const QString &src, const QString &highresImg);
    // The script an item on the page runs was rewritten.
    void itemScriptChanged(int itemId, const QString &script);
    void itemRemoved(int itemId);
    // The image map of the picture item changed.
    void imageMapChanged(int imageId);

    // --- albums
    void albumCreated(int albumId, const QString &name);
    void albumNameChanged(int albumId, const QString &name);
    void albumDeleted(int albumId);

    // --- pages and chapters
    void pageNameChanged(int pageId);
    void pageCategoryChanged(int pageId);
    void pageGridTypeChanged(int pageId);
    void pageExcChanged(int pageId);
    void pageSizeChanged(int pageId);
    // Pages went: views that remember pages drop the ones that are gone.
    void pagesRemoved();
    void chapterDescChanged();
    // The stored pictures of those pages no longer show them.
    void pagePreviewsOutdated(const QList<int> &pageIds);
    // The pages' look changed throughout: every preview is to be made again.
    void allPagePreviewsOutdated();
    // The title's unsaved changes were thrown away: the page previews are
    // read again as the title has them.
    void pagePreviewsReverted();

    // --- the category lists of the navigation panel
    // Items the lists show (jumps) came or went.
    void itemListsChanged();
    // Title operations that change many items at once run between these;
    // the lists follow once, at the last release (holds nest).
    void itemListsHeld();
    void itemListsReleased();

private:
    TitleChanges() = default;
};

} // namespace vq

#endif
