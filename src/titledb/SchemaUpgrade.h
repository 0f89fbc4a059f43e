#ifndef VQ_SCHEMAUPGRADE_H
#define VQ_SCHEMAUPGRADE_H

#include <QStringList>

namespace vq {

// The fixed list of schema statements that brings a title database of any
// earlier version to the current schema (VarnelFile::upgradeTables). Each
// statement either makes one change or fails to compile because the change is
// already there. It only adds; the only things it drops are four triggers of
// the main schema.
QStringList schemaUpgradeStatements();

} // namespace vq

#endif
