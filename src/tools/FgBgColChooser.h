#ifndef VQ_FGBGCOLCHOOSER_H
#define VQ_FGBGCOLCHOOSER_H

#include <QColor>
#include <QKeySequence>
#include <QWidget>

class QPushButton;

namespace vq {

// The foreground and background colour chooser: two overlapping colour
// buttons, the active one (the one clicked last, the foreground at first)
// larger and framed in yellow, and a button that swaps the two colours.
class FgBgColChooser : public QWidget
{
    Q_OBJECT

public:
    FgBgColChooser(const QColor &foreground, const QColor &background);

    QColor fgColor() const { return foreground; }
    QColor bgColor() const { return background; }
    // Set a colour and redraw its button; no signal.
    void setFgColor(const QColor &color);
    void setBgColor(const QColor &color);
    void setFgToolTip(const QString &text);
    void setBgToolTip(const QString &text);
    void setFgShortcut(const QKeySequence &keys);
    bool isFgSelected() const { return fgActive; }

    QPushButton *fgButton() const { return fgBut; }
    QPushButton *bgButton() const { return bgBut; }
    QPushButton *swapButton() const { return swapBut; }

signals:
    void fgSelected();
    void bgSelected();
    void fgColorSetByUser();
    void bgColorSetByUser();

public slots:
    void slot_butFg_clicked();
    void slot_butBg_clicked();
    void slot_swapColors();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void paintButton(QPushButton *button, const QColor &color, bool selected);

    QPushButton *bgBut = nullptr;
    QPushButton *fgBut = nullptr;
    QPushButton *swapBut = nullptr;
    QColor foreground;
    QColor background;
    bool fgActive = true;
};

} // namespace vq

#endif
