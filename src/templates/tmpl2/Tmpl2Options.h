#ifndef VQ_TMPL2OPTIONS_H
#define VQ_TMPL2OPTIONS_H

#include "templates/tmpl2/Tmpl2Option.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class Tmpl2Options;
}

namespace vq {

// The options of one marked place: ten rows of a check box (a right answer)
// and the option's text. In the fill-in mode only the right answers are shown
// and edited; the wrong ones keep their texts and places. The list is
// rewritten only when the dialog is accepted.
class Tmpl2Options : public QDialog
{
    Q_OBJECT

public:
    Tmpl2Options(Tmpl2Place *options, QWidget *parent, bool fillIn);
    ~Tmpl2Options() override;

    static constexpr int rowCount = 10;

public slots:
    void ok();
    void enabButOK();
    void txtChanged();

protected:
    bool event(QEvent *event) override;

private:
    std::unique_ptr<Ui::Tmpl2Options> ui;
    Tmpl2Place *options;
    bool fillIn;
    QCheckBox *checks[rowCount] = {};
    QLineEdit *edits[rowCount] = {};
    QPushButton *okButton = nullptr;
    HelpContext help;
};

} // namespace vq

#endif
