#pragma once
// An SQLite VFS for tests that wraps the default one and fails reads, writes or syncs on demand, as a full disk,
// a failing flash chip or a pulled card would. The tests run as root, so file permissions cannot make a write
// fail; this can. Open a store with StoreOptions::vfsName = FaultyVfs::kName.
//
// Faults apply to every file opened through the VFS (the database, its WAL and its shared-memory index) until
// they are cleared. Each operation that a fault refused is counted.
#include <sqlite3.h>

#include <cstddef>

namespace mg::store_test {

class FaultyVfs {
public:
    static constexpr const char* kName = "mg-faulty";

    // Registers the VFS (once per process, not as the default) and returns it with no fault set.
    static FaultyVfs& install();

    // Every read fails with SQLITE_IOERR_READ.
    void failReads() { failReads_ = true; }
    // Every write fails with `code` (SQLITE_FULL: the disk is full; SQLITE_IOERR_WRITE: the device failed).
    void failWrites(int code = SQLITE_FULL) { writeError_ = code; }
    // Every sync fails with SQLITE_IOERR_FSYNC (the data may have reached the file but is not durable).
    void failSyncs() { failSyncs_ = true; }
    // Writes succeed until `count` more have been made, then fail with `code` (a disk that fills up mid-commit).
    void failWritesAfter(int count, int code = SQLITE_FULL);
    void clear();

    std::size_t refusedReads() const { return refusedReads_; }
    std::size_t refusedWrites() const { return refusedWrites_; }
    std::size_t refusedSyncs() const { return refusedSyncs_; }
    std::size_t syncs() const { return syncs_; }

    // Used by the VFS callbacks.
    int readFault();
    int writeFault();
    int syncFault();

private:
    FaultyVfs() = default;

    bool failReads_ = false;
    int writeError_ = SQLITE_OK;
    int writesBeforeFault_ = -1;  // -1: no countdown
    int countdownError_ = SQLITE_OK;
    bool failSyncs_ = false;
    std::size_t refusedReads_ = 0;
    std::size_t refusedWrites_ = 0;
    std::size_t refusedSyncs_ = 0;
    std::size_t syncs_ = 0;
};

}  // namespace mg::store_test
