/*
 * Shows an SVG drawing in a web view and maps it onto the row's rectangle. Construction confines
 * the page, then loadSvg finds the file, hands its text to the page, measures it through
 * fitToDocument and scales the view through scaleToRow. Edits take the same fit-and-scale path in
 * applyRecord, while editRecord also imports a replacement file and loads it. The member homeHint
 * remembers which folder holds the file, and missing stops loading and switches painting to a
 * placeholder. Mouse handlers pass pressState from press to release, where a click runs image map
 * actions or the item's script.
 */
#include "items/SVGItem.h"

#include "app/Prompts.h"
#include "items/ShapeItemParts.h"

#include "items/GroupRejoin.h"
#include "items/TitleWebAccess.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleUserFiles.h"
#include "titledb/VarnelFile.h"
#include "titledb/WindowState.h"
#include "util/ImageFunctions.h"
#include "items/ItemGeometry.h"
#include "util/PathConfinement.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <cstdlib>
#include <memory>

namespace vq {

namespace {

// Pulls the drawing (the body's first child) to the page's corner once and
// reports its size rounded up as "<width>x<height>".
const char svgItemSizeScript[] =
    "var f=document.body.firstChild;var r=f.getBoundingClientRect();if(!f.style.marginTop) { "
    "f.style.marginLeft=f.style.marginRight=-r.left; f.style.marginTop=f.style.marginBottom=-r.top;}"
    "f=Math.ceil(r.width)+'x'+Math.ceil(r.height);";

// A release this many screen pixels from the press (in either direction)
// is no click.
const int svgItemClickSlop = 10;

} // namespace

SVGItem::SVGItem(QGraphicsView *view_, const FileItem &row, bool fixedSize_, int homeHint_)
    : GraphicsWebViewFileItem(view_, row, true), fixedSize(fixedSize_), homeHint(homeHint_)
{
    // Confinement must precede loadSvg, which already puts the drawing's text into the page and
    // runs the measuring script there.
    confineDrawingView();
    setZValue(row.layer);
    setPos(row.left, row.top);
    setPageShapeFlags(this, !row.locked);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    loadSvg();
    updateToolTip();
}

SVGItem::~SVGItem()
{
    // The menu is created without a parent, so the item owns it; the pointer stays null when no
    // menu was ever built.
    delete menu;
}

void SVGItem::confineDrawingView()
{
    // Files only of the title's folders; nothing from the network.
    confineToTitle(page());
    // These are the settings of this page, not the global ones, so other web views keep theirs.
    QWebSettings *settings = page()->settings();
    settings->setDefaultTextEncoding(QStringLiteral("utf-8"));
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    // The size of the drawing is measured by a script.
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
}

// Tries one folder after another. An undecided file whose first folder is the title's is read
// there, then in the home copy, then once more after a fetch, so at most three reads happen. Each
// pass resolves the path anew because useHome may have changed.
bool SVGItem::loadSvg()
{
    // Set when a fetch answered -1; later calls then stop here instead of asking again, until
    // refresh() or a new src clears it.
    if (missing)
        return false;
    bool useHome = home && NetUtils::isHomeRowFileInHome(src);
    bool undecided = false;
    if (!home) {
        // The answer is kept in homeHint, so later loads skip the lookup. Home rows do not consult
        // the hint.
        if (homeHint < 0) {
            // The drawing lies in the home copy or in the title's folder; one
            // in neither is looked for in the home copy first, then fetched.
            const titlecontext::TitleFileSpot spot = titlecontext::locateTitleFile(src);
            homeHint = spot.found() ? int(spot.inHome) : MainWindow::homeModeFor(createdBy);
            undecided = !spot.found();
        }
        useHome = homeHint != 0;
    }
    bool downloadTried = false;
    for (;;) {
        const QString path = resolveInside(titlecontext::docFolderPath(useHome), src);
        QFile file(path);
        QByteArray bytes;
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly) && readLimitedFile(file, maxTitleTextBytes, &bytes)) {
            // The text ends at the first zero byte: a zero at index 6 leaves the six bytes before
            // it.
            const int zero = bytes.indexOf('\0');
            // With an empty base URL, relative references inside the drawing have no folder to
            // resolve against.
            setHtml(QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero)), QUrl());
            // Fit comes before scale, since scaleToRow divides by the view size that fitToDocument
            // has just set.
            fitToDocument();
            scaleToRow();
            update();
            return true;
        }
        // Runs once at most: undecided is cleared, so a failure in the home copy falls through to
        // the fetch.
        if (undecided && !useHome) {
            undecided = false;
            useHome = true;
            continue;
        }
        // A fetch is made just for rows outside home whose author is the open title's, and once
        // per call; downloadTried ends the loop if the fetched file cannot be read either.
        if (home || downloadTried || !MainWindow::exists() || createdBy != NetUtils::openTitleAuthor())
            break;
        // A copy is passed, so src keeps its value whatever the call does with its argument.
        QString relative = src;
        const QList<int> ids{id};
        const int result = windowstate::netUtils()->ensureFileAvailable(relative, createdBy, &ids);
        if (result == -1)
            missing = true;
        // A result of 0 points to the title folder and a positive one to the home copy. A negative
        // result leaves the hint undecided, so a later load looks the file up again.
        homeHint = result;
        if (result < 0)
            break;
        downloadTried = true;
        useHome = result != 0;
    }
    giveUpLoading();
    return false;
}

void SVGItem::giveUpLoading()
{
    // With the view at the row's own size the scale comes out as 1, and the placeholder fills the
    // same area the drawing would.
    resize(width, height);
    scaleToRow();
    update();
}

// Parses the script's answer: "120x45" has its separator at index 3 and gives 120 by 45. An answer
// that does not parse, such as the empty one from a page without a drawing, leaves the view size
// as it was.
void SVGItem::fitToDocument()
{
    const QString size = page()->mainFrame()->evaluateJavaScript(QLatin1String(svgItemSizeScript)).toString();
    // Searching from index 1 demands at least one character of width; a missing separator gives -1
    // and fails the same test.
    const int x = size.indexOf(QLatin1Char('x'), 1);
    if (x < 1)
        return;
    bool okW = false, okH = false;
    const int w = size.left(x).toInt(&okW, 10);
    const int h = size.mid(x + 1).toInt(&okH, 10);
    if (!okW || !okH)
        return;
    // Scroll bars would take room inside a view that is exactly as large as the drawing.
    page()->mainFrame()->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    page()->mainFrame()->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    resize(w, h);
}

// A natural width of 100 in a row 200 wide gives a factor of 2. The bounding rectangle ignores the
// item's transform and setTransform replaces the old one, so repeated calls do not accumulate. A
// zero side falls back to factor 1 instead of dividing by zero.
void SVGItem::scaleToRow()
{
    const QRectF bounds = boundingRect();
    const double sx = bounds.width() != 0 ? width / bounds.width() : 1.0;
    const double sy = bounds.height() != 0 ? height / bounds.height() : 1.0;
    setTransform(QTransform::fromScale(sx, sy));
}

void SVGItem::setSize(int w, int h)
{
    width = qMax(0, w);
    height = qMax(0, h);
    scaleToRow();
}

void SVGItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QRect r = option->rect;
    if (missing)
        drawCheckerboard(painter, r.x(), r.y(), r.right() - r.x() + 1, r.bottom() - r.y() + 1);
    else
        GraphicsWebViewFileItem::paint(painter, option, widget);
    // Inside a group the item draws no selection frame of its own.
    if (!isSelected() || group())
        return;
    // A one-pixel dashed frame in screen pixels at every zoom and rotation.
    painter->save();
    painter->setBrush(Qt::NoBrush);
    QPen pen(Qt::black, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(pen);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The rectangle is mapped to device pixels first and the transform reset afterwards, so the
    // pen is not scaled. For a rotated item this is the upright box around it.
    QRect device = painter->transform().mapRect(QRectF(r)).toRect();
    // An outline drawn with a one-pixel pen covers one pixel more than the rectangle's width: 50
    // wide would paint 51. Taking one off the right and bottom keeps the frame within the item.
    device.setRight(device.right() - 1);
    device.setBottom(device.bottom() - 1);
    painter->resetTransform();
    painter->drawRect(device);
    painter->restore();
}

void SVGItem::updateToolTip()
{
    setToolTip(name);
}

void SVGItem::refresh()
{
    // Must be cleared first, or loadSvg would return at once.
    missing = false;
    loadSvg();
}

bool SVGItem::imageMapDropAt(const QPointF &scenePoint)
{
    if (imageMaps.isEmpty() || !MainWindow::exists())
        return false;
    // The first argument is 1 for a drop; the click in mouseReleaseEvent passes 0.
    return MainWindow::instance()->runImageMapActions(1, imageMaps, mapPointAt(mapFromScene(scenePoint)));
}

void SVGItem::applyProp(const FileItem &row, bool save)
{
    applyRecord(row, this, save);
}

// Saving comes first and does not need the item, so a row can be edited while nothing shows it.
void SVGItem::applyRecord(const FileItem &row, SVGItem *item, bool save)
{
    if (save)
        saveChangedShapeColumns(row, ShapePos | ShapeSize | ShapeAngle | ShapeLayer);
    if (!item)
        return;
    // Announced before the geometry changes, as the scene's index requires.
    item->prepareGeometryChange();
    QGraphicsItemGroup *itemGroup = item->group();
    if (itemGroup) {
        // The item leaves its group while it is changed, because setPos inside a group counts from
        // the group's origin and not from the scene's. The remembered group is passed to
        // rejoinItemGroup at the end.
        itemGroup->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    // An item set to ignore moves keeps its present place; size, angle and layer still follow the
    // row.
    if (!item->ignoreMove) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    item->width = row.width;
    item->height = row.height;
    item->fitToDocument();
    // Replaces the item's whole transform, so it runs before the rotation is applied.
    item->scaleToRow();
    item->angle = row.angle;
    item->refPoint = row.refPoint;
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    item->doPostprocess();
    rejoinItemGroup(item, item, itemGroup);
}

void SVGItem::editRecord(FileItem &row, SVGItem *item)
{
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QStringLiteral("images"), &prompts::imageFileDialogPath(),
                                                  tr("SVG soubory (*.svg *.SVG)")));
    showGeometry(*dialog, row);
    bool useHome = row.home && NetUtils::isHomeRowFileInHome(row.src);
    if (!row.home) {
        // A folder already decided by the item's loading is reused; otherwise a file reported
        // missing selects the home copy.
        if (item && item->homeHint >= 0) {
            useHome = item->homeHint != 0;
        } else {
            QString probe = row.src;
            useHome = NetUtils::isFileMissing(probe, row.createdBy);
        }
    }
    QSizeF natural;
    if (item) {
        natural = item->boundingRect().size();
    } else {
        // Without an item, a temporary one is built just to measure the drawing. Its hint is
        // already 0 or 1, so loadSvg skips the folder lookup, and it is gone at the end of this
        // block.
        SVGItem measure(nullptr, row, false, useHome ? 1 : 0);
        natural = measure.boundingRect().size();
    }
    dialog->setAspectSize(QSize(qRound(natural.width()), qRound(natural.height())), true);
    dialog->setSrcVisible(true);
    const QString full = resolveInside(titlecontext::docFolderPath(useHome), row.src);
    dialog->setSrc(QFileInfo(row.src).fileName(), 0, full.isEmpty() ? QString() : QFileInfo(full).absolutePath());
    const int result = item ? item->execDialog(dialog.get()) : WebItem::execModal(dialog.get());
    if (result != QDialog::Accepted)
        return;
    takeGeometry(*dialog, row);
    row.refPoint = dialog->refPoint();
    // Geometry is stored before the source is looked at, so it survives an import that fails.
    applyRecord(row, item, true);
    if (!dialog->isSrcChanged())
        return;
    const QString imported = importUserFileToDocumentsOrTell(dialog->src(), QStringLiteral("images"));
    const bool inHome = titlecontext::homeMode != 0;
    // Nothing more happens after a failed import or when the same file in the same place was
    // chosen.
    if (imported.isEmpty() || (imported == row.src && row.home == inHome))
        return;
    row.home = inHome;
    row.src = imported;
    if (openTitle)
        openTitle->setItemSrc(row.id, row.home, row.src);
    if (item) {
        // The folder of the imported file is known, so the hint is set and loadSvg need not look
        // it up.
        item->homeHint = inHome ? 1 : 0;
        item->home = row.home;
        item->src = row.src;
        // A fetch still running was for the old file: the new one is here.
        item->missing = false;
        item->loadSvg();
    }
}

void SVGItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    // The row is read fresh instead of being built from the item's fields; a different id means no
    // such row was found.
    if (row.id != id)
        return;
    editRecord(row, this);
}

void SVGItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *itemScene = scene())
        itemScene->clearSelection();
    // Selected after the scene's selection is cleared, so the item ends up as the sole selected
    // one.
    setSelected(true);
    // Built on first use and kept for later openings. A null event builds the menu without showing
    // it.
    if (!menu) {
        menu = new QMenu;
        // SLOT names are matched as text at run time, so renaming a slot compiles but breaks its
        // menu entry.
        menu->addAction(tr("Posunout nahoru"), this, SLOT(shiftFront()));
        menu->addAction(tr("Do horní vrstvy"), this, SLOT(toFront()));
        menu->addAction(tr("Do střední vrstvy"), this, SLOT(toMiddle()));
        menu->addAction(tr("Do spodní vrstvy"), this, SLOT(toBack()));
        menu->addAction(tr("Posunout dolů"), this, SLOT(shiftBack()));
        menu->addSeparator();
        lockAction = menu->addAction(tr("Uzamknout"), this, SLOT(lockAnonymous()));
        lockAction->setEnabled(!locked);
        unlockAction = menu->addAction(tr("Odemknout"), this, SLOT(unlockAnonymous()));
        unlockAction->setEnabled(locked);
        ignoreMoveAction = menu->addAction(tr("Neukládat změnu pozice"), this, SLOT(setIgnoreMoveSlot()));
        ignoreMoveAction->setCheckable(true);
        ignoreMoveAction->setChecked(ignoreMove);
        menu->addAction(hideAction());
        connect(hideAction(), SIGNAL(triggered()), this, SLOT(hideSlot()));
        menu->addAction(unhideAction());
        connect(unhideAction(), SIGNAL(triggered()), this, SLOT(unhideSlot()));
        menu->addSeparator();
        menu->addAction(tr("JavaScript..."), this, SLOT(editScript()))->setEnabled(isOwnItem());
        menu->addSeparator();
        menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
    }
    if (event) {
        menu->exec(event->screenPos());
        event->accept();
    }
}

void SVGItem::hoverLeavedSlot()
{
    GraphicsWebViewFileItem::hoverLeavedSlot();
}

void SVGItem::setIgnoreMoveSlot()
{
    setIgnoreMove();
}

void SVGItem::hideSlot()
{
    setItemVisible(false);
}

void SVGItem::unhideSlot()
{
    setItemVisible(true);
}

void SVGItem::editScript()
{
    openScriptEditor();
}

QVariant SVGItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Told of the change before the base class handles it; the value returned to Qt is the base
    // class's.
    itemChanged(change, value);
    return GraphicsWebViewFileItem::itemChange(change, value);
}

void SVGItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsView *shownIn = pageView();
    if (shownIn && shownIn->dragMode() == QGraphicsView::ScrollHandDrag) {
        // An ignored press goes on to the view, which then starts its hand scrolling.
        event->ignore();
        return;
    }
    // Called ahead of the base handler, before that can alter the selection.
    notePressSelection();
    GraphicsWebViewFileItem::mousePressEvent(event);
    if (itemMousePress(event)) {
        // States are 0 for no press, 1 for a press and 2 for a left double-click;
        // mouseReleaseEvent acts on them.
        pressState = 1;
        event->accept();
    }
}

void SVGItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt delivers this event in place of the second press, so the release that follows finds 2
    // instead of 1.
    if (event->button() == Qt::LeftButton)
        pressState = 2;
    event->accept();
}

void SVGItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (itemMouseMove(event))
        GraphicsWebViewFileItem::mouseMoveEvent(event);
}

void SVGItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    GraphicsWebViewFileItem::mouseReleaseEvent(event);
    // Read before any action runs: an action or script may change the page, and comparing the
    // counter afterwards tells whether members may still be touched.
    const int loads = VarnelFile::pageLoadCount();
    if (pressState > 0 && event->button() == Qt::LeftButton) {
        // Screen positions keep the click tolerance the same at every zoom. A press at x 100
        // released at 109 is a click, at 110 it is not.
        const QPoint press = event->buttonDownScreenPos(Qt::LeftButton);
        const QPoint release = event->screenPos();
        if (std::abs(release.x() - press.x()) < svgItemClickSlop && std::abs(release.y() - press.y()) < svgItemClickSlop) {
            // An image map whose first action has type 0 takes the click, and the script is then
            // not run.
            if (!imageMaps.isEmpty() && imageMaps.first().actionType() == 0) {
                if (MainWindow::exists())
                    MainWindow::instance()->runImageMapActions(0, imageMaps, mapPointAt(event->pos()));
            } else if (!script.isEmpty()) {
                if (pressState == 2)
                    removeRacks();
                runScript(script);
            }
        }
        if (VarnelFile::pageLoadCount() == loads)
            pressState = 0;
    }
    // After a page change the item may be gone with its page.
    if (VarnelFile::pageLoadCount() == loads)
        itemMouseRelease(event);
}

void SVGItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // Calls QGraphicsItem directly, past the web view classes, unlike the move and leave handlers
    // below.
    QGraphicsItem::hoverEnterEvent(event);
    itemHoverEnter(event->pos());
}

void SVGItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewFileItem::hoverMoveEvent(event);
    itemHoverMove(event->pos());
}

void SVGItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    GraphicsWebViewFileItem::hoverLeaveEvent(event);
    itemHoverLeave();
}

} // namespace vq

#include "moc_SVGItem.cpp"
