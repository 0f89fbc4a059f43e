// The two title-link dialogs over real titles in the documents folder: the
// page list of the target title, the source and option text they hand back,
// the folder button, the preview and the size fields of the property dialog.

#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "mainwindow/MainWindow.h"
#include "props/RefPoint.h"
#include "props/VQItemEdit.h"
#include "props/VQItemProp.h"
#include "titledb/TitleContext.h"
#include "util/LinkText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QUrl>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// Drives the two dialogs without calling show() or exec(): a test builds one, sets or clicks child
// widgets found by object name, and compares what the dialog hands back with the expected values
// of the row. Two demo titles are written once for the whole run, while a fresh title is opened
// before every test row and closed after it. Clicks that lead to a file choice or a message are
// answered by a ModalAnswerer, and opened folders end in a catcher object instead of the desktop.
// Qt Test runs the slots in declared order, and that order matters: folderButton deletes a demo
// title that targetPages reads.
class VQUrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by the name "open" given to setUrlHandler, so renaming it
    // or changing its QUrl parameter breaks the handler without a compile error.
    void open(const QUrl &url) { opened << url; }
};

// QObject has to stay the first base, as moc requires under multiple inheritance. The open title
// and its folder, dir, come from the fixture base.
class TestVQItemDialogs : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void targetPages_data();
    void targetPages();
    void folderButton_data();
    void folderButton();
    void hostileTargetIsOnlyRead();
    void previewAndSize_data();
    void previewAndSize();
    void chosenPreviewSetsSize();
    void chosenFileIsRelative();

private:
    // A demo title at documents/<folder>/<name>/<name>.vq, its pages
    // printed from startPage on, each page with the sync id "pg-<ord>".
    bool makeDemoTitle(const QString &name, bool doublePages, int startPage);

    // Replaces %1 in sources such as "documents/%1/a/a.vq", while folderPath is the same folder
    // for direct file access. Both are set once in initTestCase and stay the same for all tests.
    QString folder;       // below the documents folder
    QString folderPath;   // absolute
};

namespace {

// Runs the dialog's widgets as the user would: the steps are separated by
// ";": "type:TEXT" sets the source field, "pick:TEXT" chooses the page entry
// of that text, "box:0" / "box:1" sets the replace box.
void vqDialogSteps(QDialog *dialog, const QString &steps, const QString &base)
{
    // The checks here return from this helper only: the test is marked as failed, but the caller
    // goes on to its next line.
    auto *src = dialog->findChild<QLineEdit *>(QStringLiteral("src"));
    auto *pages = dialog->findChild<QComboBox *>(QStringLiteral("cbPage"));
    auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("cbOpenReplace"));
    QVERIFY(src && pages && box);
    // Empty parts are skipped, so a row with no steps leaves the dialog as it was built.
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The value is all that follows the first colon, with %1 replaced by the folder:
        // "type:documents/%1/b.vq" becomes a path below the test's folder. A semicolon cannot be
        // part of a value, because it separates the steps.
        const QString value = step.mid(step.indexOf(QLatin1Char(':')) + 1).arg(base);
        if (step.startsWith(QLatin1String("type:"))) {
            src->setText(value);
        } else if (step.startsWith(QLatin1String("pick:"))) {
            // findText compares the whole entry by default, so "1" would not find "12". An empty
            // value finds the empty entry that stands for no page.
            const int index = pages->findText(value);
            QVERIFY2(index >= 0, qPrintable(step));
            pages->setCurrentIndex(index);
        } else if (step.startsWith(QLatin1String("box:"))) {
            box->setChecked(value == QLatin1String("1"));
        } else {
            // A misspelt step fails the row instead of being passed over, which would let the row
            // test less than it says.
            QFAIL(qPrintable(step));
        }
    }
}

// The option entry expected for a page, built from the same "pg-<ord>" text that makeDemoTitle
// stores as the sync id. For ord 3 the text before encoding is "pg-3". The two places must change
// together.
QString vqSyncEntry(int ord)
{
    return QStringLiteral("OpenPageSyncId:")
        + QString::fromUtf8(vq::encodeLinkText(QByteArray("pg-") + QByteArray::number(ord)));
}

} // namespace

// Lets the demo tool write the title, then changes the numbering and the sync ids in its database
// through the sqlite3 command line. Returns false after a warning if either step fails, so the
// caller can stop in QVERIFY.
bool TestVQItemDialogs::makeDemoTitle(const QString &name, bool doublePages, int startPage)
{
    const QString path = folderPath + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".vq");
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    // waitForFinished also returns false when the tool did not start or ran too long. The exit
    // status is tested before the exit code, because the code means nothing after a crash.
    if (!tool.waitForFinished(vqtest::waitMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        qWarning("make-demo-title: %s", tool.readAllStandardError().constData());
        return false;
    }
    // The ids are cast to blobs, so they are stored as bytes and not as text. The page with ord 5
    // gets "pg-5", whatever number is printed on it.
    const vqtest::CliResult numbered = vqtest::sqliteCli(
        path, QStringLiteral("update documents set dbl_pg = %1, start_page = %2; "
                             "update pages set sync_id = cast('pg-' || ord as blob);")
                  .arg(doublePages ? 1 : 0)
                  .arg(startPage));
    if (!numbered.ok)
        qWarning("sqlite3: %s", qPrintable(numbered.err));
    return numbered.ok;
}

void TestVQItemDialogs::initTestCase()
{
    vq::MainWindow::instance();
    // The process id keeps test programs that run at the same time out of each other's folder.
    folder = QStringLiteral("odkazy-%1").arg(QCoreApplication::applicationPid());
    // The path is cleaned because folderButton compares it as text with the path the dialog opens
    // and shows; a doubled slash or a ".." would make equal folders differ.
    folderPath = QDir::cleanPath(vq::titlecontext::documentsDir() + QLatin1Char('/') + folder);
    QVERIFY(QDir().mkpath(folderPath));
    // Single pages printed 10 to 16 (ord 1 to 7); double pages "2, 3" to
    // "14, 15".
    QVERIFY(makeDemoTitle(QStringLiteral("a"), false, 10));
    QVERIFY(makeDemoTitle(QStringLiteral("d"), true, 2));
}

void TestVQItemDialogs::cleanupTestCase()
{
    // Takes the demo titles away along with what single tests leave behind, such as the zly
    // folder, from which hostileTargetIsOnlyRead deletes just the pipe.
    QDir(folderPath).removeRecursively();
}

void TestVQItemDialogs::init()
{
    // Runs before each data row, not just once per test function, so no row sees pictures or
    // changes of the row before.
    QVERIFY(openNewTitle(QStringLiteral("Odkazy"), 1000, 800));
}

void TestVQItemDialogs::cleanup()
{
    closeTitle();
}

// ---- the target's pages, source and options

void TestVQItemDialogs::targetPages_data()
{
    // The column order is the order in which each row streams its values. The first column is
    // filled by the row lambda, so the rows start with the source.
    QTest::addColumn<bool>("propDialog");
    QTest::addColumn<QString>("source");    // %1: the test's folder below "documents/"
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("field");     // the source field before the steps
    QTest::addColumn<QString>("current");   // the chosen entry before accepting
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("resultSource");
    QTest::addColumn<QString>("resultOptions");

    const QString a = QStringLiteral("documents/%1/a/a.vq");
    const QString d = QStringLiteral("documents/%1/d/d.vq");
    // Both dialogs must treat a link target alike, so every row is added once for each. The prefix
    // keeps the row names apart in the test report.
    for (const bool prop : {false, true}) {
        const QString kind = prop ? QStringLiteral("property dialog: ") : QStringLiteral("new link: ");
        auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(kind + QLatin1String(name))) << prop; };
        // ord 3 is printed 12.
        row("the page of the number") << QString(a + "#12") << "" << "" << a << "12" << true << QString(a + "#12") << vqSyncEntry(3);
        // The number 12 belongs to ord 3, but the id names ord 5, printed 14. So 14 is chosen, the
        // source comes back with #14, and the unrelated entry "x:1" is kept.
        row("the sync id wins over the number") << QString(a + "#12") << QString("x:1|" + vqSyncEntry(5)) << "" << a << "14" << true
                                                << QString(a + "#14") << QString("x:1|" + vqSyncEntry(5));
        // The stored id matches no page, so the number decides: page 12 is chosen and the id is
        // replaced by that of ord 3.
        row("a sync id of no page leaves the number") << QString(a + "#12") << QStringLiteral("OpenPageSyncId:cGctOTk")
                                                      << "" << a << "12" << true << QString(a + "#12") << vqSyncEntry(3);
        // Choosing the empty entry takes the page out of both results: the number leaves the
        // source and the sync id leaves the options.
        row("no page chosen") << QString(a + "#12") << vqSyncEntry(3) << "pick:" << a << "12" << true << a << "";
        // Page 16 is ord 7, as the numbering starts at 10 with ord 1. Source and options change
        // together.
        row("another page chosen") << QString(a + "#12") << "" << "pick:16" << a << "12" << true << QString(a + "#16")
                                   << vqSyncEntry(7);
        // Going through another title forgets the page, even though the first title is typed
        // again: no #12 and no sync id come back.
        row("another title and back") << QString(a + "#12") << vqSyncEntry(3) << QString("type:" + d + ";type:" + a) << a << "12"
                                      << true << a << "";
        // Unlike the row above, the text in between ends in "a.v" and names no other title. A
        // correction while typing must not lose page 12.
        row("last letter deleted and typed again") << QString(a + "#12") << "" << QString("type:" + a.left(a.size() - 1) + ";type:" + a)
                                                   << a << "12" << true << QString(a + "#12") << vqSyncEntry(3);
        // Only digits after "#" count as a page, so "#abc" stays part of the file name in the
        // field and in the result.
        row("a suffix that is no number") << "documents/a.vq#abc" << "" << "" << "documents/a.vq#abc" << ""
                                          << false << "documents/a.vq#abc" << "";
        // Without a source there is no page list to check the sync id against, so it is kept. Just
        // the replace entry goes when the box is cleared.
        row("no source") << "" << "OpenPageSyncId:Q1|OpenReplace:1" << "box:0" << "" << "" << false << ""
                         << "OpenPageSyncId:Q1";
        // With double pages from 2 on, ord n carries the numbers 2n and 2n+1: "4, 5" is ord 2. The
        // source takes the first number of the pair.
        row("double pages") << d << "" << "pick:4, 5" << d << "" << true << QString(d + "#4") << vqSyncEntry(2);
        // 13 is the second number of the pair "12, 13", which is ord 6. The pair is found by
        // either number, but the source comes back with its first, #12.
        row("double pages by number") << QString(d + "#13") << "" << "" << d << "12, 13" << true << QString(d + "#12")
                                      << vqSyncEntry(6);
        // The largest number names no sheet of a title printed from 2 on.
        row("a number beyond every page") << QString(d + "#2147483647") << "" << "" << d << "" << true << d << "";
        row("replace switched off") << "" << "x:1|OpenReplace:1" << "box:0" << "" << "" << false << "" << "x:1";
        row("replace switched on") << "" << "x:1" << "box:1" << "" << "" << false << "" << "x:1|OpenReplace:1";
        // A title that cannot be read keeps its stored page and sync id.
        row("no such title") << "documents/%1/b.vq#7" << "OpenPageSyncId:Q1" << "" << "documents/%1/b.vq" << "7"
                             << false << "documents/%1/b.vq#7" << "OpenPageSyncId:Q1";
        // The field still starts with page 12 of the first title. Typing a title that does not
        // exist drops the page instead of carrying #12 over to it.
        row("another source drops the page") << QString(a + "#12") << vqSyncEntry(3) << "type:documents/%1/b.vq" << a << "12"
                                             << true << "documents/%1/b.vq" << "";
    }
}

void TestVQItemDialogs::targetPages()
{
    QFETCH(bool, propDialog);
    QFETCH(QString, source);
    QFETCH(QString, options);
    QFETCH(QString, steps);
    QFETCH(QString, field);
    QFETCH(QString, current);
    QFETCH(bool, enabled);
    QFETCH(QString, resultSource);
    QFETCH(QString, resultOptions);

    // Held as QDialog so that the checks and steps below serve both dialogs; the flag propDialog
    // remembers which type was made.
    std::unique_ptr<QDialog> dialog;
    if (propDialog)
        dialog.reset(new vq::VQItemProp(5, source.arg(folder), options));
    else
        dialog.reset(new vq::VQItemEdit(source.arg(folder), options));
    auto *src = dialog->findChild<QLineEdit *>(QStringLiteral("src"));
    auto *pages = dialog->findChild<QComboBox *>(QStringLiteral("cbPage"));
    auto *folderButton = dialog->findChild<QPushButton *>(QStringLiteral("butFolder"));
    QVERIFY(src && pages && folderButton);
    // The field shows the source without its page number, which appears in the page list instead.
    QCOMPARE(src->text(), field.arg(folder));
    QCOMPARE(pages->currentText(), current);
    QCOMPARE(pages->isEnabled(), enabled);
    if (enabled) {
        // The no-page entry first, then every main page of the target.
        QCOMPARE(pages->count(), 10);
        QCOMPARE(pages->itemText(0), QString());
    }
    // A source gives its folder to the button; none hides it.
    QCOMPARE(folderButton->isHidden(), source.isEmpty());
    vqDialogSteps(dialog.get(), steps, folder);

    // The dashes are no valid result, so a getSource that leaves a string unwritten cannot pass
    // for one that returns an empty one.
    QString gotSource = QStringLiteral("-");
    QString gotOptions = QStringLiteral("-");
    // getSource is no member of QDialog, so the pointer is cast back to the type chosen by the
    // same flag above.
    if (propDialog)
        static_cast<vq::VQItemProp *>(dialog.get())->getSource(gotSource, gotOptions);
    else
        static_cast<vq::VQItemEdit *>(dialog.get())->getSource(gotSource, gotOptions);
    QCOMPARE(gotSource, resultSource.arg(folder));
    QCOMPARE(gotOptions, resultOptions);
}

// ---- the folder button

void TestVQItemDialogs::folderButton_data()
{
    QTest::addColumn<QString>("sub");       // below the test's folder
    QTest::addColumn<bool>("exists");

    QTest::newRow("an existing folder") << "a" << true;
    // "#" and "?" would start the fragment and the query of a URL, and "%20" would turn into a
    // space, if the path were put into a URL as plain text.
    QTest::newRow("a name with #, ? and %") << "x#1?%20y" << true;
    QTest::newRow("a missing folder") << "chybi" << false;
}

void TestVQItemDialogs::folderButton()
{
    QFETCH(QString, sub);
    QFETCH(bool, exists);

    const QString target = folderPath + QLatin1Char('/') + sub;
    if (exists)
        QVERIFY(QDir().mkpath(target));
    VQUrlCatcher catcher;
    // Takes over all "file" URLs of the program while it is set, so the click opens no file
    // manager and the URL can be examined.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    vqtest::ModalAnswerer answers;
    // The two-argument arg() replaces both markers in one pass, so the "%20" inside sub is not
    // taken for a further marker.
    vq::VQItemProp dialog(5, QStringLiteral("documents/%1/%2/t.vq").arg(folder, sub), QString());
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("butFolder"));
    // isHidden() tells whether the button itself was hidden. isVisible() would be false here in
    // any case, as the dialog is not shown.
    QVERIFY(button && !button->isHidden());
    QCOMPARE(button->toolTip(), QStringLiteral("Zobrazit složku\n") + QDir::toNativeSeparators(target));
    button->click();
    // Removed before the checks below, since a failed check leaves the function and the catcher is
    // destroyed with it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    if (exists) {
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first().toLocalFile(), target);
        QVERIFY(answers.shown().isEmpty());
    } else {
        QVERIFY(catcher.opened.isEmpty());
        QCOMPARE(answers.last().title, QStringLiteral("Složka neexistuje"));
        QCOMPARE(answers.last().text, QStringLiteral("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(target)));
    }
    // For the row "a" this deletes the demo title from initTestCase as well. Tests that read that
    // title have to be declared before this one, as targetPages is; chosenFileIsRelative uses just
    // its path.
    QDir(target).removeRecursively();
}

// ---- a target from elsewhere

// The schema of a target is someone else's: its triggers and views run
// nothing and the file stays as it was. Neither may a pipe named like a
// title hold the dialog.
void TestVQItemDialogs::hostileTargetIsOnlyRead()
{
    const QString path = folderPath + QStringLiteral("/zly/zly.vq");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The two page rows are inserted before the triggers exist, so spoiled starts empty and any
    // row in it later comes from the dialog's access. pages is a view here, so reading the target
    // must work without a real table of that name.
    const vqtest::CliResult made = vqtest::sqliteCli(
        path, QStringLiteral(
                  "create table documents(id integer primary key, dbl_pg integer, start_page integer);"
                  "insert into documents values(1, 0, 1);"
                  "create table page_rows(id integer primary key, ord integer, master_id integer, hidden integer,"
                  " sub text, created_by text, sync_id blob);"
                  "insert into page_rows values(1, 1, 0, 0, null, null, cast('s1' as blob)),"
                  " (2, 2, 0, 0, null, null, cast('s2' as blob));"
                  "create table spoiled(x integer);"
                  "create view pages as select * from page_rows;"
                  "create trigger spoil instead of update on pages begin insert into spoiled values(1); end;"
                  "create trigger spoil2 after insert on page_rows begin insert into spoiled values(2); end;"
                  "create trigger spoil3 before update on documents begin delete from page_rows; end;"));
    QVERIFY2(made.ok, qPrintable(made.err));
    // Contents and time are both kept, because a write that puts the same bytes back would show in
    // the time alone.
    const QByteArray before = vqtest::readFileAt(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    QVERIFY(!before.isEmpty());

    vq::VQItemEdit dialog(QStringLiteral("documents/%1/zly/zly.vq#2").arg(folder), QString());
    auto *pages = dialog.findChild<QComboBox *>(QStringLiteral("cbPage"));
    QVERIFY(pages);
    // The empty entry and the two pages. With start_page 1, the page with ord 2 is printed "2" and
    // has the id "s2".
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->currentText(), QStringLiteral("2"));
    QString source, options;
    dialog.getSource(source, options);
    QCOMPARE(source, QStringLiteral("documents/%1/zly/zly.vq#2").arg(folder));
    QCOMPARE(options, QStringLiteral("OpenPageSyncId:") + QString::fromUtf8(vq::encodeLinkText("s2")));
    QCOMPARE(vqtest::readFileAt(path), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    // SQLite creates this file beside the database when it starts to write, so one left behind
    // would be a trace of a write.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    const vqtest::CliResult spoiled = vqtest::sqliteCli(path, QStringLiteral("select count(*) from spoiled;"));
    QCOMPARE(spoiled.out.trimmed(), QStringLiteral("0"));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("initVarnelFileCache")));

    // A pipe called "*.vq" is no title: listing it would wait for a writer.
    const QString pipe = folderPath + QStringLiteral("/zly/roura.vq");
    // Opening a pipe for reading blocks until some process opens it for writing, and here none
    // does.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    vq::VQItemEdit piped(QStringLiteral("documents/%1/zly/roura.vq#3").arg(folder), QString());
    // Finds a wait that ends by itself after a while; an open that blocks for good would not get
    // this far.
    QVERIFY(clock.elapsed() < vqtest::waitMs);
    auto *pipePages = piped.findChild<QComboBox *>(QStringLiteral("cbPage"));
    QVERIFY(!pipePages->isEnabled());
    // The pipe is treated like a title that cannot be read: the list is disabled, but the stored
    // page 3 stays.
    QCOMPARE(pipePages->currentText(), QStringLiteral("3"));
    QFile::remove(pipe);
}

// ---- preview picture and size fields

void TestVQItemDialogs::previewAndSize_data()
{
    QTest::addColumn<QString>("prevImg");   // the row's preview picture
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("refPoint");
    QTest::addColumn<bool>("proportions");
    QTest::addColumn<int>("width");          // typed into the width field
    QTest::addColumn<QList<int>>("result");  // left, top, width, height
    QTest::addColumn<QString>("typed");      // typed into the preview field; null: untouched
    QTest::addColumn<int>("prevResult");
    QTest::addColumn<QString>("relative");

    // Start: left 100, top 100, width 300, height 150.
    QTest::newRow("no preview keeps 1:1") << QString() << QString() << 0 << true << 200
                                          << QList<int>{100, 100, 200, 200} << QString() << 0 << "-";
    // Point 5 is the right column of the middle row. The right edge lies at 100 + 300 = 400, so
    // with width 200 the left moves to 200.
    QTest::newRow("point 5 keeps the right edge") << QString() << QString() << 5 << false << 200
                                                  << QList<int>{200, 100, 200, 150} << QString() << 0 << "-";
    // The centre lies at 100 + 300 / 2 = 250, so with width 200 the left becomes 250 - 100 = 150.
    QTest::newRow("point 4 keeps the centre") << QString() << QString() << 4 << false << 200
                                              << QList<int>{150, 100, 200, 150} << QString() << 0 << "-";
    QTest::newRow("point 0 stays") << QString() << QString() << 0 << false << 200
                                   << QList<int>{100, 100, 200, 150} << QString() << 0 << "-";
    // The picture is 40 x 20, so width 200 gives height 100. The bottom right corner stays at 400,
    // 250, which puts the left at 200 and the top at 150.
    QTest::newRow("point 8 with proportions") << "images/p.png" << "p.png" << 8 << true << 200
                                              << QList<int>{200, 150, 200, 100} << QString() << 0 << "-";
    // The field leaves out the "images/" part, and a typed name is looked up there: "q.png" comes
    // back as "images/q.png". The result -1 stands for a new picture.
    QTest::newRow("a picture of the title typed") << "images/p.png" << "p.png" << 0 << false << 300
                                                  << QList<int>{100, 100, 300, 150} << "q.png" << -1
                                                  << "images/q.png";
    // An empty literal gives an empty but not null QString, so the test does clear the field. The
    // result 1 means that the preview is gone.
    QTest::newRow("a preview cleared") << "images/p.png" << "p.png" << 0 << false << 300
                                       << QList<int>{100, 100, 300, 150} << "" << 1 << "";
    // Outside the title folder: missing, nothing read, nothing given back.
    QTest::newRow("a row's preview outside the title") << "../outside.png" << QString() << 0 << true << 200
                                                       << QList<int>{100, 100, 200, 200} << QString() << 0 << "-";
    // Typed names start in images, so two steps up lead to the same outside.png that the row above
    // reaches with one step from the title folder. It counts as cleared, not as a new picture.
    QTest::newRow("a typed preview outside the title") << QString() << QString() << 0 << false << 300
                                                       << QList<int>{100, 100, 300, 150} << "../../outside.png"
                                                       << 1 << "";
    // A resource path is shown in full and counts as unchanged, though it is no file of the title.
    QTest::newRow("a resource") << ":/general/resources/images/jump_vq.png"
                                << ":/general/resources/images/jump_vq.png" << 0 << false << 300
                                << QList<int>{100, 100, 300, 150} << QString() << 0 << "-";
}

void TestVQItemDialogs::previewAndSize()
{
    QFETCH(QString, prevImg);
    QFETCH(QString, shown);
    QFETCH(int, refPoint);
    QFETCH(bool, proportions);
    QFETCH(int, width);
    QFETCH(QList<int>, result);
    QFETCH(QString, typed);
    QFETCH(int, prevResult);
    QFETCH(QString, relative);

    dir->writePicture(QStringLiteral("images/p.png"), 40, 20);
    dir->writePicture(QStringLiteral("images/q.png"), 10, 10);
    // Written beside the title's folder and 64 x 48 in size. If the dialog did read it, width 200
    // would give height 150 instead of the expected 200.
    QVERIFY(!vqtest::writePictureAt(QFileInfo(dir->path()).absolutePath() + QStringLiteral("/outside.png"), 64, 48)
                 .isEmpty());
    vq::VQItemProp dialog(5, QString(), QString());
    dialog.setLeft(100);
    dialog.setTop(100);
    dialog.setItemWidth(300);
    dialog.setItemHeight(150);
    dialog.setPrevImg(false, prevImg, QString());
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("prevImg"));
    auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("cbResizeProp"));
    auto *chooser = dialog.findChild<vq::RefPoint *>();
    QVERIFY(field && box && chooser);
    QVERIFY(!field->isHidden() && !box->isHidden());
    QCOMPARE(field->text(), shown);
    // Checked before the box, the point and the width are touched, so a wrong value after them is
    // their doing.
    QCOMPARE(QList<int>({dialog.left(), dialog.top(), dialog.itemWidth(), dialog.itemHeight()}),
             (QList<int>{100, 100, 300, 150}));
    // The box and the point are set before the width, because the change of width is what moves
    // and resizes the item by them.
    box->setChecked(proportions);
    // The points form a 3 x 3 grid, numbered row by row at a distance of 20 pixels. Point 5 is
    // column 2 of row 1, so the click goes to (45, 25).
    QTest::mouseClick(chooser, Qt::LeftButton, Qt::NoModifier,
                      QPoint(5 + 20 * (refPoint % 3), 5 + 20 * (refPoint / 3)));
    QCOMPARE(dialog.refPoint(), refPoint);
    dialog.findChild<QSpinBox *>(QStringLiteral("width"))->setValue(width);
    QCOMPARE(QList<int>({dialog.left(), dialog.top(), dialog.itemWidth(), dialog.itemHeight()}), result);

    // Null means that the field is left alone. isEmpty() would also skip the row that clears the
    // preview.
    if (!typed.isNull())
        field->setText(typed);
    QString gotRelative = QStringLiteral("-");
    QString full = QStringLiteral("-");
    // With the result 0 the output strings are not written, so relative keeps its dash; a cleared
    // preview makes it empty.
    QCOMPARE(dialog.prevImg(gotRelative, full), prevResult);
    QCOMPARE(gotRelative, relative);
    if (prevResult == -1)
        QCOMPARE(full, dir->filePath(relative));
    else if (prevResult == 1)
        QVERIFY(full.isEmpty());
    QFile::remove(QFileInfo(dir->path()).absolutePath() + QStringLiteral("/outside.png"));
}

void TestVQItemDialogs::chosenPreviewSetsSize()
{
    // The folder stands beside the title's folder, so the chosen picture does not belong to the
    // title yet.
    const QString picture = vqtest::writePictureAt(dir->path() + QStringLiteral("-prev/n.png"), 800, 600);
    QVERIFY(!picture.isEmpty());
    vq::VQItemProp dialog(5, QString(), QString());
    dialog.setLeft(10);
    dialog.setTop(10);
    dialog.setItemWidth(32);
    dialog.setItemHeight(32);
    dialog.setPrevImg(false, QString(), QString());
    vqtest::ModalAnswerer answers;
    // The answer is queued before the click, because click() returns only after the file choice
    // has been dealt with.
    answers.pushValue(picture);
    dialog.findChild<QPushButton *>(QStringLiteral("selPrevImg"))->click();
    // A chosen picture sets half its size: 800 x 600 gives 400 x 300 in place of 32 x 32.
    QCOMPARE(dialog.itemWidth(), 400);
    QCOMPARE(dialog.itemHeight(), 300);
    // The chosen picture's proportions: a narrower width keeps them.
    dialog.findChild<QSpinBox *>(QStringLiteral("width"))->setValue(200);
    // Proportions of 4 to 3 make this 200 * 600 / 800 = 150.
    QCOMPARE(dialog.itemHeight(), 150);
    QString relative, full;
    QCOMPARE(dialog.prevImg(relative, full), -1);
    // A picture from outside is handed back as a file below the title's own images, and the next
    // check makes sure that it exists there.
    QVERIFY2(relative.startsWith(QLatin1String("images/user_images/")), qPrintable(relative));
    QVERIFY(QFileInfo(full).isFile());
    QDir(dir->path() + QStringLiteral("-prev")).removeRecursively();
}

// A title chosen in the file dialog outside the home documents folder is
// written relative to the program's parent folder; no choice changes
// nothing.
void TestVQItemDialogs::chosenFileIsRelative()
{
    vq::VQItemEdit dialog(QString(), QStringLiteral("OpenReplace:1"));
    auto *src = dialog.findChild<QLineEdit *>(QStringLiteral("src"));
    QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbOpenReplace"))->isChecked());
    vqtest::ModalAnswerer answers;
    // An empty path is what a cancelled file choice gives, and the source field must stay as it
    // was.
    answers.pushValue(QString());
    dialog.findChild<QPushButton *>(QStringLiteral("selSrc"))->click();
    QCOMPARE(src->text(), QString());
    answers.pushValue(QString(folderPath + QStringLiteral("/a/a.vq")));
    dialog.findChild<QPushButton *>(QStringLiteral("selSrc"))->click();
    QCOMPARE(answers.last().title, QStringLiteral("Zvol soubor"));
    // QDir("../") is the parent of the working directory. With /p/app as the working directory, a
    // file /p/docs/a/a.vq is written as "docs/a/a.vq".
    QCOMPARE(src->text(), QDir::toNativeSeparators(
                              QDir(QStringLiteral("../")).relativeFilePath(folderPath + QStringLiteral("/a/a.vq"))));
}

// Creates the application object that widgets need before any test runs. The moc file has to be
// included below because the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TestVQItemDialogs)
#include "tst_vqitemdialogs.moc"
