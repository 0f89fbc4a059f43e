// The object manager's pages of 20 rows: previews, type and duration icons,
// deferred thumbnails, the row widgets by owner, the pager and the column
// widths that follow the dialog.
#include "lists/ShowMediaList.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/WebItem.h"
#include "lists/LevelOffWidest.h"
#include "lists/PixmapLabel.h"
#include "lists/ShowExcListNameLabel.h"
#include "lists/ShowMediaListChBox.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListForm.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "lists/ShowMediaListTVH.h"
#include "net/NetUtils.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "util/FileFacts.h"
#include "util/FileNames.h"
#include "util/ImageFunctions.h"
#include "util/PathConfinement.h"
#include "util/TextFunctions.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimerEvent>

namespace vq {

namespace {

// The two arrays run in parallel: column 7 has a base width of 100 and column 9 one of 74.
// fitColumns walks them with a fixed count of 5 and looks for column 3, the preview, by its
// number.
constexpr int mediaListFlexibleColumns[] = {3, 4, 5, 7, 9};
constexpr int mediaListFlexibleBases[] = {10, 10, 10, 100, 74};

} // namespace

QString ShowMediaList::mediaFilePath(bool home, const QString &source, const QString &author, bool webFile)
{
    QString relative = source;
    normalizeSeparators(relative);
    // The folder check works on a copy, so relative keeps the normalized source whatever the check
    // does to its argument.
    QString probe = relative;
    const bool inHome = webFile ? NetUtils::isItemWebFileInHome(home, probe, author)
                                : NetUtils::isItemFileInHome(home, probe, author);
    // A source that leaves the title folder names nothing of the title.
    return resolveInside(titlecontext::docFolderPath(inHome), relative);
}

// Goes from the page's order number to its id, then to the player items on that page, to the HTML
// of each and to the video named inside it. The first player that passes each step wins; an empty
// string means none did.
QString ShowMediaList::playerVideoOfPage(int ord)
{
    if (!openTitle)
        return QString();
    const int pageId = openTitle->pageIdByOrd(ord);
    if (pageId < 0 || !openTitle->cachedPage(pageId))
        return QString();
    const QList<FileItem> players = VarnelFile::readItems(-1, pageId, QStringLiteral("web"), QString(),
                                                          QStringLiteral("%JarisFLVPlayer.html"));
    for (const FileItem &player : players) {
        const QString path = mediaFilePath(player.home, player.src, player.createdBy, true);
        // The pattern in the query lets other text precede the name, so the exact file name is
        // compared here. An empty path means the source did not resolve inside its folder.
        if (path.isEmpty() || QFileInfo(path).fileName() != QLatin1String("JarisFLVPlayer.html"))
            continue;
        bool ok = false;
        // Read no further than a title text may be long.
        const QByteArray page = WebItem::readPage(path, &ok);
        if (!ok)
            continue;
        const QString video = WebItem::flashVarSource(page);
        if (video.isEmpty())
            continue;
        // The video is named relative to the player's folder, which lies in
        // the title; a name that leaves that folder plays nothing of it.
        QString relative = video;
        normalizeSeparators(relative);
        const QString inFolder = resolveInside(QFileInfo(path).path(), relative);
        if (!inFolder.isEmpty())
            return inFolder;
    }
    return QString();
}

QPixmap ShowMediaList::rowIcon(const QString &resource) const
{
    const QPixmap picture(resource);
    if (picture.isNull())
        return picture;
    // With a target width of 1 and expanding mode the height decides: at an iconHeight of 10, a 40
    // by 20 picture becomes 20 by 10.
    return picture.scaled(1, iconHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QString ShowMediaList::durationText(int milliseconds)
{
    if (milliseconds < 0)
        return QString();
    // Half a second is added so that the divisions below round to the nearest second. Widening to
    // 64 bits first keeps a value near the int limit from overflowing.
    const qint64 t = qint64(milliseconds) + 500;
    const qint64 hours = t / 3600000;
    // For 3725400 ms, t is 3725900, which gives 1 hour, 62 - 60 = 2 minutes and 3725 - 3720 = 5
    // seconds, shown as 1:02:05. Below an hour the minutes are not padded, so 65400 ms reads 1:05.
    const qint64 minutes = t / 60000 - 60 * hours;
    const qint64 seconds = t / 1000 - 60 * (t / 60000);
    QString text = QString::number(minutes) + (seconds < 10 ? QStringLiteral(":0") : QStringLiteral(":"))
        + QString::number(seconds);
    if (hours > 0)
        text = QString::number(hours) + (minutes < 10 ? QStringLiteral(":0") : QStringLiteral(":")) + text;
    return text;
}

QPixmap ShowMediaList::durationIcon(const QPixmap &icon, const QString &path)
{
    QString key = path;
    // Both spellings of a path then share one cache entry.
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // In the cache -2 stands for "not asked yet" and -1 for "no known duration". Failures are
    // stored too, so a file without a duration is not measured again for each page shown.
    int d = durationCache.value(key, -2);
    if (d == -2) {
        d = key.isEmpty() ? -1 : mediaDurationMs(key);
        // A stored -2 would look like a missing entry and cause the file to be measured at each
        // call.
        if (d == -2)
            d = -1;
        durationCache.insert(key, d);
    }
    if (d < 0)
        return icon;
    const QString text = durationText(d);
    // A painter on the placeholder is opened just to read the default font, and is ended before
    // the real drawing starts.
    QPainter probe(placeholder);
    QFont font = probe.font();
    probe.end();
    // A font whose size was set in pixels reports a point size of -1, so it has to be enlarged in
    // pixels.
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + 4);
    else
        font.setPixelSize(font.pixelSize() + 4);
    const QFontMetrics metrics(font);
    const QRect box(0, 0, 9998, qMax(1, icon.height() - 1));
    const QRect textRect = metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    // The space left above the centred text is reused as the gap beside the icon: a 15-pixel text
    // in a 21-pixel box gives 3. Text taller than the box would give a negative top, hence the
    // lower limit. An icon 30 wide with text 40 wide then needs 30 + 3 + 40 + 3 = 76 pixels.
    const int gap = qMax(0, textRect.top());
    QPixmap result(icon.width() + gap + textRect.width() + 3, qMax(1, icon.height()));
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, icon);
    painter.setFont(font);
    painter.drawText(QRect(icon.width() + gap, 0, textRect.width() + 3, box.height()),
                     Qt::AlignLeft | Qt::AlignBottom, text);
    return result;
}

// Fills the slots from the current page of model->shownRows. Icons are placed at once, while
// thumbnails are merely queued and arrive later through the timer, which may widen the preview
// column again.
void ShowMediaList::showPage()
{
    widestPreview = 0;
    anchorSlot = -1;
    const QList<int> &listed = model->shownRows;
    if (listed.isEmpty()) {
        showNoRows();
        return;
    }
    nextButton->setEnabled(true);
    // With 45 listed rows and 20 slots the last page is 2, so a pageIndex of 7 left from a longer
    // list becomes 2.
    pageIndex = qBound(0, pageIndex, (listed.size() - 1) / slotCount);
    // The model adds first to each table row, so it must be set before refreshRows makes the view
    // read the cells again.
    model->first = slotCount * pageIndex;
    const int n = qMin(slotCount, listed.size() - model->first);
    for (int s = n; s < slotCount; ++s) {
        // Clearing the slot also cancels a thumbnail still queued for it from an earlier page.
        slotRow[s] = -1;
        table->setRowHidden(s, true);
    }
    for (int s = 0; s < n; ++s) {
        const int r = listed.at(model->first + s);
        checkBoxes[s]->setChecked(rows[r]->visible);
        widestPreview = qMax(widestPreview, fillPreviewCell(r, s));
        table->setRowHidden(s, false);
    }
    updatePager();
    model->refreshRows();
    fillVisibleRowWidgets();
    // Counts one pixel beyond the picture, as doOneRowPrev3 does for thumbnails; 0 still means
    // that no icon was placed.
    if (widestPreview != 0)
        ++widestPreview;
    if (!table->columnsExplicitlyResized)
        fitColumns();
}

// Returns the width of the icon placed, or 0 when the cell holds the placeholder, so a queued
// thumbnail does not count towards the column width until it is loaded.
int ShowMediaList::fillPreviewCell(int r, int s)
{
    auto *label = new QLabel;
    const ShowMediaListData *row = rows[r];
    int height = touch ? 38 : 22;
    int width = 0;
    const QString picture = row->previewFile(mode);
    if (!picture.isEmpty()) {
        // Storing the row index queues the slot for loadNextThumbnail.
        slotRow[s] = r;
        label->setPixmap(*placeholder);
        // A timer of interval 0 fires whenever the event loop is free, so the page appears first
        // and the thumbnails follow one by one. One timer serves all slots.
        if (!previewTimer)
            previewTimer = startTimer(0);
        // Room for a thumbnail 64 pixels high plus one, reserved now so that the row keeps its
        // height when the picture arrives.
        height = 65;
    } else {
        slotRow[s] = -1;
        const QHash<QString, QPixmap> &icons = rowIcons();
        const auto icon = [&](const char *key) { return icons.value(QLatin1String(key)); };
        QPixmap shown;
        const QString &type = row->type;
        if (type == itemkind::audio) {
            shown = durationIcon(icon("audio"), mediaFilePath(row->home, row->src, row->createdBy, false));
        } else if (type == itemkind::video || type == itemkind::video2) {
            shown = durationIcon(icon("video"), mediaFilePath(row->home, row->src, row->createdBy, false));
        } else if (type == itemkind::jump) {
            // Here src holds a page's order number rather than a file, so the duration has to come
            // from the video played on that page. Without a number or a video the plain icon is
            // shown.
            if (row->jumpKind == 'V') {
                bool ok = false;
                const int ord = row->src.toInt(&ok, 10);
                const QString video = ok ? playerVideoOfPage(ord) : QString();
                shown = video.isEmpty() ? icon("video") : durationIcon(icon("video"), video);
            } else if (row->jumpKind == 'F') {
                shown = icon(":/general/resources/images/anim.png");
            } else {
                shown = icon(":/general/resources/images/jump.png");
            }
        } else if (type == itemkind::flash) {
            shown = icon(":/general/resources/images/anim.png");
        } else if (type == itemkind::link || type == itemkind::web) {
            shown = icon(":/general/resources/images/weblink_gray.png");
        } else if (type == itemkind::line) {
            shown = icon(":/graphicstoolbox/resources/images/line.png");
        } else if (type == itemkind::point) {
            shown = icon(":/graphicstoolbox/resources/images/point.png");
        } else if (type == itemkind::rect) {
            shown = icon(":/graphicstoolbox/resources/images/rect.png");
        } else if (type == itemkind::poly || type == itemkind::polyline) {
            shown = icon(":/graphicstoolbox/resources/images/poly.png");
        } else if (type == itemkind::arc || type == itemkind::ellipse) {
            shown = icon(":/graphicstoolbox/resources/images/ellipse.png");
        } else if (type == itemkind::game) {
            // The compared name is 16 characters long, so the test matches it in whatever folder
            // the source lies.
            shown = row->src.right(16) == QLatin1String("game1_config.xml")
                ? icon(":/games/game1/resources/images/game1/worm_head.png")
                : icon(":/general/resources/images/game.png");
        }
        if (shown.isNull()) {
            label->setPixmap(*placeholder);
        } else {
            label->setPixmap(shown);
            height = shown.height() + 1;
            width = shown.width();
        }
    }
    table->setRowHeight(s, height);
    // The view takes ownership of the label and deletes the widget that was in the cell before.
    table->setIndexWidget(model->index(s, 3), label);
    // An odd height gives its spare pixel to the top margin, so the text is centred in an even
    // space: 65 leaves 64, while 22 needs no margin.
    const int top = height % 2 ? 1 : 0;
    for (QLabel *cell : {static_cast<QLabel *>(nameLabels[s]), static_cast<QLabel *>(chapterLabels[s])}) {
        if (!cell)
            continue;
        const QMargins m = cell->contentsMargins();
        cell->setContentsMargins(m.left(), top, m.right(), m.bottom());
    }
    return width;
}

// Two owners are checked: buttons 0 and 14 depend on who created the place, buttons 11 and 15 on
// who created the listed item. An empty creator leaves the button open to every login. Buttons 11
// and 14 also depend on the item's type.
void ShowMediaList::fillRowWidgets(int s, int r)
{
    const ShowMediaListData *row = rows[r];
    const QString login = sessionuser::login();
    const bool placeOk = row->placeCreatedBy.isEmpty() || row->placeCreatedBy == login;
    const bool listedOk = row->createdBy.isEmpty() || row->createdBy == login;
    const QString &type = row->type;
    rowButtons[s][0]->setEnabled(placeOk);
    if (nameLabels[s])
        nameLabels[s]->setText(row->displayName());
    if (chapterLabels[s])
        model->showRowChapter(chapterLabels[s], s);
    rowButtons[s][10]->setText(isPicker() ? tr("Vybrat")
                                          : type == itemkind::audio ? tr("Přehrát") : tr("Zobrazit"));
    static const QStringList editable = {QStringLiteral("text"), QStringLiteral("note"), QStringLiteral("image"),
                                         QStringLiteral("link"), QStringLiteral("script"), QStringLiteral("game")};
    rowButtons[s][11]->setEnabled(listedOk && editable.contains(type));
    rowButtons[s][14]->setEnabled(placeOk && (type == itemkind::text || type == itemkind::note));
    rowButtons[s][15]->setEnabled(listedOk);
}

void ShowMediaList::fillVisibleRowWidgets()
{
    // In text mode the table rows are hits, so slots do not correspond to entries of shownRows.
    if (textMode())
        return;
    const QList<int> &listed = model->shownRows;
    const int n = qMin(slotCount, listed.size() - model->first);
    for (int s = n - 1; s >= 0; --s)
        fillRowWidgets(s, listed.at(model->first + s));
}

void ShowMediaList::refreshRows()
{
    model->refreshRows();
    fillVisibleRowWidgets();
}

void ShowMediaList::updatePager()
{
    table->scrollToTop();
    const int count = model->shownRows.size();
    ui->pgLL->setEnabled(pageIndex != 0);
    ui->pgL->setEnabled(pageIndex != 0);
    // For 45 rows on page 2, end is 60, so both forward buttons go off; it is then cut to 45 and
    // the label shows 41-45.
    int end = slotCount * (pageIndex + 1);
    ui->pgR->setEnabled(end < count);
    ui->pgRR->setEnabled(end < count);
    end = qMin(end, count);
    // Without this exit an empty list would be labelled 1-0.
    if (count == 0) {
        ui->pgLabel->clear();
        return;
    }
    ui->pgLabel->setText(tr("Zobrazeno ") + QStringLiteral("%1-%2").arg(slotCount * pageIndex + 1).arg(end)
                         + (czechZeBeforeNumber(count) ? tr(" ze ") : tr(" z ")) + QString::number(count));
}

void ShowMediaList::showNoRows()
{
    anchorSlot = -1;
    // Set before updatePager, which reads it to switch off the backward buttons.
    pageIndex = 0;
    widestPreview = 0;
    for (int s = slotCount - 1; s >= 0; --s) {
        slotRow[s] = -1;
        table->setRowHidden(s, true);
    }
    updatePager();
    nextButton->setEnabled(false);
    if (!table->columnsExplicitlyResized)
        fitColumns();
    slot_enabButReplace();
}

// Divides the table's width among the visible flexible columns, each getting its base width plus a
// share. What is shared out is the width left after the scroll bar, the other visible columns and
// the bases. When the wishes do not fit, the preview column is served first, and the header is
// brought into line at the end.
void ShowMediaList::fitColumns()
{
    if (touch) {
        // The touch columns are measured only while some row is visible; otherwise there are no
        // contents to fit and they keep their widths.
        bool anyRow = false;
        for (int r = 0; r < model->rowCount() && !anyRow; ++r)
            anyRow = !table->isRowHidden(r);
        if (anyRow)
            for (int c = 10; c <= 14; ++c)
                if (!table->isColumnHidden(c))
                    table->resizeColumnToContents(c);
    }
    QVector<int> columns;
    QVector<int> bases;
    // Position of the preview column among the visible flexible ones, or -1 while it is hidden; it
    // is not a table column number.
    int e = -1;
    for (int i = 0; i < 5; ++i) {
        if (table->isColumnHidden(mediaListFlexibleColumns[i]))
            continue;
        if (mediaListFlexibleColumns[i] == 3)
            e = columns.size();
        columns << mediaListFlexibleColumns[i];
        bases << mediaListFlexibleBases[i];
    }
    const int k = columns.size();
    if (k == 0) {
        if (touch)
            slot_tableView_columnExplicitlyResized();
        return;
    }
    int available = table->contentsRect().width();
    // A nonzero maximum means there is something to scroll, so the bar's width has to be taken
    // off.
    if (table->verticalScrollBar()->maximum() != 0)
        available -= table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < columnCount; ++c)
        if (!columns.contains(c) && !table->isColumnHidden(c))
            available -= table->columnWidth(c);
    QVector<int> wishes(k, 0);
    int totalWish = 0;
    for (int i = k - 1; i >= 0; --i) {
        table->resizeColumnToContents(columns.at(i));
        // A wish is what the contents need beyond the base: 130 against a base of 100 gives 30,
        // and 80 gives 0.
        wishes[i] = qMax(0, table->columnWidth(columns.at(i)) - bases.at(i));
        totalWish += wishes.at(i);
        available -= bases.at(i);
    }
    QVector<int> shares(k, 0);
    // Expects an excess of 0 or less and hands the spare room out equally, the remainder going to
    // the last column. Wishes of 10, 20 and 30 with 11 spare become 13, 23 and 35.
    const auto even = [&](int excess) {
        const int spare = -excess;
        for (int i = 0; i < k; ++i)
            shares[i] = wishes.at(i) + spare / k;
        shares[k - 1] += spare % k;
    };
    // No room is left beyond the bases, so the columns fall back to exactly those.
    if (available < 1) {
        shares.fill(0);
    } else if (k == 1) {
        shares[0] = available;
    } else if (e < 0) {
        const int excess = totalWish - available;
        if (excess <= 0) {
            even(excess);
        } else {
            shares = wishes;
            levelOffWidest(shares, k - 1, excess);
        }
    } else {
        // The 10 is the base width of column 3 in mediaListFlexibleBases and must change with it.
        // A widest preview of 129 therefore wants a share of 119.
        int want = widestPreview - 10;
        int excess = totalWish - available;
        // The picture alone would use up the room, so it gets all of it and the others stay at
        // their bases.
        if (want >= available) {
            shares.fill(0);
            shares[e] = available;
        } else if (excess <= 0) {
            even(excess);
        } else if (want < 1) {
            shares = wishes;
            levelOffWidest(shares, k - 1, excess);
        } else {
            shares = wishes;
            // With 100 available, a preview wish of 20, other wishes of 50 and 60 and a want of
            // 40, the excess grows from 30 to 50. Taking 50 off the other 110 leaves 60, and the
            // preview's 40 makes 100 again.
            excess += want - shares.at(e);
            // Set to 0 while the others are levelled, so that the preview is not among the wide
            // columns to be cut; its width is added back below.
            shares[e] = 0;
            if (excess < 0) {
                // Room left over once the picture has what it wants goes to the preview column as
                // well.
                want += -excess;
            } else if (excess > 0) {
                levelOffWidest(shares, k - 1, excess);
            }
            shares[e] += want;
        }
    }
    for (int i = 0; i < k; ++i)
        table->setColumnWidth(columns.at(i), bases.at(i) + shares.at(i));
    slot_tableView_columnExplicitlyResized();
}

// Copies the table's hidden columns and widths to the header, where table column n owns the title
// cell 2n + 1 and the grip 2n + 2. The title is one pixel narrower to make room for the grip:
// column 4 at width 80 gives header column 9 a width of 79.
void ShowMediaList::slot_tableView_columnExplicitlyResized()
{
    for (int n = columnCount - 1; n >= 0; --n) {
        const bool hidden = table->isColumnHidden(n);
        header->setColumnHidden(2 * n + 1, hidden);
        header->setColumnHidden(2 * n + 2, hidden);
        if (!hidden)
            header->setColumnWidth(2 * n + 1, table->columnWidth(n) - 1);
    }
}

void ShowMediaList::slot_vsbRangeChanged(int, int)
{
    // A new range can make the scroll bar appear or vanish, which changes the width that
    // fitColumns has to share out.
    if (!table->columnsExplicitlyResized && shown)
        fitColumns();
}

void ShowMediaList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (firstResize) {
        // Cleared before the resize below, which can bring control back into this handler.
        firstResize = false;
        // A window of its own is fitted as it is shown, when its place is
        // known too.
        if (!isWindow()) {
            const QRect available = QApplication::desktop()->availableGeometry(this);
            // The height taken by the window frame, which resize does not count: with 1040
            // available and 30 of frame, the dialog is set to 1010.
            const int frameExtra = frameGeometry().height() - height();
            if (frameGeometry().height() != available.height() && available.height() - frameExtra > 0)
                resize(width(), available.height() - frameExtra);
        }
    }
    if (!shown)
        return;
    // A new width discards the widths the user dragged and fits the columns again, whereas a
    // change of height alone keeps them.
    if (event->size().width() != event->oldSize().width())
        table->columnsExplicitlyResized = false;
    else if (table->columnsExplicitlyResized)
        return;
    fitColumns();
}

// A negative column means that no drag is under way, and dragColumn then does nothing.
void ShowMediaList::beginColumnDrag(int column)
{
    dragColumnIndex = column;
    dragStartWidth = column >= 0 ? table->columnWidth(column) : 0;
}

void ShowMediaList::dragColumn(int dx)
{
    if (dragColumnIndex < 0)
        return;
    // dx counts from the start of the drag, not from the last move: from 100, a dx of -30 gives
    // 70, and a later dx of -10 gives 90. The minimum therefore does not shift the column against
    // the pointer when it moves back.
    const int w = qMax(ShowMediaListTV::minimumColumnWidth, dragStartWidth + dx);
    if (w == table->columnWidth(dragColumnIndex))
        return;
    // From here on new pages, thumbnails and scroll bar changes leave the widths alone, until the
    // dialog's width changes.
    table->columnsExplicitlyResized = true;
    table->setColumnWidth(dragColumnIndex, w);
    header->setColumnWidth(2 * dragColumnIndex + 1, w - 1);
}

void ShowMediaList::focusTable()
{
    table->setFocus(Qt::OtherFocusReason);
}

// --- deferred thumbnails and the blinking of text marks

void ShowMediaList::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == previewTimer) {
        loadNextThumbnail();
        return;
    }
    if (event->timerId() == markTimer) {
        blinkTextMarks();
        return;
    }
    QDialog::timerEvent(event);
}

// Handles one queued slot per timer event, so the dialog can react between pictures. Slots whose
// row is hidden or no longer exists are dropped on the way, without using up an event.
void ShowMediaList::loadNextThumbnail()
{
    for (int s = 0; s < slotCount; ++s) {
        const int r = slotRow[s];
        if (r < 0)
            continue;
        // Taken off the queue before loading, so a picture that fails is not tried again at each
        // tick.
        slotRow[s] = -1;
        if (r < rowTotal && rows[r]->placeHideCount == 0 && rows[r]->mediaHideCount == 0) {
            doOneRowPrev3(r, s);
            return;
        }
    }
    killTimer(previewTimer);
    // fillPreviewCell starts a new timer only when this is 0.
    previewTimer = 0;
}

void ShowMediaList::doOneRowPrev3(int r, int s)
{
    if (r < 0 || r >= rowTotal || s < 0 || s >= slotCount)
        return;
    const ShowMediaListData *row = rows[r];
    bool pending = false;
    signed char variant = 0;
    // An image comes back ready, or null with pending telling whether it is still to come; a
    // checkerboard fills the cell for a pending one.
    const QImage image = GraphicsFileProxyImageItem::imageById(1, 64, 1, row->mediaId, row->home, row->previewFile(mode),
                                                               row->highresImg, row->createdBy, pending, variant);
    QPixmap picture;
    if (!image.isNull())
        picture = QPixmap::fromImage(image).scaled(1, 64, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    else if (pending)
        picture = checkerboardPixmap(128, 64);
    if (picture.isNull()) {
        // With no picture to expect, the placeholder is removed and the cell stays empty.
        table->setIndexWidget(model->index(s, 3), nullptr);
        return;
    }
    auto *label = new PixmapLabel(this, s);
    label->setPixmap(picture);
    label->setAutoFillBackground(true);
    label->setMaximumSize(picture.size());
    label->adjustSize();
    table->setIndexWidget(model->index(s, 3), label);
    // Columns are fitted again only when a picture is wider than those before it: after widths of
    // 80, 60 and 100, the second one changes nothing.
    if (picture.width() + 1 > widestPreview) {
        widestPreview = picture.width() + 1;
        if (!table->columnsExplicitlyResized)
            fitColumns();
    }
}

} // namespace vq
