#ifndef VQ_TOOLTIPSMODEGUIDEPOST_H
#define VQ_TOOLTIPSMODEGUIDEPOST_H

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace vq {

// Asks whether the tool tips are shown for every item (hidden ones too) or
// interactively for the selected items; "remember" stores the choice in the
// preference toolTipsMode.
class ToolTipsModeGuidepost : public QDialog
{
    Q_OBJECT

public:
    explicit ToolTipsModeGuidepost(QWidget *parent = nullptr);

    // 1 for all items, 2 for the selected items.
    int mode() const;

    QRadioButton *rbAllItems = nullptr;
    QRadioButton *rbSelectedItems = nullptr;
    QCheckBox *cbRemember = nullptr;

public slots:
    void on_butOK_clicked();
};

} // namespace vq

#endif
