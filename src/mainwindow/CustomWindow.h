#ifndef VQ_CUSTOMWINDOW_H
#define VQ_CUSTOMWINDOW_H

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPointer>

class QHBoxLayout;
class QMouseEvent;
class QPaintEvent;

namespace Ui {
class CustomWindow;
}

// The frameless dialog frame with a large title bar of its own. In the touch
// interface every modal dialog runs inside one (MainWindow::execInFrame);
// other windows (the browser, item detail windows) build one, give it their
// content and show it themselves.
class CustomWindow : public QDialog
{
    Q_OBJECT

public:
    // A frame built with unregistered false joins allFrames until destroyed.
    CustomWindow(QWidget *parent, bool unregistered);
    ~CustomWindow() override;

    // Hosts the dialog below the title bar and shows the title; the frame
    // finishes with the code the dialog finishes with.
    void setContent(QDialog *dialog, const QString &title);
    // Mode 6, used for every frame the program shows: no minimise button,
    // the maximise icon and a visible title.
    void setMode(int mode);
    QWidget *content() const;

    // Shows or hides every registered frame.
    static void setAllVisible(bool visible);

    bool isDragging() const { return dragging; }
    static const QList<CustomWindow *> &frames() { return allFrames; }

public slots:
    void moveWindow(QMouseEvent *event);
    void maximizeBtnClicked();
    void minimizeBtnClicked();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static QList<CustomWindow *> allFrames;

    Ui::CustomWindow *ui = nullptr;
    QPointer<QWidget> contentWidget;
    QHBoxLayout *contentLayout = nullptr;
    QPoint dragOffset;
    bool dragging = false;
    bool hostsDialog = false;
};

#endif
