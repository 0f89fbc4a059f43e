#ifndef VQ_DBTEXT_H
#define VQ_DBTEXT_H

#include <QByteArray>

namespace vq {

// The text form in which picture bytes (page previews) live in TEXT columns:
// the bits packed seven to a character (codes 1 to 127, so that no zero byte
// and nothing above ASCII reaches the column), or the lowercase hexadecimal
// form of the bytes when the packing happens to look like hexadecimal only.
QByteArray bytesToDbText(const QByteArray &bytes);
// The bytes back from either form.
QByteArray dbTextToBytes(const QByteArray &text);

} // namespace vq

#endif
