/*
 * Builds a title file, copies it to a second folder so that both start with the same rows and sync
 * ids, and runs the page merge from the copy, the source, into the first, the target. A test calls
 * makeBase() first, edits either file through onFile(), then calls openTarget() and one of the
 * merge methods, and reads the target back with sqlite. The row helpers write through the named
 * connection that onFile() opens and removes, so they work only inside its callback. openTarget()
 * must come before a merge, because merge() passes on the document folder set there.
 */
#ifndef VQTEST_PAGEMERGEFIXTURE_H
#define VQTEST_PAGEMERGEFIXTURE_H

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"

#include "interchange/ImportVQBalancedSortTreePage.h"
#include "interchange/PageMerge.h"
#include "interchange/SourceTitle.h"
#include "titledb/FilePageRow.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <zip.h>

#include <memory>

using vqtest::sqliteLines;

namespace {

const char buildConnection[] = "pagemerge_build";
const char baseTime[] = "2026-01-05 10:00:00";     // both copies are made
const char changeTime[] = "2026-03-10 12:00:00";   // within both periods
const char mergeTitleName[] = "kniha";

// The text carries no offset, so it is read as local time. Text that does not parse gives an
// invalid QDateTime, not an error.
inline QDateTime mergeTime(const char *text)
{
    return QDateTime::fromString(QLatin1String(text), Qt::ISODate);
}

// One archive entry: its name and bytes (none for an empty entry).
struct ZipEntry
{
    QString name;
    QByteArray data;
};

// Method 0 stores the bytes with level 0, any other method uses level 6. After the first failure
// the remaining entries are skipped, but the archive is still closed.
inline bool writeZip(const QString &path, const QList<ZipEntry> &entries, int method = Z_DEFLATED)
{
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const ZipEntry &entry : entries) {
        zip_fileinfo info = {};
        ok = ok
             && zipOpenNewFileInZip(zip, entry.name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    method, method == 0 ? 0 : 6)
                    == ZIP_OK
             && (entry.data.isEmpty()
                 || zipWriteInFileInZip(zip, entry.data.constData(), unsigned(entry.data.size())) == ZIP_OK)
             && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose() stands first in the condition so that it runs even when an entry failed; with ok
    // in front the short circuit would leave the archive open.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

} // namespace

// Two copies of one title, the target opened as the open title, and the
// means to change either file and read the target back.
class PageMergeFixture : public QObject
{
protected:
    std::unique_ptr<vqtest::TempTitleDir> targetDir;
    std::unique_ptr<vqtest::TempTitleDir> sourceDir;
    // The same object as vq::openTitle once openTarget() has run, so it must be deleted through
    // one of the two pointers, not both.
    vq::VarnelFile *title = nullptr;
    // Every message of the program is answered and kept for the checks.
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    // Handed to runPageMerge() as it stands at the call. It holds eva but not adam, so i3 from
    // makeBase() has an owner without a mapping.
    QMap<QString, QString> userMap{{QStringLiteral("eva"), QStringLiteral("eva")}};

    QString targetPath() const { return targetDir->titlePath(); }
    QString sourcePath() const { return sourceDir->titlePath(); }

    // Runs statements on a title file through a connection of the test's.
    bool onFile(const QString &path, const std::function<void()> &work)
    {
        {
            // The handle lives in its own scope because removeDatabase() needs all handles and
            // queries of the connection gone. For the same reason the callback must not keep a
            // QSqlQuery beyond its end.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(buildConnection));
            db.setDatabaseName(path);
            if (!db.open())
                return false;
            work();
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(buildConnection));
        // True means that the file opened and the work ran; it says nothing about how the single
        // statements fared.
        return true;
    }

    static int sql(const QString &statement, const QVariantList &values = QVariantList())
    {
        return vqtest::execSql(statement, values, QLatin1String(buildConnection));
    }

    // A master of 0 and an empty sub are bound as NULL, not as 0 or ''. The page then counts as
    // top-level for readSourcePages() and pageOrder().
    static void page(int id, int ord, const QString &name, const QString &owner, const QString &syncId,
                     int master = 0, const QString &sub = QString(), const char *createdOn = baseTime)
    {
        sql(QStringLiteral("insert into pages(id, ord, doc_id, name, master_id, sub, created_by, created_on, "
                           "sync_id) values(?, ?, 1, ?, ?, ?, ?, ?, ?);"),
            {id, ord, name, master > 0 ? QVariant(master) : QVariant(QVariant::Int),
             sub.isEmpty() ? QVariant(QVariant::String) : QVariant(sub), owner, QLatin1String(createdOn), syncId});
    }

    // The sync id doubles as the name. Top, size and layer are fixed, so left and src are what
    // tells items apart by content.
    static void item(int id, int pageId, const QString &type, int left, const QString &src, const QString &owner,
                     const QString &syncId, const char *createdOn = baseTime)
    {
        sql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer, name, "
                           "created_by, created_on, sync_id) values(?, ?, ?, ?, 5, 40, 30, ?, 1, ?, ?, ?, ?);"),
            {id, pageId, type, left, src, syncId, owner, QLatin1String(createdOn), syncId});
    }

    // The assignment is pasted into the statement, so text values need their own quotes: "left =
    // 15" becomes "set left = 15, updated_on = ?". The stamp is changeTime, which puts the edit
    // inside the periods merge() uses.
    static void changeItem(int id, const QString &assignment)
    {
        sql(QStringLiteral("update items set %1, updated_on = ? where id = ?;").arg(assignment),
            {QLatin1String(changeTime), id});
    }

    // Unlike page() and item(), the group is stamped with changeTime. Its sync id comes from the
    // id, so 7 gives "g7". The members must exist already, and their updated_on stays as it was.
    static void group(int id, const QString &name, const QString &owner, const QList<int> &members)
    {
        sql(QStringLiteral("insert into item_groups(id, name, layer, created_by, created_on, sync_id) "
                           "values(?, ?, 2, ?, ?, ?);"),
            {id, name, owner, QLatin1String(changeTime), QStringLiteral("g%1").arg(id)});
        for (const int member : members)
            sql(QStringLiteral("update items set group_id = ? where id = ?;"), {id, member});
    }

    static void user(const QString &login)
    {
        sql(QStringLiteral("insert into users(login, passwd, color, role) values(?, 'x', '#ff000000', 'teacher');"),
            {login});
    }

    // The base title: users adam and nobody else, pages Úvod, A and B by adam
    // and three items on Úvod, every row from the day both copies were made.
    // The time stamps stay as the test writes them.
    void makeBase(const std::function<void()> &more = nullptr)
    {
        targetDir.reset(new vqtest::TempTitleDir(QLatin1String(mergeTitleName)));
        sourceDir.reset(new vqtest::TempTitleDir(QLatin1String(mergeTitleName)));
        QVERIFY(vqtest::makeTitleFile(targetPath(), QStringLiteral("Kniha"), 800, 600));
        QVERIFY(onFile(targetPath(), [&]() {
            // The names are read to the end before the first drop, so no trigger is dropped while
            // the select still walks sqlite_master.
            QSqlQuery triggers(QSqlDatabase::database(QLatin1String(buildConnection)));
            QStringList names;
            triggers.exec(QStringLiteral("select name from sqlite_master where type = 'trigger';"));
            while (triggers.next())
                names << triggers.value(0).toString();
            for (const QString &name : names)
                sql(QStringLiteral("drop trigger \"%1\";").arg(name));
            // Page 1 comes with the new title file, so it is updated here while the others are
            // inserted.
            sql(QStringLiteral("update pages set name = 'Úvod', created_by = 'adam', created_on = ?, "
                               "sync_id = 'p1' where id = 1;"),
                {QLatin1String(baseTime)});
            user(QStringLiteral("adam"));
            page(2, 2, QStringLiteral("A"), QStringLiteral("adam"), QStringLiteral("pA"));
            page(3, 3, QStringLiteral("B"), QStringLiteral("adam"), QStringLiteral("pB"));
            item(1, 1, QStringLiteral("rect"), 10, QString(), QStringLiteral("eva"), QStringLiteral("i1"));
            item(2, 1, QStringLiteral("rect"), 20, QString(), QStringLiteral("eva"), QStringLiteral("i2"));
            item(3, 1, QStringLiteral("rect"), 30, QString(), QStringLiteral("adam"), QStringLiteral("i3"));
            // Rows added here land in both files, since the copy is made afterwards. A difference
            // between the two needs onFile() after makeBase().
            if (more)
                more();
        }));
        // onFile() has closed its connection by now, so the copy holds all the rows. QFile::copy()
        // does not overwrite, so the source path must still be free.
        QVERIFY(QFile::copy(targetPath(), sourcePath()));
    }

    void openTarget()
    {
        vq::titlecontext::setDocFolder(targetDir->path(), 0);
        title = new vq::VarnelFile(targetPath());
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
    }

    // The source's top-level pages sorted by ord, every one selected.
    struct SourcePages
    {
        QList<vq::ImportVQBalancedSortTreePage> nodes;
        // Owned by the struct; delete[] frees the array, not the pages it points to. A copy of the
        // struct would free it twice, hence the passing by reference. merge() gives nodes.size()
        // as its length, so nodes must not change after the sort.
        vq::BalancedSortTreePage **sorted = nullptr;
        QList<int> selection;
        ~SourcePages() { delete[] sorted; }
    };

    static void readSourcePages(SourcePages &pages, QSqlDatabase *db)
    {
        for (const vq::FilePageRow &row : vq::VarnelFile::readPages(db)) {
            if (row.sub.isEmpty())
                pages.nodes.append(vq::ImportVQBalancedSortTreePage(row));
        }
        pages.sorted = vq::sortedPageArray(pages.nodes);
        for (int i = 0; i < pages.nodes.size(); ++i)
            pages.selection.append(i);
    }

    QString merge(vq::SourceTitle &source, bool deleting, QString *errorTitle = nullptr,
                  const QHash<QString, int> *filter = nullptr, bool questions = false)
    {
        SourcePages pages;
        readSourcePages(pages, source.connection);
        QString titleText;
        // Both periods run from 2026-02-01 to 2026-06-30: a row stamped baseTime, 2026-01-05, lies
        // before them, one stamped changeTime, 2026-03-10, inside.
        const QString error = vq::runPageMerge(
            &titleText, userMap, true, &source, nullptr, vq::titlecontext::docFolderPath(false), pages.sorted,
            pages.nodes.size(), &pages.selection, filter, questions, mergeTime("2026-02-01T00:00:00"),
            mergeTime("2026-06-30T00:00:00"), deleting, mergeTime("2026-02-01T00:00:00"),
            mergeTime("2026-06-30T00:00:00"), 2);
        if (errorTitle)
            *errorTitle = titleText;
        return error;
    }

    // "no source" sets a file that did not open apart from an error of the merge itself;
    // errorTitle is left untouched then.
    QString mergeFile(bool deleting, bool questions = false, QString *errorTitle = nullptr)
    {
        QString path = sourcePath();
        vq::SourceTitle source(path);
        if (!source.connection)
            return QStringLiteral("no source");
        return merge(source, deleting, errorTitle, nullptr, questions);
    }

    QStringList target(const QString &statement) const { return sqliteLines(targetPath(), statement); }
    // Any count other than one line gives a text such as "<0 lines>", so a failed comparison shows
    // how many rows matched.
    QString targetValue(const QString &statement) const
    {
        const QStringList lines = target(statement);
        return lines.size() == 1 ? lines.first() : QStringLiteral("<%1 lines>").arg(lines.size());
    }
    QString idOf(const char *syncId) const
    {
        return targetValue(QStringLiteral("select id from items where sync_id = '%1';").arg(QLatin1String(syncId)));
    }
    QStringList pageOrder() const
    {
        return target(QStringLiteral("select name from pages where sub is null or sub = '' order by ord;"));
    }
};

#endif
