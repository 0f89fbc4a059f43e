#ifndef VQ_IMPORTVQDIALOG_H
#define VQ_IMPORTVQDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class ImportVQDialog;
}

namespace vq {

// The first step of the page import from another title: the title file and
// where its pages go (1 over chosen pages, 2 at the end, 3 after the current
// page). The caller sets path before running it and reads it afterwards.
class ImportVQDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ImportVQDialog(int mode, QWidget *parent = nullptr);
    ~ImportVQDialog() override;

    int mode() const;
    // The file chooser of the import: the chosen path, empty when cancelled.
    static QString chooseFile(QWidget *parent);

    QString path;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_selectFileName_clicked();
    void on_clearFileName_clicked();

private:
    void showFileName();

    std::unique_ptr<Ui::ImportVQDialog> ui;
    HelpContext help;
};

} // namespace vq

#endif
