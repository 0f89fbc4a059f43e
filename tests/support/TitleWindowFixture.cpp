#include "TitleWindowFixture.h"

#include "NewTitle.h"
#include "../titledb/SqliteCli.h"

#include "app/WebCredentials.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QtTest>

namespace vqtest {

bool TitleWindowFixture::openTitleWindow(const QString &folder, const QString &name, const QString &author,
                                         const QString &login)
{
    titleFolder = sandbox.filePath(folder);
    titlePath = titleFolder + QLatin1Char('/') + folder + QStringLiteral(".vq");
    if (!sandbox.isValid() || !QDir().mkpath(titleFolder) || !makeTitleFile(titlePath, name, 800, 600, author)) {
        qWarning("no title at %s", qPrintable(titlePath));
        return false;
    }
    vq::setCurrentUser(vq::WebCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(login);
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        qWarning("the main window was not shown");
        return false;
    }
    QString path = titlePath;
    if (!window->openTitleFile(path, nullptr, 0, 0, true) || !vq::openTitle) {
        qWarning("the title %s did not open", qPrintable(titlePath));
        return false;
    }
    QTest::qWait(200);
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
