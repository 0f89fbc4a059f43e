// The workbooks dialog "Pracovní sešity".
#include "titles/AssocVQFiles.h"

#include "titles/AssocVQFilesModel.h"
#include "titles/AssocVQFilesSID.h"
#include "titles/MyLabel.h"
#include "titles/TitleIcon.h"
#include "titles/TitleInfo.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace vq {

namespace {

// An entry takes 64 pixels and a gap stands only between entries, so three workbooks need 3 * 64 +
// 2 * 5 = 202 pixels.
const int assocStepMs = 50;
const int assocEntryHeight = 64;
const int assocGapHeight = 5;
const int assocDateWidth = 160;
const int assocLeastInfoWidth = 20;

} // namespace

AssocVQFiles::AssocVQFiles(const QStringList &files, const QRect &screen, const QPoint &at, QWidget *parent)
    : QDialog(parent)
    , available(screen)
    , buttonAt(at)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AssocVQFiles"));
    resize(860, 400);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setShowGrid(false);
    tableView->horizontalHeader()->setVisible(false);
    tableView->verticalHeader()->setVisible(false);
    // The gaps are 5 pixels high and the icon column may be empty.
    tableView->verticalHeader()->setMinimumSectionSize(0);
    tableView->horizontalHeader()->setMinimumSectionSize(0);
    verticalLayout->addWidget(tableView);
    setWindowTitle(tr("Pracovní sešity"));

    model = new AssocVQFilesModel(files);
    tableView->setModel(model);
    delegate = new AssocVQFilesSID;
    tableView->setItemDelegateForColumn(0, delegate);
    const int n = files.size();
    if (n >= 1) {
        // The current cell is hidden, so no visible cell shows the focus frame.
        tableView->setCurrentIndex(model->index(2 * n - 1, 0));
        // The model gives every workbook a gap row, also the last. With 3 files this hides row 5,
        // which is why the height sum in layOutFirstTime counts one gap fewer than entries.
        tableView->setRowHidden(2 * n - 1, true);
    }
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AssocVQFiles::slot_vsbRangeChanged);
    // Connects the on_tableView_ slots by the object name "tableView", so the view must exist and
    // carry that name by now; renaming either side silently cuts the clicks off.
    QMetaObject::connectSlotsByName(this);
    QTimer::singleShot(assocStepMs, this, &AssocVQFiles::slot_step);
}

// The model and the delegate were made without a parent and the view does not take ownership of
// them, so they are deleted by hand here.
AssocVQFiles::~AssocVQFiles()
{
    // The view goes first so that nothing paints through a deleted delegate.
    delete tableView;
    tableView = nullptr;
    delete delegate;
    delete model;
}

int AssocVQFiles::selectedIndex() const
{
    return chosen;
}

// A refused entry leaves chosen at -1 and the dialog open.
void AssocVQFiles::choose(int entry)
{
    // A name that leads to no title file inside the documents folders is
    // never handed on to be opened.
    if (entry < 0 || entry >= model->entryCount() || model->workbookPath(entry).isEmpty())
        return;
    chosen = entry;
    accept();
}

void AssocVQFiles::on_tableView_clicked(const QModelIndex &index)
{
    // Only even rows are workbooks: row 4 chooses workbook 2, a click on gap row 3 does nothing.
    if (index.isValid() && index.row() % 2 == 0)
        choose(index.row() / 2);
}

void AssocVQFiles::on_tableView_doubleClicked(const QModelIndex &index)
{
    on_tableView_clicked(index);
}

// Serves the labels that slot_step lays over the information cells. sender() tells which label was
// pressed, and its property "r" holds the entry number.
void AssocVQFiles::slot_pressed()
{
    if (QObject *label = sender())
        choose(label->property("r").toInt());
}

// Gives the information column whatever the icon and date columns leave. A maximum other than 0
// means that the rows do not fit, so the scroll bar takes its share too: 860 - 128 - 160 - 17
// leaves 555. It must run again whenever the view, column 0 or the scroll range changes.
void AssocVQFiles::slot_vsbRangeChanged(int minimum, int maximum)
{
    Q_UNUSED(minimum);
    int width = tableView->contentsRect().width() - tableView->columnWidth(0) - tableView->columnWidth(2);
    if (maximum != 0)
        width -= tableView->verticalScrollBar()->sizeHint().width();
    tableView->setColumnWidth(1, qMax(assocLeastInfoWidth, width));
}

void AssocVQFiles::layOutFirstTime()
{
    const int n = model->entryCount();
    for (int k = 0; k < n; ++k) {
        tableView->setRowHeight(2 * k, assocEntryHeight);
        if (k < n - 1)
            tableView->setRowHeight(2 * k + 1, assocGapHeight);
    }
    const int contents = tableView->contentsRect().height();
    // Height the view has beyond its rows, negative when they need more. With 3 workbooks in a
    // view of 400 pixels it is 198; without workbooks the whole view is spare.
    const int spare = n == 0 ? contents : contents - (assocEntryHeight * n + assocGapHeight * (n - 1));
    const int room = buttonAt.y() - available.top() - frameSize().height();
    int y;
    // room is what stays free above the dialog at its present height. With the screen top at 0,
    // the button at 700 and a frame 430 high, room is 270; a spare of 198 shrinks the frame to 232
    // and puts it at 468, ending at the button. With 20 workbooks spare is -975, so the dialog
    // only grows by room, fills the space from the screen top to the button and scrolls.
    if (room + spare >= 0) {
        resize(width(), height() - spare);
        y = available.top() + room + spare;
    } else {
        resize(width(), height() + room);
        y = available.top();
    }
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. The dialog starts at
    // the button and moves left only as far as the screen edge demands.
    const int x = qMin(buttonAt.x(), available.right() + 1 - frameSize().width());
    fitsAbove = room + spare >= 0;
    move(x, y);
    // From here on resizeEvent and slot_step adjust the columns themselves, and showEvent does not
    // lay out again.
    shown = true;
    // The window system may tell the frame only once the window is up.
    QTimer::singleShot(0, this, &AssocVQFiles::placeFrame);
    // Icons read before the first show changed no column, so their widest width is fetched now;
    // showEvent then sizes column 1 from both widths.
    tableView->setColumnWidth(0, delegate->widestIcon());
    tableView->setColumnWidth(2, assocDateWidth);
}

// Repeats the placing with the frame size known by now. It keeps the earlier decision in
// fitsAbove, so the dialog either ends at the button or starts at the screen top.
void AssocVQFiles::placeFrame()
{
    const QSize frame = frameSize();
    const int y = fitsAbove ? buttonAt.y() - frame.height() : available.top();
    move(qMin(buttonAt.x(), available.right() + 1 - frame.width()), y);
}

QSize AssocVQFiles::frameSize() const
{
    // The window system's frame, which the widget may learn only later.
    QMargins frame = QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                              frameGeometry().right() - geometry().right(),
                              frameGeometry().bottom() - geometry().bottom());
    if (windowHandle())
        frame = windowHandle()->frameMargins();
    return size().grownBy(frame);
}

void AssocVQFiles::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!shown)
        layOutFirstTime();
    slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
}

void AssocVQFiles::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (shown)
        slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
}

// Does one read per call and takes its place from the two counts alone: icon 0, information 0,
// icon 1, information 1 and so on. Each branch must therefore append exactly one result, also on
// failure, or the same entry would be read forever. When both counts reach n, no new timer is
// started.
void AssocVQFiles::slot_step()
{
    const int n = model->entryCount();
    const int icons = delegate->iconCount();
    const int read = model->infoCount();
    if (read < icons) {
        QString name, description, issued, updated, assoc;
        const QString path = model->workbookPath(read);
        // A refused name counts as a file that is not there; nothing is opened.
        const int status = path.isEmpty() ? -1 : readTitleInfo(name, description, issued, updated, assoc, path);
        model->appendInfo(status, status == 0 ? issued : QString());
        if (status == 0) {
            // For status 0 the model gives no text for this cell, so the label alone shows there;
            // for a failure no label is made and the model's message stays visible. The view owns
            // the label once it is set.
            auto *label = new MyLabel;
            label->setWordWrap(true);
            label->setInertRichText(QStringLiteral("<b>") + name + QStringLiteral("</b><br/>") + description);
            label->setProperty("r", read);
            tableView->setIndexWidget(model->index(2 * read, 1), label);
            connect(label, &MyLabel::signalMousePressEvent, this, &AssocVQFiles::slot_pressed);
        }
    } else if (icons < n) {
        const QString path = model->workbookPath(icons);
        QImage image;
        QString iconFile;
        if (!path.isEmpty())
            loadTitleIcon(image, iconFile, QFileInfo(path).dir());
        QPixmap icon;
        // Fits the icon into 128 by 64 with its proportions kept: 256 by 256 becomes 64 by 64, 400
        // by 100 becomes 128 by 32. It is thus never higher than its row.
        if (!image.isNull())
            icon = QPixmap::fromImage(image.scaled(128, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // A missing icon is appended as a null pixmap, which keeps the delegate's positions equal
        // to the entry numbers.
        delegate->appendIcon(icon);
        if (shown && !icon.isNull()) {
            // An icon narrower than the column needs only its own cell repainted. Otherwise the
            // column takes the icon's width, the information column gives way, and all icon cells
            // are repainted because icons are centred in the column.
            if (icon.width() < tableView->columnWidth(0)) {
                model->iconChanged(icons);
            } else {
                tableView->setColumnWidth(0, icon.width());
                slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
                model->iconChanged(-1);
            }
        }
    } else {
        return;
    }
    QTimer::singleShot(assocStepMs, this, &AssocVQFiles::slot_step);
}

} // namespace vq

#include "moc_AssocVQFiles.cpp"
