#include "interchange/SourceTitle.h"

#include "mainwindow/MainWindow.h"

#include <QFile>
#include <QSqlDatabase>

namespace vq {

SourceTitle::~SourceTitle()
{
    close();
}

void SourceTitle::close()
{
    if (!connection)
        return;
    const QString name = connection->connectionName();
    // The database of an archive is a temporary copy beside the open title.
    const QString temporary = archive ? connection->databaseName() : QString();
    connection->close();
    delete connection;
    connection = nullptr;
    QSqlDatabase::removeDatabase(name);
    if (archive) {
        unzClose(archive);
        archive = nullptr;
        if (!temporary.isEmpty())
            QFile::remove(temporary);
    }
}

QString SourceTitle::folder() const
{
    if (connection)
        return baseFolder;
    return MainWindow::docFolderPath(MainWindow::homeMode != 0);
}

} // namespace vq
