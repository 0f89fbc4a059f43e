// The Insert menu's media items: SVG drawings, external files, script
// buttons, links to other titles, sounds, videos, the captioned image set,
// the image bank, the drawing tools for OCR areas and text fields, and
// sub-pages.
#include "mainwindow/MainWindow.h"

#include "app/VarnelSettings.h"
#include "dialogs/InsImgSet.h"
#include "editors/CodeEdit.h"
#include "extras/imagebank/PhotodbSearchDialog.h"
#include "items/AudioItem.h"
#include "items/ExtAppItem.h"
#include "items/SVGItem.h"
#include "items/VideoItem.h"
#include "mainwindow/InsertRows.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "props/ExtAppFile.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/FreeHandScene.h"
#include "scene/NewShapeRow.h"
#include "scene/VarnelView.h"
#include "titledb/InsertCopies.h"
#include "titledb/TitleFolders.h"
#include "titledb/TitleUserFiles.h"
#include "titledb/VarnelFile.h"
#include "util/FileFacts.h"
#include "util/Folders.h"
#include "util/TitleFiles.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>

#include <cmath>

namespace vq {

namespace {

// One kind of media file the insert actions ask for.
struct InsertMediaKind {
    const char *folder;   // the title's folder of the kind, the import kind
    // The caption and filter are held untranslated: QT_TRANSLATE_NOOP only marks them for the
    // translation tools, and insertMediaChooseFile passes them to MainWindow::tr. The marked
    // context therefore has to stay "MainWindow", or the lookup misses.
    const char *caption;
    const char *filter;
    // Points at the window's own remembered path, not at a copy, so a write through it changes
    // where the next dialog of that kind opens.
    QString *dialogFolder;
};

InsertMediaKind insertMediaSvgKind()
{
    return {"images", QT_TRANSLATE_NOOP("MainWindow", "Zvol SVG soubor"),
            QT_TRANSLATE_NOOP("MainWindow", "SVG soubory (*.svg *.SVG)"), &MainWindow::imageFileDialogPath()};
}

InsertMediaKind insertMediaSoundKind()
{
    return {"audio", QT_TRANSLATE_NOOP("MainWindow", "Zvol zvukový soubor"),
            QT_TRANSLATE_NOOP("MainWindow", "Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"),
            &MainWindow::audioFileDialogPath()};
}

InsertMediaKind insertMediaVideoKind()
{
    return {"video", QT_TRANSLATE_NOOP("MainWindow", "Zvol video soubor"),
            QT_TRANSLATE_NOOP("MainWindow",
                              "Video soubory (*.avi *.AVI *.mpg *.MPG *.webm *.WEBM *.wmv *.WMV)"),
            &MainWindow::videoFileDialogPath()};
}

// Shares the folder and the remembered path with the general video kind; only the filter is
// narrower. A folder picked through one of them is where the other starts.
InsertMediaKind insertMediaWebmKind()
{
    return {"video", QT_TRANSLATE_NOOP("MainWindow", "Zvol video soubor"),
            QT_TRANSLATE_NOOP("MainWindow", "Video soubory (*.webm *.WEBM)"), &MainWindow::videoFileDialogPath()};
}

// The media folder of the kind, then the file dialog; the chosen file's
// folder is remembered. Empty when the folder cannot be made or nothing was
// chosen.
QString insertMediaChooseFile(QWidget *parent, const InsertMediaKind &kind)
{
    // Runs before the dialog, so a title folder that cannot be made ends the insert without first
    // asking the user to pick a file.
    if (!makeDocumentsSubfolder(QLatin1String(kind.folder)))
        return QString();
    const QString file = MainWindow::getOpenFileName(
        parent, MainWindow::tr(kind.caption), *kind.dialogFolder, MainWindow::tr(kind.filter));
    // A cancelled dialog returns before the assignment below, which keeps the remembered folder as
    // it was instead of overwriting it with the path of an empty name.
    if (file.isEmpty())
        return QString();
    *kind.dialogFolder = QFileInfo(file).absolutePath();
    return file;
}

// The row through the common insert sequence; a row the title did not take
// (a full disk) is told with its reason, as every insert tells it.
// A row that is not written takes the insert's copies back.
QGraphicsItem *insertMediaRow(FileItem &row, bool makeItem, InsertCopies *copies = nullptr)
{
    // The flag, not the returned item, tells whether the row was stored: a caller may pass
    // makeItem as false, so a null item alone does not mean failure.
    bool written = false;
    QGraphicsItem *item = insertRowOnPage(row, makeItem, &written);
    if (!written && copies)
        copies->discard();
    // The report is given only while a title is open and the main window exists.
    if (!written && openTitle && MainWindow::exists())
        reportUnsavedShape();
    return item;
}

// The centre of the view minus 16, each coordinate truncated toward zero.
QPoint insertMediaIconCorner(const QPointF &centre)
{
    // Half of a 32 x 32 icon is 16, so the icon sits centred on the point. A centre of (100.7,
    // 10.5) gives 84.7 and -5.5, which the casts turn into (84, -5); flooring would give -6.
    return QPoint(int(centre.x() - 16.0), int(centre.y() - 16.0));
}

// Prefers the first view attached to the page scene and falls back to the window's view when there
// is no scene or the scene has no view. insertSvgItem hands the result to its measuring item.
QGraphicsView *insertMediaPageView(MainWindow *window)
{
    if (window->pageScene() && !window->pageScene()->views().isEmpty())
        return window->pageScene()->views().first();
    return window->view();
}

} // namespace

QString MainWindow::imageBankAddressSetting()
{
    QString address = settingsStore()->value(QStringLiteral("photodb_root")).toString().trimmed();
    // Strips every trailing slash, so "bank/photos//" becomes "bank/photos". A value made only of
    // slashes ends as an empty string, which also stops the loop.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

SVGItem *MainWindow::insertSvgItem()
{
    if (!openTitle)
        return nullptr;
    const QString file = insertMediaChooseFile(dialogParent(), insertMediaSvgKind());
    if (file.isEmpty())
        return nullptr;
    const QString path = importUserFileToDocumentsOrTell(file, QStringLiteral("images"));
    if (path.isEmpty())
        return nullptr;
    // The 100 x 100 size is provisional and is overwritten by the measured one below. Unlike the
    // icon items, a drawing starts at the page's top left corner, not at the centre of the view.
    FileItem row = newInsertRow(QStringLiteral("svg"), 0, 0, 100, 100, path);
    row.home = homeMode != 0;
    {
        // The drawing's own size becomes the row's size.
        SVGItem measure(insertMediaPageView(this), row, false, 0);
        // Measuring uses a temporary item that is gone before the real one is inserted. Bounds of
        // 120.4 x 79.5 are stored as 120 x 80, since std::round takes halves away from zero.
        const QRectF bounds = measure.boundingRect();
        row.width = int(std::round(bounds.width()));
        row.height = int(std::round(bounds.height()));
    }
    // The cast yields null both for a null item and for an item of another type, so callers have
    // one value to test.
    return dynamic_cast<SVGItem *>(insertMediaRow(row, true));
}

ExtAppItem *MainWindow::insertExtAppItem(QWidget *parent)
{
    if (!openTitle)
        return nullptr;
    const QString path = ExtAppFile::chooseFile(parent);
    if (path.isEmpty())
        return nullptr;
    const QPoint corner = insertMediaIconCorner(viewCenterScenePos());
    FileItem row = newInsertRow(QStringLiteral("extapp"), corner.x(), corner.y(), 32, 32, path);
    row.home = homeMode != 0;
    return dynamic_cast<ExtAppItem *>(insertMediaRow(row, true));
}

int MainWindow::insertScriptItem(const QString &script, bool visible)
{
    if (!openTitle)
        return -1;
    const QPoint corner = insertMediaIconCorner(viewCenterScenePos());
    FileItem row = newInsertRow(QStringLiteral("script"), corner.x(), corner.y(), 32, 32, script);
    row.visible = visible;
    // Visibility doubles as the makeItem argument: a hidden script still gets its row in the
    // title, but no page item is asked for.
    insertMediaRow(row, visible);
    // insertMediaRow takes the row by reference, so the id read here is the one the insert left in
    // it. on_actionInsScript_triggered treats a value below 1 as failure.
    return row.id;
}

void MainWindow::insertVQLinkItem(const QString &path, const QString &options)
{
    if (!openTitle)
        return;
    const QPoint corner = insertMediaIconCorner(viewCenterScenePos());
    FileItem row = newInsertRow(QStringLiteral("vq"), corner.x(), corner.y(), 32, 32, path);
    // The link's options travel in the row's region field, while the path is the row's source.
    row.region = options;
    row.home = homeMode != 0;
    insertMediaRow(row, true);
}

AudioItem *MainWindow::insertAudioItem(const QString &file, double x, double y)
{
    if (!openTitle)
        return nullptr;
    // Declared ahead of the import so that it is already in place when the file is copied;
    // insertMediaRow discards it if the row is not written.
    InsertCopies copies;
    const QString path = importUserFileToDocumentsOrTell(file, QStringLiteral("audio"));
    if (path.isEmpty())
        return nullptr;
    // The point comes from the caller and means the icon's centre: (200, 150) puts the corner at
    // (184, 134).
    FileItem row = newInsertRow(QStringLiteral("audio"), int(x - 16.0), int(y - 16.0), 32, 32, path);
    row.home = homeMode != 0;
    return dynamic_cast<AudioItem *>(insertMediaRow(row, true, &copies));
}

void MainWindow::insertAudioFile(const QString &file, double x, double y)
{
    insertAudioItem(file, x, y);
}

AudioItem *MainWindow::insertAudioByDialog(QWidget *parent)
{
    if (!openTitle)
        return nullptr;
    const QString file = insertMediaChooseFile(parent, insertMediaSoundKind());
    if (file.isEmpty())
        return nullptr;
    // Read after the dialog has closed and passed on uncorrected, because insertAudioItem
    // subtracts the 16 itself. Subtracting here too would shift the icon.
    const QPointF centre = viewCenterScenePos();
    return insertAudioItem(file, centre.x(), centre.y());
}

VideoItem *MainWindow::insertVideoByDialog(QWidget *parent)
{
    if (!openTitle)
        return nullptr;
    const QString file = insertMediaChooseFile(parent, insertMediaVideoKind());
    if (file.isEmpty())
        return nullptr;
    InsertCopies copies;
    const QString path = importUserFileToDocumentsOrTell(file, QStringLiteral("video"));
    if (path.isEmpty())
        return nullptr;
    const QPoint corner = insertMediaIconCorner(viewCenterScenePos());
    FileItem row = newInsertRow(QStringLiteral("video"), corner.x(), corner.y(), 32, 32, path);
    row.home = homeMode != 0;
    return dynamic_cast<VideoItem *>(insertMediaRow(row, true, &copies));
}

void MainWindow::on_actionInsSVG_triggered()
{
    insertSvgItem();
}

void MainWindow::on_actionInsExtApp_triggered()
{
    insertExtAppItem(dialogParent());
}

void MainWindow::on_actionInsSnd_triggered()
{
    insertAudioByDialog(dialogParent());
}

void MainWindow::on_actionInsVideo_triggered()
{
    insertVideoByDialog(dialogParent());
}

void MainWindow::on_actionInsWebmPlayer_triggered()
{
    if (!openTitle)
        return;
    const QString file = insertMediaChooseFile(dialogParent(), insertMediaWebmKind());
    if (file.isEmpty())
        return;
    // Compares the last five characters without regard to case, so "CLIP.WEBM" passes. Only the
    // name is tested, not the content, and it happens before the import so that a refused file is
    // not copied into the title.
    if (file.right(5).toLower() != QLatin1String(".webm")) {
        critical(dialogParent(), tr("Nesouhlasí přípona"), tr("Zvolený soubor nemá příponu WEBM."),
                 QMessageBox::Ok);
        return;
    }
    const QString path = importUserFileToDocumentsOrTell(file, QStringLiteral("video"));
    if (path.isEmpty())
        return;
    // This kind is placed as a 640 x 480 player at the page's corner, where the "video" type gets
    // a 32 x 32 icon at the centre of the view.
    FileItem row = newInsertRow(QStringLiteral("video2"), 0, 0, 640, 480, path);
    row.home = homeMode != 0;
    insertMediaRow(row, true);
}

void MainWindow::on_actionInsScript_triggered()
{
    // The row is written first, with an empty script, because the editor is opened on its id. With
    // no open title the result is -1 and no editor appears.
    const int id = insertScriptItem(QString(), true);
    if (id < 1)
        return;
    // Created on the heap because show() returns at once: the editor has to outlive this method,
    // unlike the dialogs here that runDialog waits for.
    auto *editor = new CodeEdit(this, QString(), 0, id, false, 0, false);
    editor->setNewItem(true);
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void MainWindow::on_actionInsImgSet_triggered()
{
    if (!openTitle)
        return;
    if (warning(dialogParent(), tr("Vložení obrázků s popisky"),
                tr("Obrázky budou vloženy do aktuální stránky.\nPro výběr více obrázků použijte klávesy Ctrl, Shift."),
                QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    const QStringList files = getOpenFileNames(dialogParent(), tr("Zvol obrázky"), imageFileDialogPath(),
                                               tr("Obrázky (*.jpg *.JPG *.png *.PNG)"));
    if (files.isEmpty())
        return;
    imageFileDialogPath() = QFileInfo(files.first()).absolutePath();
    const QSize limit = maxImageSize();
    // Every file is checked before the captions dialog opens, so one unreadable or oversized
    // picture ends the whole action with nothing inserted from the selection.
    for (const QString &file : files) {
        const QSize size = imageFileSize(file);
        if (size.width() < 1 || size.height() < 1) {
            critical(dialogParent(), tr("Neplatný obrázek"),
                     tr("Soubor %1 se nepodařilo otevřít jako obrázek.").arg(QDir::toNativeSeparators(file)),
                     QMessageBox::Ok);
            return;
        }
        // Exceeding the limit in one direction is enough. With a limit of 4000 x 3000, a picture
        // of exactly that size passes and one of 4001 x 10 is refused.
        if (size.width() > limit.width() || size.height() > limit.height()) {
            warning(dialogParent(), tr("Příliš velký obrázek"),
                    tr("Obrázek %1 je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete.")
                        .arg(QDir::toNativeSeparators(file)),
                    QMessageBox::Ok);
            return;
        }
    }
    {
        InsImgSet dialog(dialogParent(), files);
        // The title is tested again because the dialog runs its own event loop, during which
        // openTitle can change.
        if (runDialog(&dialog) == QDialog::Accepted && openTitle)
            openTitle->showActPage();
    }
    PreviewDock::refreshMediaTab(false);
}

void MainWindow::on_actionInsImgFromDB_triggered()
{
    PhotodbSearchDialog dialog(imageBankAddress, dialogParent());
    runDialog(&dialog);
}

void MainWindow::on_actionInsVideoFromDB_triggered()
{
    on_actionInsImgFromDB_triggered();
}

void MainWindow::on_actionInsOCR_triggered()
{
    // Writes no row; the action only switches the toolbar to the drawing tool, and does nothing
    // without a toolbar.
    if (graphicsToolBarObj)
        graphicsToolBarObj->selectTool(12);
}

void MainWindow::on_actionInsTextField_triggered()
{
    if (graphicsToolBarObj)
        graphicsToolBarObj->selectTool(15);
}

bool MainWindow::insertSubPage()
{
    if (!openTitle)
        return false;
    // The master is the page current in the navigation strip, which need not be the active page. A
    // missing panel counts as no page marked.
    const int master = navigPanelObj ? navigPanelObj->currentStripPageId() : -1;
    if (master == -1) {
        information(dialogParent(), tr("Nelze provést"), tr("Není označena žádná stránka."), QMessageBox::Ok);
        return false;
    }
    const int pageId = openTitle->insertSubPage(master, nullptr, QByteArray());
    if (pageId == -1) {
        critical(dialogParent(), tr("Chyba"), tr("Podstránku se nepodařilo vložit."));
        return false;
    }
    // The display changes only if the new page could be made active. The lists are refreshed in
    // either case, since the page already exists in the title.
    if (openTitle->setActivePage(pageId) != -1)
        openTitle->showActPage();
    refreshLists();
    return true;
}

void MainWindow::on_actionInsSubPage_triggered()
{
    insertSubPage();
}

bool MainWindow::insertMainPage(bool beforeActive)
{
    if (!openTitle)
        return false;
    const bool inserted = beforeActive ? openTitle->insertPageBeforeActive() : openTitle->insertPageAfterActive();
    // A read-only title has already said why nothing changed.
    if (!inserted && !openTitle->isReadOnly())
        critical(dialogParent(), tr("Chyba"), tr("Stránku se nepodařilo vložit."));
    // Reached after a failed insert too, so the view and the lists are brought in line with the
    // title whatever the outcome.
    openTitle->showActPage();
    refreshLists();
    return inserted;
}

void MainWindow::on_actionInsPage_triggered()
{
    insertMainPage(false);
}

void MainWindow::on_actionInsPageBefore_triggered()
{
    insertMainPage(true);
}

bool MainWindow::deleteItemById(int id)
{
    // Ids below 1 stand for no row, such as the -1 insertScriptItem gives without a title. A
    // read-only title is refused here without a message.
    if (!openTitle || id < 1 || openTitle->isReadOnly())
        return false;
    // The title's owner check decides: rows of nobody and of the current
    // user go, another user's row stays (the check says so). The row goes
    // with its image map and the references to it; the title marks the
    // change and tells this window. The page item leaves only once its row
    // is gone, so that a refused deletion leaves the page as it was.
    if (!openTitle->deleteItem(id))
        return false;
    if (FreeHandScene *scene = pageScene()) {
        // When the scene holds no item with this id, there is nothing to take off the page and the
        // deletion still counts as done.
        if (GraphicsFileItem *item = scene->getFileItemById(id)) {
            // Done while the item is still alive, as the call takes its pointer and the item is
            // destroyed just below.
            removePostprocessingItem(item);
            QGraphicsItem *drawn = item->graphicsItem();
            if (drawn && drawn->scene())
                drawn->scene()->removeItem(drawn);
            // An item that is also a QObject is destroyed later from the event loop, so a handler
            // of its own that is still running can finish. Other items have no deleteLater and are
            // deleted at once, after leaving their scene. The pointer must not be used past this
            // point.
            if (auto *object = dynamic_cast<QObject *>(item))
                object->deleteLater();
            else
                delete drawn;
        }
    }
    return true;
}

} // namespace vq
