#include "player/media/VideoPlayerQtAV.h"

#include "player/qtav/AVPlayer.h"
#include "player/qtav/WidgetRenderer.h"

#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

VideoPlayerQtAV::VideoPlayerQtAV(const QString &address, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    renderer = new QtAV::WidgetRenderer(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(renderer);
    resize(640, 480);
    avPlayer = new QtAV::AVPlayer(this);
    avPlayer->setRenderer(renderer);
    // Only local files are played here; other addresses show an empty window.
    const QUrl url(address);
    if (url.isLocalFile()) {
        playedFile = url.toLocalFile();
        setWindowTitle(QFileInfo(playedFile).fileName());
        avPlayer->setFile(playedFile);
        avPlayer->play();
    }
}

VideoPlayerQtAV::~VideoPlayerQtAV()
{
    avPlayer->stop();
}

} // namespace vq

#include "moc_VideoPlayerQtAV.cpp"
