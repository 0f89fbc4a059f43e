// A pupil's and a school's day on the network, in the real window against
// loopback stand-ins of the web service and the documents server: a slow
// service, a service that is down, downloads cut short, and the files the
// class shares.

#include "FakeWsService.h"
#include "IniHomeFolder.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "NewTitle.h"
#include "ShortWsTimeout.h"
#include "StoredStudent.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "net/TitleAnswerCache.h"
#include "net/WsClient.h"
#include "net/http/NetObj.h"
#include "scene/VarnelView.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/CommonDocIndexThreadData.h"
#include "titles/DownloadTitle2.h"
#include "titles/ShowDocIndex.h"
#include "titles/ShowDocIndexData.h"
#include "titles/ShowDocIndexModel.h"
#include "titles/ShowDocIndexTV.h"
#include "titles/ShowTabIndex.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/StudentTabIndex.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogModel.h"
#include "titles/TitleCatalogTV.h"
#include "titles/TitleCatalogIconDownload.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "users/BasicLoginDialog.h"
#include "users/ChangePasswd.h"
#include "util/RequestToken.h"
#include "../titledb/SqliteCli.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QGraphicsItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// --- The window while the service is slow: helpers ---------------------

// A window that asks for a repaint every 40 ms and counts the paints it
// gets: a GUI thread that waits on the network paints none.
class RepaintProbe : public QWidget
{
public:
    int paints = 0;
    RepaintProbe()
    {
        setWindowTitle(QStringLiteral("sonda"));
        resize(80, 40);
        connect(&ticker, &QTimer::timeout, this, [this] { update(); });
        ticker.start(40);
    }

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }

private:
    QTimer ticker;
};

// What the program's window did while one service call was awaited: the
// probe's paints, the wait window shown, the Soubor menu opened and shut.
class SlowServiceWatch : public QObject
{
public:
    explicit SlowServiceWatch(RepaintProbe *probe) : probe(probe), paintsAtStart(probe->paints)
    {
        connect(&timer, &QTimer::timeout, this, [this] { look(); });
        timer.start(50);
    }
    int paintsWhileWaiting = 0;
    bool waitWindowSeen = false;
    bool menuOpened = false;
    QString staleBoxSeen;   // a message box still shown during the wait

private:
    void look()
    {
        paintsWhileWaiting = probe->paints - paintsAtStart;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (widget->objectName() == QLatin1String("serviceWait"))
                waitWindowSeen = true;
            if (qobject_cast<QMessageBox *>(widget))
                staleBoxSeen = widget->windowTitle();
        }
        if (!menuOpened)
            openFileMenu();
    }
    void openFileMenu()
    {
        QMenu *file = nullptr;
        for (QAction *action : vq::MainWindow::instance()->menuBar()->actions())
            if (action->menu() && action->text().remove(QLatin1Char('&')) == QLatin1String("Soubor"))
                file = action->menu();
        if (!file)
            return;
        file->popup(vq::MainWindow::instance()->mapToGlobal(QPoint(10, 10)));
        if (QTest::qWaitForWindowExposed(file, 5000) && file->isVisible())
            menuOpened = true;
        file->close();
    }

    RepaintProbe *probe;
    int paintsAtStart;
    QTimer timer;
};

// The stand-in service of this section, started at its first use.
vqtest::FakeWsService &slowStandIn()
{
    static vqtest::FakeWsService service;
    return service;
}

// The answer of every operation comes after both attempts of the client
// have run into their time-out.
vqtest::FakeWsService::Reply tooLate()
{
    vqtest::FakeWsService::Reply reply;
    reply.text = QStringLiteral("pozde");
    reply.delayMs = (vq::WsClient::timeoutSeconds() + 1) * 1000;
    return reply;
}

// One step of the slow-service day, the rows' columns fetched by the
// caller's table.
void runSlowServiceStep()
{
    QFETCH(QString, step);
    QFETCH(QStringList, messages);
    vq::MainWindow *window = vq::MainWindow::instance();
    vqtest::FakeWsService &service = slowStandIn();
    if (service.port() == 0) {
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    }
    // Nothing is meant to come in time here: the clients of the step, the
    // window's among them, give up after three seconds, and the window's
    // client of the test's time-out is made again after the step.
    vq::WsClient::setTimeoutSeconds(3);
    window->recreateWsClient();
    const auto timeoutBack = qScopeGuard([window]() {
        vq::WsClient::setTimeoutSeconds(vqtest::ShortWsTimeout::seconds);
        window->recreateWsClient();
    });
    for (const char *operation : {"loginStudent", "getTitleList", "changePasswd", "logout", "genericRequest"})
        service.answer(QString::fromLatin1(operation), tooLate());
    vq::FileUser user;
    user.login = QStringLiteral("jana@skola.cz");
    user.login2 = user.login;
    user.id = 4711;
    user.remote = true;
    user.role = QStringLiteral("student");
    user.passwd = QString::fromLatin1(vq::md5Hex(QStringLiteral("tajne")));
    window->setCurrentUser(user, QStringLiteral("tajne"));

    RepaintProbe probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe, 60000));
    vqtest::ModalAnswerer answerer;
    QStringList firstLines;
    for (int i = 0; i < 3; ++i)
        answerer.pushDialog([&firstLines](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelErr")))
                firstLines << label->text();
            return int(QDialog::Accepted);
        });
    std::unique_ptr<SlowServiceWatch> watch;
    if (step == QLatin1String("login")) {
        vq::BasicLoginDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        dialog.login->setText(QStringLiteral("nova.zakyne@skola.cz"));
        dialog.passwd->setText(QStringLiteral("heslo 9"));
        watch.reset(new SlowServiceWatch(&probe));
        QTest::mouseClick(dialog.loginButton, Qt::LeftButton);
        QVERIFY(dialog.result() != QDialog::Accepted);
    } else if (step == QLatin1String("library")) {
        watch.reset(new SlowServiceWatch(&probe));
        std::unique_ptr<vq::StudentTabIndex> library(new vq::StudentTabIndex(0, QString()));
        library->show();
        QTRY_VERIFY_WITH_TIMEOUT(!firstLines.isEmpty(), 60000);
    } else if (step == QLatin1String("password")) {
        vq::ChangePasswd dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        dialog.oldPasswd->setText(QStringLiteral("tajne"));
        dialog.newPasswd->setText(QStringLiteral("nove tajne"));
        dialog.newPasswd2->setText(QStringLiteral("nove tajne"));
        watch.reset(new SlowServiceWatch(&probe));
        QTest::mouseClick(dialog.butOK, Qt::LeftButton);
    } else {
        // The question answered just before the logout must not stay
        // painted while the logout waits.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Uložit změny?"), QStringLiteral("Uložit změny?"),
                        QMessageBox::Yes | QMessageBox::No, window);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, 60000));
        box.done(QMessageBox::Yes);
        watch.reset(new SlowServiceWatch(&probe));
        window->remoteLogout();
    }
    // Two attempts of three seconds at 40 ms a paint: about 150; a blocked
    // window gets none.
    QVERIFY2(watch->paintsWhileWaiting >= 20, qPrintable(QString::number(watch->paintsWhileWaiting)));
    QVERIFY(watch->menuOpened);
    QVERIFY(watch->waitWindowSeen);
    QCOMPARE(watch->staleBoxSeen, QString());
    QCOMPARE(firstLines, messages);
}

// --- The pupil's library without the service: helpers -------------------

QList<int> offlineExits;
void offlineExitHook(int code)
{
    offlineExits.append(code);
}

// The pupil's documents folder, as the library reads it.
QString pupilDocuments()
{
    return vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir()
                                                          : vq::titlecontext::documentsDir() + QLatin1Char('/');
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


// One record of the teacher's title list: path, grade, subject, name and
// description, the other fields empty.
QString downloadListRecord(const QString &path, const QString &name)
{
    QStringList fields{path, QString(), QString(), QStringLiteral("6"), QStringLiteral("Fyzika"), QString(), name,
                       QStringLiteral("Popis")};
    while (fields.size() < 13)
        fields << QString();
    return fields.join(QLatin1Char('|'));
}

QPushButton *downloadRowButton(vq::ShowDocIndex *window, const vq::CommonDocIndexData *record)
{
    const int position = window->records.indexOf(const_cast<vq::CommonDocIndexData *>(record));
    if (position < 0)
        return nullptr;
    auto *cell = qobject_cast<vq::CenterWidget *>(window->view->indexWidget(window->model->index(2 * position, 5)));
    return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
}

QString downloadRowButtonText(vq::ShowDocIndex *window, const vq::CommonDocIndexData *record)
{
    QPushButton *button = downloadRowButton(window, record);
    return button ? button->text().trimmed() : QStringLiteral("<no button>");
}

// Answers the download choice with the full version ("Plnou verzi titulu").
void answerFullVersion(vqtest::ModalAnswerer &answers, int *asked)
{
    answers.pushDialog([asked](QWidget *widget) {
        auto *choice = qobject_cast<vq::DownloadTitle2 *>(widget);
        if (!choice)
            return int(QDialog::Rejected);
        ++*asked;
        choice->show();
        if (!vqtest::waitUntil([choice] { return choice->butDownload->isEnabled(); }))
            return int(QDialog::Rejected);
        choice->downloadAll->setChecked(true);
        choice->butDownload->click();
        return choice->result();
    });
}

// A PNG of noise, large enough to be cut in the middle.
QByteArray noisePng()
{
    QImage image(320, 240, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, seed >> 8);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// "path mode" of every file below the folder, in octal.
QStringList modesBelow(const QString &folder)
{
    QStringList modes;
    for (const QString &file : vqtest::filesBelow(folder)) {
        struct stat status;
        if (::stat(QFile::encodeName(folder + QLatin1Char('/') + file).constData(), &status) == 0)
            modes << file + QLatin1Char(' ') + QString::number(status.st_mode & 0777, 8);
    }
    modes.sort();
    return modes;
}

// --- A pupil's download cut short: helpers ------------------------------

// How the documents server cuts the picture short.
// Whether a cut download and its second try asked for the picture as they
// should, from the "Range" headers of its requests (the first firstTry of
// them the first try's): the first try for the whole picture, the second
// only for the rest, from a byte that fromFits takes. A try may reach the
// server more than once: the network library sends a GET again on a new
// connection when the first one closed before the answer was read. Empty
// when all holds, else what was seen.
QString cutRetryProblem(const QList<QByteArray> &ranges, int firstTry, const std::function<bool(qint64)> &fromFits)
{
    bool fine = firstTry > 0 && ranges.size() > firstTry;
    QByteArray seen;
    for (int i = 0; i < ranges.size(); ++i) {
        const QByteArray &range = ranges.at(i);
        seen += (i == firstTry ? "| " : "") + range + ' ';
        if (i < firstTry) {
            fine = fine && range == "none";
            continue;
        }
        const bool rest = range.startsWith("bytes=") && range.endsWith('-')
                          && fromFits(range.mid(6, range.size() - 7).toLongLong());
        fine = fine && rest && range == ranges.at(firstTry);
    }
    return fine ? QString() : QStringLiteral("first try | second try: ") + QString::fromLatin1(seen);
}

struct PictureCut {
    bool http10 = false;
    bool announceLength = true;
    bool gently = false;
    bool large = true;
};

// A title on the documents stand-in whose first page shows one picture:
// the database, its icon, the manifest and the picture, which comes cut
// short until whole() is called. The pupil's library lists it.
class CutTitle
{
public:
    CutTitle(vqtest::LoopbackHttpServer &documents, const QString &folder, const PictureCut &cut)
        : documents(documents), folder(folder), cut(cut)
    {
    }

    bool publish(QString *problem)
    {
        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("slunce.vq"));
        {
            vqtest::ModalAnswerer making;
            if (!vqtest::makeTitleFile(source, QStringLiteral("Slunce"), 800, 600, QStringLiteral("autor"))) {
                *problem = QStringLiteral("no title made");
                return false;
            }
        }
        const vqtest::CliResult items = vqtest::sqliteCli(
            source, QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                   "created_by) values (1, 1, 'image', 200, 150, 320, 240, 1, 'images/slunce.png', "
                                   "'autor');"));
        if (!items.ok) {
            *problem = items.err;
            return false;
        }
        const QByteArray database = vqtest::readFileAt(source);
        const QByteArray icon = QByteArray("icon ") + QByteArray(300, 'i');
        picture = cut.large ? noisePng() : smallNoisePng();
        const QByteArray name = folder.toUtf8() + "/slunce.vq";
        const QByteArray manifest = name + " 1/" + QByteArray::number(database.size()) + "\nslunce.vq "
                                    + QByteArray::number(database.size()) + ' ' + md5(database) + "\nindex.png "
                                    + QByteArray::number(icon.size()) + ' ' + md5(icon) + "\nimages/slunce.png "
                                    + QByteArray::number(picture.size()) + ' ' + md5(picture) + '\n';
        documents.setReply("/documents/" + name, database);
        documents.setReply("/documents/" + folder.toUtf8() + "/slunce.files", manifest);
        documents.setReply("/documents/" + folder.toUtf8() + "/index.png", icon);
        vqtest::LoopbackHttpServer::Reply cutReply;
        cutReply.body = picture;
        cutReply.dropAfter = cutAt();
        cutReply.closeGently = cut.gently;
        cutReply.http10 = cut.http10;
        cutReply.announceLength = cut.announceLength;
        documents.setReply(picturePath(), cutReply);
        return true;
    }

    // From now on the picture comes whole, also to a "Range". The requests
    // so far were the first try's.
    void whole()
    {
        firstTryRequests = pictureRanges().size();
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = picture;
        reply.http10 = cut.http10;
        documents.setReply(picturePath(), reply);
    }

    QByteArray picturePath() const { return "/documents/" + folder.toUtf8() + "/images/slunce.png"; }
    // The bytes of the picture sent before the cut.
    int cutAt() const { return cut.large ? 70000 : picture.size() / 2; }
    // The "Range" of each request for the picture, "none" without one.
    QList<QByteArray> pictureRanges() const
    {
        QList<QByteArray> ranges;
        for (const vqtest::LoopbackHttpServer::Request &request : documents.requests())
            if (request.path == picturePath())
                ranges << request.headers.value("range", "none");
        return ranges;
    }
    // One record of the pupil's title list.
    QString listRecord() const
    {
        QStringList fields{folder + QStringLiteral("/slunce.vq"), QString(), QString(), QStringLiteral("6"),
                           QStringLiteral("Fyzika"), QString(), QStringLiteral("Slunce"), QStringLiteral("Popis")};
        while (fields.size() < 13)
            fields << QString();
        return fields.join(QLatin1Char('|'));
    }
    // One record of the catalogue: its 11 fields.
    QString catalogueRecord() const
    {
        return QStringList{folder + QStringLiteral("/slunce.zip"), QStringLiteral("Slunce"),
                           QStringLiteral("<!-- 6:Fyzika -->Popis"), QStringLiteral("20240101"), QStringLiteral("1"),
                           QString(), QString(), QStringLiteral("K1"), QString(), QString(), QString()}
            .join(QLatin1Char('|'));
    }

    QByteArray picture;
    // How many requests for the picture the cut answered.
    int firstTryRequests = 0;

private:
    static QByteArray md5(const QByteArray &bytes)
    {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    }
    static QByteArray smallNoisePng()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        quint32 seed = 777;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                image.setPixel(x, y, seed >> 8);
            }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    vqtest::LoopbackHttpServer &documents;
    QString folder;
    PictureCut cut;
};

QPushButton *pupilRowButton(vq::StudentDocIndex *library, int row)
{
    if (!library->model || row < 0)
        return nullptr;
    auto *cell = qobject_cast<vq::CenterWidget *>(library->tableView->indexWidget(library->model->index(row, 5)));
    return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
}

QString pupilRowButtonText(vq::StudentDocIndex *library, int row)
{
    QPushButton *button = pupilRowButton(library, row);
    return button ? button->text().trimmed() : QStringLiteral("<no button>");
}

// Noise has many colours; a placeholder or a gap has few. -1 without the item.
int coloursOfItem(vq::MainWindow *main, int id)
{
    QSet<QRgb> colours;
    auto *item = dynamic_cast<QGraphicsItem *>(main->itemById(id));
    if (!item || !main->view())
        return -1;
    const QRect area = main->view()->mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(4, 4, -4, -4);
    const QImage shot = main->view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (shot.rect().contains(x, y))
                colours.insert(shot.pixel(x, y) & 0xffffffu);
    return int(colours.size());
}

} // namespace

class TstNetworkDayXvfb : public QObject
{
    Q_OBJECT

    // Every client of the program is made while this lives.
    vqtest::ShortWsTimeout shortTimeouts;

private slots:
    // --- The window while the service is slow --------------------------

    // With a service that answers only after the client's time-outs, each
    // step keeps the window painting, shows that it waits, lets Soubor open,
    // and ends in one message that the server did not answer in time.
    void slowServiceDialogs_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("messages");   // first lines of the connection-failure dialogs
        QTest::newRow("pupil login") << "login" << QStringList{QStringLiteral("Server neodpověděl včas.")};
        QTest::newRow("password change") << "password" << QStringList{QStringLiteral("Server neodpověděl včas.")};
    }

    void slowServiceDialogs() { runSlowServiceStep(); }

    void slowServiceWindow_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Moje tituly")
            << "library"
            << QStringList{QStringLiteral(
                   "Načtení titulů ze serveru neproběhlo, protože server neodpověděl včas (soap_code=-1).")};
        // A logout without an answer says nothing; the question answered
        // before it is gone while it waits.
        QTest::newRow("logout") << "logout" << QStringList();
    }

    void slowServiceWindow() { runSlowServiceStep(); }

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
        // The after-login request's word about the closed connection, closed
        // as the driver closes what it was not told of, without its wait.
        login.add(QStringLiteral("Chyba spojení"), [](QWidget *w, vqtest::ModalDriver &) {
            auto *message = qobject_cast<QDialog *>(w);
            QVERIFY(message);
            message->done(QDialog::Rejected);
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
        VQ_WAIT_VERIFY(vq::openTitle && QFileInfo(QDir::cleanPath(vq::titlecontext::docFolder())).fileName() == wanted
                           && vq::openTitle->activePageId() == 1,
                       QStringLiteral("open: %1, page %2, wanted %3; seen %4")
                           .arg(vq::titlecontext::docFolder())
                           .arg(vq::openTitle ? vq::openTitle->activePageId() : -9)
                           .arg(wanted, library.seenText()));
        QVERIFY(window->varnelScene());
    }

    // --- Downloads that fail and files the class reads ------------------

    // The teacher library, which no action of the main window opens (a
    // teacher's "Moje tituly" is the pupil's library, driven from the menu
    // below), downloads the full version of a title whose picture the
    // documents server cuts short: the row offers to try again and a message
    // says the download did not finish; the second try brings the picture.
    // Every file of the title gets the mode the umask gives a new file.
    void cutDownloadIsIncompleteUntilTriedAgain()
    {
        vq::loadPreferences();
        QVERIFY(vq::MainWindow::instance());
        const mode_t oldMask = ::umask(022);
        struct RestoreMask {
            mode_t mask;
            ~RestoreMask() { ::umask(mask); }
        } restoreMask{oldMask};
        vqtest::FakeWsService service;
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        const QString docs = vq::prefs.flag(vq::PrefFlag::createItemInHome)
                                 ? vq::titlecontext::homeDocumentsDir()
                                 : vq::titlecontext::documentsDir() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(docs));
        const QString title = QStringLiteral("nd%1_cut").arg(QCoreApplication::applicationPid());
        struct RemoveTitle {
            QString path;
            ~RemoveTitle()
            {
                vq::TitleCatalogTitleDownload::destroyAll();
                QDir(path).removeRecursively();
            }
        } removeTitle{docs + title};

        QTemporaryDir box;
        const QString source = box.filePath(QStringLiteral("slunce.vq"));
        {
            vqtest::ModalAnswerer making;
            QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Slunce"), 800, 600, QStringLiteral("autor")));
        }
        const vqtest::CliResult items = vqtest::sqliteCli(
            source, QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                   "created_by) values (1, 1, 'image', 200, 150, 320, 240, 1, 'images/slunce.png', "
                                   "'autor');"));
        QVERIFY2(items.ok, qPrintable(items.err));
        const QByteArray database = vqtest::readFileAt(source);
        const QByteArray icon = QByteArray("icon ") + QByteArray(300, 'i');
        const QByteArray picture = noisePng();
        QVERIFY2(picture.size() > 140000, qPrintable(QString::number(picture.size())));
        const auto md5 = [](const QByteArray &bytes) {
            return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
        };
        const QByteArray name = title.toUtf8() + "/slunce.vq";
        const QByteArray manifest = name + " 1/" + QByteArray::number(database.size()) + "\nslunce.vq "
                                    + QByteArray::number(database.size()) + ' ' + md5(database) + "\nindex.png "
                                    + QByteArray::number(icon.size()) + ' ' + md5(icon) + "\nimages/slunce.png "
                                    + QByteArray::number(picture.size()) + ' ' + md5(picture) + '\n';
        const QByteArray picturePath = "/documents/" + title.toUtf8() + "/images/slunce.png";
        documents.setReply("/documents/" + name, database);
        documents.setReply("/documents/" + title.toUtf8() + "/slunce.files", manifest);
        documents.setReply("/documents/" + title.toUtf8() + "/index.png", icon);
        vqtest::LoopbackHttpServer::Reply cut;
        cut.body = picture;
        cut.dropAfter = 70000;
        documents.setReply(picturePath, cut);

        vqtest::ModalAnswerer answers;
        int choices = 0;
        answerFullVersion(answers, &choices);
        service.answerText(QStringLiteral("getTitleList"), downloadListRecord(QString::fromUtf8(name), "Slunce"));
        std::unique_ptr<vq::ShowTabIndex> dialog(new vq::ShowTabIndex(0, QString()));
        vq::ShowDocIndex *window = dialog->libraryWidget();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        VQ_WAIT_VERIFY(window->rowsReady && window->threadData->groups.size() > 1, window->listText);
        const int group = window->threadData->groups.size() - 1;
        vq::ShowDocIndexData *entry = window->groupRecord(group, 0);
        QVERIFY(entry && entry->catalogueEntry);
        VQ_WAIT_VERIFY(entry->iconDownload && !entry->iconDownload->isRunning() && downloadRowButton(window, entry),
                       QStringLiteral("icon of the entry"));
        downloadRowButton(window, entry)->click();

        const QString local = docs + title + QStringLiteral("/images/slunce.png");
        const QString notFinished = QStringLiteral("Stahování titulu nebylo dokončeno, nepodařilo se stáhnout: "
                                                   "images/slunce.png. Stahování zkuste znovu.");
        VQ_WAIT_VERIFY(answers.sawText(notFinished), answers.last().title + QLatin1Char(' ') + answers.last().text);
        QCOMPARE(choices, 1);
        QVERIFY(!QFileInfo::exists(local));
        vq::ShowDocIndexData *record = window->groupRecord(group, 0);
        QVERIFY(record && !record->catalogueEntry);
        VQ_WAIT_VERIFY(downloadRowButtonText(window, record) == QStringLiteral("Chyba stahování, zkusit znovu"),
                       downloadRowButtonText(window, record));
        QCOMPARE(downloadRowButton(window, record)->toolTip(), notFinished);

        // The second try: the server now sends the whole picture.
        const auto pictureRanges = [&documents, &picturePath]() {
            QList<QByteArray> ranges;
            for (const vqtest::LoopbackHttpServer::Request &request : documents.requests())
                if (request.path == picturePath)
                    ranges << request.headers.value("range", "none");
            return ranges;
        };
        const int firstTry = pictureRanges().size();
        documents.setReply(picturePath, picture);
        answers.clear();
        answerFullVersion(answers, &choices);
        downloadRowButton(window, record)->click();
        VQ_WAIT_VERIFY(QFileInfo(local).size() == picture.size()
                           && downloadRowButtonText(window, window->groupRecord(group, 0)) == QLatin1String("Volby"),
                       QStringLiteral("%1 bytes, button %2; shown: %3 %4")
                           .arg(QFileInfo(local).size())
                           .arg(downloadRowButtonText(window, window->groupRecord(group, 0)), answers.last().title,
                                answers.last().text));
        QCOMPARE(choices, 2);
        QCOMPARE(vqtest::readFileAt(local), picture);
        QVERIFY2(!answers.sawText(QStringLiteral("nebylo dokončeno")), qPrintable(answers.last().text));
        // The second try asked only for what the cut left out.
        const QString retry = cutRetryProblem(pictureRanges(), firstTry, [](qint64 from) { return from > 0; });
        QVERIFY2(retry.isEmpty(), qPrintable(retry));

        // The page shows the picture.
        dialog.reset();
        QString path = docs + QString::fromUtf8(name);
        vq::MainWindow *main = vq::MainWindow::instance();
        QVERIFY(main->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Noise has many colours; a placeholder or a gap has few.
        const auto coloursShown = [main]() {
            QSet<QRgb> colours;
            auto *item = dynamic_cast<QGraphicsItem *>(main->itemById(1));
            if (!item)
                return -1;
            const QRect area =
                main->view()->mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(4, 4, -4, -4);
            const QImage shot = main->view()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = area.top(); y <= area.bottom(); y += 3)
                for (int x = area.left(); x <= area.right(); x += 3)
                    if (shot.rect().contains(x, y))
                        colours.insert(shot.pixel(x, y) & 0xffffffu);
            return int(colours.size());
        };
        VQ_WAIT_VERIFY(coloursShown() > 200, QStringLiteral("%1 colours where the picture is").arg(coloursShown()));
        QCOMPARE(modesBelow(docs + title),
                 (QStringList{QStringLiteral("images/slunce.png 644"), QStringLiteral("index.png 644"),
                              QStringLiteral("slunce.vq 644")}));
    }

    // --- A pupil's download cut short ---------------------------------

    // A pupil, or a teacher, whose "Moje tituly" is the same library,
    // downloads the full version from "Moje tituly" (chosen from the
    // menu, shown at start-up, or through "Katalog") while the documents
    // server cuts the picture of page 1 short: the download ends failed with
    // a message that names the picture, and the row offers to try again. The
    // second try asks only for what the cut left out and brings the picture,
    // which page 1 then shows. Four runs in a row, each alike.
    void pupilCutDownloadIsIncompleteUntilTriedAgain_data()
    {
        QTest::addColumn<bool>("homeFolder");
        QTest::addColumn<bool>("atStartUp");
        QTest::addColumn<bool>("throughCatalogue");
        QTest::addColumn<bool>("http10");
        QTest::addColumn<bool>("announceLength");
        QTest::addColumn<bool>("gently");
        QTest::addColumn<bool>("large");
        QTest::addColumn<QString>("role");
        const QString pupil = QStringLiteral("student");
        for (const bool home : {false, true}) {
            const QString where = home ? QStringLiteral("home folder, ") : QStringLiteral("documents folder, ");
            const auto row = [&where](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(where + QLatin1String(name)));
            };
            row("HTTP/1.1, reset, large") << home << false << false << false << true << false << true << pupil;
            row("HTTP/1.1, orderly close, large") << home << false << false << false << true << true << true << pupil;
            row("HTTP/1.1, reset, small") << home << false << false << false << true << false << false << pupil;
            row("HTTP/1.1, orderly close, small") << home << false << false << false << true << true << false << pupil;
            // An HTTP/1.0 server may end the body with the connection.
            row("HTTP/1.0, orderly close, large") << home << false << false << true << false << true << true << pupil;
            row("HTTP/1.0, reset, small") << home << false << false << true << false << false << false << pupil;
            row("HTTP/1.0 with length, orderly close, small")
                << home << false << false << true << true << true << false << pupil;
            row("through Katalog") << home << false << true << false << true << false << true << pupil;
            row("at start-up") << home << true << false << false << true << false << true << pupil;
            // A teacher's "Moje tituly" is the pupil's library.
            row("a teacher, HTTP/1.1, reset, large")
                << home << false << false << false << true << false << true << QStringLiteral("teacher");
        }
    }

    void pupilCutDownloadIsIncompleteUntilTriedAgain()
    {
        QFETCH(bool, homeFolder);
        QFETCH(bool, atStartUp);
        QFETCH(bool, throughCatalogue);
        // The installation decides where titles go.
        vqtest::IniHomeFolder ini(homeFolder);
        QVERIFY(ini.isWritten());
        PictureCut cut;
        QFETCH(bool, http10);
        QFETCH(bool, announceLength);
        QFETCH(bool, gently);
        QFETCH(bool, large);
        cut.http10 = http10;
        cut.announceLength = announceLength;
        cut.gently = gently;
        cut.large = large;
        QFETCH(QString, role);

        vq::loadPreferences();
        vq::MainWindow *window = vq::MainWindow::instance();
        QVERIFY(window);
        // A run that ends without a title open would end the program.
        vq::MainWindow::setExitProcessHook(&offlineExitHook);
        offlineExits.clear();
        vqtest::FakeWsService service;
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->recreateWsClient();
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vq::FileUser user;
        user.login = QStringLiteral("jana@skola.cz");
        user.login2 = user.login;
        user.id = 4712;
        user.remote = true;
        user.role = role;
        user.passwd = QString::fromLatin1(vq::md5Hex(QStringLiteral("tajne")));
        window->setCurrentUser(user, QStringLiteral("tajne"));
        vq::UserCredentials credentials;
        credentials.name = user.login;
        credentials.login = user.login;
        credentials.password = QStringLiteral("tajne");
        vq::setCurrentUser(credentials);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));

        // The titles of the runs go at the end, closed first.
        QStringList folders;
        const auto removeTitles = qScopeGuard([&folders, window] {
            vqtest::ModalAnswerer closing;
            closing.push(QMessageBox::No);
            window->closeOpenTitle(nullptr);
            for (const QString &folder : qAsConst(folders))
                QDir(pupilDocuments() + folder).removeRecursively();
        });
        for (int run = 1; run <= 4; ++run) {
            pupilCutRun(service, documents, cut, atStartUp, throughCatalogue, run, folders);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(offlineExits.isEmpty(), "the program was to end");
    }

private:
    // One cut download and its second try in a library the main window
    // opens, then the title opened from its row.
    void pupilCutRun(vqtest::FakeWsService &service, vqtest::LoopbackHttpServer &documents, const PictureCut &cut,
                     bool atStartUp, bool throughCatalogue, int run, QStringList &folders)
    {
        static int serial = 0;
        vq::MainWindow *window = vq::MainWindow::instance();
        // Each run starts as the first, with no title open; the question
        // about the page previews made meanwhile is answered no.
        {
            vqtest::ModalAnswerer closing;
            closing.push(QMessageBox::No);
            QVERIFY(window->closeOpenTitle(nullptr));
        }
        const QString folder =
            QStringLiteral("ndp%1_%2_%3").arg(QCoreApplication::applicationPid()).arg(++serial).arg(run);
        folders << folder;
        CutTitle title(documents, folder, cut);
        QString problem;
        QVERIFY2(title.publish(&problem), qPrintable(problem));
        service.answerText(QStringLiteral("getTitleList"), title.listRecord());
        // The catalogue's titles and the new-version check's answer, which
        // knows no newer version.
        vq::GenericResult answer;
        answer.str = title.catalogueRecord();
        answer.strArr = QStringList{QString()};
        service.answerRecords({answer});
        vq::forgetTitleAnswers();

        vqtest::ModalAnswerer answers;
        bool ended = false;
        QString opened;
        const QString runLabel = QStringLiteral("run %1: ").arg(run);
        answers.pushDialog([&](QWidget *widget) {
            auto *host = qobject_cast<vq::StudentTabIndex *>(widget);
            opened = host ? host->windowTitle() : QString::fromLatin1(widget->metaObject()->className());
            if (host) {
                host->show();
                driveCutAndRetry(host, title, answers, folder, throughCatalogue);
            }
            ended = true;
            return host ? host->result() : int(QDialog::Rejected);
        });
        if (atStartUp) {
            QMetaObject::invokeMethod(window, "slot_start", Qt::QueuedConnection);
        } else {
            QAction *action = window->findChild<QAction *>(QStringLiteral("actionShowDocIndex"));
            QVERIFY(action);
            QTimer::singleShot(0, action, &QAction::trigger);
        }
        VQ_WAIT_VERIFY(ended && !QApplication::activeModalWidget(),
                       runLabel + answers.last().title + QLatin1Char(' ') + answers.last().text);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(opened, QStringLiteral("Moje tituly a úkoly"));

        // The second try asked only for what the cut left out: all of what
        // came, or at least the chunk the request held when a reset took
        // what the network still held beyond it.
        const qint64 cutAt = title.cutAt();
        const QString retry = cutRetryProblem(title.pictureRanges(), title.firstTryRequests, [cutAt](qint64 from) {
            return from == cutAt || (from >= vq::NetObj::chunkSize && from < cutAt);
        });
        QVERIFY2(retry.isEmpty(), qPrintable(runLabel + retry + QStringLiteral("(cut after %1 bytes)").arg(cutAt)));
        // The title opened from its row shows the picture on page 1.
        VQ_WAIT_VERIFY(vq::openTitle && QFileInfo(QDir::cleanPath(vq::titlecontext::docFolder())).fileName() == folder
                           && vq::openTitle->activePageId() == 1 && coloursOfItem(window, 1) > 200,
                       runLabel
                           + QStringLiteral("open %1, %2 colours where the picture is")
                                 .arg(vq::titlecontext::docFolder())
                                 .arg(coloursOfItem(window, 1)));
    }

    // Inside the library: the cut download, what it leaves, the second try.
    void driveCutAndRetry(vq::StudentTabIndex *host, CutTitle &title, vqtest::ModalAnswerer &answers,
                          const QString &folder, bool throughCatalogue)
    {
        QVERIFY(QTest::qWaitForWindowExposed(host, vqtest::waitMs));
        vq::StudentDocIndex *library = host->libraryWidget();
        QVERIFY(library);
        const QString key = folder + QStringLiteral("/slunce.zip");
        const auto rowOf = [library, &key]() {
            vq::StudentDocIndexData *record = library->model ? library->findByKey(key) : nullptr;
            return record && !record->rows.isEmpty() ? 2 * record->rows.first() : -1;
        };
        const auto statusOf = [library, &key]() {
            vq::StudentDocIndexData *record = library->findByKey(key);
            return record && record->statusLabel
                       ? QTextDocumentFragment::fromHtml(record->statusLabel->text()).toPlainText()
                       : QString();
        };
        const auto rowText = [&]() {
            return QStringLiteral("button %1, status %2; shown: %3 %4")
                .arg(pupilRowButtonText(library, rowOf()), statusOf(), answers.last().title, answers.last().text);
        };
        VQ_WAIT_VERIFY(rowOf() >= 0 && pupilRowButtonText(library, rowOf()) == QStringLiteral("Stáhnout"), rowText());
        const QString local = pupilDocuments() + folder + QStringLiteral("/images/slunce.png");
        const QString notFinished = QStringLiteral("Stahování titulu nebylo dokončeno, nepodařilo se stáhnout: "
                                                   "images/slunce.png. Stahování zkuste znovu.");
        int choices = 0;
        answerFullVersion(answers, &choices);
        if (throughCatalogue) {
            downloadThroughCatalogue(library, answers, key, notFinished);
            if (QTest::currentTestFailed())
                return;
        } else {
            pupilRowButton(library, rowOf())->click();
        }
        VQ_WAIT_VERIFY(answers.sawText(notFinished), rowText());
        QCOMPARE(choices, 1);
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            if (shown.text == notFinished)
                QCOMPARE(shown.title, QStringLiteral("Stahování nebylo dokončeno"));
        QVERIFY(!QFileInfo::exists(local));
        VQ_WAIT_VERIFY(pupilRowButtonText(library, rowOf()) == QStringLiteral("Chyba stahování, zkusit znovu")
                           && statusOf() == QStringLiteral("Stahování nebylo dokončeno"),
                       rowText());
        QCOMPARE(pupilRowButton(library, rowOf())->toolTip(), notFinished);

        // The second try: the server now sends the whole picture.
        title.whole();
        answers.clear();
        answerFullVersion(answers, &choices);
        pupilRowButton(library, rowOf())->click();
        VQ_WAIT_VERIFY(QFileInfo(local).size() == title.picture.size()
                           && pupilRowButtonText(library, rowOf()) == QLatin1String("Volby")
                           && statusOf() == QStringLiteral("Aktuální"),
                       rowText());
        QCOMPARE(choices, 2);
        QCOMPARE(vqtest::readFileAt(local), title.picture);
        QVERIFY2(!answers.sawText(QStringLiteral("nebylo dokončeno")), qPrintable(rowText()));

        // A click on the title's name opens it.
        const QRect cell = library->tableView->visualRect(library->model->index(rowOf(), 1));
        QVERIFY(cell.isValid());
        QTest::mouseClick(library->tableView->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        VQ_WAIT_VERIFY(host->result() == QDialog::Accepted, rowText());
    }

    // "Katalog" opened from the library, the title's "Stáhnout" clicked
    // there, and the catalogue closed once the download has ended.
    void downloadThroughCatalogue(vq::StudentDocIndex *library, vqtest::ModalAnswerer &answers, const QString &key,
                                  const QString &notFinished)
    {
        bool clicked = false;
        bool closed = false;
        QString rowText;
        QString last = QStringLiteral("no catalogue shown");
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&]() {
            vq::TitleCatalog *shown = vq::TitleCatalog::current;
            if (closed || !shown || !shown->isVisible() || QApplication::activeModalWidget() != shown)
                return;
            if (!clicked) {
                for (int k = 0; k < shown->titleCount; ++k) {
                    if (shown->rows[k]->catalogPath != key)
                        continue;
                    auto *cell = qobject_cast<vq::CenterWidget *>(
                        shown->view->indexWidget(shown->model->index(4 * k + 1, 6)));
                    auto *button = cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
                    last = button ? button->text().trimmed() : QStringLiteral("no button in the catalogue");
                    if (button && button->text().trimmed() == QStringLiteral("Stáhnout")) {
                        clicked = true;
                        button->click();
                    }
                }
                return;
            }
            if (answers.sawText(notFinished)) {
                // The catalogue's row offers to try again, as the library's does.
                for (int k = 0; k < shown->titleCount; ++k) {
                    auto *cell = qobject_cast<vq::CenterWidget *>(
                        shown->view->indexWidget(shown->model->index(4 * k + 1, 6)));
                    auto *button = cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
                    if (shown->rows[k]->catalogPath == key && button)
                        rowText = button->text().trimmed();
                }
                closed = true;
                QTest::keyClick(shown, Qt::Key_Escape);
            }
        });
        poll.start(50);
        library->butTitleCatalog->click();
        VQ_WAIT_VERIFY(closed && !vq::TitleCatalog::current, last);
        QCOMPARE(rowText, QStringLiteral("Chyba stahování, zkusit znovu"));
    }
};

QTEST_MAIN(TstNetworkDayXvfb)
#include "tst_networkday_xvfb.moc"
