#ifndef VQ_TITLEFOLDERS_H
#define VQ_TITLEFOLDERS_H

#include <QString>
#include <QStringList>

namespace vq {

// The open title's folder (its home copy when the title is edited there),
// with a trailing "/"; empty when no title is open.
QString openTitleFolder();

// Creates a subfolder ("images", "audio", ...) of the open title's folder with
// all parents, only inside that folder and never through a link
// (makeFolderInside); a refusal (named) or failure is shown to the user and
// gives false.
bool makeDocumentsSubfolder(const QString &name);

// The folders whose files a link of the open title may open: the title's
// and its home copy's; none without an open title.
QStringList titleLinkFolders();

} // namespace vq

#endif
