#ifndef VQ_TITLETESTDETAIL_H
#define VQ_TITLETESTDETAIL_H

#include "users/table/TableDetailDialog.h"

#include <memory>

namespace Ui {
class TitleTestDetail;
}

namespace vq {

class TitleTestMan;

// The detail of one listed test page: its preview, or the page opened in
// the main window (the test manager then closes).
class TitleTestDetail : public TableDetailDialog
{
    Q_OBJECT

public:
    explicit TitleTestDetail(TitleTestMan *owner, QWidget *parent = nullptr);
    ~TitleTestDetail() override;

public slots:
    void detailExec();
    void on_butShow_clicked();
    void on_butEdit_clicked();

private:
    std::unique_ptr<Ui::TitleTestDetail> ui;
    TitleTestMan *owner = nullptr;
};

} // namespace vq

#endif
