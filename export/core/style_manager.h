// The style pool: a de-duplicating list of cell styles whose indexes never change while it lives.
// Providers writing the same output file share one pool, found by file name in a process-wide
// registry and counted by the providers that hold it.
#pragma once

#include <deque>
#include <string>

#include "export/core/cell_style.h"

namespace kord {

class TcxExportStyleManager {
public:
    // The pool registered under the file name (letter case ignored), with the default style pooled
    // into it and one more user; or a new, empty pool with one user.
    static TcxExportStyleManager& AcquirePool(const std::string& fileName);
    // One user fewer; the last one destroys the pool and removes it from the registry.
    void ReleasePool();

    // The index of the first pooled style equal to this one, or of a new copy of it. Stores the
    // record's hash in the caller's record.
    int AddStyle(CellStyle& style);
    // The pooled record; EListError for an index outside the pool. The reference stays valid for
    // the pool's lifetime.
    const CellStyle& StyleAt(int index) const;
    int StyleCount() const { return static_cast<int>(styles_.size()); }
    void CopyStyle(int index, CellStyle& style) const { style = StyleAt(index); }

private:
    // Pools are made and destroyed only by the registry, so a pool still in use is never destroyed.
    struct RegistryKey {
        explicit RegistryKey() = default;
    };

public:
    explicit TcxExportStyleManager(RegistryKey) {}
    TcxExportStyleManager(const TcxExportStyleManager&) = delete;
    TcxExportStyleManager& operator=(const TcxExportStyleManager&) = delete;

private:
    int referenceCount_ = 1;
    std::deque<CellStyle> styles_;  // a deque, so that references to entries survive appends
};

// Holds one use of the pool for a file name for as long as it lives.
class StylePoolLease {
public:
    explicit StylePoolLease(const std::string& fileName)
        : pool_(TcxExportStyleManager::AcquirePool(fileName)) {}
    ~StylePoolLease() { pool_.ReleasePool(); }
    StylePoolLease(const StylePoolLease&) = delete;
    StylePoolLease& operator=(const StylePoolLease&) = delete;

    TcxExportStyleManager& Pool() const { return pool_; }

private:
    TcxExportStyleManager& pool_;
};

}  // namespace kord
