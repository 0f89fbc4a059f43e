/*
 * Shows the window and its navigation bar, waits for the strip's cells, switches the title's
 * active page and lets the panel follow it. The result is then read back from the panel rather
 * than assumed from the calls.
 */
#include "StripMark.h"

#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PageScroll.h"
#include "titledb/VarnelFile.h"

#include <QToolBar>

namespace vqtest {

bool markStripPage(vq::MainWindow *window, int pageId, QString *seen)
{
    auto *strip = window->findChild<vq::PageScroll *>(QStringLiteral("pageScroll"));
    // All three are needed below; without one there is nothing to show or ask.
    if (!strip || !window->navigPanelObj || !vq::openTitle) {
        if (seen)
            *seen = QStringLiteral("no page strip or no title");
        return false;
    }
    if (QToolBar *bar = window->formToolBar("navigPanel"))
        bar->show();
    window->show();
    window->resize(1400, 900);
    const bool laidOut = waitUntil([strip]() { return strip->cellCount() > 0; }, waitMs);
    // A negative result means the page was not made active; the panel is left alone then, and the
    // mark read below decides.
    if (laidOut && vq::openTitle->setActivePage(pageId) >= 0)
        window->navigPanelObj->followActivePage();
    const int marked = window->navigPanelObj->currentStripPageId();
    // Filled on success too. Flags print as 1 or 0, and "container hidden -1" means that the strip
    // has no parent.
    if (seen)
        *seen = QStringLiteral("%1 cells in %2 px, page %3 marked; strip hidden %4, panel shown %5, "
                               "window shown %6, touch layout %7")
                    .arg(strip->cellCount())
                    .arg(strip->contentsRect().width())
                    .arg(marked)
                    .arg(strip->isHidden())
                    .arg(strip->parentWidget() && strip->parentWidget()->isVisible())
                    .arg(window->isVisible())
                    .arg(window->navigPanelObj->isTouchLayout())
                + QStringLiteral(", bar shown %1, container hidden %2")
                      .arg(window->formToolBar("navigPanel") && window->formToolBar("navigPanel")->isVisible())
                      .arg(strip->parentWidget() ? strip->parentWidget()->isHidden() : -1);
    return laidOut && marked == pageId;
}

} // namespace vqtest
