/*
 * Declares the modal editor for one question's answers. It works on its own row copies and borrows
 * the question and the arrow pixmaps from the caller, so these must outlive it.
 */
#ifndef VQ_TMPL14QUESTION_H
#define VQ_TMPL14QUESTION_H

#include "templates/tmpl14/Tmpl14AnswerRow.h"
#include "templates/tmpl14/Tmpl14QuestionRec.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>

class QPixmap;
class QPushButton;
class QTableView;
class QToolButton;

namespace vq {

class Tmpl14QuestionModel;

// "Odpovědi": the answers of one quiz question, edited on copies and
// written back into the question only by OK.
class Tmpl14Question : public QDialog
{
    Q_OBJECT
public:
    Tmpl14Question(Tmpl14QuestionRec *question, const QPixmap *up, const QPixmap *down, const QPixmap *upGrey,
                   const QPixmap *downGrey, QWidget *parent);
    ~Tmpl14Question() override;

public slots:
    void on_newAnswerButton_clicked();
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void slot_radioButton_toggled(bool checked);
    void slot_vsbRangeChanged(int min, int max);
    void on_saveButton_clicked();
    void on_cancelButton_clicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    // To be called again for a row whose index or content object has changed.
    void setRowWidgets(int row);
    // Gives -1 if the sender carries no valid row.
    int senderRow() const;

    HelpContext help;
    // Working copies, owned here; the edits and radio buttons of the table are tied to these
    // objects.
    QList<Tmpl14AnswerRow *> rows;
    Tmpl14QuestionModel *model = nullptr;
    // Not owned. Read in the constructor and changed by the OK button alone.
    Tmpl14QuestionRec *question;
    // The four pixmaps are borrowed and dereferenced without a test, so null is not allowed.
    const QPixmap *upPixmap;
    const QPixmap *downPixmap;
    const QPixmap *upGreyPixmap;
    const QPixmap *downGreyPixmap;
    QTableView *tableView = nullptr;
    QPushButton *newAnswerButton = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *saveButton = nullptr;
};

} // namespace vq

#endif
