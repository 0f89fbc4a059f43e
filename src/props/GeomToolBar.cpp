#include "props/GeomToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace vq {

GeomToolBar::GeomToolBar(const QList<QAction *> &actions, QAction *geomModeAction, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("geomToolBar"));
    setWindowTitle(tr("Geometrie"));
    for (QAction *action : actions) {
        if (action)
            addAction(action);
        else
            addSeparator();
    }
    styleBox = new QComboBox(this);
    styleBox->setObjectName(QStringLiteral("geomPenStyle"));
    styleBox->addItems({tr("Plná čára"), tr("Čárkovaná čára"), tr("Tečkovaná čára")});
    addWidget(styleBox);
    auto *close = new QPushButton(tr("Zavřít"), this);
    close->setObjectName(QStringLiteral("geomClose"));
    addWidget(close);
    if (geomModeAction)
        connect(close, &QPushButton::clicked, geomModeAction, &QAction::trigger);
}

int GeomToolBar::penStyle() const
{
    return styleBox->currentIndex() + 1;
}

} // namespace vq

#include "moc_GeomToolBar.cpp"
