// The script API's messages, pause, on-screen keyboard, page reset and the
// questions about the user, the title and its active page.

#include "script/ScriptFunc.h"

#include "mainwindow/MainWindow.h"
#include "script/ScriptHost.h"
#include "titledb/VarnelFile.h"
#include "app/Prompts.h"

#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace vq {

namespace {

// Set while a reset that a script asked for runs, with the page events that
// it queues: an "onPageReload" script that resets the page would otherwise
// reset it again on every showing.
bool &resetFromScriptRunning()
{
    static bool running = false;
    return running;
}

} // namespace

void ScriptFunc::alert(const QString &message)
{
    prompts::information(prompts::dialogParent(), tr("Hlášení"), message, QMessageBox::Ok);
}

void ScriptFunc::sleep(int ms)
{
    // A negative pause would be a huge unsigned one: it returns at once.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

void ScriptFunc::vkeyb()
{
    if (MainWindow::exists())
        MainWindow::instance()->on_actionLaunchFloatKeyb_triggered();
}

void ScriptFunc::resetActPage(bool refreshPages)
{
    if (!MainWindow::exists() || resetFromScriptRunning())
        return;
    QPointer<MainWindow> window = MainWindow::instance();
    ScriptHost::afterEvaluations(window, [window, refreshPages]() {
        if (!window)
            return;
        resetFromScriptRunning() = true;
        window->slot_resetActPage(refreshPages);
        // Queued after the page events that the reset queued.
        QMetaObject::invokeMethod(window, []() { resetFromScriptRunning() = false; }, Qt::QueuedConnection);
    });
}

QString ScriptFunc::getUserRole()
{
    return MainWindow::exists() ? MainWindow::instance()->userRole() : QStringLiteral("n");
}

bool ScriptFunc::isLoggedIn()
{
    return MainWindow::exists() && MainWindow::instance()->isWebLoggedIn();
}

int ScriptFunc::getActPgOrd()
{
    return openTitle ? openTitle->activePageOrd() : -1;
}

QString ScriptFunc::getActPgName()
{
    // An empty text, never null: scripts compare it with strings.
    const QString name = openTitle ? openTitle->pageName(openTitle->activePageId()) : QString();
    return name.isNull() ? QString(QLatin1String("")) : name;
}

QString ScriptFunc::getTitleResource()
{
    const QString path = MainWindow::docRelativePath();
    return path.isNull() ? QString(QLatin1String("")) : path;
}

} // namespace vq
