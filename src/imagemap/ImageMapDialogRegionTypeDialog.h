#ifndef VQ_IMAGEMAPDIALOGREGIONTYPEDIALOG_H
#define VQ_IMAGEMAPDIALOGREGIONTYPEDIALOG_H

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace vq {

// Asks for the kind of a pasted region of an exercise map: page (mask bit
// 2), exercise (4) or answer box (8). Only allowed kinds are offered; the
// preselected one is the given kind or an allowed neighbour.
class ImageMapDialogRegionTypeDialog : public QDialog
{
    Q_OBJECT

public:
    ImageMapDialogRegionTypeDialog(int allowedKinds, int kind, QWidget *parent = nullptr);

    // 1 page, 2 exercise, 3 answer box.
    int kind() const;

private:
    void buildInterface();
    void preselect(int allowedKinds, int kind);

    QRadioButton *rbPage = nullptr;
    QRadioButton *rbExc = nullptr;
    QRadioButton *rbBox = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
};

} // namespace vq

#endif
