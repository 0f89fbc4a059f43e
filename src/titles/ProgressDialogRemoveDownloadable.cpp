/*
 * Works through two queues that startStep fills from the title database. One holds files to
 * delete, the other player pages that are only read to find the media file they play. Each
 * nextStep call takes one entry, files before pages, and both paths end in removeOne, which
 * confines the name and keeps the counts. When both queues are empty, failures are reported in one
 * message.
 */
#include "titles/ProgressDialogRemoveDownloadable.h"

#include "items/WebItem.h"
#include "app/Prompts.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSqlDatabase>

#include <cmath>

namespace {

QString removeDownloadableTr(const char *text)
{
    return vq::ProgressDialogBreakable::tr(text);
}

// Lower case makes the page name comparisons ignore case, so "SwfPlay.HTML" matches too.
QString removeDownloadableLowerName(const QString &path)
{
    return QFileInfo(path).fileName().toLower();
}

} // namespace

namespace vq {

ProgressDialogRemoveDownloadable::ProgressDialogRemoveDownloadable(QWidget *parent, QSqlDatabase *database_,
                                                                   const QString &titleFolder_, int mode_)
    : ProgressDialogBreakable(removeDownloadableTr("Zastavit"), parent),
      database(database_),
      titleFolder(titleFolder_),
      mode(mode_)
{
}

// Returns false when there is nothing to do: no usable document row, or no file or page collected.
bool ProgressDialogRemoveDownloadable::startStep()
{
    removedCount = 0;
    failedCount = 0;
    // Without a database given, the default connection is used.
    const FileDocument document =
        FileDocument::loadWithoutBgcol1(database ? *database : QSqlDatabase::database(), 1);
    if (document.id != 1 || document.createdBy.isEmpty() || document.createdOn.isEmpty())
        return false;
    const QList<FileItem> items = VarnelFile::readItems(-1, -1, QString(), QString(), QString(), database);
    for (const FileItem &item : items) {
        // Items with another creator and items marked home are passed over, so their files stay.
        if (item.createdBy == document.createdBy && !item.home)
            collect(item);
    }
    const int n = mediaFiles.size() + playerPages.size();
    if (n == 0)
        return false;
    setMaximum(2147483647);
    // One less than the maximum is shared out, so the last step ends just below it. With 4 entries
    // and 2 left, the value is 2147483646 - 1073741823 = 1073741823.
    scale = 2147483646.0 / n;
    return true;
}

// An item can add two entries, its source and its preview picture, each judged on its own.
void ProgressDialogRemoveDownloadable::collect(const FileItem &item)
{
    const QString &type = item.type;
    if (!item.src.isEmpty() && FileItemCache::srcKind(type, item.src) < 0) {
        const QString page = removeDownloadableLowerName(item.src);
        if (type == itemkind::video || type == itemkind::video2) {
            // Videos are taken in every mode, so this test comes before the mode is looked at.
            mediaFiles << item.src;
        } else if (mode == 2) {
            if (type == itemkind::web && page == QLatin1String("jarisflvplayer.html"))
                playerPages << item.src;
        } else if (type == itemkind::image) {
            // Mode 1 keeps an image whose name yields a page number; mode 0 takes it as well.
            if (mode == 0 || pageImageNumber(item.src) < 0)
                mediaFiles << item.src;
        } else if (type == itemkind::timeline || type == itemkind::svg
                   || type == itemkind::audio || type == itemkind::extapp) {
            mediaFiles << item.src;
        } else if (type == itemkind::web && page == QLatin1String("swfplay.html")) {
            playerPages << item.src;
        }
    }
    // Previews are skipped for image types and in mode 2.
    if (mode != 2 && !item.prevImg.isEmpty() && !FileItemCache::isImageType(type))
        mediaFiles << item.prevImg;
}

bool ProgressDialogRemoveDownloadable::nextStep()
{
    if (!mediaFiles.isEmpty()) {
        removeOne(mediaFiles.takeFirst());
    } else if (!playerPages.isEmpty()) {
        removePlayerMedia(playerPages.takeFirst());
    } else {
        reportFailures();
        return false;
    }
    const int left = mediaFiles.size() + playerPages.size();
    // Derived from what is left, so skipped and failed entries move the bar as well.
    setValue(int(2147483646.0 - std::round(left * scale)));
    return true;
}

void ProgressDialogRemoveDownloadable::removeOne(const QString &relative)
{
    // Rows name files of the title: anything absolute or leaving the folder
    // is skipped, and a link goes as a link.
    QString name = relative;
    normalizeSeparators(name);
    const QString path = resolveEntryInside(titleFolder, name);
    if (path.isEmpty())
        return;
    // A failed removal counts as a failure only while something still occupies the path.
    if (removeFile(path))
        ++removedCount;
    else if (isPathTaken(path))
        ++failedCount;
}

// The page itself stays on disk; only the media file it names is removed.
void ProgressDialogRemoveDownloadable::removePlayerMedia(const QString &page)
{
    QString relative = page;
    normalizeSeparators(relative);
    const QString path = resolveInside(titleFolder, relative);
    QFile file(path);
    QByteArray bytes;
    // The empty path is tested before the file is opened. A page that cannot be read within the
    // limit is skipped without counting as a failure.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || !readLimitedFile(file, maxTitleTextBytes, &bytes))
        return;
    file.close();
    // The two kinds of player page name their media differently, so the page's file name selects
    // the parser.
    QString media = removeDownloadableLowerName(relative) == QLatin1String("swfplay.html")
                        ? WebItem::embedSrc(WebItem::decodePage(bytes))
                        : WebItem::flashVarSource(bytes);
    if (media.isEmpty())
        return;
    normalizeSeparators(media);
    // The media file lies beside the page; one given absolute is not ours.
    if (QDir::isAbsolutePath(media))
        return;
    const QString folder = QFileInfo(relative).path();
    // The name is taken relative to the page's folder: "web/swfplay.html" with "../a.swf" gives
    // "a.swf". removeOne still checks that the result stays inside the title folder.
    removeOne(QDir::cleanPath(folder + QLatin1Char('/') + media));
}

void ProgressDialogRemoveDownloadable::reportFailures()
{
    // The wording depends on both counts: one failure beside successful removals is "one file",
    // without them "the file", and likewise for several.
    if (failedCount <= 0)
        return;
    QString text;
    if (failedCount == 1)
        text = removedCount > 0 ? removeDownloadableTr("Jeden soubor se nepodařilo smazat.")
                                : removeDownloadableTr("Soubor se nepodařilo smazat.");
    else
        text = removedCount > 0 ? removeDownloadableTr("Některé soubory se nepodařilo smazat.")
                                : removeDownloadableTr("Soubory se nepodařilo smazat.");
    prompts::critical(this, removeDownloadableTr("Nelze smazat"), text, QMessageBox::Ok);
}

} // namespace vq
