// SQLite's settings for the whole process, made as the library loads,
// before any connection of the program (or of Qt's driver) starts SQLite.
#include <QtGlobal>

#include <sqlite3.h>

namespace {

void configureSqliteForProcess()
{
    // SQLite keeps no count of its memory: nothing of the program asks for
    // it (no heap limit, no status), and the count takes a process-wide
    // mutex at every allocation, a sixth of a statement's preparation.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(configureSqliteForProcess)
