#include "tools/QuickPanel.h"

#include "app/UserPref.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QHash>
#include <QToolBar>

namespace vq {

namespace {

// The entry of the user preference string that shows each optional button;
// the panel's other buttons are always there.
QString quickLaunchEntry(const QString &actionName)
{
    static const QHash<QString, QString> entries = {
        {QStringLiteral("actionLaunchCalc"), QStringLiteral("qpCalc")},
        {QStringLiteral("actionLaunchClock"), QStringLiteral("qpClock")},
        {QStringLiteral("actionLaunchFloatKeyb"), QStringLiteral("qpFloatKeyb")},
        {QStringLiteral("actionShowRoulette2"), QStringLiteral("qpRoulette")},
        {QStringLiteral("actionShowMapCR"), QStringLiteral("qpMapCR")},
        {QStringLiteral("actionShowTimeLine4"), QStringLiteral("qpTimeLine4")},
        {QStringLiteral("actionShowTimeLine5"), QStringLiteral("qpTimeLine5")},
        {QStringLiteral("actionShowMarker"), QStringLiteral("qpMarker")},
        {QStringLiteral("actionShowRuler"), QStringLiteral("qpRuler")},
        {QStringLiteral("actionShowTrigRuler"), QStringLiteral("qpTrigRuler")},
        {QStringLiteral("actionShowProtractor"), QStringLiteral("qpProtractor")},
        {QStringLiteral("actionShowColPal"), QStringLiteral("qpColPal")},
        {QStringLiteral("actionSearchWWW"), QStringLiteral("qpSearchWWW")},
        {QStringLiteral("actionRemote"), QStringLiteral("qpRemote")},
        {QStringLiteral("actionGeomMode"), QStringLiteral("qpGeomMode")},
        {QStringLiteral("actionSetPref"), QStringLiteral("prefDlg")}};
    return entries.value(actionName);
}

// A button is on when the user's string holds its flag or the title forces it.
bool quickLaunchButtonOn(const QString &entry, const QString &wrapped, const VarnelFile *title)
{
    if (entry.isEmpty())
        return true;
    if (entry == QLatin1String("prefDlg"))
        return prefDlgButtonOn(wrapped);
    if (title && title->getPreference(entry) == QLatin1String("1"))
        return true;
    return wrapped.contains(QLatin1Char('#') + entry + QLatin1Char('#'));
}

} // namespace

QuickPanel::QuickPanel(QToolBar *toolBar, const QList<QAction *> &actions, QObject *parent)
    : QObject(parent), bar(toolBar)
{
    for (QAction *action : actions)
        actionList.append(action);
}

QuickPanel::~QuickPanel()
{
    // The buttons go with the panel: nothing left on the bar offers a tool
    // of a window that is being taken down.
    if (bar)
        bar->clear();
}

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
    ++rebuilds;
    if (!bar)
        return;
    bar->clear();
    const QString wrapped = QLatin1Char('#') + storedUserPref() + QLatin1Char('#');
    for (QAction *action : panelActions())
        if (quickLaunchButtonOn(quickLaunchEntry(action->objectName()), wrapped, title))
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
