/*
 * Keeps the drawing tools as checkable actions and makes the choice of a tool take effect
 * everywhere. A click or a key triggers an action, slot_selTool reads the tool number from it, and
 * selectTool checks that action and passes the number on to the colour bar, the scene, the slide
 * show, the tablet box and the registered detail windows. currentTool and previousTool record the
 * choice, and the second makes it possible to return from the dropper. The insert buttons call the
 * main window and then select tool 0.
 */
#include "props/toolbars/GraphicsToolBar.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/DetailDialog.h"
#include "player/previews/SlideShowInstance.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/ScrollBox.h"
#include "scene/VarnelScene.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QToolBar>
#include <QToolButton>

namespace vq {

namespace {

// May be null, so the result has to be tested before use.
MainWindow *toolWindow()
{
    return MainWindow::existing();
}

struct ToolText {
    // Holds the untranslated text: QT_TRANSLATE_NOOP only marks it for the translation files, and
    // createActions passes it to tr().
    const char *toolTip;
    QKeySequence keys;
};

// Tool tips and keys by tool number; 11, 12 and 15 have neither.
ToolText toolText(int tool)
{
    // Where a tool has a key, the tool tip names it too, so the two have to be changed together.
    switch (tool) {
    case 0: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj výběr\nklávesa Esc"), QKeySequence(Qt::Key_Escape)};
    case 1: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj obdélník\nklávesa R"), QKeySequence(QStringLiteral("R"))};
    case 2: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj text\nklávesa T"), QKeySequence(QStringLiteral("T"))};
    case 3: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj volný tah\nklávesa F"), QKeySequence(QStringLiteral("F"))};
    case 4: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj elipsa\nklávesa E"), QKeySequence(QStringLiteral("E"))};
    case 5: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj čára\nklávesa L"), QKeySequence(QStringLiteral("L"))};
    case 6: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj ruka\nklávesa mezerník"), QKeySequence(QStringLiteral(" "))};
    case 7: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj výplň (kyblík)\nklávesa B"), QKeySequence(QStringLiteral("B"))};
    case 8: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj kapátko\nklávesa D"), QKeySequence(QStringLiteral("D"))};
    case 9: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj guma\nklávesa S"), QKeySequence(QStringLiteral("S"))};
    case 10: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj zvýrazňovač\nklávesa H"), QKeySequence(QStringLiteral("H"))};
    case 13: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj polygon\nklávesa P"), QKeySequence(QStringLiteral("P"))};
    case 14: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj bod"), QKeySequence()};
    case 16: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Sejmutí oblasti do obrázku"), QKeySequence()};
    case 17: return {QT_TRANSLATE_NOOP("vq::GraphicsToolBar", "Nástroj křivka"), QKeySequence()};
    default: return {nullptr, QKeySequence()};
    }
}

bool isToolNumber(int tool)
{
    // Guards the index into the actions array.
    return tool >= 0 && tool < GraphicsToolBar::toolCount;
}

// A widget that shows its own arrow already keeps it: setting it again
// changes nothing but costs a round through the widget's events.
void showArrowCursor(QWidget *widget)
{
    // cursor() reports the parent's cursor when the widget has none of its own, so WA_SetCursor is
    // needed to tell an own arrow from an inherited one.
    if (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::ArrowCursor)
        return;
    widget->setCursor(Qt::ArrowCursor);
}

} // namespace

GraphicsToolBar::GraphicsToolBar(QToolBar *toolBar, QObject *parent)
    : QObject(parent), bar(toolBar)
{
    if (bar)
        bar->setContextMenuPolicy(Qt::NoContextMenu);
    // Has to come before the connections, since it creates the three insert buttons.
    createActions();
    connect(insNote, &QToolButton::clicked, this, &GraphicsToolBar::on_insNote_clicked);
    connect(insImage, &QToolButton::clicked, this, &GraphicsToolBar::on_insImage_clicked);
    connect(insExc, &QToolButton::clicked, this, &GraphicsToolBar::on_insExc_clicked);
}

GraphicsToolBar::~GraphicsToolBar()
{
    // The tool bar holds the buttons and may have gone first; the tracked
    // pointers are null then.
    delete actionOnClickOffButton.data();
    // The actions may belong to the main window. Deleting them here keeps them, and their keys,
    // from staying there after this object has gone.
    for (QPointer<QAction> &action : actions)
        delete action.data();
    delete insNote.data();
    delete insImage.data();
    delete insExc.data();
}

// The button has no parent yet: the bar takes it over in addWidget, and without a bar the
// destructor deletes it.
QToolButton *GraphicsToolBar::makeButton(const QString &icon, const QString &toolTip, const QKeySequence &keys)
{
    auto *button = new QToolButton;
    button->setIcon(QIcon(icon));
    button->setToolTip(toolTip);
    if (!keys.isEmpty())
        button->setShortcut(keys);
    return button;
}

void GraphicsToolBar::createActions()
{
    // The actions live with the main window: their keys work wherever the
    // window has the focus.
    QObject *owner = toolWindow();
    // Without a main window this object owns the actions, so they still have a parent.
    if (!owner)
        owner = this;
    for (int n = 0; n < toolCount; ++n) {
        auto *action = new QAction(owner);
        action->setCheckable(true);
        const ToolText text = toolText(n);
        // A number without an icon still gets an action, so that actions[n] matches tool n, but
        // triggering it selects nothing.
        if (!toolIconPaths[n].isEmpty()) {
            action->setIcon(QIcon(toolIconPaths[n]));
            // slot_selTool serves all the actions and finds out by this property which tool was
            // meant.
            action->setProperty("t", n);
            connect(action, &QAction::triggered, this, &GraphicsToolBar::slot_selTool);
        }
        if (text.toolTip)
            action->setToolTip(tr(text.toolTip));
        if (!text.keys.isEmpty())
            action->setShortcut(text.keys);
        actions[n] = action;
    }
    // Only marks the action; selectTool is not run, so nothing else is told during construction.
    actions[0]->setChecked(true);

    actionOnClickOffButton = makeButton(QStringLiteral(":/graphicstoolbox/resources/images/no_action.png"),
                                        tr("Vypnutí akce při kliknutí na objekt"), QKeySequence());
    actionOnClickOffButton->setObjectName(QStringLiteral("actionOffSwitch"));
    actionOnClickOffButton->setCheckable(true);
    actionOnClickOffButton->setChecked(false);
    insNote = makeButton(QStringLiteral(":/graphicstoolbox/resources/images/add_note.png"),
                         tr("Nová poznámka\nklávesa N"), QKeySequence(QStringLiteral("N")));
    insNote->setObjectName(QStringLiteral("insNote"));
    insImage = makeButton(QStringLiteral(":/graphicstoolbox/resources/images/new_image.png"),
                          tr("Nový obrázek\nklávesa I"), QKeySequence(QStringLiteral("I")));
    insImage->setObjectName(QStringLiteral("insImage"));
    insExc = makeButton(QStringLiteral(":/graphicstoolbox/resources/images/add_exc.png"),
                        tr("Nové cvičení\nklávesa X"), QKeySequence(QStringLiteral("X")));
    insExc->setObjectName(QStringLiteral("insExc"));

    // Without a bar the actions and buttons exist all the same and can be reached through
    // toolAction and the members.
    if (!bar)
        return;
    bar->addAction(actions[0]);
    // The action that addWidget returns is kept because the button is later shown and hidden
    // through it.
    actionOnClickOffPlace = bar->addWidget(actionOnClickOffButton);
    // The bar follows a layout of its own, not the numbers. Tools 11, 12, 14 and 15 are not put on
    // it.
    for (int n : {6, 3, 10, 9})
        bar->addAction(actions[n]);
    bar->addSeparator();
    for (int n : {5, 1, 13, 4, 17})
        bar->addAction(actions[n]);
    bar->addSeparator();
    bar->addAction(actions[2]);
    bar->addWidget(insNote);
    bar->addWidget(insImage);
    bar->addWidget(insExc);
    bar->addAction(actions[16]);
    bar->addSeparator();
    bar->addAction(actions[7]);
    bar->addAction(actions[8]);
}

QAction *GraphicsToolBar::toolAction(int n) const
{
    // A number out of range gives null instead of reading past the array.
    return isToolNumber(n) ? actions[n].data() : nullptr;
}

void GraphicsToolBar::warnFillTool()
{
    if (prefs.flag(PrefFlag::suppressWarningToolFill))
        return;
    bool checked = false;
    MessageBoxWithCheckBox::warning(checked, tr("Toto upozornění už příště nezobrazovat"), prompts::dialogParent(),
                                    tr("Upozornění"), tr("Pozor! Vybarvení objektů cizích uživatelů nebude uloženo."),
                                    QMessageBox::Ok, QMessageBox::NoButton);
    // The setting is changed only when the box was ticked, so otherwise the warning comes again
    // with the next choice of the fill tool.
    if (checked)
        prefs.setFlag(PrefFlag::suppressWarningToolFill, true);
}

// The one way to change the tool; a number out of range changes nothing. The order matters: the
// hand's view mode is ended while currentTool still names the old tool, and currentTool is set
// before toolChanged, which asks this object for the new one.
void GraphicsToolBar::selectTool(int tool)
{
    if (!isToolNumber(tool))
        return;
    if (tool == 7)
        warnFillTool();
    MainWindow *window = toolWindow();
    VarnelScene *scene = window ? window->varnelScene() : nullptr;
    // The hand tool's view mode ends, also when the hand is chosen again.
    if (currentTool == 6 && scene)
        scene->endHandDrag();
    currentTool = tool;
    // The dropper is one shot: the tool before it is the one to go back to.
    if (tool != 8)
        previousTool = tool;
    // setChecked does not emit triggered, so this cannot lead back into slot_selTool. It also
    // checks the action again when a click on the current tool has just unchecked it.
    for (int n = toolCount - 1; n >= 0; --n) {
        if (actions[n])
            actions[n]->setChecked(n == tool);
    }
    // The fill tool fills with the colours of the tool before it.
    if (tool != 7 && window && window->colPalToolBarObj)
        window->colPalToolBarObj->toolChanged();
    // By now the colour bar has loaded the tool's width and colours, except for the fill tool.
    if (scene)
        scene->toolSelected(tool);
    SlideShowInstance::applyTool(tool);
    if (window && window->tabletToolBox)
        window->tabletToolBox->setCurrentTool(tool);
    if (window && window->centralWidget())
        showArrowCursor(window->centralWidget());
    // The loop runs over a copy, so a window that is added or removed meanwhile does not disturb
    // it.
    const QList<DetailDialog *> windows = clients;
    for (DetailDialog *client : windows) {
        client->setTool(tool);
        showArrowCursor(client);
    }
}

void GraphicsToolBar::restorePreviousTool()
{
    // After tool 3 and then the dropper, previousTool is still 3 and the free hand returns. After
    // another tool it equals currentTool, and that tool is simply selected again.
    selectTool(previousTool);
}

void GraphicsToolBar::pageShown()
{
    MainWindow *window = toolWindow();
    const VarnelScene *scene = window ? window->varnelScene() : nullptr;
    // A hand drag that turns the page must go on, so the hand stays selected; in other cases a new
    // page starts with the selection tool.
    if (scene && scene->isHandTurningPage())
        return;
    selectTool(0);
}

bool GraphicsToolBar::isActionOnClickOff() const
{
    // Tool 16, which captures an area, turns the click actions off whatever the switch says.
    return isActionOnClickOffChecked() || currentTool == 16;
}

bool GraphicsToolBar::isActionOnClickOffChecked() const
{
    // A disabled switch counts as off even when it is checked. Hiding the switch disables it, so
    // its check mark is kept and counts again once it is shown.
    return actionOnClickOffButton && actionOnClickOffButton->isEnabled() && actionOnClickOffButton->isChecked();
}

void GraphicsToolBar::setActionOnClickOff(bool on)
{
    if (actionOnClickOffButton)
        actionOnClickOffButton->setChecked(on);
}

void GraphicsToolBar::showActionOnClickOffButton()
{
    setActionOffSwitchShown(true);
}

void GraphicsToolBar::hideActionOnClickOffButton()
{
    setActionOffSwitchShown(false);
}

void GraphicsToolBar::setActionOffSwitchShown(bool shown)
{
    if (!actionOnClickOffButton)
        return;
    // A widget on a tool bar is shown and hidden through its place there.
    if (actionOnClickOffPlace)
        actionOnClickOffPlace->setVisible(shown);
    // The bar lays out its widgets only while it is shown.
    actionOnClickOffButton->setVisible(shown);
    // Enabled and shown go together, since isActionOnClickOffChecked tests the enabled state.
    actionOnClickOffButton->setEnabled(shown);
}

void GraphicsToolBar::addToolClient(DetailDialog *window)
{
    // A window is listed once at most, so it is told of a tool change once.
    if (window && !clients.contains(window))
        clients.append(window);
}

void GraphicsToolBar::removeToolClient(DetailDialog *window)
{
    // The list holds plain pointers and selectTool calls through each of them, so a window has to
    // be removed before it is deleted.
    clients.removeAll(window);
}

// The order must match the table of insert methods in on_insExc_clicked, which is indexed by
// position in this list.
QStringList GraphicsToolBar::exerciseTypes()
{
    return {tr("Kontejnery"), tr("Doplňovací"), tr("Pexeso"), tr("Scéna"), tr("Kvíz"), tr("Křížovka"),
            tr("Odkrývačka"), tr("Kvíz s tajenkou"), tr("Číselná osa"), tr("Animované doplňovací cvičení"),
            tr("Šibenice"), tr("Číselná osa s příklady")};
}

void GraphicsToolBar::slot_selTool()
{
    const QObject *from = sender();
    // sender() is null when the slot is called directly rather than by a signal.
    if (!from)
        return;
    bool ok = false;
    const int tool = from->property("t").toInt(&ok);
    // An object without the property "t" leaves ok false. Without this test the 0 from toInt would
    // select tool 0.
    if (ok)
        selectTool(tool);
}

void GraphicsToolBar::on_insNote_clicked()
{
    if (MainWindow *window = toolWindow())
        window->on_actionInsNote_triggered();
    // Called after the insertion, and also when there is no main window.
    selectTool(0);
}

void GraphicsToolBar::on_insImage_clicked()
{
    if (MainWindow *window = toolWindow())
        window->on_actionCreateImg_triggered();
    selectTool(0);
}

void GraphicsToolBar::on_insExc_clicked()
{
    MainWindow *window = toolWindow();
    if (!window)
        return;
    const QStringList types = exerciseTypes();
    bool ok = false;
    const QString chosen = prompts::getItem(prompts::dialogParent(), tr("Typ cvičení"), tr("Typ cvičení: "),
                                               types, 0, false, &ok);
    // A cancelled choice leaves the current tool as it is.
    if (!ok)
        return;
    using Insert = void (MainWindow::*)();
    // One entry for each name in exerciseTypes, in the same order. "Pexeso" is at index 2, for
    // instance, and leads to on_actionInsTmpl7Cfg_triggered. A new type needs an entry at the same
    // place in both.
    static const Insert inserts[] = {
        &MainWindow::on_actionInsTmpl8Cfg_triggered,  &MainWindow::on_actionInsTmpl2Cfg_triggered,
        &MainWindow::on_actionInsTmpl7Cfg_triggered,  &MainWindow::on_actionInsTmpl10Cfg_triggered,
        &MainWindow::on_actionInsTmpl11Cfg_triggered, &MainWindow::on_actionInsTmpl12Cfg_triggered,
        &MainWindow::on_actionInsTmpl13Cfg_triggered, &MainWindow::on_actionInsTmpl14Cfg_triggered,
        &MainWindow::on_actionInsTmpl15Cfg_triggered, &MainWindow::on_actionInsTmpl17Cfg_triggered,
        &MainWindow::on_actionInsTmpl19Cfg_triggered, &MainWindow::on_actionInsTmpl20Cfg_triggered};
    // The position is looked up, not the text compared, because the names are translated. A text
    // that is not in the list gives -1 and must not reach the table.
    const int index = types.indexOf(chosen);
    if (index < 0)
        return;
    (window->*inserts[index])();
    selectTool(0);
}

} // namespace vq

#include "moc_GraphicsToolBar.cpp"
