// The image-map model's cut-out engine: the cut-outs of the map's cycles
// (pictures, text overlays, places and sub-regions) brought in line with
// the map and the picture, and the text layer read for it.
#include "imagemap/ImageMapModel.h"

#include "imagemap/CutOutPair.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ItemRegionText.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/SVGItem.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "net/NetUtils.h"
#include "titledb/FileItem.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"
#include "util/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace vq {

// What one run of the engine works with.
struct ImageMapCutRun {
    // True when homeMode is not 0. It selects the folder new files are written to and is stored as
    // the home flag of rows that get new files.
    bool storage = false;
    QString titleFolder;
    QString relativeFolder;
    // Full path from which safeUniqueFilePath derives the name of a new picture. relativeFolder is
    // the same folder counted from the title folder, with its closing slash, and is what rows are
    // given.
    QString fullBase;
    // Read once before the first cycle and not again during the run, so overlays inserted on the
    // way are not in it.
    QList<FileItem> pool;
    // May be null when the caller does not want the pages; cutTouch then records nothing.
    QSet<int> *changedPages = nullptr;
    QWidget *parent = nullptr;
};

namespace {

const char *const cutUserImages = "images/user_images/";

void cutFail(QWidget *parent, const QString &text)
{
    prompts::critical(parent, QObject::tr("Chyba"), text);
}

QString cutShown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Records the page of a row that was changed, deleted or inserted. A hidden row leaves its page
// unrecorded, since the page looks the same without it.
void cutTouch(ImageMapCutRun &run, const FileItem &row)
{
    if (row.visible && run.changedPages)
        run.changedPages->insert(row.pgId);
}

// The cut pictures are named after the item's picture only when that is a
// PNG of the user pictures folder; any other gives names from "i.png".
bool cutPrepareBase(ImageMapCutRun &run, const QString &source)
{
    QString base = source;
    // Backslashes are turned first, because the prefix test and the search for the last slash
    // below know only the forward one.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString folder = run.titleFolder + QLatin1String(cutUserImages);
    // The rest of the path must also resolve inside the user pictures folder, so
    // "images/user_images/../x.png" passes the first two tests and still falls back to "i.png".
    if (!base.startsWith(QLatin1String(cutUserImages))
        || QFileInfo(base).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0
        || resolveInside(folder, base.mid(int(qstrlen(cutUserImages)))).isEmpty())
        base = QLatin1String(cutUserImages) + QLatin1String("i.png");
    run.fullBase = resolveInside(run.titleFolder, base);
    const int slash = base.lastIndexOf(QLatin1Char('/'));
    // Keeps subfolders: "images/user_images/a/b.png" gives "images/user_images/a/", so new
    // pictures land beside the item's own.
    run.relativeFolder = base.left(slash + 1);
    return !run.fullBase.isEmpty();
}

// The page file of an overlay: in the title folder, or in the home copy
// when the title has none; empty when its src leads out.
QString cutOverlayPage(const FileItem &text)
{
    QString src = text.src;
    src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The home check works on its own copy, so the path resolved below is the row's src with
    // nothing but its slashes changed.
    QString probe = src;
    const bool home = NetUtils::isItemWebFileInHome(text.home, probe, text.createdBy);
    return resolveInside(titlecontext::docFolderPath(home), src);
}

QImage cutCurrentPicture(const FileItem &row)
{
    bool pending = false;
    // The full-size picture is preferred, because src may hold the reduced one made by
    // makeLowResImage, which would differ from a fresh cut even when nothing changed.
    const QString path = row.highresImg.isEmpty() ? row.src : row.highresImg;
    // Same format as the result of cycleImage: QImage counts pictures of different formats as
    // different. A picture that fails to load stays null and so also counts as changed.
    return GraphicsFileProxyImageItem::loadImage(path, row.id, row.home, row.createdBy, nullptr, pending)
        .convertToFormat(QImage::Format_ARGB32);
}

// 0 unchanged, 1 changed, -1 stopped (the user has been told).
int cutOverlayChanged(ImageMapCutRun &run, const FileItem &text, const QByteArray &page)
{
    const QString path = cutOverlayPage(text);
    const QFileInfo info(path);
    // A page that is missing, leads out of the folder or has another size is settled as changed
    // without being read; only a page of equal size needs its bytes compared.
    if (path.isEmpty() || !info.isFile() || info.size() != page.size())
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        cutFail(run.parent, QObject::tr("Nelze číst ze souboru \"%1\".").arg(cutShown(path)));
        return -1;
    }
    QByteArray bytes;
    // The size is checked against the one taken before opening, so a page that was cut short or
    // grew meanwhile stops the run instead of being compared.
    if (!readLimitedFile(file, maxTitleTextBytes, &bytes) || bytes.size() != info.size()) {
        cutFail(run.parent, QObject::tr("Čtení ze souboru \"%1\" skončilo chybou.").arg(cutShown(path)));
        return -1;
    }
    return bytes == page ? 0 : 1;
}

// A new exercise folder under "swf" with the cut text; its page path, or
// empty (the user has been told) when it could not be written whole.
QString cutWriteOverlayFolder(ImageMapCutRun &run, const QByteArray &definition, const QByteArray &page)
{
    // The path relative to the title folder is kept beside the full one: files are written through
    // the full path, while rows get the relative one.
    const QString relative = QStringLiteral("swf/") + VarnelFile::newExerciseFolder(run.titleFolder);
    const QString folder = resolveInside(run.titleFolder, relative);
    if (folder.isEmpty() || !makePath(folder)) {
        cutFail(run.parent, QObject::tr("Nelze vytvořit složku \"%1\".").arg(cutShown(folder.isEmpty() ? relative : folder)));
        return QString();
    }
    const QString svgPath = folder + QStringLiteral("/SVGTEXT");
    const QString pagePath = folder + QStringLiteral("/index.html");
    for (const auto &file : {qMakePair(svgPath, definition), qMakePair(pagePath, page)}) {
        if (!writeTitleFile(file.first, file.second)) {
            // No row names the folder yet: a half-written one goes.
            removeDirRecursive(folder);
            cutFail(run.parent, QObject::tr("Nelze zapsat soubor \"%1\".").arg(cutShown(file.first)));
            return QString();
        }
    }
    return relative + QStringLiteral("/index.html");
}

// Builds the row in memory; insertItem in cutText saves it. The overlay covers exactly the
// rectangle of the picture, one layer higher on the same page, and is as visible as the picture.
// The rectangle must therefore be final before the call.
FileItem cutNewOverlay(const FileItem &image, const QRect &rect, const QString &src, bool storage,
                       const QString &link)
{
    FileItem web(-1, image.pgId, QStringLiteral("web"), rect.left(), rect.top(), rect.width(), rect.height(), src,
                 image.layer + 1, QString(), QString(), QString(), QString(), 1, storage,
                 QStringLiteral("hsbOff|vsbOff"), 0, false, false, 0, 0, QStringLiteral("2"), QStringLiteral("1"),
                 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    // The link of the cycle, the same text cutCycle hands to findCutOutPairs.
    web.imId = link;
    web.visible = image.visible;
    web.lock();
    return web;
}

} // namespace

// Returns an empty string on success and otherwise the message to show. On success textData holds
// the page as read, for cutText and cycleStrip to cut from, and definition, which may be null,
// gets the converted whole.
QString ImageMapModel::loadTextData(const QString &path, QByteArray *definition)
{
    if (definition)
        definition->clear();
    const QString shown = cutShown(path);
    // Only pages of the title (or of its home copy) are read.
    bool inside = false;
    for (const bool home : {false, true}) {
        const QString base = titlecontext::docFolderPath(home);
        // A base of one character, such as "/", is not accepted, since every absolute path would
        // lie inside it.
        inside = inside || (!path.isEmpty() && base.size() > 1 && isInsideDir(path, QDir(base)));
    }
    QFile file(path);
    // A path outside both folders is reported as not found even when the file exists; "cannot
    // open" is kept for files inside.
    if (!inside || !file.open(QIODevice::ReadOnly))
        return inside && QFileInfo::exists(path) ? QObject::tr("Nelze otevřít soubor \"%1\".").arg(shown)
                                                 : QObject::tr("Nenalezen soubor \"%1\".").arg(shown);
    QByteArray bytes;
    const bool whole = readLimitedFile(file, maxTitleTextBytes, &bytes);
    file.close();
    textData = bytes;
    if (!whole)
        return QObject::tr("Nepodařilo se načíst obsah souboru \"%1\".").arg(shown);
    QString error;
    QByteArray svg;
    // The conversion gets a copy, so textData keeps the uncut page whatever is done to the
    // argument.
    QByteArray page = textData;
    const int result = SVGItem::convertHtmlToSvg(error, svg, page, false, nullptr, QString(), nullptr, nullptr, false);
    if (result != 0) {
        // Emptied so that cutText and cycleStrip, which pass over empty text, do not work on a
        // page that cannot be converted.
        textData.clear();
        if (result == -1)
            return QObject::tr("Nepodařilo se zjistit rozměry symbolu \"%1\" definovaného v souboru \"%2\".")
                .arg(error, shown);
        return QObject::tr("Formát dat souboru \"%1\" nebyl rozpoznán, chyba %2.").arg(shown, error);
    }
    if (definition)
        *definition = svg;
    return QString();
}

bool ImageMapModel::hasCutItems() const
{
    // A set, so that a link shared by several entries is looked up once. Cycles whose rectangle is
    // empty on the map give no link, just as cutImages passes them over.
    QSet<QString> links;
    for (const ImageMapEditRegion *node = firstRegion; node; node = node->next) {
        const CycleRects rects = cycleRects(node);
        for (const CycleRect &entry : rects)
            links.insert(cycleLinkText(entry.head->regionId, entry.head->cycleIndex));
    }
    // An empty link is dropped before the lookup. With no link left, or no title open, the rows
    // are not read at all.
    links.remove(QString());
    if (links.isEmpty() || !openTitle)
        return false;
    QList<FileItem> pool = VarnelFile::readItems();
    for (const QString &link : links) {
        QList<CutOutPair *> pairs = findCutOutPairs(link, pool);
        const bool found = !pairs.isEmpty();
        // The pairs belong to the caller of findCutOutPairs, so they are freed before either way
        // out of the loop.
        deletePairs(pairs);
        if (found)
            return true;
    }
    return false;
}

bool ImageMapModel::cutPicture(ImageMapCutRun &run, QList<CutOutPair *> &pairs, const QPair<int, int> &topLeft,
                               const CycleRect &entry, const QColor &background)
{
    // Pairs may consist of text alone; then no picture is rendered or written and the run goes on
    // to the text.
    if (!anyPairHasImage(pairs))
        return true;
    const QImage piece = cycleImage(topLeft, entry, background);
    // Pictures are compared by their pixels, so a second run over an unchanged map writes no file
    // and leaves these rows alone.
    QList<FileItem *> changed;
    for (int i = pairs.size() - 1; i >= 0; --i) {
        FileItem *image = pairs.at(i)->image;
        if (image && cutCurrentPicture(*image) != piece)
            changed.append(image);
    }
    if (changed.isEmpty())
        return true;
    // One new file under an unused name serves all the changed rows. It is saved before any row is
    // pointed at it, so a failed write leaves the rows with their old pictures.
    const QString path = safeUniqueFilePath(run.fullBase);
    const QString folder = QFileInfo(path).absolutePath();
    if (path.isEmpty() || !makePath(folder) || !savePngFile(piece, path)) {
        cutFail(run.parent, QObject::tr("Nelze zapsat soubor \"%1\".").arg(cutShown(path.isEmpty() ? run.fullBase : path)));
        return false;
    }
    const QString relative = run.relativeFolder + QFileInfo(path).fileName();
    for (FileItem *image : changed) {
        QString src;
        QString highres;
        // Done per row, because the cut-outs of one cycle may lie on pages of different sizes, and
        // the page size goes into the choice of src and highres.
        GraphicsFileProxyImageItem::makeLowResImage(relative, piece, openTitle->pageSize(image->pgId), run.storage,
                                                    src, highres);
        openTitle->setItemImageFiles(image->id, run.storage, src, highres);
        image->src = src;
        image->highresImg = highres;
        image->home = run.storage;
        cutTouch(run, *image);
    }
    contentChanged = true;
    return true;
}

bool ImageMapModel::cutText(ImageMapCutRun &run, QList<CutOutPair *> &pairs, const QString &link, int x, int y,
                            const CycleRect &entry)
{
    // Without loaded text the overlays stay as they are; they are removed only when there is text
    // and the cycle catches none of it.
    if (textData.isEmpty())
        return true;
    QString error;
    QByteArray definition;
    QByteArray page = textData;
    // QRect takes both corners as part of the rectangle, hence the minus one: x 10 and width 5
    // give columns 10 to 14.
    const QRect clip(QPoint(x, y), QPoint(x + entry.width - 1, y + entry.height - 1));
    const QPolygonF outline = entry.polygon;
    const int result = SVGItem::convertHtmlToSvg(error, definition, page, false, nullptr, QString(), &clip, &outline, true);
    if (result != 0) {
        cutFail(run.parent, result == -1
                    ? QObject::tr("Vyseknutí textu selhalo, protože se nepodařilo zjistit rozměry symbolu \"%1\".").arg(error)
                    : QObject::tr("Vyseknutí textu selhalo.\nFormát dat nebyl rozpoznán, chyba %1.").arg(error));
        return false;
    }
    if (definition.isEmpty()) {
        // The cycle holds no text any more: its overlays go.
        for (int i = pairs.size() - 1; i >= 0; --i) {
            CutOutPair *pair = pairs.at(i);
            if (!pair->text)
                continue;
            if (openTitle->deleteItem(pair->text->id)) {
                cutTouch(run, *pair->text);
                contentChanged = true;
            }
            // Cleared so that placeCutOuts does not touch the deleted row.
            pair->text = nullptr;
            // A pair with neither text nor picture is freed here, since deletePairs in cutCycle no
            // longer finds it in the list.
            if (!pair->image)
                delete pairs.takeAt(i);
        }
        return true;
    }
    QList<FileItem *> changed;
    for (CutOutPair *pair : pairs) {
        if (!pair->text)
            continue;
        // The answer -1 means the message was already shown, so the run just stops; this happens
        // before any file or row of the text is written.
        const int state = cutOverlayChanged(run, *pair->text, page);
        if (state < 0)
            return false;
        if (state > 0)
            changed.append(pair->text);
    }
    // The folder is needed when an overlay differs or when a pair still has no overlay; otherwise
    // nothing is written.
    if (changed.isEmpty() && !anyPairLacksText(pairs))
        return true;
    // Every file is written before any row names it.
    QString overlay = cutWriteOverlayFolder(run, definition, page);
    if (overlay.isEmpty())
        return false;
    for (FileItem *text : changed) {
        // A copy for each row: setItemSrc gets a variable of its own, and what it leaves there is
        // what the row in memory takes, while overlay stays intact for the rest.
        QString src = overlay;
        if (openTitle->setItemSrc(text->id, run.storage, src)) {
            text->src = src;
            text->home = run.storage;
            cutTouch(run, *text);
        }
    }
    for (CutOutPair *pair : pairs) {
        if (pair->text || !pair->image)
            continue;
        // The new row is created with pair->rect, already set by cutCycle. It is not put into the
        // pair, so placeCutOuts passes it over, and it needs no moving.
        FileItem web = cutNewOverlay(*pair->image, pair->rect, overlay, run.storage, link);
        if (openTitle->insertItem(web, pair->image->pgId) <= 0) {
            cutFail(run.parent, sentenceWithReason(QObject::tr("Uložení změn do databáze skončilo chybou."),
                                                   openTitle->lastInsertFailure()));
            return false;
        }
        cutTouch(run, web);
    }
    contentChanged = true;
    return true;
}

void ImageMapModel::placeCutOuts(ImageMapCutRun &run, QList<CutOutPair *> &pairs, int x, int y, const CycleRect &entry)
{
    // The entries of the picture's saved region that fall in the rectangle of the cycle, worked
    // out once and passed to each pair.
    const QList<ImageMapEntry> inside =
        entriesInRect(ItemRegionText(VarnelFile::getItemRegion(imageId)).entries, x, y, entry.width, entry.height);
    for (CutOutPair *pair : pairs) {
        for (FileItem *row : {pair->text, pair->image}) {
            // Rows already in place are not written, so they mark neither a page nor the title as
            // changed. updateEntries below still runs for their pair.
            if (!row || QRect(row->left, row->top, row->width, row->height) == pair->rect)
                continue;
            openTitle->setItemGeometry(row->id, pair->rect.left(), pair->rect.top(), pair->rect.width(),
                                       pair->rect.height());
            row->left = pair->rect.left();
            row->top = pair->rect.top();
            row->width = pair->rect.width();
            row->height = pair->rect.height();
            cutTouch(run, *row);
            contentChanged = true;
        }
        pair->updateEntries(inside, entry.width, entry.height);
    }
}

// 1 processed, 0 skipped, -1 stopped.
int ImageMapModel::cutCycle(ImageMapCutRun &run, const QPair<int, int> &topLeft, const CycleRect &entry,
                            const QColor &background)
{
    // The key holds top before left: (40, 10) means x 10, y 40.
    const int x = topLeft.second;
    const int y = topLeft.first;
    const QString link = cycleLinkText(entry.head->regionId, entry.head->cycleIndex);
    QList<CutOutPair *> pairs = findCutOutPairs(link, run.pool);
    if (pairs.isEmpty())
        return 0;
    // The rectangles come first, because cutText already places new overlays by them. On the map's
    // own page the cut-out lies over its part of the map; on another page only the map size of the
    // cycle is given.
    for (CutOutPair *pair : pairs) {
        if (pair->pageId() == pageId)
            pair->rect = mapRectToScene(x, y, entry.width, entry.height);
        else
            pair->placeOnOtherPage(entry.width, entry.height);
    }
    // Placing comes last, since cutText may have dropped overlays or whole pairs. The first step
    // that fails ends the cycle and makes cutImages stop.
    const bool done = cutPicture(run, pairs, topLeft, entry, background) && cutText(run, pairs, link, x, y, entry);
    if (done)
        placeCutOuts(run, pairs, x, y, entry);
    deletePairs(pairs);
    return done ? 1 : -1;
}

// A null cycleFilter cuts every cycle with a rectangle on the map; otherwise it lists pairs of
// region id and cycle index. Returns false when the run could not start or was stopped. Cycles
// without cut-outs do not count as failures.
bool ImageMapModel::cutImages(QSet<int> *changedPages, const QList<QPair<int, int>> *cycleFilter,
                              const QColor &background, QWidget *parent)
{
    if (!imageMaps) {
        prompts::critical(parent, QObject::tr("Interní chyba"),
                          QObject::tr("Vysekávání z mapy cvičení není podporováno."));
        return false;
    }
    if (!openTitle)
        return false;
    ImageMapCutRun run;
    run.storage = titlecontext::homeMode != 0;
    run.titleFolder = titlecontext::docFolderPath(run.storage);
    run.changedPages = changedPages;
    run.parent = parent;
    if (!cutPrepareBase(run, source)) {
        cutFail(parent, QObject::tr("Nelze vytvořit soubor \"%1\".").arg(cutShown(run.titleFolder + QLatin1String(cutUserImages))));
        return false;
    }
    run.pool = VarnelFile::readItems();
    int processed = 0;
    for (ImageMapEditRegion *node = firstRegion; node; node = node->next) {
        // A region with nothing on the map is passed over before the save below, so it does not
        // cause one by itself.
        if (cycleRects(node).isEmpty())
            continue;
        // New rings and regions get their ids first, so that each cycle
        // has the link its cut-outs carry.
        if (isModified() == -1 && !save(false, background, parent))
            return false;
        // Taken after the save, so that the entries point at the rings as the save leaves them,
        // with the ids that go into the filter test and the link.
        const CycleRects rects = cycleRects(node);
        for (auto it = rects.constBegin(); it != rects.constEnd(); ++it) {
            const QPair<int, int> id(it.value().head->regionId, it.value().head->cycleIndex);
            if (cycleFilter && !cycleFilter->contains(id))
                continue;
            const int step = cutCycle(run, it.key(), it.value(), background);
            if (step < 0)
                return false;
            // Adds 1 for a cycle that had cut-outs, even if they were already up to date, and 0
            // for one without.
            processed += step;
        }
    }
    if (processed > 0)
        openTitle->clearUndo();
    return true;
}

} // namespace vq
