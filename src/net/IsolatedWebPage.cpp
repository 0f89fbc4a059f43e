#include "net/IsolatedWebPage.h"

#include "net/ConfinedNetworkAccessManager.h"
#include "net/WatchingNetworkAccessManager.h"

#include <QObject>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

namespace {

// WebSockets and workers do not go through the page's network manager, so
// their constructors are taken out of every window before its scripts run.
void isolateFrameWindow(QWebFrame *frame)
{
    frame->evaluateJavaScript(QStringLiteral(
        "(function (w) {"
        " ['WebSocket', 'Worker', 'SharedWorker'].forEach(function (name) {"
        "  try { delete w[name]; } catch (e) {}"
        "  try { Object.defineProperty(w, name, { value: undefined, writable: false,"
        "                                         configurable: false }); } catch (e) {}"
        " });"
        "})(window);"));
}

// The engine announces a window before the first script that reaches it
// and again for every new document of the frame.
void watchFrameWindows(QWebFrame *frame)
{
    QObject::connect(frame, &QWebFrame::javaScriptWindowObjectCleared, frame,
                     [frame]() { isolateFrameWindow(frame); });
}

// A window that scripts may already have reached is isolated at once too.
void watchFrame(QWebFrame *frame)
{
    watchFrameWindows(frame);
    isolateFrameWindow(frame);
}

void shutOffPage(QWebPage *page, const QStringList &allowedFolders, const QStringList &allowedSchemes)
{
    page->setNetworkAccessManager(new ConfinedNetworkAccessManager(allowedFolders, allowedSchemes, page));
    QWebSettings *settings = page->settings();
    for (QWebSettings::WebAttribute off :
         {QWebSettings::PluginsEnabled, QWebSettings::JavaEnabled, QWebSettings::LocalStorageEnabled,
          QWebSettings::OfflineStorageDatabaseEnabled, QWebSettings::OfflineWebApplicationCacheEnabled,
          QWebSettings::LocalContentCanAccessRemoteUrls, QWebSettings::LocalContentCanAccessFileUrls,
          QWebSettings::JavascriptCanOpenWindows, QWebSettings::JavascriptCanAccessClipboard,
          QWebSettings::DnsPrefetchEnabled, QWebSettings::HyperlinkAuditingEnabled,
          QWebSettings::NotificationsEnabled, QWebSettings::WebGLEnabled, QWebSettings::WebAudioEnabled,
          QWebSettings::MediaEnabled, QWebSettings::MediaSourceEnabled,
          QWebSettings::DeveloperExtrasEnabled, QWebSettings::AllowRunningInsecureContent})
        settings->setAttribute(off, false);
    settings->setAttribute(QWebSettings::WebSecurityEnabled, true);
    settings->setAttribute(QWebSettings::PrivateBrowsingEnabled, true);
}

} // namespace

void isolateWebPage(QWebPage *page)
{
    isolateWebPage(page, QStringList());
}

void isolateWebPage(QWebPage *page, const QStringList &allowedFolders, const QStringList &allowedSchemes)
{
    shutOffPage(page, allowedFolders, allowedSchemes);
    watchFrame(page->mainFrame());
    QObject::connect(page, &QWebPage::frameCreated, page, &watchFrame);
}

void isolateNewWebPage(QWebPage *page, const QStringList &allowedFolders, const QStringList &allowedSchemes)
{
    shutOffPage(page, allowedFolders, allowedSchemes);
    // No script has reached a window of the page yet, so none of them needs
    // the isolation before the engine announces it: a page whose text runs
    // no script never starts the script engine for it.
    watchFrameWindows(page->mainFrame());
    QObject::connect(page, &QWebPage::frameCreated, page, &watchFrameWindows);
}

WatchingNetworkAccessManager *isolateNewWatchedWebPage(QWebPage *page)
{
    isolateNewWebPage(page, QStringList());
    // In place of the manager just given, which has answered nothing yet.
    auto *watching = new WatchingNetworkAccessManager(page);
    page->setNetworkAccessManager(watching);
    return watching;
}

void switchOffPageScripts(QWebPage *page)
{
    page->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
}

QVariant runOwnScript(QWebPage *page, const QString &code)
{
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    const QVariant result = page->mainFrame()->evaluateJavaScript(code);
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    return result;
}

} // namespace vq
