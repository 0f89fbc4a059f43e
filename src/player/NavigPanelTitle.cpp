// The navigation panel's share of the open title: its icon, the buttons of the
// associated title and the list windows that close with it.
#include "player/NavigPanel.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"
#include "util/TextFunctions.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace vq {

// The wish is recorded before the test for the bar, so assocButtonsShown is right even while there
// is no bar to put the buttons on.
void NavigPanel::setAssocButtonsVisible(bool visible)
{
    assocButtonsShown = visible;
    if (!navigBar)
        return;
    static const char *const names[2] = {"assocTextbookButton", "assocWorkbookButton"};
    static const char *const icons[2] = {":/panel/resources/images/textbook.png",
                                         ":/panel/resources/images/workbook.png"};
    // Index 0 is the textbook and 1 the workbook, in the names, icons, tool tips and slots alike.
    for (int i = 0; i < 2; ++i) {
        if (!assocButtons[i]) {
            // Buttons are made when first shown; hiding one that was never made needs no work.
            if (!visible)
                continue;
            assocButtons[i] = new QToolButton(navigBar);
            assocButtons[i]->setObjectName(QLatin1String(names[i]));
            assocButtons[i]->setIcon(QIcon(QLatin1String(icons[i])));
            assocButtons[i]->setToolTip(i == 0 ? tr("Učebnice") : tr("Pracovní sešit"));
            QAction *holder = navigBar->addWidget(assocButtons[i]);
            // The action gets a name of its own, such as "assocTextbookButtonAction", apart from
            // the button's.
            holder->setObjectName(QLatin1String(names[i]) + QStringLiteral("Action"));
            if (mainWindow)
                connect(assocButtons[i], &QToolButton::clicked, mainWindow,
                        i == 0 ? &MainWindow::slot_switchVQFileBtn_clicked
                               : &MainWindow::slot_switchVQFileBtn2_clicked);
        }
        // A widget on a tool bar is shown and hidden through its action.
        const QList<QAction *> actions = navigBar->actions();
        for (QAction *action : actions)
            if (navigBar->widgetForAction(action) == assocButtons[i])
                action->setVisible(visible);
    }
}

// The list does not own the window. The QPointer turns null when a window is destroyed, for
// example one that deletes itself on closing.
void NavigPanel::addListWindow(QWidget *window)
{
    if (window)
        listWindows.append(QPointer<QWidget>(window));
}

void NavigPanel::closeLists()
{
    // The loop works on a copy and the member is emptied first, because closing a window can run
    // code that changes listWindows. Windows destroyed before their turn are null and skipped.
    const QList<QPointer<QWidget>> windows = listWindows;
    listWindows.clear();
    for (const QPointer<QWidget> &window : windows)
        if (window)
            window->close();
}

void NavigPanel::showTitleIcon()
{
    QString icon = QStringLiteral(":/general/resources/images/titles.png");
    if (openTitle && !openTitle->fileName().isEmpty()) {
        // For a title at /books/a/b.x this gives /books/a/index.png.
        const QString own = QFileInfo(openTitle->fileName()).absolutePath() + QStringLiteral("/index.png");
        // The picture is read here as a trial, so a file that exists but yields no image falls
        // back to the general icon.
        if (QFileInfo(own).isFile() && !readLimitedImage(own, maxPicturePixels()).isNull())
            icon = own;
    }
    // Kept even when there is no bar to show the icon on.
    shownTitleIcon = icon;
    if (!navigBar)
        return;
    if (!titleIconLabel) {
        titleIconLabel = new QLabel(navigBar);
        titleIconLabel->setObjectName(QStringLiteral("titleIconLabel"));
        // The label goes before the first action; with a null action, as on an empty bar,
        // insertWidget() appends.
        navigBar->insertWidget(navigBar->actions().isEmpty() ? nullptr : navigBar->actions().first(),
                               titleIconLabel);
    }
    const QPixmap picture = QPixmap::fromImage(readLimitedImage(icon, maxPicturePixels()));
    // Fits the picture into 32 by 32 with its proportions kept: 64 by 32 becomes 32 by 16. An
    // unreadable picture clears the label.
    titleIconLabel->setPixmap(picture.isNull() ? QPixmap()
                                               : picture.scaled(32, 32, Qt::KeepAspectRatio,
                                                                Qt::SmoothTransformation));
    titleIconLabel->setToolTip(plainToolTip(openTitle ? openTitle->document().name : QString()));
}

} // namespace vq
