// What a click on a link opens: a title of the catalogue, an exercise page,
// a file of the title or an address outside.
#include "items/LinkItem.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "net/DocumentServers.h"
#include "net/ModalDownload.h"
#include "net/NetUtils.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/VarnelFile.h"
#include "net/BrowserWindows.h"
#include "util/DesktopOpen.h"
#include "util/Folders.h"
#include "util/LinkText.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"
#include "util/WebAddress.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>
#include <QWebSettings>

namespace vq {

// Only the host part of the setting is used. A value without a scheme parses as a path and gives
// an empty host, for which catalogueTitle() matches nothing.
QString LinkItem::catalogueHost()
{
    const QString base = settingsStore()
                             ->value(QStringLiteral("webSiteHost"), QStringLiteral("https://www.folvex.cz"))
                             .toString()
                             .trimmed();
    return QUrl(base).host();
}

// Splits the query by hand and fills the outputs. For "opentitle=a/b.vq&pageid=12" path becomes
// "a/b.vq" and pageId 12, while syncId stays empty. The result depends on path alone: the page
// parameters are optional, and without a title they don't make a catalogue link.
bool LinkItem::catalogueTitle(const QString &src, const QString &host, QString &path, QByteArray &syncId,
                              int &pageId)
{
    // Cleared before any return, so a refused link never leaves the caller's earlier values in
    // place.
    path.clear();
    syncId.clear();
    pageId = 0;
    if (host.isEmpty())
        return false;
    const QString first = QStringLiteral("https://") + host + QStringLiteral("/vq/index.php?");
    const QString second = QStringLiteral("https://") + host + QStringLiteral("/vq/?");
    QString query;
    if (src.startsWith(first))
        query = src.mid(first.size());
    else if (src.startsWith(second))
        query = src.mid(second.size());
    else
        return false;
    const QStringList parts = query.split(QLatin1Char('&'));
    for (const QString &part : parts) {
        if (part.startsWith(QLatin1String("opentitle="))) {
            const QString value = part.mid(10);
            // The slash must come after at least one character: "a/b.vq" is taken, "/b.vq" and
            // "b.vq" are not. An unfit value leaves path as it was, so of repeated parameters the
            // last fit one counts.
            if (value.indexOf(QLatin1Char('/')) > 0 && value.right(3).toLower() == QLatin1String(".vq"))
                path = value;
        } else if (part.startsWith(QLatin1String("pagesyncid="))) {
            const QByteArray decoded = decodeLinkText(part.mid(11).toUtf8());
            if (!decoded.isEmpty())
                syncId = decoded;
        } else if (part.startsWith(QLatin1String("pageid="))) {
            bool ok = false;
            const int value = part.mid(7).toInt(&ok);
            // Zero, negative, overflowing or non-numeric text is passed over, so 0 keeps meaning
            // that no page was given.
            if (ok && value > 0)
                pageId = value;
        }
    }
    return !path.isEmpty();
}

QString LinkItem::confirmationText(const QString &name, const QString &src)
{
    QString heading = name;
    QString description;
    // Only the first "#" divides the name: "A#b#c" gives the heading "A" and the description
    // "b#c".
    const int hash = name.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        heading = name.left(hash);
        description = name.mid(hash + 1);
    }
    // Up to 36 characters are shown whole; a link of 37 becomes 32 characters and three dots. The
    // cut is made before escaping, so it can't split an entity.
    const QString shown = src.size() <= 36 ? src : src.left(32) + QStringLiteral("...");
    // The texts come from the title: shown as text, never as markup.
    QString text;
    if (!heading.isEmpty())
        text += QStringLiteral("<h2>") + heading.toHtmlEscaped() + QStringLiteral("</h2>");
    if (!description.isEmpty())
        text += QStringLiteral("<div>") + description.toHtmlEscaped() + QStringLiteral("</div><br/>");
    text += tr("<div><b>Odkaz:</b>&nbsp;") + shown.toHtmlEscaped() + QStringLiteral("</div><br/>")
        + tr("Spustit www prohlížeč?<br/>");
    return text;
}

void LinkItem::doAction(bool force)
{
    if (!actionAllowed(force))
        return;
    QString path;
    QByteArray syncId;
    int pageId = 0;
    // Without a main window there is nothing to open the title in, and a catalogue link goes on
    // through openLink() like any other.
    if (catalogueTitle(src, catalogueHost(), path, syncId, pageId) && MainWindow::exists()) {
        // Opening a title destroys this page and this item: the window does
        // it after the click.
        QMetaObject::invokeMethod(MainWindow::instance(), "slot_openLinkItemTitle", Qt::QueuedConnection,
                                  Q_ARG(int, id), Q_ARG(QString, path), Q_ARG(QByteArray, syncId),
                                  Q_ARG(int, pageId));
        return;
    }
    openLink();
}

void LinkItem::openLink()
{
    if (src.isEmpty())
        return;
    if (isExercise()) {
        // webFileMissing keeps the answer for later clicks: -1 not asked yet, 1 missing, 0
        // present. The check gets a copy of the path, so src stays as it is. fetchEmbeddedFile()
        // shares the same field.
        if (!home && webFileMissing == -1) {
            QString relative = src;
            webFileMissing = NetUtils::isWebFileMissing(relative, createdBy) ? 1 : 0;
        }
        openExercise(home, src, createdBy, prompts::dialogParent(), webFileMissing);
        return;
    }
    // Refreshed before the question below, which shows the name as its heading.
    if (id > 0 && openTitle)
        name = VarnelFile::getItemName(id);
    if (askBeforeOpen) {
        const int answer =
            prompts::information(prompts::dialogParent(), tr("Spuštění www prohlížeče"),
                                    confirmationText(name, src), QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    const QUrl url(src, QUrl::TolerantMode);
    if (src.left(7) == QLatin1String("file://")) {
        // Must run before openFileLink(), so that the page finds its embedded file when it opens.
        // Its failure doesn't stop the opening.
        fetchEmbeddedFile();
        openFileLink(url);
        return;
    }
    if (!isOpenableUrl(url) || url.isLocalFile()) {
        refuseLink();
        return;
    }
    openUrl(src);
}

// The last two folders of the link, with a closing slash: ".../swf/12/a.html" gives "swf/12/".
// Under "swf/user_swf" a third one is kept: ".../swf/user_swf/12/a.html" gives "swf/user_swf/12/".
// Fewer than three parts give an empty string.
QString LinkItem::fileLinkFolder(const QString &src)
{
    QString path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'));
    const int n = parts.size();
    if (n < 3)
        return QString();
    QString folder = parts.at(n - 3) + QLatin1Char('/') + parts.at(n - 2) + QLatin1Char('/');
    if (n > 3 && parts.at(n - 3).toLower() == QLatin1String("user_swf") && parts.at(n - 4).toLower() == QLatin1String("swf"))
        folder = parts.at(n - 4) + QLatin1Char('/') + folder;
    return folder;
}

// Reads the player page on disk to learn which file it embeds, then puts that file into the same
// title folder, from the local mirror if one is set, otherwise by download. Each early return
// leaves the folder's files as they were.
void LinkItem::fetchEmbeddedFile()
{
    if (editable || !src.contains(QLatin1String("swfplay.html"), Qt::CaseInsensitive))
        return;
    const QString folder = fileLinkFolder(src);
    QString path = src;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString relativePage = folder + path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    bool inHome = home && NetUtils::isHomeRowFileInHome(relativePage);
    if (!home) {
        if (webFileMissing == -1) {
            QString probe = relativePage;
            webFileMissing = NetUtils::isWebFileMissing(probe, createdBy) ? 1 : 0;
        }
        // A file missing from the web is looked for in the home folder.
        inHome = webFileMissing != 0;
    }
    const QString base = titlecontext::docFolderPath(inHome);
    const QString page = resolveInside(base, relativePage);
    if (page.isEmpty())
        return;
    QFile pageFile(page);
    QByteArray bytes;
    if (!pageFile.open(QIODevice::ReadOnly) || !readLimitedFile(pageFile, maxTitleTextBytes, &bytes))
        return;
    QString embed = WebItem::embedSrc(WebItem::decodePage(bytes));
    if (embed.isEmpty())
        return;
    embed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString relativeFile = folder + embed;
    // The page names its file; it is written only inside the title folder.
    const QString local = resolveInside(base, relativeFile);
    if (local.isEmpty())
        return;
    // Mirror and server paths begin with the name of the title's folder: for a folder "T" and
    // "swf/12/a.swf" this is "T/swf/12/a.swf".
    const QString serverPath = QFileInfo(titlecontext::docFolder()).fileName() + QLatin1Char('/') + relativeFile;
    if (!prefs.localDocRootMirror.isEmpty()) {
        const QString localFolder = QFileInfo(local).absolutePath();
        if (!makePath(localFolder)) {
            prompts::critical(prompts::dialogParent(), tr("Chyba"),
                                 tr("Nelze vytvořit složku \"%1\".").arg(QDir::toNativeSeparators(localFolder)),
                                 QMessageBox::Ok);
            return;
        }
        const QString mirrored = resolveInside(prefs.localDocRootMirror, serverPath);
        // A file the mirror lacks or that fails to copy is downloaded instead.
        if (!mirrored.isEmpty() && copyWhole(mirrored, local))
            return;
    }
    downloadWhole(serverPath, local);
}

// The source is opened first, so a missing one never touches the target. An empty source still
// commits an empty file.
bool LinkItem::copyWhole(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    TitleFileWriter target(to);
    if (!target.open())
        return false;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        // Before the end of the source an empty chunk means a failed read; a short write counts as
        // failure too. Either drops the whole copy.
        if (chunk.isEmpty() || target.file().write(chunk) != chunk.size()) {
            target.cancel();
            return false;
        }
    }
    return target.commit();
}

bool LinkItem::downloadWhole(const QString &serverPath, const QString &local)
{
    // The file appears only once it has arrived whole: a cancelled or failed
    // download leaves nothing behind.
    TitleFileWriter target(local);
    if (!target.open()) {
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             tr("Nelze vytvořit soubor \"%1\".").arg(QDir::toNativeSeparators(local)),
                             QMessageBox::Ok);
        return false;
    }
    QList<QUrl> urls;
    for (const QString &address : DocumentServers::fileUrls(serverPath))
        urls.append(QUrl(address));
    int result = 0;
    {
        // The inner block ends the dialog's life before the target is cancelled or committed,
        // since the dialog holds a pointer to the target's file.
        ModalDownload download(&target.file(), urls, 0, -1);
        download.setShownFileName(target.finalPath());
        download.setWindowTitle(tr("Stahování souboru %1").arg(QFileInfo(serverPath).fileName()));
        result = prompts::runOnDialogStack(&download);
    }
    if (result != 1) {
        target.cancel();
        return false;
    }
    return target.commit();
}

void LinkItem::openFileLink(const QUrl &url)
{
    // Files go to the desktop only from the title's own folders, and only
    // documents.
    QStringList folders;
    folders << titlecontext::docFolderPath(false) << titlecontext::docFolderPath(true);
    const QString path = url.toLocalFile();
    // The desktop is asked only after the link has passed the folder check; failing either step
    // shows the same refusal.
    if (!isOpenableLink(url, folders) || !openFileOnDesktop(path))
        refuseLink();
}

void LinkItem::refuseLink() const
{
    tellLinkRefused(src);
}

// Works from its arguments alone. A negative webFileMissing makes it ask for itself; 0 or 1 is an
// answer the caller already has. It returns false when the page doesn't resolve inside the chosen
// folder.
bool LinkItem::openExercise(bool homeFlag, const QString &path, const QString &createdBy, QWidget *parent,
                                int webFileMissing)
{
    QString relative = path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    bool inHome = homeFlag && NetUtils::isHomeRowFileInHome(relative);
    if (!homeFlag) {
        if (webFileMissing < 0) {
            QString probe = relative;
            inHome = NetUtils::isWebFileMissing(probe, createdBy);
        } else {
            inHome = webFileMissing != 0;
        }
    }
    QString page = resolveInside(titlecontext::docFolderPath(inHome), relative);
    if (page.isEmpty())
        return false;
    // Unpacking comes before the player window, which needs the files in place.
    if (MainWindow::exists())
        MainWindow::instance()->unpackHtml5Exercise(page);
    // The player window reads the exercise's files as they are now, not as
    // the web cache kept them from an earlier showing.
    QWebSettings::clearMemoryCaches();
    return execLocalFileInBrowser(page, parent);
}

} // namespace vq
