// Where the panels stand: the layout entry of one panel, the saved layout of
// all panels in the setting "panelPos", and writing it back at the end.
#include "mainwindow/MainWindow.h"

#include "app/PrefStore.h"

#include <QMap>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace vq {

namespace {

// The names are the words stored in the layout text, and the same table serves reading and
// writing, so changing one orphans entries already saved.
struct PanelArea
{
    const char *name;
    Qt::ToolBarArea area;
};

const PanelArea panelAreas[] = {{"left", Qt::LeftToolBarArea},
                                {"right", Qt::RightToolBarArea},
                                {"top", Qt::TopToolBarArea},
                                {"bottom", Qt::BottomToolBarArea}};

// The sort key of a docked panel: the nearest to the area's own edge first.
QPair<int, int> dockedPanelKey(Qt::ToolBarArea area, const QPoint &pos)
{
    // Right and bottom negate the coordinate because the map that uses the key sorts upwards: bars
    // at x 900 and 860 on the right give -900 and -860, so the outer one comes first.
    switch (area) {
    case Qt::LeftToolBarArea:
        return {pos.x(), pos.y()};
    case Qt::RightToolBarArea:
        return {-pos.x(), pos.y()};
    case Qt::TopToolBarArea:
        return {pos.y(), pos.x()};
    default:
        return {-pos.y(), pos.x()};
    }
}

bool panelFloats(QWidget *panel)
{
    auto *bar = qobject_cast<QToolBar *>(panel);
    return bar ? bar->isFloating() : panel->isWindow();
}

} // namespace

// The touch interface gets an empty text, so both ways of restoring find no entry there and the
// panels stay as they are.
QString MainWindow::savedPanelPositions() const
{
    return isTouchInterface() ? QString() : prefs.panelPos;
}

void MainWindow::applyPanelLayoutEntry(QWidget *panel, const QString &entry)
{
    if (!panel)
        return;
    // In "float&120,40&vertical" x starts at 6, the comma is at 9 and the second "&" at 12. An
    // entry lacking a number or that "&" is dropped before the panel is touched.
    if (entry.startsWith(QLatin1String("float&"))) {
        const int comma = entry.indexOf(QLatin1Char(','), 6);
        if (comma <= 6)
            return;
        bool ok = false;
        int x = entry.mid(6, comma - 6).toInt(&ok, 10);
        if (!ok)
            return;
        const int amp = entry.indexOf(QLatin1Char('&'), comma + 1);
        if (amp <= comma + 1)
            return;
        int y = entry.mid(comma + 1, amp - comma - 1).toInt(&ok, 10);
        if (!ok)
            return;
        // A place saved on a larger or another screen stays reachable.
        const QRect screen = this->screen()->availableGeometry();
        // At least a strip of the panel stays on the screen: with a right edge of 1919, a saved x
        // of 3000 becomes 1889.
        x = std::max(screen.left(), std::min(x, screen.right() - 30));
        y = std::max(screen.top(), std::min(y, screen.bottom() - 30));
        // Read before the flags change, since setWindowFlags() hides the widget. The attribute
        // tells a panel hidden on purpose from one merely not shown yet; only the former stays
        // hidden.
        const bool hidden = panel->isHidden() && panel->testAttribute(Qt::WA_WState_ExplicitShowHide);
        panel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        if (auto *bar = qobject_cast<QToolBar *>(panel))
            bar->setOrientation(entry.mid(amp + 1) == QLatin1String("vertical") ? Qt::Vertical : Qt::Horizontal);
        panel->move(x, y);
        if (!hidden)
            panel->show();
        return;
    }
    if (!entry.startsWith(QLatin1String("docked&")))
        return;
    auto *bar = qobject_cast<QToolBar *>(panel);
    if (!bar)
        return;
    // For "docked&left&break" the second "&" is at 11, which gives the area "left" and a break.
    const int amp = entry.indexOf(QLatin1Char('&'), 7);
    const QString areaName = amp < 0 ? entry.mid(7) : entry.mid(7, amp - 7);
    const bool withBreak = amp >= 0 && entry.mid(amp + 1, 5) == QLatin1String("break");
    for (const PanelArea &area : panelAreas) {
        if (areaName != QLatin1String(area.name))
            continue;
        // The break has to go in before the bar, as both are appended to the area and the bar then
        // starts the new row.
        if (withBreak)
            addToolBarBreak(area.area);
        addToolBar(area.area, bar);
        return;
    }
}

void MainWindow::applySavedPanelLayout(const QString &name, QWidget *panel)
{
    // The "#" put in front lets the first entry match like the others, and keeps a name from
    // matching the tail of a longer one.
    const QString text = QLatin1Char('#') + savedPanelPositions();
    const QString key = QLatin1Char('#') + name + QLatin1Char(':');
    const int at = text.indexOf(key);
    if (at < 0)
        return;
    const int start = at + key.size();
    const int end = text.indexOf(QLatin1Char('#'), start);
    applyPanelLayoutEntry(panel, end < 0 ? text.mid(start) : text.mid(start, end - start));
}

void MainWindow::restorePanelPositions()
{
    const QStringList parts = savedPanelPositions().split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        // A panel made later takes its entry when it is made.
        if (colon <= 0)
            continue;
        if (QWidget *panel = panelByName(part.left(colon)))
            applyPanelLayoutEntry(panel, part.mid(colon + 1));
    }
}

void MainWindow::savePanelLayout()
{
    if (isTouchInterface() || prefs.panelPos.isEmpty())
        return;
    QStringList items;
    const QStringList names = panelNames();
    for (const PanelArea &area : panelAreas) {
        QMap<QPair<int, int>, QString> docked;
        for (const QString &name : names) {
            auto *bar = qobject_cast<QToolBar *>(panelByName(name));
            if (!bar || panelFloats(bar) || toolBarArea(bar) != area.area)
                continue;
            QString item = name + QStringLiteral(":docked&") + QLatin1String(area.name);
            if (toolBarBreak(bar))
                item += QStringLiteral("&break");
            docked.insert(dockedPanelKey(area.area, bar->pos()), item);
        }
        // Restoring appends bars in the order of the entries, so this sorted order is what
        // rebuilds the arrangement.
        items += docked.values();
    }
    for (const QString &name : names) {
        QWidget *panel = panelByName(name);
        if (!panel || !panelFloats(panel))
            continue;
        auto *bar = qobject_cast<QToolBar *>(panel);
        const bool vertical = bar && bar->orientation() == Qt::Vertical;
        items += name + QStringLiteral(":float&") + QString::number(panel->x()) + QLatin1Char(',')
                 + QString::number(panel->y()) + (vertical ? QStringLiteral("&vertical") : QStringLiteral("&horizontal"));
    }
    // With no panel to list, a lone "#" is passed on: it splits into no entries, yet is not the
    // empty text that makes this method return early.
    setPanelPos(items.isEmpty() ? QStringLiteral("#") : items.join(QLatin1Char('#')));
}

} // namespace vq
