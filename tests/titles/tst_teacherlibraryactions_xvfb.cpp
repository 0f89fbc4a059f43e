// The teacher library "Moje tituly" acting on its rows, in the real main
// window: the server's title list merged beside the installed titles,
// opening a title, installing and the online entries, and the uninstall step
// by step over a documents folder the test lays out.
#include "FakeWsService.h"
#include "TeacherLibraryFixture.h"
#include "LockedFolder.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "../titledb/SqliteCli.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DelTitle.h"
#include "titles/GetTitleListThread.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/ShowTabIndex.h"
#include "titles/TitleCatalogIconDownload.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "templates/common/CenterWidget.h"
#include "titles/DownloadTitle2.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <memory>

using vq::MainWindow;
using vq::ShowDocIndex;
using vq::ShowDocIndexData;
using vq::ShowTabIndex;

namespace {

// Takes the visible text out of a label that may hold rich text, so tests compare words and not
// markup. A null label gives an empty string, so the comparison fails with a message instead of
// crashing.
QString actionsPlain(const QLabel *label)
{
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
}

// One record of a title list: the given fields, the rest empty, count fields.
QString listRecord(const QString &path, const QString &date, const QString &grade, const QString &subject,
                   const QString &name, const QString &info, int count = 13, const QString &kind = QString())
{
    // The positions are fixed: 0 path, 1 date, 3 grade, 4 subject, 6 name, 7 info, with 2 and 5
    // left empty. Tests rely on them, for instance serverFields.value(6) for the name.
    QStringList fields{path, date, QString(), grade, subject, QString(), name, info};
    // Eight fields are given above, so the default count of 13 appends five empty ones, and a
    // count of 12 appends four.
    while (fields.size() < count)
        fields << QString();
    while (fields.size() > count)
        fields.removeLast();
    // Index 12 exists only from 13 fields on. The guard keeps the write in range, and a 12-field
    // record simply loses its kind.
    if (count > 12)
        fields[12] = kind;
    // With the defaults this gives "@a/b.vq|20240101||5|M||Name|D|||||", 13 fields with 12
    // separators. A value holding '|' itself would shift the fields behind it.
    return fields.join(QLatin1Char('|'));
}

// "sha256sum" of every file of the list, read back by the tool.
QString sha256Of(const QStringList &paths)
{
    // The tool prints a line of sum and path per file, and only standard output is kept. A file
    // that vanished or changed between two calls therefore changes the returned text, which is
    // what the tests compare.
    QProcess tool;
    tool.start(QStringLiteral("sha256sum"), paths);
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// "ls -la" of a folder, to report what was left.
QString listingOf(const QString &folder)
{
    // Runs through subfolders too. Standard error is appended so that a failure report also shows
    // what ls said about a folder it could not list.
    QProcess tool;
    tool.start(QStringLiteral("ls"), {QStringLiteral("-laR"), folder});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
}

// Records the addresses the program hands to the desktop.
class ActionsUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // The tests register this slot with QDesktopServices by its name "open", so a rename here
    // would have to be made in their setUrlHandler() calls as well.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Each test lays out titles and server answers through the fixture, makes a dialog and drives its
// library widget directly. The server's answer has to be set before makeDialog() wherever a test
// waits for the first list, because the widget asks for it by itself. Paths handed to "made" are
// removed by cleanup(), and the ModalAnswerer of a test stands in for the user at dialogs and
// message boxes.
class TestTeacherLibraryActions : public QObject, private vqtest::TeacherLibraryFixture
{
    Q_OBJECT

    // The catalogue entries, in group order, as "folder|name|grade|subject|info".
    static QStringList catalogueOf(ShowDocIndex *window)
    {
        // Group 0 is left out and the walk starts at group 1. Records of installed titles and
        // those whose updateState is 0x100000 are passed over, so what remains is what the server
        // offers beyond the installed titles.
        QStringList result;
        for (int g = 1; g < window->threadData->groups.size(); ++g) {
            for (vq::CommonDocIndexData *record : *window->threadData->groups.at(g)) {
                auto *entry = static_cast<ShowDocIndexData *>(record);
                if (!entry->catalogueEntry || entry->updateState == 0x100000)
                    continue;
                // The grade is a number and needs an arg() call of its own between the two string
                // pairs. The "good" record of titleList_data() comes out as "@a|Name|5|M|D".
                result << QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(entry->folder, entry->name)
                              .arg(entry->grade)
                              .arg(entry->subject, entry->infoText);
            }
        }
        return result;
    }

    static int shownWithTitle(const vqtest::ModalAnswerer &answers, const QString &title)
    {
        // Counts boxes by their exact title, so a test can demand that a warning came once and not
        // once per bad record.
        int n = 0;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            n += shown.title == title ? 1 : 0;
        return n;
    }

    // Clicks the cell of the record's row.
    static void clickCell(ShowDocIndex *window, const vq::CommonDocIndexData *record, int column)
    {
        // The model has two rows per record, the title at 2 * position and a spacer below it, so
        // record 3 is clicked at row 6. The slot is called directly, without a mouse event, and
        // whatever it does at once is done when this returns. A failing QVERIFY leaves only this
        // helper; the test is marked failed but goes on.
        const int position = window->records.indexOf(const_cast<vq::CommonDocIndexData *>(record));
        QVERIFY(position >= 0);
        window->slot_tableView_clicked(window->model->index(2 * position, column));
    }

    // Answers the delete dialog with "the whole title" and the question with Yes.
    static void answerUninstall(vqtest::ModalAnswerer &answers)
    {
        // Call this before the click that starts the uninstall, since the answers have to be
        // waiting when the boxes open. The delete dialog comes first and the question second. The
        // option is set straight on the dialog object instead of through its controls.
        answers.pushDialog([](QWidget *dialog) {
            auto *del = qobject_cast<vq::DelTitle *>(dialog);
            if (del)
                del->deleteWhole = true;
            return int(QDialog::Accepted);
        });
        answers.push(QMessageBox::Yes);
    }

    // Runs the queued deletion steps one pass at a time; the number of
    // passes that removed something.
    static int runDeletionSteps(ShowDocIndex *window, vq::CommonDocIndexData *record, bool *rowStayed)
    {
        // Expects a record whose uninstall has just begun. Each pass delivers only the queued
        // calls of this window, and a call posted meanwhile waits for the next pass, which is what
        // lets the steps be counted. The limit of 100 ends the loop if a step stops shrinking the
        // lists.
        int steps = 0;
        *rowStayed = true;
        while (record->filesToDelete.size() + record->foldersToDelete.size() > 0 && steps < 100) {
            QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
            ++steps;
            *rowStayed = *rowStayed && window->records.contains(record);
        }
        // The last pass finds the lists empty and drops the row.
        QCoreApplication::sendPostedEvents(window, QEvent::MetaCall);
        // The closing pass that drops the row is not counted, so the result can be compared with
        // deleteSteps as it stood right after the click.
        return steps;
    }

    // The button sits in a CenterWidget in column 5 of the title row. The result is null when the
    // record is no longer listed or its cell holds no such button. Rebuilding the rows replaces
    // the buttons, so fetch one anew for each use or hold it in a QPointer.
    static QPushButton *rowButton(ShowDocIndex *window, const vq::CommonDocIndexData *record)
    {
        const int position = window->records.indexOf(const_cast<vq::CommonDocIndexData *>(record));
        if (position < 0)
            return nullptr;
        auto *cell = qobject_cast<vq::CenterWidget *>(window->view->indexWidget(window->model->index(2 * position, 5)));
        return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
    }

    // The substitute text tells a row without a button from a button whose text is empty.
    static QString rowButtonText(ShowDocIndex *window, const vq::CommonDocIndexData *record)
    {
        QPushButton *button = rowButton(window, record);
        return button ? button->text().trimmed() : QStringLiteral("<no button>");
    }

    // The sha256 sums of the files below a folder, but the title file.
    static QStringList folderSums(const QString &path)
    {
        // Names are relative to the folder, as in "images/a.png <sum>". The title file is left out
        // because its content is checked by a query instead. A temporary file left behind would
        // add an entry and make the comparison fail.
        QStringList sums;
        for (const QString &file : vqtest::filesBelow(path))
            if (!file.endsWith(QLatin1String(".vq")))
                sums << file + QLatin1Char(' ')
                            + QCryptographicHash::hash(vqtest::readFileAt(path + QLatin1Char('/') + file),
                                                       QCryptographicHash::Sha256)
                                  .toHex();
        return sums;
    }

private slots:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the test functions, so they can count on the
        // library and both servers being up.
        QVERIFY(startLibrary(QStringLiteral("ta")));
    }

    void cleanup()
    {
        // Runs after each data row as well, also after a failure or a skip. Resetting the list
        // answer keeps one test's catalogue out of the next test's dialog.
        removeMadeFolders();
        service.answerText(QStringLiteral("getTitleList"), QString());
    }

    void titleList_data()
    {
        // Records ("@" stands for the run's folder prefix), then the
        // catalogue entries expected in order, and whether the one warning
        // about malformed data shows.
        QTest::addColumn<QStringList>("list");
        // The entries use the form that catalogueOf() returns, with the same "@" placeholder as
        // the records.
        QTest::addColumn<QStringList>("catalogue");
        QTest::addColumn<bool>("warned");
        // The well-formed record that the malformed ones are put beside. It has to survive in each
        // of those rows, which shows that a bad record is dropped alone and does not take the
        // whole list with it.
        const QString good = listRecord("@a/b.vq", "20240101", "5", "M", "Name", "D");
        const QStringList goodEntry{"@a|Name|5|M|D"};
        QTest::newRow("one record") << QStringList{good} << goodEntry << false;
        // Twelve fields are one too few; the path, grade and name of this record would be accepted
        // otherwise.
        QTest::newRow("12 fields") << QStringList{listRecord("@c/d.vq", "", "1", "M", "X", "", 12), good}
                                   << goodEntry << true;
        QTest::newRow("no slash") << QStringList{listRecord("@cd.vq", "", "1", "M", "X", ""), good} << goodEntry
                                  << true;
        QTest::newRow("leading slash") << QStringList{good, listRecord("/@c/d.vq", "", "1", "M", "X", "")}
                                       << goodEntry << true;
        QTest::newRow("two slashes") << QStringList{listRecord("@c/e/d.vq", "", "1", "M", "X", ""), good}
                                     << goodEntry << true;
        // This path has two slashes as well as "..". The next row, "../y.vq", has just one slash
        // and the right ending, so there the parent folder alone must be enough to refuse it.
        QTest::newRow("parent path") << QStringList{listRecord("../x/y.vq", "", "1", "M", "X", ""), good}
                                     << goodEntry << true;
        QTest::newRow("parent folder") << QStringList{listRecord("../y.vq", "", "1", "M", "X", ""), good}
                                       << goodEntry << true;
        QTest::newRow("not a title file") << QStringList{listRecord("@c/d.txt", "", "1", "M", "X", ""), good}
                                          << goodEntry << true;
        // An empty date is accepted, as the "grades" records show, but one that is given has to
        // begin with 2.
        QTest::newRow("date not from 2") << QStringList{listRecord("@c/d.vq", "19991231", "1", "M", "X", ""), good}
                                         << goodEntry << true;
        // The third record has a proper path and a date beginning with 2, so only the short date
        // "2024" can be what is refused. Two bad records around a good one must still raise a
        // single warning.
        QTest::newRow("several malformed, one warning")
            << QStringList{listRecord("@cd.vq", "", "1", "M", "X", ""), good,
                           listRecord("@e/f.vq", "2024", "1", "M", "Y", "")}
            << goodEntry << true;
        // Names ending in "_ps" or "_PL" before the extension are workbooks, whatever their case.
        // They are valid data, so they leave the catalogue without a warning.
        QTest::newRow("workbooks skipped") << QStringList{listRecord("@w/x_ps.vq", "", "1", "M", "W", ""), good,
                                                          listRecord("@v/y_PL.VQ", "", "1", "M", "V", "")}
                                           << goodEntry << false;
        // A grade of -1 is kept, while -2 and the non-number "ab" both become 0. None of them
        // counts as malformed.
        QTest::newRow("grades") << QStringList{listRecord("@g1/g.vq", "", "-2", "M", "G1", ""),
                                               listRecord("@g2/g.vq", "", "ab", "M", "G2", ""),
                                               listRecord("@g3/g.vq", "", "-1", "M", "G3", "")}
                                << QStringList{"@g1|G1|0|M|", "@g2|G2|0|M|", "@g3|G3|-1|M|"} << false;
        // Two records with equal names come out in the reverse of the order in which the server
        // sent them.
        QTest::newRow("same name, later first")
            << QStringList{listRecord("@s1/s.vq", "", "1", "M", "Same", "first"),
                           listRecord("@s2/s.vq", "", "1", "M", "Same", "second")}
            << QStringList{"@s2|Same|1|M|second", "@s1|Same|1|M|first"} << false;
        // The first record has no name, so its folder is shown in that place, and it is expected
        // behind "Beta" although the server sent it first.
        QTest::newRow("name order, folder for an empty name")
            << QStringList{listRecord("@n1/n.vq", "", "1", "M", "", ""),
                           listRecord("@n2/n.vq", "", "1", "M", "Beta", "")}
            << QStringList{"@n2|Beta|1|M|", "@n1|@n1|1|M|"} << false;
    }

    void titleList()
    {
        QFETCH(QStringList, list);
        QFETCH(QStringList, catalogue);
        QFETCH(bool, warned);
        // Made before the dialog, so that a box opening while the list is read is answered and
        // recorded.
        vqtest::ModalAnswerer answers;
        // Records are separated by '#'. The placeholder is replaced in the joined text, so it also
        // changes in names that contain it.
        const QString text = list.join(QLatin1Char('#')).replace(QLatin1Char('@'), unique);
        // The library asks for its list on its own after makeDialog(), so the answer has to be in
        // place by then.
        service.answerText(QStringLiteral("getTitleList"), text);
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->listText == text, window->listText);
        // Delivers what is still queued once the list has been taken over, so that a late warning
        // is counted too.
        QCoreApplication::processEvents();
        QStringList expected;
        for (const QString &entry : catalogue)
            expected << QString(entry).replace(QLatin1Char('@'), unique);
        QCOMPARE(catalogueOf(window), expected);
        QCOMPARE(shownWithTitle(answers, QStringLiteral("Nesrozumitelná data")), warned ? 1 : 0);
        if (warned)
            QVERIFY(answers.sawText(QStringLiteral("Informace o titulech vrácená serverem má neznámý formát.")));
        // The total is checked besides the titled count, so a box of another kind cannot slip by.
        QCOMPARE(answers.shown().size(), warned ? 1 : 0);
    }

    void listUpdatesInstalledTitles_data()
    {
        QTest::addColumn<bool>("readFirst");
        // The rows differ in whether the title's own file has been read before the server's list
        // arrives. That decides whose name wins.
        QTest::newRow("not read yet") << false;
        QTest::newRow("read already") << true;
    }

    void listUpdatesInstalledTitles()
    {
        QFETCH(bool, readFirst);
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("inst"));
        // The name in the database differs from the one in the list below, so the final name tells
        // where it came from.
        QVERIFY(putTitle(makeFolder(name) + "/" + name + ".vq", QStringLiteral("Z databáze")));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        // No events have run since the dialog was made, so the title file is still unread: 1
        // stands for that here, and 0 for a file that has been read.
        QCOMPARE(record->infoState, 1);
        if (readFirst)
            VQ_WAIT_VERIFY(record->infoState == 0, QString::number(record->infoState));
        const QString text = listRecord(name + "/" + name + ".vq", "20240102", "7", "F", "Ze seznamu", "Popis");
        // The list text is handed over in a ready thread object and parsed by a direct call. Going
        // through the server would leave open whether the list or the title file came first.
        window->threadData->addTitleListThread(
            new vq::GetTitleListThread(window->threadData, window, false, false, text));
        window->parseTitleList(true);
        QCOMPARE(window->listText, text);
        QCOMPARE(record->grade, 7);
        QCOMPARE(record->subject, QStringLiteral("F"));
        // The server's fields are kept whole, so the listed name stays available even where the
        // database's name is the one shown.
        QCOMPARE(record->serverFields.value(6), QStringLiteral("Ze seznamu"));
        // A name read from the title's database outranks the list; the list only fills in while
        // the file is unread. Grade and subject come from the list in both cases.
        QCOMPARE(record->name, readFirst ? QStringLiteral("Z databáze") : QStringLiteral("Ze seznamu"));
        if (!readFirst)
            QCOMPARE(record->infoText, QStringLiteral("Popis"));
        // An installed title makes no catalogue entry.
        QVERIFY(catalogueOf(window).isEmpty());
        QVERIFY(answers.shown().isEmpty());
    }

    void connectionFailureIsReported()
    {
        vqtest::ModalAnswerer answers;
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        // The dialog's own first request has to end before the server stops. Otherwise the
        // reported failure could belong to that request and not to the one made below.
        VQ_WAIT_VERIFY(window->threadData->titleListThreads.isEmpty(), QString::number(window->threadData->titleListThreads.size()));
        QCoreApplication::processEvents();
        service.stop();
        // Later tests need the server, so it is started again however this test ends. The client
        // is pointed at hostUrl() after the start, so it gets the address the server then has.
        const auto restart = qScopeGuard([this] {
            service.start();
            vqtest::FakeWsService::pointClientAt(service.hostUrl());
        });
        // The failure is reported some time after this call, hence the wait for the text below.
        window->getTitleListAgain(false);
        VQ_WAIT_VERIFY(answers.sawText(QStringLiteral("Načtení titulů ze serveru neproběhlo kvůli chybě spojení")),
                       QString::number(answers.shown().size()));
    }

    // The three blocks build on each other: the first leaves a title open, the second shows that
    // same title again, and the third runs an uninstall beside it. Each one uses a new dialog,
    // because a successful opening closes the dialog.
    void openingTitles()
    {
        vqtest::ModalAnswerer answers;
        const QString one = folder(QStringLiteral("open1"));
        const QString two = folder(QStringLiteral("open2"));
        const QString onePath = makeFolder(one) + "/" + one + ".vq";
        QVERIFY(putTitle(onePath, QStringLiteral("První")));
        QVERIFY(putTitle(makeFolder(two) + "/" + two + ".vq", QStringLiteral("Druhý")));
        {
            auto dialog = makeDialog();
            ShowDocIndex *window = dialog->libraryWidget();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            ShowDocIndexData *record = titleOf(window, one);
            QVERIFY(record);
            // The spacer row below the title does nothing.
            const int position = window->records.indexOf(record);
            // An odd row is the spacer: record 0 has its title in row 0 and its spacer in row 1.
            window->slot_tableView_clicked(window->model->index(2 * position + 1, 1));
            QVERIFY(!window->opening);
            QVERIFY(dialog->isVisible());
            // A single click opens it and closes the dialog.
            clickCell(window, record, 1);
            QVERIFY(vq::openTitle);
            // Both paths are made canonical, so a symbolic link somewhere in the documents path
            // makes no difference.
            QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(onePath).canonicalFilePath());
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QVERIFY(window->isClosing());
        }
        {
            // The open title is shown again, not opened anew: its file is
            // gone from the disk, so a new opening would fail.
            auto dialog = makeDialog();
            ShowDocIndex *window = dialog->libraryWidget();
            ShowDocIndexData *record = titleOf(window, one);
            QVERIFY(record);
            // The file is moved only after the dialog has listed the title, since a title without
            // its file could not be found in the list.
            const QString moved = scratch.filePath(QStringLiteral("moved.vq"));
            QVERIFY(QFile::rename(onePath, moved));
            // Puts the file back at the end of this block, so that the next block's dialog lists
            // the title again.
            const auto back = qScopeGuard([&] { QFile::rename(moved, onePath); });
            // The same pointer after the click proves that no second VarnelFile was opened in its
            // place.
            vq::VarnelFile *before = vq::openTitle;
            answers.clear();
            clickCell(window, record, 2);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QCOMPARE(vq::openTitle, before);
            QVERIFY(answers.shown().isEmpty());
        }
        {
            // While an uninstall runs, opening waits.
            auto dialog = makeDialog();
            ShowDocIndex *window = dialog->libraryWidget();
            ShowDocIndexData *other = titleOf(window, two);
            ShowDocIndexData *record = titleOf(window, one);
            QVERIFY(other && record);
            // Gives the uninstall something to do after the title file is gone. With more.dat and
            // the folder still queued, the deletion is unfinished when the other title is clicked.
            QVERIFY(putBytes(docs + two + "/more.dat"));
            // Marks the title as read by hand. Waiting for it would run the event loop, which this
            // test does not need here.
            other->infoState = 0;
            answerUninstall(answers);
            clickCell(window, other, 6);
            // No events are processed between the two clicks, so the queued deletion cannot move
            // on and the second click meets it half done.
            QVERIFY(other->deleteSteps > 0);
            // Drops the two uninstall boxes from the record, so last() below can only be a box
            // raised by the second click.
            answers.clear();
            clickCell(window, record, 1);
            QCOMPARE(answers.last().title, QStringLiteral("Probíhá mazání"));
            QCOMPARE(answers.last().text,
                     QStringLiteral("Počkejte, prosím, až doběhne mazání souborů, a potom akci zopakujte."));
            QVERIFY(!window->opening);
            QVERIFY(dialog->result() != int(QDialog::Accepted));
        }
    }

    void uninstall_data()
    {
        // What the title folder holds beside its title file ("/" ends a
        // folder, "@" marks a link to a file and "@@" to a folder outside),
        // the deletion steps after the title file, and whether the server
        // listed the title.
        QTest::addColumn<QStringList>("entries");
        // The count covers files, links and folders, the title folder included, but not the title
        // file, which the click itself removes.
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("listed");
        // Five steps: a.dat, sub/b.dat, sub/c.dat, then the folder sub, then the title folder.
        // "sub/" has to precede its files in the list, because the test creates the entries in
        // this order.
        QTest::newRow("3 files in 2 folders") << QStringList{"a.dat", "sub/", "sub/b.dat", "sub/c.dat"} << 5 << true;
        // Two steps, a.dat and the title folder. A title the server does not list must leave no
        // catalogue entry behind.
        QTest::newRow("not listed") << QStringList{"a.dat"} << 2 << false;
        // Four steps: a.dat, the two links and the title folder. Each link counts as one entry; if
        // the folder link were followed, kept.dat behind it would add to the count and be deleted.
        QTest::newRow("links out") << QStringList{"a.dat", "@file.lnk", "@@dir.lnk"} << 4 << true;
    }

    void uninstall()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, steps);
        QFETCH(bool, listed);
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("del"));
        const QString path = makeFolder(name);
        QVERIFY(putTitle(path + "/" + name + ".vq", QStringLiteral("Mazaný")));
        // The step counts 5, 2 and 4 differ, so each data row gets an outside folder of its own.
        const QString outside = scratch.filePath(QStringLiteral("outside_") + QString::number(steps));
        QVERIFY(QDir().mkpath(outside + "/tree"));
        QVERIFY(putBytes(outside + "/file.dat", "outside file"));
        QVERIFY(putBytes(outside + "/tree/kept.dat", "outside tree"));
        const QStringList targets{outside + "/file.dat", outside + "/tree/kept.dat"};
        // Taken before the uninstall. The same text afterwards proves that both files behind the
        // links still exist with unchanged content.
        const QString sums = sha256Of(targets);
        for (const QString &entry : entries) {
            // "@@" is tested first because "@@dir.lnk" also begins with "@" and would otherwise
            // become a link to the file, under the name "@dir.lnk".
            if (entry.startsWith(QLatin1String("@@")))
                QVERIFY(QFile::link(outside + "/tree", path + "/" + entry.mid(2)));
            else if (entry.startsWith(QLatin1Char('@')))
                QVERIFY(QFile::link(outside + "/file.dat", path + "/" + entry.mid(1)));
            else if (entry.endsWith(QLatin1Char('/')))
                QVERIFY(QDir().mkpath(path + "/" + entry));
            else
                QVERIFY(putBytes(path + "/" + entry));
        }
        if (listed)
            service.answerText(QStringLiteral("getTitleList"),
                               listRecord(name + "/" + name + ".vq", "", "3", "Z", "Ze serveru", "Popis"));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        // The entry expected after the uninstall is made of the server's fields, so the list has
        // to be merged into the record before the title is deleted.
        if (listed)
            VQ_WAIT_VERIFY(!record->serverFields.isEmpty(), window->listText);
        // The title file must have been read first, so that the uninstall does not meet a record
        // still being loaded.
        VQ_WAIT_VERIFY(record->infoState == 0, QString::number(record->infoState));
        answerUninstall(answers);
        clickCell(window, record, 6);
        // Exactly the delete dialog and the question were shown, in that order.
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.last().title, QStringLiteral("Odinstalovat"));
        // The title file goes during the click itself, before any queued step. The other entries
        // follow one by one through the event queue.
        QVERIFY(!QFileInfo::exists(path + "/" + name + ".vq"));
        QCOMPARE(record->deleteSteps, steps);
        QVERIFY(window->records.contains(record));
        bool rowStayed = false;
        QCOMPARE(runDeletionSteps(window, record, &rowStayed), steps);
        QVERIFY(rowStayed);
        // The counter returns to zero once the lists are empty, and only then is the row dropped.
        QCOMPARE(record->deleteSteps, 0);
        QVERIFY(!window->records.contains(record));
        // exists() follows links and is false for a dangling one, so isSymLink() is asked as well
        // to be sure that nothing is left at the path.
        QVERIFY2(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink(), qPrintable(listingOf(path)));
        QCOMPARE(sha256Of(targets), sums);
        // A listed title turns back into a catalogue entry with the server's name, not "Mazaný"
        // from the deleted database. An unlisted one disappears altogether.
        QCOMPARE(catalogueOf(window), listed ? QStringList{name + "|Ze serveru|3|Z|Popis"} : QStringList());
    }

    void linkedTitleFolderLosesOnlyItsLink()
    {
        vqtest::ModalAnswerer answers;
        const QString outside = scratch.filePath(QStringLiteral("linked_title"));
        QVERIFY(QDir().mkpath(outside));
        const QString name = folder(QStringLiteral("lnk"));
        QVERIFY(putTitle(outside + "/" + name + ".vq", QStringLiteral("Odkazovaný")));
        QVERIFY(putBytes(outside + "/media.dat", "media"));
        const QStringList targets{outside + "/" + name + ".vq", outside + "/media.dat"};
        const QString sums = sha256Of(targets);
        // makeFolder() is not used here, so the link has to be registered for cleanup by hand.
        // That is done before it is made, so a failure in between is covered.
        made << docs + name;
        QVERIFY(QFile::link(outside, docs + name));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        // The library has to recognise that the folder is a link; the uninstall of such a title
        // may touch nothing behind it.
        QVERIFY(record && record->linked);
        VQ_WAIT_VERIFY(record->infoState == 0, QString::number(record->infoState));
        answerUninstall(answers);
        clickCell(window, record, 6);
        bool rowStayed = false;
        runDeletionSteps(window, record, &rowStayed);
        // exists() would also be false for a link whose target was deleted, so the link itself is
        // asked for.
        QVERIFY(!QFileInfo(docs + name).isSymLink());
        // Even the title file stays here, unlike in uninstall(), because it lies in the linked
        // folder. Its sum is one of the two compared.
        QCOMPARE(sha256Of(targets), sums);
        QVERIFY(!window->records.contains(record));
    }

    void sharedWorkbookStays()
    {
        vqtest::ModalAnswerer answers;
        const QString one = folder(QStringLiteral("wt1"));
        const QString two = folder(QStringLiteral("wt2"));
        const QString ps = folder(QStringLiteral("wps"));
        const QString own = folder(QStringLiteral("wown"));
        // Workbooks are named relative to the parent of the documents folder, and several are
        // joined with ':' as in the first title below.
        const QString assocShared = "documents/" + ps + "/s_PS.vq";
        QVERIFY(putTitle(makeFolder(ps) + "/s_PS.vq", QStringLiteral("Sdílený")));
        QVERIFY(putBytes(docs + ps + "/page.dat"));
        QVERIFY(putTitle(makeFolder(own) + "/o_PS.vq", QStringLiteral("Vlastní")));
        // The first title uses both workbooks and the second only the shared one. That difference
        // decides which workbook folder may be deleted.
        QVERIFY(putTitle(makeFolder(one) + "/" + one + ".vq", QStringLiteral("Jeden"),
                         assocShared + ":documents/" + own + "/o_PS.vq"));
        QVERIFY(putTitle(makeFolder(two) + "/" + two + ".vq", QStringLiteral("Dva"), assocShared));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *first = titleOf(window, one);
        ShowDocIndexData *second = titleOf(window, two);
        QVERIFY(first && second);
        // The workbooks are known only after the title files have been read, and without the
        // second title's list the shared workbook would look unused. The report puts both sizes in
        // one number: 12 is the awaited state, while 2 means that the second title has none yet.
        VQ_WAIT_VERIFY(first->workbooks.size() == 2 && second->workbooks.size() == 1,
                       QString::number(first->workbooks.size() + 10 * second->workbooks.size()));
        answerUninstall(answers);
        clickCell(window, first, 6);
        bool rowStayed = false;
        runDeletionSteps(window, first, &rowStayed);
        // The workbook of both titles stays whole; the one only the first
        // title used goes with it.
        QVERIFY(QFileInfo::exists(docs + ps + "/s_PS.vq"));
        QVERIFY(QFileInfo::exists(docs + ps + "/page.dat"));
        // The whole folder of the workbook goes, not just its title file.
        QVERIFY2(!QFileInfo::exists(docs + own), qPrintable(listingOf(docs + own)));
        QVERIFY(!QFileInfo::exists(docs + one));
        QCOMPARE(second->workbooks.size(), 1);
        QVERIFY(QFileInfo::exists(docs + two + "/" + two + ".vq"));
    }

    void titleFileThatStaysStopsTheUninstall()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("zam"));
        const QString path = makeFolder(name);
        QVERIFY(putTitle(path + "/" + name + ".vq", QStringLiteral("Zamčený")));
        QVERIFY(putBytes(path + "/a.dat"));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        VQ_WAIT_VERIFY(record->infoState == 0, QString::number(record->infoState));
        // The sums are taken before the folder is locked and again after the refused uninstall, to
        // bear out the message that no file was deleted.
        const QString before = sha256Of({path + "/" + name + ".vq", path + "/a.dat"});
        // Locked only now, because the title had to be created and read first. The lock is
        // declared after the dialog, so it is released before the dialog goes and before cleanup()
        // removes the folder.
        vqtest::LockedFolder lock(path);
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        answerUninstall(answers);
        clickCell(window, record, 6);
        QCOMPARE(answers.last().title, QStringLiteral("Nelze smazat"));
        QCOMPARE(answers.last().text,
                 QStringLiteral("Databázi %1 se nepodařilo smazat.<br>Akce zrušena, nebyl smazán žádný soubor.")
                     .arg(QDir::toNativeSeparators(record->filePath())));
        QCOMPARE(record->deleteSteps, 0);
        QVERIFY(window->records.contains(record));
        // This is the value that catalogueOf() passes over. A cancelled uninstall must not leave
        // it on the record.
        QCOMPARE(record->updateState == 0x100000, false);
        // Gives a deletion step queued by mistake the chance to run before the files are compared.
        QCoreApplication::processEvents();
        QCOMPARE(sha256Of({path + "/" + name + ".vq", path + "/a.dat"}), before);
    }

    void installFromCatalogue()
    {
        const QString title = folder(QStringLiteral("inst_ok"));
        made << docs + title;
        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("nd.vq"));
        {
            // This answerer lives only while the title file is made, so its boxes do not mix with
            // those the test examines later.
            vqtest::ModalAnswerer making;
            QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Ze serveru"), 800, 600));
        }
        // Adds an image item to the database, naming the same picture that the manifest lists and
        // the server offers.
        const vqtest::CliResult items = vqtest::sqliteCli(
            source, QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values"
                                   " (1, 1, 'image', 0, 0, 10, 10, 1, 'images/a.png');"));
        QVERIFY2(items.ok, qPrintable(items.err));
        // Read after the insert, so the size and checksum in the manifest are those of the bytes
        // actually served.
        const QByteArray database = vqtest::readFileAt(source);
        const QByteArray icon = QByteArray("icon ") + QByteArray(300, 'i');
        const QByteArray picture = QByteArray("picture ") + QByteArray(700, 'p');
        const auto md5 = [](const QByteArray &bytes) {
            return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
        };
        const QByteArray name = title.toUtf8() + "/nd.vq";
        // The first line holds the title's path and "1/" with the database size. Then comes one
        // line per file with name, size and MD5. The icon has 5 + 300 bytes and the picture 8 +
        // 700, so their lines read "index.png 305 <md5>" and "images/a.png 708 <md5>".
        const QByteArray manifest = name + " 1/" + QByteArray::number(database.size()) + "\nnd.vq "
                                    + QByteArray::number(database.size()) + ' ' + md5(database) + "\nindex.png "
                                    + QByteArray::number(icon.size()) + ' ' + md5(icon) + "\nimages/a.png "
                                    + QByteArray::number(picture.size()) + ' ' + md5(picture) + '\n';
        documents->setReply("/documents/" + name, database);
        documents->setReply("/documents/" + title.toUtf8() + "/nd.files", manifest);
        documents->setReply("/documents/" + title.toUtf8() + "/index.png", icon);
        documents->setReply("/documents/" + title.toUtf8() + "/images/a.png", picture);
        vqtest::ModalAnswerer answers;
        QString choiceTitle;
        // Plays the user in the dialog that chooses the parts. The download button is not enabled
        // at once, so the handler shows the dialog and waits for it. If the wait runs out, the
        // dialog is rejected and the empty choiceTitle reveals it.
        answers.pushDialog([&choiceTitle](QWidget *widget) {
            auto *choice = qobject_cast<vq::DownloadTitle2 *>(widget);
            if (!choice)
                return int(QDialog::Rejected);
            choice->show();
            if (!vqtest::waitUntil([choice] { return choice->butDownload->isEnabled(); }))
                return int(QDialog::Rejected);
            choiceTitle = choice->windowTitle();
            choice->downloadAll->setChecked(true);
            choice->butDownload->click();
            // Returns the result the click gave the dialog, so the program sees the real outcome
            // and not one made up here.
            return choice->result();
        });
        service.answerText(QStringLiteral("getTitleList"),
                           listRecord(QString::fromUtf8(name), "", "6", "Fyzika", "V katalogu", "Popis"));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The entry has to be listed and the rows built before a button can be looked for.
        VQ_WAIT_VERIFY(!catalogueOf(window).isEmpty() && window->rowsReady, window->listText);
        const int group = window->threadData->groups.size() - 1;
        ShowDocIndexData *entry = window->groupRecord(group, 0);
        QVERIFY(entry && entry->catalogueEntry);
        // The icon comes first; its arrival renews the rows and their buttons.
        VQ_WAIT_VERIFY(entry->iconDownload && !entry->iconDownload->isRunning() && rowButton(window, entry),
                       QStringLiteral("icon of the entry"));
        QCOMPARE(rowButtonText(window, entry), QStringLiteral("Stáhnout"));
        // Looked up again instead of kept from the wait above, because a rebuild of the rows
        // replaces the buttons.
        rowButton(window, entry)->click();
        // The click is handled later, through the event loop, so the test waits until the dialog
        // handler has stored the title.
        VQ_WAIT_VERIFY(!choiceTitle.isEmpty(), answers.last().title + QLatin1Char(' ') + answers.last().text);
        QCOMPARE(choiceTitle, QStringLiteral("Stáhnout titul"));
        // In the order of folderSums(), with images/a.png before index.png. SHA-256 of the served
        // bytes is compared, independent of the MD5 sums the manifest gave the program.
        const QStringList served{
            QStringLiteral("images/a.png ") + QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex(),
            QStringLiteral("index.png ") + QCryptographicHash::hash(icon, QCryptographicHash::Sha256).toHex()};
        // The record is fetched anew at each check, since the installed title may take the place
        // of the entry found earlier. Both files also have to be there in full, because the row
        // can change before the last of them is written.
        VQ_WAIT_VERIFY(!window->groupRecord(group, 0)->catalogueEntry && folderSums(docs + title) == served,
                       folderSums(docs + title).join(QStringLiteral(", ")) + QStringLiteral("; shown: ")
                           + answers.last().title + QLatin1Char(' ') + answers.last().text);
        ShowDocIndexData *record = window->groupRecord(group, 0);
        QCOMPARE(actionsPlain(record->statusLabel), QStringLiteral("Čerstvě stažen"));
        // The grade comes from the server's list, as it does for titles installed earlier.
        QCOMPARE(record->grade, 6);
        const vqtest::CliResult read =
            vqtest::sqliteCli(docs + QString::fromUtf8(name), QStringLiteral("select name from documents;"));
        QVERIFY2(read.ok, qPrintable(read.err));
        // The name is the one inside the served database and not "V katalogu" from the list, so
        // this file really is the downloaded one.
        QCOMPARE(read.out.trimmed(), QStringLiteral("Ze serveru"));
        // The database must be fetched once only; the choice of parts must not cost a second
        // download.
        QCOMPARE(documents->requestedPaths().count("/documents/" + name), 1);
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QLatin1String("Chyba"), qPrintable(shown.text));
    }

    void brokenDatabaseIsNotInstalled_data()
    {
        // What the server sends instead of a sound title database, whether
        // home-folder mode is on (the choice of parts then follows the
        // database), and what the download says about it.
        QTest::addColumn<QString>("broken");
        QTest::addColumn<bool>("homeMode");
        QTest::addColumn<QString>("error");
        // Three kinds of broken data in two modes make six rows; the checksum case below is the
        // seventh.
        for (bool home : {false, true}) {
            const char *mode = home ? ", home folder" : ", documents folder";
            QTest::newRow(qPrintable(QStringLiteral("not a database") + mode))
                << QStringLiteral("garbage") << home << QStringLiteral("Staženou databázi se nepodařilo otevřít.");
            QTest::newRow(qPrintable(QStringLiteral("no documents row") + mode))
                << QStringLiteral("empty") << home << QStringLiteral("Stažená databáze je poškozená.");
            QTest::newRow(qPrintable(QStringLiteral("web page") + mode))
                << QStringLiteral("html") << home
                << QStringLiteral("Místo databáze titulu se načetla html stránka. Prosím prověřte konfiguraci "
                                  "firewallu/proxy.");
        }
        // Only a choice made before the download knows the database's checksum.
        QTest::newRow("checksum differs, documents folder")
            << QStringLiteral("checksum") << false << QStringLiteral("Stažená databáze neodpovídá kontrolnímu součtu.");
    }

    void brokenDatabaseIsNotInstalled()
    {
        QFETCH(QString, broken);
        QFETCH(bool, homeMode);
        QFETCH(QString, error);
        const bool wasHomeMode = vq::prefs.flag(vq::PrefFlag::createItemInHome);
        const bool wasFixed = vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome);
        // A flag listed in iniOnlyFlags is pinned by the settings. It has to be released before
        // setFlag(), or the value asked for may not take effect.
        if (wasFixed)
            vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, homeMode);
        // Runs on each way out, skips included. The value is put back first and the pinning after
        // it, the reverse of the order used above.
        const auto restore = qScopeGuard([&] {
            vq::prefs.setFlag(vq::PrefFlag::createItemInHome, wasHomeMode);
            if (wasFixed != vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome))
                vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
        });
        if (vq::prefs.flag(vq::PrefFlag::createItemInHome) != homeMode)
            QSKIP("home-folder mode is fixed for this run");
        // homeDocumentsDir() is used without adding a slash, here and in the next test, while
        // documentsDir() needs one. Everything below appends folder names straight to base.
        const QString base = homeMode ? vq::titlecontext::homeDocumentsDir() : vq::titlecontext::documentsDir() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(base));
        const QString title = folder(QStringLiteral("bad_") + broken + (homeMode ? "_h" : "_d"));
        made << base + title;
        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("bd.vq"));
        QVERIFY(QFile::copy(titleTemplate, source));
        // A copy takes over the permissions of its source, and the template may be read-only,
        // whereas the "empty" case has to write to the copy.
        QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
        QByteArray database = vqtest::readFileAt(source);
        // "database" is what the server sends and "listed" is what the manifest describes. They
        // differ only in the checksum case; elsewhere they agree, so the checksum passes and the
        // fault in the content itself has to be found.
        QByteArray listed = database;
        if (broken == QLatin1String("garbage")) {
            database = QByteArray("this is no title database ") + QByteArray(5000, 'x');
            listed = database;
        } else if (broken == QLatin1String("html")) {
            database = QByteArray("<!DOCTYPE html><html><head><title>Proxy</title></head><body>Blocked</body></html>");
            listed = database;
        } else if (broken == QLatin1String("checksum")) {
            // One byte in the middle is changed. XOR with a non-zero value is sure to alter it,
            // and the size stays the same, so only the checksum can give the difference away.
            listed[listed.size() / 2] = char(listed.at(listed.size() / 2) ^ 0x55);
        } else {
            // The file stays a valid SQLite database with its tables. Only the row describing the
            // title is gone, so opening works and the later check has to fail.
            const vqtest::CliResult emptied = vqtest::sqliteCli(source, QStringLiteral("delete from documents;"));
            QVERIFY2(emptied.ok, qPrintable(emptied.err));
            database = vqtest::readFileAt(source);
            listed = database;
        }
        const QByteArray name = title.toUtf8() + "/bd.vq";
        const QByteArray manifest = name + " 1/" + QByteArray::number(database.size()) + "\nbd.vq "
                                    + QByteArray::number(listed.size()) + ' '
                                    + QCryptographicHash::hash(listed, QCryptographicHash::Md5).toHex() + '\n';
        documents->setReply("/documents/" + name, database);
        documents->setReply("/documents/" + title.toUtf8() + "/bd.files", manifest);
        vqtest::ModalAnswerer answers;
        bool choiceShown = false;
        // In home-folder mode no dialog answer is queued, since none may be asked for; choiceShown
        // then has to stay false to the end.
        if (!homeMode)
            answers.pushDialog([&choiceShown](QWidget *widget) {
                auto *choice = qobject_cast<vq::DownloadTitle2 *>(widget);
                if (!choice)
                    return int(QDialog::Rejected);
                choiceShown = true;
                choice->show();
                if (!vqtest::waitUntil([choice] { return choice->butDownload->isEnabled(); }))
                    return int(QDialog::Rejected);
                choice->butDownload->click();
                return choice->result();
            });
        service.answerText(QStringLiteral("getTitleList"),
                           listRecord(QString::fromUtf8(name), "", "4", "Dějepis", "Poškozený", ""));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        VQ_WAIT_VERIFY(!catalogueOf(window).isEmpty() && window->rowsReady, window->listText);
        const int group = window->threadData->groups.size() - 1;
        ShowDocIndexData *entry = window->groupRecord(group, 0);
        QVERIFY(entry && entry->catalogueEntry);
        clickCell(window, entry, 1);
        // The choice of parts comes before the download, or in home-folder
        // mode after a sound database only: a broken one never asks.
        QCOMPARE(choiceShown, !homeMode);
        // Downloads are registered under the folder name in lower case.
        const QString key = title.toLower();
        // find() gives null until the download has been registered, so it is tested before the
        // state is read. The state is a set of bits, of which only Failed is waited for.
        VQ_WAIT_VERIFY(vq::TitleCatalogTitleDownload::find(key)
                           && (vq::TitleCatalogTitleDownload::find(key)->downloadState()
                               & vq::TitleCatalogTitleDownload::Failed),
                       answers.last().title + QLatin1Char(' ') + answers.last().text);
        // The whole value is compared here: the failure has to belong to the database stage, with
        // no other bit set.
        QCOMPARE(vq::TitleCatalogTitleDownload::find(key)->downloadState(),
                 int(vq::TitleCatalogTitleDownload::Failed | vq::TitleCatalogTitleDownload::Database));
        QCoreApplication::processEvents();
        // Fetched again because the failure may have renewed the rows and records.
        entry = window->groupRecord(group, 0);
        QVERIFY(entry && entry->catalogueEntry);
        QCOMPARE(rowButtonText(window, entry), QStringLiteral("Chyba stahování, zkusit znovu"));
        QCOMPARE(choiceShown, !homeMode);
        // Nothing of the broken database stays.
        QVERIFY2(!QFileInfo::exists(base + title), qPrintable(listingOf(base + title)));
        answers.clear();
        // After a failure, a click in the button's column brings up the stored error, which is how
        // the test gets at its text.
        clickCell(window, entry, 5);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba stahování databáze titulu"));
        QCOMPARE(answers.last().text, error);
    }

    void homeFolderOfferRecreatesTheLibrary()
    {
        // This run's settings fix home-folder mode; the user's choice is
        // what is tested here.
        const bool wasHomeMode = vq::prefs.flag(vq::PrefFlag::createItemInHome);
        const bool wasFixed = vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome);
        if (wasFixed)
            vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, false);
        if (vq::prefs.flag(vq::PrefFlag::createItemInHome))
            QSKIP("home-folder mode is fixed for this run");
        const QString shared = vq::titlecontext::documentsDir() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(shared));
        const QString title = folder(QStringLiteral("home"));
        const QByteArray name = title.toUtf8() + "/h.vq";
        const QByteArray database = vqtest::readFileAt(titleTemplate);
        const QByteArray manifest = name + " 1/" + QByteArray::number(database.size()) + "\nh.vq "
                                    + QByteArray::number(database.size()) + ' '
                                    + QCryptographicHash::hash(database, QCryptographicHash::Md5).toHex() + '\n';
        // The database is held back by the server, so the download stays unfinished and its ".tmp"
        // file is still there to be found at the end.
        vqtest::LoopbackHttpServer::Reply held;
        held.body = database;
        held.holdAfter = 0;
        documents->setReply("/documents/" + name, held);
        documents->setReply("/documents/" + title.toUtf8() + "/h.files", manifest);
        const QString homeDocs = vq::titlecontext::homeDocumentsDir();
        // Downloads are destroyed before their folder is removed, so that none still has a file
        // open in it. The folder lies in the home documents and is not in "made", so it is removed
        // here.
        const auto restore = qScopeGuard([&] {
            vq::prefs.setFlag(vq::PrefFlag::createItemInHome, wasHomeMode);
            if (wasFixed != vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome))
                vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
            vq::TitleCatalogTitleDownload::destroyAll();
            documents->dropHeld();
            QDir(homeDocs + title).removeRecursively();
        });
        vqtest::ModalAnswerer answers;
        // The choice of parts is answered first; the Yes queued after it is for the offer to use
        // the home folder.
        answers.pushDialog([](QWidget *widget) {
            auto *choice = qobject_cast<vq::DownloadTitle2 *>(widget);
            if (!choice)
                return int(QDialog::Rejected);
            choice->show();
            if (!vqtest::waitUntil([choice] { return choice->butDownload->isEnabled(); }))
                return int(QDialog::Rejected);
            choice->butDownload->click();
            return choice->result();
        });
        answers.push(QMessageBox::Yes);
        service.answerText(QStringLiteral("getTitleList"),
                           listRecord(QString::fromUtf8(name), "", "2", "Hudba", "Domů", ""));
        auto dialog = makeDialog();
        // The library widget is replaced during this test. The QPointer turns null when the old
        // one is deleted, and the wait below watches for that.
        QPointer<ShowDocIndex> old = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        VQ_WAIT_VERIFY(!catalogueOf(old).isEmpty() && old->rowsReady, old->listText);
        ShowDocIndexData *entry = old->groupRecord(old->threadData->groups.size() - 1, 0);
        QVERIFY(entry && entry->catalogueEntry);
        {
            // No new folder can be made in the documents folder.
            vqtest::LockedFolder lock(shared);
            if (!lock.isLocked())
                QSKIP("the documents folder cannot be locked here");
            clickCell(old, entry, 1);
        }
        QCOMPARE(shownWithTitle(answers, QStringLiteral("Tvorba do domovské složky")), 1);
        // The Yes must switch the setting itself, not just redirect this one download.
        QVERIFY(vq::prefs.flag(vq::PrefFlag::createItemInHome));
        VQ_WAIT_VERIFY(!old, QStringLiteral("the old library lives"));
        ShowDocIndex *fresh = dialog->libraryWidget();
        QVERIFY(fresh && fresh->homeMode);
        // The new library starts the same download by itself, into the
        // home documents folder.
        VQ_WAIT_VERIFY(vq::TitleCatalogTitleDownload::find(title.toLower())
                           && QFileInfo::exists(homeDocs + QString::fromUtf8(name) + QStringLiteral(".tmp")),
                       answers.last().title + QLatin1Char(' ') + answers.last().text);
        // The code of the interrupted download was handed to the new library and has to be used
        // up, or the same download could be started again.
        QVERIFY(fresh->pendingDownloadCode.isEmpty());
        QVERIFY(!QFileInfo::exists(shared + title));
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QLatin1String("Chyba"), qPrintable(shown.text));
    }

    void failedDownloadShowsItsError()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("failed"));
        made << docs + name;
        const QByteArray relative = name.toUtf8() + "/f.vq";
        // The 404 makes the download fail without any broken data being involved.
        documents->setReply("/documents/" + relative, QByteArray("gone"), 404);
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The entry is put straight into the catalogue and shown by relist(), so this test needs
        // no list from the server.
        window->addCatalogueTitle(listRecord(QString::fromUtf8(relative), "", "1", "M", "Selhal", "").split('|'), name);
        window->relist();
        ShowDocIndexData *entry = window->groupRecord(window->threadData->groups.size() - 1, 0);
        QVERIFY(entry);
        QString message;
        // On failure this gives null and fills in the message, which is then reported. The
        // temporary file lies in the title's folder, which "made" already covers.
        QFile *temp = vq::openTitleTempFile(message, docs + QString::fromUtf8(relative) + QStringLiteral(".tmp"), false,
                                            nullptr);
        QVERIFY2(temp, qPrintable(message));
        // The download is created directly, with no click and no choice of parts. Its key is the
        // lower-case folder name, by which the entry's row finds its state.
        auto *download = new vq::TitleCatalogTitleDownload(name.toLower(), temp, vq::TitleFileList(relative, 5000),
                                                           false, false, false, true);
        VQ_WAIT_VERIFY(download->downloadState() & vq::TitleCatalogTitleDownload::Failed,
                       QString::number(download->downloadState()));
        // The button text is set when the rows are built, so they have to be rebuilt for the
        // failure to show.
        window->rebuildRows();
        QCOMPARE(rowButtonText(window, entry), QStringLiteral("Chyba stahování, zkusit znovu"));
        QString error;
        // Passing a string makes downloadState() also hand out the error text, which the box has
        // to repeat word for word.
        download->downloadState(&error);
        answers.clear();
        // Other cells of the entry show nothing.
        clickCell(window, entry, 4);
        QVERIFY(answers.shown().isEmpty());
        clickCell(window, entry, 5);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, download->errorTitle());
        QCOMPARE(answers.last().title, QStringLiteral("Chyba stahování databáze titulu"));
        QCOMPARE(answers.last().text, error);
    }

    void foundFolderIsAddedWithoutDownload()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("found"));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        const QStringList fields = listRecord(name + "/" + name + ".vq", "", "2", "Ch", "Nabízený", "").split('|');
        // The entry is listed while the folder does not exist yet; the folder appears only below.
        // The click has to look at the disk and cannot rely on what was known when the list was
        // made.
        window->addCatalogueTitle(fields, name);
        window->relist();
        const int group = window->threadData->groups.size() - 1;
        ShowDocIndexData *entry = window->groupRecord(group, 0);
        QVERIFY(entry && entry->catalogueEntry);
        // The file is called other.vq although the list names another one, so the folder has to be
        // searched and not just the listed path tested.
        QVERIFY(putTitle(makeFolder(name) + "/other.vq", QStringLiteral("Už tu je")));
        clickCell(window, entry, 1);
        // The installed title takes the entry's place at the same position, so the record is
        // fetched again before it is examined.
        ShowDocIndexData *record = window->groupRecord(group, 0);
        QVERIFY(record && !record->catalogueEntry);
        QCOMPARE(record->fileName, QStringLiteral("other.vq"));
        QCOMPARE(actionsPlain(record->statusLabel), QStringLiteral("Dodatečně nalezen"));
        QVERIFY(!vq::TitleCatalogTitleDownload::find(name.toLower()));
        QCoreApplication::processEvents();
        // Only the entry's icon was asked for; no database, no manifest.
        QStringList fetched;
        for (const QByteArray &asked : documents->requestedPaths())
            if (asked.contains("/" + name.toUtf8() + "/") && !asked.endsWith("/index.png"))
                fetched << QString::fromUtf8(asked);
        QCOMPARE(fetched, QStringList());
        QVERIFY(answers.shown().isEmpty());
    }

    void onlineEntryOpensTheOnlinePage()
    {
        vqtest::ModalAnswerer answers;
        ActionsUrls urls;
        // Both schemes are caught, so no browser is started whichever of them the address uses.
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
        // Declared after "urls", so it runs first, and the handlers are withdrawn before their
        // receiver goes. It also clears the setting, which would otherwise affect later tests.
        const auto unset = qScopeGuard([] {
            for (const char *scheme : {"http", "https"})
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
            vq::settingsStore()->remove(QStringLiteral("onlineTitleHost"));
        });
        vq::settingsStore()->setValue(QStringLiteral("onlineTitleHost"), QStringLiteral("http://online.example"));
        // The space in the folder and the "č" in the file name make the encoding matter. The end
        // of the query has to read "on%20line%2F%C4%8D.vq", with the slash encoded as well.
        const QString name = folder(QStringLiteral("on line"));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        const QString relative = name + "/č.vq";
        // The kind "DB" in field 12 is what marks this entry as an online title; other entries
        // here leave that field empty.
        window->addCatalogueTitle(listRecord(relative, "", "1", "M", "Online", "", 13, "DB").split('|'), name);
        window->relist();
        ShowDocIndexData *entry = window->groupRecord(window->threadData->groups.size() - 1, 0);
        QVERIFY(entry);
        clickCell(window, entry, 0);
        // Opened during the click itself, and only once.
        QCOMPARE(urls.opened.size(), 1);
        QCOMPARE(urls.opened.first().toString(QUrl::FullyEncoded),
                 QStringLiteral("http://online.example/vq/?opentitle=")
                     + QString::fromLatin1(QUrl::toPercentEncoding(relative)));
        QVERIFY(answers.shown().isEmpty());
    }

    void rowButtonClickSurvivesARowRebuild()
    {
        // A click whose button goes with a rebuild of the rows (an icon
        // arriving, a relist) before the click is handled still acts on the
        // row it was made on.
        vqtest::ModalAnswerer answers;
        ActionsUrls urls;
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
        const auto unset = qScopeGuard([] {
            for (const char *scheme : {"http", "https"})
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
            vq::settingsStore()->remove(QStringLiteral("onlineTitleHost"));
        });
        vq::settingsStore()->setValue(QStringLiteral("onlineTitleHost"), QStringLiteral("http://online.example"));
        const QString name = folder(QStringLiteral("rebuilt"));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QString relative = name + "/r.vq";
        window->addCatalogueTitle(listRecord(relative, "", "1", "M", "Přestavěný", "", 13, "DB").split('|'), name);
        window->relist();
        // Builds the rows now, so that the button exists without waiting for the event loop.
        window->rebuildRows();
        ShowDocIndexData *entry = window->groupRecord(window->threadData->groups.size() - 1, 0);
        QVERIFY(entry);
        // A QPointer, because the test has to see the button destroyed while its click is still
        // waiting.
        QPointer<QPushButton> button = rowButton(window, entry);
        QVERIFY(button);
        button->click();
        // No events are processed between the click and the rebuild, so the click is still
        // unhandled when its button is replaced.
        window->relist();
        window->rebuildRows();
        // Widgets given up with deleteLater() are destroyed only when this event type is
        // delivered. Asking for it alone destroys the old button without handling the waiting
        // click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!button, "the clicked button outlived the rebuild");
        // Only this wait lets the click be handled. By then its button is gone, so the row has to
        // have been remembered when the click was made.
        VQ_WAIT_VERIFY(urls.opened.size() == 1, QString::number(urls.opened.size()));
        QCOMPARE(urls.opened.first().toString(QUrl::FullyEncoded),
                 QStringLiteral("http://online.example/vq/?opentitle=")
                     + QString::fromLatin1(QUrl::toPercentEncoding(relative)));
        QVERIFY(answers.shown().isEmpty());
    }
};

// Creates the application object and runs the private slots. The .moc file has to be included
// after it because ActionsUrls and the test class declare Q_OBJECT in a source file and not in a
// header.
QTEST_MAIN(TestTeacherLibraryActions)
#include "tst_teacherlibraryactions_xvfb.moc"
