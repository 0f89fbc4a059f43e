#ifndef VQ_PAGESCROLL_H
#define VQ_PAGESCROLL_H

#include "player/PageScrollModel.h"
#include "player/PageScrollSIDBlank.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTableView>

namespace vq {

class PageScrollSIDIcon;
class PageScrollSIDPage;
class VarnelFileCache;

// A one-row strip of page cells between two arrows. The page strip of the
// open title turns its pages; a strip made with that one as its master lists
// the sub-pages of the active page; an associated strip shows the pages of a
// title of its own (the workbook beside a textbook, or the textbook that
// controls this workbook window). The strip keeps the active page marked and
// centred, and only the visible cells have delegates.
class PageScroll : public QTableView
{
    Q_OBJECT

public:
    PageScroll(PageScroll *master, bool associated, QWidget *parent = nullptr);
    ~PageScroll() override;

    // Empties the strip and builds it again from its title.
    void reload();
    // Lays out the columns for the width and fills the cells; without
    // reloadList only the mark and the visible window move.
    void rebuild(bool reloadList);
    // Associated strip: the page the other window shows.
    void setActivePage(int pageId);
    QString fileName() const;
    int currentPageId() const;
    // The active page of the strip's title, -1 when it has none.
    int activePageId() const;
    QSize sizeHint() const override;

    // What the strip shows now: the index of its leftmost cell in its page
    // list, the number of cells, and each cell's text and colour.
    int firstVisibleIndex() const { return firstVisible; }
    int cellCount() const { return cells.size(); }
    QString cellText(int cell) const;
    QColor cellColor(int cell) const;
    // The title file of an associated strip: a relative path inside the
    // documents folders or the working folder, a ".vq" title that reads as
    // one; empty for anything else.
    static QString associatedTitlePath(const QString &reference);

public slots:
    void slot_clicked(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadAssociatedTitle();
    QString chosenAssociatedTitle(const QString &assoc) const;
    VarnelFileCache *stripCache() const;
    void clearCells();
    void layoutColumns(int avail, int cellWidth);
    void updateCells(VarnelFileCache *from, bool reloadList);
    QColor colorOf(VarnelFileCache *from, int pageId, bool marked) const;
    void openPage(int pageId);
    bool isAssociated() const { return cache && !master; }

    PageScroll *master = nullptr;
    PageScroll *subStrip = nullptr;
    VarnelFileCache *cache = nullptr;
    QList<int> pageIds;
    QList<PageScrollSIDPage *> cells;
    PageScrollSIDIcon *leftArrow = nullptr;
    PageScrollSIDIcon *rightArrow = nullptr;
    PageScrollSIDBlank blank;
    int firstVisible = 0;
    int currentIndex = -1;
    int contentsWidth = -1;
    int masterPageId = -1;
    PageScrollModel stripModel;
    bool shown = false;
    QFont cellFont;
    int pendingPageId = -1;
    // How the marked cell was marked: from the active page, or from the page
    // kept over a reload.
    bool pendingMark = false;
};

} // namespace vq

#endif
