#ifndef VQ_REMOVEUNUSEDFILES_H
#define VQ_REMOVEUNUSEDFILES_H

#include <QString>
#include <QStringList>

class QWidget;

namespace vq {

// What a copy with safe media names did: the title copy made and the paths
// (relative to the title folder) that could not be copied.
struct SafeCopyResult {
    QString titleCopy;
    QStringList notCopied;
};

// Copies the open title's file, as last saved, and every media file its
// rows and web_files reference into the target folder, each path made safe
// (no diacritics, no blanks), and rewrites the references of the copy.
// Reads only plain files and folders inside the title folder: a link is
// never followed and goes to notCopied. False with error when the copy
// could not be made at all.
bool copyTitleWithSafeNames(const QString &targetFolder, SafeCopyResult &result, QString &error);

// The clean-up job that makes that copy: asks for the target folder,
// refuses the title's own folder and reports the outcome.
void removeUnusedFiles(QWidget *parent);

} // namespace vq

#endif
