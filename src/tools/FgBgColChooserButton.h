#ifndef VQ_FGBGCOLCHOOSERBUTTON_H
#define VQ_FGBGCOLCHOOSERBUTTON_H

#include <QColor>
#include <QPushButton>
#include <QString>

namespace vq {

// One colour button of the foreground/background chooser: a flat button
// showing its colour as a swatch (crossed out without a colour), framed in
// yellow while it is the chooser's active one. Once its colour dialog is
// enabled, a double click opens it.
class FgBgColChooserButton : public QPushButton
{
    Q_OBJECT

public:
    FgBgColChooserButton(const QColor &color, QWidget *parent);

    void enableColorDialog(const QString &title, int options);
    QColor color() const { return buttonColor; }
    // Both redraw the icon at the button's current size.
    void setColor(const QColor &color);
    void setSelectedLook(bool selected);
    bool hasSelectedLook() const { return selectedLook; }

signals:
    void colorSetByUser();
    void colorDialogCanceled();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void redraw();

    QColor buttonColor;
    bool selectedLook = false;
    bool dialogEnabled = false;
    QString dialogTitle;
    int dialogOptions = 0;
};

} // namespace vq

#endif
