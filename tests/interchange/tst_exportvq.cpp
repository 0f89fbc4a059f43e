// Synchronising a title with another copy of it through "Synchronizace...":
// filtered copies written as title files and ZIP archives, and a colleague's
// copy merged back. The results are read back with sqlite3, unzip and strings.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"

#include "interchange/ExportRowFilter.h"
#include "interchange/ExportWriter.h"
#include "interchange/FileSet.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using vqtest::sqliteLines;

namespace {

// Drives the synchronising command of a real title window and checks the files it leaves behind.
// Most tests fill the open title through the default SQL connection, commit it, queue answers for
// the dialogs in the order they will appear, and then trigger the action, which returns once the
// dialogs are answered. A few tests skip the window and call the row filter, the file set and the
// path resolver directly. The numbered title and output folder are made anew before every test and
// data row, so a test may rely on an empty output folder. Results are read from the written files
// by outside tools, not from the program's own state.
const char buildName[] = "exportvq_build";
// Lies between 20 June 2012 and 31 December 2026, the limits handed to the row filter. The other
// stamp, from the year 2000, falls before the lower limit.
const char inRange[] = "2026-03-10 12:00:00";
const char outOfRange[] = "2000-01-01 10:00:00";

// The standard output of a tool, empty when it failed.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    // A tool that cannot be started or runs past the limit ends here too, because
    // waitForFinished() then returns false. The caller sees an empty string, so a check that some
    // text is absent needs another check that there was output at all.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(vqtest::waitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The entry names of an archive in their order, as "unzip -l" lists them.
QStringList zipEntries(const QString &archive)
{
    // An entry row has a size, a date, a time and a name, so "120 2026-03-10 12:00 images/a.png"
    // yields "images/a.png". The heading does not start with a number, and the closing total such
    // as "120 7 files" has one field too few, so neither is taken for a name.
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\S+\\s+\\S+\\s+(.+)$"));
    QStringList names;
    for (const QString &line : toolOutput(QStringLiteral("unzip"), {QStringLiteral("-l"), archive})
                                   .split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            names.append(match.captured(1).trimmed());
    }
    return names;
}

// FileSet::addFile normalises the caller's string; the tests hand it a copy.
void addToSet(vq::FileSet &set, QString path)
{
    set.addFile(path);
}

// Takes the list by value, so the caller's order is left as it was. Used on both sides of a
// comparison where the order of files does not matter.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The rows of one column, joined by ",".
QString column(const QString &file, const QString &sql)
{
    // No rows give an empty string, which is how the data rows write "nothing kept".
    return sqliteLines(file, sql).join(QLatin1Char(','));
}

// Selects the rows whose labels are listed and clears the others.
void selectRows(QListWidget *list, const QStringList &labels)
{
    // Labels are compared as whole texts, and a label that is not in the list is passed over
    // silently, so a misspelt one simply leaves fewer rows selected.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(labels.contains(list->item(i)->text()));
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, not just every function, so a row
// never sees the title or output of the one before. The private fixture base supplies the sandbox,
// the window and the paths of the open title.
class TstExportVq : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private:
    // Raised by init() and built into the names of titles, output folders, copies and archives,
    // which keeps the runs apart within the one sandbox.
    int round = 0;
    QString outFolder;

    // Made once in initTestCase(). The filter test works on a copy, so this file stays blank for
    // the next data row.
    QString blankPath() const { return sandbox.filePath(QStringLiteral("blank.vq")); }
    QString titleName() const { return QFileInfo(titlePath).fileName(); }

    // An empty connection name means the default connection, which is that of the open title.
    // Callers that depend on the statement check that the result is not negative.
    static int sql(const QString &statement, const QVariantList &values = QVariantList(),
                   const QString &connection = QString())
    {
        return vqtest::execSql(statement, values, connection);
    }

    // The connection defaults to the hand-built database, so tests that fill the open title must
    // pass an empty name. QVERIFY in a helper returns from the helper alone: a failed insert marks
    // the test as failed, but the test body runs on. The left edge is fixed at 1, a value that
    // failedSaveStopsSync() later expects to find unchanged.
    static void item(int id, int pageId, const QString &type, const QString &name, const QString &src,
                     const QString &owner, const char *changed = inRange, int group = 0, int album = 0,
                     const QString &connection = QLatin1String(buildName))
    {
        QVERIFY(sql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer, name, "
                                   "created_by, created_on, group_id, album_id) "
                                   "values(?, ?, ?, 1, 1, 20, 20, ?, 1, ?, ?, ?, ?, ?);"),
                    {id, pageId, type, src, name, owner, QLatin1String(changed),
                     group > 0 ? QVariant(group) : QVariant(QVariant::Int),
                     album > 0 ? QVariant(album) : QVariant(QVariant::Int)},
                    connection)
                >= 0);
    }

    // The title of the filter cases: pages 2 and 3, the sub-page 4 of page 2
    // and its own sub-page 5; items of the current user "ucitel" and of
    // "jana", tied by OCR, groups, an album and an image-map action.
    void fillFilterTitle()
    {
        // With the triggers dropped, the rows are stored just as written here, and what disappears
        // later is not the work of a trigger. The names are gathered before the first drop, so the
        // schema table is not altered while it is being read.
        QSqlQuery triggers(QSqlDatabase::database(QLatin1String(buildName)));
        QStringList names;
        triggers.exec(QStringLiteral("select name from sqlite_master where type = 'trigger';"));
        while (triggers.next())
            names << triggers.value(0).toString();
        triggers.finish();
        for (const QString &name : qAsConst(names))
            sql(QStringLiteral("drop trigger \"%1\";").arg(name), {}, QLatin1String(buildName));
        const QString b = QLatin1String(buildName);
        // The values are id, ord, master_id and sub. Page 1 comes with the blank title, which
        // makes five pages in all. Page 5 hangs on page 4, itself a sub-page, to show how deep a
        // choice of page 2 reaches.
        for (const auto &page : QList<QVariantList>{{2, 2, QVariant(QVariant::Int), QVariant(QVariant::String)},
                                                      {3, 3, QVariant(QVariant::Int), QVariant(QVariant::String)},
                                                      {4, 4, 2, QStringLiteral("a")},
                                                      {5, 5, 4, QStringLiteral("b")}})
            QVERIFY(sql(QStringLiteral("insert into pages(id, ord, doc_id, master_id, sub) values(?, ?, 1, ?, ?);"),
                        page, b) >= 0);
        const QString me = QStringLiteral("ucitel");
        const QString jana = QStringLiteral("jana");
        // Shares group 1 with "grpMember" on page 3. Choosing page 2 keeps this item, and through
        // the user's own group it brings along the other user's member from a page that was not
        // chosen.
        item(10, 2, "rect", "mine", QString(), me, inRange, 1);
        // Right page, type and owner, so the date is the one reason for it to be dropped.
        item(11, 2, "rect", "old", QString(), me, outOfRange);
        // Nothing that is kept refers to this item. The one region leading to it belongs to the
        // other user and goes as well.
        item(12, 2, "rect", "theirs", QString(), jana);
        // The src of an OCR item is the id of the item it reads, here 14, so "ocrTarget" must
        // survive although it belongs to the other user.
        item(13, 2, "ocr", "ocrMine", QStringLiteral("14"), me);
        item(14, 2, "image", "ocrTarget", QString(), jana);
        // Kept for the sake of the user's region 1, which is drawn on it. When images are not
        // among the chosen types, picture and region disappear together.
        item(15, 2, "image", "picTheirs", QString(), jana);
        item(16, 3, "rect", "grpMember", QString(), jana, inRange, 1);
        item(17, 2, "rect", "mine2", QString(), me, inRange, 2);
        // Unlike group 1, group 2 belongs to the other user. The group row stays because "mine2"
        // is in it, but this fellow member is dropped.
        item(18, 2, "rect", "grpBOther", QString(), jana, inRange, 2);
        // Album 1 links this picture to "photoOther" on page 3, which follows it into the copy
        // when the album type is chosen and is left out otherwise.
        item(19, 2, "image", "photoMine", QString(), me, inRange, 0, 1);
        item(20, 3, "rect", "actTarget", QString(), jana);
        item(21, 3, "image", "photoOther", QString(), jana, inRange, 0, 1);
        item(22, 4, "rect", "subMine", QString(), me);
        // Dropped when page 2 is chosen: direct sub-pages go with their page, the sub-pages of
        // those do not. "subMine" on page 4 is kept.
        item(23, 5, "rect", "subSubMine", QString(), me);
        item(24, 3, "rect", "p3Mine", QString(), me);
        // Both regions lie on picture 15 and differ in owner and target. Region 1 of the user
        // leads to item 20 and keeps "actTarget" on page 3. Region 2 of the other user leads to
        // item 12 and is dropped, so it keeps nothing.
        const QString region = QStringLiteral("insert into image_maps(id, image_id, region, ord, action_id, "
                                              "action_type, action_group, created_by, created_on) "
                                              "values(?, 15, '0,0;10,0;10,10', ?, ?, 1, '0', ?, ?);");
        QVERIFY(sql(region, {1, 0, QStringLiteral("20"), me, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(region, {2, 1, QStringLiteral("12"), jana, QLatin1String(inRange)}, b) >= 0);
        // Group 3 has no members from the start and is expected in every result. Group 1 is also
        // the user's, but it is expected to go when the choice leaves none of its members.
        const QString group = QStringLiteral("insert into item_groups(id, name, layer, created_by, created_on) "
                                             "values(?, ?, 1, ?, ?);");
        QVERIFY(sql(group, {1, QStringLiteral("A"), me, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(group, {2, QStringLiteral("B"), jana, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(group, {3, QStringLiteral("C"), me, QLatin1String(inRange)}, b) >= 0);
        // No item is in album 2, and it is expected in no result, although the user owns it. An
        // empty album is thus treated differently from the empty group 3.
        const QString album = QStringLiteral("insert into photo_albums(id, name, created_by, created_on) "
                                             "values(?, ?, ?, ?);");
        QVERIFY(sql(album, {1, QStringLiteral("Alb"), me, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(album, {2, QStringLiteral("Alb2"), me, QLatin1String(inRange)}, b) >= 0);
        // Question 1 is the user's with a foreign answer, question 2 is foreign with the user's
        // answer, question 3 is foreign on both sides. Questions 1 and 2 stay, the second for the
        // sake of its answer, and of the answers just number 2.
        const QString question = QStringLiteral("insert into questions(id, text, created_by, created_on) "
                                                "values(?, 'Q', ?, ?);");
        const QString answer = QStringLiteral("insert into answers(id, quest_id, ord, text, created_by, created_on) "
                                              "values(?, ?, 1, 'A', ?, ?);");
        QVERIFY(sql(question, {1, me, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(question, {2, jana, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(question, {3, jana, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(answer, {1, 1, jana, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(answer, {2, 2, me, QLatin1String(inRange)}, b) >= 0);
        QVERIFY(sql(answer, {3, 3, jana, QLatin1String(inRange)}, b) >= 0);
    }

    // The open title of the export cases: users with password digests,
    // letter coordinates, a question, the icon, and on page 1 a picture and
    // an exercise of the user, an item naming a file outside the folder and
    // items of "jana"; page 2 has a picture of the user.
    void fillExportTitle()
    {
        // The digests are marker texts. The archive test later searches the raw bytes of the
        // exported database for them.
        sql(QStringLiteral("insert into users(login, passwd, color, role) values('ucitel', "
                           "'digest-of-ucitel-7f3a', '#ff000000', 'teacher');"));
        sql(QStringLiteral("insert into users(login, passwd, color, role) values('jana', "
                           "'digest-of-jana-91bc', '#ff000000', 'teacher');"));
        QVERIFY(vqtest::addPage(2, 2, 0, false, QString()));
        // Page 1 was made with the title, so its id is looked up by its place in the order. Page 2
        // was just added under a known id.
        const int first = vq::VarnelFile::readPageIdByOrd(1);
        const QString me = QStringLiteral("ucitel");
        const QString jana = QStringLiteral("jana");
        const QString d; // the default connection: the open title's
        item(100, first, "image", "picture", QStringLiteral("images/a.png"), me, inRange, 0, 0, d);
        item(101, first, "web", "exercise", QStringLiteral("swf/exc12/index.html"), me, inRange, 0, 0, d);
        // The row itself is exported, but no expected file list contains secret.txt: a reference
        // that climbs out of the title's folder brings no file along.
        item(102, first, "image", "outside", QStringLiteral("../secret.txt"), me, inRange, 0, 0, d);
        // The unusual text serves as name and src so that any trace of this row can be found in
        // the bytes of the exported file.
        item(103, first, "text", "JANIN_TAJNY_TEXT", QStringLiteral("JANIN_TAJNY_TEXT"), jana, inRange, 0, 0, d);
        item(104, first, "image", "janaPicture", QStringLiteral("images/j.png"), jana, inRange, 0, 0, d);
        item(105, 2, "image", "secondPage", QStringLiteral("images/p2.png"), me, inRange, 0, 0, d);
        // Item 106 has an empty owner and item 107 none at all. Neither counts as the current
        // user's, so both appear in the warning and are missing from the exported rows.
        sql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                           "values(106, ?, 'rect', 1, 1, 5, 5, 1, '');"), {first});
        sql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                           "values(107, ?, 'rect', 1, 1, 5, 5, 1, NULL);"), {first});
        sql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(?, 'Ab', '1,1;5,1');"), {first});
        sql(QStringLiteral("insert into questions(text, created_by) values('OTAZKA_UCITELE', 'ucitel');"));
        // The second argument is the content, so each file holds its own path and a copy can be
        // recognised by what is in it. The item names just the exc12 folder, yet the sibling
        // folders with the endings -V2 and -ES6 are expected to travel with it.
        for (const char *file : {"images/a.png", "images/j.png", "images/p2.png", "swf/exc12/index.html",
                                 "swf/exc12/js/app.js", "swf/exc12-V2/index.html", "swf/exc12-ES6/index.html"})
            QVERIFY(!vqtest::writeFileAt(titleFolder + QLatin1Char('/') + QLatin1String(file), file).isEmpty());
        QVERIFY(!vqtest::writePictureAt(titleFolder + QStringLiteral("/index.png"), 16, 16).isEmpty());
        QVERIFY(!vqtest::writeFileAt(sandbox.filePath(QStringLiteral("secret.txt")), "SECRET").isEmpty());
        // The tests start from a saved title, with the rows above already in its file.
        QVERIFY(vq::openTitle->commitChanges());
    }

    // A filler of the export dialog: the pages by label, the questions row
    // and the icon as given, then OK; the dialog's result.
    static std::function<int(QWidget *)> exportChoice(const QStringList &pages, bool questions, bool icon)
    {
        // Captured by value, because the function runs later, when the dialog is open and the
        // arguments of exportChoice() are long gone.
        return [pages, questions, icon](QWidget *dialog) {
            const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
            auto *iconBox = dialog->findChild<QCheckBox *>(QStringLiteral("cbIcon"));
            // A dialog of an unexpected shape is rejected instead of being dereferenced, so the
            // test fails at its own comparison and not with a crash.
            if (lists.size() != 2 || !ok || !iconBox)
                return int(QDialog::Rejected);
            selectRows(lists.at(0), pages);
            QListWidget *types = lists.at(1);
            // The questions row is the last one in the list of types. The other rows keep whatever
            // selection the dialog opened with.
            types->item(types->count() - 1)->setSelected(questions);
            iconBox->setChecked(icon);
            // click() returns after the dialog's handler has finished, including any warning or
            // file dialog it opens. The result read next is therefore the final one.
            ok->click();
            return static_cast<QDialog *>(dialog)->result();
        };
    }

    // The choice of direction comes up before the dialog. Answers pushed afterwards belong to what
    // the dialog opens: the warning about other users' items, if there are any, and then the file
    // name.
    void pushExport(vqtest::ModalAnswerer &answers, const std::function<int(QWidget *)> &filler)
    {
        answers.pushValue(QStringLiteral("Exportovat"));
        answers.pushDialog(filler);
    }

    // A colleague's copy of the title as a ZIP archive with the title in a
    // folder: the saved title, changed by the statements, and a new picture.
    QString colleagueArchive(const QStringList &changes)
    {
        const QString folder = sandbox.filePath(QStringLiteral("kolega%1/kniha").arg(round));
        const QString copy = folder + QLatin1Char('/') + titleName();
        // The copy is taken from the file on disk, so a caller must commit its changes first or
        // the colleague's copy will lack them.
        if (!QDir().mkpath(folder) || !QFile::copy(titlePath, copy))
            return QString();
        if (vqtest::writeFileAt(folder + QStringLiteral("/images/new.png"), "new picture").isEmpty())
            return QString();
        {
            // The block ends the life of the handle before removeDatabase() is called. Qt warns
            // about a connection that is removed while still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(buildName));
            db.setDatabaseName(copy);
            if (!db.open())
                return QString();
            for (const QString &change : changes)
                sql(change, {}, QLatin1String(buildName));
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(buildName));
        const QString archive = sandbox.filePath(QStringLiteral("kolega%1.zip").arg(round));
        QProcess zip;
        // Running zip one level above the folder makes the entries start with "kniha/", so the
        // import has to find the title below the root of the archive.
        zip.setWorkingDirectory(sandbox.filePath(QStringLiteral("kolega%1").arg(round)));
        zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), archive,
                                          QStringLiteral("kniha")});
        if (!zip.waitForFinished(vqtest::waitMs) || zip.exitCode() != 0)
            return QString();
        return archive;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vqtest::makeTitleFile(blankPath(), QStringLiteral("Prázdný"), 800, 600));
    }

    // The counter goes up first, since the names of the output folder and the title are built from
    // it.
    void init()
    {
        ++round;
        outFolder = sandbox.filePath(QStringLiteral("vystup%1").arg(round));
        QVERIFY(QDir().mkpath(outFolder));
        QVERIFY(openTitleWindow(QStringLiteral("kniha%1").arg(round), QStringLiteral("Kniha"),
                                QStringLiteral("ucitel")));
    }

    void cleanup()
    {
        // One test switches to another login. The user is set back before the title is committed
        // and closed.
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
        // Qt Test also runs this after a failed init(), when there may be no open title.
        // Committing first leaves no pending change for the closing that follows.
        if (vq::openTitle)
            vq::openTitle->commitChanges();
        bool closed = false;
        window->closeOpenTitle(&closed);
    }

    void filterKeepsWhatTheChoiceNeeds_data()
    {
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("questions");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("regions");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("albums");
        QTest::addColumn<QString>("questionRows");
        QTest::addColumn<QString>("answerRows");
        const QStringList all{"image", "rect", "ocr", "album"};
        // Ten names are expected. Left out are "old" by its date, "theirs" and "grpBOther" as
        // foreign rows nothing kept needs, "subSubMine" as too deep, and "p3Mine" as lying on page
        // 3.
        QTest::newRow("chosen page, every type")
            << QList<int>{2} << all << true
            << "actTarget,grpMember,mine,mine2,ocrMine,ocrTarget,photoMine,photoOther,picTheirs,subMine"
            << "1" << "1,2,3" << "1" << "1,2" << "2";
        // Differs from the row above by "photoOther" alone among the items. Album 1 itself stays,
        // because "photoMine" is still in it. With the questions off, both of their tables end up
        // empty.
        QTest::newRow("album type not chosen")
            << QList<int>{2} << QStringList{"image", "rect", "ocr"} << false
            << "actTarget,grpMember,mine,mine2,ocrMine,ocrTarget,photoMine,picTheirs,subMine"
            << "1" << "1,2,3" << "1" << "" << "";
        // "actTarget" is a rectangle too, but what kept it was a region on a picture, and pictures
        // are not chosen here.
        QTest::newRow("rectangles only")
            << QList<int>{2} << QStringList{"rect"} << false << "grpMember,mine,mine2,subMine"
            << "" << "1,2,3" << "" << "" << "";
        // Without a type no item is kept, and groups 1 and 2 go with their members. The questions
        // are chosen separately and are filtered as in the first case.
        QTest::newRow("no type") << QList<int>{2} << QStringList() << true << "" << "" << "3" << "" << "1,2" << "2";
        // Page 3 also holds "grpMember", "actTarget" and "photoOther", all foreign. What pulled
        // them in lies on page 2, so none of them is kept now.
        QTest::newRow("another page") << QList<int>{3} << all << false << "p3Mine" << "" << "3" << "" << "" << "";
    }

    void filterKeepsWhatTheChoiceNeeds()
    {
        QFETCH(QList<int>, pages);
        QFETCH(QStringList, types);
        QFETCH(bool, questions);
        const QString copy = sandbox.filePath(QStringLiteral("filter%1.vq").arg(round));
        QVERIFY(QFile::copy(blankPath(), copy));
        QString error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(buildName));
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            fillFilterTitle();
            // The filter is run inside a transaction opened by the caller, and its deletions reach
            // the file with the commit below.
            QVERIFY(db.transaction());
            // The current user is the one owner listed, so rows of "jana" can survive just by
            // being needed by a kept row.
            const QMap<QString, QString> owners{{QStringLiteral("ucitel"), QStringLiteral("ucitel")}};
            const QStringList typeList = types;
            error = vq::filterExportRows(&db, owners, pages, QSet<QString>(typeList.begin(), typeList.end()),
                                         questions, QDateTime(QDate(2012, 6, 20), QTime(0, 0)),
                                         QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
            QVERIFY(db.commit());
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(buildName));
        // Compared after the connection has been closed and removed, so a filter error does not
        // leave the name registered for the next data row. An empty text means success.
        QCOMPARE(error, QString());
        // QTEST compares with the named column of the current data row. The file is read by
        // sqlite3 after the commit, so these are the rows that were really stored.
        QTEST(column(copy, QStringLiteral("select name from items order by name;")), "items");
        QTEST(column(copy, QStringLiteral("select id from image_maps order by id;")), "regions");
        QTEST(column(copy, QStringLiteral("select id from item_groups order by id;")), "groups");
        QTEST(column(copy, QStringLiteral("select id from photo_albums order by id;")), "albums");
        QTEST(column(copy, QStringLiteral("select id from questions order by id;")), "questionRows");
        QTEST(column(copy, QStringLiteral("select id from answers order by id;")), "answerRows");
        // Pages are never deleted.
        QCOMPARE(column(copy, QStringLiteral("select count(*) from pages;")), QStringLiteral("5"));
    }

    // The author exports page 1 with the icon and without the questions to
    // title.zip, accepting the list of other users' items.
    void exportsChosenPagesToArchive()
    {
        fillExportTitle();
        const QString archive = outFolder + QStringLiteral("/title.zip");
        vqtest::ModalAnswerer answers;
        // The widgets exist just while the dialog is open, so what they show is noted in the
        // filler and verified after the action has returned.
        bool authorView = false;
        pushExport(answers, [&authorView](QWidget *dialog) {
            const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
            // The author is not offered free-hand strokes but does get the icon and letter boxes.
            // isHidden() tells whether a widget itself was hidden, whatever the state of its
            // parents.
            authorView = lists.size() == 2 && lists.at(1)->findItems(QStringLiteral("Volný tah"), Qt::MatchExactly)
                                                  .isEmpty()
                         && !dialog->findChild<QCheckBox *>(QStringLiteral("cbIcon"))->isHidden()
                         && !dialog->findChild<QCheckBox *>(QStringLiteral("cbLetterCoords"))->isHidden();
            return exportChoice({QStringLiteral("Strana 1")}, false, true)(dialog);
        });
        // The queue must match the order of the questions: first the consent to leave out other
        // users' items, then the file name.
        answers.push(QMessageBox::Yes);
        answers.pushValue(archive);
        trigger("actionSync");
        QVERIFY(authorView);
        // Rows without an owner, '' or NULL alike, are listed as "anonymous".
        QVERIFY(answers.sawText(QStringLiteral("Strana 1 - položka 103 patřící uživateli jana\n"
                                               "Strana 1 - položka 104 patřící uživateli jana\n"
                                               "Strana 1 - položka 106 patřící uživateli anonymous\n"
                                               "Strana 1 - položka 107 patřící uživateli anonymous\n\nPokračovat?")));
        QCOMPARE(answers.last().text, QStringLiteral("Export proběhl úspěšně."));

        const QStringList entries = zipEntries(archive);
        // The files of rows that were dropped, images/j.png and images/p2.png, are missing, and
        // the icon is there because its box was ticked. The database takes its name from the
        // archive.
        QCOMPARE(sorted(entries), sorted({QStringLiteral("images/a.png"), QStringLiteral("swf/exc12/index.html"),
                                          QStringLiteral("swf/exc12/js/app.js"),
                                          QStringLiteral("swf/exc12-V2/index.html"),
                                          QStringLiteral("swf/exc12-ES6/index.html"), QStringLiteral("index.png"),
                                          QStringLiteral("title.vq")}));
        // The order of the other entries is left open, but the database has to be the last one.
        QCOMPARE(entries.last(), QStringLiteral("title.vq"));
        // Nothing but the archive: the temporary database beside it is gone.
        QCOMPARE(vqtest::filesBelow(outFolder), QStringList{QStringLiteral("title.zip")});

        const QString unpacked = sandbox.filePath(QStringLiteral("rozbaleno%1").arg(round));
        toolOutput(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), unpacked});
        const QString copy = unpacked + QStringLiteral("/title.vq");
        QVERIFY(QFileInfo::exists(copy));
        // The users table is emptied completely, the exporting user included. The letters are gone
        // because their box was not ticked, the questions because their row was cleared.
        QCOMPARE(column(copy, QStringLiteral("select count(*) from users;")), QStringLiteral("0"));
        QCOMPARE(column(copy, QStringLiteral("select count(*) from letter_coords;")), QStringLiteral("0"));
        QCOMPARE(column(copy, QStringLiteral("select count(*) from questions;")), QStringLiteral("0"));
        QCOMPARE(column(copy, QStringLiteral("select name from items order by id;")),
                 QStringLiteral("picture,exercise,outside"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(column(copy, QStringLiteral("select updated_on from documents;")), today);
        // SQLite can leave the bytes of deleted rows in free space, where no query shows them, so
        // the whole file is searched. The text that must be present comes first: it proves that
        // the tool produced output, without which the checks for absence would pass on an empty
        // string.
        const QString text = toolOutput(QStringLiteral("strings"), {QStringLiteral("-a"), copy});
        QVERIFY(text.contains(QStringLiteral("swf/exc12/index.html")));
        for (const char *gone : {"jana", "digest-of-jana-91bc", "digest-of-ucitel-7f3a", "JANIN_TAJNY_TEXT",
                                 "OTAZKA_UCITELE", "images/p2.png"})
            QVERIFY2(!text.contains(QLatin1String(gone)), gone);
        // The export stamps the open title with the same date as the copy.
        QCOMPARE(readBack(QStringLiteral("select updated_on from documents;")), today);
    }

    void dialogFollowsUserAndChoice_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("author");
        QTest::newRow("author") << "ucitel" << true;
        QTest::newRow("another user") << "jana" << false;
    }

    void dialogFollowsUserAndChoice()
    {
        QFETCH(QString, login);
        QFETCH(bool, author);
        window->setCurrentUserLogin(login);
        vqtest::ModalAnswerer answers;
        QStringList seen;
        // The filler tries several selections and then rejects the dialog, so nothing is exported.
        // If the widgets are not found, the list stays empty and the comparison at the end fails.
        pushExport(answers, [&seen](QWidget *dialog) {
            const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
            if (lists.size() != 2 || !ok)
                return int(QDialog::Rejected);
            QListWidget *pages = lists.at(0);
            QListWidget *types = lists.at(1);
            QListWidgetItem *questionsRow = types->item(types->count() - 1);
            seen << QStringLiteral("freehand:%1").arg(!types->findItems(QStringLiteral("Volný tah"),
                                                                       Qt::MatchExactly).isEmpty())
                 << QStringLiteral("boxes:%1").arg(!dialog->findChild<QCheckBox *>(QStringLiteral("cbIcon"))->isHidden()
                                                    && !dialog->findChild<QCheckBox *>(
                                                            QStringLiteral("cbLetterCoords"))->isHidden())
                 << QStringLiteral("last:") + questionsRow->text()
                 << QStringLiteral("deletion shown:%1").arg(!dialog->findChild<QCheckBox *>(QStringLiteral("cbDelete"))
                                                                 ->isHidden())
                 << QStringLiteral("start:%1").arg(ok->isEnabled());
            // From here the selections are changed step by step, and the state of OK is noted
            // after every step. The button is expected to be enabled when the questions are
            // chosen, or when a page and at least one type are.
            pages->clearSelection();
            questionsRow->setSelected(false);
            seen << QStringLiteral("types only:%1").arg(ok->isEnabled());
            questionsRow->setSelected(true);
            seen << QStringLiteral("questions only:%1").arg(ok->isEnabled());
            questionsRow->setSelected(false);
            pages->item(0)->setSelected(true);
            seen << QStringLiteral("page and types:%1").arg(ok->isEnabled());
            // This clears the types while a page stays selected, and a page alone is not enough to
            // start.
            types->clearSelection();
            seen << QStringLiteral("page only:%1").arg(ok->isEnabled());
            return int(QDialog::Rejected);
        });
        trigger("actionSync");
        // One comparison of the whole list. Of all the notes, just the free-hand row and the boxes
        // depend on the user, and they are opposites.
        QCOMPARE(seen, (QStringList{QStringLiteral("freehand:%1").arg(!author), QStringLiteral("boxes:%1").arg(author),
                                    QStringLiteral("last:Otázky a odpovědi"), QStringLiteral("deletion shown:0"),
                                    QStringLiteral("start:1"),
                                    QStringLiteral("types only:0"), QStringLiteral("questions only:1"),
                                    QStringLiteral("page and types:1"), QStringLiteral("page only:0")}));
    }

    // An existing name is refused and asked again; copy.ZIP is an archive
    // holding copy.vq.
    void existingNameAsksAgain()
    {
        const QString existing = outFolder + QStringLiteral("/exists.zip");
        QVERIFY(!vqtest::writeFileAt(existing, "kept").isEmpty());
        vqtest::ModalAnswerer answers;
        // The title was not filled with other users' items, so no warning comes and the queue goes
        // straight on to the file name.
        pushExport(answers, exportChoice({QStringLiteral("Strana 1")}, true, false));
        answers.pushValue(existing);
        // Acknowledges the refusal, after which the file dialog must come up again and take the
        // second name.
        answers.push(QMessageBox::Ok);
        answers.pushValue(QString(outFolder + QStringLiteral("/copy.ZIP")));
        trigger("actionSync");
        QVERIFY(answers.sawText(QStringLiteral("Zvolený soubor existuje.\nZvolte, prosím, neexistující soubor.")));
        QCOMPARE(answers.last().text, QStringLiteral("Export proběhl úspěšně."));
        QCOMPARE(vqtest::readFileAt(existing), QByteArray("kept"));
        // The title has no pictures and the icon was not asked for, so the database is the one
        // entry. The upper-case ending still selects an archive, and the inner name is built from
        // "copy" with the ending .vq.
        QCOMPARE(zipEntries(outFolder + QStringLiteral("/copy.ZIP")), QStringList{QStringLiteral("copy.vq")});
    }

    // A title file is written under its name only when it is complete; a
    // declined list of other users' items writes nothing.
    void exportsTitleFileOrNothing_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("title file") << true;
        QTest::newRow("warning cancelled") << false;
    }

    void exportsTitleFileOrNothing()
    {
        QFETCH(bool, accept);
        fillExportTitle();
        const QString target = outFolder + QStringLiteral("/kopie.vq");
        vqtest::ModalAnswerer answers;
        int result = -1;
        pushExport(answers, [&result](QWidget *dialog) {
            // exportChoice() does not touch the letters box and ends by clicking OK, so the box
            // has to be ticked before it is called.
            dialog->findChild<QCheckBox *>(QStringLiteral("cbLetterCoords"))->setChecked(true);
            result = exportChoice({QStringLiteral("Strana 1"), QStringLiteral("Strana 2")}, true, false)(dialog);
            return result;
        });
        answers.push(accept ? QMessageBox::Yes : QMessageBox::Cancel);
        // The name is queued just for the accepted warning. After a refusal no file dialog may
        // appear, which the loop over the shown dialogs checks.
        if (accept)
            answers.pushValue(target);
        trigger("actionSync");
        bool asked = false;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            asked = asked || shown.kind == QLatin1String("getSaveFileName");
        QCOMPARE(asked, accept);
        QVERIFY(answers.sawText(QStringLiteral("Varování - pokračovat?")));
        QCOMPARE(result, accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (!accept) {
            QVERIFY(vqtest::filesBelow(outFolder).isEmpty());
            return;
        }
        // The copied files lie in the same folder, so the list is narrowed to names with .vq. A
        // temporary database with that ending left beside the target would show up here.
        QCOMPARE(vqtest::filesBelow(outFolder).filter(QStringLiteral(".vq")), QStringList{QStringLiteral("kopie.vq")});
        QCOMPARE(column(target, QStringLiteral("select name from items order by id;")),
                 QStringLiteral("picture,exercise,outside,secondPage"));
        QCOMPARE(column(target, QStringLiteral("select text from questions;")), QStringLiteral("OTAZKA_UCITELE"));
        QCOMPARE(column(target, QStringLiteral("select letters from letter_coords;")), QStringLiteral("Ab"));
        QCOMPARE(column(target, QStringLiteral("select count(*) from users;")), QStringLiteral("0"));
        // For a title file the pictures and exercises are copied beside it under their relative
        // paths. The picture of the dropped foreign item must not be among them.
        QVERIFY(QFileInfo::exists(outFolder + QStringLiteral("/images/p2.png")));
        QVERIFY(QFileInfo::exists(outFolder + QStringLiteral("/swf/exc12-ES6/index.html")));
        QVERIFY(!QFileInfo::exists(outFolder + QStringLiteral("/images/j.png")));
    }

    void importsColleaguesCopy_data()
    {
        QTest::addColumn<bool>("failing");
        QTest::newRow("merged") << false;
        QTest::newRow("merge fails") << true;
    }

    // The colleague moved the user's box and added a picture with its file;
    // merged back through "Importovat". A merge that fails on the new row
    // leaves the title as saved before it.
    void importsColleaguesCopy()
    {
        QFETCH(bool, failing);
        sql(QStringLiteral("insert into users(login, passwd, color, role) values('ucitel', 'x', '#ff000000', "
                           "'teacher');"));
        const int first = vq::VarnelFile::readPageIdByOrd(1);
        // The empty last argument selects the open title's connection. The item has to be
        // committed before the archive is built, because the archive is made from the file on
        // disk.
        item(100, first, "rect", "box", QString(), QStringLiteral("ucitel"), inRange, 0, 0, QString());
        QVERIFY(vq::openTitle->commitChanges());
        // The change carries a date of 1 April, later than the box's creation on 10 March, and the
        // merge is expected to take over the new left edge of 77.
        const QString archive = colleagueArchive(
            {QStringLiteral("update items set left = 77, updated_on = '2026-04-01 08:00:00' where id = 100;"),
             QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer, name, "
                            "created_by, created_on) values(101, %1, 'image', 5, 5, 20, 20, 'images/new.png', 1, "
                            "'new', 'ucitel', '2026-04-01 08:00:00');").arg(first)});
        QVERIFY(!archive.isEmpty());
        if (failing)
            QVERIFY(sql(QStringLiteral("create temp trigger export_refuses_items before insert on main.items "
                                       "begin select raise(abort, 'refused'); end;"))
                    >= 0);
        // Taken before the merge. In the failing case the same query must give the same text,
        // which also shows that the move of the box was undone.
        const QString before = readBack(QStringLiteral("select id, left, src from items order by id;"));

        vqtest::ModalAnswerer answers;
        answers.pushValue(QStringLiteral("Importovat"));
        answers.pushValue(archive);
        int result = -1;
        answers.pushDialog([&result](QWidget *dialog) {
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
            const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
            // Every import offers free-hand strokes and no letters or icon.
            if (!ok || dialog->windowTitle() != QLatin1String("Import VQ") || lists.size() != 2
                || lists.at(1)->findItems(QStringLiteral("Volný tah"), Qt::MatchExactly).isEmpty()
                || !dialog->findChild<QCheckBox *>(QStringLiteral("cbIcon"))->isHidden()
                || dialog->findChild<QCheckBox *>(QStringLiteral("cbDelete"))->isHidden())
                return int(QDialog::Rejected);
            ok->click();
            result = static_cast<QDialog *>(dialog)->result();
            return result;
        });
        trigger("actionSync");
        if (failing) {
            // The trigger would otherwise go on refusing new items on this connection for as long
            // as the title is open.
            sql(QStringLiteral("drop trigger temp.export_refuses_items;"));
            QCOMPARE(result, int(QDialog::Rejected));
            QCOMPARE(answers.last().kind, QStringLiteral("critical"));
            QCOMPARE(answers.last().title, QStringLiteral("Chyba při importu stránky"));
            QCOMPARE(answers.last().text, QStringLiteral("Nepodařilo se vytvořit položku."));
            QVERIFY(!answers.sawText(QStringLiteral("Import proběhl úspěšně.")));
            QCOMPARE(readBack(QStringLiteral("select id, left, src from items order by id;")), before);
            return;
        }
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY(answers.sawText(QStringLiteral("Import proběhl úspěšně.")));
        // sqlite3 separates columns with "|", and the box has no src, so its line ends right after
        // the separator.
        QCOMPARE(readBack(QStringLiteral("select left, src from items order by id;")),
                 QStringLiteral("77|\n5|images/new.png"));
        QCOMPARE(vqtest::readFileAt(titleFolder + QStringLiteral("/images/new.png")), QByteArray("new picture"));
        // The database taken out of the archive is gone again.
        QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("/~tmp_upgrade_src.vq")));
    }

    void pageListFollowsNumbering_data()
    {
        QTest::addColumn<bool>("doublePages");
        QTest::addColumn<QStringList>("labels");
        // The first page gets the number 3 from start_page, and every page counts as one. Three
        // labels for four pages show that the sub-page is left out.
        QTest::newRow("single pages from 3") << false
                                             << QStringList{"Strana 3", "Strana 4", "Strana 5"};
        // Every page now takes two numbers: the first has 3 and 4, the second 5 and 6, the third 7
        // and 8.
        QTest::newRow("double pages from 3") << true
                                             << QStringList{"Strany 3, 4", "Strany 5, 6", "Strany 7, 8"};
    }

    // Pages by ord whatever their order in the table; sub-pages not listed.
    void pageListFollowsNumbering()
    {
        QFETCH(bool, doublePages);
        QVERIFY(sql(QStringLiteral("update documents set dbl_pg = ?, start_page = 3;"), {doublePages ? 1 : 0}) >= 0);
        // The first two arguments are the id and the place in the order, so page 2 comes third and
        // page 3 second. Page 4 is a sub-page of page 2.
        QVERIFY(vqtest::addPage(2, 3, 0, false, QString()));
        QVERIFY(vqtest::addPage(3, 2, 0, false, QString()));
        QVERIFY(vqtest::addPage(4, 4, 2, false, QStringLiteral("a")));
        QVERIFY(vq::openTitle->commitChanges());
        // The rows were changed by plain SQL behind the back of the open title, so the document
        // and the page list it holds in memory are read again before the dialog is filled from
        // them.
        vq::openTitle->reloadDocument();
        vq::openTitle->reloadPageCache();
        vqtest::ModalAnswerer answers;
        QStringList labels;
        pushExport(answers, [&labels](QWidget *dialog) {
            const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
            for (int i = 0; !lists.isEmpty() && i < lists.at(0)->count(); ++i)
                labels << lists.at(0)->item(i)->text();
            return int(QDialog::Rejected);
        });
        trigger("actionSync");
        QTEST(labels, "labels");
    }

    // A failure after the copy was begun leaves nothing in the chosen folder:
    // neither the archive or title file nor the database beside it.
    void failedExportLeavesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("archive") << "title.zip";
        QTest::newRow("title file") << "title.vq";
    }

    void failedExportLeavesNothing()
    {
        QFETCH(QString, name);
        fillExportTitle();
        // The trigger is stored in the title and comes along into the copy. Emptying the users
        // table is part of every export, so the failure strikes in the copy, after work on it has
        // begun.
        QVERIFY(sql(QStringLiteral("create trigger users_stay before delete on users "
                                   "begin select raise(abort, 'kept'); end;")) >= 0);
        QVERIFY(vq::openTitle->commitChanges());
        vqtest::ModalAnswerer answers;
        pushExport(answers, exportChoice({QStringLiteral("Strana 1")}, false, false));
        answers.push(QMessageBox::Yes);
        answers.pushValue(QString(outFolder + QLatin1Char('/') + name));
        trigger("actionSync");
        QCOMPARE(answers.last().title, QStringLiteral("Chyba při mazání uživatelů"));
        QCOMPARE(vqtest::filesBelow(outFolder), QStringList());
    }

    // An icon that cannot be copied beside the title file asks whether to end
    // the export: No finishes without it, Yes leaves nothing.
    void iconFailureAsks_data()
    {
        QTest::addColumn<bool>("endExport");
        QTest::newRow("go on") << false;
        QTest::newRow("end") << true;
    }

    void iconFailureAsks()
    {
        QFETCH(bool, endExport);
        fillExportTitle();
        // The name of the icon is already taken in the chosen folder, which is what makes copying
        // it fail.
        QVERIFY(!vqtest::writeFileAt(outFolder + QStringLiteral("/index.png"), "someone else's").isEmpty());
        vqtest::ModalAnswerer answers;
        pushExport(answers, exportChoice({QStringLiteral("Strana 1")}, false, true));
        answers.push(QMessageBox::Yes);
        answers.pushValue(QString(outFolder + QStringLiteral("/kopie.vq")));
        // The third answer in the queue goes to the question about the icon, after the warning and
        // the file name.
        answers.push(endExport ? QMessageBox::Yes : QMessageBox::No);
        trigger("actionSync");
        QVERIFY(answers.sawText(QStringLiteral("Nepodařilo se zkopírovat ikonu.\nUkončit kvůli tomu export?")));
        QCOMPARE(QFileInfo::exists(outFolder + QStringLiteral("/kopie.vq")), !endExport);
        QCOMPARE(answers.sawText(QStringLiteral("Export proběhl úspěšně.")), !endExport);
        // Whichever answer is given, the file that was there before keeps its content.
        QCOMPARE(vqtest::readFileAt(outFolder + QStringLiteral("/index.png")), QByteArray("someone else's"));
    }

    // The save before the export or the merge fails (another program reads
    // the file in the middle of a read) and tells why, and nothing is
    // written or merged.
    void failedSaveStopsSync_data()
    {
        QTest::addColumn<bool>("import");
        QTest::newRow("export") << false;
        QTest::newRow("import") << true;
    }

    void failedSaveStopsSync()
    {
        QFETCH(bool, import);
        const int first = vq::VarnelFile::readPageIdByOrd(1);
        // The box belongs to the current user, so no warning about foreign items comes up in the
        // export case.
        item(100, first, "rect", "box", QString(), QStringLiteral("ucitel"), inRange, 0, 0, QString());
        QVERIFY(vq::openTitle->commitChanges());
        // Built while the file is still free, since it reads the title from disk.
        const QString archive = colleagueArchive(
            {QStringLiteral("update items set left = 77, updated_on = '2026-04-01 08:00:00' where id = 100;")});
        QVERIFY(!archive.isEmpty());
        vqtest::ModalAnswerer answers;
        if (import) {
            answers.pushValue(QStringLiteral("Importovat"));
            answers.pushValue(archive);
            answers.pushDialog([](QWidget *dialog) {
                dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
                return static_cast<QDialog *>(dialog)->result();
            });
        } else {
            pushExport(answers, exportChoice({QStringLiteral("Strana 1")}, false, false));
            answers.pushValue(QString(outFolder + QStringLiteral("/kopie.zip")));
        }
        // A change to save, and a reader that keeps the save from landing.
        QVERIFY(vq::openTitle->setPreference(QStringLiteral("pending"), QStringLiteral("1")));
        const QString reader = QStringLiteral("blocking reader");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reader);
            db.setDatabaseName(vq::openTitle->fileName());
            QVERIFY(db.open());
            QSqlQuery hold(db);
            // A plain BEGIN takes no lock yet. Fetching the first row does, and the unfinished
            // query inside the open transaction holds that read lock, so the save from the other
            // connection cannot complete.
            QVERIFY(hold.exec(QStringLiteral("BEGIN;")));
            QVERIFY(hold.exec(QStringLiteral("select * from pages;")));
            QVERIFY(hold.next());
            // Must run between fetching the row and finish(), while the lock is held.
            trigger("actionSync");
            hold.finish();
            hold.exec(QStringLiteral("ROLLBACK;"));
        }
        // Called after the block, when the query and the handle that use the connection have been
        // destroyed.
        QSqlDatabase::removeDatabase(reader);
        QVERIFY(answers.sawText(QStringLiteral("Titul se nepodařilo uložit, protože soubor titulu má právě zamčený "
                                               "jiný program;")));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        // The tail is shared by the success messages of export and import, so one check covers
        // both data rows.
        QVERIFY(!answers.sawText(QStringLiteral("proběhl úspěšně.")));
        QCOMPARE(vqtest::filesBelow(outFolder), QStringList());
        // The box still has the edge that item() gave it and not the colleague's 77, so nothing
        // was merged.
        QCOMPARE(readBack(QStringLiteral("select left from items where id = 100;")), QStringLiteral("1"));
    }

    // A title edited in its home copy: the copy holds the exercise and the
    // video the user added, the title's own folder the author's picture and
    // video with its chapters. The export takes each file from where it lies,
    // the chapters with their video, and names a file that lies nowhere (not
    // the chapters a video does without); its rows name no home copy.
    void homeCopyExportTakesTitleFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pictureLost");
        QTest::newRow("archive") << "title.zip" << false;
        QTest::newRow("title file") << "title.vq" << false;
        QTest::newRow("picture in neither folder") << "title.zip" << true;
    }

    void homeCopyExportTakesTitleFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, pictureLost);
        fillExportTitle();
        // The second folder has the same name as the title's but another parent. It plays the
        // title's own folder, while the opened one plays the home copy.
        const QString original = sandbox.filePath(QStringLiteral("puvodni/") + QFileInfo(titleFolder).fileName());
        QVERIFY(QDir().mkpath(original + QStringLiteral("/images")));
        // Moved and not copied, so the picture lies in one place and the export has to look there.
        // In the last data row it is then removed from that place too.
        QVERIFY(QFile::rename(titleFolder + QStringLiteral("/images/a.png"),
                              original + QStringLiteral("/images/a.png")));
        if (pictureLost)
            QVERIFY(QFile::remove(original + QStringLiteral("/images/a.png")));
        const int first = vq::VarnelFile::readPageIdByOrd(1);
        const QString me = QStringLiteral("ucitel");
        item(108, first, "video2", "authorsVideo", QStringLiteral("video/a.webm"), me, inRange, 0, 0, QString());
        item(109, first, "video2", "usersVideo", QStringLiteral("video/user_video/b.webm"), me, inRange, 0, 0,
             QString());
        // Marks the exercise and the user's video as lying in the home copy. The exported rows
        // must not carry this mark.
        QVERIFY(sql(QStringLiteral("update items set home = 1 where id in (101, 109);")) >= 0);
        QVERIFY(vq::openTitle->commitChanges());
        // The .vtt file beside a video holds its chapters. No item names it, so it has to be found
        // through the video. The user's video gets none.
        for (const char *file : {"video/a.webm", "video/a.vtt"})
            QVERIFY(!vqtest::writeFileAt(original + QLatin1Char('/') + QLatin1String(file), file).isEmpty());
        QVERIFY(!vqtest::writeFileAt(titleFolder + QStringLiteral("/video/user_video/b.webm"), "b.webm").isEmpty());
        const QString savedHome = vq::titlecontext::homeDocumentsDir();
        // The folders are global settings, and a failing check returns from the test at once. The
        // destructor puts them back on every way out, so the later tests and cleanup() do not work
        // with the wrong folders.
        struct Restore
        {
            QString home, folder;
            ~Restore()
            {
                vq::titlecontext::setHomeDocumentsDir(home);
                vq::titlecontext::setDocFolder(folder, 0);
            }
        } restore{savedHome, titleFolder};
        // The parent of the opened folder is declared the place of home copies, and then the other
        // folder is set as the title's own.
        vq::titlecontext::setHomeDocumentsDir(QFileInfo(titleFolder).absolutePath());
        vq::titlecontext::setDocFolder(original, 1);

        const QString target = outFolder + QLatin1Char('/') + name;
        vqtest::ModalAnswerer answers;
        pushExport(answers, exportChoice({QStringLiteral("Strana 1")}, false, false));
        answers.push(QMessageBox::Yes);
        answers.pushValue(target);
        trigger("actionSync");
        if (pictureLost) {
            QCOMPARE(answers.last().title, QStringLiteral("Chyba při kopírování souborů"));
            // The message shows paths in the form of the platform, so the expected one is
            // converted before the search.
            QVERIFY2(answers.last().text.contains(QDir::toNativeSeparators(QStringLiteral("images/a.png"))),
                     qPrintable(answers.last().text));
            QVERIFY2(!answers.last().text.contains(QStringLiteral("b.vtt")), qPrintable(answers.last().text));
            QVERIFY(!answers.sawText(QStringLiteral("Export proběhl úspěšně.")));
            return;
        }
        QCOMPARE(answers.last().text, QStringLiteral("Export proběhl úspěšně."));
        // The icon is missing here because it was not chosen, and images/j.png because its item
        // belongs to the other user.
        const QStringList wanted{QStringLiteral("images/a.png"), QStringLiteral("swf/exc12/index.html"),
                                 QStringLiteral("swf/exc12/js/app.js"), QStringLiteral("swf/exc12-V2/index.html"),
                                 QStringLiteral("swf/exc12-ES6/index.html"), QStringLiteral("video/a.webm"),
                                 QStringLiteral("video/a.vtt"), QStringLiteral("video/user_video/b.webm")};
        if (name.endsWith(QLatin1String(".zip"))) {
            QCOMPARE(sorted(zipEntries(target)), sorted(wanted + QStringList{QStringLiteral("title.vq")}));
            return;
        }
        QCOMPARE(sorted(vqtest::filesBelow(outFolder)), sorted(wanted + QStringList{name}));
        // Five rows are exported: items 100, 101, 102, 108 and 109. Two of them had the value 1
        // before the export.
        QCOMPARE(column(outFolder + QLatin1Char('/') + name, QStringLiteral("select home from items order by id;")),
                 QStringLiteral("0,0,0,0,0"));
        QFile picture(outFolder + QStringLiteral("/images/a.png"));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        // The files were written with their own path as content, so this shows that the right
        // picture arrived, not merely a file of that name.
        QCOMPARE(picture.readAll(), QByteArray("images/a.png"));
    }

    // Into the title's own folder only the filtered database is written.
    void exportIntoOwnFolder()
    {
        fillExportTitle();
        // Listed after the title was filled, so the pictures and exercises are already in it. The
        // result may differ from it by the new database alone, with no second copies and no
        // temporary file.
        const QStringList before = vqtest::filesBelow(titleFolder);
        vqtest::ModalAnswerer answers;
        pushExport(answers, exportChoice({QStringLiteral("Strana 1")}, false, false));
        answers.push(QMessageBox::Yes);
        answers.pushValue(QString(titleFolder + QStringLiteral("/kopie.vq")));
        trigger("actionSync");
        QCOMPARE(answers.last().text, QStringLiteral("Export proběhl úspěšně."));
        QStringList expected = before;
        expected.append(QStringLiteral("kopie.vq"));
        QCOMPARE(sorted(vqtest::filesBelow(titleFolder)), sorted(expected));
        QCOMPARE(column(titleFolder + QStringLiteral("/kopie.vq"), QStringLiteral("select name from items order by id;")),
                 QStringLiteral("picture,exercise,outside"));
    }

    void filesOfTheSetKeepTheirOrder()
    {
        vq::FileSet files;
        // The backslash is turned into a slash, so this and the next line add the same path, and
        // it is kept once.
        addToSet(files, QStringLiteral("images\\a.png"));
        addToSet(files, QStringLiteral("images/a.png"));
        // A path that ends in a slash names no file and does not get into the set.
        addToSet(files, QStringLiteral("swf/"));
        addToSet(files, QStringLiteral("b.png"));
        vq::FileSet other;
        addToSet(other, QStringLiteral("b.png"));
        files.subtract(other);
        QCOMPARE(files.paths(), QStringList{QStringLiteral("images/a.png")});
        // A path that was subtracted can come back, and it is appended after those already there.
        files.unite(other);
        QCOMPARE(files.paths(), (QStringList{QStringLiteral("images/a.png"), QStringLiteral("b.png")}));
    }

    // The tests run on a file system that tells "a" from "A": the flag made
    // before main says so, and the set keeps names of another case apart.
    void letterCaseOfTheFileSystem()
    {
        QVERIFY(vq::fileSystemCaseSensitive);
        QCOMPARE(vq::fileSystemCaseSensitive, vq::fileSystemIsCaseSensitive());
        vq::FileSet files;
        addToSet(files, QStringLiteral("images/A.png"));
        addToSet(files, QStringLiteral("images/a.png"));
        QCOMPARE(files.paths(), (QStringList{QStringLiteral("images/A.png"), QStringLiteral("images/a.png")}));
        QVERIFY(!files.contains(QStringLiteral("IMAGES/a.png")));
    }

    void resolvesRelativeReferences_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("resolved");
        // The step up removes "exc3" from the folder parts, and the rest of the reference is
        // joined to "swf".
        QTest::newRow("one level up") << QStringList{"swf", "exc3"} << "../obrazky/a.png" << "swf/obrazky/a.png";
        // With no folder to leave, the step up stays in the result and is not dropped silently.
        QTest::newRow("no parts") << QStringList() << "../a.png" << "../a.png";
        // The first step up uses up "swf", the second has nothing left to remove and stays. The
        // separators remain as they were in the reference.
        QTest::newRow("beyond the title") << QStringList{"swf"} << "..\\..\\a.png" << "..\\a.png";
        QTest::newRow("inside") << QStringList{"swf", "exc3"} << "img/a.png" << "swf/exc3/img/a.png";
    }

    void resolvesRelativeReferences()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, reference);
        QTEST(vq::resolveRelativePath(parts, reference), "resolved");
    }
};

// The test class with its Q_OBJECT is declared in this source file and not in a header, so the
// code moc generates for it has to be included here, after the class.
QTEST_MAIN(TstExportVq)
#include "tst_exportvq.moc"
