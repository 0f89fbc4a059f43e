// Title updates in the teacher library "Moje tituly", in the real main
// window: the decision of each title's state from the server's answer, one
// update through its row button, "Aktualizovat vše..." with its summary, a
// damaged title, a save that fails, the reports of titles the user may not
// update, the question when a title is opened during a paused update
// download, and closing while all titles are being updated. The updates are
// title databases the test makes from the installed titles, served by a
// loopback documents server; the fake web service answers the checks.
#include "FakeWsService.h"
#include "LockedFolder.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/TitleAnswerCache.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DownloadTitleUpdate.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/ShowTabIndex.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleUpdateDownload.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <memory>

using vq::CommonDocIndexData;
using vq::MainWindow;
using vq::ShowDocIndex;
using vq::ShowDocIndexData;
using vq::ShowTabIndex;

namespace {

// Exit codes handed to the hook below. closeDuringUpdateAll waits until the list is not empty and
// then expects exactly one 0; cleanup empties it, so a code recorded in one test cannot satisfy
// another.
QList<int> teacherUpdateExits;
// A plain function, because initTestCase passes its address to setExitProcessHook. It only records
// the code, which lets the test go on and inspect the saved files after the program has asked to
// exit.
void teacherUpdateExitHook(int code)
{
    teacherUpdateExits.append(code);
}

// The label holds HTML, for example a red font tag around an error, so the markup is dropped
// before comparing. A null record or a title without a label gives a null string, which equals ""
// in QCOMPARE: the rows that expect no status pass with no label at all.
QString statusOf(const CommonDocIndexData *record)
{
    return record && record->statusLabel ? QTextDocumentFragment::fromHtml(record->statusLabel->text()).toPlainText()
                                         : QString();
}

// Runs the external sha256sum, whose output line is the hash, spaces and the path; the section up
// to the first space is the hash. The tests use it to compare a title file before and after an
// upgrade that must not change it.
QString sha256Of(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("sha256sum"), {path});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// Lower-case hex, as serveUpdate writes it in the third field of a manifest line.
QByteArray md5Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Used as created_by both in the installed titles and in the pages and items that serveUpdate
// adds, so an update comes from the same publisher as the title it belongs to.
const QString publisher = QStringLiteral("vydavatel");

} // namespace

// A typical test installs titles, puts updates on the loopback server, scripts the check's answer,
// opens the library and polls the records. The states seen here: 0x80 update not permitted, 0x100
// nothing to install, 0x200 update available, 0x800 download failed, 0x2000 title damaged, 0x8000
// upgrade failed, 0x10000 updated. The last three end an upgrade, hence the waits for a state of
// at least 0x2000.
class TestTeacherUpdates : public QObject
{
    Q_OBJECT

    vqtest::FakeWsService service;
    // Created in initTestCase, since it has to listen before its address can be written to the
    // settings. Its replies and its request log are kept over all tests; the folder names,
    // different in each test, keep the entries apart.
    std::unique_ptr<vqtest::LoopbackHttpServer> documents;
    // Holds the title template and the copies that become updates. It is a folder of its own, so
    // the .vq files in it are not among those tempDatabases lists.
    QTemporaryDir scratch;
    // The folder the library reads its titles from. Folder names are appended without a separator,
    // so the value has to end with a slash.
    QString docs;
    // Prefix with the process id, for example tu4242_, which keeps the test's folders apart from
    // titles already in the library folder and from another run at the same time.
    QString unique;
    QString titleTemplate;
    // Folders that cleanup deletes. The number of entries also goes into the name of the update
    // copy in serveUpdate.
    QStringList made;

    QString folder(const QString &name) const { return unique + name; }

    // An installed title of the publisher, version of 2 March 2015; its
    // path.
    QString installTitle(const QString &name, const QString &file, const QString &assoc = QString())
    {
        const QString dir = docs + folder(name);
        // Noted before anything is created, so that cleanup removes the folder even when a later
        // step of the installation fails.
        made << dir;
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + file;
        // QFile::copy does not overwrite: with a file already at the path it would return false
        // and the title would count as not installed.
        QFile::remove(path);
        if (!QFile::copy(titleTemplate, path))
            return QString();
        // The copy takes over the template's permissions. Owner write is set explicitly because
        // the SQL below changes the file in place.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // The update date 2015-03-02 is what the checks compare: an answer of 20150302 is the same
        // version, 20150303 a newer one. The page gets the sync_id p1, so pagesOf can tell it from
        // the page p2 that an update brings.
        const vqtest::CliResult dated = vqtest::sqliteCli(
            path, QStringLiteral("update documents set name = '%1', created_by = '%2', assoc_vq_file = '%3', "
                                 "created_on = '2015-01-01 08:00:00', updated_on = '2015-03-02 10:00:00';"
                                 "update pages set created_by = '%2', sync_id = 'p1';")
                      .arg(name, publisher, assoc));
        // A failed SQL command gives an empty path, the same as a failed copy, so callers test the
        // result with isEmpty before going on.
        return dated.ok ? path : QString();
    }

    // The title's update on the documents server: a new page "Nová", the
    // version of 3 March 2015, and with an image, the image on that page
    // and in the manifest as a full file; with an icon, the title's icon in
    // the manifest, a base file.
    bool serveUpdate(const QString &path, bool withImage, bool withIcon = false)
    {
        // The number is the count of titles installed so far, not of updates. When two titles are
        // installed first and both served afterwards, both copies are called update_2.vq; this
        // works because the first one is removed here and its bytes were already read into the
        // server's reply.
        const QString copy = scratch.filePath(QStringLiteral("update_%1.vq").arg(made.size()));
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            return false;
        // The update is the installed title itself with a later date and one more page. The page's
        // sync_id p2 does not occur in the installed title, and ord 2 puts it after p1, which
        // gives the expected list "p1:,p2:Nová" after an upgrade.
        QString sql = QStringLiteral("update documents set updated_on = '2015-03-03 10:00:00';"
                                     "insert into pages(ord, doc_id, name, created_by, created_on, sync_id) values "
                                     "(2, 1, 'Nová', '%1', '2015-03-03 10:00:00', 'p2');")
                          .arg(publisher);
        // Has to follow the page insert in the same script, because the inner select looks up the
        // new page's id by its sync_id. The src is the path relative to the title's folder, the
        // same as in the manifest line below.
        if (withImage)
            sql += QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by, "
                                  "created_on, sync_id) values ((select id from pages where sync_id = 'p2'), "
                                  "'image', 0, 0, 10, 10, 1, 'images/pic.png', '%1', '2015-03-03 10:00:00', 'i1');")
                       .arg(publisher);
        if (!vqtest::sqliteCli(copy, sql).ok)
            return false;
        // Read only after the SQL has run, so that the size and the hash in the manifest are those
        // of the bytes the server sends.
        const QByteArray database = vqtest::readFileAt(copy);
        const QFileInfo info(path);
        // The folder and the file name, for example tu4242_one/one.vq. The server keeps the same
        // layout below /documents/ as the library folder does, so two titles with the same file
        // name still have different addresses.
        const QByteArray relative = (info.dir().dirName() + QLatin1Char('/') + info.fileName()).toUtf8();
        const QByteArray base = "/documents/" + info.dir().dirName().toUtf8() + '/';
        documents->setReply("/documents/" + relative, database);
        // The first line names the title by its relative path; each further line is a file name,
        // its size in bytes and its MD5, separated by spaces. For one.vq that is
        // "tu4242_one/one.vq 1/1k", then "one.vq", the size and the hash.
        QByteArray manifest = relative + " 1/1k\n" + info.fileName().toUtf8() + ' '
                              + QByteArray::number(database.size()) + ' ' + md5Of(database) + '\n';
        if (withImage) {
            // 300 equal bytes, not a real picture. The tests only look at whether the file
            // arrives, so it is enough that size and hash agree with the manifest.
            const QByteArray image(300, 'p');
            manifest += "images/pic.png " + QByteArray::number(image.size()) + ' ' + md5Of(image) + '\n';
            documents->setReply(base + "images/pic.png", image);
        }
        // The icon is 200 bytes long, and updateThroughButton waits for an index.png of just that
        // size beside the title.
        if (withIcon) {
            const QByteArray icon(200, 'i');
            manifest += "index.png " + QByteArray::number(icon.size()) + ' ' + md5Of(icon) + '\n';
            documents->setReply(base + "index.png", icon);
        }
        // The manifest's address is the title's name with .files in place of .vq, so one.vq has
        // one.files. It is stored last, when the lines for the image and the icon have been added.
        documents->setReply(base + info.completeBaseName().toUtf8() + ".files", manifest);
        return true;
    }

    // Every installed title's check answers with the next day's version.
    void answerNewVersion(int titles)
    {
        // One result with one string for each title asked about, so the count passed in has to
        // match the titles the test installed. With the same date for all of them, the order in
        // which the window asks does not matter.
        vq::GenericResult answer;
        for (int i = 0; i < titles; ++i)
            answer.strArr << QStringLiteral("20150303");
        service.answerRecords({answer});
    }

    // The caller owns the dialog, and with it the library window and its records, so pointers to
    // these are good only as long as the returned object lives. With show false the titles are
    // read but not checked, which leaves a test free to set the states itself.
    std::unique_ptr<ShowTabIndex> openLibrary(bool show = true)
    {
        std::unique_ptr<ShowTabIndex> dialog(new ShowTabIndex(0, QString()));
        if (show)
            dialog->show();
        return dialog;
    }

    // Matches by folder because file names may repeat, as kniha.vq does in updateAllSameNames. The
    // cast relies on the first group holding installed titles only; a workbook is reached through
    // its title's workbooks list instead. The record stays the window's.
    static ShowDocIndexData *titleOf(ShowDocIndex *window, const QString &name)
    {
        for (CommonDocIndexData *record : *window->threadData->groups.at(0))
            if (record->folder == name)
                return static_cast<ShowDocIndexData *>(record);
        return nullptr;
    }

    // Each entry of the table takes two model rows, so entry 3 is at model row 6; the button sits
    // in column 4 inside a CenterWidget. Null means that there is no button yet, which makes the
    // call usable as a wait condition. Ask again before each use instead of keeping the pointer,
    // since rebuilt rows may have new widgets.
    static QPushButton *updateButton(ShowDocIndex *window, const CommonDocIndexData *record)
    {
        if (!record || record->rows.isEmpty())
            return nullptr;
        auto *cell = qobject_cast<vq::CenterWidget *>(
            window->view->indexWidget(window->model->index(2 * record->rows.first(), 4)));
        return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
    }

    // The documents server's log without the icons.
    QList<QByteArray> fetched() const
    {
        // An icon may be fetched at a moment of its own, so it would disturb the tests that
        // compare the order or the whole content of the log. Whoever needs the icons reads
        // requestedPaths directly.
        QList<QByteArray> paths;
        for (const QByteArray &path : documents->requestedPaths())
            if (!path.endsWith("/index.png"))
                paths << path;
        return paths;
    }
    // The same log on one line, for the messages of failed checks.
    QString fetchedText() const
    {
        QStringList text;
        for (const QByteArray &path : fetched())
            text << QString::fromUtf8(path);
        return text.join(QLatin1Char(' '));
    }

    // The update databases in the temporary folder.
    static QStringList tempDatabases()
    {
        // Names only, sorted, and without subfolders. A list taken before an update and compared
        // with one taken after it shows whether a downloaded database was left behind.
        return QDir(QDir::tempPath()).entryList({QStringLiteral("*.vq")}, QDir::Files);
    }

    // Gives "p1:,p2:Nová" for an unnamed page p1 followed by the page Nová. The ifnull is needed
    // because joining a null name makes the whole text null, and group_concat leaves nulls out, so
    // the unnamed page would vanish. The inner select puts the pages in their order first.
    static QString pagesOf(const QString &path)
    {
        return vqtest::sqliteCli(path, QStringLiteral("select group_concat(sync_id || ':' || ifnull(name, ''), ',') "
                                                      "from (select * from pages order by ord);"))
            .out.trimmed();
    }
    static QString updatedOnOf(const QString &path)
    {
        return vqtest::sqliteCli(path, QStringLiteral("select updated_on from documents;")).out.trimmed();
    }

    // Counts the boxes by exact title. The tests use it both to wait for the summary and to prove
    // that it came once.
    static int shownWithTitle(const vqtest::ModalAnswerer &answers, const QString &title)
    {
        int n = 0;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            n += shown.title == title ? 1 : 0;
        return n;
    }
    static QString shownText(const vqtest::ModalAnswerer &answers)
    {
        // The last dozen, with how many there were.
        QStringList all;
        const QList<vqtest::ModalAnswerer::Shown> &log = answers.shown();
        // With 20 boxes the loop starts at 8 and lists the last 12; with 5 the difference is
        // negative and qMax makes it start at 0.
        for (int i = qMax(0, log.size() - 12); i < log.size(); ++i)
            all << log.at(i).kind + QLatin1Char(' ') + log.at(i).title + QStringLiteral(": ") + log.at(i).text;
        return QStringLiteral("%1 shown: ").arg(log.size()) + all.join(QStringLiteral(" | "));
    }

    // Replacing the open title by empty names closes it. Callers keep a ModalAnswerer alive around
    // the call, so that a question asked on closing cannot stop the test.
    static void closeOpenTitle()
    {
        MainWindow::instance()->replaceDocument(QString(), QString(), 0, 0, 0, QByteArray(), true, false);
    }

private slots:
    void initTestCase()
    {
        // The preferences come first because the flag read further down decides which library
        // folder is used.
        vq::loadPreferences();
        QVERIFY(MainWindow::instance());
        MainWindow::setExitProcessHook(&teacherUpdateExitHook);
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        // An empty title list as the standing answer. Clearing the scripts removes it, which is
        // why cleanup sets it again.
        service.answerText(QStringLiteral("getTitleList"), QString());
        documents.reset(new vqtest::LoopbackHttpServer);
        QVERIFY(documents->listen());
        // Server and mirror get the same loopback address, so a request made through either
        // setting ends up in the same log and gets the same replies.
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents->url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents->url(QString()).toString());
        docs = vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir() : vq::titlecontext::documentsDir() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(docs));
        unique = QStringLiteral("tu%1_").arg(QCoreApplication::applicationPid());
        titleTemplate = scratch.filePath(QStringLiteral("template.vq"));
        // Answers any box that comes up while the template is being made. The template is made
        // once and copied by installTitle for every title.
        vqtest::ModalAnswerer answers;
        QVERIFY(vqtest::makeTitleFile(titleTemplate, QStringLiteral("Vzor"), 800, 600));
    }

    // Runs after each test and each data row, also after a failed one. The order matters:
    // downloads end first, then the server and the service are reset, then the open title is
    // closed, and the folders go last, when no title from them is open any more.
    void cleanup()
    {
        vq::TitleCatalogTitleDownload::destroyAll();
        // Drops replies the server is still holding back, such as the one openDuringPausedDownload
        // leaves half sent.
        documents->dropHeld();
        service.clearScripts();
        service.answerText(QStringLiteral("getTitleList"), QString());
        // Answers are cached between windows; without this the next test could decide from the
        // previous test's answer instead of asking the service.
        vq::forgetTitleAnswers();
        // Undoes the build recorded by the "newer build recorded" row, which would otherwise block
        // the updates in all later tests.
        MainWindow::instance()->setNewestVersion(QString());
        teacherUpdateExits.clear();
        {
            vqtest::ModalAnswerer answers;
            closeOpenTitle();
        }
        for (const QString &path : qAsConst(made))
            QDir(path).removeRecursively();
        made.clear();
    }

    void decisions_data()
    {
        // The record's update date, the check's state (1: asked, the answer
        // below applies; otherwise set as the state), the server's answer,
        // writable, a newer build recorded; then the state decided and the
        // status shown.
        QTest::addColumn<QString>("updatedOn");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("noAnswer");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("oldProgram");
        QTest::addColumn<int>("decided");
        QTest::addColumn<QString>("status");
        // Compared by its day only: it stands for 20150302, so the answer 20150302 is the same
        // version, 20150303 newer and 20150301 older.
        const QString day = QStringLiteral("2015-03-02 10:00:00");
        QTest::newRow("same day") << day << 1 << "20150302" << false << true << false << 0x100 << "Aktuální";
        QTest::newRow("newer, writable") << day << 1 << "20150303" << false << true << false << 0x200 << "";
        QTest::newRow("newer, not writable")
            << day << 1 << "20150303" << false << false << false << 0x80
            << "Aktualizaci nemáte právo nainstalovat, obraťte se na správce IT.";
        // Text after the date, from the # on, does not change the decision: the result is the same
        // as for plain 20150303.
        QTest::newRow("newer with more") << day << 1 << "20150303#x" << false << true << false << 0x200 << "";
        QTest::newRow("older on the server") << day << 1 << "20150301" << false << true << false << 0x100
                                             << "Aktuální";
        // A stored date that does not have the usual form cannot be compared, and the title is
        // offered for update even though the server's version, 20000101, is far older. The next
        // row gets the same result from a date whose day is one digit short.
        QTest::newRow("date of another form") << "2015/03/02 10:00" << 1 << "20000101" << false << true << false
                                              << 0x200 << "";
        QTest::newRow("short date") << "2015-03-0" << 1 << "20000101" << false << true << false << 0x200 << "";
        // An answer that is present but empty means that there is nothing to install. The row
        // after it leaves the title out of the reply altogether, and the status then says that no
        // information was received.
        QTest::newRow("empty server version") << "" << 1 << "" << false << true << false << 0x100 << "Aktuální";
        QTest::newRow("no answer") << day << 1 << "" << true << true << false << 0x100
                                   << "Ze serveru se nepodařilo získat informaci o nové verzi titulu.";
        QTest::newRow("answer of another form")
            << day << 1 << "x20150303" << false << true << false << 0x100
            << "Informace o nové verzi titulu přijatá ze serveru má neznámý formát.";
        // The answer alone would give 0x200, as in the "newer, writable" row; the recorded newer
        // build of the program takes precedence and turns it into 0x100 with an explanation.
        QTest::newRow("newer build recorded")
            << day << 1 << "20150303" << false << true << true << 0x100
            << "Titul nelze aktualizovat, protože tato verze aplikace VQ je stará.";
    }

    void decisions()
    {
        QFETCH(QString, updatedOn);
        QFETCH(int, state);
        QFETCH(QString, answer);
        QFETCH(bool, noAnswer);
        QFETCH(bool, writable);
        QFETCH(bool, oldProgram);
        QFETCH(int, decided);
        QFETCH(QString, status);
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("dec"));
        QVERIFY(!installTitle(QStringLiteral("dec"), QStringLiteral("dec.vq")).isEmpty());
        // Not shown: nothing decides but the test.
        auto dialog = openLibrary(false);
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        // The title's data are read in the background. The fields below may be overwritten only
        // when that reading has ended, or it could put the real values back.
        VQ_WAIT_VERIFY(record->infoState == 0, QString::number(record->infoState));
        // A build number higher than that of the running program, so that the program counts as
        // old.
        if (oldProgram)
            MainWindow::instance()->setNewestVersion(QStringLiteral("999999 GA"));
        record->updatedOn = updatedOn;
        record->writable = writable ? 1 : 0;
        record->updateState = state;
        QHash<QString, QString> reply;
        // The reply is keyed by folder and file name. Leaving the entry out is how a missing
        // answer looks, which is different from an entry with an empty text.
        if (!noAnswer)
            reply.insert(record->relativePath(), answer);
        // Attaches the answers to the records first; the decision that follows reads them from
        // there. Both steps are called directly, without a request to the service.
        ShowDocIndex::applyCheckResults(reply, *window->threadData->groups.at(0));
        int flags = 0;
        bool anyDecided = false;
        bool anyQueued = false;
        bool anyAvailable = false;
        window->decideUpdateStates(flags, anyDecided, anyQueued, anyAvailable, nullptr,
                                   *window->threadData->groups.at(0));
        QCOMPARE(record->updateState, decided);
        QCOMPARE(statusOf(record), status);
        QCOMPARE(flags, 0);
        QVERIFY(anyDecided);
        // Only 0x200 counts as available. An update the user may not install, 0x80, offers no
        // button for all titles either.
        QCOMPARE(anyAvailable, decided == 0x200);
        QVERIFY(!anyQueued);
        // Uses isHidden and not isVisible, because the window is not shown: isVisible would be
        // false for the button in every row, while isHidden tells whether the button itself was
        // hidden.
        QCOMPARE(!window->findChild<QPushButton *>(QStringLiteral("butActAll"))->isHidden(), decided == 0x200);
    }

    void setUpdateDoneReports_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The wording depends on how many titles are at 0x80 and on whether there are other
        // updates beside them. 0x200 counts as another update, 0x100 does not, so this row says
        // "one of the available" and the next one speaks of a single update.
        QTest::newRow("one of several")
            << QList<int>{0x80, 0x200, 0x100} << "Dokument nelze modifikovat"
            << "Z dostupných aktualizací titulů jednu nemáte právo nainstalovat.\nObraťte se na správce IT.";
        QTest::newRow("one alone") << QList<int>{0x80, 0x100, 0x100} << "Dokument nelze modifikovat"
                                   << "Je dostupná aktualizace titulu, nemáte však právo ji nainstalovat.\n"
                                      "Obraťte se na správce IT.";
        QTest::newRow("two, no others") << QList<int>{0x80, 0x80, 0x100} << "Dokumenty nelze modifikovat"
                                        << "Jsou dostupné aktualizace titulů, nemáte však právo je nainstalovat.\n"
                                           "Obraťte se na správce IT.";
        // A title already updated in this window, 0x10000, still counts among the available
        // updates, so the text is the one for two out of several.
        QTest::newRow("two of several") << QList<int>{0x80, 0x80, 0x10000} << "Dokumenty nelze modifikovat"
                                        << "Z dostupných aktualizací titulů jich 2 nemáte právo nainstalovat.\n"
                                           "Obraťte se na správce IT.";
        // With no title at 0x80 there is nothing to report; the empty title tells the test to
        // expect no box.
        QTest::newRow("none") << QList<int>{0x100, 0x200, 0x100} << "" << "";
    }

    void setUpdateDoneReports()
    {
        QFETCH(QList<int>, states);
        QFETCH(QString, title);
        QFETCH(QString, text);
        vqtest::ModalAnswerer answers;
        // One title for each state, in the folders rep0, rep1 and rep2, all with the file name
        // rep.vq.
        for (int i = 0; i < states.size(); ++i)
            QVERIFY(!installTitle(QStringLiteral("rep%1").arg(i), QStringLiteral("rep.vq")).isEmpty());
        // Not shown, so that no check changes the states set below before the report is made.
        auto dialog = openLibrary(false);
        ShowDocIndex *window = dialog->libraryWidget();
        for (int i = 0; i < states.size(); ++i) {
            ShowDocIndexData *record = titleOf(window, folder(QStringLiteral("rep%1").arg(i)));
            QVERIFY(record);
            record->updateState = states.at(i);
        }
        window->slot_setUpdateDone();
        // Returns here because last() needs at least one box in the log.
        if (title.isEmpty()) {
            QCOMPARE(answers.shown().size(), 0);
            return;
        }
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, title);
        QCOMPARE(answers.last().text, text);
    }

    // Titles whose rows were read before the window was shown are checked
    // when it shows.
    void titlesReadBeforeShowAreChecked()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("early"));
        QVERIFY(!installTitle(QStringLiteral("early"), QStringLiteral("early.vq")).isEmpty());
        answerNewVersion(1);
        auto dialog = openLibrary(false);
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        // Waits for the scheduled step as well as for the reading. Otherwise the state 0 checked
        // next could merely mean that the step had not run yet, and showing the window would not
        // be proved to start the check.
        VQ_WAIT_VERIFY(record->infoState == 0 && !window->stepScheduled, QString::number(record->infoState));
        QCOMPARE(record->updateState, 0);
        dialog->show();
        VQ_WAIT_VERIFY(record->updateState == 0x200, QString::number(record->updateState));
        QVERIFY(updateButton(window, record));
        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QVERIFY(!sent.isEmpty());
        // The check sends the title's relative path, a # and its date without dashes and time:
        // 2015-03-02 10:00:00 goes out as 20150302.
        QVERIFY(sent.last().raw.contains(QString(name + "/early.vq#20150302").toUtf8()));
    }

    // A check that ends while the user's title is being opened from the
    // window, with nothing queued, leaves that title open.
    void emptyQueueKeepsTheUsersTitle()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("user"));
        const QString path = installTitle(QStringLiteral("user"), QStringLiteral("user.vq"));
        QVERIFY(!path.isEmpty());
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        QVERIFY(titleOf(window, name));
        QString shown = path;
        QVERIFY(MainWindow::instance()->openTitleFile(shown, nullptr, 0, 0, true));
        // Both are called by hand with an empty queue, as they would run when a check ends.
        // Neither may restore or close anything, because the open title was not opened by an
        // update.
        window->nextUpdateStep();
        window->checkUpdates(false);
        QVERIFY(vq::openTitle);
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    }

    // One title updated through its button while another title is open:
    // fetched, opened, upgraded with the progress bar, saved; the title open
    // before comes back at its page. Its manifest lists no file beyond the
    // database: nothing is asked.
    void updateThroughButton()
    {
        vqtest::ModalAnswerer answers;
        // The other title lies outside the library folder, so it is not listed and takes no part
        // in the check.
        QTemporaryDir box;
        const QString other = box.filePath(QStringLiteral("jiny.vq"));
        QVERIFY(vqtest::makeTitleFile(other, QStringLiteral("Jiný titul"), 800, 600));
        const QString name = folder(QStringLiteral("one"));
        const QString path = installTitle(QStringLiteral("one"), QStringLiteral("one.vq"));
        QVERIFY(!path.isEmpty());
        QVERIFY(serveUpdate(path, false, true));
        answerNewVersion(1);
        QString shown = other;
        QVERIFY(MainWindow::instance()->openTitleFile(shown, nullptr, 0, 0, true));
        // Remembered to prove at the end that the title comes back at the same page and not merely
        // as the same file.
        const int otherPage = vq::openTitle->activePageId();
        const QStringList tempBefore = tempDatabases();
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        VQ_WAIT_VERIFY(updateButton(window, record), QStringLiteral("state %1").arg(record->updateState));
        QCOMPARE(record->updateState, 0x200);
        QCOMPARE(updateButton(window, record)->text().trimmed(), QStringLiteral("Aktualizovat"));
        bool sawOpen = false;
        int mostSteps = 0;
        updateButton(window, record)->click();
        // The rows may be rebuilt before the click is acted on.
        window->rebuildRows();
        // The condition is evaluated again and again while events run, so it also serves to sample
        // passing states: whether the title was open in the main window, and the largest step
        // count. A failed upgrade ends the wait too, and the comparison below then shows its
        // state.
        VQ_WAIT_VERIFY(
            [&] {
                if (vq::openTitle && QFileInfo(vq::openTitle->fileName()).absoluteFilePath()
                                         == QFileInfo(path).absoluteFilePath())
                    sawOpen = true;
                // The bar is read only while this title is the one being upgraded, so the range of
                // a download's progress is not mistaken for upgrade steps.
                if (record->progressBar && window->upgradingTitle == record)
                    mostSteps = qMax(mostSteps, record->progressBar->maximum());
                return record->updateState >= 0x2000;
            }(),
            QStringLiteral("state %1, fetched %2, shown %3")
                .arg(record->updateState)
                .arg(fetchedText(), shownText(answers)));
        QCOMPARE(record->updateState, 0x10000);
        QCOMPARE(statusOf(record), QStringLiteral("Aktualizace provedena."));
        QVERIFY(sawOpen);
        QVERIFY2(mostSteps > 2, qPrintable(QString::number(mostSteps)));
        // The full log in its order: first the database, then the manifest, each fetched once.
        QCOMPARE(fetched(), (QList<QByteArray>{"/documents/" + name.toUtf8() + "/one.vq",
                                               "/documents/" + name.toUtf8() + "/one.files"}));
        QCOMPARE(pagesOf(path), QStringLiteral("p1:,p2:Nová"));
        QCOMPARE(updatedOnOf(path), QStringLiteral("2015-03-03 10:00:00"));
        // Nothing was asked: no media choice for a list of base files; the
        // icon comes by itself.
        QVERIFY2(answers.shown().isEmpty(), qPrintable(shownText(answers)));
        QVERIFY(vq::openTitle);
        QCOMPARE(vq::openTitle->fileName(), other);
        QCOMPARE(vq::openTitle->activePageId(), otherPage);
        QVERIFY(window->updateQueue.isEmpty());
        // No update file is left in the temporary folder.
        QVERIFY(!window->upgradeEngine);
        QCOMPARE(tempDatabases(), tempBefore);
        // The icon is fetched on its own and may arrive after the update is reported as done, so
        // it needs a wait.
        VQ_WAIT_VERIFY(QFileInfo(QFileInfo(path).dir().filePath(QStringLiteral("index.png"))).size() == 200,
                       QString::fromUtf8(documents->requestedPaths().join(' ')));
    }

    // "Aktualizovat vše...": two titles of the same file name in two
    // folders, each with an image. The first asks how to fetch the media and
    // keeps the choice for all; the second asks nothing. One download or
    // upgrade of that name at a time, and the summary once.
    void updateAllSameNames()
    {
        vqtest::ModalAnswerer answers;
        const QString first = installTitle(QStringLiteral("same1"), QStringLiteral("kniha.vq"));
        const QString second = installTitle(QStringLiteral("same2"), QStringLiteral("kniha.vq"));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(serveUpdate(first, true));
        QVERIFY(serveUpdate(second, true));
        answerNewVersion(2);
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *one = titleOf(window, folder(QStringLiteral("same1")));
        ShowDocIndexData *two = titleOf(window, folder(QStringLiteral("same2")));
        QVERIFY(one && two);
        auto *all = window->findChild<QPushButton *>(QStringLiteral("butActAll"));
        // Waits for checkDone too, because the states of both titles may be decided before the
        // check as a whole has ended.
        VQ_WAIT_VERIFY(one->updateState == 0x200 && two->updateState == 0x200 && window->checkDone,
                       QStringLiteral("%1 %2").arg(one->updateState).arg(two->updateState));
        QVERIFY(!all->isHidden());
        answers.push(QMessageBox::Yes);
        int dialogs = 0;
        // Answers the media choice with "now" and "for all". The choice for all is what keeps the
        // second title from asking; the counter shows how often this answer was used.
        answers.pushDialog([&dialogs](QWidget *shownDialog) {
            ++dialogs;
            shownDialog->findChild<QRadioButton *>(QStringLiteral("rbNow"))->setChecked(true);
            shownDialog->findChild<QCheckBox *>(QStringLiteral("cbForAll"))->setChecked(true);
            return int(QDialog::Accepted);
        });
        bool together = false;
        QStringList order;
        all->click();
        // The question is asked inside click(), so it has already been answered when click
        // returns. value(0) gives an empty entry instead of failing when no box was shown.
        QCOMPARE(answers.shown().value(0).title, QStringLiteral("Aktualizace všech titulů"));
        QCOMPARE(answers.shown().value(0).text,
                 QStringLiteral("Aktualizace titulů je dlouho trvající proces, který bude proveden automaticky.\n"
                                "V jeho průběhu není třeba vaše asistence.\nSpustit aktualizaci titulů?"));
        QVERIFY(!all->isEnabled());
        VQ_WAIT_VERIFY(
            [&] {
                // Downloading one title while upgrading another would mix up two databases of the
                // same name, so the two pointers may not be set at the same time.
                if (window->upgradingTitle && window->updateDownloadTitle)
                    together = true;
                // Written as upgrading/downloading, for example "tu4242_same1/" while the first
                // title is upgraded and nothing is fetched. Only changes are kept, which gives a
                // short history for the failure message.
                const QString now = QStringLiteral("%1/%2")
                                        .arg(window->upgradingTitle ? window->upgradingTitle->folder : QString(),
                                             window->updateDownloadTitle ? window->updateDownloadTitle->folder
                                                                         : QString());
                if (order.isEmpty() || order.last() != now)
                    order << now;
                return shownWithTitle(answers, QStringLiteral("Hotovo")) > 0;
            }(),
            QStringLiteral("states %1 %2, fetched %3, shown %4")
                .arg(one->updateState)
                .arg(two->updateState)
                .arg(fetchedText(), shownText(answers)));
        QVERIFY2(!together, qPrintable(order.join(QLatin1Char(' '))));
        QCOMPARE(one->updateState, 0x10000);
        QCOMPARE(two->updateState, 0x10000);
        QCOMPARE(dialogs, 1);
        // Counts every dialog in the log, while the counter above counts only the scripted one. A
        // second media choice, for which no answer was prepared, would show up here.
        int dialogsShown = 0;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            dialogsShown += shown.kind == QLatin1String("dialog") ? 1 : 0;
        QVERIFY2(dialogsShown == 1, qPrintable(shownText(answers)));
        QCOMPARE(answers.last().title, QStringLiteral("Hotovo"));
        // In the order of the installed titles.
        const QStringList summary = answers.last().text.split(QLatin1Char('\n'));
        QCOMPARE(summary.value(0), QStringLiteral("Aktualizace provedena:"));
        // One heading and two titles. The paths are compared as a set, since which of the two
        // folders comes first is not fixed here.
        QCOMPARE(summary.size(), 3);
        QCOMPARE(QSet<QString>(summary.begin() + 1, summary.end()),
                 (QSet<QString>{one->relativePath(), two->relativePath()}));
        QCOMPARE(pagesOf(first), QStringLiteral("p1:,p2:Nová"));
        QCOMPARE(pagesOf(second), QStringLiteral("p1:,p2:Nová"));
        // The second title's update was fetched after the first one's, and
        // each title's image follows its upgrade.
        const QList<QByteArray> log = fetched();
        const QByteArray oneBase = "/documents/" + one->folder.toUtf8() + '/';
        const QByteArray twoBase = "/documents/" + two->folder.toUtf8() + '/';
        // The test does not rely on which title is updated first; it reads that from the log and
        // names the folders accordingly for the check below.
        const bool oneFirst = log.indexOf(oneBase + "kniha.vq") < log.indexOf(twoBase + "kniha.vq");
        const QByteArray firstBase = oneFirst ? oneBase : twoBase;
        const QByteArray secondBase = oneFirst ? twoBase : oneBase;
        QVERIFY2(log.indexOf(firstBase + "kniha.files") >= 0
                     && log.indexOf(secondBase + "kniha.vq") > log.indexOf(firstBase + "kniha.files"),
                 qPrintable(fetchedText()));
        // The images are fetched after the upgrades, so they may still be on the way when the
        // summary is shown.
        VQ_WAIT_VERIFY(QFile::exists(QFileInfo(first).dir().filePath(QStringLiteral("images/pic.png")))
                           && QFile::exists(QFileInfo(second).dir().filePath(QStringLiteral("images/pic.png"))),
                       fetchedText());
        // A later step in the same window does not show the summary again.
        window->checkUpdates(false);
        window->nextUpdateStep();
        QCoreApplication::processEvents();
        QCOMPARE(shownWithTitle(answers, QStringLiteral("Hotovo")), 1);
    }

    // A title's button updates its workbook after it; the workbook gets a
    // row of its own while it is queued, and both are upgraded and saved.
    void workbookUpdatedWithItsTitle()
    {
        vqtest::ModalAnswerer answers;
        const QString workbookFolder = folder(QStringLiteral("wbk"));
        // The title names its workbook by a path that starts with documents/ and contains the
        // folder, which is how the library links the two and lists the workbook under its title.
        const QString title = installTitle(QStringLiteral("wbt"), QStringLiteral("wbt.vq"),
                                           QStringLiteral("documents/%1/wbk_PS.vq").arg(workbookFolder));
        const QString workbook = installTitle(QStringLiteral("wbk"), QStringLiteral("wbk_PS.vq"));
        QVERIFY(!title.isEmpty() && !workbook.isEmpty());
        QVERIFY(serveUpdate(title, false));
        // The workbook's update keeps naming nothing new.
        QVERIFY(serveUpdate(workbook, false));
        answerNewVersion(2);
        const QStringList tempBefore = tempDatabases();
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, folder(QStringLiteral("wbt")));
        QVERIFY(record);
        // The workbook is looked up in the title's list and has a state of its own. Both have to
        // be ready before the click, since the button queues both.
        VQ_WAIT_VERIFY(record->workbooks.size() == 1 && record->workbooks.first()->updateState == 0x200
                           && updateButton(window, record),
                       QStringLiteral("state %1, workbooks %2").arg(record->updateState).arg(record->workbooks.size()));
        CommonDocIndexData *book = record->workbooks.first();
        QCOMPARE(book->folder, workbookFolder);
        bool bookListed = false;
        updateButton(window, record)->click();
        VQ_WAIT_VERIFY(
            [&] {
                // The workbook is in the window's rows only while it is queued, so a single
                // sighting is kept; by the end of the wait the row may be gone again.
                bookListed = bookListed || window->records.contains(book);
                return record->updateState >= 0x2000 && book->updateState >= 0x2000
                       && window->updateQueue.isEmpty();
            }(),
            QStringLiteral("states %1 %2, fetched %3, shown %4")
                .arg(record->updateState)
                .arg(book->updateState)
                .arg(fetchedText(), shownText(answers)));
        QCOMPARE(record->updateState, 0x10000);
        QCOMPARE(book->updateState, 0x10000);
        QVERIFY(bookListed);
        QCOMPARE(pagesOf(title), QStringLiteral("p1:,p2:Nová"));
        QCOMPARE(pagesOf(workbook), QStringLiteral("p1:,p2:Nová"));
        QCOMPARE(updatedOnOf(workbook), QStringLiteral("2015-03-03 10:00:00"));
        // No box at all: an update started by a title's button ends without the summary that the
        // update of all titles shows.
        QVERIFY2(answers.shown().isEmpty(), qPrintable(shownText(answers)));
        QCOMPARE(tempDatabases(), tempBefore);
    }

    // An update that cannot be fetched fails its title, and the queue goes
    // on to the next one; the summary names both, each under its heading.
    void failedDownloadInUpdateAll()
    {
        vqtest::ModalAnswerer answers;
        const QString missing = installTitle(QStringLiteral("miss"), QStringLiteral("miss.vq"));
        const QString fine = installTitle(QStringLiteral("fine"), QStringLiteral("fine.vq"));
        QVERIFY(!missing.isEmpty() && !fine.isEmpty());
        // Nothing on the server for the first one.
        QVERIFY(serveUpdate(fine, false));
        answerNewVersion(2);
        const QStringList tempBefore = tempDatabases();
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *lost = titleOf(window, folder(QStringLiteral("miss")));
        ShowDocIndexData *done = titleOf(window, folder(QStringLiteral("fine")));
        QVERIFY(lost && done);
        VQ_WAIT_VERIFY(lost->updateState == 0x200 && done->updateState == 0x200 && window->checkDone,
                       QStringLiteral("%1 %2").arg(lost->updateState).arg(done->updateState));
        answers.push(QMessageBox::Yes);
        window->findChild<QPushButton *>(QStringLiteral("butActAll"))->click();
        // Waits for the summary and not for a state of at least 0x2000: a failed download stops at
        // 0x800, which is below that limit.
        VQ_WAIT_VERIFY(shownWithTitle(answers, QStringLiteral("Hotovo")) > 0,
                       QStringLiteral("states %1 %2, fetched %3, shown %4")
                           .arg(lost->updateState)
                           .arg(done->updateState)
                           .arg(fetchedText(), shownText(answers)));
        QCOMPARE(lost->updateState, 0x800);
        QVERIFY(!statusOf(lost).isEmpty());
        QVERIFY(lost->statusLabel->text().startsWith(QStringLiteral("<font color=\"red\">")));
        // The failed title's download object has to be released, not kept beside the error.
        QVERIFY(!lost->updateDownload);
        QCOMPARE(done->updateState, 0x10000);
        // The failed titles come first under their own heading, then an empty line, then the
        // updated ones.
        QCOMPARE(answers.last().text, QStringLiteral("Nepodařilo se získat soubor s aktualizací:\n%1\n\n"
                                                     "Aktualizace provedena:\n%2")
                                          .arg(lost->relativePath(), done->relativePath()));
        QCOMPARE(pagesOf(missing), QStringLiteral("p1:"));
        QCOMPARE(pagesOf(fine), QStringLiteral("p1:,p2:Nová"));
        QCOMPARE(tempDatabases(), tempBefore);
    }

    // A title whose database fails the damage test is not upgraded, and its
    // file stays as it was.
    void damagedTitle()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("dmg"));
        const QString path = installTitle(QStringLiteral("dmg"), QStringLiteral("dmg.vq"));
        QVERIFY(!path.isEmpty());
        QVERIFY(serveUpdate(path, true));
        // Done after serveUpdate, so the update on the server is whole and only the installed
        // title is damaged. The table is replaced by a view of the same name, which leaves the
        // file a readable database.
        QVERIFY(vqtest::sqliteCli(path, QStringLiteral("drop table page_previews;"
                                                       "create view page_previews as select 1 as page_id;"))
                    .ok);
        // Taken after the damage was done: this is the content that must survive the refused
        // upgrade.
        const QString before = sha256Of(path);
        const QStringList tempBefore = tempDatabases();
        answerNewVersion(1);
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        VQ_WAIT_VERIFY(updateButton(window, record), QStringLiteral("state %1").arg(record->updateState));
        updateButton(window, record)->click();
        VQ_WAIT_VERIFY(record->updateState >= 0x2000,
                       QStringLiteral("state %1, shown %2").arg(record->updateState).arg(shownText(answers)));
        QCOMPARE(record->updateState, 0x2000);
        QCOMPARE(statusOf(record), QStringLiteral("Stávající neaktuální titul je poškozený."));
        QVERIFY(record->statusLabel->text().contains(QStringLiteral("color=\"red\"")));
        {
            // The title is closed before its file is hashed, so that anything written on closing
            // is included in the comparison.
            vqtest::ModalAnswerer closing;
            closeOpenTitle();
        }
        QCOMPARE(sha256Of(path), before);
        QCOMPARE(pagesOf(path), QStringLiteral("p1:"));
        // Media are fetched only after an upgrade that succeeded, so the image in the manifest may
        // not be asked for.
        QVERIFY(!fetched().contains("/documents/" + name.toUtf8() + "/images/pic.png"));
        QCOMPARE(tempDatabases(), tempBefore);
    }

    // A title that does not open in the main window for its upgrade is
    // tried once: the upgrade fails and the queue goes on.
    void titleThatDoesNotOpen()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("gone"));
        const QString path = installTitle(QStringLiteral("gone"), QStringLiteral("gone.vq"));
        QVERIFY(!path.isEmpty());
        QVERIFY(serveUpdate(path, false));
        const QStringList tempBefore = tempDatabases();
        answerNewVersion(1);
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        VQ_WAIT_VERIFY(updateButton(window, record), QStringLiteral("state %1").arg(record->updateState));
        // Removed only once the button is there, so the title was read and checked normally and
        // the update can be fetched; the failure comes when the title is to be opened.
        QVERIFY(QFile::remove(path));
        updateButton(window, record)->click();
        // The empty queue shows that the title is not tried again; the state alone would not tell.
        VQ_WAIT_VERIFY(record->updateState >= 0x2000 && window->updateQueue.isEmpty(),
                       QStringLiteral("state %1, shown %2").arg(record->updateState).arg(shownText(answers)));
        QCOMPARE(record->updateState, 0x8000);
        QCOMPARE(statusOf(record), QStringLiteral("V průběhu aktualizace došlo k chybě."));
        QVERIFY(!window->upgradingTitle);
        // The failed opening may not leave a new, empty database in place of the missing file.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(tempDatabases(), tempBefore);
    }

    // A save that fails ends the upgrade as failed: the changes go, the
    // reason is told, nothing is fetched and the file is as it was.
    void failedSave()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("lck"));
        const QString path = installTitle(QStringLiteral("lck"), QStringLiteral("lck.vq"));
        QVERIFY(!path.isEmpty());
        QVERIFY(serveUpdate(path, true));
        answerNewVersion(1);
        const QStringList tempBefore = tempDatabases();
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        VQ_WAIT_VERIFY(updateButton(window, record), QStringLiteral("state %1").arg(record->updateState));
        // The title as the upgrade starts from it, once the engine has saved
        // what was open; the folder is locked at the last step.
        std::unique_ptr<vqtest::LockedFolder> locked;
        QString before;
        QMetaObject::Connection hook;
        // The progress bar appears only during the update, so the wait condition calls this on
        // each pass until there is a bar to connect to. The stored connection keeps it from being
        // connected twice.
        auto watch = [&] {
            if (!record->progressBar || hook)
                return;
            hook = connect(record->progressBar, &QProgressBar::valueChanged, this, [&](int value) {
                // The step before the end: with a maximum of 5 this is the value 4, when the
                // changes have been made but the title has not been saved. The engine has to
                // exist, so that a download's progress does not set it off. The hash is taken
                // first, then the folder is locked, all within the signal and so before the
                // upgrade goes on.
                if (!locked && window->upgradeEngine && value == record->progressBar->maximum() - 1) {
                    before = sha256Of(path);
                    locked.reset(new vqtest::LockedFolder(QFileInfo(path).absolutePath()));
                }
            });
        };
        updateButton(window, record)->click();
        VQ_WAIT_VERIFY(
            [&] {
                watch();
                return record->updateState >= 0x2000;
            }(),
            QStringLiteral("state %1, shown %2").arg(record->updateState).arg(shownText(answers)));
        // Proves that the last step was reached and the lock was tried; without it the test would
        // not have exercised a failed save.
        QVERIFY(locked);
        if (!locked->isLocked())
            QSKIP("the folder cannot be locked here");
        QCOMPARE(record->updateState, 0x8000);
        QCOMPARE(statusOf(record), QStringLiteral("V průběhu aktualizace došlo k chybě."));
        // The reason of the failed save, told once (the locked folder may
        // have refused an earlier write of the title, told by the title).
        int saveBoxes = 0;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            saveBoxes += shown.title == QStringLiteral("Chyba")
                                 && shown.text.startsWith(QStringLiteral("Aktualizovaný titul se nepodařilo uložit"))
                             ? 1
                             : 0;
        QVERIFY2(saveBoxes == 1, qPrintable(shownText(answers)));
        QCOMPARE(sha256Of(path), before);
        // Unlocked before the title is closed, so the hash below also shows that closing writes
        // none of the upgrade's changes, even when it could.
        locked.reset();
        {
            vqtest::ModalAnswerer closing;
            closeOpenTitle();
        }
        QCOMPARE(sha256Of(path), before);
        QCOMPARE(pagesOf(path), QStringLiteral("p1:"));
        QCOMPARE(updatedOnOf(path), QStringLiteral("2015-03-02 10:00:00"));
        QVERIFY2(!fetched().contains("/documents/" + name.toUtf8() + "/images/pic.png"), qPrintable(fetchedText()));
        // The update stays for another try: the next update of the title
        // applies it without fetching it again, and then it goes.
        QCOMPARE(tempDatabases().size(), tempBefore.size() + 1);
        vqtest::ModalAnswerer retry;
        // The update has an image, so this time, with the save succeeding, the media choice is
        // asked. Rejecting it does not keep the title from being updated.
        retry.pushDialog([](QWidget *) { return int(QDialog::Rejected); });   // the media choice
        record->updateState = 0x200;   // as the next check finds it
        QVERIFY(!window->queueTitleUpdate(window->threadData->groups.at(0)->indexOf(record)));
        VQ_WAIT_VERIFY(record->updateState >= 0x2000 && window->updateQueue.isEmpty(),
                       QStringLiteral("state %1, shown %2").arg(record->updateState).arg(shownText(retry)));
        QCOMPARE(record->updateState, 0x10000);
        QCOMPARE(pagesOf(path), QStringLiteral("p1:,p2:Nová"));
        // One request over both attempts: the second one took the database kept in the temporary
        // folder.
        QCOMPARE(fetched().count("/documents/" + name.toUtf8() + "/lck.vq"), 1);
        QCOMPARE(tempDatabases(), tempBefore);
    }

    // Opening a title while an update download is paused asks first; "Ne"
    // leaves the queue and the download as they were.
    void openDuringPausedDownload()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("pau"));
        const QString path = installTitle(QStringLiteral("pau"), QStringLiteral("pau.vq"));
        QVERIFY(!path.isEmpty());
        const QString otherName = folder(QStringLiteral("oth"));
        QVERIFY(!installTitle(QStringLiteral("oth"), QStringLiteral("oth.vq")).isEmpty());
        QVERIFY(serveUpdate(path, false));
        // The server sends 1024 bytes and then holds the rest, so the download stays unfinished
        // for as long as the test needs it. The added 8192 bytes make sure that the body is longer
        // than that.
        vqtest::LoopbackHttpServer::Reply held;
        held.body = vqtest::readFileAt(path) + QByteArray(8192, '\0');
        held.holdAfter = 1024;
        // Replaces the whole reply that serveUpdate stored at the same address.
        documents->setReply("/documents/" + name.toUtf8() + "/pau.vq", held);
        vq::GenericResult answer;
        // Both titles have a new version; only the first is updated.
        answer.strArr << QStringLiteral("20150303") << QStringLiteral("20150303");
        service.answerRecords({answer});
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        ShowDocIndexData *other = titleOf(window, otherName);
        QVERIFY(record && other);
        VQ_WAIT_VERIFY(updateButton(window, record), QStringLiteral("state %1").arg(record->updateState));
        updateButton(window, record)->click();
        // Waits until the server is really holding the reply, so the pause below hits a download
        // in progress and not one about to start.
        VQ_WAIT_VERIFY(window->updateDownloadTitle == record && record->updateDownload
                           && documents->heldCount() > 0,
                       QStringLiteral("state %1, fetched %2").arg(record->updateState).arg(fetchedText()));
        QVERIFY(record->updateDownload->togglePause());
        QVERIFY(record->updateDownload->state() & vq::TitleUpdateDownload::Paused);
        const int pausedState = record->updateDownload->state();
        answers.push(QMessageBox::No);
        // The position is taken from the window's rows and not from the group, because the table
        // follows the rows; it is doubled as in updateButton.
        const int position = window->records.indexOf(other);
        QVERIFY(position >= 0);
        window->slot_tableView_doubleClicked(window->model->index(2 * position, 1));
        QCOMPARE(answers.last().title, QStringLiteral("Zrušit aktualizaci?"));
        QCOMPARE(answers.last().text,
                 QStringLiteral("Když otevřete dokument, stahování aktualizace titulu bude zrušeno.\nOtevřít dokument?"));
        // Lets posted events run, so that an opening that was only scheduled would show in the
        // checks below.
        QCoreApplication::processEvents();
        QVERIFY(!window->opening);
        QCOMPARE(window->updateQueue, QList<CommonDocIndexData *>{record});
        QCOMPARE(window->updateDownloadTitle, static_cast<CommonDocIndexData *>(record));
        QVERIFY(record->updateDownload);
        QCOMPARE(record->updateDownload->state(), pausedState);
        // Asking the question may hold the queue back for a while; after "Ne" no hold may remain,
        // or the update could not go on.
        QCOMPARE(window->updateHold, 0);
        QVERIFY(!vq::openTitle || vq::openTitle->fileName() != other->filePath());
    }

    // Closing while all titles are being updated: "Cancel" leaves all
    // running; "Yes" ends the program once the running upgrade is done and
    // the title is saved whole. Runs last: the program shuts down.
    void closeDuringUpdateAll()
    {
        vqtest::ModalAnswerer answers;
        const QString path = installTitle(QStringLiteral("cls1"), QStringLiteral("cls1.vq"));
        const QString second = installTitle(QStringLiteral("cls2"), QStringLiteral("cls2.vq"));
        QVERIFY(!path.isEmpty() && !second.isEmpty());
        QVERIFY(serveUpdate(path, false));
        QVERIFY(serveUpdate(second, false));
        answerNewVersion(2);
        auto dialog = openLibrary();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *one = titleOf(window, folder(QStringLiteral("cls1")));
        ShowDocIndexData *two = titleOf(window, folder(QStringLiteral("cls2")));
        QVERIFY(one && two);
        VQ_WAIT_VERIFY(one->updateState == 0x200 && two->updateState == 0x200 && window->checkDone,
                       QStringLiteral("%1 %2").arg(one->updateState).arg(two->updateState));
        // Becomes null when the library window is destroyed. The records go with the window, so
        // each use of one and two during the wait checks this pointer first.
        QPointer<ShowDocIndex> live(window);
        // The first close comes with the first step of the first upgrade and
        // is cancelled; the second with the next step and is confirmed.
        int closes = 0;
        QString closedDuring;
        QList<QMetaObject::Connection> hooks;
        auto watch = [&](ShowDocIndexData *record) {
            // The mark is set on the bar itself, so each bar is connected once, and a new bar made
            // for the same title is connected again.
            if (!live || !record->progressBar || record->progressBar->property("watched").toBool())
                return;
            record->progressBar->setProperty("watched", true);
            // The record is captured by value: it is a parameter of the outer lambda and would be
            // gone when the signal arrives, whereas the other variables live as long as the test.
            hooks << connect(record->progressBar, &QProgressBar::valueChanged, this, [&, record](int value) {
                if (!live || live->upgradingTitle != record || value < 1 || closes >= 2)
                    return;
                // Counted before the close, because close() shows its question at once and further
                // progress may arrive while it is open. The limit of two could otherwise be
                // passed.
                ++closes;
                closedDuring = record->filePath();
                dialog->close();
            });
        };
        // The answers are used in the order they are pushed, so this order has to follow the order
        // of the questions.
        answers.push(QMessageBox::Yes);      // update all
        answers.push(QMessageBox::Cancel);   // the first close
        answers.push(QMessageBox::Yes);      // the second close
        window->findChild<QPushButton *>(QStringLiteral("butActAll"))->click();
        VQ_WAIT_VERIFY(
            [&] {
                watch(one);
                watch(two);
                return !teacherUpdateExits.isEmpty();
            }(),
            QStringLiteral("closes %1, states %2 %3, shown %4")
                .arg(closes)
                .arg(live ? one->updateState : -1)
                .arg(live ? two->updateState : -1)
                .arg(shownText(answers)));
        // Exactly one exit with the code 0; a second exit or an error code fails here.
        QVERIFY2(teacherUpdateExits == QList<int>{0}, qPrintable(shownText(answers)));
        QVERIFY2(!live, qPrintable(shownText(answers)));
        QStringList questions;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            if (shown.title == QStringLiteral("Probíhá aktualizace"))
                questions << shown.text;
        // Both closes ask the same question; after the confirmed one comes a notice that the
        // running upgrade is being finished first. It needs no pushed answer.
        QCOMPARE(questions,
                 (QStringList{QStringLiteral("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program "
                                             "Folvex."),
                              QStringLiteral("Probíhá aktualizace titulů. Při jejím ukončení bude ukončen také program "
                                             "Folvex."),
                              QStringLiteral("Program Folvex se ukončí hned jak doběhne rozpracovaná aktualizace "
                                             "titulu. Počkejte prosím...")}));
        // The title being upgraded when the program was asked to end is
        // saved whole; the other was not touched.
        QVERIFY(closedDuring == path || closedDuring == second);
        // Which title comes first is not fixed, so the untouched one is whichever was not being
        // upgraded at the second close. That it has only p1 shows that the queue did not go on
        // after the confirmation.
        const QString untouched = closedDuring == path ? second : path;
        QCOMPARE(pagesOf(closedDuring), QStringLiteral("p1:,p2:Nová"));
        QCOMPARE(updatedOnOf(closedDuring), QStringLiteral("2015-03-03 10:00:00"));
        // The new page and date alone would not show a database cut short in the middle of
        // writing; the integrity check reads the whole file.
        QCOMPARE(vqtest::sqliteCli(closedDuring, QStringLiteral("pragma integrity_check;")).out.trimmed(),
                 QStringLiteral("ok"));
        QCOMPARE(pagesOf(untouched), QStringLiteral("p1:"));
        // The library window has already been destroyed in the shutdown, so the dialog is given up
        // here instead of being deleted a second time when the test returns.
        dialog.release();
    }
};

// Creates the application object and runs the test slots in the order they are declared, so
// closeDuringUpdateAll has to stay the last one; a test placed after it would run in a program
// that has already shut down.
QTEST_MAIN(TestTeacherUpdates)
#include "tst_teacherupdates_xvfb.moc"
