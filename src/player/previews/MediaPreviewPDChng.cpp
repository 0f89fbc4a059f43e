/*
 * Announces a change of settings in a progress dialog and, on each show, asks list to refresh
 * itself from the event loop.
 */
#include "player/previews/MediaPreviewPDChng.h"

#include <QMetaObject>

namespace vq {

MediaPreviewPDChng::MediaPreviewPDChng(QObject *list, QWidget *parent)
    : QProgressDialog(tr("Probíhá změna nastavení"), QString(), 0, 1, parent, Qt::Tool)
    , list(list)
{
    setWindowTitle(tr("Média - Změna nastavení"));
    setCancelButton(nullptr);
    setMinimumDuration(0);
}

void MediaPreviewPDChng::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
}

void MediaPreviewPDChng::slot()
{
    // refresh is looked up by name at run time, so list needs an invokable refresh(bool).
    if (list)
        QMetaObject::invokeMethod(list, "refresh", Qt::QueuedConnection, Q_ARG(bool, true));
}

} // namespace vq

#include "moc_MediaPreviewPDChng.cpp"
