#ifndef VQ_SEARCHLETTERCOORDSOVERSTRIKERECT_H
#define VQ_SEARCHLETTERCOORDSOVERSTRIKERECT_H

#include <QGraphicsRectItem>

namespace vq {

// The translucent yellow mark laid over one line of the letters of a search
// hit on the page; current marks belong to the chosen hit.
class SearchLetterCoordsOverstrikeRect : public QGraphicsRectItem
{
public:
    SearchLetterCoordsOverstrikeRect();

    bool current = false;
};

} // namespace vq

#endif
