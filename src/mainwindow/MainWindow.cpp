// The main window's construction: the single instance, the folders and
// shared actions made once per process, the start hand-over of a companion
// window through its control segment, and the about action's logo.
#include "MainWindow.h"
#include "player/PreviewDock.h"

#include "ui_MainWindow.h"

#include "app/AppWindow.h"
#include "app/DebugLog.h"
#include "app/FloatKeyboard.h"
#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/QuitDuringWait.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "app/UserPref.h"
#include "extras/NewsState.h"
#include "items/ImageItem.h"
#include "mainwindow/BlockedWindowClose.h"
#include "mainwindow/ClosedTitleBackup.h"
#include "mainwindow/SlideShowKeys.h"
#include "net/NetUtils.h"
#include "net/ServiceAnswers.h"
#include "net/WsClient.h"
#include "player/NavigPanel.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GeomToolBar.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"
#include "tools/Shield.h"
#include "util/HelpAssistant.h"
#include "util/PathConfinement.h"
#include "util/QuotedList.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QSettings>
#include <QSharedMemory>

#include <limits>

#include <unistd.h>
#include <QStatusBar>
#include <QToolBar>
#include <cstring>

namespace vq {

QStringList downloadedFiles;

const char *const MainWindow::buildText = "6700 GA 2023-02-01";
const char *const MainWindow::editionText = "student";
QString MainWindow::assocFileList;

// One function-local static per shared value: each is made on first use, so
// none depends on the order in which the files' statics are initialised.
// They look alike but hold different values; they stay apart.
MainWindow *&MainWindow::instanceRef()
{
    static MainWindow *window = nullptr;
    return window;
}

QString &MainWindow::cacheFolderRef()
{
    static QString folder;
    return folder;
}

QString &MainWindow::cacheDocumentsDirRef()
{
    static QString folder;
    return folder;
}

QString &MainWindow::newestVersionRef()
{
    static QString version;
    return version;
}

QAction *&MainWindow::measureActionRef()
{
    static QAction *action = nullptr;
    return action;
}

MainWindow *MainWindow::instance(const QString &controlKey)
{
    MainWindow *&window = instanceRef();
    if (window)
        return window;
    appFolder = QCoreApplication::applicationDirPath();
    // A folder set before the window is made is kept: a test program gives
    // each run a documents folder of its own this way.
    if (titlecontext::documentsDir().isEmpty())
        titlecontext::setDocumentsDir(appFolder + QStringLiteral("/../documents"));
    QDir().mkpath(titlecontext::documentsDir());
    // The constructor registers the window as the instance before anything
    // it calls can ask for it.
    auto *made = new MainWindow(controlKey);
    if (!window)
        window = made;
    // The tinted icons of the icon items are made by the first item of each
    // kind a page shows, not at every start; the image items' symbol stays
    // made with the window.
    ImageItem::initTintedImages();
    return window;
}

MainWindow *MainWindow::instance()
{
    return instanceRef() ? instanceRef() : instance(QString());
}

// The window registers itself as the application's window together with
// the instance: one answer for every caller.
bool MainWindow::exists()
{
    return appwindow::exists();
}

MainWindow *MainWindow::existing()
{
    return instanceRef();
}

namespace {

QString mainWindowBase64Text(const QByteArray &field)
{
    return QString::fromUtf8(QByteArray::fromBase64(field));
}

} // namespace

MainWindow::MainWindow(const QString &key, QWidget *parent)
    : QMainWindow(parent, Qt::WindowFlags()), controlKey(key)
{
    // Registered first: everything below may reach the window through the
    // accessor and must get this one, not make another. The homes that code
    // without this header asks (the window as a widget, the login) answer
    // for the same window.
    if (!instanceRef()) {
        instanceRef() = this;
        appwindow::setWindow(this);
        sessionuser::setHost(this);
        windowstate::setHost(this);
        followTitleChanges(true);
    }

    // 1-3: the generated interface, the about icon, the touch-interface action.
    ui = new Ui::MainWindow;
    ui->setupUi(this);
    geomModeAction = uiAction(&Ui::MainWindow::actionGeomMode);
    if (instanceRef() == this) {
        shownpage::setGeomModeAction(geomModeAction);
        floatkeyboard::setAction(floatKeybAction());
        // Ctrl+Q also from the window of a wait (a service call, a
        // download) and the window it waits over.
        QuitDuringWait::setQuitAction(uiAction(&Ui::MainWindow::actionQuit));
    }
    disableAction(uiAction(&Ui::MainWindow::actionLDAP));
    if (QAction *about = uiAction(&Ui::MainWindow::actionAboutVQ))
        about->setIcon(logoIcon());
    const bool touch = isTouchInterface();
    if (QAction *tablet = uiAction(&Ui::MainWindow::actionTabletOpt)) {
        if (touch) {
            if (QToolBar *navig = formToolBar("navigPanel"))
                if (QAction *index = uiAction(&Ui::MainWindow::actionShowDocIndex))
                    navig->removeAction(index);
            tablet->setText(tr("Optimalizace pro desktop"));
            tablet->setToolTip(tr("Optimalizace pro desktop"));
            tablet->setIcon(QIcon(QStringLiteral(":/panel/resources/images/desktop_ui.png")));
        } else {
            tablet->setIcon(QIcon(QStringLiteral(":/panel/resources/images/tablet_ui.png")));
        }
    }

    // 5: the web-service client and the download manager.
    recreateWsClient();
    netUtils();
    loginDone = false;
    videoRateThreshold = 128000.0;
    currentUserRecord.id = -1;

    // 7: the two actions shared by every window, made once per process.
    if (!measureActionRef()) {
        QAction *measure = new QAction(this);
        measure->setObjectName(QStringLiteral("measureAction"));
        measure->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/measure.png")));
        measure->setCheckable(true);
        measure->setToolTip(tr("Novým položkám nastavovat příznak \"Měřit\""));
        measureActionRef() = measure;
        QAction *snap = new QAction(this);
        snap->setObjectName(QStringLiteral("snapToPointsAction"));
        snap->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/snap2point.png")));
        snap->setToolTip(tr("Přichytávat k bodům"));
        snap->setCheckable(true);
        shownpage::setSnapToPointsAction(snap);
    }

    // 8: the custom colours of the colour dialog.
    const QColor customColours[16] = {
        QColor(Qt::white), QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue),
        QColor(Qt::yellow), QColor(56, 150, 88), QColor(Qt::cyan), QColor(Qt::magenta),
        QColor(255, 192, 192), QColor(255, 128, 0), QColor(Qt::darkMagenta), QColor(Qt::darkRed),
        QColor(153, 153, 153), QColor(51, 51, 51), QColor(204, 204, 204), QColor(102, 102, 102)};
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, customColours[i]);

    // 9: folders named by the INI file.
    // Without a usable key the folder part would be empty and the copies
    // would go to the root of the file system: the user's home folder
    // stands in for the home folder, and there is no cache folder.
    QString homeBase = folderFromIni(QStringLiteral("homeEnvVar"), false);
    if (homeBase.isEmpty())
        homeBase = QDir::homePath();
    titlecontext::setHomeDocumentsDir(homeBase + QStringLiteral("/Quorvel/Folvex/documents/"));
    cacheFolderRef() = folderFromIni(QStringLiteral("cacheEnvVar"), true);
    cacheDocumentsDirRef() = cacheFolderRef().isEmpty()
                                 ? QString()
                                 : cacheFolderRef() + QStringLiteral("/Quorvel/Folvex/documents/");

    // 10-11: account actions, desktop-only panel actions, view actions.
    if (iniValue(QStringLiteral("editAcc")) == QLatin1String("0")) {
        if (QAction *a = uiAction(&Ui::MainWindow::actionUpdateAccount))
            a->setVisible(false);
        if (QAction *a = uiAction(&Ui::MainWindow::actionChangePasswd))
            a->setVisible(false);
    }
    for (auto member : {&Ui::MainWindow::actionShowTrashPanel, &Ui::MainWindow::actionShowGraphicsToolBar, &Ui::MainWindow::actionShowColPalToolBar})
        if (QAction *a = uiAction(member))
            a->setVisible(!touch);
    syncActionsFromPrefs();

    // 12: the placeholder title until one is opened.
    if (!openTitle)
        openTitle = new VarnelFile(placeholderDocument());

    // 13: the page view and scene.
    createPageView();

    // 14: a companion window takes its start record.
    controlTimer = nullptr;
    controlSegment = nullptr;
    if (!controlKey.isEmpty()) {
        auto *segment = new QSharedMemory(controlKey);
        if (!segment->attach(QSharedMemory::ReadWrite)) {
            delete segment;
        } else if (!segmentPeerChecked(segment, qint64(getppid()), std::numeric_limits<int>::max())) {
            // Only a segment of the process that started this one, made
            // under this user id and closed to others, is a channel. Its
            // attachments are not counted here: a process the other one
            // forks holds the segment until it runs its program.
            segment->detach();
            delete segment;
        } else {
            takeStartRecord(segment);
            if (segment->isAttached())
                controlSegment = segment;
            else
                delete segment;
        }
    }

    // 15-18: navigation panel, drawing tool bar and palette, quick panel.
    navigPanelObj = new NavigPanel(formToolBar("navigPanel"), formToolBar("quickLaunchPanel"), this);
    navigPanelObj->setChapterText(tr("Neznámá kapitola"));
    buildToolBars();
    if (touch && settings) {
        QString userpref = storedUserPref();
        const QString before = userpref;
        setUserPrefFlag(userpref, QStringLiteral("qpFloatKeyb"), true);
        if (userpref != before)
            storeUserPref(userpref);
    }
    QList<QAction *> quickActions;
    for (auto member : {&Ui::MainWindow::actionDelete, &Ui::MainWindow::actionDownload, &Ui::MainWindow::actionLaunchCalc, &Ui::MainWindow::actionLaunchClock,
                             &Ui::MainWindow::actionLaunchFloatKeyb, &Ui::MainWindow::actionShowRoulette2, &Ui::MainWindow::actionShowMapCR,
                             &Ui::MainWindow::actionShowTimeLine4, &Ui::MainWindow::actionShowTimeLine5, &Ui::MainWindow::actionShowMarker,
                             &Ui::MainWindow::actionShowRuler, &Ui::MainWindow::actionShowTrigRuler, &Ui::MainWindow::actionShowProtractor,
                             &Ui::MainWindow::actionShowColPal, &Ui::MainWindow::actionSearchWWW, &Ui::MainWindow::actionRemote, &Ui::MainWindow::actionGeomMode,
                             &Ui::MainWindow::actionSetPref, &Ui::MainWindow::actionTabletOpt})
        if (QAction *a = uiAction(member))
            quickActions.append(a);
    quickPanel = new QuickPanel(formToolBar("quickLaunchPanel"), quickActions, this);
    quickPanel->rebuild(openTitle);
    ensureCompassAction(this);
    if (auto *accessories = findChild<QMenu *>(QStringLiteral("menuAccessories")))
        connect(accessories, &QMenu::aboutToShow, this, &MainWindow::updateInstalledToolActions);

    // 19-21: help viewer holder, welcome text, user action.
    createHelpAssistant();
    statusBar()->showMessage(tr("Vítejte v Folvex 3 Obri+, verze %1, build %2")
                                 .arg(QLatin1String(editionText), QLatin1String(buildText)));
    userAction = new QAction(nullptr);
    userAction->setObjectName(QStringLiteral("userAction"));
    userAction->setEnabled(false);
    // The INI file is prepared by the start-up right after the window is
    // made (ensureIniFile): writing it here would reload the preferences
    // under whoever made the window only to ask for it.

    // 23-27: own event filter, authoring actions, image bank, panels.
    installEventFilter(this);
    new BlockedWindowClose(this);
    qApp->installEventFilter(new SlideShowKeys(this));
    disableAuthoringActions();
    if (imageBankAddress.isEmpty()) {
        disableAction(uiAction(&Ui::MainWindow::actionInsImgFromDB));
        disableAction(uiAction(&Ui::MainWindow::actionInsVideoFromDB));
    }
    restorePanels();
    if (!prefs.flag(PrefFlag::allowHidePanel)) {
        for (auto member : {&Ui::MainWindow::actionShowNavigPanel, &Ui::MainWindow::actionShowQuickLaunchPanel, &Ui::MainWindow::actionShowTrashPanel})
            if (QAction *a = uiAction(member))
                a->setEnabled(false);
    }

    // 28-29: the user status at the right end of the menu bar, following
    // what the program learns of the service; scrolling.
    if (ServiceAnswers *answers = ServiceAnswers::instance())
        connect(answers, &ServiceAnswers::answeringChanged, this, &MainWindow::serviceAnsweringChanged);
    updateUserStatusText();
    menuBar()->addSeparator();
    menuBar()->addAction(userAction);
    if (pageView) {
        connect(pageView->horizontalScrollBar(), &QScrollBar::valueChanged, this, &MainWindow::slot_scrollbarChanged);
        connect(pageView->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &MainWindow::slot_scrollbarChanged);
        connect(pageView->verticalScrollBar(), &QScrollBar::valueChanged, this, &MainWindow::slot_scrollbarChanged);
        connect(pageView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &MainWindow::slot_scrollbarChanged);
    }

    // 30: the other process chooses the titles of a companion.
    if (controlSegment) {
        if (QAction *a = uiAction(&Ui::MainWindow::actionOpenFile))
            a->setEnabled(false);
        if (QAction *a = uiAction(&Ui::MainWindow::actionShowDocIndex))
            a->setEnabled(false);
    }

    // 31: the log entry; the Flash player may play what lies in the
    // documents folders.
    debugLog(QStringLiteral("VQ successfully started..."));
    addFlashPlayerTrust(homeDocumentsDir());
    const QString cacheDocuments = cacheDocumentsDir();
    if (!cacheDocuments.isEmpty() && QDir::cleanPath(cacheDocuments) != QDir::cleanPath(homeDocumentsDir()))
        addFlashPlayerTrust(cacheDocuments);

    // 32: the touch interface has its own tool bar instead of the menus;
    // their keys stay.
    keepMenuShortcuts();
    QToolBar *tabletBar = formToolBar("tabletToolBar");
    if (touch) {
        menuBar()->hide();
        menuBar()->setStyleSheet(QStringLiteral("font-size: 18pt;"));
        if (QToolBar *bar = formToolBar("graphicsToolBar"))
            bar->hide();
        if (QToolBar *bar = formToolBar("colPalToolBar"))
            bar->hide();
        if (tabletBar) {
            tabletBar->setFloatable(false);
            tabletBar->setMovable(false);
            buildTabletToolBox();
            tabletBar->show();
        }
        if (QToolBar *bar = formToolBar("trashPanel"))
            bar->hide();
        connectPageTurns();
    } else if (tabletBar) {
        tabletBar->hide();
    }

    // 33-34: page actions and the saved panel positions.
    if (QAction *a = uiAction(&Ui::MainWindow::actionBatchPageEdit))
        a->setEnabled(false);
    if (QAction *a = uiAction(&Ui::MainWindow::actionShowHiddenItems))
        a->setVisible(false);
    if (!touch)
        restorePanelPositions();
    ensureTemplatesTitle();
}

MainWindow::~MainWindow()
{
    // A closed title's backup still waiting for a paint is made now.
    delete closedTitleBackup.data();
    // Web-service jobs still running are not waited for: each holds the
    // client it uses, and what reports to this window goes with it.
    // The palette saves its pen widths while the settings are still there.
    deleteToolBars();
    // The shield leaves the page scene before the scene goes.
    delete shield;
    shield = nullptr;
    delete helpAssistant;
    helpAssistant = nullptr;
    delete userAction;
    userAction = nullptr;
    wsClient = nullptr;
    wsClientOwner.clear();
    if (controlSegment) {
        controlSegment->detach();
        delete controlSegment;
        controlSegment = nullptr;
    }
    delete ui;
    ui = nullptr;
    if (measureActionRef() && measureActionRef()->parent() == this) {
        measureActionRef() = nullptr;
        shownpage::setSnapToPointsAction(nullptr);
    }
    if (instanceRef() == this) {
        instanceRef() = nullptr;
        appwindow::setWindow(nullptr);
        floatkeyboard::setAction(nullptr);
        sessionuser::setHost(nullptr);
        windowstate::setHost(nullptr);
        followTitleChanges(false);
    }
}

void MainWindow::buildToolBars()
{
    deleteToolBars();
    graphicsToolBarObj = new GraphicsToolBar(formToolBar("graphicsToolBar"));
    colPalToolBarObj = new ColPalToolBarMainWindow(formToolBar("colPalToolBar"), graphicsToolBarObj);
    if (instanceRef() == this)
        windowtoolbars::setToolBars(graphicsToolBarObj, colPalToolBarObj);
}

void MainWindow::deleteToolBars()
{
    delete colPalToolBarObj;
    colPalToolBarObj = nullptr;
    delete graphicsToolBarObj;
    graphicsToolBarObj = nullptr;
    // The places the tool bars made for the widgets go with the widgets.
    for (const char *name : {"graphicsToolBar", "colPalToolBar"}) {
        QToolBar *bar = formToolBar(name);
        if (!bar)
            continue;
        const QList<QAction *> placed = bar->actions();
        bar->clear();
        for (QAction *action : placed)
            if (action->parent() == bar)
                delete action;
    }
}

QAction *MainWindow::uiAction(QAction *Ui::MainWindow::*member) const
{
    return ui ? ui->*member : nullptr;
}

QAction *MainWindow::formAction(const char *name) const
{
    // A page turn asks for a dozen actions by name, and each search walks
    // every object of the window: a found action is kept while it lives and
    // keeps its name (a window made later at the same address has actions
    // of its own, and the kept ones died with the old one).
    static QHash<QPair<const MainWindow *, QByteArray>, QPointer<QAction>> found;
    const QLatin1String wanted(name);
    const QPair<const MainWindow *, QByteArray> key(this, QByteArray(name));
    const auto it = found.constFind(key);
    if (it != found.constEnd() && it.value() && it.value()->objectName() == wanted)
        return it.value().data();
    QAction *action = findChild<QAction *>(wanted);
    if (action)
        found.insert(key, action);
    return action;
}

QToolBar *MainWindow::formToolBar(const char *name) const
{
    return findChild<QToolBar *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

QStringList MainWindow::panelNames() const
{
    return {QStringLiteral("NavigPanel"), QStringLiteral("QuickLaunchPanel"), QStringLiteral("GraphicsToolBar"),
            QStringLiteral("ColPalToolBar"), QStringLiteral("TrashPanel"), QStringLiteral("PropPanel"),
            QStringLiteral("GeomToolBar"), QStringLiteral("MacroRecToolBar")};
}

QWidget *MainWindow::panelByName(const QString &name) const
{
    if (name == QLatin1String("NavigPanel"))
        return formToolBar("navigPanel");
    if (name == QLatin1String("QuickLaunchPanel"))
        return formToolBar("quickLaunchPanel");
    if (name == QLatin1String("GraphicsToolBar"))
        return formToolBar("graphicsToolBar");
    if (name == QLatin1String("ColPalToolBar"))
        return formToolBar("colPalToolBar");
    if (name == QLatin1String("TrashPanel"))
        return formToolBar("trashPanel");
    if (name == QLatin1String("PropPanel"))
        return propPanel;
    if (name == QLatin1String("GeomToolBar"))
        return geomToolBar;
    if (name == QLatin1String("MacroRecToolBar"))
        return macroRecToolBar;
    return nullptr;
}

QString MainWindow::folderFromIni(const QString &key, bool allowPath)
{
    const QString value = iniValue(key);
    if (value.isEmpty())
        return QString();
    if (allowPath && value.size() >= 2 && value.at(0).isLetter() && value.at(1) == QLatin1Char(':')) {
        QString folder = value;
        while (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        return folder;
    }
    const QString folder = QProcessEnvironment::systemEnvironment().value(value);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QString();
    return folder;
}

void MainWindow::takeStartRecord(QSharedMemory *segment)
{
    if (!segment->lock()) {
        segment->detach();
        return;
    }
    char *data = static_cast<char *>(segment->data());
    const int size = segment->size();
    const QByteArray text(data, int(qstrnlen(data, uint(size))));
    if (!text.startsWith('S')) {
        segment->unlock();
        segment->detach();
        return;
    }
    const int end = text.indexOf(';');
    const QByteArray record = text.mid(1, end < 0 ? -1 : end - 1);

    // Fields 1 to 4 are closed by "|", field 5 only when another "|"
    // follows, field 6 runs to the end of the record.
    QList<QByteArray> fields;
    int pos = 0;
    bool complete = true;
    for (int i = 0; i < 4; ++i) {
        const int bar = record.indexOf('|', pos);
        if (bar < 0) {
            complete = false;
            break;
        }
        fields.append(record.mid(pos, bar - pos));
        pos = bar + 1;
    }
    QByteArray assoc;
    bool hasAssoc = false;
    QByteArray pageState;
    if (complete) {
        const int bar = record.indexOf('|', pos);
        if (bar >= 0) {
            assoc = record.mid(pos, bar - pos);
            hasAssoc = true;
            pos = bar + 1;
        }
        pageState = record.mid(pos);
    }

    if (!fields.isEmpty() && !fields.at(0).isEmpty())
        setNewsState(QString::fromLatin1(fields.at(0)));
    if (fields.size() > 1) {
        QStringList items = splitQuoted(mainWindowBase64Text(fields.at(1)));
        if (!items.isEmpty()) {
            currentUserPassword = items.takeLast();
            currentUserRecord.fromStringList(items);
            currentUserRecord.remote = false;
            userLogin = currentUserRecord.login;
        }
    }
    if (fields.size() > 2) {
        const QStringList parts = mainWindowBase64Text(fields.at(2)).split(QLatin1Char(':'));
        if (parts.size() == 3) {
            UserCredentials credentials = vq::currentUser();
            credentials.name = parts.at(0);
            credentials.login = parts.at(1);
            credentials.password = parts.at(2);
            vq::setCurrentUser(credentials);
        }
    }
    if (fields.size() > 3)
        parentTitlePath = mainWindowBase64Text(fields.at(3));
    if (hasAssoc)
        assocFileList = mainWindowBase64Text(assoc);
    if (complete)
        parentPageState = QString::fromLatin1(pageState);

    // The record and its ";" leave the segment; later commands move up.
    // Every byte behind them is zeroed: the record carried the user's
    // password, and no part of it may stay readable in the segment.
    const QByteArray rest = end < 0 ? QByteArray() : text.mid(end + 1);
    std::memmove(data, rest.constData(), size_t(rest.size()));
    std::memset(data + rest.size(), 0, size_t(size - rest.size()));
    segment->unlock();
}

QString MainWindow::cacheDocumentsDir()
{
    return cacheDocumentsDirRef();
}

QString MainWindow::cacheFolder()
{
    return cacheFolderRef();
}

QString MainWindow::docCacheFolder()
{
    const QString name = QFileInfo(docFolder()).fileName();
    if (cacheDocumentsDirRef().isEmpty() || name.isEmpty())
        return QString();
    return cacheDocumentsDirRef() + name + QLatin1Char('/');
}

bool MainWindow::isOutsideCache(const QString &path)
{
    if (!prefs.flag(PrefFlag::video2home) || cacheDocumentsDirRef().isEmpty())
        return false;
    // The copies live in the cache's documents folder: anything else, also
    // elsewhere in the cache folder, is shown from a copy there.
    return !isInsideDir(path, QDir(cacheDocumentsDirRef()));
}

QAction *MainWindow::measureAction()
{
    return measureActionRef();
}

QAction *MainWindow::snapToPointsAction()
{
    return shownpage::snapToPointsAction();
}

QIcon MainWindow::logoIcon()
{
    QPixmap pixmap(106, 106);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPixmap logo(newestVersionRef().isEmpty() ? QStringLiteral(":/general/resources/images/logo.png")
                                                    : QStringLiteral(":/general/resources/images/logo_warn.png"));
    if (!logo.isNull())
        painter.drawPixmap((106 - logo.width()) / 2, (106 - logo.height()) / 2, logo);
    const QString build = QString::fromLatin1(buildText).section(QLatin1Char(' '), 0, 0);
    painter.setFont(QFont(QStringLiteral("Arial"), 20));
    painter.setPen(Qt::gray);
    painter.drawText(QRect(QPoint(0, 86), QPoint(105, 105)), Qt::AlignCenter, build);
    painter.end();
    return QIcon(pixmap);
}

bool MainWindow::isNewerVersion(const QString &a, const QString &b)
{
    const QString x = a.section(QLatin1Char(' '), 0, 0);
    const QString y = b.section(QLatin1Char(' '), 0, 0);
    if (x.size() != y.size())
        return x.size() > y.size();
    return x > y;
}

QString MainWindow::newestVersion()
{
    return newestVersionRef();
}

void MainWindow::updateUserStatusText()
{
    if (!userAction)
        return;
    const QString name = currentUserRecord.login2.isEmpty() ? currentUserRecord.login : currentUserRecord.login2;
    // Logged in at the service, and the service answered the last exchange.
    const bool online = currentUserRecord.remote && ServiceAnswers::answering();
    userAction->setText(name + (online ? QStringLiteral(" online") : QStringLiteral(" offline")));
}

void MainWindow::syncActionsFromPrefs()
{
    const struct {
        QAction *Ui::MainWindow::*action;
        PrefFlag flag;
    } panels[] = {{&Ui::MainWindow::actionShowNavigPanel, PrefFlag::showNavigPanel},
                  {&Ui::MainWindow::actionShowQuickLaunchPanel, PrefFlag::showQuickLaunchPanel},
                  {&Ui::MainWindow::actionShowTrashPanel, PrefFlag::showTrashPanel},
                  {&Ui::MainWindow::actionShowGraphicsToolBar, PrefFlag::showGraphicsToolBar},
                  {&Ui::MainWindow::actionShowColPalToolBar, PrefFlag::showColPalToolBar},
                  {&Ui::MainWindow::actionShowPreviewDock, PrefFlag::showPreviewDock},
                  {&Ui::MainWindow::actionShowPropPanel, PrefFlag::showPropPanel}};
    for (const auto &entry : panels)
        if (QAction *a = uiAction(entry.action))
            a->setChecked(prefs.flag(entry.flag));
    bool overstrike = false, shade = false, guideLines = false, statusBar = false;
    readViewToggles(overstrike, shade, guideLines, statusBar);
    const struct {
        QAction *Ui::MainWindow::*action;
        bool on;
    } views[] = {{&Ui::MainWindow::actionShowOverstrike, overstrike},
                 {&Ui::MainWindow::actionUseShade, shade},
                 {&Ui::MainWindow::actionShowGuideLines, guideLines},
                 {&Ui::MainWindow::actionShowStatusBar, statusBar}};
    for (const auto &entry : views)
        if (QAction *a = uiAction(entry.action))
            a->setChecked(entry.on);
    if (QAction *measure = measureAction())
        measure->setChecked(prefs.flag(PrefFlag::measure));
    if (QAction *snap = snapToPointsAction())
        snap->setChecked(prefs.flag(PrefFlag::snapToPoins));
}

QString MainWindow::currentUserLogin() const
{
    return userOrEmpty(userLogin);
}

void MainWindow::setCurrentUserLogin(const QString &login)
{
    userLogin = login;
    currentUserRecord.login = login;
    updateUserStatusText();
    PreviewDock::currentUserChanged();
}

bool MainWindow::isSnapToPointsOn()
{
    return shownpage::isSnapToPointsOn();
}

} // namespace vq

#include "moc_MainWindow.cpp"
