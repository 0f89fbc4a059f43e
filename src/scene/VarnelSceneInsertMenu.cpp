// The insert menu of a right click on an empty place of the page, and the
// notes the scene inserts from it itself.
#include "scene/VarnelScene.h"

#include "editors/HtmlEdit.h"
#include "items/NoteItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/NewShapeRow.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "util/ItemIcons.h"
#include "app/Prompts.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMetaMethod>

namespace vq {

namespace {

// Wraps the pixmap an icon getter returns. The getter is passed as a function pointer, and the
// pixmap is neither deleted nor kept here: QIcon takes its own copy, so the pointer stays the
// getter's business. A null pixmap gives an empty icon, and the entry then shows text alone.
QIcon cachedIcon(QPixmap *(*icon)())
{
    QPixmap *pixmap = icon();
    return pixmap ? QIcon(*pixmap) : QIcon();
}

// An entry handed to the main window's slot of that name; while the window
// has no such slot the action of the same name in its menus stands in.
void addWindowEntry(QMenu *menu, const QString &text, const char *slotName, const QIcon &icon = QIcon())
{
    // The entry is added before the window is looked up, so it appears in the menu even when there
    // is nothing to connect it to.
    QAction *entry = menu->addAction(icon, text);
    if (!MainWindow::exists())
        return;
    MainWindow *window = MainWindow::instance();
    // The lookup wants a full signature, so "on_actionInsText_triggered" becomes
    // "on_actionInsText_triggered()". Only a slot callable without arguments can match. The name
    // is resolved at run time: renaming a slot in the window still compiles here and shows up only
    // as index -1.
    const QByteArray signature = QByteArray(slotName) + "()";
    const int index = window->metaObject()->indexOfSlot(signature.constData());
    // Every entry names a slot of the window.
    Q_ASSERT(index >= 0);
    // Q_ASSERT vanishes in release builds; there this test keeps a negative index away from
    // method().
    if (index < 0)
        return;
    const QMetaMethod slot = window->metaObject()->method(index);
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    // The slot is known only by its index, so both ends go to connect() as QMetaMethod. triggered
    // carries a bool that the slot does not take; Qt allows a slot with fewer arguments than its
    // signal.
    QObject::connect(entry, triggered, window, slot);
}

// One row of the static tables below. Both pointers refer to string literals, so they stay valid
// for the whole run. The text is the untranslated key, and the slot name comes without parentheses
// because addWindowEntry appends them.
struct MenuEntry
{
    const char *text;
    const char *slot;
};

} // namespace

// Fills insertMenu and the submenus it hangs on. contextMenuEvent calls this only while insertMenu
// is null, so the window's menus, the optional actions and the translated texts are taken as they
// are at that moment and are not refreshed on later right clicks. Calling it again would overwrite
// the menu pointers with new menus.
void VarnelScene::buildInsertMenu()
{
    insertMenu = new QMenu;

    // Created without a parent, like the other submenus here. addMenu(QMenu *) does not take
    // ownership, so deleting insertMenu would not delete them.
    menuExercises = new QMenu(tr("Cvičení"));
    menuExercises->setIcon(cachedIcon(iconExercise));
    // QT_TR_NOOP only marks the text for the translation tools; the lookup is done by tr() in the
    // loop. A new row needs the macro, or its text would not be collected for translation.
    static const MenuEntry exercises[] = {
        {QT_TR_NOOP("Cvičení s kontejnery..."), "on_actionInsTmpl8Cfg_triggered"},
        {QT_TR_NOOP("Doplňovací cvičení..."), "on_actionInsTmpl2Cfg_triggered"},
        {QT_TR_NOOP("Pexeso..."), "on_actionInsTmpl7Cfg_triggered"},
        {QT_TR_NOOP("Scéna..."), "on_actionInsTmpl10Cfg_triggered"},
        {QT_TR_NOOP("Kvíz..."), "on_actionInsTmpl11Cfg_triggered"},
        {QT_TR_NOOP("Nový kvíz..."), "on_actionInsTmpl24Cfg_triggered"},
        {QT_TR_NOOP("Křížovka..."), "on_actionInsTmpl12Cfg_triggered"},
        {QT_TR_NOOP("Odkrývačka..."), "on_actionInsTmpl13Cfg_triggered"},
        {QT_TR_NOOP("Kvíz s tajenkou..."), "on_actionInsTmpl14Cfg_triggered"},
        {QT_TR_NOOP("Číselná osa..."), "on_actionInsTmpl15Cfg_triggered"},
        {QT_TR_NOOP("Číselná osa s příklady..."), "on_actionInsTmpl20Cfg_triggered"},
        {QT_TR_NOOP("Animované doplňování..."), "on_actionInsTmpl17Cfg_triggered"},
        {QT_TR_NOOP("Šibenice..."), "on_actionInsTmpl19Cfg_triggered"},
    };
    for (const MenuEntry &entry : exercises)
        addWindowEntry(menuExercises, tr(entry.text), entry.slot);

    menuGames = new QMenu(tr("Hru"));
    menuGames->setIcon(QIcon(QStringLiteral(":/general/resources/images/game.png")));
    // The slot decides what an entry does, not the table it stands in: "Počítání..." is listed
    // here but runs on_actionInsTmpl21Cfg_triggered.
    static const MenuEntry games[] = {
        {QT_TR_NOOP("Housenka..."), "on_actionInsGame1Cfg_triggered"},
        {QT_TR_NOOP("Poznávačka..."), "on_actionInsGame2Cfg_triggered"},
        {QT_TR_NOOP("Auto..."), "on_actionInsGame3Cfg_triggered"},
        {QT_TR_NOOP("Čtení..."), "on_actionInsGame4Cfg_triggered"},
        {QT_TR_NOOP("Poslouchej..."), "on_actionInsGame5Cfg_triggered"},
        {QT_TR_NOOP("Doplňování a opravy......"), "on_actionInsGame6Cfg_triggered"},
        {QT_TR_NOOP("Skládání..."), "on_actionInsGame7Cfg_triggered"},
        {QT_TR_NOOP("Bingo..."), "on_actionInsGame8Cfg_triggered"},
        {QT_TR_NOOP("Dopočítadlo..."), "on_actionInsGame9Cfg_triggered"},
        {QT_TR_NOOP("Označ slova..."), "on_actionInsGame10Cfg_triggered"},
        {QT_TR_NOOP("Počítání..."), "on_actionInsTmpl21Cfg_triggered"},
        {QT_TR_NOOP("Poznávací karty..."), "on_actionInsGame11Cfg_triggered"},
        {QT_TR_NOOP("Plánování cesty..."), "on_actionInsTmpl22Cfg_triggered"},
        {QT_TR_NOOP("Blikající text..."), "on_actionInsTmpl23Cfg_triggered"},
    };
    for (const MenuEntry &entry : games)
        addWindowEntry(menuGames, tr(entry.text), entry.slot);

    menuImages = new QMenu(tr("Obrázek"));
    menuImages->setIcon(cachedIcon(iconImage));
    addWindowEntry(menuImages, tr("Nový..."), "on_actionCreateImg_triggered");
    addWindowEntry(menuImages, tr("Ze souboru..."), "on_actionInsImg_triggered");
    addWindowEntry(menuImages, tr("Sbírka s popisky..."), "on_actionInsImgSet_triggered");
    addWindowEntry(menuImages, tr("Posuvný obrázek..."), "on_actionInsTimeLine_triggered",
                   QIcon(QStringLiteral(":/general/resources/images/timeline.png")));
    addWindowEntry(menuImages, tr("OCR"), "on_actionInsOCR_triggered");
    addWindowEntry(menuImages, tr("SVG"), "on_actionInsSVG_triggered");
    addWindowEntry(menuImages, tr("Animovaný GIF"), "on_actionInsAnimGif_triggered");

    menuGenerate = new QMenu(tr("Generovat"));
    static const MenuEntry generators[] = {
        {QT_TR_NOOP("Drop pole"), "on_actionGenDropField_triggered"},
        {QT_TR_NOOP("Náhodné odkrývání"), "on_actionGenRandomVisible_triggered"},
        {QT_TR_NOOP("Cyklické zobrazení"), "on_actionGenCyclicItems_triggered"},
        {QT_TR_NOOP("Přepínač"), "on_actionGenSelectOne_triggered"},
        {QT_TR_NOOP("Clonu"), "on_actionInsShield_triggered"},
        {QT_TR_NOOP("Výběr z obrázků"), "on_actionGenSingleChoiceImageItem_triggered"},
        {QT_TR_NOOP("Drag and Drop"), "on_actionGenDragAndDrop_triggered"},
        {QT_TR_NOOP("Drag and Drop s mapou"), "on_actionGenDragAndDropMap_triggered"},
        {QT_TR_NOOP("Přepínání znaků"), "on_actionGenSymbolSelect_triggered"},
        {QT_TR_NOOP("Přepínač správných odpovědí"), "on_actionGenSolSwitch_triggered"},
    };
    for (const MenuEntry &entry : generators)
        addWindowEntry(menuGenerate, tr(entry.text), entry.slot);

    MainWindow *window = MainWindow::existing();
    menuInsert = new QMenu(tr("Vložit"));
    menuInsert->addMenu(menuExercises);
    menuInsert->addMenu(menuGames);
    menuInsert->addMenu(menuImages);
    if (window) {
        // Found by object name anywhere below the window and shared with it, not copied: a change
        // to the window's menu shows here too. If no menu has that name, the submenu is left out.
        if (QMenu *video = window->findChild<QMenu *>(QStringLiteral("menuVideo")))
            menuInsert->addMenu(video);
        if (QMenu *web = window->findChild<QMenu *>(QStringLiteral("menuInsWeb")))
            menuInsert->addMenu(web);
    }
    menuInsert->addMenu(menuGenerate);
    addWindowEntry(menuInsert, tr("Text..."), "on_actionInsText_triggered", cachedIcon(iconText));
    addWindowEntry(menuInsert, tr("Textové pole"), "on_actionInsTextField_triggered",
                   QIcon(QStringLiteral(":/general/resources/images/textfield.png")));
    // Notes are handled by the scene itself, so this entry connects directly to a member and works
    // without a main window, unlike those made by addWindowEntry.
    menuInsert->addAction(cachedIcon(iconNote), tr("Poznámku..."), this, &VarnelScene::insNoteItem);
    addWindowEntry(menuInsert, tr("Audio..."), "on_actionInsSnd_triggered", cachedIcon(iconAudio));
    addWindowEntry(menuInsert, tr("Skok na stránku..."), "on_actionInsJump_triggered", cachedIcon(iconJump));
    addWindowEntry(menuInsert, tr("Skript..."), "on_actionInsScript_triggered", cachedIcon(iconScript));
    addWindowEntry(menuInsert, tr("Odkaz na VQ soubor..."), "on_actionInsVQLink_triggered",
                   QIcon(QStringLiteral(":/general/resources/images/jump_vq.png")));
    addWindowEntry(menuInsert, tr("Odkaz na ext. soubor..."), "on_actionInsExtApp_triggered",
                   QIcon(QStringLiteral(":/general/resources/images/extapp.png")));
    menuInsert->addAction(QIcon(QStringLiteral(":/general/resources/images/key.png")), tr("Klíč..."), this,
                          &VarnelScene::insKeyNoteItem);
    addWindowEntry(menuInsert, tr("Matematický výraz..."), "on_actionInsMathML_triggered", cachedIcon(iconMath));
    menuInsert->addSeparator();
    addWindowEntry(menuInsert, tr("Doplňkovou stránku"), "on_actionInsSubPage_triggered");
    insertMenu->addMenu(menuInsert);

    menuDelete = new QMenu(tr("Odstranit  "));
    addWindowEntry(menuDelete, tr("Aktuální stránku"), "on_actionDeletePage_triggered");
    insertMenu->addMenu(menuDelete);

    if (window) {
        if (QMenu *grid = window->gridMenu())
            insertMenu->addMenu(grid);
    }
    // These two actions are shared objects made elsewhere; a null one is skipped, since the menu
    // is built only once and would not pick it up later.
    if (actionSetPageAsExc)
        insertMenu->addAction(actionSetPageAsExc);
    if (actionHidePage)
        insertMenu->addAction(actionHidePage);
    addWindowEntry(insertMenu, tr("Vytisknout..."), "on_actionPrintActPg_triggered");
    insertMenu->addSeparator();
    insertMenu->addAction(tr("Vlastnosti..."), this, &VarnelScene::editProp);
}

void VarnelScene::insNoteItem()
{
    insertNoteAtInsertPosition(QString());
}

// Differs from insNoteItem only in the picture path that ends up in the row's prevImg.
void VarnelScene::insKeyNoteItem()
{
    insertNoteAtInsertPosition(QStringLiteral(":/general/resources/images/key.png"));
}

// Relies on insertX and insertY, which contextMenuEvent sets from the scene position of the right
// click before it opens the menu. The editor lives outside the loop, so its text survives a failed
// attempt.
void VarnelScene::insertNoteAtInsertPosition(const QString &prevImg)
{
    HtmlEdit editor(QString(), true, prompts::dialogParent());
    // A note the title could not take (a full disk) keeps its editor open
    // with the text: OK writes it once there is room, Cancel gives it up.
    while (openTitle && prompts::runDialog(&editor) == 1) {
        FileItem row = newShapeRow(QStringLiteral("note"), insertX, insertY, 32, 32);
        row.pgId = -1;
        row.src = editor.html();
        row.prevImg = prevImg;
        // openTitle is tested again because the dialog has run since the loop condition was
        // checked. If it is null by now, id becomes -1, the failure is reported, and continue
        // returns to the condition, which ends the loop.
        const int id = openTitle ? openTitle->insertItem(row, -1) : -1;
        // A note that is not in the title is not shown either.
        if (id < 1) {
            reportUnsavedShape();
            continue;
        }
        // The item is built from this row, so the id given by the title must be in it first.
        row.id = id;
        QGraphicsView *pageView = MainWindow::exists() ? MainWindow::instance()->view() : nullptr;
        // The scene owns the note from here on. Without a main window, or when it has no view, the
        // scene's pagingView() is used.
        addItem(new NoteItem(pageView ? pageView : pagingView(), row));
        break;
    }
}

void VarnelScene::notImpl()
{
    prompts::information(prompts::dialogParent(), tr("Není implementováno"), tr("Není implementováno"),
                            QMessageBox::Ok);
}

} // namespace vq
