#include "net/NetUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vq {

bool NetUtils::isFolderWritable(const QDir &folder, int number, const QStringList &avoid)
{
    // The missing levels, outermost first, so that they can go again. The
    // walk goes by path: a QDir cannot step up into a folder that is missing.
    QStringList made;
    QStringList missing;
    QString level = folder.absolutePath();
    while (!QFileInfo::exists(level)) {
        missing.prepend(level);
        const QString parent = QFileInfo(level).path();
        if (parent == level)
            break;
        level = parent;
    }
    for (const QString &path : qAsConst(missing)) {
        if (!QDir().mkdir(path))
            break;
        made.append(path);
    }
    static int counter = 0;
    bool writable = false;
    if (folder.exists()) {
        QString name;
        do {
            const qint64 mixed = (QDateTime::currentMSecsSinceEpoch() ^ (qint64(number) << 8)) + ++counter;
            name = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_')
                   + QString::number(mixed & 0x7fffffff, 16);
        } while (avoid.contains(name) || folder.exists(name));
        QFile file(folder.absoluteFilePath(name));
        writable = file.open(QIODevice::ReadWrite | QIODevice::NewOnly);
        if (writable) {
            file.close();
            file.remove();
        }
    }
    for (int i = made.size() - 1; i >= 0; --i)
        QDir().rmdir(made.at(i));
    return writable;
}

} // namespace vq
