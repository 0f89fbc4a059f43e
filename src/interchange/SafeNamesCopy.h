#ifndef VQ_SAFENAMESCOPY_H
#define VQ_SAFENAMESCOPY_H

namespace vq {

class MainWindow;

// Copies the open title with every media file it references into a folder
// the user chooses; referenced files whose names are not safe get safe,
// unique names and every reference of the copy follows them. Reads only
// plain files inside the title folder (a link is never followed and is
// reported) and writes only inside the copy's folder. Offers a copy for the
// student player afterwards.
void createSafeNamesCopy(MainWindow *window);

} // namespace vq

#endif
