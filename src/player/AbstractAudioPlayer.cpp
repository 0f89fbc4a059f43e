/*
 * Plays one audio file at a time and keeps a single active window through one shared pointer.
 * openFile first makes its window the active one, then finds the file locally or through the
 * network utilities, and only then changes the title, the label and the playback. A failed open
 * therefore leaves this window's earlier file playing, though the previous active window is
 * already closed.
 */
#include "player/AbstractAudioPlayer.h"

#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/qtav/AVPlayer.h"
#include "player/qtav/AudioOutput.h"
#include "util/PathConfinement.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

namespace {

QPointer<AbstractAudioPlayer> &audioPlayerActive()
{
    // A QPointer turns null when its window is destroyed, so activePlayer never returns a dangling
    // pointer.
    static QPointer<AbstractAudioPlayer> active;
    return active;
}

} // namespace

AbstractAudioPlayer *AbstractAudioPlayer::create()
{
    return new AbstractAudioPlayer;
}

AbstractAudioPlayer::AbstractAudioPlayer()
    : QWidget(nullptr, Qt::Window)
{
    nameLabel = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    avPlayer = new QtAV::AVPlayer(this);
}

AbstractAudioPlayer::~AbstractAudioPlayer()
{
    avPlayer->stop();
}

AbstractAudioPlayer *AbstractAudioPlayer::activePlayer()
{
    return audioPlayerActive().data();
}

bool AbstractAudioPlayer::openFile(bool home, const QString &path, const QString &titlePath)
{
    AbstractAudioPlayer *previous = audioPlayerActive().data();
    if (previous && previous != this) {
        previous->avPlayer->stop();
        previous->close();
    }
    audioPlayerActive() = this;

    QString relative = path;
    // Done before the lookups so that they all get one spelling: a\b.mp3 becomes a/b.mp3.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Q_UNUSED(titlePath)
    const QString author = NetUtils::openTitleAuthor();
    bool inHome = home;
    if (!inHome && NetUtils::isFileMissing(relative, author)) {
        if (!MainWindow::exists())
            return false;
        // No page item waits: the player has an id of its own.
        const QList<int> waiter{NetUtils::newWaiterId()};
        const int where = MainWindow::instance()->netUtils()->ensureFileAvailable(relative, author, &waiter);
        if (where < 0)
            return false;
        // Zero means the title folder and a positive value the home copy; negative values have
        // returned above.
        inHome = where != 0;
    }
    const QString full = resolveInside(MainWindow::docFolderPath(inHome), relative);
    if (full.isEmpty() || !QFileInfo(full).isFile())
        return false;
    playedFile = full;
    setWindowTitle(QFileInfo(full).fileName());
    nameLabel->setText(QFileInfo(full).fileName());
    avPlayer->stop();
    avPlayer->setFile(full);
    avPlayer->play();
    return true;
}

void AbstractAudioPlayer::slot_volumeChanged(int volume)
{
    // QtAV takes a factor: 50 gives 0.5, and 150 is cut to 100 and gives 1.0.
    avPlayer->audio()->setVolume(qBound(0, volume, 100) / 100.0);
}

} // namespace vq

#include "moc_AbstractAudioPlayer.cpp"
