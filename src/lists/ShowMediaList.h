#ifndef VQ_SHOWMEDIALIST_H
#define VQ_SHOWMEDIALIST_H

#include "util/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QString>

class QBoxLayout;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTableWidget;

namespace vq {

class FileItem;

// One row of the object manager: an item of the open title with the values
// the list shows and keeps up to date from the main window's notifications.
struct ShowMediaListRow {
    int itemId = -1;
    int pageId = -1;
    QString type;
    QString name;
    bool visible = true;
    int left = 0;
    int top = 0;
    QString region;
    // Raised while the item is removed (deleted or its creation undone);
    // notifications pass over such rows.
    int removed = 0;
};

// The object manager: the items of the open title in a table. It is a
// content-list window: it registers with the main window while it lives and
// closes the other content lists when it is shown. Closing it only hides it.
class ShowMediaList : public QDialog
{
    Q_OBJECT

public:
    // kind 0 the objects, 1 opened on the search in the printed text; mode,
    // album and further id (-1 none) choose what is listed.
    ShowMediaList(int kind, int mode, int albumId, int otherId, QWidget *parent = nullptr);
    ~ShowMediaList() override;

    int listKind() const { return kind; }
    const QList<ShowMediaListRow> &rows() const { return rowList; }
    // While all rows are shown, a changed region needs no redraw of the rows.
    bool allRowsShown = false;
    int redrawCount() const { return redraws; }
    int activePageChanges() const { return activePageRepaints; }

    // Reads the rows again from the open title.
    void reload();
    // Row notifications: every row of the item that is not counted as
    // removed takes the value, then the table is refreshed.
    void setRowChecked(int itemId, bool visible);
    void setRowPos(int itemId, int left, int top);
    void setRowText(int itemId, const QString &region);
    void itemRemoved(int itemId);
    void itemUndeleted(int itemId);
    // An undone creation counts below 0 and its redo brings the count back:
    // the rows show only at 0.
    void itemCreationUndone(int itemId);
    void itemCreationRedone(int itemId);
    void setRowName(int itemId, const QString &name);
    // The rows show no sources and no album: a change of those reads the
    // item's row again.
    void setRowSource(int itemId, int flag, const QString &source, const QString &other);
    void setRowSourceText(int itemId, int flag, const QString &text);
    void setRowState(int itemId, int state);
    // The rows of the item take the values of its row record.
    void reloadRow(int itemId, const FileItem &item);
    void updateRows(const FileItem &item);
    // Lists only items of that type ("video", "image", "link", "audio",
    // "text", "flash"); empty for all.
    void setTypeFilter(const QString &type);
    QString typeFilter() const { return shownType; }
    // Hidden pages or the player mode changed: the rows are read again.
    void refreshHiddenPages() { reload(); }
    void modeChanged() { reload(); }
    // The files of the item arrived or changed: its rows are read again
    // (the table shows no thumbnails yet, only the rows' data).
    void refreshPreview(int itemId);
    // Repaints the page column after the active page changed.
    void activePageChanged();
    // A page got a new name: the rows are read again.
    void pageNameChanged(int pageId);
    // Lists only the items of that page; false (nothing changed) for a page
    // the open title lacks.
    bool filterByPage(int pageId);
    int pageFilter() const { return filteredPageId; }
    // With true the list keeps its page filter when it is shown again.
    void setKeepPageFilter(bool keep) { keepPageFilter = keep; }
    bool keepsPageFilter() const { return keepPageFilter; }
    // The object view, or the search in the printed text, read afresh.
    void showObjects();
    void startSearch();

    // --- item picker (mode 3) and video picker (mode 2): the user chooses
    // one row, OK or a double click accepts the dialog.
    bool isPicker() const { return mode == 2 || mode == 3; }
    // Reads the rows for the current filters; with reload true also when
    // they were read already.
    void loadRows(bool reload, bool keepSelection, bool keepScroll);
    // After an accepted pick: the chosen item's source as the title stores
    // it, and its type ("image", "text", ...); empty without a choice.
    QString selectedItemSrc() const;
    QString selectedItemType() const;
    int selectedItemId() const { return chosenId; }
    // Chooses the row of that item as a double click would (false when the
    // list does not show it).
    bool pickItem(int itemId);

public slots:
    // "Nahradit" (mode 1): the search text replaced in every listed text and
    // note item (ShowMediaListReplace.cpp).
    void butReplace_clicked();
    // The button is there to press only for the search text the rows were
    // last read for, and while a text or note is listed.
    void slot_enabButReplace();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshRows();
    void addReplaceControls(QBoxLayout *layout);
    void clearRows();
    void takeCurrentRow();

    int kind = 0;
    int mode = 0;
    int albumId = -1;
    int otherId = -1;
    QList<ShowMediaListRow> rowList;
    QTableWidget *table = nullptr;
    int redraws = 0;
    int activePageRepaints = 0;
    int filteredPageId = -1;
    bool keepPageFilter = false;
    QString shownType;
    QDialogButtonBox *pickerButtons = nullptr;
    int chosenId = -1;
    bool rowsLoaded = false;
    QLineEdit *searchField = nullptr;
    QPushButton *replaceButton = nullptr;
    QString builtSearchText;

protected:
    // F1 and What's-This open the help page of the listing shown.
    bool event(QEvent *event) override;

private:
    HelpContext help{};
};

} // namespace vq

#endif
