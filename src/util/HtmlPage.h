#ifndef VQ_HTMLPAGE_H
#define VQ_HTMLPAGE_H

#include <QByteArray>

namespace vq {

// True when the bytes hold an HTML body: "<body" in any letter case followed
// by ">" or by white space or a control character. A proxy or a captive
// portal answers with such a page where a file was asked for.
bool isHtmlPage(const QByteArray &bytes);

} // namespace vq

#endif
