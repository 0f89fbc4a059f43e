#ifndef VQ_TMPL8WIZARDPAGEITEMS_H
#define VQ_TMPL8WIZARDPAGEITEMS_H

#include "templates/tmpl8/Tmpl8WizardRowPage.h"

#include <QList>

class QComboBox;

namespace vq {

class Tmpl8Wizard;
struct Tmpl8WizardItem;

// One item of the wizard with its container and sounds; the page owns the
// items collected so far, in the order they were added.
class Tmpl8WizardPageItems : public Tmpl8WizardRowPage
{
    Q_OBJECT
public:
    Tmpl8WizardPageItems(Tmpl8Wizard *wizard, QWidget *parent = nullptr);
    ~Tmpl8WizardPageItems() override;

    // Appends the item the fields describe; never refuses.
    bool validatePage() override;
    // The fields for the next new item, the container choice built anew
    // from the wizard's containers with "Není" selected.
    void resetFields();
    void setDefaultColor();
    void clearItems();
    void removeLast();
    // The proposed colour of the (n+1)-th item.
    static QColor proposedColor(int n);

    QList<Tmpl8WizardItem *> items;
    Tmpl8Wizard *wizard = nullptr;
    QComboBox *cbContainer = nullptr;
    FileSelectWithVal *fsOkSound = nullptr;
    FileSelectWithVal *fsErrSound = nullptr;
};

} // namespace vq

#endif
