// The macro recording bar: made on first use, its record button switching
// between start and the bar's own stop (the menu's stop command is one this
// edition hides, and a button holding it would do nothing).
#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "scene/MacroRec.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace vq {

namespace {

// Every button of the bar whose action is from gets to instead; only the
// first one when once is set.
void swapMacroButtonAction(QWidget *bar, QAction *from, QAction *to, bool once)
{
    if (!bar || !from || !to)
        return;
    const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() != from)
            continue;
        button->removeAction(from);
        button->setDefaultAction(to);
        if (once)
            return;
    }
}

} // namespace

void MainWindow::on_actionStartMacroRec_triggered()
{
    if (!macroRecToolBar) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("macroRecToolBar"));
        auto *button = new QToolButton;
        button->setObjectName(QStringLiteral("macroRecButton"));
        if (isTouchInterface()) {
            bar->setIconSize(QSize(40, 40));
            button->setMinimumSize(48, 48);
            button->setMaximumSize(48, 48);
        }
        button->setDefaultAction(uiAction(&Ui::MainWindow::actionStartMacroRec2));
        bar->addWidget(button);
        auto *stop = new QAction(bar);
        stop->setObjectName(QStringLiteral("macroRecStop"));
        if (const QAction *menuStop = uiAction(&Ui::MainWindow::actionStopMacroRec)) {
            stop->setIcon(menuStop->icon());
            stop->setText(menuStop->text());
            stop->setToolTip(menuStop->toolTip());
        }
        connect(stop, &QAction::triggered, this, &MainWindow::on_actionStopMacroRec_triggered);
        auto *cursor = new QCheckBox(tr("Kurzor"));
        cursor->setObjectName(QStringLiteral("macroRecCursor"));
        bar->addWidget(cursor);
        auto *close = new QPushButton(tr("Zavřít"));
        close->setObjectName(QStringLiteral("macroRecClose"));
        connect(close, &QPushButton::clicked, bar, &QWidget::hide);
        bar->addWidget(close);
        addToolBar(Qt::TopToolBarArea, bar);
        macroRecToolBar = bar;
        applySavedPanelLayout(QStringLiteral("MacroRecToolBar"), bar);
    }
    macroRecToolBar->show();
}

void MainWindow::on_actionStartMacroRec2_triggered()
{
    QAction *stop = macroRecToolBar ? macroRecToolBar->findChild<QAction *>(QStringLiteral("macroRecStop")) : nullptr;
    swapMacroButtonAction(macroRecToolBar, uiAction(&Ui::MainWindow::actionStartMacroRec2), stop, false);
    QCheckBox *cursor = macroRecToolBar ? macroRecToolBar->findChild<QCheckBox *>() : nullptr;
    delete macroRecorder;
    macroRecorder = new MacroRec(this, cursor && cursor->isChecked());
    macroRecorder->start();
}

void MainWindow::on_actionStopMacroRec_triggered()
{
    if (macroRecorder)
        macroRecorder->stop();
    showMacroRecStart();
}

void MainWindow::showMacroRecStart()
{
    if (!macroRecToolBar)
        return;
    swapMacroButtonAction(macroRecToolBar, macroRecToolBar->findChild<QAction *>(QStringLiteral("macroRecStop")),
                          uiAction(&Ui::MainWindow::actionStartMacroRec2), true);
}

void MainWindow::dropMacroRecording()
{
    if (!macroRecorder || !macroRecorder->isRecording())
        return;
    macroRecorder->discard();
    showMacroRecStart();
    if (macroRecToolBar)
        macroRecToolBar->hide();
}

} // namespace vq
