// The image item's context-menu entries and the small operations behind
// them: the symbol switch, the property dialog, the text of a picture made
// from a text, the photo album and the exercise image map.

#include "items/ImageItem.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "editors/HtmlEdit.h"
#include "player/PreviewDock.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>

namespace vq {

namespace {

// The prev_img value that stands for "show the symbol"; the switch below writes "N" for the
// picture.
const char *const symbolShown = "Y";

} // namespace

void ImageItem::addImageMenuEntries()
{
    // The entries are added once per item. Without a menu the mark stays unset, so a later call
    // can still add them.
    if (imageEntriesAdded || !menu)
        return;
    imageEntriesAdded = true;
    const bool isImage = FileItem::type == itemkind::image;
    const bool symbol = FileItem::prevImg == QLatin1String(symbolShown);
    // Entries whose operation this build of the class does not have yet are
    // left out rather than shown without effect.
    auto entry = [this](const QString &text, const char *slot) -> QAction * {
        // The slot is searched by its exact normalised signature, such as "edit()"; a spelling
        // that differs from the declaration drops the entry silently.
        if (metaObject()->indexOfSlot(slot) < 0)
            return nullptr;
        // The leading "1" is the code that Qt's SLOT() macro puts before a signature; the string
        // form of the connection needs it.
        const QByteArray signature = QByteArray("1") + slot;
        return menu->addAction(text, this, signature.constData());
    };
    if (FileItem::type == itemkind::text)
        entry(tr("Upravit text..."), "editText()");
    entry(tr("Upravit obrázek..."), "edit()");
    entry(tr("Obrázková mapa..."), "editImageMaps()");
    // The entry can be null when the slot does not exist, hence the test before it is disabled for
    // another user's item.
    if (QAction *script = entry(tr("JavaScript..."), "editScript()"))
        script->setEnabled(isOwnItem());
    entry(tr("WWW odkaz..."), "editHref()");
    if (isImage) {
        entry(tr("Převést na text s náhledem"), "switchImageToText()");
        entry(tr("Převést na posuvný obrázek"), "switchImageToTimeLine()");
        entry(tr("Převést na skript s náhledem"), "switchImageToScript()");
        // An album is made from the item's id, so a row without a positive one gets no entry.
        if (id > 0)
            entry(tr("Vytvořit fotoalbum..."), "createAlbum()");
        // The text names what a click will do, not the present state; switchSymbol() and
        // switchTextToImage() change it through the kept pointer.
        switchSymbolAction = entry(symbol ? tr("Změnit na obrázek") : tr("Změnit na symbol"),
                                   "switchSymbol()");
        if (!symbol)
            entry(tr("Nastavit průhlednost..."), "setAlpha()");
    }
    menu->addSeparator();
    entry(tr("Vlastnosti..."), "editProp()");
}

void ImageItem::switchSymbol()
{
    if (FileItem::prevImg == QLatin1String(symbolShown)) {
        bool pending = false;
        // An item that showed its symbol may never have loaded its picture, so it is fetched now.
        // This happens before prevImg changes: on failure the symbol stays and the title is not
        // touched.
        if (image.isNull())
            itemImage(0, 0, 1, true, pending);
        if (image.isNull()) {
            if (pending)
                prompts::warning(prompts::dialogParent(), tr("Nyní ještě nelze"),
                                 tr("Obrázek ještě není stažen. Zkuste to později."));
            else
                prompts::critical(prompts::dialogParent(), tr("Chyba"),
                                  tr("Obrázek %1 nenalezen.")
                                      .arg(QDir::toNativeSeparators(src)));
            return;
        }
        FileItem::prevImg = QStringLiteral("N");
        if (switchSymbolAction)
            switchSymbolAction->setText(tr("Změnit na symbol"));
    } else {
        FileItem::prevImg = QLatin1String(symbolShown);
        if (switchSymbolAction)
            switchSymbolAction->setText(tr("Změnit na obrázek"));
    }
    // Redrawn from the new prevImg first; the title then stores the value if one is open, and the
    // handles follow the size of what is now shown.
    postprocess();
    if (openTitle)
        openTitle->setItemPrevImg(id, home, FileItem::prevImg);
    updateRacks();
}

void ImageItem::editProp()
{
    // The dialog works on a fresh copy of the row; an id below 1 means there is no such row and no
    // dialog opens.
    FileItem row = VarnelFile::getItem(id);
    if (row.id < 1)
        return;
    editImageProp(row, this);
}

void ImageItem::editText()
{
    HtmlEdit editor(src, HtmlEdit::isPlainText(src), prompts::dialogParent());
    // Only an accepted and really changed text is written, so just looking at it leaves the title
    // unmodified.
    if (execDialog(&editor) == 1 && !editor.isUnchanged()) {
        src = editor.html();
        if (openTitle)
            openTitle->setItemSrc(id, home ? 1 : 0, src);
    }
}

void ImageItem::createAlbum()
{
    if (id < 1 || !openTitle)
        return;
    bool ok = false;
    const QString name = prompts::getText(prompts::dialogParent(), tr("Nové album"),
                                           tr("Název alba:"), QLineEdit::Normal, QString(), &ok);
    // The title is tested again because it may have gone while the dialog was open.
    if (!ok || !openTitle)
        return;
    // The album starts with this picture as its single entry; it is shown only if it was created
    // and there is a main window.
    const int albumId = openTitle->createAlbum(QList<int>() << id, name);
    if (albumId > 0 && appwindow::exists())
        PreviewDock::showAlbum(appwindow::mainWindow(), albumId);
}

void ImageItem::editImageMapsExc()
{
    editImageMapsFor(true);
}

} // namespace vq
