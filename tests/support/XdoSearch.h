#ifndef VQTEST_XDOSEARCH_H
#define VQTEST_XDOSEARCH_H

#include <QString>
#include <QStringList>

namespace vqtest {

// The windows "xdotool search" finds with the criteria (for example
// --onlyvisible --name REGEX), once, without waiting for any. A window must
// meet every condition given (--pid and --name together: that program's
// window of that name), unless the criteria hold --any. False when
// the search itself failed rather than found nothing: xdotool stops on the
// X error it meets when a window goes away while it looks, so a caller
// asks again. problem then says what went wrong.
bool xdoSearch(const QStringList &criteria, QStringList *ids, QString *problem = nullptr);

} // namespace vqtest

#endif
