/*
 * Turns a game's XML into levels and cards, and works out where picture, answer line and palette
 * sit in the widget. loadConfig runs the chain: readXml fills the settings and the level list,
 * layoutBoard sets the areas, and startLevel builds the cards of one level, which layoutPieces
 * measures and places in those areas. A resize or a change of the kept-clear rectangles enters
 * again at layoutBoard. Three lists of raw pointers own the cards: the palette, the cards taken
 * from it and the answer slots. Painting is handed to the page item.
 */
#include "games/game7/Game7ItemW.h"

#include "games/common/GamePicture.h"
#include "games/common/SkipToEndElement.h"
#include "games/game7/Game7Config.h"
#include "items/games/Game7Item.h"
#include "items/games/GameItemFit.h"
#include "titledb/TitleFileWriter.h"
#include "util/TimeScale.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QFile>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <cmath>
#include <utility>

namespace vq {

namespace {

const char game7wContext[] = "vq::Game7ItemW";

// True for "#<a.png>", false for "#cat" and "<a.png>". Callers must ask this before testing for a
// bare "#", since a fixed picture would otherwise be measured as text.
bool game7wIsFixedPicture(const QString &text)
{
    return text.startsWith(QLatin1String("#<")) && text.endsWith(QLatin1Char('>'));
}

} // namespace

Game7ItemW::Game7ItemW(QGraphicsView *view_, const QString &folder, Game7Item *item_)
    : QWidget(nullptr), view(view_), exerciseFolder(folder), item(item_),
      // A source that leaves the title gives no folder and so no file.
      configPath(folder.isEmpty() ? QString() : folder + QStringLiteral("/game7_config.xml"))
{
    mPieceFont.setPixelSize(32);
    // Single shot, so one flash ends in one reset; the step timer below repeats for the life of
    // the widget.
    colorTimer.setSingleShot(true);
    stepTimer.setInterval(scaledMs(16));
    connect(&stepTimer, &QTimer::timeout, this, &Game7ItemW::slot_step);
    connect(&colorTimer, &QTimer::timeout, this, &Game7ItemW::slot_resetSolutionColor);
    stepTimer.start();
    slot_resetSolutionColor();
    // Runs after the timers and the font are set up, because it goes on to start level 0, which
    // lays out and repaints.
    loadConfig();
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game7ItemW::~Game7ItemW()
{
    clearPieces();
}

// The pieces are plain structs without a QObject parent, so they are freed here. Pointers handed
// out earlier by answerSlots(), allPieces() or paletteList() dangle afterwards. dragIndex counts
// into movingPieces and must be dropped with it.
void Game7ItemW::clearPieces()
{
    qDeleteAll(palettePieces);
    qDeleteAll(movingPieces);
    qDeleteAll(slotPieces);
    palettePieces.clear();
    movingPieces.clear();
    slotPieces.clear();
    dragIndex = -1;
}

QPixmap Game7ItemW::loadPicture(const QString &name) const
{
    if (!item || name.isEmpty())
        return QPixmap();
    return loadGamePicture(item->gameFilePath(name));
}

void Game7ItemW::loadConfig()
{
    levels.clear();
    clearPieces();
    QFile file(configPath);
    // On failure the level list stays empty, and startLevel does nothing with an empty list.
    if (!openTitleFileConfined(file, configPath) || !xmlNestingWithinLimit(file)) {
        Game7Config::showReadFailure();
        return;
    }
    QXmlStreamReader reader(&file);
    readXml(reader, QString());
    // The order matters: layoutBoard needs the layout mode, image height and continue picture just
    // read, and startLevel fits its picture and cards into the areas that layoutBoard sets.
    layoutBoard();
    startLevel(0);
}

// Walks the children of one element and returns at its end tag. The outermost call passes an empty
// name and runs until the document ends or the reader reports an error. Container elements recurse
// with their own name as enclosing, which is how an element is accepted only under the right
// parent; the rest is skipped whole.
void Game7ItemW::readXml(QXmlStreamReader &reader, const QString &enclosing)
{
    for (;;) {
        reader.readNext();
        if (reader.atEnd() || reader.hasError())
            return;
        if (reader.isEndElement() && reader.name() == enclosing)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attrs = reader.attributes();
        if (name == QLatin1String("game")) {
            // Must come before the recursion, since the reader holds the attributes of the current
            // start tag only until it moves on.
            readGame(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("header-widget") && enclosing == QLatin1String("game")) {
            if (item)
                item->readHeaderWidget(reader);
            else
                skipToEndElement(reader, name, game7wContext);
        } else if (name == QLatin1String("level") && enclosing == QLatin1String("game")) {
            Game7Level level;
            level.image = attrs.value(QLatin1String("image")).toString();
            level.sound = attrs.value(QLatin1String("sound")).toString();
            level.fillBg = attrs.value(QLatin1String("fill_bg")) == QLatin1String("true");
            // Appended before its children are read, because the item branch adds its texts to
            // levels.last().
            levels.append(level);
            readXml(reader, name);
        } else if (name == QLatin1String("item") && enclosing == QLatin1String("level")) {
            const QString src = attrs.value(QLatin1String("src")).toString();
            if (!src.isEmpty() && !levels.isEmpty()) {
                // The mere presence of "image" marks a picture card, whatever its value. With src
                // "cat.png" the text becomes "<cat.png>", and a correct static card becomes
                // "#<cat.png>". "static" has no effect on a card that is not correct.
                QString text = attrs.hasAttribute(QLatin1String("image")) ? QLatin1Char('<') + src + QLatin1Char('>')
                                                                           : src;
                if (attrs.value(QLatin1String("correct")) == QLatin1String("true")) {
                    if (attrs.value(QLatin1String("static")) == QLatin1String("true"))
                        text.prepend(QLatin1Char('#'));
                    levels.last().correctItems.append(text);
                } else {
                    levels.last().additionalItems.append(text);
                }
            }
            skipToEndElement(reader, name, game7wContext);
        } else if (name == QLatin1String("graphics") && enclosing == QLatin1String("game")) {
            readXml(reader, name);
        } else if (name == QLatin1String("continue") && enclosing == QLatin1String("graphics")) {
            continuePixmap = loadPicture(attrs.value(QLatin1String("src")).toString());
            // A missing or non-numeric size reads as 0, which layoutBoard replaces by a share of
            // the widget.
            continueSize = QSize(attrs.value(QLatin1String("width")).toInt(),
                                 attrs.value(QLatin1String("height")).toInt());
            skipToEndElement(reader, name, game7wContext);
        } else {
            skipToEndElement(reader, name, game7wContext);
        }
    }
}

// Reads the attributes of the start tag the reader stands on, without advancing it. A missing
// version counts as 0 and so as an old file.
void Game7ItemW::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    const int version = attrs.value(QLatin1String("version")).toInt();
    // Files before version 2 always shuffled their cards.
    shuffle = version < 2 || attrs.value(QLatin1String("shuffle")) == QLatin1String("true");
    shuffleLevels = attrs.value(QLatin1String("shuffle_levels")) == QLatin1String("true");
    if (attrs.hasAttribute(QLatin1String("shuffle_keep_first")))
        shuffleKeepFirst = attrs.value(QLatin1String("shuffle_keep_first")) == QLatin1String("true");
    // Without the attribute this stores an empty string, which plays from the left, since the play
    // code tests for "right" alone.
    if (version > 3)
        direction = attrs.value(QLatin1String("direction")).toString();
    finalImage = loadPicture(attrs.value(QLatin1String("final_image")).toString());
    if (attrs.hasAttribute(QLatin1String("font_scale"))) {
        const QString scale = attrs.value(QLatin1String("font_scale")).toString();
        // A value with a comma, such as "0,5", is ignored and the earlier scale stays in force.
        if (!scale.contains(QLatin1Char(',')))
            fontScale = scale.toDouble();
    }
    if (attrs.hasAttribute(QLatin1String("font")))
        mPieceFont.setFamily(attrs.value(QLatin1String("font")).toString());
    if (attrs.hasAttribute(QLatin1String("layout")))
        layoutMode = attrs.value(QLatin1String("layout")).toString();
    const QString height = attrs.value(QLatin1String("image_height")).toString();
    // "45%" gives 0.45. A value without the percent sign leaves the field as it was; while it is
    // negative, layoutBoard uses its own share for the layout mode.
    if (height.endsWith(QLatin1Char('%')))
        imageHeight = double(height.left(height.size() - 1).toFloat() / 100.0f);
}

// Index 0 or below starts a new round and may reorder the levels; an index past the end finishes
// the game and leaves the last level's cards in place. The finished flag is not cleared here, so a
// caller that restarts has to do it.
void Game7ItemW::startLevel(int index)
{
    if (levels.isEmpty())
        return;
    if (index <= 0) {
        index = 0;
        if (shuffleLevels)
            shuffleLevelList();
    }
    if (index >= levels.size()) {
        finished = true;
        repaint();
        return;
    }
    solved = false;
    slotIndex = 0;
    currentLevel = index;
    clearPieces();
    const Game7Level &level = levels.at(index);
    const QRect box = mLevelImage.rect;
    mLevelImage = GameItemPixmap(loadPicture(level.image));
    fitGamePixmap(&mLevelImage, box);
    fitGamePixmap(&mLevelImage, imageRect);
    // Additional cards go in first, so an unshuffled palette shows them ahead of the correct ones.
    for (const QString &text : level.additionalItems)
        addPalettePiece(text);
    for (const QString &text : level.correctItems) {
        addPalettePiece(text);
        auto *slot = new Game7Piece;
        slot->text = text;
        // Strips the fixed mark first, so that "<a.png>" and "#<a.png>" both load "a.png".
        const QString bare = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
        if (bare.startsWith(QLatin1Char('<')) && bare.endsWith(QLatin1Char('>')))
            slot->picture = GameItemPixmap(loadPicture(bare.mid(1, bare.size() - 2)));
        slotPieces.append(slot);
    }
    // Shuffling must precede layoutPieces, which gives out grid cells in list order.
    if (shuffle)
        shufflePalette();
    layoutPieces();
    // Counts no card as placed; it just skips leading gaps and fixed cards. A level made of
    // nothing else is solved at once.
    advanceSlot(false);
    repaint();
}

// Gaps, hyphens and fixed cards get no palette card, as the pupil doesn't place them. A repeated
// text gets one card, which is enough because a press takes a copy and leaves the card lying.
void Game7ItemW::addPalettePiece(const QString &text)
{
    if (text == QLatin1String("-") || text == QLatin1String("_") || text.startsWith(QLatin1Char('#')))
        return;
    for (const Game7Piece *piece : qAsConst(palettePieces))
        if (piece->text == text)
            return;
    auto *piece = new Game7Piece;
    piece->text = text;
    if (text.startsWith(QLatin1Char('<')))
        piece->picture = GameItemPixmap(loadPicture(text.mid(1, text.size() - 2)));
    palettePieces.append(piece);
}

void Game7ItemW::shuffleLevelList()
{
    const int n = levels.size();
    if (n < 2)
        return;
    // k is the first position that may change. With four levels and the first kept, i runs from 3
    // to 2 and j is drawn from 1 to i, so index 0 is never touched.
    const int k = shuffleKeepFirst ? 1 : 0;
    for (int i = n - 1; i >= k + 1; --i) {
        const int j = k + QRandomGenerator::global()->bounded(i + 1 - k);
        levels.swapItemsAt(i, j);
    }
}

void Game7ItemW::shufflePalette()
{
    for (int i = palettePieces.size() - 1; i >= 1; --i) {
        const int j = QRandomGenerator::global()->bounded(i + 1);
        palettePieces.swapItemsAt(i, j);
    }
}

void Game7ItemW::layoutBoard()
{
    const int W = width();
    const int H = height();
    if (W < 1 || H < 1)
        return;
    const int m = int(0.05 * H);
    int reserve = 0;
    if (!continuePixmap.isNull()) {
        const int bw = continueSize.width() > 0 ? continueSize.width() : int(0.15 * W);
        const int bh = continueSize.height() > 0 ? continueSize.height() : int(0.1 * H);
        continueRect = QRect(W - bw - m, H - bh - m, bw, bh);
        GameItemPixmap fit(continuePixmap);
        fitGamePixmap(&fit, continueRect);
        continueDrawRect = fit.pictureRect;
        // Keeps a band at the bottom for the continue picture. Without one, continueRect keeps its
        // earlier value, null at first, and a null rectangle contains no click.
        reserve = m + bh;
    }
    const int F = H - reserve;
    const bool vertical = layoutMode == QLatin1String("vertical");
    const double p = imageHeight >= 0 ? imageHeight : (vertical ? 0.25 : 0.6);
    if (vertical) {
        // QRect built from two points includes both corners, hence the -1 on the right and bottom
        // edges.
        imageRect = QRect(QPoint(m, m), QPoint(W - 1 - m, m + int(p * F) - 1));
        const int t = int(p * F + 2 * m);
        answerRect = QRect(QPoint(m, t), QPoint(W - 1 - m, t + int(0.4 * (F - t)) - 1));
        paletteRect = QRect(QPoint(m, int(t + 0.4 * (F - t) + m)), QPoint(W - 1 - m, F - m - 1));
    } else {
        const int V = W - 3 * m;
        imageRect = QRect(QPoint(m, m), QPoint(m + int(0.4 * V) - 1, m + int(p * F) - 1));
        const int a = int(2 * m + 0.4 * V);
        answerRect = QRect(QPoint(a, m), QPoint(a + int(0.6 * V) - 1, imageRect.bottom()));
        paletteRect = QRect(QPoint(m, int(p * F + 2 * m)), QPoint(W - m - 1, F - m - 1));
    }
    // The board draws no ground of its own: what the page holds under it
    // shows through, so nothing of the game is laid over it.
    imageRect = largestClearPart(imageRect, keepClear);
    answerRect = largestClearPart(answerRect, keepClear);
    paletteRect = largestClearPart(paletteRect, keepClear);
    fitGamePixmap(&mLevelImage, imageRect);
    layoutPieces();
}

void Game7ItemW::setKeepClear(const QList<QRect> &rects)
{
    // An unchanged list returns early, so callers may pass it repeatedly without a new layout.
    if (rects == keepClear)
        return;
    keepClear = rects;
    layoutBoard();
}

// Finds one common cell size for the cards, scales the whole answer line into answerRect, then
// picks a palette grid whose cards are no larger than those on the line. It leaves mPieceFont at
// the size that slotX and pieceFont() rely on, and needs both slots and palette cards.
void Game7ItemW::layoutPieces()
{
    if (width() == 0 || height() == 0 || slotPieces.isEmpty() || palettePieces.isEmpty())
        return;
    mPieceFont.setPixelSize(48);
    int cellW = 0;
    int cellH = 0;
    {
        const QFontMetrics fm(mPieceFont);
        const int sp = fm.horizontalAdvance(QLatin1Char(' '));
        for (const Game7Piece *piece : qAsConst(palettePieces)) {
            const QSize natural = piece->picture.isNull()
                                      ? QSize(fm.horizontalAdvance(piece->text) + 2 * sp, fm.height() + sp)
                                      : piece->picture.size();
            cellW = std::max(cellW, natural.width());
            cellH = std::max(cellH, natural.height());
        }
    }
    if (cellW == 0 || cellH == 0)
        return;
    mPieceFont.setPixelSize(std::max(1, int(fontScale * cellH)));
    const QFontMetrics fm2(mPieceFont);
    const int sp2 = fm2.horizontalAdvance(QLatin1Char(' '));
    // L is the width of the answer line at the unscaled cell size. The widths must follow the same
    // rules as slotX, or placed cards would drift from their slots.
    const int n = slotPieces.size();
    int L = 0;
    for (int j = 0; j < n; ++j) {
        const QString &text = slotPieces.at(j)->text;
        if (text == QLatin1String("_") || text == QLatin1String("-"))
            L += sp2;
        else if (game7wIsFixedPicture(text))
            L += cellW;
        else if (text.startsWith(QLatin1Char('#')))
            L += fm2.horizontalAdvance(text.mid(1)) + (j > 0 ? sp2 : 0) + (j < n - 1 ? sp2 : 0);
        else
            L += cellW;
    }
    const QSize S = scaleSizeToFit(QSize(L, cellH), answerRect.size(), true);
    // u is the card width on the scaled line. A cell of 100 x 50 and L = 400 in an answer area of
    // 600 x 200 give S = 600 x 75 and u = 150.
    const double u = double(S.height()) / cellH * cellW;
    if (u <= 0)
        return;
    const int Pw = paletteRect.width();
    const int Ph = paletteRect.height();
    const int N = palettePieces.size();
    int rows = 1;
    int columns = N;
    if (u * N > Pw) {
        if (Ph <= 0)
            return;
        // a is the palette's aspect ratio divided by the cell's. Ten such cells in a palette of
        // 600 x 150 give a = 2: two rows need 5 columns, above 4, while three rows need 4, within
        // 6, so the grid is 4 by 3.
        const double a = (double(Pw) / Ph) / (double(cellW) / cellH);
        if (N > std::ceil(a)) {
            // A palette of no width would find no grid: one column is the end.
            for (rows = 2;; ++rows) {
                columns = int(std::ceil(double(N) / rows));
                if (columns <= rows * a || columns <= 1)
                    break;
            }
        }
    }
    QSize G = scaleSizeToFit(QSize(cellW * columns, cellH * rows), QSize(Pw, Ph), true);
    int cw = G.width() / columns;
    int ch;
    // Caps the cards at their size on the answer line; G is rebuilt to keep the smaller grid
    // centred.
    if (cw > u) {
        cw = int(u);
        ch = S.height();
        G = QSize(cw * columns, S.height() * rows);
    } else {
        ch = G.height() / rows;
    }
    // The gap is taken off the card size, so neighbours stay apart. A cell of 100 x 50 has g = 2
    // and a card of 96 x 46.
    const int g = int(0.04 * ch);
    const int pw = cw - 2 * g;
    const int ph = ch - 2 * g;
    mPieceFont.setPixelSize(std::max(1, int(ph * fontScale)));
    // Shrinks the line in the ratio of final card width to u: 600 * 96 / 150 = 384. slotX centres
    // the line by this.
    lineWidth = int(S.width() * pw / u);
    for (int k = 0; k < N; ++k) {
        Game7Piece *piece = palettePieces.at(k);
        const QPoint topLeft(paletteRect.left() + int((Pw - G.width()) * 0.5) + (k % columns) * cw,
                             paletteRect.top() + int((Ph - G.height()) * 0.5) + (k / columns) * ch);
        piece->setRect(QRect(topLeft, QSize(pw, ph)));
        piece->home = topLeft;
    }
    const QFontMetrics fm3(mPieceFont);
    int widest = 0;
    for (const Game7Piece *piece : qAsConst(palettePieces))
        if (piece->picture.isNull())
            widest = std::max(widest, fm3.horizontalAdvance(piece->text));
    // One font serves all the cards, so the longest text decides. With pw = 96 and scale 0.8 the
    // limit is 76.8; a text 120 wide takes a font of 36 pixels down to 23.
    if (widest > pw * fontScale)
        mPieceFont.setPixelSize(std::max(1, int(mPieceFont.pixelSize() * (pw * fontScale / widest))));
}

QSize Game7ItemW::pieceSize() const
{
    return palettePieces.isEmpty() ? QSize(-1, -1) : palettePieces.first()->rect.size();
}

// The final picture takes precedence over an opened level picture; a null pixmap means nothing
// lies over the board.
QPixmap Game7ItemW::overlayPixmap() const
{
    if (finished)
        return finalImage;
    if (imageShown)
        return mLevelImage;
    return QPixmap();
}

bool Game7ItemW::fillBackground() const
{
    if (finished || currentLevel < 0 || currentLevel >= levels.size())
        return false;
    return levels.at(currentLevel).fillBg;
}

void Game7ItemW::slot_resetSolutionColor()
{
    mSolutionColor = QColor(QStringLiteral("#fefae9"));
    repaint();
}

void Game7ItemW::flashSolutionColor(const QColor &color)
{
    mSolutionColor = color;
    // Starting a running timer restarts it, so a second flash gets its full time.
    colorTimer.start(scaledMs(3000));
    repaint();
}

void Game7ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
}

void Game7ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBoard();
}

} // namespace vq

#include "moc_Game7ItemW.cpp"
