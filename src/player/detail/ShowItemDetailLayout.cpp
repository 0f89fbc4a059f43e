// How the item detail window sizes itself and renders its current entry: the
// picture scaled to the window with its caption underneath, the text view
// fitted to the view, several items fitted with a margin, and zooming that
// renders a picture again at its new size instead of stretching it.
#include "player/detail/ShowItemDetail.h"

#include "items/MathMLItem.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/GVOverrideCursor.h"
#include "player/detail/ShowItemDetailData.h"
#include "player/detail/ShowItemDetailEntry.h"
#include "player/detail/ShowItemDetailItems.h"
#include "player/detail/ShowItemDetailScene.h"
#include "player/detail/ShowItemDetailWVI.h"
#include "player/previews/SlideShowInstance.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"
#include "app/Prompts.h"

#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QtMath>

#include <cmath>

namespace vq {

namespace {

// The caption measurements of the last text only: a different text empties
// the caches (GUI thread only).
QString captionHeightText;
// Keyed by width first, then font pixels; both are plain ints, so a swapped pair would go
// unnoticed.
QHash<QPair<int, int>, int> captionHeights;
QString captionSizeText;
QHash<int, QSize> captionSizes;

// Starts from the font a plain QLabel gets, so captions follow the application's label style. Qt
// accepts only pixel sizes above 0, hence the lower bound of 1 for a size that was rounded down to
// 0.
QFont detailCaptionFont(int fontPixels)
{
    QLabel label;
    QFont font = label.font();
    fixFontFamily(font);
    font.setPixelSize(qMax(1, fontPixels));
    return font;
}

// Used both for measuring and for painting a caption. The two must stay identical, or the painted
// text would wrap differently from the size worked out for it.
void setUpCaptionLabel(QLabel &label, const QString &text, int fontPixels)
{
    // The caption is the item's name as written: markup in a name is shown,
    // never rendered (rich text could load files or addresses).
    label.setTextFormat(Qt::PlainText);
    label.setText(text);
    label.setFont(detailCaptionFont(fontPixels));
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The quality hints of the text view, dropped while zooming.
const QPainter::RenderHints webViewQualityHints = QPainter::Antialiasing | QPainter::TextAntialiasing
                                                  | QPainter::SmoothPixmapTransform;

// The edit pencil shows this long after the first rendering.
const int pencilFirstShowMs = 5000;

// A sixteenth of the shorter side, 6 pixels at most: 800 by 600 gives 6, 64 by 200 gives 4, and a
// side under 16 gives none.
int layoutMargin(int w, int h)
{
    return qMin(qMin(w, h) / 16, 6);
}

} // namespace

// Measures the height a caption needs when wrapped at a given width, by asking a throwaway label.
// The result is cached because captionBlock() asks for many widths and font sizes of the same
// text.
int ShowItemDetail::captionHeight(const QString &text, int fontPixels, int width)
{
    if (text != captionHeightText) {
        captionHeightText = text;
        captionHeights.clear();
    }
    const QPair<int, int> key(width, fontPixels);
    const auto found = captionHeights.constFind(key);
    if (found != captionHeights.constEnd())
        return found.value();
    QLabel label;
    setUpCaptionLabel(label, text, fontPixels);
    label.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    label.setMinimumWidth(width);
    label.setMaximumWidth(width);
    // heightForWidth() can report that it has no answer; the size hint of the label, whose width
    // is already fixed, then serves instead.
    const int height = label.heightForWidth(width) > 0 ? label.heightForWidth(width) : label.sizeHint().height();
    captionHeights.insert(key, height);
    return height;
}

QSize ShowItemDetail::captionSize(const QString &text, int fontPixels)
{
    if (text != captionSizeText) {
        captionSizeText = text;
        captionSizes.clear();
    }
    // The size -1 by -1 marks a font size that has not been measured yet.
    const QSize cached = captionSizes.value(fontPixels, QSize(-1, -1));
    if (cached.width() >= 0 && cached.height() >= 0)
        return cached;
    QLabel label;
    setUpCaptionLabel(label, text, fontPixels);
    label.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QSize size = label.sizeHint();
    captionSizes.insert(fontPixels, size);
    return size;
}

// Finds the font size and the smallest box for a caption within the given limits. The font starts
// at the caption font's height times the factor and shrinks pixel by pixel until the text fits
// maxHeight. An empty result means no caption; fontPixels may be unchanged or already altered
// then, so callers must test the size.
QSize ShowItemDetail::captionBlock(double factor, int &fontPixels, const QString &text, int maxWidth, int maxHeight)
{
    if (text.isEmpty() || maxHeight < 5)
        return QSize(0, 0);
    fontPixels = int(std::lround(factor * QFontMetrics(SlideShowInstance::captionFont()).height()));
    int fitting = captionHeight(text, fontPixels, maxWidth);
    while (fitting > maxHeight) {
        // The test comes before the decrement: a caption too high at 7 is still tried at 6, and is
        // given up only if 6 is too high as well.
        if (fontPixels < 7)
            return QSize(0, 0);
        --fontPixels;
        fitting = captionHeight(text, fontPixels, maxWidth);
    }
    const QSize natural = captionSize(text, fontPixels);
    int lo = 2;
    // At its natural size the caption is higher than at maxWidth, so only widths beyond the
    // natural one can qualify. Otherwise, if even a width of 1 makes it no higher, the text does
    // not wrap and the natural width is enough.
    if (fitting < natural.height()) {
        lo = natural.width() + 1;
    } else if (captionHeight(text, fontPixels, 1) <= fitting) {
        return QSize(qMin(natural.width(), maxWidth), fitting);
    }
    // The narrowest width at which the caption keeps that height.
    int hi = maxWidth;
    // Binary search that relies on the height never growing with the width. hi always holds a
    // width that fits: with lo 2 and hi 300 it tries 151, then goes on with 2 to 151 if that fits,
    // or with 152 to 300 if not.
    while (lo < hi) {
        const int middle = (lo + hi) / 2;
        if (captionHeight(text, fontPixels, middle) <= fitting)
            hi = middle;
        else
            lo = middle + 1;
    }
    return QSize(hi, fitting);
}

// How many times larger the content could be shown before it reaches a screen edge. On a 1920 by
// 1080 area, 480 by 540 gives min(4, 2) = 2; content larger than the area gives 1.0.
double ShowItemDetail::drawingResolutionFactor(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return 1.0;
    return qMax(1.0, qMin(double(screenArea.width()) / width, double(screenArea.height()) / height));
}

// Builds a text view that is in no scene yet; layoutText() adds it to the entry's scene, which
// then owns it.
ShowItemDetailWVI *ShowItemDetail::createWebView()
{
    auto *view = new ShowItemDetailWVI;
    view->setRenderHints(webViewQualityHints);
    const ShowItemDetailData *data = shownEntry ? shownEntry->data : nullptr;
    // The page gets a fixed preferred width and a height of 1; with resizing to contents on, the
    // view then grows to the height the text needs.
    view->page()->setPreferredContentsSize(QSize(data ? data->textWidth : 1, 1));
    view->setResizesToContents(true);
    const QString styles = openTitle ? openTitle->styles() : QString();
    view->settings()->setUserStyleSheetUrl(
        QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,") + QString::fromLatin1(styles.toLatin1().toBase64())));
    if (data)
        view->setHtmlWithMathJax(data->html);
    // A link never loads other content into the view.
    view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    if (mainWindow)
        connect(view, &QGraphicsWebView::linkClicked, mainWindow, &MainWindow::slot_openLink);
    return view;
}

// The one entry point for rendering the current entry. It is reached from resizing, zooming,
// switching entries, a loaded larger picture and a text view changing its size, so each layout
// method must cope with being run repeatedly.
void ShowItemDetail::mainProc()
{
    if (showState == 0 || !shownEntry) {
        button("butEdit")->hide();
        return;
    }
    ShowItemDetailEntry *entry = shownEntry;
    button("butAudio")->setVisible(entry->audioItemId > 0);
    if (entry->items)
        layoutItems(entry);
    else if (entry->data && entry->data->kind == 't')
        layoutText(entry);
    else if (entry->data)
        layoutPicture(entry);
}

void ShowItemDetail::layoutItems(ShowItemDetailEntry *entry)
{
    button("butEdit")->hide();
    // While zoomed, the transform belongs to applyZoom(); fitting again would undo the zoom.
    if (entry->zoomed)
        return;
    QGraphicsView *view = entry->view;
    const QRectF bounds = entry->scene->itemsBoundingRect();
    const int cw = view->viewport()->width();
    const int ch = view->viewport()->height();
    const int m = layoutMargin(cw, ch);
    double d = 1.0;
    if (cw - 2 * m > 0 && ch - 2 * m > 0 && bounds.width() >= 1 && bounds.height() >= 1)
        d = qMin((cw - 2 * m) / bounds.width(), (ch - 2 * m) / bounds.height());
    // Turns the margin from pixels into scene units. For a 612 by 412 viewport and bounds of 1200
    // by 400, m is 6 and d is min(0.5, 1) = 0.5, so the bounds grow by 12 units, which show as 6
    // pixels.
    const double grow = m / d;
    view->fitInView(bounds.adjusted(-grow, -grow, grow, grow), Qt::KeepAspectRatio);
    view->setSceneRect(view->mapToScene(view->viewport()->rect()).boundingRect());
    // Set once, from the first fitting: the drawing area is three times the visible area in each
    // direction, centred on it, and later resizes leave it alone.
    if (!entry->items->drawingAreaSet) {
        entry->items->drawingAreaSet = true;
        const QRectF r = view->sceneRect();
        entry->scene->setFreeHandScale(view->transform().m11());
        entry->scene->setFreeHandPageRect(QRectF(r.x() - r.width(), r.y() - r.height(), 3 * r.width(), 3 * r.height()));
    }
    entry->scene->refreshItems();
}

// Renders the picture and its caption anew into a single pixmap at the exact size shown, replacing
// the item of the previous pass. Until sized is set the picture decides the window size;
// afterwards the viewport, or the zoom, decides the picture size.
void ShowItemDetail::layoutPicture(ShowItemDetailEntry *entry)
{
    button("butEdit")->hide();
    ShowItemDetailData *data = entry->data;
    QGraphicsView *view = entry->view;
    // A formula may come in without a pixmap, because it is rendered further down for the width
    // available.
    if (data->pixmap.isNull() && data->kind != 'm') {
        slot_scrollValueChanged();
        return;
    }
    const int cw = view->viewport()->width();
    const int ch = view->viewport()->height();
    // Remembered before the old item goes, because the drawing area is set up only in the first
    // pass that makes an item. Deleting the item also takes it out of the scene.
    const bool hadItem = data->sceneItem != nullptr;
    delete data->sceneItem;
    data->sceneItem = nullptr;
    int m = 0;
    int tw = 0;
    int th = 0;
    double f = 1.0;
    if (!sized) {
        m = layoutMargin(maxWidth, maxHeight);
        tw = maxWidth - 2 * m;
        th = maxHeight - 2 * m;
    } else {
        m = layoutMargin(cw, ch);
        if (!entry->zoomed) {
            tw = cw - 2 * m;
            th = ch - 2 * m;
        } else {
            // Zoomed sizes start from the size saved when zooming began, not from the last one
            // shown: a saved width of 400 at zoom 2.5 gives 1000. The caption font grows with the
            // zoom but does not shrink below its normal size.
            tw = qMax(1, int(std::lround(zoom() * data->savedShownWidth)));
            th = qMax(1, int(std::lround(zoom() * data->savedShownHeight)));
            f = qMax(1.0, zoom());
        }
    }
    // The caption may take half the height at most; what it uses is then taken from the picture,
    // so 600 with a caption of 40 leaves 560.
    const int captionLimit = th >= 1 ? th / 2 : 0;
    int fontPixels = 0;
    const QString caption = data->displayName();
    const QSize cap = captionBlock(f, fontPixels, caption, qMax(1, tw), captionLimit);
    th -= cap.height();
    if (data->kind == 'm')
        data->pixmap = MathMLItem::renderFormula(data->id, data->src, data->brushColor, data->penColor, tw, mainWindow);
    const QSize s = data->pixmap.size();
    if (!sized) {
        // The first fitting enlarges a picture by half at most.
        tw = qMin(tw, int(1.5 * s.width()));
        th = qMin(th, int(1.5 * s.height()));
    }
    // The picture would be stretched beyond its own pixels in both directions, so the larger one
    // is requested. The call is queued so that this pass finishes with the pixmap it has. State 1
    // is accepted again because a request that ran after the entry was switched has been dropped.
    if (s.width() < tw && s.height() < th && data->kind == 'i' && !data->highresImg.isEmpty()
        && (data->resolution == 0 || data->resolution == 1)) {
        data->resolution = 1;
        QMetaObject::invokeMethod(this, "slot_highres", Qt::QueuedConnection);
    }
    const QPixmap scaled = scalePixmap(data->pixmap, qMax(1, tw), qMax(1, th), Qt::KeepAspectRatio,
                                       smoothRendering ? Qt::SmoothTransformation : Qt::FastTransformation);
    const int pw = qMax(scaled.width(), cap.width());
    const int ph = scaled.height() + cap.height();
    if (!sized) {
        // A download placeholder does not settle the window size; the real picture is fitted from
        // the start once it arrives.
        sized = !data->downloading;
        const int dw = pw + 2 * m - cw;
        const int dh = ph + 2 * m - ch;
        if (dw != 0 || dh != 0) {
            // resize() can deliver resizeEvent() at once, which runs the whole layout again and
            // adds the item itself. Going on after that would put a second item into the scene and
            // lose track of the first.
            resizedDuringLayout = false;
            resize(width() + dw, height() + dh);
            placeWindow();
            if (resizedDuringLayout)
                return;
        }
    }
    QPixmap image = scaled;
    if (!cap.isEmpty()) {
        image = QPixmap(pw, ph);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPixmap((pw - scaled.width()) / 2, 0, scaled);
        QLabel label;
        setUpCaptionLabel(label, caption, fontPixels);
        label.setAttribute(Qt::WA_TranslucentBackground);
        label.setAutoFillBackground(false);
        label.setFixedSize(cap);
        const bool smooth = smoothRendering == 1;
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        painter.setRenderHint(QPainter::TextAntialiasing, smooth);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        label.render(&painter, QPoint((pw - cap.width()) / 2, scaled.height()), QRegion(),
                     QWidget::DrawChildren);
    }
    auto *item = new QGraphicsPixmapItem(image);
    item->setToolTip(QString());
    // The pixmap is already scaled to view pixels, so the item must not be scaled again; the
    // view's transform still applies to everything else in the scene.
    item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    data->sceneItem = item;
    entry->scene->addItem(item);
    data->shownWidth = pw;
    data->shownHeight = ph;
    if (!entry->zoomed) {
        const double s1 = double(scaled.width()) / qMax(1, data->pixmapWidth);
        const double s2 = double(scaled.height()) / qMax(1, data->pixmapHeight);
        // Scale from loaded picture to shown picture: 1600 by 1200 shown at 800 by 600 gives 0.5.
        // Rounding can make the two axes differ slightly; the smaller factor is taken when
        // enlarging, the larger one otherwise.
        const double factor = (s1 >= 1 && s2 >= 1) ? qMin(s1, s2) : qMax(s1, s2);
        view->resetTransform();
        view->scale(factor, factor);
    }
    const double t = view->transform().m11();
    // The margin in scene units, a hair less than full so that the scene does not exceed the
    // viewport through rounding.
    const double e = m * 0.9999999 / t;
    entry->scene->setSceneRect(-e, -e, pw / t + 2 * e, ph / t + 2 * e);
    if (!hadItem) {
        entry->scene->setFreeHandScale(drawingResolutionFactor(pw, ph) * t);
        entry->scene->setFreeHandPageRect(QRectF(-pw / t, -ph / t, 3 * pw / t, 3 * ph / t));
    }
    // Bit 2 stands for a first rendering still to come. It is cleared here, so the pencil and its
    // timer are started once and not in every pass.
    if (showState & 2) {
        showState = 1;
        showPencil();
        pencilTimerPending = true;
        QTimer::singleShot(pencilFirstShowMs, this, &ShowItemDetail::timerSlot);
    }
    slot_scrollValueChanged();
}

// Fits the text view to the viewport. The page reaches its size only after its content has been
// laid out, so the first pass may see a provisional size; each geometry change then queues another
// pass through mainProc().
void ShowItemDetail::layoutText(ShowItemDetailEntry *entry)
{
    button("butEdit")->show();
    ShowItemDetailData *data = entry->data;
    QGraphicsView *view = entry->view;
    // An unchecked cast: as long as kind is 't', sceneItem must be null or a view put there by
    // this method.
    auto *web = static_cast<ShowItemDetailWVI *>(data->sceneItem);
    bool made = false;
    if (!web) {
        made = true;
        if (preparedWebView) {
            web = preparedWebView;
            preparedWebView = nullptr;
        } else {
            web = createWebView();
        }
        entry->scene->addItem(web);
        data->sceneItem = web;
        connect(web, &QGraphicsWidget::geometryChanged, this, &ShowItemDetail::mainProc, Qt::QueuedConnection);
    }
    const double w = web->size().width();
    const double h = web->size().height();
    const int cw = view->viewport()->width();
    const int ch = view->viewport()->height();
    if (!entry->zoomed) {
        entry->scene->setSceneRect(0, 0, w, h);
        view->fitInView(web, Qt::KeepAspectRatio);
        // The drawing area follows the text's size, while its scale is set only in the pass that
        // adds the view.
        if (w != data->shownWidth || h != data->shownHeight) {
            data->shownWidth = w;
            data->shownHeight = h;
            if (made)
                entry->scene->setFreeHandScale(drawingResolutionFactor(cw, ch) * view->transform().m11());
            entry->scene->setFreeHandPageRect(QRectF(-w, -h, 3 * w, 3 * h));
        }
    }
    // sized is set before resizing because the resize event comes back into this method. For an
    // 800 by 600 viewport and a text of 400 by 400, d is 240000 - 320000 = -80000, so the width
    // shrinks by 80000 / 400 = 200, to 600.
    if (!sized && w > 0 && h > 0) {
        sized = true;
        // Trimmed once to the text's proportions.
        const double d = ch * w - cw * h;
        if (d < 0)
            resize(width() - int(-d / h), height());
        else if (d > 0)
            resize(width(), height() - int(d / w));
    }
}

// Works out the largest content size that fits the placement area once borders and the button row
// are taken off. For a picture or formula only the limits are stored and layoutPicture() resizes
// later; for texts and groups of items the window is resized here.
void ShowItemDetail::computeMaxSize(bool fromCurrentSize)
{
    if (!shownEntry)
        return;
    const QRect frame = frameGeometry();
    const int borderW = frame.width() - width();
    const int borderH = frame.height() - height();
    const int buttonsHeight = horizontalLayout->sizeHint().height();
    int limit = fromCurrentSize ? frame.height() : 2 * screenArea.height() / 3;
    if (placementArea().height() >= 0)
        limit = qMin(limit, placementArea().height());
    limit = qMax(1, limit - borderH - buttonsHeight);
    maxHeight = limit;
    const int areaWidth = placementArea().width() - borderW;
    ShowItemDetailEntry *entry = shownEntry;
    if (entry->data && entry->data->kind != 't') {
        maxWidth = qMax(1, areaWidth);
        return;
    }
    int w = 0;
    const QRectF bounds = entry->scene ? entry->scene->itemsBoundingRect() : QRectF();
    if (entry->items && bounds.width() >= 1 && bounds.height() >= 1) {
        const double bw = bounds.width();
        const double bh = bounds.height();
        const int base = bw < bh ? int(std::lround(limit * bw / bh)) : limit;
        const int m = qMin(base / 16, 6);
        // Width that matches the proportions of the items inside the margins. Bounds of 2000 by
        // 1000 with a limit of 600 give 588 * 2 + 12 = 1188; if only 1000 is available, the height
        // drops to 494 + 12 = 506.
        w = int(std::lround((limit - 2 * m) * bw / bh)) + 2 * m;
        if (w < 2) {
            w = 1;
        } else if (areaWidth < w) {
            w = areaWidth < 2 ? 1 : areaWidth;
            limit = qMax(1, int(std::ceil((w - 2 * m) * bh / bw)) + 2 * m);
        }
    } else {
        w = fromCurrentSize ? frame.width() : 2 * screenArea.width() / 3;
        w = qMin(w, placementArea().width());
        w = qMax(1, w - borderW);
    }
    maxWidth = w;
    maxHeight = limit;
    const QSize client(w, limit + buttonsHeight);
    if (client != size())
        resize(client);
}

// Changes to the entry at index current and gives the window the size it last had there, if that
// still fits. The scroll positions are read before showEntry() and put back at the end, because
// the layout in between can move them.
void ShowItemDetail::switchEntry()
{
    ShowItemDetailEntry *leaving = shownEntry;
    if (leaving) {
        leaving->windowWidth = width();
        leaving->windowHeight = height();
    }
    ShowItemDetailEntry *coming = entryList.value(current);
    int hValue = 0;
    int vValue = 0;
    if (coming && coming->view) {
        hValue = coming->view->horizontalScrollBar()->value();
        vValue = coming->view->verticalScrollBar()->value();
    }
    showEntry();
    if (!isMaximized() && !prompts::isTouchInterface()) {
        const QRect frame = frameGeometry();
        setObjectScreenRect(QRect(-1000000000, -1000000000, 0, 0));
        // The paging buttons stay where they are.
        setAnchorRight(frame.x() + frame.width());
        setAnchorBottom(frame.y() + frame.height());
        setPlacementArea(freeAreaFor(frame.size(), frame));
        const QSize remembered(shownEntry->windowWidth, shownEntry->windowHeight);
        const QSize border(frame.width() - width(), frame.height() - height());
        resizedDuringLayout = false;
        // A width of 0 means no size has been stored for this entry, so it is sized from scratch,
        // as is one whose stored size with borders no longer fits the area.
        if (shownEntry->windowWidth > 0 && remembered.width() + border.width() <= placementArea().width()
            && remembered.height() + border.height() <= placementArea().height()) {
            sized = true;
            if (remembered != size())
                resize(remembered);
        } else {
            sized = false;
            computeMaxSize(false);
        }
        // If a resize event arrived, it has already run the layout and only the position is left
        // to do; without one, the layout has to be started here.
        if (resizedDuringLayout)
            placeWindow();
        else
            mainProc();
    } else {
        mainProc();
    }
    if (shownEntry->view) {
        shownEntry->view->horizontalScrollBar()->setValue(hValue);
        shownEntry->view->verticalScrollBar()->setValue(vValue);
    }
}

void ShowItemDetail::applyZoom()
{
    if (showState == 0 || !shownEntry || !shownEntry->view)
        return;
    ShowItemDetailEntry *entry = shownEntry;
    QGraphicsView *view = entry->view;
    if (entry->items)
        entry->scene->suspendWebViewRenderHints();
    // The first zoom step records the fitted scale and size. Later steps multiply these instead of
    // the current ones, so they do not add up: base 0.5 at zoom 3 is 1.5 whatever came before.
    if (!entry->zoomed) {
        entry->zoomed = true;
        entry->baseScale = view->transform().m11();
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (entry->data) {
            entry->data->savedShownWidth = entry->data->shownWidth;
            entry->data->savedShownHeight = entry->data->shownHeight;
        }
    }
    const double scale = entry->baseScale * zoom();
    // Must precede the mainProc() call below: for a zoomed picture, layoutPicture() reads this
    // transform to compute the scene rectangle.
    view->setTransform(QTransform::fromScale(scale, scale));
    if (entry->items) {
        entry->scene->refreshItems();
    } else if (entry->data && entry->data->kind == 't') {
        if (auto *web = static_cast<QGraphicsWebView *>(entry->data->sceneItem))
            web->setRenderHints(QPainter::RenderHints());
    } else {
        // Fast scaling while the zoom is changing; zoomPostprocessingStep() renders the picture
        // once more with smooth scaling.
        smoothRendering = 0;
        mainProc();
    }
    view->setFocus();
}

// Brings back the quality that applyZoom() gave up. Texts and pictures are finished in one call
// and return false; for several items the scene's own result is passed on.
bool ShowItemDetail::zoomPostprocessingStep()
{
    if (!shownEntry)
        return false;
    ShowItemDetailEntry *entry = shownEntry;
    if (entry->items)
        return entry->scene->restoreWebViewRenderHints();
    if (entry->data && entry->data->kind == 't') {
        if (auto *web = static_cast<QGraphicsWebView *>(entry->data->sceneItem))
            web->setRenderHints(webViewQualityHints);
        return false;
    }
    smoothRendering = 1;
    mainProc();
    return false;
}

void ShowItemDetail::slot_highres()
{
    // The call was queued, so another entry may be showing by now. Checking for state 1 also makes
    // repeated requests harmless, since load() moves a picture on to -1.
    if (!shownEntry || !shownEntry->data || shownEntry->data->resolution != 1)
        return;
    ShowItemDetailData *data = shownEntry->data;
    const QSize before = data->pixmap.size();
    data->load();
    // An unchanged size means there is nothing sharper to show, so no further pass is queued.
    if (data->pixmap.size() != before)
        QMetaObject::invokeMethod(this, "mainProc", Qt::QueuedConnection);
}

void ShowItemDetail::resizeEvent(QResizeEvent *event)
{
    // Tells layoutPicture() and switchEntry(), which clear the flag before they resize, that the
    // layout below has already run inside their call.
    resizedDuringLayout = true;
    DetailDialog::resizeEvent(event);
    mainProc();
    slot_scrollValueChanged();
}

} // namespace vq
