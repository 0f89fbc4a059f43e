#include "net/IsolatedWebPage.h"

#include "net/ConfinedNetworkAccessManager.h"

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

void watchFrame(QWebFrame *frame)
{
    QObject::connect(frame, &QWebFrame::javaScriptWindowObjectCleared, frame,
                     [frame]() { isolateFrameWindow(frame); });
    isolateFrameWindow(frame);
}

} // namespace

void isolateWebPage(QWebPage *page)
{
    isolateWebPage(page, QStringList());
}

void isolateWebPage(QWebPage *page, const QStringList &allowedFolders, const QStringList &allowedSchemes)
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
    watchFrame(page->mainFrame());
    QObject::connect(page, &QWebPage::frameCreated, page, &watchFrame);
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
