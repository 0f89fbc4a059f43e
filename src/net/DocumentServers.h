#ifndef VQ_DOCUMENTSERVERS_H
#define VQ_DOCUMENTSERVERS_H

#include <QString>
#include <QStringList>

namespace vq {

// The title download server and its fallback mirror: two base addresses
// (settings "documentsServer" and "documentsMirror"), each with the title
// files below "/documents/". Title file downloads, the title library and
// the title updates all take them from here.
class DocumentServers
{
public:
    static QString server();
    static QString mirror();
    // The addresses of one title file, server first: base + "/documents/" +
    // the file key (title folder name "/" path inside the title) with each
    // segment percent-encoded. Empty for a key with an empty, "." or ".."
    // segment or a backslash: such a key names nothing on the server.
    static QStringList fileUrls(const QString &fileKey);
};

} // namespace vq

#endif
