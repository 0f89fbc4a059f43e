#ifndef VQ_IMPORTXMLPROGRESS_H
#define VQ_IMPORTXMLPROGRESS_H

#include "util/ProgressDialogBreakable.h"

#include <functional>

namespace vq {

// Shows how far a long part of the XML page import got (the check of the
// file, the reading of its pages) and lets the user stop it with "Zrušit".
// The part works a short while at a time, one step per trip through the
// event loop; it runs for a moment before anything is shown, so that a small
// file is imported without a dialog flashing up.
class ImportXMLProgress : public ProgressDialogBreakable
{
public:
    // Works on for about ms milliseconds and sets position to how far the
    // part got (out of the total given to run); false once the part is over,
    // whether it came to its end or failed (the part keeps which).
    using Part = std::function<bool(int ms, qint64 &position)>;

    // Runs the part to its end: true when it got there, false when the user
    // stopped it first.
    static bool run(const QString &label, qint64 total, const Part &part);

protected:
    bool startStep() override;
    bool nextStep() override;

private:
    ImportXMLProgress(const QString &label, qint64 total, const Part &part, QWidget *parent);
    void showPosition(qint64 position);

    Part part;
    qint64 total;
    qint64 shown = 0;
    // The part came to its end (and not the user's cancel).
    bool over = false;
};

} // namespace vq

#endif
