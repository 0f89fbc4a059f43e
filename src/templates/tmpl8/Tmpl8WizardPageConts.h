#ifndef VQ_TMPL8WIZARDPAGECONTS_H
#define VQ_TMPL8WIZARDPAGECONTS_H

#include <QColor>
#include <QDir>
#include <QFont>
#include <QList>
#include <QWizardPage>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vq {

class FileSelectWithVal;
struct Tmpl8WizardCont;

// One container of the wizard; the page owns the containers collected so
// far, in the order they were added.
class Tmpl8WizardPageConts : public QWizardPage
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
    QDir exerciseDir;
    QColor color;
    QFont font;
    QPushButton *btnColor = nullptr;
    QSpinBox *sbTransparency = nullptr;
    FileSelectWithVal *fsImage = nullptr;
    QLineEdit *leText = nullptr;
    QPushButton *btnFont = nullptr;
    QCheckBox *cbVisible = nullptr;

public slots:
    void on_btnColor_clicked();
    void on_btnFont_clicked();
};

} // namespace vq

#endif
