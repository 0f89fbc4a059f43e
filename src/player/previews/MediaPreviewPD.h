#ifndef VQ_MEDIAPREVIEWPD_H
#define VQ_MEDIAPREVIEWPD_H

#include <QProgressDialog>

namespace vq {

// The progress of the thumbnails still to be made.
class MediaPreviewPD : public QProgressDialog
{
    Q_OBJECT

public:
    MediaPreviewPD(int count, const QString &firstSrc, QWidget *parent);
    void showFile(const QString &src);
};

} // namespace vq

#endif
