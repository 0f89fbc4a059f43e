/*
 * Creates a bash script in a temporary folder and steers the PATH so that a search for the viewer
 * finds it or finds nothing. The script and this class share no memory: they talk through small
 * files beside the script, which the accessors read back. The destructor restores the PATH saved
 * at construction.
 */
#include "FakeAssistant.h"

#include "util/HelpAssistant.h"
#include "TempTitleDir.h"

#include <QDir>
#include <QFile>

namespace vqtest {

namespace {

// Starts and commands are appended, while the arguments are overwritten by each start. The quit
// file is looked at only after a command has been recorded, so the last command is kept as well.
const char *const fakeAssistantScript =
    "#!/bin/bash\n"
    "d=$(dirname \"$0\")\n"
    "echo start >> \"$d/starts\"\n"
    "printf '%s\\n' \"$@\" > \"$d/args\"\n"
    "while IFS= read -r -d '' command; do\n"
    "  printf '%s\\0' \"$command\" >> \"$d/input\"\n"
    "  [ -f \"$d/quit\" ] && exit 0\n"
    "done\n";

} // namespace

FakeAssistant::FakeAssistant()
    : originalPath(qgetenv("PATH"))
{
    if (!viewerDir.isValid() || !emptyDir.isValid())
        return;
    QFile script(viewerDir.filePath(QStringLiteral("assistant")));
    if (!script.open(QIODevice::WriteOnly) || script.write(fakeAssistantScript) < 0)
        return;
    script.close();
    // The script needs the execute bit to be started by name; made stays false if an earlier step
    // failed.
    made = script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

FakeAssistant::~FakeAssistant()
{
    qputenv("PATH", originalPath);
}

void FakeAssistant::usePath(bool present)
{
    // Without the stand-in, nothing else on the system may answer either.
    qputenv("PATH", present ? viewerDir.path().toLocal8Bit() + ':' + originalPath : emptyDir.path().toLocal8Bit());
}

QString FakeAssistant::recorded(const char *name) const
{
    return viewerDir.filePath(QLatin1String(name));
}

void FakeAssistant::clear()
{
    // A running script reopens its input record for each command, so the record simply begins anew
    // after the removal.
    for (const char *name : {"starts", "args", "input", "quit"})
        QFile::remove(recorded(name));
}

void FakeAssistant::quitAfterNextCommand(bool quit)
{
    if (!quit) {
        QFile::remove(recorded("quit"));
        return;
    }
    QFile flag(recorded("quit"));
    if (flag.open(QIODevice::WriteOnly))
        flag.close();
}

QByteArray FakeAssistant::input() const
{
    return vqtest::readFileAt(recorded("input"));
}

QByteArray FakeAssistant::args() const
{
    return vqtest::readFileAt(recorded("args"));
}

int FakeAssistant::starts() const
{
    return vqtest::readFileAt(recorded("starts")).count("start");
}

QByteArray FakeAssistant::command(const QString &page)
{
    QByteArray bytes = "SetSource qthelp://" + vq::HelpAssistant::helpNamespace().toLatin1() + "/help/"
                       + page.toLocal8Bit();
    // The NUL ends the command just as the script records it, so the result can be compared with
    // input() directly.
    bytes.append('\0');
    return bytes;
}

bool FakeAssistant::isRunning() const
{
    // The stand-in runs as "bash <its path>": its path is in the command
    // line of its process.
    const QByteArray script = recorded("assistant").toLocal8Bit();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : processes) {
        bool number = false;
        pid.toInt(&number);
        if (!number)
            continue;
        const QByteArray commandLine = vqtest::readFileAt(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // Whole arguments are compared, so a longer path that merely contains this one does not
        // match.
        if (commandLine.split('\0').contains(script))
            return true;
    }
    return false;
}

} // namespace vqtest
