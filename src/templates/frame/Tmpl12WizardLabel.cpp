/*
 * Shows a picture scaled to the label with its proportions kept, rescaling from the stored
 * original at each resize.
 */
#include "templates/frame/Tmpl12WizardLabel.h"

#include <QResizeEvent>

namespace vq {

Tmpl12WizardLabel::Tmpl12WizardLabel(const QPixmap &picture, QWidget *parent)
    : QLabel(parent), picture(picture)
{
    setSizePolicy(QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding,
                              QSizePolicy::DefaultType));
    // A null picture has width 0, which would divide by zero below. The minimum keeps the
    // proportions at 100 pixels wide: 400 x 300 gives 100 x 75.
    if (!this->picture.isNull()) {
        setPixmap(this->picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        setMaximumWidth(this->picture.width());
        setMinimumSize(100, this->picture.height() * 100 / this->picture.width());
    }
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Tmpl12WizardLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!picture.isNull())
        setPixmap(picture.scaled(event->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace vq

#include "moc_Tmpl12WizardLabel.cpp"
