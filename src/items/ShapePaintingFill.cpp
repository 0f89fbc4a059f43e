// The scanline flood fill and the search for closed transparent areas.
#include "items/ShapePainting.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

#include <vector>

namespace vq {

namespace {

// One bit per pixel, column by column.
class FillBits
{
public:
    FillBits(int width, int height)
        : columnHeight(height), words((qint64(width) * height + 31) / 32, 0u)
    {
    }
    bool test(int x, int y) const
    {
        const qint64 i = qint64(x) * columnHeight + y;
        return (words[size_t(i / 32)] >> (i % 32)) & 1u;
    }
    void set(int x, int y)
    {
        const qint64 i = qint64(x) * columnHeight + y;
        words[size_t(i / 32)] |= 1u << (i % 32);
    }

private:
    int columnHeight;
    std::vector<quint32> words;
};

// First in, first out; the nodes taken from the head are kept for later
// seeds, so the queue only allocates while it grows.
class FillSeeds
{
public:
    ~FillSeeds()
    {
        release(head);
        release(spare);
    }
    void push(int x, int y)
    {
        Node *node = spare;
        if (node)
            spare = node->next;
        else
            node = new Node;
        node->x = x;
        node->y = y;
        node->next = nullptr;
        if (tail)
            tail->next = node;
        else
            head = node;
        tail = node;
    }
    bool pop(int &x, int &y)
    {
        Node *node = head;
        if (!node)
            return false;
        head = node->next;
        if (!head)
            tail = nullptr;
        x = node->x;
        y = node->y;
        node->next = spare;
        spare = node;
        return true;
    }

private:
    struct Node {
        int x;
        int y;
        Node *next;
    };
    static void release(Node *node)
    {
        while (node) {
            Node *next = node->next;
            delete node;
            node = next;
        }
    }
    Node *head = nullptr;
    Node *tail = nullptr;
    Node *spare = nullptr;
};

// The scanline fill over the pixels that fits() accepts; each is marked in
// visited and handed to take(). With closedOnly, a pixel of the area on the
// image's border ends the fill with false.
template <class Fits, class Take>
bool scanlineFill(int width, int height, QPoint start, FillBits &visited, bool closedOnly, Fits fits,
                  Take take)
{
    auto onBorder = [&](int x, int y) {
        return x == 0 || y == 0 || x == width - 1 || y == height - 1;
    };
    auto candidate = [&](int x, int y, bool &ok) {
        if (visited.test(x, y) || !fits(x, y))
            return false;
        if (closedOnly && onBorder(x, y))
            ok = false;
        return true;
    };
    bool ok = true;
    // A neighbour row of a run: the side closes at a wall and opens at the
    // first fillable pixel after one, which becomes a seed.
    FillSeeds seeds;
    auto side = [&](int x, int y, bool &open) {
        if (y < 0 || y >= height)
            return;
        if (!candidate(x, y, ok)) {
            open = false;
        } else if (!open) {
            seeds.push(x, y);
            open = true;
        }
    };
    auto fill = [&](int x, int y) {
        visited.set(x, y);
        take(x, y);
    };
    seeds.push(start.x(), start.y());
    int x = 0;
    int y = 0;
    while (ok && seeds.pop(x, y)) {
        if (visited.test(x, y))
            continue;
        fill(x, y);
        bool above = false;
        bool below = false;
        side(x, y - 1, above);
        side(x, y + 1, below);
        bool up = above;
        bool down = below;
        for (int i = x - 1; ok && i >= 0; --i) {
            if (!candidate(i, y, ok))
                break;
            fill(i, y);
            side(i, y - 1, up);
            side(i, y + 1, down);
        }
        for (int i = x + 1; ok && i < width; ++i) {
            if (!candidate(i, y, ok))
                break;
            fill(i, y);
            side(i, y - 1, above);
            side(i, y + 1, below);
        }
    }
    return ok;
}

} // namespace

bool floodFill(QImage &image, const QColor &color, const QPoint &start)
{
    if (!image.rect().contains(start))
        return false;
    const QRgb startColor = image.pixel(start);
    if (!colorsSimilar(startColor, startColor))
        return false;
    const QRgb value = qRgba(color.red(), color.green(), color.blue(), color.alpha());
    FillBits visited(image.width(), image.height());
    // Similarity is measured against the start colour and painted pixels are
    // known by their bits: a fill colour near the start colour cannot loop.
    scanlineFill(
        image.width(), image.height(), start, visited, false,
        [&](int x, int y) { return colorsSimilar(image.pixel(x, y), startColor); },
        [&](int x, int y) { image.setPixel(x, y, value); });
    return true;
}

bool floodFillPixmap(QPixmap &pixmap, const QColor &color, const QPoint &start)
{
    QImage image = pixmap.toImage();
    if (!floodFill(image, color, start))
        return false;
    pixmap = QPixmap::fromImage(image);
    return true;
}

std::vector<quint32> enclosedTransparentRegion(QRect &bounds, const QImage &image, const QPoint &start)
{
    const int width = image.width();
    const int height = image.height();
    if (start.x() <= 0 || start.y() <= 0 || start.x() >= width - 1 || start.y() >= height - 1
        || qAlpha(image.pixel(start)) != 0)
        return {};
    FillBits visited(width, height);
    int left = start.x();
    int right = start.x();
    int top = start.y();
    int bottom = start.y();
    const bool closed = scanlineFill(
        width, height, start, visited, true,
        [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 0; },
        [&](int x, int y) {
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        });
    if (!closed)
        return {};
    const int columnHeight = bottom - top + 1;
    const qint64 bits = qint64(right - left + 1) * columnHeight;
    std::vector<quint32> mask(size_t((bits + 31) / 32), 0u);
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (!visited.test(x, y))
                continue;
            const qint64 i = qint64(x - left) * columnHeight + (y - top);
            mask[size_t(i / 32)] |= 1u << (i % 32);
        }
    }
    bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    return mask;
}

} // namespace vq
