/*
 * Holds the engine-independent half of the sound player: which window is active, how a file name
 * becomes a readable path or a download, and how stopping, hiding and closing all lead to
 * releasePlayer(). openFile() claims the active slot, resolves the file and then runs load(),
 * setVolume() and play() of the subclass. When the file has to be downloaded it stops half way,
 * and downloadFinished() runs it again with the same arguments. The active pointer and the last
 * volume are shared by all player windows.
 */
#include "player/media/AbstractAudioPlayer.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "titledb/TitleContext.h"
#include "titledb/WindowState.h"
#include "util/FileNames.h"
#include "util/ImageFunctions.h"
#include "util/PathConfinement.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>

namespace vq {

namespace {

AbstractAudioPlayer *&activeRef()
{
    static AbstractAudioPlayer *active = nullptr;
    return active;
}

} // namespace

double &AbstractAudioPlayer::lastVolumeRef()
{
    static double volume = 0.5;
    return volume;
}

// The coordinates are left to the subclass, which also owns and deletes form. The subclass has to
// set butPausePlay before openFile() runs, because the download branch uses it.
AbstractAudioPlayer::AbstractAudioPlayer(int, int, Ui::AudioPlayer *form, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ui(form),
      iconPlay(QStringLiteral(":/panel/resources/images/play2.png")),
      iconPause(QStringLiteral(":/panel/resources/images/pause.png")),
      iconStop(QStringLiteral(":/panel/resources/images/stoprec.png"))
{
}

AbstractAudioPlayer::~AbstractAudioPlayer()
{
    // A newer window may already hold the slot, so a window clears it only when it is the holder
    // itself; otherwise activePlayer() would lose the new one.
    if (activeRef() == this)
        activeRef() = nullptr;
}

AbstractAudioPlayer *AbstractAudioPlayer::create()
{
    return new MultimediaAudioPlayer(100, 100, nullptr);
}

AbstractAudioPlayer *AbstractAudioPlayer::activePlayer()
{
    return activeRef();
}

double AbstractAudioPlayer::lastVolume()
{
    return lastVolumeRef();
}

void AbstractAudioPlayer::downloadFinished(int id)
{
    AbstractAudioPlayer *player = activeRef();
    if (!player || player->pendingDownloadId != id)
        return;
    // Copies, because openFile() takes references and can assign to these same members.
    const QString p = player->path;
    const QString o = player->owner;
    player->openFile(player->inHome, p, o);
}

bool AbstractAudioPlayer::release()
{
    return false;
}

void AbstractAudioPlayer::releasePlayer()
{
    release();
    // With the id back at 0, a download that ends later no longer matches in downloadFinished()
    // and cannot start the sound again.
    pendingDownloadId = 0;
}

QString AbstractAudioPlayer::fullPathOf(bool home, const QString &relative)
{
    if (titlecontext::docFolder().isEmpty())
        return QString();
    return resolveInside(titlecontext::docFolderPath(home), relative);
}

bool AbstractAudioPlayer::isReadable(const QString &fullPath)
{
    if (fullPath.isEmpty() || !QFileInfo(fullPath).isFile())
        return false;
    // Opening the file is the real test: it may exist and still deny reading.
    QFile file(fullPath);
    return file.open(QIODevice::ReadOnly);
}

void AbstractAudioPlayer::giveUp()
{
    releasePlayer();
    hide();
    close();
}

void AbstractAudioPlayer::openFile(bool inHome_, const QString &path_, const QString &owner_)
{
    pendingDownloadId = 0;
    if (activeRef() != this) {
        QPointer<AbstractAudioPlayer> previous = activeRef();
        // The slot changes hands before the old window closes, so its destructor, should closing
        // delete it, leaves the new entry alone. The QPointer is null when no window was active.
        activeRef() = this;
        if (previous)
            previous->close();
    }
    const bool same = inHome_ == inHome && path_ == path && owner_ == owner;
    // The same file still in its engine is just rewound and played. After a download the arguments
    // are the same too, but no engine is loaded, so the code goes on to load().
    if (same && isLoaded()) {
        setPosition(0);
        play();
        return;
    }
    QString relative = path_;
    normalizeSeparators(relative);
    QString ownerCopy = owner_;
    const bool home = NetUtils::isItemFileInHome(inHome_, relative, ownerCopy);
    QString full = fullPathOf(home, relative);
    if (!same) {
        inHome = inHome_;
        path = path_;
        owner = owner_;
        releasePlayer();
        setWindowTitle(windowTitle() + QStringLiteral(" - %1").arg(QFileInfo(relative).fileName()));
    }
    if (!isReadable(full)) {
        if (inHome_) {
            const QString shown = full.isEmpty() ? titlecontext::docFolderPath(true) + relative : full;
            prompts::critical(prompts::dialogParent(), QObject::tr("Chyba"),
                                 QObject::tr("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(shown)),
                                 QMessageBox::Ok);
            giveUp();
            return;
        }
        // A name that leaves the title counts as missing: never fetched.
        if (full.isEmpty()) {
            giveUp();
            return;
        }
        if (!MainWindow::exists()) {
            giveUp();
            return;
        }
        const int id = NetUtils::newWaiterId();
        const QList<int> waiters{id};
        const int answer = windowstate::netUtils()->ensureFileAvailable(relative, ownerCopy, &waiters);
        // 0 means the file is in the title folder, 1 in the home copy; the path is built again
        // because that may not be the place tried above. -1 means that a download has to be waited
        // for, and any other answer ends the attempt.
        if (answer == 0 || answer == 1) {
            full = fullPathOf(answer == 1, relative);
            if (!isReadable(full)) {
                giveUp();
                return;
            }
        } else if (answer == -1) {
            pendingDownloadId = id;
            butPausePlay->setIcon(QIcon(checkerboardPixmap(32, 32)));
            butPausePlay->setEnabled(false);
            return;
        } else {
            giveUp();
            return;
        }
    }
    load(full);
    // load() may have made a new engine that does not know the volume yet, so it is set before the
    // sound starts.
    setVolume(lastVolumeRef());
    play();
}

void AbstractAudioPlayer::adjustSize(QPoint moveTo)
{
    QDialog::adjustSize();
    move(moveTo);
}

void AbstractAudioPlayer::slot_notify(qint64)
{
}

void AbstractAudioPlayer::slot_clickStopQueued()
{
    // The end of the media is reported by the engine itself, and slot_stopClicked() deletes that
    // engine; queuing lets the engine's signal return first.
    QMetaObject::invokeMethod(this, "slot_stopClicked", Qt::QueuedConnection);
}

void AbstractAudioPlayer::slot_pausePlayClicked()
{
    if (isPlaying())
        pause();
    else
        play();
}

void AbstractAudioPlayer::slot_stopClicked()
{
    releasePlayer();
    hide();
    close();
}

void AbstractAudioPlayer::slot_volumeChanged(int percent)
{
    setVolume(percent / 100.0);
}

void AbstractAudioPlayer::slot_seekSliderDragged(int value)
{
    if (seeking)
        return;
    // duration() is in microseconds: value 50 in a file of 200 s gives 50 * 200000000 / 100 =
    // 100000000, which is 100 s.
    setPosition(qint64(value) * duration() / 100);
}

void AbstractAudioPlayer::slot_seekSliderPressed()
{
    seeking = true;
}

void AbstractAudioPlayer::slot_seekSliderReleased()
{
    seeking = false;
}

void AbstractAudioPlayer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && MainWindow::exists())
        MainWindow::instance()->showHelpPage(QStringLiteral("pages/audioplay.html"));
    QDialog::keyPressEvent(event);
}

void AbstractAudioPlayer::closeEvent(QCloseEvent *event)
{
    // Closing a visible window hides it too, so the release can run twice; the second time no
    // engine is left and nothing happens.
    releasePlayer();
    QDialog::closeEvent(event);
}

void AbstractAudioPlayer::hideEvent(QHideEvent *event)
{
    releasePlayer();
    QWidget::hideEvent(event);
}

} // namespace vq

#include "moc_AbstractAudioPlayer.cpp"
