#include "player/NavigPanel.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace vq {

namespace {

// Preference: on a desktop the close button is shown and closes the detail
// windows first.
constexpr int closeWinButFlag = 25;

} // namespace

NavigPanel::NavigPanel(QToolBar *navig, QToolBar *quick, QObject *parent)
    : QObject(parent), navigBar(navig), quickBar(quick)
{
    // Made while the main window is being built: the accessor gives the
    // window under construction, never a second one.
    mainWindow = MainWindow::instance();
    if (navigBar) {
        chapterLabel = new QLabel(navigBar);
        chapterLabel->setObjectName(QStringLiteral("chapterLabel"));
        navigBar->addWidget(chapterLabel);
        fullScreenButton = new QToolButton(navigBar);
        fullScreenButton->setObjectName(QStringLiteral("fullScreenButton"));
        navigBar->addWidget(fullScreenButton);
        zoomByRect = new QToolButton(navigBar);
        zoomByRect->setObjectName(QStringLiteral("zoomByRect"));
        zoomByRect->setCheckable(true);
        navigBar->addWidget(zoomByRect);
        zoom2Win = new QToolButton(navigBar);
        zoom2Win->setObjectName(QStringLiteral("zoom2Win"));
        zoom2Win->setCheckable(true);
        navigBar->addWidget(zoom2Win);
        quitApp = new QToolButton(navigBar);
        quitApp->setObjectName(QStringLiteral("quitApp"));
        quitApp->setIcon(QIcon(QStringLiteral(":/panel/resources/images/quit_app.png")));
        quitApp->setStyleSheet(QStringLiteral("background-color: #ffbfbf;"));
        quitAction = navigBar->addWidget(quitApp);
        connect(quitApp, &QToolButton::clicked, this, &NavigPanel::on_quitApp_clicked);
        makeSlideShowButtons();
        if (mainWindow) {
            if (QAction *full = mainWindow->findChild<QAction *>(QStringLiteral("actionFullScreen")))
                connect(fullScreenButton, &QToolButton::clicked, full, &QAction::trigger);
        }
    }
    setFullScreen(false);
    updateCloseButtonToolTip();
}

NavigPanel::~NavigPanel() = default;

void NavigPanel::setChapterText(const QString &text)
{
    if (chapterLabel)
        chapterLabel->setText(text);
}

QString NavigPanel::chapterText() const
{
    return chapterLabel ? chapterLabel->text() : QString();
}

void NavigPanel::setFullScreen(bool fullScreen)
{
    fullScreenShown = fullScreen;
    if (fullScreenButton)
        fullScreenButton->setIcon(QIcon(fullScreen ? QStringLiteral(":/panel/resources/images/windowed.png")
                                                   : QStringLiteral(":/panel/resources/images/fullscreen.png")));
}

void NavigPanel::updateCloseButtonToolTip()
{
    if (!quitApp)
        return;
    // A hidden action also disables its button.
    quitAction->setVisible(MainWindow::isTouchInterface() || prefs.flag(closeWinButFlag));
    QString tip;
    if (!MainWindow::isTouchInterface() && mainWindow && mainWindow->detailWindowsOpen())
        tip = tr("Zavřít okno detailu");
    else if (mainWindow && mainWindow->hasControlChannel())
        tip = tr("Zavřít pracovní sešit");
    else
        tip = tr("Ukončit aplikaci");
    quitApp->setToolTip(tip);
}

void NavigPanel::on_quitApp_clicked()
{
    if (!mainWindow)
        return;
    if (!MainWindow::isTouchInterface()) {
        if (!prefs.flag(closeWinButFlag))
            return;
        if (mainWindow->closeOneDetailWindow())
            return;
    }
    if (mainWindow->quitApplication(mainWindow->hasControlChannel() ? 0 : -1))
        mainWindow->exitProcess(0);
}

void NavigPanel::updatePageStrip()
{
    ++refreshes;
}

void NavigPanel::refreshLists()
{
    ++refreshes;
}

void NavigPanel::slot_screenResized(int screen)
{
    screenNumber = screen;
}

} // namespace vq

#include "moc_NavigPanel.cpp"
