// The folder of the open title.
#include "MainWindow.h"

namespace vq {

QString MainWindow::docFolder()
{
    return docFolderRef();
}

} // namespace vq
