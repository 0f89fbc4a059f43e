#ifndef VQTEST_XDORUN_H
#define VQTEST_XDORUN_H

#include <QString>
#include <QStringList>

namespace vqtest {

// Runs xdotool with the arguments while the program's windows go on handling
// their events (a drag reaches them move by move, as from a hand), within
// one generous deadline. False when it did not start, failed or ran out of
// time; problem then says which.
bool xdoRun(const QStringList &args, QString *problem = nullptr);

} // namespace vqtest

#endif
