/*
 * Takes decoded frames from Qt Multimedia, turns each into a QImage and sends it out through
 * framePresented.
 */
#include "player/qtav/FrameSurface.h"

namespace QtAV {

FrameSurface::FrameSurface(QObject *parent)
    : QAbstractVideoSurface(parent)
{
}

QList<QVideoFrame::PixelFormat> FrameSurface::supportedPixelFormats(
    QAbstractVideoBuffer::HandleType type) const
{
    // An empty list turns down frames held in textures or other handles, which leaves frames in
    // plain memory.
    if (type != QAbstractVideoBuffer::NoHandle)
        return {};
    // Formats QVideoFrame::image() turns into a picture; RGB first so that
    // the back end converts when it can.
    return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32,
            QVideoFrame::Format_ARGB32_Premultiplied, QVideoFrame::Format_BGR32,
            QVideoFrame::Format_BGRA32, QVideoFrame::Format_RGB24,
            QVideoFrame::Format_RGB565, QVideoFrame::Format_YUV420P,
            QVideoFrame::Format_YV12, QVideoFrame::Format_NV12, QVideoFrame::Format_NV21,
            QVideoFrame::Format_UYVY, QVideoFrame::Format_YUYV};
}

bool FrameSurface::present(const QVideoFrame &frame)
{
    QImage image = frame.image();
    // A frame that cannot be converted is reported as not shown, and nothing is emitted, so
    // receivers get no null picture.
    if (image.isNull())
        return false;
    emit framePresented(image);
    return true;
}

} // namespace QtAV

#include "moc_FrameSurface.cpp"
