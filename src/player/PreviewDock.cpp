/*
 * Manages a single dock with tabs for pages, media and albums, reached mostly through static
 * methods that work on dockInstance. The tabs start as empty layouts and get their contents when
 * first needed, either from a show method or from the slot for tab changes. The albums layout
 * holds the list or one album at a time: albumState is 0 for the list, 1 for an album and 2 for an
 * album opened from another tab. tabHistory packs the visited tabs four bits each, the latest
 * lowest, so that leaving such an album can return to the earlier tab.
 */
#include "player/PreviewDock.h"

#include "app/Prompts.h"
#include "player/NavigPanel.h"
#include "player/previews/AlbumList.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/PagePreview.h"
#include "player/previews/PreviewDockContainer.h"
#include "player/previews/SlideShowInstance.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

PreviewDock *dockInstance = nullptr;


QVBoxLayout *addPreviewTab(QTabWidget *tabs, const QString &title)
{
    auto *page = new PreviewDockContainer;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs->addTab(page, title);
    return layout;
}

} // namespace

PreviewDock::PreviewDock(QMainWindow *mainWindow)
    : QDockWidget(tr("Náhled"), mainWindow)
{
    setObjectName(QStringLiteral("PreviewDock"));
    tabs = new QTabWidget(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The old dock goes first, because its destructor clears dockInstance; the new pointer is set
    // after that.
    delete dockInstance;
    dockInstance = this;
    setAllowedAreas(Qt::RightDockWidgetArea);
    setWidget(tabs);
    pagesLayout = addPreviewTab(tabs, tr("Stránky"));
    mediaLayout = addPreviewTab(tabs, tr("Média"));
    albumsLayout = addPreviewTab(tabs, tr("Alba"));
    // Connected only after the tabs exist: adding the first tab already emits currentChanged, and
    // the slot would then build the page preview during construction.
    connect(tabs, &QTabWidget::currentChanged, this, &PreviewDock::slot_tabWidget_currentChanged);
    if (prompts::isTouchInterface()) {
        tabs->setStyleSheet(QStringLiteral("font-size: 14pt;"));
        setFloating(false);
        setFeatures(QDockWidget::NoDockWidgetFeatures);
        const int tools = prefs.tabletToolsSize;
        // Below 128 the width is five times the tool size, from there on three and a half times:
        // 100 gives 500, 128 gives 448.
        setMinimumWidth(tools < 128 ? 5 * tools : int(3.5 * tools));
    }
}

PreviewDock::~PreviewDock()
{
    // One of the two album widgets may be out of the layout.
    delete albumContents;
    delete albumListObj;
    if (dockInstance == this)
        dockInstance = nullptr;
}

PreviewDock *PreviewDock::existingDock()
{
    return dockInstance;
}

bool PreviewDock::exists()
{
    return dockInstance != nullptr;
}

void PreviewDock::deleteDock()
{
    // The destructor resets the pointer, so a second call deletes null and does nothing.
    delete dockInstance;
}

// An existing dock is returned whatever window is passed; null comes back only when there is
// neither a dock nor a window.
PreviewDock *PreviewDock::dockFor(QMainWindow *mainWindow)
{
    if (dockInstance)
        return dockInstance;
    if (!mainWindow)
        return nullptr;
    auto *dock = new PreviewDock(mainWindow);
    mainWindow->addDockWidget(Qt::RightDockWidgetArea, dock);
    return dock;
}

PreviewDock *PreviewDock::showPagePreview(QMainWindow *mainWindow)
{
    PreviewDock *dock = dockFor(mainWindow);
    if (!dock)
        return nullptr;
    // An existing preview is refreshed here. A missing one is created before the tab change, so
    // the slot finds it and makes no second one.
    if (dock->pagePreviewObj) {
        ++dock->pagePreviewReloads;
        dock->pagePreviewObj->reload();
    } else {
        dock->createPagePreview();
    }
    dock->tabs->setCurrentIndex(pagesTab);
    dock->show();
    return dock;
}

PreviewDock *PreviewDock::showMediaPreview(QMainWindow *mainWindow)
{
    PreviewDock *dock = dockFor(mainWindow);
    if (!dock)
        return nullptr;
    if (dock->mediaList) {
        dock->mediaList->refresh(true);
    } else {
        dock->mediaList = new MediaPreview(dock);
        dock->mediaLayout->addWidget(dock->mediaList);
    }
    dock->tabs->setCurrentIndex(mediaTab);
    dock->show();
    return dock;
}

PreviewDock *PreviewDock::showAlbums(QMainWindow *mainWindow)
{
    PreviewDock *dock = dockInstance;
    if (dock) {
        dock->ensureAlbumList();
        dock->albumState = 0;
        dock->swapAlbumWidget(dock->albumListObj);
    } else {
        // In a new dock the albums layout is still empty, and the tab change below lets the slot
        // put the list there.
        dock = dockFor(mainWindow);
        if (!dock)
            return nullptr;
    }
    dock->tabs->setCurrentIndex(albumsTab);
    dock->show();
    return dock;
}

PreviewDock *PreviewDock::showAlbum(QMainWindow *mainWindow, int albumId)
{
    PreviewDock *dock = dockFor(mainWindow);
    if (!dock)
        return nullptr;
    // An item still waiting to be scrolled to belongs to an earlier request.
    dock->pendingAlbumItem = -1;
    if (dock->albumState == 0) {
        if (!dock->albumContents)
            dock->albumContents = new AlbumPreview(dock);
        dock->swapAlbumWidget(dock->albumContents);
        dock->albumState = 1;
    }
    if (dock->tabs->currentIndex() != albumsTab) {
        // Records that the album was opened from another tab, which showAlbumList uses to go back
        // there.
        dock->albumState = 2;
        dock->tabs->setCurrentIndex(albumsTab);
    }
    dock->shownAlbumId = albumId;
    dock->shownAlbumTitle = VarnelFile::getAlbumName(albumId);
    dock->albumContents->setAlbum(albumId);
    dock->show();
    return dock;
}

// Leaves an open album. If another tab is in front, only the widget is exchanged; in state 2 the
// dock also returns to the tab visited before, and in state 1 the albums tab stays in front with
// the list.
void PreviewDock::showAlbumList()
{
    PreviewDock *dock = dockInstance;
    if (!dock || dock->albumState == 0)
        return;
    if (dock->tabs->currentIndex() != albumsTab) {
        dock->albumState = 0;
        if (dock->albumListObj)
            dock->swapAlbumWidget(dock->albumListObj);
        return;
    }
    if (dock->albumState == 2) {
        int history = dock->tabHistory;
        int back = 0;
        // Looks for the latest tab other than albums. With albumsTab 2, a history of 0x12 skips
        // the 2 and goes back to tab 1. If the history runs out, back stays 0, the first tab.
        while (history != 0) {
            if ((history & 0xf) != albumsTab) {
                back = history & 0xf;
                break;
            }
            // Shifting as unsigned fills with zeros, so the loop ends even when the top bit is
            // set.
            history = int(unsigned(history) >> 4);
        }
        dock->tabs->setCurrentIndex(back);
        dock->albumState = 0;
        if (dock->albumListObj)
            dock->swapAlbumWidget(dock->albumListObj);
        return;
    }
    dock->ensureAlbumList();
    dock->albumState = 0;
    dock->swapAlbumWidget(dock->albumListObj);
}

// Turns state 2 into 1, so the next showAlbumList shows the list instead of jumping to another
// tab.
void PreviewDock::albumBackPressed()
{
    if (dockInstance && dockInstance->albumState != 0)
        dockInstance->albumState = 1;
}

void PreviewDock::swapAlbumWidget(QWidget *widget)
{
    if (QLayoutItem *item = albumsLayout->itemAt(0)) {
        if (QWidget *old = item->widget()) {
            // The wanted widget is already in place; going on would hide it and take it out first.
            if (old == widget)
                return;
            old->hide();
            // Removing a widget from the layout does not delete it, so the other view keeps its
            // state until it is swapped in again.
            albumsLayout->removeWidget(old);
        }
    }
    albumsLayout->addWidget(widget);
    widget->show();
}

void PreviewDock::setDockVisible(bool visible)
{
    // Hiding never creates a dock; showing does, if there is a main window.
    if (dockInstance)
        dockInstance->setVisible(visible);
    else if (visible && MainWindow::exists())
        showPagePreview(MainWindow::instance());
}

bool PreviewDock::albumTabCurrent()
{
    return dockInstance && dockInstance->tabs->currentIndex() == albumsTab;
}

// The result tells whether the albums tab was in front and took the request, not whether anything
// was deleted.
bool PreviewDock::deleteInAlbums()
{
    PreviewDock *dock = dockInstance;
    if (!dock || dock->tabs->currentIndex() != albumsTab)
        return false;
    if (dock->albumState != 0) {
        if (dock->albumContents)
            dock->albumContents->deleteSelectedIfEnabled();
    } else if (dock->albumListObj) {
        dock->albumListObj->deleteSelected();
    }
    return true;
}

int PreviewDock::dockWidth()
{
    return dockInstance ? dockInstance->width() : -1;
}

QSize PreviewDock::dockMinimumSize()
{
    return dockInstance ? dockInstance->minimumSize() : QSize(-1, 0);
}

void PreviewDock::setDockMinimumWidth(int width)
{
    if (dockInstance)
        dockInstance->setMinimumWidth(width);
}

QRect PreviewDock::dockGeometry()
{
    return dockInstance ? dockInstance->geometry() : QRect();
}

void PreviewDock::slot_tabWidget_currentChanged(int index)
{
    // The same tab is not recorded twice in a row. From 0x0, visiting tab 1 and then tab 2 gives
    // 0x12; the oldest entries fall off at the top.
    if (index != (tabHistory & 0xf))
        tabHistory = int(unsigned(tabHistory) << 4) | index;
    // Changing the tab ends a running slide show, through the navigation panel if there is one.
    if (SlideShowInstance::isOpen() && MainWindow::exists()) {
        if (NavigPanel *panel = MainWindow::instance()->navigPanelObj)
            panel->leaveSlideShowMode();
        else
            SlideShowInstance::closeSlideShow();
    }
    if (index == pagesTab) {
        if (!pagePreviewObj)
            createPagePreview();
    } else if (index == mediaTab) {
        if (!mediaList) {
            mediaList = new MediaPreview(this);
            mediaLayout->addWidget(mediaList);
        }
    } else if (index == albumsTab) {
        // The waiting scroll is done once, when the tab comes to the front, and then forgotten.
        if (albumState != 0 && pendingAlbumItem >= 0 && albumContents) {
            albumContents->scrollToItem(pendingAlbumItem);
            pendingAlbumItem = -1;
        }
        if (albumState == 0 && !albumsLayout->count()) {
            ensureAlbumList();
            swapAlbumWidget(albumListObj);
        }
    }
}

bool PreviewDock::event(QEvent *event)
{
    // Accepting the override keeps Qt from also running a shortcut bound to F1, so the help page
    // for the current tab is opened here.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        event->accept();
        if (MainWindow::exists()) {
            const int index = tabs->currentIndex();
            MainWindow::instance()->showHelpPage(index == pagesTab   ? QStringLiteral("pages/pageprev.html")
                                                 : index == mediaTab ? QStringLiteral("pages/mediaprev.html")
                                                                     : QStringLiteral("pages/photoalb.html"));
        }
        return true;
    }
    return QDockWidget::event(event);
}

void PreviewDock::closeEvent(QCloseEvent *event)
{
    // Closing the dock also ends the slide show, so the user is asked first. Any answer but Yes
    // ignores the event before anything has been closed.
    if (SlideShowInstance::isOpen()) {
        const QString what = (tabHistory & 0xf) == albumsTab ? tr("alba") : tr("médií");
        const int answer = prompts::question(prompts::dialogParent(), tr("Zavření prohlížení"),
                                                tr("Zavřeno bude i prohlížení ") + what + tr(".\nPokračovat?"),
                                                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    MainWindow *window = MainWindow::existing();
    if (window && window->navigPanelObj)
        window->navigPanelObj->leaveSlideShowMode();
    else
        SlideShowInstance::closeSlideShow();
    QDockWidget::closeEvent(event);
    // The main window is told last, once the close has gone through.
    if (window)
        window->setPreviewDockShown(false);
}

} // namespace vq

#include "moc_PreviewDock.cpp"
