#ifndef VQTEST_DELETABLETITLE_H
#define VQTEST_DELETABLETITLE_H

#include <QString>
#include <QStringList>

namespace vqtest {

// A title "t.vq" below folder with the author's media, a page image, a video
// behind a player page and a user's own layer file; published when it has a
// creation time. Its path, empty when it could not be made.
QString makeDeletableTitle(const QString &folder, bool published);

// Every file such a title holds, relative to its folder, sorted.
QStringList deletableTitleFiles();

} // namespace vqtest

#endif
