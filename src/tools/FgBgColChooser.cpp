/*
 * Keeps two colour buttons and a swap button in one widget and passes their clicks and dialog
 * results on as the chooser's own signals. The colours live in the buttons; the chooser itself
 * holds only which one is active, and relayout() derives sizes, positions and frames from that
 * flag and the widget's size. The button signals arrive through queued connections, so the slots
 * run from the event loop.
 */
#include "tools/FgBgColChooser.h"

#include "tools/FgBgColChooserButton.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

namespace vq {

FgBgColChooser::FgBgColChooser(const QColor &fg, const QColor &bg) : QWidget(nullptr)
{
    // The background button first: the foreground one lies above it.
    bgBut = new FgBgColChooserButton(bg, this);
    bgBut->setObjectName(QStringLiteral("bgColorButton"));
    fgBut = new FgBgColChooserButton(fg, this);
    fgBut->setObjectName(QStringLiteral("fgColorButton"));
    swapBut = new QPushButton(this);
    swapBut->setObjectName(QStringLiteral("swapColorsButton"));
    swapBut->setFlat(true);
    const QPixmap swapIcon(QStringLiteral(":/graphicstoolbox/resources/images/swap_col.png"));
    swapBut->setIcon(QIcon(swapIcon));
    swapBut->setIconSize(swapIcon.size());
    // relayout() measures everything from the swap button, so its size must be fixed before the
    // first call below.
    swapBut->setFixedSize(swapIcon.size());
    // Queued: the chooser's answers come after the click has returned.
    connect(fgBut, &QPushButton::clicked, this, &FgBgColChooser::slot_butFg_clicked, Qt::QueuedConnection);
    connect(bgBut, &QPushButton::clicked, this, &FgBgColChooser::slot_butBg_clicked, Qt::QueuedConnection);
    connect(swapBut, &QPushButton::clicked, this, &FgBgColChooser::slot_swapColors, Qt::QueuedConnection);
    // The chooser has no size yet, so this call sets only places and looks. It also draws the
    // first icons, which the buttons' constructor does not do.
    relayout();
}

QColor FgBgColChooser::fgColor() const
{
    return fgBut->color();
}

QColor FgBgColChooser::bgColor() const
{
    return bgBut->color();
}

void FgBgColChooser::setFgColor(const QColor &color)
{
    fgBut->setColor(color);
}

void FgBgColChooser::setBgColor(const QColor &color)
{
    bgBut->setColor(color);
}

// May be called again to change the title or options: the unique connections keep one choice from
// being reported twice.
void FgBgColChooser::enableFgDialog(const QString &title, int options)
{
    fgBut->enableColorDialog(title, options);
    connect(fgBut, &FgBgColChooserButton::colorSetByUser, this, &FgBgColChooser::emit_fgColorSetByUser,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    connect(fgBut, &FgBgColChooserButton::colorDialogCanceled, this, &FgBgColChooser::emit_colorDialogCanceled,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
}

void FgBgColChooser::enableBgDialog(const QString &title, int options)
{
    bgBut->enableColorDialog(title, options);
    connect(bgBut, &FgBgColChooserButton::colorSetByUser, this, &FgBgColChooser::emit_bgColorSetByUser,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    connect(bgBut, &FgBgColChooserButton::colorDialogCanceled, this, &FgBgColChooser::emit_colorDialogCanceled,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
}

void FgBgColChooser::setFgToolTip(const QString &text)
{
    fgBut->setToolTip(text);
}

void FgBgColChooser::setBgToolTip(const QString &text)
{
    bgBut->setToolTip(text);
}

void FgBgColChooser::setFgShortcut(const QKeySequence &keys)
{
    fgBut->setShortcut(keys);
}

void FgBgColChooser::slot_butFg_clicked()
{
    // A click on the button that is already active changes no layout but is still reported.
    if (!fgActive) {
        fgActive = true;
        relayout();
    }
    emit fgSelected();
}

void FgBgColChooser::slot_butBg_clicked()
{
    if (fgActive) {
        fgActive = false;
        relayout();
    }
    emit bgSelected();
}

void FgBgColChooser::slot_swapColors()
{
    // The copy is needed because the next line overwrites the foreground: red over blue becomes
    // blue over red. Both signals wait until both colours are in place, so a receiver reading
    // either one gets the swapped pair. The active button stays the same.
    const QColor oldForeground = fgBut->color();
    fgBut->setColor(bgBut->color());
    bgBut->setColor(oldForeground);
    emit fgColorSetByUser();
    emit bgColorSetByUser();
}

void FgBgColChooser::emit_fgColorSetByUser()
{
    emit fgColorSetByUser();
}

void FgBgColChooser::emit_bgColorSetByUser()
{
    emit bgColorSetByUser();
}

void FgBgColChooser::emit_colorDialogCanceled()
{
    emit colorDialogCanceled();
}

void FgBgColChooser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void FgBgColChooser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown at the size it was made with: the buttons take it now.
    if (!testAttribute(Qt::WA_Resized))
        relayout();
}

// Example: a 60 by 50 chooser with a 16 by 16 swap button gives the active button 44 by 34 and the
// other 40 by 30. The background button then starts at (20, 20) or, when active, at (16, 16), and
// ends at the bottom right corner both times.
void FgBgColChooser::relayout()
{
    const int w = swapBut->width();
    const int h = swapBut->height();
    swapBut->move(width() - w, 0);
    FgBgColChooserButton *selected = fgActive ? fgBut : bgBut;
    FgBgColChooserButton *other = fgActive ? bgBut : fgBut;
    // Until the chooser has a size of its own (the tool bar's layout gives
    // it one) or is shown, the buttons keep theirs: swatches drawn for the
    // size of a widget nobody sized yet, 640 by 480, would never be seen.
    if (testAttribute(Qt::WA_Resized) || isVisible()) {
        // The lower bound of 1 covers a chooser no larger than its swap button, where the
        // difference would be zero or negative.
        selected->setFixedSize(qMax(1, width() - w), qMax(1, height() - h));
        other->setFixedSize(qMax(1, width() - w - 4), qMax(1, height() - h - 4));
    }
    fgBut->move(0, 0);
    bgBut->move(fgActive ? QPoint(w + 4, h + 4) : QPoint(w, h));
    // After the resizing, because setSelectedLook() draws the icon at the size the button has at
    // that moment.
    selected->setSelectedLook(true);
    other->setSelectedLook(false);
}

} // namespace vq

#include "moc_FgBgColChooser.cpp"
