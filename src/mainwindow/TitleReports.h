#ifndef VQ_TITLEREPORTS_H
#define VQ_TITLEREPORTS_H

#include "titledb/VarnelFile.h"

#include <QString>

namespace vq {

// The program's side of what a title reports: the title database only emits
// (a failed open, a read-only title, a refused change, the writable state,
// an unsaved change); this shows the message boxes and keeps the main
// window in step. Watched from the moment each title is made, so that what
// its constructor reports is heard with or without a main window.
class TitleReports
{
public:
    // Connects to the title's signals; installed as VarnelFile's watcher
    // when the application starts.
    static void watch(VarnelFile &title);
    // The message box of a notice, with its caption and icon.
    static void show(VarnelFile::Notice notice, const QString &text);
};

} // namespace vq

#endif
