#ifndef VQ_POINTPROP_H
#define VQ_POINTPROP_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>

namespace Ui {
class PointProp;
}

namespace vq {

// The point property dialog "Vlastnosti bodu": position, layer, colour and
// the "NoFill" choice. It only shows and returns values; the point saves
// them.
class PointProp : public QDialog
{
    Q_OBJECT

public:
    explicit PointProp(QWidget *parent);
    ~PointProp() override;

    void setLeft(int value);
    void setTop(int value);
    void setLayer(int value);
    // Only checks the box; it starts unchecked.
    void setNoFill();

    int left() const;
    int top() const;
    int layer() const;
    // With its alpha channel, which the button does not show.
    QColor color() const { return pointColor; }
    bool noFill() const;

public slots:
    void setColor(const QColor &color);

private slots:
    void on_selColor_clicked();
    void on_butOK_clicked();
    void on_butCancel_clicked();

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    Ui::PointProp *ui = nullptr;
    HelpContext help{QStringLiteral("pages/prop.html#itemprop")};
    QColor pointColor;
};

} // namespace vq

#endif
