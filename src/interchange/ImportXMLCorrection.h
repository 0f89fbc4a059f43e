#ifndef VQ_IMPORTXMLCORRECTION_H
#define VQ_IMPORTXMLCORRECTION_H

#include "interchange/ImportXMLCorrectionItem.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace vq {

class ImportXMLCorrectionModel;

// Shows the repairs found in an XML file before it is read and lets the
// user change the text read in place of each byte.
class ImportXMLCorrection : public QDialog
{
    Q_OBJECT
public:
    explicit ImportXMLCorrection(ImportXMLCorrectionList *items, QWidget *parent = nullptr);
    ~ImportXMLCorrection() override;

    void adjustColumns();
    QTableView *table() const { return tableView; }

public slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();
    void slot_vsbRangeChanged(int min, int max);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *label = nullptr;
    QTableView *tableView = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    ImportXMLCorrectionModel *model = nullptr;
    bool shown = false;
    int widths[3] = {-1, -1, -1};
    bool scrollBarActive = false;
};

} // namespace vq

#endif
