#ifndef VQ_GAMECONVERSION_H
#define VQ_GAMECONVERSION_H

#include <QString>

class QGraphicsItem;
class QGraphicsView;

namespace vq {

class FileItem;

// What the game page items and the game icons share for turning one into
// the other and for opening a game in its window.
class GameConversion
{
public:
    // The page item of a game row, chosen by the ending of its source
    // (game 2 excepted: it has no icon form); null for any other source.
    static QGraphicsItem *buildGameItem(QGraphicsView *view, const FileItem &row, bool inWindow, int home);

    // Copies the game folder of the title folder that source names into a
    // new exercise folder of the home copy. True with the new source; false
    // with the error text (nothing is then changed).
    static bool copyIntoHome(const QString &source, QString &newSource, QString &error);

    // The configuration file of a game, confined to its title folder; empty
    // when the source leaves it.
    static QString configPath(bool home, const QString &source);

    // "Chyba" with the text, answered by the user.
    static void reportError(const QString &text);
};

} // namespace vq

#endif
