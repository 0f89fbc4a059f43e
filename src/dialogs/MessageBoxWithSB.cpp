/*
 * Runs a message box whose text sits in a scroll area, so that long reports still leave the
 * buttons on the screen. The constructor sets the label to its natural size; on the first show
 * fitToText grows or shrinks the scroll area and the box to suit the text and the available screen
 * area, and keepInside then corrects the position. showModal asks ModalSeam for the answer when it
 * is active and otherwise executes the box and returns the flag stored by the click.
 */
#include "dialogs/MessageBoxWithSB.h"
#include "ui_MessageBoxWithSB.h"

#include "app/Prompts.h"
#include "dialogs/MessageBoxButtons.h"
#include "mainwindow/MainWindow.h"
#include "app/ModalSeam.h"
#include "scene/VarnelView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QStyle>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>

namespace vq {

MessageBoxWithSB::MessageBoxWithSB(QWidget *parent, int icon, const QString &title, const QString &text,
                                   int buttons, int defaultButton, Qt::WindowFlags flags)
    : QDialog(parent, flags), ui(new Ui::MessageBoxWithSB)
{
    ui->setupUi(this);
    setWindowTitle(title);
    if (QLabel *iconLabel = MessageBoxButtons::iconLabel(icon, this))
        ui->horizontalLayoutIconText->addWidget(iconLabel);
    ui->horizontalLayoutIconText->addStretch();
    // Reports list file and user names from titles and servers: shown as
    // typed, never as markup.
    label = new QLabel(text);
    label->setObjectName(QStringLiteral("textLabel"));
    label->setTextFormat(Qt::PlainText);
    // As in every message box of the toolkit, the text can be selected and
    // copied.
    label->setTextInteractionFlags(Qt::TextInteractionFlags(
        style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The label keeps its own size instead of following the viewport, which is what makes scroll
    // bars appear when the area is smaller than the text.
    scroll->setWidgetResizable(false);
    scroll->setWidget(label);
    // This comes after the text and its format are set, since the size is measured from them.
    label->adjustSize();
    ui->horizontalLayoutIconText->addWidget(scroll);
    ui->horizontalLayoutIconText->addStretch();
    MessageBoxButtons::addButtons(ui->horizontalLayoutButtons, this, buttons, defaultButton,
                                  {tr("Ano"), tr("OK"), tr("Ne"), tr("Storno")}, this,
                                  SLOT(slot_buttonClicked()));
}

MessageBoxWithSB::~MessageBoxWithSB()
{
    delete ui;
}

// The clicked button is known from its property "t". The box is accepted whichever button it was,
// so callers go by the stored flag and not by the dialog's result code.
void MessageBoxWithSB::slot_buttonClicked()
{
    if (QObject *button = sender())
        clickedFlag = button->property("t").toInt();
    accept();
}

// Takes the first that is there: the override, the screen of the main window's view, the box's own
// screen, the primary screen, and finally a fixed 800 by 600.
QRect MessageBoxWithSB::availableArea() const
{
    if (availableOverride.isValid())
        return availableOverride;
    QScreen *screen = nullptr;
    if (MainWindow::exists())
        if (QWidget *view = MainWindow::instance()->view())
            screen = view->screen();
    if (!screen)
        screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// Fitting runs before the base class handles the event, because QDialog positions the box there
// and needs its final size; the correction of the position must follow it. Later shows keep the
// size and place the box has by then.
void MessageBoxWithSB::showEvent(QShowEvent *event)
{
    const bool first = !firstShowDone;
    if (first) {
        firstShowDone = true;
        fitToText();
    }
    QDialog::showEvent(event);
    if (first)
        keepInside();
}

void MessageBoxWithSB::fitToText()
{
    // The layout must have given the scroll area its real size before it is measured.
    layout()->activate();
    const QRect area = availableArea();
    const QRect frame = frameGeometry();
    // Room is how far the box may still grow, need is how far the scroll area has to grow; both
    // can be negative. An area of 1920 by 1040 and a frame of 400 by 200 leave room for 1520 by
    // 840.
    const int roomW = area.width() - frame.width();
    const int roomH = area.height() - frame.height();
    const QSize hint = label->sizeHint();
    int needW = hint.width() - scroll->width();
    int needH = hint.height() - scroll->height();
    // A text cut in width needs extra height for the horizontal bar, and one cut in height needs
    // extra width for the vertical bar. With room 1520 by 840, need 1700 by -10 and a bar 17 high,
    // the result is 1520 by 7. When both directions are too large, this first branch limits both.
    if (roomW < needW) {
        needH = qMin(needH + scroll->horizontalScrollBar()->sizeHint().height(), roomH);
        needW = roomW;
    } else if (roomH < needH) {
        needW = qMin(needW + scroll->verticalScrollBar()->sizeHint().width(), roomW);
        needH = roomH;
    }
    // On a screen smaller than the box itself the room is negative and the
    // scroll area gives up space, down to one pixel, so that the buttons stay
    // on the screen.
    needW = qMax(needW, 1 - scroll->width());
    needH = qMax(needH, 1 - scroll->height());
    if (needW != 0 || needH != 0) {
        // Both sizes are worked out before the limits change, since activating the layout may
        // already resize the widgets.
        const QSize fitted(scroll->width() + needW, scroll->height() + needH);
        const QSize target(width() + needW, height() + needH);
        // Equal minimum and maximum pin the scroll area, so the layout cannot share out its space
        // differently. The layout is then activated again, so that it knows the new limits before
        // the box is resized.
        scroll->setMinimumSize(fitted);
        scroll->setMaximumSize(fitted);
        layout()->activate();
        resize(target.expandedTo(minimumSize()));
    }
}

void MessageBoxWithSB::keepInside()
{
    // The toolkit centres the box on its screen; a box fitted to another
    // area (or larger than the screen) is moved inside it.
    const QRect area = availableArea();
    const QRect frame = frameGeometry();
    // QRect::right is the last column inside, hence the 1: in an area 1920 wide starting at 0, a
    // box 400 wide at 1700 moves to 1520. The left and top limits are applied last and win, so a
    // box 2000 wide starts at 0 and not at -80.
    int x = qMin(frame.left(), area.right() + 1 - frame.width());
    int y = qMin(frame.top(), area.bottom() + 1 - frame.height());
    x = qMax(x, area.left());
    y = qMax(y, area.top());
    // move takes the position of the frame, not of the contents, so it fits the coordinates
    // computed here.
    if (QPoint(x, y) != frame.topLeft())
        move(x, y);
}

// Waits until the box is closed, or returns the seam's answer at once without building a box.
int MessageBoxWithSB::showModal(int icon, QWidget *parent, const QString &title, const QString &text,
                                int buttons, int defaultButton)
{
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = MessageBoxButtons::kindName(icon);
        request.title = title;
        request.text = text;
        request.buttons = buttons;
        request.defaultButton = defaultButton;
        return ModalSeam::answer(request);
    }

    MessageBoxWithSB box(parent, icon, title, text, buttons, defaultButton,
                         Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    const quint64 token = prompts::cancelStaysOnTopHints();
    // The pointer may stay on the stack only while the local box exists. The last entry is
    // removed, so boxes opened during exec must have taken theirs off already.
    prompts::dialogStack.append(&box);
    box.exec();
    if (!prompts::dialogStack.isEmpty())
        prompts::dialogStack.removeLast();
    prompts::restoreStaysOnTopHints(token);
    const int result = box.buttonResult();
    return result;
}

// This function and the three after it differ only in the icon number, which also decides the kind
// name the seam receives.
int MessageBoxWithSB::warning(QWidget *parent, const QString &title, const QString &text,
                              QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showModal(2, parent, title, text, int(buttons), int(defaultButton));
}

int MessageBoxWithSB::information(QWidget *parent, const QString &title, const QString &text,
                                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showModal(1, parent, title, text, int(buttons), int(defaultButton));
}

int MessageBoxWithSB::question(QWidget *parent, const QString &title, const QString &text,
                               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showModal(4, parent, title, text, int(buttons), int(defaultButton));
}

int MessageBoxWithSB::critical(QWidget *parent, const QString &title, const QString &text,
                               QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return showModal(3, parent, title, text, int(buttons), int(defaultButton));
}

} // namespace vq

#include "moc_MessageBoxWithSB.cpp"
