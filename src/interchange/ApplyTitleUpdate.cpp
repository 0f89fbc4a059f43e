#include "interchange/ApplyTitleUpdate.h"

#include "mainwindow/MainWindow.h"
#include "net/http/UniqueTempFile.h"

#include <QCoreApplication>
#include <QFile>

namespace vq {

bool applyTitleUpdate(QFile *file, const QString &titleCode, const TitleFileList &info)
{
    Q_UNUSED(titleCode)
    Q_UNUSED(info)
    dropTempFile(file, true);
    MainWindow::information(MainWindow::dialogParent(), QCoreApplication::translate("vq::applyTitleUpdate", "Aktualizace titulu"),
                            QCoreApplication::translate("vq::applyTitleUpdate",
                                                        "Aktualizaci titulu tato verze programu neumí použít.\n"
                                                        "Titul zůstal beze změny."));
    return false;
}

} // namespace vq
