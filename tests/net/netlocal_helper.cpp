// One running copy of the local-network election for the tests: it takes
// the group number as its argument and prints, with the milliseconds since
// its start, its process id, every state number and every change of its
// handling role, one line each:
//   <ms> pid <pid>
//   <ms> state <n>
//   <ms> handling true|false
#include "net/local/NetLocal.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QCoreApplication app(argc, argv);
    bool ok = false;
    const int group = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "usage: netlocal-helper GROUP\n");
        return 2;
    }
    std::printf("%lld pid %lld\n", static_cast<long long>(clock.elapsed()),
                static_cast<long long>(QCoreApplication::applicationPid()));
    std::fflush(stdout);
    vq::NetLocal election(group);
    QObject::connect(&election, &vq::NetLocal::stateChanged, [&clock](int state) {
        std::printf("%lld state %d\n", static_cast<long long>(clock.elapsed()), state);
        std::fflush(stdout);
    });
    QObject::connect(&election, &vq::NetLocal::isHandlingConnectionChanged, [&clock](bool handling) {
        std::printf("%lld handling %s\n", static_cast<long long>(clock.elapsed()), handling ? "true" : "false");
        std::fflush(stdout);
    });
    return app.exec();
}
