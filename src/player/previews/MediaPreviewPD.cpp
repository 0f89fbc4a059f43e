#include "player/previews/MediaPreviewPD.h"

namespace vq {

MediaPreviewPD::MediaPreviewPD(int count, const QString &firstSrc, QWidget *parent)
    : QProgressDialog(QString(), tr("Zastavit"), 0, count, parent, Qt::Tool)
{
    setWindowTitle(tr("Vytváření náhledů"));
    showFile(firstSrc);
}

void MediaPreviewPD::showFile(const QString &src)
{
    setLabelText(tr("Zobrazuje se %1").arg(src));
}

} // namespace vq

#include "moc_MediaPreviewPD.cpp"
