#include "player/PreviewDock.h"

#include "mainwindow/MainWindow.h"

#include <QTabWidget>

namespace vq {

PreviewDock::PreviewDock(MainWindow *window)
    : QDockWidget(tr("Náhled"), window)
{
    setObjectName(QStringLiteral("PreviewDock"));
    tabs = new QTabWidget(this);
    pagePreviewWidget = new QWidget(tabs);
    pagePreviewWidget->setObjectName(QStringLiteral("pagePreview"));
    tabs->addTab(pagePreviewWidget, tr("Náhled stránky"));
    setWidget(tabs);
    // A page tab that fell behind while another tab was current catches up
    // when it is shown.
    connect(tabs, &QTabWidget::currentChanged, this, [this]() {
        if (pagePreviewOutdated && tabs->currentWidget() == pagePreviewWidget)
            refreshPagePreview();
    });
}

PreviewDock *PreviewDock::showPagePreview(MainWindow *window)
{
    if (!window)
        return nullptr;
    PreviewDock *dock = window->findChild<PreviewDock *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dock) {
        dock = new PreviewDock(window);
        window->addDockWidget(Qt::RightDockWidgetArea, dock);
    } else {
        dock->refreshPagePreview();
    }
    dock->tabs->setCurrentWidget(dock->pagePreviewWidget);
    dock->show();
    return dock;
}

void PreviewDock::followPageChange()
{
    if (!MainWindow::exists())
        return;
    PreviewDock *dock = MainWindow::instance()->findChild<PreviewDock *>(QString(), Qt::FindDirectChildrenOnly);
    if (dock && dock->tabs->currentWidget() == dock->pagePreviewWidget)
        dock->refreshPagePreview();
}

void PreviewDock::refreshPagePreview()
{
    ++pagePreviewReloads;
    pagePreviewOutdated = false;
    pagePreviewWidget->update();
}

} // namespace vq

#include "moc_PreviewDock.cpp"
