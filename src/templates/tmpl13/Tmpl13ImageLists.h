#ifndef VQ_TMPL13IMAGELISTS_H
#define VQ_TMPL13IMAGELISTS_H

#include <QString>

class QDir;
class QListWidget;
class QPushButton;
class QWidget;

namespace vq {

// The two lists side by side of the picture-uncovering exercise, pictures
// and their descriptions row by row, with the button that removes the
// marked rows: the configurator and the wizard's picture page both hold one.
class Tmpl13ImageLists
{
public:
    Tmpl13ImageLists() = default;
    Tmpl13ImageLists(QListWidget *images, QListWidget *texts, QPushButton *removeButton);

    // Asks for a picture, takes it into the exercise folder (at most
    // 1600 x 1200) and asks for its description; both lists get a row only
    // when both were given.
    void addImage(QWidget *parent, const QDir &exerciseDir, const QString &dialogTitle, const QString &filter);
    // Removes the marked rows from both lists.
    void removeSelected();
    // Marks in one list the rows marked in the other.
    void mirrorSelection(QListWidget *from, QListWidget *to);

private:
    QListWidget *images = nullptr;
    QListWidget *texts = nullptr;
    QPushButton *removeButton = nullptr;
    bool syncingSelection = false;
};

} // namespace vq

#endif
