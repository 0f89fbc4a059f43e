#ifndef VQTEST_RUNWITHTIMEOUT_H
#define VQTEST_RUNWITHTIMEOUT_H

#include <QString>
#include <QStringList>

namespace vqtest {

// Runs a tool to its end, or kills it after ms milliseconds. Its exit code;
// -1 when it did not start, crashed or ran too long. out and err take what it
// wrote (err trimmed); problem, what went wrong (left alone when the tool
// exits with 0).
int runWithTimeout(const QString &program, const QStringList &args, int ms, QString *out = nullptr,
                   QString *err = nullptr, QString *problem = nullptr);

} // namespace vqtest

#endif
