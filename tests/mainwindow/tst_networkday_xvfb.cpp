// A pupil's and a school's day on the network, in the real window against
// loopback stand-ins of the web service and the documents server: a slow
// service, a service that is down, downloads cut short, and the files the
// class shares.

#include "FakeWsService.h"
#include "ModalDriver.h"
#include "NewTitle.h"
#include "StoredStudent.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/StudentTabIndex.h"
#include "users/BasicLoginDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

// --- The window while the service is slow: helpers ---------------------

// --- The pupil's library without the service: helpers -------------------

QList<int> offlineExits;
void offlineExitHook(int code)
{
    offlineExits.append(code);
}

// The pupil's documents folder, as the library reads it.
QString pupilDocuments()
{
    return vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::MainWindow::homeDocumentsDir()
                                                          : vq::MainWindow::documentsDir() + QLatin1Char('/');
}

// The row of the named title and its status text, or -1.
int libraryRow(vq::StudentDocIndex *library, const QString &name, QString &status)
{
    for (int i = 0; i < library->records.size(); ++i) {
        const auto *record = static_cast<vq::StudentDocIndexData *>(library->records.at(i));
        if (record->name != name)
            continue;
        status = record->statusLabel ? QTextDocumentFragment::fromHtml(record->statusLabel->text()).toPlainText()
                                     : QString();
        return 2 * i;
    }
    return -1;
}

// --- Downloads that fail and files the class reads: helpers -------------

// --- Remembered passwords, the groups page, the questionnaire: helpers --

} // namespace

class TstNetworkDayXvfb : public QObject
{
    Q_OBJECT

private slots:
    // --- The window while the service is slow --------------------------

    // --- The pupil's library without the service ------------------------

    // A remembered pupil logs in while the service is down, finds the title
    // downloaded earlier in the library and opens it.
    void offlinePupilOpensDownloadedTitle()
    {
        vq::loadPreferences();
        vq::MainWindow *window = vq::MainWindow::instance();
        QVERIFY(window);
        vq::MainWindow::setExitProcessHook(&offlineExitHook);
        vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
        QVERIFY(vqtest::storeStudent(5120, "ema.offline", "ema@skola.cz", QStringLiteral("heslo 8")));
        window->setCurrentUser(vq::FileUser(), QString());
        const QString folder = QStringLiteral("ndoff%1_citanka").arg(QCoreApplication::applicationPid());
        const QString titleFolder = pupilDocuments() + folder;
        QVERIFY(QDir().mkpath(titleFolder));
        QVERIFY(vqtest::makeTitleFile(titleFolder + "/citanka.vq", QStringLiteral("Čítanka"), 800, 600));

        vqtest::ModalDriver login;
        login.add(QStringLiteral("Přihlášení studenta"), [](QWidget *w, vqtest::ModalDriver &d) {
            auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
            QVERIFY(dialog);
            dialog->login->setText(QStringLiteral("ema@skola.cz"));
            dialog->passwd->setText(QStringLiteral("heslo 8"));
            QVERIFY2(d.key(dialog->passwd, QStringLiteral("Return")), qPrintable(d.problem));
        });
        window->startupLogin();
        // Whatever the after-login requests say about the connection is closed by the driver.
        VQ_WAIT_VERIFY(!QApplication::activeModalWidget(), login.seenText());
        QVERIFY2(offlineExits.isEmpty(), qPrintable(login.seenText()));
        QCOMPARE(window->currentUser().login2, QStringLiteral("ema@skola.cz"));
        QVERIFY(!window->currentUser().remote);
        QVERIFY2(window->userAction->text().endsWith(QStringLiteral(" offline")), qPrintable(window->userAction->text()));

        QString lastSeen;
        vqtest::ModalDriver library;
        library.add(QStringLiteral("Moje tituly a úkoly"), [&lastSeen](QWidget *w, vqtest::ModalDriver &) {
            auto *host = qobject_cast<vq::StudentTabIndex *>(w);
            QVERIFY(host);
            vq::StudentDocIndex *shelf = host->libraryWidget();
            QVERIFY(shelf);
            int row = -1;
            QString status;
            VQ_WAIT_VERIFY(shelf->model && (row = libraryRow(shelf, QStringLiteral("Čítanka"), status)) >= 0,
                           QStringLiteral("rows %1").arg(shelf->records.size()));
            QCOMPARE(status, QStringLiteral("Nepřiřazeno"));
            const QRect cell = shelf->tableView->visualRect(shelf->model->index(row, 1));
            QVERIFY(cell.isValid());
            lastSeen = QStringLiteral("row %1 at %2,%3").arg(row).arg(cell.center().x()).arg(cell.center().y());
            QTest::mouseClick(shelf->tableView->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        });
        window->showDocIndex(false);
        VQ_WAIT_VERIFY(library.finished() && !QApplication::activeModalWidget(), library.seenText() + lastSeen);
        QVERIFY2(offlineExits.isEmpty(), qPrintable(library.seenText()));
        // Its first page shows.
        // The title's own folder, wherever the documents mode puts the copy that opens.
        const QString wanted = folder;
        VQ_WAIT_VERIFY(vq::openTitle && QFileInfo(QDir::cleanPath(vq::MainWindow::docFolder())).fileName() == wanted
                           && vq::openTitle->activePageId() == 1,
                       QStringLiteral("open: %1, page %2, wanted %3; seen %4")
                           .arg(vq::MainWindow::docFolder())
                           .arg(vq::openTitle ? vq::openTitle->activePageId() : -9)
                           .arg(wanted, library.seenText()));
        QVERIFY(window->varnelScene());
    }

    // --- Downloads that fail and files the class reads ------------------

    // --- Remembered passwords, the groups page, the questionnaire -------

    // --- end of sections ---
};

QTEST_MAIN(TstNetworkDayXvfb)
#include "tst_networkday_xvfb.moc"
