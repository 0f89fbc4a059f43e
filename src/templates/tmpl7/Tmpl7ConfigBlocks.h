#ifndef VQ_TMPL7CONFIGBLOCKS_H
#define VQ_TMPL7CONFIGBLOCKS_H

#include <QString>

namespace vq {

class Tmpl7Card;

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

} // namespace vq

#endif
