#include "net/WsHelpers.h"

#include "mainwindow/MainWindow.h"

namespace vq {

QString clientVersionString()
{
    return QString::fromLatin1(MainWindow::buildText) + QStringLiteral("#linux");
}

} // namespace vq
