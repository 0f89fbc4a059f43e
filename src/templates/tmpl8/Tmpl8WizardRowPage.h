#ifndef VQ_TMPL8WIZARDROWPAGE_H
#define VQ_TMPL8WIZARDROWPAGE_H

#include <QColor>
#include <QDir>
#include <QFont>
#include <QWizardPage>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace vq {

class FileSelectWithVal;

// What the container and item pages of the template-8 wizard share: the
// example picture, the colour, transparency, picture, text and font rows
// at the top of the page's form, and the colour and font the user chooses
// through their buttons.
class Tmpl8WizardRowPage : public QWizardPage
{
    Q_OBJECT
public:
    QDir exerciseDir;
    QColor color;
    QFont font;
    QPushButton *btnColor = nullptr;
    QSpinBox *sbTransparency = nullptr;
    FileSelectWithVal *fsImage = nullptr;
    QLineEdit *leText = nullptr;
    QPushButton *btnFont = nullptr;

public slots:
    void on_btnColor_clicked();
    void on_btnFont_clicked();

protected:
    Tmpl8WizardRowPage(const QDir &folder, const QString &title, const QString &subTitle, const QString &picture,
                       QWidget *parent);

    // The colour taken and shown on its button.
    void showColor(const QColor &chosen);

    QVBoxLayout *column = nullptr;
    QFormLayout *form = nullptr;
};

} // namespace vq

#endif
