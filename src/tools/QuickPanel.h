#ifndef VQ_QUICKPANEL_H
#define VQ_QUICKPANEL_H

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAction;
class QToolBar;

namespace vq {

class VarnelFile;

// The quick-launch panel: the classroom tools of the main window offered on
// its quick-launch tool bar, rebuilt for each open title.
class QuickPanel : public QObject
{
    Q_OBJECT

public:
    QuickPanel(QToolBar *toolBar, const QList<QAction *> &actions, QObject *parent = nullptr);
    ~QuickPanel() override;

    // Puts the panel's actions on the tool bar again for the title: a tool
    // button when the user preference string holds its entry or the title's
    // preference of that name is "1", "Předvolby" as prefDlg says, the
    // others always; the download indicator only while an update download runs.
    void rebuild(VarnelFile *title);
    void syncVisibility();
    QList<QAction *> panelActions() const;
    int rebuildCount() const { return rebuilds; }

    // Gives the panel's main button (its first action's button) its hover
    // look while the global point lies over it, its normal look otherwise;
    // true when the point lies over it (QuickPanelHover.cpp).
    static bool updateHover(const QPoint &globalPos);

private:
    QPointer<QToolBar> bar;
    QList<QPointer<QAction>> actionList;
    int rebuilds = 0;
};

} // namespace vq

#endif
