// 200 undo and redo pairs of a full-width pen stroke on a 4000 x 3000
// picture in the picture editor, against encoding and decoding the same
// tiles to and from PNG with QImage::save and QImage::loadFromData in the
// same run: what the undo store adds beyond the PNG work it cannot avoid.
// Prints both times and the ratio.

#include "editors/EditImage.h"
#include "editors/EditImageGPI.h"
#include "editors/EditImageGS.h"
#include "editors/EditImageUndoRecord.h"
#include "editors/EditImageUndoStore.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QTextStream>

namespace {

const int undoPairs = 200;

QImage gradientPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 255) / w, (y * 255) / h, ((x + y) * 127) / (w + h));
    }
    return picture;
}

void sendStroke(QGraphicsScene *scene, const QList<QPointF> &points)
{
    auto send = [scene](QEvent::Type type, const QPointF &at, const QPointF &last, Qt::MouseButtons buttons) {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setLastScenePos(last);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        QApplication::sendEvent(scene, &event);
    };
    send(QEvent::GraphicsSceneMousePress, points.first(), points.first(), Qt::LeftButton);
    for (int i = 1; i < points.size(); ++i)
        send(QEvent::GraphicsSceneMouseMove, points[i], points[i - 1], Qt::LeftButton);
    send(QEvent::GraphicsSceneMouseRelease, points.last(), points.last(), Qt::NoButton);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    vq::EditImage editor(gradientPicture(4000, 3000), nullptr, false);
    editor.ensurePolished();
    editor.slot_penWidthChanged(12);
    QList<QPointF> points;
    for (int x = 0; x <= 4000; x += 50)
        points.append(QPointF(x, 1500 + (x % 400) / 4));
    sendStroke(editor.canvasScene(), points);
    const vq::EditImageUndoRecord *record = editor.undoStore().undoRecords().value(0);
    if (!record) {
        out << "the stroke left no undo record\n";
        return 1;
    }
    const QList<int> touched = record->tileIndexes();
    const QImage after = editor.composeImage();

    // The same tiles, both states, through PNG and back: one pair of undo
    // and redo encodes and decodes each tile twice, once in each state.
    QList<QImage> before;
    QList<QImage> current;
    for (int index : touched) {
        before.append(record->tileBefore(index));
        current.append(editor.tile(index)->image);
    }

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < undoPairs; ++i) {
        editor.slot_undo();
        editor.slot_redo();
    }
    const double editorMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    qint64 bytes = 0;
    for (int i = 0; i < undoPairs; ++i) {
        for (int t = 0; t < touched.size(); ++t) {
            for (const QImage *state : {&current[t], &before[t]}) {
                const QByteArray png = pngOf(*state);
                QImage back;
                back.loadFromData(png, "PNG");
                bytes += png.size();
            }
        }
    }
    const double pngMs = timer.nsecsElapsed() / 1e6;
    const bool same = editor.composeImage() == after;

    out << undoPairs << " undo/redo pairs of a stroke over " << touched.size() << " tiles of a 4000 x 3000 picture\n";
    out << "editor undo and redo: " << QString::number(editorMs, 'f', 1) << " ms ("
        << QString::number(editorMs / undoPairs, 'f', 2) << " ms a pair)\n";
    out << "PNG save and loadFromData of the same tiles: " << QString::number(pngMs, 'f', 1) << " ms (" << bytes
        << " bytes)\n";
    out << "ratio editor / PNG: " << QString::number(pngMs > 0 ? editorMs / pngMs : 0, 'f', 2) << "\n";
    out << "picture after the last redo as after the stroke: " << (same ? "yes" : "no") << "\n";
    return same ? 0 : 1;
}
