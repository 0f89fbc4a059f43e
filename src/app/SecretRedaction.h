#ifndef VQ_SECRETREDACTION_H
#define VQ_SECRETREDACTION_H

#include <QString>

namespace vq {

// text with the whole value of every "hash" (the day's request token) and of
// every password replaced by "***", in each form the program writes or is
// sent:
// - XML elements, prefixed or not, also HTML-escaped (<ns1:hash>…</ns1:hash>,
//   &lt;passwd&gt;…): everything inside, elements of its own included, to
//   its own closing tag; only an element that carries nothing but fields,
//   secrets among them (a request such as <changePasswd>), has its fields
//   looked at one by one;
// - pairs with "=" or ":", the key bare or quoted (hash=, "hash":, \"hash\":,
//   &quot;hash&quot;:), its letters and mark also written as escapes
//   (pass\u0077ord, password&#61;); a quoted value runs to its closing
//   quote, whatever escaped or doubled ('it''s') quotes it holds and however
//   deep the JSON it stands in is nested, an array or object to its
//   matching bracket, any other value to the end of the line, blanks and
//   separators with it; only in a query (after "?", "&" or "&amp;") does a
//   value end at the next "&" or "#";
// - pairs percent-encoded, once or more, inside another address
//   (hash%3D…, hash%253D…), to the next "&" or "#" encoded as often as the
//   pair's "=" or less;
// - the password of an address's user part (https://eva:secret@host), to
//   the last "@" before the host.
QString redactSecrets(const QString &text);

} // namespace vq

#endif
