/*
 * Plays title sounds for page scripts through one shared object. A script calls playAudioFile(),
 * which passes the name on with the player hidden; playTitleSound() tests it against the title
 * folder first.
 */
#include "script/JavascriptAudioObject.h"

#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "net/MirrorUtils.h"
#include "titledb/TitleContext.h"
#include "util/PathConfinement.h"

namespace vq {

JavascriptAudioObject *JavascriptAudioObject::instance()
{
    static JavascriptAudioObject *const object = new JavascriptAudioObject;
    return object;
}

void JavascriptAudioObject::playTitleSound(const QString &src, bool showPlayer)
{
    // The name comes from a page: only a file inside the title folder plays.
    if (resolveInside(titlecontext::docFolder(), src).isEmpty())
        return;
    // Reached when the name resolved to a path inside the folder; src goes on as it was given.
    MirrorUtils::playAudio(MainWindow::sharedAudioPlayer(), false, src, NetUtils::openTitleAuthor(), showPlayer,
                           -1);
}

void JavascriptAudioObject::playAudioFile(const QString &src)
{
    playTitleSound(src, false);
}

} // namespace vq

#include "moc_JavascriptAudioObject.cpp"
