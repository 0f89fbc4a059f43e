#ifndef VQ_AUTOBACKUP_H
#define VQ_AUTOBACKUP_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace vq {

// The automatic backups of the open title ("bak/yyyyMMdd/name.vq" in its
// folder), newest day first; a double click puts one in place of the
// title's file and loads the title again.
class AutoBackup : public QDialog
{
    Q_OBJECT

public:
    explicit AutoBackup(QWidget *parent = nullptr);
    ~AutoBackup() override;

    QTableWidget *table() const { return tableWidget; }

public slots:
    void on_tableWidget_cellDoubleClicked(int row, int column);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillTable();

    HelpContext help{QStringLiteral("pages/filemenu.html#bak")};
    QLabel *label = nullptr;
    QTableWidget *tableWidget = nullptr;
    QString backupFolder;
};

} // namespace vq

#endif
