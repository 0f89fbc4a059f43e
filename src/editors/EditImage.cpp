/*
 * Builds and drives a painting dialog around an ARGB32 copy of the given image. The constructor
 * makes the palette, the tool strip and the canvas; the first polish event sizes the dialog,
 * chooses the pen and only then connects the palette's signals. Tool slots record a letter in
 * currentTool and set up the pen, the composition mode and the cursor to suit. Saving composes the
 * canvas into saved_, which savedImage hands out together with its offset. Closing and Escape both
 * ask maybeSave first.
 */
#include "editors/EditImage.h"

#include "app/Prompts.h"
#include "editors/EditImageGPI.h"
#include "editors/EditImageGRI.h"
#include "editors/EditImageGS.h"
#include "editors/EditImageUndoRecord.h"
#include "editors/EditImageUndoStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "props/PenWidthSlider.h"
#include "props/ScrollBox.h"
#include "props/ScrollBoxColPal.h"
#include "props/toolbars/ColPalToolBarSimple.h"

#include <QGuiApplication>
#include <QAction>
#include <QCloseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpacerItem>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


namespace vq {

const QColor editImageLightGrey(153, 153, 153);
const QColor editImageDarkGrey(102, 102, 102);
// Defined after the two greys, so that they are made first.
const int editImageGreySum = (editImageLightGrey.red() + editImageLightGrey.green() + editImageLightGrey.blue()
                              + editImageDarkGrey.red() + editImageDarkGrey.green() + editImageDarkGrey.blue())
                             >> 1;
// Each channel is (153 + 102) / 2 = 127, packed as 0x7F7F7F without alpha bits. The grey sum above
// is half of 459 + 306, that is 382.
const int editImageMidGrey = (((editImageLightGrey.red() + editImageDarkGrey.red()) / 2) << 16)
                             + (((editImageLightGrey.green() + editImageDarkGrey.green()) / 2) << 8)
                             + (editImageLightGrey.blue() + editImageDarkGrey.blue()) / 2;

namespace {

// The hot spot is given in pixels of the scaled 32 by 32 picture, not of the source image. A
// picture that cannot be loaded gives a cross cursor.
QCursor editImageToolCursor(const QString &path, int hotX, int hotY)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(picture.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), hotX, hotY);
}

} // namespace

// The order of the steps matters: the palette supplies the pen width, the scroll box must exist
// before the first action is added, and its init comes after the last one. With autoSave there is
// no save button, as maybeSave then saves without asking.
EditImage::EditImage(const QImage &image, QWidget *parent, bool autoSave_)
    : QDialog(parent), autoSave(autoSave_), touch(prompts::isTouchInterface()),
      help(QStringLiteral("pages/insimg.html#edit")), undo(new EditImageUndoStore)
{
    setObjectName(QStringLiteral("EditImage"));
    setWindowTitle(tr("Malování"));
    resize(770, 243);
    setMinimumSize(770, 90);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(new QSpacerItem(0, 34, QSizePolicy::Minimum, QSizePolicy::Fixed));
    verticalLayout->addLayout(horizontalLayout);
    auto *vertLayout = new QVBoxLayout;
    vertLayout->setObjectName(QStringLiteral("vertLayout"));
    vertLayout->setSpacing(0);
    auto *gvLayout = new QVBoxLayout;
    gvLayout->setObjectName(QStringLiteral("gvLayout"));
    vertLayout->addLayout(gvLayout);
    vertLayout->addItem(new QSpacerItem(20, 0));
    verticalLayout->addLayout(vertLayout);
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("statusBar"));
    verticalLayout->addWidget(status);

    // An empty image is replaced by one transparent pixel, so that the canvas can still be built;
    // showEvent then arranges the warning and the closing.
    if (image.width() < 1 || image.height() < 1) {
        invalidPicture = true;
        saved_ = QImage(1, 1, QImage::Format_ARGB32);
        saved_.fill(0);
    } else {
        saved_ = image.convertToFormat(QImage::Format_ARGB32);
    }

    // In touch mode the bar is never put into the layout and so gets no parent, but colPal still
    // holds the colours and the width. The destructor therefore deletes both itself.
    paletteBar = new QToolBar;
    colPal = new ColPalToolBarSimple(paletteBar, true);
    if (!touch) {
        horizontalLayout->addWidget(paletteBar);
        paletteBar->setMaximumWidth(paletteBar->sizeHint().width());
    }

    drawPen.setCapStyle(Qt::RoundCap);
    drawPen.setWidth(colPal->penWidth());
    // Half the width plus two pixels: a width of 5 gives 2 + 2 = 4. slot_penWidthChanged repeats
    // this formula, so the two must be changed together.
    brushMargin = drawPen.width() / 2 + 2;

    pickerCursor = editImageToolCursor(QStringLiteral(":/editimage/resources/images/color-chooser.png"), 4, 30);
    fillCursor = editImageToolCursor(QStringLiteral(":/editimage/resources/images/color_fill.png"), 7, 26);

    colPal->setPenColor(penCol);
    colPal->setBgColor(eraserCol);

    toolStrip = new QToolBar(this);
    horizontalLayout->addWidget(toolStrip);
    if (touch) {
        // addToolAction puts actions into the scroll box only once this exists; otherwise they
        // become buttons of the strip.
        scrollBox = new ScrollBox(toolStrip, QSize(40, 40), QSize(48, 48), true);
        penWidthAction = addToolAction(tr("Síla tahu"), QString(), SLOT(slot_butPenWidth_clicked()), false);
        penColorAction = addToolAction(tr("Barva tahu"), QStringLiteral(":/panel/resources/images/colpal.png"),
                                       SLOT(slot_butPenColor_clicked()), false);
        // The width action was made without an icon, so it is drawn once here and afterwards on
        // each change the palette reports.
        slot_setPenWidthIcon();
        connect(colPal, &ColPalToolBar::penColorChanged, this, &EditImage::slot_setPenWidthIcon);
        connect(colPal, &ColPalToolBar::penWidthChanged, this, &EditImage::slot_setPenWidthIcon);
    }
    const QString ed = QStringLiteral(":/editimage/resources/images/");
    addToolAction(tr("Zpět"), QStringLiteral(":/panel/resources/images/undo.png"), SLOT(slot_undo()), false)
        ->setEnabled(false);
    addToolAction(tr("Znovu"), QStringLiteral(":/panel/resources/images/redo.png"), SLOT(slot_redo()), false)
        ->setEnabled(false);
    // The tool tips are also the keys by which checkTool and the tool slots find their actions. A
    // text changed here must be changed there too, or the button no longer shows as checked.
    addToolAction(tr("Kapátko"), ed + QStringLiteral("color-chooser.png"), SLOT(slot_butGetCol_clicked()), true);
    addToolAction(tr("Tužka"), ed + QStringLiteral("pencil.png"), SLOT(slot_butDoPen_clicked()), true);
    addToolAction(tr("Guma"), ed + QStringLiteral("eraser.png"), SLOT(slot_butDoEraser_clicked()), true);
    addToolAction(tr("Nahradit barvu"), ed + QStringLiteral("change-color.png"), SLOT(slot_butSetAlpha_clicked()), true);
    addToolAction(tr("Vyplnit barvou"), ed + QStringLiteral("color_fill.png"), SLOT(slot_butFillCol_clicked()), true);
    addToolAction(tr("Zmenšit"), ed + QStringLiteral("zoom_out.png"), SLOT(slot_butZoomOut_clicked()), false);
    addToolAction(tr("Zvětšit"), ed + QStringLiteral("zoom_in.png"), SLOT(slot_butZoomIn_clicked()), false);
    addToolAction(tr("Překlopit vodorovně"), ed + QStringLiteral("mirror_horiz.png"),
                  SLOT(slot_butHorizMirror_clicked()), false);
    addToolAction(tr("Překlopit svisle"), ed + QStringLiteral("mirror_vert.png"), SLOT(slot_butVertMirror_clicked()),
                  false);
    addToolAction(tr("Otočit"), ed + QStringLiteral("rot90.png"), SLOT(slot_butRot90Right_clicked()), false);
    addToolAction(tr("Výběr oblasti"), ed + QStringLiteral("sel_rect.png"), SLOT(slot_butSelectRect_clicked()), true);
    addToolAction(tr("Ořezat"), ed + QStringLiteral("crop.png"), SLOT(slot_butCrop_clicked()), false);

    if (!autoSave) {
        if (touch) {
            addToolAction(tr("Uložit"), QStringLiteral(":/panel/resources/images/save_icon.png"),
                          SLOT(slot_butSave_clicked()), false);
        } else {
            auto *gap1 = new QWidget;
            gap1->setFixedSize(2, 2);
            toolStrip->addWidget(gap1);
            auto *saveButton = new QPushButton(tr("Uložit"));
            saveButton->setObjectName(QStringLiteral("butSave"));
            connect(saveButton, &QPushButton::clicked, this, &EditImage::slot_butSave_clicked);
            toolStrip->addWidget(saveButton);
            auto *gap2 = new QWidget;
            gap2->setFixedSize(2, 2);
            toolStrip->addWidget(gap2);
        }
    }
    if (touch && scrollBox)
        scrollBox->init();
    else
        fitToolStrip();

    buildCanvas(saved_);

    // The dialog may take the screen that shows the page.
    QScreen *screen = nullptr;
    if (MainWindow::exists() && MainWindow::instance()->view())
        screen = MainWindow::instance()->view()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // The available geometry leaves out areas such as task bars. Without a main window view
        // the primary screen is measured.
        screenLimitW = screen->availableGeometry().width();
        screenLimitH = screen->availableGeometry().height();
    }
}

// colPal goes before the bar it was built on. Deleting paletteBar by hand is right in both modes,
// since a child deleted early leaves its parent's list. The actions have no parent and are owned
// by the actions list.
EditImage::~EditImage()
{
    clearCanvas();
    delete undo;
    delete stroke;
    delete colPal;
    delete paletteBar;
    qDeleteAll(actions);
}

void EditImage::fitToolStrip()
{
    // A tool bar outside a main window cannot open its overflow: the dialog
    // opens wide enough for the palette and every button of the strip,
    // where the screen allows.
    const QMargins margins = layout()->contentsMargins();
    toolRowWidth = paletteBar->sizeHint().width() + toolStrip->sizeHint().width() + margins.left() + margins.right();
}

QAction *EditImage::addToolAction(const QString &tip, const QString &icon, const char *slot, bool checkable)
{
    auto *action = new QAction(icon.isEmpty() ? QIcon() : QIcon(icon), QString(), nullptr);
    action->setToolTip(tip);
    action->setCheckable(checkable);
    // The slot arrives as SLOT() text, hence the string-based connect: a misspelt name compiles
    // and fails only at run time.
    connect(action, SIGNAL(triggered()), this, slot);
    actions.append(action);
    if (touch && scrollBox) {
        scrollBox->addAction(action);
    } else {
        auto *button = new QToolButton;
        button->setDefaultAction(action);
        button->setMaximumSize(30, 30);
        toolStrip->addWidget(button);
    }
    return action;
}

// Compares translated texts, so callers must pass the tip through tr(). The result is null when no
// action carries it.
QAction *EditImage::actionWithTip(const QString &tip) const
{
    for (QAction *action : actions) {
        if (action->toolTip() == tip)
            return action;
    }
    return nullptr;
}

// Keeps the tools exclusive without an action group. Clicking the active tool toggles its button
// off, and this sets it on again. setChecked does not emit triggered, so no tool slot is called in
// turn. A null chosen unchecks them all.
void EditImage::checkTool(QAction *chosen)
{
    static const char *const toolTips[] = {"Kapátko", "Tužka", "Guma", "Nahradit barvu", "Vyplnit barvou",
                                           "Výběr oblasti"};
    for (const char *tip : toolTips) {
        if (QAction *action = actionWithTip(tr(tip)))
            action->setChecked(action == chosen);
    }
}

QImage EditImage::savedImage(QPoint *offset) const
{
    if (offset)
        *offset = savedOffset;
    return saved_;
}

bool EditImage::event(QEvent *e)
{
    if (e->type() == QEvent::Polish && !polished) {
        // The flag limits this set-up to the first polish event.
        polished = true;
        firstSizing();
        slot_butDoPen_clicked();
        // Connected only now, so that the colours the constructor gives to the palette cannot
        // switch tools or touch the canvas.
        connect(colPal, &ColPalToolBar::penWidthChanged, this, &EditImage::slot_penWidthChanged);
        connect(colPal, &ColPalToolBar::penColorChanged, this, &EditImage::slot_penColorChanged);
        connect(colPal, &ColPalToolBar::bgColorChanged, this, &EditImage::slot_bgColorChanged);
    }
    help.helpEvent(e);
    return QDialog::event(e);
}

void EditImage::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Queued, so the warning comes from the event loop after this show event has been handled. The
    // call goes by name, so slot_invalidImg must stay known to the meta-object.
    if (invalidPicture)
        QMetaObject::invokeMethod(this, "slot_invalidImg", Qt::QueuedConnection);
}

void EditImage::slot_invalidImg()
{
    prompts::warning(this, tr("Malování"), tr("Malování bylo spuštěno pro neplatný obrázek."));
    close();
}

void EditImage::keyPressEvent(QKeyEvent *e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (e->key() == Qt::Key_Plus) {
        slot_butZoomIn_clicked();
    } else if (e->key() == Qt::Key_Minus) {
        slot_butZoomOut_clicked();
    } else if (ctrl && e->key() == Qt::Key_O) {
        crop();
    } else if (ctrl && e->key() == Qt::Key_Z) {
        if (shift)
            slot_redo();
        else
            slot_undo();
    } else if (e->key() == Qt::Key_Escape) {
        // QDialog rejects the dialog on Escape, so the question has to come before the event is
        // passed on. When the user cancels, the event is accepted here and QDialog never sees it.
        if (!maybeSave()) {
            e->accept();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void EditImage::closeEvent(QCloseEvent *e)
{
    if (maybeSave())
        e->accept();
    else
        e->ignore();
}

void EditImage::save()
{
    QImage picture = composeImage();
    // A null picture means that composing failed; the earlier saved_ and its offset then stay as
    // they were.
    if (picture.isNull()) {
        showAllocationFailure();
        return;
    }
    // The picture and its offset change together, so savedImage always returns a matching pair.
    saved = true;
    saved_ = picture;
    savedOffset = originOffset;
}

void EditImage::showAllocationFailure()
{
    prompts::warning(this, tr("Malování"), tr("Na obrázek nezbývá dost paměti."));
}

// Tells whether the dialog may go: false only when the user chose Cancel. Unmodified pictures pass
// without a question, and autoSave replaces the question by a save.
bool EditImage::maybeSave()
{
    if (!isModified())
        return true;
    if (autoSave) {
        save();
        return true;
    }
    const int answer = prompts::warning(this, tr("Uložení souboru"), tr("Uložit změny?"),
                                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        save();
    return true;
}

void EditImage::slot_butSave_clicked()
{
    save();
}

// --- tools

void EditImage::slot_butDoPen_clicked()
{
    currentTool = 'P';
    checkTool(actionWithTip(tr("Tužka")));
    hideSelection();
    drawPen.setColor(penCol);
    // The sum of the three channels, from 0 for black to 765 for white.
    brushBrightness = penCol.red() + penCol.green() + penCol.blue();
    // Needed because a transparent eraser may have left the mode at Clear, in which the pen would
    // erase.
    composition = QPainter::CompositionMode_SourceOver;
    updateBrushCursor();
}

void EditImage::slot_butDoEraser_clicked()
{
    currentTool = 'E';
    checkTool(actionWithTip(tr("Guma")));
    hideSelection();
    // A visible eraser colour is painted like a pen stroke. A fully transparent one would change
    // nothing with SourceOver, so Clear is used, which wipes the pixels whatever the pen's colour.
    if (eraserCol.alpha() > 0) {
        drawPen.setColor(eraserCol);
        brushBrightness = eraserCol.red() + eraserCol.green() + eraserCol.blue();
        composition = QPainter::CompositionMode_SourceOver;
    } else {
        composition = QPainter::CompositionMode_Clear;
    }
    updateBrushCursor();
}

void EditImage::slot_butGetCol_clicked()
{
    currentTool = 'G';
    checkTool(actionWithTip(tr("Kapátko")));
    hideSelection();
    // The brush cursor is given up before the tool's own cursor is set; the replace, fill and
    // selection tools do the same.
    forgetBrushCursor();
    renewToolCursor();
}

void EditImage::slot_butSetAlpha_clicked()
{
    currentTool = 'A';
    checkTool(actionWithTip(tr("Nahradit barvu")));
    hideSelection();
    composition = QPainter::CompositionMode_SourceOver;
    forgetBrushCursor();
    renewToolCursor();
}

void EditImage::slot_butFillCol_clicked()
{
    currentTool = 'F';
    checkTool(actionWithTip(tr("Vyplnit barvou")));
    hideSelection();
    composition = QPainter::CompositionMode_SourceOver;
    forgetBrushCursor();
    renewToolCursor();
}

// Each tool's cursor, on choosing the tool and on every new canvas.
void EditImage::renewToolCursor()
{
    // The letters are those the tool slots store in currentTool; a new tool needs a case here, or
    // its cursor is not set again on a new canvas.
    switch (currentTool) {
    case 'P':
    case 'E':
        updateBrushCursor();
        break;
    case 'G':
        setCanvasCursor(pickerCursor);
        break;
    case 'A':
        setCanvasCursor(QCursor(Qt::CrossCursor));
        break;
    case 'F':
        setCanvasCursor(fillCursor);
        break;
    case 'R':
        setCanvasCursor(QCursor(Qt::ArrowCursor));
        break;
    default:
        break;
    }
}

// Unlike the other tools this one does not hide the selection, so choosing it again keeps the
// marked area.
void EditImage::slot_butSelectRect_clicked()
{
    currentTool = 'R';
    checkTool(actionWithTip(tr("Výběr oblasti")));
    forgetBrushCursor();
    renewToolCursor();
}

void EditImage::slot_butHorizMirror_clicked()
{
    // The number tells the record which operation it stands for: 1 for the horizontal mirror, 2
    // for the vertical one and 3 for the quarter turn.
    pushRecord(newUndoRecord(1));
    mirrorHorizontally();
}

void EditImage::slot_butVertMirror_clicked()
{
    pushRecord(newUndoRecord(2));
    mirrorVertically();
}

void EditImage::slot_butRot90Right_clicked()
{
    // Here the record follows the operation, because the turn can fail: a turn that did not happen
    // must not leave an undo step.
    if (rotateRight())
        pushRecord(newUndoRecord(3));
}

void EditImage::slot_butCrop_clicked()
{
    crop();
}

void EditImage::slot_undo()
{
    undoRedo(0);
}

void EditImage::slot_redo()
{
    undoRedo(1);
}

// --- palette

void EditImage::slot_penWidthChanged(int width)
{
    drawPen.setWidth(width);
    brushMargin = width / 2 + 2;
    // Only the pen and the eraser show the brush as their cursor; for other tools the new width
    // simply waits in drawPen.
    if (currentTool == 'P' || currentTool == 'E')
        updateBrushCursor();
}

void EditImage::slot_penColorChanged(QColor color)
{
    if (!color.isValid())
        return;
    setPenColor(color);
}

void EditImage::setPenColor(const QColor &color)
{
    penCol = color;
    // The eraser and the fill tool stay active and the colour is kept for later use. With any
    // other tool, the colour picker and the selection included, a new colour switches to the pen.
    if (currentTool == 'E' || currentTool == 'F')
        return;
    slot_butDoPen_clicked();
}

void EditImage::slot_bgColorChanged(QColor color)
{
    if (!color.isValid())
        return;
    eraserCol = color;
    // Choosing the eraser again is more than a colour update: if the new colour's alpha falls to 0
    // or rises from it, the composition mode has to change as well.
    if (currentTool == 'E')
        slot_butDoEraser_clicked();
}

void EditImage::slot_scrollBoxColPalDone(QColor color)
{
    // The colour goes to the palette rather than straight to penCol, which slot_penColorChanged
    // sets from the palette's signal. That keeps the palette and the pen in step.
    colPal->setPenColor(color);
}

void EditImage::slot_setPenWidthIcon()
{
    if (!penWidthAction)
        return;
    QPixmap icon(40, 40);
    icon.fill(Qt::white);
    const int width = colPal->penWidth();
    // Qt draws a pen of width 0 one pixel wide, so that width is left out and the icon stays
    // blank. Otherwise the round cap turns the single point into a dot of the pen's width in the
    // middle of the icon.
    if (width != 0) {
        QPainter painter(&icon);
        QPen dot(colPal->penColor());
        dot.setWidth(width);
        dot.setCapStyle(Qt::RoundCap);
        painter.setPen(dot);
        painter.drawPoint(20, 20);
    }
    penWidthAction->setIcon(QIcon(icon));
}

void EditImage::slot_butPenWidth_clicked()
{
    auto *frame = new PenWidthSlider;
    // setParent without flags would reset them and embed the frame in the dialog; passing its own
    // flags keeps it a separate window.
    frame->setParent(this, frame->windowFlags());
    frame->setFixedSize(140, 32);
    QSlider *slider = frame->slider();
    slider->setFixedSize(137, 29);
    slider->move(2, 2);
    if (QSlider *source = colPal->penWidthSlider()) {
        // The range has to come before the value, because a slider clamps its value to the current
        // range: with the default 0 to 99, a value of 120 would become 99. The connection comes
        // last, so this copying is not sent back to the palette's slider.
        slider->setRange(source->minimum(), source->maximum());
        slider->setValue(source->value());
        connect(slider, &QSlider::valueChanged, source, &QSlider::setValue);
    }
    if (scrollBox)
        // A tool window: its position is on the screen, beside the button.
        frame->move(scrollBox->actionButtonPos(penWidthAction) - QPoint(0, 16));
    frame->show();
    frame->activateWindow();
    // With the mouse grabbed, the slider gets the mouse events wherever the pointer is, so a drag
    // can begin at once.
    slider->grabMouse();
}

void EditImage::slot_butPenColor_clicked()
{
    auto *box = new ScrollBoxColPal;
    // As with the width slider, the flags are passed along so that the box stays a window of its
    // own.
    box->setParent(this, box->windowFlags());
    if (scrollBox)
        box->move(scrollBox->actionButtonPos(penColorAction) - QPoint(0, 26));
    connect(box, &ScrollBoxColPal::colorSelected, this, &EditImage::slot_scrollBoxColPalDone);
    box->show();
    box->activateWindow();
    // The grab sends presses outside the box to it as well.
    box->grabMouse();
}

} // namespace vq

#include "moc_EditImage.cpp"
