#ifndef VQ_WEBGAMEITEM_H
#define VQ_WEBGAMEITEM_H

#include "items/WebItem.h"

#include <QString>

namespace vq {

// The page item of the HTML5 game (game 9, a "game" row with
// game9_config.xml): a web item whose page is made from the program's game
// template, with the game's scripts from the resources and its
// configuration file read beside the page in the game folder.
class WebGameItem : public WebItem
{
    Q_OBJECT

public:
    // The int before homeHint is not used.
    WebGameItem(QGraphicsView *view, const FileItem &row, int unused, int homeHint);
    ~WebGameItem() override;

    // The game number of a configuration file name: the characters from
    // position 4 up to the first "_" (all from 4 on without one); empty
    // unless there are some and they are decimal digits only.
    static QString gameNumber(const QString &fileName);
    // The page of the game template for that game number and size; the
    // empty white page for an empty number.
    static QString gamePage(const QString &number, int width, int height);

    QString gameFolder() const { return gameDir; }

private:
    QString gameDir;
};

} // namespace vq

#endif
