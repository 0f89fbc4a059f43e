#ifndef VQ_SCRIPTITEM_H
#define VQ_SCRIPTITEM_H

#include "items/GraphicsFileItemGI.h"

namespace vq {

// A scripted button (type "script"); the items named "onPageLoad",
// "onPageReload", "onDrag" and "onDrop" are the page's event scripts.
class ScriptItem : public GraphicsFileItemGI
{
    Q_OBJECT

public:
    ScriptItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~ScriptItem() override;

    // How often the script was started since the item was made.
    int actionCount() const { return actions; }

signals:
    // The item's script is to run now (the script host runs it).
    void actionRequested(const QString &script);

public slots:
    void slot_doAction();

private:
    int actions = 0;
};

} // namespace vq

#endif
