#ifndef VQ_WEBFILESROW_H
#define VQ_WEBFILESROW_H

#include <QString>

namespace vq {

// One row of table web_files: the files an item with web content needs
// around its target, each relative to the item's folder under swf. id 0 when
// the item needs no row; the lists are sorted and joined by ":".
struct WebFilesRow
{
    int id = 0;
    QString files;
    QString tmpl;   // the template (tmpl8) or game (game3) it was made from
    QString xml;    // its configuration files
};

} // namespace vq

#endif
