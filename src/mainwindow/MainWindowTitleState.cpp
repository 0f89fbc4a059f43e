// The main window's view of the open title's state.

#include "mainwindow/MainWindow.h"

#include "titledb/VarnelFile.h"

#include <QAction>

namespace vq {

void MainWindow::slot_unsavedChangeChanged()
{
    // Edited pictures waiting in the item table count as changes too; a
    // title opened read-only offers no save, whatever is drawn on it.
    if (QAction *save = formAction("actionSave"))
        save->setEnabled(hasUnsavedChanges());
}

} // namespace vq
