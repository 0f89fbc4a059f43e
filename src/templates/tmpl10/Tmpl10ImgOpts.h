#ifndef VQ_TMPL10IMGOPTS_H
#define VQ_TMPL10IMGOPTS_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QPointF>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

// "Nastavení rotace": sets or removes the rotation centre of a picture that
// stands on no path. It changes nothing itself; the picture reads the check
// box and rotationCentre() after an accepted run.
class Tmpl10ImgOpts : public QDialog
{
    Q_OBJECT

public:
    // The centre and the clicked position in the picture's item coordinates.
    Tmpl10ImgOpts(QWidget *parent, double centreX, double centreY, double clickX, double clickY);
    ~Tmpl10ImgOpts() override;

    // The numbers in the two edits, each 0 when its text is not a number.
    QPointF rotationCentre() const;

    struct Ui {
        QCheckBox *checkBox = nullptr;
        QLabel *label = nullptr;
        QLineEdit *rot_dx = nullptr;
        QLabel *label_2 = nullptr;
        QLineEdit *rot_dy = nullptr;
        QPushButton *butSet = nullptr;
        QToolButton *keybButton = nullptr;
        QPushButton *butCancel = nullptr;
        QPushButton *butOK = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_checkBox_stateChanged(int state);
    void on_rot_dx_textChanged(const QString &text);
    void on_rot_dy_textChanged(const QString &text);
    void on_butSet_clicked();
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    void updateOk();

    HelpContext help;
    double proposedX = 0;
    double proposedY = 0;
    bool dxValid = true;
    bool dyValid = true;
};

} // namespace vq

#endif
