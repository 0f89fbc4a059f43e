#ifndef VQ_TMPL10PATHOPTS_H
#define VQ_TMPL10PATHOPTS_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vq {

// "Vlastnosti cesty": the travel speed of a path and, for a point at one of
// its ends, whether the travel starts or ends there. The host reads speed
// and isEnd after an accepted run and applies them.
class Tmpl10PathOpts : public QDialog
{
    Q_OBJECT

public:
    // endRole: 0 the point is the path's start, 1 its end, -1 a middle point
    // or the only point of the path.
    Tmpl10PathOpts(int speed, int endRole, QWidget *parent);
    ~Tmpl10PathOpts() override;

    int speed = 0;
    // 1 when "Bod je začátkem cesty" was not checked at OK.
    int isEnd = 0;

    struct Ui {
        QWidget *layoutWidget1 = nullptr;
        QFormLayout *formLayout = nullptr;
        QLabel *label = nullptr;
        QComboBox *comboBoxSpeed = nullptr;
        QRadioButton *rbStart = nullptr;
        QRadioButton *rbEnd = nullptr;
        QWidget *layoutWidget = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *butCancel = nullptr;
        QPushButton *butOK = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    HelpContext help;
};

} // namespace vq

#endif
