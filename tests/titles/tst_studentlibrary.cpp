// The student library "Moje tituly" over the fake web service: the server's
// list becomes rows (never a path that leaves the documents folder), search
// and sort, the new-version check, the uninstall and the way out; the icons
// of the rows in sight, and the window's user status after an offline start.
#include "FakeWsService.h"
#include "FifoWatch.h"
#include "IniHomeFolder.h"
#include "LibraryFromMenu.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "NoiseBytes.h"
#include "StoredStudent.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "titles/ModalTitleDownload.h"
#include "net/TitleAnswerCache.h"
#include "titles/TitleCatalog.h"
#include "net/WsClient.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titles/CommonDocIndexHeader.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DelTitle.h"
#include "titles/DownloadTitle2.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/StudentTabIndex.h"
#include "titles/TitleCatalogIconDownload.h"
#include "titledb/VarnelFile.h"
#include "users/BasicLoginDialog.h"
#include "util/RequestToken.h"

#include <QAction>
#include <QApplication>
#include <QThread>
#include <QProgressDialog>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>

using vq::MainWindow;
using vq::StudentDocIndex;
using vq::StudentDocIndexData;

namespace {

// Codes the program would have ended with, in order. The hook takes the place of the real exit, so
// the tests run on and can check both that an exit was asked for and its code; cleanup() empties
// the list between cases.
QList<int> studentLibraryExits;
void studentLibraryExitHook(int code)
{
    studentLibraryExits.append(code);
}

// The status labels hold rich text, so the markup is stripped before a comparison. A missing label
// gives an empty text rather than a crash.
QString plain(const QLabel *label)
{
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
}

// The text on the button in a cell, or an empty text when the cell has no widget or holds
// something other than a button. Title i sits in row 2 * i, with a separator row between two
// titles, so the callers pass even rows. Because a missing button reads as empty, the function can
// be polled while a row is being rebuilt; window->model must exist by then.
QString buttonText(StudentDocIndex *window, int row, int column)
{
    auto *cell = qobject_cast<vq::CenterWidget *>(window->tableView->indexWidget(window->model->index(row, column)));
    auto *button = cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
    return button ? button->text().trimmed() : QString();
}

// The button itself, for clicks and properties. It is null when the cell has none, and the callers
// use the result unchecked, so the row must be built by then.
QPushButton *button(StudentDocIndex *window, int row, int column)
{
    auto *cell = qobject_cast<vq::CenterWidget *>(window->tableView->indexWidget(window->model->index(row, column)));
    return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
}

// A record of the server's list: 13 fields.
QString listRecord(const QString &path, int grade, const QString &subject, const QString &name,
                   const QString &kind = QString())
{
    // Field 0 is the path, 3 the grade, 4 the subject, 6 the name, 7 the description and 12 the
    // kind; the rest are fillers the tests do not look at. Fields are parted by | here and records
    // by # in the callers, so neither sign may occur in an argument.
    QStringList fields{path, "1", "2", QString::number(grade), subject, "", name, "Popis " + name, "", "", "", "",
                       kind};
    return fields.join(QLatin1Char('|'));
}

// Small hex digits, the form the manifests of these tests carry and the form the password's hash
// takes in the request token.
QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// The documents server's path of the icon of a title of the library.
QByteArray iconPathOf(const StudentDocIndexData *record)
{
    // Only the folder part of the key counts: a key a/t.zip gives /documents/a/index.png. The
    // result is in bytes, like the paths the server records.
    return "/documents/" + QFileInfo(record->key).path().toUtf8() + "/index.png";
}

// The icon paths of the titles whose rows lie in the library's viewport.
QSet<QByteArray> iconsInSight(StudentDocIndex *window)
{
    QSet<QByteArray> paths;
    const QRect viewport = window->tableView->viewport()->rect();
    for (int i = 0; i < window->records.size(); ++i) {
        // Title i is row 2 * i; the odd rows are separators and have no icon. The row's rectangle
        // is in viewport coordinates, so a row scrolled away lies above or below the viewport and
        // does not intersect it, while one that shows by a few pixels counts as in sight.
        const QRect row(0, window->tableView->rowViewportPosition(2 * i), viewport.width(),
                        window->tableView->rowHeight(2 * i));
        if (!window->tableView->isRowHidden(2 * i) && row.intersects(viewport))
            paths.insert(iconPathOf(static_cast<StudentDocIndexData *>(window->records.at(i))));
    }
    return paths;
}

// The icon paths the documents server was asked for.
QSet<QByteArray> iconsAsked(const vqtest::LoopbackHttpServer &documents)
{
    // A set folds repeated requests into one, so a check that an icon was asked for once has to
    // count in requestedPaths() instead.
    QSet<QByteArray> paths;
    for (const QByteArray &path : documents.requestedPaths())
        if (path.endsWith("/index.png"))
            paths.insert(path);
    return paths;
}

// The first few of the paths, for a failure message.
QString pathsText(const QSet<QByteArray> &paths)
{
    QStringList texts;
    for (const QByteArray &path : paths)
        texts << QString::fromUtf8(path);
    // A QSet has no fixed order; sorting gives the same message for the same paths. Of 10 paths
    // the first 8 are shown, followed by "and 2 more".
    texts.sort();
    const int shown = 8;
    if (texts.size() <= shown)
        return texts.join(QLatin1Char(' '));
    return texts.mid(0, shown).join(QLatin1Char(' ')) + QStringLiteral(" and %1 more").arg(texts.size() - shown);
}

// Keeps a file from being removed while it lives: immutable for root,
// which folder rights do not stop, its folder read-only for anyone else.
class HeldFile
{
public:
    // The constructor tries to take the hold at once and notes in held whether the command or the
    // change of rights worked. The folder matters because removing a file needs write permission
    // on the folder that holds it, not on the file.
    explicit HeldFile(const QString &path) : path(path), folder(QFileInfo(path).absolutePath())
    {
        if (::geteuid() == 0)
            held = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
        else
            held = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Undoes the hold whether or not it was reported as taken. It has to run before cleanup(),
    // which removes the title's folder; as a local of the test function the object is gone by
    // then.
    ~HeldFile()
    {
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        else
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // False when the file could not be held: it would be removed like any other.
    bool isHeld() const { return held && !QFile(path).remove(); }

private:
    QString path;
    QString folder;
    bool held = false;
};

// Longer than any test: a reply held back with it comes only when the
// service stops.
const int heldBackMs = 600000;

// The bytes of a title database an earlier download kept.
const int keptBytes = 65536;

// The wait window of a service call, when it is on screen.
QProgressDialog *shownServiceWait()
{
    // The wait window is known by its object name. A hidden one left among the top-level widgets
    // is passed over, so null means that nothing is waited for on screen.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("serviceWait") && widget->isVisible())
            return qobject_cast<QProgressDialog *>(widget);
    return nullptr;
}

// The library dialog as the main window opens it for "Moje tituly" while no
// title is open: shown (its first display may wait for the server
// meanwhile) and handed to inside, then closed without ending the program.
void runLibraryWithoutTitle(const std::function<void(vq::StudentTabIndex *)> &inside)
{
    // The library lives as long as this call: the pointer handed to inside is dangling once it
    // returns. show() can run for as long as the first list is awaited, so whatever has to act on
    // the wait, such as a timer, must be started before this function is called.
    std::unique_ptr<vq::StudentTabIndex> host(new vq::StudentTabIndex(0, QString()));
    host->show();
    inside(host.get());
}

// Ends the client's call that still waits for the service: the next call
// of the same client (it makes one at a time) is answered only after it.
// False when that did not come within the deadline.
bool clientCallsEnded()
{
    // The handle is a shared pointer and the thread takes its own copy, so the client outlives the
    // call even if the main window makes itself a new one meanwhile.
    const QSharedPointer<vq::WsClient> client = MainWindow::instance()->wsClientHandle();
    if (!client)
        return true;
    // The echo goes out from a thread of its own, since it blocks until the earlier call is over.
    // The main thread polls the probe meanwhile, with a deadline. The answer to the echo does not
    // matter, just that the call returns.
    std::unique_ptr<QThread> probe(QThread::create([client] {
        QString text;
        client->echo(text, QStringLiteral("a"));
    }));
    probe->start();
    const bool ended = vqtest::waitUntil([&probe] { return probe->isFinished(); });
    // Joins the thread before probe destroys it. After a missed deadline this blocks until the
    // echo ends, so the false returned comes only then.
    probe->wait();
    return ended;
}

} // namespace

// All cases share one fake service and one documents folder. initTestCase() starts the service,
// points the client at it and fixes the folder; a case then scripts the answers, opens the library
// and works on its rows; cleanup() takes back the scripts, the log, the recorded exits and the
// folders made. Folder names begin with a text of this process, so titles that were in the
// documents folder before are told apart from those of the test. A case that stops the service or
// changes the client's address puts it back through a scope guard.
class TestStudentLibrary : public QObject
{
    Q_OBJECT

    vqtest::FakeWsService service;
    // Ends with a slash, so a folder name is appended directly.
    QString docs;
    QString unique;
    // Folders that cleanup() removes with all they hold. A case enters a folder before making it,
    // so a check that fails halfway leaves nothing behind.
    QStringList made;

    // The dialog shown and its library's first display done.
    std::unique_ptr<vq::StudentTabIndex> openLibrary(const QString &list)
    {
        // The answer has to be in place before show(), which is what sets the request for the list
        // going. The rows may come later, so callers wait for the window's model before they touch
        // a row.
        service.answerText(QStringLiteral("getTitleList"), list);
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        return dialog;
    }
    QString folder(const QString &name) const { return unique + name; }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        QVERIFY(MainWindow::instance());
        // From here on an exit asked for by the program lands in studentLibraryExits; without the
        // hook the test for Escape would end the whole run.
        MainWindow::setExitProcessHook(&studentLibraryExitHook);
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        // The library's documents folder: the home one when preference 5 is on.
        docs = vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir() : vq::titlecontext::documentsDir() + QLatin1Char('/');
        unique = QStringLiteral("stl%1_").arg(QCoreApplication::applicationPid());
    }

    void cleanup()
    {
        // Scripted answers and the log of requests would otherwise leak into the next case, which
        // may read the last request logged for an operation.
        service.clearScripts();
        service.clearLog();
        studentLibraryExits.clear();
        // Each case is a run of its own: no update answer of an earlier one.
        vq::forgetTitleAnswers();
        for (const QString &path : qAsConst(made))
            QDir(path).removeRecursively();
        made.clear();
    }

    void listSearchAndSort()
    {
        vqtest::ModalAnswerer answers;
        const QString installed = folder("dej");
        made << docs + installed;
        QVERIFY(QDir().mkpath(docs + installed));
        QVERIFY(vqtest::makeTitleFile(docs + installed + "/dej.vq", QStringLiteral("Dějepis 7"), 800, 600));
        // Seven records come from the server and three become rows. Two have a path outside the
        // folder/file form, one repeats the path of Algebra and one is the workbook alg_ps.vq
        // beside it. The installed title takes its name from its own database, Dějepis 7, not the
        // x of the list.
        const QString list = listRecord(folder("alg") + "/alg.vq", -1, "Matematika", "Algebra") + "#"
                             + listRecord(folder("geo") + "/geo.vq", 7, "Zeměpis", "Geografie", "DB") + "#"
                             + listRecord(installed + "/dej.vq", 7, "Dějepis", "x") + "#"
                             + listRecord("../x/y.vq", 7, "Zlo", "Ven") + "#"
                             + listRecord("a/b/c.vq", 7, "Zlo", "Hloub") + "#"
                             + listRecord(folder("alg") + "/alg.vq", -1, "Matematika", "Znovu") + "#"
                             + listRecord(folder("alg") + "/alg_ps.vq", -1, "Matematika", "Sešit");
        auto dialog = openLibrary(list);
        StudentDocIndex *window = dialog->libraryWidget();
        QVERIFY(window);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Moje tituly a úkoly"));
        QCOMPARE(dialog->tabs()->tabText(0), QStringLiteral("Moje tituly"));
        QCOMPARE(dialog->tabs()->tabText(1), QStringLiteral("Moje úkoly"));
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        // The two records that leave the plain folder/file form are refused.
        QStringList warned;
        for (const auto &shown : answers.shown())
            if (shown.title == QStringLiteral("Upozornění"))
                warned << shown.text;
        QCOMPARE(warned, (QStringList{QStringLiteral("Server vrátil nesrozumitelný záznam \"%1\".")
                                          .arg(listRecord("../x/y.vq", 7, "Zlo", "Ven")),
                                      QStringLiteral("Server vrátil nesrozumitelný záznam \"%1\".")
                                          .arg(listRecord("a/b/c.vq", 7, "Zlo", "Hloub"))}));
        QCOMPARE(window->records.size(), 3);
        // Sorted: installed first, then by grade ("MŠ" is -1) and subject.
        auto at = [window](int i) { return static_cast<StudentDocIndexData *>(window->records.at(i)); };
        // Record i is in row 2 * i: model row 2 is the second title, row 4 the third. The lambda
        // reads window->records anew on each call, so it also works after the sorting below.
        QCOMPARE(at(0)->name, QStringLiteral("Dějepis 7"));
        QCOMPARE(window->model->data(window->model->index(2, 2)).toString(), QStringLiteral("MŠ"));
        QCOMPARE(window->model->data(window->model->index(4, 2)).toString(), QStringLiteral("7."));
        QCOMPARE(window->model->data(window->model->index(4, 3)).toString(), QStringLiteral("Zeměpis"));
        // The three states side by side: a title not on disk can be downloaded, one of the kind DB
        // is opened online, and the installed one offers its options.
        QCOMPARE(plain(at(1)->statusLabel), QStringLiteral("Nestaženo"));
        QCOMPARE(plain(at(2)->statusLabel), QStringLiteral("Online"));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Volby"));
        QCOMPARE(buttonText(window, 2, 5), QStringLiteral("Stáhnout"));
        QCOMPARE(buttonText(window, 4, 5), QStringLiteral("Otevřít"));
        QVERIFY(!window->tableView->isRowHidden(0));
        QVERIFY(!window->tableView->isRowHidden(1));

        // The blanks around geo are part of the check: searched for as typed, the text would occur
        // in none of the titles.
        window->searchFilter->setText(QStringLiteral("  geo "));
        window->butSearch->click();
        QVERIFY(window->tableView->isRowHidden(0));
        QVERIFY(window->tableView->isRowHidden(2));
        QVERIFY(!window->tableView->isRowHidden(4));
        // No separator above the first visible title.
        QVERIFY(window->tableView->isRowHidden(3));
        window->searchFilter->clear();
        window->butSearch->click();
        for (int row = 0; row < 5; ++row)
            QVERIFY2(!window->tableView->isRowHidden(row), qPrintable(QString::number(row)));

        // Sorting by name puts Algebra first.
        window->header->setSortOrder(0x4321);
        // The signal is sent by hand, in place of a click in the header, to make the library sort
        // its rows by the new order.
        emit window->header->compareOrdChanged();
        QCOMPARE(at(0)->name, QStringLiteral("Algebra"));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        // The property i on the button is the index of its record. Algebra was record 1 before the
        // sorting, so the property shows that the buttons were made anew or renumbered with the
        // rows.
        QCOMPARE(button(window, 0, 5)->property("i").toInt(), 0);
    }

    void newVersionCheck_data()
    {
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer") << QStringLiteral("20300101") << true;
        QTest::newRow("equal") << QStringLiteral("20200901") << false;
    }

    void newVersionCheck()
    {
        QFETCH(QString, serverVersion);
        QFETCH(bool, offered);
        vqtest::ModalAnswerer answers;
        const QString installed = folder("chk");
        made << docs + installed;
        QVERIFY(QDir().mkpath(docs + installed));
        QVERIFY(vqtest::makeTitleFile(docs + installed + "/chk.vq", QStringLiteral("Chemie"), 800, 600));
        // Both dates fall on the same day, which the request below must name after the path, as in
        // chk.vq#20200901.
        const vqtest::CliResult dated =
            vqtest::sqliteCli(docs + installed + "/chk.vq",
                              QStringLiteral("update documents set created_by='autor', created_on='2020-09-01 08:00:00', "
                                             "updated_on='2020-09-01 09:00:00';"));
        QVERIFY2(dated.ok, qPrintable(dated.err));
        vq::GenericResult answer;
        answer.strArr = QStringList{serverVersion};
        // Set before the library opens, because the question about newer versions follows on its
        // own once the list is there.
        service.answerRecords({answer});
        auto dialog = openLibrary(listRecord(installed + "/chk.vq", 8, "Chemie", "x"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        auto *record = static_cast<StudentDocIndexData *>(window->records.at(0));
        // Below 0x100 the answer is still awaited. The two end values are 0x200 when the server's
        // version is newer and 0x100 when the title is up to date.
        VQ_WAIT_VERIFY(record->updateState >= 0x100,
                       QStringLiteral("state %1, asked %2").arg(record->updateState)
                           .arg(service.requests(QStringLiteral("genericRequest")).size()));
        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QVERIFY(!sent.isEmpty());
        QVERIFY(sent.last().raw.contains("chkTitleListUpdate"));
        QVERIFY(sent.last().raw.contains(QString(installed + "/chk.vq#20200901").toUtf8()));
        if (offered) {
            QCOMPARE(record->updateState, 0x200);
            QCOMPARE(buttonText(window, 0, 4), QStringLiteral("Aktualizovat"));
        } else {
            QCOMPARE(record->updateState, 0x100);
            QCOMPARE(plain(record->statusLabel), QStringLiteral("Aktuální"));
            QCOMPARE(buttonText(window, 0, 4), QString());
        }
    }

    void updateFetchesDatabaseAndManifest_data()
    {
        QTest::addColumn<bool>("otherOpen");
        QTest::newRow("no title open") << false;
        QTest::newRow("another title open") << true;
    }

    // The update of one title is run from its button while no title or another one is open. The
    // main window has to switch to the updated title for the work and back to the other one
    // afterwards, so the test looks at the open title twice: when the closing message is shown and
    // after it.
    void updateFetchesDatabaseAndManifest()
    {
        QFETCH(bool, otherOpen);
        vqtest::ModalAnswerer answers;
        QTemporaryDir box;
        const QString other = box.filePath(QStringLiteral("jiny.vq"));
        if (otherOpen)
            QVERIFY(vqtest::makeTitleFile(other, QStringLiteral("Jiný titul"), 800, 600));
        const QString installed = folder("upd");
        made << docs + installed;
        QVERIFY(QDir().mkpath(docs + installed));
        const QString path = docs + installed + "/upd.vq";
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Aktualizace"), 800, 600));
        // Older than the 20300101 the service answers with, so the update is offered.
        const vqtest::CliResult dated = vqtest::sqliteCli(
            path, QStringLiteral("update documents set created_by='autor', created_on='2020-09-01 08:00:00', "
                                 "updated_on='2020-09-01 09:00:00';"));
        QVERIFY2(dated.ok, qPrintable(dated.err));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();
        // The new version on the documents server with its information file.
        const QByteArray database = before + QByteArray(4096, '\0');
        const QByteArray name = installed.toUtf8() + "/upd.vq";
        // The 4096 zero bytes at the end give the server's copy another size and sum than the
        // installed file, while the title in it stays the same.
        const QByteArray md5 = QCryptographicHash::hash(database, QCryptographicHash::Md5).toHex();
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        documents.setReply("/documents/" + name, database);
        // The first line of the manifest names the database with 1/ and its size; the line after
        // it gives name, size and md5, parted by blanks. Size and sum are taken from the bytes
        // served, so the download passes its checks.
        documents.setReply("/documents/" + installed.toUtf8() + "/upd.files",
                           name + " 1/" + QByteArray::number(database.size()) + "\nupd.vq "
                               + QByteArray::number(database.size()) + ' ' + md5 + '\n');
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vq::GenericResult answer;
        answer.strArr = QStringList{QStringLiteral("20300101")};
        service.answerRecords({answer});
        // The title the main window shows before the update.
        int otherPage = 0;
        // openTitleFile gets a copy of the path in a variable of its own, so other stays as it was
        // for the comparison at the end. The page is noted because the title has to come back at
        // the same one.
        if (otherOpen) {
            QString shown = other;
            QVERIFY(MainWindow::instance()->openTitleFile(shown, nullptr, 0, 0, true));
            otherPage = vq::openTitle->activePageId();
            QVERIFY(otherPage > 0);
        }
        // Closes the title left open by the update, since later cases check that none is open.
        // Declared before the dialog, the guard runs after the library is destroyed.
        const auto closeAgain = qScopeGuard([] {
            MainWindow::instance()->replaceDocument(QString(), QString(), 0, 0, 0, QByteArray(), true, false);
        });
        auto dialog = openLibrary(listRecord(installed + "/upd.vq", 8, "Chemie", "x"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        VQ_WAIT_VERIFY(buttonText(window, 0, 4) == QLatin1String("Aktualizovat"), buttonText(window, 0, 4));
        // The update works on the open title: the record's title is the open
        // one while it is applied.
        QString openDuringUpdate;
        // Which title is open during the update cannot be seen later, because the other one is put
        // back. The name is therefore taken at the moment the box Hotovo comes, and the hook must
        // be set before the click.
        answers.setOnShown([&openDuringUpdate](const vqtest::ModalAnswerer::Shown &shown) {
            if (shown.title == QLatin1String("Hotovo"))
                openDuringUpdate = vq::openTitle ? vq::openTitle->fileName() : QString();
        });
        button(window, 0, 4)->click();
        VQ_WAIT_VERIFY(answers.sawText(QStringLiteral("Upgrade proběhl úspěšně.")), answers.last().text);
        QCOMPARE(QFileInfo(openDuringUpdate).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        // Then the title open before is back at its page, as it was.
        if (otherOpen) {
            QVERIFY(vq::openTitle);
            QCOMPARE(vq::openTitle->fileName(), other);
            QCOMPARE(vq::openTitle->activePageId(), otherPage);
            QCOMPARE(vq::titlecontext::docFolder(), box.path());
            QCOMPARE(MainWindow::instance()->windowTitle(), QStringLiteral("Folvex - jiny.vq"));
        } else {
            QCOMPARE(QFileInfo(vq::openTitle->fileName()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        }
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QLatin1String("Uložení změn"), qPrintable(shown.text));
        // Icons are asked for as rows come into sight, at no fixed time, so they are left out.
        // What remains is compared with its order: the database first, then the manifest, one
        // request for each.
        QList<QByteArray> fetched;
        for (const QByteArray &asked : documents.requestedPaths())
            if (!asked.endsWith("/index.png"))
                fetched << asked;
        QCOMPARE(fetched, (QList<QByteArray>{"/documents/" + name, "/documents/" + installed.toUtf8() + "/upd.files"}));
        // The update was applied to the title's file: it carries the
        // update's version.
        QCOMPARE(vqtest::sqliteCli(path, QStringLiteral("select name || '|' || updated_on from documents;")).out.trimmed(),
                 QStringLiteral("Aktualizace|2020-09-01 09:00:00"));
    }

    // Removes a title that has things a removal could wrongly take along: a link to a folder
    // outside, a link to a file outside, and associated files in other folders. The title's folder
    // and its workbook's folder must go, the rest must stay.
    void uninstall()
    {
        vqtest::ModalAnswerer answers;
        const QString title = folder("uni");
        const QString workbook = folder("unips");
        const QString other = folder("oth");
        made << docs + title << docs + workbook << docs + other;
        QTemporaryDir outside;
        QVERIFY(!vqtest::writeFileAt(outside.filePath("keep.txt"), "keep").isEmpty());
        QVERIFY(QDir().mkpath(docs + title + "/images"));
        QVERIFY(vqtest::makeTitleFile(docs + title + "/uni.vq", QStringLiteral("Učebnice"), 800, 600));
        QVERIFY(!vqtest::writeFileAt(docs + title + "/images/a.png", "png").isEmpty());
        QVERIFY(QFile::link(outside.path(), docs + title + "/ven"));
        QVERIFY(QFile::link(outside.filePath("keep.txt"), docs + title + "/images/link.txt"));
        QVERIFY(QDir().mkpath(docs + workbook) && QDir().mkpath(docs + other));
        QVERIFY(vqtest::makeTitleFile(docs + workbook + "/unips.vq", QStringLiteral("Sešit"), 800, 600));
        QVERIFY(vqtest::makeTitleFile(docs + other + "/oth.vq", QStringLiteral("Jiný"), 800, 600));
        // The field holds three paths parted by colons: the workbook, another title of the library
        // and one that climbs out with two dots. Of these only the workbook's folder is to go.
        const vqtest::CliResult assoc = vqtest::sqliteCli(
            docs + title + "/uni.vq",
            QStringLiteral("update documents set assoc_vq_file='documents/%1/unips.vq:documents/%2/oth.vq:documents/../../etc/x.vq';")
                .arg(workbook, other));
        QVERIFY2(assoc.ok, qPrintable(assoc.err));
        auto dialog = openLibrary(listRecord(title + "/uni.vq", 5, "Čeština", "x") + "#"
                                  + listRecord(other + "/oth.vq", 6, "Čeština", "y"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        // The library sorts its records, so the title is found by its folder; its row is then 2 *
        // position.
        int position = -1;
        for (int i = 0; i < window->records.size(); ++i)
            if (window->records.at(i)->folder == title)
                position = i;
        QVERIFY(position >= 0);
        auto *record = static_cast<StudentDocIndexData *>(window->records.at(position));
        QCOMPARE(record->infoState, 0);
        // The shared documents folder: only the partial choices are open; the
        // test chooses the whole title as an administrator would.
        answers.pushDialog([](QWidget *widget) {
            // Returning 0, the value of QDialog::Rejected, for another kind of dialog makes the
            // test fail at the checks below instead of touching a wrong widget. deleteWhole is set
            // as a field, because that choice is not open to a click here.
            auto *del = qobject_cast<vq::DelTitle *>(widget);
            if (!del)
                return 0;
            del->deleteWhole = true;
            return int(QDialog::Accepted);
        });
        answers.push(QMessageBox::Yes);
        // The slot is called directly with the cell of column 6. Windows are listed from 0: the
        // dialog DelTitle is the first, the question whether to delete the second, hence value(1).
        window->slot_tableView_clicked(window->model->index(2 * position, 6));
        QCOMPARE(answers.shown().value(1).title, QStringLiteral("Odinstalovat"));
        QCOMPARE(answers.shown().value(1).text, QStringLiteral("Opravdu smazat titul z lokálního úložiště?"));
        // The removal goes on in steps after the slot has returned. deleteSteps falls to 0 when
        // none is left and infoState turns to -1, the state of a title not installed; both are
        // awaited, because one alone would not show that the outcome is settled.
        VQ_WAIT_VERIFY(record->deleteSteps == 0 && record->infoState == -1,
                       QStringLiteral("steps %1, state %2").arg(record->deleteSteps).arg(record->infoState));
        QCOMPARE(plain(record->statusLabel), QStringLiteral("Smazáno"));
        QVERIFY(!QFileInfo::exists(docs + title));
        QVERIFY(!QFileInfo::exists(docs + workbook));
        // The link's target and the other title's folder stay.
        QVERIFY(QFileInfo::exists(outside.filePath("keep.txt")));
        QVERIFY(QFileInfo::exists(docs + other + "/oth.vq"));
        QCOMPARE(buttonText(window, 2 * position, 5), QStringLiteral("Stáhnout"));
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QStringLiteral("Chyba mazání"), qPrintable(shown.text));
    }

    // The title's database refuses to be deleted. The library has to name the file in an error box
    // and go back to showing the title as installed, with no step left running.
    void uninstallThatLeavesTheDatabase()
    {
        vqtest::ModalAnswerer answers;
        const QString title = folder("kept");
        made << docs + title;
        QVERIFY(QDir().mkpath(docs + title + "/images"));
        QVERIFY(vqtest::makeTitleFile(docs + title + "/kept.vq", QStringLiteral("Učebnice"), 800, 600));
        QVERIFY(!vqtest::writeFileAt(docs + title + "/images/a.png", "png").isEmpty());
        auto dialog = openLibrary(listRecord(title + "/kept.vq", 5, "Čeština", "x"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        QCOMPARE(window->records.size(), 1);
        auto *record = static_cast<StudentDocIndexData *>(window->records.at(0));
        QCOMPARE(record->infoState, 0);
        const HeldFile held(record->filePath());
        // isHeld() checks the hold by trying to remove the file, so when it is false the title is
        // gone and the case cannot go on.
        if (!held.isHeld())
            QSKIP("this machine lets the title file be removed whatever is done to it");
        answers.pushDialog([](QWidget *widget) {
            auto *del = qobject_cast<vq::DelTitle *>(widget);
            if (!del)
                return 0;
            del->deleteWhole = true;
            return int(QDialog::Accepted);
        });
        answers.push(QMessageBox::Yes);
        // Three windows in order: the dialog DelTitle, the question answered with Yes and the
        // error box closed with Ok. The wait below counts them, and value(2) is the error box.
        answers.push(QMessageBox::Ok);
        window->slot_tableView_clicked(window->model->index(0, 6));
        VQ_WAIT_VERIFY(record->deleteSteps == 0 && answers.shown().size() >= 3,
                       QStringLiteral("steps %1, boxes %2").arg(record->deleteSteps).arg(answers.shown().size()));
        QCOMPARE(answers.shown().value(2).title, QStringLiteral("Chyba mazání"));
        QCOMPARE(answers.shown().value(2).text, QStringLiteral("Databázi %1 se nepodařilo smazat.")
                                                    .arg(QDir::toNativeSeparators(record->filePath())));
        // The title stays installed, and its row says no more that it is
        // being removed.
        QCOMPARE(record->infoState, 0);
        QVERIFY(QFileInfo::exists(record->filePath()));
        QVERIFY2(plain(record->statusLabel) != QStringLiteral("Maže se"), qPrintable(plain(record->statusLabel)));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Volby"));
    }

    void onlineAddressEncodesThePath()
    {
        vq::settingsStore()->setValue(QStringLiteral("onlineTitleHost"), QStringLiteral("https://titles.example/"));
        // The whole path is one value of the address, so the slash and the & are encoded too: /
        // becomes %2F, & becomes %26, a blank %20, and Č its two UTF-8 bytes %C4%8C. A bare &
        // would end the value after kniha 1. The slash that ends the host setting must not be
        // doubled.
        QCOMPARE(StudentDocIndex::onlineTitleUrl(QStringLiteral("Čtení a psaní/kniha 1&2.vq")),
                 QStringLiteral("https://titles.example/vq/?opentitle=%C4%8Cten%C3%AD%20a%20psan%C3%AD%2Fkniha%201%262.vq"));
        vq::settingsStore()->remove(QStringLiteral("onlineTitleHost"));
    }

    void downloadIntoHomeFolder()
    {
        // An INI file may overrule the preference, in which case setting it changes nothing. The
        // flag is read back to find that out.
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
        if (!vq::prefs.flag(vq::PrefFlag::createItemInHome))
            QSKIP("the home documents folder is switched off by the INI file");
        const QString home = vq::titlecontext::homeDocumentsDir();
        const QString title = folder("dl");
        made << home + title;
        // The server's copy of the title.
        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("dl.vq"));
        QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Stažený"), 800, 600));
        QFile sourceFile(source);
        QVERIFY(sourceFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = sourceFile.readAll();
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        documents.setReply("/documents/" + title.toUtf8() + "/dl.vq", bytes);
        const QByteArray size = QByteArray::number(bytes.size());
        documents.setReply("/documents/" + title.toUtf8() + "/dl.files",
                           title.toUtf8() + "/dl.vq 1/" + size + "\ndl.vq " + size + ' ' + md5Hex(bytes) + '\n');
        // The icon, which a minimal installation fetches.
        documents.setReply("/documents/" + title.toUtf8() + "/index.png", QByteArray("icon ") + QByteArray(200, 'i'));
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        // The download-title dialog of the installed database is declined.
        answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
        auto dialog = openLibrary(listRecord(title + "/dl.vq", 3, "Matematika", "Stažený"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        button(window, 0, 5)->click();
        auto *record = static_cast<StudentDocIndexData *>(window->records.at(0));
        VQ_WAIT_VERIFY(buttonText(window, 0, 5) == QLatin1String("Volby"),
                       buttonText(window, 0, 5) + QLatin1Char(' ') + QString::number(record->infoState));
        QFile copy(home + title + QStringLiteral("/dl.vq"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(copy.readAll(), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(bytes, QCryptographicHash::Sha256));
        // The download is written to dl.vq.tmp and moved into place at the end, so the part's name
        // must be free again.
        QVERIFY(!QFile::exists(home + title + QStringLiteral("/dl.vq.tmp")));
        QCOMPARE(record->infoState, 0);
        QCOMPARE(record->name, QStringLiteral("Stažený"));
    }

    // What an earlier download left at the database's part name in the home
    // folder, and how the server answers its "Range": a part of this
    // user's own making is resumed, and started over when the answer does
    // not go on from its end; the whole file is checked before it goes into
    // place, and a part that fails goes. Anything else at that name is
    // never appended to nor removed (a link goes as a link).
    void keptPartInHomeFolder_data()
    {
        QTest::addColumn<QString>("left");        // "part", "other part", "link", "folder", "pipe", "second name"
        QTest::addColumn<QString>("answer");      // "continues", "ignores range", "wrong range"
        QTest::addColumn<QStringList>("ranges");  // the "Range" of each request of the database; "none" for none
        QTest::addColumn<QString>("message");     // empty: the title is installed
        // With 65536 bytes kept, the request reads bytes=65536-, that is, from the first byte
        // still missing to the end.
        const QString kept = QStringLiteral("bytes=%1-").arg(keptBytes);
        const QString none = QStringLiteral("none");
        QTest::newRow("kept part, the server goes on")
            << QStringLiteral("part") << QStringLiteral("continues") << QStringList{kept} << QString();
        QTest::newRow("kept part, the server sends the whole file")
            << QStringLiteral("part") << QStringLiteral("ignores range") << QStringList{kept} << QString();
        // Two requests: the answer to the first does not start at byte 65536, so nothing of it is
        // used, and the second asks for the whole file without a range.
        QTest::newRow("kept part, the server sends another part")
            << QStringLiteral("part") << QStringLiteral("wrong range") << QStringList{kept, none} << QString();
        // The noise has the size of a kept part, so the download goes on from its end and the size
        // comes out right. The mix is found out by the md5 of the whole file.
        QTest::newRow("kept part of another file")
            << QStringLiteral("other part") << QStringLiteral("continues") << QStringList{kept}
            << QStringLiteral("Stažená databáze neodpovídá kontrolnímu součtu.");
        QTest::newRow("a link at the part's name")
            << QStringLiteral("link") << QStringLiteral("continues") << QStringList{none} << QString();
        // %1 is filled in by the test with the path of the part. In these rows the database is not
        // asked for at all, which the empty list of ranges says.
        const QString refused = QStringLiteral("Nelze vytvořit soubor \"%1\".");
        QTest::newRow("a folder at the part's name")
            << QStringLiteral("folder") << QStringLiteral("continues") << QStringList() << refused;
        QTest::newRow("a pipe at the part's name")
            << QStringLiteral("pipe") << QStringLiteral("continues") << QStringList() << refused;
        QTest::newRow("a part with a second name")
            << QStringLiteral("second name") << QStringLiteral("continues") << QStringList() << refused;
    }

    // Puts something at the part's name, downloads the title from the library's button and checks
    // four things: which ranges were asked for, what the pupil was told, what is at the part's
    // name afterwards, and that the file outside is unchanged. The expected message decides the
    // branch: when it is empty the title must be installed.
    void keptPartInHomeFolder()
    {
        QFETCH(QString, left);
        QFETCH(QString, answer);
        QFETCH(QStringList, ranges);
        QFETCH(QString, message);
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
        if (!vq::prefs.flag(vq::PrefFlag::createItemInHome))
            QSKIP("the home documents folder is switched off by the INI file");
        const QString home = vq::titlecontext::homeDocumentsDir();
        const QString title = folder("part");
        const QString own = home + title;
        const QString part = own + QStringLiteral("/part.vq.tmp");
        made << own;
        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("part.vq"));
        QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Navázaný"), 800, 600));
        // 300000 random bytes make the database larger than two kept parts, 131072 bytes, so a
        // real remainder is left to fetch. The check below guards that size.
        const vqtest::CliResult filled = vqtest::sqliteCli(
            source, QStringLiteral("insert into page_previews(page_id, pixmap) values (1, randomblob(300000));"));
        QVERIFY2(filled.ok, qPrintable(filled.err));
        const QByteArray bytes = vqtest::readFileAt(source);
        QVERIFY(bytes.size() > 2 * keptBytes);

        // What the earlier try left; outside, a file of the user's that no
        // download may change.
        QVERIFY(QDir().mkpath(own));
        const QString outside = box.filePath(QStringLiteral("moje.txt"));
        // The file outside holds the same bytes a good part would. A refusal is then due to what
        // is at the name and not to its content, and a byte written through a link or a second
        // name would show in the comparison at the end.
        const QByteArray mine = bytes.left(keptBytes);
        QVERIFY(!vqtest::writeFileAt(outside, mine).isEmpty());
        // A hard link gives the file outside a second name, and a symbolic link leads to it, so a
        // write to the part could reach the user's file through either. Opening a pipe can block
        // until its other end is opened, so it must be refused by its kind.
        if (left == QLatin1String("part"))
            QVERIFY(!vqtest::writeFileAt(part, bytes.left(keptBytes)).isEmpty());
        else if (left == QLatin1String("other part"))
            QVERIFY(!vqtest::writeFileAt(part, vqtest::noiseBytes(keptBytes)).isEmpty());
        else if (left == QLatin1String("link"))
            QVERIFY(QFile::link(outside, part));
        else if (left == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(part));
        else if (left == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(part).constData(), 0600), 0);
        else
            QCOMPARE(::link(QFile::encodeName(outside).constData(), QFile::encodeName(part).constData()), 0);

        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        const QByteArray databasePath = "/documents/" + title.toUtf8() + "/part.vq";
        vqtest::LoopbackHttpServer::Reply database;
        database.body = bytes;
        database.ignoreRange = answer == QLatin1String("ignores range");
        database.wrongRange = answer == QLatin1String("wrong range");
        documents.setReply(databasePath, database);
        const QByteArray size = QByteArray::number(bytes.size());
        documents.setReply("/documents/" + title.toUtf8() + "/part.files",
                           title.toUtf8() + "/part.vq 1/" + size + "\npart.vq " + size + ' ' + md5Hex(bytes) + '\n');
        documents.setReply("/documents/" + title.toUtf8() + "/index.png", QByteArray("icon ") + QByteArray(200, 'i'));
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        // The download-title dialog of the installed database is declined.
        answers.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
        auto dialog = openLibrary(listRecord(title + "/part.vq", 3, "Matematika", "Navázaný"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        button(window, 0, 5)->click();
        // The range of each request for the database, in order; requests for the manifest and the
        // icon are left out. A request without the header reads none, the same word the table
        // uses. As a function it can be called again for the failure message and at the end.
        const auto asked = [&]() {
            QStringList seen;
            for (const vqtest::LoopbackHttpServer::Request &request : documents.requests())
                if (request.path == databasePath)
                    seen << QString::fromLatin1(request.headers.value("range", "none"));
            return seen;
        };
        if (message.isEmpty()) {
            VQ_WAIT_VERIFY(buttonText(window, 0, 5) == QLatin1String("Volby"),
                           buttonText(window, 0, 5) + QStringLiteral("; asked with ") + asked().join(QLatin1Char(' '))
                               + QStringLiteral("; shown ") + answers.last().text);
            QVERIFY(vqtest::readFileAt(own + QStringLiteral("/part.vq")) == bytes);
            // exists() follows a link and is false for one whose target is gone, so the link
            // itself is asked for as well.
            QVERIFY(!QFileInfo(part).exists() && !QFileInfo(part).isSymLink());
        } else {
            // Only the refusal has a place for a path, written with the separators of the
            // platform. For the other message arg() would find no %1 and warn.
            const QString expected = message.contains(QLatin1String("%1"))
                                         ? message.arg(QDir::toNativeSeparators(QDir::cleanPath(part)))
                                         : message;
            VQ_WAIT_VERIFY(answers.sawText(expected), QStringLiteral("shown last: ") + answers.last().text);
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QVERIFY(!QFileInfo::exists(own + QStringLiteral("/part.vq")));
            QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
            // A part that failed the check is gone; what was no part of ours
            // stays as it was.
            if (left == QLatin1String("other part"))
                QVERIFY(!QFileInfo::exists(part));
            else if (left == QLatin1String("folder"))
                QVERIFY(QFileInfo(part).isDir());
            else if (left == QLatin1String("pipe"))
                QVERIFY(QFileInfo(part).exists() && !QFileInfo(part).isFile());
            else
                QCOMPARE(vqtest::readFileAt(part), mine);
        }
        QCOMPARE(asked(), ranges);
        QCOMPARE(vqtest::readFileAt(outside), mine);
    }

    void badDatabaseInHomeFolder_data()
    {
        // Two kinds of rows: a body served as it is, or a statement run on a real title whose
        // damaged file is then served. body is empty in the second kind until the test fills it.
        QTest::addColumn<QString>("damage");   // SQL run on a made title; empty: the body below as it is
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("web page") << QString() << QByteArray("<html><body>proxy login</body></html>")
                                  << QStringLiteral("Místo databáze titulu se načetla html stránka. Prosím prověřte "
                                                    "konfiguraci firewallu/proxy.");
        QTest::newRow("no database") << QString() << QByteArray(4096, 'x')
                                     << QStringLiteral("Staženou databázi se nepodařilo otevřít.");
        // An SQLite file that opens but lacks the row of documents, or in the next row the table
        // of items, so that the checks after the opening are reached too.
        QTest::newRow("no documents row") << QStringLiteral("delete from documents;") << QByteArray()
                                          << QStringLiteral("Stažená databáze je poškozená.");
        QTest::newRow("no items") << QStringLiteral("drop table items;") << QByteArray()
                                  << QStringLiteral("Ze stažené databáze nelze načíst položky.");
    }

    void badDatabaseInHomeFolder()
    {
        QFETCH(QString, damage);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
        if (!vq::prefs.flag(vq::PrefFlag::createItemInHome))
            QSKIP("the home documents folder is switched off by the INI file");
        const QString home = vq::titlecontext::homeDocumentsDir();
        const QString title = folder("web");
        made << home + title;
        // The damaged title is built in a folder that goes at the end of this block; its bytes are
        // read into body before that.
        if (!damage.isEmpty()) {
            QTemporaryDir box;
            const QString source = box.filePath(QStringLiteral("web.vq"));
            QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Poškozený"), 800, 600));
            const vqtest::CliResult damaged = vqtest::sqliteCli(source, damage);
            QVERIFY2(damaged.ok, qPrintable(damaged.err));
            body = vqtest::readFileAt(source);
        }
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        documents.setReply("/documents/" + title.toUtf8() + "/web.vq", body);
        // The manifest vouches for exactly these bytes: what refuses them is
        // what they hold.
        const QByteArray size = QByteArray::number(body.size());
        documents.setReply("/documents/" + title.toUtf8() + "/web.files",
                           title.toUtf8() + "/web.vq 1/" + size + "\nweb.vq " + size + ' ' + md5Hex(body) + '\n');
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        auto dialog = openLibrary(listRecord(title + "/web.vq", 3, "Matematika", "Web"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        button(window, 0, 5)->click();
        VQ_WAIT_VERIFY(answers.sawText(message), answers.last().text);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, message);
        // Neither the database nor its part may stay, else the next look at the folder could take
        // the title for installed or try to resume bad bytes.
        QVERIFY(!QFile::exists(home + title + QStringLiteral("/web.vq")));
        QVERIFY(!QFile::exists(home + title + QStringLiteral("/web.vq.tmp")));
        // The folder made for the title went with it.
        QVERIFY(!QFileInfo::exists(home + title));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
    }

    // A first download into the home folder that ends without the title,
    // cancelled in its window or cut off by the server, leaves no folder:
    // only one that was there before, or that got something else meanwhile,
    // stays, with what it holds.
    void firstDownloadThatEndsLeavesNoFolder_data()
    {
        QTest::addColumn<bool>("cancel");         // "Zrušit" pressed, else the server cuts the answer
        QTest::addColumn<bool>("folderBefore");   // the user's own empty folder of that name
        QTest::addColumn<bool>("fileMeanwhile");  // a file of the user's put there during the download
        QTest::newRow("cancelled") << true << false << false;
        QTest::newRow("cut off") << false << false << false;
        QTest::newRow("into the user's folder") << true << true << false;
        QTest::newRow("a file came meanwhile") << true << false << true;
    }

    // The download is stopped at a known point: the server sends 256 KiB of 3 MiB and then waits
    // or hangs up. A timer looks for the download window and acts once the part is on disk.
    // Afterwards the title's folder must be gone unless the user had a share in it.
    void firstDownloadThatEndsLeavesNoFolder()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, folderBefore);
        QFETCH(bool, fileMeanwhile);
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
        if (!vq::prefs.flag(vq::PrefFlag::createItemInHome))
            QSKIP("the home documents folder is switched off by the INI file");
        const QString home = vq::titlecontext::homeDocumentsDir();
        const QString title = folder("cut");
        const QString own = home + title;
        made << own;
        if (folderBefore)
            QVERIFY(QDir().mkpath(own));
        // A large database: the first part comes, then the answer is held
        // (until "Zrušit") or cut off.
        const QByteArray bytes = vqtest::noiseBytes(3 * 1024 * 1024);
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        vqtest::LoopbackHttpServer::Reply database;
        // Both fields are counts of bytes and just one is set: holdAfter keeps the answer waiting,
        // so that there is something to cancel, and dropAfter breaks it off.
        database.body = bytes;
        (cancel ? database.holdAfter : database.dropAfter) = 256 * 1024;
        documents.setReply("/documents/" + title.toUtf8() + "/cut.vq", database);
        const QByteArray size = QByteArray::number(bytes.size());
        documents.setReply("/documents/" + title.toUtf8() + "/cut.files",
                           title.toUtf8() + "/cut.vq 1/" + size + "\ncut.vq " + size + ' ' + md5Hex(bytes) + '\n');
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        // The download window, once data has come: the user's file goes into
        // the folder, then "Zrušit" is pressed.
        // (The manifest's window, which comes first, asks for no database.)
        const QByteArray databasePath = "/documents/" + title.toUtf8() + "/cut.vq";
        // The window belongs to the download and may be deleted by it; the guarded pointer then
        // turns null, which the wait below takes as gone.
        QPointer<vq::ModalTitleDownload> seen;
        bool shown = false;
        bool pressed = false;
        // The timer acts from inside whatever event loop runs during the download, which the click
        // on the button may not leave until the end.
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, [&]() {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *download = qobject_cast<vq::ModalTitleDownload *>(widget);
                if (!download || !download->isVisible() || !documents.requestedPaths().contains(databasePath))
                    continue;
                seen = download;
                shown = true;
                // Zrušit waits until the server holds the answer back and bytes of the part are on
                // disk; pressed earlier it would cancel an empty download. In the cut-off row
                // heldCount() stays 0, so the button is not pressed there.
                if (pressed || documents.heldCount() == 0 || QFileInfo(own + "/cut.vq.tmp").size() == 0)
                    continue;
                // Set before the click, because the timer can fire again while the click is being
                // handled.
                pressed = true;
                if (fileMeanwhile)
                    vqtest::writeFileAt(own + "/poznamka.txt", "moje");
                download->butEnd->click();
            }
        });
        watch.start();
        auto dialog = openLibrary(listRecord(title + "/cut.vq", 3, "Matematika", "Přerušený"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        button(window, 0, 5)->click();
        // The window goes with the download.
        VQ_WAIT_VERIFY(shown && (!seen || !seen->isVisible()),
                       QStringLiteral("download window %1, %2 bytes of the database")
                           .arg(shown ? QStringLiteral("open") : QStringLiteral("not seen"))
                           .arg(QFileInfo(own + "/cut.vq.tmp").size()));
        watch.stop();
        QCOMPARE(pressed, cancel);
        auto *record = static_cast<StudentDocIndexData *>(window->records.at(0));
        QCOMPARE(record->infoState, -1);
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        // The part is gone in each of the three outcomes; they differ in whether the folder stays
        // and with what.
        if (fileMeanwhile) {
            QCOMPARE(vqtest::filesBelow(own), QStringList{QStringLiteral("poznamka.txt")});
            QCOMPARE(vqtest::readFileAt(own + "/poznamka.txt"), QByteArray("moje"));
        } else if (folderBefore) {
            QVERIFY(QFileInfo(own).isDir());
            QCOMPARE(vqtest::filesBelow(own), QStringList());
        } else {
            QVERIFY2(!QFileInfo::exists(own), qPrintable(vqtest::filesBelow(own).join(QLatin1Char(' '))));
        }
    }

    void refusedDatabaseLeavesWhatIsInstalled_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("fault");     // empty: the server's copy is sound
        QTest::addColumn<QString>("message");   // empty: the title is installed
        const QString notFound = QStringLiteral("Titul \"%1\" nebyl na serveru nalezen.\n\nPro odstranění chyby "
                                                "můžete zkusit\ntitul smazat a poté stáhnout znovu.")
                                     .arg(folder("ref") + QStringLiteral("/ref"));
        // Four faults and a sound copy in two modes give ten rows. The sound rows show that the
        // same set-up does install the title when nothing is wrong.
        for (const bool home : {true, false}) {
            const QString mode = home ? QStringLiteral("home folder, ") : QStringLiteral("documents folder, ");
            QTest::newRow(qPrintable(mode + "wrong md5"))
                << home << QStringLiteral("md5") << QStringLiteral("Stažená databáze neodpovídá kontrolnímu součtu.");
            QTest::newRow(qPrintable(mode + "cut file"))
                << home << QStringLiteral("cut") << QStringLiteral("Stažená databáze nemá očekávanou velikost.");
            QTest::newRow(qPrintable(mode + "no documents table"))
                << home << QStringLiteral("documents") << QStringLiteral("Stažená databáze je poškozená.");
            QTest::newRow(qPrintable(mode + "no manifest")) << home << QStringLiteral("manifest") << notFound;
            QTest::newRow(qPrintable(mode + "sound")) << home << QString() << QString();
        }
    }

    // A copy of the title is in the other documents folder and an icon in its own, then a faulty
    // database is offered. After the refusal both must be as before, byte for byte, and nothing
    // new may lie beside the icon.
    void refusedDatabaseLeavesWhatIsInstalled()
    {
        QFETCH(bool, home);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        vqtest::IniHomeFolder ini(home);
        QVERIFY(ini.isWritten());
        QCOMPARE(vq::prefs.flag(vq::PrefFlag::createItemInHome), home);
        // library is the folder the title is downloaded into and other the one not in use; the two
        // change places with the mode. Both end with a slash.
        const QString shared = vq::titlecontext::documentsDir() + QLatin1Char('/');
        const QString library = home ? vq::titlecontext::homeDocumentsDir() : shared;
        const QString other = home ? shared : vq::titlecontext::homeDocumentsDir();
        const QString title = folder("ref");
        const QString own = library + title;
        made << own << other + title;
        // What an earlier installation left: a copy of the title in the other
        // documents folder and the icon in the title's own folder.
        QVERIFY(QDir().mkpath(other + title));
        QVERIFY(vqtest::makeTitleFile(other + title + "/ref.vq", QStringLiteral("Dřívější"), 800, 600));
        const QByteArray earlier = vqtest::readFileAt(other + title + "/ref.vq");
        const QByteArray icon = QByteArray("icon ") + QByteArray(200, 'i');
        QVERIFY(!vqtest::writeFileAt(own + "/index.png", icon).isEmpty());

        // The server's copy and the manifest whose line vouches for it.
        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("ref.vq"));
        QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Nový"), 800, 600));
        const vqtest::CliResult dated = vqtest::sqliteCli(
            source, QStringLiteral("update documents set created_on='2031-01-01 07:00:00', "
                                   "updated_on='2031-01-01 08:00:00';"));
        QVERIFY2(dated.ok, qPrintable(dated.err));
        if (fault == QLatin1String("documents")) {
            const vqtest::CliResult dropped = vqtest::sqliteCli(source, QStringLiteral("drop table documents;"));
            QVERIFY2(dropped.ok, qPrintable(dropped.err));
        }
        const QByteArray listed = vqtest::readFileAt(source);
        QVERIFY(!listed.isEmpty());
        // The manifest is made from listed, while the program receives served. Cutting the body in
        // half leaves a size that does not match; for the md5 fault the body is whole and the sum
        // is that of one byte more, so the size is right and the sum alone gives a reason to
        // refuse it.
        const QByteArray served = fault == QLatin1String("cut") ? listed.left(listed.size() / 2) : listed;
        const QByteArray md5 = fault == QLatin1String("md5") ? md5Hex(listed + "x") : md5Hex(listed);
        const QByteArray name = title.toUtf8() + "/ref.vq";
        const QByteArray size = QByteArray::number(listed.size());
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        documents.setReply("/documents/" + name, served);
        // Without a reply set for it the manifest cannot be found, and the expected message says
        // that the title is not on the server.
        if (fault != QLatin1String("manifest"))
            documents.setReply("/documents/" + title.toUtf8() + "/ref.files",
                               name + " 1/" + size + "\nref.vq " + size + ' ' + md5 + '\n');
        // The icon, which a minimal installation in the home folder fetches.
        documents.setReply("/documents/" + title.toUtf8() + "/index.png", icon);
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());

        vqtest::ModalAnswerer answers;
        // Without the home folder "Stáhnout titul" comes first: the whole
        // title, once its manifest is read. In the home folder it comes after
        // the database and is declined.
        if (!home)
            answers.pushDialog([](QWidget *widget) {
                // A dialog of another kind is rejected. The right one is shown by hand, since the
                // answer stands in for its use by the pupil, and is left to read the manifest.
                auto *choice = qobject_cast<vq::DownloadTitle2 *>(widget);
                if (!choice)
                    return int(QDialog::Rejected);
                choice->show();
                // The button is enabled once the manifest is read. With no manifest it may stay
                // disabled and the dialog can close instead; waiting for either keeps that row
                // from running into the deadline.
                vqtest::waitUntil([choice] { return choice->butDownload->isEnabled() || !choice->isVisible(); });
                if (!choice->isVisible() || !choice->butDownload->isEnabled())
                    return int(QDialog::Rejected);
                choice->downloadAll->setChecked(true);
                choice->butDownload->click();
                return choice->result();
            });
        auto dialog = openLibrary(listRecord(title + "/ref.vq", 6, "Fyzika", "Odkaz"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        QCOMPARE(window->homeMode, home);
        auto *record = static_cast<StudentDocIndexData *>(window->records.at(0));
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        button(window, 0, 5)->click();
        const auto errors = [&answers]() {
            QStringList texts;
            for (const auto &shown : answers.shown())
                if (shown.title == QLatin1String("Chyba"))
                    texts << shown.text;
            return texts;
        };
        // The copy in the other documents folder is never touched.
        const auto otherCopyKept = [&]() { return vqtest::readFileAt(other + title + "/ref.vq") == earlier; };
        if (message.isEmpty()) {
            VQ_WAIT_VERIFY(buttonText(window, 0, 5) == QLatin1String("Volby"),
                           buttonText(window, 0, 5) + QStringLiteral("; ") + errors().join(QStringLiteral(" | ")));
            QCOMPARE(errors(), QStringList());
            QCOMPARE(record->infoState, 0);
            QCOMPARE(record->name, QStringLiteral("Nový"));
            // Without the home folder the installation writes into the database, for instance the
            // kind of download among its preferences, so its bytes are compared in the home mode
            // alone.
            if (home)
                QCOMPARE(vqtest::readFileAt(own + "/ref.vq"), listed);
            QVERIFY(!QFileInfo::exists(own + "/ref.vq.tmp"));
            QVERIFY(otherCopyKept());
            return;
        }
        VQ_WAIT_VERIFY(!errors().isEmpty(), QStringLiteral("nothing shown; last: ") + answers.last().title
                                                + QLatin1Char(' ') + answers.last().text);
        QCOMPARE(errors(), QStringList{message});
        // Nothing of the refused database stays, and nothing else went.
        QCOMPARE(vqtest::filesBelow(own), QStringList{QStringLiteral("index.png")});
        QCOMPARE(vqtest::readFileAt(own + "/index.png"), icon);
        QVERIFY(otherCopyKept());
        QCOMPARE(record->infoState, -1);
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        // Without a manifest the database is not even asked for.
        if (fault == QLatin1String("manifest"))
            QCOMPARE(documents.requestedPaths().count("/documents/" + name), 0);
    }

    // The whole way without the home folder: the choice of what to download, the database, then
    // the files listed in the manifest. The title must end up with the served files and a database
    // marked as a full download.
    void downloadIntoDocumentsFolder()
    {
        // The installation's INI file decides about the home documents
        // folder: here it says no.
        vqtest::IniHomeFolder ini(false);
        QVERIFY(ini.isWritten());
        QVERIFY(!vq::prefs.flag(vq::PrefFlag::createItemInHome));
        const QString shared = vq::titlecontext::documentsDir() + QLatin1Char('/');
        const QString title = folder("nd");
        made << shared + title;
        // The server's copy: the database with a picture on its page, the
        // icon and the picture, and the manifest that lists them.
        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("nd.vq"));
        QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Do dokumentů"), 800, 600));
        // The page refers to images/a.png, so the picture belongs to the title's content as well
        // as to the manifest.
        const vqtest::CliResult items = vqtest::sqliteCli(
            source, QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values"
                                   " (1, 1, 'image', 0, 0, 10, 10, 1, 'images/a.png');"));
        QVERIFY2(items.ok, qPrintable(items.err));
        const QByteArray database = vqtest::readFileAt(source);
        const QByteArray icon = QByteArray("icon ") + QByteArray(300, 'i');
        const QByteArray picture = QByteArray("picture ") + QByteArray(700, 'p');
        const auto md5 = [](const QByteArray &bytes) {
            return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
        };
        const QByteArray name = title.toUtf8() + "/nd.vq";
        // One line for the database as a whole, then one for each of the three files with name,
        // size and md5. The picture keeps its folder in the name, which is where it has to be
        // stored.
        const QByteArray manifest = name + " 1/" + QByteArray::number(database.size()) + "\nnd.vq "
                                    + QByteArray::number(database.size()) + ' ' + md5(database) + "\nindex.png "
                                    + QByteArray::number(icon.size()) + ' ' + md5(icon) + "\nimages/a.png "
                                    + QByteArray::number(picture.size()) + ' ' + md5(picture) + '\n';
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        documents.setReply("/documents/" + name, database);
        documents.setReply("/documents/" + title.toUtf8() + "/nd.files", manifest);
        documents.setReply("/documents/" + title.toUtf8() + "/index.png", icon);
        documents.setReply("/documents/" + title.toUtf8() + "/images/a.png", picture);
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        // "Stáhnout titul": the whole title, once its manifest is read.
        QString choiceTitle;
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
            return choice->result();
        });
        auto dialog = openLibrary(listRecord(title + "/nd.vq", 4, "Fyzika", "Do dokumentů"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        QVERIFY(!window->homeMode);
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
        button(window, 0, 5)->click();
        auto *record = static_cast<StudentDocIndexData *>(window->records.at(0));
        const QString folderPath = shared + title;
        // The sums of the files apart from the database, which is changed after the download and
        // is looked at with SQL instead. The files come in the order of their names, so the list
        // can be compared with served as a whole.
        const auto folderSums = [&folderPath]() {
            QStringList sums;
            for (const QString &file : vqtest::filesBelow(folderPath))
                if (!file.endsWith(QLatin1String(".vq")))
                    sums << file + QLatin1Char(' ')
                                + QCryptographicHash::hash(vqtest::readFileAt(folderPath + QLatin1Char('/') + file),
                                                           QCryptographicHash::Sha256)
                                      .toHex();
            return sums;
        };
        const QStringList served{
            QStringLiteral("images/a.png ")
                + QCryptographicHash::hash(picture, QCryptographicHash::Sha256).toHex(),
            QStringLiteral("index.png ") + QCryptographicHash::hash(icon, QCryptographicHash::Sha256).toHex()};
        VQ_WAIT_VERIFY(buttonText(window, 0, 5) == QLatin1String("Volby") && folderSums() == served,
                       buttonText(window, 0, 5) + QStringLiteral("; ") + folderSums().join(QStringLiteral(", "))
                           + QStringLiteral("; shown: ") + answers.last().title + QLatin1Char(' ')
                           + answers.last().text);
        QCOMPARE(choiceTitle, QStringLiteral("Stáhnout titul"));
        QCOMPARE(vqtest::filesBelow(folderPath),
                 (QStringList{QStringLiteral("images/a.png"), QStringLiteral("index.png"), QStringLiteral("nd.vq")}));
        // The database is the server's, marked as a full download.
        const vqtest::CliResult read = vqtest::sqliteCli(
            folderPath + QStringLiteral("/nd.vq"),
            QStringLiteral("select name from documents; select val from preferences where key = 'downloadType';"));
        QVERIFY2(read.ok, qPrintable(read.err));
        QCOMPARE(read.out.trimmed(), QStringLiteral("Do dokumentů\nfull"));
        QCOMPARE(record->infoState, 0);
        QCOMPARE(record->name, QStringLiteral("Do dokumentů"));
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QLatin1String("Chyba"), qPrintable(shown.text));
        // The database came once, whole.
        QCOMPARE(documents.requestedPaths().count("/documents/" + name), 1);
    }

    // Once the main window knows of a newer build, a download must not begin: one box tells of the
    // update, and neither a folder nor a request for the title follows.
    void newerBuildStopsDownloads()
    {
        MainWindow::instance()->setNewestVersion(QStringLiteral("6701 GA 2023-03-01"));
        // The newest version is a state of the main window, which the cases share; without the
        // reset the downloads of later cases would be refused too.
        const auto forget = qScopeGuard([] { MainWindow::instance()->setNewestVersion(QString()); });
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        const QString title = folder("old");
        made << docs + title << vq::titlecontext::homeDocumentsDir() + title;
        auto dialog = openLibrary(listRecord(title + "/old.vq", 2, "Prvouka", "Stará verze"));
        StudentDocIndex *window = dialog->libraryWidget();
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model"));
        QCOMPARE(window->butTitleCatalog->toolTip(),
                 QStringLiteral("Katalog je přístupný pro VQ build 6701 GA 2023-03-01 a novější"));
        button(window, 0, 5)->click();
        VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("nothing shown"));
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Důležitá aktualizace VQ"));
        QVERIFY(!QFileInfo::exists(docs + title));
        QVERIFY(!QFileInfo::exists(vq::titlecontext::homeDocumentsDir() + title));
        // Icons are fetched for display and do not count as a download; a request for the database
        // or the manifest would fail here.
        for (const QByteArray &asked : documents.requestedPaths())
            QVERIFY2(asked.endsWith("/index.png"), asked.constData());
        QCOMPARE(buttonText(window, 0, 5), QStringLiteral("Stáhnout"));
    }

    // With no title open there is nothing behind the library to go back to, so Escape asks whether
    // to quit. No leaves the library as it was and records no exit; Yes closes it and ends the
    // program with code 0, which the hook takes down.
    void escapeAsksToQuit()
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(vq::titlecontext::docFolder().isEmpty());
        answers.push(QMessageBox::No);
        auto dialog = openLibrary(listRecord(folder("esc") + "/esc.vq", 1, "Prvouka", "Prvouka"));
        VQ_WAIT_VERIFY(dialog->libraryWidget()->model, QStringLiteral("no model"));
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(answers.last().title, QStringLiteral("Ukončit?"));
        QVERIFY(dialog->isVisible());
        QVERIFY(studentLibraryExits.isEmpty());
        answers.push(QMessageBox::Yes);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(answers.last().title, QStringLiteral("Ukončit?"));
        QCOMPARE(studentLibraryExits, QList<int>{0});
        QVERIFY(!dialog->libraryWidget());
    }

    // "Moje tituly" waits for the server's list, and the pupil gives up on
    // the wait ("Zrušit", Escape in it, its close): the library shows at
    // once, and when the list fails later nothing more is said of it; a
    // list that comes later after all joins the rows without a word of the
    // record it cannot use.
    void givenUpListTellsNothingMore_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("comes");   // the list comes after all, else the service goes
        QTest::newRow("Zrušit") << QStringLiteral("cancel") << false;
        QTest::newRow("Escape") << QStringLiteral("escape") << false;
        QTest::newRow("close") << QStringLiteral("close") << false;
        QTest::newRow("Zrušit, the list comes later") << QStringLiteral("cancel") << true;
    }

    // The list is held back, the library opens and shows the wait window, the timer gives the wait
    // up in one of three ways, and the rows come without the list. Then the list is let through or
    // the service goes, and what is shown from there on is gathered in later, which must stay
    // empty.
    void givenUpListTellsNothingMore()
    {
        QFETCH(QString, how);
        QFETCH(bool, comes);
        // The list is held back until the test lets it go.
        std::atomic<bool> letGo{false};
        // A service of its own, which goes when the call is to fail.
        vqtest::FakeWsService slow;
        QVERIFY(slow.start());
        vqtest::FakeWsService::pointClientAt(slow.hostUrl());
        MainWindow::instance()->recreateWsClient();
        // Guards run in the reverse order of their making: goOn lets a held request go first, then
        // this one turns the client back to the shared service, and slow is destroyed after both.
        const auto back = qScopeGuard([this] {
            vqtest::FakeWsService::pointClientAt(service.hostUrl());
            MainWindow::instance()->recreateWsClient();
        });
        // A check that fails leaves the function early; without this the handler below would loop
        // for ever and its service could not stop.
        const auto goOn = qScopeGuard([&letGo] { letGo = true; });
        QVERIFY(vq::titlecontext::docFolder().isEmpty());
        const QString late = folder("late");
        if (comes) {
            slow.answerText(QStringLiteral("getTitleList"),
                            listRecord(late + "/late.vq", 4, "Vlastivěda", "Pozdní") + "#"
                                + listRecord("../x/y.vq", 7, "Zlo", "Ven"));
            // The loop keeps the request for the list unanswered until letGo is set, and lets
            // other operations through at once. The flag is atomic because it is set by the test
            // while the handler waits, so the two run in different threads.
            slow.onRequest([&letGo](const vqtest::FakeWsService::Request &request) {
                while (request.operation == QLatin1String("getTitleList") && !letGo)
                    QThread::msleep(10);
            });
        } else {
            // The delay is far longer than the test, so this reply is not sent; the call fails
            // when slow.stop() cuts it off.
            vqtest::FakeWsService::Reply held;
            held.delayMs = heldBackMs;
            slow.answer(QStringLiteral("getTitleList"), held);
        }
        vqtest::ModalAnswerer answers;
        bool givenUp = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        // The timer has to run before the library opens, because the wait window appears while
        // show() is still at work. Its first part is the emergency exit, its second part gives the
        // wait up exactly once.
        connect(&poll, &QTimer::timeout, this, [&]() {
            QProgressDialog *wait = shownServiceWait();
            // A wait that stays is ended by the service going, so that the
            // test reports rather than waits on.
            if (wait && clock.elapsed() > vqtest::waitMs) {
                letGo = true;
                slow.stop();
            }
            if (givenUp || !wait)
                return;
            // Set before the wait is touched, since closing it can bring the timer back in.
            givenUp = true;
            if (how == QLatin1String("cancel")) {
                if (QPushButton *cancel = wait->findChild<QPushButton *>())
                    cancel->click();
            } else if (how == QLatin1String("escape")) {
                // The key goes to the window that has the focus.
                QApplication::setActiveWindow(wait);
                QTest::keyClick(wait, Qt::Key_Escape);
            } else {
                wait->close();
            }
        });
        poll.start(20);
        QStringList later;
        // A failed check inside the function given to runLibraryWithoutTitle returns from that
        // function only. seen tells how far it came, and the comparison after it fails when the
        // end was not reached.
        QString seen = QStringLiteral("no library");
        runLibraryWithoutTitle([&](vq::StudentTabIndex *host) {
            StudentDocIndex *library = host->libraryWidget();
            // The rows are there while the list is still awaited.
            VQ_WAIT_VERIFY(givenUp && library->model && !shownServiceWait(),
                           QStringLiteral("given up %1, model %2, wait window %3, %4 lists asked; shown last: %5 %6")
                               .arg(givenUp)
                               .arg(library->model != nullptr)
                               .arg(shownServiceWait() != nullptr)
                               .arg(slow.requests(QStringLiteral("getTitleList")).size())
                               .arg(answers.last().title, answers.last().text));
            // The library shows its rows although the request still runs; this is what makes the
            // second half of the test meaningful.
            QVERIFY(!library->threadData->firstTitleListFinished());
            const int shownBefore = answers.shown().size();
            // The list comes now, or fails: the service goes.
            if (comes)
                letGo = true;
            else
                slow.stop();
            // An empty list of threads means that the late answer or failure has been dealt with,
            // so a message about it would have been shown by now.
            VQ_WAIT_VERIFY(library->threadData->titleListThreads.isEmpty(),
                           QStringLiteral("%1 list threads").arg(library->threadData->titleListThreads.size()));
            for (int i = shownBefore; i < answers.shown().size(); ++i)
                later << answers.shown().at(i).title + QStringLiteral(": ") + answers.shown().at(i).text;
            seen = QStringLiteral("library shown");
            // The record's key ends in .zip although the server's list names late.vq. The unusable
            // second record of that list must cause no warning here, unlike in listSearchAndSort.
            if (comes)
                seen += library->findByKey(late + "/late.zip") ? QStringLiteral(", the list's title joined")
                                                               : QStringLiteral(", without the list's title");
        });
        poll.stop();
        QCOMPARE(seen, comes ? QStringLiteral("library shown, the list's title joined") : QStringLiteral("library shown"));
        QCOMPARE(later, QStringList());
    }

    // Escape or the close button of the library while it waits for one of
    // its calls (its list, the catalogue's titles) gives that call up first,
    // as the wait's own "Zrušit" does: the wait window goes at once, the
    // library then asks as always whether the program is to end, and after
    // "Ne" nothing more of the call is told when it fails.
    void closingTheLibraryGivesUpItsWait_data()
    {
        QTest::addColumn<bool>("catalogue");   // the catalogue's titles awaited, else the library's list
        QTest::addColumn<bool>("escape");      // Escape in the library, else its close button
        QTest::newRow("Katalog, Escape") << true << true;
        QTest::newRow("Katalog, close") << true << false;
        QTest::newRow("list, Escape") << false << true;
        QTest::newRow("list, close") << false << false;
    }

    // Either the list or the catalogue's titles are held back while the library is closed by
    // Escape or its button. The question Ukončit? must come after the wait window has gone; it is
    // answered with No, then the service goes, and nothing more may be said or opened.
    void closingTheLibraryGivesUpItsWait()
    {
        QFETCH(bool, catalogue);
        QFETCH(bool, escape);
        // A service of its own, which goes when the call is to fail.
        vqtest::FakeWsService slow;
        QVERIFY(slow.start());
        vqtest::FakeWsService::pointClientAt(slow.hostUrl());
        MainWindow::instance()->recreateWsClient();
        const auto back = qScopeGuard([this] {
            vqtest::FakeWsService::pointClientAt(service.hostUrl());
            MainWindow::instance()->recreateWsClient();
        });
        QVERIFY(vq::titlecontext::docFolder().isEmpty());
        // The reply is a fault with a delay longer than the test, so whatever becomes of it, the
        // held call cannot succeed.
        vqtest::FakeWsService::Reply held;
        held.kind = vqtest::FakeWsService::Reply::Fault;
        held.delayMs = heldBackMs;
        // For the catalogue the list itself is answered at once and empty, so the library gets its
        // model and the request behind the catalogue button is the one held back.
        if (catalogue) {
            slow.answerText(QStringLiteral("getTitleList"), QString());
            slow.answer(QStringLiteral("genericRequest"), held);
        } else {
            slow.answer(QStringLiteral("getTitleList"), held);
        }
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::No);
        // The state of the windows when the question comes.
        QStringList atQuestion;
        // The order of events is what matters: whether the wait window is still on screen is noted
        // when the question comes, since afterwards it is gone in either case.
        answers.setOnShown([&atQuestion](const vqtest::ModalAnswerer::Shown &shown) {
            if (shown.title == QStringLiteral("Ukončit?"))
                atQuestion << (shownServiceWait() ? QStringLiteral("wait window shown") : QStringLiteral("no wait"));
        });
        // Found among the top-level windows, because with the list held back the wait begins
        // before the function with the host is called. The guarded pointer turns null if the
        // library goes.
        QPointer<vq::StudentTabIndex> library;
        bool catalogueAsked = false;
        bool closed = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&]() {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *host = qobject_cast<vq::StudentTabIndex *>(widget))
                    library = host;
            // A wait that stays is ended by the service going, so that the
            // test reports rather than waits on.
            if (shownServiceWait() && clock.elapsed() > vqtest::waitMs)
                slow.stop();
            // For the list rows both flags are false and the first wait on screen is acted on. For
            // the catalogue rows the timer holds back until catalogueAsked is set, so a wait of
            // the library's own at the start is left alone.
            if (closed || !library || !shownServiceWait() || catalogue != catalogueAsked)
                return;
            closed = true;
            if (escape) {
                QApplication::setActiveWindow(library);
                QTest::keyClick(library->libraryWidget(), Qt::Key_Escape);
            } else {
                library->close();
            }
        });
        poll.start(20);
        QStringList later;
        QString seen = QStringLiteral("no library");
        runLibraryWithoutTitle([&](vq::StudentTabIndex *host) {
            StudentDocIndex *shelf = host->libraryWidget();
            if (catalogue) {
                VQ_WAIT_VERIFY(shelf->model, QStringLiteral("no model"));
                // Set before the click, which may not return until the wait is over.
                catalogueAsked = true;
                shelf->butTitleCatalog->click();
            }
            VQ_WAIT_VERIFY(closed && answers.sawText(QStringLiteral("Nebyl vybrán žádný dokument.")),
                           QStringLiteral("closed %1, wait window %2, last shown: %3 %4")
                               .arg(closed)
                               .arg(shownServiceWait() != nullptr)
                               .arg(answers.last().title, answers.last().text));
            // "Ne" keeps the library.
            QVERIFY(host->isVisible());
            QVERIFY(!shownServiceWait());
            // The catalogue window must not open for a call that was given up, neither now nor
            // after the call has failed.
            QVERIFY(!vq::TitleCatalog::current);
            const int shownBefore = answers.shown().size();
            // The call fails now: the service goes.
            slow.stop();
            // The failing call may still be on its way back. An echo of the same client ends after
            // it, so from here on the call is over and its late message would be looked for in
            // vain no longer than the thread list below takes to empty.
            QVERIFY(clientCallsEnded());
            VQ_WAIT_VERIFY(shelf->threadData->titleListThreads.isEmpty(),
                           QStringLiteral("%1 list threads").arg(shelf->threadData->titleListThreads.size()));
            for (int i = shownBefore; i < answers.shown().size(); ++i)
                later << answers.shown().at(i).title + QStringLiteral(": ") + answers.shown().at(i).text;
            QVERIFY(!vq::TitleCatalog::current);
            seen = QStringLiteral("library shown");
        });
        poll.stop();
        QCOMPARE(seen, QStringLiteral("library shown"));
        QCOMPARE(atQuestion, QStringList{QStringLiteral("no wait")});
        QCOMPARE(later, QStringList());
    }

    // Titles already in the documents folder are listed beside the server's
    // list and without it; what cannot be read or lies outside is not, nor a
    // title with a fifo beside it, which SQLite would wait on for ever.
    void titlesOnDiskBesideTheList_data()
    {
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QStringList>("listedFolders");
        // The names are those the rows show, in sorted order. assigned holds the titles the
        // server's list names, unassigned those found on disk alone; together they show that no
        // broken, linked or associated file became a row.
        QTest::addColumn<QStringList>("unassigned");
        QTest::addColumn<QStringList>("assigned");
        QTest::newRow("service down") << false << QStringList{} << QStringList{"Alfa", "Beta"} << QStringList{};
        QTest::newRow("list names one") << true << QStringList{"alfa"} << QStringList{"Beta"}
                                        << QStringList{"Alfa"};
        QTest::newRow("list names others") << true << QStringList{"jiny"} << QStringList{"Alfa", "Beta"}
                                           << QStringList{"Jiný"};
        QTest::newRow("list names both") << true << QStringList{"alfa", "beta"} << QStringList{}
                                         << QStringList{"Alfa", "Beta"};
    }

    void titlesOnDiskBesideTheList()
    {
        QFETCH(bool, serviceUp);
        QFETCH(QStringList, listedFolders);
        QFETCH(QStringList, unassigned);
        QFETCH(QStringList, assigned);
        vqtest::ModalAnswerer answers;
        QVERIFY(vq::titlecontext::docFolder().isEmpty());
        // Two sound titles and four folders that must give no row: a damaged database, a link to a
        // title outside, a workbook named by beta and a title with a fifo at its journal's name.
        for (const char *name : {"alfa", "beta", "vadny", "uvnitr", "prac", "roura"}) {
            made << docs + folder(name);
            QVERIFY(QDir().mkpath(docs + folder(name)));
        }
        QVERIFY(vqtest::makeTitleFile(docs + folder("alfa") + "/alfa.vq", QStringLiteral("Alfa"), 800, 600));
        QVERIFY(vqtest::makeTitleFile(docs + folder("alfa") + "/alfa_PS.vq", QStringLiteral("Sešit"), 800, 600));
        QVERIFY(vqtest::makeTitleFile(docs + folder("beta") + "/beta.vq", QStringLiteral("Beta"), 800, 600));
        // A workbook that its title names comes with it and makes no row.
        QVERIFY(vqtest::makeTitleFile(docs + folder("prac") + "/prac.vq", QStringLiteral("Pracovní"), 800, 600));
        const vqtest::CliResult assoc = vqtest::sqliteCli(
            docs + folder("beta") + "/beta.vq",
            QStringLiteral("update documents set assoc_vq_file='documents/%1/prac.vq';").arg(folder("prac")));
        QVERIFY2(assoc.ok, qPrintable(assoc.err));
        QVERIFY(vqtest::makeTitleFile(docs + folder("roura") + "/roura.vq", QStringLiteral("Roura"), 800, 600));
        // SQLite looks for a journal beside a database when it reads it; a fifo at that name would
        // block the reader. The watch counts the waits it had to cut short, and the count must be
        // 0.
        vqtest::FifoWatch fifo(docs + folder("roura") + "/roura.vq-journal");
        QVERIFY(fifo.made());
        QFile damaged(docs + folder("vadny") + "/vadny.vq");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("SQLite format 3\0 not a database at all");
        damaged.close();
        // A folder and a file that lead out of the documents folder.
        QTemporaryDir outside;
        QVERIFY(vqtest::makeTitleFile(outside.filePath("ven.vq"), QStringLiteral("Venku"), 800, 600));
        // The link goes as a link, never through it.
        const QString outLink = docs + folder("ven");
        const auto unlink = qScopeGuard([outLink] { QFile::remove(outLink); });
        QVERIFY(QFile::link(outside.path(), outLink));
        QVERIFY(QFile::link(outside.filePath("ven.vq"), docs + folder("uvnitr") + "/odkaz.vq"));

        QStringList list;
        for (const QString &name : listedFolders)
            list << listRecord(folder(name) + "/" + name + ".vq", 5, "Čeština",
                               name == QLatin1String("jiny") ? QStringLiteral("Jiný") : name);
        service.answerText(QStringLiteral("getTitleList"), list.join(QLatin1Char('#')));
        if (!serviceUp)
            service.stop();
        // Started again on its old port, because the client was pointed at that address once for
        // all cases.
        const auto restart = qScopeGuard([this, serviceUp] {
            if (!serviceUp)
                QVERIFY(service.start(service.port()));
        });
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        StudentDocIndex *window = dialog->libraryWidget();
        QVERIFY(window);
        VQ_WAIT_VERIFY(window->model, QStringLiteral("no model; shown: %1").arg(answers.shown().size()));
        QCoreApplication::processEvents();
        QStringList seenUnassigned, seenAssigned;
        for (int i = 0; i < window->records.size(); ++i) {
            const auto *record = static_cast<StudentDocIndexData *>(window->records.at(i));
            // The documents folder may hold titles that are not of this test; they are passed over
            // by the prefix.
            if (!record->folder.startsWith(unique))
                continue;
            const QString state = plain(record->statusLabel);
            (state == QStringLiteral("Nepřiřazeno") ? seenUnassigned : seenAssigned) << record->name;
            if (state == QStringLiteral("Nepřiřazeno"))
                QCOMPARE(buttonText(window, 2 * i, 5), QStringLiteral("Volby"));
        }
        // The library sorts its records in its own way, so the names are sorted here to match the
        // table.
        seenUnassigned.sort();
        seenAssigned.sort();
        QVERIFY2(fifo.waitsCut() == 0, "the listing waited on the fifo beside roura.vq");
        QCOMPARE(seenUnassigned, unassigned);
        QCOMPARE(seenAssigned, assigned);
        // With titles to open, a missing list neither closes the library nor offers to quit.
        QVERIFY(dialog->isVisible());
        QVERIFY(studentLibraryExits.isEmpty());
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QStringLiteral("Ukončit?"), qPrintable(shown.text));
    }

    // With the service down and no title to open there is nothing to show: the connection dialog
    // comes first, then the question whether to quit, and Yes ends the program with 0. It is the
    // counterpart of the case with titles on disk, where the library stays open.
    void failedListClosesAfterTheConnectionDialog()
    {
        vqtest::ModalAnswerer answers;
        service.stop();
        const auto restart = qScopeGuard([this] {
            QVERIFY(service.start(service.port()));
        });
        QVERIFY(vq::titlecontext::docFolder().isEmpty());
        answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
        answers.push(QMessageBox::Yes);
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("nothing shown"));
        QVERIFY(answers.shown().first().text.contains(QStringLiteral("Načtení titulů ze serveru neproběhlo")));
        // The closing goes through the same question; Yes ends the program with 0.
        VQ_WAIT_VERIFY(answers.shown().size() >= 2, QString::number(answers.shown().size()));
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Ukončit?"));
        VQ_WAIT_VERIFY(studentLibraryExits == QList<int>{0}, QString::number(studentLibraryExits.size()));
    }

    // A library of 500 titles asks the documents server for the icons of
    // the rows in sight, and for those of the rows the pupil scrolls to.
    void iconsOfTheRowsInSight()
    {
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        // A real picture, since the record's icon has to be readable for the check that none is
        // missing; plain bytes would leave it null.
        QImage green(40, 30, QImage::Format_RGB32);
        green.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer device(&png);
        QVERIFY(device.open(QIODevice::WriteOnly) && green.save(&device, "PNG"));
        QStringList list;
        const int titles = 500;
        for (int i = 0; i < titles; ++i) {
            // Numbers are filled up to three digits, ik007 for 7, so that folders and names sort
            // in the order of the numbers.
            const QString name = folder(QStringLiteral("ik%1").arg(i, 3, 10, QLatin1Char('0')));
            documents.setReply("/documents/" + name.toUtf8() + "/index.png", png);
            list << listRecord(name + "/t.vq", 5, "Fyzika", QStringLiteral("Titul %1").arg(i, 3, 10, QLatin1Char('0')));
        }
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        // The documents server goes with this case, so the settings must not lead to it any
        // longer.
        const auto forget = qScopeGuard([] {
            vq::settingsStore()->remove(QStringLiteral("documentsServer"));
            vq::settingsStore()->remove(QStringLiteral("documentsMirror"));
        });
        service.answerText(QStringLiteral("getTitleList"), list.join(QLatin1Char('#')));
        vqtest::ModalAnswerer answers;

        QSet<QByteArray> firstSight, endSight, askedFirst, askedEnd;
        QString last = QStringLiteral("no library");
        bool firstSettled = false;
        bool endSettled = false;
        const bool shown = vqtest::runLibraryFromMenu(answers, [&](vq::StudentTabIndex *host) {
            StudentDocIndex *window = host->libraryWidget();
            // Settled: the icons in sight have come and no icon is on its way.
            const auto settled = [&](QSet<QByteArray> &sight, QSet<QByteArray> &asked) {
                // Each look takes the rows in sight and the requests afresh, because the layout
                // may still change. The state is reached when at least one row is in sight, each
                // of those has its icon and no download runs; the text for a failure is kept in
                // last.
                return vqtest::waitUntil([&] {
                    if (!window || !window->model || window->records.size() != titles)
                        return false;
                    sight = iconsInSight(window);
                    asked = iconsAsked(documents);
                    int running = 0;
                    int missing = 0;
                    for (int i = 0; i < window->records.size(); ++i) {
                        const auto *record = static_cast<StudentDocIndexData *>(window->records.at(i));
                        running += record->iconDownload && record->iconDownload->isRunning() ? 1 : 0;
                        missing += sight.contains(iconPathOf(record)) && record->icon.isNull() ? 1 : 0;
                    }
                    last = QStringLiteral("%1 rows in sight, %2 without an icon, %3 icons on their way, %4 asked")
                               .arg(sight.size())
                               .arg(missing)
                               .arg(running)
                               .arg(asked.size());
                    return !sight.isEmpty() && missing == 0 && running == 0;
                });
            };
            firstSettled = settled(firstSight, askedFirst);
            if (!firstSettled)
                return;
            window->tableView->verticalScrollBar()->setValue(window->tableView->verticalScrollBar()->maximum());
            endSettled = settled(endSight, askedEnd);
        });
        QVERIFY(shown);
        QVERIFY2(firstSettled, qPrintable(last));
        // What a screenful shows, and hardly more: a row may have been in
        // sight while the window was laid out.
        QVERIFY2((firstSight - askedFirst).isEmpty(), qPrintable(pathsText(firstSight - askedFirst)));
        // If 8 rows are in sight, at most 10 icons may have been asked for. A library that fetched
        // all its icons would ask for 500.
        QVERIFY2(askedFirst.size() <= firstSight.size() + 2,
                 qPrintable(QStringLiteral("%1 icons asked for %2 rows in sight: %3")
                                .arg(askedFirst.size())
                                .arg(firstSight.size())
                                .arg(pathsText(askedFirst - firstSight))));
        QVERIFY2(endSettled, qPrintable(last));
        // With 500 titles the first and the last screenful have no row in common; if they had, the
        // scrolling would not have worked.
        QVERIFY(!endSight.intersects(firstSight));
        QVERIFY2((endSight - askedEnd).isEmpty(), qPrintable(pathsText(endSight - askedEnd)));
        // The requests add up over both screenfuls, so the bound is their sum and two rows to
        // spare for each.
        QVERIFY2(askedEnd.size() <= firstSight.size() + endSight.size() + 4,
                 qPrintable(QStringLiteral("%1 icons asked for %2 + %3 rows in sight")
                                .arg(askedEnd.size())
                                .arg(firstSight.size())
                                .arg(endSight.size())));
        // The rows scrolled past were never in sight.
        const QByteArray middle = "/documents/" + folder(QStringLiteral("ik250")).toUtf8() + "/index.png";
        QVERIFY(!askedEnd.contains(middle));
        // Each icon was asked for once.
        QCOMPARE(documents.requestedPaths().count(*askedEnd.begin()), 1);
    }

    // A remembered pupil starts while the service is down and logs in from
    // the registry. When the service answers the library's request again,
    // signed with the pupil's token, the window shows the pupil online; when
    // it stops answering, offline; and online again once it answers.
    void offlineStartFollowsTheService()
    {
        MainWindow *window = MainWindow::instance();
        // The port is kept before the service stops, since the client stays pointed at it and the
        // service has to come back at the same one.
        const quint16 port = service.port();
        service.stop();
        // Stopped first because it may be running or not, according to where the case ends; the
        // next case gets it started afresh on its port.
        const auto restart = qScopeGuard([this, port] {
            service.stop();
            QVERIFY(service.start(port));
        });
        const QString password = QStringLiteral("heslo 9");
        // The pupil is stored as an earlier login on this machine would leave it, which makes a
        // login without the service possible.
        QVERIFY(vqtest::storeStudent(5131, "ema.zpet", "ema.zpet@skola.cz", password));
        // The user is a state of the main window and would otherwise stay logged in for whatever
        // runs after this case.
        const auto anonymous = qScopeGuard([window] { window->setCurrentUser(vq::FileUser(), QString()); });
        window->setCurrentUser(vq::FileUser(), QString());
        vqtest::ModalAnswerer answers;
        // Fills in the login dialog in place of the pupil. The mail address is entered, and the
        // window then has to know the pupil by the login ema.zpet.
        answers.pushDialog([&password](QWidget *w) {
            auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->login->setText(QStringLiteral("ema.zpet@skola.cz"));
            dialog->passwd->setText(password);
            dialog->remember->setChecked(false);
            dialog->loginButton->click();
            return dialog->result();
        });
        window->startupLogin();
        QVERIFY(studentLibraryExits.isEmpty());
        QCOMPARE(window->currentUser().login, QStringLiteral("ema.zpet"));
        // The flag tells that this login was made without the server; the text of the user action
        // says the same to the pupil.
        QVERIFY(!window->currentUser().remote);
        QVERIFY2(window->userAction->text().endsWith(QStringLiteral(" offline")),
                 qPrintable(window->userAction->text()));

        // The service is back; the pupil opens "Moje tituly".
        QVERIFY(service.start(port));
        service.answerText(QStringLiteral("getTitleList"),
                           listRecord(folder("zpet") + "/zpet.vq", 3, "Prvouka", "Zpátky"));
        answers.clear();
        QString rows;
        const bool shown = vqtest::runLibraryFromMenu(answers, [&rows](vq::StudentTabIndex *host) {
            StudentDocIndex *library = host->libraryWidget();
            vqtest::waitUntil([&] {
                rows.clear();
                for (int i = 0; library && library->model && i < library->records.size(); ++i)
                    rows += library->records.at(i)->name + QLatin1Char(';');
                return rows.contains(QStringLiteral("Zpátky;"));
            });
        });
        QVERIFY(shown);
        QVERIFY2(rows.contains(QStringLiteral("Zpátky;")),
                 qPrintable(rows + QStringLiteral(" shown: ") + answers.last().title + QLatin1Char(' ')
                            + answers.last().text));
        VQ_WAIT_VERIFY(window->userAction->text().endsWith(QStringLiteral(" online")), window->userAction->text());
        QVERIFY(window->currentUser().remote);
        QCOMPARE(window->formAction("actionRemote")->toolTip(), QStringLiteral("Odhlásit se"));
        // The library asked as the pupil, with the pupil's token.
        const QList<vqtest::FakeWsService::Request> asked = service.requests(QStringLiteral("getTitleList"));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.last().value(QStringLiteral("userName")), QStringLiteral("ema.zpet"));
        // The token is made from the login and the md5 of the password in hex, as the client has
        // to make it, so equal values show that the pupil's own password signed the request.
        QCOMPARE(asked.last().value(QStringLiteral("hash")),
                 vq::datedRequestToken(QStringLiteral("ema.zpet"), QString::fromLatin1(md5Hex(password.toUtf8()))));

        // "Test spojení" finds the service gone, and later back.
        QAction *check = window->formAction("actionCheckConnection");
        QVERIFY(check);
        // trigger() does nothing on a disabled action, so it is enabled first.
        check->setEnabled(true);
        service.stop();
        check->trigger();
        VQ_WAIT_VERIFY(window->userAction->text().endsWith(QStringLiteral(" offline")), window->userAction->text());
        QCOMPARE(answers.last().title, QStringLiteral("Chyba spojení"));
        // Offline in the text but still remote: a lost connection does not undo the login made
        // with the server.
        QVERIFY(window->currentUser().remote);
        QVERIFY(service.start(port));
        service.answerText(QStringLiteral("echo"), QStringLiteral("a"));
        check->trigger();
        VQ_WAIT_VERIFY(window->userAction->text().endsWith(QStringLiteral(" online")), window->userAction->text());
        QCOMPARE(answers.last().text, QStringLiteral("Spojení funguje."));
    }
};

QTEST_MAIN(TestStudentLibrary)
#include "tst_studentlibrary.moc"
