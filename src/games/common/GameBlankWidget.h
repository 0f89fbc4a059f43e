#ifndef VQ_GAMEBLANKWIDGET_H
#define VQ_GAMEBLANKWIDGET_H

#include <QString>
#include <QWidget>

class QGraphicsView;

namespace vq {

class GameItem;

// The runtime of a game whose own runtime the program does not have yet: a
// blank playing area that takes only the header block from the game's
// configuration file and hands it to its page item. Like every runtime it
// paints nothing itself; its page item paints it.
class GameBlankWidget : public QWidget
{
    Q_OBJECT

public:
    // readsHeader: the game shows a header strip (games 3, 6 and 10 have
    // none in their files).
    GameBlankWidget(QGraphicsView *view, const QString &folder, GameItem *item,
                    const QString &configName, bool readsHeader);
    ~GameBlankWidget() override;

    // Reads the configuration file again (after the configurator was
    // accepted).
    void reload();
    QString configPath() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readConfig();

    GameItem *item = nullptr;
    QString folder;
    QString configName;
    bool readsHeader = false;
};

} // namespace vq

#endif
