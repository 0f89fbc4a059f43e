#include "interchange/ExportVQ.h"

#include "mainwindow/MainWindow.h"

#include <QCoreApplication>

namespace vq {

namespace {

void syncNotAvailable(const char *text)
{
    MainWindow::information(MainWindow::dialogParent(), QCoreApplication::translate("ExportVQ", "Synchronizace"),
                            QCoreApplication::translate("ExportVQ", text));
}

} // namespace

void ExportVQ::runExport()
{
    syncNotAvailable("Export změn titulu není v této verzi programu k dispozici.");
}

void ExportVQ::runImport()
{
    syncNotAvailable("Import změn titulu není v této verzi programu k dispozici.");
}

void exportSyncChanges()
{
    ExportVQ::runExport();
}

void importSyncChanges(bool proposeFile)
{
    Q_UNUSED(proposeFile)
    ExportVQ::runImport();
}

} // namespace vq
