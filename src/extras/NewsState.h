#ifndef VQ_NEWSSTATE_H
#define VQ_NEWSSTATE_H

#include <QString>

namespace vq {

// The news store's state handed between two running copies: the last news
// id shown, then pairs of a number and Base64 text, all separated by ",".
void setNewsState(const QString &text);
QString newsStateText();
bool newsStateKnown();

} // namespace vq

#endif
