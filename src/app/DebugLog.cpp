#include "app/DebugLog.h"

#include "app/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vq {

namespace {

struct DebugLogState
{
    QMutex mutex;
    bool on = true;
    bool nameKnown = false;
    QString cachedName;
    QString fileName;
    QFile file;
    QTextStream stream;
};

DebugLogState &debugLogState()
{
    static DebugLogState state;
    return state;
}

QString debugLogNameLocked(DebugLogState &state)
{
    if (!state.nameKnown) {
        state.nameKnown = true;
        if (iniValue(QStringLiteral("debug")) == QLatin1String("1")) {
            state.cachedName = iniValue(QStringLiteral("debugFile"));
            if (state.cachedName.isEmpty())
                state.cachedName = QCoreApplication::applicationDirPath() + QDir::separator()
                                   + QStringLiteral("debug.log");
        }
    }
    return state.cachedName;
}

// Opens the log for appending; a new file is made readable by its owner only,
// since entries tell what the user did and where.
bool openDebugLogFile(QFile &file, const QString &name)
{
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    file.setFileName(name);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
#else
    file.setFileName(name);
    if (!file.open(mode))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
#endif
}

} // namespace

QString debugLogFileName()
{
    DebugLogState &state = debugLogState();
    QMutexLocker lock(&state.mutex);
    return debugLogNameLocked(state);
}

bool debugLog(const QString &text)
{
    DebugLogState &state = debugLogState();
    QMutexLocker lock(&state.mutex);
    if (!state.on)
        return false;
    if (state.fileName.isNull()) {
        const QString name = debugLogNameLocked(state);
        if (name.isEmpty()) {
            state.on = false;
            return false;
        }
        state.fileName = name;
    }
    if (!state.file.isOpen()) {
        if (!openDebugLogFile(state.file, state.fileName))
            return false;
        state.stream.setDevice(&state.file);
    }
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' '));
    state.stream << '\n' << stamp << "  Build " << "6700 GA 2023-02-01" << " player" << '\n' << redactSecrets(text) << '\n';
    state.stream.flush();
    return true;
}

void debugLogRaw(const QString &text)
{
    DebugLogState &state = debugLogState();
    QMutexLocker lock(&state.mutex);
    if (!state.on || !state.file.isOpen())
        return;
    state.stream << redactSecrets(text) << '\n';
    state.stream.flush();
}

} // namespace vq
