#ifndef VQ_IMAGEMAPDIALOG2DIALOG_H
#define VQ_IMAGEMAPDIALOG2DIALOG_H

#include "imagemap/ImageMapDialog2Candidate.h"
#include "imagemap/ImageMapRegion.h"
#include "mainwindow/HelpContext.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QMargins>
#include <QModelIndex>
#include <QPixmap>
#include <QRect>

class QMenu;
class QTableView;

namespace Ui {
class ImageMapDialog2Dialog;
}

namespace vq {

class FileItem;
class ImageMapDialog2Model;
class ImageMapDialog2SIDPixmap;
struct ImageMapDialog2Row;

// "Výběr položky": what an image-map region triggers, chosen among the items,
// groups and combinations of the active page (or among given action lists).
// OK rewrites the caller's action list from the checked rows.
class ImageMapDialog2Dialog : public QDialog
{
    Q_OBJECT

public:
    ImageMapDialog2Dialog(QList<ImageMapAction> *actions, const QList<QList<ImageMapAction>> &candidateLists,
                          int cycleCount, bool offerIndependent, bool soundOnly, bool editorMode, int mapImageId,
                          QWidget *parent = nullptr);
    ~ImageMapDialog2Dialog() override;

    bool makeIndependent() const;
    // An item of the title changed: the rows that show it get new pictures
    // in every open instance.
    static void itemChanged(int itemId);
    // The jump item's description ("Skok na stranu %1", ...).
    static QString jumpText(const QString &src);
    // Where the window goes so that its frame (the margins around the
    // geometry) fills the available height and lies inside the available
    // area, moved sideways no more than it must.
    static QRect filledGeometry(const QRect &geometry, const QMargins &frame, const QRect &available);

    const QList<ImageMapDialog2Row *> &rowList() const { return rows; }
    QTableView *table() const;
    QPixmap previewPixmap(int row) const;
    QPixmap soundPixmap(int row) const;

    Ui::ImageMapDialog2Dialog *ui = nullptr;

public slots:
    void slot_vsbRangeChanged(int min, int max);
    void slot_showHideRows();
    void on_tableView_clicked(const QModelIndex &index);
    void on_butOK_clicked();
    void insImageItem();
    void insAudioItem();
    void insVideoItem();
    void insMathMLItem();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void candidatesFromPage(QList<ImageMapDialog2Candidate> &candidates, const QList<FileItem> &items,
                            bool soundOnly, bool editorMode, int mapImageId);
    void addRowsFromCandidates(const QList<ImageMapDialog2Candidate> &candidates, const QList<FileItem> &items);
    // The row of a single item of the kinds the table offers; none for
    // another kind.
    static ImageMapDialog2Row *itemRow(const FileItem &item);
    void setupRow(int i);
    QPixmap itemsPicture(const ImageMapDialog2Row &row, bool large) const;
    void updateChoiceButtons();
    void uncheckAll();
    void initColumnWidths();
    void fitColumns();
    // The frame as tall as the screen's available area and inside it.
    void fillAvailableHeight();
    void insertedItem(int id);
    bool isPictureOfText(const FileItem &web, const QList<FileItem> &items, int *pictureId) const;

    bool firstResize = true;
    HelpContext help;
    QList<ImageMapAction> *actions = nullptr;
    bool chooseMode = false;
    ImageMapDialog2Model *model = nullptr;
    QList<ImageMapDialog2Row *> rows;
    QMenu *insertMenu = nullptr;
    ImageMapDialog2SIDPixmap *iconDelegate = nullptr;
    ImageMapDialog2SIDPixmap *previewDelegate = nullptr;
    ImageMapDialog2SIDPixmap *soundDelegate = nullptr;
    int widths[6] = {32, 48, 64, 0, 0, 32};

    static QList<ImageMapDialog2Dialog *> openDialogs;
    static QByteArray savedGeometry;
};

} // namespace vq

#endif
