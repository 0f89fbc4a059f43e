#ifndef VQ_GAME8DIALOGLIST_H
#define VQ_GAME8DIALOGLIST_H

#include <QDir>
#include <QObject>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace vq {

// One deck of a game-8 level in its configurator: the deck's name and its
// cards (picture, text and the "correct" tick) on a panel of its own. The
// close button carries the list's index in its level (property "game8") and
// calls the receiver's listClose().
class Game8DialogList : public QObject
{
    Q_OBJECT

public:
    Game8DialogList(QObject *receiver, int index);
    ~Game8DialogList() override;

    // Appends a card: picture path, text, ticked or not.
    void appendCard(const QString &source, const QString &text, bool correct);

    QTreeWidget *tree = nullptr;
    QPointer<QWidget> panel;
    QLineEdit *nameEdit = nullptr;
    QPushButton *closeButton = nullptr;
    QDir dir;

public slots:
    void addImage();
    void delImage();
    void listClicked(QTreeWidgetItem *item, int column);
};

} // namespace vq

#endif
