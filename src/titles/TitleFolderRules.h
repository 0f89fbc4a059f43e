#ifndef VQ_TITLEFOLDERRULES_H
#define VQ_TITLEFOLDERRULES_H

#include <QList>
#include <QString>

namespace vq {

class CommonDocIndexData;

// The checks both title libraries make before they install, open or remove a
// title named by the server or found in the documents folder
// (TitleFolderRules.cpp).

// A title list names a title as a plain folder, "/" and a plain ".vq" file.
bool isPlainTitlePath(const QString &path);

// A title folder an uninstall may empty: an existing real folder (no link)
// directly inside the documents folder.
bool isRemovableTitleFolder(const QString &folder, const QString &documentsPath);

// Removes one folder entry of a deletion list: a link met there goes as a
// link, a real folder with its tree. True when nothing is left.
bool removeListedFolder(const QString &folder);

// True when one of the records other than except lives in the folder.
bool folderHoldsOtherTitle(const QList<CommonDocIndexData *> &records, const CommonDocIndexData *except,
                           const QString &folder);

} // namespace vq

#endif
