#ifndef VQ_DRAGANDDROPDIALOG_H
#define VQ_DRAGANDDROPDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QString>

class QModelIndex;

namespace Ui {
class DragAndDropDialog;
}

namespace vq {

// The generator of a drag-and-drop exercise from items already on the page:
// the fields (drop targets), the items students drag, for every field the
// items that belong into it, and the ids of the evaluation and back buttons
// and of the correct and wrong markers. The dialog is modeless: every add
// and select button takes the page scene's current selection, and nothing
// is written into the title before "Ok", which generates the exercise.
class DragAndDropDialog : public QDialog
{
    Q_OBJECT

public:
    struct Field {
        int id = -1;
        int correctId = -1;   // filled by the generation
        int wrongId = -1;
        QList<int> items;     // rows of the items list, each once, in order of ticking
    };

    struct Item {
        int id = -1;
        QList<int> copies;    // ids of the copies the generation made
    };

    explicit DragAndDropDialog(QWidget *parent = nullptr);
    ~DragAndDropDialog() override;

    // Writes the exercise into the open title (DragAndDropDialogGenerate.cpp).
    // False, with nothing written, when the evaluation or back id does not
    // parse or names no row of the title; false at once when the title
    // refused a copy (copyRefusal says why; the caller takes back what was
    // written).
    bool generate();
    // Why the title refused a copy of the last generate; empty when none was.
    QString copyRefusal;

    // Entry k belongs to row k of its list widget.
    QList<Field> fields;
    QList<Item> items;
    int markedItemId = -1;
    bool markedItemState = false;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_btnFieldAdd_clicked();
    void on_btnFieldRemove_clicked();
    void on_btnEvalSel_clicked();
    void on_btnBackSel_clicked();
    void on_btnItemAdd_clicked();
    void on_btnItemRemove_clicked();
    void on_btnCorrectSel_clicked();
    void on_btnWrongSel_clicked();
    void on_lwFieldList_currentRowChanged(int row);
    void on_lwItemList_currentRowChanged(int row);
    void on_lwFieldList_clicked(const QModelIndex &index);
    void on_lwItemList_clicked(const QModelIndex &index);
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // The current row of the field list when it names a field; -1 otherwise.
    int currentField() const;
    // Goes to the item's page and marks it; a row gone from the title only
    // takes the old mark off.
    void highlight(int id);

    Ui::DragAndDropDialog *ui;
    HelpContext help;
};

} // namespace vq

#endif
