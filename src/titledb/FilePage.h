#ifndef VQ_FILEPAGE_H
#define VQ_FILEPAGE_H

#include "titledb/ScaleText.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <memory>

namespace vq {

// A cached row of table pages with its letter coordinates, its preview state
// and its icon, decoded once and kept at several sizes. Owned by the title
// cache.
class FilePage
{
public:
    FilePage() = default;
    FilePage(int ord, int masterId, bool hidden, const QString &sub, const QString &name,
             int catId, int gridType, int exc, const QString &icon, const QString &scale,
             const QString &unit, int width, int height, int fitHeight,
             const QString &createdBy, const QByteArray &syncId);

    // The icon, decoded from its Base64 text on first use; null when the text
    // is empty or no picture.
    QPixmap icon() const;
    int iconWidth() const;
    // The icon fitted into size x size; sizes below the icon's width are
    // scaled once and kept.
    QPixmap scaledIcon(int size) const;
    void setIcon(const QString &text, const QPixmap &pixmap);
    void setIconText(const QString &text);
    // Whether the icon was decoded (or set) since its text last changed, and
    // how many scaled sizes of it are kept.
    bool iconDecoded() const { return icons.held != nullptr; }
    int scaledIconCount() const { return icons.held ? icons.held->scaled.size() : 0; }

    // The scale text "a:b" without its "#decimals" part.
    QString scaleText() const;
    // The decimals after "#" (at most 3); 1 when missing or no number.
    int scaleDecimals() const;
    // a / b of the scale text; 1 when it is not valid.
    double scaleFactor() const;
    // A page length in the page's unit: length / (factor * 10) with the
    // scale's decimals, then a blank and the unit.
    QString formatLength(double length) const;

    int gridKind() const;
    int gridSize() const;
    bool setGridKind(unsigned kind);
    bool setGridSize(unsigned size);

    int ord = 0;                // position of the sheet
    int masterId = 0;           // master page of a sub-page; 0 or less for a main page
    bool hidden = false;
    QString sub;                // letter of a sub-page
    QString name;
    int catId = 0;
    int gridType = 0;           // kind + size * 256; -1 no valid grid
    int exc = 0;                // 1: exercise page
    QString iconText;           // column icon: Base64 text of a PNG file
    QString scale;              // "a:b" optionally followed by "#decimals"
    QString unit;
    int width = 0;
    int height = 0;
    int fitHeight = 0;
    QString createdBy;
    QByteArray syncId;
    QString letters;            // the page's text as single letters, words separated by blanks
    QString searchLetters;      // letters in ASCII and lower case, for searching
    QString letterCoords;       // one point per letter
    int previewState = 0;       // 0 current, 1 outdated, -1 written in the open transaction

private:
    // The decoded icon and its scaled sizes, made on first use: most pages
    // of a title are never drawn with their icon, and a page that was not
    // costs nothing to make or to drop.
    struct IconPixmaps
    {
        QPixmap pixmap;
        QHash<int, QPixmap> scaled;
    };
    // A copy of a page has a copy of its pixmaps.
    struct IconHolder
    {
        IconHolder() = default;
        IconHolder(const IconHolder &other) : held(other.copied()) {}
        IconHolder(IconHolder &&) = default;
        IconHolder &operator=(const IconHolder &other)
        {
            held = other.copied();
            return *this;
        }
        IconHolder &operator=(IconHolder &&) = default;
        std::unique_ptr<IconPixmaps> copied() const
        {
            return held ? std::make_unique<IconPixmaps>(*held) : nullptr;
        }
        std::unique_ptr<IconPixmaps> held;
    };
    const IconPixmaps &decodeIcon() const;

    mutable IconHolder icons;
};

// kind + size * 256 for kind 1 or 2 and size up to 255; -1 otherwise.
int encodeGridType(unsigned kind, unsigned size);
// Reads "x,y;x,y..." into points; an empty text on success, else a message.
QString parsePointList(QList<QPoint> &points, const QString &text);
// The text of the points [first, first + count) of a "x,y;x,y..." list,
// read no further than they reach; fewer when the list ends before.
QString pointListSlice(const QString &text, int first, int count);
// The letter pitch of a word: the mean step to a larger x among count points
// from start; 0 when none (a word of one letter).
double letterPitch(int count, const QList<QPoint> &points, int start);
// The mean step inside words taking consecutive runs of the points; 0 unless
// the words cover the points exactly.
double wordsLetterPitch(const QList<int> &wordLengths, const QList<QPoint> &points);
// The mean advance from letter to letter inside the page's words; 0 when
// it cannot be told.
double pageLetterPitch(const FilePage &page);

} // namespace vq

#endif
