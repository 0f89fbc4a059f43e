#include "templates/tmpl8/EditBoxes.h"

#include "dialogs/AlignDialog.h"
#include "app/Prompts.h"
#include "scene/TransformHandles.h"
#include "util/TitleLimits.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vq {

namespace {

const QRectF editBoxesArea(0, 0, 1024, 768);

QPixmap editBoxesPicture(const QString &path)
{
    if (path.isEmpty())
        return QPixmap();
    return QPixmap::fromImage(readLimitedImage(path, maxPicturePixels()));
}

} // namespace

EditBoxesGRI::EditBoxesGRI(const QRect &box, QLabel *coordinates)
    : QGraphicsRectItem(box.left(), box.top(), box.width(), box.height()), label(coordinates)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsScenePositionChanges | ItemSendsGeometryChanges);
}

void EditBoxesGRI::showPosition()
{
    if (label)
        label->setText(QStringLiteral("%1, %2").arg(pos().x() + rect().x()).arg(pos().y() + rect().y()));
}

QVariant EditBoxesGRI::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        const QPointF now = pos();
        const QPointF whole(std::round(now.x()), std::round(now.y()));
        if (whole != now) {
            setPos(whole);
        } else {
            if (handles)
                handles->update(false);
            if (scene() && scene()->selectedItems().size() == 1 && scene()->selectedItems().first() == this)
                showPosition();
        }
    }
    return QGraphicsRectItem::itemChange(change, value);
}

EditBoxesGPI::EditBoxesGPI(const QPixmap &pixmap) : QGraphicsPixmapItem(pixmap)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsScenePositionChanges | ItemSendsGeometryChanges);
}

QVariant EditBoxesGPI::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && handles)
        handles->update(false);
    return QGraphicsPixmapItem::itemChange(change, value);
}

EditBoxesGV::EditBoxesGV(EditBoxes *editor_) : editor(editor_) {}

void EditBoxesGV::keyPressEvent(QKeyEvent *event)
{
    if (editor && editor->moveSelection(event)) {
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

EditBoxes::EditBoxes(const QList<EditBoxesBox> &boxes, const QString &background, QWidget *parent)
    : QDialog(parent, Qt::Window), help(QStringLiteral("pages/instmpl8cfg.html#cont_conf"))
{
    setObjectName(QStringLiteral("EditBoxes"));
    resize(538, 441);
    setWindowTitle(tr("Napozicování"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *gvLayout = new QVBoxLayout;
    gvLayout->setObjectName(QStringLiteral("gvLayout"));
    verticalLayout->addLayout(gvLayout);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    butAlign = new QPushButton(tr("Zarovnat"), this);
    butAlign->setObjectName(QStringLiteral("butAlign"));
    butAlign->setEnabled(false);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(butAlign);
    horizontalLayout->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    view = new EditBoxesGV(this);
    gvLayout->addWidget(view);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setScene(&scene);
    scene.setSceneRect(editBoxesArea);

    // Where the player shows the header, the task and its buttons.
    const QRectF grey[] = {QRectF(60, 10, 599, 79), QRectF(60, 50, 599, 79), QRectF(900, 0, 123, 767)};
    for (const QRectF &area : grey)
        scene.addRect(area, Qt::NoPen, QBrush(QColor(128, 128, 128, 128)));

    QPixmap picture = editBoxesPicture(background);
    if (!picture.isNull()) {
        if (picture.width() > 1024 || picture.height() > 768)
            picture = picture.scaled(1024, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (picture.width() == 1024 && picture.height() == 768) {
            scene.addPixmap(picture)->setPos(0, 0);
        } else {
            QPixmap page(1024, 768);
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.drawPixmap((1024 - picture.width()) >> 1, (768 - picture.height()) >> 1, picture);
            painter.end();
            scene.addPixmap(page)->setPos(0, 0);
        }
    }

    for (const EditBoxesBox &box : boxes) {
        const QPixmap image = editBoxesPicture(box.image);
        TransformHandles *held = nullptr;
        if (!image.isNull() && image.width() > 0 && image.height() > 0) {
            auto *item = new EditBoxesGPI(image);
            const double s = qMin(double(box.rect.width()) / image.width(), double(box.rect.height()) / image.height());
            item->setTransform(QTransform::fromScale(s, s));
            item->setPos(box.rect.left(), box.rect.top());
            scene.addItem(item);
            held = new TransformHandles(item, true, true, false, box.handleColor, true, QColor(0, 0, 0, 0), nullptr);
            item->setHandles(held);
        } else {
            auto *item = new EditBoxesGRI(box.rect, label);
            item->setPen(QPen(box.color));
            scene.addItem(item);
            held = new TransformHandles(item, true, false, false, box.handleColor, true, QColor(0, 0, 0, 0),
                                        nullptr);
            item->setHandles(held);
        }
        handles.append(held);
    }
    connect(&scene, &QGraphicsScene::selectionChanged, this, &EditBoxes::slot_scene_selectionChanged);
    QMetaObject::connectSlotsByName(this);
}

EditBoxes::~EditBoxes()
{
    disconnect(&scene, &QGraphicsScene::selectionChanged, this, &EditBoxes::slot_scene_selectionChanged);
    qDeleteAll(handles);
    handles.clear();
}

QList<QRect> EditBoxes::boxes() const
{
    QList<QRect> result;
    for (const TransformHandles *held : handles)
        result.append(held->itemRect());
    return result;
}

bool EditBoxes::moveSelection(QKeyEvent *event)
{
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    if (selected.isEmpty())
        return false;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int step = control ? (shift ? 20 : 10) : (shift ? 5 : 1);
    for (QGraphicsItem *item : selected)
        item->moveBy(dx * step, dy * step);
    return true;
}

void EditBoxes::slot_scene_selectionChanged()
{
    const QList<QGraphicsItem *> selected = scene.selectedItems();
    butAlign->setEnabled(!selected.isEmpty());
    if (selected.size() != 1) {
        label->clear();
        return;
    }
    if (auto *box = dynamic_cast<EditBoxesGRI *>(selected.first()))
        box->showPosition();
}

void EditBoxes::on_butAlign_clicked()
{
    AlignDialog dialog(&scene, this);
    prompts::runOnDialogStack(&dialog);
}

bool EditBoxes::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void EditBoxes::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_E && butAlign->isEnabled())
        on_butAlign_clicked();
    QDialog::keyPressEvent(event);
}

void EditBoxes::fitView()
{
    view->fitInView(editBoxesArea, Qt::KeepAspectRatio);
    for (TransformHandles *held : qAsConst(handles))
        held->update(true);
}

void EditBoxes::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitView();
}

void EditBoxes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitView();
}

} // namespace vq

#include "moc_EditBoxes.cpp"
