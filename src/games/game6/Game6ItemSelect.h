#ifndef VQ_GAME6ITEMSELECT_H
#define VQ_GAME6ITEMSELECT_H

#include "games/game6/Game6Option.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QWidget>

namespace vq {

// The choice box of a game-6 place: the offered forms, the one under the
// cursor highlighted; a press reports the row it lands on.
class Game6ItemSelect : public QWidget
{
    Q_OBJECT

public:
    explicit Game6ItemSelect(QWidget *parent = nullptr);

    void setColors(const QColor &text, const QColor &bg, const QColor &hover);
    void setOptions(const QList<Game6Option> &list);
    int hovered() const { return hoveredRow; }
    // Which row a point of the box lies in; -1 for none.
    int rowAt(const QPoint &p) const;

    QFont font;

signals:
    void signal_closed();
    void signal_clicked(const QString &text);

public slots:
    void on_update();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int rowHeight() const;

    int hoveredRow = -1;
    QList<Game6Option> options;
    QColor textColor;
    QColor bgColor;
    QColor hoverColor;
};

} // namespace vq

#endif
