/*
 * Opens menus of a main window with real pointer and key events sent through xdotool, while the
 * widgets of the same process are asked where to aim and whether a step took effect.
 * chooseFromMenuBar() gets the way to the action from menuChain(), makes every menu on it usable,
 * clicks the title in the bar and then goes down menu by menu. Submenus are entered by keyboard,
 * the last entry is clicked. The first step that fails ends the walk.
 */
#include "MenuClicks.h"

#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QAction>
#include <QMainWindow>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <QMenuBar>

namespace vqtest {

namespace {

// The top menu of the bar that holds the action, directly or in a submenu:
// the menu to open first and the chain of menus down to the entry.
QList<QMenu *> menuChain(QMenuBar *bar, QAction *action)
{
    // The menus of the bar are searched in their order, so an action found in two of them is
    // reached through the first. For an action in a submenu Recent of File the result is {File,
    // Recent}; the action itself is not part of it.
    for (QAction *top : bar->actions()) {
        QMenu *menu = top->menu();
        if (!menu)
            continue;
        QList<QMenu *> chain{menu};
        // Breadth first through the submenus.
        QList<QList<QMenu *>> open{chain};
        while (!open.isEmpty()) {
            const QList<QMenu *> path = open.takeFirst();
            if (path.last()->actions().contains(action))
                return path;
            // Each submenu is queued with the whole path to it. A menu already on the path is not
            // entered again, so menus that contain each other cannot keep the search going
            // forever.
            for (QAction *entry : path.last()->actions())
                if (entry->menu() && !path.contains(entry->menu()))
                    open.append(path + QList<QMenu *>{entry->menu()});
        }
    }
    return {};
}

} // namespace

bool clickScreenPoint(const QPoint &global, QString *problem)
{
    // With --sync xdotool waits for the pointer to arrive before it goes on to the click, which
    // would otherwise land at the old place.
    return runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                   QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")},
                  problem);
}

bool clickWidget(QWidget *widget, QString *problem)
{
    if (!widget || !widget->isVisible()) {
        if (problem)
            *problem = QStringLiteral("the widget is not shown");
        return false;
    }
    return clickScreenPoint(widget->mapToGlobal(widget->rect().center()), problem);
}

// The window must not be null, while a null action is answered like one that is in no menu. The
// visible and enabled states set on the way are not put back afterwards.
bool chooseFromMenuBar(QMainWindow *window, QAction *action, QString *problem)
{
    QMenuBar *bar = window->menuBar();
    const QList<QMenu *> chain = action ? menuChain(bar, action) : QList<QMenu *>();
    if (chain.isEmpty()) {
        if (problem)
            *problem = QStringLiteral("the action is in no menu of the menu bar");
        return false;
    }
    // Shown first: a hidden action cannot be turned on.
    action->setVisible(true);
    action->setEnabled(true);
    // A submenu is itself an entry of its parent, through menuAction(). Hidden or disabled there,
    // it could not be reached even with the action itself turned on.
    for (QMenu *menu : chain) {
        menu->menuAction()->setVisible(true);
        menu->menuAction()->setEnabled(true);
        menu->setEnabled(true);
    }
    window->raise();
    window->activateWindow();
    // Read only after the menus were made visible, since a hidden title has no place in the bar.
    const QRect title = bar->actionGeometry(chain.first()->menuAction());
    if (title.isEmpty() || !clickScreenPoint(bar->mapToGlobal(title.center()), problem))
        return false;
    // With {File, Recent} the first round waits for File and opens Recent by keys; the second
    // waits for Recent and clicks the action.
    for (int i = 0; i < chain.size(); ++i) {
        QMenu *menu = chain.at(i);
        if (!waitUntil([menu]() { return menu->isVisible(); })) {
            if (problem)
                *problem = QStringLiteral("the menu %1 did not open (popup: %2, its active entry: %3, visible "
                                          "entries: %4)")
                               .arg(menu->title())
                               .arg(QApplication::activePopupWidget()
                                        ? QApplication::activePopupWidget()->objectName()
                                        : QStringLiteral("none"))
                               .arg(qobject_cast<QMenu *>(QApplication::activePopupWidget())
                                            && qobject_cast<QMenu *>(QApplication::activePopupWidget())->activeAction()
                                        ? qobject_cast<QMenu *>(QApplication::activePopupWidget())->activeAction()->text()
                                        : QStringLiteral("none"))
                               .arg(std::count_if(menu->actions().cbegin(), menu->actions().cend(),
                                                  [](QAction *a) { return a->isVisible(); }));
            return false;
        }
        QAction *entry = i + 1 < chain.size() ? chain.at(i + 1)->menuAction() : action;
        const QPoint at = menu->mapToGlobal(menu->actionGeometry(entry).center());
        if (i + 1 < chain.size()) {
            // A submenu opens from the keyboard as a user opens it there:
            // Down until its entry is current, then Right. (A click on such
            // an entry opens nothing by itself on a display without a
            // window manager.)
            for (int press = 0; press < 60 && menu->activeAction() != entry; ++press) {
                // The entry current before the press is kept so that the next Down goes out only
                // once this one has moved it, or the wait has run out. Presses sent without
                // waiting could run past the entry.
                QAction *before = menu->activeAction();
                if (!runXdo({QStringLiteral("key"), QStringLiteral("Down")}, problem))
                    return false;
                waitUntil([menu, before]() { return menu->activeAction() != before; });
            }
            // The loop also ends after 60 presses, so reaching its end does not yet mean that the
            // entry is current.
            if (menu->activeAction() != entry) {
                if (problem)
                    *problem = QStringLiteral("the entry %1 did not become current").arg(entry->text());
                return false;
            }
            if (!runXdo({QStringLiteral("key"), QStringLiteral("Right")}, problem))
                return false;
            // Whether the submenu really opened is checked by the wait at the start of the next
            // round.
            continue;
        }
        if (!clickScreenPoint(at, problem))
            return false;
    }
    // The click was sent by now; that the action was triggered is not checked here, so a caller
    // has to wait for its effect.
    return true;
}

} // namespace vqtest
