#ifndef VQ_FONTFUNCTIONS_H
#define VQ_FONTFUNCTIONS_H

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;
class QWidget;

namespace vq {

// Lets the user choose a font ("Zvol font"); on acceptance the font is
// replaced. The flags hide the style boxes they name. True when accepted.
bool chooseFont(QFont &font, QWidget *parent, bool showBold = true, bool showItalic = true,
                bool showUnderline = true, bool showStrikeout = true);

// The font database's families by their family names, each once in the
// database's order: a family that several foundries ship is listed there
// once per foundry, as "C059 [urw]", which no page knows by that name.
QStringList fontFamilyNames();
// The family name as a CSS string ('C059'), to be written into a page's
// style: an unquoted name is no family when it holds other than letters,
// digits, hyphens and blanks.
QString cssFontFamily(const QString &family);

// A family list as a script or a reader gives it ("Arial, sans-serif"):
// each name a CSS string, the generic families and quoted names kept.
QString cssFontFamilyList(const QString &families);

// "font-family: F; font-size: 12pt" (or "16px" for a font sized in pixels).
QString fontCss(const QFont &font);

// Gives the font the program's sans-serif family, chosen once per process
// from the system's families; leaves it unchanged when the system has none.
void fixFontFamily(QFont &font);
// The sans-serif family among the given ones: the shortest name with the word
// arial, else microsoft sans serif, else sans serif; empty when none has.
QString sansFamilyAmong(const QStringList &families);

// The point size at which the text, word-wrapped in a label of the given
// alignment, fits the target size: the largest from 5 to largest that fits,
// 5 when none does, and largest itself when it is 5 or less.
int wrappedTextPointSize(const QString &text, int alignment, const QSize &target, int largest);
// Paints the text word-wrapped into the rectangle at the size above, the
// rectangle scaled by scale.
void drawWrappedText(QPainter *painter, const QRect &rect, const QString &text, int alignment,
                     int largest, double scale);
// Fixes the widget to the rectangle's size and paints it (window background
// and children, through a transparent pixmap) at the rectangle's top left.
void renderWidgetInto(QPainter *painter, const QRect &rect, QWidget *widget);

} // namespace vq

#endif
