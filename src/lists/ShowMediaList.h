#ifndef VQ_SHOWMEDIALIST_H
#define VQ_SHOWMEDIALIST_H

#include "lists/ItemTypeNames.h"
#include "lists/ShowMediaListHost.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMultiMap>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

class QCheckBox;
class QGraphicsItem;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;

namespace vq {

class AbstractAudioPlayer;
class FileItem;
class FilePage;
class SearchLetterCoordsData;
class ShowExcListNameLabel;
class ShowListChaptersFilter;
class ShowMediaListChBox;
class ShowMediaListData;
class ShowMediaListForm;
class ShowMediaListModel;
class ShowMediaListTV;
class ShowMediaListTVH;

// The object manager of the open title: every item of the pages in a table of
// 20 rows a page, with type, author, chapter and page filters, previews and a
// row of buttons per item; in text mode ("Text učebnice") the hits of a search
// in the textbook's own text. Mode 0 is the navigation panel's media list, 1
// the main window's object manager and text search, 2 the video picker of a
// photo album and 3 the item picker of other dialogs.
class ShowMediaList : public QDialog, public ShowMediaListHost
{
    Q_OBJECT

public:
    static constexpr int slotCount = 20;
    static constexpr int columnCount = 16;

    ShowMediaList(bool startInTextMode, int mode, int excludedAlbumId = -1, int fixedPageId = -1);
    ~ShowMediaList() override;

    int listMode() const { return mode; }
    bool textMode() const;
    bool isPicker() const { return mode == 2 || mode == 3; }

    // --- picker result: set by "Vybrat" just before the dialog is accepted.
    int selectedItemId() const { return pickedId; }
    QString selectedItemSource() const { return pickedSource; }
    QString selectedItemType() const { return pickedType; }
    // Chooses the listed row of that item as its "Vybrat" button does
    // (false when no listed row shows it).
    bool pickItem(int itemId);

    void setKeepPageFilter(bool keep) { keepPageFilter = keep; }
    // Makes the type filter show that type ("image", "video", ...; empty for
    // all) without loading; before the first show it waits for the show.
    void selectTypeFilter(const QString &type);
    // The same, then the rows for it (the navigation panel's buttons).
    void setTypeFilter(const QString &type);
    // A picker that lists every object of that type and nothing else: the
    // type filter and the text search are no longer offered.
    void offerOnlyType(const QString &type);
    // The first type of the type filter, or the type waiting for the first
    // show; empty for all.
    QString typeFilter() const;
    // The object rows, or the text search, of the current filters.
    void showObjects();
    void showTextSearch();
    // Lists only the page chosen in the page filter (before the first show,
    // the show lists it); false when the filter does not offer it.
    bool restorePageFilter(int pageId);

    // --- rows (ShowMediaListLoad.cpp)
    void load(bool force, bool relayout, bool gotoActivePage);
    void clearRows();
    void sortRows();
    void buildVisibleRows();
    QStringList selectedTypes() const;
    int rowCount() const { return rowTotal; }
    ShowMediaListData *rowAt(int index) const;
    // The listed rows, indexes into the rows in display order.
    QList<int> listedRows() const;
    int currentPage() const { return pageIndex; }

    // --- text search (ShowMediaListTextSearch.cpp)
    void sortTextHits();
    void showTextHitRows();
    // The mark buttons of the hit rows in sight, made when a row first comes
    // into sight: a large search would otherwise build one for every hit.
    void makeShownHitButtons();
    void clearTextMarks();
    void clearTextHitMark();
    int hitCount() const;
    const SearchLetterCoordsData *hitAt(int index) const;

    // --- page display and columns (ShowMediaListPage.cpp)
    void showPage();
    int fillPreviewCell(int row, int slot);
    void fillRowWidgets(int slot, int row);
    void fillVisibleRowWidgets();
    void refreshRows();
    void updatePager();
    void showNoRows();
    QPixmap rowIcon(const QString &resource) const;
    QPixmap durationIcon(const QPixmap &icon, const QString &path);
    // The text of a duration in milliseconds as the rows show it
    // ("1:05", "1:02:05"); empty for a negative one.
    static QString durationText(int milliseconds);
    void fitColumns();
    // The picture file of an item's row (home or the mirror when its file
    // is missing), confined to the title folder; empty when it leaves it.
    static QString mediaFilePath(bool home, const QString &source, const QString &author, bool webFile);
    // The video that the player page of the page with that ord plays; empty
    // when none can be read.
    static QString playerVideoOfPage(int ord);

    // --- row actions and notifications (ShowMediaListActions.cpp)
    void applyShowCheckBox(int slot, bool on);
    static void editItem(int itemId, const QString &type, bool home, const QString &source,
                         const QString &author, QWidget *parent);
    void clearMark();
    void rowButtonClicked(int slot, int column);
    void showOrPlay(const ShowMediaListData &row);
    void editProperties(const ShowMediaListData &row);
    static void editGameProperties(const FileItem &record, QGraphicsItem *onScene);
    void modeChanged();
    void reload();
    void setRowChecked(int itemId, bool visible);
    void setRowName(int itemId, const QString &name);
    void setRowState(int itemId, int albumId);
    void setRowText(int itemId, const QString &region);
    void setRowPos(int itemId, int left, int top);
    void itemRemoved(int itemId);
    void itemUndeleted(int itemId);
    void itemCreationUndone(int itemId);
    void itemCreationRedone(int itemId);
    void setRowSource(int itemId, int home, const QString &source, const QString &highresImg);
    void setRowSourceText(int itemId, int home, const QString &text);
    void reloadRow(int itemId, const FileItem &item);
    void updateRows(const FileItem &item);
    void refreshPreview(int itemId);
    void activePageChanged();
    void pageNameChanged(int pageId);
    void refreshHiddenPages();

    // --- ShowMediaListHost
    void resort() override;
    void beginColumnDrag(int column) override;
    void dragColumn(int dx) override;
    void focusTable() override;
    void rowVisibilityClicked(int slot, bool checked) override;

    void updateSearchModeButtons();
    void updateTitleLabel();
    void applyColumnVisibility();
    void setInitialColumnWidths();

    // Widgets the tests and the notifications reach.
    ShowMediaListForm *form() const { return ui; }
    ShowMediaListTV *tableView() const { return table; }
    ShowMediaListTVH *headerView() const { return header; }
    ShowMediaListModel *listModel() const { return model; }
    QLineEdit *searchField() const { return searchEdit; }
    QComboBox *typeFilterCombo() const { return typeCombo; }
    QComboBox *authorFilterCombo() const { return authorCombo; }
    ShowListChaptersFilter *chapterFilter() const { return chaptersFilter; }
    QPushButton *nextHitButton() const { return nextButton; }
    QPushButton *applyButton() const { return searchButton; }
    ShowMediaListChBox *slotCheckBox(int slot) const;
    QPushButton *slotButton(int slot, int column) const;
    bool areDetailsHidden() const { return detailsHidden; }
    bool wasShown() const { return shown; }

public slots:
    // Takes the list's marks off the page as the window closes.
    void reject() override;
    void slot_typeFilter_currentIndexChanged(int index);
    void slot_createdByFilter_currentIndexChanged(int index);
    void butApplyFilter_clicked();
    void slot_enabButReplace();
    // "Nahradit": the search text replaced in every listed text and note
    // item at once (ShowMediaListReplace.cpp).
    void butReplace_clicked();
    void on_butMoreColumns_clicked();
    void butNext_clicked();
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();
    void slot_rbTxt_toggled(bool checked);
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_vsbRangeChanged(int min, int max);
    void slot_tableView_columnExplicitlyResized();
    void doOneRowPrev3(int row, int slot);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chapter range and page filter of a load.
    struct LoadFilter {
        QString search;
        int fromOrd = -1;
        int toOrd = -1;
        bool fromRight = false;
        bool toRight = false;
        int pageId = -1;
        bool operator==(const LoadFilter &o) const
        {
            return search == o.search && fromOrd == o.fromOrd && toOrd == o.toOrd && fromRight == o.fromRight
                && toRight == o.toRight && pageId == o.pageId;
        }
    };
    struct ObjectKey {
        bool iconsOnly = false;
        int typeIndex = -1;
        LoadFilter filter;
    };

    void buildHeader(bool startInTextMode);
    void buildRowWidgets();
    void addTypeEntries();
    void setTextMode(bool text, bool gotoActivePage);
    LoadFilter readFilter() const;
    void loadObjects(bool force, bool relayout, bool gotoActivePage, const LoadFilter &filter);
    void loadText(bool force, bool relayout, bool gotoActivePage, const LoadFilter &filter);
    void searchSvgTextItems(const QStringList &words, const LoadFilter &filter, QSet<int> &pageScanned);
    void searchPageLetters(const QString &normalised, const LoadFilter &filter, const QSet<int> &pageScanned);
    bool pageHalfAllows(int pageId, bool rightHalf, const LoadFilter &filter) const;
    void fillAuthorCombo();
    void stepRowHideCounters(int itemId, int test, int step);
    void markHitsOfPage(int hit);
    bool printedHitRects(const FilePage &page, const SearchLetterCoordsData &hit, QList<QRect> &rects) const;
    int listedRowOfSlot(int slot) const;
    void loadNextThumbnail();
    void blinkTextMarks();
    static QHash<QString, QPixmap> &rowIconStore();
    static const QHash<QString, QPixmap> &rowIcons();

    ShowMediaListForm *ui = nullptr;
    int mode = 0;
    int excludedAlbumId = -1;
    int fixedPageId = -1;
    HelpContext help{};
    int iconHeight = 32;
    bool shown = false;
    bool firstResize = true;
    ShowMediaListTVH *header = nullptr;
    ShowMediaListTV *table = nullptr;
    ShowMediaListModel *model = nullptr;
    ShowMediaListData **rows = nullptr;
    int rowTotal = 0;
    int pageIndex = 0;
    bool pendingType = false;
    QString pendingTypeName;
    QPushButton *replaceButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *searchButton = nullptr;
    QLineEdit *searchEdit = nullptr;
    QComboBox *typeCombo = nullptr;
    ShowListChaptersFilter *chaptersFilter = nullptr;
    QComboBox *authorCombo = nullptr;
    int anonymousIndex = 1;
    bool authorRebuilding = false;
    QFont listFont;
    QString fontCssText;
    QPixmap *placeholder = nullptr;
    QList<ItemTypeChoice> typeNames;
    ShowMediaListChBox *checkBoxes[slotCount] = {};
    QPushButton *rowButtons[slotCount][columnCount] = {};
    ShowExcListNameLabel *nameLabels[slotCount] = {};
    ShowExcListNameLabel *chapterLabels[slotCount] = {};
    int anchorSlot = -1;
    int slotRow[slotCount];
    int markedId = -1;
    bool markRecreate = false;
    int previewTimer = 0;
    int markTimer = 0;
    QHash<QString, int> durationCache;
    bool detailsHidden = true;
    int widestPreview = 0;
    bool suppressReload = false;
    QPointer<AbstractAudioPlayer> audioPlayer;
    QString markText;
    QString objectTitle;
    QString textTitle;
    QList<SearchLetterCoordsData *> textHits;
    SearchLetterCoordsData **hitArray = nullptr;
    int searchTextLength = 0;
    ObjectKey objectKey;
    LoadFilter textKey;
    bool textKeyValid = false;
    int pickedId = -1;
    QString pickedSource;
    QString pickedType;
    bool touch = false;
    bool keepPageFilter = false;
    bool radioSuppress = false;
    int dragColumnIndex = -1;
    int dragStartWidth = 0;
};

} // namespace vq

#endif
