#ifndef VQ_COLORCHOICEBUTTON_H
#define VQ_COLORCHOICEBUTTON_H

#include <QColor>
#include <QPushButton>

namespace vq {

// A button that shows a colour as its background and lets the user choose
// another through the program's colour dialog.
class ColorChoiceButton : public QPushButton
{
    Q_OBJECT

public:
    ColorChoiceButton(const QString &objectName, const QString &dialogTitle, QWidget *parent = nullptr);

    QColor color() const { return chosen; }

public slots:
    void setColor(const QColor &color);

private:
    QColor chosen;
    QString dialogTitle;
};

} // namespace vq

#endif
