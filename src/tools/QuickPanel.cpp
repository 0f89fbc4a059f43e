#include "tools/QuickPanel.h"

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QToolBar>

namespace vq {

QuickPanel::QuickPanel(QToolBar *toolBar, const QList<QAction *> &actions, QObject *parent)
    : QObject(parent), bar(toolBar)
{
    for (QAction *action : actions)
        actionList.append(action);
}

QuickPanel::~QuickPanel() = default;

QList<QAction *> QuickPanel::panelActions() const
{
    QList<QAction *> out;
    for (const QPointer<QAction> &action : actionList) {
        if (action)
            out.append(action);
    }
    return out;
}

void QuickPanel::rebuild(VarnelFile *title)
{
    Q_UNUSED(title);
    ++rebuilds;
    if (!bar)
        return;
    bar->clear();
    for (QAction *action : panelActions())
        bar->addAction(action);
    syncVisibility();
}

void QuickPanel::syncVisibility()
{
    for (QAction *action : panelActions()) {
        if (action->objectName() == QLatin1String("actionDownload"))
            action->setVisible(MainWindow::exists() && MainWindow::instance()->isUpdateDownloadRunning());
    }
}

} // namespace vq

#include "moc_QuickPanel.cpp"
