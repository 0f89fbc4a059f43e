// The title's styles editor, the page properties and printing pages, whole
// or, in a double-page title, each printed half on a paper of its own.
#include "mainwindow/MainWindow.h"

#include "editors/CodeEdit.h"
#include "mainwindow/OffscreenPage.h"
#include "props/PageProp.h"
#include "titledb/VarnelFile.h"

#include <QDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <deque>
#include <memory>

namespace vq {

namespace {

// How many papers after the one printed are loaded already: enough for
// their waits to pass side by side, few enough that their pictures, scaled
// for the paper, do not crowd the memory.
constexpr int printLookAhead = 4;

} // namespace

void MainWindow::on_actionEditCssStyles_triggered()
{
    if (!openTitle)
        return;
    {
        CodeEdit editor(dialogParent(), openTitle->styles(), 2, -2, false, 1, false);
        runDialog(&editor);
    }
    // Saved or not, the page is built again from what the title holds.
    if (openTitle)
        openTitle->showActPage();
}

void MainWindow::on_actionPageProp_triggered()
{
    if (!openTitle)
        return;
    PageProp dialog(openTitle->activePageId());
    runDialog(&dialog);
}

void MainWindow::printPage(QPainter *painter, int pageId, int half, bool forceFit)
{
    renderPagePart(painter, painter->viewport(), pageId, half, forceFit);
}

void MainWindow::on_actionPrintActPg_triggered()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setPrintRange(QAbstractPrintDialog::CurrentPage);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    QPainter painter;
    printActivePage(&printer, &painter);
    painter.end();
}

void MainWindow::on_actionPrint_triggered()
{
    if (!openTitle)
        return;
    const bool dbl = openTitle->isDoublePage();
    // Trailing sub-pages are never part of the default range.
    int last = openTitle->pageCount();
    while (last > 1 && !openTitle->pageSub(openTitle->pageIdByOrd(last)).isEmpty())
        --last;
    const int min = std::max(0, openTitle->pageNumber(1));
    const int max = openTitle->pageNumber(last) + (dbl ? 1 : 0);
    if (max <= 0 || max < min) {
        on_actionPrintActPg_triggered();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    dialog.setPrintRange(QAbstractPrintDialog::CurrentPage);
    dialog.setMinMax(min, max);
    dialog.setFromTo(min, max);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;

    int first = 0;
    int lastUnit = 0;
    bool halves = dbl;
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::AllPages:
        first = dbl ? 2 : 1;
        lastUnit = dbl ? 2 * last + 1 : last;
        break;
    case QAbstractPrintDialog::PageRange: {
        bool fromRight = false;
        bool toRight = false;
        const int fromOrd = openTitle->ordFromPageNumber(dialog.fromPage(), &fromRight);
        const int toOrd = openTitle->ordFromPageNumber(dialog.toPage(), &toRight);
        first = dbl ? 2 * fromOrd + (fromRight ? 1 : 0) : fromOrd;
        lastUnit = dbl ? 2 * toOrd + (toRight ? 1 : 0) : toOrd;
        break;
    }
    default:
        // The active sheet, whole even in a double-page title.
        first = lastUnit = openTitle->activePageOrd();
        halves = false;
        break;
    }
    if (first < 1 || lastUnit < first)
        return;

    auto progress = std::make_unique<QProgressDialog>(QString(), QString(), first, lastUnit + 1, dialogParent(),
                                                      Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    progress->setCancelButton(nullptr);
    // The pages printed next are loaded while one is printed, so that their
    // waits for web views and videos run side by side, not one after another.
    const auto loadUnit = [&](int unit, const QRect &target) {
        const int sheet = halves ? unit / 2 : unit;
        return loadOffscreenPagePart(target, openTitle->pageIdByOrd(sheet), halves ? (unit % 2 == 0 ? 1 : 2) : 0,
                                     false);
    };
    std::deque<std::unique_ptr<OffscreenPage>> ahead;
    int loaded = first - 1;
    QPainter painter;
    for (int unit = first; unit <= lastUnit; ++unit) {
        const int sheet = halves ? unit / 2 : unit;
        const QSize size = openTitle->pageSize(openTitle->pageIdByOrd(sheet));
        const int w = halves ? size.width() / 2 : size.width();
        printer.setPageOrientation(w >= size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (painter.isActive()) {
            printer.newPage();
        } else {
            if (!painter.begin(&printer))
                return;
            painter.setRenderHint(QPainter::TextAntialiasing);
            progress->show();
        }
        const QString number = halves ? QString::number(openTitle->halfPageNumber(sheet, unit % 2 == 1))
                                      : openTitle->pageLabel(sheet);
        progress->setLabelText(tr("Tisknu stranu ") + number);
        progress->setValue(unit);
        // Those ahead are laid out for this paper's area.
        while (loaded < lastUnit && loaded - unit < printLookAhead) {
            ++loaded;
            ahead.push_back(loadUnit(loaded, painter.viewport()));
        }
        std::unique_ptr<OffscreenPage> page = std::move(ahead.front());
        ahead.pop_front();
        // The paper's area may have changed with its orientation.
        if (page && page->target() != painter.viewport())
            page = loadUnit(unit, painter.viewport());
        if (page)
            drawOffscreenPage(*page, &painter);
    }
    progress.reset();
    painter.end();
}

} // namespace vq
