// The page-script calls of test pages: publishing the page as a test to a
// group of the teacher's students on the web service, and the student side,
// which this program leaves to the web pages of the service.
#include "script/ScriptFunc.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/AssignTest.h"
#include "util/LinkText.h"
#include "app/Prompts.h"

#include <memory>

namespace vq {

namespace {

const int pubTestNoRole = -1001;
const int pubTestNotTeacher = -1002;
const int pubTestNotOnService = -1003;
const int pubTestNoGroup = -1004;
const int pubTestCancelled = -1005;
const int pubTestGroupsFailed = -1000000;
const int pubTestPublishFailed = -2000000;

// base − code for a service code of 1 to 999999, else base.
int pubTestFailure(int base, qint64 code)
{
    return (code >= 1 && code <= 999999) ? base - int(code) : base;
}

// Adds the groups of a text "id:name#id:name..." to the dialog; the number
// of groups added.
int pubTestAddGroups(AssignTest &dialog, const QString &groups)
{
    int added = 0;
    for (const QString &piece : groups.split(QLatin1Char('#'))) {
        const int colon = piece.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        bool ok = false;
        const int id = piece.left(colon).toInt(&ok);
        if (!ok)
            continue;
        dialog.addGroup(id, piece.mid(colon + 1));
        ++added;
    }
    return added;
}

} // namespace

int ScriptFunc::pubTest(const QString &titleResource, int pageOrd, const QString &rightResults,
                        const QString &testName)
{
    if (!MainWindow::exists())
        return pubTestNoRole;
    MainWindow *window = MainWindow::instance();
    const QString role = getUserRole();
    if (role.isEmpty())
        return pubTestNoRole;
    if (role != QLatin1String("teacher"))
        return pubTestNotTeacher;
    const FileUser user = window->currentUser();
    if (!user.remote)
        return pubTestNotOnService;
    if (!window->wsClient)
        return pubTestGroupsFailed;

    QList<GenericResult> results;
    QString errorText;
    {
        // The credentials live only for the call.
        const UserCredentials service = vq::currentUser();
        const int status = ServiceWait::genericRequest(prompts::dialogParent(), window->wsClientHandle(),
                                                       &errorText, results, service.password, service.login,
                                                       QStringList{QStringLiteral("getUserGroups")});
        if (!MainWindow::exists())
            return pubTestGroupsFailed;
        if (status == 1) {
            bool ok = false;
            const qint64 code = errorText.trimmed().toLongLong(&ok);
            return pubTestFailure(pubTestGroupsFailed, ok ? code : 0);
        }
        if (status != 0)
            return pubTestGroupsFailed;
    }

    AssignTest dialog(prompts::dialogParent());
    if (pubTestAddGroups(dialog, results.value(0).str) == 0)
        return pubTestNoGroup;
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return pubTestCancelled;

    int pageId = 0;
    QByteArray syncId;
    if (openTitle) {
        const int found = openTitle->pageIdByOrd(pageOrd);
        if (const FilePage *page = found > 0 ? openTitle->cachedPage(found) : nullptr) {
            pageId = found;
            syncId = encodeLinkText(page->syncId);
        }
    }
    const QString login = user.login;
    const QString password = user.passwd;
    const int groupId = dialog.groupId();
    const QString validFrom = dialog.validFromText();
    const QString duration = dialog.durationText();
    int value = 0;
    // A script that was given up on gets the failure of the step.
    const int asked = ServiceWait::askCode(prompts::dialogParent(), window->wsClientHandle(), value,
                                           [=](WsClient &client, int &answer) {
                                               return client.pubTest(answer, password, login, groupId,
                                                                     titleResource, pageOrd, rightResults,
                                                                     testName, validFrom, duration, pageId, syncId);
                                           });
    if (asked == 1)
        return value;
    return pubTestFailure(pubTestPublishFailed, asked < 0 ? 0 : value);
}

int ScriptFunc::getTestId()
{
    return 0;
}

void ScriptFunc::resetTestId() {}

int ScriptFunc::getTestPageOrd()
{
    return 0;
}

void ScriptFunc::resetTestPageOrd() {}

// Results go to the service's own pages; a script learns that nothing was sent.
int ScriptFunc::sendRes(const QString &)
{
    return pubTestNoGroup;
}

} // namespace vq
