#include "player/PagePreview.h"

#include "titledb/VarnelFile.h"

#include <QSize>
#include <QtGlobal>

#include <cmath>

namespace vq {

const QColor currentPageColor(255, 255, 119, 255);

int PagePreview::heightForWidth(int width, int pageId)
{
    if (!openTitle)
        return 1;
    const QSize page = openTitle->pageSize(pageId);
    if (page.width() <= 0)
        return 1;
    const double height = std::round(double(width) * page.height() / page.width());
    if (!(height >= 1.0))
        return 1;
    return int(qMin(height, 2147483647.0));
}

} // namespace vq
