/*
 * Opens files of the current title outside its page: media in a player window or the desktop's
 * application, audio in a player the caller keeps, other files in the browser window. NetUtils
 * first decides between the title folder and its home copy, then the name is resolved inside that
 * folder and a trial open shows that it can be read before a viewer gets the full path. Only
 * decodeMirrorOpenUrl goes on to ask the network for a missing file. playAudio leaves finding the
 * file to its player, or joins decodeMirrorOpenUrl when the preference asks for that.
 */
#include "net/MirrorUtils.h"

#include "app/AppWindow.h"
#include "app/DebugLog.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "net/NetUtils.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/VideoPlayerQtAV.h"
#include "titledb/VarnelFile.h"
#include "titledb/WindowState.h"
#include "net/BrowserWindows.h"
#include "util/PathConfinement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>

namespace vq {

namespace {

// The file of the title storage, empty when the name leaves it or it cannot
// be read.
QString mirrorReadableFile(bool home, const QString &relative)
{
    const QString full = resolveInside(titlecontext::docFolderPath(home), relative);
    if (full.isEmpty())
        return QString();
    // The trial handle closes when this function returns. Callers get only the path, and the
    // viewer opens the file anew.
    QFile file(full);
    return file.open(QIODevice::ReadOnly) ? full : QString();
}

QString mirrorFlag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool MirrorUtils::decodeMirrorOpenUrl(bool inHome, const QString &path, const QString &titlePath)
{
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl(%1, %2)").arg(mirrorFlag(inHome), path));
    QString relative = path;
    // Only this copy is normalised, so "a\b.mp4" is looked up as "a/b.mp4", while logs and
    // messages keep the path as the caller gave it.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    Q_UNUSED(titlePath)
    // Media opened this way belong to the title: its author's files.
    const QString author = NetUtils::openTitleAuthor();
    // home may differ from inHome. The lookups below follow home, but whether the network is asked
    // depends on inHome, the caller's own wish.
    const bool home = NetUtils::isItemFileInHome(inHome, relative, author);
    bool opened = false;
    QString full = mirrorReadableFile(home, relative);
    if (!full.isEmpty()) {
        opened = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QUrl url = QUrl::fromLocalFile(full);
        // The player window counts as opened once it is shown; in touch mode the result is what
        // openDocumentOrTell reports.
        if (!prompts::isTouchInterface()) {
            (new VideoPlayerQtAV(url.toString(), appwindow::widget()))->show();
        } else {
            opened = openDocumentOrTell(full, path);
        }
        debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() QDesktopServices::openUrl() A"));
        QApplication::restoreOverrideCursor();
    } else if (!inHome) {
        // Reached when the first lookup found nothing readable and the caller did not insist on
        // the home copy. A failed request for the home copy ends with false, with neither a
        // download nor a message.
        debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() I"));
        const QString there = resolveInside(titlecontext::docFolderPath(home), relative);
        if (!there.isEmpty() && QFile::exists(there)) {
            // Present but unreadable: nothing can be done about it here.
        } else if (NetUtils *net = windowstate::netUtils()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const int r = net->ensureFileAvailable(relative, author, nullptr);
            debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() J %1").arg(r));
            if (r >= 0) {
                // A result that is not negative also names the folder: 0 means the title folder,
                // anything above it the home copy. The file is tested again there, since only a
                // readable one may be opened.
                full = mirrorReadableFile(r != 0, relative);
                if (!full.isEmpty()) {
                    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() K"));
                    opened = openDocumentOrTell(full, path);
                    debugLog(QStringLiteral(
                        "MirrorUtils::decodeMirrorOpenUrl() QDesktopServices::openUrl() C"));
                }
                QApplication::restoreOverrideCursor();
            } else {
                // Override cursors stack, so each branch undoes the one set before the request.
                // Here it goes before the message box, which would otherwise appear under the wait
                // cursor.
                QApplication::restoreOverrideCursor();
                // Only -1 brings the message to try later; other negative results end silently,
                // with false for the caller.
                if (r == -1)
                    prompts::warning(prompts::dialogParent(),
                                     QCoreApplication::translate("vq::MainWindow", "Nyní ještě nelze"),
                                     QCoreApplication::translate("vq::MainWindow",
                                                                 "Soubor %1 ještě není stažen. Zkuste to později.")
                                         .arg(QDir::toNativeSeparators(path)),
                                     QMessageBox::Ok);
            }
        }
    }
    debugLog(QStringLiteral("MirrorUtils::decodeMirrorOpenUrl() Z"));
    return opened;
}

void MirrorUtils::playAudio(QPointer<AbstractAudioPlayer> &player, bool inHome, const QString &path,
                            const QString &titlePath, bool show, int volume)
{
    // The numbers put the path third and the show flag last. One arg() call fills all four, so a
    // "%1" inside a path is not taken for a placeholder.
    debugLog(QStringLiteral("MirrorUtils::playAudio(%1, %2, %4, %3)")
                 .arg(player ? QStringLiteral("!=NULL") : QStringLiteral("NULL"), mirrorFlag(inHome),
                      mirrorFlag(show), path)
             + QStringLiteral(" USE_AUDIO=%1").arg(1)
             + QStringLiteral(" audioApp=%1").arg(QSettings().value(QStringLiteral("audioApp")).toString())
             + QStringLiteral(" Preferences::getAudioApp()=%1").arg(prefs.audioApp));
    // On this route the caller's player stays as it is, show and volume have no effect, and the
    // result of the opening is dropped.
    if (prefs.audioApp == 2) {
        decodeMirrorOpenUrl(inHome, path, titlePath);
        debugLog(QStringLiteral("MirrorUtils::playAudio() Z"));
        return;
    }
    debugLog(QStringLiteral("MirrorUtils::playAudio() C"));
    // The QPointer turns null when the player is destroyed, so the next call makes a new one and
    // stores it in the caller's variable.
    if (!player) {
        debugLog(QStringLiteral("MirrorUtils::playAudio() D"));
        player = AbstractAudioPlayer::create();
    }
    // Without show, a visible player is hidden, yet the file is still opened in it below.
    if (show) {
        debugLog(QStringLiteral("MirrorUtils::playAudio() S"));
        player->show();
        player->raise();
        player->activateWindow();
    } else if (player->isVisible()) {
        debugLog(QStringLiteral("MirrorUtils::playAudio() X"));
        player->hide();
    }
    debugLog(QStringLiteral("MirrorUtils::playAudio() Y"));
    // 0 is a real volume and is passed on; only negative values leave the player's setting alone.
    if (volume >= 0)
        player->slot_volumeChanged(volume);
    player->openFile(inHome, path, titlePath);
    debugLog(QStringLiteral("MirrorUtils::playAudio() Z"));
}

bool openTitleFileInBrowser(bool inHome, const QString &path, const QString &titlePath)
{
    Q_UNUSED(titlePath)
    QString relative = path;
    // The kind of file picks the check: exercise sources go through the web-content one,
    // everything else through the check used for media.
    const QString author = NetUtils::openTitleAuthor();
    const bool home = VarnelFile::isExerciseSrc(path)
                          ? NetUtils::isItemWebFileInHome(inHome, relative, author)
                          : NetUtils::isItemFileInHome(inHome, relative, author);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full = mirrorReadableFile(home, relative);
    if (full.isEmpty())
        return false;
    showLocalFileInBrowser(full, true);
    return true;
}

} // namespace vq
