// The companion window's side of the control channel: the 100 ms poll that
// takes the other process's commands, and the side-by-side processes that
// end with the title.
#include "MainWindow.h"

#include "titledb/VarnelFile.h"

#include <QProcess>
#include <QSharedMemory>
#include <QTimer>

#include <cstring>

namespace vq {

void MainWindow::startControlPoll()
{
    if (!controlPollTimer) {
        controlPollTimer = new QTimer;
        connect(controlPollTimer, &QTimer::timeout, this, &MainWindow::sharedMemoryTic);
    }
    controlPollTimer->start(100);
}

QByteArray MainWindow::takeControlCommands()
{
    if (!controlChannel || !controlChannel->lock())
        return QByteArray();
    char *data = static_cast<char *>(controlChannel->data());
    const int size = controlChannel->size();
    QByteArray taken;
    if (data && size > 1) {
        const QByteArray text(data, int(qstrnlen(data, uint(size))));
        // The first byte tells who wrote: 0 nobody, "<" this window, anything
        // else the other process, whose commands follow.
        if (text.isEmpty()) {
            data[0] = '<';
            data[1] = 0;
        } else if (text.at(0) != '<') {
            taken = text.mid(1);
            bool answer = false;
            for (const QByteArray &command : taken.split(';'))
                answer = answer || command.startsWith('p') || command.startsWith('r');
            const QByteArray reply = answer ? QByteArrayLiteral("<m") : QByteArrayLiteral("<");
            std::memcpy(data, reply.constData(), size_t(qMin(reply.size(), size - 1)));
            data[qMin(reply.size(), size - 1)] = 0;
        }
    }
    controlChannel->unlock();
    return taken;
}

void MainWindow::sharedMemoryTic()
{
    const QByteArray commands = takeControlCommands();
    for (const QByteArray &command : commands.split(';')) {
        if (command == "m") {
            showMinimized();
        } else if (command.startsWith('p')) {
            bool ok = false;
            const int number = command.mid(1).split(',').value(0).toInt(&ok);
            if (ok && openTitle)
                setCurrentPageId(openTitle->ordFromPageNumber(number, nullptr));
            showNormal();
            raise();
            activateWindow();
        }
    }
}

void MainWindow::closeSideProcesses()
{
    const QList<QPointer<QProcess>> processes = sideProcesses;
    sideProcesses.clear();
    for (const QPointer<QProcess> &process : processes) {
        if (!process)
            continue;
        process->terminate();
        if (!process->waitForFinished(1000))
            process->kill();
        process->waitForFinished(1000);
        delete process.data();
    }
    if (!controlChannel) {
        delete controlPollTimer;
        controlPollTimer = nullptr;
    }
}

} // namespace vq
