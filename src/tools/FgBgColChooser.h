#ifndef VQ_FGBGCOLCHOOSER_H
#define VQ_FGBGCOLCHOOSER_H

#include <QColor>
#include <QKeySequence>
#include <QWidget>

#include "tools/FgBgColChooserButton.h"

namespace vq {

// The foreground and background colour chooser: two overlapping colour
// buttons, the active one (the one clicked last, the foreground at first)
// larger and framed in yellow, and a button that swaps the two colours.
class FgBgColChooser : public QWidget
{
    Q_OBJECT

public:
    FgBgColChooser(const QColor &foreground, const QColor &background);

    QColor fgColor() const;
    QColor bgColor() const;
    // Set a colour and redraw its button; no signal.
    void setFgColor(const QColor &color);
    void setBgColor(const QColor &color);
    void setFgToolTip(const QString &text);
    void setBgToolTip(const QString &text);
    void setFgShortcut(const QKeySequence &keys);
    // A double click on the button then opens the colour dialog; a chosen
    // colour is reported as set by the user.
    void enableFgDialog(const QString &title, int options);
    void enableBgDialog(const QString &title, int options);
    bool isFgSelected() const { return fgActive; }

    FgBgColChooserButton *fgButton() const { return fgBut; }
    FgBgColChooserButton *bgButton() const { return bgBut; }
    QPushButton *swapButton() const { return swapBut; }

signals:
    void fgSelected();
    void bgSelected();
    void fgColorSetByUser();
    void bgColorSetByUser();
    void colorDialogCanceled();

public slots:
    void slot_butFg_clicked();
    void slot_butBg_clicked();
    void slot_swapColors();
    void emit_fgColorSetByUser();
    void emit_bgColorSetByUser();
    void emit_colorDialogCanceled();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();

    FgBgColChooserButton *bgBut = nullptr;
    FgBgColChooserButton *fgBut = nullptr;
    QPushButton *swapBut = nullptr;
    bool fgActive = true;
};

} // namespace vq

#endif
