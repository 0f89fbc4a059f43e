// Page content opened from the title server instead of the title's own
// files: videos of the external player, videos of Flash video player pages
// and the exercise kinds that only the server plays; and the link and
// placeholder objects the item factory puts in place of such rows.

#include "titledb/VarnelFile.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "items/LinkItem.h"
#include "items/StripsItem.h"
#include "items/ScriptItem.h"
#include "items/WebItem.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "net/NetUtils.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/ItemKinds.h"
#include "titledb/WindowState.h"
#include "util/PathConfinement.h"
#include "util/ResourceZip.h"
#include "util/TitleLimits.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <climits>

namespace vq {

namespace {

const char *const serverLinksPlayPicture = ":/general/resources/images/play_big.png";
// The title folder's last component: docFolder with "/" separators, the
// text after its last "/".
QString serverLinksTitleFolderName()
{
    QString folder = titlecontext::docFolder();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

// A link's box: square with the row's height, centred where the row was.
// Worked in 64 bits and clamped, so that absurd rows cannot overflow.
void serverLinksMakeSquare(FileItem &row)
{
    const qint64 left = qint64(row.left) + (qint64(row.width) - qint64(row.height)) / 2;
    row.left = int(qBound<qint64>(INT_MIN, left, INT_MAX));
    row.width = row.height;
}

} // namespace

QString VarnelFile::titleServerDocumentsUrl()
{
    QString url = settingsStore()
                      ->value(QStringLiteral("titleServerDocuments"),
                              QStringLiteral("https://titles.folvex.cz/documents/"))
                      .toString();
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString VarnelFile::playerPageVideoSource(bool home, QString &pagePath, bool onServer)
{
    pagePath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder = titlecontext::docFolderPath(home);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QByteArray page;
    const QString pageFile = resolveInside(folder, pagePath);
    if (!pageFile.isEmpty()) {
        QFile file(pageFile);
        if (file.open(QIODevice::ReadOnly))
            readLimitedFile(file, maxTitleTextBytes, &page);
    }
    const QString videoPath = pagePath.left(pagePath.lastIndexOf(QLatin1Char('/')) + 1)
        + WebItem::flashVarSource(page);
    if (!onServer)
        return videoPath;

    // The folder's own name with its trailing slash: "/x/Title/" gives "Title/".
    const int last = folder.endsWith(QLatin1Char('/')) ? folder.length() - 1 : folder.length();
    const QString titleName = folder.mid(folder.lastIndexOf(QLatin1Char('/'), last - 1) + 1);
    QString address = titleServerDocumentsUrl() + titleName + videoPath;
    const QString webm = titleName + videoPath.left(qMax(0, videoPath.length() - 4))
        + QStringLiteral(".webm");
    if (NetUtils::skippedWebmFiles.contains(webm)) {
        address.chop(4);
        address += QStringLiteral(".webm");
    }
    return address;
}

QGraphicsItem *VarnelFile::createVideoLinkItem(QGraphicsView *view, FileItem &row, bool home)
{
    row.prevImg = QLatin1String(serverLinksPlayPicture);
    serverLinksMakeSquare(row);
    row.lock();
    if (row.type != itemkind::web) {
        row.src = titleServerDocumentsUrl() + serverLinksTitleFolderName() + QLatin1Char('/')
            + row.src;
    } else {
        QString page = row.src;
        row.src = playerPageVideoSource(home, page, true);
    }
    row.type = itemkind::link;
    return new LinkItem(view, row, false, false, -1);
}

bool VarnelFile::isServerOnlyExercise(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // Only files of the folder itself count: a link that leads out of it is
    // neither looked at nor read.
    for (const char *name : {"anime.min.js", "telesa_config.xml", "clock_config.xml",
                             "osa_config.xml"}) {
        const QString marker = resolveInside(folder, QLatin1String(name));
        if (!marker.isEmpty() && QFileInfo(marker).isFile())
            return true;
    }
    const QString samplePath = resolveInside(folder, QStringLiteral("tmpl11_sample.xml"));
    const QFileInfo sample(samplePath);
    if (samplePath.isEmpty() || !sample.isFile())
        return false;
    QFile file(sample.filePath());
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly) || !readLimitedFile(file, maxTitleTextBytes, &bytes))
        return false;
    static const QRegularExpression serverMode(QStringLiteral("mode=\"[2-9]"),
                                               QRegularExpression::CaseInsensitiveOption);
    return serverMode.match(QString::fromUtf8(bytes)).hasMatch();
}

int VarnelFile::webItemFilesState(const FileItem &row, bool flashVideoPlayer, bool mainScene)
{
    // A row the user added is never fetched: its files lie where the title's
    // folders hold them.
    if (row.home)
        return NetUtils::isHomeRowFileInHome(row.src) ? 1 : 0;
    // Without a main window nothing can be fetched: the files are taken from
    // the title folder as they are.
    NetUtils *net = windowstate::netUtils();
    if (!net)
        return 0;
    // The shown page is loaded again when the files arrive, so that its
    // placeholder gives way to the exercise; a page built elsewhere (a
    // preview, a detail window) only has its item refreshed.
    QString path = row.src;
    return net->downloadWebFiles(path, row.createdBy, row.id, mainScene ? row.pgId : 0, row.id,
                                 flashVideoPlayer, true);
}

QGraphicsItem *VarnelFile::createPlaceholderItem(QGraphicsView *view, const FileItem &row)
{
    StripsItem *strips = new StripsItem(view, row.width, row.height);
    strips->setPos(row.left, row.top);
    strips->setZValue(row.layer);
    return strips;
}

QGraphicsItem *VarnelFile::createWebExerciseLink(QGraphicsView *view, FileItem &row)
{
    row.prevImg = QLatin1String(serverLinksPlayPicture);
    serverLinksMakeSquare(row);
    row.lock();
    row.src = titleServerDocumentsUrl() + serverLinksTitleFolderName() + QLatin1Char('/') + row.src;
    row.type = itemkind::link;
    qDebug().noquote() << QStringLiteral("LinkItem on ") + row.src;
    return new LinkItem(view, row, false, false, -1);
}

QGraphicsItem *VarnelFile::createLocalExerciseLink(QGraphicsView *view, FileItem &row, int home)
{
    row.prevImg = QLatin1String(serverLinksPlayPicture);
    serverLinksMakeSquare(row);
    row.lock();
    // The link opens a file of the title only: a source that leads out of
    // the title folder gives a link to nothing.
    const QString file = resolveInside(titlecontext::docFolderPath(home > 0), row.src);
    row.src = file.isEmpty() ? QString() : QStringLiteral("file://") + file;
    row.type = itemkind::link;
    return new LinkItem(view, row, false, false, home);
}

bool VarnelFile::copyTemplateResources(const QString &exerciseFolder)
{
    return isServerOnlyExercise(exerciseFolder);
}

QGraphicsItem *VarnelFile::createHtml5Exercise(QGraphicsView *view, FileItem &row, int home)
{
    const QString base = titlecontext::docFolderPath(home > 0);
    QString page = resolveInside(base, row.src);
    const QString flash = page.isEmpty() ? QString() : WebItem::swfplayTemplate(page);
    if (flash.length() > 4) {
        const QString name = flash.left(flash.length() - 4);
        const QString folder = QFileInfo(page).absolutePath();
        const QString zip = folder + QDir::separator() + name + QStringLiteral(".zip");
        const QString resource = html5ExcZipPath(name);
        if (QFile::exists(resource) && unpackArchive(resource, folder) == 1) {
            row.src.replace(QStringLiteral("swfplay.html"), name + QStringLiteral(".html"));
            row.script = QStringLiteral("jquery.js");
        } else if (!prefs.flag(PrefFlag::suppressWarningTmplUnpack)) {
            bool checked = false;
            MessageBoxWithCheckBox::critical(
                checked, tr("Toto upozornění už příště nezobrazovat."), prompts::dialogParent(),
                tr("Chyba"),
                tr("Archiv \"%1\" se nepodařilo otevřít.").arg(QDir::toNativeSeparators(zip)));
            if (checked)
                prefs.setFlag(PrefFlag::suppressWarningTmplUnpack, true);
        }
    }
    return new WebItem(view, row, !row.script.isEmpty(), false, home);
}

void VarnelFile::runOnDragScript()
{
    // The remembered item may belong to a page that is no longer shown.
    if (!dragScriptItem || !FreeHandScene::getItemById(shownpage::scene(), dragScriptItem->id))
        return;
    QMetaObject::invokeMethod(dragScriptItem.data(), "slot_doAction", Qt::QueuedConnection);
}

void VarnelFile::runOnDropScript()
{
    if (!dropScriptItem || !FreeHandScene::getItemById(shownpage::scene(), dropScriptItem->id))
        return;
    QMetaObject::invokeMethod(dropScriptItem.data(), "slot_doAction", Qt::QueuedConnection);
}

} // namespace vq
