#include "interchange/TitleUpgrade.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

namespace vq {

namespace {

QString titleUpgradeText(const char *text)
{
    return QCoreApplication::translate("vq::TitleUpgrade", text);
}

} // namespace

TitleUpgrade::TitleUpgrade(int *steps, QFile *updateFile, const QString &dateText,
                           const TitleFileList *fileList)
    : updateFile(updateFile), dateText(dateText)
{
    Q_UNUSED(fileList);
    *steps = -1;
    QString error;
    if (!openTitle || !openTitle->hasConnection())
        error = titleUpgradeText("Není otevřen žádný titul.");
    else if (!updateFile || !updateFile->exists())
        error = titleUpgradeText("Nepodařilo se otevřít databázi s aktualizací titulu.");
    if (!error.isEmpty()) {
        MainWindow::critical(MainWindow::dialogParent(), titleUpgradeText("Chyba"), error,
                             QMessageBox::Ok);
        return;
    }
    // Nothing to carry over is planned yet: the upgrade is complete at once.
    stepsLeft = 0;
    *steps = stepsLeft;
}

TitleUpgrade::~TitleUpgrade()
{
    delete updateFile;
}

int TitleUpgrade::step()
{
    if (stepsLeft > 0)
        --stepsLeft;
    return stepsLeft;
}

} // namespace vq
