#ifndef VQ_APPLYTITLEUPDATE_H
#define VQ_APPLYTITLEUPDATE_H

#include <QString>

class QFile;

namespace vq {

class TitleFileList;

// What became of a downloaded update.
enum class TitleUpdateResult {
    Applied,   // upgraded and saved
    Failed,    // the update was fine, a step or the save failed: worth another try
    Refused    // the update does not fit the title, or the engine did not start
};

// Brings the open title up to the downloaded update database: runs the
// upgrade under its progress dialog, saves and shows the title again, then
// fetches what the new version lacks, its base files in the background, the
// rest as the user chooses. dateText (yyyyMMdd) stands in for a missing date
// of the update. fileList is the update's manifest; after a successful
// upgrade it holds the files that were left to fetch later. The outcome is
// shown to the user. The update file stays the caller's: it is deleted from
// disk once the upgraded title is saved, and stays there otherwise.
TitleUpdateResult applyTitleUpdate(QFile *updateFile, const QString &dateText, TitleFileList &fileList);

// The name a new download of the title folder key runs under: the key, or
// when a download under it is busy the key followed by 0, 1, ...
QString freeTitleDownloadKey(const QString &key);

} // namespace vq

#endif
