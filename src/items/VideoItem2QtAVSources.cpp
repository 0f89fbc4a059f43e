// Where a video item's media come from: the candidates of its src, their
// chapter files, the copy into the per-user cache and the dropping of
// candidates that fail to load.
#include "items/VideoItem2QtAV.h"

#include "mainwindow/MainWindow.h"
#include "net/DocumentServers.h"
#include "util/FileNames.h"
#include "util/Folders.h"
#include "items/GuardedCopy.h"
#include "util/PathConfinement.h"
#include "util/WebAddress.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QFileInfo>
#include <QMetaObject>

namespace vq {

namespace {

// Below this many bytes per second the low-quality copies are tried first.
constexpr double lowQualitySpeed = 128000;

QString documentsBase(const QString &server)
{
    return server + QStringLiteral("/documents/");
}

double lastBufferSpeed()
{
    return MainWindow::exists() ? MainWindow::instance()->lastBufferSpeed : lowQualitySpeed;
}

} // namespace

QUrl VideoItem2QtAV::chapterFileUrl(const QUrl &url)
{
    QString text = url.toString(QUrl::FullyEncoded);
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.truncate(dot);
    return QUrl(text + QStringLiteral(".vtt"));
}

void VideoItem2QtAV::resolveSources()
{
    if (src.contains(QLatin1String("://"))) {
        sourceTrace += QLatin1Char('U');
        const QString mirror = documentsBase(DocumentServers::mirror());
        if (src.startsWith(mirror)) {
            const QString rest = src.mid(mirror.size());
            for (const QString &base : {documentsBase(DocumentServers::server()), mirror}) {
                const QUrl url(base + rest);
                if (!isWebAddress(url))
                    continue;
                if (lastBufferSpeed() < lowQualitySpeed) {
                    const QString name = url.fileName(QUrl::FullyDecoded);
                    QString folder = url.toString();
                    folder.truncate(folder.lastIndexOf(QLatin1Char('/')) + 1);
                    sources << QUrl(folder + QStringLiteral("low_") + name);
                }
                sources << url;
                chapterFiles << chapterFileUrl(url);
            }
            return;
        }
        // Only web addresses play: a "file:" or other scheme in a row would
        // reach whatever the address names.
        const QUrl url(src);
        if (isWebAddress(url)) {
            sources << url;
            chapterFiles << chapterFileUrl(url);
        }
        return;
    }

    QString relative = src;
    normalizeSeparators(relative);
    // The file must lie inside the title's folder (or its home copy).
    QString path = resolveInside(titlecontext::docFolderPath(homeFlag), relative);
    if (path.isEmpty())
        return;
    if (MainWindow::isOutsideCache(path)) {
        sourceTrace += QLatin1Char('H');
        const QString target = resolveInside(MainWindow::docCacheFolder(), relative);
        QString problem;
        if (target.isEmpty()) {
            problem = QStringLiteral("Soubor nelze zkopírovat mimo složku mezipaměti:\n") + relative;
        } else {
            makePath(QFileInfo(target).absolutePath());
            problem = copyFileToFolderChecked(QString(), QString(), path, QFileInfo(target).absolutePath());
        }
        if (!problem.isEmpty()) {
            sourceTrace += QLatin1Char('X');
            prompts::critical(prompts::dialogParent(), QStringLiteral("Chyba"), problem);
        } else {
            sourceTrace += QLatin1Char('O');
            path = target;
        }
    }
    const QUrl url = QUrl::fromLocalFile(path);
    sources << url;
    chapterFiles << chapterFileUrl(url);
}

void VideoItem2QtAV::dropFailedCandidates()
{
    if (sources.size() <= 1 || candidatePending)
        return;
    const QtAV::MediaStatus status = player->mediaStatus();
    if (status == QtAV::LoadingMedia)
        return;
    if (status == QtAV::LoadedMedia) {
        while (sources.size() > 1)
            sources.removeLast();
        return;
    }
    sources.removeFirst();
    // Loaded once the player has finished reporting the failure: a load from
    // inside its report would be taken for the failed one.
    candidatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            candidatePending = false;
            if (!player)
                return;
            // A play asked for meanwhile may have started this very load.
            const QtAV::MediaStatus now = player->mediaStatus();
            if (player->file() == source() && now != QtAV::NoMedia && now != QtAV::InvalidMedia)
                return;
            player->load(source(), true);
        },
        Qt::QueuedConnection);
}

} // namespace vq
