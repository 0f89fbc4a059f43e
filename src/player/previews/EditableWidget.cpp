/*
 * Swaps a label and a line edit in one layout; which of them the layout holds is the state that
 * isEditing reads. A double-click on an editable label queues slot_edit, which fills the field
 * from editText, and Return or loss of focus comes back through queued slots. textChange carries
 * the new text to the owner, while the label and editText stay as they are until setText and
 * setEditText are called. editingFinished follows once the label is back.
 */
#include "player/previews/EditableWidget.h"

#include "util/FontFunctions.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QVBoxLayout>

namespace vq {

EditableWidget::EditableWidget()
{
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QFont labelFont = label.font();
    fixFontFamily(labelFont);
    label.setFont(labelFont);
    QFont editFont = lineEdit.font();
    fixFontFamily(editFont);
    lineEdit.setFont(editFont);
    label.setAlignment(Qt::AlignCenter);
    lineEdit.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(&label);
    label.installEventFilter(this);
    lineEdit.installEventFilter(this);
    // Queued: the line edit is never swapped out inside its own handlers.
    connect(&lineEdit, &QLineEdit::returnPressed, this, &EditableWidget::slot_returnPressed, Qt::QueuedConnection);
    // Return raises both signals, returnPressed first, so textChange is sent before the label
    // comes back.
    connect(&lineEdit, &QLineEdit::editingFinished, this, &EditableWidget::slot_cancelEditing, Qt::QueuedConnection);
}

void EditableWidget::setText(const QString &text)
{
    label.setText(text);
}

void EditableWidget::setAlignment(Qt::Alignment alignment)
{
    label.setAlignment(alignment);
}

void EditableWidget::setEditText(const QString &text)
{
    editText = text;
    editable = true;
}

void EditableWidget::setNotEditable()
{
    editable = false;
}

bool EditableWidget::isEditing() const
{
    return layout->indexOf(const_cast<QLineEdit *>(&lineEdit)) >= 0;
}

bool EditableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (editable && watched == &label && event->type() == QEvent::MouseButtonDblClick) {
        // Queued, because slot_edit takes the label out of this widget, which must not happen
        // while the label is handling the event.
        QMetaObject::invokeMethod(this, "slot_edit", Qt::QueuedConnection);
        return true;
    }
    // Accepting the override makes Qt deliver Escape as an ordinary key press instead of a
    // shortcut; the branch below takes that press.
    if (watched == &lineEdit && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && isEditing()) {
        QMetaObject::invokeMethod(this, "slot_cancelEditing", Qt::QueuedConnection);
        event->accept();
        return true;
    }
    // The key press that follows would go on from the line edit, which has
    // no use for it, to the windows around it (the main window leaves a
    // slide show on Escape): the edit ends and nothing else happens.
    if (watched == &lineEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && isEditing()) {
        event->accept();
        return true;
    }
    return PreviewDockContainer::eventFilter(watched, event);
}

void EditableWidget::slot_edit()
{
    if (isEditing())
        return;
    lineEdit.setText(editText);
    layout->removeWidget(&label);
    label.setParent(nullptr);
    layout->addWidget(&lineEdit);
    lineEdit.show();
    lineEdit.setFocus(Qt::OtherFocusReason);
}

void EditableWidget::slot_returnPressed()
{
    if (lineEdit.text() != editText)
        emit textChange(lineEdit.text());
}

void EditableWidget::slot_cancelEditing()
{
    // Taking out a field that has the focus can report the end of editing once more; that second
    // call ends here.
    if (!isEditing())
        return;
    layout->removeWidget(&lineEdit);
    lineEdit.setParent(nullptr);
    layout->addWidget(&label);
    label.show();
    emit editingFinished();
}

} // namespace vq

#include "moc_EditableWidget.cpp"
