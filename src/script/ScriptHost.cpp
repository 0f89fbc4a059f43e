#include "script/ScriptHost.h"

#include "net/IsolatedWebPage.h"
#include "script/ScriptFunc.h"
#include "titledb/VarnelFile.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPair>
#include <QMetaObject>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

namespace {

int &runningEvaluations()
{
    static int count = 0;
    return count;
}

QList<QPair<QPointer<QObject>, std::function<void()>>> &waitingWork()
{
    static QList<QPair<QPointer<QObject>, std::function<void()>>> work;
    return work;
}

void postWaitingWork()
{
    const auto batch = waitingWork();
    waitingWork().clear();
    for (const auto &entry : batch) {
        if (!entry.first)
            continue;
        QMetaObject::invokeMethod(entry.first.data(), entry.second, Qt::QueuedConnection);
    }
}

} // namespace

ScriptHost::ScriptHost(int id)
    : webPage(new QWebPage), func(new ScriptFunc(id))
{
    // Scripts come with titles: they reach the program through "q" only,
    // never the network, plugins, storage or local files.
    isolateWebPage(webPage);
    exposeApi();
    // A page reloaded by its own script gets the object again.
    QObject::connect(webPage->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, func,
                     [this]() { exposeApi(); });
}

ScriptHost::~ScriptHost()
{
    // The API object goes first, so that nothing the page does while it is
    // torn down reaches the program; the guard leaves alone an object that
    // is already gone.
    delete func.data();
    delete webPage;
}

ScriptFunc *ScriptHost::api() const
{
    return func.data();
}

void ScriptHost::exposeApi()
{
    if (func)
        webPage->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("q"), func.data());
}

void ScriptHost::run(const QString &script)
{
    ++evaluations;
    ++runningEvaluations();
    webPage->mainFrame()->evaluateJavaScript(script);
    --runningEvaluations();
    const bool last = --evaluations == 0 && released;
    if (runningEvaluations() == 0)
        postWaitingWork();
    // Given up by its owner while it ran: nothing refers to it any more.
    if (last)
        delete this;
}

void ScriptHost::runFor(ScriptHost *&slot, int id, const QString &script)
{
    release(slot);
    slot = nullptr;
    auto *host = new ScriptHost(id);
    slot = host;
    // The include text is read anew for every run; the line feed comes also
    // after an empty one.
    host->run(VarnelFile::includeScript() + QLatin1Char('\n') + script);
}

void ScriptHost::release(ScriptHost *host)
{
    if (!host)
        return;
    if (host->evaluations > 0)
        host->released = true;
    else
        delete host;
}

bool ScriptHost::isEvaluating()
{
    return runningEvaluations() > 0;
}

void ScriptHost::afterEvaluations(QObject *context, const std::function<void()> &work)
{
    if (!context)
        return;
    waitingWork().append(qMakePair(QPointer<QObject>(context), work));
    if (runningEvaluations() == 0)
        postWaitingWork();
}

} // namespace vq
