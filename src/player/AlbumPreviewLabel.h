#ifndef VQ_ALBUMPREVIEWLABEL_H
#define VQ_ALBUMPREVIEWLABEL_H

#include "player/QLabelDotDotDot.h"

#include <QPointer>

namespace vq {

// The album name above an album's pictures, cut to the width like every
// eliding label; a press on it asks its album view to rename the album
// (the view's slot renameAlbum).
class AlbumPreviewLabel : public QLabelDotDotDot
{
    Q_OBJECT

public:
    explicit AlbumPreviewLabel(QObject *albumView);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // A double click renames nothing a second time.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QPointer<QObject> view;
};

} // namespace vq

#endif
