#ifndef VQTEST_SQLITECLI_H
#define VQTEST_SQLITECLI_H

// Reading title files back the way a user or a support engineer would: with
// the sqlite3 command-line tool, on a connection of its own.

#include "WaitUntil.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace vqtest {

struct CliResult {
    bool ok = false;
    QString out;
    QString err;
};

// Runs sqlite3 on the file with the SQL as its one command argument.
inline CliResult sqliteCli(const QString &file, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-batch"), QStringLiteral("-bail"), file, sql});
    CliResult result;
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished(waitMs);
        result.err = QStringLiteral("sqlite3 did not finish in %1 s").arg(waitMs / 1000);
        return result;
    }
    result.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    result.err = QString::fromUtf8(process.readAllStandardError()).trimmed();
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

// The output lines of the SQL, empty on failure.
inline QStringList sqliteLines(const QString &file, const QString &sql)
{
    const CliResult r = sqliteCli(file, sql);
    if (!r.ok || r.out.isEmpty())
        return {};
    return r.out.split(QLatin1Char('\n'));
}

inline QByteArray fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// Makes a file unwritable for this process: a file mode without write bits,
// and for the superuser, who ignores those, the immutable attribute.
inline bool makeUnwritable(const QString &path, bool on)
{
    const QFile::Permissions rw = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // An immutable file takes no new mode: the mode goes first when locking
    // and last when releasing.
    if (on && !QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser))
        return false;
    if (geteuid() == 0) {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path});
        if (!chattr.waitForFinished(waitMs) || chattr.exitStatus() != QProcess::NormalExit
            || chattr.exitCode() != 0)
            return false;
    }
    return on || QFile::setPermissions(path, rw);
}

// Releases the file again when the test ends, so that its folder can go.
class UnwritableFile
{
public:
    explicit UnwritableFile(const QString &path) : path(path) { made = makeUnwritable(path, true); }
    ~UnwritableFile() { makeUnwritable(path, false); }
    bool isMade() const { return made; }
private:
    QString path;
    bool made = false;
};

} // namespace vqtest

#endif
