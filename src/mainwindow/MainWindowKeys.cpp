#include "mainwindow/MainWindow.h"

#include "app/Prompts.h"
#include "mainwindow/ActivatingInputWatch.h"
#include "player/DockedChapLabel.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/FocusItemKeys.h"
#include "scene/VarnelView.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

namespace vq {

namespace {

// The window system's close of the main window (its close button) while
// dialogs run closes the innermost one: the window and the dialogs with it
// would otherwise go at once. The quit command closes the window from the
// program and ends it, waits and dialogs and all.
bool closeInnermostDialogInstead(QEvent *event)
{
    if (!event->spontaneous())
        return false;
    QWidget *innermost = prompts::dialogStack.isEmpty() ? nullptr : prompts::dialogStack.last();
    if (!innermost)
        return false;
    event->ignore();
    // Queued: the dialog's loop ends after this close event is done with.
    QMetaObject::invokeMethod(innermost, "close", Qt::QueuedConnection);
    return true;
}

// Whether the modal window keeps the user from the main window: one modal
// to the whole program, or to the main window itself. A dialog modal to
// another window (a detail window's) leaves the main window free.
bool blocksWindow(const QWidget *modal, const QWidget *window)
{
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget *up = modal->parentWidget(); up; up = up->parentWidget())
        if (up->window() == window)
            return true;
    return false;
}

// The windows of the running dialogs, outermost first: those of the dialog
// stack, then the modal window that blocks the main window now when the
// stack does not end with it (a message box or colour dialog opened over a
// dialog of the stack, or over a window that is not on it).
QList<QWidget *> runningDialogs(const QWidget *window)
{
    QList<QWidget *> running;
    for (QWidget *dialog : prompts::dialogStack)
        if (dialog && dialog->isVisible())
            running.append(dialog);
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && blocksWindow(modal, window)) {
        running.removeOne(modal);
        running.append(modal);
    }
    return running;
}

// The running dialogs stand over the main window, the innermost on top and
// active. A window manager that restores or activates the main window
// raises it over them; one that iconified them with it maps them again
// where they stood, under it.
void raiseRunningDialogs(const QWidget *window)
{
    const QList<QWidget *> running = runningDialogs(window);
    for (QWidget *dialog : running) {
        if (dialog->isMinimized())
            dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        dialog->raise();
    }
    if (!running.isEmpty())
        running.last()->activateWindow();
}

// The main window came back from the task bar while a dialog runs: a dialog
// shown maximised and normal again comes to the front with it, and the
// running dialogs are raised over the window.
void bringRunningDialogForward(const QWidget *window)
{
    if (window->isMinimized())
        return;
    QWidget *running = prompts::dialogStack.isEmpty() ? nullptr : prompts::dialogStack.last();
    if (running && running->isVisible()) {
        const bool wasMaximized = running->isMaximized();
        running->showMaximized();
        if (!wasMaximized)
            running->showNormal();
    }
    raiseRunningDialogs(window);
}

// The preview dock, not kept open, slides in while the pointer is at the
// window's right edge beside the page and goes again once it leaves the dock.
void slidePreviewDock(const QWidget *window, const QWidget *pageView, const QHoverEvent *hover)
{
    const QPoint at = hover->posF().toPoint();
    const QRect page = pageView ? pageView->geometry() : QRect();
    if (at.x() >= window->width() - 1 && pageView && at.y() >= page.top() && at.y() <= page.bottom())
        PreviewDock::setDockVisible(true);
    else if (!PreviewDock::dockGeometry().contains(at))
        PreviewDock::setDockVisible(false);
}

} // namespace

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The page view's events come here too, for its keys only.
    if (watched == this) {
        switch (event->type()) {
        case QEvent::Close:
            if (closeInnermostDialogInstead(event))
                return true;
            break;
        case QEvent::WindowActivate:
            // Until the press or key that activated the window has been
            // handled, the user is taken to have come from the detail window:
            // a click on one of this window's buttons that activates it still
            // zooms and undoes there.
            windowRecentlyActivated = true;
            if (!activatingInput)
                activatingInput = new ActivatingInputWatch(this, [this]() { slot_windowRecentlyActivated(); });
            activatingInput->start();
            if (dockedChapterLabel)
                dockedChapterLabel->show();
            // Made active while a dialog blocks it: the dialog comes forward.
            if (QApplication::activeModalWidget() && blocksWindow(QApplication::activeModalWidget(), this))
                raiseRunningDialogs(this);
            break;
        case QEvent::WindowDeactivate:
            if (activatingInput)
                activatingInput->stop();
            // The label floats over every window; it goes with this one.
            if (dockedChapterLabel)
                dockedChapterLabel->hide();
            break;
        case QEvent::WindowStateChange:
            bringRunningDialogForward(this);
            break;
        case QEvent::HoverMove:
            if (!isViewOptionChecked(&Ui::MainWindow::actionShowPreviewDock))
                slidePreviewDock(this, pageView, static_cast<QHoverEvent *>(event));
            break;
        default:
            break;
        }
    }
    // A text being typed into on the page keeps its keys; games and players
    // keep only their plain keys and pass the page keys on.
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    const bool itemKeepsKey = isKey && watched == pageView && pageView->scene()
                              && focusItemKeepsKey(pageView->scene()->focusItem(),
                                                   static_cast<QKeyEvent *>(event));
    // The slide show's keys win over shortcuts of the same keys.
    if (event->type() == QEvent::ShortcutOverride && !itemKeepsKey && SlideShowInstance::isOpen()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && !itemKeepsKey) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backtab && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
            setPanelsVisible(!panelsShown);
            return true;
        }
        if (key->key() == Qt::Key_Tab && key->modifiers() == (Qt::ControlModifier | Qt::AltModifier)
            && navigPanelObj) {
            navigPanelObj->togglePanelMode();
            return true;
        }
        // While a slide show is open, the page keys step its slides and
        // Escape leaves it.
        if (SlideShowInstance::isOpen() && key->modifiers() == Qt::NoModifier) {
            if (key->key() == Qt::Key_PageDown) {
                SlideShowInstance::showNext();
                return true;
            }
            if (key->key() == Qt::Key_PageUp) {
                SlideShowInstance::showPrev();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                if (navigPanelObj)
                    navigPanelObj->leaveSlideShowMode();
                else
                    SlideShowInstance::closeSlideShow();
                return true;
            }
        }
        const char *slot = nullptr;
        if (key->key() == Qt::Key_PageDown)
            slot = "on_actionNextPage_triggered";
        else if (key->key() == Qt::Key_PageUp)
            slot = "on_actionPrevPage_triggered";
        if (slot) {
            // Queued, so that the page is not replaced under the key
            // handling of the widget that had the focus.
            QMetaObject::invokeMethod(this, slot, Qt::QueuedConnection);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

// The program's own keys: with Ctrl, Alt or Meta, or a function key.
bool isProgramKey(const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return false;
    const int combined = sequence[0];
    const int key = combined & ~int(Qt::KeyboardModifierMask);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return true;
    return combined & int(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void collectMenuShortcuts(const QList<QAction *> &actions, QList<QAction *> &found)
{
    for (QAction *action : actions) {
        if (QMenu *menu = action->menu()) {
            collectMenuShortcuts(menu->actions(), found);
            continue;
        }
        const QKeySequence sequence = action->shortcut();
        if (!isProgramKey(sequence) || found.contains(action))
            continue;
        if (sequence.matches(QKeySequence(QKeySequence::Copy)) == QKeySequence::ExactMatch
            || sequence.matches(QKeySequence(QKeySequence::Undo)) == QKeySequence::ExactMatch)
            continue;
        found.append(action);
    }
}

void collectAllMenuShortcuts(const QList<QAction *> &actions, QList<QAction *> &found)
{
    for (QAction *action : actions) {
        if (QMenu *menu = action->menu())
            collectAllMenuShortcuts(menu->actions(), found);
        else if (!action->shortcut().isEmpty() && !found.contains(action))
            found.append(action);
    }
}

} // namespace

void MainWindow::keepMenuShortcuts()
{
    if (!menuBar())
        return;
    QList<QAction *> found;
    collectAllMenuShortcuts(menuBar()->actions(), found);
    addActions(found);
}

void MainWindow::lendShortcutsTo(QWidget *window)
{
    if (!window || !menuBar())
        return;
    QList<QAction *> found;
    collectMenuShortcuts(menuBar()->actions(), found);
    window->addActions(found);
}

} // namespace vq
