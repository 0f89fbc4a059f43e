#ifndef VQ_EXPORTVQ_H
#define VQ_EXPORTVQ_H

#include "interchange/ImportVQBalancedSortTreePage.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QSqlDatabase;

namespace Ui {
class ExportVQ;
}

namespace vq {

class MainWindow;
class MyListWidget;
class SourceTitle;
class VarnelFile;

// The synchronisation of a title with another copy of it, in one of two
// directions. Export: the chosen pages and item types of the open title,
// changed within a period, are written as a filtered copy (exportVq).
// Import: the items of the chosen pages of another copy (source) changed
// within the period are merged into the open title, optionally deleting
// what that copy no longer has; a failed merge leaves the title as saved
// before it.
class ExportVQ : public QDialog
{
    Q_OBJECT

public:
    // source: the copy being imported (not owned), null in export mode.
    ExportVQ(bool importMode, SourceTitle *source, QWidget *parent = nullptr);
    ~ExportVQ() override;

    // The export direction: the dialog over the open title, run modally.
    static void runExport();
    // The import direction: asks for the copy (offered: the documents folder
    // with the open title's file name when proposeFile), opens it and runs
    // the dialog over it.
    static void runImport(bool proposeFile = true);

    // The page list from the title of db (null: the open title): its regular
    // pages by ord, all selected.
    void fillPageList(QSqlDatabase *db);
    // The rows of the selected pages, in the order the list view reports.
    QList<int> selectedPageRows() const;

protected:
    bool event(QEvent *event) override;

private slots:
    void enabButOK();
    void on_butOK_clicked();

private:
    void runMerge(const QMap<QString, QString> &ownerMap);
    void runExportChoice(const QMap<QString, QString> &ownerMap);
    // The questions row, last of the type list.
    bool questionsSelected() const;

    Ui::ExportVQ *ui = nullptr;
    HelpContext help;
    bool importMode = false;
    SourceTitle *source = nullptr;
    MainWindow *mainWindow = nullptr;
    VarnelFile *title = nullptr;
    QList<ImportVQBalancedSortTreePage> pageNodes;
    BalancedSortTreePage **sortedPages = nullptr;
    int sortedPageCount = 0;
    MyListWidget *pageList = nullptr;
    MyListWidget *typeList = nullptr;
    QStringList typeKeys;
};

void exportSyncChanges();
// proposeFile: the documents folder with the open title's file name is
// offered as the input.
void importSyncChanges(bool proposeFile);

} // namespace vq

#endif
