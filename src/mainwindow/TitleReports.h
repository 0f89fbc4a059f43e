#ifndef VQ_TITLEREPORTS_H
#define VQ_TITLEREPORTS_H

#include "titledb/VarnelFile.h"

#include <QString>

class QWidget;

namespace vq {

// The program's side of what a title reports: the title database only emits
// (a failed open, a read-only title, a refused change, a failed save or
// write, another user's row, a failed schema upgrade, the writable state,
// an unsaved change); this shows the message boxes and keeps the main
// window in step. Watched from the moment each title is made, so that what
// its constructor reports is heard with or without a main window.
class TitleReports
{
public:
    // Connects to the title's signals; installed as VarnelFile's watcher
    // when the application starts.
    static void watch(VarnelFile &title);
    // The message box of a notice, with its caption and icon; also
    // VarnelFile's reporter of the notices of no one title.
    static void show(VarnelFile::Notice notice, const QString &text);

private:
    // The owner notice offers to stay away from now on.
    static void showOwnerNotice(QWidget *parent, const QString &text);
};

} // namespace vq

#endif
