#ifndef VQ_TMPL10WIZARDPAGEOPTIONAL_H
#define VQ_TMPL10WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QComboBox;

namespace vq {

// The background of a scene and how its pictures move: "Ruční přesun"
// (move), "Odlet" (click) or "Přesun kliknutím" (click2, the default).
class Tmpl10WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl10WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);

    QComboBox *cbMode = nullptr;
};

} // namespace vq

#endif
