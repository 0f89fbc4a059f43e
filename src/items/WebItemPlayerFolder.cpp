// The folders of old Flash video players: the Jaris movie kept up to date,
// the maxi player switched to the Jaris page, and the online copy of a page.
#include "items/WebItem.h"

#include "app/DebugLog.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "script/ScriptQuote.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "titledb/TitleContext.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace vq {

namespace {

const char *const jarisPageResource = ":/web/resources/web/flvplay/JarisFLVPlayer.html";
const char *const jarisMovieResource = ":/web/resources/web/flvplay/JarisFLVPlayer.swf";
const char *const redirectPageResource = ":/web/resources/web/webpage/index.html";
// The address literal of the redirect page that names the page to open.
const char *const redirectPlaceholder = "\"https://duckduckgo.com/\"";

qint64 jarisMovieSize()
{
    // Read once and kept, since a resource built into the program does not change while it runs.
    static const qint64 size = QFileInfo(QString::fromLatin1(jarisMovieResource)).size();
    return size;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

// The acting user is set for one automatic change and always cleared again.
class ActingUser
{
public:
    ActingUser(VarnelFile *title, const QString &login) : title(title)
    {
        if (title)
            title->setUserOverride(login);
    }
    ~ActingUser()
    {
        if (title)
            title->clearUserOverride();
    }
    // A copy would clear the override in its own destructor while the first object still relies on
    // it.
    ActingUser(const ActingUser &) = delete;
    ActingUser &operator=(const ActingUser &) = delete;

private:
    VarnelFile *title;
};

} // namespace

// Does more than look: an outdated Jaris movie is replaced on the way. needsCopy comes back true
// only when that replacement failed, maxi when the folder still holds a maxi player to switch.
// File names are compared without regard to case.
void WebItem::scanPlayerFolder(const QDir &folder, bool isJarisPage, bool &needsCopy, bool &maxi)
{
    needsCopy = false;
    maxi = false;
    bool hasXml = false;
    bool hasJarisHtml = false;
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Readable, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        const QString lower = file.fileName().toLower();
        if (lower.right(4) == QLatin1String(".swf")) {
            if (lower == QLatin1String("jarisflvplayer.swf")) {
                // The size alone decides whether the movie is current; one of equal size is kept.
                if (file.size() != jarisMovieSize()) {
                    const QString path = file.absoluteFilePath();
                    // The old file has to go first, because QFile::copy refuses an existing
                    // target.
                    removeFile(path);
                    QFile::copy(QString::fromLatin1(jarisMovieResource), path);
                    // A new QFileInfo is asked, since the one from the listing can still hold the
                    // old size.
                    if (QFileInfo(path).size() != jarisMovieSize())
                        needsCopy = true;
                }
            } else if (lower == QLatin1String("player_flv_maxi.swf")) {
                maxi = true;
            }
        } else if (lower == QLatin1String("flvplay.xml")) {
            hasXml = true;
        } else if (lower == QLatin1String("jarisflvplayer.html")) {
            hasJarisHtml = true;
        }
    }
    // Decided after the loop because the listing is unsorted. The switch needs flvplay.xml, where
    // the video source is read from, and is not wanted when the item already shows the Jaris page
    // and that page exists.
    maxi = maxi && hasXml && !(hasJarisHtml && isJarisPage);
}

void WebItem::switchMaxi2JarisPlayer(WebItem *item, const FileItem &row)
{
    debugLog(QStringLiteral("WebItem::switchMaxi2JarisPlayer() usingMirror=") + flagText(item->usingMirror)
             + QStringLiteral(" Preferences::getVideo2Home()=") + flagText(prefs.flag(PrefFlag::video2home))
             + QStringLiteral(" fi.id=") + QString::number(row.id) + QStringLiteral(" fi.home=")
             + flagText(row.home) + QStringLiteral(" home=") + flagText(item->home)
             + QStringLiteral(" fi.src=") + row.src + QStringLiteral(" src=") + item->src
             + QStringLiteral(" srcDir.path()=") + item->srcDir.path()
             + QStringLiteral(" mw->getMirrorDocRootPathSep()=") + MainWindow::docCacheFolder()
             + QStringLiteral(" mw->getDocRootPath()=") + titlecontext::docFolder());
    const QString folder = item->srcDir.absolutePath();
    const QString page = folder + QStringLiteral("/JarisFLVPlayer.html");
    // QFile::copy never overwrites an existing file.
    QFile::copy(QString::fromLatin1(jarisPageResource), page);
    // A file copied out of the Qt resources is read-only, and the page is still to be rewritten
    // with its size and source below.
    QFile::setPermissions(page, QFileDevice::Permissions(0x6200));
    QFile::copy(QString::fromLatin1(jarisMovieResource), folder + QStringLiteral("/JarisFLVPlayer.swf"));

    QString rowSrc = row.src;
    normalizeSeparators(rowSrc);
    const int slash = rowSrc.lastIndexOf(QLatin1Char('/'));
    // The new page stays in the folder of the old one: "video/old.html" becomes
    // "video/JarisFLVPlayer.html".
    item->src = (slash < 0 ? QString() : rowSrc.left(slash)) + QStringLiteral("/JarisFLVPlayer.html");
    item->updateToolTip();

    // For a mirrored copy only the item in memory changes; the row in the title keeps its src.
    if (!item->usingMirror && openTitle) {
        // The row is changed under the login of its creator, and the override ends with this
        // block, before the page file is edited.
        const ActingUser acting(openTitle, row.createdBy);
        QString saved = item->src;
        openTitle->setItemSrc(row.id, item->home, saved);
    }
    // Both edits need the page that was copied above. The size comes from the row, and the Jaris
    // page holds it in plain attributes, hence kind 'H'.
    setFileEmbedSize(folder, row.width, row.height, QStringLiteral("JarisFLVPlayer.html"), 'H');
    // Carries the video over from the flv parameter of the old player's configuration to the new
    // page.
    setFileFlashSource(folder, flvParam(folder + QStringLiteral("/flvplay.xml")),
                       QStringLiteral("JarisFLVPlayer.html"));
}

// Replaces the whole text by a page that leads to the online copy. The item's src is changed as
// well, with slashes for backslashes.
void WebItem::onlinePage(WebItem *item, QString &text)
{
    const QString docFolder = titlecontext::docFolder();
    // The last part of the title folder's path, which becomes the first part of the address.
    const QString docName = docFolder.mid(docFolder.lastIndexOf(QLatin1Char('/')) + 1);
    item->src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Names from the title reach the address percent-encoded and the page
    // script as one quoted literal.
    const QString address = VarnelFile::titleServerDocumentsUrl()
                            + QString::fromLatin1(QUrl::toPercentEncoding(docName + QLatin1Char('/') + item->src,
                                                                          QByteArrayLiteral("/")));
    // The slash is exempt from the encoding above so that it still separates folders: "My Title/a
    // b.html" becomes "My%20Title/a%20b.html".
    QFile resource(QString::fromLatin1(redirectPageResource));
    if (!resource.open(QIODevice::ReadOnly)) {
        // An empty text tells the caller that the page could not be made.
        text.clear();
        return;
    }
    text = decodePage(resource.readAll());
    // The placeholder includes its own quotation marks, because jsQuote supplies the new ones
    // together with the address.
    text.replace(QLatin1String(redirectPlaceholder), jsQuote(address));
}

} // namespace vq
