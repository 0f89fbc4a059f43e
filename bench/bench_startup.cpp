// Start-up of "folvex -d demo.vq" until the title's window is shown, beside a
// bare Qt window that loads QtWebKit and QSQLITE and reads the same title,
// started alternately on one X display; the window is looked for with
// xdotool every 10 ms. Both run with a home and settings of their own.
// Prints each round (with how long the program took to end after Ctrl+Q),
// both medians and their ratio.
// Without a display the benchmark starts itself again under xvfb-run, on a
// server that does not reset between rounds: a client that connects while
// an X server resets after its last client left is refused. It measures on
// an X display only: under another Qt platform (offscreen) there is no
// window to find, and it says so instead of measuring.
//
//   bench_startup [ROUNDS]     (9 rounds unless told)
//   bench_startup --bare TITLE (the bare window itself)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QWebView>

#include <algorithm>

namespace {

const int startupPollMs = 10;
const int startupLimitMs = 60000;
// A Ctrl+Q that reached the program hides its window within this time.
const int startupKeySeenMs = 2000;
const int startupQuitLimitMs = 10000;
const char *const startupBareName = "Bare window - ";

// The bare side: QtWebKit, QSQLITE, the title's pages and the first page's
// items read, one maximised window with a web view.
int startupBareWindow(int argc, char **argv, const QString &title)
{
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    db.setDatabaseName(title);
    if (!db.open())
        return 1;
    int rows = 0;
    {
        QSqlQuery query(db);
        query.exec(QStringLiteral("select * from pages order by ord;"));
        int first = -1;
        while (query.next()) {
            if (first < 0)
                first = query.value(QStringLiteral("id")).toInt();
            ++rows;
        }
        query.prepare(QStringLiteral("select * from items where pg_id = ? order by layer, id;"));
        query.addBindValue(first);
        query.exec();
        while (query.next())
            ++rows;
    }
    QMainWindow window;
    auto *web = new QWebView(&window);
    web->setHtml(QStringLiteral("<html><body>%1</body></html>").arg(rows));
    window.setCentralWidget(web);
    window.setWindowTitle(QLatin1String(startupBareName) + QFileInfo(title).fileName());
    window.showMaximized();
    return app.exec();
}

QString startupExactName(const QString &text)
{
    return QLatin1Char('^') + QRegularExpression::escape(text) + QLatin1Char('$');
}

bool startupWindowShown(const QString &name)
{
    QProcess xdo;
    xdo.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--name"), startupExactName(name)});
    if (!xdo.waitForFinished(5000)) {
        xdo.kill();
        xdo.waitForFinished();
        return false;
    }
    return !xdo.readAllStandardOutput().trimmed().isEmpty();
}

// An xdotool request, given up after 5 s: a focus it waits for that never
// comes ends with the request, not with the round.
void startupRunRequest(QProcess &xdo, const QStringList &request)
{
    xdo.start(QStringLiteral("xdotool"), request);
    if (!xdo.waitForFinished(5000)) {
        xdo.kill();
        xdo.waitForFinished();
    }
}

bool startupRunTool(const QString &program, const QStringList &args, const QString &folder = QString())
{
    QProcess tool;
    if (!folder.isEmpty())
        tool.setWorkingDirectory(folder);
    tool.start(program, args);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Milliseconds from the start of the program until a visible window of that
// name exists; -1 when none came. The program is then asked to quit by
// Ctrl+Q and killed if it stays; the milliseconds from the request until
// the process ended go to quitMs (-1 when it had to be killed, -2 when it
// was killed with its window still shown: the request never reached it);
// resent tells that the key had to be sent a second time. The bare window's
// end is not measured: it is terminated (a window destroyed from outside
// leaves a Qt program running without one).
double startupRound(const QString &program, const QStringList &args, const QString &folder, const QString &name,
                    bool quitByKey, const QProcessEnvironment &environment, double *quitMs = nullptr,
                    bool *resent = nullptr)
{
    if (resent)
        *resent = false;
    if (quitMs)
        *quitMs = -1;
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    child.start(program, args);
    double shownMs = -1;
    while (clock.elapsed() < startupLimitMs && child.state() != QProcess::NotRunning) {
        if (startupWindowShown(name)) {
            shownMs = clock.nsecsElapsed() / 1e6;
            break;
        }
        QThread::msleep(startupPollMs);
    }
    if (child.state() != QProcess::NotRunning && shownMs >= 0 && quitByKey) {
        QProcess xdo;
        // Focus, not activation: a bare X server has no window manager to
        // activate a window, and the key would never arrive.
        const QStringList request{QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--name"),  startupExactName(name),
                                  QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                  QStringLiteral("key"),     QStringLiteral("ctrl+q")};
        QElapsedTimer quitClock;
        quitClock.start();
        startupRunRequest(xdo, request);
        bool ended = child.waitForFinished(startupKeySeenMs);
        // With no window manager the focus given to a new window is, every
        // other time, not taken by Qt as activating it, and the key reaches
        // no shortcut: a bare QMainWindow with a Ctrl+Q action loses every
        // second first key the same way. A key that arrived hides the window
        // at once; one that did not leaves it shown, and is sent once more,
        // the time counting from that one.
        if (!ended && startupWindowShown(name)) {
            if (resent)
                *resent = true;
            quitClock.restart();
            startupRunRequest(xdo, request);
        }
        if (!ended)
            ended = child.waitForFinished(startupQuitLimitMs);
        if (ended && quitMs)
            *quitMs = quitClock.nsecsElapsed() / 1e6;
        else if (quitMs && startupWindowShown(name))
            *quitMs = -2;
    }
    if (child.state() != QProcess::NotRunning && !quitByKey) {
        child.terminate();
        child.waitForFinished(startupQuitLimitMs);
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    return shownMs;
}

double startupMedian(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

int startupMeasure(int rounds)
{
    QTextStream out(stdout);
    QTemporaryDir box;
    if (!box.isValid())
        return 1;
    // The program reads "../vq.ini" from its working folder: the box's own.
    const QString work = box.filePath(QStringLiteral("work"));
    if (!QDir().mkpath(work))
        return 1;
    // A home and settings of the box's own: the user's settings neither
    // change what is measured nor are changed by it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString place = box.filePath(QString::fromLatin1(name).toLower());
        if (!QDir().mkpath(place))
            return 1;
        QFile::setPermissions(place, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QString::fromLatin1(name), place);
    }
    environment.insert(QStringLiteral("QT_GSTREAMER_PLAYBIN_AUDIOSINK"), QStringLiteral("fakesink"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const QString self = QCoreApplication::applicationFilePath();
    QList<double> program;
    QList<double> bare;
    for (int round = 0; round < rounds; ++round) {
        // A fresh demo title each round: nothing a previous round left in it
        // or beside it counts.
        const QString title = box.filePath(QStringLiteral("round%1/demo.vq").arg(round));
        if (!startupRunTool(QStringLiteral(FOLVEX_DEMO_TOOL), {title})) {
            out << "make-demo-title failed\n";
            return 1;
        }
        double quit = -1;
        bool resent = false;
        const double p = startupRound(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), title}, work,
                                      QStringLiteral("Folvex - demo.vq"), true, environment, &quit, &resent);
        const double b = startupRound(self, {QStringLiteral("--bare"), title}, work,
                                      QLatin1String(startupBareName) + QStringLiteral("demo.vq"), false, environment);
        if (p < 0 || b < 0) {
            out << "round " << round << ": the " << (p < 0 ? "program's" : "bare") << " window did not show\n";
            return 1;
        }
        out << "round " << round << ": folvex " << QString::number(p, 'f', 1) << " ms, bare window "
            << QString::number(b, 'f', 1) << " ms; folvex gone "
            << (quit == -2 ? QStringLiteral("only when killed, its window still shown,") :
                quit < 0   ? QStringLiteral("only when killed, its window hidden,") :
                             QString::number(quit, 'f', 1) + QStringLiteral(" ms"))
            << " after Ctrl+Q" << (resent ? " (sent twice: the first reached a window not yet active)" : "")
            << "\n";
        out.flush();
        program << p;
        bare << b;
    }
    const double p = startupMedian(program);
    const double b = startupMedian(bare);
    out << "start-up to the window shown, median of " << rounds << " rounds: folvex -d demo.vq "
        << QString::number(p, 'f', 1) << " ms, bare Qt window (QtWebKit, QSQLITE, the same title read) "
        << QString::number(b, 'f', 1) << " ms, ratio " << QString::number(p / b, 'f', 2) << "\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--bare")
        return startupBareWindow(argc, argv, QString::fromLocal8Bit(argv[2]));
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 9;
    QCoreApplication app(argc, argv);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) {
        QTextStream(stdout) << "bench_startup measures on an X display only (the windows are found with xdotool); "
                               "QT_QPA_PLATFORM="
                            << QString::fromLocal8Bit(platform) << " shows none: nothing measured\n";
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        // A display of its own for both sides; the search for a free one
        // starts at a number of this process's own, away from other
        // programs that start X servers at the same time.
        const int first = 200 + int(QCoreApplication::applicationPid() % 700);
        QStringList args{QStringLiteral("-a"), QStringLiteral("-n"), QString::number(first), QStringLiteral("-s"),
                         QStringLiteral("-screen 0 1600x1200x24 -noreset"),
                         QString::fromLocal8Bit(argv[0]), QString::number(rounds)};
        QProcess xvfb;
        xvfb.setProcessChannelMode(QProcess::ForwardedChannels);
        xvfb.start(QStringLiteral("xvfb-run"), args);
        if (!xvfb.waitForFinished(-1))
            return 1;
        return xvfb.exitStatus() == QProcess::NormalExit ? xvfb.exitCode() : 1;
    }
    return startupMeasure(rounds);
}
