#ifndef VQTEST_EDITIMAGESTROKES_H
#define VQTEST_EDITIMAGESTROKES_H

#include <QList>
#include <QPoint>
#include <QPointF>

namespace vq {
class EditImage;
}

namespace vqtest {

// Presses the left button at the first scene point of the picture editor's
// canvas, moves through the others and releases at the last, as the view
// would deliver it: the current tool does its work.
void dragOnCanvas(vq::EditImage *editor, const QList<QPointF> &points);
// A press and release at one point.
void clickOnCanvas(vq::EditImage *editor, const QPointF &point);

// The same with the real pointer under X: xdotool presses at the first
// scene point, moves through the others and releases. The editor must be
// shown; false with the reason in problem when xdotool failed.
bool xdoDragOnCanvas(vq::EditImage *editor, const QList<QPointF> &points, QString *problem = nullptr);

} // namespace vqtest

#endif
