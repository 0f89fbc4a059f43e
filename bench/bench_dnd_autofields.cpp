// The drag-and-drop map generator's answer fields cut by colour on a picture
// of 4000 x 3000 with 30 fields (load, scale to the stored size, the search
// in every field's rectangle, the new rectangle rows), beside a plain scan of
// the same rectangles over QImage::constScanLine on the picture already in
// memory, in the same run. Prints both medians and their ratio.

#include "BenchMedian.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/DragAndDropDialog2.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int autoFieldsRounds = 5;
const int autoFieldsColumns = 6;
const int autoFieldsRows = 5;
const int pictureWidth = 4000;
const int pictureHeight = 3000;

QRect fieldCell(int i)
{
    const int w = pictureWidth / autoFieldsColumns;
    const int h = pictureHeight / autoFieldsRows;
    return QRect((i % autoFieldsColumns) * w, (i / autoFieldsColumns) * h, w, h);
}

// The painted area of a cell: its middle third.
QRect paintedArea(const QRect &cell)
{
    return QRect(cell.left() + cell.width() / 3, cell.top() + cell.height() / 3, cell.width() / 3,
                 cell.height() / 3);
}

// The first and the last pixel of the colour in the rectangle, row by row.
bool plainScan(const QImage &image, const QRect &rect, QRgb color, QPoint &first, QPoint &last)
{
    bool found = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (line[x] != color)
                continue;
            if (!found)
                first = QPoint(x, y);
            last = QPoint(x, y);
            found = true;
        }
    }
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.vq"));
    vq::MainWindow::setDocFolder(dir.path(), 0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Mapa");
    doc.width = 800;
    doc.height = 600;
    {
        vq::VarnelFile made(path, doc);
        made.commitChanges();
    }

    QImage picture(pictureWidth, pictureHeight, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    {
        QPainter painter(&picture);
        for (int i = 0; i < autoFieldsColumns * autoFieldsRows; ++i)
            painter.fillRect(paintedArea(fieldCell(i)), Qt::white);
    }
    QDir(dir.path()).mkpath(QStringLiteral("images"));
    picture.save(dir.filePath(QStringLiteral("images/map.png")));

    auto *title = new vq::VarnelFile(path);
    vq::openTitle = title;
    QSqlQuery query;
    query.exec(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) "
                              "values(1, 1, 'image', 'images/map.png', 0, 0, 4000, 3000, 20)"));
    auto *scene = new vq::VarnelScene;
    QGraphicsView view(scene);
    vq::MainWindow::instance()->setPageScene(scene);

    auto *dialog = new vq::DragAndDropDialog2();
    dialog->imageMapId = 1;
    dialog->baseLayer = 20;
    dialog->findChild<QCheckBox *>(QStringLiteral("cbAutoMakeFields"))->setChecked(true);
    for (int i = 0; i < autoFieldsColumns * autoFieldsRows; ++i) {
        dialog->addField(-1, false);
        dialog->fields.last().highlight = fieldCell(i);
    }

    QList<double> programRuns;
    int made = 0;
    for (int round = 0; round < autoFieldsRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        dialog->autoMakeFields();
        programRuns << timer.nsecsElapsed() / 1e6;
        made = 0;
        for (const vq::DragAndDropDialog2::Field &field : dialog->fields)
            made += field.answerFieldBox->value() > 0 ? 1 : 0;
    }

    const QImage loaded = QImage(dir.filePath(QStringLiteral("images/map.png"))).convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgba(255, 255, 255, 255);
    QList<double> plainRuns;
    int found = 0;
    for (int round = 0; round < autoFieldsRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        found = 0;
        for (int i = 0; i < autoFieldsColumns * autoFieldsRows; ++i) {
            QPoint first;
            QPoint last;
            found += plainScan(loaded, fieldCell(i), white, first, last) ? 1 : 0;
        }
        plainRuns << timer.nsecsElapsed() / 1e6;
    }

    const double program = benchMedian(programRuns);
    const double plain = benchMedian(plainRuns);
    out << "answer fields cut by colour, 4000 x 3000 picture, 30 fields (" << made << " made, " << found
        << " found by the scan), median of " << autoFieldsRounds << " runs: autoMakeFields "
        << QString::number(program, 'f', 1) << " ms, plain constScanLine scan " << QString::number(plain, 'f', 1)
        << " ms, ratio " << QString::number(program / plain, 'f', 2) << "\n";

    delete dialog;
    vq::MainWindow::instance()->setPageScene(nullptr);
    delete scene;
    vq::openTitle = nullptr;
    delete title;
    return 0;
}
