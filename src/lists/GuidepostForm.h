#ifndef VQ_GUIDEPOSTFORM_H
#define VQ_GUIDEPOSTFORM_H

#include <QString>

class QCheckBox;
class QDialog;
class QRadioButton;
class QVBoxLayout;

namespace vq {

// The common form of the two guideposts: a bold heading, the choices, the
// "remember" box and the OK and cancel buttons, one under the other.
class GuidepostForm
{
public:
    GuidepostForm(QDialog *dialog, const QString &heading);
    QRadioButton *addChoice(const QString &name, const QString &text);
    QCheckBox *addRemember();
    // Adds "OK" (butOK) and "Zrušit" (butCancel, which rejects).
    void addButtons();

private:
    QDialog *dialog;
    QVBoxLayout *layout;
};

} // namespace vq

#endif
