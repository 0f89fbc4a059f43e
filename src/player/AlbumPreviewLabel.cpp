/*
 * Turns a mouse press into a call of renameAlbum by name on the album view, and does nothing once
 * that view has been destroyed.
 */
#include "player/AlbumPreviewLabel.h"

#include <QMetaObject>
#include <QMouseEvent>

namespace vq {

AlbumPreviewLabel::AlbumPreviewLabel(QObject *albumView)
    : QLabelDotDotDot(nullptr), view(albumView)
{
    setTextFormat(Qt::RichText);
}

void AlbumPreviewLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (view)
        QMetaObject::invokeMethod(view, "renameAlbum");
}

void AlbumPreviewLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace vq
