/*
 * Shows a game script's alert() through the program's own message box, with an empty title and the
 * message unchanged.
 */
#include "items/games/WebGamePage.h"

#include "app/Prompts.h"

namespace vq {

WebGamePage::WebGamePage(QObject *parent) : QWebPage(parent)
{
}

WebGamePage::~WebGamePage() = default;

void WebGamePage::javaScriptAlert(QWebFrame *, const QString &message)
{
    prompts::information(prompts::dialogParent(), QString(), message);
}

} // namespace vq

#include "moc_WebGamePage.cpp"
