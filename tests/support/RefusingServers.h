#ifndef VQTEST_REFUSINGSERVERS_H
#define VQTEST_REFUSINGSERVERS_H

namespace vqtest {

// Points every server the program knows of (web service, document servers,
// data downloads) at a loopback port that nobody listens on, so that a
// request the test does not look at fails at once instead of waiting on the
// machine's name service for a host that is only a name; false when no
// free port was found.
bool refuseServerRequests();

} // namespace vqtest

#endif
