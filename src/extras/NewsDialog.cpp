#include "extras/NewsDialog.h"

#include "mainwindow/MainWindow.h"

#include <QAtomicInt>

namespace vq {

namespace {

QAtomicInt &newsAutoShown()
{
    static QAtomicInt shown(0);
    return shown;
}

} // namespace

NewsDialog::NewsDialog(bool *hasNews, const QString &context, QWidget *parent)
    : QDialog(parent)
    , titleContext(context)
{
    setObjectName(QStringLiteral("NewsDialog"));
    setWindowTitle(tr("Důležité sdělení"));
    if (hasNews)
        *hasNews = false;
}

bool generalNewsOffered()
{
    return newsAutoShown().loadAcquire() != 0;
}

void showTitleNews(const QString &titleName)
{
    if (titleName.isEmpty() && !newsAutoShown().testAndSetOrdered(0, 1))
        return;
    bool hasNews = false;
    QWidget *parent = MainWindow::exists() ? MainWindow::dialogParent() : nullptr;
    auto *dialog = new NewsDialog(&hasNews, titleName, parent);
    if (hasNews)
        MainWindow::runDialog(dialog);
    delete dialog;
}

} // namespace vq

#include "moc_NewsDialog.cpp"
