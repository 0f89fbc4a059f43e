#ifndef VQ_QUICKPANEL_H
#define VQ_QUICKPANEL_H

#include <QIcon>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QPoint>
#include <QPointer>

class QAction;
class QHBoxLayout;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace vq {

class ActionJump;
class VarnelFile;

// The quick-launch panel: the classroom tools the user or the open title
// chose, jump buttons to the title's tool pages, the update-download button
// and, in touch mode, the trash onto which items are dragged to delete them.
// It fills the main window's tool bar "quickLaunchPanel" and is rebuilt for
// each open title, list refresh, preference and page-category change.
class QuickPanel : public QObject
{
    Q_OBJECT

public:
    // The actions in this order: actionDelete, actionDownload, the fifteen
    // tools (qpCalc ... qpGeomMode), actionSetPref, actionTabletOpt; any
    // missing action is skipped.
    QuickPanel(QToolBar *toolBar, const QList<QAction *> &actions, QObject *parent = nullptr);
    ~QuickPanel() override;

    void rebuild(VarnelFile *title);
    // Deletes the jump actions, the layouts and the panel widget with its buttons.
    void clear();
    // Shows the download button only while an update download runs.
    void syncVisibility();

    // Every action given to the panel, actionDelete first.
    QList<QAction *> panelActions() const;
    // The buttons of the last rebuild in their order (tools, preferences,
    // tablet switch, jumps).
    QList<QAction *> shownActions() const;
    QList<ActionJump *> jumpActionList() const;
    QWidget *panelWidget() const { return panel; }
    QHBoxLayout *topRowLayout() const;
    QHBoxLayout *bottomRowLayout() const;
    QToolButton *downloadToolButton() const;
    int rebuildCount() const { return rebuilds; }

    // Whether what the tool action opens is installed: the utility page
    // beside the program ("utils/...") or the program the INI names;
    // tools that need neither are.
    static bool toolInstalled(const QString &actionName);
    // The tool actions that open a utility page or a program.
    static QStringList installableToolActions();

    // The main window's panel: while the global point lies over the trash
    // button, the button shows the trash in red and the answer is true;
    // elsewhere it gets its normal look back (QuickPanelHover.cpp).
    static bool updateHover(const QPoint &globalPos);
    bool hoverAt(const QPoint &globalPos);
    bool isTrashHovered() const { return hovered; }

private:
    QAction *actionNamed(const char *name) const;
    // The tools, the preferences and the tablet switch chosen for the title.
    QList<QAction *> chosenActions(VarnelFile *title);
    // New jump actions (the caller's) to the title's tool pages, in page order.
    QList<ActionJump *> toolPageJumps(const VarnelFile *title) const;
    void buildTouchPanel(const QList<QAction *> &list);
    void buildNormalPanel(const QList<QAction *> &list);
    QList<QToolButton *> trashButtons() const;
    void makeTrashIcons();

    QPointer<QToolBar> bar;
    QList<QPointer<QAction>> actionList;
    // The names of actionList's actions, taken when the panel is made: the
    // window's actions keep the names its form gives them, and a rebuild
    // looks up some twenty of them.
    QStringList actionNames;
    QList<QPointer<QAction>> shown;
    QList<ActionJump *> jumps;
    QPointer<QWidget> panel;
    QPointer<QAction> panelHolder;
    // The panel's layouts, owned by the panel and gone with it.
    QPointer<QHBoxLayout> rowLayout;
    QPointer<QVBoxLayout> columnLayout;
    QPointer<QHBoxLayout> topRow;
    QPointer<QHBoxLayout> bottomRow;
    QPointer<QToolButton> downloadButton;
    QPointer<QToolButton> hoveredButton;
    QIcon normalIcon;
    QIcon hoverIcon;
    bool hovered = false;
    bool touch = false;
    int rebuilds = 0;
};

} // namespace vq

#endif
