// Title file lists and local copies written as rows of a test table.
#ifndef VQTEST_TITLEFILEROWS_H
#define VQTEST_TITLEFILEROWS_H

#include "titles/TitleFileList.h"

#include <QStringList>

namespace vqtest {

// A local copy from the paths as they lie on disk; "key>value" gives a key
// of its own, as a map made elsewhere may hold.
inline vq::TitleLocalFileMap localCopy(const QStringList &files)
{
    vq::TitleLocalFileMap map;
    for (const QString &file : files) {
        const int split = file.indexOf(QLatin1Char('>'));
        if (split >= 0)
            map.insert(file.left(split), file.mid(split + 1));
        else
            map.insert(QString(file).replace(QLatin1Char('\\'), QLatin1Char('/')).toLower(), file);
    }
    return map;
}

// A list of the paths; "path:k" gives the entry kind k (default Full).
inline vq::TitleFileList listOf(const QStringList &paths)
{
    vq::TitleFileList list;
    list.name = "t/t.vq";
    list.size = 1;
    for (const QString &path : paths) {
        vq::TitleFileEntry e;
        const int colon = path.lastIndexOf(QLatin1Char(':'));
        e.path = (colon < 0 ? path : path.left(colon)).toUtf8();
        e.kind = colon < 0 ? vq::TitleFileKind::Full : vq::TitleFileKind(path.mid(colon + 1).toInt());
        e.size = 10;
        list.files << e;
    }
    return list;
}

inline QStringList pathsOf(const vq::TitleFileList &list, bool withKinds = false)
{
    QStringList out;
    for (const vq::TitleFileEntry &e : list.files)
        out << QString::fromUtf8(e.path) + (withKinds ? QLatin1Char(':') + QString::number(int(e.kind)) : QString());
    return out;
}

inline QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace vqtest

#endif
