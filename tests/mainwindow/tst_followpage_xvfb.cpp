// The window following what happens under it, on a real display: the object
// manager opening on the page being worked on, and a web exercise taking the
// place of its placeholder once its files have arrived.

#include <QtTest>

namespace {

// --- The object manager follows the page: helpers ----------------------

// --- The web exercise follows its download: helpers ---------------------

} // namespace

class TstFollowPageXvfb : public QObject
{
    Q_OBJECT

private slots:
    // --- The object manager follows the page ----------------------------

    // --- The web exercise follows its download --------------------------

    // --- end of sections ---
};

QTEST_MAIN(TstFollowPageXvfb)
#include "tst_followpage_xvfb.moc"
