/*
 * Opens a second title as a source beside the open one, either from a database file with the open
 * title's file name or from a zip archive that contains such a file. openPath tells the two apart;
 * for an archive extractVqFromZip picks the entry, which is unpacked to a temporary file and
 * opened from there. baseFolder is a folder on disk in the first case and a folder inside the
 * archive in the second. A connection that is not null means a source is open, and close, which
 * the destructor calls, undoes it all.
 */
#include "interchange/SourceTitle.h"

#include "app/Prompts.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/FileNames.h"
#include "util/ZipFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <climits>

namespace vq {

namespace {

QString sourceTitleText(const char *text)
{
    return QCoreApplication::translate("vq::SourceTitle", text);
}

// The file name of the open title, empty when none is open.
QString sourceTitleOpenName()
{
    return openTitle ? QFileInfo(openTitle->fileName()).fileName() : QString();
}

QString sourceTitleOpenFolder()
{
    return titlecontext::docFolderPath(titlecontext::homeMode != 0);
}

} // namespace

const char SourceTitle::temporaryName[] = "~tmp_upgrade_src.vq";
// Goes up with each opened path, so several sources can be open at once under different connection
// names.
int SourceTitle::connectionCounter = 0;

// Takes over the connection: close later deletes it and removes it from Qt's list. Null leaves the
// object without a source. The base folder comes from databaseName, which therefore has to hold a
// file path.
SourceTitle::SourceTitle(QSqlDatabase *adopted)
    : connection(adopted)
{
    if (!connection)
        return;
    baseFolder = QFileInfo(connection->databaseName()).absolutePath() + QLatin1Char('/');
    distrustSchema();
    VarnelFile::upgradeTables(connection);
}

SourceTitle::SourceTitle(QString &path)
{
    openPath(path);
}

SourceTitle::~SourceTitle()
{
    close();
}

// The setting belongs to the connection and not to the file, so it is made after every opening and
// before upgradeTables runs. With it SQLite refuses functions not marked innocuous when views or
// triggers of the file's schema call them.
void SourceTitle::distrustSchema()
{
    QSqlQuery(*connection).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
}

// path is also a result: for an archive it is changed to the path of the unpacked database.
// Failures are shown to the user here and leave connection null.
void SourceTitle::openPath(QString &path)
{
    const QString wanted = sourceTitleOpenName();
    const QFileInfo picked(path);
    QString databasePath = path;
    // With no title open wanted is empty and this branch is closed, so a ".zip" is then the one
    // way in.
    if (!wanted.isEmpty() && picked.fileName().toLower() == wanted.toLower()) {
        baseFolder = picked.absolutePath() + QLatin1Char('/');
    } else {
        if (picked.suffix().toLower() != QLatin1String("zip")) {
            prompts::warning(prompts::dialogParent(), sourceTitleText("Chyba"),
                             sourceTitleText("Soubor se musí jmenovat \"%1\" nebo musí mít příponu \".zip\".")
                                 .arg(wanted));
            return;
        }
        archive = unzOpen64(QFile::encodeName(path).constData());
        if (!archive) {
            prompts::critical(prompts::dialogParent(), sourceTitleText("Chyba"),
                              sourceTitleText("Archiv \"%1\" se nepodařilo otevřít.")
                                  .arg(QDir::toNativeSeparators(path)));
            return;
        }
        QString entryName;
        QString error = extractVqFromZip(archive, path, wanted, &entryName);
        if (error.isEmpty()) {
            const QString entryFolder = QFileInfo(entryName).path();
            // An entry "a/b/title.vq" gives "a/b/"; an entry at the top of the archive gives an
            // empty folder.
            baseFolder = entryFolder == QLatin1String(".") ? QString() : entryFolder + QLatin1Char('/');
            QString target = sourceTitleOpenFolder() + QLatin1String(temporaryName);
            // The exists test misses a dangling link, so links are asked for separately. A taken
            // name is passed to uniqueFileName rather than overwritten.
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                uniqueFileName(target);
            // The extraction writes no more than the entry's declared size and
            // leaves nothing at the target when it fails.
            if (!unzipCurrentEntry(archive, target))
                error = sourceTitleText("Nepodařilo se vyextrahovat databázi do dočasného souboru \"%1\"")
                            .arg(QDir::toNativeSeparators(target));
            else
                databasePath = target;
        }
        if (!error.isEmpty()) {
            prompts::critical(prompts::dialogParent(), sourceTitleText("Chyba"), error);
            // close returns early without a connection, so the archive has to be released here.
            unzClose(archive);
            archive = nullptr;
            baseFolder.clear();
            return;
        }
        path = databasePath;
    }

    const QString name = QStringLiteral("qt_sql_zipdb%1_connection").arg(connectionCounter++);
    connection = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name));
    connection->setDatabaseName(databasePath);
    QString driverText;
    if (!openDatabaseFile(*connection, &driverText)) {
        prompts::critical(prompts::dialogParent(), sourceTitleText("Soubor nelze otevřít"),
                          sourceTitleText("Soubor \"%1\" nelze otevřít.\nChyba: ")
                                  .arg(QDir::toNativeSeparators(databasePath))
                              + driverText);
        // For an archive this also closes the archive and removes the unpacked database.
        close();
        return;
    }
    distrustSchema();
    VarnelFile::upgradeTables(connection);
}

void SourceTitle::close()
{
    if (!connection)
        return;
    // Both names are read before the connection is deleted. Then the order counts: no handle may
    // be left when removeDatabase runs, and the temporary file goes last, when the connection no
    // longer holds it open.
    const QString name = connection->connectionName();
    const QString databaseName = connection->databaseName();
    connection->close();
    delete connection;
    connection = nullptr;
    QSqlDatabase::removeDatabase(name);
    baseFolder.clear();
    if (archive) {
        unzClose(archive);
        archive = nullptr;
        // The database of an archive is the temporary copy beside the open title.
        if (!databaseName.isEmpty())
            removeFile(databaseName);
    }
}

QString SourceTitle::folder() const
{
    // May be empty for an open source, namely when the database lies at the top of its archive.
    if (connection)
        return baseFolder;
    return sourceTitleOpenFolder();
}

// An empty result means success and leaves the archive on the chosen entry, which
// unzipCurrentEntry then unpacks; otherwise the result is the message to show. The entry nearest
// the top wins: of "a/x.vq" with one slash and "x.vq" with none, the second. Another match at the
// best depth found so far ends the search with an error that names both.
QString extractVqFromZip(unzFile archive, const QString &archivePath, const QString &wantedName,
                         QString *entryName)
{
    const QString shownPath = QDir::toNativeSeparators(archivePath);
    int code = unzGoToFirstFile(archive);
    if (code != UNZ_OK)
        return sourceTitleText("Při inicializaci archivu \"%1\" došlo k chybě ").arg(shownPath)
               + QString::number(code) + QLatin1Char('.');
    const QString wanted = wantedName.toLower();
    QByteArray nameBuffer;
    int bestDepth = INT_MAX;
    QString bestName;
    QByteArray bestRaw;
    for (;;) {
        QString name;
        unz_file_info64 info;
        if (!currentZipEntryName(archive, nameBuffer, name, &info)) {
            // Asked again for the error code, which the message needs.
            code = unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            return sourceTitleText("Při načítání informací o souborech v archivu \"%1\" došlo k chybě ")
                       .arg(shownPath)
                   + QString::number(code) + QLatin1Char('.');
        }
        // An entry of size 0 does not count, so an empty file of the wanted name neither wins nor
        // clashes with another.
        if (info.uncompressed_size > 0 && QFileInfo(name).fileName().toLower() == wanted) {
            const int depth = name.count(QLatin1Char('/'));
            if (depth < bestDepth) {
                bestDepth = depth;
                bestName = name;
                bestRaw = QByteArray(nameBuffer.constData(), int(info.size_filename));
            } else if (depth == bestDepth) {
                return sourceTitleText("V archivu \"%1\" je víc souborů \"").arg(shownPath) + wantedName
                       + QStringLiteral("\":\n") + bestName + QLatin1Char('\n') + name + QLatin1Char('\n');
            }
        }
        code = unzGoToNextFile(archive);
        if (code == UNZ_END_OF_LIST_OF_FILE)
            break;
        if (code != UNZ_OK)
            return sourceTitleText("Při načítání informací o souborech v archivu \"%1\" došlo k chybě ")
                       .arg(shownPath)
                   + QString::number(code) + QLatin1Char('.');
    }
    if (bestName.isEmpty())
        return sourceTitleText("V archivu \"%1\" není žádný soubor \"").arg(shownPath) + wantedName
               + QStringLiteral("\".");
    // Located by the bytes stored in the archive, letter case included.
    if (unzLocateFile(archive, bestRaw.constData(), 1) != UNZ_OK)
        return sourceTitleText("V archivu \"%1\" se nepodařilo přejít na soubor:\n").arg(shownPath) + bestName;
    if (entryName)
        *entryName = bestName;
    return QString();
}

} // namespace vq
