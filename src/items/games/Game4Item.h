#ifndef VQ_GAME4ITEM_H
#define VQ_GAME4ITEM_H

#include "items/games/GameItem.h"

#include <QDir>
#include <QFont>
#include <QString>

namespace vq {

class Game4ItemW;

// The page item of game 4, the reading trainer (a "game" row with
// game4_config.xml). It paints the trainer's background: the title and the
// legend on the start screen, black while reading.
class Game4Item : public GameItem
{
public:
    Game4Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeArg);
    ~Game4Item() override;

    void paintWidget(QPaintEvent *event) override;
    void addMenuEntries() override;
    // Runs the configurator on the exercise folder and, when it was
    // accepted, lets the trainer read its file again.
    void slot_configurator() override;
    // Game 4's configurator on an exercise folder, modal through the main
    // window's wrappers; the content lists call it for an exercise that is
    // not on the shown page. With a page item the dialog is that item's open
    // dialog (hiding the item closes it). The dialog's result.
    static int execConfigurator(const QDir &folder, GraphicsFileItem *item = nullptr);
    // The same from a folder path, outside any page item.
    static int configureFolder(const QString &folder) { return execConfigurator(QDir(folder)); }

    void setTitleText(const QString &text) { headerText = text; }
    void setTitleFont(const QString &family, int pixelSize);
    QString headerTitle() const { return headerText; }
    QFont headerTitleFont() const { return headerFont; }

    Game4ItemW *runtimeWidget() const { return game; }

private:
    Game4ItemW *game = nullptr;
    QString headerText;
    QFont headerFont;
};

} // namespace vq

#endif
