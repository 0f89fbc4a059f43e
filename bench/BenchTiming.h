// Timing figures of the benchmarks, and the open title's temporary schema
// that the Python side runs under too.
#ifndef VQ_BENCHTIMING_H
#define VQ_BENCHTIMING_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <algorithm>

struct BenchTimes
{
    double median = -1;
    double best = -1;
};

// The machine's load averages over 1, 5 and 15 minutes, as the system
// tells them: a run's figures read against them.
inline QString benchMachineLoad()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> fields = load.readAll().simplified().split(' ');
    return QString::fromLatin1(fields.mid(0, 3).join(' '));
}

inline BenchTimes benchOf(QList<double> values)
{
    BenchTimes t;
    if (values.isEmpty())
        return t;
    std::sort(values.begin(), values.end());
    t.median = values.at(values.size() / 2);
    t.best = values.first();
    return t;
}

// The milliseconds each of the rounds of run took.
template <typename Run>
QList<double> benchTimedRounds(int rounds, Run run)
{
    QList<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        times << timer.nsecsElapsed() / 1e6;
    }
    return times;
}

// The temporary schema of the open title (its undo log) on the default
// connection, statements separated by "\n;;\n". The stored text lacks TEMP:
// without it Python would make them part of the file.
inline QString benchUndoSchema(int *count = nullptr)
{
    QStringList statements;
    QSqlQuery query(QSqlDatabase::database());
    query.exec(QStringLiteral("select sql from sqlite_temp_master where sql is not null order by type desc;"));
    while (query.next()) {
        QString statement = query.value(0).toString();
        statement.replace(QRegularExpression(QStringLiteral("^CREATE\\s+(TABLE|TRIGGER)"),
                                             QRegularExpression::CaseInsensitiveOption),
                          QStringLiteral("CREATE TEMP \\1"));
        statements << statement;
    }
    if (count)
        *count = statements.size();
    return statements.join(QStringLiteral("\n;;\n"));
}

#endif
