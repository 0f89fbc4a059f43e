#ifndef VQ_DRAGANDDROPDIALOGANSWERBUTTON_H
#define VQ_DRAGANDDROPDIALOGANSWERBUTTON_H

#include <QPushButton>

class QMenu;

namespace vq {

// One answer of the drag-and-drop map generator in its answer grid; its
// context menu asks the owner to delete the answer. Which answer it stands
// for is kept by the owner (the dynamic property "dnd_ans_id").
class DragAndDropDialogAnswerButton : public QPushButton
{
    Q_OBJECT

public:
    DragAndDropDialogAnswerButton();
    ~DragAndDropDialogAnswerButton() override;

    // The context menu, null until it was first shown.
    QMenu *contextMenu() const { return menu; }

signals:
    void delete_request();

public slots:
    void on_delete();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *menu = nullptr;
};

} // namespace vq

#endif
