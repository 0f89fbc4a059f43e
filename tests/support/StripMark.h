#ifndef VQTEST_STRIPMARK_H
#define VQTEST_STRIPMARK_H

#include <QString>

namespace vq {
class MainWindow;
}

namespace vqtest {

// Shows the main window with its navigation panel, waits until the page
// strip has laid out its cells, then makes the page active so that the strip
// marks it. False, with what the strip showed last in seen, when the strip
// did not come up or marks another page.
bool markStripPage(vq::MainWindow *window, int pageId, QString *seen = nullptr);

} // namespace vqtest

#endif
