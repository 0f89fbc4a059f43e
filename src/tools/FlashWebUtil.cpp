#include "tools/FlashWebUtil.h"

#include "util/PathConfinement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebView>

namespace vq {

FlashWebUtil::FlashWebUtil(const QString &page, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    web = new QWebView(this);
    layout->addWidget(web);
    path = resolveInside(QCoreApplication::applicationDirPath(), page);
    if (!path.isEmpty())
        web->load(QUrl::fromLocalFile(path));
    setWindowState(windowState() | Qt::WindowMaximized);
}

void FlashWebUtil::closeEvent(QCloseEvent *event)
{
    // Kept for the next showing.
    event->ignore();
    hide();
}

} // namespace vq

#include "moc_FlashWebUtil.cpp"
