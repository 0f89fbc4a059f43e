#include "app/DebugLog.h"

#include "app/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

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
        state.file.setFileName(state.fileName);
        if (!state.file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            return false;
        state.stream.setDevice(&state.file);
    }
    const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' '));
    state.stream << '\n' << stamp << "  Build " << "6700 GA 2023-02-01" << " player" << '\n' << text << '\n';
    state.stream.flush();
    return true;
}

void debugLogRaw(const QString &text)
{
    DebugLogState &state = debugLogState();
    QMutexLocker lock(&state.mutex);
    if (!state.on || !state.file.isOpen())
        return;
    state.stream << text << '\n';
    state.stream.flush();
}

} // namespace vq
