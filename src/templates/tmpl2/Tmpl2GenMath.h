#ifndef VQ_TMPL2GENMATH_H
#define VQ_TMPL2GENMATH_H

#include "templates/tmpl2/Tmpl2Option.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>

#include <memory>

class QIntValidator;
class QTextEdit;

namespace Ui {
class Tmpl2GenMath;
}

namespace vq {

// The settings of the arithmetic task generator of template 2. The members
// are set by ok() and read by the caller after an accepted run.
class Tmpl2GenMath : public QDialog
{
    Q_OBJECT

public:
    explicit Tmpl2GenMath(QWidget *parent);
    ~Tmpl2GenMath() override;

    // A text with more tasks than this could no longer be edited.
    static constexpr int maxCount = 500;

    // The tasks as editor HTML, one paragraph each, drawn from the standard
    // library's generator. Every task appends one place to the list, whose
    // one right option is the result; its link shows the result.
    QString generateTasks(Tmpl2PlaceList &places) const;
    // Puts the tasks into the editor at its cursor, in place of a selection,
    // each on a line of its own: the text before and after the cursor keeps
    // its own lines.
    static void insertTasks(QTextEdit *editor, const QString &html);

    bool useZero = true;
    bool negResults = true;
    bool opPlus = false;
    bool opMinus = false;
    bool opMul = false;
    bool opDiv = false;
    int count = 0;
    int maxSum = 0;
    int maxMinuend = 0;
    int maxProduct = 0;
    int maxFactors = 0;
    int maxDividend = 0;
    int maxDivisor = 0;

public slots:
    void ok();

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butPlus_clicked(bool checked);
    void on_butMinus_clicked(bool checked);
    void on_butMul_clicked(bool checked);
    void on_butDiv_clicked(bool checked);

private:
    std::unique_ptr<Ui::Tmpl2GenMath> ui;
    QIntValidator *validator = nullptr;
    HelpContext help;
};

} // namespace vq

#endif
