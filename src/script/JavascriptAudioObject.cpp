#include "script/JavascriptAudioObject.h"

#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "util/MirrorUtils.h"
#include "util/PathConfinement.h"

#include <QPointer>

namespace vq {

JavascriptAudioObject *JavascriptAudioObject::instance()
{
    static QPointer<JavascriptAudioObject> object;
    if (!object)
        object = new JavascriptAudioObject;
    return object.data();
}

void JavascriptAudioObject::playAudioFile(const QString &src)
{
    // The name comes from a page: only a file inside the title folder plays.
    if (resolveInside(MainWindow::docFolder(), src).isEmpty())
        return;
    MirrorUtils::playAudio(MainWindow::sharedAudioPlayer(), false, src, NetUtils::openTitleAuthor(), false, -1);
}

} // namespace vq

#include "moc_JavascriptAudioObject.cpp"
