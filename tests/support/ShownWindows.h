#ifndef VQTEST_SHOWNWINDOWS_H
#define VQTEST_SHOWNWINDOWS_H

#include <QString>

class QWidget;

namespace vqtest {

// The visible top-level windows of this process for a failure message:
// class, title and modality of each, the one given marked "(this)".
QString shownWindows(const QWidget *marked = nullptr);

} // namespace vqtest

#endif
