// The real folvex program as a user meets it on an X display: started as a
// child process in the sandbox's work folder, its windows found by name
// through xdotool, keys and pointer moves sent as X events, the screen read
// back, and the text of a message box selected with the mouse and copied.
// A program still running when the object goes is killed.
#ifndef VQTEST_PROGRAMWINDOWS_H
#define VQTEST_PROGRAMWINDOWS_H

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

namespace vqtest {

class ProgramWindows
{
public:
    // shotPath: where screenshots of the root window are written.
    explicit ProgramWindows(const QString &shotPath);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    bool start(const QString &program, const QStringList &args);
    bool isRunning() const;
    // Waits for the program to end by itself.
    bool ends();
    void kill();
    int exitCode() const;

    // The first visible window whose whole name is the text and whose id is
    // not `except`; empty when none came in time (problem() then names the
    // windows that were there).
    QString findWindow(const QString &name, const QString &except = QString());
    // True once no visible window has that id.
    bool windowGoes(const QString &id);
    // True when no window of that id is visible within ms.
    bool windowGoesWithin(const QString &id, int ms);
    QString visibleWindowNames();
    // Gives the window the focus and sends it the keys.
    bool keys(const QString &window, const QStringList &keyNames);
    // Presses the mnemonics in turn until the box of that id is gone.
    bool answer(const QString &window, const QStringList &mnemonics);
    QRect windowRect(const QString &window);
    QString messageBoxText(const QString &window);
    QImage screenShot();
    // The box of the largest patch of the screen in that colour.
    QRect colourBox(const QImage &shot, QRgb colour) const;
    // Presses the left button at `from`, moves in steps with it held and
    // releases it at `to`.
    bool drag(const QPoint &from, const QPoint &to);
    bool xdo(const QStringList &args);

    QString problem() const { return lastError; }

private:
    int tool(const QString &name, const QStringList &args, QString *out = nullptr);

    std::unique_ptr<QProcess> process;
    QString shot;
    QString lastError;
};

} // namespace vqtest

#endif
