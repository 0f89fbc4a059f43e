/*
 * Arranges pictures with captions on a preview of the page and inserts them into the open title on
 * OK. Two modes share the picture records: on the first tab upd() flows them in rows by the spin
 * box values, on the second they are moved and sized by hand. The layout methods write numbers
 * into the records, and render() then brings the scene items in line with them, redoing just what
 * differs from the last drawing. current is the index of the selected picture or -1; flowOrder
 * holds the indexes in placing order.
 */
#include "dialogs/InsImgSet.h"

#include "app/FloatKeyboard.h"
#include "app/FontDialog.h"
#include "app/Prompts.h"
#include "dialogs/InsImgSetPic.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"
#include "script/WebSelectionStyle.h"
#include "net/IsolatedWebPage.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelView.h"
#include "script/ScriptQuote.h"

#include <QCheckBox>
#include <QDir>
#include <QGraphicsWebView>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

#include <algorithm>
#include <cmath>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace vq {

namespace {

int insImgSetRound(double value)
{
    return int(value + 0.5);
}

// Fits a picture by one side: that side takes its room, the other follows in
// proportion unless it would pass its maximum; then the other side takes the
// maximum and this side follows it.
void insImgSetFitSide(int &side, int &other, int room, int origSide, int origOther, int maxOther)
{
    // For a side of 400 with a room of 100, an other side of 1200 comes to 300. If its maximum is
    // 200 it gets 200, and this side shrinks to 200 * 400 / 1200, rounded 67.
    other = insImgSetRound(double(room) / origSide * origOther);
    if (maxOther < other) {
        other = maxOther;
        side = insImgSetRound(double(maxOther) * origSide / origOther);
    } else {
        side = room;
    }
}

QSpinBox *insImgSetSpinBox(QWidget *parent, const char *name, int minimum, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range comes before the value: setValue() clamps to the range in force, and the default
    // one ends at 99.
    box->setRange(minimum, 9999);
    box->setValue(value);
    return box;
}

// Czech has one noun form for 1, another for 2 to 4, and a third for 0 and for 5 and more.
QString insImgSetCountText(int n)
{
    if (n == 1)
        return InsImgSet::tr("1 obrázek");
    if (n >= 2 && n <= 4)
        return InsImgSet::tr("%1 obrázky").arg(n);
    return InsImgSet::tr("%1 obrázků").arg(n);
}

} // namespace

InsImgSet::InsImgSet(QWidget *parent, const QStringList &files)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InsImgSet"));
    setWindowTitle(tr("Sbírka s popisky"));
    resize(300, 377);
    legendFont.setFamily(QStringLiteral("Arial"));
    // The screen with the page view is preferred; the primary screen steps in when there is no
    // view or no valid area.
    if (MainWindow::exists())
        if (QWidget *view = MainWindow::instance()->view())
            if (QScreen *screen = view->screen())
                screenRect = screen->availableGeometry();
    if (!screenRect.isValid())
        if (QScreen *screen = QGuiApplication::primaryScreen())
            screenRect = screen->availableGeometry();
    if (openTitle) {
        pageWidth = openTitle->activePageWidth();
        pageHeight = openTitle->activePageHeight();
    }

    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->setSizeConstraint(QLayout::SetMinimumSize);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(6, 6, 6, 6);
    labelObrCnt = new QLabel(this);
    labelObrCnt->setObjectName(QStringLiteral("labelObrCnt"));
    labelObrCnt->setMaximumWidth(160);
    labelObrCnt->setMargin(1);
    labelNevejdeSe = new QLabel(this);
    labelNevejdeSe->setObjectName(QStringLiteral("labelNevejdeSe"));
    labelNevejdeSe->setMaximumWidth(160);
    labelNevejdeSe->setMargin(1);
    labelNevejdeSe->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    labelNevejdeSe->setStyleSheet(QStringLiteral("color: red"));
    QFont bold = labelNevejdeSe->font();
    bold.setWeight(75);
    labelNevejdeSe->setFont(bold);
    column->addWidget(labelObrCnt);
    column->addWidget(labelNevejdeSe);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setMaximumWidth(208);
    auto *tabAuto = new QWidget;
    tabAuto->setObjectName(QStringLiteral("tabAuto"));
    auto *autoColumn = new QVBoxLayout(tabAuto);
    auto *form = new QFormLayout;
    spinBoxRidVys = insImgSetSpinBox(this, "spinBoxRidVys", 1, 100);
    spinBoxRidSir = insImgSetSpinBox(this, "spinBoxRidSir", 1, 100);
    spinBoxMaxVys = insImgSetSpinBox(this, "spinBoxMaxVys", 1, 200);
    spinBoxMaxSir = insImgSetSpinBox(this, "spinBoxMaxSir", 1, 200);
    spinBoxSpaceVert = insImgSetSpinBox(this, "spinBoxSpaceVert", 0, 5);
    spinBoxSpaceHor = insImgSetSpinBox(this, "spinBoxSpaceHor", 0, 5);
    form->addRow(spinBoxRidVys, new QLabel(tr("Požadovaná výška"), tabAuto));
    form->addRow(spinBoxRidSir, new QLabel(tr("Požadovaná šířka"), tabAuto));
    form->addRow(spinBoxMaxVys, new QLabel(tr("Maximální výška"), tabAuto));
    form->addRow(spinBoxMaxSir, new QLabel(tr("Maximální šířka"), tabAuto));
    form->addRow(spinBoxSpaceVert, new QLabel(tr("Vertikální mezera"), tabAuto));
    form->addRow(spinBoxSpaceHor, new QLabel(tr("Horizontální mezera"), tabAuto));
    autoColumn->addLayout(form);
    fast = new QCheckBox(tr("Rychlejší překreslování"), tabAuto);
    fast->setObjectName(QStringLiteral("fast"));
    autoColumn->addWidget(fast);
    autoColumn->addStretch();
    tabWidget->addTab(tabAuto, tr("Automaticky"));

    auto *tabManual = new QWidget;
    tabManual->setObjectName(QStringLiteral("tabManual"));
    auto *manualForm = new QFormLayout(tabManual);
    spinBoxPosX = insImgSetSpinBox(this, "spinBoxPosX", -9999, 0);
    spinBoxPosY = insImgSetSpinBox(this, "spinBoxPosY", -9999, 0);
    spinBoxWidth = insImgSetSpinBox(this, "spinBoxWidth", 0, 0);
    spinBoxHeight = insImgSetSpinBox(this, "spinBoxHeight", 0, 0);
    // They stay disabled while no picture is selected; syncManualFields() switches them.
    for (QSpinBox *box : {spinBoxPosX, spinBoxPosY, spinBoxWidth, spinBoxHeight})
        box->setEnabled(false);
    manualForm->addRow(spinBoxPosX, new QLabel(tr("Pozice X"), tabManual));
    manualForm->addRow(spinBoxPosY, new QLabel(tr("Pozice Y"), tabManual));
    manualForm->addRow(spinBoxWidth, new QLabel(tr("Šířka"), tabManual));
    manualForm->addRow(spinBoxHeight, new QLabel(tr("Výška"), tabManual));
    tabWidget->addTab(tabManual, tr("Ručně"));
    tabWidget->setCurrentIndex(0);
    column->addWidget(tabWidget);

    auto *legendRow = new QHBoxLayout;
    auto *legendLabel = new QLabel(tr("Popisek: "), this);
    legendLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    legendLabel->setMaximumWidth(70);
    legendRow->addWidget(legendLabel);
    legend = new QLineEdit(this);
    legend->setObjectName(QStringLiteral("legend"));
    // Enabled by selectionChanged() once a picture is selected. Until then eventFilter() handles a
    // click on it.
    legend->setEnabled(false);
    legend->setFixedWidth(160);
    legendRow->addWidget(legend);
    column->addLayout(legendRow);
    selFont = new QPushButton(tr("Písmo"), this);
    selFont->setObjectName(QStringLiteral("selFont"));
    selFont->setFixedWidth(160);
    auto *fontRow = new QHBoxLayout;
    fontRow->addStretch();
    fontRow->addWidget(selFont);
    column->addLayout(fontRow);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    keybButton = new QToolButton(this);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setMaximumWidth(80);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butCancel->setMaximumWidth(80);
    buttons->addWidget(keybButton);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    column->addLayout(buttons);
    mainLayout->addLayout(column);
    floatkeyboard::setupButton(keybButton, false);

    scene = new QGraphicsScene(this);
    scene->setBackgroundBrush(palette().color(palette().currentColorGroup(), QPalette::Window));
    auto *page = scene->addRect(0, 0, pageWidth, pageHeight, Qt::NoPen, QBrush(Qt::white));
    // Puts the white page below items with the default z value of 0.
    page->setZValue(-1);
    graphicsView = new QGraphicsView(scene, this);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A fixed scene rect keeps the view on the page even when a picture is dragged beyond its
    // edge.
    graphicsView->setSceneRect(0, 0, pageWidth, pageHeight);
    mainLayout->addWidget(graphicsView, 1);

    // Unreadable files get no record and are reported together after the loop.
    int failed = 0;
    for (const QString &file : files) {
        // Read through the size-checked reader: a file that claims a huge
        // size counts as unreadable instead of being allocated.
        const QImage image = readLimitedImage(file, maxPicturePixels());
        if (image.isNull()) {
            ++failed;
            continue;
        }
        addPicture(file, image);
    }
    labelObrCnt->setText(countText(pictures.size()));
    if (failed > 0)
        prompts::warning(this, tr("Chyba čtení obrázku"),
                            tr("%1 obrázků se nepodařilo načíst.").arg(failed), QMessageBox::Ok);
    // Runs before the signals are connected, so filling the six spin boxes does not start a layout
    // for each; upd() further down lays out once with the final values. An empty set has no mean
    // aspect to search with.
    if (!pictures.isEmpty())
        initialSearch();

    connect(spinBoxRidSir, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updRidSir);
    connect(spinBoxRidVys, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updRidVys);
    connect(spinBoxMaxSir, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updMaxSir);
    connect(spinBoxMaxVys, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::updMaxVys);
    connect(spinBoxSpaceHor, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::upd);
    connect(spinBoxSpaceVert, QOverload<int>::of(&QSpinBox::valueChanged), this, &InsImgSet::upd);
    connect(fast, &QCheckBox::stateChanged, this, &InsImgSet::upd);
    connect(scene, &QGraphicsScene::selectionChanged, this, &InsImgSet::selectionChanged);
    // From here on changes of the tab and of the manual fields reach their slots.
    QMetaObject::connectSlotsByName(this);
    upd();
    legend->installEventFilter(this);
}

// Adds the record of one picture and its two scene items. The callbacks carry its index, which
// stays valid because records are not removed or moved; a change of order is made in flowOrder
// alone.
void InsImgSet::addPicture(const QString &file, const QImage &image)
{
    Picture picture;
    picture.path = file;
    picture.origWidth = image.width();
    picture.origHeight = image.height();
    QImage reduced = image;
    // The preview has at most 300 pixels a side, so 1200 x 800 becomes 300 x 200. The layout goes
    // on computing with the original size kept in the record.
    if (image.width() > 300 || image.height() > 300)
        reduced = image.scaled(300, 300, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap preview(reduced.size());
    // White shows through where the picture is transparent.
    preview.fill(Qt::white);
    {
        // The inner block ends the painter before the pixmap is copied into the record.
        QPainter painter(&preview);
        painter.drawImage(0, 0, reduced);
    }
    picture.preview = preview;
    const int index = pictures.size();
    picture.item = new InsImgSetPic(preview.toImage());
    picture.item->setFlags(QGraphicsItem::ItemIsSelectable);
    picture.item->setData(0, index);
    picture.item->moved = [this, index]() { pictureMoved(index); };
    picture.item->scaled = [this, index]() { pictureScaled(index); };
    scene->addItem(picture.item);
    picture.captionView = new QGraphicsWebView;
    // The caption view grows with its text; render() gives it its width.
    picture.captionView->setResizesToContents(true);
    isolateWebPage(picture.captionView->page());
    picture.captionView->hide();
    scene->addItem(picture.captionView);
    // The two maxima may come from different pictures. initialSearch() uses them as limits that
    // none of the originals exceeds.
    maxOrigWidth = qMax(maxOrigWidth, picture.origWidth);
    maxOrigHeight = qMax(maxOrigHeight, picture.origHeight);
    pictures.append(picture);
    flowOrder.append(index);
}

InsImgSet::~InsImgSet()
{
    // Deleting a selected picture changes the selection: nothing may come
    // back to the dialog while its pictures go.
    scene->disconnect(this);
    // The handles were made for a picture item, so they go before the items do.
    removeHandles();
    // Deleting an item also takes it out of the scene. The scene is a child of the dialog and is
    // destroyed after this body.
    for (Picture &p : pictures) {
        delete p.captionView;
        delete p.item;
    }
}

QString InsImgSet::countText(int n)
{
    return insImgSetCountText(n);
}

// The check box belongs to the automatic tab, so manual mode scales smoothly whatever its state.
bool InsImgSet::fastScaling() const
{
    return tabWidget->currentIndex() == 0 && fast->isChecked();
}

// The gap grows by 1 for each 32 pixels and stops at 20: 64 gives 3, 608 gives 20, and larger
// sizes stay there.
int InsImgSet::gapFor(int size)
{
    return qMin(size / 32 + 1, 20);
}

// Sets the size of one picture from the requested size rw x rh and the maximum mw x mh, without
// enlarging it, and then the height its caption needs at that width. The order matters, because a
// narrower picture wraps its caption into more lines.
void InsImgSet::computeSize(Picture &p, int rw, int rh, int mw, int mh, const QFont &font)
{
    const int ow = p.origWidth;
    const int oh = p.origHeight;
    // Keeps a missing side out of the divisions below.
    if (ow <= 0 || oh <= 0) {
        p.width = p.height = 1;
    } else if (ow > rw && oh > rh) {
        // The side that has to shrink less takes its requested size, and the other may go beyond
        // its own up to the maximum. For 400 x 200 with 100 x 100 requested the ratios are 0.25
        // and 0.5, so the height leads and the result is 200 x 100, given a maximum width of at
        // least 200.
        if (double(rw) / ow > double(rh) / oh)
            insImgSetFitSide(p.width, p.height, rw, ow, oh, mh);
        else
            insImgSetFitSide(p.height, p.width, rh, oh, ow, mw);
    } else if (ow > rw) {
        // Wider than requested but not higher: here the maximum width is the limit, and a picture
        // between the two widths keeps its own size.
        if (ow > mw) {
            p.width = mw;
            p.height = insImgSetRound(double(mw) * oh / ow);
        } else {
            p.width = ow;
            p.height = oh;
        }
    } else if (oh > mh) {
        // The width is within the request, so just the maximum height counts. With a maximum of
        // 200, 50 x 400 becomes 25 x 200.
        p.height = mh;
        p.width = insImgSetRound(double(mh) * ow / oh);
    } else {
        p.width = ow;
        p.height = oh;
    }
    // A very long and thin picture can round to 0 on one side. place() also relies on widths of at
    // least 1.
    if (p.width == 0)
        p.width = 1;
    if (p.height == 0)
        p.height = 1;
    if (p.legend.isEmpty()) {
        p.captionHeight = 0;
    } else {
        // The huge height lets the text wrap at the picture's width without a limit below.
        // bottom() is the last pixel row, hence the added 1.
        const QRect bounds = QFontMetrics(font).boundingRect(
            QRect(0, 0, p.width, 2000000000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, p.legend);
        p.captionHeight = bounds.bottom() + 1;
    }
}

// Puts one picture at the cursor, or at the start of the next row if the width does not suffice,
// and moves the cursor behind it. rowHeight is the highest cell of the row so far. The three
// references carry the state from call to call and start at 0.
bool InsImgSet::place(Picture &p, int &cursorX, int &cursorY, int &rowHeight, int pageW, int pageH,
                      int gapH, int gapV)
{
    const int cell = p.height + p.captionHeight;
    // A cursor of 0 means an empty row: behind a placed picture it is at least 1.
    if (cursorX != 0) {
        // The gap after the last picture of a row does not count, so a row may end exactly at the
        // page edge.
        if (cursorX + p.width <= pageW) {
            // Trying the next row would not help, as it starts no higher than this one.
            if (cursorY + cell > pageH) {
                p.left = notPlaced;
                return false;
            }
            p.left = cursorX;
            p.top = cursorY;
            cursorX += p.width + gapH;
            rowHeight = qMax(rowHeight, cell);
            return true;
        }
        // A row at 0 that is 120 high, with a gap of 5, puts the next one at 125.
        cursorY += gapV + rowHeight;
        cursorX = 0;
    }
    if (p.width > pageW || cursorY + cell > pageH) {
        p.left = notPlaced;
        return false;
    }
    p.left = 0;
    p.top = cursorY;
    cursorX = p.width + gapH;
    rowHeight = cell;
    return true;
}

// Sizes and places the pictures in flow order and overwrites their records. The search uses it for
// trials too, so after a search the records hold the last trial until upd() lays out again.
bool InsImgSet::layoutPass(int rw, int rh, int mw, int mh, int gapH, int gapV)
{
    int cursorX = 0;
    int cursorY = 0;
    int rowHeight = 0;
    for (int k = 0; k < flowOrder.size(); ++k) {
        Picture &p = pictures[flowOrder.at(k)];
        computeSize(p, rw, rh, mw, mh, legendFont);
        if (!place(p, cursorX, cursorY, rowHeight, pageWidth, pageHeight, gapH, gapV)) {
            // This picture and the later ones are not placed; the later ones
            // keep the size they had.
            for (int j = k; j < flowOrder.size(); ++j) {
                pictures[flowOrder.at(j)].left = notPlaced;
                // A picture that is about to be hidden cannot stay selected. Deselecting it leads
                // to selectionChanged(), which sets current to -1.
                if (flowOrder.at(j) == current)
                    pictures[current].item->setSelected(false);
            }
            return false;
        }
    }
    return true;
}

bool InsImgSet::layoutFits()
{
    return layoutPass(spinBoxRidSir->value(), spinBoxRidVys->value(), spinBoxMaxSir->value(),
                      spinBoxMaxVys->value(), spinBoxSpaceHor->value(), spinBoxSpaceVert->value());
}

// A trial with the maximum at twice the requested size. A gap override of 0 or more is used as it
// is, while -1 derives the gap from the size: a width of 64 is tried with a gap of 3 and a maximum
// of 128.
bool InsImgSet::fitsWith(int w, int h)
{
    const int gapH = gapOverrideH >= 0 ? gapOverrideH : gapFor(w);
    const int gapV = gapOverrideV >= 0 ? gapOverrideV : gapFor(h);
    return layoutPass(w, h, 2 * w, 2 * h, gapH, gapV);
}

// One pass of the search for the requested size; w and h get the result,
// the searched value is returned. A result of -1 in w means the size of the
// largest files (the set fits at any size), -2 the smallest size of 1.
int InsImgSet::searchPass(bool byHeight, double aspect, int start, int &w, int &h)
{
    // Derives the other side from the searched one by the mean aspect, at least 1. With an aspect
    // of 1.5 a width of 64 gives a height of 42.
    auto follow = [&](int s, int &fw, int &fh) {
        if (byHeight) {
            fh = s;
            fw = qMax(1, int(s * aspect));
        } else {
            fw = s;
            fh = qMax(1, int(s / aspect));
        }
    };
    auto fits = [&](int s) {
        int fw = 0, fh = 0;
        follow(s, fw, fh);
        return fitsWith(fw, fh);
    };
    int low = 0;
    int high = 0;
    // First come doubling or halving steps from start until one size that fits and one that does
    // not are known; the bisection below then works between them.
    if (fits(start)) {
        int f = start;
        for (;;) {
            f *= 2;
            if (!fits(f))
                break;
            // A set that still fits here is taken to fit at any size. From a start of 64 this is
            // reached at 8192.
            if (f > 4999) {
                w = -1;
                return start;
            }
        }
        // f did not fit but its half did, which gives both ends of the interval.
        low = f >> 1;
        high = f;
    } else {
        int last = start;
        int found = -1;
        while (last > 1) {
            const int t = last >> 1;
            if (fits(t)) {
                found = t;
                break;
            }
            last = t;
        }
        // Halving went down to 1 without a fit, so there is no interval to search.
        if (found < 0) {
            w = -2;
            return start;
        }
        low = found;
        high = last;
    }
    // low is a size that fitted and high one that did not, and each step keeps it so. From 64 and
    // 128 six steps are enough.
    while (high - low > 1) {
        const int mid = (low + high) >> 1;
        if (fits(mid))
            low = mid;
        else
            high = mid;
    }
    follow(low, w, h);
    // Deriving a side from the aspect leaves some slack. The sides are stretched one pixel at a
    // time while the set still fits, the derived side first, and the page size bounds the loop.
    for (;;) {
        if (byHeight) {
            if (w < pageWidth && fitsWith(w + 1, h)) {
                ++w;
                continue;
            }
            if (h < pageHeight && fitsWith(w, h + 1)) {
                ++h;
                continue;
            }
        } else {
            if (h < pageHeight && fitsWith(w, h + 1)) {
                ++h;
                continue;
            }
            if (w < pageWidth && fitsWith(w + 1, h)) {
                ++w;
                continue;
            }
        }
        break;
    }
    // The searched value before the stretching; initialSearch() starts its second pass from it.
    return low;
}

// Fills the spin boxes with the largest size found for the set, in two passes. In the first the
// gaps grow with the tried size; the second keeps the gaps of the first result fixed, as the spin
// boxes will. There must be at least one picture.
void InsImgSet::initialSearch()
{
    double sum = 0.0;
    for (const Picture &p : qAsConst(pictures))
        sum += double(p.origWidth) / p.origHeight;
    const double aspect = sum / pictures.size();
    // The longer side of the mean shape is searched: the height for upright pictures, otherwise
    // the width.
    const bool byHeight = aspect < 1.0;
    int rw = 1, rh = 1, mw = 1, mh = 1;
    auto takeResult = [&](int w, int h) {
        // With the largest original sides as request and maximum, computeSize() leaves each
        // picture at its own size.
        if (w == -1) {
            rw = mw = maxOrigWidth;
            rh = mh = maxOrigHeight;
        } else if (w == -2) {
            rw = rh = mw = mh = 1;
        } else {
            rw = w;
            rh = h;
            mw = 2 * w;
            mh = 2 * h;
        }
    };
    gapOverrideH = -1;
    gapOverrideV = -1;
    int w = 0, h = 0;
    const int searched = searchPass(byHeight, aspect, 64, w, h);
    takeResult(w, h);
    gapOverrideH = gapFor(rw);
    gapOverrideV = gapFor(rh);
    w = h = 0;
    searchPass(byHeight, aspect, searched, w, h);
    takeResult(w, h);
    spinBoxRidSir->setValue(rw);
    spinBoxRidVys->setValue(rh);
    spinBoxMaxSir->setValue(mw);
    spinBoxMaxVys->setValue(mh);
    spinBoxSpaceHor->setValue(gapOverrideH);
    spinBoxSpaceVert->setValue(gapOverrideV);
}

// Brings the two scene items of a picture in line with its record. Comparing with the last drawn
// values spares an unchanged picture the scaling and its caption the costly rebuild.
void InsImgSet::render(Picture &p)
{
    if (p.left == notPlaced) {
        p.item->hide();
        p.captionView->hide();
        // With notPlaced remembered here, a later real position counts as a change and is set
        // again.
        p.lastLeft = p.left;
        p.lastTop = p.top;
        // Built again once the picture is placed.
        p.lastLegend.clear();
        return;
    }
    p.item->show();
    if (p.left != p.lastLeft || p.top != p.lastTop) {
        p.lastLeft = p.left;
        p.lastTop = p.top;
        p.item->moving = true;
        p.item->setPos(p.left, p.top);
        p.item->moving = false;
        p.captionView->setPos(p.left, p.top + p.height);
    }
    // The pixmap is scaled from the preview each time, not from the last pixmap, so repeated size
    // changes do not add up their losses.
    if (p.width != p.lastWidth || p.height != p.lastHeight) {
        p.lastWidth = p.width;
        p.lastHeight = p.height;
        p.item->moving = true;
        p.item->setPixmap(scalePixmap(p.preview, QSize(p.width, p.height), Qt::IgnoreAspectRatio,
                                      fastScaling() ? Qt::FastTransformation : Qt::SmoothTransformation));
        p.item->moving = false;
        // The caption wraps at the picture's width, and with a preferred height of 1 its text
        // decides how high it gets. It is then moved to the new lower edge.
        p.captionView->page()->setPreferredContentsSize(QSize(p.width, 1));
        p.captionView->setPos(p.left, p.top + p.height);
    }
    // A new width alone needs no rebuild, as the page wraps its text again. The HTML is built for
    // a new text or font, or when it is still missing.
    if (p.legend != p.lastLegend || legendFont != p.lastFont || (!p.legend.isEmpty() && p.html.isEmpty())) {
        p.lastLegend = p.legend;
        p.lastFont = legendFont;
        buildCaption(p);
    } else if (!p.legend.isEmpty()) {
        p.captionView->show();
    }
}

// execCommand works on the current selection, so the text must be selected before this runs. The
// family passes through jsQuote() because it becomes part of a script.
QString InsImgSet::fontNameScript(const QString &family)
{
    return QStringLiteral("document.execCommand('justifyCenter',false,null);"
                          "document.execCommand('fontName',false,%1);")
        .arg(jsQuote(family));
}

// Makes the HTML of a caption by running editing commands over the whole selected text, one after
// another. The result in p.html is what on_butOK_clicked() inserts as the text item.
void InsImgSet::buildCaption(Picture &p)
{
    if (p.legend.isEmpty()) {
        p.html.clear();
        p.captionView->hide();
        return;
    }
    p.captionView->show();
    QWebPage *page = p.captionView->page();
    QWebFrame *frame = page->mainFrame();
    // The editing commands work on editable content; it is switched off again once the caption is
    // done.
    page->setContentEditable(true);
    frame->setHtml(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=UTF-8\"></head><body><div></div></body></html>"),
                   QUrl());
    // The legend goes in as text: "<" and "&" are characters, never markup.
    frame->findFirstElement(QStringLiteral("div")).setPlainText(p.legend);
    page->triggerAction(QWebPage::SelectAll);
    // Loads the page's own HTML again, so the next command starts from the markup as written out.
    // Loading drops the selection, so it is made anew where another command follows.
    const auto reserialise = [page, frame](bool selectAll) {
        frame->setHtml(frame->toHtml(), QUrl());
        if (selectAll)
            page->triggerAction(QWebPage::SelectAll);
    };
    frame->evaluateJavaScript(fontNameScript(legendFont.family()));
    reserialise(true);
    // An empty entry stands for a style the font lacks. The weight limit of 57 is QFont's Medium,
    // so DemiBold and heavier count as bold.
    const QStringList commands = {
        legendFont.strikeOut() ? QStringLiteral("strikeThrough") : QString(),
        legendFont.weight() > 57 ? QStringLiteral("bold") : QString(),
        legendFont.style() != QFont::StyleNormal ? QStringLiteral("italic") : QString(),
        legendFont.underline() ? QStringLiteral("underline") : QString(),
    };
    for (const QString &command : commands) {
        if (command.isEmpty())
            continue;
        frame->evaluateJavaScript(QStringLiteral("document.execCommand('%1',false,null);").arg(command));
        reserialise(true);
    }
    // A font sized in pixels has no positive point size; 12 is used for it.
    const int points = legendFont.pointSize() > 0 ? legendFont.pointSize() : qRound(legendFont.pointSizeF());
    setWebFontSize(frame, points > 0 ? points : 12);
    reserialise(false);
    page->setContentEditable(false);
    p.html = frame->toHtml();
}

// The main step of the automatic mode: lays out all pictures, reports whether they fit and draws
// them. OK is disabled as long as one of them is left out.
void InsImgSet::upd()
{
    const bool ok = layoutFits();
    labelNevejdeSe->setText(ok ? QString() : tr("NEVEJDE SE"));
    butOK->setEnabled(ok);
    // Needed after a failed layout as well, since render() is what hides the pictures without a
    // place.
    for (int index : qAsConst(flowOrder))
        render(pictures[index]);
    // Comes last, because the fields show what the layout has just written.
    syncManualFields();
}

// Keeps the requested width at or below the maximum by raising the maximum: 250 against 200 makes
// both 250. The change calls updMaxSir(), which finds them equal and does not change this box in
// turn.
void InsImgSet::updRidSir(int value)
{
    if (spinBoxMaxSir->value() < value)
        spinBoxMaxSir->setValue(value);
    upd();
}

// The same rule for the height.
void InsImgSet::updRidVys(int value)
{
    if (spinBoxMaxVys->value() < value)
        spinBoxMaxVys->setValue(value);
    upd();
}

// The rule from the other side: a maximum of 80 under a request of 100 pulls the request down to
// 80.
void InsImgSet::updMaxSir(int value)
{
    if (value < spinBoxRidSir->value())
        spinBoxRidSir->setValue(value);
    upd();
}

void InsImgSet::updMaxVys(int value)
{
    if (value < spinBoxRidVys->value())
        spinBoxRidVys->setValue(value);
    upd();
}

// Ignores an index outside the list, such as a current of -1. Manual mode redraws just this
// picture; in automatic mode all are laid out again, because a caption that needs more lines can
// push later pictures down or off the page.
void InsImgSet::setLegend(int index, const QString &text)
{
    if (index < 0 || index >= pictures.size())
        return;
    pictures[index].legend = text;
    if (tabWidget->currentIndex() != 0)
        render(pictures[index]);
    else
        upd();
}

// One font serves all captions, so each caption height may change with it.
void InsImgSet::setCaptionFont(const QFont &font)
{
    legendFont = font;
    upd();
}

// Any index outside the list clears the selection. The scene item is changed rather than current,
// so selectionChanged() does the rest just as after a mouse click.
void InsImgSet::selectPicture(int index)
{
    if (index >= 0 && index < pictures.size())
        pictures[index].item->setSelected(true);
    else if (current >= 0)
        pictures[current].item->setSelected(false);
}

// Keeps current, the legend field and the handles in step with the selection of the scene.
void InsImgSet::selectionChanged()
{
    int selected = -1;
    // If several are selected, one that is not yet current wins, so a newly chosen picture takes
    // over. The current one is kept when it is the sole selection.
    for (int i = 0; i < pictures.size(); ++i)
        if (pictures.at(i).item->isSelected() && (selected < 0 || i != current))
            selected = i;
    if (selected >= 0) {
        current = selected;
        // One picture at a time.
        const QSignalBlocker quiet(scene);
        // With the scene's signals blocked, these changes do not call this method again in the
        // middle of its work.
        for (int i = 0; i < pictures.size(); ++i)
            if (i != selected)
                pictures[i].item->setSelected(false);
        legend->setEnabled(true);
        legend->setFocus(Qt::OtherFocusReason);
        // setText() does not send textEdited, so filling the field is not taken for an edit.
        legend->setText(pictures.at(current).legend);
        // Handles belong to manual mode; in the automatic flow the layout decides the places.
        if (tabWidget->currentIndex() != 0)
            createHandles();
    } else if (current >= 0) {
        current = -1;
        legend->setEnabled(false);
        legend->clear();
        removeHandles();
    }
    syncManualFields();
}

// Copies the current record into the manual fields, or zeros if nothing is selected. syncing makes
// the slots of these fields ignore the changes; otherwise setting the width would derive a new
// height and overwrite the record.
void InsImgSet::syncManualFields()
{
    syncing = true;
    const bool have = current >= 0;
    const Picture *p = have ? &pictures.at(current) : nullptr;
    spinBoxPosX->setValue(have ? p->left : 0);
    spinBoxPosY->setValue(have ? p->top : 0);
    spinBoxWidth->setValue(have ? p->width : 0);
    spinBoxHeight->setValue(have ? p->height : 0);
    for (QSpinBox *box : {spinBoxPosX, spinBoxPosY, spinBoxWidth, spinBoxHeight})
        box->setEnabled(have);
    syncing = false;
}

// Handles are bound to one item, so the old ones go before those for the current picture are made.
void InsImgSet::createHandles()
{
    removeHandles();
    if (current < 0)
        return;
    handles = new TransformHandles(pictures[current].item, true, true, false, Qt::black, false,
                                   QColor(0, 0, 0, 0), nullptr);
}

// May be called without handles, since deleting a null pointer does nothing. Resetting the pointer
// keeps updateHandles() from using deleted ones.
void InsImgSet::removeHandles()
{
    delete handles;
    handles = nullptr;
}

void InsImgSet::updateHandles()
{
    if (handles)
        handles->update(false);
}

// The way back from the scene to the record: takes over position and size from the item and lets
// the fields and the caption follow.
void InsImgSet::pictureMoved(int index)
{
    if (index < 0 || index >= pictures.size())
        return;
    Picture &p = pictures[index];
    updateHandles();
    p.left = int(std::round(p.item->pos().x()));
    p.top = int(std::round(p.item->pos().y()));
    // The visible size is that of the pixmap times the scale of the transform: 100 pixels at 1.5
    // count as 150.
    const QTransform t = p.item->transform();
    p.width = int(std::round(p.item->pixmap().width() * t.m11()));
    p.height = int(std::round(p.item->pixmap().height() * t.m22()));
    // The item is already there, so render() must not see a new position.
    p.lastLeft = p.left;
    p.lastTop = p.top;
    syncManualFields();
    p.captionView->page()->setPreferredContentsSize(QSize(p.width, 1));
    p.captionView->setPos(p.left, p.top + p.height);
}

// Takes the size of the item's pixmap into the record and has the picture drawn again at that
// size.
void InsImgSet::pictureScaled(int index)
{
    if (index < 0 || index >= pictures.size())
        return;
    // The picture was drawn at its new size from the preview source again.
    Picture &p = pictures[index];
    p.width = qMax(1, p.item->pixmap().width());
    p.height = qMax(1, p.item->pixmap().height());
    // This value marks the size as not yet drawn and so sends render() into its scaling branch.
    p.lastWidth = neverRendered;
    render(p);
    syncManualFields();
    updateHandles();
}

void InsImgSet::on_legend_textEdited(const QString &text)
{
    setLegend(current, text);
}

void InsImgSet::on_selFont_clicked()
{
    bool accepted = false;
    const QFont chosen = FontDialog::getFont(&accepted, legendFont, this, tr("Zvol font"), true, true, true, true);
    if (accepted)
        setCaptionFont(chosen);
}

// Switches the mode: index 0 is the automatic flow, the other tab the manual arrangement. The
// manual places start from the last layout, and the way back turns them into a new flow order.
void InsImgSet::on_tabWidget_currentChanged(int index)
{
    if (index != 0) {
        for (Picture &p : pictures) {
            p.item->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsMovable
                             | QGraphicsItem::ItemSendsScenePositionChanges);
            // Pictures the flow left out appear in the top left corner, where they can be taken
            // and moved.
            if (p.left == notPlaced) {
                p.left = 0;
                p.top = 0;
                render(p);
            }
        }
        // Manual mode has no fit test, so an earlier failed layout must not keep OK disabled.
        butOK->setEnabled(true);
        if (current >= 0)
            createHandles();
        return;
    }
    removeHandles();
    for (Picture &p : pictures)
        p.item->setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsScenePositionChanges);
    // The flow goes on in the reading order of the manual arrangement;
    // pictures at one place come in the reverse of their previous order.
    QList<int> order = flowOrder;
    // Reversing first and then sorting stably yields that order. With 0, 1, 2, where 0 and 2 lie
    // at one place and 1 below them, the result is 2, 0, 1.
    std::reverse(order.begin(), order.end());
    // The top decides first and is compared to the pixel, so a picture one pixel higher comes
    // before one further left.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        const Picture &pa = pictures.at(a);
        const Picture &pb = pictures.at(b);
        return pa.top != pb.top ? pa.top < pb.top : pa.left < pb.left;
    });
    flowOrder = order;
    upd();
}

// A typed position goes into the record, from there to the scene, and the handles follow the item
// last.
void InsImgSet::on_spinBoxPosX_valueChanged(int value)
{
    if (syncing || current < 0)
        return;
    pictures[current].left = value;
    render(pictures[current]);
    updateHandles();
}

void InsImgSet::on_spinBoxPosY_valueChanged(int value)
{
    if (syncing || current < 0)
        return;
    pictures[current].top = value;
    render(pictures[current]);
    updateHandles();
}

// Sets one side and derives the other from the original proportions, at least 1. For an original
// of 400 x 300 a width of 200 gives a height of 150.
void InsImgSet::manualSize(bool widthLeads, int value)
{
    if (syncing || current < 0)
        return;
    Picture &p = pictures[current];
    // Without this the setValue() calls below would enter here again and derive the typed side
    // anew from the rounded one.
    syncing = true;
    // The fields allow 0 because they show it without a selection, but a picture needs at least 1.
    if (value == 0) {
        (widthLeads ? spinBoxWidth : spinBoxHeight)->setValue(1);
        value = 1;
    }
    if (widthLeads) {
        p.width = value;
        p.height = qMax(1, int(double(p.origHeight) * value / qMax(1, p.origWidth) + 0.5));
        spinBoxHeight->setValue(p.height);
    } else {
        p.height = value;
        p.width = qMax(1, int(double(p.origWidth) * value / qMax(1, p.origHeight) + 0.5));
        spinBoxWidth->setValue(p.width);
    }
    syncing = false;
    render(p);
    updateHandles();
}

void InsImgSet::on_spinBoxWidth_valueChanged(int value)
{
    manualSize(true, value);
}

void InsImgSet::on_spinBoxHeight_valueChanged(int value)
{
    manualSize(false, value);
}

// A disabled field does not react to the mouse itself, yet an event filter still sees the press.
// Selecting a picture enables the field and gives it the focus through selectionChanged().
bool InsImgSet::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the empty caption field starts at the first picture.
    if (watched == legend && event->type() == QEvent::MouseButtonPress && !legend->isEnabled()
        && !flowOrder.isEmpty())
        selectPicture(flowOrder.first());
    return QDialog::eventFilter(watched, event);
}

// Inserts each picture as an image item and, if it has a legend, a text item under it, both joined
// in a group. A picture that fails is noted and the others go on; the list of failures is shown at
// the end, and the dialog is accepted in any case.
void InsImgSet::on_butOK_clicked()
{
    const bool homeFlag = titlecontext::homeMode != 0;
    const QString imageFolder = titlecontext::docFolderPath(homeFlag) + QStringLiteral("images/");
    QStringList skipped;
    // The items are inserted in the order of the files, not in flowOrder.
    for (const Picture &p : qAsConst(pictures)) {
        if (!openTitle)
            break;
        // The chosen file is imported, not the preview with its 300 pixels a side.
        const QString rel = importUserImageScaled(p.path, maxImageSize(), Qt::KeepAspectRatio);
        const QImage image = rel.isEmpty() ? QImage() : readLimitedImage(imageFolder + rel, maxPicturePixels());
        if (image.isNull()) {
            skipped << QDir::toNativeSeparators(p.path);
            continue;
        }
        FileItem row = newInsertRow(QStringLiteral("image"), p.left, p.top, p.width, p.height, QString());
        row.home = homeFlag;
        GraphicsFileProxyImageItem::makeLowResImage(QStringLiteral("images/") + rel, image,
                                                    openTitle->pageSize(openTitle->activePageId()),
                                                    homeFlag, row.src, row.highresImg);
        const int imageId = openTitle->insertItem(row, -1, nullptr, nullptr);
        if (imageId < 1) {
            skipped << QDir::toNativeSeparators(p.path);
            continue;
        }
        if (p.legend.isEmpty())
            continue;
        // The caption starts at the lower edge of the picture: a top of 40 and a height of 150 put
        // it at 190.
        FileItem text = newInsertRow(QStringLiteral("text"), p.left, p.top + p.height, p.width, p.height, p.html);
        text.home = homeFlag;
        const int textId = openTitle->insertItem(text, -1, nullptr, nullptr);
        if (textId < 1) {
            // No picture without the caption it was given: the pair goes whole or not at all.
            openTitle->deleteItem(imageId);
            skipped << QDir::toNativeSeparators(p.path);
            continue;
        }
        openTitle->createGroup({imageId, textId}, newItemLayer, false, false, QString(), QString());
    }
    if (!skipped.isEmpty())
        prompts::warning(this, tr("Chyba"),
                            tr("Tyto obrázky se nepodařilo vložit:\n%1").arg(skipped.join(QLatin1Char('\n'))),
                            QMessageBox::Ok);
    accept();
}

void InsImgSet::on_butCancel_clicked()
{
    close();
}

void InsImgSet::showEvent(QShowEvent *event)
{
    event->accept();
    // Centred on the screen that shows the page view.
    const QRect frame = frameGeometry();
    const int x = screenRect.left() + (((screenRect.right() - screenRect.left()) - (frame.right() - frame.left())) >> 1);
    const int y = screenRect.top() + (((screenRect.bottom() - screenRect.top()) - (frame.bottom() - frame.top())) >> 1);
    move(x, y);
    QDialog::showEvent(event);
    // Queued, so the view is scaled after the show event has been handled. The call goes by name,
    // so scaleGV() must stay known to the meta-object system.
    QMetaObject::invokeMethod(this, "scaleGV", Qt::QueuedConnection);
}

// Fits the page to the view at each resize. The first time with valid sizes it also enlarges the
// window towards two thirds of the screen and gives the view the shape of the page.
void InsImgSet::resizeEvent(QResizeEvent *event)
{
    event->accept();
    QDialog::resizeEvent(event);
    scaleGV();
    if (sizeAdjusted || !screenRect.isValid() || pageWidth <= 0 || pageHeight <= 0)
        return;
    // Set before the resize() at the end, which leads back into this method.
    sizeAdjusted = true;
    const QRect frame = frameGeometry();
    // On a screen area of 1920 x 1080 the frame aims at 1280 x 720; a side that is already larger
    // gets no extra.
    int extraW = qMax(0, 2 * screenRect.width() / 3 - frame.width());
    int extraH = qMax(0, 2 * screenRect.height() / 3 - frame.height());
    const QRect contents = graphicsView->contentsRect();
    const int wishedW = contents.width() + extraW;
    const int wishedH = contents.height() + extraH;
    // Compares the shapes by cross multiplication, in 64 bits so the products cannot overflow, and
    // trims the side with too much room. For a wished view of 1000 x 700 and a page of 800 x 600
    // the width comes down to 933.
    if (qint64(wishedW) * pageHeight > qint64(wishedH) * pageWidth)
        extraW += int(double(wishedH) * pageWidth / pageHeight + 0.5) - wishedW;
    else
        extraH += int(double(wishedW) * pageHeight / pageWidth + 0.5) - wishedH;
    resize(width() + extraW, height() + extraH);
}

void InsImgSet::scaleGV()
{
    if (pageWidth > 0 && pageHeight > 0) {
        // scale() multiplies onto the present transform, so without the reset the factors of
        // earlier calls would pile up.
        graphicsView->resetTransform();
        const QRect contents = graphicsView->contentsRect();
        // The smaller ratio wins, so the page is visible as a whole.
        const double scale = qMin(double(contents.width()) / pageWidth, double(contents.height()) / pageHeight);
        // A view without any room gives 0, which would collapse the page to nothing.
        if (scale > 0)
            graphicsView->scale(scale, scale);
    }
    // The handles are updated after the new scale is in force.
    updateHandles();
}

bool InsImgSet::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_InsImgSet.cpp"
