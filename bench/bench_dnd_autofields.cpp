// The drag-and-drop map generator's answer fields cut by colour, at 8, 32
// and 128 fields on a map of 400 x 400 cells per field (1600 x 800 up to
// 6400 x 3200), each field's colour in the middle third of its cell. The
// program's autoMakeFields (the picture read from its file, the search in
// every field's rectangle, a rectangle row per field shown on the page)
// beside the floor for the same job in the same process: the same PNG
// decoded, each rectangle scanned row by row for the colour's bounds, and
// the rectangle rows inserted with one prepared statement in one
// transaction. Decoding is in both: the dialog has only the file. Prints
// the time per field of both at each size, their ratio and the spread of
// the program's time per field over the sizes.

#include "BenchMedian.h"
#include "BenchTitle.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/DragAndDropDialog2.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int autoFieldsRounds = 3;
const int cellSide = 400;

struct FieldsRun {
    double programMs = 0;
    double floorMs = 0;
    int made = 0;
    int found = 0;
};

QRect fieldCell(int i, int columns)
{
    return QRect((i % columns) * cellSide, (i / columns) * cellSide, cellSide, cellSide);
}

// The painted area of a cell: its middle third.
QRect paintedArea(const QRect &cell)
{
    return QRect(cell.left() + cell.width() / 3, cell.top() + cell.height() / 3, cell.width() / 3,
                 cell.height() / 3);
}

// The bounds of the colour in the rectangle, row by row.
bool plainScan(const QImage &image, const QRect &rect, QRgb color, QRect &bounds)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (line[x] != color)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    return right >= 0;
}

FieldsRun runFields(int columns, int rows)
{
    FieldsRun run;
    const int fields = columns * rows;
    const int width = columns * cellSide;
    const int height = rows * cellSide;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::titlecontext::setDocFolder(dir.path(), 0);
    if (!benchMakeEmptyTitle(path, QStringLiteral("Mapa"), 800, 600))
        return run;
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    {
        QPainter painter(&picture);
        for (int i = 0; i < fields; ++i)
            painter.fillRect(paintedArea(fieldCell(i, columns)), Qt::white);
    }
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    const QString picturePath = dir.filePath(QStringLiteral("images/map.png"));
    picture.save(picturePath);
    picture = QImage();

    auto *title = new vq::VarnelFile(path);
    vq::openTitle = title;
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) "
                                     "values(1, 1, 'image', 'images/map.png', 0, 0, ?, ?, 20)"));
        query.addBindValue(width);
        query.addBindValue(height);
        query.exec();
    }
    auto *scene = new vq::VarnelScene;
    QGraphicsView view(scene);
    vq::MainWindow::instance()->setPageScene(scene);

    auto *dialog = new vq::DragAndDropDialog2();
    dialog->imageMapId = 1;
    dialog->baseLayer = 20;
    dialog->findChild<QCheckBox *>(QStringLiteral("cbAutoMakeFields"))->setChecked(true);
    for (int i = 0; i < fields; ++i) {
        dialog->addField(-1, false);
        dialog->fields.last().highlight = fieldCell(i, columns);
    }

    QList<double> programRuns;
    for (int round = 0; round < autoFieldsRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        dialog->autoMakeFields();
        programRuns << timer.nsecsElapsed() / 1e6;
        run.made = 0;
        for (const vq::DragAndDropDialog2::Field &field : dialog->fields)
            run.made += field.answerFieldBox->value() > 0 ? 1 : 0;
    }

    const QRgb white = qRgba(255, 255, 255, 255);
    QList<double> floorRuns;
    for (int round = 0; round < autoFieldsRounds; ++round) {
        QSqlDatabase db = QSqlDatabase::database();
        QElapsedTimer timer;
        timer.start();
        const QImage loaded = QImage(picturePath).convertToFormat(QImage::Format_ARGB32);
        db.exec(QStringLiteral("savepoint bench_fields"));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, pen_color, "
                                      "brush_color, hidden) values(1, 'rect', ?, ?, ?, ?, 21, '#00000000', "
                                      "'#FFffffff', 0)"));
        run.found = 0;
        for (int i = 0; i < fields; ++i) {
            QRect bounds;
            if (!plainScan(loaded, fieldCell(i, columns), white, bounds))
                continue;
            insert.addBindValue(bounds.left());
            insert.addBindValue(bounds.top());
            insert.addBindValue(bounds.width() - 1);
            insert.addBindValue(bounds.height() - 1);
            run.found += insert.exec() ? 1 : 0;
        }
        db.exec(QStringLiteral("release bench_fields"));
        floorRuns << timer.nsecsElapsed() / 1e6;
    }
    run.programMs = benchMedian(programRuns);
    run.floorMs = benchMedian(floorRuns);

    delete dialog;
    vq::MainWindow::instance()->setPageScene(nullptr);
    delete scene;
    vq::openTitle = nullptr;
    delete title;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    // One small run first, untimed: the first title and picture of the
    // process pay for loading plugins and fonts.
    runFields(2, 1);
    QList<double> perField;
    for (const QSize grid : {QSize(4, 2), QSize(8, 4), QSize(16, 8)}) {
        const int fields = grid.width() * grid.height();
        const FieldsRun run = runFields(grid.width(), grid.height());
        perField << run.programMs / fields;
        out << "answer fields by colour, " << fields << " fields on " << grid.width() * cellSide << " x "
            << grid.height() * cellSide << " (" << run.made << " made, " << run.found << " by the floor), median of "
            << autoFieldsRounds << ": autoMakeFields " << QString::number(run.programMs / fields, 'f', 3)
            << " ms a field, decode + row scan + one transaction " << QString::number(run.floorMs / fields, 'f', 3)
            << " ms a field, ratio " << QString::number(run.programMs / run.floorMs, 'f', 2) << "\n";
        out.flush();
    }
    const BenchSpread spread = benchSpread(perField);
    const double low = spread.low;
    const double high = spread.high;
    out << "autoMakeFields time per field over the sizes: " << QString::number(low, 'f', 3) << " to "
        << QString::number(high, 'f', 3) << " ms, spread +-" << QString::number(spread.percent, 'f', 1)
        << " %\n";
    return 0;
}
