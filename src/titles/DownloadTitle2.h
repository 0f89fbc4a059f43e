#ifndef VQ_DOWNLOADTITLE2_H
#define VQ_DOWNLOADTITLE2_H

#include "titles/NetErrorInfo.h"
#include "titles/TitleFileList.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

namespace vq {

class NetObjAlter;

// The choice of what of one title is downloaded: the textbook, its
// workbooks, the base or the full version with or without videos, with the
// sizes and what is still missing locally.
class DownloadTitle2 : public QDialog
{
    Q_OBJECT

public:
    // The manifest a finished request brought, checked to be that of the
    // expected title (its path without the extension); on failure an
    // invalid list and the reason in the record.
    static TitleFileList readManifestReply(NetErrorInfo *error, const NetObjAlter *request,
                                           const QByteArray &reply, const QString &expectedName);
    // "2 MB", "2000 KB", "1999 B": decimal units, rounded.
    static QString byteCountText(qint64 bytes);
    // Two blanks and the total, then what remains ("  (zbývá stáhnout 3 MB)",
    // "  (staženo kompletně)"), nothing for a negative remainder.
    static QString sizeCaption(qint64 total, qint64 remaining);
};

} // namespace vq

#endif
