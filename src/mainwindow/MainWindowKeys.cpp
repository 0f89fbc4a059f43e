#include "mainwindow/MainWindow.h"

#include "player/NavigPanel.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/FocusItemKeys.h"
#include "scene/VarnelView.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

namespace vq {

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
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
