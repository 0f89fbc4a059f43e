#ifndef VQ_JAVASCRIPTAUDIOOBJECT_H
#define VQ_JAVASCRIPTAUDIOOBJECT_H

#include "script/PageScriptObject.h"

#include <QString>

namespace vq {

// The sound of exercise pages: shown to their scripts as the window object
// "JavascriptAudioObject", it plays a sound file of the title in the main
// window's shared audio player with the player's window hidden.
class JavascriptAudioObject : public PageScriptObject
{
    Q_OBJECT

public:
    // The one object of the process, made on first use without parent and
    // kept to the end: no page can free it.
    static JavascriptAudioObject *instance();
    // Plays a sound file named by a page (relative to the title folder) in
    // the shared audio player, its window shown or hidden; a name that leads
    // out of the title folder plays nothing.
    static void playTitleSound(const QString &src, bool showPlayer);

public slots:
    // src is relative to the title folder; a file outside it plays nothing.
    void playAudioFile(const QString &src);

private:
    JavascriptAudioObject() = default;
};

} // namespace vq

#endif
