#ifndef CUSTOMWINDOW_H
#define CUSTOMWINDOW_H

#include <QDialog>
#include <QList>
#include <QPointer>

class QHBoxLayout;
class QLabel;

// The frameless frame that hosts dialogs in the touch interface.
class CustomWindow : public QDialog
{
    Q_OBJECT

public:
    CustomWindow(QWidget *parent, bool unregistered);
    ~CustomWindow() override;

    void setContent(QDialog *dialog, const QString &title);
    void setMode(int mode);
    QWidget *content() const;

    static void setAllVisible(bool visible);

private:
    static QList<CustomWindow *> allFrames;
    QPointer<QWidget> contentWidget;
    QHBoxLayout *contentLayout = nullptr;
    QLabel *titleLabel = nullptr;
    bool hostsDialog = false;
};

#endif
