#ifndef VQ_JAVASCRIPTAUDIOOBJECT_H
#define VQ_JAVASCRIPTAUDIOOBJECT_H

#include <QObject>
#include <QString>

namespace vq {

// The sound of exercise pages: shown to their scripts as the window object
// "JavascriptAudioObject", it plays a sound file of the title in the main
// window's shared audio player with the player's window hidden.
class JavascriptAudioObject : public QObject
{
    Q_OBJECT

public:
    // The one object of the process, made on first use without parent. A
    // page that freed it gets a new one the next time.
    static JavascriptAudioObject *instance();

public slots:
    // src is relative to the title folder; a file outside it plays nothing.
    void playAudioFile(const QString &src);

private:
    JavascriptAudioObject() = default;
};

} // namespace vq

#endif
