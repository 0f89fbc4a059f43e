// What the game benchmarks set up alike: the game's file and its row.
#ifndef VQ_BENCHGAMES_H
#define VQ_BENCHGAMES_H

#include "titledb/FileItem.h"

#include "BenchTiming.h"

#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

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

// A game page item of that class for the row of that source and size, on
// the view's scene and sized to the row.
template <class GameItem>
GameItem *addBenchGameItem(QGraphicsView *view, const QString &src, int width, int height)
{
    auto *item = new GameItem(view, benchGameRow(src, width, height), false, 0);
    view->scene()->addItem(item);
    item->setSize(width, height);
    return item;
}

// The milliseconds of each of the rounds of rendering the widget into the
// target, after one render that is not counted (it fills the caches).
inline QList<double> benchRenderRounds(QWidget *widget, QPixmap &target, int rounds)
{
    widget->render(&target);
    return benchTimedRounds(rounds, [&]() { widget->render(&target); });
}

// "<median> ms (best <best>, <share> % of a <frame>)": the figures of a run
// against the frame time.
inline QString benchFrameFigures(const BenchTimes &t, double frameMs, const QString &frame)
{
    return QString::number(t.median, 'f', 3) + QStringLiteral(" ms (best ") + QString::number(t.best, 'f', 3)
        + QStringLiteral(", ") + QString::number(100.0 * t.median / frameMs, 'f', 1) + QStringLiteral(" % of a ")
        + frame + QStringLiteral(")");
}

#endif
