#ifndef VQ_DETAILDIALOG_H
#define VQ_DETAILDIALOG_H

#include <QDialog>

namespace vq {

// The base of the detail windows: a window that shows one object of the
// page enlarged. While it exists it is a client of the main window's
// drawing-tool tool bar, which hands it every newly selected tool.
class DetailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DetailDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DetailDialog() override;

    // The drawing tool selected on the tool bar; windows that draw pass it
    // to their scenes.
    virtual void setTool(int tool);
    // The last tool handed to the window (-1 before the first).
    int lastTool() const { return givenTool; }

private:
    int givenTool = -1;
};

} // namespace vq

#endif
