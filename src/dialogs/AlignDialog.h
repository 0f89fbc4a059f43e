#ifndef VQ_ALIGNDIALOG_H
#define VQ_ALIGNDIALOG_H

#include <QDialog>
#include <QList>
#include <QPointF>
#include <QRectF>

class QComboBox;
class QGraphicsScene;

namespace vq {

// "Zarovnat": aligns the selected objects of a scene along one edge or
// their centres, horizontally and vertically. Moved page items write their
// new positions through the main window's position sync.
class AlignDialog : public QDialog
{
    Q_OBJECT

public:
    AlignDialog(QGraphicsScene *scene, QWidget *parent = nullptr);

    // 0 unchanged; horizontal 1 left, 2 centre, 3 right; vertical 1 top,
    // 2 centre, 3 bottom. The shift of each rectangle that aligns them.
    static QList<QPointF> alignShifts(const QList<QRectF> &rects, int horizontal, int vertical);

    QComboBox *horizontal = nullptr;
    QComboBox *vertical = nullptr;

public slots:
    void on_butOK_clicked();

private:
    QGraphicsScene *scene = nullptr;
};

} // namespace vq

#endif
