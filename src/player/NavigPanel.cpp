#include "player/NavigPanel.h"

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace vq {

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
        if (mainWindow) {
            if (QAction *full = mainWindow->findChild<QAction *>(QStringLiteral("actionFullScreen")))
                connect(fullScreenButton, &QToolButton::clicked, full, &QAction::trigger);
        }
    }
    setFullScreen(false);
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
