// The dialog that hosts the student library.
#include "titles/StudentTabIndex.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "player/previews/PreviewDockContainer.h"
#include "titles/StudentDocIndex.h"
#include "titles/TitleCatalog.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace vq {

StudentTabIndex::StudentTabIndex(int startFlag_, const QString &titleListText)
    : LibraryHostDialog(prompts::dialogParent()), startFlag(startFlag_), help(QStringLiteral("pages/filemenu.html#docindex"))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("StudentTabIndex"));
    resize(1000, 500);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    setWindowTitle(QCoreApplication::translate("StudentTabIndex", "Moje tituly a úkoly"));
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    verticalLayout->addWidget(tabWidget);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *page = new PreviewDockContainer;
    libraryLayout = new QVBoxLayout(page);
    libraryLayout->setContentsMargins(0, 0, 0, 0);
    libraryLayout->setSpacing(0);
    tabWidget->addTab(page, QCoreApplication::translate("StudentTabIndex", "Moje tituly"));
    library = new StudentDocIndex(startFlag, this, titleListText, QString(), false, -1);
    libraryLayout->addWidget(library);
    tabWidget->addTab(new PreviewDockContainer, QCoreApplication::translate("StudentTabIndex", "Moje úkoly"));
    connect(tabWidget, &QTabWidget::currentChanged, this, &StudentTabIndex::slot_tabWidget_currentChanged);
    QMetaObject::connectSlotsByName(this);
}

StudentTabIndex::~StudentTabIndex()
{
    // The library goes before the rest of the dialog.
    delete tabWidget;
}

bool StudentTabIndex::event(QEvent *e)
{
    help.helpEvent(e);
    return QDialog::event(e);
}

bool StudentTabIndex::mayClose()
{
    if (!library)
        return true;
    return library->isClosing() || library->closeGuard(this);
}

void StudentTabIndex::slot_recreateSDI()
{
    if (!library)
        return;
    StudentDocIndex *old = library;
    const QString text = old->titleListText;
    const QString key = old->pendingTitleKey;
    const bool openAfter = old->pendingOpen;
    const int page = old->pendingPage;
    libraryLayout->removeWidget(old);
    delete old;
    library = new StudentDocIndex(startFlag, this, text, key, openAfter, page);
    libraryLayout->addWidget(library);
}

void StudentTabIndex::slot_execTitleCatalog()
{
    if (!library || library->isClosing())
        return;
    TitleCatalog::execCatalog(this, [this]() -> CommonDocIndex * { return library.data(); });
}

void StudentTabIndex::slot_tabWidget_currentChanged(int index)
{
    if (index != 1)
        return;
    tabWidget->setCurrentIndex(0);
    QMetaObject::invokeMethod(MainWindow::instance(), "on_actionGroupVQWV_triggered", Qt::QueuedConnection);
}

} // namespace vq

#include "moc_StudentTabIndex.cpp"
