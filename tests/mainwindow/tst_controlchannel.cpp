// The control channel between a title window and its companion processes:
// how waiting messages are rewritten, what the start block carries (never a
// password), whom a segment is trusted from, that a message which does not
// fit is dropped whole, that commands are parsed strictly, that titles
// from outside the documents folders are never opened beside the title and
// that a workbook choice is remembered only when it is shown.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSharedMemory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

using vq::MainWindow;

namespace {

// A random UUID in each name keeps the segments of parallel runs, and those left by earlier ones,
// from colliding. Id128 writes the UUID as 32 hex digits without braces or hyphens.
QString uniqueKey()
{
    return QStringLiteral("tst_controlchannel_") + QUuid::createUuid().toString(QUuid::Id128);
}

// Reads up to the first zero byte, and at most to the end of the segment, so text without a
// terminator is still read within bounds. The bytes are copied under the lock, so the result stays
// valid after it is released.
QByteArray segmentText(QSharedMemory *segment)
{
    segment->lock();
    const char *data = static_cast<const char *>(segment->constData());
    const QByteArray text(data, int(qstrnlen(data, uint(segment->size()))));
    segment->unlock();
    return text;
}

// Replaces the whole content. Text longer than the segment minus one byte is cut: a segment of 20
// bytes takes at most 19, and the last byte stays zero as the terminator.
void setSegmentText(QSharedMemory *segment, const QByteArray &text)
{
    segment->lock();
    char *data = static_cast<char *>(segment->data());
    // Zeroing the full length, not just the text's, removes the tail of a longer earlier text. The
    // check of the bytes past the text in messageThatDoesNotFitIsDropped rests on this.
    memset(data, 0, size_t(segment->size()));
    memcpy(data, text.constData(), size_t(qMin(text.size(), segment->size() - 1)));
    segment->unlock();
}

} // namespace

// Drives one shared MainWindow from inside, without real companions: tests fill its child lists or
// give it messages directly, then look at the segments, lists, settings and boxes left behind.
// Since the window outlives each test, whatever a test changes in it or in the global settings
// matters to the next row.
class TestControlChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rewriteRules_data();
    void rewriteRules();
    void startBlockCarriesNoPassword();
    void segmentPeers_data();
    void segmentPeers();
    void messageThatDoesNotFitIsDropped_data();
    void messageThatDoesNotFitIsDropped();
    void commandsParsedStrictly_data();
    void commandsParsedStrictly();
    void documentReferencesStayInside_data();
    void documentReferencesStayInside();
    void titleOutsideDocumentsIsNotOpened();
    void usersCopiedAllOrNothing();
    void workbookNamesStayInside_data();
    void workbookNamesStayInside();
    void workbookChoiceRememberedOnlyWhenShown_data();
    void workbookChoiceRememberedOnlyWhenShown();
    void pageStripFollowsChosenWorkbook_data();
    void pageStripFollowsChosenWorkbook();

private:
    MainWindow *window = nullptr;
    // Owns the segments from makeSegment until cleanup deletes them. The window may hold the same
    // pointers in childSegments meanwhile.
    QList<QSharedMemory *> made;
    // Returns a zeroed segment that the caller must not delete, or null when none could be
    // created, so callers check it first.
    QSharedMemory *makeSegment(int size);
};

// Loads the preferences before the window is first asked for. A failed check here makes Qt Test
// skip the test functions, so they may rely on the window, its navigation panel and the home
// documents folder.
void TestControlChannel::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
    QVERIFY(window->navigPanelObj);
    QVERIFY(QDir().mkpath(vq::titlecontext::homeDocumentsDir()));
}

// Runs after each data row, also a failed one. It empties the window's lists without deleting what
// they point to; tests that let the window start real processes delete those objects in their own
// scope guards, which run before this.
void TestControlChannel::cleanup()
{
    window->childProcesses.clear();
    window->childTitles.clear();
    window->childSegments.clear();
    window->partnerProcess = nullptr;
    // Comes after childSegments is cleared, so that the window keeps no pointer to a deleted
    // segment.
    qDeleteAll(made);
    made.clear();
    delete window->controlTimer;
    // Reset to null so that the next cleanup does not delete the same timer twice.
    window->controlTimer = nullptr;
}

QSharedMemory *TestControlChannel::makeSegment(int size)
{
    // A segment left by an earlier run can hold the system key a new name
    // maps to; another name is tried then, as the program does.
    QSharedMemory *segment = nullptr;
    // Ends at the first segment created, or after 16 names that were all taken; segment is then
    // null and so is the result.
    for (int attempt = 0; attempt < 16 && !segment; ++attempt) {
        segment = new QSharedMemory(uniqueKey());
        if (!segment->create(size)) {
            // The error is read before the object is deleted. Just a taken name is worth another
            // try; with other errors a new name would not help, so the function gives up at once.
            const bool taken = segment->error() == QSharedMemory::AlreadyExists;
            delete segment;
            segment = nullptr;
            if (!taken)
                return nullptr;
        }
    }
    if (!segment)
        return nullptr;
    setSegmentText(segment, QByteArray());
    made.append(segment);
    return segment;
}

// A waiting text is a row of commands separated by semicolons, each with its kind as the first
// letter and its argument behind it. The drop and ack rules take no argument, so their rows leave
// it empty.
void TestControlChannel::rewriteRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("expected");
    // With argument 5, the waiting m and p2 go, g3 and the r command stay in their order, and p5
    // is added at the end.
    QTest::newRow("page replaces page and minimise") << "page" << QByteArray("m;g3;p2;rQQ==") << QByteArray("5")
                                                     << QByteArray("g3;rQQ==;p5");
    // An empty argument asks for no particular page, so it must not displace p4, which does. In
    // the next row no p waits, so m goes and a bare p is added behind g1.
    QTest::newRow("bare page keeps a waiting page") << "page" << QByteArray("p4;g1") << QByteArray()
                                                    << QByteArray("p4;g1");
    QTest::newRow("bare page") << "page" << QByteArray("m;g1") << QByteArray() << QByteArray("g1;p");
    QTest::newRow("open replaces open") << "open" << QByteArray("rAAAA;p2") << QByteArray("BBBB")
                                        << QByteArray("p2;rBBBB");
    // Both g commands and the empty one between them go, while p2 and rX stay in order. The
    // expected text ends with a separator, unlike the results of the page and open rules.
    QTest::newRow("announcements give way") << "drop" << QByteArray("g1;p2;;g3;rX") << QByteArray()
                                            << QByteArray("p2;rX;");
    // A waiting p or r turns the whole text into a lone m, and the g1 beside it is not kept. With
    // neither p nor r waiting, as in the last row, the result is empty.
    QTest::newRow("page request answered") << "ack" << QByteArray("g1;p2") << QByteArray() << QByteArray("m");
    QTest::newRow("open request answered") << "ack" << QByteArray("rAAAA") << QByteArray() << QByteArray("m");
    QTest::newRow("announcement unanswered") << "ack" << QByteArray("g1;m") << QByteArray() << QByteArray();
}

// Calls the static rewriting functions on plain byte arrays, so no segment is involved. The last
// branch takes any other rule name as ack, so a new rule needs a branch of its own.
void TestControlChannel::rewriteRules()
{
    QFETCH(QString, rule);
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, expected);
    QByteArray result;
    if (rule == QLatin1String("page"))
        result = MainWindow::putPageCommand(waiting, argument);
    else if (rule == QLatin1String("open"))
        result = MainWindow::putOpenCommand(waiting, argument);
    else if (rule == QLatin1String("drop"))
        result = MainWindow::dropPageAnnouncements(waiting);
    else
        result = MainWindow::putAcknowledgement(waiting);
    QCOMPARE(result, expected);
}

// Plants three different secrets, two with the window's user and one with the web login, builds a
// start block and searches it for each. Then it feeds the block back as a companion would and
// checks what arrives.
void TestControlChannel::startBlockCarriesNoPassword()
{
    const QString loginSecret = QStringLiteral("HesloUcitele-1");
    const QString digest = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString webSecret = QStringLiteral("HesloSluzby-2");
    vq::FileUser user;
    user.login = QStringLiteral("ucitel");
    user.passwd = digest;
    user.role = QStringLiteral("teacher");
    window->setCurrentUser(user, loginSecret);
    // Set directly as well, so that the plain password is present in the window whatever
    // setCurrentUser does with its second argument.
    window->currentUserPassword = loginSecret;
    vq::UserCredentials credentials;
    credentials.name = QStringLiteral("Jana");
    credentials.login = QStringLiteral("jana");
    credentials.password = webSecret;
    vq::setCurrentUser(credentials);

    const QByteArray block = window->startBlockFor(vq::titlecontext::homeDocumentsDir() + QStringLiteral("x/x.vq"));
    QVERIFY(block.startsWith('S'));
    // News, user, web login, main title and the page list: no list of
    // workbooks for a title that names none.
    QCOMPARE(block.mid(1).split('|').size(), 5);
    // Neither plainly nor in any field's decoded form.
    QByteArray readable = block;
    // Adds the decoded form of each field to the searched text. The newline between them keeps a
    // match from being pieced together out of two neighbouring fields.
    for (const QByteArray &field : block.mid(1).split('|'))
        readable += '\n' + QByteArray::fromBase64(field);
    for (const QString &secret : {loginSecret, digest, webSecret}) {
        QVERIFY2(!readable.contains(secret.toUtf8()), qPrintable(secret));
        // Also looks for the secret's own Base64 form in the raw block, which shows up even where
        // the split into fields would not isolate it.
        QVERIFY2(!block.contains(secret.toUtf8().toBase64()), qPrintable(secret));
    }

    // A companion takes such a block: the user and the web login arrive.
    window->setCurrentUser(vq::FileUser(), QString());
    // Both users are emptied first, so the logins and the role compared below can come only from
    // the block.
    vq::setCurrentUser(vq::UserCredentials());
    // The spare 100 bytes hold the ";p3" added below and the terminator; without them
    // setSegmentText would cut the text.
    QSharedMemory *segment = makeSegment(block.size() + 100);
    QVERIFY(segment);
    setSegmentText(segment, block + ";p3");
    // Must take out just the block and the separator behind it: the waiting p3 has to remain for
    // later handling, as the last comparison checks.
    window->takeStartRecord(segment);
    QCOMPARE(window->currentUser().login, QStringLiteral("ucitel"));
    QCOMPARE(window->currentUser().role, QStringLiteral("teacher"));
    QCOMPARE(vq::currentUser().login, QStringLiteral("jana"));
    QCOMPARE(vq::currentUser().password, QString());
    QCOMPARE(segmentText(segment), QByteArray("p3"));
}

// The limit counts this process's own attachment too: 1 means nobody else, 2 leaves room for one
// companion. The last two rows have the same two attachments and differ just in the limit.
void TestControlChannel::segmentPeers_data()
{
    QTest::addColumn<bool>("creatorIsSelf");
    QTest::addColumn<int>("extraAttachments");
    QTest::addColumn<int>("maxAttached");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("made here, alone") << true << 0 << 1 << true;
    // Refused for its creator alone, since one attachment is within the limit of 2.
    QTest::newRow("made by another process") << false << 0 << 2 << false;
    QTest::newRow("attached by a stranger") << true << 1 << 1 << false;
    QTest::newRow("attached by the companion") << true << 1 << 2 << true;
}

void TestControlChannel::segmentPeers()
{
    QFETCH(bool, creatorIsSelf);
    QFETCH(int, extraAttachments);
    QFETCH(int, maxAttached);
    QFETCH(bool, trusted);
    QSharedMemory *segment = makeSegment(64);
    QVERIFY(segment);
    QList<QSharedMemory *> others;
    // The other parties are played by further QSharedMemory objects in this same process; each
    // attaches separately and so raises the system's count.
    for (int i = 0; i < extraAttachments; ++i) {
        auto *other = new QSharedMemory(segment->key());
        QVERIFY(other->attach());
        others.append(other);
    }
    // The segment was made by this process, so its process ID plus one is a wrong creator. No
    // process with that number has to exist.
    const qint64 creator = QCoreApplication::applicationPid() + (creatorIsSelf ? 0 : 1);
    QCOMPARE(MainWindow::segmentPeerChecked(segment, creator, maxAttached), trusted);
    qDeleteAll(others);
}

// The segment made for these rows has 20 bytes, terminator included. "g1;p7" takes 5, while "g1;p"
// with 40 nines would take 44 and "Sab;g1;p" with 30 nines 38, so those two must leave the old
// text unchanged.
void TestControlChannel::messageThatDoesNotFitIsDropped_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("fits") << QByteArray("g1") << QByteArray("7") << QByteArray("g1;p7");
    QTest::newRow("too long") << QByteArray("g1") << QByteArray(40, '9') << QByteArray("g1");
    // A start block not yet taken stays in front, and the page command goes behind it.
    QTest::newRow("behind the start block") << QByteArray("Sab") << QByteArray("2") << QByteArray("Sab;p2");
    QTest::newRow("too long behind the start block") << QByteArray("Sab;g1") << QByteArray(30, '9')
                                                     << QByteArray("Sab;g1");
}

void TestControlChannel::messageThatDoesNotFitIsDropped()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, after);
    QSharedMemory *segment = makeSegment(20);
    QVERIFY(segment);
    setSegmentText(segment, before);
    // The three lists go together by index, so each gets one entry and the call below addresses
    // child 0. There is no process behind it: the message is judged by the segment's content
    // alone.
    window->childProcesses.append(nullptr);
    window->childTitles.append(QStringLiteral("/x.vq"));
    window->childSegments.append(segment);
    window->sendPageToChild(0, argument);
    QCOMPARE(segmentText(segment), after);
    // Nothing past the text, up to the end of the segment.
    segment->lock();
    const char *data = static_cast<const char *>(segment->constData());
    // For "g1;p7" this covers bytes 5 to 19, so remains of a longer text behind the terminator
    // would be found, which segmentText cannot see.
    for (int i = after.size(); i < segment->size(); ++i)
        QCOMPARE(int(data[i]), 0);
    segment->unlock();
}

// A stripPage of -1 means that the message changed nothing, as the test sets the strip to -1
// beforehand. The r rows name no strip page; for them the checks on child processes and boxes
// matter.
void TestControlChannel::commandsParsedStrictly_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("stripPage");
    QTest::newRow("number") << QByteArray("g12") << 12;
    QTest::newRow("number and letters") << QByteArray("g12x") << -1;
    QTest::newRow("blank before") << QByteArray("g 12") << -1;
    QTest::newRow("no number") << QByteArray("g") << -1;
    // The number is beyond the largest 32-bit int, 2147483647, and must be rejected rather than
    // wrapped to some other page.
    QTest::newRow("too many digits") << QByteArray("g99999999999") << -1;
    // The empty command between the two separators is skipped and does not stop the parsing; g3 is
    // then overridden by g4.
    QTest::newRow("the last of two") << QByteArray("g3;;g4") << 4;
    QTest::newRow("open of a file outside")
        << QByteArray("r" + QByteArray("/etc/passwd").toBase64()) << -1;
    QTest::newRow("open leaving the documents folder")
        << QByteArray("r" + QByteArray("documents/../../x.vq").toBase64()) << -1;
    QTest::newRow("open of broken Base64") << QByteArray("r!!$$") << -1;
}

void TestControlChannel::commandsParsedStrictly()
{
    QFETCH(QByteArray, message);
    QFETCH(int, stripPage);
    window->navigPanelObj->setAssociatedActivePage(-1);
    vqtest::ModalAnswerer answers;
    window->handleControlCommands(message, true);
    QCOMPARE(window->navigPanelObj->associatedActivePage(), stripPage);
    // A rejected open request must neither add a child nor show a box, unlike openDocument, which
    // tells the user of its refusal.
    QVERIFY(window->childProcesses.isEmpty());
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
}

// A reference must begin with the documents folder's name and stay inside it once its ".." parts
// are followed; a page suffix such as "#3" is kept in the result.
void TestControlChannel::documentReferencesStayInside_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("resolved"); // relative to the documents folder; "-" none
    QTest::newRow("title") << "documents/Kniha/kniha_PS.vq" << "Kniha/kniha_PS.vq";
    QTest::newRow("title at a page") << "documents/Kniha/kniha_PS.vq#3" << "Kniha/kniha_PS.vq#3";
    QTest::newRow("backslashes") << "documents\\Kniha\\kniha.vq" << "Kniha/kniha.vq";
    QTest::newRow("leaving the folder") << "documents/../kniha.vq" << "-";
    // Backslashes count as separators, so the first ".." undoes "a" and the second leaves the
    // documents folder. Checking for ".." between forward slashes alone would miss this.
    QTest::newRow("leaving through backslashes") << "documents/a\\..\\..\\kniha.vq" << "-";
    QTest::newRow("absolute") << "/etc/kniha.vq" << "-";
    QTest::newRow("not a document reference") << "Kniha/kniha.vq" << "-";
}

void TestControlChannel::documentReferencesStayInside()
{
    QFETCH(QString, reference);
    QFETCH(QString, resolved);
    // The folder is made absolute and cleaned before the comparison, while the row's part is
    // appended as it stands. No files are made, so resolving works on the path alone.
    const QString expected = resolved == QLatin1String("-")
                                 ? QString()
                                 : QDir::cleanPath(QDir(vq::titlecontext::documentsDir()).absolutePath()) + QLatin1Char('/')
                                       + resolved;
    QCOMPARE(MainWindow::resolveDocumentPath(reference), expected);
}

void TestControlChannel::titleOutsideDocumentsIsNotOpened()
{
    vqtest::TempTitleDir outside(QStringLiteral("cizi"));
    // The title really exists, so the box cannot be put down to a missing file.
    QVERIFY(vqtest::makeTitleFile(outside.titlePath(), QStringLiteral("Cizí"), 800, 600));
    vqtest::ModalAnswerer answers;
    QString path = outside.titlePath();
    window->openDocument(path, true, QByteArray());
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Otvírání dokumentu"));
    QVERIFY(window->childProcesses.isEmpty());
    QVERIFY(window->childTitles.isEmpty());
}

// Opening another title beside the open one copies the users across. The target accepts the first
// and refuses the second, so the copy fails halfway; the target must then hold neither, and no
// companion may start.
void TestControlChannel::usersCopiedAllOrNothing()
{
    vqtest::TempTitleDir own(QStringLiteral("ucebnice"));
    QVERIFY(vqtest::makeTitleFile(own.titlePath(), QStringLiteral("Učebnice"), 800, 600));
    const QString otherPath = vq::titlecontext::homeDocumentsDir() + QStringLiteral("sesit/sesit_PS.vq");
    QVERIFY(QDir().mkpath(QFileInfo(otherPath).path()));
    // Removes the title of an earlier run, which would still carry its trigger.
    QFile::remove(otherPath);
    QVERIFY(vqtest::makeTitleFile(otherPath, QStringLiteral("Sešit"), 800, 600));
    {
        // The other title refuses the second user: nothing may be committed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prepare"));
        db.setDatabaseName(otherPath);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // RAISE(ABORT) undoes just the refused insert and leaves the transaction open. The row of
        // "prvni" therefore disappears only if the copying code does not commit.
        QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON users WHEN NEW.login = 'druhy' "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END")),
                 qPrintable(query.lastError().text()));
        db.close();
    }
    // Stands outside the block because Qt expects no QSqlDatabase or QSqlQuery to use a connection
    // when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("prepare"));

    vq::openTitle = new vq::VarnelFile(own.titlePath());
    QVERIFY(vq::openTitle->isOpen());
    // The accepted user is inserted first, so that there is something to undo when the second is
    // refused.
    for (const QString &login : {QStringLiteral("prvni"), QStringLiteral("druhy")}) {
        vq::FileUser user;
        user.login = login;
        user.passwd = QStringLiteral("abc");
        user.role = QStringLiteral("student");
        QCOMPARE(vq::openTitle->insertUser(user), 0);
    }
    vqtest::ModalAnswerer answers;
    QString path = otherPath;
    window->openDocument(path, true, QByteArray());
    // Closed before the comparisons, since a failing one returns at once and would leave the title
    // open for the next tests.
    delete vq::openTitle;
    vq::openTitle = nullptr;

    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Otvírání dokumentu"));
    QVERIFY(window->childProcesses.isEmpty());
    QProcess tool;
    // A separate sqlite3 process sees committed rows only, so it shows what really reached the
    // file. The tool has to be installed for this test to pass.
    tool.start(QStringLiteral("sqlite3"), {otherPath, QStringLiteral("SELECT count(*) FROM users WHERE login IN "
                                                                     "('prvni', 'druhy')")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()).trimmed(), QStringLiteral("0"));
}

// Backslashes are refused here, whereas document references have them converted. The ending is
// compared without regard to case, so ".VQ" passes.
void TestControlChannel::workbookNamesStayInside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");   // made for the download, relative to the documents folder; "-" refused
    QTest::newRow("in a folder") << "Sesit/sesit_PS.vq" << "Sesit";
    QTest::newRow("capital ending") << "Velky/velky_PS.VQ" << "Velky";
    QTest::newRow("leaving the folder") << "../Venku/venku_PS.vq" << "-";
    QTest::newRow("leaving deeper") << "Sesit/../../Venku/venku_PS.vq" << "-";
    QTest::newRow("absolute") << "/tmp/Venku/venku_PS.vq" << "-";
    QTest::newRow("backslashes") << "Sesit\\venku_PS.vq" << "-";
    QTest::newRow("drive letter") << "C:venku_PS.vq" << "-";
    QTest::newRow("through a link") << "odkaz/Venku/venku_PS.vq" << "-";
    QTest::newRow("not a title") << "Sesit/sesit_PS.txt" << "-";
    QTest::newRow("empty") << "" << "-";
}

void TestControlChannel::workbookNamesStayInside()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    // Workbooks go where the preferences keep titles.
    const QString base = vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir() : vq::titlecontext::documentsDir() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(base));
    vqtest::TempTitleDir outside(QStringLiteral("venku"));
    // Clears a link left by an interrupted run, as QFile::link fails on an existing name. Removing
    // a link leaves its target alone.
    QFile::remove(base + QStringLiteral("odkaz"));
    QVERIFY(QFile::link(outside.path(), base + QStringLiteral("odkaz")));

    // The documents server does not know the workbook.
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
    // Server and mirror are the same loopback address, which is why a missing manifest is
    // requested twice below.
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), server.url(QString()).toString());
    vqtest::ModalAnswerer answers;
    window->downloadWorkbooks({name});
    QFile::remove(base + QStringLiteral("odkaz"));

    // Nothing appears outside the documents folder, whatever the name.
    QVERIFY(!QFileInfo::exists(outside.filePath(QStringLiteral("Venku"))));
    QVERIFY(!QFileInfo::exists(base + QStringLiteral("../Venku")));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/Venku")));
    if (folder == QLatin1String("-")) {
        // A refused name is not even asked for.
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        QCOMPARE(server.requestedPaths(), QList<QByteArray>());
        return;
    }
    QVERIFY2(QFileInfo(base + folder).isDir(), qPrintable(base + folder + QLatin1Char(' ') + answers.last().text));
    // The server is asked for the workbook's manifest beside its name, and
    // that it has none is said.
    const QString stem = name.left(name.size() - 3);
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY2(answers.last().text.contains(QStringLiteral("\"%1\" nebyl na serveru nalezen").arg(stem)),
             qPrintable(answers.last().text));
    // For "Sesit/sesit_PS.vq" the three characters of the ending are dropped, which gives
    // "/documents/Sesit/sesit_PS.files".
    const QByteArray manifest = "/documents/" + stem.toUtf8() + ".files";
    QCOMPARE(server.requestedPaths(), QList<QByteArray>({manifest, manifest}));
}

void TestControlChannel::workbookChoiceRememberedOnlyWhenShown_data()
{
    QTest::addColumn<QString>("choice");   // "<outside>" stands for a folder outside
    QTest::addColumn<bool>("existing");    // the file the choice names is a title
    QTest::addColumn<bool>("button");      // the title's only workbook, by its button
    QTest::addColumn<bool>("shown");
    QTest::newRow("inside the documents folder") << "documents/Sesit/sesit_PS.vq" << true << false << true;
    // The test works in a/b below its own folder, so this names b.vq directly in that folder. The
    // next row repeats it without the file: the refusal must not depend on whether the file
    // exists.
    QTest::newRow("leaving, the file exists") << "../../b.vq" << true << false << false;
    QTest::newRow("leaving, no such file") << "../../b.vq" << false << false << false;
    QTest::newRow("absolute") << "<outside>/b.vq" << true << false << false;
    QTest::newRow("backslashes") << "..\\..\\b.vq" << true << false << false;
    QTest::newRow("leaving the documents folder") << "documents/../../b.vq" << false << false << false;
    QTest::newRow("only workbook inside") << "documents/Sesit/sesit_PS.vq" << true << true << true;
    QTest::newRow("only workbook leaving, the file exists") << "../../b.vq" << true << true << false;
    QTest::newRow("only workbook absolute") << "<outside>/b.vq" << true << true << false;
}

void TestControlChannel::workbookChoiceRememberedOnlyWhenShown()
{
    QFETCH(QString, choice);
    QFETCH(bool, existing);
    QFETCH(bool, button);
    QFETCH(bool, shown);
    // Workbooks in the home documents folder (the sandbox's); the working
    // folder two levels inside a folder of the test, so that "../../b.vq"
    // names a file the test makes outside the documents folders.
    const bool homeWas = vq::prefs.flag(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    const QString workingWas = QDir::currentPath();
    vqtest::TempTitleDir outside(QStringLiteral("b"));
    QVERIFY(QDir().mkpath(outside.filePath(QStringLiteral("a/b"))));
    QVERIFY(QDir::setCurrent(outside.filePath(QStringLiteral("a/b"))));
    // The command "true" ends at once with success, so a companion process is really started but
    // no second window appears.
    MainWindow::setCompanionProgram(QStringLiteral("true"));
    // Runs on early returns too. Processes are waited for before deletion, because destroying a
    // running QProcess kills it. These segments were made by the window and are not in made, so
    // they are deleted here; cleanup then drops the stale pointers.
    const auto restore = qScopeGuard([&]() {
        QDir::setCurrent(workingWas);
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, homeWas);
        MainWindow::setCompanionProgram(QString());
        for (QProcess *process : qAsConst(window->childProcesses))
            if (process)
                process->waitForFinished(60000);
        qDeleteAll(window->childProcesses);
        qDeleteAll(window->childSegments);
    });
    choice.replace(QLatin1String("<outside>"), outside.path());
    const QString workbook = vq::titlecontext::homeDocumentsDir() + QStringLiteral("Sesit/sesit_PS.vq");
    QVERIFY(QDir().mkpath(QFileInfo(workbook).path()));
    QFile::remove(workbook);
    QVERIFY(vqtest::makeTitleFile(workbook, QStringLiteral("Sešit"), 800, 600));
    QFile::remove(outside.filePath(QStringLiteral("b.vq")));
    if (existing)
        QVERIFY(vqtest::makeTitleFile(outside.filePath(QStringLiteral("b.vq")), QStringLiteral("Cizí"), 800, 600));

    vqtest::TempTitleDir own(QStringLiteral("ucebnice"));
    QVERIFY(vqtest::makeTitleFile(own.titlePath(), QStringLiteral("Učebnice"), 800, 600));
    if (button) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("assoc"));
        db.setDatabaseName(own.titlePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Binding the choice stores its backslashes and slashes unchanged, without any quoting in
        // the SQL.
        QVERIFY(query.prepare(QStringLiteral("UPDATE documents SET assoc_vq_file = ?")));
        query.addBindValue(choice);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        db.close();
    }
    // Also reached when no connection was added; removing an unknown name does nothing.
    QSqlDatabase::removeDatabase(QStringLiteral("assoc"));
    // Opened after the database was edited, so that the title is read with its workbook in place.
    vq::openTitle = new vq::VarnelFile(own.titlePath());
    // Declared after the other guard and therefore run before it: the title is closed while the
    // working folder is still the test's.
    const auto closeTitle = qScopeGuard([]() {
        delete vq::openTitle;
        vq::openTitle = nullptr;
    });
    QVERIFY(vq::openTitle->isOpen());
    // An entry of another title, so the test also shows that existing choices survive. Entries are
    // separated by "|" and hold a title and its workbook around a colon.
    const QString before = QStringLiteral("jiny.vq:documents/Jiny/jiny_PS.vq");
    vq::settingsStore()->setValue(QStringLiteral("assocVQFiles"), before);

    vqtest::ModalAnswerer answers;
    if (button)
        window->slot_switchVQFileBtn_clicked();
    else
        window->openAssociatedWorkbook(choice);
    const QString stored = vq::settingsStore()->value(QStringLiteral("assocVQFiles")).toString();
    if (shown) {
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        QCOMPARE(window->childTitles, QStringList{QFileInfo(workbook).absoluteFilePath()});
        // The only workbook is not a choice to remember.
        const QString key = QDir::current().relativeFilePath(vq::openTitle->fileName());
        // A choice from the list is appended behind the old entry as title path, colon and choice,
        // the path being relative to the working folder. With the button the setting must stay
        // exactly as it was.
        QCOMPARE(stored, button ? before : before + QLatin1Char('|') + key + QLatin1Char(':') + choice);
        return;
    }
    // Refused as lying outside, whether the file is there or not, and not
    // remembered.
    QCOMPARE(stored, before);
    QVERIFY(window->childProcesses.isEmpty());
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Otvírání dokumentu"));
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Dokument "))
                 && answers.last().text.contains(QStringLiteral("b.vq"))
                 && answers.last().text.endsWith(
                     QStringLiteral(" leží mimo složku dokumentů, a proto jej nelze otevřít.")),
             qPrintable(answers.last().text));
}

// The strip starts on the first workbook, so the first row needs it to move and the second needs
// it to stay.
void TestControlChannel::pageStripFollowsChosenWorkbook_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("shown");   // the workbook the page strip shows afterwards
    QTest::newRow("the other workbook") << "documents/Sesit2/sesit2_PS.vq" << "Sesit2/sesit2_PS.vq";
    QTest::newRow("the same workbook") << "documents/Sesit1/sesit1_PS.vq" << "Sesit1/sesit1_PS.vq";
}

// The title lists two workbooks and its page strip shows the first one; a
// workbook opened beside the title is the one the strip shows afterwards.
void TestControlChannel::pageStripFollowsChosenWorkbook()
{
    QFETCH(QString, choice);
    QFETCH(QString, shown);
    const bool homeWas = vq::prefs.flag(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    MainWindow::setCompanionProgram(QStringLiteral("true"));
    // Kept because the test removes this setting, and the guard puts it back.
    const QVariant assocWas = vq::settingsStore()->value(QStringLiteral("assocVQFiles"));
    const auto restore = qScopeGuard([&]() {
        vq::prefs.setFlag(vq::PrefFlag::createItemInHome, homeWas);
        MainWindow::setCompanionProgram(QString());
        vq::settingsStore()->setValue(QStringLiteral("assocVQFiles"), assocWas);
        for (QProcess *process : qAsConst(window->childProcesses))
            if (process)
                process->waitForFinished(60000);
        qDeleteAll(window->childProcesses);
        qDeleteAll(window->childSegments);
    });
    for (const char *name : {"Sesit1/sesit1_PS.vq", "Sesit2/sesit2_PS.vq"}) {
        const QString workbook = vq::titlecontext::homeDocumentsDir() + QLatin1String(name);
        QVERIFY(QDir().mkpath(QFileInfo(workbook).path()));
        QFile::remove(workbook);
        QVERIFY(vqtest::makeTitleFile(workbook, QStringLiteral("Sešit"), 800, 600));
    }
    vqtest::TempTitleDir own(QStringLiteral("ucebnice"));
    QVERIFY(vqtest::makeTitleFile(own.titlePath(), QStringLiteral("Učebnice"), 800, 600));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("assoc"));
        db.setDatabaseName(own.titlePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The column lists both workbooks separated by a colon; the first is the one the strip
        // shows at the start.
        QVERIFY(query.exec(QStringLiteral("UPDATE documents SET assoc_vq_file = "
                                          "'documents/Sesit1/sesit1_PS.vq:documents/Sesit2/sesit2_PS.vq'")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("assoc"));
    // A remembered choice could put another workbook in the strip, and the starting state checked
    // below has to be the first one.
    vq::settingsStore()->remove(QStringLiteral("assocVQFiles"));
    vq::openTitle = new vq::VarnelFile(own.titlePath());
    // Refreshes the strip after closing, so that it does not go on showing a workbook of a title
    // that is gone.
    const auto closeTitle = qScopeGuard([this]() {
        delete vq::openTitle;
        vq::openTitle = nullptr;
        window->navigPanelObj->updatePageStrip();
    });
    QVERIFY(vq::openTitle->isOpen());
    // Canonical paths make relative and linked spellings of one file equal. They are empty for
    // missing files, but both workbooks were made above, so an empty strip does not match.
    const auto stripShows = [this](const QString &relative) {
        return QFileInfo(window->navigPanelObj->associatedFileName()).canonicalFilePath()
               == QFileInfo(vq::titlecontext::homeDocumentsDir() + relative).canonicalFilePath();
    };
    window->navigPanelObj->updatePageStrip();
    // Confirms the starting point; without it the row that chooses the same workbook could pass on
    // a strip set only by the opening.
    QVERIFY2(stripShows(QStringLiteral("Sesit1/sesit1_PS.vq")), qPrintable(window->navigPanelObj->associatedFileName()));

    vqtest::ModalAnswerer answers;
    window->openAssociatedWorkbook(choice);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QVERIFY2(stripShows(shown), qPrintable(window->navigPanelObj->associatedFileName()));
}

// Creates the application object and runs the private slots, initTestCase first. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestControlChannel)
#include "tst_controlchannel.moc"
