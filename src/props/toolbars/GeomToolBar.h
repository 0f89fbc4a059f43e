#ifndef VQ_GEOMTOOLBAR_H
#define VQ_GEOMTOOLBAR_H

#include <QList>
#include <QToolBar>

class QAction;
class QComboBox;
class QPushButton;

namespace vq {

// True while the mouse pointer is inside a geometry tool bar: shapes chosen
// there are drawn without a fill.
extern bool mouseInGeomToolBar;

// The tool bar of geometry mode: the given actions in order (a null entry
// is a separator), the pen style of the geometric tools and "Zavřít", which
// triggers the close action (the geometry-mode action) once the click is
// over.
class GeomToolBar : public QToolBar
{
    Q_OBJECT

public:
    GeomToolBar(const QList<QAction *> &actions, QObject *closeAction, QWidget *parent);
    ~GeomToolBar() override;

    // Qt::PenStyle of the geometric tools: the combo box index plus 1.
    int penStyle() const;
    // Appends a combo entry that shows a line in the pen style.
    void addPenStyleItem(int style);
    QComboBox *penStyleBox() const { return styleBox; }
    QPushButton *closeButton() const { return closeBut; }

public slots:
    // Restyles the selected lines and shapes and saves the style.
    void slot_cbPenStyle_currentIndexChanged(int index);

protected:
    bool event(QEvent *e) override;

private:
    QComboBox *styleBox = nullptr;
    QPushButton *closeBut = nullptr;
};

} // namespace vq

#endif
