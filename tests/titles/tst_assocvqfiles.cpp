/*
 * Drives the dialog that offers a list of title files above a button, using real SQLite files,
 * icons and windows, and checks its rows, column widths, placement, clicks and which files get
 * opened. A test makes a fresh folder below the documents folder, fills it through makeTitle and
 * makeIcon, and turns paths into the names the dialog takes with docName. The dialog fills its
 * rows after it is shown, so tests that look at loaded texts or labels first wait on the model's
 * infoCount. Made folders are noted in madeFolders, which cleanup empties after a test or data
 * row. The sqlite3 tool, inotify and a window system must be present.
 */
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titles/AssocVQFiles.h"
#include "titles/AssocVQFilesModel.h"
#include "titles/MyLabel.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QUuid>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

using vq::AssocVQFiles;
using vq::MainWindow;

namespace {

// Watches files for being opened (inotify), to see that nothing reads them.
class OpenWatch
{
public:
    // Non-blocking, so that opens() can read until the queue is empty and then return instead of
    // waiting for the next event.
    OpenWatch() : fd(inotify_init1(IN_NONBLOCK)) {}
    ~OpenWatch()
    {
        if (fd >= 0)
            close(fd);
    }
    // The file must exist already, since inotify watches what the path leads to now. False also
    // covers a failed inotify_init1, so a test that verifies the result cannot pass with a dead
    // watch.
    bool watch(const QString &path)
    {
        return fd >= 0 && inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    // Drains the queue and counts the open events in it, so a second call reports just what came
    // after the first. The kernel merges identical successive events that are still unread, so a
    // count above zero is a lower bound, while zero does mean that no open was reported.
    int opens()
    {
        int count = 0;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            // An empty queue gives -1 here, which is the normal way out of the loop.
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_OPEN)
                    ++count;
                // Events vary in size: a header and then len bytes of name. Stepping by the header
                // size alone would land inside a name whenever len is not 0.
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return count;
    }

private:
    int fd;
};

// Makes an SQL string literal by doubling the single quotes inside, so it's becomes 'it''s'.
QString quotedSql(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

class TestAssocVQFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rowsTextsAndClicks();
    void iconsWidenTheIconColumn();
    void tallListScrollsBetweenTopAndButton();
    void refusedNamesOpenNothing_data();
    void refusedNamesOpenNothing();
    void labelLoadsNoPictures();

private:
    QString folder(const QString &name);
    bool makeTitle(const QString &path, const QString &name, const QString &desc);
    void makeIcon(const QString &folderPath, int width, int height);
    QString docName(const QString &path) const;
    QRect area() const;
    // Folders that cleanup removes; a test that makes one without folder() has to add it here
    // itself.
    QStringList madeFolders;
};

// Settles the preferences before the main window is made. The flag is cleared in both places that
// hold it, so an ini-only setting on the test machine cannot put the documents folder elsewhere.
void TestAssocVQFiles::initTestCase()
{
    vq::loadPreferences();
    // toggle() flips the bit, so it may run only when the bit is set; unguarded it would turn a
    // clear flag on.
    if (vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome))
        vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, false);
    QVERIFY(MainWindow::instance());
}

// Qt Test calls this after a test function and after a data row, also when a check in it failed. A
// symbolic link inside a folder is removed as a link, and what it points to is left alone.
void TestAssocVQFiles::cleanup()
{
    for (const QString &made : qAsConst(madeFolders))
        QDir(made).removeRecursively();
    madeFolders.clear();
}

// Makes a folder of its own below the documents folder and notes it for cleanup. Eight characters
// of a UUID follow the name directly, as in rows1a2b3c4d, so leftovers of an aborted run do not
// get in the way.
QString TestAssocVQFiles::folder(const QString &name)
{
    const QString made = vq::titlecontext::documentsDir() + QLatin1Char('/') + name
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QDir().mkpath(made);
    madeFolders << made;
    return made;
}

// Writes a title database with a single documents row by feeding SQL to the sqlite3 tool, and
// creates the parent folder first. The result is false when the tool is absent, too slow or ends
// with an error code.
bool TestAssocVQFiles::makeTitle(const QString &path, const QString &name, const QString &desc)
{
    QDir().mkpath(QFileInfo(path).path());
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {path});
    if (!sqlite.waitForStarted(vqtest::waitMs))
        return false;
    // Both texts go into one arg() call, which fills the places in a single pass; with two chained
    // calls a %2 inside the name would be replaced as well.
    sqlite.write(QStringLiteral("create table documents (id integer primary key, name text, desc text, "
                                "created_by text, created_on text, updated_on text, assoc_vq_file text);\n"
                                "insert into documents values (1, %1, %2, 'eva', '2012-05-31', null, '');\n")
                     .arg(quotedSql(name), quotedSql(desc))
                     .toUtf8());
    // End of input is what makes sqlite3 finish; without it the wait below would run into its
    // timeout.
    sqlite.closeWriteChannel();
    return sqlite.waitForFinished(vqtest::waitMs) && sqlite.exitCode() == 0;
}

// Saves a plain picture as index.png in an existing folder, the name under which the dialog finds
// an entry's icon. A failing QVERIFY leaves just this helper: the test is marked as failed, but
// the caller goes on.
void TestAssocVQFiles::makeIcon(const QString &folderPath, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(folderPath + QStringLiteral("/index.png")));
}

// The name of a file as the dialog expects it, relative to the documents folder:
// rows1a2b3c4d/a/X.vq below that folder becomes documents/rows1a2b3c4d/a/X.vq.
QString TestAssocVQFiles::docName(const QString &path) const
{
    return QStringLiteral("documents/") + QDir(vq::titlecontext::documentsDir()).relativeFilePath(path);
}

QRect TestAssocVQFiles::area() const
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Covers three outcomes in one list: a readable title, a file that does not exist and a file that
// is no database. An entry takes an even row with a gap row after it, so the entries stand in rows
// 0, 2 and 4.
void TestAssocVQFiles::rowsTextsAndClicks()
{
    const QString base = folder(QStringLiteral("rows"));
    const QString first = base + QStringLiteral("/a/Prvni_PS.vq");
    QVERIFY(makeTitle(first, QStringLiteral("Sešit první"), QStringLiteral("popis")));
    const QString broken = base + QStringLiteral("/c/Treti_PL.vq");
    QDir().mkpath(base + QStringLiteral("/c"));
    QFile junk(broken);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // Random bytes make a file that can be opened but not read as a database, which has an error
    // text other than that of a missing file.
    for (int i = 0; i < 4096; ++i)
        junk.putChar(char(QRandomGenerator::global()->bounded(256)));
    junk.close();
    const QStringList names{docName(first), docName(base + QStringLiteral("/b/Druhy_PS.vq")), docName(broken)};

    const QRect screen = area();
    AssocVQFiles dialog(names, screen, QPoint(screen.left() + 10, screen.bottom() - 20));
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    QVERIFY(table);
    QAbstractItemModel *model = table->model();
    // Three entries and three gaps make six rows. The gap after the last entry, row 5, is hidden
    // and holds the current index, so no visible row looks chosen at the start.
    QCOMPARE(model->rowCount(), 6);
    QVERIFY(table->isRowHidden(5));
    QCOMPARE(table->currentIndex().row(), 5);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pracovní sešity"));
    // Looked at before the waits below, during which the loaded information replaces these texts.
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Prvni_PS.vq - informace se načítají..."));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Druhy_PS.vq - informace se načítají..."));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *model2 = static_cast<vq::AssocVQFilesModel *>(model);
    // Failed entries count too: one of the three files is missing and one is broken, yet the count
    // has to reach 3.
    VQ_WAIT_VERIFY(model2->infoCount() == 3, QString::number(model2->infoCount()));

    // A loaded entry is shown by a label laid over its cell, while a failed one has no such widget
    // and its text comes from the model.
    auto *label = qobject_cast<vq::MyLabel *>(table->indexWidget(model->index(0, 1)));
    QVERIFY(label);
    QVERIFY2(label->text().contains(QStringLiteral("Sešit první")), qPrintable(label->text()));
    QVERIFY2(label->text().contains(QStringLiteral("font-weight:")), qPrintable(label->text()));
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("Vydáno 31.05.2012"));
    QCOMPARE(model->index(2, 1).data().toString(), QStringLiteral("Databázi Druhy_PS.vq nelze otevřít!"));
    QCOMPARE(model->index(4, 1).data().toString(), QStringLiteral("Databáze Treti_PL.vq je poškozená!"));
    QVERIFY(!table->indexWidget(model->index(2, 1)));

    // The error texts are drawn in red.
    table->viewport()->repaint();
    const QImage shot = table->viewport()->grab().toImage();
    for (int row : {2, 4}) {
        // Cut to the picture, because pixelColor may not be asked for a point outside it.
        const QRect cell = table->visualRect(model->index(row, 1)).intersected(shot.rect());
        QVERIFY2(!cell.isEmpty(), qPrintable(QStringLiteral("row %1 at %2,%3 %4x%5 outside %6x%7").arg(row)
            .arg(table->visualRect(model->index(row, 1)).y()).arg(table->visualRect(model->index(row, 1)).x())
            .arg(table->visualRect(model->index(row, 1)).width()).arg(table->visualRect(model->index(row, 1)).height())
            .arg(shot.width()).arg(shot.height())));
        int red = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // White fails this test on green and blue, and black fails it on red. More than
                // ten such pixels are asked for, so that a stray one does not pass as text.
                if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                    ++red;
            }
        QVERIFY2(red > 10, qPrintable(QStringLiteral("row %1: %2 red pixels").arg(row).arg(red)));
    }

    // The information column never gets narrower than 20 pixels.
    dialog.resize(120, dialog.height());
    VQ_WAIT_COMPARE(table->columnWidth(1), 20);

    // A gap chooses nothing; a failed entry can still be chosen.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(1, 1)).center());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.selectedIndex(), -1);
    dialog.resize(860, dialog.height());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(2, 1)).center());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Row 2 is the second entry, because the gap in row 1 is not counted: 2 / 2 = 1.
    QCOMPARE(dialog.selectedIndex(), 1);
}

// The icon column starts at width 0 and grows when icons arrive, taking the room from the
// information column. The 300 pixel icon gives 128, not 300, and the 40 pixel one must not shrink
// the column again.
void TestAssocVQFiles::iconsWidenTheIconColumn()
{
    const QString base = folder(QStringLiteral("icons"));
    const QString wide = base + QStringLiteral("/w/Siroky_PS.vq");
    const QString narrow = base + QStringLiteral("/n/Uzky_PS.vq");
    QVERIFY(makeTitle(wide, QStringLiteral("W"), QStringLiteral("w")));
    QVERIFY(makeTitle(narrow, QStringLiteral("N"), QStringLiteral("n")));
    makeIcon(base + QStringLiteral("/w"), 300, 64);
    makeIcon(base + QStringLiteral("/n"), 40, 40);
    const QRect screen = area();
    AssocVQFiles dialog({docName(wide), docName(narrow)}, screen, QPoint(screen.left(), screen.bottom()));
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    dialog.show();
    QCOMPARE(table->columnWidth(0), 0);
    // Has to be read after show(), when the columns are laid out, and before an icon is in. With
    // 700 here, the information column must end at 572.
    const int infoBefore = table->columnWidth(1);
    VQ_WAIT_COMPARE(table->columnWidth(0), 128);
    QCOMPARE(table->columnWidth(1), infoBefore - 128);
    auto *model = static_cast<vq::AssocVQFilesModel *>(table->model());
    // With both entries loaded the widths are compared again, since the narrow icon's entry may be
    // the later one.
    VQ_WAIT_VERIFY(model->infoCount() == 2, QString::number(model->infoCount()));
    QCOMPARE(table->columnWidth(0), 128);
    QCOMPARE(table->columnWidth(1), infoBefore - 128);
}

// Twelve entries do not fit into the 300 pixels between the top of the area and the button, so the
// window fills that space and the table scrolls. The files are not created, as the rows count even
// when their titles cannot be opened.
void TestAssocVQFiles::tallListScrollsBetweenTopAndButton()
{
    const QString base = folder(QStringLiteral("tall"));
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << docName(base + QStringLiteral("/t%1/T%1_PS.vq").arg(i));
    const QRect screen = area();
    const QPoint button(screen.left() + 30, screen.top() + 300);
    AssocVQFiles dialog(names, screen, button);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    VQ_WAIT_COMPARE(dialog.frameGeometry().top(), screen.top());
    // QRect::bottom() is the last row inside the frame, hence the + 1: a frame from 0 with height
    // 300 has bottom 299 and touches a button at 300.
    QCOMPARE(dialog.frameGeometry().bottom() + 1, button.y());
    // It starts at the button but stays inside the area on the right.
    if (dialog.frameGeometry().width() <= screen.width() - button.x())
        QCOMPARE(dialog.frameGeometry().left(), button.x());
    else
        QVERIFY2(dialog.geometry().right() <= screen.right(), qPrintable(QStringLiteral("%1 > %2").arg(dialog.geometry().right()).arg(screen.right())));
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    VQ_WAIT_VERIFY(table->verticalScrollBar()->maximum() > 0, QString::number(table->verticalScrollBar()->maximum()));
    QCOMPARE(table->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);

    // A short list sits right above the button.
    AssocVQFiles shortOne(names.mid(0, 2), screen, button);
    shortOne.show();
    VQ_WAIT_COMPARE(shortOne.frameGeometry().bottom() + 1, button.y());
    // Two entries need less than the space available, so the window must keep its lower edge at
    // the button and not stretch up to the top.
    QVERIFY(shortOne.frameGeometry().top() > screen.top());
}

// The kind picks a branch in the test; "etc" has none of its own and falls to the last else.
void TestAssocVQFiles::refusedNamesOpenNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("up and out") << QStringLiteral("up");
    QTest::newRow("link out") << QStringLiteral("link");
    QTest::newRow("not a title file") << QStringLiteral("suffix");
    QTest::newRow("deep climb") << QStringLiteral("etc");
}

// Names that lead out of the documents folder or lack the right ending must show the text of an
// unopenable file, without the file or its icon being opened. The target is a valid title with an
// icon, so a dialog that followed the name would load it and be noticed.
void TestAssocVQFiles::refusedNamesOpenNothing()
{
    QFETCH(QString, kind);
    const QString inside = folder(QStringLiteral("refused"));
    // A sibling of the documents folder, made by makeTitle below and therefore entered in
    // madeFolders by hand.
    const QString outside = vq::titlecontext::documentsDir() + QStringLiteral("/../out")
                            + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    madeFolders << outside;
    const QString target = outside + QStringLiteral("/Venku_PS.vq");
    QVERIFY(makeTitle(target, QStringLiteral("Venku"), QStringLiteral("x")));
    makeIcon(outside, 40, 40);
    QString name;
    QString shown = QStringLiteral("Venku_PS.vq");
    if (kind == QLatin1String("up")) {
        name = QStringLiteral("documents/../") + QFileInfo(outside).fileName() + QStringLiteral("/Venku_PS.vq");
    } else if (kind == QLatin1String("link")) {
        // This name has no dots in it and looks as if it stayed inside; it leaves the folder only
        // when the link is resolved.
        QVERIFY(QFile::link(outside, inside + QStringLiteral("/ln")));
        name = docName(inside) + QStringLiteral("/ln/Venku_PS.vq");
    } else if (kind == QLatin1String("suffix")) {
        // A real database inside the documents folder, so nothing but its ending can be the reason
        // for refusing it.
        QVERIFY(makeTitle(inside + QStringLiteral("/Sesit_PS.db"), QStringLiteral("Db"), QStringLiteral("x")));
        QVERIFY(QFile::copy(target, inside + QStringLiteral("/Sesit_PS.db.x")));
        name = docName(inside) + QStringLiteral("/Sesit_PS.db");
        shown = QStringLiteral("Sesit_PS.db");
    } else {
        name = QStringLiteral("documents/../../../etc/passwd_PS.vq");
        shown = QStringLiteral("passwd_PS.vq");
    }
    // Set up after the files are ready, because making and copying them opens them too and would
    // be counted.
    OpenWatch watch;
    QVERIFY(watch.watch(target));
    QVERIFY(watch.watch(outside + QStringLiteral("/index.png")));
    if (kind == QLatin1String("suffix"))
        QVERIFY(watch.watch(inside + QStringLiteral("/Sesit_PS.db")));
    const QRect screen = area();
    AssocVQFiles dialog({name}, screen, QPoint(screen.left(), screen.bottom()));
    dialog.show();
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    auto *model = static_cast<vq::AssocVQFilesModel *>(table->model());
    VQ_WAIT_VERIFY(model->infoCount() == 1, QString::number(model->infoCount()));
    // Leaves time for a late icon or label, so that the checks below do not pass merely by being
    // early.
    QTest::qWait(150);
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("Databázi %1 nelze otevřít!").arg(shown));
    QVERIFY(!table->indexWidget(model->index(0, 1)));
    QCOMPARE(table->columnWidth(0), 0);
    // Unlike the missing file in rowsTextsAndClicks, which a click still chooses, a refused entry
    // cannot be chosen.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(model->index(0, 1)).center());
    QCOMPARE(dialog.selectedIndex(), -1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(watch.opens(), 0);
}

// Puts a picture's path into a title's name and description in several ways: img tags, a table
// background and style urls. The label must drop all of them, keep the text around them and leave
// the picture unopened.
void TestAssocVQFiles::labelLoadsNoPictures()
{
    const QString base = folder(QStringLiteral("pictures"));
    const QString picture = base + QStringLiteral("/secret.png");
    makeIcon(base, 8, 8);
    // makeIcon writes a fixed name, so the picture is renamed to be reachable through the markup
    // alone and not as an icon.
    QVERIFY(QFile::rename(base + QStringLiteral("/index.png"), picture));
    const QString title = base + QStringLiteral("/s/Obrazky_PS.vq");
    const QString desc = QStringLiteral("před<img src=\"%1\" width=\"50\" height=\"50\">po"
                                        "<table background=\"%1\"><tr><td style=\"background-image:url(%1)\">"
                                        "buňka</td></tr></table><p style=\"background-image:url(%1)\">odstavec</p>")
                             .arg(picture);
    QVERIFY(makeTitle(title, QStringLiteral("Se <img src=\"%1\"> obrázkem").arg(picture), desc));
    OpenWatch watch;
    QVERIFY(watch.watch(picture));
    const QRect screen = area();
    AssocVQFiles dialog({docName(title)}, screen, QPoint(screen.left(), screen.bottom()));
    dialog.show();
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    auto *model = static_cast<vq::AssocVQFilesModel *>(table->model());
    VQ_WAIT_VERIFY(model->infoCount() == 1, QString::number(model->infoCount()));
    auto *label = qobject_cast<vq::MyLabel *>(table->indexWidget(model->index(0, 1)));
    QVERIFY(label);
    // Painting the label makes it lay out its text, the point at which a picture still named there
    // would be loaded.
    label->grab();
    QVERIFY2(!label->text().contains(QStringLiteral("secret.png")), qPrintable(label->text()));
    QVERIFY(label->text().contains(QStringLiteral("obrázkem")));
    QVERIFY(label->text().contains(QStringLiteral("buňka")));
    QCOMPARE(watch.opens(), 0);
}

// The class with Q_OBJECT stands in a .cpp file, so its moc output has to be included after it or
// the program does not link.
QTEST_MAIN(TestAssocVQFiles)
#include "tst_assocvqfiles.moc"
