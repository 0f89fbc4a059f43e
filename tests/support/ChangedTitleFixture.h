#ifndef VQTEST_CHANGEDTITLEFIXTURE_H
#define VQTEST_CHANGEDTITLEFIXTURE_H

#include "TempTitleDir.h"

#include <QString>

#include <memory>

namespace vqtest {

// A new title in a temporary folder, open as the program's title, writable,
// and holding one unsaved change (a user row), so that leaving it asks
// whether to save. A test class inherits it: openChangedTitle() where the
// title is needed, closeChangedTitle() in cleanup().
class ChangedTitleFixture
{
protected:
    // folder: the title's folder and file name; name: its title. False,
    // with a warning, when a step failed.
    bool openChangedTitle(const QString &folder, const QString &name);
    // Closes the program's title, whatever it is now, and removes the folder.
    void closeChangedTitle();

    std::unique_ptr<TempTitleDir> dir;
};

} // namespace vqtest

#endif
