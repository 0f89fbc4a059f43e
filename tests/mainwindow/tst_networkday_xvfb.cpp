// A pupil's and a school's day on the network, in the real window against
// loopback stand-ins of the web service and the documents server: a slow
// service, a service that is down, downloads cut short, and the files the
// class shares.

#include <QtTest>

namespace {

// --- The window while the service is slow: helpers ---------------------

// --- The pupil's library without the service: helpers -------------------

// --- Downloads that fail and files the class reads: helpers -------------

// --- Remembered passwords, the groups page, the questionnaire: helpers --

} // namespace

class TstNetworkDayXvfb : public QObject
{
    Q_OBJECT

private slots:
    // --- The window while the service is slow --------------------------

    // --- The pupil's library without the service ------------------------

    // --- Downloads that fail and files the class reads ------------------

    // --- Remembered passwords, the groups page, the questionnaire -------

    // --- end of sections ---
};

QTEST_MAIN(TstNetworkDayXvfb)
#include "tst_networkday_xvfb.moc"
