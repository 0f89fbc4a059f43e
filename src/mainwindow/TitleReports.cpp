#include "mainwindow/TitleReports.h"

#include "mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

namespace vq {

namespace {

void installTitleReports()
{
    VarnelFile::setWatcher(&TitleReports::watch);
}

} // namespace

void TitleReports::watch(VarnelFile &title)
{
    QObject::connect(&title, &VarnelFile::noticeReady, &title, &TitleReports::show);
    // The flag the writers and the window read is the program's, not the
    // title's: a title opened without a window sets it all the same.
    QObject::connect(&title, &VarnelFile::writableChanged, &title, &MainWindow::setTitleWritable);
    // Asked at the moment of the change, whichever window then exists; the
    // window reads the state once the change is done.
    QObject::connect(&title, &VarnelFile::unsavedChangesChanged, &title, [] {
        if (!MainWindow::exists())
            return;
        MainWindow *window = MainWindow::instance();
        QMetaObject::invokeMethod(window, [window] { window->slot_unsavedChangeChanged(); }, Qt::QueuedConnection);
    });
    QObject::connect(&title, &VarnelFile::fileClosing, &title, [] {
        if (MainWindow::exists())
            MainWindow::instance()->clearItemTable();
    });
}

void TitleReports::show(VarnelFile::Notice notice, const QString &text)
{
    QWidget *parent = MainWindow::dialogParent();
    switch (notice) {
    case VarnelFile::Notice::OpenFailed:
        MainWindow::critical(parent, VarnelFile::tr("Database error"), text, QMessageBox::Ok);
        break;
    case VarnelFile::Notice::OpenedReadOnly:
        MainWindow::warning(parent, VarnelFile::tr("Titul jen pro čtení"), text, QMessageBox::Ok);
        break;
    case VarnelFile::Notice::ChangeRefused:
        MainWindow::warning(parent, VarnelFile::tr("Chyba"), text, QMessageBox::Ok);
        break;
    case VarnelFile::Notice::EditingStopped:
        MainWindow::critical(parent, VarnelFile::tr("Chyba"), text, QMessageBox::Ok);
        break;
    }
}

// Before any title is made, also where no main window ever is.
Q_COREAPP_STARTUP_FUNCTION(installTitleReports)

} // namespace vq
