/*
 * Builds a small form over a rectangle and recomputes its right and bottom edges at each change of
 * a value. The four editable boxes are the only source of the result; the two edge boxes are
 * disabled and just mirror the sums. The same recomputation decides whether OK can be pressed, and
 * rect() reads the boxes when the caller asks for it.
 */
#include "imagemap/ImageMapCycleDialog.h"

#include "util/ColorText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

ImageMapCycleDialog::ImageMapCycleDialog(const QRect &rect, int imageWidth, int imageHeight, QWidget *parent)
    : QDialog(parent), imageWidth(imageWidth), imageHeight(imageHeight)
{
    buildInterface();
    // Read after buildInterface, which creates the label; slot_valChng returns to this colour when
    // an edge is back inside the image.
    normalColor = labelR->palette().color(QPalette::Text);
    int labelWidth = 0;
    const QList<QLabel *> labels = {labelX, labelY, labelW, labelH, labelR, labelB};
    for (QLabel *label : labels)
        labelWidth = qMax(labelWidth, label->sizeHint().width());
    for (QLabel *label : labels)
        label->setFixedWidth(labelWidth);
    // Two such values add up to 2147483646, which still fits the int range of the edge boxes. The
    // limits are raised before setValue, since a spin box stops at 99 by default; its minimum
    // stays 0, so a negative left or top is shown as 0.
    for (QSpinBox *box : {spinBoxX, spinBoxY, spinBoxW, spinBoxH})
        box->setMaximum(1073741823);
    spinBoxR->setMaximum(2147483647);
    spinBoxB->setMaximum(2147483647);
    for (QSpinBox *box : {spinBoxX, spinBoxY, spinBoxW, spinBoxH})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageMapCycleDialog::slot_valChng);
    spinBoxX->setValue(rect.left());
    spinBoxY->setValue(rect.top());
    spinBoxW->setValue(rect.width());
    spinBoxH->setValue(rect.height());
    // A spin box sends no signal when its value stays the same, as with a rectangle of zeros, so
    // the edges and buttons are settled here once more.
    slot_valChng();
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
}

void ImageMapCycleDialog::buildInterface()
{
    setObjectName(QStringLiteral("ImageMapCycleDialog"));
    resize(190, 240);
    setWindowTitle(tr("Rozměry"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // The label and box are taken as references to pointers, so each call fills the two members it
    // is given.
    auto row = [this, form](QLabel *&label, QSpinBox *&box, const char *name, const QString &text,
                            const char *boxName) {
        label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box = new QSpinBox(this);
        box->setObjectName(QLatin1String(boxName));
        form->addRow(label, box);
    };
    row(labelX, spinBoxX, "labelX", tr("X:"), "spinBoxX");
    row(labelY, spinBoxY, "labelY", tr("Y:"), "spinBoxY");
    row(labelW, spinBoxW, "labelW", tr("Šířka:"), "spinBoxW");
    row(labelH, spinBoxH, "labelH", tr("Výška:"), "spinBoxH");
    row(labelR, spinBoxR, "labelR", tr("Vpravo:"), "spinBoxR");
    row(labelB, spinBoxB, "labelB", tr("Dole:"), "spinBoxB");
    spinBoxR->setEnabled(false);
    spinBoxB->setEnabled(false);
    layout->addLayout(form);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = new QPushButton(tr("Storno"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    buttons->addWidget(butCancel);
    buttons->addWidget(butOK);
    layout->addLayout(buttons);
}

void ImageMapCycleDialog::slot_valChng()
{
    if (!spinBoxR)
        return;
    // The edge is the first pixel past the rectangle: X 10 and width 20 give 30, which an image 30
    // wide still accepts and one 29 wide does not. The sum is made in 64 bits before it is
    // compared.
    const qint64 right = qint64(spinBoxX->value()) + spinBoxW->value();
    const qint64 bottom = qint64(spinBoxY->value()) + spinBoxH->value();
    spinBoxR->setValue(int(right));
    spinBoxB->setValue(int(bottom));
    const bool pastRight = right > imageWidth;
    const bool pastBottom = bottom > imageHeight;
    setTextColor(spinBoxR, pastRight ? QColor(Qt::red) : normalColor);
    setTextColor(spinBoxB, pastBottom ? QColor(Qt::red) : normalColor);
    if (pastRight || pastBottom) {
        // The default role moves to Cancel together with the disabling, so Enter does not stay
        // tied to a button that cannot be pressed.
        butOK->setDefault(false);
        butOK->setEnabled(false);
        butCancel->setDefault(true);
    } else {
        butCancel->setDefault(false);
        butOK->setEnabled(true);
        butOK->setDefault(true);
    }
}

// QRect counts its bottom right corner as inside, hence the - 1: X 10 and width 20 end at 29, and
// width() is 20 again. A width or height of 0 gives an empty rectangle.
QRect ImageMapCycleDialog::rect() const
{
    const int x = spinBoxX->value();
    const int y = spinBoxY->value();
    return QRect(QPoint(x, y), QPoint(x + spinBoxW->value() - 1, y + spinBoxH->value() - 1));
}

} // namespace vq

#include "moc_ImageMapCycleDialog.cpp"
