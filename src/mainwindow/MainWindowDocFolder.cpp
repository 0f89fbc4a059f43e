// The folder of the open title.
#include "MainWindow.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

QString MainWindow::docFolder()
{
    return docFolderRef();
}

QString MainWindow::homeFolderFor(const QString &folder)
{
    return QDir::cleanPath(homeDocumentsDirRef() + QLatin1Char('/') + QFileInfo(folder).fileName());
}

} // namespace vq
