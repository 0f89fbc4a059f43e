#ifndef VQTEST_ANNOUNCEDIDS_H
#define VQTEST_ANNOUNCEDIDS_H

#include <QList>
#include <QSignalSpy>
#include <QString>

namespace vqtest {

// The ids of the announcements of that kind recorded by a spy on
// vq::MainWindow::itemAnnounced, in the order they came.
inline QList<int> announcedIds(const QSignalSpy &spy, const QString &what)
{
    QList<int> ids;
    for (const QList<QVariant> &call : spy)
        if (call.at(0).toString() == what)
            ids << call.at(1).toInt();
    return ids;
}

} // namespace vqtest

#endif
