/*
 * Plays a GIF through a QMovie that the item owns, painting the current frame itself. The
 * constructors hand the movie to setUpPlayer, which reads the playing settings from the row's zoom
 * text and connects the repaint signals; connectMovie then adds the run counting. From there the
 * movie is held and resumed by pausing: the counting slot, the playback slots and a mouse release
 * all work on the same paused state, frame number and runsDone. Every member uses player without a
 * null check or nearly so, hence a movie passed in must not be null, though it may be invalid. The
 * static helpers find and open files, and also serve rows that have no item.
 */
#include "items/AnimGifItem.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/ItemProp.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titledb/WindowState.h"
#include "util/FileFacts.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMovie>
#include <QPainter>
#include <QStyle>

namespace vq {

namespace {

const char *const gifEndless = "X";

// A whole decimal number, 0 when the text is none.
int gifNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// ---------------------------------------------------------------- settings text

void AnimGifItem::parseGifSettings(const QString &text, int &repeatMode, int &repeatCount, int &startMode,
                                   int &clickPause)
{
    // The text is cut at ':' into up to three fields, and whatever follows a third ':' is dropped.
    // "3:click:1" gives repeatMode 2, repeatCount 3, startMode 1 and clickPause 1.
    QString fields[3];
    int field = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(':')) {
            if (++field > 2)
                break;
            continue;
        }
        fields[field] += c;
    }
    if (fields[0] == QLatin1String(gifEndless)) {
        // repeatCount keeps the caller's value here, so the caller has to preset it.
        repeatMode = 1;
    } else if (fields[0] == QLatin1String("0")) {
        repeatMode = 0;
        repeatCount = 0;
    } else {
        // Anything but "X" and "0" lands here, an empty text too: that yields mode 2 with 0 runs,
        // which plays once like mode 0.
        repeatMode = 2;
        repeatCount = gifNumber(fields[0]);
    }
    // An unknown or empty word leaves startMode as the caller preset it, while clickPause is set
    // in every case, to 0 when its field is no number.
    if (fields[1] == QLatin1String("auto"))
        startMode = 0;
    else if (fields[1] == QLatin1String("click"))
        startMode = 1;
    else if (fields[1] == QLatin1String("script"))
        startMode = 2;
    clickPause = gifNumber(fields[2]);
}

// Inverse of parseGifSettings: (2, 3, 1, 1) gives "3:click:1". Mode 2 with count 0 is written as
// "0" and so reads back as mode 0. An unknown repeatMode or startMode leaves its field empty, but
// both ':' are still written so that the later fields keep their places.
QString AnimGifItem::gifSettingsText(int repeatMode, int repeatCount, int startMode, int clickPause)
{
    QString repetition;
    if (repeatMode == 1)
        repetition = QLatin1String(gifEndless);
    else if (repeatMode == 2)
        repetition = QString::number(repeatCount);
    else if (repeatMode == 0)
        repetition = QStringLiteral("0");
    static const char *const starts[] = {"auto", "click", "script"};
    const QString startText = startMode >= 0 && startMode <= 2 ? QLatin1String(starts[startMode]) : QString();
    return repetition + QLatin1Char(':') + startText + QLatin1Char(':') + QString::number(clickPause);
}

// ---------------------------------------------------------------- opening the movie

QMovie *AnimGifItem::openLimitedMovie(const QString &file)
{
    // The header tells the size before a frame is decoded: a GIF that would
    // decode to more pixels than a shown picture may have is not opened.
    const QSize size = file.isEmpty() ? QSize() : vq::imageFileSize(file);
    // The product is taken in 64 bits because two int sides can overflow: 70000 x 70000 is 4.9
    // billion. Without a known size both sides fail the test.
    const bool sane = size.width() > 0 && size.height() > 0
                      && qint64(size.width()) * size.height() <= maxPicturePixels();
    // A refused file still gives a QMovie object, just one without a file name, so callers test
    // isValid() and never null.
    auto *movie = new QMovie;
    if (sane)
        movie->setFileName(file);
    return movie;
}

QString AnimGifItem::gifFolder(bool home, const QString &path, const QString &createdBy)
{
    QString relative = path;
    normalizeSeparators(relative);
    const bool fromHome = NetUtils::isItemFileInHome(home, relative, createdBy);
    return titlecontext::docFolderPath(fromHome);
}

// Tries the places in order: resource, the folder the row points to, the home copy, then a request
// through netUtils. Each new attempt deletes the movie of the one before, so exactly one is handed
// to the caller.
QMovie *AnimGifItem::loadMovie(int itemId, bool home, const QString &path, const QString &createdBy,
                               bool &pending)
{
    pending = false;
    if (path.startsWith(QLatin1String(":/")))
        return new QMovie(path);
    QString relative = path;
    normalizeSeparators(relative);
    const bool homeFolder =
        home ? NetUtils::isHomeRowFileInHome(relative) : MainWindow::homeModeFor(createdBy) == 1;
    QString file = resolveInside(titlecontext::docFolderPath(homeFolder), relative);
    QMovie *movie = openLimitedMovie(file);
    // A file that exists but was refused or cannot be read ends the search here: fetching it again
    // would not help. A row with home set is never requested either.
    if (movie->isValid() || home || (!file.isEmpty() && QFile::exists(file)))
        return movie;
    // A negative home mode leaves the folder open, so the home copy gets its own try after the
    // title folder failed.
    if (MainWindow::homeModeFor(createdBy) < 0) {
        file = resolveInside(titlecontext::docFolderPath(true), relative);
        delete movie;
        movie = openLimitedMovie(file);
        if (movie->isValid() || (!file.isEmpty() && QFile::exists(file)))
            return movie;
    }
    if (createdBy != NetUtils::openTitleAuthor() || !MainWindow::exists()
        || !windowstate::netUtils())
        return movie;
    const QList<int> waiting{itemId};
    // A result of 0 or more names the folder that now holds the file (0 the title folder,
    // otherwise the home copy) and -1 means it is still on its way. With any other negative value
    // the invalid movie is returned and pending stays false.
    const int where = windowstate::netUtils()->ensureFileAvailable(relative, createdBy, &waiting);
    if (where >= 0) {
        delete movie;
        movie = openLimitedMovie(resolveInside(titlecontext::docFolderPath(where != 0), relative));
    } else if (where == -1) {
        pending = true;
    }
    return movie;
}

// ---------------------------------------------------------------- item

AnimGifItem::AnimGifItem(QGraphicsView *view_, const FileItem &row)
    : GraphicsFileProxyImageItem(view_, row, true)
{
    QString relative = src;
    normalizeSeparators(relative);
    // Nothing is downloaded here: the post-processing asks for the file.
    setUpPlayer(openLimitedMovie(resolveInside(gifFolder(home, src, createdBy), relative)));
    if (player->isValid())
        connectMovie();
    startOrHold();
    setSize(width, height);
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
}

// The movie is connected without a validity test, and the item deletes it in its destructor, so
// the caller must not keep or delete it.
AnimGifItem::AnimGifItem(QGraphicsView *view_, const FileItem &row, QMovie *movie_)
    : GraphicsFileProxyImageItem(view_, row, true)
{
    setUpPlayer(movie_);
    player->setPaused(true);
    connectMovie();
    startOrHold();
    setSize(width, height);
}

AnimGifItem::~AnimGifItem()
{
    delete player;
}

void AnimGifItem::setUpPlayer(QMovie *newMovie)
{
    player = newMovie;
    int mode = 0;
    int count = 0;
    int startAt = 0;
    int pausing = 0;
    // The zeros above are the presets parseGifSettings relies on: a text without a start word
    // gives automatic start.
    parseGifSettings(zoom, mode, count, startAt, pausing);
    repeat = mode;
    runs = count;
    start = startAt;
    clickPausing = pausing;
    runsDone = 0;
    showsMovie = true;
    followMovie();
    setMinimumSize(0, 0);
    setPos(left, top);
}

void AnimGifItem::connectMovie()
{
    // Unique connections: refresh connects again, and the run counting
    // needs one call per frame change.
    if (repeat != 1)
        connect(player, &QMovie::frameChanged, this, &AnimGifItem::slot_checkGifReachedEnd,
                Qt::UniqueConnection);
    // A loopCount of -1 means the file itself loops forever, in which case finished is not
    // emitted.
    if (player->loopCount() != -1)
        connect(player, &QMovie::finished, this, &AnimGifItem::slot_handleFinished, Qt::UniqueConnection);
}

void AnimGifItem::replaceMovie(QMovie *newMovie)
{
    // Deleting the old movie also drops its connections, so followMovie and connectMovie must run
    // again for the new one. The new movie must be another object than the current one.
    delete player;
    player = newMovie;
    followMovie();
    if (player->isValid())
        connectMovie();
    startOrHold();
    setSize(width, height);
}

void AnimGifItem::followMovie()
{
    // These connections are not unique, and a lambda cannot be, so this may run only once per
    // movie: from setUpPlayer and replaceMovie, not from refresh.
    connect(player, &QMovie::updated, this, &AnimGifItem::frameChanged);
    // A smaller frame leaves the rest of the item to be drawn again.
    connect(player, &QMovie::resized, this, [this]() { update(); });
    if (player->state() != QMovie::Running)
        update();
}

QRect AnimGifItem::frameRect() const
{
    return style()->itemPixmapRect(QRect(QPoint(0, 0), size().toSize()), Qt::AlignLeft | Qt::AlignVCenter,
                                   player->currentPixmap());
}

void AnimGifItem::frameChanged(const QRect &changed)
{
    if (!player->isValid())
        return;
    // The changed part is in frame coordinates and has to be moved to where the frame lies. With a
    // 60 x 40 frame in a 100 x 80 item the frame starts at (0, 20), so a change at (10, 5) of 20 x
    // 8 repaints (10, 25) with that size.
    QRect part = frameRect().translated(changed.topLeft());
    part.setWidth(qMin(part.width(), changed.width()));
    part.setHeight(qMin(part.height(), changed.height()));
    update(part);
}

void AnimGifItem::paintPicture(QPainter *painter, const QRect &area)
{
    const QPixmap frame = player->currentPixmap();
    if (frame.isNull())
        return;
    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    style()->drawItemPixmap(painter, QRect(QPoint(0, 0), size().toSize()), Qt::AlignLeft | Qt::AlignVCenter, frame);
    painter->restore();
}

void AnimGifItem::startOrHold()
{
    // setPaused does nothing on a movie that is not running, so start() comes first; it also loads
    // the first frame, which gives a held GIF something to show. On a paused movie start() merely
    // resumes, so the frame position is kept.
    player->start();
    player->setPaused(true);
    if (start == 0)
        player->setPaused(false);
}

void AnimGifItem::showEvent(QShowEvent *event)
{
    GraphicsFileProxyImageItem::showEvent(event);
    if (!player->isValid())
        return;
    // An automatic GIF that had paused on its last frame plays again when the item is shown; the
    // other start modes stay held.
    startOrHold();
    setSize(width, height);
    setPos(left, top);
}

void AnimGifItem::refresh()
{
    // Needed when repeat has changed from endless since the last call, as the counting was not
    // connected then.
    connectMovie();
    startOrHold();
    setSize(width, height);
}

void AnimGifItem::setSize(int w, int h)
{
    player->setScaledSize(QSize(w, h));
    resize(player->scaledSize());
    update();
    setTransformOriginPoint(QPointF(left + w / 2, top + h / 2));
    if (player->state() != QMovie::Running) {
        // Jumping away and back draws the shown frame at the new size.
        const int frame = player->currentFrameNumber();
        // The new scaled size applies only to frames read from now on, and jumpToFrame does
        // nothing for the frame already shown, hence the step away first.
        player->jumpToNextFrame();
        player->jumpToFrame(frame);
    }
}

void AnimGifItem::postprocess()
{
    bool pending = false;
    // Only the request for a missing file and the pending answer matter here; the opened movie is
    // thrown away and player stays as it is.
    delete loadMovie(id, home, src, createdBy, pending);
    if (!pending)
        updateRacks();
}

void AnimGifItem::addImageMenuEntries()
{
    if (propEntryAdded || !menu)
        return;
    // The flag keeps repeated calls from adding the entry again.
    propEntryAdded = true;
    menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

// ---------------------------------------------------------------- playback

void AnimGifItem::slot_checkGifReachedEnd()
{
    // The repeat test is needed although connectMovie skips endless movies: a connection made
    // earlier stays when repeat is set to 1. Frame numbers start at 0, so the last of 10 frames is
    // 9.
    if (repeat == 1 || player->currentFrameNumber() + 1 != player->frameCount())
        return;
    // With runs = 3 the first two ends raise runsDone to 1 and 2, and the third pauses on the last
    // frame and clears the counter for the next playing. With runs 0 or 1 the first end already
    // pauses.
    if (runsDone < runs - 1) {
        ++runsDone;
    } else {
        player->setPaused(true);
        runsDone = 0;
    }
}

void AnimGifItem::slot_handleFinished()
{
    // The item, not the file's loop count, decides when the playing ends.
    player->start();
}

void AnimGifItem::slot_startPlaying()
{
    player->start();
    player->setPaused(false);
}

void AnimGifItem::slot_pause()
{
    player->setPaused(true);
}

void AnimGifItem::slot_stop()
{
    // Pausing on frame 0, rather than stopping the movie, lets a later click or setPaused(false)
    // resume it.
    player->jumpToFrame(0);
    player->setPaused(true);
}

void AnimGifItem::setRepeat(int mode, int count)
{
    repeat = mode;
    runsDone = 0;
    // Only mode 2 has a count; 0 makes mode 0 pause at its first end.
    runs = mode == 2 ? count : 0;
    // A movie that played endlessly had no run counting yet.
    if (player && player->isValid())
        connectMovie();
}

void AnimGifItem::restart()
{
    // Goes back to the first frame with a fresh run count, but plays on only in automatic mode;
    // otherwise the GIF waits there for a click or slot_startPlaying.
    player->setPaused(true);
    player->jumpToFrame(0);
    runsDone = 0;
    if (start == 0)
        player->setPaused(false);
}

// ---------------------------------------------------------------- mouse

void AnimGifItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The label gets no press: the movie is not a control.
    notePressSelection();
    itemMousePress(event);
}

void AnimGifItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // A locked movie is not dragged; the move goes on as past any picture.
    if (locked || fixed) {
        event->ignore();
        return;
    }
    GraphicsProxyWidgetFileItem::mouseMoveEvent(event);
}

void AnimGifItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    itemMouseRelease(event);
    if (isDeactivated())
        return;
    const int frame = player->currentFrameNumber();
    // In click mode a release starts the GIF only at its first or last frame, where it waits
    // before and after playing. The return matters: with clickPausing on, the toggle below would
    // pause it again at once.
    if (start == 1 && (frame == 0 || frame + 1 == player->frameCount())) {
        player->setPaused(false);
        return;
    }
    if (clickPausing == 1)
        player->setPaused(player->state() != QMovie::Paused);
}

// ---------------------------------------------------------------- properties

void AnimGifItem::editProp()
{
    bool pending = false;
    // The movie is opened only to learn whether the file is still being fetched, and is deleted at
    // once.
    delete loadMovie(id, home, src, createdBy, pending);
    if (pending) {
        prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                            tr("Gif ještě není stažen. Zkuste to později."));
        return;
    }
    // The dialog works on the stored row, not on the item's fields; an id below 1 means there is
    // no such row.
    FileItem row = VarnelFile::getItem(id);
    if (row.id < 1)
        return;
    editGifProp(row, this);
}

void AnimGifItem::editGifProp(FileItem &row, AnimGifItem *item)
{
    ItemProp prop(row.id, QStringLiteral("images"), &prompts::imageFileDialogPath(),
                  tr("Obrázky (*.gif *.GIF)"));
    fillPlaceFields(&prop, row);
    prop.setSrcVisible(true);
    QString relative = row.src;
    normalizeSeparators(relative);
    const QString folder = gifFolder(row.home, row.src, row.createdBy);
    const QString file = resolveInside(folder, relative);
    // When the path is not accepted inside the folder, the file dialog starts in its "images"
    // folder instead.
    prop.setSrc(QFileInfo(relative).fileName(), 0,
                file.isEmpty() ? folder + QStringLiteral("images") : QFileInfo(file).absolutePath());
    prop.setAspectSize(QSize(row.width, row.height), true);
    prop.enableHeight();
    prop.setGifVisible(true);
    prop.setSnap(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    int mode = 0;
    int count = 0;
    int startAt = 0;
    int pausing = 0;
    parseGifSettings(row.zoom, mode, count, startAt, pausing);
    prop.setRepeat(mode, count);
    prop.setGifStart(startAt);
    prop.setGifOnClick(pausing);

    const int result = item ? item->execDialog(&prop) : prompts::runDialog(&prop);
    if (result != QDialog::Accepted)
        return;
    readPlaceFields(&prop, row);
    row.keepAspectRatio = prop.keepAspectRatio();
    // A new source is stored at once through setItemSrc, apart from the other properties. The
    // chosen file lies in the copy being edited, so home follows the current home mode and not the
    // row's old value.
    if (prop.isSrcChanged() && openTitle) {
        row.home = titlecontext::homeMode != 0;
        row.src = QStringLiteral("images/") + prop.src();
        openTitle->setItemSrc(row.id, row.home, row.src);
        // Without an item only the row and its stored data change; an open item also needs its own
        // home and src updated and the new movie.
        if (item) {
            item->home = row.home;
            item->src = row.src;
            QString path = row.src;
            normalizeSeparators(path);
            item->replaceMovie(
                openLimitedMovie(resolveInside(gifFolder(row.home, row.src, row.createdBy), path)));
        }
    }
    row.zoom = gifSettingsText(prop.repeatMode(), prop.repetitions(), prop.gifStart(), prop.gifOnClick());
    saveSnapFields(row, &prop, item);
    applyRow(row, item, true);
}

} // namespace vq

#include "moc_AnimGifItem.cpp"
