#ifndef VQ_EDITABLEWIDGET_H
#define VQ_EDITABLEWIDGET_H

#include "player/previews/PreviewDockContainer.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

class QVBoxLayout;

namespace vq {

// The caption of an entry of the preview lists: a label that an owner may
// turn into a line edit by a double-click. Return sends the changed text,
// Escape or leaving the field puts the label back.
class EditableWidget : public PreviewDockContainer
{
    Q_OBJECT

public:
    EditableWidget();

    void setText(const QString &text);
    void setAlignment(Qt::Alignment alignment);
    // The text editing starts from; the widget becomes editable.
    void setEditText(const QString &text);
    // Editing that is under way is not interrupted.
    void setNotEditable();
    bool isEditable() const { return editable; }
    bool isEditing() const;
    QString text() const { return label.text(); }
    QLineEdit *editor() { return &lineEdit; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void textChange(const QString &text);
    void editingFinished();

public slots:
    void slot_cancelEditing();
    void slot_edit();
    void slot_returnPressed();

private:
    QVBoxLayout *layout = nullptr;
    QLabel label;
    QLineEdit lineEdit;
    bool editable = false;
    QString editText;
};

} // namespace vq

#endif
