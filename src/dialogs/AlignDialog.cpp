/*
 * Builds the align dialog's widgets and fills its size fields from the selection. On show, the
 * sizes of the selected objects are averaged into the spin boxes and kept in refWidth and
 * refHeight, whose ratio sets the height from the width while proportions are kept. When the
 * selection holds nothing to align, the dialog posts itself a close event and explains this while
 * handling it. The check boxes decide which spin boxes can be edited.
 */
#include "dialogs/AlignDialog.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "items/ArcItem.h"
#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "items/PathItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "mainwindow/MainWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vq {

namespace {

QRadioButton *alignRadio(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The width and height a selected object counts with for the initial size;
// false when it does not count.
bool alignShownSize(QGraphicsItem *item, QSizeF &size, bool &pointSeen)
{
    // Page items are tested first, because some of them are also Qt rect or path items and would
    // otherwise be measured by the plain rules further down.
    if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item)) {
        // A point stays out of the average. It is only noted, so that a selection of nothing but
        // points does not close the dialog.
        if (dynamic_cast<PointItem *>(item)) {
            pointSeen = true;
            return false;
        }
        if (auto *polygon = dynamic_cast<PolyItem *>(item))
            size = polygon->polygon().boundingRect().size();
        else if (auto *arc = dynamic_cast<ArcItem *>(item))
            size = arc->arcRect().size();
        else if (auto *path = dynamic_cast<QGraphicsPathItem *>(item))
            size = path->path().boundingRect().size();
        else
            size = QSizeF(fileItem->width, fileItem->height);
        return true;
    }
    if (auto *group = dynamic_cast<ItemGroup *>(item)) {
        const QList<QGraphicsItem *> children = group->childItems();
        QRectF united;
        bool any = false;
        for (QGraphicsItem *child : children) {
            QRectF rect;
            if (auto *arc = dynamic_cast<ArcItem *>(child)) {
                rect = arc->arcRect();
            } else if (dynamic_cast<PolyItem *>(child) || dynamic_cast<QGraphicsPathItem *>(child)) {
                const QSizeF bounds = dynamic_cast<PolyItem *>(child)
                                          ? dynamic_cast<PolyItem *>(child)->polygon().boundingRect().size()
                                          : dynamic_cast<QGraphicsPathItem *>(child)->path().boundingRect().size();
                const QPointF at = child->scenePos();
                // The box is centred on the child's scene position: a 40 by 20 shape at (100, 50)
                // gets left 80 and top 40.
                rect = QRectF(at.x() - bounds.width() * 0.5, at.y() - bounds.height() * 0.5, bounds.width(),
                              bounds.height());
            } else if (auto *fileChild = dynamic_cast<GraphicsFileItem *>(child)) {
                rect = QRectF(fileChild->left, fileChild->top, fileChild->width, fileChild->height);
            } else {
                continue;
            }
            united = any ? united.united(rect) : rect;
            any = true;
        }
        // A group without a measurable child does not count.
        if (!any)
            return false;
        size = united.size();
        return true;
    }
    if (auto *rect = dynamic_cast<QGraphicsRectItem *>(item)) {
        size = rect->rect().size();
        return true;
    }
    if (auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item)) {
        size = pixmap->sceneBoundingRect().size();
        return true;
    }
    return false;
}

// An average size: below 1 it is 1, else rounded.
int alignAverage(double sum, int count)
{
    // The caller makes sure that count is above 0. An average of 0.4 gives 1, the lowest value the
    // spin boxes accept; 2.5 gives 3.
    const double average = sum / count;
    return average < 1 ? 1 : int(std::lround(average));
}

} // namespace

AlignDialog::AlignDialog(QGraphicsScene *scene_, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/editmenu.html#align")), scene(scene_),
      window(MainWindow::existing())
{
    setupUi();
    // Needs keybButton, which is null until setupUi has run.
    floatkeyboard::setupButton(keybButton, false);
}

AlignDialog::~AlignDialog() = default;

void AlignDialog::setupUi()
{
    setObjectName(QStringLiteral("AlignDialog"));
    resize(456, 397);
    setWindowTitle(tr("Zarovnat"));
    auto *outer = new QVBoxLayout(this);

    groupBoxHor = new QGroupBox(tr("Vodorovně"), this);
    groupBoxHor->setObjectName(QStringLiteral("groupBoxHor"));
    auto *horizontalGrid = new QGridLayout(groupBoxHor);
    // The group box is the parent of these five buttons, which makes them exclusive among
    // themselves and independent of the vertical choice.
    rbhN = alignRadio(groupBoxHor, "rbhN", tr("Nezarovnávat"));
    rbhE = alignRadio(groupBoxHor, "rbhE", tr("Rozmístit"));
    rbhL = alignRadio(groupBoxHor, "rbhL", tr("Doleva"));
    rbhC = alignRadio(groupBoxHor, "rbhC", tr("Na střed"));
    rbhR = alignRadio(groupBoxHor, "rbhR", tr("Doprava"));
    horizontalGrid->addWidget(rbhN, 0, 0);
    horizontalGrid->addWidget(rbhE, 0, 1);
    horizontalGrid->addWidget(rbhL, 1, 0);
    horizontalGrid->addWidget(rbhC, 1, 1);
    horizontalGrid->addWidget(rbhR, 1, 2);
    rbhN->setChecked(true);

    groupBoxVert = new QGroupBox(tr("Svisle"), this);
    groupBoxVert->setObjectName(QStringLiteral("groupBoxVert"));
    auto *verticalLayout = new QVBoxLayout(groupBoxVert);
    auto *verticalRow = new QHBoxLayout;
    rbvN = alignRadio(groupBoxVert, "rbvN", tr("Nezarovnávat"));
    rbvE = alignRadio(groupBoxVert, "rbvE", tr("Rozmístit"));
    verticalRow->addWidget(rbvN);
    verticalRow->addWidget(rbvE);
    verticalLayout->addLayout(verticalRow);
    rbvT = alignRadio(groupBoxVert, "rbvT", tr("Nahoru"));
    rbvC = alignRadio(groupBoxVert, "rbvC", tr("Na střed"));
    rbvB = alignRadio(groupBoxVert, "rbvB", tr("Dolů"));
    verticalLayout->addWidget(rbvT);
    verticalLayout->addWidget(rbvC);
    verticalLayout->addWidget(rbvB);
    rbvN->setChecked(true);

    auto *groups = new QHBoxLayout;
    groups->addWidget(groupBoxHor);
    groups->addWidget(groupBoxVert);
    outer->addLayout(groups);

    auto *sizeRow = new QHBoxLayout;
    auto *form = new QFormLayout;
    label = new QLabel(tr("Šířka"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbWidth = new QSpinBox(this);
    sbWidth->setObjectName(QStringLiteral("sbWidth"));
    sbWidth->setRange(1, 9999);
    sbWidth->setValue(1);
    // Both size fields stay locked until the size change is ticked.
    sbWidth->setEnabled(false);
    label_2 = new QLabel(tr("Výška"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    sbHeight = new QSpinBox(this);
    sbHeight->setObjectName(QStringLiteral("sbHeight"));
    sbHeight->setRange(1, 9999);
    sbHeight->setValue(1);
    sbHeight->setEnabled(false);
    form->addRow(label, sbWidth);
    form->addRow(label_2, sbHeight);
    auto *checks = new QVBoxLayout;
    cbChngSize = new QCheckBox(tr("Změnit velikost"), this);
    cbChngSize->setObjectName(QStringLiteral("cbChngSize"));
    cbKeepAspectRatio = new QCheckBox(tr("Zachovat poměr stran"), this);
    cbKeepAspectRatio->setObjectName(QStringLiteral("cbKeepAspectRatio"));
    cbKeepAspectRatio->setChecked(true);
    cbKeepAspectRatio->setEnabled(false);
    checks->addWidget(cbChngSize);
    checks->addWidget(cbKeepAspectRatio);
    sizeRow->addLayout(form);
    sizeRow->addLayout(checks);
    outer->addLayout(sizeRow);

    auto *bottom = new QHBoxLayout;
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butOK = new QPushButton(tr("Ok"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    QFont bold = butOK->font();
    bold.setWeight(75);
    butOK->setFont(bold);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    bottom->addWidget(keybButton);
    bottom->addStretch();
    bottom->addWidget(butOK);
    bottom->addWidget(butCancel);
    outer->addLayout(bottom);

    // Connects the slots by the object names set above, so renaming butOK, butCancel, cbChngSize,
    // cbKeepAspectRatio or sbWidth detaches its slot without a compile error. Running last, it
    // also keeps the initial values from calling the slots.
    QMetaObject::connectSlotsByName(this);
}

bool AlignDialog::event(QEvent *event)
{
    help.helpEvent(event);
    // State 2 comes from showEvent when there is nothing to align, so an ordinary close shows no
    // message. The message appears before the base class handles the close.
    if (event->type() == QEvent::Close && state == 2)
        prompts::information(this, tr("Zarovnat není co"), tr("Není vybrána žádná položka."));
    return QDialog::event(event);
}

void AlignDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    int count = 0;
    double widthSum = 0;
    double heightSum = 0;
    bool pointSeen = false;
    // Without a scene the count stays 0, as with an empty selection.
    if (scene) {
        const QList<QGraphicsItem *> selected = scene->selectedItems();
        for (QGraphicsItem *item : selected) {
            QSizeF size;
            if (!alignShownSize(item, size, pointSeen))
                continue;
            ++count;
            widthSum += size.width();
            heightSum += size.height();
        }
    }
    if (count > 0) {
        const int width = alignAverage(widthSum, count);
        const int height = alignAverage(heightSum, count);
        // The maximum is raised first because setValue clamps to it: an average of 12000 would
        // otherwise show as 9999.
        if (sbWidth->maximum() < width)
            sbWidth->setMaximum(width);
        // With proportions kept, a changed value calls on_sbWidth_valueChanged while the old
        // reference size is still set. The height it computes is replaced by the setValue on
        // sbHeight below, so the two calls must keep this order.
        sbWidth->setValue(width);
        refWidth = width;
        if (sbHeight->maximum() < height)
            sbHeight->setMaximum(height);
        sbHeight->setValue(height);
        refHeight = height;
        return;
    }
    // Only points are selected: they can be aligned but give no size, so the dialog stays open and
    // the fields keep their values.
    if (pointSeen)
        return;
    state = 2;
    // Posted instead of closing at once, so that the show event finishes first and the close
    // passes through event(), which shows the message.
    QCoreApplication::postEvent(this, new QEvent(QEvent::Close));
}

void AlignDialog::on_butCancel_clicked()
{
    close();
}

void AlignDialog::on_cbChngSize_stateChanged(int)
{
    const bool on = cbChngSize->isChecked();
    sbWidth->setEnabled(on);
    cbKeepAspectRatio->setEnabled(on);
    // The height can be typed only when it does not follow from the width.
    sbHeight->setEnabled(on && !cbKeepAspectRatio->isChecked());
}

void AlignDialog::on_cbKeepAspectRatio_stateChanged(int)
{
    sbHeight->setEnabled(cbChngSize->isChecked() && !cbKeepAspectRatio->isChecked());
    // Recomputes the height from the present width: with a reference of 200 by 100 and a width of
    // 300 it becomes 150. refWidth is either -1 or at least 1, so it never divides by 0; with both
    // references at -1 the height equals the width.
    if (cbKeepAspectRatio->isChecked())
        sbHeight->setValue(int(std::lround(double(sbWidth->value()) * refHeight / refWidth)));
}

void AlignDialog::on_sbWidth_valueChanged(int value)
{
    // The coupling runs one way, from width to height, and the spin box clamps the result to its
    // own range.
    if (cbKeepAspectRatio->isChecked())
        sbHeight->setValue(int(std::lround(double(value) * refHeight / refWidth)));
}

} // namespace vq

#include "moc_AlignDialog.cpp"
