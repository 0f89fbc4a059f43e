#include "interchange/ImportXMLProgress.h"

#include "app/Prompts.h"

#include <QApplication>

namespace vq {

namespace {

// A part over within this time shows no dialog.
const int importProgressQuickMs = 250;
// The work of one step: the window repaints and takes a cancel between two.
const int importProgressStepMs = 50;
const int importProgressRange = 1000;

} // namespace

bool ImportXMLProgress::run(const QString &label, qint64 total, const Part &part)
{
    qint64 position = 0;
    if (!part(importProgressQuickMs, position))
        return true;
    ImportXMLProgress dialog(label, total, part, prompts::dialogParent());
    dialog.showPosition(position);
    // The caller's wait cursor would hide that the dialog takes a cancel.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    prompts::runProgressDialog(&dialog);
    QApplication::restoreOverrideCursor();
    return dialog.over;
}

ImportXMLProgress::ImportXMLProgress(const QString &label, qint64 total, const Part &part, QWidget *parent)
    : ProgressDialogBreakable(ProgressDialogBreakable::tr("Zrušit"), parent), part(part), total(qMax<qint64>(1, total))
{
    setWindowTitle(ProgressDialogBreakable::tr("Import souboru XML"));
    setLabelText(label);
}

bool ImportXMLProgress::startStep()
{
    setRange(0, importProgressRange);
    showPosition(shown);
    return true;
}

bool ImportXMLProgress::nextStep()
{
    // A cancel may have come in the same trip through the event loop.
    if (wasCanceled())
        return false;
    qint64 position = shown;
    const bool more = part(importProgressStepMs, position);
    if (!more) {
        over = true;
        return false;
    }
    showPosition(position);
    return true;
}

// The bar never goes back (a check that starts again from an earlier place
// after a repair) and stays below its end until the part is over.
void ImportXMLProgress::showPosition(qint64 position)
{
    shown = qBound(shown, position, total);
    if (maximum() <= 0)
        return;
    const qint64 value = shown * importProgressRange / total;
    setValue(int(qMin<qint64>(value, importProgressRange - 1)));
}

} // namespace vq
