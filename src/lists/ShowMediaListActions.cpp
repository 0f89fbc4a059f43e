// What the object manager does to the title and the page from its rows, and
// how it follows the changes the main window announces.
#include "lists/ShowMediaList.h"

#include "editors/CodeEdit.h"
#include "editors/HtmlEdit.h"
#include "items/ArcItem.h"
#include "items/AudioItem.h"
#include "items/EllipseItem.h"
#include "items/ImageItem.h"
#include "items/LineItem.h"
#include "items/PointItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "items/RectItem.h"
#include "items/SVGItem.h"
#include "items/SvgTextItem.h"
#include "items/WebItem.h"
#include "items/FlashItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/JumpItem.h"
#include "items/LinkItem.h"
#include "items/VideoItem.h"
#include "items/NoteItem.h"
#include "items/ScriptItem.h"
#include "items/TextItem.h"
#include "items/games/Game1Item.h"
#include "items/games/GameItem.h"
#include "items/games/Game2Item.h"
#include "items/games/Game3Item.h"
#include "items/games/Game4Item.h"
#include "lists/ItemMarking.h"
#include "lists/SearchLetterCoordsData.h"
#include "lists/ShowListChaptersFilter.h"
#include "player/media/AbstractAudioPlayer.h"
#include "lists/ShowMediaListChBox.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListModel.h"
#include "lists/ShowMediaListTV.h"
#include "lists/ShowMediaListTVH.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"
#include "items/GraphicsFileItem.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleFolders.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "net/BrowserWindows.h"
#include "net/MirrorUtils.h"
#include "users/SessionUser.h"
#include "util/WebAddress.h"
#include "app/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

namespace vq {

namespace {

// Null here means that no main window or no scene exists, or that the lookup gave nothing. Callers
// pass the result through dynamic_cast, which turns null into null, so an item that is not on the
// page and one of another kind take the same path: the stored record is worked on instead of a
// scene item.
QGraphicsItem *mediaListSceneItem(int itemId)
{
    // The window is asked for first, so that nothing reaches for the scene while no main window
    // exists.
    if (!MainWindow::exists())
        return nullptr;
    FreeHandScene *scene = shownpage::scene();
    return scene ? FreeHandScene::getItemById(scene, itemId) : nullptr;
}

// An empty author counts as one's own, so items that belong to nobody stay editable for every
// user. A filled-in author must equal the login exactly, letter case included.
bool mediaListOwnRow(const QString &author)
{
    const QString login = sessionuser::login();
    return author.isEmpty() || author == login;
}

// True, with the user told, when the item's stored text is too long to have
// been read: its editor would open empty and store what it was given.
bool mediaListTextUnread(int itemId, QWidget *parent)
{
    if (!UnreadItemText::isStored(VarnelFile::connectionFor(nullptr), itemId))
        return false;
    prompts::warning(parent, UnreadItemText::title(), UnreadItemText::refusal(itemId));
    return true;
}

// What the page's links may open, read as the desktop opener reads it: a web
// address, or a file inside the title's folders; any other scheme, a share
// or a file elsewhere opens nothing.
bool mediaListOpenableLink(const QString &text)
{
    QUrl url(text, QUrl::TolerantMode);
    // Text without a scheme that is an absolute path is rebuilt as a file address, so that the
    // check below can compare it with the title's folders. A relative path is not rebuilt and goes
    // to the check as it was parsed.
    if (url.scheme().isEmpty() && QDir::isAbsolutePath(text))
        url = QUrl::fromLocalFile(text);
    return isOpenableLink(url, titleLinkFolders());
}

} // namespace

// Translates a slot of the displayed page into an index into rows, by way of the model's
// shownRows. With first at 40, slot 3 reads shownRows.at(43). The result is -1 for a slot outside
// 0 to 19 and for the empty slots after the last listed row, so callers must test it before they
// index rows.
int ShowMediaList::listedRowOfSlot(int slot) const
{
    const int position = model->first + slot;
    if (slot < 0 || slot >= slotCount || position < 0 || position >= model->shownRows.size())
        return -1;
    return model->shownRows.at(position);
}

// --- the "Zobrazit" boxes

void ShowMediaList::rowVisibilityClicked(int slot, bool checked)
{
    applyShowCheckBox(slot, checked);
}

// Applies one box, and with Shift held also the boxes between it and the anchor. The anchor is the
// slot last clicked without Shift; a Shift click leaves it where it is, so several ranges can be
// drawn from the same start.
void ShowMediaList::applyShowCheckBox(int slot, bool on)
{
    const int r = listedRowOfSlot(slot);
    if (r < 0 || !openTitle)
        return;
    // Keyed by placeId, so two rows that show the same placed item lead to one change. The value
    // is the item's page, needed below to tell whether the open page must follow.
    QMap<int, int> changes;
    changes.insert(rows[r]->placeId, rows[r]->pgId);
    if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) {
        // The range counts only when the anchor's box already has the state just clicked;
        // otherwise the Shift click changes the clicked row alone.
        if (anchorSlot >= 0 && checkBoxes[anchorSlot]->isChecked() == on) {
            // Both ends are left out: the clicked row is in the map already and the anchor has the
            // wanted state. With anchor 2 and a click on 6, slots 3, 4 and 5 are looked at, in
            // either direction thanks to qMin and qMax.
            for (int s = qMin(anchorSlot, slot) + 1; s < qMax(anchorSlot, slot); ++s) {
                const int other = listedRowOfSlot(s);
                if (other >= 0 && checkBoxes[s]->isChecked() != on)
                    changes.insert(rows[other]->placeId, rows[other]->pgId);
            }
        }
    } else {
        anchorSlot = slot;
    }
    // The changes are applied after the range has been collected, because setRowChecked can alter
    // the same boxes whose states the loop above compares.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        openTitle->setItemHidden(it.key(), on);
        if (it.value() == openTitle->activePageId()) {
            // The page shows the change at once.
            ScriptFunc script(0);
            if (on)
                script.show(it.key());
            else
                script.hide(it.key());
        }
    }
}

// --- editing an item's content

void ShowMediaList::editItem(int itemId, const QString &type, bool home, const QString &source,
                             const QString &author, QWidget *parent)
{
    // Another user's item is not opened for editing: what its editor stored
    // would be refused anyway.
    if (!openTitle || itemId < 1 || !mediaListOwnRow(author))
        return;
    // A live item on the page is preferred to the stored record for links, texts, scripts and
    // games, so that what is displayed and what is stored change together. The record is edited
    // directly when the cast to the expected class gives null.
    QGraphicsItem *onScene = mediaListSceneItem(itemId);
    if (type == itemkind::link) {
        const QString answer = LinkItem::askSource(parent, source);
        // An empty answer, or the old address given again, stores nothing.
        if (answer.isEmpty() || answer == source)
            return;
        if (auto *link = dynamic_cast<LinkItem *>(onScene)) {
            link->setSrc(answer);
        } else {
            QString stored = answer;
            openTitle->setItemSrc(itemId, home, stored);
        }
    } else if (type == itemkind::text) {
        // The text item on the page runs its own editor, so the record is not touched here. A text
        // that the page shows through another class fails this cast and is edited through its
        // record below.
        if (auto *text = dynamic_cast<TextItem *>(onScene)) {
            text->editHtml();
            return;
        }
        if (mediaListTextUnread(itemId, parent))
            return;
        HtmlEdit editor(source, HtmlEdit::isPlainText(source), parent);
        // 1 is QDialog::Accepted. An accepted but unchanged text is not stored.
        if (prompts::runDialog(&editor) == 1 && !editor.isUnchanged()) {
            QString html = editor.html();
            openTitle->setItemSrc(itemId, home, html);
        }
    } else if (type == itemkind::note) {
        if (mediaListTextUnread(itemId, parent))
            return;
        HtmlEdit editor(source, HtmlEdit::isPlainText(source), parent);
        if (prompts::runDialog(&editor) == 1 && !editor.isUnchanged()) {
            QString html = editor.html();
            // The note on the page takes the text only after the title has stored it, so a refusal
            // leaves both as they were. It is looked up again instead of using onScene, because
            // the modal dialog ran an event loop in which the scene item may have gone.
            if (openTitle->setItemSrc(itemId, home, html))
                if (auto *note = dynamic_cast<NoteItem *>(mediaListSceneItem(itemId)))
                    note->src = html;
        }
    } else if (type == itemkind::script) {
        if (auto *script = dynamic_cast<ScriptItem *>(onScene)) {
            script->editScript();
            return;
        }
        // Unlike the dialogs above, this editor is shown without waiting: editItem returns while
        // it is still open. It therefore lives on the heap and frees itself on closing, and
        // application modality keeps the list from being used meanwhile.
        auto *editor = new CodeEdit(parent, source, 0, itemId, home, 0, false);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->setWindowModality(Qt::ApplicationModal);
        editor->show();
    } else if (type == itemkind::game) {
        QString relative = source;
        const QString file = mediaFilePath(home, relative, author, true);
        // An empty path means that the source leaves the title folder, and no configurator is
        // started for it.
        if (file.isEmpty())
            return;
        const QString folder = QFileInfo(file).path();
        // Each configuration name is 16 characters long, so the last 16 characters of the source
        // identify the game whatever folder precedes them: "abc/game3_config.xml" gives
        // "game3_config.xml". Any other ending opens nothing.
        const QString ending = source.right(16);
        if (ending == QLatin1String("game1_config.xml")) {
            if (auto *game = dynamic_cast<Game1Item *>(onScene))
                game->slot_configurator();
            else
                Game1Item::configureFolder(folder, 0, 0);
        } else if (ending == QLatin1String("game2_config.xml")) {
            if (auto *game = dynamic_cast<Game2Item *>(onScene))
                game->slot_configurator();
            else
                Game2Item::execConfigurator(QDir(folder));
        } else if (ending == QLatin1String("game3_config.xml")) {
            if (auto *game = dynamic_cast<Game3Item *>(onScene))
                game->slot_configurator();
            else
                Game3Item::configureFolder(folder);
        } else if (ending == QLatin1String("game4_config.xml")) {
            if (auto *game = dynamic_cast<Game4Item *>(onScene))
                game->slot_configurator();
            else
                Game4Item::configureFolder(folder);
        }
    }
}

// Removes the mark from the page and resets the position that butNext_clicked steps on from, so
// that its next step starts at the first listed row. With markedId at -1 a second call leaves the
// page alone.
void ShowMediaList::clearMark()
{
    model->current = -1;
    if (markedId >= 0)
        unmarkItem(markedId, markRecreate);
    markedId = -1;
}

// --- row buttons and cell clicks

void ShowMediaList::rowButtonClicked(int slot, int column)
{
    // In text mode the table's rows are search hits, not objects, so the number is passed on as a
    // hit index and the column is ignored. It must not reach listedRowOfSlot, which would pick an
    // unrelated object row.
    if (textMode()) {
        markHitsOfPage(slot);
        return;
    }
    const int r = listedRowOfSlot(slot);
    if (r < 0)
        return;
    ShowMediaListData *row = rows[r];
    switch (column) {
    case 0:
        if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // A refused deletion (another user's item) leaves the page as it is;
        // the row goes with the main window's notification.
        if (!openTitle || !openTitle->deleteItem(row->placeId))
            return;
        // The preview dock is refreshed only if the deleted item is the row's own medium. Where
        // the two ids differ, the row was a placing of some other item, which still exists.
        if (row->placeId == row->mediaId)
            PreviewDock::refreshMedia(row->type);
        // Done after the title accepted the deletion. An item that lies on another page is not in
        // the scene, and deleting the null pointer then does nothing.
        delete mediaListSceneItem(row->placeId);
        return;
    case 10:
        // In the pickers the same column chooses the row instead of opening it. In mode 2 a video
        // with an albumId above 0 needs a confirmation first; answering No returns with the dialog
        // open and nothing picked. The three picked fields are filled before accept, since the
        // caller reads them once the dialog has ended.
        if (isPicker()) {
            if (mode == 2 && row->albumId > 0
                && prompts::warning(this, tr("Je už jinde"),
                                       tr("Vybrané video už je zařazeno v jiném albu.\nPřejete si jej přeřadit do "
                                          "tohoto alba?"),
                                       QMessageBox::Yes | QMessageBox::No)
                    != QMessageBox::Yes)
                return;
            pickedId = row->mediaId;
            pickedSource = row->src;
            pickedType = row->type;
            accept();
            return;
        }
        showOrPlay(*row);
        return;
    case 11:
        if (row->type == itemkind::image) {
            if (!mediaListOwnRow(row->createdBy))
                return;
            ImageItem::editImage(row->mediaId, row->createdBy, row->type, row->src, row->highresImg, row->prevImg,
                                 row->home, false, true);
            // The row may have gone with a notification meanwhile.
            if (listedRowOfSlot(slot) == r) {
                fillRowWidgets(slot, r);
                fillPreviewCell(r, slot);
            }
            return;
        }
        editItem(row->mediaId, row->type, row->home, row->src, row->createdBy, this);
        return;
    case 12:
        editProperties(*row);
        return;
    case 15:
        // The item is read again after the change, so the message shows the time as the title now
        // holds it rather than one computed here.
        if (openTitle && openTitle->touchItem(row->mediaId)) {
            const FileItem touched = VarnelFile::getItem(row->mediaId);
            prompts::information(this, tr("Datum změněno"),
                                    tr("Datum položky %1 bylo nastaveno na ").arg(row->mediaId) + touched.updatedOn);
        }
        return;
    case 13:
    case 14: {
        // The row becomes the current one before the jump, so that butNext_clicked continues from
        // here. Column 14 differs from 13 by the flags it passes. The markedId and markRecreate
        // handed over are the pair that clearMark later gives to unmarkItem.
        model->current = r;
        model->refreshRows();
        QString html = row->src;
        gotoAndMarkItem(row->placeId, column == 14 && row->home, row->pgId, html, searchEdit, column == 14, this,
                        markedId, markRecreate);
        return;
    }
    default:
        return;
    }
}

// The action button outside the pickers: the page of a drawn item or a
// jump, the detail window of a picture, text or script, the file of a
// video, animation or web page outside the program, the address of a link,
// the video or animation page a jump leads to, or the sound played.
void ShowMediaList::showOrPlay(const ShowMediaListData &row)
{
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    static const QStringList onPage = {QStringLiteral("svg"), QStringLiteral("line"), QStringLiteral("point"),
                                       QStringLiteral("rect"), QStringLiteral("poly"), QStringLiteral("polyline"),
                                       QStringLiteral("arc"), QStringLiteral("ellipse"), QStringLiteral("game")};
    const QString &type = row.type;
    // A jump's own row shows the jump where it lies rather than jumping.
    if (onPage.contains(type) || (type == itemkind::jump && row.jumpKind == 0)) {
        // This comes before the test for an empty source below: these rows need nothing but their
        // page, so an empty source does not stop them.
        window->gotoPage(row.pgId);
        return;
    }
    if (row.src.isEmpty())
        return;
    if (type == itemkind::image || type == itemkind::text || type == itemkind::note
        || type == itemkind::script) {
        window->showItemDetailForRow(type, row.mediaId, row.src, row.highresImg, row.createdBy, row.prevImg,
                                     row.albumId, row.name, row.home);
    } else if (type == itemkind::video || type == itemkind::video2 || type == itemkind::flash
               || type == itemkind::web) {
        // Only files of the title or its home copy open.
        if (MirrorUtils::decodeMirrorOpenUrl(row.home, row.src, row.createdBy) && touch)
            accept();
    } else if (type == itemkind::link) {
        // The order of the conditions matters: the address is checked before it is opened, and
        // touch is looked at last, so it decides only whether the window closes after a successful
        // opening and never whether the link opens.
        if (mediaListOpenableLink(row.src) && openUrl(row.src) && touch)
            accept();
    } else if (type == itemkind::jump) {
        // The row stands for the video or animation page it leads to.
        bool ok = false;
        // The source of such a jump is read as a decimal number: "12" gives 12, while text that is
        // not a number leaves the current page as it is.
        const int ord = row.src.toInt(&ok, 10);
        if (ok)
            window->setCurrentPageId(ord);
        accept();
    } else if (type == itemkind::audio) {
        // The earlier sound is ended by deleting its player, so two rows do not sound together.
        // The guarded pointer turns null by itself if the player has already been destroyed
        // elsewhere, which makes this delete harmless.
        delete audioPlayer.data();
        MirrorUtils::playAudio(audioPlayer, row.home, row.src, row.createdBy, true, -1);
    }
}

// The property dialog of the row's item, from its row; the item on the page,
// when it is there, follows.
void ShowMediaList::editProperties(const ShowMediaListData &row)
{
    if (!openTitle)
        return;
    const QString &type = row.type;
    // Pictures are handled by id alone, so neither the record nor the scene item is fetched for
    // them.
    if (type == itemkind::image) {
        GraphicsFileProxyImageItem::editImagePropById(row.mediaId);
        return;
    }
    FileItem record = VarnelFile::getItem(row.mediaId);
    // A record whose id differs from the one asked for means that the item could not be read;
    // opening a dialog on it would edit the wrong or an empty record.
    if (record.id != row.mediaId)
        return;
    // Each branch casts this to the class its editor expects. A null argument means that there is
    // no such item on the page and the editor has the record alone to work on.
    QGraphicsItem *onScene = mediaListSceneItem(row.mediaId);
    if (type == itemkind::audio)
        AudioItem::editRecordProp(record, dynamic_cast<AudioItem *>(onScene));
    else if (type == itemkind::video)
        VideoItem::editRecordProp(record, dynamic_cast<VideoItem *>(onScene));
    else if (type == itemkind::flash)
        FlashItem::editRecordProp(record, dynamic_cast<FlashItem *>(onScene));
    else if (type == itemkind::link)
        LinkItem::editRecord(record, dynamic_cast<LinkItem *>(onScene));
    else if (type == itemkind::note)
        NoteItem::editRecord(record, dynamic_cast<NoteItem *>(onScene));
    else if (type == itemkind::script)
        ScriptItem::editRecord(record, dynamic_cast<ScriptItem *>(onScene));
    else if (type == itemkind::jump)
        JumpItem::editRecord(record, dynamic_cast<JumpItem *>(onScene));
    else if (type == itemkind::text) {
        // A text the page shows as a picture has the picture's dialog.
        if (auto *picture = dynamic_cast<ImageItem *>(onScene))
            GraphicsFileProxyImageItem::editImageProp(record, picture);
        else
            TextItem::editRecord(record, dynamic_cast<TextItem *>(onScene));
    } else if (type == itemkind::web)
        WebItem::editRowProp(record, dynamic_cast<WebItem *>(onScene), dynamic_cast<SvgTextItem *>(onScene));
    else if (type == itemkind::svg)
        SVGItem::editRecord(record, dynamic_cast<SVGItem *>(onScene));
    else if (type == itemkind::line)
        LineItem::editPropFor(record, dynamic_cast<LineItem *>(onScene));
    else if (type == itemkind::point)
        PointItem::editPropFor(record, dynamic_cast<PointItem *>(onScene));
    else if (type == itemkind::rect)
        RectItem::editPropFor(record, dynamic_cast<RectItem *>(onScene));
    else if (type == itemkind::poly)
        PolyItem::editPropFor(record, dynamic_cast<PolyItem *>(onScene));
    else if (type == itemkind::polyline)
        PolyLineItem::editPropFor(record, dynamic_cast<PolyLineItem *>(onScene));
    else if (type == itemkind::arc)
        ArcItem::editPropFor(record, dynamic_cast<ArcItem *>(onScene));
    else if (type == itemkind::ellipse)
        EllipseItem::editPropFor(record, dynamic_cast<EllipseItem *>(onScene));
    else if (type == itemkind::game)
        editGameProperties(record, onScene);
}

// Games 1, 3 and 4 share the game item's dialog, game 2 has its own; the
// other games have none here.
void ShowMediaList::editGameProperties(const FileItem &record, QGraphicsItem *onScene)
{
    // The same 16-character comparison as in editItem, here choosing the dialog by the class of
    // the game. A record with another ending passes all four tests and nothing opens.
    const QString ending = record.src.right(16);
    if (ending == QLatin1String("game1_config.xml"))
        GameItem::editRecordProp(record, dynamic_cast<Game1Item *>(onScene));
    else if (ending == QLatin1String("game3_config.xml"))
        GameItem::editRecordProp(record, dynamic_cast<Game3Item *>(onScene));
    else if (ending == QLatin1String("game4_config.xml"))
        GameItem::editRecordProp(record, dynamic_cast<Game4Item *>(onScene));
    else if (ending == QLatin1String("game2_config.xml")) {
        // The dialog for game 2 works on a local copy, so the caller's record keeps its values.
        FileItem row = record;
        Game2Item::editItemProp(row, dynamic_cast<Game2Item *>(onScene));
    }
}

void ShowMediaList::slot_tableView_clicked(const QModelIndex &index)
{
    slot_tableView_doubleClicked(index);
}

void ShowMediaList::slot_tableView_doubleClicked(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (textMode()) {
        // The 10 has no effect of its own, because rowButtonClicked returns in text mode before it
        // looks at the column. Clicks on other columns of a hit do nothing.
        if (index.column() == 4)
            rowButtonClicked(index.row(), 10);
        return;
    }
    const int r = listedRowOfSlot(index.row());
    if (r < 0)
        return;
    ShowMediaListData *row = rows[r];
    // Column 4 renames the item, or for a jump with a nonzero jumpKind the page it leads to. A
    // jump of kind 0 matches neither branch and its name cell does nothing. Column 5 edits a
    // link's address and column 3 acts as the action button.
    if (index.column() == 4 && row->type != itemkind::jump) {
        // Only one's own items (or those of nobody) are renamed.
        if (!openTitle || !mediaListOwnRow(row->createdBy))
            return;
        bool ok = false;
        const QString name = prompts::getText(this, tr("Název"), tr("Název:"), QLineEdit::Normal,
                                                 row->displayName(), &ok);
        if (!ok)
            return;
        // The row takes the name only once the title stored it.
        const QString before = row->name;
        row->rename(name);
        // The title is given row->name, the value that rename left in the row, not the raw input,
        // so the row and the title hold the same text. If the title refuses, the old name is put
        // back.
        if (!openTitle->setItemName(row->mediaId, row->name)) {
            row->name = before;
            return;
        }
        refreshRows();
    } else if (index.column() == 4 && row->jumpKind != 0) {
        bool isNumber = false;
        const int ord = row->src.toInt(&isNumber, 10);
        // The jump's source is a page's ord, which must be turned into a page id before the cache
        // can be asked. Source text that is not a number, a closed title or an unknown ord each
        // end in a null page, and nothing is renamed.
        const int pageId = isNumber && openTitle ? openTitle->pageIdByOrd(ord) : -1;
        const FilePage *page = pageId >= 0 ? openTitle->cachedPage(pageId) : nullptr;
        if (!page || !mediaListOwnRow(page->createdBy))
            return;
        bool ok = false;
        const QString name = prompts::getText(this, tr("Název stránky"), tr("Název stránky:"), QLineEdit::Normal,
                                                 page->name, &ok);
        // After the dialog the page is addressed by its id and the cached pointer is no longer
        // used, since the cache may have changed while the dialog was open.
        if (ok)
            openTitle->setPageName(pageId, name);
        refreshRows();
    } else if (index.column() == 5 && row->type == itemkind::link && mediaListOwnRow(row->createdBy)) {
        rowButtonClicked(index.row(), 11);
    } else if (index.column() == 3) {
        rowButtonClicked(index.row(), 10);
    }
}

// Steps to the next listed row, turning the page if needed, and marks its item on the page. After
// the last row it starts again at the first. Text mode and an empty list are left alone.
void ShowMediaList::butNext_clicked()
{
    const QList<int> &listed = model->shownRows;
    if (textMode() || listed.isEmpty())
        return;
    int target = 0;
    // With rows 2, 5 and 9 listed, current 5 leads to position 2 and so to row 9. Current 9 skips
    // the search, target stays 0 and row 2 follows. A current of -1, as clearMark leaves it, finds
    // row 2 as well.
    if (model->current < listed.last()) {
        for (int i = 0; i < listed.size(); ++i) {
            if (listed.at(i) > model->current) {
                target = i;
                break;
            }
        }
    }
    model->current = listed.at(target);
    // The position divided by 20 is the page: position 23 lies on page 1. If that page is already
    // displayed a refresh is enough; otherwise pageIndex must be set before showPage draws it.
    if (target / slotCount == pageIndex) {
        refreshRows();
    } else {
        pageIndex = target / slotCount;
        showPage();
    }
    ShowMediaListData *row = rows[model->current];
    QString html = row->src;
    // The arguments equal those of column 13 in rowButtonClicked, so this step acts just like that
    // row's own button.
    gotoAndMarkItem(row->placeId, false, row->pgId, html, searchEdit, false, this, markedId, markRecreate);
}

void ShowMediaList::resort()
{
    if (textMode()) {
        // The hits are sorted before the model announces the new layout. Hiding goes by table row
        // number, so the rows' visibility has to be set again afterwards or it would stay with the
        // old positions.
        sortTextHits();
        model->emitLayoutChanged();
        showTextHitRows();
    } else if (rowTotal > 0) {
        sortRows();
        showPage();
    }
}

// --- notifications

void ShowMediaList::modeChanged()
{
    fillVisibleRowWidgets();
    detailsHidden = true;
    applyColumnVisibility();
}

void ShowMediaList::reload()
{
    fillVisibleRowWidgets();
}

void ShowMediaList::setRowChecked(int itemId, bool visible)
{
    for (int i = rowTotal - 1; i >= 0; --i) {
        ShowMediaListData *row = rows[i];
        // A row whose placing is counted as deleted or not created keeps its old state. The
        // notification setters below pass over such rows in the same way, each by the counter of
        // the id it matches.
        if (row->placeId != itemId || row->placeHideCount != 0)
            continue;
        row->visible = visible;
        // The value is updated in text mode too, so the object rows are right on return, but the
        // box is not touched there. A negative result means that the row is not on the displayed
        // page and has no box.
        const int s = model->shownRowOf(i);
        if (s >= 0 && !textMode())
            checkBoxes[s]->setChecked(visible);
    }
}

void ShowMediaList::setRowName(int itemId, const QString &name)
{
    for (int i = rowTotal - 1; i >= 0; --i) {
        ShowMediaListData *row = rows[i];
        // Matched by mediaId, so every row that shows the item takes the name. Jumps are left out
        // because they are listed by the name of their target page.
        if (row->mediaId == itemId && row->mediaHideCount == 0 && row->type != itemkind::jump)
            row->name = name;
    }
    if (!textMode())
        refreshRows();
}

void ShowMediaList::setRowState(int itemId, int albumId)
{
    for (int i = rowTotal - 1; i >= 0; --i) {
        ShowMediaListData *row = rows[i];
        if (row->mediaId == itemId && row->mediaHideCount == 0)
            row->albumId = albumId;
    }
    if (!textMode())
        refreshRows();
}

void ShowMediaList::setRowText(int itemId, const QString &region)
{
    for (int i = rowTotal - 1; i >= 0; --i) {
        ShowMediaListData *row = rows[i];
        // Matched by placeId, unlike the name: the region belongs to one placing, and other rows
        // of the same medium keep theirs.
        if (row->placeId == itemId && row->placeHideCount == 0)
            row->region = region;
    }
    if (!textMode())
        refreshRows();
}

void ShowMediaList::setRowPos(int itemId, int left, int top)
{
    bool changed = false;
    for (int i = rowTotal - 1; i >= 0; --i) {
        ShowMediaListData *row = rows[i];
        if (row->placeId != itemId || row->placeHideCount != 0)
            continue;
        row->left = left;
        row->top = top;
        // A row hidden through its medium still takes the new position, but it cannot alter what
        // is listed and so asks for no redraw.
        changed = changed || row->mediaHideCount == 0;
    }
    if (changed && !textMode()) {
        // The list is built anew and compared, because a new position may change which rows are
        // listed or their order. An equal list needs only a refresh; a different one has the page
        // laid out again.
        const QList<int> before = model->shownRows;
        buildVisibleRows();
        if (model->shownRows == before)
            refreshRows();
        else
            showPage();
    }
}

// Deletions count a row's counters up, undone creations down; a row shows
// only at 0 on both, so undo and redo bring it back.
void ShowMediaList::stepRowHideCounters(int itemId, int test, int step)
{
    // Test 0 admits counters from 0 up, for deletions; test 1 those from 0 down, for an undone
    // creation; the default those below 0, for a redone one. The sign keeps the two histories
    // apart: a deletion goes 0 to 1 and back, an undone creation 0 to -1 and back.
    const auto passes = [test](int counter) {
        switch (test) {
        case 0: return counter >= 0;
        case 1: return counter <= 0;
        default: return counter < 0;
        }
    };
    bool refresh = false;
    for (int i = 0; i < rowTotal; ++i) {
        ShowMediaListData *row = rows[i];
        const bool affected = (row->placeId == itemId && passes(row->placeHideCount))
            || (row->mediaId == itemId && passes(row->mediaHideCount));
        if (!affected)
            continue;
        const bool shownBefore = row->placeHideCount == 0 && row->mediaHideCount == 0;
        // Both counters step when the row is the item's own placing and medium at once. Where the
        // ids differ, only the matching one moves, so deleting a medium hides all its rows while
        // deleting one placing hides that row.
        if (row->placeId == itemId)
            row->placeHideCount += step;
        if (row->mediaId == itemId)
            row->mediaHideCount += step;
        // The page is rebuilt only if some row crossed between shown and hidden. A counter going
        // from 1 to 2 changes nothing in sight.
        const bool shownAfter = row->placeHideCount == 0 && row->mediaHideCount == 0;
        refresh = refresh || shownBefore != shownAfter;
    }
    if (refresh && !textMode()) {
        buildVisibleRows();
        showPage();
    }
}

void ShowMediaList::itemRemoved(int itemId)
{
    stepRowHideCounters(itemId, 0, 1);
}

void ShowMediaList::itemUndeleted(int itemId)
{
    // Only a counted deletion is undone.
    bool counted = false;
    // Without this search an item restored but never counted as deleted would go from 0 to -1,
    // which would hide the row that should be listed.
    for (int i = 0; i < rowTotal && !counted; ++i)
        counted = (rows[i]->placeId == itemId && rows[i]->placeHideCount > 0)
            || (rows[i]->mediaId == itemId && rows[i]->mediaHideCount > 0);
    if (counted)
        stepRowHideCounters(itemId, 0, -1);
}

void ShowMediaList::itemCreationUndone(int itemId)
{
    stepRowHideCounters(itemId, 1, -1);
}

void ShowMediaList::itemCreationRedone(int itemId)
{
    stepRowHideCounters(itemId, 2, 1);
}

void ShowMediaList::setRowSource(int itemId, int home, const QString &source, const QString &highresImg)
{
    bool changed = false;
    for (int i = 0; i < rowTotal; ++i) {
        ShowMediaListData *row = rows[i];
        if (row->mediaId != itemId || row->mediaHideCount != 0)
            continue;
        row->home = home != 0;
        row->src = source;
        row->highresImg = highresImg;
        // The display text and the source data are derived from the fields just set, so both
        // updates must follow the assignments.
        row->updateText(mode);
        row->updateSource();
        changed = true;
    }
    if (changed && !textMode())
        showPage();
}

void ShowMediaList::setRowSourceText(int itemId, int home, const QString &text)
{
    // setRowSource overwrites the large picture's path as well, so the stored one is read and
    // passed along. If the item cannot be read, or no title is open, the path becomes empty.
    const FileItem item = openTitle ? VarnelFile::getItem(itemId) : FileItem();
    setRowSource(itemId, home, text, item.id == itemId ? item.highresImg : QString());
}

void ShowMediaList::reloadRow(int itemId, const FileItem &item)
{
    if (item.id == itemId)
        updateRows(item);
}

void ShowMediaList::updateRows(const FileItem &given)
{
    FileItem item = given;
    // A record without a type is taken as a bare id and replaced by the stored one. If that leaves
    // an id below 1, the rows stay untouched.
    if (item.type.isEmpty() && openTitle)
        item = VarnelFile::getItem(given.id);
    if (item.id < 1)
        return;
    bool changed = false;
    for (int i = 0; i < rowTotal; ++i) {
        ShowMediaListData *row = rows[i];
        if (row->placeId == item.id && row->placeHideCount == 0) {
            // Compared before the fields are overwritten; afterwards the difference could no
            // longer be seen.
            changed = changed || row->visible != item.visible || row->left != item.left || row->top != item.top
                || row->region != item.region;
            row->visible = item.visible;
            row->left = item.left;
            row->top = item.top;
            row->region = item.region;
        }
        if (row->mediaId == item.id && row->mediaHideCount == 0) {
            if (row->type != itemkind::jump)
                row->name = item.name;
            row->src = item.src;
            row->highresImg = item.highresImg;
            row->home = item.home;
            row->prevImg = item.prevImg;
            row->albumId = item.albumId;
            if (row->type != item.type)
                row->setType(item.type, typeNames);
            row->updateText(mode);
            row->updateSource();
            // Set without comparing, because the file behind an unchanged path may itself have
            // changed and its preview has to be drawn again.
            changed = true;
        }
    }
    if (changed && !textMode()) {
        buildVisibleRows();
        showPage();
    }
}

// The item's files or values changed behind the list (a download, an edit
// in another window): its rows read the row again and their thumbnails are
// built anew.
void ShowMediaList::refreshPreview(int itemId)
{
    // The list is searched first so that an item without any row costs no read from the title.
    bool held = false;
    for (int i = 0; i < rowTotal && !held; ++i)
        held = rows[i]->placeId == itemId || rows[i]->mediaId == itemId;
    if (held && openTitle && openTitle->hasConnection())
        updateRows(VarnelFile::getItem(itemId));
    if (textMode())
        return;
    for (int s = slotCount - 1; s >= 0; --s) {
        // Slots are resolved only after updateRows, which may have rebuilt the list and moved the
        // item to another slot. Rows without a preview file have no thumbnail to build.
        const int r = listedRowOfSlot(s);
        if (r >= 0 && rows[r]->mediaId == itemId && !rows[r]->previewFile(mode).isEmpty())
            doOneRowPrev3(r, s);
    }
}

void ShowMediaList::activePageChanged()
{
    model->refreshPageColumn();
}

// Jumps to video and animation pages are listed by the target page's name:
// the rows are built again.
void ShowMediaList::pageNameChanged(int)
{
    // The load is forced because the filters are unchanged by a renaming. The page id is not
    // needed: all rows are built again, whichever page was renamed.
    load(true, false, false);
}

void ShowMediaList::refreshHiddenPages()
{
    for (int h = 0; h < hitCount(); ++h) {
        SearchLetterCoordsData *hit = hitArray[h];
        if (!openTitle || !openTitle->cachedPage(hit->pageId)) {
            // The flag is kept on the hit itself, so it also holds for hits found before the
            // window was switched to the object rows. The table row is hidden directly only in
            // text mode, where row h stands for hit h.
            hit->hidden = true;
            if (textMode())
                table->setRowHidden(h, true);
        }
    }
    // Hiding rows moves later ones up into sight, and those may not have their mark buttons yet.
    makeShownHitButtons();
    // The keys of the last object load and the last text search are made invalid, since the pages
    // they were built from have changed.
    objectKey.typeIndex = -1;
    textKeyValid = false;
    refreshRows();
    if (chaptersFilter) {
        chaptersFilter->refreshChapters();
        chaptersFilter->refreshPages();
    }
}

} // namespace vq
