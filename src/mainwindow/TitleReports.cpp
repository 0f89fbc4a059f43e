#include "mainwindow/TitleReports.h"

#include "app/PrefStore.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>

namespace vq {

namespace {

// The window reads the state when its turn comes, so the changes of one
// turn of its loop (a title's rollback at its close and the next title's
// open) are shown by one call.
QPointer<MainWindow> unsavedChangeQueuedFor;

void queueUnsavedChangeShown()
{
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    if (unsavedChangeQueuedFor == window)
        return;
    unsavedChangeQueuedFor = window;
    QMetaObject::invokeMethod(
        window,
        [window] {
            unsavedChangeQueuedFor.clear();
            window->slot_unsavedChangeChanged();
        },
        Qt::QueuedConnection);
}

void installTitleReports()
{
    VarnelFile::setWatcher(&TitleReports::watch);
    VarnelFile::setReporter(&TitleReports::show);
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
    QObject::connect(&title, &VarnelFile::unsavedChangesChanged, &title, &queueUnsavedChangeShown);
    QObject::connect(&title, &VarnelFile::fileClosing, &title, [] {
        if (MainWindow::exists())
            MainWindow::instance()->clearItemTable();
    });
    // What the window keeps for the items of unsaved changes goes with them.
    QObject::connect(&title, &VarnelFile::discarding, &title, [] {
        if (MainWindow::exists())
            MainWindow::instance()->clearItemTable();
    });
    QObject::connect(&title, &VarnelFile::changesDiscarded, &title, [](QSqlDatabase &db) {
        if (MainWindow::exists())
            MainWindow::instance()->dropUnsavedGamePixmaps(db);
    });
    QObject::connect(&title, &VarnelFile::itemFilesChanged, &title,
                     [](int itemId, bool home, const QString &src, const QString &highresImg) {
                         if (MainWindow::exists())
                             MainWindow::instance()->itemInfoChanged(itemId, home, src, highresImg);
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
    case VarnelFile::Notice::ChangesLost:
    case VarnelFile::Notice::SaveFailed:
    case VarnelFile::Notice::WriteKept:
        MainWindow::critical(parent, VarnelFile::tr("Chyba"), text, QMessageBox::Ok);
        break;
    case VarnelFile::Notice::TitleDamaged:
        MainWindow::critical(parent, VarnelFile::tr("Poškozený titul"), text, QMessageBox::Ok);
        break;
    case VarnelFile::Notice::OwnerRefused:
        MainWindow::information(parent, VarnelFile::tr("Chyba"), text, QMessageBox::Ok);
        break;
    case VarnelFile::Notice::OwnerNotice:
        showOwnerNotice(parent, text);
        break;
    case VarnelFile::Notice::UpgradeFailed:
        MainWindow::warning(parent, VarnelFile::tr("Chyba"), text);
        break;
    }
}

void TitleReports::showOwnerNotice(QWidget *parent, const QString &text)
{
    bool checked = false;
    MessageBoxWithCheckBox::warning(checked, VarnelFile::tr("Podobná hlášení nadále nezobrazovat."), parent,
                                    VarnelFile::tr("Chyba"), text, QMessageBox::Ok);
    if (checked)
        prefs.setFlag(PrefFlag::suppressAuthErrMsg, true);
}

// Before any title is made, also where no main window ever is.
Q_COREAPP_STARTUP_FUNCTION(installTitleReports)

} // namespace vq
