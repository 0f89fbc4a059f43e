#ifndef VQ_NETCONFIGPAGE2A_H
#define VQ_NETCONFIGPAGE2A_H

#include <QWizardPage>

class QCheckBox;

namespace vq {

// Step 2 without a folder: decode videos in the users' home folders
// (video2home of vq.ini).
class NetConfigPage2a : public QWizardPage
{
    Q_OBJECT

public:
    explicit NetConfigPage2a(QWidget *parent = nullptr);
    ~NetConfigPage2a() override;

    bool decodeInHome() const;

private:
    QCheckBox *homeBox = nullptr;
};

} // namespace vq

#endif
