#ifndef VQ_GAMESPEEDSELECTMENU_H
#define VQ_GAMESPEEDSELECTMENU_H

#include <QFont>
#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>

class QPainter;
class QPushButton;
class QWidget;

namespace vq {

// The start menu of a card game: one row of square buttons centred over its
// owner ("0" waits for a click at every step, "1" to N are speeds of
// automatic switching) and a two-line legend below them that the owner's
// painting draws. A button reports the value the owner gave it.
class GameSpeedSelectMenu : public QObject
{
    Q_OBJECT

public:
    explicit GameSpeedSelectMenu(QWidget *owner);
    ~GameSpeedSelectMenu() override;

    // A new button as a child of the owner, reporting value when clicked.
    void addButton(const QString &text, int value);
    void clear();
    void show();
    void hide();
    void updateLayout();
    void paintLegend(QPainter &painter) const;

    bool isShown() const { return shown; }
    int count() const { return buttons.size(); }
    QList<QPushButton *> buttonList() const { return buttons; }
    QFont legendFont() const { return font; }
    QRect legendRect() const { return legend; }
    // The legend as painted, "%n" replaced by the number of speeds.
    QString legendText() const;

signals:
    void selected(int value);

private slots:
    void slot_button_clicked();

private:
    QList<QPushButton *> buttons;
    bool shown = false;
    QFont font;
    QStringList legendLines;
    QRect legend;
    QWidget *owner = nullptr;
};

} // namespace vq

#endif
