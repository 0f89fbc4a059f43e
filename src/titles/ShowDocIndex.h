#ifndef VQ_SHOWDOCINDEX_H
#define VQ_SHOWDOCINDEX_H

#include "titles/CellButton.h"
#include "titles/CommonDocIndex.h"

#include <QObject>
#include <QString>

class QPainter;
class QPoint;
class QRect;

namespace vq {

class ShowDocIndexModel;
class ShowDocIndexTV;

// The teacher's title library. No action of this build opens it, so the
// downloads find none: the static calls report that no library is open.
// What its table asks of it (the update download's pause button in the
// status cell) is here.
class ShowDocIndex : public CommonDocIndex
{
public:
    ShowDocIndex(bool startFlag, QDialog *host);
    ~ShowDocIndex() override;

    // Repaints the action column of the open library; false without one.
    static bool refreshActionColumn();
    // Rebuilds the rows of the open library when its data are ready.
    static bool rebuildRowsIfReady();
    // Hands a newly downloaded title (its folder relative to the documents
    // folder) to the open library: 0 when no library took it.
    static int addFoundTitle(const QString &folder, bool foundLater);
    // True while a library window is open.
    static bool libraryLive();

    // A press in the status cell of record: on the pause button of the
    // running update download it toggles the pause (true); otherwise false.
    bool pressInStatusCell(CommonDocIndexData *record, const QPoint &position);
    // Draws the update download's pause or play button at the right end of
    // rect and narrows rect to what is left of it.
    void paintProgressButton(QPainter *painter, QRect &rect, CommonDocIndexData *record);

    // The record whose update downloads, and where its button was drawn.
    CommonDocIndexData *updateDownloadTitle = nullptr;
    CellButton statusCellButton;
    // The table, once the window has built it.
    ShowDocIndexTV *view = nullptr;
    ShowDocIndexModel *model = nullptr;
};

} // namespace vq

#endif
