// Publishing the active page as a title of its own: a copy of the saved
// title with the page's files beside it, and a title link to it on the page.

#include "titledb/VarnelFile.h"

#include "interchange/CopyPageFiles.h"
#include "items/VQItem.h"
#include "mainwindow/MainWindow.h"
#include "app/Prompts.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/TitleContext.h"
#include "titledb/FilePage.h"
#include "titledb/SqlText.h"
#include "util/FileCompare.h"
#include "util/Folders.h"
#include "util/LinkText.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

const char publishPageConnection[] = "qt_sql_publishActPg";

// What publishing made on disk, so that a failure can take all of it back:
// the title copy, the media folders that did not exist before and the page
// files copied.
class PublishedCopy
{
public:
    explicit PublishedCopy(const QString &file) : file(file), folder(QFileInfo(file).absolutePath()) {}

    // The media folders of a title in the copy's folder; those missing
    // before are remembered.
    bool makeMediaFolders()
    {
        QStringList wanted{folder};
        for (const char *sub : {"images", "swf", "video", "ext", "audio"})
            wanted << folder + QLatin1Char('/') + QLatin1String(sub);
        for (const QString &path : qAsConst(wanted)) {
            if (!QFileInfo::exists(path))
                madeFolders << path;
        }
        return MainWindow::createMediaFolders(folder);
    }

    void takeBack()
    {
        removeCopiedPaths(copiedFiles);
        QFile::remove(file);
        // Only folders made in this call are ours to remove.
        for (int i = madeFolders.size() - 1; i >= 0; --i)
            removeDirRecursive(madeFolders.at(i));
    }

    QString file;
    QString folder;
    QStringList madeFolders;
    QStringList copiedFiles;
};

// One bound statement on the copy; empty, or the database's error.
QString publishPageRun(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (query.prepare(sql)) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return QString();
    }
    const QString error = query.lastError().text();
    return error.isEmpty() ? QStringLiteral("?") : error;
}

// The page's items of the copy go to the owner and unlocked ones are fixed
// in place, both or neither. Empty, or the error.
QString publishPageHandOver(QSqlDatabase &db, int pageId, const QString &owner)
{
    if (!db.transaction())
        return db.lastError().text();
    QString error;
    {
        QSqlQuery query(db);
        error = publishPageRun(query, QStringLiteral("update items\nset created_by = ?\nwhere pg_id = ?;\n"),
                               {sqlTextValue(owner), pageId});
        if (error.isEmpty()) {
            error = publishPageRun(query,
                                   QStringLiteral("update items\nset ignore_move = 1\n"
                                                  "where ifnull(locked_by, '') = '' and pg_id = ?;\n"),
                                   {pageId});
        }
    }
    if (error.isEmpty() && db.commit())
        return QString();
    db.rollback();
    return error.isEmpty() ? db.lastError().text() : error;
}

} // namespace

void VarnelFile::insertVqLink(bool insertLink)
{
    if (!database || !MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    QWidget *parent = prompts::dialogParent();
    const QString titlePath = fileName();
    QString proposal = titlecontext::documentsDir() + QLatin1Char('/') + QFileInfo(titlePath).fileName();
    QString target;
    for (;;) {
        target = prompts::getSaveFileName(parent, tr("Zvolte výstupní soubor VQ"), proposal,
                                          tr("Výstupní soubor VQ (*.vq)"), QFileDialog::DontConfirmOverwrite);
        if (target.isEmpty())
            return;
        target = QFileInfo(target).absoluteFilePath();
        const QFileInfo chosen(target);
        if (!chosen.exists() && !chosen.isSymLink())
            break;
        prompts::warning(parent, tr("Zvolený soubor existuje"),
                         tr("Zvolený soubor existuje.\nZvolte, prosím, neexistující soubor."));
        proposal = target;
    }

    // The copy must hold every change; a title that could not be saved is
    // not published half way.
    if (!commitChanges())
        return;
    if (!vq::copyFile(titlePath, target)) {
        prompts::critical(parent, tr("Chyba"),
                          tr("Aktuálně otevřený soubor ") + QDir::toNativeSeparators(titlePath)
                              + tr(" se nepodařilo zkopírovat do ") + QDir::toNativeSeparators(target)
                              + QLatin1Char('.'));
        return;
    }
    PublishedCopy copy(target);
    if (!copy.makeMediaFolders()) {
        copy.takeBack();
        prompts::critical(parent, tr("Chyba"),
                          tr("Ve složce %1 se nepodařilo vytvořit podsložky.")
                              .arg(QDir::toNativeSeparators(copy.folder)));
        return;
    }

    const int pageId = activePageId();
    QString errorTitle;
    QString errorText;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(publishPageConnection));
        db.setDatabaseName(target);
        QString failure;
        if (!openDatabaseFile(db, &failure)) {
            errorTitle = tr("Soubor nelze otevřít");
            errorText = tr("Soubor \"%1\" nelze otevřít.\nChyba: ").arg(QDir::toNativeSeparators(target)) + failure;
        } else {
            // The open file's folder first, then the title's other folder: a
            // home copy holds only what the user added.
            const QString own = QFileInfo(titlePath).absolutePath() + QLatin1Char('/');
            QStringList sources{own};
            for (const QString &folder : titlecontext::titleFileFolders())
                if (!isSameFolder(folder, own))
                    sources.append(folder);
            const QString copied = copyPageFiles(db, sources, nullptr, copy.folder + QLatin1Char('/'), pageId,
                                                 &copy.copiedFiles);
            if (!copied.isEmpty()) {
                errorTitle = tr("Chyba při kopírování souborů");
                errorText = copied;
            } else {
                QString owner = document().createdBy;
                if (owner.isEmpty())
                    owner = window->currentUserLogin();
                const QString failed = publishPageHandOver(db, pageId, owner);
                if (!failed.isEmpty()) {
                    errorTitle = tr("Chyba");
                    errorText = failed;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(publishPageConnection));
    if (!errorTitle.isEmpty()) {
        copy.takeBack();
        prompts::critical(parent, errorTitle, errorText);
        return;
    }

    if (insertLink) {
        const QDir programParent(QDir::cleanPath(titlecontext::appFolder + QStringLiteral("/..")));
        QString link = programParent.relativeFilePath(target);
        QString options;
        VQItem::setOpenReplace(options, true);
        if (const FilePage *page = cachedPage(pageId)) {
            link += QLatin1Char('#') + QString::number(pageNumber(page->ord));
            VQItem::setOpenPageSyncId(options, QString::fromLatin1(encodeLinkText(page->syncId)));
        }
        window->insertVQLinkItem(link, options);
    }
    prompts::information(parent, tr("Hotovo"), tr("Vypublikování aktuální stránky proběhlo úspěšně."));
}

} // namespace vq
