// The property dialog of web rows: place, size, layer, background and
// proportions of the row, its view options, and for Jaris video pages the
// video and its poster picture, written into the page file. The values are
// saved to the open title and shown at once by the web item or the SVG text
// item that shows the row.
#include "items/WebItem.h"

#include "imagemap/ImageMapRegion.h"
#include "items/GroupRejoin.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/Fraction.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "util/Folders.h"
#include "util/ImageImport.h"
#include "items/ItemGeometry.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include <QFileInfo>
#include <QGraphicsItemGroup>
#include <QMessageBox>
#include <QMetaObject>
#include <QWebFrame>
#include <QWebPage>

#include <cmath>
#include <memory>

namespace vq {

namespace {

// Page files this large are not read for their size, video or poster.
const qint64 webPropPageLimit = 10485760;

// What the property dialog found in the page file of the row.
struct WebPropPage {
    // The positions in vars count bytes of exactly this array, so it must reach writeRowPage
    // unchanged.
    QByteArray bytes;
    bool sizeKnown = false;
    int w0 = 0;
    int h0 = 0;
    bool jaris = false;
    WebItem::JarisVars vars;
};

// Reads only rows whose page is one of the two player files inside a folder, in any letter case; a
// bare swfplay.html without a folder does not match. On an early return sizeKnown and jaris stay
// false, so the dialog offers no video or poster and no size is compared.
void webPropReadPage(const QString &rowSrc, const QString &pagePath, WebPropPage &page)
{
    QString path = rowSrc.toLower();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool swfPlay = path.endsWith(QLatin1String("/swfplay.html"));
    const bool jaris = path.endsWith(QLatin1String("/jarisflvplayer.html"));
    if ((!swfPlay && !jaris) || pagePath.isEmpty())
        return;
    const QFileInfo info(pagePath);
    if (!info.isFile() || info.size() >= webPropPageLimit)
        return;
    bool ok = false;
    page.bytes = WebItem::readPage(pagePath, &ok);
    if (!ok)
        return;
    page.sizeKnown = WebItem::embedSize(WebItem::decodePage(page.bytes), page.w0, page.h0, 'H');
    if (jaris)
        page.jaris = WebItem::parseJarisVars(page.bytes, page.vars);
}

// A name typed or chosen in the dialog as a full path; a relative one is
// taken relative to the page folder.
QString webPropFullPath(const QString &name, const QDir &folder)
{
    return QDir::cleanPath(QFileInfo(name).isAbsolute() ? name : folder.absoluteFilePath(name));
}

// Tells whether the name from the dialog means another file than the one in the page. The page's
// name is first taken relative to the page folder: with the folder /t/swf/1, a stored a.flv and a
// chosen /t/swf/1/a.flv count as the same, and the file is not rewritten for it.
bool webPropNameChanged(const QString &now, const QString &before, const QDir &folder)
{
    if (now == before)
        return false;
    return QDir::cleanPath(now) != QDir::cleanPath(folder.absoluteFilePath(before));
}

// Takes the item out of its group before its place changes: inside a group setPos would count from
// the group. The caller keeps the group pointer and puts the item back with rejoinItemGroup.
// Without a group nothing happens, and the transform origin stays too.
void webPropRegroupOut(QGraphicsItem *item, QGraphicsItemGroup *group)
{
    if (!group)
        return;
    group->removeFromGroup(item);
    setTransformOriginKeepPos(item, item->boundingRect().center());
}

} // namespace

// Escapes the characters that would end the variable or the attribute around it: & separates the
// variables and a quote closes the value. The percent sign is escaped as well, so that it is not
// taken for the start of an escape. The name a b&c.flv becomes a%20b%26c.flv; UTF-8 bytes of other
// letters pass unchanged.
QByteArray WebItem::flashVarValue(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "%26"; break;
        case '"': out += "%22"; break;
        case '<': out += "%3C"; break;
        case '>': out += "%3E"; break;
        case '%': out += "%25"; break;
        case ' ': out += "%20"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Finds the source and poster values in the raw page bytes and keeps their positions, so that
// replaceJarisVars can later change just these bytes. It needs an & after the source and a quote
// after that; if one is missing it returns false with vars at its defaults. In
// a.flv&poster=b.png&x=1 followed by the quote, counted from srcStart, amp is 5, posterPos 13 and
// posterLen 5.
bool WebItem::parseJarisVars(const QByteArray &bytes, JarisVars &vars)
{
    static const QByteArray param("<param name=\"flashvars\" value=\"source=");
    vars = JarisVars();
    const int s = bytes.indexOf(param);
    if (s < 0)
        return false;
    const int srcStart = s + param.size();
    const int amp = bytes.indexOf('&', srcStart);
    if (amp < 0)
        return false;
    const int quote = bytes.indexOf('"', amp);
    if (quote < 0)
        return false;
    vars.srcStart = srcStart;
    vars.amp = amp;
    vars.quote = quote;
    vars.video = QString::fromUtf8(bytes.mid(srcStart, amp - srcStart));
    const int p = bytes.indexOf("&poster=", amp);
    // A match past the closing quote belongs to other text of the page and counts as no poster.
    if (p >= 0 && p < quote) {
        const int posterStart = p + 8;
        int posterEnd = bytes.indexOf('&', posterStart);
        if (posterEnd < 0 || posterEnd > quote)
            posterEnd = quote;
        vars.posterPos = posterStart;
        vars.posterLen = posterEnd - posterStart;
        vars.poster = QString::fromUtf8(bytes.mid(posterStart, vars.posterLen));
    } else {
        // Without a poster the position is the closing quote and the length -1, which tells
        // replaceJarisVars to insert there and to add the variable name itself. A length of 0 is
        // different: the variable is there with an empty value.
        vars.posterPos = quote;
        vars.posterLen = -1;
    }
    return true;
}

// Works at the positions of an earlier parseJarisVars, so bytes must be the array that was parsed.
// A null pointer leaves that value alone; with both null, as for a mere size change, vars is not
// used and may hold its defaults.
void WebItem::replaceJarisVars(QByteArray &bytes, const JarisVars &vars, const QString *poster,
                               const QString *video)
{
    // The poster lies after the source: replacing it first keeps the
    // source's position valid.
    if (poster) {
        QByteArray value = flashVarValue(*poster);
        int length = vars.posterLen;
        if (length < 0) {
            value.prepend("&poster=");
            length = 0;
        }
        bytes.replace(vars.posterPos, length, value);
    }
    if (video)
        bytes.replace(vars.srcStart, vars.amp - vars.srcStart, flashVarValue(*video));
}

// Gives the largest whole factor by which both sides can grow while the picture stays within
// 32000000 pixels, held between 1 and 10. 800 x 600 is 480000 pixels, the root of 66.7 is 8.16, so
// the factor is 8; 100 x 100 would give 56 and is cut to 10. A picture already above the limit
// gets 1, a size with a side of zero or less gets 0.
int WebItem::imageMapFactor(int width, int height)
{
    const qint64 pixels = qint64(width) * qint64(height);
    if (width <= 0 || height <= 0 || pixels == 0)
        return 0;
    const int f = int(std::sqrt(32000000.0 / double(pixels)));
    return qBound(1, f, 10);
}

void WebItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return;
    editRowProp(row, this, nullptr);
}

void WebItem::applyProp(const FileItem &row, bool save)
{
    applyRowProp(row, this, nullptr, false, save);
}

// Runs the dialog for a row and carries the answers through in a fixed order: the page file, then
// the values of the row and its shown item, then the region with the scroll bars and the content
// shift. With both item pointers null the row is edited without an item to update.
void WebItem::editRowProp(FileItem &row, WebItem *web, SvgTextItem *svgText)
{
    bool home = false;
    if (web) {
        home = web->usesHome;
    } else {
        QString probe = row.src;
        home = NetUtils::isItemWebFileInHome(row.home, probe, row.createdBy);
    }
    // The name jarisflvplayer.html does not contain this text, as it goes on with "er" before the
    // dot, so Jaris pages are not refused here.
    if (row.src.contains(QLatin1String("flvplay.html"))) {
        prompts::warning(prompts::dialogParent(), tr("Nepodporováno"),
                            tr("Editace vlastností starého typu flv videa\nnení povolena."));
        return;
    }
    bool oldH = false, oldV = false;
    int oldX = 0, oldY = 0;
    parseRegionOptions(row.region, oldH, oldV, oldX, oldY);
    QString relSrc = row.src;
    relSrc.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A row whose page lies outside the title folder is not edited at all.
    QString pagePath = resolveInside(titlecontext::docFolderPath(home), relSrc);
    if (pagePath.isEmpty())
        return;
    // A row passed with its web item is never taken for SVG text; the file is read to decide only
    // when neither item was given.
    const bool isSvgText = svgText || (!web && !SvgTextItem::readSvgTextFile(pagePath).isEmpty());
    QDir pageDir = QFileInfo(pagePath).absoluteDir();

    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QFileInfo(relSrc).path(), &prompts::videoFileDialogPath(),
                                                  tr("Video soubory (*.flv *.FLV *.f4v *.F4V)")));
    showBoxAndLayer(*dialog, row);
    dialog->setHeightEnabled();
    dialog->hideAngle();
    dialog->showContent(!isSvgText);
    dialog->setContentShift(oldX, oldY, oldH, oldV);
    dialog->setAspectSize(QSize(row.width, row.height), false);
    dialog->setKeepLayoutSize(row.keepAspectRatio);
    dialog->setBgColorVisible(true, false);
    dialog->setBgColor(row.brushColor.isEmpty() ? QColor(Qt::white) : row.brushQColor());

    WebPropPage page;
    webPropReadPage(row.src, pagePath, page);
    if (page.jaris) {
        dialog->setPosterVisible(true);
        dialog->setPoster(page.vars.poster);
        dialog->setSrcVisible(true);
        dialog->setSrc(page.vars.video, 0, pageDir.absolutePath());
    }

    int result = 0;
    if (web)
        result = web->execDialog(dialog.get());
    else if (svgText)
        result = svgText->execDialog(dialog.get());
    else
        result = execModal(dialog.get());
    if (result != QDialog::Accepted)
        return;

    // All answers are copied out here, because the dialog is destroyed before the page file is
    // written and the item changed.
    const int newW = dialog->width();
    const int newH = dialog->height();
    const QString newVideo = page.jaris ? dialog->src() : QString();
    QString newPoster = page.jaris ? dialog->poster() : QString();
    int newX = 0, newY = 0;
    bool newH0 = false, newV0 = false;
    dialog->contentShift(newX, newY, newH0, newV0);
    if (isSvgText) {
        // The scroll-bar boxes are not shown for SVG text.
        newH0 = oldH;
        newV0 = oldV;
    }
    row.left = dialog->left();
    row.top = dialog->top();
    row.width = newW;
    row.height = newH;
    row.layer = dialog->layer();
    row.keepAspectRatio = dialog->keepsLayoutSize();
    const QColor bg = dialog->bgColor();
    row.brushColor = bg.isValid() ? colorToString(bg) : QString();
    dialog.reset();

    const bool videoChanged = page.jaris && webPropNameChanged(newVideo, page.vars.video, pageDir);
    const bool posterChanged = page.jaris && webPropNameChanged(newPoster, page.vars.poster, pageDir);
    // Compared with the size in the page file, not with the row: a file that disagrees with its
    // row is brought into line even when the size was left alone in the dialog.
    const bool sizeChanged = page.sizeKnown && QSize(newW, newH) != QSize(page.w0, page.h0);
    bool svgReload = false;
    if ((videoChanged || posterChanged || sizeChanged) && openTitle && openTitle->checkItemOwner(row.id)) {
        svgReload = svgText != nullptr;
        writeRowPage(row, web, home, pagePath, page.bytes, page.vars, videoChanged ? &newVideo : nullptr,
                     posterChanged ? &newPoster : nullptr, sizeChanged);
    }

    applyRowProp(row, web, svgText, isSvgText, true);

    // With the region unchanged the work ends here. A web item has already got its new text from
    // writeRowPage, while an SVG text item gets it through a reload of the page.
    if (newH0 == oldH && newV0 == oldV && newX == oldX && newY == oldY) {
        if (svgReload)
            reloadActivePage(web);
        return;
    }
    setRegionOptions(row.region, newH0, newV0, newX, newY);
    if (openTitle)
        openTitle->setItemRegion(row.id, row.region);
    if (newX != oldX || newY != oldY) {
        // The offset runs against the change of the shift: going from 0 to 40 gives -40.
        const QPoint offset(oldX - newX, oldY - newY);
        if (web) {
            shiftImageMaps(row.id, web->imageMaps, row.region, offset);
            web->region = row.region;
        } else if (svgText) {
            shiftImageMaps(row.id, svgText->imageMaps, row.region, offset);
            svgText->region = row.region;
            svgText->originX = newX;
            svgText->originY = newY;
            svgText->update();
        } else {
            QList<ImageMapRegion> regions = VarnelFile::readImageMap(row.id);
            shiftImageMaps(row.id, regions, row.region, offset);
        }
    }
    if (!web)
        return;
    web->region = row.region;
    // The code below can only switch bars off, so a bar that is to come back is left to a reload
    // of the page. A true oldH or oldV means that the bar was hidden until now.
    const bool barBackOn = (oldH && !newH0) || (oldV && !newV0);
    if (barBackOn) {
        reloadActivePage(web);
        return;
    }
    QWebFrame *frame = web->page()->mainFrame();
    if (newH0)
        frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    if (newV0)
        frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    if (newX != oldX || newY != oldY)
        web->page()->setActualVisibleContentRect(QRect(newX, newY, 32767, 32767));
}

// Writes the changed page file. In home mode a row not yet marked as home is marked so first, and
// its page folder is copied if the page is not there yet; row, pagePath and the web item then name
// the copied page, and the caller goes on with these values. Returns false after a message when
// the copying or the writing fails.
bool WebItem::writeRowPage(FileItem &row, WebItem *web, bool home, QString &pagePath, QByteArray bytes,
                           const JarisVars &vars, const QString *video, QString *poster, bool sizeChanged)
{
    QString relSrc = row.src;
    relSrc.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (titlecontext::homeMode != 0 && !row.home) {
        row.home = true;
        if (web) {
            web->home = true;
            web->usesHome = true;
        }
        if (!home) {
            // The page's folder (never the title folder itself) is copied
            // into a fresh exercise folder of the home copy.
            const QString sourceFolder = resolveInside(titlecontext::docFolderPath(false), QFileInfo(relSrc).path());
            const QString homeFolder = titlecontext::docFolderPath(true);
            const QString folderName = VarnelFile::newExerciseFolder(homeFolder);
            const QString target = resolveInside(homeFolder, QStringLiteral("swf/") + folderName);
            QString error;
            if (sourceFolder.isEmpty() || target.isEmpty() || !copyDirRecursive(sourceFolder, target, error)) {
                prompts::critical(prompts::dialogParent(), tr("Soubor nelze změnit"),
                                     tr("Do souboru %1 nelze psát.").arg(QDir::toNativeSeparators(target.isEmpty() ? homeFolder : target)));
                return false;
            }
            row.src = QStringLiteral("swf/") + folderName + QLatin1Char('/') + QFileInfo(pagePath).fileName();
            // The two parts are joined as they stand, so the home folder path has to end with a
            // separator.
            pagePath = homeFolder + row.src;
            if (web) {
                web->srcDir = QDir(target);
                web->src = row.src;
            }
        }
        if (openTitle)
            openTitle->setItemSrc(row.id, true, row.src);
    }
    const QDir folder = QFileInfo(pagePath).absoluteDir();
    const QString *posterValue = nullptr;
    QString posterName;
    if (poster) {
        posterName = *poster;
        // An empty name is written as an empty poster. Otherwise the picture is imported into the
        // page folder and only its file name is stored; if the import yields nothing, the name
        // from the dialog is kept.
        if (!posterName.isEmpty()) {
            const QString imported = importImageToFolder(webPropFullPath(posterName, folder), folder,
                                                         MainWindow::sceneAreaSize(), Qt::KeepAspectRatio);
            if (!imported.isEmpty())
                posterName = QFileInfo(imported).fileName();
        }
        posterValue = &posterName;
    }
    QString videoName;
    // A video already inside the page folder is stored by its relative path, another one is copied
    // there. If no name results, the source in the page is left as it was.
    if (video) {
        const QString full = webPropFullPath(*video, folder);
        videoName = relativePathInside(full, folder);
        if (videoName.isEmpty())
            videoName = copyFileToFolder(full, folder);
    }
    // This has to come before decodePage: the positions count raw bytes, and in the decoded text a
    // letter of several bytes would shift them.
    replaceJarisVars(bytes, vars, posterValue, video && !videoName.isEmpty() ? &videoName : nullptr);
    QString text = decodePage(bytes);
    if (sizeChanged)
        setEmbedSize(text, row.width, row.height, 'H');
    const QByteArray out = text.toUtf8();
    if (!writeTitleFile(pagePath, out)) {
        prompts::critical(prompts::dialogParent(), tr("Soubor nelze změnit"),
                             tr("Do souboru %1 nelze psát.").arg(QDir::toNativeSeparators(pagePath)));
        return false;
    }
    if (web)
        web->loadHtml(text);
    return true;
}

void WebItem::reloadActivePage(WebItem *web)
{
    VarnelScene *scene = web ? qobject_cast<VarnelScene *>(web->scene()) : nullptr;
    if (!scene && MainWindow::exists())
        scene = shownpage::varnelScene();
    if (scene)
        scene->setPageId(0);
    // The call is queued, so the page is shown anew from the event loop and not while editRowProp
    // is still working with the item.
    if (openTitle)
        QMetaObject::invokeMethod(openTitle, "showActPage", Qt::QueuedConnection);
}

// Works in two independent halves. With save, the title gets just the values that differ from the
// stored row, which is read before the first setter runs; then the given item takes the new
// values, whether they were saved or not. With svgScale a new width also rewrites the stored zoom,
// and the SVG text item is resized together with its zoom.
void WebItem::applyRowProp(const FileItem &row, WebItem *web, SvgTextItem *svgText, bool svgScale, bool save)
{
    if (save && openTitle) {
        const FileItem stored = VarnelFile::getItem(row.id);
        if (!stored.isIgnoreMove() && (row.left != stored.left || row.top != stored.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height) {
            openTitle->setItemSize(row.id, row.width, row.height);
            if (svgScale && row.width != stored.width) {
                double zx = 1.0, zy = 1.0;
                parseScalePair(stored.zoom, zx, zy);
                QString zoomText = stored.zoom;
                SvgTextItem::rewriteZoomText(zoomText, stored.width, row.width, zx, zy);
                if (zoomText != stored.zoom)
                    openTitle->setItemZoom(row.id, zoomText);
            }
        }
        if (row.layer != stored.layer)
            openTitle->setItemLayer(row.id, row.layer);
        if (row.brushColor != stored.brushColor)
            openTitle->setItemBrushColor(row.id, row.brushColor);
        if (row.keepAspectRatio != stored.keepAspectRatio)
            openTitle->setItemKeepAspectRatio(row.id, row.keepAspectRatio);
    }
    if (web) {
        QGraphicsItemGroup *group = web->group();
        webPropRegroupOut(web, group);
        web->left = row.left;
        web->top = row.top;
        web->width = row.width;
        web->height = row.height;
        web->layer = row.layer;
        if (row.brushColor != web->brushColor) {
            web->brushColor = row.brushColor;
            QPalette palette = web->palette();
            palette.setBrush(QPalette::Base, QBrush(colorFromString(row.brushColor)));
            web->setPalette(palette);
        }
        web->keepAspectRatio = row.keepAspectRatio;
        web->prepareGeometryChange();
        web->setPos(row.left, row.top);
        web->applyLayout();
        web->resize(web->effectiveSizeHint(Qt::PreferredSize));
        web->setZValue(row.layer);
        web->updateToolTip();
        rejoinItemGroup(web, web, group);
    }
    if (svgText) {
        QGraphicsItemGroup *group = svgText->group();
        webPropRegroupOut(svgText, group);
        svgText->left = row.left;
        svgText->top = row.top;
        svgText->layer = row.layer;
        svgText->setPos(row.left, row.top);
        if (svgScale) {
            svgText->resizeTo(row.width, row.height);
            svgText->updateZoom();
        } else {
            svgText->setSize(row.width, row.height);
        }
        svgText->setZValue(row.layer);
        svgText->updateToolTip();
        rejoinItemGroup(svgText, svgText, group);
    }
}

int WebItem::execModal(QDialog *dialog)
{
    return prompts::runDialog(dialog);
}

} // namespace vq
