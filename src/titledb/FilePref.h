#ifndef VQ_FILEPREF_H
#define VQ_FILEPREF_H

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace vq {

// "Předvolby souboru": four preferences of a title, edited in place in the
// values of the title properties dialog that opened it. A preference the
// current user may not change is shown but cannot be edited.
class FilePref : public QDialog
{
    Q_OBJECT

public:
    FilePref(bool *basicTools, bool *dontShowPanels, bool *fullscreen, int *imageMapFontPixelSize,
             bool basicToolsEditable, bool dontShowPanelsEditable, bool fullscreenEditable,
             bool imageMapFontPixelSizeEditable, QWidget *parent = nullptr);

    QCheckBox *cbBasicTools = nullptr;
    QCheckBox *cbDontShowPanels = nullptr;
    QCheckBox *cbFullscreen = nullptr;
    QSpinBox *sbImageMapFontPixelSize = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

public slots:
    void on_butOK_clicked();

private:
    bool *basicToolsValue;
    bool *dontShowPanelsValue;
    bool *fullscreenValue;
    int *fontSizeValue;
};

} // namespace vq

#endif
