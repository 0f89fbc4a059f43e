#ifndef VQ_SYMBOLSELECTDIALOG_H
#define VQ_SYMBOLSELECTDIALOG_H

#include "games/symbolselect/SymbolSelectField.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QModelIndex;
class QPushButton;

namespace vq {

// "Konfigurátor přepínání znaků": turns items already on the page into a
// symbol-switching exercise. Fields, symbol items, the evaluation and back
// items and the two indicators are taken from the page's selection; OK
// copies, places, locks and scripts them. Modeless: the author goes on
// selecting items while it is open; it deletes itself when closed.
class SymbolSelectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SymbolSelectDialog(QWidget *parent = nullptr);
    ~SymbolSelectDialog() override;

    // Writes the exercise into the open title and the page shown. False at
    // once when the title refused a copy (a full disk; copyRefusal says why,
    // the caller takes back what was written).
    bool generate();
    QString copyRefusal;

    const QList<SymbolSelectField> &fieldList() const { return fields; }
    int markedId() const { return markedItemId; }

    QGroupBox *grFields = nullptr;
    QListWidget *lwFieldList = nullptr;
    QPushButton *btnFieldAdd = nullptr;
    QPushButton *btnFieldRemove = nullptr;
    QGroupBox *grItems = nullptr;
    QListWidget *lwItemList = nullptr;
    QPushButton *btnItemAdd = nullptr;
    QPushButton *btnItemRemove = nullptr;
    QGroupBox *grEval = nullptr;
    QLineEdit *evalId = nullptr;
    QPushButton *btnEvalSel = nullptr;
    QLineEdit *backId = nullptr;
    QPushButton *btnBackSel = nullptr;
    QLineEdit *correct = nullptr;
    QPushButton *btnCorrectSel = nullptr;
    QLineEdit *wrong = nullptr;
    QPushButton *btnWrongSel = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnOk = nullptr;

public slots:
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

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    int currentFieldRow() const;
    void markItem(int itemId);

    HelpContext help;
    int markedItemId = -1;
    bool markedItemFlag = false;
    QList<SymbolSelectField> fields;
};

} // namespace vq

#endif
