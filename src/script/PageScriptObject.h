#ifndef VQ_PAGESCRIPTOBJECT_H
#define VQ_PAGESCRIPTOBJECT_H

#include <QObject>

class QEvent;

namespace vq {

// The base of every object the program shows to the scripts of a page.
// Scripts reach every public slot, QObject's deleteLater among them; the
// object lives until the program deletes it, so a deferred deletion is
// refused. The program deletes these objects directly, never later.
class PageScriptObject : public QObject
{
    Q_OBJECT

public:
    explicit PageScriptObject(QObject *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};

} // namespace vq

#endif
