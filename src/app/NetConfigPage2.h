#ifndef VQ_NETCONFIGPAGE2_H
#define VQ_NETCONFIGPAGE2_H

#include <QWizardPage>

class QLineEdit;

namespace vq {

// Step 2: the shared folder into which the stations decode videos
// (cacheEnvVar of vq.ini).
class NetConfigPage2 : public QWizardPage
{
    Q_OBJECT

public:
    explicit NetConfigPage2(QWidget *parent = nullptr);
    ~NetConfigPage2() override;

    QString folder() const;

public slots:
    // A cancelled folder dialog empties the field.
    void slot_folderSelect();

private:
    QLineEdit *folderEdit = nullptr;
};

} // namespace vq

#endif
