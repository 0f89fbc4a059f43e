#include "FifoWatch.h"

#include <QFile>
#include <QtGlobal>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vqtest {

FifoWatch::FifoWatch(const QString &path, int graceMs)
    : fifoPath(path)
{
    madeFifo = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (!madeFifo) {
        qWarning("mkfifo %s failed", qPrintable(path));
        return;
    }
    watcher = std::thread([this, graceMs] { watch(graceMs); });
}

FifoWatch::~FifoWatch()
{
    stop = true;
    if (watcher.joinable())
        watcher.join();
}

void FifoWatch::watch(int graceMs)
{
    const QByteArray name = QFile::encodeName(fifoPath);
    const auto start = std::chrono::steady_clock::now();
    while (!stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(graceMs))
            continue;
        // A writer's non-blocking open succeeds only while a reader has the
        // fifo open, and it lets a reader waiting in its open go on.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ++cut;
            ::close(fd);
        }
    }
}

} // namespace vqtest
