#ifndef VQ_TMPL7CONFIGBLOCKS_H
#define VQ_TMPL7CONFIGBLOCKS_H

#include <QString>

class QColor;
class QComboBox;
class QFont;

namespace vq {

class Tmpl7Card;
class Tmpl7Pair;

// Where the fixed help and button block of "tmpl7_sample.xml" puts its
// parts; the configurator's places by default.
struct Tmpl7HelpLayout
{
    int helpLeft = 820;
    int helpWidth = 205;
    int helpButtonLeft = 975;
    int newButtonLeft = 819;
    int soundButtonLeft = 871;
    int configButtonLeft = 923;
};

// The fixed block from the help panel up to the player boxes, with the help
// text escaped.
QString tmpl7HelpBlock(const Tmpl7HelpLayout &layout, const QString &helpText);
// One "item" line of a pair: the card's committed values.
QString tmpl7ItemLine(const Tmpl7Card *card);

// The parts of "tmpl7_sample.xml" that the configurator and the wizard
// write alike, in the file's order.
// The XML declaration and the opening template element.
QString tmpl7FileStart();
QString tmpl7WorkspaceLine(const QString &background, const QColor &color, bool inverse);
QString tmpl7HeaderLine(const QColor &color, const QFont &font, const QString &text);
QString tmpl7TodoLine(const QColor &color, const QFont &font, const QString &text);
// The play area with one option a board of the combo box, the current one
// the default.
QString tmpl7PlayArea(int delay, const QString &fixedImageAttribute, const QComboBox *boards);
// The pairs of the list that begins with first, and the file's end.
QString tmpl7PairsToEnd(const QString &background, const QColor &color, const Tmpl7Pair *first);

} // namespace vq

#endif
