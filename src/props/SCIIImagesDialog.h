#ifndef VQ_SCIIIMAGESDIALOG_H
#define VQ_SCIIIMAGESDIALOG_H

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QTableView;

namespace Ui {
class SCIIImagesDialog;
}

namespace vq {

class SCIIImagesDialogImagesModel;

// "Editor obrázkových voleb": the pictures of a single-choice picture item
// and which of them is right. Pictures are chosen among the image items of
// the page being edited, never from disk. The right answer is a row
// position: moving or deleting rows leaves it where it is.
class SCIIImagesDialog : public QDialog
{
    Q_OBJECT

public:
    SCIIImagesDialog(const QStringList &images, int correctIndex, QWidget *parent);
    ~SCIIImagesDialog() override;

    QStringList images() const { return imageList; }
    int correctIndex() const { return correct; }
    // Builds the seven widgets of one row afresh.
    void setupRow(int row);

public slots:
    void on_pushButtonNew_clicked();
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void rowButUp();
    void rowButDown();
    void rowButDel();
    void rowButEdit();
    void rowCbClicked(bool checked);

private:
    // The row of the widget that sent the signal.
    int senderRow() const;
    // Runs the item picker over the page's image items: the chosen source,
    // or a null text when nothing usable was chosen.
    QString pickImageSource();

    SCIIImagesDialogImagesModel *model = nullptr;
    QTableView *tableView = nullptr;
    Ui::SCIIImagesDialog *ui = nullptr;
    QPixmap upArrow;
    QPixmap downArrow;
    QString baseFolder;
    int correct = 0;
    QStringList imageList;
};

} // namespace vq

#endif
