/*
 * Puts a pass-through file layer in front of SQLite's default one and adds up the sizes of writes
 * to main rollback journals. A file opened through it gets the layer's method table, whose
 * functions hand each call on to the wrapped file behind the LayerFile. A JournalWrites object
 * makes the layer the default, clears the counter and switches counting on; its destructor undoes
 * the switch and the default. Counter and switch are shared by the whole process, so they serve
 * one object at a time.
 */
#include "JournalWrites.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace vqtest {

namespace {

// Atomic because SQLite calls the write function on whatever thread uses the connection.
std::atomic<qint64> journalBytes{0};
std::atomic<bool> countingNow{false};

// A file of the layer: the default layer's file follows it in the same
// allocation.
struct LayerFile {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file pointer, and the
    // functions below cast that pointer back to LayerFile.
    sqlite3_file file;
    sqlite3_file *real;
    bool journal;
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<LayerFile *>(file)->real;
}

int layerClose(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    // A wrapped file without methods was never opened, so there is nothing to close and the result
    // is success.
    const int code = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    file->pMethods = nullptr;
    return code;
}

int layerRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}

int layerWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // Counts the amount asked for, before the write and whatever its result. Journal writes of 512
    // and 4096 bytes add 4608; a write to the database file adds nothing.
    if (reinterpret_cast<LayerFile *>(file)->journal && countingNow)
        journalBytes += amount;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int layerTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}

int layerSync(sqlite3_file *file, int flags)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xSync(real, flags);
}

int layerFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}

int layerLock(sqlite3_file *file, int level)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xLock(real, level);
}

int layerUnlock(sqlite3_file *file, int level)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}

int layerCheckReservedLock(sqlite3_file *file, int *reserved)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, reserved);
}

int layerFileControl(sqlite3_file *file, int op, void *argument)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xFileControl(real, op, argument);
}

int layerSectorSize(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xSectorSize(real);
}

int layerDeviceCharacteristics(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}

int layerShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xShmMap(real, region, size, extend, memory);
}

int layerShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}

void layerShmBarrier(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    real->pMethods->xShmBarrier(real);
}

int layerShmUnmap(sqlite3_file *file, int deleteFlag)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

int layerFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xFetch(real, offset, amount, pages);
}

int layerUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pages)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xUnfetch(real, offset, pages);
}

// The layer's methods, made for the default layer's version of them.
sqlite3_io_methods layerMethods(const sqlite3_io_methods &real)
{
    sqlite3_io_methods methods;
    std::memset(&methods, 0, sizeof methods);
    // SQLite goes by iVersion to decide which methods it may call. The table must not promise more
    // than the default layer has, nor more than the three versions filled in here: 1 stays 1, and
    // 4 would become 3.
    methods.iVersion = real.iVersion < 3 ? real.iVersion : 3;
    methods.xClose = layerClose;
    methods.xRead = layerRead;
    methods.xWrite = layerWrite;
    methods.xTruncate = layerTruncate;
    methods.xSync = layerSync;
    methods.xFileSize = layerFileSize;
    methods.xLock = layerLock;
    methods.xUnlock = layerUnlock;
    methods.xCheckReservedLock = layerCheckReservedLock;
    methods.xFileControl = layerFileControl;
    methods.xSectorSize = layerSectorSize;
    methods.xDeviceCharacteristics = layerDeviceCharacteristics;
    // Shared memory methods exist from version 2 on; below it they stay null from the memset.
    if (methods.iVersion >= 2) {
        methods.xShmMap = layerShmMap;
        methods.xShmLock = layerShmLock;
        methods.xShmBarrier = layerShmBarrier;
        methods.xShmUnmap = layerShmUnmap;
    }
    // Memory-mapped access came with version 3.
    if (methods.iVersion >= 3) {
        methods.xFetch = layerFetch;
        methods.xUnfetch = layerUnfetch;
    }
    return methods;
}

sqlite3_vfs *realVfs = nullptr;
sqlite3_vfs layerVfs;

int layerOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    LayerFile *layer = reinterpret_cast<LayerFile *>(file);
    // SQLite allocates szOsFile bytes for each file, which registerLayer makes large enough for
    // both structures; the wrapped file starts right after this one.
    layer->real = reinterpret_cast<sqlite3_file *>(layer + 1);
    // Cleared first, so that after xOpen a null pointer tells that the default layer set no
    // methods.
    layer->real->pMethods = nullptr;
    // The flag marks a database's main rollback journal alone; write-ahead logs, statement
    // journals and temporary journals carry other flags and are not counted.
    layer->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    const int code = realVfs->xOpen(realVfs, name, layer->real, flags, outFlags);
    // One table of methods for every file: the default layer gives all its
    // files the same kind of methods.
    static sqlite3_io_methods methods;
    static bool made = false;
    // Made at the first open that yields methods, as the version to copy is not known earlier.
    if (layer->real->pMethods && !made) {
        methods = layerMethods(*layer->real->pMethods);
        made = true;
    }
    // SQLite closes a file that has methods even when its open failed. Following the wrapped
    // file's pointer here makes that close reach the default layer exactly when it is due.
    file->pMethods = layer->real->pMethods ? &methods : nullptr;
    return code;
}

int layerDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return realVfs->xDelete(realVfs, name, syncDir);
}

int layerAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    return realVfs->xAccess(realVfs, name, flags, result);
}

int layerFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return realVfs->xFullPathname(realVfs, name, size, out);
}

void *layerDlOpen(sqlite3_vfs *, const char *name)
{
    return realVfs->xDlOpen(realVfs, name);
}

void layerDlError(sqlite3_vfs *, int size, char *message)
{
    realVfs->xDlError(realVfs, size, message);
}

void (*layerDlSym(sqlite3_vfs *, void *library, const char *symbol))(void)
{
    return realVfs->xDlSym(realVfs, library, symbol);
}

void layerDlClose(sqlite3_vfs *, void *library)
{
    realVfs->xDlClose(realVfs, library);
}

int layerRandomness(sqlite3_vfs *, int size, char *out)
{
    return realVfs->xRandomness(realVfs, size, out);
}

int layerSleep(sqlite3_vfs *, int microseconds)
{
    return realVfs->xSleep(realVfs, microseconds);
}

int layerCurrentTime(sqlite3_vfs *, double *now)
{
    return realVfs->xCurrentTime(realVfs, now);
}

int layerGetLastError(sqlite3_vfs *, int size, char *message)
{
    // The default layer may lack this method; 0 then stands for no error code.
    return realVfs->xGetLastError ? realVfs->xGetLastError(realVfs, size, message) : 0;
}

int layerCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *now)
{
    return realVfs->xCurrentTimeInt64(realVfs, now);
}

// Registers the layer over the default layer once; false when there is no
// default layer to put it over.
bool registerLayer()
{
    // The static runs the registration a single time and keeps its result, so a failure is not
    // tried again.
    static const bool registered = [] {
        // Looked up before the layer is registered, so the layer cannot find and wrap itself.
        realVfs = sqlite3_vfs_find(nullptr);
        if (!realVfs)
            return false;
        std::memset(&layerVfs, 0, sizeof layerVfs);
        // Held at 2 because the system call methods of version 3 are not passed on.
        layerVfs.iVersion = realVfs->iVersion < 2 ? realVfs->iVersion : 2;
        // With a LayerFile of 24 bytes and a default file of 120, SQLite would allocate 144 for
        // each file.
        layerVfs.szOsFile = int(sizeof(LayerFile)) + realVfs->szOsFile;
        layerVfs.mxPathname = realVfs->mxPathname;
        layerVfs.zName = "vqtest-journal-writes";
        layerVfs.xOpen = layerOpen;
        layerVfs.xDelete = layerDelete;
        layerVfs.xAccess = layerAccess;
        layerVfs.xFullPathname = layerFullPathname;
        layerVfs.xDlOpen = layerDlOpen;
        layerVfs.xDlError = layerDlError;
        layerVfs.xDlSym = layerDlSym;
        layerVfs.xDlClose = layerDlClose;
        layerVfs.xRandomness = layerRandomness;
        layerVfs.xSleep = layerSleep;
        layerVfs.xCurrentTime = layerCurrentTime;
        layerVfs.xGetLastError = layerGetLastError;
        if (layerVfs.iVersion >= 2)
            layerVfs.xCurrentTimeInt64 = layerCurrentTimeInt64;
        // The 0 leaves the default as it is; the constructor makes the layer the default.
        return sqlite3_vfs_register(&layerVfs, 0) == SQLITE_OK;
    }();
    return registered;
}

} // namespace

JournalWrites::JournalWrites()
{
    // Must come before the layer becomes the default, or the destructor would have nothing to go
    // back to.
    before = sqlite3_vfs_find(nullptr);
    // Registering a layer that is already registered only changes whether it is the default, so
    // this works for each new object.
    if (!registerLayer() || sqlite3_vfs_register(&layerVfs, 1) != SQLITE_OK)
        return;
    // Cleared before counting starts, so bytes from an earlier object do not show up in this one.
    journalBytes = 0;
    countingNow = true;
    counting = true;
}

JournalWrites::~JournalWrites()
{
    if (!counting)
        return;
    countingNow = false;
    // Connections opened meanwhile keep the layer they were opened with; this affects only later
    // opens.
    if (before && before != &layerVfs)
        sqlite3_vfs_register(before, 1);
}

qint64 JournalWrites::bytes() const
{
    return journalBytes;
}

} // namespace vqtest
