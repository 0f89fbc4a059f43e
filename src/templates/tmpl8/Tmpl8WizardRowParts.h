#ifndef VQ_TMPL8WIZARDROWPARTS_H
#define VQ_TMPL8WIZARDROWPARTS_H

#include <QDir>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;

namespace vq {

class FileSelectWithVal;

// The widgets the container and item pages of the template-8 wizard share.
struct Tmpl8WizardRowParts
{
    QPushButton *btnColor = nullptr;
    QSpinBox *sbTransparency = nullptr;
    FileSelectWithVal *fsImage = nullptr;
    QLineEdit *leText = nullptr;
    QPushButton *btnFont = nullptr;
};

// "Barva", "Průhlednost", "Obrázek" and "Popis" rows added to the form.
Tmpl8WizardRowParts tmpl8WizardRowParts(QFormLayout *form, const QDir &exerciseDir);
// A cell for a picture ("images", at most 800 x 600) or a sound ("audio",
// copied as it is).
FileSelectWithVal *tmpl8WizardPictureCell(const QDir &exerciseDir);
FileSelectWithVal *tmpl8WizardSoundCell(const QDir &exerciseDir);
// "Nový kontejner" or "Nová položka" at the bottom left of the page.
QPushButton *tmpl8WizardLoopButton(QWidget *page, const QString &name, const QString &text);

} // namespace vq

#endif
