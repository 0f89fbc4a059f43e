#include "TitleWindowFixture.h"

#include "NewTitle.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QtTest>

namespace vqtest {

bool TitleWindowFixture::openTitleWindow(const QString &folder, const QString &name, const QString &author,
                                         const QString &login, const QSize &pageSize)
{
    titleFolder = sandbox.filePath(folder);
    titlePath = titleFolder + QLatin1Char('/') + folder + QStringLiteral(".vq");
    if (!sandbox.isValid() || !QDir().mkpath(titleFolder) || !makeTitleFile(titlePath, name, pageSize.width(), pageSize.height(), author)) {
        qWarning("no title at %s", qPrintable(titlePath));
        return false;
    }
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(login);
    window->show();
    if (!QTest::qWaitForWindowExposed(window, waitMs)) {
        qWarning("the main window was not shown");
        return false;
    }
    QString path = titlePath;
    if (!window->openTitleFile(path, nullptr, 0, 0, true) || !vq::openTitle) {
        qWarning("the title %s did not open", qPrintable(titlePath));
        return false;
    }
    // Its page on the window's scene.
    const auto shown = [this]() {
        return window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId();
    };
    if (!waitUntil(shown)) {
        qWarning("%s", qPrintable(waitFailure("the title's page on the scene",
                                              QStringLiteral("page %1 shown, the title's is %2")
                                                  .arg(window->varnelScene() ? window->varnelScene()->pageId() : -1)
                                                  .arg(vq::openTitle->activePageId()))));
        return false;
    }
    return true;
}

void TitleWindowFixture::trigger(const char *name)
{
    QAction *action = window->formAction(name);
    QVERIFY2(action, name);
    action->setEnabled(true);
    action->trigger();
}

QString TitleWindowFixture::readBack(const QString &sql)
{
    trigger("actionSave");
    const CliResult result = sqliteCli(titlePath, sql);
    if (!result.ok)
        qWarning("sqlite3: %s", qPrintable(result.err));
    return result.out;
}

} // namespace vqtest
