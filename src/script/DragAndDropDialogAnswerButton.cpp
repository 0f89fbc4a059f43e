#include "script/DragAndDropDialogAnswerButton.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace vq {

DragAndDropDialogAnswerButton::DragAndDropDialogAnswerButton() : QPushButton(nullptr)
{
}

DragAndDropDialogAnswerButton::~DragAndDropDialogAnswerButton()
{
    // The menu has no parent: it is built on first use and kept.
    delete menu;
}

void DragAndDropDialogAnswerButton::on_delete()
{
    emit delete_request();
}

void DragAndDropDialogAnswerButton::contextMenuEvent(QContextMenuEvent *event)
{
    if (!menu) {
        menu = new QMenu();
        QAction *action = menu->addAction(tr("Smazat"));
        connect(action, &QAction::triggered, this, &DragAndDropDialogAnswerButton::on_delete);
    }
    menu->exec(event->globalPos());
    event->accept();
}

} // namespace vq

#include "moc_DragAndDropDialogAnswerButton.cpp"
