#include "script/ScriptHost.h"

#include "net/IsolatedWebPage.h"
#include "script/ScriptFunc.h"

#include <QObject>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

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
    webPage->mainFrame()->evaluateJavaScript(script);
}

} // namespace vq
