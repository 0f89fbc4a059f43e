// The macro recording bar: made on first use, its record button switching
// between start and stop.
#include "mainwindow/MainWindow.h"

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
        button->setDefaultAction(formAction("actionStartMacroRec2"));
        bar->addWidget(button);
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
    swapMacroButtonAction(macroRecToolBar, formAction("actionStartMacroRec2"), formAction("actionStopMacroRec"),
                          false);
    QCheckBox *cursor = macroRecToolBar ? macroRecToolBar->findChild<QCheckBox *>() : nullptr;
    delete macroRecorder;
    macroRecorder = new MacroRec(this, cursor && cursor->isChecked());
    macroRecorder->start();
}

void MainWindow::on_actionStopMacroRec_triggered()
{
    if (macroRecorder)
        macroRecorder->stop();
    swapMacroButtonAction(macroRecToolBar, formAction("actionStopMacroRec"), formAction("actionStartMacroRec2"),
                          true);
}

} // namespace vq
