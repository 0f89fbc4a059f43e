#ifndef VQTEST_SETTINGSFILE_H
#define VQTEST_SETTINGSFILE_H

#include <QByteArray>

namespace vqtest {

// The user settings file as it lies on disk, after the store was synced.
QByteArray settingsFileBytes();

} // namespace vqtest

#endif
