#ifndef VQTEST_LIBRARYFROMMENU_H
#define VQTEST_LIBRARYFROMMENU_H

#include <functional>

namespace vq {
class StudentTabIndex;
}

namespace vqtest {

class ModalAnswerer;

// "Moje tituly" chosen from the main window's menu while a title of the
// test's own is open, so that closing the library does not end the program:
// the dialog the program opens is shown and handed to inside, and closes
// when inside returns; then the title closes again. The answerer must have
// no answer queued before it. False, with a warning, when no library came.
bool runLibraryFromMenu(ModalAnswerer &answers, const std::function<void(vq::StudentTabIndex *)> &inside);

} // namespace vqtest

#endif
