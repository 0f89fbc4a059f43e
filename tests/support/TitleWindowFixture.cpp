/*
 * Opens a title in the program's main window and drives it through its own actions. Opening
 * returns only when the page stands on the scene and the work put off until after the first paint
 * is done, so tests start from a settled state. The other methods use the window and title path
 * set there, so an open must have succeeded before them. Results are read from the database, from
 * the saved file or from the items on the scene.
 */
#include "TitleWindowFixture.h"

#include "NewTitle.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

namespace vqtest {

bool TitleWindowFixture::openTitleWindow(const QString &folder, const QString &name, const QString &author,
                                         const QString &login, const QSize &pageSize)
{
    // The folder's name serves as the file's name too: "quiz" gives quiz/quiz.vq in the sandbox.
    titleFolder = sandbox.filePath(folder);
    titlePath = titleFolder + QLatin1Char('/') + folder + QStringLiteral(".vq");
    // The order matters: the folder has to exist before the title file can be made in it.
    if (!sandbox.isValid() || !QDir().mkpath(titleFolder) || !makeTitleFile(titlePath, name, pageSize.width(), pageSize.height(), author)) {
        qWarning("no title at %s", qPrintable(titlePath));
        return false;
    }
    return openTitleWindowOn(titlePath, login);
}

bool TitleWindowFixture::openTitleWindowOn(const QString &path, const QString &login)
{
    titlePath = path;
    titleFolder = QFileInfo(path).absolutePath();
    vq::setCurrentUser(vq::UserCredentials());
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(login);
    window->show();
    if (!QTest::qWaitForWindowExposed(window, waitMs)) {
        qWarning("the main window was not shown");
        return false;
    }
    QString opened = titlePath;
    // The global title is checked as well, because the waiting below reads its active page.
    if (!window->openTitleFile(opened, nullptr, 0, 0, true) || !vq::openTitle) {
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
    // What the open leaves until its page is shown (the pages' other rows,
    // the page strip, the quick panel, the leftover look) is done before a
    // test goes on to count or change what it makes.
    if (!waitUntil([] { return vq::AfterFirstPaint::waiting() == 0; })) {
        qWarning("%s", qPrintable(waitFailure("the open's work after its first paint",
                                              QStringLiteral("%1 call(s) still waiting")
                                                  .arg(vq::AfterFirstPaint::waiting()))));
        return false;
    }
    return true;
}

void TitleWindowFixture::trigger(const char *name)
{
    // QVERIFY2 leaves just this function when the action is missing, so the caller runs on with
    // the test marked as failed.
    QAction *action = window->formAction(name);
    QVERIFY2(action, name);
    action->setEnabled(true);
    action->trigger();
}

QString TitleWindowFixture::readBack(const QString &sql)
{
    // The tool reads the file on its own, so changes must be saved before it looks.
    trigger("actionSave");
    const CliResult result = sqliteCli(titlePath, sql);
    if (!result.ok)
        qWarning("sqlite3: %s", qPrintable(result.err));
    return result.out;
}

QString TitleWindowFixture::insertGame(int number, const ModalAnswerer::DialogFiller &filler, QString *title)
{
    // The highest id before the insert tells the new row from older ones: if it was 7, only a row
    // from 8 up counts. An empty table gives 0.
    QSqlQuery before(QSqlDatabase::database());
    before.exec(QStringLiteral("select coalesce(max(id), 0) from items"));
    const int last = before.next() ? before.value(0).toInt() : 0;
    ModalAnswerer answers;
    // The answer is queued before the trigger, so it is ready when the configurator opens.
    answers.pushDialog(filler);
    trigger(QStringLiteral("actionInsGame%1Cfg").arg(number).toLatin1().constData());
    if (title)
        *title = answers.shown().isEmpty() ? QString() : answers.shown().first().title;
    QSqlQuery after(QSqlDatabase::database());
    after.prepare(QStringLiteral("select src from items where id > ? and type = 'game' order by id desc limit 1"));
    after.addBindValue(last);
    return after.exec() && after.next() ? after.value(0).toString() : QString();
}

void TitleWindowFixture::waitForPageItem(const QString &source, const std::function<bool(QGraphicsItem *)> &matches)
{
    const auto look = [&]() {
        // A scene that is not there yet means waiting on, not failing.
        if (!window->varnelScene())
            return false;
        bool seen = false;
        for (QGraphicsItem *item : window->varnelScene()->items())
            seen = matches(item) || seen;
        return seen;
    };
    if (!waitUntil(look))
        qWarning("no game of %s on the page", qPrintable(source));
}

} // namespace vqtest
