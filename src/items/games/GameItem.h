#ifndef VQ_GAMEITEM_H
#define VQ_GAMEITEM_H

#include "items/GraphicsProxyWidgetFileItem.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QPaintEvent;
class QWidget;
class QXmlStreamReader;

namespace vq {

class AbstractAudioPlayer;
class GameHeaderWidget;

// The base of the page items of the native games (a "game" row whose source
// names the game's configuration file in its exercise folder). It embeds the
// game's runtime widget, below the game's header strip when the file has
// one, and offers the runtime the services it calls back: sounds, the
// header, the background. The runtime paints nothing itself: its paint event
// comes back to paintWidget of its item.
class GameItem : public GraphicsProxyWidgetFileItem
{
    Q_OBJECT

public:
    // homeArg below 0: the home flag is asked of the network utilities for
    // the row's source. inWindow: played inside a game window (no menu,
    // every press goes to the game).
    GameItem(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~GameItem() override;

    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void setSize(int width, int height) override;
    void addMenuEntries() override;
    void updateToolTip() override;
    void applyProp(const FileItem &values, bool save) override;
    // Draws the game from its runtime widget's state.
    virtual void paintWidget(QPaintEvent *event) = 0;

    void setGameWidget(QWidget *w);
    void readHeaderWidget(QXmlStreamReader &reader);
    void hideHeader();
    void showHeader();
    void setBackground(const QString &colourName, const QString &pictureFile);
    void playSound(const QString &file, bool showPlayer);
    GameHeaderWidget *headerWidget() const { return header; }

    bool isHome() const { return homeFlag; }
    bool isInWindow() const { return inWindow; }
    QColor backgroundColor() const { return bgColor; }
    QPixmap backgroundPixmap() const { return bgPixmap; }
    // The player of the item's sounds; null before the first one.
    AbstractAudioPlayer *audioPlayer() const;
    // The exercise folder (absolute, no trailing "/").
    QString gameFolder() const;

    // Where a file named by a game's configuration file lies: the name is
    // taken relative to the exercise folder and must stay inside the title
    // folder. Empty for a name that leaves it (it counts as missing).
    QString gameFilePath(const QString &name) const;
    static QString gameFilePath(bool home, const QString &source, const QString &name);
    // The same path relative to the title folder ("/"-separated); empty when
    // refused.
    static QString gameFileTitlePath(bool home, const QString &source, const QString &name);

    static void editRecordProp(const FileItem &row, GameItem *item);
    // The place, size and layer dialog of a game row (changed in place; item
    // may be none); true when accepted.
    static bool askRecordBox(FileItem &row, GraphicsFileItem *item);
    // Writes the place, size and layer of values that differ from its row.
    static void storeRecordBox(const FileItem &values);
    static void editItemProp(int id);
    static void applyItemProp(const FileItem &values, GameItem *item, bool save);

public slots:
    void slot_convertToSymbol();
    void editProp();
    // The game's configurator; an accepted one makes the runtime read its
    // file again.
    virtual void slot_configurator();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

    // Runs a configurator on the game folder modally; true when accepted,
    // and then configuratorAccepted has run. The caller owns the dialog.
    bool runConfigurator(QDialog *dialog);
    // A configurator rewrote the game's file, which no row holds: the row is
    // touched, so that the title counts the change and the next save renders
    // the page's preview anew.
    void configuratorAccepted();

    bool homeFlag = false;
    QPointer<AbstractAudioPlayer> player;
    QPixmap bgPixmap;
    QColor bgColor = Qt::transparent;
    bool inWindow = false;
    GameHeaderWidget *header = nullptr;
    QWidget *container = nullptr;
};

} // namespace vq

#endif
