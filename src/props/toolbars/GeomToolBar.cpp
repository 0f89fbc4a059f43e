/*
 * Fills a tool bar with the given actions, a pen style box and a close button, and restyles the
 * selected items when another style is picked. The box index is one less than the Qt::PenStyle
 * value, so index 0 stands for style 1, the solid line. The bar also notes in a global flag
 * whether the mouse is over it, which the palette tool bar reads when a shape tool is chosen.
 */
#include "props/toolbars/GeomToolBar.h"

#include "app/AppWindow.h"
#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsLineItem>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace vq {

bool mouseInGeomToolBar = false;

GeomToolBar::GeomToolBar(const QList<QAction *> &actions, QObject *closeAction, QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("geomToolBar"));
    setWindowTitle(tr("Geometrie"));
    const bool touch = prefs.flag(PrefFlag::tabletOpt);
    // The button size in tablet mode, otherwise 0. With 48, icons are 40, buttons 48 by 48 and the
    // style box at least 46 high; with 0 the actions are added plainly and the box is at least 28
    // high.
    const int s = touch ? prefs.tabletToolsSize : 0;
    if (touch && s > 9)
        setIconSize(QSize(s - 8, s - 8));
    for (QAction *action : actions) {
        if (!action) {
            addSeparator();
        } else if (s > 9) {
            // An own button is made because its size must be fixed. The default action gives it
            // the icon, tool tip and checked state.
            auto *button = new QToolButton(this);
            button->setFixedSize(s, s);
            button->setDefaultAction(action);
            addWidget(button);
        } else {
            addAction(action);
        }
    }

    styleBox = new QComboBox(this);
    styleBox->setObjectName(QStringLiteral("geomPenStyle"));
    // Both minimum sizes must be set before the entries are added: addPenStyleItem works out its
    // picture size from them.
    styleBox->setMinimumWidth(s);
    styleBox->setMinimumHeight(s >= 10 ? s - 2 : 28);
    styleBox->setFrame(false);
    // Styles 1 to 5 run from SolidLine to DashDotDotLine; 0 (no pen) and 6 (custom dashes) are not
    // offered.
    for (int style = 1; style <= 5; ++style)
        addPenStyleItem(style);
    addWidget(styleBox);
    // Connected after filling, because the first entry moves the index from -1 to 0 and would
    // restyle the selection.
    connect(styleBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &GeomToolBar::slot_cbPenStyle_currentIndexChanged);

    closeBut = new QPushButton(QStringLiteral(" ") + tr("Zavřít") + QStringLiteral(" "), this);
    closeBut->setObjectName(QStringLiteral("geomClose"));
    closeBut->setMinimumWidth(s);
    QSizePolicy policy = closeBut->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Expanding);
    closeBut->setSizePolicy(policy);
    // For a size of 48 this gives "font-size:33.6px".
    if (touch)
        closeBut->setStyleSheet(QStringLiteral("font-size:") + QString::number(s * 0.7, 'g', 6) + QStringLiteral("px"));
    // Queued: the tool bar is hidden once the click has been handled.
    if (closeAction)
        connect(closeBut, SIGNAL(clicked()), closeAction, SLOT(trigger()), Qt::QueuedConnection);
    addWidget(closeBut);
    resize(sizeHint());
}

GeomToolBar::~GeomToolBar() = default;

int GeomToolBar::penStyle() const
{
    return styleBox->currentIndex() + 1;
}

void GeomToolBar::addPenStyleItem(int style)
{
    const int boxWidth = styleBox->minimumWidth();
    const int boxHeight = styleBox->minimumHeight();
    const int width = boxWidth > 100 ? 108 : (boxWidth < 51 ? 57 : 74);
    const int height = qMax(1, boxHeight - 7);
    QPixmap picture(width, height);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        QPen pen = painter.pen();
        pen.setWidth(boxWidth > 100 ? 6 : (boxWidth >= 51 ? 4 : 3));
        pen.setStyle(Qt::PenStyle(style));
        painter.setPen(pen);
        const int y = height / 2;
        const int from = boxWidth > 100 ? 6 : (boxWidth >= 51 ? 5 : 4);
        const int to = boxWidth > 100 ? width - 6 : width - 5;
        painter.drawLine(from, y, to, y);
    }
    // Without this the box would scale the picture down to its default icon size.
    styleBox->setIconSize(picture.size());
    styleBox->addItem(QIcon(picture), QString(), QVariant());
}

void GeomToolBar::slot_cbPenStyle_currentIndexChanged(int index)
{
    const int style = index + 1;
    if (!appwindow::exists())
        return;
    VarnelScene *scene = shownpage::varnelScene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        // Items that already have the style are left alone and not saved again.
        if (!fileItem || fileItem->penStyle == style)
            continue;
        if (auto *line = dynamic_cast<QGraphicsLineItem *>(item)) {
            // Changing a copy of the pen keeps its colour, width and caps.
            QPen pen = line->pen();
            pen.setStyle(Qt::PenStyle(style));
            line->setPen(pen);
        } else if (auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item)) {
            QPen pen = shape->pen();
            pen.setStyle(Qt::PenStyle(style));
            shape->setPen(pen);
        } else {
            continue;
        }
        fileItem->penStyle = style;
        if (openTitle)
            openTitle->setItemPenStyle(fileItem->id, style);
    }
}

bool GeomToolBar::event(QEvent *e)
{
    // Moving onto a button inside the bar sends the bar no Leave event, so the flag is still true
    // when a tool there is clicked.
    if (e->type() == QEvent::Enter)
        mouseInGeomToolBar = true;
    else if (e->type() == QEvent::Leave)
        mouseInGeomToolBar = false;
    return QToolBar::event(e);
}

} // namespace vq

#include "moc_GeomToolBar.cpp"
