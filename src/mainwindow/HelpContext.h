#ifndef VQ_HELPCONTEXT_H
#define VQ_HELPCONTEXT_H

#include <QString>

class QEvent;

namespace vq {

// The help page of a dialog or window ("pages/prop.html#pageprop"), held by
// value. The owner's event handler calls helpEvent first for every event and
// then hands the event to its base class whatever the answer.
class HelpContext
{
public:
    explicit HelpContext(const QString &page = QString()) : page(page) {}

    // F1 and What's-This queries show the page; What's-This mode ends at
    // once. True for F1 or a query when the page is empty: an owner whose
    // page depends on its state then shows it itself.
    bool helpEvent(QEvent *event);

    QString page;
};

} // namespace vq

#endif
