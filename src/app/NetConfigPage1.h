#ifndef VQ_NETCONFIGPAGE1_H
#define VQ_NETCONFIGPAGE1_H

#include <QStringList>
#include <QWizardPage>

class QVBoxLayout;

namespace vq {

// A word-wrapped rich-text label of paragraphs with 5 pixels above and
// below each, first in the page's vertical layout.
QVBoxLayout *netConfigPageLayout(QWizardPage *page, const QStringList &paragraphs);

// Network installation wizard, step 1: what read-only titles on a network
// drive mean for the stations.
class NetConfigPage1 : public QWizardPage
{
    Q_OBJECT

public:
    explicit NetConfigPage1(QWidget *parent = nullptr);
    ~NetConfigPage1() override;
};

} // namespace vq

#endif
