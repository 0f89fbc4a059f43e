#include "app/StartUp.h"

#include "app/ApplicationEnd.h"
#include "app/PrefStore.h"
#include "app/ProxySettings.h"
#include "app/VarnelSettings.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "mainwindow/MainWindow.h"
#include "net/http/EndedRunTempFiles.h"
#include "player/PreviewDock.h"
#include "titledb/TitleBackupPart.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSplashScreen>
#include <QTimer>
#include <QWindow>

namespace vq {

namespace {

std::function<bool()> &startUpTouchHook()
{
    static std::function<bool()> hook;
    return hook;
}

// A language is a name such as "cs_CZ"; anything else (a path, say) loads no file.
bool startUpIsLanguageName(const QString &lang)
{
    static const QRegularExpression pattern(QStringLiteral("\\A[A-Za-z0-9_-]+\\z"));
    return pattern.match(lang).hasMatch();
}

// The splash screen stays until the window is on screen, as
// QSplashScreen::finish keeps it, but without finish's wait: that one
// sleeps 10 ms whenever the window is not exposed yet, this one sleeps
// until the window system's next event (at most a second in all).
void startUpWaitUntilExposed(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    const int limitMs = 1000;
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait at the limit should no event come.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(limitMs);
    while (!handle->isExposed() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

CommandLine readCommandLine(int argc, const char *const *argv)
{
    CommandLine line;
    if (argc < 3 || !argv)
        return line;
    for (int i = 1; i < argc - 1; ++i) {
        const QByteArray arg(argv[i]);
        const char *value = argv[i + 1];
        if (arg == "-d")
            line.document = QString::fromLocal8Bit(value);
        else if (arg == "-p")
            line.page = QString::fromUtf8(value);
        else if (arg == "-ps")
            line.pageSyncId = QString::fromUtf8(value);
        else if (arg == "-r")
            line.controlKey = QString::fromUtf8(value);
        else if (arg == "-s")
            line.screenMode = QString::fromUtf8(value);
        else
            continue;
        ++i;   // the value is never read as a switch
    }
    return line;
}

bool touchDisplayDetected()
{
    const std::function<bool()> &hook = startUpTouchHook();
    if (hook)
        return hook();
    return false;
}

void setTouchDisplayDetectedHook(const std::function<bool()> &hook)
{
    startUpTouchHook() = hook;
}

void askTouchInterface()
{
    if (prefs.flag(PrefFlag::suppressTabletOptDialog))
        return;
    const bool touchInterface = prefs.flag(PrefFlag::tabletOpt);
    const bool touchDisplay = touchDisplayDetected();
    QString text;
    if (touchInterface && !touchDisplay)
        text = QObject::tr("Je nastaveno dotykové rozhraní,\nale dotykový displej nebyl detekován.\n\n"
                           "Přejete si přepnout zpět na klasické rozhraní?");
    else if (!touchInterface && touchDisplay)
        text = QObject::tr("Je nastaveno desktopové rozhraní,\nale dotykový displej byl detekován.\n\n"
                           "Přejete si přepnout na dotykové rozhraní?");
    else
        return;

    bool dontAskAgain = false;
    const int answer = MessageBoxWithCheckBox::information(
        dontAskAgain, QObject::tr("Příště tento dotaz nezobrazovat"), nullptr,
        QObject::tr("Dotykové rozhraní"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        prefs.setFlag(PrefFlag::tabletOpt, !touchInterface);
    if (dontAskAgain) {
        prefs.setFlag(PrefFlag::suppressTabletOptDialog, true);
        prompts::information(nullptr, QObject::tr("Příště se nebude zobrazovat"),
                                QObject::tr("Později můžete volbu změnit pomocí dialogu\n"
                                            "Nastavení > Předvolby > Upozornění"),
                                QMessageBox::Ok);
    }
}

void installTranslators(QTranslator &qtTranslator, QTranslator &vqTranslator)
{
    const QString folder = QStringLiteral("translations");
    const QString lang = prefs.lang;
    if (startUpIsLanguageName(lang)) {
        qtTranslator.load(QStringLiteral("qt_") + lang.left(2), folder);
        vqTranslator.load(QStringLiteral("vq_") + lang, folder);
    }
    QCoreApplication::installTranslator(&qtTranslator);
    QCoreApplication::installTranslator(&vqTranslator);
}

void installApplicationProxy()
{
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
    if (proxySettings(host, port, user, password) && !host.isEmpty())
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port, user, password));
}

StartUp::StartUp(const CommandLine &commandLine)
    : args(commandLine)
{
}

StartUp::~StartUp()
{
    QCoreApplication::removeTranslator(&vqTr);
    QCoreApplication::removeTranslator(&qtTr);
}

MainWindow *StartUp::run()
{
    // Widget windows are made for the raster engine alone unless the touch
    // interface (the only user of an OpenGL viewport) is on: the splash
    // screen and the desktop window then start without loading the OpenGL
    // drivers first.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
    auto *splash = new QSplashScreen(QPixmap(QStringLiteral(":/general/resources/images/varnel.png")));
    splash->show();
    splash->showMessage(QObject::tr("Startuji aplikaci..."), Qt::AlignLeft, Qt::white);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // Runs that ended without tidying up left their partial downloads in the
    // temporary folder, and perhaps the partial copy of a title's backup that
    // they had noted: they go meanwhile, on threads of their own.
    startEndedRunTempFileSweep();
    TitleBackupPart::startEndedRunPartSweep();

    loadPreferences();
    installTranslators(qtTr, vqTr);
    installApplicationProxy();

    if (args.document.isEmpty())
        askTouchInterface();
    if (prefs.flag(PrefFlag::tabletOpt))
        initTabletToolsSize();
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, !prefs.flag(PrefFlag::tabletOpt));

    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));

    MainWindow *window = MainWindow::instance(args.controlKey);
    window->ensureIniFile();

    if (prefs.flag(PrefFlag::tabletOpt) || args.screenMode == QLatin1String("f")) {
        window->showFullScreen();
        window->syncFullScreenState();
    } else {
        window->showMaximized();
    }
    startUpWaitUntilExposed(window);
    splash->close();
    delete splash;

    if (!args.document.isEmpty()) {
        PreviewDock::showPagePreview(window);
        QMetaObject::invokeMethod(window, "slot_argDocumentOpen", Qt::QueuedConnection,
                                  Q_ARG(QString, args.document), Q_ARG(QString, args.page),
                                  Q_ARG(QString, args.pageSyncId));
    } else {
        // The login runs over the shown window; a cancelled login ends the
        // process from inside it.
        window->startupLogin();
        QMetaObject::invokeMethod(window, "slot_start", Qt::QueuedConnection);
    }
    return window;
}

int runProgram(int &argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Folvex"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quorvel.cz"));

    // Nothing is cached program-wide: pages hold their own pictures.
    QPixmapCache::setCacheLimit(0);

    int exitCode = 0;
    {
        StartUp startUp(readCommandLine(argc, argv));
        startUp.run();
        exitCode = QApplication::exec();
        if (settings)
            settings->sync();
        // While the application is still whole: what would otherwise end
        // with it, or after it, ends here.
        applicationend::run();
    }
    return exitCode;
}

} // namespace vq
