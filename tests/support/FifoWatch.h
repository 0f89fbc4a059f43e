#ifndef VQTEST_FIFOWATCH_H
#define VQTEST_FIFOWATCH_H

#include <QString>

#include <atomic>
#include <thread>

namespace vqtest {

// A fifo (mkfifo) made at the path, watched from a thread of its own for as
// long as this lives. A reader that opens it waits for a writer for ever;
// once the fifo has been there for graceMs, the watch opens it for writing
// and closes it again each time it finds a reader, so that the reader reads
// an empty file and the program goes on. A test thus fails on such a wait
// (waitsCut() above 0) and never hangs in it. The grace leaves alone a reader
// that only looks at the fifo without waiting (a non-blocking open that
// finds no plain file).
class FifoWatch
{
public:
    explicit FifoWatch(const QString &path, int graceMs = 0);
    ~FifoWatch();
    FifoWatch(const FifoWatch &) = delete;
    FifoWatch &operator=(const FifoWatch &) = delete;

    // False, with a warning, when the fifo could not be made.
    bool made() const { return madeFifo; }
    // How often a reader was found waiting and let go.
    int waitsCut() const { return cut.load(); }
    QString path() const { return fifoPath; }

private:
    void watch(int graceMs);

    QString fifoPath;
    bool madeFifo = false;
    std::atomic<bool> stop{false};
    std::atomic<int> cut{0};
    std::thread watcher;
};

} // namespace vqtest

#endif
