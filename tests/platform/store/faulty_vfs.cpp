/*
 * Puts a thin layer between SQLite and its default VFS so that tests can make reads, writes and
 * syncs fail. Opening a file builds a wrapper in front of the real file object, and SQLite then
 * calls the wrapper's method table. Read, write and sync callbacks first ask the one shared
 * FaultyVfs object for an error code and reach the real file only when it gives SQLITE_OK; nearly
 * everything else is passed straight on. install() must run before a database is opened under this
 * VFS name, because it registers the VFS.
 */
#include "faulty_vfs.h"

#include <stdexcept>

namespace mg::store_test {
namespace {

// Our file: the VFS's header, then the wrapped VFS's own file object in the same allocation.
struct ShimFile {
    // Must stay the first member: SQLite knows only this header, and the callbacks cast its
    // pointer back to the whole ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

// pAppData is filled in by makeVfs with the wrapped VFS.
sqlite3_vfs* realVfs(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
sqlite3_file* realFile(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }
// After the first call, install() only returns the existing object, so the callbacks see the same
// faults that the tests set.
FaultyVfs& faults() { return FaultyVfs::install(); }

// Only the wrapped file is closed. The memory of both file objects belongs to SQLite, so nothing
// is freed here.
int shimClose(sqlite3_file* f) { return realFile(f)->pMethods->xClose(realFile(f)); }

int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    // The fault is asked for before the real read, so a refused read leaves the buffer untouched.
    if (const int rc = faults().readFault(); rc != SQLITE_OK) return rc;
    return realFile(f)->pMethods->xRead(realFile(f), buffer, amount, offset);
}

int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = faults().writeFault(); rc != SQLITE_OK) return rc;
    return realFile(f)->pMethods->xWrite(realFile(f), buffer, amount, offset);
}

int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return realFile(f)->pMethods->xTruncate(realFile(f), size); }

int shimSync(sqlite3_file* f, int flags) {
    // A refused sync never reaches the real file: earlier writes are in the file, but nothing has
    // forced them to the device.
    if (const int rc = faults().syncFault(); rc != SQLITE_OK) return rc;
    return realFile(f)->pMethods->xSync(realFile(f), flags);
}

int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return realFile(f)->pMethods->xFileSize(realFile(f), size); }
int shimLock(sqlite3_file* f, int level) { return realFile(f)->pMethods->xLock(realFile(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return realFile(f)->pMethods->xUnlock(realFile(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return realFile(f)->pMethods->xCheckReservedLock(realFile(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return realFile(f)->pMethods->xFileControl(realFile(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) { return realFile(f)->pMethods->xSectorSize(realFile(f)); }
int shimDeviceCharacteristics(sqlite3_file* f) {
    return realFile(f)->pMethods->xDeviceCharacteristics(realFile(f));
}
int shimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realFile(f)->pMethods->xShmMap(realFile(f), region, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realFile(f)->pMethods->xShmLock(realFile(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { realFile(f)->pMethods->xShmBarrier(realFile(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return realFile(f)->pMethods->xShmUnmap(realFile(f), deleteFlag); }
// No memory-mapped pages: every page read goes through xRead, where the faults are.
int shimFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null page tells SQLite that no mapping is available, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The entries are positional and must follow the order of sqlite3_io_methods. Version 3 is needed
// for the last two, fetch and unfetch; the shared-memory methods that WAL relies on came with
// version 2.
const sqlite3_io_methods kShimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // The real file object starts right behind the shim, in the extra room that makeVfs asked for
    // through szOsFile.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int rc = realVfs(vfs)->xOpen(realVfs(vfs), name, shim->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, which must then close the wrapped file too.
    shim->base.pMethods = shim->real->pMethods != nullptr ? &kShimMethods : nullptr;
    return rc;
}

// Forwarded calls pass the real VFS as their first argument, not ours, because its callbacks
// expect their own object.
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return realVfs(vfs)->xDelete(realVfs(vfs), name, syncDir);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return realVfs(vfs)->xAccess(realVfs(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return realVfs(vfs)->xFullPathname(realVfs(vfs), name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) { return realVfs(vfs)->xDlOpen(realVfs(vfs), name); }
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) { realVfs(vfs)->xDlError(realVfs(vfs), size, out); }
// This declares a function that takes the VFS, a library handle and a symbol name, and returns a
// pointer to a function, which is the shape xDlSym requires.
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return realVfs(vfs)->xDlSym(realVfs(vfs), handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) { realVfs(vfs)->xDlClose(realVfs(vfs), handle); }
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) { return realVfs(vfs)->xRandomness(realVfs(vfs), size, out); }
int vfsSleep(sqlite3_vfs* vfs, int micros) { return realVfs(vfs)->xSleep(realVfs(vfs), micros); }
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) { return realVfs(vfs)->xCurrentTime(realVfs(vfs), out); }
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return realVfs(vfs)->xGetLastError(realVfs(vfs), size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return realVfs(vfs)->xCurrentTimeInt64(realVfs(vfs), out);
}

sqlite3_vfs makeVfs(sqlite3_vfs* real) {
    // xCurrentTimeInt64 exists only from version 2 on, and it is forwarded without a check.
    if (real->iVersion < 2) throw std::runtime_error("the default SQLite VFS is too old to wrap");
    sqlite3_vfs vfs{};
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for each file. With 8-byte pointers the shim takes 16,
    // followed by whatever the real VFS needs; a smaller size would let the real file object
    // overrun the block.
    vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = FaultyVfs::kName;
    vfs.pAppData = real;
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xDlOpen = vfsDlOpen;
    vfs.xDlError = vfsDlError;
    vfs.xDlSym = vfsDlSym;
    vfs.xDlClose = vfsDlClose;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    return vfs;
}

}  // namespace

FaultyVfs& FaultyVfs::install() {
    static FaultyVfs instance;
    // SQLite keeps the pointer it is given at registration, so the VFS has to be static.
    static sqlite3_vfs vfs = [] {
        sqlite3_initialize();
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (real == nullptr) throw std::runtime_error("SQLite has no default VFS");
        sqlite3_vfs made = makeVfs(real);
        return made;
    }();
    // A static initialiser runs once, so later calls do not register again. If it throws, the next
    // call tries again. The 0 keeps the existing default VFS in place.
    static const bool registered = [] {
        if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) throw std::runtime_error("cannot register the faulty VFS");
        return true;
    }();
    (void)registered;
    return instance;
}

void FaultyVfs::failWritesAfter(int count, int code) {
    writesBeforeFault_ = count;
    countdownError_ = code;
}

// Only the faults are reset. The counters run on, so a test that needs the count for one phase has
// to compare values from before and after it.
void FaultyVfs::clear() {
    failReads_ = false;
    writeError_ = SQLITE_OK;
    writesBeforeFault_ = -1;
    countdownError_ = SQLITE_OK;
    failSyncs_ = false;
}

int FaultyVfs::readFault() {
    if (!failReads_) return SQLITE_OK;
    ++refusedReads_;
    return SQLITE_IOERR_READ;
}

int FaultyVfs::writeFault() {
    // With a count of 2, two writes pass while the countdown goes 2, 1, 0. The third finds 0,
    // turns the stored code into the lasting write error and is refused, as are later writes until
    // clear().
    if (writesBeforeFault_ == 0) {
        writeError_ = countdownError_;
        writesBeforeFault_ = -1;
    } else if (writesBeforeFault_ > 0) {
        --writesBeforeFault_;
    }
    if (writeError_ == SQLITE_OK) return SQLITE_OK;
    ++refusedWrites_;
    return writeError_;
}

int FaultyVfs::syncFault() {
    // Counted before the fault check, so syncs() includes the refused ones.
    ++syncs_;
    if (!failSyncs_) return SQLITE_OK;
    ++refusedSyncs_;
    return SQLITE_IOERR_FSYNC;
}

}  // namespace mg::store_test
