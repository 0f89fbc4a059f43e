// Item groups, photo albums, the users table, the question bank and the
// publication of a title, on real title files read back with sqlite3: every
// operation of several statements either happens whole or leaves the file
// exactly as it was.

#include "ModalAnswerer.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "titledb/FileDocument.h"
#include "titledb/FileUser.h"
#include "titledb/HandOverDriver.h"
#include "titledb/TitleOpenCheck.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

// Used by the tests that force a failure in the middle of an operation. The name also lets them
// check that the trigger really is in the saved file.
const char abortTrigger[] = "vq_test_abort";

} // namespace

// Each test gets a new title file with "jana" logged in, fills it partly through the title's own
// methods and partly with direct SQL, runs one operation and reads the file back. Failures are
// forced with SQLite triggers that abort a chosen statement. Tests of a whole operation compare
// full dumps from before and after, so a leftover in a table nobody thought of is found as well.
class TstGroupsAlbumsUsers : public QObject
{
    Q_OBJECT

private:
    // Holds the title file, so it is released only after the title has been deleted.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;

    // Runs SQL on the title's own connection; the test fails when it does.
    int exec(const QString &sql, const QVariantList &values = QVariantList())
    {
        // Using the title's connection and not a second one means that these statements see the
        // title's rows that are not saved yet, and that the title sees theirs.
        QSqlQuery query(*title->database);
        if (!query.prepare(sql))
            qWarning("prepare: %s", qPrintable(sql));
        for (const QVariant &value : values)
            query.addBindValue(value);
        // A statement that could not be prepared fails here as well, so both kinds of error end in
        // a warning and -1.
        if (!query.exec()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
            return -1;
        }
        // The id has a meaning only after an insert; callers that run other statements ignore it.
        return query.lastInsertId().toInt();
    }

    // A null owner stores NULL in created_by, while an empty but not null string is stored as
    // text. A negative page id stands for the active page.
    int addItem(const QString &type, const QString &owner, const QString &lockedBy = QString(), int pageId = -1)
    {
        return exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, "
                                   "locked_by) values(?, ?, 0, 0, 10, 10, 1, ?, ?);"),
                    {pageId < 0 ? title->activePageId() : pageId, type, owner.isNull() ? QVariant() : owner,
                     lockedBy});
    }

    // Saves the title and reads the SQL back with the sqlite3 tool.
    QString readBack(const QString &sql)
    {
        // The sqlite3 tool opens the file by its path and sees only saved data, so the title is
        // committed first. Every use of this function therefore also saves whatever the test has
        // changed so far.
        if (!title->commitChanges())
            qWarning("the title was not saved");
        const vqtest::CliResult result = vqtest::sqliteCli(dir->titlePath(), sql);
        if (!result.ok)
            qWarning("sqlite3: %s", qPrintable(result.err));
        return result.out;
    }

    // Contains the schema and all rows, triggers included. As it saves first, a test can take one
    // dump, run a failing operation, take another and compare the two texts.
    QString dump() { return readBack(QStringLiteral(".dump")); }

private slots:
    void init()
    {
        dir.reset(new vqtest::TempTitleDir);
        QVERIFY(dir->isValid());
        // This login is the current user for the owner checks and ends up in created_by of new
        // groups and questions.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("jana"));
        vq::FileDocument document;
        document.name = QStringLiteral("Groups");
        title = new vq::VarnelFile(dir->titlePath(), document);
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        // Several tests count the messages shown or read their text, so the title must not keep
        // them back.
        title->quiet = false;
    }

    void cleanup()
    {
        // The global goes first, so that it does not point at a deleted title, then the title,
        // then the folder with its file.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        dir.reset();
    }

    // ------------------------------------------------------------ groups

    void createGroupWritesRowAndMembers()
    {
        const int a = addItem(QStringLiteral("rect"), QString());
        const int b = addItem(QStringLiteral("rect"), QString());
        // The name and the script contain single quotes, which would break a statement put
        // together from strings. The 3 is read back as the layer and the true as ignore_move.
        const int group = title->createGroup({a, b}, 3, false, true, QStringLiteral("it's"), QStringLiteral("x='1'"));
        QVERIFY(group > 0);
        QCOMPARE(readBack(QStringLiteral("select name, layer, ignore_move, script, created_by from item_groups;")),
                 QStringLiteral("it's|3|1|x='1'|jana"));
        // Creating the group also has to write its id into each member, not only make the group
        // row.
        QCOMPARE(readBack(QStringLiteral("select group_id from items order by id;")),
                 QStringLiteral("%1\n%1").arg(group));
    }

    void failedInsertMakesNoGroupZero()
    {
        const int a = addItem(QStringLiteral("rect"), QString());
        // Both tables are blocked, so the group and the album are each tried on a failing insert.
        // The table name is part of the trigger name, because two triggers cannot share one.
        for (const char *table : {"item_groups", "photo_albums"})
            exec(QStringLiteral("create trigger vq_test_%1 before insert on %1 begin select raise(abort, 'forced'); end;")
                     .arg(QLatin1String(table)));
        QSignalSpy announced(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        // Zero is the answer for a failure. It must not be used as an id after that: a member with
        // group_id 0 would belong to a group that does not exist.
        QCOMPARE(title->createGroup({a}, 0, false, false, QStringLiteral("g"), QString()), 0);
        QCOMPARE(title->createAlbum({a}, QStringLiteral("a")), 0);
        // The main window must not hear of a group or an album that was not made.
        QCOMPARE(announced.count(), 0);
        QCOMPARE(readBack(QStringLiteral("select count(*) from items where group_id is not null "
                                         "or album_id is not null;")),
                 QStringLiteral("0"));
    }

    void groupOwnerCheck_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("nobody") << "" << true;
        QTest::newRow("Anonymous") << "Anonymous" << true;
        QTest::newRow("self") << "jana" << true;
        // The name for nobody in particular is compared with its exact letter case, so this
        // spelling counts as another user's login.
        QTest::newRow("anonymous lower case") << "anonymous" << false;
        QTest::newRow("other") << "petr" << false;
    }

    void groupOwnerCheck()
    {
        QFETCH(QString, owner);
        QFETCH(bool, allowed);
        // Inserted directly, since createGroup() would enter the current user as owner and the
        // test needs other ones.
        const int group = exec(QStringLiteral("insert into item_groups(name, layer, created_by) values('g', 1, ?);"), {owner});
        vqtest::ModalAnswerer answerer;
        QCOMPARE(title->setGroupName(group, QStringLiteral("new")), allowed);
        // The column holds the opposite of the argument: false is stored as hidden = 1, which is
        // why the expected row below is "new|1".
        QCOMPARE(title->setGroupHidden(group, false), allowed);
        QCOMPARE(readBack(QStringLiteral("select name, hidden from item_groups;")),
                 allowed ? QStringLiteral("new|1") : QStringLiteral("g|0"));
        // Each refused setter shows one message, which makes two. They are counted before
        // deleteGroup() is tried, so that a message of its own cannot change the number.
        QCOMPARE(answerer.shown().size(), allowed ? 0 : 2);
        QCOMPARE(title->deleteGroup(group), allowed);
    }

    // The setters the page merge checks tell a failed statement from a
    // written one.
    void settersReportFailedWrites_data()
    {
        // Each row pairs a setter with the table it updates; the trigger is put on that table.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QString>("table");
        for (const char *setter : {"groupName", "groupLayer", "groupDeactivated", "groupIgnoreMove"})
            QTest::newRow(setter) << setter << "item_groups";
        QTest::newRow("albumName") << "albumName" << "photo_albums";
        QTest::newRow("itemGroup") << "itemGroup" << "items";
        QTest::newRow("itemAlbum") << "itemAlbum" << "items";
        QTest::newRow("updateItem") << "updateItem" << "items";
    }

    void settersReportFailedWrites()
    {
        QFETCH(QString, setter);
        QFETCH(QString, table);
        // The picture is already in the group and the album, so two of the setters write a value
        // that is there already. SQLite runs an update trigger even when the value stays the same,
        // so these calls can still be made to fail.
        const int picture = addItem(QStringLiteral("image"), QString());
        const int group = title->createGroup({picture}, 0, false, false, QStringLiteral("g"), QString());
        const int album = title->createAlbum({picture}, QStringLiteral("a"));
        QVERIFY(group > 0 && album > 0);
        // Wrapped up so that exactly the same call can be made twice, first with the trigger in
        // place and then without it.
        const auto write = [&]() {
            if (setter == QLatin1String("groupName"))
                return title->setGroupName(group, QStringLiteral("nové"));
            if (setter == QLatin1String("groupLayer"))
                return title->setGroupLayer(group, 3);
            if (setter == QLatin1String("groupDeactivated"))
                return title->setGroupDeactivated(group, true);
            if (setter == QLatin1String("groupIgnoreMove"))
                return title->setGroupIgnoreMove(group, true);
            if (setter == QLatin1String("albumName"))
                return title->setAlbumName(album, QStringLiteral("nové"));
            if (setter == QLatin1String("itemGroup"))
                return title->setItemGroup(picture, group);
            if (setter == QLatin1String("itemAlbum"))
                return title->setItemAlbum(picture, album);
            // The row is read just before it is written, so this update changes nothing in it and
            // only the trigger decides whether it succeeds.
            return title->updateItem(vq::VarnelFile::getItem(picture));
        };
        // A temporary trigger belongs to the connection and is not stored in the title file. Since
        // it lives in the temp schema, the table is named with main in front.
        exec(QStringLiteral("create temp trigger %1 before update on main.%2 begin select raise(abort, 'forced'); end;")
                 .arg(QLatin1String(abortTrigger), table));
        vqtest::ModalAnswerer answerer;
        QVERIFY(!write());
        exec(QStringLiteral("drop trigger %1;").arg(QLatin1String(abortTrigger)));
        // The same call now succeeds, so the false before it came from the trigger and not from
        // wrong arguments.
        QVERIFY(write());
        // The failed write showed no message: the return value is the only sign of it, and a
        // caller has to look at it.
        QVERIFY(answerer.shown().isEmpty());
    }

    void deleteGroupFreesMembersAndMapTargets()
    {
        const int image = addItem(QStringLiteral("image"), QString());
        const int member = addItem(QStringLiteral("rect"), QString());
        const int group = title->createGroup({member}, 0, false, false, QStringLiteral("g"), QString());
        // The group is named as a group target (1) and, by the same number,
        // as an item target (0) that stays.
        exec(QStringLiteral("insert into image_maps(image_id, region, action_id, action_group) values(?, '', ?, ?);"),
             {image, QStringLiteral("5,%1,%1").arg(group), QStringLiteral("1,1,0")});
        // The two lists belong together by position. With group 1 they are "5,1,1" and "1,1,0":
        // the second pair names the group and goes, while the third names item 1 and stays,
        // leaving "5,1" and "1,0". Removing by number alone would also drop the third.
        QVERIFY(title->deleteGroup(group));
        QCOMPARE(readBack(QStringLiteral("select count(*) from item_groups;")), QStringLiteral("0"));
        // The tool prints NULL as nothing, just like an empty text, so NULL is turned into a word
        // to tell the two apart.
        QCOMPARE(readBack(QStringLiteral("select ifnull(group_id, 'NULL') from items where id = %1;").arg(member)),
                 QStringLiteral("NULL"));
        QCOMPARE(readBack(QStringLiteral("select action_id, action_group from image_maps;")),
                 QStringLiteral("5,%1|1,0").arg(group));
    }

    // ------------------------------------------------------------ all or nothing

    void forcedFailureChangesNothing_data()
    {
        // SQLite runs such a trigger once for each affected row, so it stops nothing when there is
        // no row to change. The set-up in the test therefore has to hold a matching row for every
        // trigger listed here.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("deletePhotoAlbum") << "album" << "before delete on photo_albums";
        // Fires only if a map row names the group, which is why the test adds one that does.
        QTest::newRow("deleteGroupRows") << "group" << "before update on image_maps";
        QTest::newRow("deleteQuestion") << "question" << "before delete on questions";
        QTest::newRow("publishTitle") << "publish" << "before delete on users";
        QTest::newRow("restorePublication") << "restore" << "before delete on pages";
        // Inside the removal of one of the other user's items.
        QTest::newRow("restorePublication: map row of a removed item") << "restore" << "before delete on image_maps";
    }

    void forcedFailureChangesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, trigger);
        // A title with something of everything for each operation to change.
        const int image = addItem(QStringLiteral("image"), QStringLiteral("petr"));
        // Two images with different owners: restoring the publication removes petr's, while this
        // one has no owner and serves the album and the question.
        const int picture = addItem(QStringLiteral("image"), QString());
        QVERIFY(image > 0 && picture > 0 && addItem(QStringLiteral("freehand"), QStringLiteral("jana")) > 0);
        const int album = title->createAlbum({picture}, QStringLiteral("album"));
        const int group = title->createGroup({image, picture}, 0, false, false, QStringLiteral("g"), QString());
        exec(QStringLiteral("insert into image_maps(image_id, region, action_id, action_group) values(?, '', ?, '1');"),
             {image, QString::number(group)});
        const int question = title->insertQuestion(QStringLiteral("q"), picture, QString());
        title->insertAnswer(question, 1, QStringLiteral("a"), 0, 1);
        title->insertUser(vq::FileUser(QStringLiteral("petr"), QString(), QStringLiteral("digest"), 1, Qt::red,
                                       QString(), QStringLiteral("teacher"), true, false));
        // A page of petr's gives restoring a page to delete, which is the statement that one of
        // the triggers blocks.
        exec(QStringLiteral("insert into pages(doc_id, ord, created_by) values(1, 2, 'petr');"));
        exec(QStringLiteral("update documents set created_by = 'jana';"));
        // The owner was just written past the title object, so the document is read again before
        // an operation relies on it.
        title->reloadDocument();
        // Created last, so that it cannot stop one of the statements that build the title.
        exec(QStringLiteral("create trigger %1 %2 begin select raise(abort, 'forced'); end;")
                 .arg(QLatin1String(abortTrigger), trigger));
        const QString before = dump();
        QVERIFY(before.contains(QLatin1String(abortTrigger)));

        vqtest::ModalAnswerer answerer;
        // Starts as true, so a branch that forgot to set it would fail the test and not pass it by
        // accident.
        bool result = true;
        if (operation == QLatin1String("album")) {
            // This helper and the next work on a query passed in by the caller. They too must take
            // back their own earlier steps when a later one fails.
            QSqlQuery query(*title->database);
            result = vq::VarnelFile::deletePhotoAlbum(query, album);
        } else if (operation == QLatin1String("group")) {
            QSqlQuery query(*title->database);
            QList<int> images;
            result = vq::VarnelFile::deleteGroupRows(images, query, group);
            // The list hands images back to the caller. After a failure nothing has changed, so it
            // must not name any.
            QVERIFY(images.isEmpty());
        } else if (operation == QLatin1String("question")) {
            result = title->deleteQuestion(question);
        } else if (operation == QLatin1String("publish")) {
            result = title->publishTitle(QStringLiteral("jana"));
            // The message has to carry the text raised by the database and not just say that
            // something failed.
            QVERIFY(answerer.sawText(QStringLiteral("forced")));
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        } else {
            result = title->restorePublication();
            QVERIFY(answerer.sawText(QStringLiteral("forced")));
        }
        QVERIFY(!result);
        // This dump saves again, so a half-finished change still pending on the connection would
        // reach the file now and show up as a difference.
        QCOMPARE(dump(), before);
    }

    // ------------------------------------------------------------ albums

    void albumRenameAndDelete()
    {
        const int picture = addItem(QStringLiteral("image"), QString());
        const int album = title->createAlbum({picture}, QStringLiteral("a"));
        // Attached after the album was made, so that only the renaming and the deletion are
        // recorded.
        QSignalSpy announced(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        title->setAlbumName(album, QStringLiteral("Jana's"));
        QVERIFY(title->deleteAlbum(album));
        QCOMPARE(readBack(QStringLiteral("select count(*) from photo_albums;")), QStringLiteral("0"));
        // Deleting the album frees its picture but does not delete it: the item row is still there
        // to be read.
        QCOMPARE(readBack(QStringLiteral("select ifnull(album_id, 'NULL') from items;")), QStringLiteral("NULL"));
        QStringList what;
        // The first argument of each signal says what happened; collecting them lets a failed
        // check print everything that was announced.
        for (const QList<QVariant> &signal : qAsConst(announced))
            what << signal.value(0).toString();
        QVERIFY2(what.contains(QStringLiteral("albumNameChanged")) && what.contains(QStringLiteral("albumDeleted")),
                 qPrintable(what.join(QLatin1Char(','))));
    }

    // An item joins and leaves an album: the main window hears of it only
    // after the row changed on the open title.
    void itemAlbumSetters()
    {
        const int picture = addItem(QStringLiteral("image"), QString());
        // An album may be created with no members; the picture joins it only through the setter
        // below.
        const int album = title->createAlbum({}, QStringLiteral("a"));
        QSignalSpy announced(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);
        title->setItemAlbum(picture, album);
        QCOMPARE(readBack(QStringLiteral("select album_id from items;")), QString::number(album));
        title->clearItemAlbum(picture);
        QCOMPARE(readBack(QStringLiteral("select ifnull(album_id, 'NULL') from items;")), QStringLiteral("NULL"));
        // One announcement for joining and one for leaving. The second argument is the item's id
        // and not the album's.
        QCOMPARE(announced.count(), 2);
        QCOMPARE(announced.last().value(1).toInt(), picture);
    }

    // ------------------------------------------------------------ users

    void usersTable_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("passwd");
        QTest::addColumn<QString>("role");
        QTest::newRow("plain") << "jana" << "0cc175b9c0f1b6a831c399e269772661" << "teacher";
        // Quotes in each text column, so a value put into the SQL unquoted or quoted twice would
        // break the statement or come back changed.
        QTest::newRow("quotes") << "o'hara" << "it's'" << "te'acher";
        QTest::newRow("double quotes") << "a\"b" << "\"\"" << "'";
    }

    void usersTable()
    {
        QFETCH(QString, login);
        QFETCH(QString, passwd);
        QFETCH(QString, role);
        // The colour is red without transparency. It is stored with the alpha part in front, so
        // the column reads "#ffff0000".
        const vq::FileUser user(login, QStringLiteral("l'2"), passwd, -1, QColor(255, 0, 0), QString(), role,
                                false, false);
        // An update that finds no row is no SQL error, yet it has to be reported as a failure,
        // since nothing was shared.
        QCOMPARE(title->setUserShare(login, true), false);           // no row yet
        // This method answers 0 for success and -1 for failure, unlike the inserts that give back
        // a new id.
        QCOMPARE(title->insertUser(user), 0);
        QCOMPARE(title->insertUser(user), -1);                       // the login has a row
        QCOMPARE(title->setUserShare(login, true), true);
        QCOMPARE(readBack(QStringLiteral("select login, passwd, color, role, share, id, login2 from users;")),
                 QStringLiteral("%1|%2|#ffff0000|%3|1|-1|l'2").arg(login, passwd, role));
        const QList<vq::FileUser> read = vq::VarnelFile::readUsers(login);
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().passwd, passwd);
        QVERIFY(title->deleteUser(login));
        QCOMPARE(readBack(QStringLiteral("select count(*) from users;")), QStringLiteral("0"));
    }

    void readUsersLeavesOutDeactivatedAndHidden()
    {
        // One ordinary user, one marked as deactivated by the start of the login, and one, "c",
        // hidden by the last argument.
        for (const QString &login : {QStringLiteral("a"), QStringLiteral("DEACTIVATED_b"), QStringLiteral("c")})
            title->insertUser(vq::FileUser(login, QString(), QString(), 1, QColor(), QString(),
                                           QStringLiteral("student"), false, login == QLatin1String("c")));
        QStringList logins;
        for (const vq::FileUser &user : vq::VarnelFile::readUsers())
            logins << user.login;
        QCOMPARE(logins, QStringList{QStringLiteral("a")});
        logins.clear();
        // The third argument brings in hidden users. Deactivated ones stay out even then.
        for (const vq::FileUser &user : vq::VarnelFile::readUsers(QString(), nullptr, true))
            logins << user.login;
        QCOMPARE(logins, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    }

    // The users the window's open reads with its other small tables give the
    // layers menu what a read at the menu would give, whatever the title's
    // connection wrote in between.
    void layerUsersOfTheWindowsOpen_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("layers");
        // The sign after a login is its share flag. Hidden user "c" is expected in this list, but
        // the deactivated one is not.
        QTest::newRow("nothing") << QString() << QStringList{QStringLiteral("a+"), QStringLiteral("c-")};
        QTest::newRow("share changed") << QStringLiteral("share")
                                       << QStringList{QStringLiteral("a+"), QStringLiteral("c+")};
        QTest::newRow("user added") << QStringLiteral("insert")
                                    << QStringList{QStringLiteral("a+"), QStringLiteral("c-"), QStringLiteral("d+")};
        QTest::newRow("user deleted") << QStringLiteral("delete") << QStringList{QStringLiteral("c-")};
    }

    void layerUsersOfTheWindowsOpen()
    {
        QFETCH(QString, written);
        QFETCH(QStringList, layers);
        // Everyone but "c" is shared, so the data row that changes the share has a flag it can
        // switch on.
        for (const QString &login : {QStringLiteral("a"), QStringLiteral("DEACTIVATED_b"), QStringLiteral("c")})
            QCOMPARE(title->insertUser(vq::FileUser(login, QString(), QStringLiteral("x"), 1, QColor(), QString(),
                                                    QStringLiteral("student"), login != QLatin1String("c"),
                                                    login == QLatin1String("c"))),
                     0);
        QVERIFY(title->commitChanges());
        vq::openTitle = nullptr;
        delete title;
        // Set to null at once: if a check below fails before the title is opened again, cleanup()
        // must not delete the old object a second time.
        title = nullptr;
        // Opened again as the window opens a title: on the connection it was
        // checked on.
        const QString path = dir->titlePath();
        const QString checkName = QStringLiteral("layer_users_check");
        // Declared outside the block, since it has to live on after the connection object it is
        // taken from.
        vq::HandOverDriver::OpenDriver driver;
        {
            QSqlDatabase check = vq::HandOverDriver::addConnection(checkName);
            check.setDatabaseName(path);
            QVERIFY(check.open());
            // Takes the open driver out of the checking connection, so the file does not have to
            // be opened a second time.
            driver = vq::HandOverDriver::takeOver(check);
        }
        // Qt wants no connection object of this name to be in use when it is removed, which is why
        // the one above lives in its own block.
        QSqlDatabase::removeDatabase(checkName);
        QVERIFY(driver);
        // Releasing the driver passes it to the title, which from then on uses the connection that
        // was opened for the check.
        title = new vq::VarnelFile(path, driver.release(), vq::TitleOpenCheck());
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        QVERIFY(!title->isReadOnly());
        // The change is made after the title was opened and before layerUsers() is asked, so a
        // list kept from the opening would be out of date if it were returned unchanged.
        if (written == QLatin1String("share"))
            QVERIFY(title->setUserShare(QStringLiteral("c"), true));
        else if (written == QLatin1String("insert"))
            QCOMPARE(title->insertUser(vq::FileUser(QStringLiteral("d"), QString(), QStringLiteral("x"), 4, QColor(),
                                                    QString(), QStringLiteral("student"), true, false)),
                     0);
        else if (written == QLatin1String("delete"))
            QVERIFY(title->deleteUser(QStringLiteral("a")));
        QStringList shown;
        for (const vq::FileUser &user : title->layerUsers())
            shown << user.login + QLatin1String(user.share ? "+" : "-");
        // The order counts as well: a user added later is expected at the end, after "c".
        QCOMPARE(shown, layers);
    }

    void readUsersOfAnotherFile_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("shown");
        QTest::newRow("current columns")
            << "create table users(login, passwd, color, avatar, role, share, hidden, id, login2);"
               "insert into users values('u1', 'd', '', '', 'student', 0, 0, 7, 'Jana Nová');"
            << 7 << "Jana Nová";
        // A table without the last two columns still has to be read. The id then becomes -1, and
        // the login stands in for the missing display name. The login differs from the row above,
        // so a name learned there cannot be mistaken for this one's.
        QTest::newRow("before id and login2")
            << "create table users(login, passwd, color, avatar, role, share, hidden);"
               "insert into users values('u2', 'd', '', '', 'student', 0, 0);"
            << -1 << "u2";
    }

    // The users of another title file, read through its own connection, give
    // the display names of their logins.
    void readUsersOfAnotherFile()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, shown);
        // The sqlite3 tool creates this second file, and the title under test has no part in it.
        const QString other = dir->path() + QStringLiteral("/other.vq");
        QVERIFY(vqtest::sqliteCli(other, table).ok);
        QList<vq::FileUser> users;
        {
            // The block ends the life of this connection object before removeDatabase() is called
            // for its name.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(other);
            QVERIFY(db.open());
            // With a connection passed in, the users come from that file and not from the open
            // title, whose own table would give another result.
            users = vq::VarnelFile::readUsers(QString(), &db);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().id, id);
        // Only the login is passed, so the name must have been noted down while the users were
        // read.
        QCOMPARE(vq::userDisplayName(users.first().login), shown);
    }

    // ------------------------------------------------------------ question bank

    void questionsAndAnswers()
    {
        const int question = title->insertQuestion(QStringLiteral("Kolik je '2'?"), 0, QStringLiteral("k'"));
        QVERIFY(question > 0);
        QVERIFY(title->insertAnswer(question, 1, QStringLiteral("dvě"), 0, 1) > 0);
        QVERIFY(title->insertAnswer(question, 1, QStringLiteral("tři"), 0, 0) > 0);
        QCOMPARE(vq::VarnelFile::readQuestions(QStringLiteral("Kolik je '2'?")).size(), 1);
        QCOMPARE(vq::VarnelFile::readQuestions(QStringLiteral("Kolik je '3'?")).size(), 0);
        // The 0 passed when the question was inserted is kept as it is and not turned into NULL;
        // the rows come back as lists of text.
        QCOMPARE(vq::VarnelFile::getQuestion(question).value(2), QStringLiteral("0"));
        QCOMPARE(vq::VarnelFile::readAnswers(question, QStringLiteral("tři")).size(), 1);
        // The audit readers hand back only the rows of their own statement.
        QList<vq::AuditItems> questionAudits{vq::AuditItems(), vq::AuditItems()};
        // The list was filled with two blank entries beforehand. A size of 1 afterwards shows that
        // the reader replaces the contents and does not add to them.
        QVERIFY(vq::VarnelFile::readQuestionAudits(questionAudits, QSqlQuery(*title->database)));
        QCOMPARE(questionAudits.size(), 1);
        QCOMPARE(questionAudits.first().id, question);
        QCOMPARE(questionAudits.first().createdBy, QStringLiteral("jana"));
        QVERIFY(!questionAudits.first().syncId.isEmpty());
        QList<vq::AnswerAudit> answerAudits;
        QVERIFY(vq::VarnelFile::readAnswerAudits(answerAudits, QSqlQuery(*title->database)));
        QCOMPARE(answerAudits.size(), 2);
        QCOMPARE(answerAudits.last().questId, question);
        // Its two answers have to go with it, as they would otherwise belong to a question that no
        // longer exists.
        QVERIFY(title->deleteQuestion(question));
        QCOMPARE(readBack(QStringLiteral("select (select count(*) from questions), (select count(*) from answers);")),
                 QStringLiteral("0|0"));
    }

    // A filter is the text itself: "%" and "_" in it match only themselves,
    // and a quote is bound like any other character.
    void questionFilterIsLiteral_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("whole text") << QStringLiteral("50% z 'a_b'") << QStringList{"50% z 'a_b'"}
                                    << QStringList{"50% z 'a_b'"};
        QTest::newRow("ASCII letter case") << QStringLiteral("50% Z 'A_B'") << QStringList{"50% z 'a_b'"}
                                           << QStringList{"50% z 'a_b'"};
        // As a pattern this would find "5000 z 'axb'", with the percent sign standing for the two
        // zeros.
        QTest::newRow("percent is no wildcard") << QStringLiteral("50% z 'axb'") << QStringList() << QStringList();
        // As a pattern this would find "5000 z 'axb'", with the underscore standing for the x.
        QTest::newRow("underscore is no wildcard") << QStringLiteral("5000 z 'a_b'") << QStringList()
                                                   << QStringList();
        QTest::newRow("percent at the end") << QStringLiteral("50%") << QStringList() << QStringList();
        QTest::newRow("percent alone") << QStringLiteral("%") << QStringList() << QStringList();
        QTest::newRow("underscores") << QStringLiteral("____") << QStringList() << QStringList();
        // If the backslash were an escape sign, this would mean "ab", which is stored as well.
        // Only the text with the backslash may be found.
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringList{"a\\b"} << QStringList{"a\\b"};
        // Pasted into the statement, this would close the text and make the condition true for
        // every row.
        QTest::newRow("quote breaks nothing") << QStringLiteral("' or 1=1 --") << QStringList()
                                              << QStringList();
    }

    void questionFilterIsLiteral()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, answers);
        // Keeps the id of the first question. All four answers are attached to it, so one call can
        // search them with the same filter.
        int first = -1;
        for (const QString &text : {QStringLiteral("50% z 'a_b'"), QStringLiteral("5000 z 'axb'"),
                                    QStringLiteral("a\\b"), QStringLiteral("ab")}) {
            const int question = title->insertQuestion(text, 0, QString());
            QVERIFY(question > 0);
            if (first < 0)
                first = question;
        }
        for (const QString &text : {QStringLiteral("50% z 'a_b'"), QStringLiteral("5000 z 'axb'"),
                                    QStringLiteral("a\\b"), QStringLiteral("ab")})
            QVERIFY(title->insertAnswer(first, 1, text, 0, 0) > 0);
        QStringList foundQuestions;
        // The question's text is in column 1 of its row, the answer's below in column 3.
        for (const QStringList &row : vq::VarnelFile::readQuestions(filter))
            foundQuestions << row.value(1);
        QCOMPARE(foundQuestions, questions);
        QStringList foundAnswers;
        for (const QStringList &row : vq::VarnelFile::readAnswers(first, filter))
            foundAnswers << row.value(3);
        QCOMPARE(foundAnswers, answers);
    }

    // ------------------------------------------------------------ publication

    void publishAndRestore()
    {
        // Publishing removes freehand drawings, even those of the user who publishes.
        addItem(QStringLiteral("freehand"), QStringLiteral("jana"));
        // The lock makes this item different from the next one: it has to come through with
        // ignore_move still 0, while the open one gets 1.
        const int locked = addItem(QStringLiteral("rect"), QStringLiteral("petr"), QStringLiteral("anonymous"));
        const int open = addItem(QStringLiteral("rect"), QString());
        title->createGroup({open}, 0, false, false, QStringLiteral("g"), QString());
        exec(QStringLiteral("insert into item_groups(name, layer, locked) values('locked', 1, 1);"));
        title->insertUser(vq::FileUser(QStringLiteral("petr"), QString(), QString(), 1, QColor(), QString(),
                                       QStringLiteral("student"), false, false));

        QVERIFY(title->publishTitle(QStringLiteral("jana")));
        // Asked directly, without saving first, so publishTitle() must have saved the file by
        // itself. The conditions use "is not" because a plain comparison with NULL is not true and
        // would leave rows without an owner uncounted.
        QCOMPARE(vqtest::sqliteCli(dir->titlePath(),
                                   QStringLiteral("select (select count(*) from items where type = 'freehand'), "
                                                  "(select count(*) from users), "
                                                  "(select count(*) from items where created_by is not 'jana'), "
                                                  "(select count(*) from pages where created_by is not 'jana'), "
                                                  "(select count(*) from item_groups where created_by is not 'jana'), "
                                                  "(select created_by from documents), "
                                                  "(select created_on is not null from documents);"))
                     .out,
                 QStringLiteral("0|0|0|0|0|jana|1"));
        QCOMPARE(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select id, ignore_move from items order by id;"))
                     .out,
                 QStringLiteral("%1|0\n%2|1").arg(locked).arg(open));
        // Groups follow the same rule as items: the locked one is left as it was.
        QCOMPARE(vqtest::sqliteCli(dir->titlePath(),
                                   QStringLiteral("select name, ignore_move from item_groups order by id;"))
                     .out,
                 QStringLiteral("g|1\nlocked|0"));

        // Another user adds to the published title; restoring removes it.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("petr"));
        // Everything added from here on must be gone after restoring, including the rect without
        // an owner and the freehand drawing in jana's name.
        const int foreign = addItem(QStringLiteral("image"), QStringLiteral("petr"));
        addItem(QStringLiteral("rect"), QString());
        addItem(QStringLiteral("freehand"), QStringLiteral("jana"));
        // This question and the map row below hang on the image that will be removed, and the open
        // item points at that map. Removing the image must not leave any of these references
        // behind.
        const int question = title->insertQuestion(QStringLiteral("q"), foreign, QString());
        const int map = exec(QStringLiteral("insert into image_maps(image_id, region, action_id, action_group) "
                                            "values(?, '', '1', '2');"),
                             {foreign});
        exec(QStringLiteral("update items set im_id = ? where id = ?;"), {QStringLiteral("%1#1").arg(map), open});
        exec(QStringLiteral("insert into pages(doc_id, ord, created_by) values(1, 2, 'petr');"));
        QVERIFY(title->commitChanges());
        QVERIFY(title->restorePublication());
        // Just the two published items are left, again read without saving first.
        QCOMPARE(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select id from items order by id;")).out,
                 QStringLiteral("%1\n%2").arg(locked).arg(open));
        // Petr's page and the map row are gone. The question and the open item are still there,
        // but what they pointed at was removed, so their references are now NULL.
        QCOMPARE(vqtest::sqliteCli(dir->titlePath(),
                                   QStringLiteral("select (select count(*) from pages), (select count(*) from image_maps), "
                                                  "(select ifnull(item_id, 'NULL') from questions where id = %1), "
                                                  "(select ifnull(im_id, 'NULL') from items where id = %2);")
                                       .arg(question)
                                       .arg(open))
                     .out,
                 QStringLiteral("1|0|NULL|NULL"));
    }

    // Restoring removes several jump items of other users: the category
    // lists are refreshed once, after the removal was kept.
    void restoreRefreshesCategoryListsOnce()
    {
        // Present before publication, so it is the one jump item that has to survive.
        addItem(QStringLiteral("jump"), QStringLiteral("jana"));
        QVERIFY(title->publishTitle(QStringLiteral("jana")));
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("petr"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(addItem(QStringLiteral("jump"), QStringLiteral("petr")) > 0);
        QSignalSpy removed(vq::MainWindow::instance(), &vq::MainWindow::itemBookkeeping);
        // The counter is shared and goes on counting from earlier work, so only the difference is
        // compared.
        const int refreshes = vq::PreviewDock::catListsRefreshCount;
        QVERIFY(title->restorePublication());
        QCOMPARE(vq::PreviewDock::catListsRefreshCount - refreshes, 1);
        int removals = 0;
        // The signal carries other events too; only those whose first argument is "removed" are
        // counted.
        for (const QList<QVariant> &call : qAsConst(removed))
            removals += call.at(0).toString() == QLatin1String("removed") ? 1 : 0;
        // The bookkeeping still runs for each of the three items, while the costlier refresh of
        // the lists runs once for them all.
        QCOMPARE(removals, 3);
        QCOMPARE(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select count(*), min(created_by) from items;")).out,
                 QStringLiteral("1|jana"));
    }
};

QTEST_MAIN(TstGroupsAlbumsUsers)
#include "tst_groupsalbumsusers.moc"
