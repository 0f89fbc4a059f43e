#ifndef QTAV_FRAMESURFACE_H
#define QTAV_FRAMESURFACE_H

#include <QAbstractVideoSurface>
#include <QImage>

namespace QtAV {

// The one video output a player gives Qt Multimedia. Every frame becomes a
// picture that the player passes on to whichever renderer shows it now, so a
// renderer can change while the media plays without the back end noticing.
class FrameSurface : public QAbstractVideoSurface
{
    Q_OBJECT

public:
    explicit FrameSurface(QObject *parent = nullptr);

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType type) const override;
    bool present(const QVideoFrame &frame) override;

signals:
    void framePresented(const QImage &frame);
};

} // namespace QtAV

#endif
