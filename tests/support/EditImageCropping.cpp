/*
 * Queues a handler for the crop dialog, then starts the crop, which is expected to run that
 * handler while the dialog is up. The start rectangle stays null when the dialog is of another
 * type or was not answered.
 */
#include "EditImageCropping.h"

#include "ModalAnswerer.h"
#include "editors/EditImage.h"
#include "editors/EditImageCrop.h"

#include <QPushButton>
#include <QSpinBox>

namespace vqtest {

QRect cropThroughDialog(vq::EditImage *editor, ModalAnswerer &answers, const QRect &rectangle, bool accept)
{
    QRect start;
    // Captures locals by reference, so it must run before this function returns.
    answers.pushDialog([&](QWidget *dialog) {
        auto *crop = qobject_cast<vq::EditImageCrop *>(dialog);
        if (!crop)
            return 0;
        start = QRect(crop->left(), crop->top(), crop->newWidth(), crop->newHeight());
        auto *left = crop->findChild<QSpinBox *>(QStringLiteral("sbLeft"));
        auto *top = crop->findChild<QSpinBox *>(QStringLiteral("sbTop"));
        auto *width = crop->findChild<QSpinBox *>(QStringLiteral("sbWidth"));
        auto *height = crop->findChild<QSpinBox *>(QStringLiteral("sbHeight"));
        auto *ok = crop->findChild<QPushButton *>(QStringLiteral("butOK"));
        auto *cancel = crop->findChild<QPushButton *>(QStringLiteral("butCancel"));
        if (!left || !top || !width || !height || !ok || !cancel)
            return 0;
        // Cleared first, so the value returned below comes from the button clicked.
        crop->setResult(0);
        if (accept) {
            // A spin box limits a value to its range, so a rectangle beyond it is entered changed.
            left->setValue(rectangle.x());
            top->setValue(rectangle.y());
            width->setValue(rectangle.width());
            height->setValue(rectangle.height());
            ok->click();
        } else {
            cancel->click();
        }
        return crop->result();
    });
    editor->crop();
    return start;
}

} // namespace vqtest
