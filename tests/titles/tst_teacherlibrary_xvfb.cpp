// The teacher library "Moje tituly" in its dialog "Folvex - Dokumenty", over
// a documents folder the test lays out: which files of a folder make a
// title, a workbook or an icon, the workbooks linked to their titles, the
// window's texts read off the screen, the descriptive rows read at the show
// and the icons one per tick, search and sort, the touch sizes, the row
// buttons, the uninstall guards, titles handed in later, and the way out.
#include "FakeWsService.h"
#include "TeacherLibraryFixture.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "PermissionsHeld.h"
#include "TempTitleDir.h"
#include "TessdataStage.h"
#include "WaitUntil.h"
#include "WindowStateKeeper.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/TitleAnswerCache.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/FramedIcon.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/ShowTabIndex.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "titles/TitleFileList.h"
#include "mainwindow/OcrText.h"
#include "ui_ShowDocIndex.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>

using vq::MainWindow;
using vq::ShowDocIndex;
using vq::ShowDocIndexData;
using vq::ShowTabIndex;

namespace {

// Status and FAQ labels carry markup, so their text is turned into plain text before it is
// compared. A null label gives an empty string and not a crash, which lets a compare fail with a
// readable difference.
QString teacherLibraryPlain(const QLabel *label)
{
    return label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : QString();
}

// The record of a folder among the workbooks.
ShowDocIndexData *workbookOf(ShowDocIndex *window, const QString &folder)
{
    // The first match in list order wins. For a folder with several workbooks this is just one of
    // them, so cases with more than one walk workbookList themselves. Null means that the folder
    // has no workbook record.
    for (ShowDocIndexData *record : window->workbookList)
        if (record->folder == folder)
            return record;
    return nullptr;
}

// The view puts a CenterWidget into the cell and the button sits inside it, so two casts are
// needed. Null comes back for a cell without a widget as well as for one that holds something
// other than a button. The row is a row of the model, not a position among the records.
QPushButton *cellButton(ShowDocIndex *window, int row, int column)
{
    auto *cell = qobject_cast<vq::CenterWidget *>(window->view->indexWidget(window->model->index(row, column)));
    return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
}

// Gives the caption of a record's button, empty when the cell has none. A record that is not in
// the table gives "<no row>" instead, so that a missing row cannot pass for a missing button.
QString cellButtonText(ShowDocIndex *window, const vq::CommonDocIndexData *record, int column)
{
    if (record->rows.isEmpty())
        return QStringLiteral("<no row>");
    // The model keeps two rows for one step in the record list, the record's own being the even
    // one. A record at position 1 is thus asked for at model row 2.
    QPushButton *button = cellButton(window, 2 * record->rows.first(), column);
    return button ? button->text() : QString();
}

// Counts the icons already loaded among the titles found by the scan, which are group 0. Titles
// handed in later or taken from the catalogue live in groups of their own and do not count here.
int iconCount(ShowDocIndex *window)
{
    int n = 0;
    for (vq::CommonDocIndexData *record : *window->threadData->groups.at(0))
        n += record->icon.isNull() ? 0 : 1;
    return n;
}

// Records the addresses the program hands to the desktop.
class TeacherLibraryUrls : public QObject
{
    Q_OBJECT
public:
    // Addresses in the order they arrive, so that a case can compare the first click's address
    // with the second's.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the handler by the name of its slot, given as the string "open".
    // Renaming this method breaks the lookup at run time, not at compile time.
    void open(const QUrl &url) { opened << url; }
};

// Watches files for reads of their contents.
class ReadWatch
{
public:
    // Non-blocking, because readFiles() drains the queue until read() has nothing more to give. On
    // a blocking descriptor that last read would hang the test.
    ReadWatch() : fd(inotify_init1(IN_NONBLOCK)) {}
    ~ReadWatch()
    {
        if (fd >= 0)
            close(fd);
    }
    // Starts watching one file. Call it after the file has been written, so that laying it out
    // leaves no event behind. False means that the watch was refused, also when the descriptor
    // could not be opened at all.
    bool watch(const QString &path)
    {
        // IN_ACCESS reports reads of the contents. Listing the folder or asking for a file's size
        // and permissions raises no event, which is what lets a case tell scanning from reading.
        const int wd = inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_ACCESS);
        if (wd < 0)
            return false;
        names.insert(wd, path);
        return true;
    }
    // The files read since the last call.
    QSet<QString> readFiles()
    {
        QSet<QString> result;
        // The buffer is read through an inotify_event pointer, so it needs that structure's
        // alignment. A plain char array does not promise it.
        char buffer[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            // Ends the loop on an empty queue (-1 from the non-blocking read) and on any other
            // failure. The events collected up to then are still returned.
            if (n <= 0)
                break;
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // Several reads of one file raise several events. The set folds them into one
                // entry, so the result says which files were read and not how often.
                result.insert(names.value(event->wd));
                // Events vary in length: the header is followed by len bytes of name. Stepping by
                // the header alone would land inside a name whenever len is not zero.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return result;
    }

private:
    int fd;
    // Watch descriptor to path, filled by watch(), because an event names its file by the
    // descriptor alone.
    QHash<int, QString> names;
};

} // namespace

// A case lays out its folders first, then calls makeDialog(), which scans them, and then shows the
// dialog, which reads the titles. Files made after makeDialog() are not in the scan and must be
// handed in with addFoundTitle(). The ModalAnswerer is declared before the dialog, so it is
// destroyed after it and still stands while the dialog closes.
class TestTeacherLibrary : public QObject, private vqtest::TeacherLibraryFixture
{
    Q_OBJECT

    // A fresh folder holding a textbook "Algebra" of 5 March 2015 and, beside
    // it, its workbooks (the stem followed by each ending) of 2 March 2015,
    // named as its associated files, which the folder lists after the
    // textbook or before it. File systems list a folder in the order its
    // files were made, in the opposite order, or by a hash of their names:
    // both orders of making are tried, then other stems. False, with the
    // listings seen, when nothing gives the order.
    bool putTextbookBesideWorkbooks(const QString &name, const QStringList &endings, bool workbooksLast,
                                    QString *stem, QString *seen)
    {
        const QString path = makeFolder(name);
        // At most 64 stems with two orders of making each, so 128 layouts are tried. Another stem
        // matters where the listing follows a hash of the names, since there the order of making
        // changes nothing.
        for (int attempt = 0; attempt < 64; ++attempt) {
            *stem = attempt == 0 ? QStringLiteral("algebra") : QStringLiteral("algebra%1").arg(attempt);
            QStringList assoc;
            QStringList workbooks;
            for (const QString &ending : endings) {
                workbooks << *stem + ending;
                // The associated files are paths from the documents folder, joined by colons. For
                // a folder x and the endings _ps.vq and _PL.vq the textbook stores
                // "documents/x/algebra_ps.vq:documents/x/algebra_PL.vq".
                assoc << QStringLiteral("documents/") + name + QLatin1Char('/') + workbooks.last();
            }
            const QString textbook = *stem + QStringLiteral(".vq");
            // The order that suits a file system listing files as they were made comes first, the
            // opposite one second. With workbooksLast true the textbook is made first in round one
            // and last in round two.
            for (const bool textbookMadeFirst : {workbooksLast, !workbooksLast}) {
                // The folder is made anew for each try. Files left from the try before would spoil
                // both the count and the order of the listing.
                QDir(path).removeRecursively();
                QDir().mkpath(path);
                auto putTextbook = [&] {
                    // The textbook is dated three days after its workbooks. A server version dated
                    // between the two is then an update for the workbooks and none for the
                    // textbook.
                    return putTitle(path + "/" + textbook, QStringLiteral("Algebra"), assoc.join(QLatin1Char(':')),
                                    QStringLiteral("2015-03-05 10:00:00"));
                };
                if (textbookMadeFirst && !putTextbook())
                    return false;
                for (const QString &workbook : qAsConst(workbooks)) {
                    if (!putTitle(path + "/" + workbook, QStringLiteral("Pracovní sešit"), QString(),
                                  QStringLiteral("2015-03-02 10:00:00")))
                        return false;
                }
                if (!textbookMadeFirst && !putTextbook())
                    return false;
                // Unsorted gives the file system's own order, the one this method is after. The
                // name filter ignores case, so "_PS.VQ" is listed as well.
                const QStringList listed =
                    QDir(path).entryList({QStringLiteral("*.vq")}, QDir::Files, QDir::Unsorted);
                *seen += listed.join(QLatin1Char(',')) + QLatin1Char(' ');
                // The textbook must stand at the very edge of the list: index 0 when the workbooks
                // come after it, the last index when they come before. With two workbooks index 1
                // is the middle, which fits neither wish, and the search goes on.
                if (listed.size() == endings.size() + 1
                    && listed.indexOf(textbook) == (workbooksLast ? 0 : listed.size() - 1))
                    return true;
            }
        }
        return false;
    }

    // The format is passed explicitly, so the contents are PNG by default whatever the file's
    // ending says.
    static bool putPicture(const QString &path, const QSize &size, QColor colour, const char *format = "PNG")
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(path, format);
    }

    // A download of the folder's title whose database request the server
    // holds, so that it keeps running.
    vq::TitleCatalogTitleDownload *heldDownload(const QString &name)
    {
        // The reply is set before the download is made, so that its request already finds the held
        // answer. The body's 5000 bytes match the size given in the TitleFileList below.
        vqtest::LoopbackHttpServer::Reply held;
        held.body = QByteArray(5000, 'x');
        held.holdAfter = 0;
        const QByteArray relative = name.toUtf8() + '/' + name.toUtf8() + "_new.vq";
        documents->setReply("/documents/" + relative, held);
        QString message;
        // For a folder x the server file is x/x_new.vq and the temporary one x/x_new.vq.tmp under
        // the documents folder. The "_new" keeps the download apart from the x.vq that the cases
        // put there.
        QFile *temp = vq::openTitleTempFile(message, docs + QString::fromUtf8(relative) + QStringLiteral(".tmp"), false,
                                            nullptr);
        if (!temp)
            qWarning("no temporary file: %s", qPrintable(message));
        return new vq::TitleCatalogTitleDownload(name.toLower(), temp, vq::TitleFileList(relative, 5000), false, false,
                                                 false, true);
    }

    // Reads the widget's picture at three scales and joins the results, since small text may be
    // misread at one scale and come out at another. A caller looks for words that must appear
    // somewhere in the whole, so repeated text does no harm. A scale at which the recognition
    // fails adds nothing.
    QString screenText(QWidget *widget)
    {
        QString all;
        const QImage shot = widget->grab().toImage();
        for (int scale : {2, 3, 4}) {
            QString text;
            if (vq::ocrText(&text, shot.scaled(shot.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation), "ces",
                            nullptr, false))
                all += text + QLatin1Char('\n');
        }
        return all;
    }

private slots:
    // Runs once before all cases, and when a check here fails Qt Test runs none of them. The Czech
    // recognition data staged here is what screenText() needs.
    void initTestCase()
    {
        QVERIFY(startLibrary(QStringLiteral("tl")));
        QString problem;
        QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                       {QStringLiteral("ces")}, &problem),
                 qPrintable(problem));
        // Files made unreadable stay unreadable for this test run as root.
        QVERIFY2(vqtest::holdToFilePermissions(&problem), qPrintable(problem));
    }

    // Runs after each data row too, and after a row that failed, so that one layout is not scanned
    // by the next. Cases that make a folder without makeFolder() add its path to the made list by
    // hand.
    void cleanup() { removeMadeFolders(); }

    void scanFolder_data()
    {
        // Files of one title folder: "-" before a name makes it unreadable,
        // "@" a link to a file outside the documents folder. Then the title
        // file taken (empty: none), whether it is a workbook, the icon
        // candidates and whether the record is marked linked.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<bool>("linked");
        // Together the first five rows say that a readable title file wins over an unreadable one,
        // wherever it stands in the alphabet.
        QTest::newRow("readable A, unreadable B") << QStringList{"A.vq", "-B.vq"} << "A.vq" << false << QStringList()
                                                  << false;
        QTest::newRow("unreadable A, readable B") << QStringList{"-A.vq", "B.vq"} << "B.vq" << false << QStringList()
                                                  << false;
        // "*": the last readable title file in the folder's listing order.
        QTest::newRow("two readable, one not") << QStringList{"A.vq", "-B.vq", "C.vq"} << "*" << false
                                               << QStringList() << false;
        QTest::newRow("two unreadable, one not") << QStringList{"-A.vq", "B.vq", "-C.vq"} << "B.vq" << false
                                                 << QStringList() << false;
        // With no readable rival the unreadable file is taken after all, so the folder still gets
        // a record.
        QTest::newRow("only unreadable B") << QStringList{"-B.vq"} << "B.vq" << false << QStringList() << false;
        // The upgrade's temporary file makes no title, neither alone nor beside a real one,
        // although it ends in .vq.
        QTest::newRow("upgrade file only") << QStringList{"~tmp_upgrade_src.vq"} << "" << false << QStringList()
                                           << false;
        QTest::newRow("upgrade file beside a title")
            << QStringList{"~tmp_upgrade_src.vq", "T.vq"} << "T.vq" << false << QStringList() << false;
        QTest::newRow("workbook") << QStringList{"x_ps.vq"} << "x_ps.vq" << true << QStringList() << false;
        // The endings _PS and _PL mark a workbook in either case of letters, and so does the .VQ
        // behind them.
        QTest::newRow("workbook PL") << QStringList{"Y_PL.VQ"} << "Y_PL.VQ" << true << QStringList() << false;
        // A candidate must have the base name "index", in any case of letters, and must be
        // readable. That drops index.gif (unreadable), indexx.png and cover.png (other names) and
        // leaves two. "Index.jpg" is expected first because a capital sorts before a small letter.
        QTest::newRow("icon candidates")
            << QStringList{"T.vq", "index.PNG", "Index.jpg", "-index.gif", "indexx.png", "cover.png"} << "T.vq"
            << false << QStringList{"Index.jpg", "index.PNG"} << false;
        QTest::newRow("no title, icons only") << QStringList{"index.png"} << "" << false << QStringList() << false;
        QTest::newRow("linked title file") << QStringList{"@T.vq"} << "T.vq" << false << QStringList() << true;
    }

    void scanFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, title);
        QFETCH(bool, workbook);
        QFETCH(QStringList, icons);
        QFETCH(bool, linked);
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("scan"));
        const QString path = makeFolder(name);
        // Taken by value because the leading mark is stripped from it below.
        for (QString file : files) {
            const bool unreadable = file.startsWith(QLatin1Char('-'));
            const bool link = file.startsWith(QLatin1Char('@'));
            if (unreadable || link)
                file.remove(0, 1);
            // A link's target is made under another name in the scratch folder, so nothing but the
            // link itself stands in the title's folder.
            const QString target = link ? scratch.filePath(QStringLiteral("outside_") + file) : path + "/" + file;
            // Files ending in vq become real title databases named after the file, the others get
            // plain bytes. The scan looks at names and permissions, so an icon needs no real
            // picture here.
            QVERIFY(file.endsWith(QLatin1String("vq"), Qt::CaseInsensitive) ? putTitle(target, file)
                                                                               : putBytes(target));
            if (link)
                QVERIFY(QFile::link(target, path + "/" + file));
            // Permission is taken away last, once the contents are written.
            if (unreadable)
                QVERIFY(vqtest::makeUnreadable(target));
        }
        // The file system's order is not known in advance, so the expected name is worked out from
        // the folder. Later matches overwrite earlier ones: a listing of C, A, B with B unreadable
        // gives A.
        if (title == QLatin1String("*")) {
            for (const QFileInfo &info : QDir(path).entryInfoList({QStringLiteral("*.vq")}, QDir::Files, QDir::Unsorted))
                if (info.isReadable())
                    title = info.fileName();
        }
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = workbook ? workbookOf(window, name) : titleOf(window, name);
        // A folder without a title file must give no record of either kind, and there is nothing
        // further to compare.
        if (title.isEmpty()) {
            QVERIFY(!titleOf(window, name));
            QVERIFY(!workbookOf(window, name));
            return;
        }
        QVERIFY(record);
        QCOMPARE(record->fileName, title);
        QCOMPARE(record->relativePath(), name + "/" + title);
        // State 1 is a record that was scanned and not yet read. It turns 0 when the descriptive
        // row has been read, which does not happen here because the dialog is not shown.
        QCOMPARE(record->infoState, 1);
        QCOMPARE(record->linked, linked);
        QStringList candidates = record->iconCandidates;
        // Sorted because the scan's order follows the folder's listing and would differ between
        // file systems.
        candidates.sort();
        QCOMPARE(candidates, icons);
        // A workbook is no title of its own.
        QCOMPARE(bool(titleOf(window, name)), !workbook);
        if (!workbook) {
            // The pair of group and position identifies a scanned title, and the row buttons carry
            // the same pair. A workbook belongs to no group, so it is left out of this check.
            QCOMPARE(record->groupIndex, 0);
            QCOMPARE(record->scanIndex, window->threadData->groups.at(0)->indexOf(record));
        }
    }

    void linkedFolderIsListedAndMarked()
    {
        vqtest::ModalAnswerer answers;
        const QString outside = scratch.filePath(QStringLiteral("linked_title"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(putTitle(outside + "/L.vq", QStringLiteral("Odkaz")));
        const QString name = folder(QStringLiteral("link"));
        // Noted before the link is made, so that cleanup() knows of it even if a later check ends
        // the case.
        made << docs + name;
        QVERIFY(QFile::link(outside, docs + name));
        auto dialog = makeDialog();
        ShowDocIndexData *record = titleOf(dialog->libraryWidget(), name);
        QVERIFY(record);
        QCOMPARE(record->fileName, QStringLiteral("L.vq"));
        QVERIFY(record->linked);
        // A later hand-over of the same name is refused: it is listed.
        QCOMPARE(ShowDocIndex::addFoundTitle(name, false), 1);
        // A link that comes later leaves the documents folder: never added.
        const QString later = folder(QStringLiteral("later"));
        made << docs + later;
        QVERIFY(QFile::link(outside, docs + later));
        // The number of groups is kept because an accepted title adds a group. The same number
        // afterwards shows that the refusal left nothing behind.
        const int groups = dialog->libraryWidget()->threadData->groups.size();
        QCOMPARE(ShowDocIndex::addFoundTitle(later, false), 1);
        QCOMPARE(dialog->libraryWidget()->threadData->groups.size(), groups);
        QVERIFY(!dialog->libraryWidget()->findRecordByFolder(later, nullptr));
    }

    // Holds the mutex on the test's thread, starts the change on another one and expects that it
    // has not finished after 300 ms. Done once for linking workbooks and once for removing a
    // title.
    void recordChangesWaitForTheGroupsMutex()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("mutex"));
        const QString ps = folder(QStringLiteral("mutexps"));
        QVERIFY(putTitle(makeFolder(name) + "/" + name + ".vq", name, "documents/" + ps + "/m_PS.vq"));
        QVERIFY(putTitle(makeFolder(ps) + "/m_PS.vq", ps));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record && workbookOf(window, ps));
        // The names of the associated files come from the title's database. Without this read
        // attachWorkbooks() would have nothing to link.
        QCOMPARE(record->refreshInfo(), 0);
        QMutex &groups = window->threadData->groupsMutex;
        // While a worker reads the groups, the workbooks are not changed
        // under it: the change waits for the mutex.
        groups.lock();
        auto linking = std::async(std::launch::async, [&] {
            bool recordsChanged = false;
            bool rowsChanged = false;
            window->attachWorkbooks(record, recordsChanged, rowsChanged);
        });
        const bool linkingWaited = linking.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout;
        // Unlocked before any QVERIFY. A failed check returns from the function, and the future's
        // destructor then waits for its thread, which would wait for this mutex: the test would
        // hang instead of failing.
        groups.unlock();
        linking.wait();
        QVERIFY(linkingWaited);
        QCOMPARE(record->workbooks.size(), 1);
        groups.lock();
        auto removing = std::async(std::launch::async, [&] { window->markRemoved(record); });
        const bool removingWaited = removing.wait_for(std::chrono::milliseconds(300)) == std::future_status::timeout;
        groups.unlock();
        removing.wait();
        QVERIFY(removingWaited);
        // 0x100000 is the mark of a removed title. Its workbook links are dropped in the same
        // locked step.
        QCOMPARE(record->updateState, 0x100000);
        QVERIFY(record->workbooks.isEmpty());
    }

    // Closes the window while its thread hangs in the title list request, then lets the answer
    // through. The thread must end and delete itself without calling into the window that is gone.
    void titleListEndingAfterTheWindowCallsNothing()
    {
        vqtest::ModalAnswerer answers;
        // Two semaphores make the order certain: asked tells that the request has arrived, answer
        // holds the reply until the window is closed.
        QSemaphore asked;
        QSemaphore answer;
        service.onRequest([&](const vqtest::FakeWsService::Request &request) {
            if (request.operation == QLatin1String("getTitleList")) {
                asked.release();
                // The wait has a limit, so a case that breaks off early cannot hold the service
                // for good.
                answer.tryAcquire(1, vqtest::waitMs);
            }
        });
        // Declared after the semaphores and so run before they are destroyed, because the handler
        // refers to both. The 100 permits let through any further requests that are still waiting.
        const auto unhook = qScopeGuard([&] {
            answer.release(100);
            service.onRequest(std::function<void(const vqtest::FakeWsService::Request &)>());
        });
        auto dialog = makeDialog();
        // A QPointer turns null when the object is deleted, which is how the end of the thread
        // data is seen from here.
        QPointer<QThread> data = dialog->libraryWidget()->threadData;
        QVERIFY(asked.tryAcquire(1, vqtest::waitMs));
        // The window goes while its thread waits for the server.
        dialog.reset();
        QVERIFY(!ShowDocIndex::current);
        answer.release();
        VQ_WAIT_VERIFY(!data, QStringLiteral("the thread data waits still"));
        // Calls queued by the ending thread are delivered now, inside the case. One still meant
        // for the closed window would otherwise surface in some later case.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Under the demo login a folder counts only if its title file is named DEMO_, and the list
    // stops at one title. The folder with plain.vq must therefore stay out, and one of the other
    // two as well.
    void demoLoginListsOneTitle()
    {
        vqtest::ModalAnswerer answers;
        const vq::UserCredentials before = vq::currentUser();
        // The user is global to the program, so the cases after this one would run as the demo
        // user without the guard.
        const auto restore = qScopeGuard([&] { vq::setCurrentUser(before); });
        vq::setCurrentUser({QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("demo")});
        QVERIFY(MainWindow::isDemoAccount());
        const QString none = folder(QStringLiteral("d0"));
        const QString first = folder(QStringLiteral("d1"));
        const QString second = folder(QStringLiteral("d2"));
        QVERIFY(putTitle(makeFolder(none) + "/plain.vq", QStringLiteral("Bez dema")));
        QVERIFY(putTitle(makeFolder(first) + "/DEMO_a.vq", QStringLiteral("Demo A")));
        QVERIFY(putTitle(makeFolder(second) + "/DEMO_b.vq", QStringLiteral("Demo B")));
        QStringList order;
        // Either demo folder may come first in the file system's order. The expected title is the
        // one listed first, so the order is looked up instead of assumed.
        for (const QString &entry : QDir(docs).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
            if (entry == first || entry == second)
                order << entry;
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        QCOMPARE(window->threadData->groups.at(0)->size(), 1);
        QCOMPARE(window->threadData->groups.at(0)->first()->folder, order.first());
        QVERIFY(!dialog->libraryWidget()->ui->butTitleCatalog->isVisibleTo(dialog.get()));
    }

    void workbookLinks_data()
    {
        QTest::addColumn<QString>("assoc");
        QTest::addColumn<QStringList>("linked");
        // Entries are separated by a colon and may be written with either slash. Both must find
        // records whose own paths use the forward one.
        QTest::newRow("both separators") << "documents/T/T_PS.vq:documents\\T\\T_PL.vq"
                                         << QStringList{"T_PS.vq", "T_PL.vq"};
        QTest::newRow("other prefix") << "doc/T/T_PS.vq" << QStringList();
        // "documents/T/" has exactly 12 characters, the other two have 11 and 10. Entries that
        // short name no file inside a title folder and are passed over.
        QTest::newRow("12 characters or fewer") << "documents/T/:documents/T:documents\\" << QStringList();
        QTest::newRow("prefix in capitals") << "DOCUMENTS/T/T_PL.vq" << QStringList{"T_PL.vq"};
        // The doubled colon leaves an empty entry, which is skipped. The repeated path links its
        // workbook once and not twice.
        QTest::newRow("twice") << "documents/T/T_PS.vq::documents/T/T_PS.vq" << QStringList{"T_PS.vq"};
        // The file name alone is not enough: the folder must match as well, and there is no record
        // in U.
        QTest::newRow("another folder") << "documents/U/T_PS.vq" << QStringList();
        // The prefix counts only with a separator right after it.
        QTest::newRow("no separator") << "documentsxT/T_PS.vq" << QStringList();
    }

    void workbookLinks()
    {
        QFETCH(QString, assoc);
        QFETCH(QStringList, linked);
        vqtest::ModalAnswerer answers;
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        const QDir dir(docs + "T");
        // Records are put straight into the list, with no files on disk, since linking goes by
        // folder and file name. This keeps the case to the parsing of the associated files.
        for (const char *name : {"T_PS.vq", "T_PL.vq"})
            window->workbookList << new ShowDocIndexData(dir, QStringLiteral("T"), QString::fromLatin1(name), 1,
                                                         QStringList(), QString());
        ShowDocIndexData title(dir, QStringLiteral("T"), QStringLiteral("T.vq"), 1, QStringList(), QString());
        title.assocFiles = assoc;
        // Both flags start false and must stay so: linking these workbooks alone reports no change
        // of records or rows.
        bool recordsChanged = false;
        bool rowsChanged = false;
        window->attachWorkbooks(&title, recordsChanged, rowsChanged);
        QStringList names;
        for (vq::CommonDocIndexData *workbook : title.workbooks)
            names << workbook->fileName;
        QCOMPARE(names, linked);
        QVERIFY(!recordsChanged);
        QVERIFY(!rowsChanged);
    }

    void scannedWorkbooksJoinTheirTitle()
    {
        vqtest::ModalAnswerer answers;
        const QString title = folder(QStringLiteral("kniha"));
        const QString ps = folder(QStringLiteral("sesit"));
        // The title names two workbooks of which only sesit_PS.vq exists. The missing one must be
        // passed over without an empty entry in the list.
        QVERIFY(putTitle(makeFolder(title) + "/kniha.vq", QStringLiteral("Kniha"),
                         "documents/" + ps + "/sesit_PS.vq:documents/" + ps + "/jiny_PS.vq"));
        QVERIFY(putTitle(makeFolder(ps) + "/sesit_PS.vq", QStringLiteral("Sešit")));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, title);
        ShowDocIndexData *workbook = workbookOf(window, ps);
        QVERIFY(record && workbook);
        QVERIFY(!titleOf(window, ps));
        dialog->show();
        // The title is read inside show() itself, so no waiting is needed. The workbook's turn
        // comes later from the step timer, hence the wait further down.
        QCOMPARE(record->infoState, 0);
        QCOMPARE(record->workbooks, QList<vq::CommonDocIndexData *>{workbook});
        // The workbook is no row of its own; the step timer reads its row.
        QVERIFY(!window->records.contains(workbook));
        VQ_WAIT_COMPARE(workbook->infoState, 0);
        QCOMPARE(workbook->name, QStringLiteral("Sešit"));
        // A workbook alone with an update: its title's row offers it.
        workbook->updateState = 0x200;
        window->rebuildRows();
        QCOMPARE(cellButtonText(window, record, 4), QStringLiteral("  Aktualizovat PS  "));
        // With updates for both, the title's own goes first and the button loses its "PS".
        record->updateState = 0x200;
        window->rebuildRows();
        QCOMPARE(cellButtonText(window, record, 4), QStringLiteral("   Aktualizovat   "));
        record->updateState = 0;
        workbook->updateState = 0;
        window->rebuildRows();
        QCOMPARE(cellButtonText(window, record, 4), QString());
    }

    void textbookBesideItsWorkbooks_data()
    {
        // The workbooks' endings, and whether the folder lists them after
        // the textbook.
        QTest::addColumn<QStringList>("endings");
        QTest::addColumn<bool>("workbooksLast");
        QTest::newRow("workbook listed after") << QStringList{"_PS.VQ"} << true;
        QTest::newRow("workbook listed before") << QStringList{"_PS.VQ"} << false;
        QTest::newRow("two listed after") << QStringList{"_ps.vq", "_PL.vq"} << true;
        QTest::newRow("two listed before") << QStringList{"_ps.vq", "_PL.vq"} << false;
    }

    void textbookBesideItsWorkbooks()
    {
        QFETCH(QStringList, endings);
        QFETCH(bool, workbooksLast);
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("algebra"));
        QString stem;
        QString seen;
        QVERIFY2(putTextbookBesideWorkbooks(name, endings, workbooksLast, &stem, &seen), qPrintable(seen));
        QStringList expected;
        for (const QString &ending : endings)
            expected << stem + ending;
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        // The textbook is the folder's title, each workbook a record of its own.
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        QCOMPARE(record->fileName, stem + ".vq");
        // The textbook belongs to group 0 whichever file the folder lists first. The loop below
        // expects -1, no group, for each of its workbooks.
        QCOMPARE(record->groupIndex, 0);
        QCOMPARE(window->findRecordByFolder(name, nullptr), record);
        QCOMPARE(window->findRecordByPath(record->relativePath()), record);
        QStringList scanned;
        for (ShowDocIndexData *workbook : window->workbookList) {
            if (workbook->folder != name)
                continue;
            scanned << workbook->fileName;
            QCOMPARE(workbook->groupIndex, -1);
            QCOMPARE(workbook->infoState, 1);
            QVERIFY(!window->threadData->groups.at(0)->contains(workbook));
            // A path finds a workbook, while the folder's name above finds the textbook. The two
            // lookups differ on purpose once a folder holds both.
            QCOMPARE(window->findRecordByPath(workbook->relativePath()), workbook);
        }
        QStringList sorted = expected;
        // The scan meets the workbooks in the file system's order, so both sides are sorted before
        // the compare. The links further down are compared unsorted, because there the order is
        // part of the rule.
        sorted.sort();
        scanned.sort();
        QCOMPARE(scanned, sorted);
        // Read as the window shows, the textbook links them in the order it
        // names them; they get no rows of their own.
        dialog->show();
        QCOMPARE(record->infoState, 0);
        QCOMPARE(record->name, QStringLiteral("Algebra"));
        QStringList linked;
        for (vq::CommonDocIndexData *workbook : qAsConst(record->workbooks)) {
            linked << workbook->fileName;
            QVERIFY(!window->records.contains(workbook));
        }
        QCOMPARE(linked, expected);
        QVERIFY(window->records.contains(record));
        // The same folder handed in later gives its textbook.
        const QString later = folder(QStringLiteral("pozdeji"));
        // The second layout overwrites the stem and would add its listings to the first one's, so
        // the text is emptied to keep a failure message readable.
        seen.clear();
        QVERIFY2(putTextbookBesideWorkbooks(later, endings, workbooksLast, &stem, &seen), qPrintable(seen));
        // The answer -1 means that the title was added. This path looks for the title file on its
        // own, after the scan, and must also prefer the textbook to its workbooks.
        QCOMPARE(ShowDocIndex::addFoundTitle(later, true), -1);
        ShowDocIndexData *found = window->findRecordByFolder(later, nullptr);
        QVERIFY(found);
        QCOMPARE(found->fileName, stem + ".vq");
        QCOMPARE(found->name, QStringLiteral("Algebra"));
        QVERIFY(window->records.contains(found));
    }

    // The library on the screen lists the textbook whose workbook lies in
    // its folder, whichever of the two the folder lists first, and the
    // workbook's update, found through the link, is offered on its row.
    void textbookListedWithItsWorkbook_data()
    {
        QTest::addColumn<bool>("workbookLast");
        QTest::newRow("workbook listed after") << true;
        QTest::newRow("workbook listed before") << false;
    }

    void textbookListedWithItsWorkbook()
    {
        QFETCH(bool, workbookLast);
        vqtest::ModalAnswerer answers;
        // The scripted versions and the remembered answers outlive the dialog. They are cleared so
        // that later cases get an empty title list again.
        const auto unscript = qScopeGuard([this] {
            service.clearScripts();
            service.answerText(QStringLiteral("getTitleList"), QString());
            vq::forgetTitleAnswers();
        });
        // An answer remembered from an earlier case could be used in place of the versions
        // scripted here.
        vq::forgetTitleAnswers();
        const QString name = folder(QStringLiteral("listed"));
        QString stem;
        QString seen;
        QVERIFY2(putTextbookBesideWorkbooks(name, {QStringLiteral("_PS.VQ")}, workbookLast, &stem, &seen),
                 qPrintable(seen));
        // The server knows a version of 3 March for both: newer than the
        // workbook, older than the textbook.
        vq::GenericResult versions;
        // Against 20150303 the workbook of 2 March is out of date and gets 0x200, while the
        // textbook of 5 March counts as current. Both entries are equal, so it does not matter
        // which of the two files the server is asked about first.
        versions.strArr << QStringLiteral("20150303") << QStringLiteral("20150303");
        service.answerRecords({versions});
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Folvex - Dokumenty"));
        // The rows as the table shows them: the folder's one row is the
        // textbook's, with its workbook's update button.
        auto rowsOfFolder = [&] {
            QStringList rows;
            for (int i = 0; i < window->records.size(); ++i) {
                const vq::CommonDocIndexData *shown = window->records.at(i);
                if (shown->folder != name || window->view->isRowHidden(2 * i))
                    continue;
                QPushButton *update = cellButton(window, 2 * i, 4);
                QPushButton *action = cellButton(window, 2 * i, 5);
                rows << QStringLiteral("%1 %2 [%3] [%4]")
                            .arg(shown->fileName, shown->name, update ? update->text() : QString(),
                                 action ? action->text() : QString());
            }
            return rows;
        };
        const QStringList wanted{stem + ".vq Algebra [  Aktualizovat PS  ] [   Volby   ]"};
        // The versions come from a thread that asks the server, so the update button appears some
        // time after the show.
        VQ_WAIT_COMPARE(rowsOfFolder(), wanted);
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        QCOMPARE(record->workbooks.size(), 1);
        QCOMPARE(record->workbooks.first()->fileName, stem + "_PS.VQ");
        QCOMPARE(record->workbooks.first()->updateState, 0x200);
        QCOMPARE(teacherLibraryPlain(record->statusLabel), QStringLiteral("Aktuální"));
        // And so it is on the screen.
        QString read;
        QStringList missing;
        // The picture is taken and read afresh on each try, since the table may not be painted yet
        // at the first one. The texts missing from the last try go into the failure message.
        const bool shown = vqtest::waitUntil([&] {
            read = screenText(dialog.get());
            missing.clear();
            for (const QString &text : {QStringLiteral("Algebra"), QStringLiteral("Aktualizovat PS")})
                if (!read.contains(text))
                    missing << text;
            return missing.isEmpty();
        });
        QVERIFY2(shown,
                 qPrintable(QStringLiteral("not read: %1; read: %2").arg(missing.join(", "), read.simplified())));
    }

    // Follows one library from the scan to the painted window and checks at each stage what has
    // been read so far: nothing after makeDialog(), the title files after show(), one more icon
    // after each step.
    void windowTextsAndReading()
    {
        vqtest::ModalAnswerer answers;
        ReadWatch reads;
        QStringList files;
        for (const QString &name : {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")}) {
            const QString dir = makeFolder(folder(name));
            files << dir + "/" + name + ".vq";
            QVERIFY(putTitle(files.last(), name));
            QVERIFY(putPicture(dir + "/index.png", QSize(64, 32), Qt::darkGreen));
            QVERIFY(reads.watch(files.last()));
        }
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        // The scan must do with names and permissions. Opening a title's database already at this
        // point would show up as a read.
        QCOMPARE(reads.readFiles(), QSet<QString>());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Folvex - Dokumenty"));
        QCOMPARE(dialog->size(), QSize(1000, 450));
        QCOMPARE(window->ui->label->text(), QStringLiteral("Moje tituly"));
        QVERIFY(!window->ui->butActAll->isVisibleTo(window));
        // No events are processed between here and the loop of ticks, so the step timer cannot
        // fire in between and load an icon of its own.
        dialog->show();
        // The descriptive rows are read as the window shows, the icons not.
        QCOMPARE(reads.readFiles(), QSet<QString>(files.begin(), files.end()));
        QCOMPARE(window->records.size(), 3);
        for (vq::CommonDocIndexData *record : window->records) {
            QCOMPARE(record->infoState, 0);
            QCOMPARE(record->name, QFileInfo(record->fileName).baseName());
        }
        QCOMPARE(window->records.first()->name, QStringLiteral("Alfa"));
        QCOMPARE(iconCount(window), 0);
        for (int tick = 1; tick <= 3; ++tick) {
            // The timer's slot is called directly. Each call must load exactly one icon, so three
            // titles take three calls.
            window->slot_step();
            QCOMPARE(iconCount(window), tick);
        }
        // Fitted into 128 x 64: the column is 6 wider.
        QCOMPARE(window->view->columnWidth(0), 128 + 6);
        // Waiting for the window runs the event loop and with it the step timer, so this comes
        // after the icons have been counted.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QString read;
        const QStringList wanted{QStringLiteral("Moje tituly"), QStringLiteral("Název"), QStringLiteral("Roč."),
                                 QStringLiteral("Předmět"), QStringLiteral("Stav"), QStringLiteral("Stahování"),
                                 QStringLiteral("Alfa"), QStringLiteral("Volby")};
        QStringList missing;
        const bool seen = vqtest::waitUntil([&] {
            read = screenText(dialog.get());
            missing.clear();
            for (const QString &text : wanted)
                if (!read.contains(text))
                    missing << text;
            return missing.isEmpty();
        });
        QVERIFY2(seen, qPrintable(QStringLiteral("not read: %1; read: %2").arg(missing.join(", "), read.simplified())));
    }

    void damagedTitleKeepsItsRow()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder(QStringLiteral("vadny"));
        // Plain bytes and no database: the scan accepts the file by its name, and the failure
        // comes when it is read.
        QVERIFY(putBytes(makeFolder(name) + "/vadny.vq"));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        // A failed read leaves a number below -1. The value -1 itself is kept for removed titles,
        // so a damaged one can be told from those and stays in the list.
        QVERIFY2(record->infoState < -1, qPrintable(QString::number(record->infoState)));
        QVERIFY(window->records.contains(record));
        // Column 1, where the title's name would stand, shows the error's text instead.
        const QString text = window->model->data(window->model->index(2 * record->rows.first(), 1)).toString();
        QVERIFY2(text.startsWith(QStringLiteral("Databáze")), qPrintable(text));
        // It is not read again.
        const int state = record->infoState;
        window->slot_step();
        QCOMPARE(record->infoState, state);
        QCOMPARE(cellButtonText(window, record, 5), QStringLiteral("   Volby   "));
    }

    void searchAndSort()
    {
        vqtest::ModalAnswerer answers;
        for (const QString &name : {QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gama")}) {
            const QString dir = makeFolder(folder(name));
            QVERIFY(putTitle(dir + "/" + name + ".vq", name));
            QVERIFY(putPicture(dir + "/index.png", QSize(40, 40), Qt::blue));
        }
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        // Searched before the first tick: Gama is hidden before its icon is read.
        window->ui->searchFilter->setText(QStringLiteral("  a  "));
        window->ui->butSearch->click();
        window->ui->searchFilter->setText(QStringLiteral(" Beta "));
        window->ui->butSearch->click();
        // The blanks around the text are cut off before it is used.
        QCOMPARE(window->searchText, QStringLiteral("Beta"));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto shownRows = [window] {
            QList<int> rows;
            for (int r = 0; r < window->model->rowCount(); ++r)
                if (!window->view->isRowHidden(r))
                    rows << r;
            return rows;
        };
        QCOMPARE(window->records.at(1)->name, QStringLiteral("Beta"));
        // Beta is the second record, so its row is 2, and row 1 above it stays visible with it.
        // The rows of the two other records are hidden.
        QCOMPARE(shownRows(), (QList<int>{1, 2}));
        ShowDocIndexData *beta = titleOf(window, folder("Beta"));
        ShowDocIndexData *gama = titleOf(window, folder("Gama"));
        // The timer switches itself off when no visible row lacks anything. Gama, being hidden,
        // must not keep it running.
        VQ_WAIT_VERIFY(!beta->icon.isNull() && !window->stepScheduled, QStringLiteral("step timer still on"));
        QVERIFY(gama->icon.isNull());
        QVERIFY(!gama->iconDownload);
        window->ui->searchFilter->clear();
        window->ui->butSearch->click();
        // Three records take five rows: their own at 0, 2 and 4 and one between each two.
        QCOMPARE(shownRows(), (QList<int>{0, 1, 2, 3, 4}));
        // Showing the row does not load its icon at once. It starts the step timer again, and the
        // wait below is for that.
        QVERIFY(gama->icon.isNull());
        VQ_WAIT_VERIFY(!gama->icon.isNull(), QStringLiteral("no icon"));
        // A header click sorts by its column first.
        beta->grade = 9;
        titleOf(window, folder("Alfa"))->grade = 5;
        gama->grade = 7;
        // A column's title gets its position and width when the header is painted. Painting it
        // once here makes sure that the click below has a place to aim at, and the check on
        // titleWidth confirms it.
        window->header->grab();
        const vq::CommonDocIndexColumn &gradeColumn = window->columns[2];
        QVERIFY(gradeColumn.titleWidth > 0);
        QTest::mouseClick(window->header, Qt::LeftButton, Qt::NoModifier,
                          QPoint(gradeColumn.titleX + gradeColumn.titleWidth / 2, window->header->headerHeight() / 2));
        QStringList names;
        for (vq::CommonDocIndexData *record : window->records)
            names << record->name;
        QCOMPARE(names, (QStringList{"Alfa", "Gama", "Beta"}));
        QCOMPARE(window->model->data(window->model->index(0, 2)).toString(), QStringLiteral("5."));
        // The button moves with its record: Beta is now the last one, at row 4.
        QCOMPARE(cellButtonText(window, beta, 5), QStringLiteral("   Volby   "));
    }

    void touchSizes()
    {
        vqtest::ModalAnswerer answers;
        const bool touch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
        const int tools = vq::prefs.tabletToolsSize;
        // The preferences are shared by the whole program. The flag can be toggled but not set
        // here, so it is compared first and toggled back only when it differs.
        const auto restore = qScopeGuard([&] {
            if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != touch)
                vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
            vq::prefs.tabletToolsSize = tools;
        });
        if (!touch)
            vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
        // Set before the dialog is made, since the window takes its sizes while it is being built.
        // The button font of 32 px is half of this 64.
        vq::prefs.tabletToolsSize = 64;
        QVERIFY(putTitle(makeFolder(folder("dotyk")) + "/dotyk.vq", QStringLiteral("Dotyk")));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        QCOMPARE(window->ui->butTitleCatalog->styleSheet(), QStringLiteral("font-size:32px"));
        QCOMPARE(window->ui->butSearch->styleSheet(), QStringLiteral("font-size:32px"));
        QCOMPARE(window->ui->searchFilter->minimumHeight(), 40);
        QCOMPARE(window->ui->searchFilter->maximumHeight(), 40);
        QCOMPARE(window->ui->labelFAQ2->font().pixelSize(), 26);
        const QSize faqIcon = window->ui->labelFAQ1->pixmap(Qt::ReturnByValue).size();
        // The picture keeps its proportions, so the longer side is compared and the shorter one is
        // left open.
        QCOMPARE(qMax(faqIcon.width(), faqIcon.height()), 32);
        dialog->show();
        ShowDocIndexData *record = titleOf(window, folder("dotyk"));
        QVERIFY(record && !record->rows.isEmpty());
        QPushButton *button = cellButton(window, 2 * record->rows.first(), 5);
        QVERIFY(button);
        // The style sheet is compared as text, so the number's decimals are part of the
        // expectation.
        QCOMPARE(button->styleSheet(), QStringLiteral("font-size:29.0909px;"));
        // The minimum width follows the larger font, otherwise the caption would be cut off.
        QCOMPARE(button->minimumWidth(), button->sizeHint().width());
    }

    // The options button is there for an installed title and gone while a download of its folder
    // exists, whether that runs or is paused.
    void rowButtons()
    {
        vqtest::ModalAnswerer answers;
        const QStringList names{folder("inst"), folder("run"), folder("pau")};
        for (const QString &name : names)
            QVERIFY(putTitle(makeFolder(name) + "/" + name + ".vq", name));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        for (const QString &name : names)
            QCOMPARE(cellButtonText(window, titleOf(window, name), 5), QStringLiteral("   Volby   "));
        QPushButton *button = cellButton(window, 2 * titleOf(window, names.at(0))->rows.first(), 5);
        // The button carries its record as two numbers: i is the group, 0 for the scan, and k the
        // position in it. A click finds the title through them and not through the row, which
        // changes with sorting.
        QCOMPARE(button->property("i").toInt(), 0);
        QCOMPARE(button->property("k").toInt(), titleOf(window, names.at(0))->scanIndex);
        vq::TitleCatalogTitleDownload *running = heldDownload(names.at(1));
        vq::TitleCatalogTitleDownload *paused = heldDownload(names.at(2));
        QVERIFY(paused->togglePause());
        QVERIFY(running->downloadState() != 0);
        // The state is a set of bits, so the paused one is tested by itself and others may be set
        // beside it.
        QVERIFY(paused->downloadState() & vq::TitleCatalogTitleDownload::Paused);
        QVERIFY(ShowDocIndex::rebuildRowsIfReady());
        QCOMPARE(cellButtonText(window, titleOf(window, names.at(0)), 5), QStringLiteral("   Volby   "));
        QCOMPARE(cellButtonText(window, titleOf(window, names.at(1)), 5), QString());
        QCOMPARE(cellButtonText(window, titleOf(window, names.at(2)), 5), QString());
        // The download engine's repaint of the column reaches the live window.
        QSignalSpy changed(window->model, &QAbstractItemModel::dataChanged);
        QVERIFY(ShowDocIndex::refreshActionColumn());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().column(), 5);
    }

    void emptyListAndIconsWithoutRows()
    {
        vqtest::ModalAnswerer answers;
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        if (!window->records.isEmpty())
            QSKIP("the documents folder holds titles of its own");
        // A width set by hand shows that the rebuild really brings the column down to 0 when no
        // record has an icon.
        window->view->setColumnWidth(0, 50);
        window->rebuildRows();
        QCOMPARE(window->view->columnWidth(0), 0);
        // A catalogue entry not listed yet has no row: its icon changes nothing.
        window->addCatalogueTitle(
            QStringList{"kat/kat.vq", "", "", "3", "M", "", "Katalog", "Popis", "", "", "", "", ""}, "kat");
        // A catalogue entry gets a new group at the end, with itself as the single record at
        // position 0.
        const int group = window->threadData->groups.size() - 1;
        ShowDocIndexData *entry = window->groupRecord(group, 0);
        QVERIFY(entry && entry->catalogueEntry && entry->rows.isEmpty());
        entry->icon = QPixmap(60, 30);
        QSignalSpy changed(window->model, &QAbstractItemModel::dataChanged);
        // With no row to repaint, the call must neither signal a change nor widen the column,
        // although the entry has an icon by now.
        window->iconDownloaded(group);
        QCOMPARE(window->view->columnWidth(0), 0);
        QCOMPARE(changed.count(), 0);
        // Listed, its icon widens the icon column.
        window->relist();
        QVERIFY(!entry->rows.isEmpty());
        // The icon is 60 wide and the column adds 6.
        QCOMPARE(window->view->columnWidth(0), 66);
        QCOMPARE(cellButtonText(window, entry, 5), QStringLiteral("   Stáhnout   "));
    }

    // A 64 x 64 picture is shrunk to 32 x 32, and a gray line one pixel wide is drawn over it.
    void framedIconHasGrayFrame()
    {
        const QString path = scratch.filePath(QStringLiteral("red.png"));
        QVERIFY(putPicture(path, QSize(64, 64), Qt::red));
        const QImage icon = vq::framedIcon(path);
        QCOMPARE(icon.size(), QSize(32, 32));
        const QRgb gray = QColor(Qt::gray).rgb();
        // The frame runs along 0 and 30 in both directions: its four corners and the middle of
        // each side are tested.
        for (const QPoint &p : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 30), QPoint(30, 30), QPoint(15, 0), QPoint(0, 15),
                                QPoint(30, 15), QPoint(15, 30)})
            QCOMPARE(QColor(icon.pixel(p)).rgb(), gray);
        // Column and row 31 lie outside the frame and stay red. The point (1, 1) just inside shows
        // that the line is no wider than one pixel.
        for (const QPoint &p : {QPoint(31, 31), QPoint(15, 15), QPoint(31, 0), QPoint(1, 1)})
            QCOMPARE(QColor(icon.pixel(p)).rgb(), QColor(Qt::red).rgb());
    }

    void uninstallGuards_data()
    {
        // What runs: 0 nothing, 1 a download of the folder, 2 the title's
        // update (state), 3 a workbook's update (state). The warning, or
        // none when the title may go.
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << 0 << 0 << "" << "";
        QTest::newRow("workbook download") << 1 << 0 << "Probíhá stahování"
                                           << "Titul nelze smazat, protože probíhá stahování jeho pracovního sešitu.";
        QTest::newRow("update queued") << 2 << 0x400 << "Probíhá aktualizace"
                                       << "Titul nelze smazat, protože probíhá jeho aktualizace.";
        QTest::newRow("update downloaded") << 2 << 0x1000 << "Probíhá aktualizace"
                                           << "Titul nelze smazat, protože probíhá jeho aktualizace.";
        // An update that is merely offered does not stand in the way. The block begins once it is
        // queued (0x400) and still holds when it is downloaded (0x1000).
        QTest::newRow("update available only") << 2 << 0x200 << "" << "";
        QTest::newRow("workbook update") << 3 << 0x400 << "Probíhá aktualizace"
                                         << "Titul nelze smazat, protože probíhá aktualizace jeho pracovního sešitu.";
        QTest::newRow("workbook update downloaded")
            << 3 << 0x1000 << "Probíhá aktualizace"
            << "Titul nelze smazat, protože probíhá aktualizace jeho pracovního sešitu.";
    }

    void uninstallGuards()
    {
        QFETCH(int, running);
        QFETCH(int, state);
        QFETCH(QString, title);
        QFETCH(QString, text);
        vqtest::ModalAnswerer answers;
        const QString name = folder("del");
        QVERIFY(putTitle(makeFolder(name) + "/" + name + ".vq", name));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        QVERIFY(record);
        // The workbook is a local object linked by hand. The guard below is declared after it and
        // so unlinks it first. Otherwise the record would point to a dead object while the dialog
        // is destroyed.
        ShowDocIndexData workbook(QDir(docs + name), name, QStringLiteral("w_PS.vq"), 1, QStringList(), QString());
        record->workbooks << &workbook;
        const auto unlink = qScopeGuard([&] { record->workbooks.clear(); });
        if (running == 1)
            QVERIFY(heldDownload(name)->downloadState() != 0);
        else if (running == 2)
            record->updateState = state;
        else if (running == 3)
            workbook.updateState = state;
        // Pushed for every row, also for those that expect no message. For them the count of
        // messages shown is compared with 0 further down.
        answers.push(QMessageBox::Ok);
        // Deleting is allowed exactly when the row expects no warning, so an empty title stands
        // for true.
        QCOMPARE(window->canDeleteTitle(record), title.isEmpty());
        if (title.isEmpty()) {
            QCOMPARE(answers.shown().size(), 0);
            return;
        }
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, title);
        QCOMPARE(answers.last().text, text);
        QCOMPARE(answers.last().buttons, int(QMessageBox::Ok));
    }

    void markRemovedClearsWorkbooks()
    {
        vqtest::ModalAnswerer answers;
        const QString name = folder("rem");
        QVERIFY(putTitle(makeFolder(name) + "/" + name + ".vq", name));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        ShowDocIndexData *record = titleOf(window, name);
        ShowDocIndexData workbook(QDir(docs + name), name, QStringLiteral("w_PS.vq"), 1, QStringList(), QString());
        record->workbooks << &workbook;
        // No guard is needed to unlink the local workbook here, because this call itself has to
        // empty the list.
        window->markRemoved(record);
        QCOMPARE(record->updateState, 0x100000);
        QCOMPARE(record->infoState, -1);
        QVERIFY(record->workbooks.isEmpty());
        // Removed records are found by no lookup and listed no more.
        QVERIFY(!window->findRecordByFolder(name, nullptr));
        QVERIFY(!window->findRecordByPath(name + "/" + name + ".vq"));
        // The mark alone does not take the row out of the table. The list drops the record when it
        // is built again.
        window->relist();
        QVERIFY(!window->records.contains(record));
    }

    // The answers of addFoundTitle(): -1 the title was added, 1 it was refused or is listed
    // already, 0 there is no live library to take it. The flag changes nothing but the status
    // text, "found later" against "freshly downloaded".
    void foundTitles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("foundLater");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("status");
        QTest::newRow("downloaded meanwhile") << folder("new") << false << -1 << "Čerstvě stažen";
        QTest::newRow("found later") << folder("new") << true << -1 << "Dodatečně nalezen";
        QTest::newRow("already listed") << folder("old") << false << 1 << "";
        QTest::newRow("parent folder") << "../x" << false << 1 << "";
        // The inner folder holds a real title file, so the refusal is for the two levels in the
        // name and not for want of a title.
        QTest::newRow("two levels") << folder("a") + "/b" << false << 1 << "";
        QTest::newRow("dot dot") << ".." << false << 1 << "";
        QTest::newRow("empty") << "" << false << 1 << "";
        QTest::newRow("no title file") << folder("empty") << false << 1 << "";
        // A workbook alone makes no title here either, just as in the scan.
        QTest::newRow("workbook only") << folder("ps") << false << 1 << "";
    }

    void foundTitles()
    {
        QFETCH(QString, name);
        QFETCH(bool, foundLater);
        QFETCH(int, answer);
        QFETCH(QString, status);
        vqtest::ModalAnswerer answers;
        const QString old = folder("old");
        QVERIFY(putTitle(makeFolder(old) + "/old.vq", QStringLiteral("Starý")));
        const QString outsideName = scratch.filePath(QStringLiteral("x"));
        QVERIFY(QDir().mkpath(outsideName));
        QVERIFY(putTitle(outsideName + "/x.vq", QStringLiteral("Venku")));
        QVERIFY(QDir().mkpath(docs + folder("a") + "/b"));
        made << docs + folder("a");
        QVERIFY(putTitle(docs + folder("a") + "/b/b.vq", QStringLiteral("Hloubka")));
        // No dialog exists yet, so the answer is 0 even for a folder that holds a title.
        QCOMPARE(ShowDocIndex::addFoundTitle(folder("old"), false), 0);
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        // These folders are made after the scan and the show, so the library cannot know them yet.
        // The "old" one above was made before and is already listed.
        makeFolder(folder("empty"));
        QVERIFY(putTitle(makeFolder(folder("new")) + "/new.vq", QStringLiteral("Nový")));
        QVERIFY(putTitle(makeFolder(folder("ps")) + "/ps_PS.vq", QStringLiteral("Sešit")));
        const int groups = window->threadData->groups.size();
        const int listed = window->records.size();
        const QString &argument = name;
        QCOMPARE(ShowDocIndex::addFoundTitle(argument, foundLater), answer);
        if (answer != -1) {
            QCOMPARE(window->threadData->groups.size(), groups);
            QCOMPARE(window->records.size(), listed);
            return;
        }
        QCOMPARE(window->threadData->groups.size(), groups + 1);
        QCOMPARE(window->records.size(), listed + 1);
        ShowDocIndexData *record = window->findRecordByFolder(argument, nullptr);
        QVERIFY(record);
        QVERIFY(window->records.contains(record));
        // The new group comes last, so its index is the number of groups before the call.
        QCOMPARE(record->groupIndex, groups);
        // 0x100 marks a title that joined after the scan.
        QCOMPARE(record->updateState, 0x100);
        QCOMPARE(record->infoState, 0);
        QCOMPARE(record->name, QStringLiteral("Nový"));
        QCOMPARE(teacherLibraryPlain(record->statusLabel), status);
        QCOMPARE(cellButtonText(window, record, 5), QStringLiteral("   Volby   "));
        QCOMPARE(window->findRecordByPath(argument + "/new.vq"), record);
        // Handed in again: it is listed already.
        QCOMPARE(ShowDocIndex::addFoundTitle(argument, foundLater), 1);
    }

    void foundTitleTakesTheCataloguePlace()
    {
        vqtest::ModalAnswerer answers;
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        const QString name = folder("kat");
        // Field 0 is the path, field 3 the grade and field 4 the subject. The checks at the end
        // expect these two in the record that replaces the entry.
        const QStringList fields{name + "/" + name + ".vq", "", "", "4", "Dějepis", "", "Z katalogu", "Popis", "", "",
                                 "", "", ""};
        window->addCatalogueTitle(fields, name);
        const int group = window->threadData->groups.size() - 1;
        int foundGroup = -1;
        // Asked in capitals, since the lookup by folder must ignore case.
        QVERIFY(window->findRecordByFolder(name.toUpper(), &foundGroup));
        QCOMPARE(foundGroup, group);
        QVERIFY(putTitle(makeFolder(name) + "/" + name + ".vq", QStringLiteral("Stažený")));
        QCOMPARE(ShowDocIndex::addFoundTitle(name, true), -1);
        // The downloaded title takes over the entry's slot, so no group is added. Group numbers
        // held elsewhere, in the row buttons for one, keep their meaning.
        QCOMPARE(window->threadData->groups.size(), group + 1);
        // Fetched again by its place, because the catalogue entry is replaced by another record
        // there.
        ShowDocIndexData *record = window->groupRecord(group, 0);
        QVERIFY(record && !record->catalogueEntry);
        QCOMPARE(record->groupIndex, group);
        QCOMPARE(record->serverFields, fields);
        QCOMPARE(record->grade, 4);
        QCOMPARE(record->subject, QStringLiteral("Dějepis"));
        QCOMPARE(teacherLibraryPlain(record->statusLabel), QStringLiteral("Dodatečně nalezen"));
        QVERIFY(window->records.contains(record));
    }

    void escapeAndRecreation()
    {
        vqtest::ModalAnswerer answers;
        auto dialog = makeDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // A size other than the dialog's first one. If the new library reset the dialog, the
        // compare at the end would notice.
        dialog->resize(900, 420);
        const QSize size = dialog->size();
        // No title is open: the guard asks whether to end the program.
        answers.push(QMessageBox::No);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Ukončit?"));
        QVERIFY(dialog->isVisible());
        QPointer<ShowDocIndex> old = dialog->libraryWidget();
        old->listText = QStringLiteral("seznam");
        old->pendingDownloadCode = QStringLiteral("kod");
        // The old library is marked as closing at once but deleted later, from the event loop.
        // Until then both checks use it through the QPointer.
        old->requestRecreate();
        QVERIFY(old->isClosing());
        VQ_WAIT_VERIFY(!old, QStringLiteral("the old library lives"));
        ShowDocIndex *fresh = dialog->libraryWidget();
        QVERIFY(fresh);
        QCOMPARE(fresh->listText, QStringLiteral("seznam"));
        // The code was handed over; no title of that folder is listed, so the
        // fresh window drops it (the download it starts is tested with the
        // actions).
        VQ_WAIT_VERIFY(fresh->pendingDownloadCode.isEmpty(), fresh->pendingDownloadCode);
        QCOMPARE(dialog->size(), size);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Folvex - Dokumenty"));
        QVERIFY(ShowDocIndex::libraryLive());
        // With the dialog gone, the static calls must notice that there is no window and answer 0
        // or false, since other parts of the program may still make them.
        dialog.reset();
        QVERIFY(!ShowDocIndex::libraryLive());
        QCOMPARE(ShowDocIndex::addFoundTitle(folder("any"), false), 0);
        QVERIFY(!ShowDocIndex::refreshActionColumn());
        QVERIFY(!ShowDocIndex::rebuildRowsIfReady());
    }

    void mainWindowFollowsTheDialog()
    {
        vqtest::ModalAnswerer answers;
        vqtest::WindowStateKeeper keeper;
        QVERIFY(keeper.isRunning());
        MainWindow *main = MainWindow::instance();
        // The main window is one for the whole program, so its state is put back for the cases
        // after this one.
        const bool wasVisible = main->isVisible();
        const auto restore = qScopeGuard([&] {
            if (main->isMinimized())
                main->showNormal();
            if (!wasVisible)
                main->hide();
        });
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        auto dialog = makeDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->showMinimized();
        // The main window follows through events, so both directions are waited for. The window
        // state goes into the message if it does not.
        VQ_WAIT_VERIFY(main->isMinimized(), QStringLiteral("main window state %1").arg(int(main->windowState())));
        dialog->showNormal();
        VQ_WAIT_VERIFY(!main->isMinimized(), QStringLiteral("main window state %1").arg(int(main->windowState())));
    }

    void nothingWhileClosingOrUnshown()
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(putTitle(makeFolder(folder("klid")) + "/klid.vq", QStringLiteral("Klid")));
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        auto widths = [window] {
            QList<int> list;
            for (int c = 0; c < 8; ++c)
                list << window->view->columnWidth(c);
            return list;
        };
        // Never shown: a resize leaves the columns as they are.
        const QList<int> before = widths();
        window->resize(700, 300);
        QCOMPARE(widths(), before);
        QVERIFY(!window->rowsReady);
        // Closing: no search, no new title list.
        window->threadData->closing = true;
        const auto reopen = qScopeGuard([window] { window->threadData->closing = false; });
        window->ui->searchFilter->setText(QStringLiteral("x"));
        window->ui->butSearch->click();
        QCOMPARE(window->searchText, QString());
        // A new request would add a thread to this list, so its size shows whether one was
        // started.
        const int threads = window->threadData->titleListThreads.size();
        window->getTitleListAgain2(false);
        QCOMPARE(window->threadData->titleListThreads.size(), threads);
        QVERIFY(!ShowDocIndex::libraryLive());
        // The folder holds a title and is in the scan, yet the answer is 0 and not 1: whether the
        // library is live is decided before the folder is looked at.
        QCOMPARE(ShowDocIndex::addFoundTitle(folder("klid"), false), 0);
    }

    void faqLabelsOpenTheSupportPage()
    {
        vqtest::ModalAnswerer answers;
        TeacherLibraryUrls urls;
        // Both schemes are caught, so the clicks start no browser whichever of them the address
        // uses. The guard takes the handlers away before the receiver is destroyed.
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
        const auto unset = qScopeGuard([] {
            for (const char *scheme : {"http", "https"})
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        });
        auto dialog = makeDialog();
        ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(teacherLibraryPlain(window->ui->labelFAQ2).trimmed(), QStringLiteral("Často kladené otázky (FAQ)"));
        QTest::mouseClick(window->ui->labelFAQ2, Qt::LeftButton);
        QCOMPARE(urls.opened.size(), 1);
        QTest::mouseClick(window->ui->labelFAQ1, Qt::LeftButton);
        QCOMPARE(urls.opened.size(), 2);
        QCOMPARE(urls.opened.at(0), urls.opened.at(1));
        QVERIFY(urls.opened.at(0).scheme().startsWith(QLatin1String("http")));
        // The heading is a label too but no link: the count must stay at 2.
        QTest::mouseClick(window->ui->label, Qt::LeftButton);
        QCOMPARE(urls.opened.size(), 2);
    }
};

// Supplies main() with an application object for the widgets. The .moc file is included below
// because the classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(TestTeacherLibrary)
#include "tst_teacherlibrary_xvfb.moc"
