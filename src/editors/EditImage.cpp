#include "editors/EditImage.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vq {

const QColor editImageLightGrey(153, 153, 153);
const QColor editImageDarkGrey(102, 102, 102);
// Defined after the two greys, so that they are made first.
const int editImageGreySum = (editImageLightGrey.red() + editImageLightGrey.green() + editImageLightGrey.blue()
                              + editImageDarkGrey.red() + editImageDarkGrey.green() + editImageDarkGrey.blue())
                             >> 1;
const int editImageMidGrey = (((editImageLightGrey.red() + editImageDarkGrey.red()) / 2) << 16)
                             + (((editImageLightGrey.green() + editImageDarkGrey.green()) / 2) << 8)
                             + (editImageLightGrey.blue() + editImageDarkGrey.blue()) / 2;

EditImage::EditImage(const QImage &picture, QWidget *parent, int mode, bool autoSave_)
    : QDialog(parent), edited(picture), autoSave(autoSave_)
{
    setWindowTitle(tr("Editor obrázku"));
    auto *layout = new QVBoxLayout(this);
    auto *area = new QScrollArea;
    canvas = new QLabel;
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas->setPixmap(QPixmap::fromImage(picture));
    area->setWidget(canvas);
    layout->addWidget(area);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    if (mode == 0) {
        QPushButton *saveButton = buttons->addButton(tr("Uložit"), QDialogButtonBox::AcceptRole);
        saveButton->setObjectName(QStringLiteral("saveButton"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &EditImage::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

EditImage::~EditImage() = default;

QImage EditImage::editedImage(QPoint *shift) const
{
    if (shift)
        *shift = cropShift;
    return edited;
}

void EditImage::setEdited(const QImage &picture, const QPoint &shift)
{
    edited = picture;
    cropShift = shift;
    saved = true;
    if (canvas)
        canvas->setPixmap(QPixmap::fromImage(picture));
}

void EditImage::save()
{
    saved = true;
    accept();
}

void EditImage::closeEvent(QCloseEvent *event)
{
    if (autoSave)
        saved = true;
    QDialog::closeEvent(event);
}

} // namespace vq

#include "moc_EditImage.cpp"
