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

// Runs this test program again with the environment variable set to 1 (it
// then runs another test class), while this one keeps handling its events,
// for up to twice the wait deadline so that the other run's own failure
// reaches here. True when it ended normally with exit code 0; output takes
// what it printed, and why it failed.
bool runTestProgramAgain(const QString &variable, QString *output);

} // namespace vqtest

#endif
