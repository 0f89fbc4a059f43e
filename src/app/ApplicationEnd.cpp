#include "app/ApplicationEnd.h"

#include <QCoreApplication>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace vq {

namespace applicationend {

namespace {

struct EndRoutines
{
    QMutex mutex;
    QList<Routine> routines;
};

EndRoutines &endRoutines()
{
    static EndRoutines routines;
    return routines;
}

} // namespace

void add(Routine routine)
{
    EndRoutines &end = endRoutines();
    {
        QMutexLocker lock(&end.mutex);
        end.routines.removeAll(routine);
        end.routines.prepend(routine);
    }
    // Qt runs its own routines latest first as well: registered again after
    // whatever the caller has just made registered (the network manager's
    // bearer cleanup, say), the routines run before Qt takes that down.
    qRemovePostRoutine(run);
    qAddPostRoutine(run);
}

void run()
{
    EndRoutines &end = endRoutines();
    for (;;) {
        Routine routine = nullptr;
        {
            QMutexLocker lock(&end.mutex);
            if (end.routines.isEmpty())
                return;
            routine = end.routines.takeFirst();
        }
        routine();
    }
}

} // namespace applicationend

} // namespace vq
