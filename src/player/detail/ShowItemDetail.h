#ifndef VQ_SHOWITEMDETAIL_H
#define VQ_SHOWITEMDETAIL_H

#include "imagemap/ImageMapRegion.h"
#include "player/detail/DetailDialog.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

class QGraphicsPixmapItem;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace vq {

class FileItem;
class GraphicsFileItem;
class MainWindow;
class ShowItemDetailEntry;
class ShowItemDetailWVI;

// A reference in the lists the main window hands over for image-map
// regions: kind 0 an item to show, 2 an audio item; other kinds are ignored.
using ActionRef = ImageMapAction;

// The item detail window ("Detail položky"): page items shown enlarged, one
// or several entries to page through, zoomed, panned by hand and drawn on
// with the free-hand tools; the entry's audio plays, its text or picture
// opens in its editor.
class ShowItemDetail : public DetailDialog
{
    Q_OBJECT

public:
    // One page item.
    explicit ShowItemDetail(GraphicsFileItem *item);
    // One item given by its row values.
    ShowItemDetail(const QString &type, int id, const QString &src, const QString &highresImg,
                   const QString &createdBy, const QString &prevImg, int albumId, const QString &name,
                   const QString &brushColor, const QString &penColor, bool home);
    // The targets of image-map regions, one list per entry, shown from the
    // entry of the list `current`.
    ShowItemDetail(const QList<QList<ActionRef>> &targets, int current);
    ~ShowItemDetail() override;

    // True for the item types that have a detail window.
    static bool hasDetail(const QString &type);

    const QList<ShowItemDetailEntry *> &entries() const { return entryList; }
    // The image-map target list of every entry, in entry order.
    QList<QList<ActionRef>> entryTargets() const;
    int currentIndex() const { return current; }
    ShowItemDetailEntry *currentEntry() const { return shownEntry; }
    QString contentKey() const { return contentKeyText; }
    // True while none of the shown items is deleted or its insertion undone.
    bool canBeReused() const;
    // How the window counts the item's removals: above 0 deleted, below 0
    // its insertion undone; 0 for an item present or not shown here.
    int removalCount(int id) const;

    // --- the edit pencil over the content (the scene calls these)
    bool pencilAvailable() const;
    void showPencil();
    void hidePencil();
    bool pencilPressed(const QPointF &scenePos);
    void sceneLeft();
    void sceneHover(const QPointF &scenePos);
    QGraphicsPixmapItem *pencilOverlay() const { return pencilItem; }

    // --- layout (ShowItemDetailLayout.cpp)
    void computeMaxSize(bool fromCurrentSize);
    void switchEntry();
    static QSize captionBlock(double factor, int &fontPixels, const QString &text, int maxWidth, int maxHeight);
    static int captionHeight(const QString &text, int fontPixels, int width);
    static QSize captionSize(const QString &text, int fontPixels);
    double drawingResolutionFactor(int width, int height) const;
    ShowItemDetailWVI *createWebView();
    int maxContentWidth() const { return maxWidth; }
    int maxContentHeight() const { return maxHeight; }
    bool isSized() const { return sized; }

    // --- what the main window tells every open window (ShowItemDetailNotify.cpp)
    void itemTypeChanged(int id, const QString &type);
    void itemPreviewChanged(int id, bool home, const QString &prevImg);
    void itemAlbumChanged(int id, int albumId);
    void itemNameChanged(int id, const QString &name);
    void itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg);
    void itemBrushColorChanged(int id, const QString &color);
    void itemPenColorChanged(int id, const QString &color);
    void itemReloaded(const FileItem &item);
    void refreshItem(int id);
    void itemDeleted(int id);
    void itemDeleteUndone(int id);
    void itemInsertUndone(int id);
    void itemInsertRedone(int id);

    // The buttons, by the names the window gives them.
    QPushButton *button(const char *name) const;

signals:
    void cancelled();

public slots:
    void timerSlot();
    void mainProc();
    void slot_scrollValueChanged();
    void slot_scrollRangeChanged();
    void slot_highres();
    void on_butPrev_clicked();
    void on_butNext_clicked();
    void on_butHand_clicked();
    void on_butAudio_clicked();
    void on_butEdit_clicked();
    void on_butEditPencil_clicked();

    void undoFreeHand() override;
    void toolSelected(int tool) override;
    void applyZoom() override;
    bool zoomPostprocessingStep() override;

    // The names the main window's notifications call by.
    // The row changed or its files arrived: read again and show anew.
    void reloadItem(int id);
    void itemRemoved(int id) { itemDeleted(id); }
    void itemUndeleted(int id) { itemDeleteUndone(id); }
    void itemCreationUndone(int id) { itemInsertUndone(id); }
    void itemCreationRedone(int id) { itemInsertRedone(id); }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void setupWindow();
    void showEntry();
    void updateTitle();
    void updateNavigation();
    int usableEntry(int from, int step) const;
    bool isOverPencil(const QPoint &viewPoint) const;
    QPoint pencilViewCorner() const;
    QGraphicsView *currentView() const;
    void relayoutIfCurrent(ShowItemDetailEntry *entry);
    // The entries whose single item has that id and is present.
    QList<ShowItemDetailEntry *> presentEntriesOf(int id) const;
    void dropTextView(ShowItemDetailEntry *entry);
    void layoutItems(ShowItemDetailEntry *entry);
    void layoutPicture(ShowItemDetailEntry *entry);
    void layoutText(ShowItemDetailEntry *entry);
    QRect freeAreaFor(const QSize &frame, const QRect &around) const;

    MainWindow *mainWindow = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *mainLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QHash<QString, QPushButton *> buttons;
    QRect screenArea;
    double contentAspect = 1.0;
    quint8 showState = 0;
    bool sized = false;
    QPixmap pencilPixmap;
    QGraphicsPixmapItem *pencilItem = nullptr;
    bool pencilTimerPending = true;
    bool polished = false;
    int maxWidth = 0;
    int maxHeight = 0;
    QList<ShowItemDetailEntry *> entryList;
    int current = 0;
    ShowItemDetailEntry *shownEntry = nullptr;
    QString baseTitle;
    QString contentKeyText;
    bool resizedDuringLayout = false;
    int smoothRendering = 1;
    ShowItemDetailWVI *preparedWebView = nullptr;
    int savedTool = -1;
};

} // namespace vq

#endif
