#ifndef VQ_GAME3ITEM_H
#define VQ_GAME3ITEM_H

#include "items/games/GameItem.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QString>

namespace vq {

class Game3ItemW;

// The page item of game 3, the car on a road (a "game" row with
// game3_config.xml). It paints the game's background: the start screen with
// its two lines before a run, the game's own background during it.
class Game3Item : public GameItem
{
    Q_OBJECT

public:
    Game3Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game3Item() override;

    void setSize(int w, int h) override;
    void addMenuEntries() override;
    void paintWidget(QPaintEvent *event) override;

    // The two lines of the start screen and its background, as the game's
    // file gives them.
    void setHeader(const QString &text, const QString &family, int pointSize, const QString &colour);
    void setTodo(const QString &text, const QString &family, int pointSize, const QString &colour);
    void setMenuBackground(const QString &file, const QString &colour);
    // The start screen as before any file was read.
    void resetMenu();

    // Game 3's configurator on an exercise folder, modal through the main
    // window's protocol; with a page item it is that item's open dialog.
    // The dialog's result.
    static int execConfigurator(const QDir &folder, GraphicsFileItem *item = nullptr);
    static int configureFolder(const QString &folder) { return execConfigurator(QDir(folder)); }

    Game3ItemW *runtimeWidget() const { return game; }
    QString headerText() const { return header3Text; }
    QFont headerFont() const { return header3Font; }
    QColor headerColor() const { return header3Colour; }
    QString todoText() const { return todo3Text; }
    QFont todoFont() const { return todo3Font; }
    QColor todoColor() const { return todo3Colour; }
    QColor menuColor() const { return menuColour; }
    QPixmap menuPicture() const { return menuPixmap; }

public slots:
    // Runs the configurator on the exercise folder; an accepted one makes
    // the game read its file again.
    void slot_configurator() override;

private:
    Game3ItemW *game = nullptr;
    QString folder;
    QColor menuColour;
    QPixmap menuPixmap;
    QString header3Text;
    QFont header3Font;
    QColor header3Colour;
    QString todo3Text;
    QFont todo3Font;
    QColor todo3Colour;
};

} // namespace vq

#endif
