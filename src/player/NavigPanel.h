#ifndef VQ_NAVIGPANEL_H
#define VQ_NAVIGPANEL_H

#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QToolBar;
class QToolButton;

namespace vq {

class MainWindow;

// The navigation panel of the main window, built on its two bottom tool
// bars: the chapter label and the full-screen button on the navigation bar;
// the quick-launch bar belongs to the quick panel.
class NavigPanel : public QObject
{
    Q_OBJECT

public:
    NavigPanel(QToolBar *navigBar, QToolBar *quickLaunchBar, QObject *parent = nullptr);
    ~NavigPanel() override;

    void setChapterText(const QString &text);
    QString chapterText() const;
    // The full-screen button shows the windowed picture while the window is
    // full screen, the full-screen picture otherwise.
    void setFullScreen(bool fullScreen);
    bool isFullScreenShown() const { return fullScreenShown; }
    // Page strip and lists follow the open title.
    void updatePageStrip();
    void refreshLists();
    int refreshCount() const { return refreshes; }
    // The window that was reached through the accessor when the panel was made.
    MainWindow *window() const { return mainWindow; }

    // Checkable zoom buttons: while one is checked, a drag on the page zooms
    // the view onto the dragged rectangle or shows it enlarged in a window.
    // Null when the panel has no navigation bar.
    QToolButton *zoomByRect = nullptr;
    QToolButton *zoom2Win = nullptr;

public slots:
    void slot_screenResized(int screen);

private:
    QPointer<QToolBar> navigBar;
    QPointer<QToolBar> quickBar;
    QLabel *chapterLabel = nullptr;
    QToolButton *fullScreenButton = nullptr;
    MainWindow *mainWindow = nullptr;
    bool fullScreenShown = false;
    int refreshes = 0;
    int screenNumber = -1;
};

} // namespace vq

#endif
