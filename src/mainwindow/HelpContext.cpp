#include "mainwindow/HelpContext.h"

#include "mainwindow/MainWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWhatsThis>

namespace vq {

bool HelpContext::helpEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::EnterWhatsThisMode:
        QWhatsThis::leaveWhatsThisMode();
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_F1)
            return false;
        break;
    case QEvent::QueryWhatsThis:
        break;
    default:
        return false;
    }
    if (page.isEmpty())
        return true;
    MainWindow::instance()->showHelpPage(page);
    return false;
}

} // namespace vq
