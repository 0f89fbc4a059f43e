#ifndef VQ_TITLEDOWNLOAD_H
#define VQ_TITLEDOWNLOAD_H

#include <QString>

namespace vq {

// Why a download of the title library failed: a code (0 none) and the text
// shown to the user.
struct NetErrorReply
{
    int code = 0;
    QString text;
    bool isError() const { return code != 0; }
};

// Error codes of the title downloads.
enum TitleDownloadError {
    TitleDownloadBadName = 1,      // the archive path would leave the documents folder
    TitleDownloadBadFolder = 2,    // the target folder cannot be made
    TitleDownloadNoService = 3     // this build has no title download service
};

// Downloads a title archive (its path relative to the documents folder of the
// title server, such as "Folder/name.zip") into the folder, behind a modal
// progress dialog with the caption. True when the title was downloaded; on
// failure false with the reason in the reply, and nothing in the folder has
// been changed. dataOnly asks for the title's data alone (no media).
bool downloadTitleModal(const QString &archive, const QString &folder, const QString &caption,
                        NetErrorReply *reply, bool dataOnly = false);

// Shows the reason of a failed download in a critical message box with the
// caption.
void showNetErrorMessage(const NetErrorReply &reply, const QString &caption);

} // namespace vq

#endif
