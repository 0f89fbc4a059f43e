#ifndef VQ_NETCONFIGPAGE3_H
#define VQ_NETCONFIGPAGE3_H

#include <QWizardPage>

class QCheckBox;

namespace vq {

// Step 3: whether station users may make their own content in titles
// (createItemInHome of vq.ini).
class NetConfigPage3 : public QWizardPage
{
    Q_OBJECT

public:
    explicit NetConfigPage3(QWidget *parent = nullptr);
    ~NetConfigPage3() override;

    bool userContent() const;

private:
    QCheckBox *contentBox = nullptr;
};

} // namespace vq

#endif
