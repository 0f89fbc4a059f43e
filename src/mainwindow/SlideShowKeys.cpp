#include "mainwindow/SlideShowKeys.h"

#include "player/previews/SlideShowInstance.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vq {

namespace {

bool isSlideShowKey(const QKeyEvent *key)
{
    if (key->modifiers() != Qt::NoModifier)
        return false;
    return key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_Escape;
}

// Widgets the user types into: their keys are their own.
bool isTextEntry(const QWidget *widget)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

SlideShowKeys::SlideShowKeys(QWidget *window)
    : QObject(window)
    , window(window)
{
}

bool SlideShowKeys::takesKeysOf(const QWidget *widget) const
{
    // The main window's own filter already sees its keys and those of the
    // page view, where an item being edited keeps them.
    if (widget == window || qobject_cast<const QGraphicsView *>(widget))
        return false;
    if (isTextEntry(widget) || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    const QWidget *top = widget->window();
    if (top == window)
        return true;
    // A floating dock is a window of its own, still part of the main window.
    return qobject_cast<const QDockWidget *>(top) && top->parentWidget() == window;
}

bool SlideShowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    if (!watched->isWidgetType() || !SlideShowInstance::isOpen())
        return false;
    if (!isSlideShowKey(static_cast<QKeyEvent *>(event)) || !takesKeysOf(static_cast<QWidget *>(watched)))
        return false;
    return QCoreApplication::sendEvent(window, event);
}

} // namespace vq

#include "moc_SlideShowKeys.cpp"
