#ifndef VQ_TITLECATALOG_H
#define VQ_TITLECATALOG_H

namespace vq {

// The server's title catalogue window. This build opens none, so the
// downloads find no catalogue to repaint: each call says so by false.
class TitleCatalog
{
public:
    // Repaints the state column of the open catalogue.
    static bool refreshProgress();
    // Rebuilds the rows of the open catalogue.
    static bool updateRows();
};

} // namespace vq

#endif
