#include "items/games/WebGamePage.h"

#include "mainwindow/MainWindow.h"

namespace vq {

WebGamePage::WebGamePage(QObject *parent) : QWebPage(parent)
{
}

WebGamePage::~WebGamePage() = default;

void WebGamePage::javaScriptAlert(QWebFrame *, const QString &message)
{
    MainWindow::information(MainWindow::dialogParent(), QString(), message);
}

} // namespace vq

#include "moc_WebGamePage.cpp"
