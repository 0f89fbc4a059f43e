#include "games/common/GameConfigFile.h"

#include "mainwindow/MainWindow.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

namespace vq {

bool openGameConfig(QFile &file, bool usable)
{
    if (usable && file.open(QIODevice::ReadOnly | QIODevice::Text) && xmlNestingWithinLimit(file))
        return true;
    MainWindow::information(nullptr, QCoreApplication::translate("GameConfigFile", "Chyba"),
                            QCoreApplication::translate("GameConfigFile", "Konfiguraci se nepodařilo načí\u00adst."),
                            QMessageBox::Ok);
    return false;
}

} // namespace vq
