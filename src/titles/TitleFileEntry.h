#ifndef VQ_TITLEFILEENTRY_H
#define VQ_TITLEFILEENTRY_H

#include <QByteArray>
#include <QtGlobal>

namespace vq {

// What a title file is needed for. The kinds are ordered: a download of kind
// k fetches the files of kind k and above (Base only, Base and Full, all).
enum class TitleFileKind : qint8 {
    Video = 0,   // videos, fetched only when the user asks for them
    Full = 1,    // every other ordinary media file
    Base = 2     // what a minimal installation needs: icon, exercise player pages
};

// One file of a title folder as the title's manifest lists it.
struct TitleFileEntry
{
    QByteArray path;    // relative to the title folder, "/" separated, UTF-8, as the manifest writes it
    qint64 size = 0;    // bytes
    QByteArray md5;     // the checksum field as written (32 lower-case hex digits), empty when none
    TitleFileKind kind = TitleFileKind::Full;
    // The title's copy of the file is outdated and a row may still show it:
    // the download replaces it only once the new one has arrived whole.
    bool replacesLocal = false;

    // True when the kind is minKind or above.
    bool isKindFrom(int minKind) const { return int(kind) >= minKind; }
};

} // namespace vq

#endif
