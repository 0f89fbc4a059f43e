#ifndef VQ_ALIGNDIALOG_H
#define VQ_ALIGNDIALOG_H

#include "titledb/FileItem.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QRect>

class QCheckBox;
class QGraphicsItem;
class QGraphicsScene;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace vq {

class ArcItem;
class MainWindow;
class PolyItem;
class VarnelFile;

// "Zarovnat": gives the selected objects of a scene one size (optional),
// then aligns or distributes them on each axis. On the page scene the
// changes are written to the title; the objects of the template-8 layout
// editor have no rows and change on the scene only.
class AlignDialog : public QDialog
{
    Q_OBJECT

public:
    AlignDialog(QGraphicsScene *scene, QWidget *parent);
    ~AlignDialog() override;

    // The generated interface.
    QGroupBox *groupBoxHor = nullptr;
    QRadioButton *rbhN = nullptr;
    QRadioButton *rbhE = nullptr;
    QRadioButton *rbhL = nullptr;
    QRadioButton *rbhC = nullptr;
    QRadioButton *rbhR = nullptr;
    QGroupBox *groupBoxVert = nullptr;
    QRadioButton *rbvN = nullptr;
    QRadioButton *rbvE = nullptr;
    QRadioButton *rbvT = nullptr;
    QRadioButton *rbvC = nullptr;
    QRadioButton *rbvB = nullptr;
    QCheckBox *cbChngSize = nullptr;
    QCheckBox *cbKeepAspectRatio = nullptr;
    QLabel *label = nullptr;
    QSpinBox *sbWidth = nullptr;
    QLabel *label_2 = nullptr;
    QSpinBox *sbHeight = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    // One selected object: its box record, its working rectangle and, for
    // a group, the children with their boxes.
    struct Entry {
        QGraphicsItem *item = nullptr;
        bool group = false;
        QList<QGraphicsItem *> children;
        QList<FileItem> childBoxes;
        FileItem box;
        QRect rect;
    };

public slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();
    void on_cbChngSize_stateChanged(int state);
    void on_cbKeepAspectRatio_stateChanged(int state);
    void on_sbWidth_valueChanged(int value);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    bool resizeItem(VarnelFile *title, QGraphicsScene *pageScene, QGraphicsItem *item, int id, QRect &rectangle,
                    int width, int height, bool keepAspect);
    static void boxFromRect(FileItem &box, const QRectF &rect);
    static void polygonBox(FileItem &box, QGraphicsItem *item);
    static void arcBox(FileItem &box, QGraphicsItem *item);
    static void pathBox(FileItem &box, QGraphicsItem *item);
    // The box of a page item by the kind of item; false for no page item.
    static bool pageItemBox(FileItem &box, QGraphicsItem *item);
    // The box of any selected object; false when it is not aligned.
    static bool collectEntry(Entry &entry, QGraphicsItem *item);
    void resizeEntries(QList<Entry> &entries, bool &changed);
    void resizeGroup(Entry &entry, int width, int height, bool keep);
    void distribute(QList<Entry> &entries, bool horizontal, int low, int high);
    void writeBack(QList<Entry> &entries);

    HelpContext help;
    QGraphicsScene *scene = nullptr;
    MainWindow *window = nullptr;
    int state = 0;
    int refWidth = -1;
    int refHeight = -1;
};

} // namespace vq

#endif
