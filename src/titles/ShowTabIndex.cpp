// The dialog that hosts the teacher library.
#include "titles/ShowTabIndex.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "player/previews/PreviewDockContainer.h"
#include "titles/TitleCatalog.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace vq {

ShowTabIndex::ShowTabIndex(int startFlag_, const QString &titleListText)
    : LibraryHostDialog(prompts::dialogParent()), startFlag(startFlag_), help(QStringLiteral("pages/filemenu.html#docindex"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ShowTabIndex"));
    resize(1000, 450);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(QCoreApplication::translate("ShowTabIndex", "Folvex - Dokumenty"));
    QMetaObject::connectSlotsByName(this);
    auto *page = new PreviewDockContainer;
    libraryLayout = new QVBoxLayout(page);
    libraryLayout->setContentsMargins(0, 0, 0, 0);
    libraryLayout->setSpacing(0);
    verticalLayout->addWidget(page);
    library = new ShowDocIndex(startFlag, this, titleListText, QString());
    libraryLayout->addWidget(library);
}

bool ShowTabIndex::event(QEvent *e)
{
    help.helpEvent(e);
    if (e->type() == QEvent::WindowStateChange && MainWindow::exists())
        MainWindow::instance()->minimizeOrRestore(!isMinimized());
    return QDialog::event(e);
}

bool ShowTabIndex::mayClose()
{
    if (!library)
        return true;
    // A closing library lets the dialog go, unless it quits the program
    // once its running upgrade is done.
    return library->closeGuardWithUpdates(this);
}

void ShowTabIndex::slot_recreateSDI()
{
    if (!library)
        return;
    ShowDocIndex *old = library;
    const QString text = old->listText;
    const QString pending = old->pendingDownloadCode;
    libraryLayout->removeWidget(old);
    delete old;
    library = new ShowDocIndex(startFlag, this, text, pending);
    libraryLayout->addWidget(library);
}

void ShowTabIndex::slot_execTitleCatalog()
{
    if (!library || library->isClosing())
        return;
    if (TitleCatalog::execCatalog(this, [this]() -> CommonDocIndex * { return library.data(); }) && library)
        library->getTitleListAgain(false);
}

} // namespace vq

#include "moc_ShowTabIndex.cpp"
