#ifndef VQ_STARTUP_H
#define VQ_STARTUP_H

#include <QString>
#include <QTranslator>
#include <functional>

class QSplashScreen;

namespace vq {

class MainWindow;

// The values of the command-line switches; each stays empty unless given.
struct CommandLine {
    QString document;     // -d, title file to open instead of the start-up login
    QString page;         // -p, page number
    QString pageSyncId;   // -ps, page sync id in the link-text form
    QString controlKey;   // -r, key of the shared-memory control channel
    QString screenMode;   // -s, "f" for full screen
};

// Reads the switches at positions 1 to argc - 2; a switch takes the next
// argument as its value, anything else is skipped, a later switch wins.
CommandLine readCommandLine(int argc, const char *const *argv);

// Whether a touch display is present. On Linux none is ever detected; tests
// may answer instead through setTouchDisplayDetectedHook (an empty hook
// restores the platform's answer).
bool touchDisplayDetected();
void setTouchDisplayDetectedHook(const std::function<bool()> &hook);

// The touch-interface question of the start-up: asked unless flag 27 is on,
// when flag 16 and the detected display disagree.
void askTouchInterface();

// Loads "qt_" + the first two letters of the language and "vq_" + the whole
// language from the folder "translations" and installs both translators.
void installTranslators(QTranslator &qtTranslator, QTranslator &vqTranslator);

// Makes the proxy of the settings the application proxy when it is enabled
// and names a host; otherwise leaves Qt's default.
void installApplicationProxy();

// The start-up from the application object to the shown main window: the
// splash screen, settings and preferences, translators, proxy, the touch
// question, the shown main window, then the start-up login or the queued
// title open. Owns the translators, which must outlive the event loop.
class StartUp
{
public:
    explicit StartUp(const CommandLine &commandLine);
    ~StartUp();

    MainWindow *run();

    const CommandLine &commandLine() const { return args; }
    const QTranslator &qtTranslator() const { return qtTr; }
    const QTranslator &vqTranslator() const { return vqTr; }

private:
    CommandLine args;
    QTranslator qtTr;
    QTranslator vqTr;
};

// The whole program: application object, start-up, event loop and the
// application's end (ApplicationEnd.h). Returns the exit code.
int runProgram(int &argc, char **argv);

} // namespace vq

#endif
