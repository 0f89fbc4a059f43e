#ifndef VQ_SHOWSTYLESJS_H
#define VQ_SHOWSTYLESJS_H

#include "script/PageScriptObject.h"

namespace vq {

// The window object "o" of the style preview page: a click on a row hands
// its class name to f.
class ShowStylesJS : public PageScriptObject
{
    Q_OBJECT

public:
    explicit ShowStylesJS(QObject *parent = nullptr);

signals:
    void cssStyleSelected(const QString &name);

public slots:
    void f(const QString &name);
};

} // namespace vq

#endif
