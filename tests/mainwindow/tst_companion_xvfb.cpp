// A textbook and its workbook in two real processes on a real X display: the
// textbook's window lives in this process, the workbook is the real program
// started by the textbook's switch button. They follow each other over the
// shared-memory control channel, which never holds a password.
#include "ModalAnswerer.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "WindowStateKeeper.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QSharedMemory>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include <signal.h>

using vq::MainWindow;

class TestCompanionXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void workbookFollowsTextbook();
    void switchButtonBringsTheTextbookForward();
    void quittingEndsTheWorkbook();

private:
    MainWindow *window = nullptr;
    QString textbook;
    QString workbook;
    QString lastError;
    bool makeTitle(const QString &path);
    QString sqlite(const QString &file, const QString &sql);
    QString workbookWindow();
    bool startWorkbook();
    QByteArray segmentBytes();
    QPoint findButton(const QString &child, const QWidget *like);
    bool minimiseTextbook();
    std::unique_ptr<vqtest::WindowStateKeeper> keeper;
};

static const QString loginSecret = QStringLiteral("HesloUcitele-1");
static const QString webSecret = QStringLiteral("HesloSluzby-2");

bool TestCompanionXvfb::makeTitle(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QString err;
    return vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {path}, vqtest::waitMs, nullptr, &err, &lastError)
               == 0
           && QFileInfo::exists(path);
}

QString TestCompanionXvfb::sqlite(const QString &file, const QString &sql)
{
    QString out;
    // The workbook's process commits now and then while it runs (its open,
    // its page's body style): the read waits for the lock as any reader does.
    const QStringList args{QStringLiteral("-cmd"), QStringLiteral(".timeout 10000"), file, sql};
    vqtest::runWithTimeout(QStringLiteral("sqlite3"), args, vqtest::waitMs, &out, nullptr, &lastError);
    return out.trimmed();
}

void TestCompanionXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    // Workbooks are looked for in the home documents folder (the sandbox's).
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    MainWindow::setCompanionProgram(QStringLiteral(FOLVEX_PROGRAM));
    // Window states as a window manager keeps them, read back with xprop.
    keeper.reset(new vqtest::WindowStateKeeper);
    QVERIFY(keeper->isRunning());
    window = MainWindow::instance();
    QVERIFY(window);
    const QString home = vq::titlecontext::homeDocumentsDir();
    textbook = home + QStringLiteral("Ucebnice/ucebnice.vq");
    workbook = home + QStringLiteral("Sesit/sesit_PS.vq");
    QVERIFY2(makeTitle(textbook), qPrintable(lastError));
    QVERIFY2(makeTitle(workbook), qPrintable(lastError));
    sqlite(textbook, QStringLiteral("UPDATE documents SET assoc_vq_file = 'documents/Sesit/sesit_PS.vq'"));
    QCOMPARE(sqlite(textbook, QStringLiteral("SELECT assoc_vq_file FROM documents")),
             QStringLiteral("documents/Sesit/sesit_PS.vq"));

    vq::FileUser user;
    user.login = QStringLiteral("ucitel");
    user.passwd = QStringLiteral("0123456789abcdef0123456789abcdef");
    user.role = QStringLiteral("teacher");
    window->setCurrentUser(user, loginSecret);
    window->currentUserPassword = loginSecret;
    vq::UserCredentials credentials;
    credentials.name = QStringLiteral("Jana");
    credentials.login = QStringLiteral("jana");
    credentials.password = webSecret;
    vq::setCurrentUser(credentials);

    vqtest::ModalAnswerer answers;
    QString path = textbook;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestCompanionXvfb::cleanup()
{
    window->stopChildProcesses();
}

QString TestCompanionXvfb::workbookWindow()
{
    QStringList ids;
    vqtest::waitUntil([&]() {
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QStringLiteral("^Folvex - sesit_PS\\.vq$")},
                                 &ids)
               && !ids.isEmpty();
    });
    return ids.value(0);
}

QByteArray TestCompanionXvfb::segmentBytes()
{
    if (window->childSegments.isEmpty())
        return QByteArray();
    QSharedMemory reader(window->childSegments.first()->key());
    if (!reader.attach(QSharedMemory::ReadOnly))
        return QByteArray();
    reader.lock();
    const QByteArray bytes(static_cast<const char *>(reader.constData()), reader.size());
    reader.unlock();
    reader.detach();
    return bytes;
}

bool TestCompanionXvfb::startWorkbook()
{
    vqtest::ModalAnswerer answers;
    window->slot_switchVQFileBtn_clicked();
    if (window->childProcesses.size() != 1 || window->partnerProcess != window->childProcesses.first()) {
        lastError = QStringLiteral("no companion started; asked: ") + answers.last().title + QLatin1Char(' ')
                    + answers.last().text;
        return false;
    }
    return true;
}

void TestCompanionXvfb::workbookFollowsTextbook()
{
    QVERIFY2(startWorkbook(), qPrintable(lastError));
    const QString child = workbookWindow();
    QVERIFY2(!child.isEmpty(), "the workbook's window did not show");

    // The segment read by its key while both run: no password in any form.
    {
        const QByteArray bytes = segmentBytes();
        QVERIFY(!bytes.isEmpty());
        for (const QString &secret : {loginSecret, webSecret}) {
            QVERIFY(!bytes.contains(secret.toUtf8()));
            QVERIFY(!bytes.contains(secret.toUtf8().toBase64()));
        }
    }

    // The workbook announces its first page once its title is shown; Page
    // Down there reaches the textbook's page strip as the next page.
    const int firstPage = sqlite(workbook, QStringLiteral("SELECT id FROM pages WHERE ord = 1")).toInt();
    const QString laterPages =
        sqlite(workbook, QStringLiteral("SELECT group_concat(id, ',') FROM pages WHERE ord > 1"));
    QVERIFY(firstPage > 0 && !laterPages.isEmpty());
    const bool announced = vqtest::waitUntil([&]() { return window->navigPanelObj->associatedActivePage() == firstPage; });
    QVERIFY2(announced, qPrintable(QStringLiteral("the page strip marks %1; the segment holds %2")
                                       .arg(window->navigPanelObj->associatedActivePage())
                                       .arg(QString::fromLatin1(segmentBytes().left(40).toHex()))));
    QElapsedTimer sent;
    const bool turned = vqtest::waitUntil([&]() {
        if (window->navigPanelObj->associatedActivePage() != firstPage)
            return true;
        // A key that reached no window is sent again, a while later.
        if (!sent.isValid() || sent.elapsed() > 5000) {
            sent.start();
            vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                               child, QStringLiteral("key"), QStringLiteral("Next")},
                                   vqtest::waitMs, nullptr, nullptr, &lastError);
        }
        return false;
    });
    QVERIFY2(turned, qPrintable(QStringLiteral("the page strip still marks %1; %2").arg(firstPage).arg(lastError)));
    QVERIFY2(laterPages.split(QLatin1Char(',')).contains(QString::number(window->navigPanelObj->associatedActivePage())),
             qPrintable(QString::number(window->navigPanelObj->associatedActivePage())));

    // Quitting the workbook brings the textbook back to the front.
    QVERIFY2(minimiseTextbook(), qPrintable(lastError));
    QVERIFY(vqtest::runWithTimeout(QStringLiteral("xdotool"),
                                   {QStringLiteral("windowfocus"), QStringLiteral("--sync"), child},
                                   vqtest::waitMs, nullptr, nullptr, &lastError)
            == 0);
    QVERIFY(vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+q")},
                                   vqtest::waitMs, nullptr, nullptr, &lastError)
            == 0);
    VQ_WAIT_VERIFY(!window->isMinimized(), QStringLiteral("the textbook stays minimised"));
    VQ_WAIT_VERIFY(window->childProcesses.isEmpty(), QStringLiteral("the workbook's entry stays"));
}

// Where the other program's window has the button that this window has at
// `like`: both windows are the same program's at the same size, so the
// button lies at the same place in each. A null point, with the reason in
// lastError, when the windows differ in size.
QPoint TestCompanionXvfb::findButton(const QString &child, const QWidget *like)
{
    QString out;
    vqtest::runWithTimeout(QStringLiteral("xdotool"),
                           {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), child}, vqtest::waitMs,
                           &out, nullptr, &lastError);
    QMap<QString, int> geometry;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        geometry.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1).toInt());
    const QRect area(geometry.value(QStringLiteral("X")), geometry.value(QStringLiteral("Y")),
                     geometry.value(QStringLiteral("WIDTH")), geometry.value(QStringLiteral("HEIGHT")));
    // Both windows wide enough for the whole navigation bar, at one size.
    if (area.size() != window->size() && !area.isEmpty())
        vqtest::runXdo({QStringLiteral("windowsize"), QStringLiteral("--sync"), child,
                        QString::number(window->width()), QString::number(window->height())},
                       &lastError);
    if (area.size() != window->size() || !like->isVisible()) {
        lastError = QStringLiteral("the workbook's window is %1x%2, the textbook's %3x%4; its button %5")
                        .arg(area.width()).arg(area.height()).arg(window->width()).arg(window->height())
                        .arg(like->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
        for (const QWidget *w = like; w; w = w->parentWidget())
            lastError += QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className())
                         + (w->isVisible() ? QStringLiteral("+") : QStringLiteral("-"));
        return QPoint();
    }
    return area.topLeft() + like->mapTo(window, like->rect().center());
}

// Minimises the textbook and waits until the window manager shows it so: a
// request it takes later would undo a restore that came meanwhile. False,
// with what was seen last in lastError, when it does not.
bool TestCompanionXvfb::minimiseTextbook()
{
    const QString id = QString::number(window->winId());
    window->showMinimized();
    QStringList states;
    QString problem;
    if (vqtest::waitUntil([&]() {
            states = vqtest::netWmStateOf(id, &problem);
            return states.contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
        }))
        return true;
    lastError = vqtest::waitFailure("the textbook minimised", states.join(QLatin1Char(' ')) + problem);
    return false;
}

void TestCompanionXvfb::switchButtonBringsTheTextbookForward()
{
    QVERIFY2(startWorkbook(), qPrintable(lastError));
    const QString child = workbookWindow();
    QVERIFY2(!child.isEmpty(), "the workbook's window did not show");
    const QString textbookId = QString::number(window->winId());
    const QString hidden = QStringLiteral("_NET_WM_STATE_HIDDEN");

    window->resize(1400, 1000);
    // The workbook's "UČ" button (its first switch button): where the
    // textbook has its own "UČ" button, the second one.
    const auto *like = window->findChild<QPushButton *>(QStringLiteral("switchVQFileBtn2"));
    QVERIFY(like);
    QPoint at;
    const bool found = vqtest::waitUntil([&]() { return !(at = findButton(child, like)).isNull(); });
    QVERIFY2(found, qPrintable(lastError));

    // The textbook behind.
    QVERIFY2(minimiseTextbook(), qPrintable(lastError));

    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                             QStringLiteral("click"), QStringLiteral("1")},
                            &lastError),
             qPrintable(lastError));

    // The textbook comes to the front, the workbook goes down.
    const auto states = [&]() {
        return QStringLiteral("textbook: %1; workbook: %2")
            .arg(vqtest::netWmStateOf(textbookId).join(QLatin1Char(' ')),
                 vqtest::netWmStateOf(child).join(QLatin1Char(' ')));
    };
    VQ_WAIT_VERIFY(!vqtest::netWmStateOf(textbookId).contains(hidden) && vqtest::netWmStateOf(child).contains(hidden),
                   states());
    QVERIFY(!window->isMinimized());
    QCOMPARE(window->childProcesses.size(), 1);
}

void TestCompanionXvfb::quittingEndsTheWorkbook()
{
    QVERIFY2(startWorkbook(), qPrintable(lastError));
    QVERIFY2(!workbookWindow().isEmpty(), "the workbook's window did not show");
    const qint64 pid = window->childProcesses.first()->processId();
    QVERIFY(pid > 0);
    // What quitting the textbook does with its companions.
    window->stopChildProcesses();
    QVERIFY(window->childProcesses.isEmpty());
    QVERIFY(::kill(pid_t(pid), 0) != 0);
}

QTEST_MAIN(TestCompanionXvfb)
#include "tst_companion_xvfb.moc"
