/*
 * Builds the region editor in one of its two modes, keeps buttons, colours and visibility in step
 * with the regions, and settles whether edits are saved or dropped. Each constructor makes the
 * colour chooser and the model, then runs setUp and the set-up of its own mode. The shared state
 * is the model's linked list of regions, each with rings of handles joined by next; a closed ring
 * leads back to its head, while a lone handle has no next. Closing the window or pressing Escape
 * goes through confirmClose, whereas OK does its own saving. Messages found during construction
 * wait in strings until the window is shown.
 */
#include "imagemap/ImageMapDialog.h"
#include "app/Prompts.h"
#include "titledb/ItemKinds.h"
#include "ui_ImageMapDialog.h"

#include "editors/EditImageGPIBG.h"
#include "imagemap/ImageMapDialogBackground.h"
#include "imagemap/ImageMapDialogGV.h"
#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogScene.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "imagemap/ImageMapRingClip.h"
#include "imagemap/Text2Image.h"
#include "items/ImageMapFont.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "tools/FgBgColChooser.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QGraphicsLineItem>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>

namespace vq {

namespace {

// The script of a generated drag-and-drop exercise begins so; only its
// beginning is looked at, and the script is never run.
const int dialogScriptProbeLength = 4096;
// The largest side of the checkerboard shown for a picture that is missing.
const int dialogCheckerSideMax = 4096;

// The word comes in marked with QT_TR_NOOP and is translated only here, in the dialog's own
// context. A soft hyphen, which is normally not seen, stands between the sentence and the space.
QString dialogColourTitle(const char *kindWord)
{
    return ImageMapDialog::tr("Zvol barvu orámování") + QChar(0x00AD) + QLatin1Char(' ')
        + ImageMapDialog::tr(kindWord);
}

// Edges and handles are switched separately, so an outline can stay in view while its handles are
// hidden. The loop ends either back at the head or at a missing next, which lets it serve a closed
// ring and a lone handle alike.
void dialogSetRingVisible(ImageMapDialogPoint *head, bool edges, bool handles)
{
    ImageMapDialogPoint *h = head;
    do {
        h->setVisible(handles);
        if (h->lineToNext)
            h->lineToNext->setVisible(edges);
        h = h->next;
    } while (h && h != head);
}

} // namespace

ImageMapDialog::ImageMapDialog(int itemId, int pageId, const QString &script,
                               QList<ImageMapRegion> *regions, const QString &source,
                               const QImage &picture, const QSize &mapSize_,
                               const QTransform &sceneTransform, const QSize &displaySize,
                               const QString &textPage)
    : QDialog(nullptr), item(itemId), page(pageId), mapSize(mapSize_),
      help(QStringLiteral("pages/imgmap.html"))
{
    // Made before the model and the regions, because outlineColor takes the line colour of image
    // mode from it and falls back to black without it.
    chooser = new FgBgColChooser(QColor(0, 0, 0, 255), QColor(255, 255, 255, 255));
    mapModel.reset(new ImageMapModel(this, item, page, regions, mapSize, nullptr));
    mapModel->setImage(source, picture, sceneTransform, displaySize);
    setUp(picture, textPage);
    setUpImageMode(script);
}

ImageMapDialog::ImageMapDialog(int itemId, int pageId, const QImage &picture, const QSize &mapSize_,
                               const QString &textPage, QList<ImageMapRegion> *regions)
    : QDialog(nullptr), item(itemId), page(pageId), exercise(true), mapSize(mapSize_),
      help(QStringLiteral("pages/excmap.html"))
{
    // The chooser is not put into the window in this mode, but saving still reads its background
    // colour.
    chooser = new FgBgColChooser(QColor(0, 0, 0, 255), QColor(255, 255, 255, 255));
    // The three kind colours are set before setUpExerciseMode, which paints the colour buttons
    // from them. An alpha of 200 out of 255 lets the picture show through the lines.
    pageColor = QColor(0, 150, 0, 200);
    excColor = QColor(85, 170, 255, 200);
    boxColor = QColor(0, 0, 0, 200);
    mapModel.reset(new ImageMapModel(this, item, page, nullptr, mapSize, regions));
    mapModel->setImage(QString(), picture, QTransform(), QSize(-1, -1));
    setUp(picture, textPage);
    setUpExerciseMode();
}

ImageMapDialog::~ImageMapDialog()
{
    if (orderTimer)
        killTimer(orderTimer);
    delete previewPopup;
    // Image mode has put the chooser into the dialog's layout, and deleting it here also takes it
    // off the dialog's list of children. In exercise mode it entered no layout, and this is where
    // it is freed.
    delete chooser;
    delete ui;
    // Cleared before the model goes, since updateRegionButtons, updateDisjoinButton and
    // refreshVisibility return at once without ui; a call to them during the model's destruction
    // then touches no deleted widget.
    ui = nullptr;
    mapModel.reset();
}

// Common part of both modes. It needs the model in place, as the map size, the scene and the
// action type are read from it. On a text layer that cannot be loaded it leaves early, with the
// message kept for slot_initialError.
void ImageMapDialog::setUp(const QImage &picture, const QString &textPage)
{
    const int mapW = mapModel->mapWidth;
    const int mapH = mapModel->mapHeight;
    ui = new Ui::ImageMapDialog;
    ui->setupUi(this);
    // Image mode starts from a fixed size; exercise mode takes the one from imageMapFontPixelSize.
    fontPixelSize = exercise ? imageMapFontPixelSize() : 30;
    joinText = ui->butJoinReg->text();
    disjoinText = ui->butDisjoinReg->text();
    ordText = ui->butOrd->text();
    spinTextColor = ui->spinBoxR->palette().color(QPalette::Current, QPalette::Text);

    view = new ImageMapDialogGV(this);
    view->setObjectName(QStringLiteral("imageMapView"));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The view takes all the room up to its largest size; what is left
    // lies right of and below it.
    ui->gvLayout->addWidget(view, 1);
    ui->gvLayout->addStretch(0);
    ui->vertLayout->setStretch(0, 1);
    view->setScene(mapModel->editorScene());

    // A picture that cannot be had (or held) leaves the checkerboard of the
    // map's size.
    if (!picture.isNull())
        composite = QImage(picture.size(), QImage::Format_ARGB32);
    // Null here means that there is no picture or that no memory could be had for one of its size.
    if (composite.isNull()) {
        // The background stretches it over the map; a huge map gets a
        // checkerboard of its shape, not of its pixels.
        QSize side(mapW, mapH);
        // A map of 8192 x 2048 gets a checkerboard of 4096 x 1024. For 100000 x 10 the scaled
        // height comes out as 0, which expandedTo below lifts to 1, because an image with an empty
        // side would be null.
        if (side.width() > dialogCheckerSideMax || side.height() > dialogCheckerSideMax)
            side.scale(dialogCheckerSideMax, dialogCheckerSideMax, Qt::KeepAspectRatio);
        composite = QImage(side.expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    }
    // The last resort when even the checkerboard cannot be allocated: one pixel, so that what
    // follows has an image to paint on.
    if (composite.isNull())
        composite = QImage(QSize(1, 1), QImage::Format_ARGB32);
    fillChecker(composite);
    if (!picture.isNull()) {
        QPainter painter(&composite);
        painter.drawImage(0, 0, picture);
    }
    // The item is given the address of the member, not a copy, so composite has to outlive it.
    background = new ImageMapDialogBackground(&composite);
    background->setAcceptHoverEvents(true);
    background->resize(mapW, mapH);
    mapModel->editorScene()->addItem(background);
    view->setSceneRect(0, 0, mapW, mapH);

    // An action type other than 1 is shown as the first entry.
    ui->actionType->setCurrentIndex(mapModel->actionType == 1 ? 1 : 0);
    updateDisjoinButton();

    // The screen that holds the main window counts first, then the primary one; with neither, 1024
    // x 768 is assumed. The usable area is kept for fitting the window later.
    QScreen *screen = nullptr;
    if (MainWindow::exists() && MainWindow::instance()->windowHandle())
        screen = MainWindow::instance()->windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    availWidth = area.width();
    availHeight = area.height();

    setStatusEditing(false);
    ui->statusLine->installEventFilter(this);
    for (QSpinBox *box : {ui->spinBoxX, ui->spinBoxY, ui->spinBoxW, ui->spinBoxH})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImageMapDialog::slot_spinBoxValChng);
    updateRegionButtons();

    if (!textPage.isEmpty()) {
        QByteArray definition;
        const QString error = mapModel->loadTextData(textPage, &definition);
        if (!error.isEmpty()) {
            // Only stored at this point: the window is not on the screen yet, so showEvent has the
            // message shown later.
            initialError = error;
            return;
        }
        // A row made up for the overlay alone, with -1 for its id and page; it covers the whole
        // map from the top left corner.
        FileItem row;
        row.id = -1;
        row.pgId = -1;
        row.type = itemkind::web;
        row.left = 0;
        row.top = 0;
        row.width = mapW;
        row.height = mapH;
        textOverlay = new SvgTextItem(view, row, definition, 2);
        mapModel->editorScene()->addItem(textOverlay);
    }
    view->setFocus(Qt::OtherFocusReason);
}

void ImageMapDialog::setUpImageMode(const QString &script)
{
    chooser->setFgToolTip(tr("Barva hraniční čáry"));
    chooser->setBgToolTip(tr("Barva pozadí"));
    chooser->setFixedSize(30, 30);
    chooser->setObjectName(QStringLiteral("colorChooser"));
    ui->horizontalLayout->insertWidget(5, chooser);
    chooser->enableFgDialog(tr("Barva hraniční čáry"), int(QColorDialog::ShowAlphaChannel));
    chooser->enableBgDialog(tr("Barva pozadí"), int(QColorDialog::ShowAlphaChannel));
    connect(chooser, &FgBgColChooser::fgColorSetByUser, this, &ImageMapDialog::slot_fgColorSetByUser);
    // After a colour is picked or its dialog is cancelled, focus returns to the view, so that the
    // next key press goes to the picture and not to the chooser.
    for (auto signal : {&FgBgColChooser::fgSelected, &FgBgColChooser::bgSelected, &FgBgColChooser::fgColorSetByUser,
                        &FgBgColChooser::bgColorSetByUser, &FgBgColChooser::colorDialogCanceled})
        connect(chooser, signal, view, QOverload<>::of(&QWidget::setFocus));
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->butAddPage, ui->butAddExc, ui->butAddBox, ui->cbShowPage, ui->cbShowExc, ui->cbShowBox,
             ui->butColorPage, ui->butColorExc, ui->butColorBox, ui->butEditPage, ui->butEditExc,
             ui->butEditBox, ui->spaceLabel1, ui->spaceLabel2})
        w->hide();
    initialWarning = dragDropWarning(script);
}

QString ImageMapDialog::dragDropWarning(const QString &script)
{
    // Fits an opening such as var cfg = {"answers": [{"copies" with blanks allowed between the
    // parts. It is static, so the pattern is built once.
    static const QRegularExpression generated(
        QStringLiteral("\\s*var\\s*cfg\\s*=\\s*[{]\"answers\"\\s*:\\s*[[]\\s*[{]\\s*\"copies\""));
    // Only a match at the very start counts: an anchored match reads the
    // leading blanks and the configuration's opening, nothing more.
    const QString head = script.left(dialogScriptProbeLength);
    if (!generated.match(head, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption).hasMatch())
        return QString();
    return tr("Na této obrázkové mapě je závislé vygenerované\ndrag&drop cvičení. Pokud budou oblasti "
              "změněny,\nnemusí cvičení fungovat správně.");
}

void ImageMapDialog::setUpExerciseMode()
{
    // In the tables of refreshVisibility, index 3 belongs to the answer boxes, so these are the
    // kind edited at first.
    currentKind = 3;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->butAddRegion, ui->actionType, ui->butJoinReg,
                                                       ui->butDisjoinReg, ui->butOrd})
        w->hide();
    const QString five = QStringLiteral("     ");
    ui->labelAction->setText(five + five);
    ui->spaceLabel1->setText(five);
    ui->spaceLabel2->setText(five);
    ui->spaceLabel3->setText(five);
    setColorButton(ImageMapKindPage);
    setColorButton(ImageMapKindExercise);
    setColorButton(ImageMapKindAnswer);
    // Applies the initial state of the check boxes to the regions already in the model, since no
    // toggle has done so yet.
    refreshVisibility(false);
}

// Tells whether content was changed in the title, not whether edits are pending; confirmClose asks
// isModified for that.
bool ImageMapDialog::isChanged() const
{
    return mapModel && mapModel->contentChanged;
}

QList<ImageMapRegion> ImageMapDialog::regions() const
{
    return mapModel->regions();
}

// Rendered from the scene and not from the view, so zoom and scrolling have no effect. The image
// is null when the map has an empty side or memory runs out, and callers have to expect that.
QImage ImageMapDialog::shownPicture()
{
    QImage shown(QSize(mapModel->mapWidth, mapModel->mapHeight), QImage::Format_ARGB32);
    if (shown.isNull())
        return shown;
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    mapModel->editorScene()->render(&painter, QRectF(QPointF(0, 0), shown.size()),
                                    QRectF(0, 0, mapModel->mapWidth, mapModel->mapHeight));
    return shown;
}

// Gives an invalid colour for other kinds; outlineColor uses the chooser for those instead.
QColor ImageMapDialog::kindColor(int kind) const
{
    switch (kind) {
    case ImageMapKindPage:
        return pageColor;
    case ImageMapKindExercise:
        return excColor;
    case ImageMapKindAnswer:
        return boxColor;
    default:
        return QColor();
    }
}

QColor ImageMapDialog::outlineColor(int kind) const
{
    if (kind == ImageMapKindPage || kind == ImageMapKindExercise || kind == ImageMapKindAnswer)
        return kindColor(kind);
    return chooser ? chooser->fgColor() : QColor(0, 0, 0);
}

// Joining and ordering need two regions, so counting stops at the second one, however long the
// list is.
void ImageMapDialog::updateRegionButtons()
{
    if (!ui || !mapModel)
        return;
    int count = 0;
    for (ImageMapEditRegion *node = mapModel->regionList(); node && count < 2; node = node->next)
        ++count;
    ui->butJoinReg->setEnabled(count >= 2);
    ui->butOrd->setEnabled(count >= 2);
}

// One region with two or more rings is enough to allow splitting, and the search ends there.
void ImageMapDialog::updateDisjoinButton()
{
    if (!ui || !mapModel)
        return;
    bool several = false;
    for (ImageMapEditRegion *node = mapModel->regionList(); node && !several; node = node->next)
        several = node->rings.size() >= 2;
    ui->butDisjoinReg->setEnabled(several);
}

// Derives everything anew from the check boxes and buttons, so it can be called after any change
// to them. With show on and edit off, the outline is seen without handles; with show off, neither
// is seen, even if edit is on. Answer mode hides the handles but leaves the outlines. hideAll
// overrides all of this.
void ImageMapDialog::refreshVisibility(bool hideAll)
{
    if (!ui || !mapModel)
        return;
    // Indexed by region kind; slot 0 is a filler. The range check below keeps other kinds away
    // from these tables, and their visibility is left alone.
    const QCheckBox *shows[] = {nullptr, ui->cbShowPage, ui->cbShowExc, ui->cbShowBox};
    const QToolButton *edits[] = {nullptr, ui->butEditPage, ui->butEditExc, ui->butEditBox};
    bool anyMarked = false;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next) {
        if (node->kind >= ImageMapKindPage && node->kind <= ImageMapKindAnswer) {
            const bool show = shows[node->kind]->isChecked();
            const bool edit = show && edits[node->kind]->isChecked();
            const bool edges = !hideAll && show;
            const bool handles = !hideAll && edit && !ui->butCorrectAnswers->isChecked();
            for (ImageMapDialogPoint *head : node->rings) {
                // A handle that is about to be hidden first loses its roles and its mark.
                // Otherwise a drag, a new region or a deletion could go on acting on something the
                // author no longer sees.
                if (!handles) {
                    ImageMapDialogPoint *h = head;
                    do {
                        if (pressedPoint == h)
                            pressedPoint = nullptr;
                        if (newRegionPoint == h)
                            newRegionPoint = nullptr;
                        if (!exercise && currentPoint == h)
                            clearCurrentPoint();
                        h->setMarked(false);
                        h = h->next;
                    } while (h && h != head);
                }
                dialogSetRingVisible(head, edges, handles);
            }
        }
        // The head of the first ring stands for the whole region. The test comes after the
        // unmarking above, so the delete button does not stay enabled for marks just removed.
        if (!node->rings.isEmpty() && node->rings.first()->isMarked())
            anyMarked = true;
    }
    ui->butDel->setEnabled(anyMarked);
}

bool ImageMapDialog::isAnswerMode() const
{
    return ui && ui->butCorrectAnswers->isChecked();
}

void ImageMapDialog::hidePreviewPopup()
{
    if (previewPopup)
        previewPopup->hide();
}

// Czech has separate forms for 1, for 2 to 4 and for 5 or more, hence the three cases for each
// count. A count of 0 adds nothing: (3, 1) gives two sentences on two lines, (0, 1) only the
// second, and (0, 0) an empty string, which callers take as no warning.
QString ImageMapDialog::mathMLWarningText(int unrendered, int overflowing)
{
    QString text;
    if (unrendered == 1)
        text = tr("1 políčko obsahuje text MathML, aniž by z něj byl vytvořen obrázek.");
    else if (unrendered >= 2 && unrendered <= 4)
        text = tr("%1 políčka obsahují texty MathML, aniž by z nich byly vytvořeny obrázky.").arg(unrendered);
    else if (unrendered >= 5)
        text = tr("%1 políček obsahuje texty MathML, aniž by z nich byly vytvořeny obrázky.").arg(unrendered);
    QString second;
    if (overflowing == 1)
        second = tr("1 políčko bylo zmenšeno tak, že něj přečnívá ven obrázek vytvořený z MathML.");
    else if (overflowing >= 2 && overflowing <= 4)
        second = tr("%1 políčka byla zmenšena tak, že nich přečnívají ven obrázky vytvořené z MathML.").arg(overflowing);
    else if (overflowing >= 5)
        second = tr("%1 políček bylo zmenšeno tak, že nich přečnívají ven obrázky vytvořené z MathML.").arg(overflowing);
    if (!second.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + second;
    return text;
}

QString ImageMapDialog::mathMLWarnings() const
{
    if (!exercise || !mapModel)
        return QString();
    int unrendered = 0;
    int overflowing = 0;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next) {
        if (node->kind != ImageMapKindAnswer || node->texts.isEmpty())
            continue;
        // The first text is the box's content, the second its rendering. Only a box whose first
        // text is a formula is looked at further.
        QString first = node->texts.first();
        if (!Text2Image::isMathML(unescapeBars(first)))
            continue;
        int size = -1;
        QString family;
        const QRect picture = node->texts.size() < 2 ? QRect() : Text2Image::parseResultText(&size, &family, node->texts.at(1));
        // A missing second text and one that does not parse both end as an empty rectangle and
        // count as not rendered. Such a box is not tested for overflow as well.
        if (picture.width() < 1 || picture.height() < 1) {
            ++unrendered;
            continue;
        }
        // Overflow is judged only for a box made of one ring with four points; other shapes are
        // passed over.
        if (node->rings.size() != 1)
            continue;
        const ImageMapCycle cycle = cycleFromRing(node->rings.first(), mapModel->mapWidth, mapModel->mapHeight);
        if (cycle.points.size() != 4)
            continue;
        // The smallest and largest coordinates are gathered over the points, so it does not matter
        // at which corner the ring starts or which way it runs.
        int x0 = cycle.points.first().x();
        int x1 = x0;
        int y0 = cycle.points.first().y();
        int y1 = y0;
        for (const QPoint &p : cycle.points) {
            x0 = qMin(x0, p.x());
            x1 = qMax(x1, p.x());
            y0 = qMin(y0, p.y());
            y1 = qMax(y1, p.y());
        }
        // The picture is measured in half map units, hence the factor 2. A box from x 10 to 110
        // has room for 200: a picture at x 5 and 200 wide reaches 205 and overflows, while one at
        // x 0 just fits. Going over in either direction counts the box once.
        if (picture.x() + picture.width() > 2 * (x1 - x0) || picture.y() + picture.height() > 2 * (y1 - y0))
            ++overflowing;
    }
    return mathMLWarningText(unrendered, overflowing);
}

void ImageMapDialog::setColorButton(int kind)
{
    QPushButton *button = kind == ImageMapKindPage ? ui->butColorPage
        : kind == ImageMapKindExercise             ? ui->butColorExc
                                                   : ui->butColorBox;
    // name() leaves out the alpha, so the button shows the opaque colour: the initial page colour
    // becomes #009600.
    button->setStyleSheet(QStringLiteral("background: ") + kindColor(kind).name());
}

void ImageMapDialog::chooseKindColor(int kind, const QString &title)
{
    const QColor chosen = prompts::getColor(kindColor(kind), this, title, QColorDialog::ShowAlphaChannel);
    // An invalid colour means that none was chosen; the old one stays and nothing is redrawn.
    if (!chosen.isValid())
        return;
    if (kind == ImageMapKindPage)
        pageColor = chosen;
    else if (kind == ImageMapKindExercise)
        excColor = chosen;
    else
        boxColor = chosen;
    setColorButton(kind);
    // The outlines keep the pens they were given, so they have to be repainted after the kind's
    // colour has changed.
    slot_fgColorSetByUser();
}

void ImageMapDialog::on_butColorPage_clicked()
{
    chooseKindColor(ImageMapKindPage, dialogColourTitle(QT_TR_NOOP("stránek")));
}

void ImageMapDialog::on_butColorExc_clicked()
{
    chooseKindColor(ImageMapKindExercise, dialogColourTitle(QT_TR_NOOP("cvičení")));
}

void ImageMapDialog::on_butColorBox_clicked()
{
    chooseKindColor(ImageMapKindAnswer, dialogColourTitle(QT_TR_NOOP("políček")));
}

// Gives every edge the current colour of its region's kind. It answers the chooser in image mode
// and is called by chooseKindColor in exercise mode. A ring of one lone handle has no edge and is
// skipped.
void ImageMapDialog::slot_fgColorSetByUser()
{
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next) {
        const QPen pen(outlineColor(node->kind));
        for (ImageMapDialogPoint *head : node->rings) {
            if (!head->next)
                continue;
            ImageMapDialogPoint *h = head;
            do {
                if (h->lineToNext)
                    h->lineToNext->setPen(pen);
                h = h->next;
            } while (h && h != head);
        }
    }
}

// Switching editing on also makes the kind the current one and ticks its show box, because handles
// appear only for a shown kind. Switching it off leaves both as they are.
void ImageMapDialog::editToggled(int kind, bool on)
{
    QCheckBox *show = kind == ImageMapKindPage ? ui->cbShowPage
        : kind == ImageMapKindExercise         ? ui->cbShowExc
                                               : ui->cbShowBox;
    if (on) {
        currentKind = kind;
        show->setChecked(true);
    }
    // Needed even after setChecked, which sends no signal when the box was already ticked.
    refreshVisibility(false);
}

void ImageMapDialog::on_butEditPage_toggled(bool on)
{
    editToggled(ImageMapKindPage, on);
}

void ImageMapDialog::on_butEditExc_toggled(bool on)
{
    editToggled(ImageMapKindExercise, on);
}

void ImageMapDialog::on_butEditBox_toggled(bool on)
{
    editToggled(ImageMapKindAnswer, on);
}

void ImageMapDialog::on_cbShowPage_toggled(bool)
{
    refreshVisibility(false);
}

void ImageMapDialog::on_cbShowExc_toggled(bool)
{
    refreshVisibility(false);
}

void ImageMapDialog::on_cbShowBox_toggled(bool)
{
    refreshVisibility(false);
}

void ImageMapDialog::on_actionType_currentIndexChanged(int index)
{
    if (mapModel)
        mapModel->actionType = index == 0 ? 0 : 1;
}

// The message is queued, so it opens once the event loop runs again and this handler has returned.
void ImageMapDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!initialError.isEmpty() || !initialWarning.isEmpty())
        QMetaObject::invokeMethod(this, "slot_initialError", Qt::QueuedConnection);
}

void ImageMapDialog::slot_initialError()
{
    if (!initialError.isEmpty()) {
        const QString error = initialError;
        // Emptied before the prompt, which runs an event loop of its own: a further show event in
        // that time then finds no text and does not queue the message again. The same holds for
        // the warning below.
        initialError.clear();
        prompts::critical(this, tr("Chyba"), error, QMessageBox::Ok);
        // Without its text layer the editor is not kept open, and a waiting warning is not shown.
        // The close still passes through closeEvent.
        close();
        return;
    }
    if (!initialWarning.isEmpty()) {
        const QString warning = initialWarning;
        initialWarning.clear();
        prompts::warning(this, tr("Varování"), warning, QMessageBox::Ok);
    }
}

// Keys that have a button act only while that button is enabled, zoom keys excepted. Apart from
// Escape, a handled key still goes on to QDialog afterwards.
void ImageMapDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (ui->butHand->isEnabled())
            on_butHand_clicked();
        break;
    case Qt::Key_Plus:
        on_butZoomPlus_clicked();
        break;
    case Qt::Key_Minus:
        on_butZoomMinus_clicked();
        break;
    case Qt::Key_P:
        if (exercise) {
            const int kind = askRegionKind();
            // A cancelled question returns 0, which falls outside the range, so no adding starts.
            if (kind >= ImageMapKindPage && kind <= ImageMapKindAnswer)
                startAdding(kind);
        } else if (ui->butAddRegion->isEnabled()) {
            on_butAddRegion_clicked();
        }
        break;
    case Qt::Key_X:
        // X steps forward along the ring and Z back, in image mode only; a lone handle has no
        // neighbour, so the current one stays.
        if (!exercise && currentPoint && currentPoint->next)
            setCurrentHandle(currentPoint->next);
        break;
    case Qt::Key_Z:
        if (!exercise && currentPoint && currentPoint->prev)
            setCurrentHandle(currentPoint->prev);
        break;
    case Qt::Key_Delete:
        if (ui->butDel->isEnabled())
            on_butDel_clicked();
        break;
    case Qt::Key_Escape:
        // The question comes before QDialog sees the key, since its handler rejects the dialog on
        // Escape. A refused close accepts the event and leaves the editor open.
        if (confirmClose())
            QDialog::keyPressEvent(event);
        else
            event->accept();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// Does not close anything itself: true lets the caller of confirmClose go on with closing, and
// false keeps the editor open. The upload follows only a successful save.
bool ImageMapDialog::saveAndClose()
{
    if (!mapModel->save(true, chooser->bgColor(), this))
        return false;
    uploadExerciseMap();
    return true;
}

void ImageMapDialog::on_butOK_clicked()
{
    // Formula warnings come before the save, so Cancel returns to the editor with nothing written.
    const QString warnings = mathMLWarnings();
    if (!warnings.isEmpty()
        && prompts::warning(this, tr("Varování"), warnings, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    // Image mode saves on each OK. Exercise mode skips the save when nothing was modified, but the
    // upload below runs in both cases.
    if (!exercise || mapModel->isModified() != 0) {
        // A save the title refused has shown its message: the author's
        // edits stay in the editor for another try.
        if (!mapModel->save(true, chooser->bgColor(), this))
            return;
    }
    uploadExerciseMap();
    view->resetTransform();
    accept();
}

void ImageMapDialog::on_butCancel_clicked()
{
    // Set before close(), so that confirmClose lets the window go without asking about unsaved
    // edits.
    cancelled = true;
    close();
}

void ImageMapDialog::closeEvent(QCloseEvent *event)
{
    if (confirmClose()) {
        view->resetTransform();
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

// Returns whether the window may go. Yes depends on the save succeeding, No drops the edits, and
// any other answer keeps the editor open. The formula warnings are joined to the question, so the
// author sees a single message here.
bool ImageMapDialog::confirmClose()
{
    if (cancelled || mapModel->isModified() == 0)
        return true;
    QString question = tr("Uložit změny?");
    const QString warnings = mathMLWarnings();
    if (!warnings.isEmpty())
        question += QStringLiteral("\n\n") + warnings;
    const int answer = prompts::warning(this, tr("Uložení"), question,
                                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return saveAndClose();
    if (answer == QMessageBox::No) {
        // Remembered so that a second pass through here, while the same closing goes on, does not
        // ask again.
        cancelled = true;
        return true;
    }
    return false;
}

void ImageMapDialog::timerEvent(QTimerEvent *event)
{
    // orderTimer is 0 while no ordering blink runs; other timers are left to the base class.
    if (event->timerId() != orderTimer || orderTimer == 0) {
        QDialog::timerEvent(event);
        return;
    }
    // The phase runs 0, 15, 30 and so on up to 495, then starts over, because 495 + 15 is 510 and
    // past the limit: 34 steps in a round. All regions get the same phase, so their labels blink
    // together.
    blinkPhase = blinkPhase + 15 > 509 ? 0 : blinkPhase + 15;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        node->blinkLabels(blinkPhase);
}

} // namespace vq

#include "moc_ImageMapDialog.cpp"
