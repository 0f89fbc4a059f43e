#ifndef VQ_TMPL8WIZARDPAGECONTS_H
#define VQ_TMPL8WIZARDPAGECONTS_H

#include "templates/tmpl8/Tmpl8WizardRowPage.h"

#include <QList>

class QCheckBox;

namespace vq {

struct Tmpl8WizardCont;

// One container of the wizard; the page owns the containers collected so
// far, in the order they were added.
class Tmpl8WizardPageConts : public Tmpl8WizardRowPage
{
    Q_OBJECT
public:
    explicit Tmpl8WizardPageConts(const QDir &folder, QWidget *parent = nullptr);
    ~Tmpl8WizardPageConts() override;

    // Appends the container the fields describe; never refuses.
    bool validatePage() override;
    // The fields for the next new container.
    void resetFields();
    // The proposed colour of the next container, by the containers so far.
    void setDefaultColor();
    void clearContainers();
    void removeLast();
    // The proposed colour of the (n+1)-th container.
    static QColor proposedColor(int n);

    QList<Tmpl8WizardCont *> containers;
    QCheckBox *cbVisible = nullptr;
};

} // namespace vq

#endif
