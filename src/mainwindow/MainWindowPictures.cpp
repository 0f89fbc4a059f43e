// The pictures of page items as the main window keeps them: the off-screen
// rendering flag and the item detail window (the edited pictures held until
// a save are in MainWindowItemTable.cpp).

#include "mainwindow/MainWindow.h"

#include "props/toolbars/GeomToolBar.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ItemGroup.h"
#include "app/PrefStore.h"
#include "mainwindow/CustomWindow.h"
#include "player/NavigPanel.h"
#include "player/ShowGroupDetail.h"
#include "player/detail/ShowItemDetail.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "util/LargestFreeRect.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace vq {

namespace {

// The height of the title strip of the frame that hosts a detail window.
constexpr int frameTitleHeight = 20;

} // namespace

// Looks the item up by its content key. Item 42 gives "42:0", the text itemSetText writes for id
// 42 in group 0, so a window opened for a set of just that item matches too. Returns false when
// the caller has to build a window.
bool MainWindow::raiseOpenItemDetail(int itemId)
{
    const QString key = QString::number(itemId) + QStringLiteral(":0");
    // The window already open for the item comes forward, unless the item
    // was removed since (the window is then out of date).
    for (const QPointer<QWidget> &open : qAsConst(openDetailWindows)) {
        // The guarded pointer gives null once its window is destroyed, and qobject_cast passes
        // null on, so dead entries and widgets of other types are skipped by the test below.
        auto *window = qobject_cast<ShowItemDetail *>(open.data());
        if (window && window->contentKey() == key && window->canBeReused()
            && itemRemovalCount.value(itemId) == 0) {
            raiseDetailWindow(window);
            return true;
        }
    }
    return false;
}

// Builds a window only when raiseOpenItemDetail finds none to reuse. A null item is ignored.
void MainWindow::showItemDetail(GraphicsFileItem *item)
{
    if (!item || raiseOpenItemDetail(item->id))
        return;
    const QString key = QString::number(item->id) + QStringLiteral(":0");
    auto *window = new ShowItemDetail(item);
    // Leaving before openItemDetailWindow keeps an empty window out of openDetailWindows, and no
    // shade is put on the page for it.
    if (window->entries().isEmpty())
        return; // nothing to show: the window goes by itself
    window->setProperty("detailKey", key);
    openItemDetailWindow(window);
}

// Does the work of showItemDetail for an item known only by the fields of its row. The lookup goes
// by the id alone, so an open window is raised even when the other fields differ from those it was
// made with.
void MainWindow::showItemDetailForRow(const QString &type, int itemId, const QString &src, const QString &highresImg,
                                      const QString &createdBy, const QString &prevImg, int albumId,
                                      const QString &name, bool home)
{
    if (raiseOpenItemDetail(itemId))
        return;
    auto *window = new ShowItemDetail(type, itemId, src, highresImg, createdBy, prevImg, albumId, name, QString(),
                                      QString(), home);
    if (window->entries().isEmpty())
        return; // nothing to show: the window goes by itself
    window->setProperty("detailKey", QString(QString::number(itemId) + QStringLiteral(":0")));
    openItemDetailWindow(window);
    // A row's item may stand on another page: the page is shaded in the
    // touch frame too.
    if (isTouchInterface()) {
        if (VarnelScene *scene = varnelScene())
            scene->showShade(127);
    }
}

// The last step for every new item window, whether it shows one item or a set. Registering comes
// before showing, so detailWindowsOpen already counts the window when the shade goes up and
// hideShadeWithoutDetailWindows does not lift it early.
void MainWindow::openItemDetailWindow(ShowItemDetail *window)
{
    registerItemDetailWindow(window);
    if (isTouchInterface()) {
        showInFrame(window, true, tr("Detail"));
    } else {
        window->show();
        if (VarnelScene *scene = varnelScene())
            scene->showShade(127);
    }
    updateDetailCloseButton();
}

// Keeps one geometry for each list of ids, replacing the bytes in place when the list is known.
// Lists compare in order, so {3, 7} and {7, 3} are remembered apart.
void MainWindow::rememberDetailGeometry(const QList<int> &itemIds, const QByteArray &geometry)
{
    for (int i = detailGeometries.size() - 1; i >= 0; --i) {
        if (detailGeometries.at(i).first == itemIds) {
            detailGeometries[i].second = geometry;
            return;
        }
    }
    detailGeometries.append(qMakePair(itemIds, geometry));
}

// An empty array means that nothing was remembered for exactly this list of ids in this order.
QByteArray MainWindow::detailGeometry(const QList<int> &itemIds) const
{
    for (int i = detailGeometries.size() - 1; i >= 0; --i)
        if (detailGeometries.at(i).first == itemIds)
            return detailGeometries.at(i).second;
    return QByteArray();
}

// Takes the same path as the destroyed signal, so itemDetailClosed can run twice for one window.
// The second run finds no entry of that window and repeats the shade and button updates, which
// does no harm.
void MainWindow::detailWindowClosed(QWidget *window)
{
    itemDetailClosed(window);
}

// An object lying wholly off the available screen cannot guide the search, so the whole screen
// then becomes the preferred place.
QRect MainWindow::freeDetailArea(const QRect &object, int frameWidth, int frameHeight, double aspect) const
{
    const QDesktopWidget *desktop = QApplication::desktop();
    const QRect screen = pageView ? desktop->availableGeometry(pageView) : desktop->availableGeometry(this);
    const QRect preferred = object.intersects(screen) ? object : screen;
    return freeScreenArea(preferred, frameWidth, frameHeight, aspect);
}

void MainWindow::updateDetailCloseButton()
{
    // Preference 25: the panel's close button closes detail windows first.
    if (prefs.flag(PrefFlag::closeWinBut) && navigPanelObj)
        navigPanelObj->updateQuitToolTip();
}

// Closes at most one window per call: the last active one, else a group window, else the newest
// item window. The result tells that a window was asked to close, not that it agreed.
bool MainWindow::closeOneDetailWindow()
{
    QWidget *window = lastActiveDetailWindow;
    if (!window) {
        for (const QPointer<QWidget> &group : qAsConst(groupDetailWindows))
            if (group)
                window = group;
    }
    // The list grows at its end, so going backwards meets the newest window first. The test of
    // window in the condition stops at the first live entry and skips the loop if one was found
    // above.
    for (int i = openDetailWindows.size() - 1; !window && i >= 0; --i)
        window = openDetailWindows.at(i);
    if (!window)
        return false;
    window->close();
    return true;
}

void MainWindow::raiseDetailWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Registering twice must change nothing: a second entry and a second connection would make
// itemDetailClosed run twice for one destruction. Appending keeps the windows in order of opening,
// which closeOneDetailWindow and lastDetailScene rely on.
void MainWindow::registerItemDetailWindow(QWidget *window)
{
    for (const QPointer<QWidget> &open : qAsConst(openDetailWindows))
        if (open.data() == window)
            return;
    // Closed with the page it shows an item of (page turns and resets).
    openDetailWindows.append(window);
    lendShortcutsTo(window);
    connect(window, &QObject::destroyed, this, &MainWindow::itemDetailClosed);
}

// Counts windows that exist, not windows that are visible: one merely hidden still holds the shade
// as long as its entry is there.
bool MainWindow::detailWindowsOpen() const
{
    for (const QPointer<QWidget> &window : openDetailWindows)
        if (window)
            return true;
    for (const QPointer<QWidget> &window : groupDetailWindows)
        if (window)
            return true;
    return false;
}

void MainWindow::itemDetailClosed(QObject *window)
{
    // A window being destroyed no longer answers to its guarded pointer.
    for (int i = 0; i < openDetailWindows.size(); ++i) {
        // A null entry is taken as the closed window because the destroyed signal comes after the
        // pointer was cleared, when it can no longer be compared. One entry goes per call, as each
        // registered window sends its own signal.
        if (!openDetailWindows.at(i) || openDetailWindows.at(i).data() == window) {
            openDetailWindows.removeAt(i);
            break;
        }
    }
    // Runs after the removal, or the window just closed could still count as open and keep the
    // shade.
    hideShadeWithoutDetailWindows();
    updateDetailCloseButton();
}

// All detail windows share one shade, so it is lifted only when neither an item window nor a group
// window is left.
void MainWindow::hideShadeWithoutDetailWindows()
{
    if (detailWindowsOpen())
        return;
    if (VarnelScene *scene = varnelScene())
        scene->hideShade();
}

void MainWindow::showGroupDetail(ItemGroup *group)
{
    if (!group)
        return;
    const int groupId = group->groupId();
    // The index operator adds an empty entry for a group met for the first time, and the reference
    // lets the new window be stored in that same entry. There is thus one window per group id.
    QPointer<QWidget> &open = groupDetailWindows[groupId];
    if (open) {
        raiseDetailWindow(open);
    } else {
        auto *detail = new ShowGroupDetail(group);
        open = detail;
        lendShortcutsTo(detail);
        if (isTouchInterface()) {
            showInFrame(detail, true, tr("Detail"));
        } else {
            detail->show();
            if (VarnelScene *scene = varnelScene())
                scene->showShade(127);
        }
    }
    updateDetailCloseButton();
}

// Group windows are kept by group id, and no destroyed signal is connected for them in
// showGroupDetail. The entry goes first, so that the shade check no longer sees it.
void MainWindow::groupDetailClosed(int groupId)
{
    groupDetailWindows.remove(groupId);
    hideShadeWithoutDetailWindows();
    updateDetailCloseButton();
}

// Only the newest living window is asked. If it holds no graphics view the answer is null, and
// older windows are not tried.
QGraphicsScene *MainWindow::lastDetailScene() const
{
    for (int i = openDetailWindows.size() - 1; i >= 0; --i) {
        if (!openDetailWindows.at(i))
            continue;
        const QGraphicsView *view = openDetailWindows.at(i)->findChild<QGraphicsView *>();
        return view ? view->scene() : nullptr;
    }
    return nullptr;
}

QRect MainWindow::freeScreenArea(const QRect &preferred, int minWidth, int minHeight, double aspect) const
{
    QList<QRect> obstacles;
    QList<QWidget *> panels;
    for (const char *name : {"tabletToolBar", "graphicsToolBar", "colPalToolBar", "navigPanel"})
        panels << formToolBar(name);
    panels << geomToolBar << propPanel << macroRecToolBar;
    // A hidden or absent panel takes no room. Positions are turned into global coordinates because
    // the screen rectangle is global too.
    for (QWidget *panel : qAsConst(panels))
        if (panel && panel->isVisible())
            obstacles << QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    const QDesktopWidget *desktop = QApplication::desktop();
    const QRect screen = pageView ? desktop->availableGeometry(pageView) : desktop->availableGeometry(this);
    QRect best;
    QRect bestNear;
    double bestScore = 0;
    double nearScore = 0;
    largestFreeRect(best, bestScore, bestNear, nearScore, preferred, screen, aspect, obstacles);
    // The place near the preferred rectangle wins if its score is more than half the best one:
    // with a best score of 100, 51 is enough and 50 is not. Failing that, it still wins below if
    // it reaches the minimum size.
    if (2 * nearScore > bestScore)
        return bestNear;
    if (bestNear.width() >= minWidth && bestNear.height() >= minHeight)
        return bestNear;
    return best;
}

void MainWindow::showInFrame(QDialog *window, bool scaled, const QString &title)
{
    const QWidget *desktop = QApplication::desktop();
    QRect rect(0, 0, desktop->width(), desktop->height());
    if (isMaximized() || isFullScreen()) {
        // The frame stays clear of the docked panels.
        const double aspect = qBound(1.0, double(rect.width()) / qMax(1, rect.height()), 2.0);
        // With the largest int as minimum size the size test in freeScreenArea cannot pass, so the
        // scores alone decide. The aspect is held between 1 and 2: a 1920 by 1080 desktop keeps
        // about 1.78, one of 3840 by 1080 gets 2.
        rect = freeScreenArea(rect, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), aspect);
    }
    auto *frame = new CustomWindow(dialogParent(), false);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Set before the frame is shown, since changing window flags hides a visible window.
    frame->setWindowFlags(frame->windowFlags() | Qt::WindowStaysOnTopHint);
    frame->setContent(window, title);
    frame->setMode(6);
    if (scaled) {
        // The whole frame fits the free area, its title strip included: the
        // content gets the height the strip leaves.
        const QSize room(rect.width(), qMax(1, rect.height() - frameTitleHeight));
        // Scales up as well as down. In a free area of 1000 by 800 the room is 1000 by 780; a hint
        // of 800 by 600 becomes 1000 by 750, the frame is 770 high, and it is centred 15 below the
        // top of the area.
        const QSize size = window->sizeHint().scaled(room, Qt::KeepAspectRatio);
        const int width = size.width();
        const int height = size.height() + frameTitleHeight;
        frame->setGeometry(rect.x() + (rect.width() - width) / 2, rect.y() + (rect.height() - height) / 2, width,
                           height);
    } else {
        frame->setGeometry(rect);
    }
    // The frame finishes with the window it hosts, and goes with it.
    connect(frame, &QDialog::finished, frame, &QObject::deleteLater);
    frame->activateWindow();
    frame->show();
    frame->raise();
}

// Writes a set as id:group pairs: items 42 in group 0 and 7 in group 1 give "42:0,7:1". The order
// counts, so the same items in another order make another text.
QString MainWindow::itemSetText(const QList<ImageMapAction> &set)
{
    QStringList pairs;
    for (const ImageMapAction &action : set)
        pairs << QStringLiteral("%1:%2").arg(action.id).arg(action.group);
    return pairs.join(QLatin1Char(','));
}

void MainWindow::showItemSetDetail(const QList<QList<ImageMapAction>> &sets, int current)
{
    if (sets.isEmpty())
        return;
    QStringList texts;
    for (const QList<ImageMapAction> &set : sets)
        texts << itemSetText(set);
    const QString key = texts.join(QLatin1Char('#'));
    // An index out of range gives an empty text instead of failing, and the search below then
    // accepts a window on any of its entries.
    const QString currentText = texts.value(current);
    // Complete: none of the items the windows show is removed at the moment.
    bool complete = true;
    for (const QList<ImageMapAction> &set : sets)
        for (const ImageMapAction &action : set)
            if (itemRemovalCount.value(action.id) != 0)
                complete = false;
    bool raised = false;
    // With an item removed at the moment, no open window is reused and a new one is built.
    if (complete) {
        for (const QPointer<QWidget> &open : qAsConst(openDetailWindows)) {
            auto *window = qobject_cast<ShowItemDetail *>(open.data());
            if (!window || window->contentKey() != key || !window->canBeReused())
                continue;
            // A window with the same sets but turned to another entry is passed over, so the
            // caller gets the entry asked for. The loop does not stop at the first match: every
            // matching window is raised.
            if (!currentText.isEmpty()
                && itemSetText(window->entryTargets().value(window->currentIndex())) != currentText)
                continue;
            raiseDetailWindow(window);
            raised = true;
        }
    }
    if (raised)
        return;
    auto *window = new ShowItemDetail(sets, current);
    if (window->entries().isEmpty())
        return; // nothing to show: the window goes by itself
    window->setProperty("detailKey", key);
    openItemDetailWindow(window);
}

} // namespace vq
