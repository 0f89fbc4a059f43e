#ifndef VQ_SHOWGROUPDETAILUI_H
#define VQ_SHOWGROUPDETAILUI_H

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace vq {

// The form the group and the picture detail windows share: the view's row
// on top and a row of three buttons (zoom out, zoom in, hand) under it.
class ShowGroupDetailUi
{
public:
    // Builds the form on the dialog and connects the dialog's slots named
    // "on_" + widget + "_clicked".
    void setupUi(QDialog *dialog);
    // Enlarges the three buttons for touch use (48 x 48 with 40 x 40 icons).
    void enlargeButtons();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *gvLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QPushButton *butHand = nullptr;
};

} // namespace vq

#endif
