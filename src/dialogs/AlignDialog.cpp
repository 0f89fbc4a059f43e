#include "dialogs/AlignDialog.h"

#include "mainwindow/MainWindow.h"
#include "util/DialogButtonRow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsItem>
#include <QGraphicsScene>

namespace vq {

namespace {

// Where an edge (mode 1), the centre (2) or the other edge (3) of every
// rectangle goes: the extreme edge, or the centre of the whole span.
double alignTarget(const QList<double> &starts, const QList<double> &ends, int mode)
{
    double low = starts.first();
    double high = ends.first();
    for (int i = 1; i < starts.size(); ++i) {
        low = qMin(low, starts.at(i));
        high = qMax(high, ends.at(i));
    }
    if (mode == 1)
        return low;
    if (mode == 3)
        return high;
    return (low + high) / 2;
}

double alignShift(double start, double end, double target, int mode)
{
    if (mode == 1)
        return target - start;
    if (mode == 3)
        return target - end;
    return target - (start + end) / 2;
}

} // namespace

QList<QPointF> AlignDialog::alignShifts(const QList<QRectF> &rects, int horizontal, int vertical)
{
    QList<QPointF> shifts;
    if (rects.isEmpty())
        return shifts;
    QList<double> lefts, rights, tops, bottoms;
    for (const QRectF &rect : rects) {
        lefts << rect.left();
        rights << rect.right();
        tops << rect.top();
        bottoms << rect.bottom();
    }
    const double x = horizontal ? alignTarget(lefts, rights, horizontal) : 0;
    const double y = vertical ? alignTarget(tops, bottoms, vertical) : 0;
    for (const QRectF &rect : rects)
        shifts << QPointF(horizontal ? alignShift(rect.left(), rect.right(), x, horizontal) : 0,
                          vertical ? alignShift(rect.top(), rect.bottom(), y, vertical) : 0);
    return shifts;
}

AlignDialog::AlignDialog(QGraphicsScene *scene_, QWidget *parent)
    : QDialog(parent), scene(scene_)
{
    setObjectName(QStringLiteral("AlignDialog"));
    setWindowTitle(tr("Zarovnat"));
    auto *form = new QFormLayout(this);
    horizontal = new QComboBox(this);
    horizontal->setObjectName(QStringLiteral("horizontal"));
    horizontal->addItems({tr("Beze změny"), tr("Vlevo"), tr("Na střed"), tr("Vpravo")});
    vertical = new QComboBox(this);
    vertical->setObjectName(QStringLiteral("vertical"));
    vertical->addItems({tr("Beze změny"), tr("Nahoru"), tr("Na střed"), tr("Dolů")});
    form->addRow(tr("Vodorovně:"), horizontal);
    form->addRow(tr("Svisle:"), vertical);
    form->addRow(dialogButtonRow(this, {{QStringLiteral("butOK"), tr("OK")}, {QStringLiteral("butCancel"), tr("Zrušit")}}));
    QMetaObject::connectSlotsByName(this);
}

void AlignDialog::on_butOK_clicked()
{
    QList<QGraphicsItem *> moving;
    QList<QRectF> rects;
    if (scene) {
        const QList<QGraphicsItem *> selected = scene->selectedItems();
        for (QGraphicsItem *item : selected) {
            if (!(item->flags() & QGraphicsItem::ItemIsMovable))
                continue;
            moving << item;
            rects << item->sceneBoundingRect();
        }
    }
    const QList<QPointF> shifts = alignShifts(rects, horizontal->currentIndex(), vertical->currentIndex());
    for (int i = 0; i < moving.size(); ++i)
        moving.at(i)->moveBy(shifts.at(i).x(), shifts.at(i).y());
    // The page items moved as a drag moves them; their rows follow.
    if (!moving.isEmpty() && MainWindow::exists())
        MainWindow::instance()->itemPosChanged();
    accept();
}

} // namespace vq

#include "moc_AlignDialog.cpp"
