// A link to a player page of the title clicked with the real mouse in the
// program's main window on an X display: the file the page plays comes
// from the loopback documents server in the program's download dialog, and
// then the page opens on the desktop (a stand-in "xdg-open" on the PATH
// logs it). With the server stopped, "Chyba stahování" tells the request's
// error and no file is left behind.
#include "LoopbackHttpServer.h"
#include "FakeXdgOpen.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/VarnelSettings.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/LinkItem.h"
#include "mainwindow/MainWindow.h"
#include "net/ModalDownload.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

// Clicks a link in the real window and follows it through question, download dialog and desktop.
// initTestCase installs the logging xdg-open and opens the window once for both rows. Each row
// writes the page, prepares or stops the loopback server, places a link item and queues its
// answers before the click, because the dialogs come up while the click is being handled. Values
// seen inside the dialog are kept in local variables and checked after the page has been logged as
// opened.
class TstLinkDownloadXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void linkFetchesItsFile_data();
    void linkFetchesItsFile();
    void cleanupTestCase();

private:
    // Gives null when the insert fails or the created item is of another class, so the caller has
    // to check it.
    vq::GraphicsFilePixmapItem *placeLink(const QString &src);

    vqtest::FakeXdgOpen desktop;
    QString lastXdoError;
    // Never reset between rows, so the ids stay unique in the title that the rows share.
    int nextId = 100;
};

void TstLinkDownloadXvfb::initTestCase()
{
    QString error;
    QVERIFY2(desktop.install(&error), qPrintable(error));
    QVERIFY(openTitleWindow(QStringLiteral("odkazy"), QStringLiteral("Odkazy"), QStringLiteral("autor")));
}

// Each link at a place of its own: two quick clicks at one place would
// make a double click.
vq::GraphicsFilePixmapItem *TstLinkDownloadXvfb::placeLink(const QString &src)
{
    // The id also sets the place: 100 % 4 is 0 and puts the first link at left 100, 101 puts the
    // next at 220. After four links the places repeat.
    const int id = nextId++;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, name, "
                                 "created_by, angle) values(?, ?, 'link', 100 + 120 * (? % 4), 200, 48, 48, 112, ?, 'Animace', "
                                 "'autor', 0)"));
    query.addBindValue(id);
    query.addBindValue(vq::openTitle->activePageId());
    // The id is bound a second time for the left expression; the order of the bindings has to
    // follow the question marks.
    query.addBindValue(id);
    query.addBindValue(src);
    if (!query.exec())
        return nullptr;
    vq::FileItem row = vq::VarnelFile::getItem(id);
    return dynamic_cast<vq::GraphicsFilePixmapItem *>(vq::openTitle->createItem(window->varnelScene(), row));
}

void TstLinkDownloadXvfb::linkFetchesItsFile_data()
{
    QTest::addColumn<bool>("served");
    QTest::newRow("server answering") << true;
    QTest::newRow("server stopped") << false;
}

void TstLinkDownloadXvfb::linkFetchesItsFile()
{
    QFETCH(bool, served);
    // Both rows open the same page, so an entry left from the row before would end the wait below
    // at once.
    desktop.clear();
    const QString folder = QStringLiteral("swf/user_swf/anim1/");
    const QString page = titleFolder + QLatin1Char('/') + folder + QStringLiteral("swfplay.html");
    QVERIFY(!vqtest::writeFileAt(page, "<html><body><embed src=\"anim.swf\" width=\"400\"></body></html>").isEmpty());
    const QString fetched = titleFolder + QLatin1Char('/') + folder + QStringLiteral("anim.swf");
    // The served row leaves this file behind, and the row with the stopped server has to end
    // without it.
    QFile::remove(fetched);
    // 40003 bytes, far more than the 1000 after which the reply is held, so the dialog can be
    // watched in the middle of the transfer.
    const QByteArray body = QByteArray("FWS") + QByteArray(40000, 'a');
    // The server's path is made of the title folder's own name and the page's folder within the
    // title.
    const QByteArray serverPath =
        "/documents/" + QFileInfo(titleFolder).fileName().toUtf8() + '/' + folder.toUtf8() + "anim.swf";

    std::unique_ptr<vqtest::LoopbackHttpServer> documents(new vqtest::LoopbackHttpServer);
    QVERIFY(documents->listen());
    // Read while the server is still listening. The stopped row then uses an address whose port
    // has just been closed, which brings the refused connection it expects.
    const QString base = documents->url(QString()).toString();
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = body;
    // Held after its first bytes until the test has seen the dialog.
    reply.holdAfter = 1000;
    documents->setReply(serverPath, reply);
    if (!served)
        documents.reset();
    // Both keys point at the same loopback address, and cleanupTestCase removes both again.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), base);
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), base);

    vq::GraphicsFilePixmapItem *item = placeLink(QUrl::fromLocalFile(page).toString());
    QVERIFY(item);
    auto *link = dynamic_cast<vq::LinkItem *>(item);
    QVERIFY(link);
    // As presented, not edited.
    link->editable = false;

    QString dialogTitle;
    bool exposed = false;
    bool shownWhileHeld = false;
    int barWhileHeld = -1;
    vqtest::ModalAnswerer answers;
    // The answers are used in the order they are pushed: Yes to the question first, then the
    // handler for the download dialog.
    answers.push(QMessageBox::Yes);
    // The handler captures the locals by reference and runs during the click, so they have to be
    // declared before it and outlive the wait.
    answers.pushDialog([&](QWidget *widget) {
        auto *download = qobject_cast<vq::ModalDownload *>(widget);
        // Any other dialog is turned away, and dialogTitle stays empty, which the title check
        // below reports.
        if (!download)
            return int(QDialog::Rejected);
        dialogTitle = download->windowTitle();
        // Modal, as the program runs it.
        download->setWindowModality(Qt::ApplicationModal);
        download->show();
        exposed = QTest::qWaitForWindowExposed(download);
        // Without a server nothing is held, and the dialog is only waited for until it closes.
        if (documents) {
            auto *bar = download->findChild<QProgressBar *>();
            // Waits for both the held reply and a bar that has moved, since the server can have
            // sent its bytes before the dialog shows them.
            vqtest::waitUntil([&]() { return documents->heldCount() > 0 && bar && bar->value() > 0; });
            // The state has to be recorded before releaseHeld, as the dialog may close as soon as
            // the rest arrives.
            shownWhileHeld = download->isVisible() && documents->heldCount() > 0;
            barWhileHeld = bar ? bar->value() : -1;
            documents->releaseHeld();
        }
        vqtest::waitUntil([download]() { return !download->isVisible(); });
        // A dialog still open after the wait is rejected, so that the handler does not return with
        // it on the screen.
        if (download->isVisible())
            download->reject();
        return download->result();
    });

    vq::VarnelView *view = window->view();
    // The mouse tool works in screen coordinates, so the item's centre goes from the scene to the
    // viewport and from there to the screen.
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(item->sceneBoundingRect().center()));
    // With --sync the tool waits until the pointer has moved, so the click does not land at the
    // old place.
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &lastXdoError),
             qPrintable(lastXdoError));
    // The page opens on the desktop after the download, in both cases.
    const QString opened = QUrl::fromLocalFile(page).toString();
    VQ_WAIT_VERIFY(desktop.logged() == opened, QStringLiteral("opened \"%1\"; %2 asked, last: %3 \"%4\"")
                                           .arg(desktop.logged())
                                           .arg(answers.shown().size())
                                           .arg(answers.last().title, answers.last().text));
    QCOMPARE(dialogTitle, QStringLiteral("Stahování souboru anim.swf"));
    QVERIFY2(exposed, "the download window did not come on the screen");
    if (served) {
        QVERIFY(shownWhileHeld);
        // A bar that was not found leaves -1 here and fails the lower bound.
        QVERIFY2(barWhileHeld > 0 && barWhileHeld < 2147483646, qPrintable(QString::number(barWhileHeld)));
        // Exactly one request: a file fetched twice would fail as well.
        QCOMPARE(documents->requestedPaths().count(serverPath), 1);
        // Comparing hashes notices a cut or changed file and keeps a failure message short.
        QCOMPARE(QCryptographicHash::hash(vqtest::readFileAt(fetched), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(body, QCryptographicHash::Sha256));
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QStringLiteral("Chyba stahování"), qPrintable(shown.text));
    } else {
        QVERIFY(answers.sawText(QStringLiteral("Stahování souboru skončilo")));
        // The error has to be the last dialog shown, after the question and the download window.
        const vqtest::ModalAnswerer::Shown failure = answers.last();
        QCOMPARE(failure.kind, QStringLiteral("critical"));
        QCOMPARE(failure.title, QStringLiteral("Chyba stahování"));
        QCOMPARE(failure.text,
                 QStringLiteral("Stahování souboru skončilo chybou síťového spojení \"Connection Refused\"."));
        QVERIFY(!QFileInfo::exists(fetched));
        // Hidden files are listed too, so a partial download left under another name would be
        // noticed.
        QCOMPARE(QDir(titleFolder + QLatin1Char('/') + folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("swfplay.html")});
    }
    // Deleting the item takes it out of the scene before the next row places its own link.
    delete item;
}

void TstLinkDownloadXvfb::cleanupTestCase()
{
    vq::settingsStore()->remove(QStringLiteral("documentsServer"));
    vq::settingsStore()->remove(QStringLiteral("documentsMirror"));
    // Qt Test calls this slot even when initTestCase has failed, and then there may be no window.
    if (window)
        window->makePlaceholderTitle();
}

QTEST_MAIN(TstLinkDownloadXvfb)
#include "tst_linkdownload_xvfb.moc"
