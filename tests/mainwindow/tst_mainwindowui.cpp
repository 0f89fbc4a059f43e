// The main window's designer form: every action, menu and tool bar with the
// texts, shortcuts, tips, icons and initial states the window relies on.
#include "WaitUntil.h"
#include "ui_MainWindow.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"

#include <QDockWidget>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QSet>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

#include <iterator>

namespace {

// Bits of ActionRow::states, joined with |. 0 stands for an ordinary action: enabled, visible and
// not checkable. The layer action actionPublishLayer has Checkable | Checked | Disabled = 1 + 2 +
// 4 = 7, and 7 & Hidden gives 0, so it is expected to be visible.
enum State { Checkable = 1, Checked = 2, Disabled = 4, Hidden = 8 };

// What the form must give one action. The texts are UTF-8 literals, and one that is absent or
// derived is an empty string, never a null pointer: iconsAreResources() reads the first character
// without testing the pointer.
struct ActionRow {
    // Object name of the action, plain ASCII. It serves as the row's tag in actions_data() and as
    // the key for findChild(), so it has to be unique; noOtherActions() compares the number of
    // rows with the number of different names.
    const char *name;
    const char *text;
    // Portable spelling of the key sequence, such as PgDown or Ctrl+=, empty for none. The test
    // compares it with the text Qt writes back, so a spelling that Qt reads but writes differently
    // fails.
    const char *shortcut;
    const char *tip;    // empty: the tool tip is the text
    const char *icon;
    int states;
};

// The complete list of the form's named actions. An action added to the form needs a row here and
// a removed one loses its row, since noOtherActions() compares both sets. The order of rows
// carries no meaning beyond the order of the test runs. The texts are compared letter by letter,
// including the dots at the end.
const ActionRow actionRows[] = {
    {"actionNewFile", "Nový...", "Ctrl+N", "", "", 0},
    {"actionOpenFile", "Otevřít...", "Ctrl+O", "", "", 0},
    {"actionSave", "Uložit", "Ctrl+S", "", "", Disabled},
    {"actionSaveAs", "Uložit jako...", "Ctrl+Shift+S", "", "", 0},
    {"actionRestore", "Zahodit neuložené...", "Ctrl+R", "Zahodit neuložené změny", "", 0},
    {"actionShowDocIndex", "Moje tituly...", "", "", ":/panel/resources/images/vq_titles.png", 0},
    {"actionVQData", "Datové úložiště...", "", "", "", 0},
    {"actionAutoBackups", "Automatické zálohy...", "", "", "", 0},
    {"actionPublish", "Publikovat...", "", "", "", 0},
    {"actionRemoveUnused", "Vyčistit...", "", "", "", 0},
    {"actionRestorePub", "Obnovit publikaci...", "", "Obnovit do stavu po publikování", "", 0},
    {"actionPrint", "Tisk...", "Ctrl+P", "Tisk dokumentu", "", 0},
    {"actionFileProp", "Vlastnosti...", "", "", "", 0},
    {"actionQuit", "Ukončit", "Ctrl+Q", "", "", 0},
    {"actionImportXML", "Soubor XML", "", "Importovat XML soubor", "", 0},
    {"actionImportVQ", "Soubor VQ", "", "Importovat soubor VQ", "", 0},
    {"actionImportHTML", "Soubory HTML", "", "", "", 0},
    {"actionUndo", "Zpět", "Ctrl+Z", "Zpět, klávesa Ctrl+Z", ":/panel/resources/images/undo.png", 0},
    {"actionRedo", "Znovu", "Ctrl+Shift+Z", "", ":/panel/resources/images/redo.png", 0},
    {"actionCut", "Vyjmout", "Ctrl+X", "", "", Disabled | Hidden},
    {"actionCopy", "Kopírovat", "Ctrl+C", "", "", 0},
    {"actionPaste", "Vložit", "Ctrl+V", "", "", 0},
    {"actionPasteExact", "Vložit přesně", "Ctrl+Alt+V", "", "", 0},
    {"actionDelete_2", "Odstranit", "Del", "Odstanit vybrané objekty", "", 0},
    {"actionSelAll", "Vybrat vše", "Ctrl+A", "", "", 0},
    {"actionDuplicate", "Duplikovat", "Ctrl+D", "Kopie včetně souboru", "", 0},
    {"actionLock", "Uzamknout", "Ctrl+L", "Uzamknout objekty", "", 0},
    {"actionUnlock", "Odemknout", "Ctrl+Shift+L", "Odemknout objekty", "", 0},
    {"actionActivate", "Aktivovat", "Ctrl+Shift+A", "Aktivovat označené", "", 0},
    {"actionDeactivate", "Deaktivovat", "Ctrl+Shift+D", "Deaktivovat označené", "", 0},
    {"actionGroupItems", "Seskupit", "Ctrl+G", "", "", 0},
    {"actionUngroupItems", "Rozdělit", "Ctrl+Shift+G", "", "", 0},
    {"actionManageItems", "Správce objektů", "", "", "", 0},
    {"actionManageGroups", "Správce skupin", "Ctrl+Shift+F", "", "", 0},
    {"actionEditCssStyles", "Styly odstavců...", "", "", "", 0},
    {"actionTitleTestMan", "Správce testů...", "", "", "", 0},
    {"actionEditContent", "Obsah...", "", "Upravit seznam kapitol", "", 0},
    {"actionFind", "Najít...", "Ctrl+F", "", "", 0},
    {"actionAlign", "Zarovnat a rozmístit...", "Ctrl+Shift+E", "", "", 0},
    {"actionChangeLayer", "Změnit vrstvu...", "", "Změnit vrstvu označených položek", "", 0},
    {"actionIgnoreMove", "Neukládat změnu pozice", "", "", "", 0},
    {"actionNotIgnoreMove", "Ukládat změnu pozice", "", "", "", 0},
    {"actionHide", "Skrýt", "Ctrl+H", "", "", 0},
    {"actionUnhide", "Odkrýt trvale", "", "", "", 0},
    {"actionJoinImages", "Sloučit obrázky", "", "", "", 0},
    {"actionCreateAlbum", "Vytvořit album", "", "", "", 0},
    {"actionSelItems2IM", "Vytvořit obrázkovou mapu...", "", "", "", 0},
    {"actionSelItemProp", "Vlastnosti...", "", "", "", 0},
    {"actionChangeStyle", "Změnit styl odstavců...", "", "", "", 0},
    {"actionChangeSnap", "Změnit značku...", "", "", "", 0},
    {"actionEditImageMaps", "Obrázková mapa...", "Ctrl+Shift+M", "", "", 0},
    {"actionSetPageAsExc", "Označit jako cvičení", "", "", "", Checkable},
    {"actionHidePage", "Označit jako skrytou", "", "", "", Checkable},
    {"actionSetPageCat", "Kategorie...", "", "", "", 0},
    {"actionPageProp", "Vlastnosti...", "", "", "", 0},
    {"actionGotoPage", "Jít na stránku", "Ctrl+J", "", "", 0},
    {"actionDeletePage", "Odstranit stránku", "", "Odstranit aktuální stránku", "", 0},
    {"actionBatchPageEdit", "Hromadné operace...", "", "", "", 0},
    {"actionGridNone", "Čistý", "", "", "", Checkable},
    {"actionGridLines", "Linky", "", "", "", Checkable},
    {"actionGridSquares", "Čtverečky", "", "", "", Checkable},
    {"actionGridBgCol1", "Barva 1", "", "Volitelná barva pozadí", "", Checkable},
    {"actionGridBgCol2", "Barva 2", "", "Volitelná barva pozadí", "", Checkable},
    {"actionGridBgCol3", "Barva 3", "", "Volitelná barva pozadí", "", Checkable},
    {"actionGridBgCol4", "Barva 4", "", "Volitelná barva pozadí", "", Checkable},
    {"actionInsText", "Text...", "Ctrl+T", "", ":/graphicstoolbox/resources/images/text.png", 0},
    {"actionInsTextField", "Textové pole", "", "", ":/general/resources/images/textfield.png", 0},
    {"actionInsNote", "Poznámku...", "", "Vložit poznámku", ":/general/resources/images/note.png", 0},
    {"actionInsSnd", "Audio...", "", "", ":/general/resources/images/audio.png", 0},
    {"actionInsJump", "Skok na stránku...", "", "", ":/general/resources/images/jump.png", 0},
    {"actionInsScript", "Skript...", "", "Vložit skript", ":/general/resources/images/script.png", 0},
    {"actionInsVQLink", "Odkaz na VQ soubor...", "", "Odkaz na jiný soubor VQ", ":/general/resources/images/jump_vq.png", 0},
    {"actionInsExtApp", "Odkaz na ext. soubor...", "", "", ":/general/resources/images/extapp.png", 0},
    {"actionInsCat1Page", "Odkaz na zajímavost...", "", "Zajímavost", ":/general/resources/images/jump_zajimavosti.png", 0},
    {"actionInsCat2Page", "Odkaz na MPV...", "", "Mezipředmětový vztah (MPV)", ":/general/resources/images/jump_mpv.png", 0},
    {"actionInsKeyNote", "Klíč...", "", "", ":/general/resources/images/key.png", 0},
    {"actionInsMathML", "Matematický výraz...", "", "", ":/general/resources/images/math.png", 0},
    {"actionInsTmpl8Cfg", "Cvičení s kontejnery...", "Ctrl+1", "Vložit cvičení s kontejnery", "", 0},
    {"actionInsTmpl2Cfg", "Doplňovací cvičení...", "Ctrl+2", "Vložit doplňovací cvičení", "", 0},
    {"actionInsTmpl7Cfg", "Pexeso...", "Ctrl+3", "Vložit pexeso", "", 0},
    {"actionInsTmpl10Cfg", "Scéna...", "Ctrl+4", "", "", 0},
    {"actionInsTmpl11Cfg", "Kvíz...", "Ctrl+5", "Vložit kvíz", "", 0},
    {"actionInsTmpl24Cfg", "Nový kvíz...", "", "", "", 0},
    {"actionInsTmpl12Cfg", "Křížovka...", "Ctrl+6", "", "", 0},
    {"actionInsTmpl13Cfg", "Odkrývačka...", "Ctrl+7", "Odkrývání obrázku", "", 0},
    {"actionInsTmpl14Cfg", "Kvíz s tajenkou...", "Ctrl+8", "", "", 0},
    {"actionInsTmpl15Cfg", "Číselná osa...", "Ctrl+9", "", "", 0},
    {"actionInsTmpl20Cfg", "Číselná osa s příklady...", "", "", "", 0},
    {"actionInsTmpl17Cfg", "Animované doplňování...", "", "", "", 0},
    {"actionInsTmpl19Cfg", "Šibenice...", "", "", "", 0},
    {"actionInsPgExc", "Stránkové cvičení...", "", "", "", 0},
    {"actionInsGame1Cfg", "Housenka...", "", "", "", 0},
    {"actionInsGame2Cfg", "Poznávačka...", "", "", "", 0},
    {"actionInsGame3Cfg", "Auto...", "", "", "", 0},
    {"actionInsGame4Cfg", "Čtení...", "", "", "", 0},
    {"actionInsGame5Cfg", "Poslouchej...", "", "", "", 0},
    {"actionInsGame6Cfg", "Doplňování a opravy...", "", "", "", 0},
    {"actionInsGame7Cfg", "Skládání...", "", "", "", 0},
    {"actionInsGame8Cfg", "Bingo...", "", "", "", 0},
    {"actionInsGame9Cfg", "Dopočítadlo...", "", "", "", 0},
    {"actionInsGame10Cfg", "Označ slova...", "", "", "", 0},
    {"actionInsTmpl21Cfg", "Počítání...", "", "", "", 0},
    {"actionInsGame11Cfg", "Poznávací karty...", "", "", "", 0},
    {"actionInsTmpl22Cfg", "Plánování cesty...", "", "", "", 0},
    {"actionInsTmpl23Cfg", "Blikající text...", "", "", "", 0},
    {"actionCreateImg", "Nový...", "", "Vytvořit nový obrázek", "", 0},
    {"actionInsImg", "Ze souboru...", "Ctrl+I", "Obrázek ze souboru", "", 0},
    {"actionInsImgFromDB", "Z databáze...", "", "", "", 0},
    {"actionInsImgSet", "Sbírka s popisky...", "", "Vložit fotoalbum", "", 0},
    {"actionInsTimeLine", "Posuvný obrázek...", "", "", ":/general/resources/images/timeline.png", 0},
    {"actionInsOCR", "OCR", "", "", "", 0},
    {"actionInsSVG", "SVG", "", "", "", 0},
    {"actionInsAnimGif", "Animovaný GIF", "", "", "", 0},
    {"actionInsFlvPlayer", "Přehrávač FLV/F4V...", "", "Přehrávač FLV/F4V", "", 0},
    {"actionInsWebmPlayer", "Přehrávač WEBM...", "", "", "", 0},
    {"actionInsCat3Page", "Odkaz na přehrávač...", "", "Odkaz na FLV/F4V", "", 0},
    {"actionInsVideo", "Odkaz na video...", "", "Vložit video", "", 0},
    {"actionInsVideoFromDB", "Z databáze...", "", "", "", 0},
    {"actionInsWebLink", "Odkaz WWW...", "", "Vložit odkaz do WWW", "", 0},
    {"actionInsWebPage", "Webovou stránku...", "", "Vložit webovou stránku", "", 0},
    {"actionInsFlash", "Animaci...", "", "Vložit HTML5 animaci", ":/general/resources/images/anim.png", 0},
    {"actionInsAnimJump", "Odkaz na animaci...", "", "Odkaz na HTML5 animaci", "", 0},
    {"actionGenDropField", "Drop pole", "", "", "", 0},
    {"actionGenRandomVisible", "Náhodné odkrývání", "", "", "", 0},
    {"actionGenCyclicItems", "Cyklické zobrazení", "", "", "", 0},
    {"actionGenSelectOne", "Přepínač", "", "", "", 0},
    {"actionGenSubmitTest", "Odeslání testu", "", "", "", 0},
    {"actionStartMacroRec", "Makrorekordér", "", "", "", 0},
    {"actionInsShield", "Clonu", "", "", "", 0},
    {"actionGenSingleChoiceImageItem", "Výběr z obrázků", "", "", "", 0},
    {"actionGenDragAndDrop", "Drag and Drop", "", "", "", 0},
    {"actionGenDragAndDropMap", "Drag and Drop s mapou", "", "", "", 0},
    {"actionGenSymbolSelect", "Přepínání znaků", "", "", "", 0},
    {"actionGenSolSwitch", "Přepínač správných odpovědí", "Ctrl+Shift+W", "", "", 0},
    {"actionInsPageBefore", "Řádnou před", "", "", "", 0},
    {"actionInsPage", "Řádnou za", "", "", "", 0},
    {"actionInsSubPage", "Doplňkovou", "", "Vložit doplňkovou stránku", "", 0},
    {"actionInsTmplPage", "Ze šablon", "", "", "", 0},
    {"actionInsPage2Tmpl", "Do šablon", "", "", "", 0},
    {"actionLaunchCalc", "Kalkulačka", "", "", ":/panel/resources/images/calc.png", 0},
    {"actionLaunchClock", "Hodiny", "", "", ":/panel/resources/images/clocks.png", 0},
    {"actionLaunchFloatKeyb", "Plovoucí klávesnice", "", "", ":/panel/resources/images/keyb.png", 0},
    {"actionShowRoulette2", "Losování a hrací kostka", "", "", ":/panel/resources/images/roulette.png", 0},
    {"actionShowColPal", "Paleta barev", "", "", ":/panel/resources/images/colpal.png", Checkable},
    {"actionShowMarker", "Záložka", "", "", ":/panel/resources/images/marker.png", Checkable},
    {"actionShowRuler", "Rovné pravítko", "", "", ":/panel/resources/images/ruler.png", Checkable},
    {"actionShowTrigRuler", "Trojúhelník", "", "", ":/panel/resources/images/trigruler.png", Checkable},
    {"actionShowProtractor", "Úhloměr", "", "", ":/panel/resources/images/protract.png", Checkable},
    {"actionShowMapCR", "Mapa ČR", "", "", ":/panel/resources/images/mapcr.png", 0},
    {"actionShowTimeLine4", "Časová osa 4. ročník", "", "", ":/panel/resources/images/timeline4.png", 0},
    {"actionShowTimeLine5", "Časová osa 5. ročník", "", "", ":/panel/resources/images/timeline5.png", 0},
    {"actionGeomMode", "Geometrický režim", "", "", ":/panel/resources/images/geom_mode.png", Checkable},
    {"actionWordsList", "Korpus", "", "", "", 0},
    {"actionShowPreviewDock", "Náhledy stran, média a alba", "", "Zobrazit náhledy stran, média a alba", "", Checkable},
    {"actionToolTipsMode", "Hromadné tooltipy", "Ctrl+Shift+T", "Zobrazí dialog pro hromadné zobrazení informací o položkách.", "", Checkable},
    {"actionModePlayer", "Režim Player", "", "", "", Checkable},
    {"actionShowOverstrike", "Zvýrazňovat aktivní oblasti", "", "", "", Checkable},
    {"actionUseShade", "Používat stínítko", "", "", "", Checkable | Checked},
    {"actionShowGuideLines", "Zobrazit vodítka", "", "", "", Checkable},
    {"actionShowTextAsImages", "Text jako obrázky", "", "Zobrazit text jako obrázky", "", Checkable},
    {"actionShowStatusBar", "Statusový řádek", "", "", "", Checkable},
    {"actionShowHiddenItems", "Zobrazit skryté položky", "Ctrl+Shift+H", "", "", Checkable},
    {"actionSrc2", "Absolutně pozicovaný text", "Ctrl+Shift+O", "", "", Checkable},
    {"actionObriBlocksVQWV", "Přizpůsobení obsahu...", "", "", "", 0},
    {"actionSetPref", "Předvolby...", "", "", ":/panel/resources/images/pref.png", 0},
    {"actionShowPagePreviews", "Zobrazit náhledy stran", "", "", "", 0},
    {"actionShowMediaPreviews", "Zobrazit náhledy médií", "", "", "", 0},
    {"actionShowAlbums", "Zobrazit alba", "", "", "", 0},
    {"actionShowNavigPanel", "Hlavní navigační panel", "", "Zobrazit hlavní navigační panel", "", Checkable},
    {"actionShowQuickLaunchPanel", "Panel rychlého spuštění", "", "Zobrazit panel rychlého spuštění", "", Checkable},
    {"actionShowTrashPanel", "Panel s košem", "", "Zobrazit panel s košem", "", Checkable},
    {"actionShowGraphicsToolBar", "Panel grafických nástrojů", "", "Zobrazit panel grafických nástrojů", "", Checkable},
    {"actionShowColPalToolBar", "Panel barev a síly tahu", "", "Zobrazit panel barev a síly tahu", "", Checkable},
    {"actionShowPropPanel", "Panel vlastností", "", "", "", Checkable},
    {"actionFitToView", "Přizpůsobit oknu", "", "", "", 0},
    {"actionFitWidth", "Přizpůsobit na šířku", "", "", "", 0},
    {"actionFitHeight", "Přizpůsobit na výšku", "", "", "", 0},
    {"actionZoom100", "100 %", "", "", "", 0},
    {"actionZoom150", "150 %", "", "", "", 0},
    {"actionZoom200", "200 %", "", "", "", 0},
    {"actionZoom300", "300 %", "", "", "", 0},
    {"actionZoomCustom", "Jiné...", "", "", "", 0},
    {"actionFullScreen", "Na celou obrazovku", "F11", "", "", Checkable},
    {"actionHelpContent", "Témata nápovědy", "F1", "", ":/panel/resources/images/help.png", 0},
    {"actionAbout", "O aplikaci", "", "", "", 0},
    {"actionAboutQt", "O platformě Qt", "", "", "", 0},
    {"actionPageScreens", "page_screens", "Ctrl+Shift+P", "", "", Checkable},
    {"actionPublishLayer", "Publikovaná", "", "", ":/general/resources/images/layer_gray.png", Checkable | Checked | Disabled},
    {"actionAnonymLayer", "Anonymní", "", "", ":/general/resources/images/layer_blue.png", Checkable | Checked},
    {"actionLogin", "Přihlásit se...", "", "", "", 0},
    {"actionLogout", "Odhlásit se...", "", "", "", 0},
    {"actionUserShare", "Sdílení...", "", "", "", 0},
    {"actionSync", "Synchronizace...", "", "", "", 0},
    {"actionAdministration", "Administrace...", "", "", "", 0},
    {"actionLDAP", "LDAP...", "", "", "", 0},
    {"actionCheckConnection", "Test spojení", "", "", "", 0},
    {"actionRemoteLogin", "Přihlásit se...", "", "", "", 0},
    {"actionRemoteLogout", "Odhlásit se", "", "", "", 0},
    {"actionUpdateAccount", "Upravit údaje účtu...", "", "Upravit údaje účtu", "", 0},
    {"actionChangePasswd", "Změnit heslo...", "", "", "", 0},
    {"actionPubTestMan", "Zadané testy...", "", "", "", 0},
    {"actionAboutVQ", "O aplikaci", "", "O aplikaci Folvex", ":/general/resources/images/logo.png", 0},
    {"actionUserMenu", "Uživatelské menu...", "", "Možnosti přihlášeného uživatele", ":/general/resources/images/anonym.png", 0},
    {"actionGroupVQWV", "Skupiny...", "", "Skupiny", ":/general/resources/images/group_icon.png", 0},
    {"actionDelete", "Odstranit", "", "Smazat vybrané objekty, klávesa Del", ":/panel/resources/images/trash.png", 0},
    {"actionZoomIn", "Přiblížení", "Ctrl+=", "Přiblížit", ":/panel/resources/images/zoom_in.png", 0},
    {"actionZoomOut", "Oddálení", "Ctrl+-", "Oddálit", ":/panel/resources/images/zoom_out.png", 0},
    {"actionPrintActPg", "Tisk", "", "Tisk aktuální stránky", ":/panel/resources/images/print.png", 0},
    {"actionNextPage", "Další stránka", "PgDown", "", ":/panel/resources/images/pg_up.png", 0},
    {"actionPrevPage", "Předchozí stránka", "PgUp", "", ":/panel/resources/images/pg_down.png", 0},
    {"actionSearchWWW", "Hledat na WWW", "", "", ":/panel/resources/images/obri_search.png", 0},
    {"actionRemote", "Přihlásit se", "", "", ":/panel/resources/images/remote_login.png", 0},
    {"actionResetActPage", "Reset", "", "Reset aktuální stránky", ":/graphicstoolbox/resources/images/reset.png", 0},
    {"actionLockAs", "Uzamknout jako...", "", "", "", Disabled},
    {"actionShowGeomTools", "Geometrické pomůcky", "", "Zobrazit geometrické pomůcky", ":/panel/resources/images/geom_tools.png", Checkable},
    {"actionShowRoulette", "Hrací kostka", "", "Zobrazit hrací kostku", ":/panel/resources/images/roulette.png", 0},
    {"actionDownload", "Download", "", "Probíhá stahování aktualizace", ":/panel/resources/images/download.png", 0},
    {"actionTabletOpt", "Optimalizace pro tablet", "", "", "", 0},
    {"actionToolFreeHand", "Nástroj volný tah", "", "", ":/graphicstoolbox/resources/images/freehand.png", 0},
    {"actionToolArrow", "Nástroj výběr", "", "", ":/graphicstoolbox/resources/images/arrow.png", 0},
    {"actionToolHand", "Nástroj ruka", "", "", ":/graphicstoolbox/resources/images/hand.png", 0},
    {"actionToolHighLighter", "Nástroj zvýrazňovač", "", "", ":/graphicstoolbox/resources/images/highlighter.png", 0},
    {"actionToolEraser", "Nástroj guma", "", "", ":/editimage/resources/images/eraser.png", 0},
    {"actionToolDropper", "Nástroj kapátko", "", "", ":/graphicstoolbox/resources/images/dropper.png", 0},
    {"actionToolFill", "Nástroj kyblík", "", "", ":/editimage/resources/images/color_fill.png", 0},
    {"actionStopMacroRec", "Zastavit nahrávání", "", "", ":/panel/resources/images/stoprec.png", 0},
    {"actionStartMacroRec2", "StartMacroRec2", "", "Zahájit nahrávání", ":/panel/resources/images/rec.png", 0},
};

// What the form must give one menu: its title, its icon and the exact sequence of its entries. A
// sub-menu has a row of its own and also appears, by its object name, among the entries of the
// menu that lists it, as menuImport does in menuFile.
struct MenuRow {
    const char *name;
    const char *title;
    const char *icon;
    // A single blank between names is required, because menus_data() splits at each blank: two in
    // a row would produce an empty entry.
    const char *entries; // object names separated by blanks, "-" a separator
};

// Covers top menus and sub-menus alike. A sub-menu added to the form is noticed through the entry
// list of its parent, a new top menu through menuBarOrder(); both then need a row here to have
// their own title, icon and entries checked.
const MenuRow menuRows[] = {
    {"menuFile", "Soubor", "", "actionNewFile actionOpenFile menuImport actionSave actionSaveAs actionRestore - actionShowDocIndex actionVQData - actionAutoBackups - actionPublish actionRemoveUnused actionRestorePub - actionPrint - actionFileProp - actionQuit"},
    {"menuImport", "Import", "", "actionImportXML actionImportVQ actionImportHTML"},
    {"menuEdit", "Upravit", "", "actionUndo actionRedo - actionCut actionCopy actionPaste actionPasteExact actionDelete_2 actionSelAll actionDuplicate - actionLock actionUnlock - actionActivate actionDeactivate - actionGroupItems actionUngroupItems - actionManageItems menuSelOp actionManageGroups - menuEditPage - actionEditCssStyles - actionTitleTestMan - actionEditContent - actionFind"},
    {"menuSelOp", "Vybrané objekty", "", "actionAlign actionChangeLayer actionIgnoreMove actionNotIgnoreMove actionHide actionUnhide actionJoinImages actionCreateAlbum actionSelItems2IM actionSelItemProp actionChangeStyle actionChangeSnap actionEditImageMaps"},
    {"menuEditPage", "Stránka", "", "actionSetPageAsExc actionHidePage actionSetPageCat menuGrid actionPageProp - actionGotoPage - actionDeletePage actionBatchPageEdit"},
    {"menuGrid", "Podklad", "", "actionGridNone actionGridLines actionGridSquares actionGridBgCol1 actionGridBgCol2 actionGridBgCol3 actionGridBgCol4"},
    {"menuInsObj", "Vložit", "", "menuInsExc menuInsGame menuInsImg menuVideo menuInsWeb menuGenerovat actionInsText actionInsTextField actionInsNote actionInsSnd actionInsJump actionInsScript actionInsVQLink actionInsExtApp actionInsCat1Page actionInsCat2Page actionInsKeyNote actionInsMathML menuInsPage"},
    {"menuInsExc", "Cvičení", ":/general/resources/images/exc.png", "actionInsTmpl8Cfg actionInsTmpl2Cfg actionInsTmpl7Cfg actionInsTmpl10Cfg actionInsTmpl11Cfg actionInsTmpl24Cfg actionInsTmpl12Cfg actionInsTmpl13Cfg actionInsTmpl14Cfg actionInsTmpl15Cfg actionInsTmpl20Cfg actionInsTmpl17Cfg actionInsTmpl19Cfg - actionInsPgExc"},
    {"menuInsGame", "Hru", ":/general/resources/images/game.png", "actionInsGame1Cfg actionInsGame2Cfg actionInsGame3Cfg actionInsGame4Cfg actionInsGame5Cfg actionInsGame6Cfg actionInsGame7Cfg actionInsGame8Cfg actionInsGame9Cfg actionInsGame10Cfg actionInsTmpl21Cfg actionInsGame11Cfg actionInsTmpl22Cfg actionInsTmpl23Cfg"},
    {"menuInsImg", "Obrázek", ":/general/resources/images/image.png", "actionCreateImg actionInsImg actionInsImgFromDB actionInsImgSet actionInsTimeLine actionInsOCR actionInsSVG actionInsAnimGif"},
    {"menuVideo", "Video", ":/general/resources/images/video.png", "actionInsFlvPlayer actionInsWebmPlayer actionInsCat3Page actionInsVideo actionInsVideoFromDB"},
    {"menuInsWeb", "Internet", ":/general/resources/images/weblink_gray.png", "actionInsWebLink actionInsWebPage actionInsFlash actionInsAnimJump"},
    {"menuGenerovat", "Generovat", "", "actionGenDropField actionGenRandomVisible actionGenCyclicItems actionGenSelectOne actionGenSubmitTest actionStartMacroRec actionInsShield actionGenSingleChoiceImageItem actionGenDragAndDrop actionGenDragAndDropMap actionGenSymbolSelect actionGenSolSwitch"},
    {"menuInsPage", "Stránku", ":/general/resources/images/page.png", "actionInsPageBefore actionInsPage actionInsSubPage actionInsTmplPage actionInsPage2Tmpl"},
    {"menuAccessories", "Pomůcky", "", "actionLaunchCalc actionLaunchClock actionLaunchFloatKeyb actionShowRoulette2 actionShowColPal actionShowMarker actionShowRuler actionShowTrigRuler actionShowProtractor actionShowMapCR actionShowTimeLine4 actionShowTimeLine5 actionGeomMode actionWordsList"},
    {"menuConfig", "Nastavení", "", "menuShowPanels actionShowPreviewDock actionToolTipsMode actionModePlayer actionShowOverstrike actionUseShade actionShowGuideLines actionShowTextAsImages actionShowStatusBar actionShowHiddenItems actionSrc2 - actionObriBlocksVQWV actionSetPref"},
    {"menuShowPanels", "Panely", "", "actionShowPagePreviews actionShowMediaPreviews actionShowAlbums - actionShowNavigPanel actionShowQuickLaunchPanel actionShowTrashPanel actionShowGraphicsToolBar actionShowColPalToolBar actionShowPropPanel"},
    {"menuZoom", "Zobrazení", "", "actionFitToView actionFitWidth actionFitHeight - actionZoom100 actionZoom150 actionZoom200 actionZoom300 actionZoomCustom - actionFullScreen"},
    {"menuHelp", "Nápověda", "", "actionHelpContent - actionAbout actionAboutQt"},
    {"menuLayers", "Vrstvy", "", "actionPageScreens - actionPublishLayer actionAnonymLayer"},
    {"menuUser", "Uživatel", "", "actionLogin actionLogout actionUserShare actionSync menuUserNetwork - actionAdministration actionLDAP"},
    {"menuUserNetwork", "Síť", "", "actionCheckConnection actionRemoteLogin actionRemoteLogout actionUpdateAccount actionChangePasswd actionPubTestMan"},
};

// Brings images to one pixel format before they are compared: a file may be decoded to another
// format than the one a pixmap gives back, and QImage treats different formats as unequal.
// Premultiplying also wipes out the colour of fully transparent pixels, which is invisible but
// would otherwise count as a difference.
QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Lists a menu in the notation of MenuRow::entries, in the order in which the menu shows it, so
// that both sides compare as string lists. For menuHelp the result is actionHelpContent, -,
// actionAbout, actionAboutQt.
QStringList entryNames(const QMenu *menu)
{
    QStringList names;
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        // Separators are told apart first because the table knows them only as a dash. The action
        // that stands for a sub-menu is created by the menu itself, so the menu's own object name
        // identifies it.
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

// Works like entryNames() but without a case for separators: an unnamed one in a tool bar would
// appear as an empty name and break the comparison, so the bars checked with it must have none.
QStringList toolBarActions(const QToolBar *bar)
{
    QStringList names;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions)
        names << action->objectName();
    return names;
}

// Marks every text it is asked for, so that the test sees which texts pass
// through translation and in which context.
class MarkingTranslator : public QTranslator
{
public:
    // Called for each text looked up while the translator is installed. Marked texts come back
    // between « and », and a null string for other contexts means no translation here, so that the
    // search goes on and ends with the source text. A form that used another context than
    // MainWindow would therefore show unmarked texts.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(n);
        // Qt's own texts (key names, menus) keep their source.
        if (qstrcmp(context, "MainWindow") != 0)
            return QString();
        // The flag only ever goes up, so a single text with a disambiguation comment during the
        // whole set-up is enough to fail the test.
        if (disambiguation && *disambiguation)
            disambiguated = true;
        const QString source = QString::fromUtf8(sourceText);
        // One shortcut gets a different, valid key sequence. If the form set it from a fixed
        // string and not through translation, actionNewFile would keep Ctrl+N and the test would
        // notice.
        if (source == QLatin1String("Ctrl+N"))
            return QStringLiteral("Ctrl+Shift+F12");
        // The other shortcuts come back as they are, because a marked text such as «Ctrl+S» could
        // not be read as that key sequence. The prefixes cover all spellings in the table: Ctrl+,
        // F1 and F11, Del, PgUp and PgDown.
        if (source.startsWith(QLatin1String("Ctrl+")) || source.startsWith(QLatin1String("F1"))
            || source == QLatin1String("Del") || source.startsWith(QLatin1String("Pg")))
            return source;
        return QStringLiteral("«") + source + QStringLiteral("»");
    }
    // QTranslator reports itself empty as long as no file is loaded, and installTranslator()
    // returns false for an empty one. This class works without a file, so it has to say otherwise.
    bool isEmpty() const override { return false; }

    // mutable because translate() is const in the base class and still has to leave a trace.
    mutable bool disambiguated = false;
};

} // namespace

// A main window with a few of the slots that the form connects by name.
class SlotWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Calls are counted instead of noted with a flag, so a slot connected twice shows up as 2.
    int newFile = 0;
    int delete1 = 0;
    int delete2 = 0;
    // State of actionGridLines at the moment the slot runs, kept for the test to read afterwards.
    // Starting at false, it can become true only through the slot.
    bool gridLinesCheckedInSlot = false;

public slots:
    // The slot name consists of on, the object name and the signal name, joined by underscores.
    // setupUi() connects such slots through the meta-object, so no connect() call is needed, and
    // renaming an action or a slot breaks the link without a compiler error.
    void on_actionNewFile_triggered() { ++newFile; }
    void on_actionDelete_triggered() { ++delete1; }
    // The name actionDelete is also the beginning of this slot's object name, so the two delete
    // slots together check that on_actionDelete_2_triggered is taken for actionDelete_2 and not
    // for actionDelete with a rest.
    void on_actionDelete_2_triggered() { ++delete2; }
    void on_actionGridLines_triggered()
    {
        gridLinesCheckedInSlot = findChild<QAction *>(QStringLiteral("actionGridLines"))->isChecked();
    }
};

// Checks the bare form on an ordinary QMainWindow, without the program's MainWindow and what its
// constructor adds. init() and cleanup() surround each test function and also each row of a table,
// so the form's state does not pass from one check to the next and the functions do not build on
// each other, unlike the ones in tst_mainwindow.cpp.
class TestMainWindowUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void actions_data();
    void actions();
    void noOtherActions();
    void noSharedShortcuts();
    void iconsAreResources();
    void menus_data();
    void menus();
    void menuBarOrder();
    void toolBars();
    void windowAndCentralWidget();
    void textsAreTranslatedInTheWindowContext();
    void slotsAreConnectedByName();

private:
    // Owned by the test object from init() to cleanup(). Through Qt's parent relation the window
    // in turn owns the widgets and actions of the form.
    QMainWindow *window = nullptr;
    // Owned too, but it is just a set of pointers into window; after the window is gone they must
    // not be used.
    Ui::MainWindow *ui = nullptr;
};

void TestMainWindowUi::initTestCase()
{
    // The icons are resources of the program library, which also runs every
    // dialog of the form's commands; nothing runs yet.
    QVERIFY(vq::prompts::dialogStack.isEmpty());
}

// Runs before each row as well, which means that actions() gets a whole new form for each single
// action. In return a test may show the window or trigger actions without affecting another.
void TestMainWindowUi::init()
{
    window = new QMainWindow;
    ui = new Ui::MainWindow;
    ui->setupUi(window);
}

void TestMainWindowUi::cleanup()
{
    // Deleting the form object frees only the pointers it holds; the widgets go with the window in
    // the lines that follow. Qt Test calls this after a failed check too, so no form is left over
    // for the next row.
    delete ui;
    ui = nullptr;
    delete window;
    window = nullptr;
}

void TestMainWindowUi::actions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("states");
    for (const ActionRow &row : actionRows)
        QTest::newRow(row.name) << QString::fromUtf8(row.text) << QString::fromUtf8(row.shortcut)
                                << QString::fromUtf8(row.tip) << QString::fromUtf8(row.icon) << row.states;
}

void TestMainWindowUi::actions()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QString, tip);
    QFETCH(QString, icon);
    QFETCH(int, states);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The search goes through all descendants, so the parent is checked separately: the action
    // must belong directly to the window, which is where noOtherActions() looks for it.
    QAction *action = window->findChild<QAction *>(name);
    QVERIFY2(action, qPrintable(name));
    QCOMPARE(action->parent(), static_cast<QObject *>(window));
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    // The comparison above is not enough. A misspelt sequence in both the table and the form could
    // be parsed to the same unknown key and compare equal; the text written back by Qt then
    // differs from the spelling in the table.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    // A row without a tip demands the full text, with its dots. Qt drops them when it derives a
    // tool tip from the text, so for Nový... the form has to set the tip Nový... itself.
    QCOMPARE(action->toolTip(), tip.isEmpty() ? text : tip);
    QCOMPARE(action->icon().isNull(), icon.isEmpty());
    // The mask leaves one bit, which bool() turns into true or false. For actionCut the states are
    // Disabled | Hidden = 12: 12 & Checkable is 0, 12 & Disabled is 4 and 12 & Hidden is 8, so it
    // must be uncheckable, disabled and invisible.
    QCOMPARE(action->isCheckable(), bool(states & Checkable));
    QCOMPARE(action->isChecked(), bool(states & Checked));
    QCOMPARE(action->isEnabled(), !(states & Disabled));
    QCOMPARE(action->isVisible(), !(states & Hidden));
    if (!icon.isEmpty()) {
        // The icon is asked for at the size of the image file, because scaling would change the
        // pixels and make an exact comparison impossible. An image that cannot be loaded is caught
        // first, as it has no size or pixels to compare with.
        const QImage expected = premultiplied(QImage(icon));
        QVERIFY2(!expected.isNull(), qPrintable(icon));
        QCOMPARE(premultiplied(action->icon().pixmap(expected.size()).toImage()), expected);
    }
}

void TestMainWindowUi::noOtherActions()
{
    QSet<QString> expected;
    for (const ActionRow &row : actionRows)
        expected.insert(QString::fromLatin1(row.name));
    QSet<QString> found;
    // Only direct children count. The window's parts also create actions of their own, for example
    // the toggle action of a tool bar, which is a child of that bar; those and unnamed ones stay
    // out.
    const QList<QAction *> all = window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAction *action : all) {
        if (!action->objectName().isEmpty())
            found.insert(action->objectName());
    }
    QCOMPARE(found, expected);
    // The set swallows a name that is listed twice, so the row count is compared with its size. A
    // second row of the same name makes the count larger by one and fails.
    QCOMPARE(int(std::size(actionRows)), expected.size());
}

void TestMainWindowUi::noSharedShortcuts()
{
    QHash<QKeySequence, QString> owner;
    // This time all descendants are searched, as a shortcut may also belong to an action of a menu
    // or a tool bar. Qt triggers neither action when two enabled ones claim the same shortcut, so
    // a clash would switch off both commands.
    const QList<QAction *> all = window->findChildren<QAction *>();
    for (QAction *action : all) {
        // Actions without a shortcut all share the empty sequence and would count as clashes.
        if (action->shortcut().isEmpty())
            continue;
        QVERIFY2(!owner.contains(action->shortcut()),
                 qPrintable(action->objectName() + QStringLiteral(" and ") + owner.value(action->shortcut())
                            + QStringLiteral(" share ") + action->shortcut().toString()));
        owner.insert(action->shortcut(), action->objectName());
    }
    // The trash panel's delete action leaves "Del" to the menu entry.
    QVERIFY(ui->actionDelete->shortcut().isEmpty());
    // value() gives an empty string for a sequence nobody has, so a missing shortcut fails here as
    // well as a wrong owner. The key codes also check how the spellings are read: PgDown as
    // Key_PageDown and Ctrl+= as Ctrl with Key_Equal.
    QCOMPARE(owner.value(QKeySequence(Qt::Key_Delete)), QStringLiteral("actionDelete_2"));
    QCOMPARE(owner.value(QKeySequence(Qt::Key_PageDown)), QStringLiteral("actionNextPage"));
    QCOMPARE(owner.value(QKeySequence(Qt::Key_PageUp)), QStringLiteral("actionPrevPage"));
    QCOMPARE(owner.value(QKeySequence(Qt::CTRL + Qt::Key_Equal)), QStringLiteral("actionZoomIn"));
    QCOMPARE(owner.value(QKeySequence(Qt::CTRL + Qt::Key_Minus)), QStringLiteral("actionZoomOut"));
}

void TestMainWindowUi::iconsAreResources()
{
    QStringList paths;
    for (const ActionRow &row : actionRows) {
        if (*row.icon)
            paths << QString::fromUtf8(row.icon);
    }
    for (const MenuRow &row : menuRows) {
        if (*row.icon)
            paths << QString::fromUtf8(row.icon);
    }
    paths << QStringLiteral(":/general/resources/images/logo.png");
    QVERIFY(paths.size() > 60);
    for (const QString &path : qAsConst(paths)) {
        // Existence and decoding are checked apart: a file can be in the resources and still give
        // a null image when it is damaged or its format has no reader.
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
    // The layer icons serve the disabled mode too; others get a derived one.
    const QImage gray = premultiplied(QImage(QStringLiteral(":/general/resources/images/layer_gray.png")));
    // Asking for the disabled mode must return the file's own pixels, which needs the picture to
    // be registered for that mode too. For undo.png Qt derives a greyed version, so there the
    // images must differ.
    QCOMPARE(premultiplied(ui->actionPublishLayer->icon().pixmap(gray.size(), QIcon::Disabled).toImage()), gray);
    const QImage undo = premultiplied(QImage(QStringLiteral(":/panel/resources/images/undo.png")));
    QVERIFY(premultiplied(ui->actionUndo->icon().pixmap(undo.size(), QIcon::Disabled).toImage()) != undo);
    // The icon must also show in menus, which for an action without its own setting depends on an
    // application-wide attribute.
    QVERIFY(ui->actionNextPage->isIconVisibleInMenu());
}

void TestMainWindowUi::menus_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("entries");
    for (const MenuRow &row : menuRows)
        QTest::newRow(row.name) << QString::fromUtf8(row.title) << QString::fromUtf8(row.icon)
                                << QString::fromLatin1(row.entries).split(QLatin1Char(' '));
}

void TestMainWindowUi::menus()
{
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QStringList, entries);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QMenu *menu = window->findChild<QMenu *>(name);
    QVERIFY2(menu, qPrintable(name));
    QCOMPARE(menu->title(), title);
    QCOMPARE(entryNames(menu), entries);
    QCOMPARE(menu->icon().isNull(), icon.isEmpty());
    // A sub-menu belongs to the menu that lists it, a top menu to the bar.
    QMenu *parentMenu = qobject_cast<QMenu *>(menu->parent());
    // For menuImport the parent is menuFile, whose entries must contain it; menuFile itself has
    // the menu bar as parent. A menu created under one menu but inserted into another would fail
    // here.
    if (parentMenu)
        QVERIFY(entryNames(parentMenu).contains(name));
    else
        QCOMPARE(menu->parent(), static_cast<QObject *>(ui->menuBar));
}

void TestMainWindowUi::menuBarOrder()
{
    QStringList names;
    const QList<QAction *> actions = ui->menuBar->actions();
    // Each entry of the bar must be a menu, because menu() is null for a plain action and is used
    // here without a test. The program's finished window has a user status action at the end of
    // its bar, which the bare form lacks.
    for (QAction *action : actions)
        names << action->menu()->objectName();
    QCOMPARE(names, QStringList({"menuFile", "menuEdit", "menuInsObj", "menuAccessories", "menuConfig",
                                 "menuZoom", "menuHelp", "menuLayers", "menuUser"}));
    QCOMPARE(window->menuBar(), ui->menuBar);
    QCOMPARE(ui->menuBar->geometry(), QRect(0, 0, 732, 28));
    // Repeated texts stay separate actions.
    QCOMPARE(ui->actionFileProp->text(), ui->actionSelItemProp->text());
    QCOMPARE(ui->actionSelItemProp->text(), ui->actionPageProp->text());
    QVERIFY(ui->actionFileProp != ui->actionPageProp);
}

void TestMainWindowUi::toolBars()
{
    // findChildren() returns the bars in the order in which the form created them, and the list is
    // compared whole, so an additional or missing bar fails as well.
    const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
    QStringList order;
    for (QToolBar *bar : bars)
        order << bar->objectName();
    QCOMPARE(order, QStringList({"navigPanel", "quickLaunchPanel", "graphicsToolBar", "colPalToolBar",
                                 "trashPanel", "tabletToolBar"}));

    // Shared by the three bottom bars: they may be dragged to the top but not to the sides.
    const Qt::ToolBarAreas topBottom = Qt::TopToolBarArea | Qt::BottomToolBarArea;
    QCOMPARE(ui->navigPanel->windowTitle(), QStringLiteral("Navigační panel"));
    QCOMPARE(ui->navigPanel->toolTip(), QStringLiteral("Navigační panel"));
    QCOMPARE(ui->navigPanel->whatsThis(), QStringLiteral("Navigační panel"));
    QCOMPARE(window->toolBarArea(ui->navigPanel), Qt::BottomToolBarArea);
    QCOMPARE(ui->navigPanel->allowedAreas(), topBottom);
    QVERIFY(ui->navigPanel->isMovable());
    QVERIFY(ui->navigPanel->isFloatable());
    QCOMPARE(ui->navigPanel->iconSize(), QSize(48, 48));
    QCOMPARE(ui->navigPanel->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(ui->navigPanel->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(ui->navigPanel->minimumSize(), QSize(0, 0));
    QCOMPARE(toolBarActions(ui->navigPanel),
             QStringList({"actionAboutVQ", "actionUserMenu", "actionGroupVQWV", "actionShowDocIndex"}));
    // The same action object serves the tool bar and the File menu, so disabling or hiding it acts
    // on both places at once.
    QVERIFY(ui->menuFile->actions().contains(ui->actionShowDocIndex));

    QCOMPARE(ui->quickLaunchPanel->windowTitle(), QStringLiteral("Panel rychlého spuštění"));
    QCOMPARE(window->toolBarArea(ui->quickLaunchPanel), Qt::BottomToolBarArea);
    QCOMPARE(ui->quickLaunchPanel->allowedAreas(), topBottom);
    QCOMPARE(ui->quickLaunchPanel->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(ui->quickLaunchPanel->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(ui->quickLaunchPanel->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The form leaves this bar empty and the program fills it: in tst_mainwindow.cpp the finished
    // window has actions here.
    QVERIFY(ui->quickLaunchPanel->actions().isEmpty());

    // These two bars on the left share their settings, so one loop checks both. Without a context
    // menu of their own they leave the request to their parent, and unlike the bottom bars they
    // may be docked on all four sides.
    for (QToolBar *bar : {ui->graphicsToolBar, ui->colPalToolBar}) {
        QCOMPARE(window->toolBarArea(bar), Qt::LeftToolBarArea);
        QCOMPARE(bar->allowedAreas(), Qt::AllToolBarAreas);
        QCOMPARE(bar->contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(bar->layoutDirection(), Qt::LeftToRight);
        QVERIFY(bar->actions().isEmpty());
    }
    QCOMPARE(ui->graphicsToolBar->windowTitle(), QStringLiteral("Grafické nástroje"));
    QCOMPARE(ui->colPalToolBar->windowTitle(), QStringLiteral("Panel barev"));

    QCOMPARE(ui->trashPanel->windowTitle(), QStringLiteral("Panel pro odpadkový koš"));
    QCOMPARE(window->toolBarArea(ui->trashPanel), Qt::BottomToolBarArea);
    QCOMPARE(ui->trashPanel->allowedAreas(), topBottom);
    QCOMPARE(ui->trashPanel->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(ui->trashPanel->iconSize(), QSize(48, 48));
    QCOMPARE(ui->trashPanel->maximumSize(), QSize(70, 64));
    QCOMPARE(toolBarActions(ui->trashPanel), QStringList({"actionDelete"}));

    QCOMPARE(ui->tabletToolBar->windowTitle(), QStringLiteral("toolBar"));
    QCOMPARE(window->toolBarArea(ui->tabletToolBar), Qt::LeftToolBarArea);
    QCOMPARE(ui->tabletToolBar->allowedAreas(), Qt::AllToolBarAreas);

    QCOMPARE(window->statusBar(), ui->statusBar);
    QVERIFY(window->findChildren<QDockWidget *>().isEmpty());

    // Within one area the earlier tool bar comes first.
    window->show();
    // Positions are settled by the layout when the window is shown, so they are read only after it
    // is exposed. The checks use <= and not < because bars of one area may share a row, with equal
    // y, or a column, with equal x.
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QVERIFY(ui->navigPanel->y() <= ui->quickLaunchPanel->y());
    QVERIFY(ui->quickLaunchPanel->y() <= ui->trashPanel->y());
    QVERIFY(ui->graphicsToolBar->x() <= ui->colPalToolBar->x());
    QVERIFY(ui->colPalToolBar->x() <= ui->tabletToolBar->x());
}

void TestMainWindowUi::windowAndCentralWidget()
{
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex"));
    QCOMPARE(window->size(), QSize(732, 500));
    QVERIFY(!window->acceptDrops());
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->centralWidget(), ui->centralWidget);
    QCOMPARE(ui->centralWidget->layout(), static_cast<QLayout *>(ui->horizontalLayout));
    QCOMPARE(ui->horizontalLayout->spacing(), 6);
    QCOMPARE(ui->horizontalLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(ui->horizontalLayout->count(), 0);

    // A window that has a name keeps it.
    QMainWindow named;
    // setupUi() sets the object name MainWindow only on a window without one. The name is given
    // before the call, since a name given later would simply replace the form's and prove nothing.
    named.setObjectName(QStringLiteral("mainWin"));
    Ui::MainWindow other;
    other.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("mainWin"));
}

void TestMainWindowUi::textsAreTranslatedInTheWindowContext()
{
    MarkingTranslator translator;
    // The translator must be in place before setupUi(), because the form fetches its texts during
    // that call. It is removed straight afterwards, so that later look-ups give source texts
    // again; the texts already set on the form keep their marks.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QMainWindow translated;
    Ui::MainWindow form;
    form.setupUi(&translated);
    QCoreApplication::removeTranslator(&translator);

    QVERIFY(!translator.disambiguated);
    // One sample for each kind of text: window title, action text, tool tip, menu title, tool bar
    // title and What's This help. The marks around each show that it went through translation in
    // the context MainWindow.
    QCOMPARE(translated.windowTitle(), QStringLiteral("«Folvex»"));
    QCOMPARE(form.actionSave->text(), QStringLiteral("«Uložit»"));
    QCOMPARE(form.actionRestore->toolTip(), QStringLiteral("«Zahodit neuložené změny»"));
    QCOMPARE(form.menuHelp->title(), QStringLiteral("«Nápověda»"));
    QCOMPARE(form.trashPanel->windowTitle(), QStringLiteral("«Panel pro odpadkový koš»"));
    QCOMPARE(form.navigPanel->whatsThis(), QStringLiteral("«Navigační panel»"));
    // The shortcut text is translated, then read as a key sequence.
    QCOMPARE(form.actionNewFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F12")));
}

void TestMainWindowUi::slotsAreConnectedByName()
{
    // The slots belong to the window that is passed to setupUi(), so the form has to be set up on
    // a SlotWindow; the plain QMainWindow from init() has none of them.
    SlotWindow slotWindow;
    Ui::MainWindow form;
    form.setupUi(&slotWindow);
    form.actionNewFile->trigger();
    QCOMPARE(slotWindow.newFile, 1);
    form.actionDelete->trigger();
    QCOMPARE(slotWindow.delete1, 1);
    QCOMPARE(slotWindow.delete2, 0);
    form.actionDelete_2->trigger();
    QCOMPARE(slotWindow.delete2, 1);
    // A checkable action is toggled before its slot runs.
    QVERIFY(!form.actionGridLines->isChecked());
    form.actionGridLines->trigger();
    // Code in such a slot can read isChecked() as the new state; here it went from false to true
    // before the slot ran.
    QVERIFY(slotWindow.gridLinesCheckedInSlot);
}

// Makes the application object, needed for widgets and icons, and runs the slots of the class. The
// moc file is included below because both Q_OBJECT classes are declared in this source file and
// not in a header.
QTEST_MAIN(TestMainWindowUi)
#include "tst_mainwindowui.moc"
