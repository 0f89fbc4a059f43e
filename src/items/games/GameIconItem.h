#ifndef VQ_GAMEICONITEM_H
#define VQ_GAMEICONITEM_H

#include "items/GraphicsFileProxyImageItem.h"

#include <QPointer>

class QGraphicsSceneMouseEvent;

namespace vq {

class GameWindow;

// A game shown as an icon (a "game" row with prev_img "Y"). A click opens
// the game in a full-screen GameWindow; the menu runs the configurator,
// turns the icon back into the game on the page and edits its box. The
// picture marks who owns the game.
class GameIconItem : public GraphicsFileProxyImageItem
{
    Q_OBJECT

public:
    // homeHint: where the game's files lie (below 0: still to be asked of
    // the network utilities, 0 the title folder, other the home copy).
    GameIconItem(QGraphicsView *view, const FileItem &row, int homeHint);
    ~GameIconItem() override;

    void setSize(int width, int height) override;
    void addMenuEntries() override;
    void doAction(bool force) override;
    void updateToolTip() override;
    void applyProp(const FileItem &values, bool save) override;
    QImage ownerImage() const override;
    // The "Y" of the row names no picture file: the owner picture is shown.
    QString prevImg() const override;

    // The configurator of the game whose file the absolute path names, run
    // modally; its result, -1 for a file of no known game.
    static int execConfigurator(const QString &path);
    static void initOwnerImages();
    static void applyItemProp(const FileItem &values, GameIconItem *item, bool save);

    // The window opened last; null when none is open.
    GameWindow *openWindow() const;
    // The home flag of the game's files, worked out once.
    bool resolveHome();

    int homeHint;

public slots:
    void slot_convertToGame();
    void slot_configurator();
    void slot_closeWindow(int result);
    void editProp();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The window (a GameWindow) opened last; cleared when it is deleted.
    QPointer<QObject> window;

    static QImage *otherOwnerImage;
    static QImage *currentOwnerImage;
    static QImage *noOwnerImage;
};

} // namespace vq

#endif
