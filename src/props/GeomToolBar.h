#ifndef VQ_GEOMTOOLBAR_H
#define VQ_GEOMTOOLBAR_H

#include <QList>
#include <QToolBar>

class QAction;
class QComboBox;

namespace vq {

// The tool bar of geometry lessons: the given actions in order (a null
// entry is a separator), the pen style of new shapes and "Zavřít", which
// leaves geometry mode through its action.
class GeomToolBar : public QToolBar
{
    Q_OBJECT

public:
    GeomToolBar(const QList<QAction *> &actions, QAction *geomModeAction, QWidget *parent);

    // Qt::PenStyle of new geometric shapes: the combo box index plus 1.
    int penStyle() const;
    QComboBox *penStyleBox() const { return styleBox; }

private:
    QComboBox *styleBox = nullptr;
};

} // namespace vq

#endif
