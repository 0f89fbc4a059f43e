#ifndef VQ_SVGTEXTITEM_H
#define VQ_SVGTEXTITEM_H

#include "items/GraphicsFileItemGI.h"

#include <QByteArray>
#include <QString>

namespace vq {

// A web row whose page folder holds an SVG text definition (file SVGTEXT):
// the text is shown as SVG instead of the page.
class SvgTextItem : public GraphicsFileItemGI
{
public:
    // fixed: the item is shown outside the main page scene.
    SvgTextItem(QGraphicsView *view, const FileItem &row, const QByteArray &definition,
                bool fixed);
    ~SvgTextItem() override;

    // The bytes of the file SVGTEXT in the folder of the file at the path;
    // empty when there is none, it cannot be read whole or exceeds 500 MiB.
    static QByteArray readSvgTextFile(const QString &path);

    // The text selected in the item, lines joined by newlines; empty when
    // nothing is selected.
    QString selectedText() const { return selection; }

    QByteArray definition;
    bool fixed;
    QString selection;
};

} // namespace vq

#endif
