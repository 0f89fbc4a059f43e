#ifndef VQ_WIZARDPAGENAME_H
#define VQ_WIZARDPAGENAME_H

#include <QColor>
#include <QFont>
#include <QWizardPage>

class QLineEdit;
class QPushButton;

namespace vq {

// The name page of a template wizard: the exercise's heading and task, each
// with its font and colour.
class WizardPageName : public QWizardPage
{
    Q_OBJECT
public:
    // The heading font is the template's; the task font is 18 points in the
    // application's family; both colours start black.
    WizardPageName(const QPixmap &picture, const QFont &headingFont, QWidget *parent = nullptr);
    // An invalid colour (a cancelled chooser) changes nothing.
    void setNameColor(const QColor &color);
    void setTaskColor(const QColor &color);

    QLineEdit *leName = nullptr;
    QFont nameFont;
    QColor nameColor;
    QLineEdit *leTask = nullptr;
    QFont taskFont;
    QColor taskColor;
    QPushButton *btnNameCol = nullptr;
    QPushButton *btnTaskCol = nullptr;
    QPushButton *btnNameFont = nullptr;
    QPushButton *btnTaskFont = nullptr;

public slots:
    void on_btnNameFont_clicked();
    void on_btnTaskFont_clicked();
    void on_btnNameCol_clicked();
    void on_btnTaskCol_clicked();
};

} // namespace vq

#endif
