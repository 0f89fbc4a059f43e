#ifndef VQ_MIRRORUTILS_H
#define VQ_MIRRORUTILS_H

#include <QPointer>
#include <QString>

namespace vq {

class AbstractAudioPlayer;

// Opening media files of the open title outside the page.
class MirrorUtils
{
public:
    // Opens the file (relative to the title folder, or to its home copy with
    // inHome) in a stand-alone player window, or with the desktop's
    // application in touch mode. A file nowhere at hand is asked of the
    // network utilities; while its download runs the user is told to try
    // again later. Only files inside the title folder or its home copy are
    // opened; true when one was.
    static bool decodeMirrorOpenUrl(bool inHome, const QString &path, const QString &titlePath);
    // Plays an audio file of the title in the caller's player window (made on
    // the first call), or through decodeMirrorOpenUrl when the preference
    // asks for an outside application. volume below 0 keeps the volume.
    static void playAudio(QPointer<AbstractAudioPlayer> &player, bool inHome, const QString &path,
                          const QString &titlePath, bool show, int volume);
};

// Shows a file of the open title (path relative to its folder, or to its
// home copy with inHome) in the program's browser window. A file missing
// from the title folder is looked for in the home copy (web content by the
// web-content check). False, with no message, when it cannot be read.
bool openTitleFileInBrowser(bool inHome, const QString &path, const QString &titlePath);

} // namespace vq

#endif
