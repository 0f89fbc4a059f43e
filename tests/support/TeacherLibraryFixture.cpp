/*
 * Sets up a title library that runs against loopback servers and works on real folders and title
 * files. startLibrary() must come first: it sets the folder path, the run's name prefix and the
 * template that putTitle() copies. makeFolder() notes each path in a list, which
 * removeMadeFolders() works through and empties, so the fixture can serve one test after another.
 */
#include "TeacherLibraryFixture.h"

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowTabIndex.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titledb/TitleContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace vqtest {

bool TeacherLibraryFixture::startLibrary(const QString &prefix)
{
    vq::loadPreferences();
    if (!vq::MainWindow::instance() || !service.start()) {
        qWarning("no main window or no web service");
        return false;
    }
    // The service must be running by now, as its address is read here.
    FakeWsService::pointClientAt(service.hostUrl());
    service.answerText(QStringLiteral("getTitleList"), QString());
    // Icons the titles lack are asked for here, never on the internet.
    documents.reset(new LoopbackHttpServer);
    if (!documents->listen()) {
        qWarning("the documents server does not listen");
        return false;
    }
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents->url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents->url(QString()).toString());
    // Folder names are appended to docs directly, hence the slash added to the second path.
    docs = vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir()
                                                           : vq::titlecontext::documentsDir() + QLatin1Char('/');
    if (!QDir().mkpath(docs)) {
        qWarning("no documents folder %s", qPrintable(docs));
        return false;
    }
    // Prefix "lib" in process 4711 gives "lib4711_", so that runs side by side do not share
    // folders.
    unique = prefix + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_');
    titleTemplate = scratch.filePath(QStringLiteral("template.vq"));
    // Lives until the function returns, to answer a box that may open while the title is made.
    ModalAnswerer answers;
    if (!makeTitleFile(titleTemplate, QStringLiteral("Vzor"), 800, 600)) {
        qWarning("no title to copy at %s", qPrintable(titleTemplate));
        return false;
    }
    return true;
}

void TeacherLibraryFixture::removeMadeFolders()
{
    // Downloads go before the folders they may be writing to. The documents server used next
    // exists only after startLibrary() has created it.
    vq::TitleCatalogTitleDownload::destroyAll();
    documents->dropHeld();
    for (const QString &path : qAsConst(made)) {
        // Removing recursively through a link would empty the folder it points to.
        if (QFileInfo(path).isSymLink())
            QFile::remove(path);
        else
            QDir(path).removeRecursively();
    }
    made.clear();
}

QString TeacherLibraryFixture::makeFolder(const QString &name)
{
    const QString path = docs + name;
    // Noted before it is made, so that whatever ends up at this path is cleaned up.
    made << path;
    QDir().mkpath(path);
    return path;
}

bool TeacherLibraryFixture::putTitle(const QString &path, const QString &name, const QString &assoc,
                                     const QString &updatedOn) const
{
    // QFile::copy() does not overwrite, so an earlier title at this path has to go first.
    QFile::remove(path);
    if (!QFile::copy(titleTemplate, path))
        return false;
    // The copy takes over the template's permissions; the update below needs a file its owner can
    // write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString connection = QStringLiteral("teacherlibrary_title_edit");
    bool ok = false;
    {
        // The inner block ends the life of db and query before removeDatabase(), which otherwise
        // warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // No where clause: each row of documents gets the values.
            query.prepare(QStringLiteral("update documents set name = ?, assoc_vq_file = ?"));
            query.addBindValue(name);
            query.addBindValue(assoc);
            ok = query.exec();
            // An empty date leaves the one copied from the template.
            if (ok && !updatedOn.isEmpty()) {
                query.prepare(QStringLiteral("update documents set updated_on = ?"));
                query.addBindValue(updatedOn);
                ok = query.exec();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

bool TeacherLibraryFixture::putBytes(const QString &path, const QByteArray &bytes)
{
    return !writeFileAt(path, bytes).isEmpty();
}

std::unique_ptr<vq::ShowTabIndex> TeacherLibraryFixture::makeDialog()
{
    return std::unique_ptr<vq::ShowTabIndex>(new vq::ShowTabIndex(0, QString()));
}

vq::ShowDocIndexData *TeacherLibraryFixture::titleOf(vq::ShowDocIndex *window, const QString &folder)
{
    // Searches the first group only and returns the first match; the cast relies on that group
    // holding ShowDocIndexData records.
    for (vq::CommonDocIndexData *record : *window->threadData->groups.at(0))
        if (record->folder == folder)
            return static_cast<vq::ShowDocIndexData *>(record);
    return nullptr;
}

} // namespace vqtest
