#ifndef VQTEST_PAGEWEBITEMS_H
#define VQTEST_PAGEWEBITEMS_H

#include <QString>

class QAction;

namespace vq {
class MainWindow;
class WebItem;
} // namespace vq

namespace vqtest {

// The web item of the row with that id on the window's page scene; null
// when the page shows none.
vq::WebItem *webItemOnPage(vq::MainWindow *window, int id);

// The entry of the item's context menu with exactly that text; null when
// the menu has none.
QAction *webItemMenuEntry(vq::WebItem *item, const QString &text);

} // namespace vqtest

#endif
