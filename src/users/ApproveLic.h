#ifndef VQ_APPROVELIC_H
#define VQ_APPROVELIC_H

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vq {

// The confirmation of an information text; mode 1 is the information on the
// processing of personal data, whose confirmation is stored at the web
// service as the user preference "gdpr_lic".
class ApproveLic : public QDialog
{
    Q_OBJECT

public:
    ApproveLic(int mode, QWidget *parent = nullptr);

    int mode = 1;
    QLabel *text = nullptr;
    QCheckBox *confirm = nullptr;
    QPushButton *butConfirm = nullptr;

public slots:
    void on_butConfirm_clicked();
};

} // namespace vq

#endif
