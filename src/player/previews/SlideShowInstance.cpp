/*
 * Runs a slide show of media or album entries in a scene that takes the place of the page in the
 * main view. The static functions work on a single shared instance: some create it on demand, the
 * others do nothing while no show is open. Each open() copies an entry's data into the current
 * fields and calls showCurrent(), which rebuilds the scene from them. Moving on asks the preview
 * dock for the neighbour of the current id, and the notify functions rebuild the slide when the
 * entry it shows has changed.
 */
#include "player/previews/SlideShowInstance.h"

#include "player/previews/AlbumPreviewData.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/SlideShowPixmap.h"
#include "player/previews/SlideShowScene.h"
#include "titledb/TitleContext.h"

#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "scene/VarnelView.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"
#include "util/ItemIcons.h"
#include "net/MirrorUtils.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"
#include "util/WebAddress.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace vq {

namespace {

// The one open show, or null. closeSlideShow() is where it is deleted.
SlideShowInstance *slideShow = nullptr;

const QString videoPlayerPage = QStringLiteral("JarisFLVPlayer.html");

// Halves away from zero, never below 1.
int roundedSide(double value)
{
    return qMax(1, int(std::lround(value)));
}

} // namespace

// Needs an existing main window with a view; instanceOrNew() checks both first.
SlideShowInstance::SlideShowInstance()
    : mainWindow(MainWindow::instance())
{
    scene = new SlideShowScene(mainWindow->view());
    scene->setBackgroundBrush(Qt::white);
    mainWindow->showForeignScene(scene);
}

// The page scene goes back into the view before this scene is deleted, so the view is not left
// showing a dead scene. How the show was started then decides the dock: it is removed, returned to
// the album list or left as it is.
SlideShowInstance::~SlideShowInstance()
{
    stop();
    delete audioPlayer.data();
    mainWindow->restorePageScene();
    delete scene;
    if (openedFromAlbumItem)
        PreviewDock::deleteDock();
    else if (albumMode)
        PreviewDock::showAlbumList();
}

SlideShowInstance *SlideShowInstance::current()
{
    return slideShow;
}

// Can return null when there is no main window or view, so callers test the result.
SlideShowInstance *SlideShowInstance::instanceOrNew()
{
    if (!slideShow && MainWindow::exists() && MainWindow::instance()->view())
        slideShow = new SlideShowInstance;
    return slideShow;
}

QFont SlideShowInstance::captionFont()
{
    QFont font;
    fixFontFamily(font);
    // pointSizeF() is -1 for a font whose size was set in pixels; then the pixel size is doubled
    // instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 2);
    else
        font.setPixelSize(font.pixelSize() * 2);
    return font;
}

QString SlideShowInstance::currentKey() const
{
    // The leading digit keeps entries apart that have the same src but a different home flag.
    return (home ? QStringLiteral("1") : QStringLiteral("0")) + src;
}

int SlideShowInstance::slideNumber() const
{
    return slideKeys.indexOf(currentKey());
}

// A jump entry's src holds the target page's order as a decimal number. Text that is no number, a
// missing title or an unknown order all give -1.
int SlideShowInstance::jumpTargetPageId() const
{
    bool ok = false;
    const int ord = src.toInt(&ok, 10);
    if (!ok || !openTitle)
        return -1;
    const int page = openTitle->pageIdByOrd(ord);
    return page > 0 ? page : -1;
}

void SlideShowInstance::clearCurrent()
{
    home = false;
    src.clear();
    createdBy.clear();
    name.clear();
    type.clear();
    id = -1;
    albumId = 0;
}

// A null entry empties the current fields, which leaves a blank slide with id -1.
void SlideShowInstance::open(const MediaPreviewData *entry)
{
    albumMode = false;
    if (entry) {
        id = entry->id;
        type = entry->type;
        home = entry->home;
        src = entry->src;
        name = entry->name;
        albumId = entry->albumId;
        createdBy = entry->createdBy;
    } else {
        clearCurrent();
    }
    showCurrent();
}

void SlideShowInstance::open(const AlbumPreviewData *entry)
{
    albumMode = true;
    if (entry) {
        id = entry->id;
        type = entry->type;
        home = entry->home;
        src = entry->src;
        name = entry->name;
        // Any value from 1 up makes showCurrent() pass the name through albumCaption().
        albumId = 1;
        createdBy = entry->createdBy;
    } else {
        clearCurrent();
    }
    showCurrent();
}

// albumMode, set by the last open(), decides which of the dock's two lists is followed.
void SlideShowInstance::next()
{
    if (albumMode)
        open(PreviewDock::nextAlbumData(id));
    else
        open(PreviewDock::nextMediaData(id));
}

void SlideShowInstance::prev()
{
    if (albumMode)
        open(PreviewDock::prevAlbumData(id));
    else
        open(PreviewDock::prevMediaData(id));
}

void SlideShowInstance::play(int msec)
{
    // The old timer goes first, so a second call changes the interval instead of running two
    // timers. The first move comes after msec, not at once.
    delete playTimer;
    playTimer = new QTimer;
    // The timer is the context: it goes with stop() and the slide show.
    QObject::connect(playTimer, &QTimer::timeout, playTimer, [this]() { next(); });
    playTimer->start(msec);
}

void SlideShowInstance::stop()
{
    delete playTimer;
    playTimer = nullptr;
}

// Rebuilds the slide from the current fields: first the drawing layer, then the caption at the
// bottom, then the body in the height left above it. It is also called again for a slide already
// shown, so it must not depend on what the scene held before.
void SlideShowInstance::showCurrent()
{
    scene->clear();
    const QRect area = mainWindow->view()->contentsRect();
    const int width = area.width();
    const int height = area.height();
    scene->setSceneRect(area);
    // The slide's drawing covers the whole view.
    scene->setFreeHandPageRect(area);

    const QString key = currentKey();
    // Keys are only appended, so a slide keeps its number, and with it its drawing, when it is
    // shown again: the first slide is 0, the second 1, and going back gives 0.
    if (!slideKeys.contains(key))
        slideKeys.append(key);
    const int number = slideKeys.indexOf(key);
    scene->resetFreeHandUndo();
    scene->setSlideNumber(number);
    scene->applyFreeHandVisibility(number);
    // A blank slide still has a number of its own, but no caption or body.
    if (src.isEmpty())
        return;

    if (albumMode)
        PreviewDock::scrollAlbumToItem(id);
    else
        PreviewDock::scrollMediaToItem(id);

    auto *caption = new QGraphicsTextItem;
    caption->setFont(captionFont());
    caption->setTextWidth(width);
    QString text;
    if (type == itemkind::jump) {
        const int page = jumpTargetPageId();
        text = page > 0 && openTitle ? openTitle->pageName(page) : QString();
    } else {
        text = albumId < 1 ? name : albumCaption(name);
    }
    if (Qt::mightBeRichText(text))
        caption->setHtml(text);
    else
        caption->setPlainText(text);
    // The full view width set above makes long text wrap; shrinking to the ideal width afterwards
    // lets the caption be centred by its real width.
    caption->setTextWidth(caption->document()->idealWidth());
    scene->addItem(caption);

    // In a view 600 high, a caption of 47.2 is rounded up to 48 and leaves 552 for the body. If
    // nothing is left, the body is skipped and the caption stays at the scene's origin.
    const int available = height - int(std::ceil(caption->boundingRect().height()));
    if (available > 0) {
        caption->setPos((width - caption->boundingRect().width()) * 0.5, available);
        addBody(width, available);
    }
    // Sound starts whenever the slide is built, so a rebuild after a change of name starts it
    // again.
    if (type == itemkind::audio)
        playSound();
}

QString SlideShowInstance::pictureFolderFile(bool inHome) const
{
    QString relative = src;
    normalizeSeparators(relative);
    return resolveInside(titlecontext::docFolderPath(inHome), relative);
}

void SlideShowInstance::addBody(int width, int available)
{
    if (type == itemkind::jump) {
        addJumpBody(width, available);
        return;
    }
    if (type == itemkind::image || type == itemkind::timeline) {
        QString relative = src;
        normalizeSeparators(relative);
        const bool inHome = NetUtils::isItemFileInHome(home, relative, createdBy);
        QImage picture = readLimitedImage(pictureFolderFile(inHome), maxPicturePixels());
        if (picture.isNull()) {
            const QString there = pictureFolderFile(inHome);
            // Only a file that is missing from the title's folder is fetched. One that exists but
            // cannot be read as a picture leaves the body empty, as does a path that could not be
            // resolved.
            if (home || there.isEmpty() || QFile::exists(there))
                return;
            // The current id goes along with the request as the item waiting for the file.
            const QList<int> waiter{id};
            const int answer = mainWindow->netUtils()
                                   ? mainWindow->netUtils()->ensureFileAvailable(relative, createdBy, &waiter)
                                   : -2;
            // 0 and 1 both mean the file is there; 1 selects the home folder. Without a NetUtils
            // object the answer is -2, which falls through to the null test below.
            if (answer == 0 || answer == 1) {
                picture = readLimitedImage(pictureFolderFile(answer == 1), maxPicturePixels());
            } else if (answer == -1) {
                // The download runs: the slide is shown again when the file
                // arrives.
                scene->addPixmap(checkerboardPixmap(width, available));
                return;
            }
            if (picture.isNull())
                return;
        }
        // Pictures may grow to three times their size, while the icons below keep a factor of 1
        // and are never enlarged.
        addPixmapBody(QPixmap::fromImage(picture), 3, false, width, available);
        return;
    }
    if (type == itemkind::audio) {
        if (QPixmap *icon = iconAudio())
            addPixmapBody(*icon, 1, true, width, available);
        return;
    }
    if (type.startsWith(QLatin1String("video"))) {
        if (QPixmap *icon = iconVideo())
            addPixmapBody(*icon, 1, true, width, available);
    }
}

// Shows the target page's video player, fitted to the slide, or the video icon when the page is
// unknown or has no usable player item.
void SlideShowInstance::addJumpBody(int width, int available)
{
    const int page = jumpTargetPageId();
    if (page > 0) {
        const QList<FileItem> rows = VarnelFile::readItems(-1, page, QStringLiteral("web"), QString(),
                                                           QStringLiteral("%") + videoPlayerPage);
        // Each row is a copy, so it can be resized for the slide without touching the item read
        // from the title.
        for (FileItem row : rows) {
            QString relative = row.src;
            normalizeSeparators(relative);
            // The search pattern fixes only the end of src, so a longer file name with the same
            // ending is sorted out here. Sizes of zero or less would break the ratio below.
            if (QFileInfo(relative).fileName() != videoPlayerPage || row.width <= 0 || row.height <= 0)
                continue;
            const double w = row.width;
            const double h = row.height;
            // Comparing products tells whether the area is wider than the item. For an item of 400
            // x 300 in 800 x 500, 240000 > 200000, so the height becomes 500, the width 667 and
            // the left edge 66.
            if (double(width) * h > double(available) * w) {
                row.height = available;
                row.width = roundedSide(available * w / h);
                row.top = 0;
                row.left = (width - row.width) >> 1;
            } else {
                row.width = width;
                row.height = roundedSide(width * h / w);
                row.left = 0;
                row.top = (available - row.height) >> 1;
            }
            scene->addItem(new WebItem(mainWindow->view(), row, false, true, -1));
            // The first usable player wins; further ones are not shown.
            return;
        }
    }
    if (QPixmap *icon = iconVideo())
        addPixmapBody(*icon, 1, false, width, available);
}

void SlideShowInstance::addPixmapBody(const QPixmap &pixmap, double factor, bool handCursor, int width,
                                      int available)
{
    if (pixmap.isNull())
        return;
    // Both sides are capped before the picture is scaled within them. A 200 x 100 picture with
    // factor 3 in an area of 500 x 400 gets a box of 500 x 300 and, with its ratio kept, ends up
    // 500 x 250 with its top at 75.
    const int w = int(qMin(double(width), factor * pixmap.width()));
    const int h = int(qMin(double(available), factor * pixmap.height()));
    const QPixmap shown = scalePixmap(pixmap, qMax(1, w), qMax(1, h), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto *item = new SlideShowPixmap(shown, this);
    item->setPos((width - shown.width()) * 0.5, (available - shown.height()) * 0.5);
    if (handCursor)
        item->setCursor(Qt::PointingHandCursor);
    scene->addItem(item);
}

void SlideShowInstance::playSound()
{
    MirrorUtils::playAudio(audioPlayer, home, src, createdBy, true, -1);
}

// Carries out the current entry's action by its type; pictures and jumps have none here.
void SlideShowInstance::activateSlide()
{
    if (type == itemkind::audio) {
        playSound();
    } else if (type == itemkind::video) {
        MirrorUtils::decodeMirrorOpenUrl(home, src, createdBy);
    } else if (type == itemkind::video2) {
        // A src without a scheme is treated as a file of the title and opened like the other video
        // type.
        if (!src.contains(QLatin1String("://"))) {
            MirrorUtils::decodeMirrorOpenUrl(home, src, createdBy);
            return;
        }
        // Only web addresses go to the desktop; any other scheme could start
        // a local program or open a file outside the title.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        openWebAddress(QUrl(src));
        QApplication::restoreOverrideCursor();
    }
}

void SlideShowInstance::setTool(int tool)
{
    scene->toolChanged(tool, QString(), scene->activePageId());
}

void SlideShowInstance::onItemName(int itemId, const QString &newName)
{
    if (itemId != id)
        return;
    name = newName;
    showCurrent();
}

// Rebuilding matters because the album id decides whether the caption is the plain name or the
// result of albumCaption().
void SlideShowInstance::onItemAlbum(int itemId, int newAlbumId)
{
    if (itemId != id)
        return;
    albumId = newAlbumId;
    showCurrent();
}

void SlideShowInstance::onPageName(int pageId)
{
    // Only a jump slide takes its caption from a page name, so other slides ignore the change.
    if (type == itemkind::jump && jumpTargetPageId() == pageId)
        showCurrent();
}

// Replaces the checkerboard once the awaited file is there.
void SlideShowInstance::onItemFile(int itemId)
{
    if (itemId == id)
        showCurrent();
}

// --- the static operations

void SlideShowInstance::showMedia(const MediaPreviewData *entry)
{
    SlideShowInstance *show = instanceOrNew();
    if (!show)
        return;
    show->open(entry);
    // The panel changes its mode only after the show exists and has its slide.
    if (NavigPanel *panel = show->mainWindow->navigPanelObj)
        panel->enterSlideShowMode();
}

void SlideShowInstance::showAlbumEntry(const AlbumPreviewData *entry)
{
    SlideShowInstance *show = instanceOrNew();
    if (!show)
        return;
    show->open(entry);
    if (NavigPanel *panel = show->mainWindow->navigPanelObj)
        panel->enterSlideShowMode();
}

void SlideShowInstance::showNext()
{
    // Unlike the notify functions, this opens a show if there is none and steps from its initial
    // id.
    if (SlideShowInstance *show = instanceOrNew())
        show->next();
}

void SlideShowInstance::showPrev()
{
    if (SlideShowInstance *show = instanceOrNew())
        show->prev();
}

void SlideShowInstance::startPlaying(int msec)
{
    // An open show keeps its slide until the timer first fires; a new one has nothing to show yet,
    // so it steps to a slide before the timer starts.
    if (slideShow) {
        slideShow->play(msec);
        return;
    }
    if (SlideShowInstance *show = instanceOrNew()) {
        show->next();
        show->play(msec);
    }
}

void SlideShowInstance::stopPlaying()
{
    if (slideShow)
        slideShow->stop();
}

void SlideShowInstance::closeSlideShow()
{
    if (!slideShow)
        return;
    SlideShowInstance *show = slideShow;
    // Cleared before the delete, so that code reached from the destructor finds no open show
    // instead of one half destroyed.
    slideShow = nullptr;
    delete show;
}

bool SlideShowInstance::isSlideShowPlaying()
{
    return slideShow && slideShow->isPlaying();
}

bool SlideShowInstance::isOpen()
{
    return slideShow != nullptr;
}

// Has no effect before a show exists, so it has to follow the call that opens one. The destructor
// reads the flag to choose what happens to the dock.
void SlideShowInstance::setOpenedFromAlbumItem(bool opened)
{
    if (slideShow)
        slideShow->openedFromAlbumItem = opened;
}

void SlideShowInstance::applyTool(int tool)
{
    if (slideShow)
        slideShow->setTool(tool);
}

void SlideShowInstance::notifyItemName(int itemId, const QString &newName)
{
    // A change in the title must not open a show, so the pointer is tested directly instead of
    // calling instanceOrNew().
    if (slideShow)
        slideShow->onItemName(itemId, newName);
}

void SlideShowInstance::notifyItemAlbum(int itemId, int newAlbumId)
{
    if (slideShow)
        slideShow->onItemAlbum(itemId, newAlbumId);
}

void SlideShowInstance::notifyPageName(int pageId)
{
    if (slideShow)
        slideShow->onPageName(pageId);
}

void SlideShowInstance::notifyItemFile(int itemId)
{
    if (slideShow)
        slideShow->onItemFile(itemId);
}

} // namespace vq

#include "moc_SlideShowInstance.cpp"
