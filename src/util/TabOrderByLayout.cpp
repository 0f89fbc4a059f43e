/*
 * Walks the object tree below a root twice: the first pass notes the widgets and layouts that some
 * layout places, the second links the widgets that take tab focus in layout order. Both passes
 * must run in that order on one TabChain, because the second leaves the noted objects to their
 * layouts when it goes through plain children.
 */
#include "util/TabOrderByLayout.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSet>
#include <QWidget>

namespace vq {

namespace {

class TabChain
{
public:
    explicit TabChain(QWidget *first) : previous(first) {}

    void collect(QObject *object)
    {
        if (auto *layout = qobject_cast<QLayout *>(object)) {
            for (int i = 0; i < layout->count(); ++i)
                collectItem(layout->itemAt(i));
        }
        for (QObject *child : object->children()) {
            if (!managed.contains(child))
                collect(child);
        }
    }

    void visit(QObject *object)
    {
        if (auto *widget = qobject_cast<QWidget *>(object))
            chain(widget);
        // Form and grid are tested before QLayout, which is the base class of both.
        if (auto *form = qobject_cast<QFormLayout *>(object)) {
            for (int row = 0; row < form->rowCount(); ++row) {
                visitItem(form->itemAt(row, QFormLayout::LabelRole));
                visitItem(form->itemAt(row, QFormLayout::FieldRole));
                visitItem(form->itemAt(row, QFormLayout::SpanningRole));
            }
        } else if (auto *grid = qobject_cast<QGridLayout *>(object)) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                // Empty cells give null, which visitItem skips; an item spanning several cells
                // comes back for each of them.
                for (int column = 0; column < grid->columnCount(); ++column)
                    visitItem(grid->itemAtPosition(row, column));
            }
        } else if (auto *layout = qobject_cast<QLayout *>(object)) {
            for (int i = 0; i < layout->count(); ++i)
                visitItem(layout->itemAt(i));
        }
        // The widget's own layout is reached here as a child. Placed widgets are children too, and
        // without the test would be chained in child order.
        for (QObject *child : object->children()) {
            if (!managed.contains(child))
                visit(child);
        }
    }

    QWidget *last() const { return previous; }

private:
    void collectItem(QLayoutItem *item)
    {
        if (!item)
            return;
        QObject *object = item->widget();
        if (!object)
            object = item->layout();
        if (!object)
            return;
        managed.insert(object);
        collect(object);
    }

    void visitItem(QLayoutItem *item)
    {
        if (!item)
            return;
        if (QWidget *widget = item->widget())
            visit(widget);
        else if (QLayout *layout = item->layout())
            visit(layout);
    }

    void chain(QWidget *widget)
    {
        // The second test drops a repeat visit in a row, as for a widget across two columns, and
        // keeps a widget from following itself.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget == previous)
            return;
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }

    QSet<QObject *> managed;
    QWidget *previous;
};

} // namespace

QWidget *setTabOrderByLayout(QWidget *root, QWidget *first)
{
    TabChain order(first);
    order.collect(root);
    order.visit(root);
    return order.last();
}

} // namespace vq
