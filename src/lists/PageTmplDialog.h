#ifndef VQ_PAGETMPLDIALOG_H
#define VQ_PAGETMPLDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

namespace vq {

// Chooses one of the template pages by name; names need not be unique, the
// choice goes by position.
class PageTmplDialog : public QDialog
{
    Q_OBJECT

public:
    PageTmplDialog(const QStringList &names, QWidget *parent = nullptr);

    int selectedIndex() const;

    QLabel *label = nullptr;
    QComboBox *comboBox = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butCancel_clicked();
    void on_butOK_clicked();

private:
    HelpContext help;
};

} // namespace vq

#endif
