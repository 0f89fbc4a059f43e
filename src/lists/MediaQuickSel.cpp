/*
 * Offers a popup menu of shortcuts to the lists of a title. Each entry is tied to a slot, and the
 * slots pass the request to the navigation panel, except for the albums, which go to PreviewDock
 * with the main window. The panel is not owned here and may be null, in which case its entries do
 * nothing. The menu also remembers where it was last pressed, for the panel to read afterwards.
 */
#include "lists/MediaQuickSel.h"

#include "app/AppWindow.h"
#include "app/PrefStore.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "util/ItemIcons.h"

#include <QMouseEvent>
#include <QPixmap>

namespace vq {

MediaQuickSel::MediaQuickSel(NavigPanel *navigPanel) : panel(navigPanel)
{
    setObjectName(QStringLiteral("MediaQuickSel"));
    const auto resourceIcon = [](const char *path) { return QIcon(QLatin1String(path)); };
    // Entries appear in the order of these calls, so inserting one here moves those after it.
    addEntry(resourceIcon(":/htmledit/resources/images/dot_list.png"), tr("Kapitoly"), "quickChapters",
             &MediaQuickSel::slot_mediaListMenuChap);
    // The result of iconExercise() is dereferenced at once, as with the other icon functions
    // below, so these must yield a valid pointer when the menu is built.
    addEntry(QIcon(*iconExercise()), tr("Cvičení"), "quickExercises", &MediaQuickSel::slot_mediaListMenuExc);
    addEntry(QIcon(*iconImage()), tr("Obrázky"), "quickImages", &MediaQuickSel::slot_mediaListMenuImage);
    addEntry(resourceIcon(":/general/resources/images/video.png"), tr("Videa"), "quickVideos",
             &MediaQuickSel::slot_mediaListMenuVideo);
    QString style = QStringLiteral("background-color: #6CB538; font-weight: bold;");
    if (panel && panel->isTouchLayout())
        style += QStringLiteral("font-size: 18pt;");
    // The style sheet belongs to the menu as a whole, so it also covers the entries added after
    // this call.
    setStyleSheet(style);
    addEntry(resourceIcon(":/general/resources/images/jump_mpv.png"), tr("MPV"), "quickCategory2",
             &MediaQuickSel::slot_mediaListMenuCat2);
    addEntry(resourceIcon(":/general/resources/images/jump_zajimavosti.png"), tr("Zajímavosti"), "quickCategory1",
             &MediaQuickSel::slot_mediaListMenuCat1);
    addEntry(resourceIcon(":/general/resources/images/weblink_gray.png"), tr("WWW"), "quickLinks",
             &MediaQuickSel::slot_mediaListMenuLink);
    addEntry(QIcon(*iconAudio()), tr("Audio"), "quickAudio", &MediaQuickSel::slot_mediaListMenuAudio);
    addEntry(QIcon(*iconText()), tr("Texty"), "quickTexts", &MediaQuickSel::slot_mediaListMenuText);
    addEntry(QIcon(*iconAnim()), tr("Animace"), "quickFlash", &MediaQuickSel::slot_mediaListMenuFlash);
    addEntry(resourceIcon(":/general/resources/images/album.png"), tr("Alba"), "quickAlbums",
             &MediaQuickSel::slot_mediaListMenuPhotoalbums);
    if (prefs.flag(PrefFlag::tabletOpt)) {
        QFont touchFont;
        // A size that is not positive falls back to 64, which gives 8 points; a size of 100 gives
        // 12. Below 8 the division yields 0, and qMax raises it to 1 because setPointSize needs a
        // positive value. Where the style sheet sets a font size, that one takes precedence over
        // this font.
        const int size = prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64;
        touchFont.setPointSize(qMax(1, size / 8));
        setFont(touchFont);
    }
}

// The slot must be a member of this class without parameters; the checked flag that triggered
// carries is dropped. The menu owns the action, so the returned pointer lives as long as the menu
// does, unless the action is deleted earlier.
QAction *MediaQuickSel::addEntry(const QIcon &icon, const QString &text, const char *name,
                                 void (MediaQuickSel::*slot)())
{
    QAction *action = addAction(icon, text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void MediaQuickSel::slot_mediaListMenuChap()
{
    if (panel)
        panel->on_chapListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuExc()
{
    if (panel)
        panel->on_excListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuImage()
{
    if (panel)
        panel->on_imageListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuVideo()
{
    if (panel)
        panel->on_videoListBtn_clicked();
}

void MediaQuickSel::slot_mediaListMenuCat2()
{
    // The number selects the category and matches the digit in the entry's object name,
    // quickCategory2.
    if (panel)
        panel->showCategoryList(2);
}

void MediaQuickSel::slot_mediaListMenuCat1()
{
    if (panel)
        panel->showCategoryList(1);
}

void MediaQuickSel::slot_mediaListMenuLink()
{
    // The string is an item type and must be spelled exactly as the item lists spell it, here and
    // in the three slots below.
    if (panel)
        panel->showMediaList(QStringLiteral("link"));
}

void MediaQuickSel::slot_mediaListMenuAudio()
{
    if (panel)
        panel->showMediaList(QStringLiteral("audio"));
}

void MediaQuickSel::slot_mediaListMenuText()
{
    if (panel)
        panel->showMediaList(QStringLiteral("text"));
}

void MediaQuickSel::slot_mediaListMenuFlash()
{
    if (panel)
        panel->showMediaList(QStringLiteral("flash"));
}

void MediaQuickSel::slot_mediaListMenuPhotoalbums()
{
    // Does not depend on the panel; what it needs is an existing application window, and without
    // one the entry does nothing.
    if (appwindow::exists())
        PreviewDock::showAlbums(appwindow::mainWindow());
}

void MediaQuickSel::mousePressEvent(QMouseEvent *event)
{
    // Where the press was tells the panel, after the menu has closed,
    // whether it was a press on its own button.
    closingPressX = qRound(event->screenPos().x());
    closingPressY = qRound(event->screenPos().y());
    // Called last because the base class may close the menu while handling the press, and the
    // position has to be stored by then. The stored values are screen coordinates rounded to whole
    // pixels, so 99.6 becomes 100.
    QMenu::mousePressEvent(event);
}

} // namespace vq

#include "moc_MediaQuickSel.cpp"
