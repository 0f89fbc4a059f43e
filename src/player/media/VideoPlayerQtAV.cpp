#include "player/media/VideoPlayerQtAV.h"

#include "player/media/VideoControlPanelQtAV.h"
#include "player/qtav/WidgetRenderer.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace vq {

VideoPlayerQtAV::VideoPlayerQtAV(const QString &fileUrl, QWidget *parent)
    : VideoFullscreenQtAV(parent)
{
    // A closed window is not shown again: each file opens a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    player = new QtAV::AVPlayer(this);
    renderer = new QtAV::WidgetRenderer(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(renderer);
    player->setSeekType(QtAV::AccurateSeek);
    player->setRenderer(renderer);
    // Only local files are played here; other addresses leave the window empty.
    const QUrl url(fileUrl);
    if (url.isLocalFile()) {
        playedFile = url.toLocalFile();
        setWindowTitle(QFileInfo(playedFile).fileName());
        player->load(playedFile, true);
    }
    setUpControls(32);
    resize(640, 480);
    renderer->resize(size());
    if (!playedFile.isEmpty())
        player->play();
}

VideoPlayerQtAV::~VideoPlayerQtAV()
{
    if (player)
        player->stop();
}

VideoFullscreenQtAV *VideoPlayerQtAV::openFullScreen()
{
    auto *dialog = new VideoFullscreenQtAV(this);
    // Each use has its own dialog, which goes once it has closed and handed
    // the picture back.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Nor does it outlive the window whose video it shows.
    connect(this, &QObject::destroyed, dialog, &QObject::deleteLater);
    player->setRenderer(dialog->videoRenderer());
    dialog->show();
    // Escape must reach it also where no window manager activates it.
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void VideoPlayerQtAV::reject()
{
    if (player)
        player->stop();
    setUiVisible(false);
    QDialog::reject();
}

void VideoPlayerQtAV::slot_stateChanged(QtAV::AVPlayer::State)
{
}

bool VideoPlayerQtAV::event(QEvent *e)
{
    const bool handled = QDialog::event(e);
    // The bar would no longer lie over the window's bottom edge.
    if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
        setUiVisible(false);
    return handled;
}

void VideoPlayerQtAV::mousePressEvent(QMouseEvent *event)
{
    int x = 0;
    int w = 0;
    if (!pressOnBar(event, &x, &w))
        return;
    switch (areaAt(x, w)) {
    case PlayArea:
        if (player->isPaused())
            player->pause(false);
        else if (player->isPlaying())
            player->pause(true);
        else
            player->play();
        break;
    case VolumeArea:
        dragMode = 1;
        setVolumeFrom(event->globalPos().x());
        break;
    case SeekArea:
        dragMode = 2;
        seekFrom(event->globalPos().x());
        break;
    case RightButton:
        dragMode = 0;
        openFullScreen();
        break;
    case NoArea:
        break;
    }
}

void VideoPlayerQtAV::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    uiHideTimer.stop();
    setUiVisible(true);
    if (dragMode == 1) {
        setVolumeFrom(event->globalPos().x());
    } else if (dragMode == 2) {
        seekFrom(event->globalPos().x());
    } else if (dragMode < 0) {
        uiHideTimer.start();
        updateChapterToolTip(event->globalPos());
    }
}

void VideoPlayerQtAV::mouseReleaseEvent(QMouseEvent *event)
{
    VideoFullscreenQtAV::mouseReleaseEvent(event);
}

void VideoPlayerQtAV::mouseDoubleClickEvent(QMouseEvent *)
{
    uiHideTimer.stop();
    dragMode = 0;
    openFullScreen();
}

} // namespace vq

#include "moc_VideoPlayerQtAV.cpp"
