#ifndef VQ_BATCHPAGEEDIT_H
#define VQ_BATCHPAGEEDIT_H

#include <QDialog>

class QComboBox;
class QListWidget;

namespace vq {

// "Hromadné operace": the pages of the open title in page order; OK gives
// every selected page the chosen grid or background.
class BatchPageEdit : public QDialog
{
    Q_OBJECT

public:
    explicit BatchPageEdit(QWidget *parent = nullptr);

    // Row i holds the page id in Qt::UserRole.
    QListWidget *pages = nullptr;
    // Index 0 "Beze změny", otherwise the grid type plus 1.
    QComboBox *grid = nullptr;

public slots:
    void on_butOK_clicked();
};

} // namespace vq

#endif
