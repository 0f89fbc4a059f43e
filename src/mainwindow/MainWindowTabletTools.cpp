// The touch interface's tool panel: the drawing tools as large buttons, the
// three pen actions whose icons show the pen width, pen colour and brush
// colour, and the pop-ups those actions open beside their buttons.
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "app/PrefStore.h"
#include "props/PenWidthSlider.h"
#include "props/ScrollBox.h"
#include "props/ScrollBoxColPalMW.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QToolBar>

namespace vq {

namespace {

QAction *toolBoxAction(QAction *action, int tool)
{
    if (action)
        action->setProperty("t", tool);
    return action;
}

QAction *extraToolAction(QAction *action)
{
    if (action)
        action->setProperty("h", true);
    return action;
}

// A title that asks for the basic tools gets a collapsed panel (its extra
// tools behind the arrow) unless the user always wants all tools; otherwise
// every tool shows and there is no arrow.
int tabletToolsExpandState()
{
    const bool basic = openTitle && openTitle->getPreference(QStringLiteral("basicTools")) == QLatin1String("1");
    return basic && !prefs.flag(PrefFlag::alwaysAllTools) ? 0 : -1;
}

} // namespace

void MainWindow::buildTabletToolBox()
{
    const int s = prefs.tabletToolsSize;
    tabletToolBox = new ScrollBox(formToolBar("tabletToolBar"), QSize(s - 8, s - 8), QSize(s, s), false);
    const auto add = [this](QAction *action) {
        if (action)
            tabletToolBox->addAction(action);
    };
    add(toolBoxAction(uiAction(&Ui::MainWindow::actionToolArrow), 0));
    add(toolBoxAction(uiAction(&Ui::MainWindow::actionToolHand), 6));
    add(toolBoxAction(uiAction(&Ui::MainWindow::actionToolFreeHand), 3));
    add(toolBoxAction(uiAction(&Ui::MainWindow::actionToolHighLighter), 10));
    add(toolBoxAction(uiAction(&Ui::MainWindow::actionToolEraser), 9));

    penWidthAction = new QAction(this);
    slot_setPenWidthIcon();
    if (colPalToolBarObj) {
        connect(colPalToolBarObj, &ColPalToolBar::penColorChanged, this, &MainWindow::slot_setPenWidthIcon);
        connect(colPalToolBarObj, &ColPalToolBar::penWidthChanged, this, &MainWindow::slot_setPenWidthIcon);
    }
    penWidthAction->setToolTip(tr("Síla tahu"));
    connect(penWidthAction, &QAction::triggered, this, &MainWindow::slot_selPenWidth_triggered);
    add(penWidthAction);

    add(toolBoxAction(uiAction(&Ui::MainWindow::actionToolFill), 7));

    penColorAction = new QAction(this);
    slot_setPenColorIcon();
    if (colPalToolBarObj)
        connect(colPalToolBarObj, &ColPalToolBar::penColorChanged, this, &MainWindow::slot_setPenColorIcon);
    penColorAction->setToolTip(tr("Barva tahu"));
    connect(penColorAction, &QAction::triggered, this, &MainWindow::slot_selPenColor_triggered);
    add(penColorAction);

    brushColorAction = new QAction(this);
    slot_setBrushColorIcon();
    if (colPalToolBarObj)
        connect(colPalToolBarObj, &ColPalToolBar::bgColorChanged, this, &MainWindow::slot_setBrushColorIcon);
    brushColorAction->setToolTip(tr("Barva výplně"));
    connect(brushColorAction, &QAction::triggered, this, &MainWindow::slot_selBrushColor_triggered);
    add(brushColorAction);

    add(toolBoxAction(uiAction(&Ui::MainWindow::actionToolDropper), 8));

    // The extra tools, which a collapsed vertical panel hides together.
    if (graphicsToolBarObj) {
        for (int tool : {5, 1, 13, 4})
            add(extraToolAction(graphicsToolBarObj->toolAction(tool)));
    }
    add(extraToolAction(uiAction(&Ui::MainWindow::actionGeomMode)));
    if (graphicsToolBarObj)
        add(extraToolAction(graphicsToolBarObj->toolAction(2)));

    struct InsertEntry {
        const char *icon;
        QString toolTip;
        void (GraphicsToolBar::*slot)();
    };
    const InsertEntry inserts[] = {
        {":/graphicstoolbox/resources/images/add_note.png", tr("Nová poznámka"), &GraphicsToolBar::on_insNote_clicked},
        {":/graphicstoolbox/resources/images/new_image.png", tr("Nový obrázek"), &GraphicsToolBar::on_insImage_clicked},
        {":/graphicstoolbox/resources/images/add_exc.png", tr("Nové cvičení"), &GraphicsToolBar::on_insExc_clicked},
    };
    for (const InsertEntry &entry : inserts) {
        auto *action = new QAction(QIcon(QLatin1String(entry.icon)), QString(), this);
        action->setToolTip(entry.toolTip);
        if (graphicsToolBarObj)
            connect(action, &QAction::triggered, graphicsToolBarObj, entry.slot);
        add(extraToolAction(action));
    }

    if (graphicsToolBarObj)
        add(extraToolAction(graphicsToolBarObj->toolAction(16)));
    tabletToolBox->init();
    setupTabletToolBox();
}

void MainWindow::setupTabletToolBox()
{
    if (!tabletToolBox)
        return;
    // The box lays itself out again only when a size really changed.
    const int s = prefs.tabletToolsSize;
    tabletToolBox->setSizes(QSize(s - 8, s - 8), QSize(s, s));
    // Each title says whether it wants the basic tools only.
    tabletToolBox->setExpandState(tabletToolsExpandState());
}

void MainWindow::slot_selPenColor_triggered()
{
    showColorPopup(0, penColorAction);
}

void MainWindow::slot_selBrushColor_triggered()
{
    showColorPopup(1, brushColorAction);
}

void MainWindow::showColorPopup(int kind, QAction *action)
{
    auto *popup = new ScrollBoxColPalMW(kind);
    const QPoint place = tabletToolBox ? tabletToolBox->actionButtonPos(action) : QPoint();
    popup->move(place + QPoint(8, -26));
    popup->show();
    popup->activateWindow();
}

void MainWindow::slot_selPenWidth_triggered()
{
    auto *popup = new PenWidthSlider;
    const int s = prefs.tabletToolsSize;
    QSize frame(140, 32);
    QSize slider(137, 29);
    int half = 16;
    if (s >= 64) {
        const int w = (35 * s) >> 3;
        frame = QSize(w, s);
        slider = QSize(w - 3, s - 3);
        half = s >> 1;
    }
    popup->setMinimumSize(frame);
    popup->setMaximumSize(frame);
    popup->slider()->setMinimumSize(slider);
    popup->slider()->setMaximumSize(slider);
    // Inside the frame's one-pixel line.
    popup->slider()->move(2, 2);
    if (colPalToolBarObj) {
        QSlider *penSlider = colPalToolBarObj->penWidthSlider();
        popup->slider()->setRange(penSlider->minimum(), penSlider->maximum());
        popup->slider()->setValue(penSlider->value());
        connect(popup->slider(), &QSlider::valueChanged, penSlider, &QSlider::setValue);
    }
    const QPoint place = tabletToolBox ? tabletToolBox->actionButtonPos(penWidthAction) : QPoint();
    popup->move(place - QPoint(0, half));
    popup->show();
    popup->activateWindow();
}

void MainWindow::slot_setPenColorIcon()
{
    if (!penColorAction)
        return;
    QPixmap icon(40, 40);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colPalToolBarObj ? colPalToolBarObj->penColor() : QColor(Qt::black));
    painter.drawRect(QRect(QPoint(9, 9), QPoint(30, 30)));
    painter.end();
    penColorAction->setIcon(QIcon(icon));
}

void MainWindow::slot_setBrushColorIcon()
{
    if (!brushColorAction)
        return;
    QPixmap icon(40, 40);
    icon.fill(colPalToolBarObj ? colPalToolBarObj->brushColor() : QColor(Qt::gray));
    QPainter painter(&icon);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(9, 9), QPoint(30, 30)));
    painter.end();
    brushColorAction->setIcon(QIcon(icon));
}

void MainWindow::slot_setPenWidthIcon()
{
    if (!penWidthAction)
        return;
    QPixmap icon(40, 40);
    icon.fill(Qt::white);
    const int width = colPalToolBarObj ? colPalToolBarObj->penWidth() : 0;
    if (width != 0) {
        QPainter painter(&icon);
        painter.setPen(QPen(colPalToolBarObj->penColor(), width, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoint(20, 20);
    }
    penWidthAction->setIcon(QIcon(icon));
}

} // namespace vq
