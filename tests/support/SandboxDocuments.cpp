// Gives every test program run by run-test a documents folder inside its own
// sandbox. CTest runs the programs side by side, and the folder beside the
// program folder (build/tests/documents) would be one folder for all of them.
// The window keeps a documents folder that was set before it was made.
#include "titledb/TitleContext.h"

#include <QtGlobal>

namespace {

bool setSandboxDocuments()
{
    const QString box = qEnvironmentVariable("FOLVEX_TEST_BOX");
    if (box.isEmpty())
        return false;
    vq::titlecontext::setDocumentsDir(box + QStringLiteral("/documents"));
    return true;
}

// Runs before main(): the test's own code may make the window at any point.
const bool sandboxDocumentsSet = setSandboxDocuments();

} // namespace
