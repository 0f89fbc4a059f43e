/*
 * Draws and drives a window frame that has no system decoration: its title bar moves, maximises
 * and closes the window, and a hosted dialog fills the area below. setContent ties the two
 * together by queued signals, so that the dialog's end ends the frame, while a close asked of the
 * frame is passed on to the dialog. Registered frames share a static list, through which they are
 * shown or hidden together until their destructors take them out. In the touch interface the
 * maximise button is hidden and mouse moves don't drag the frame.
 */
#include "mainwindow/CustomWindow.h"
#include "ui_CustomWindow.h"

#include "mainwindow/MainWindow.h"
#include "app/PrefStore.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

QList<CustomWindow *> CustomWindow::allFrames;

CustomWindow::CustomWindow(QWidget *parent, bool unregistered)
    : QDialog(parent)
{
    QFile css(QStringLiteral(":/CustomWindow.css"));
    if (css.open(QIODevice::ReadOnly)) {
        setStyleSheet(QString::fromUtf8(css.readAll()));
        css.close();
    }

    ui = new Ui::CustomWindow;
    ui->setupUi(this);
    ui->tbMenu->setIcon(QIcon(QStringLiteral(":/ui/images/app_icon.png")));

    // Frameless, but a dialog window still: with the frameless hint alone a
    // frame that has a parent would become a child widget inside it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Mouse tracking isn't inherited by child widgets, so the frame and the parts of its title bar
    // each have it set.
    setMouseTracking(true);
    ui->titleBar->setMouseTracking(true);

    if (vq::MainWindow::isTouchInterface()) {
        ui->pbMax->hide();
        // From a tool size of 128 on, the title bar grows to 100 pixels with fixed sizes for its
        // parts; 127 and below keep the sizes of the form.
        if (vq::prefs.tabletToolsSize > 127) {
            ui->titleBar->setStyleSheet(QStringLiteral("font-size: ") + QString::number(60)
                                        + QStringLiteral("px;"));
            ui->titleBar->setFixedHeight(100);
            ui->LTitle->setFixedHeight(70);
            ui->pbClose->setFixedSize(70, 70);
            ui->pbClose->setIconSize(QSize(70, 70));
            ui->pbClose->setGeometry(482, 0, 70, 70);
            ui->tbMenu->setFixedSize(43, 43);
            ui->tbMenu->setIconSize(QSize(43, 43));
        }
    }

    ui->LTitle->setMouseTracking(true);
    ui->tbMenu->setMouseTracking(true);
    ui->pbMin->setMouseTracking(true);
    ui->pbMax->setMouseTracking(true);
    ui->pbClose->setMouseTracking(true);
    ui->centralWidget->setMouseTracking(true);

    contentLayout = new QHBoxLayout(ui->centralWidget);
    contentLayout->setContentsMargins(9, 9, 9, 9);
    addAction(ui->actionClose);

    connect(ui->pbMin, &QPushButton::clicked, this, &CustomWindow::minimizeBtnClicked);
    connect(ui->pbMax, &QPushButton::clicked, this, &CustomWindow::maximizeBtnClicked);
    connect(ui->pbClose, &QPushButton::clicked, this, &QWidget::close);

    dragging = false;
    ui->pbMax->setIcon(QIcon(QStringLiteral(":/ui/images/app_rest.png")));

    if (!unregistered)
        allFrames.append(this);
}

CustomWindow::~CustomWindow()
{
    allFrames.removeOne(this);
    // This frees only the struct of pointers; the widgets themselves are children of the frame and
    // go with it.
    delete ui;
}

void CustomWindow::setContent(QDialog *dialog, const QString &title)
{
    contentWidget = dialog;
    // Changing the flags hides a window that is already shown, so the content has to be set before
    // the frame is shown.
    if (dialog->windowFlags() & Qt::WindowStaysOnTopHint)
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    hostsDialog = true;
    // A result code of the dialog's own, say 5, comes through finished alone and ends the frame
    // with done(5); accepted and rejected are emitted only for the two standard codes. Queued,
    // they reach the frame after the dialog's own handling has returned.
    connect(dialog, &QDialog::finished, this, &QDialog::done, Qt::QueuedConnection);
    connect(dialog, &QDialog::accepted, this, &QDialog::accept, Qt::QueuedConnection);
    connect(dialog, &QDialog::rejected, this, &QDialog::reject, Qt::QueuedConnection);
    // A window that announces its closing (the item detail window) takes
    // the frame with it.
    if (dialog->metaObject()->indexOfSignal("cancelled()") >= 0)
        connect(dialog, SIGNAL(cancelled()), this, SLOT(reject()), Qt::QueuedConnection);
    // The layout makes the dialog a child of the central widget: it is shown inside the frame and
    // destroyed with it, unless it is deleted earlier, which clears contentWidget.
    contentLayout->addWidget(dialog);
    ui->LTitle->setText(title);
}

void CustomWindow::setMode(int mode)
{
    if (mode != 6)
        return;
    ui->pbMin->hide();
    // The constructor sets the icon of a maximised window; a frame that starts at normal size
    // needs this one until maximizeBtnClicked swaps them.
    ui->pbMax->setIcon(QIcon(QStringLiteral(":/ui/images/app_max.png")));
    ui->LTitle->setVisible(true);
}

QWidget *CustomWindow::content() const
{
    return contentWidget;
}

void CustomWindow::setAllVisible(bool visible)
{
    // Iterating over a copy keeps the loop valid when showing or hiding a frame leads to another
    // one joining the list.
    const QList<CustomWindow *> frames = allFrames;
    for (CustomWindow *frame : frames)
        frame->setVisible(visible);
}

void CustomWindow::maximizeBtnClicked()
{
    if (isFullScreen() || isMaximized()) {
        ui->pbMax->setIcon(QIcon(QStringLiteral(":/ui/images/app_max.png")));
        setWindowState(windowState() & ~Qt::WindowMaximized);
    } else {
        ui->pbMax->setIcon(QIcon(QStringLiteral(":/ui/images/app_rest.png")));
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void CustomWindow::minimizeBtnClicked()
{
    // Only the minimised bit changes, so a maximised window is still maximised when it comes back.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else
        setWindowState(windowState() | Qt::WindowMinimized);
}

bool CustomWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Close && hostsDialog) {
        // A dialog opened over this one closes first; otherwise the hosted one.
        QWidget *target = nullptr;
        const QList<QWidget *> &stack = vq::MainWindow::dialogStack;
        // Starts below the top entry, so a frame that is itself on top finds nothing here. With a
        // stack of this frame and then B, i starts at 0, the frame matches and B is the target.
        for (int i = stack.size() - 2; i >= 0; --i) {
            if (stack.at(i) == this) {
                target = stack.last();
                break;
            }
        }
        // If the hosted dialog has been deleted too, the target stays null and the frame closes
        // like a plain dialog.
        if (!target)
            target = contentWidget;
        if (target) {
            event->ignore();
            QMetaObject::invokeMethod(target, "close", Qt::QueuedConnection);
        }
    }
    return QDialog::event(event);
}

void CustomWindow::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->localPos().toPoint();
    // The first five pixels at the left and top edges (0 to 4) don't start a drag. The position is
    // the frame's while the limits are the title bar's size, which relies on the bar lying at the
    // frame's top left corner.
    if (pos.x() > 4 && pos.y() > 4 && pos.x() <= ui->titleBar->width() - 1
        && pos.y() <= ui->titleBar->height() - 1) {
        dragging = true;
        // Keeps the grabbed point under the cursor: with the frame at (500, 300) and a press at
        // (510, 320) the offset is (10, 20), and a move to (610, 350) puts the frame at (600,
        // 330).
        dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
}

void CustomWindow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    dragging = false;
}

void CustomWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->localPos().toPoint();
    const QRect menuRect = ui->tbMenu->geometry();
    // Tested before the title bar, so that a double click on the menu icon closes the window
    // without maximising it first.
    if (pos.x() >= menuRect.left() && pos.x() < menuRect.right() && pos.y() >= menuRect.top()
        && pos.y() < menuRect.bottom() && ui->tbMenu->isVisible()) {
        close();
        return;
    }
    if (pos.x() <= ui->titleBar->width() - 1 && pos.y() <= ui->titleBar->height() - 1)
        maximizeBtnClicked();
}

void CustomWindow::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (dragging && !vq::MainWindow::isTouchInterface())
        moveWindow(event);
}

void CustomWindow::moveWindow(QMouseEvent *event)
{
    // The slot is public, so it checks the button itself; a move that comes without the left
    // button held leaves the frame where it is.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    move(event->globalPos() - dragOffset);
    event->accept();
}

void CustomWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Painting through the style lets the style sheet loaded in the constructor apply to the
    // frame's own background.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

#include "moc_CustomWindow.cpp"
