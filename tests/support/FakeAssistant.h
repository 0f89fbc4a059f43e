#ifndef VQTEST_FAKEASSISTANT_H
#define VQTEST_FAKEASSISTANT_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vqtest {

// A stand-in help viewer "assistant" that a test puts first on the search
// path. It records each start and its arguments, and every NUL-ended command
// it reads on its input; it ends after the next command once told to quit.
class FakeAssistant
{
public:
    FakeAssistant();
    ~FakeAssistant();

    bool isValid() const { return made; }
    // present: the stand-in first on the search path; otherwise a path on
    // which nothing answers to the name.
    void usePath(bool present);
    // Forgets what was recorded.
    void clear();
    // The next command ends the stand-in.
    void quitAfterNextCommand(bool quit);

    QByteArray input() const;
    // The arguments of the last start, one a line.
    QByteArray args() const;
    int starts() const;
    // Whether a started stand-in is still running (its process is found by
    // its path among the running processes).
    bool isRunning() const;

    // The remote-control command that shows the page.
    static QByteArray command(const QString &page);

private:
    QString recorded(const char *name) const;

    QTemporaryDir viewerDir;
    QTemporaryDir emptyDir;
    QByteArray originalPath;
    bool made = false;
};

} // namespace vqtest

#endif
