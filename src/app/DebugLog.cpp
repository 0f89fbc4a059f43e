#include "app/DebugLog.h"

#include "app/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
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

QString redactSecrets(const QString &text)
{
    // A value runs to the next separator of a URL, a key=value list or markup;
    // a quoted value to its closing quote.
    static const QString value = QStringLiteral("(\"[^\"]*\"|'[^']*'|[^&#;,\\s<>\"']*)");
    // The key of a secret, also quoted as JSON writes it ("hash":"...",
    // "passwd": "..."), and then "=", or ":" as JSON and headers write it.
    static const QString key = QStringLiteral("(?:hash|[\\w.-]*(?:passw(?:or)?d|pwd)[\\w.-]*)");
    static const QRegularExpression pairs(
        QStringLiteral("(\\b") + key + QStringLiteral("[\"']?\\s*[=:]\\s*)") + value,
        QRegularExpression::CaseInsensitiveOption);
    // The same pair inside an address that is itself a query value
    // ("...%26hash%3D8F3A%26..."): the key may follow an encoded "&" or "?",
    // and its value runs to the next encoded separator.
    static const QRegularExpression encodedPairs(
        QStringLiteral("((?:(?<![\\w.-])|(?<=%26)|(?<=%3F))") + key
            + QStringLiteral("%3D)(?:(?!%26|%23)[^&#;,\\s<>\"'])*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression elements(
        QStringLiteral("(<([\\w:.-]*(?:passw(?:or)?d|pwd)[\\w.-]*)(?:\\s[^>]*)?>)[^<]*(</\\2\\s*>)"),
        QRegularExpression::CaseInsensitiveOption);
    // The password of an address's user part ("https://eva:secret@host").
    static const QRegularExpression userInfo(QStringLiteral("(\\b[a-z][a-z0-9+.-]*://[^/\\s:@]*:)[^@/\\s]*@"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(elements, QStringLiteral("\\1***\\3"));
    out.replace(pairs, QStringLiteral("\\1***"));
    out.replace(encodedPairs, QStringLiteral("\\1***"));
    out.replace(userInfo, QStringLiteral("\\1***@"));
    return out;
}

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
