#ifndef VQ_MEDIAQUICKSEL_H
#define VQ_MEDIAQUICKSEL_H

#include <QMenu>

namespace vq {

class NavigPanel;

// The quick-select menu of the navigation panel: the content lists, the
// media lists by type and the photo albums. It remembers where the last mouse
// press on it happened, so that the panel can tell a press on its own button
// (which only closes the menu) from any other.
class MediaQuickSel : public QMenu
{
    Q_OBJECT

public:
    explicit MediaQuickSel(NavigPanel *panel);

    // Global position of the last press, rounded; the panel resets it to
    // (0, 0) before each opening.
    int closingPressX = 0;
    int closingPressY = 0;

public slots:
    void slot_mediaListMenuChap();
    void slot_mediaListMenuExc();
    void slot_mediaListMenuImage();
    void slot_mediaListMenuVideo();
    void slot_mediaListMenuCat2();
    void slot_mediaListMenuCat1();
    void slot_mediaListMenuLink();
    void slot_mediaListMenuAudio();
    void slot_mediaListMenuText();
    void slot_mediaListMenuFlash();
    void slot_mediaListMenuPhotoalbums();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QAction *addEntry(const QIcon &icon, const QString &text, const char *name, void (MediaQuickSel::*slot)());

    NavigPanel *panel;
};

} // namespace vq

#endif
