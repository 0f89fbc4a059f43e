// What the game benchmarks set up alike: the game's file and its row.
#ifndef VQ_BENCHGAMES_H
#define VQ_BENCHGAMES_H

#include "titledb/FileItem.h"

#include <QFile>
#include <QString>

// Writes the text as the whole file, in UTF-8; whether it was written.
inline bool writeBenchText(const QString &path, const QString &text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The shown row of a game item of that source and size.
inline vq::FileItem benchGameRow(const QString &src, int width, int height)
{
    vq::FileItem row;
    row.type = QStringLiteral("game");
    row.src = src;
    row.width = width;
    row.height = height;
    row.visible = true;
    return row;
}

#endif
