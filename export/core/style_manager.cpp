/*
 * Shares pools of cell styles between users of the same file name. AcquirePool finds a pool by its
 * case-folded name or creates one, and ReleasePool destroys it when the count of users reaches
 * zero. In between, AddStyle turns styles into indexes by comparing their packed records.
 */
#include "export/core/style_manager.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "export/core/byte_hash.h"
#include "platform/core/code_page.h"
#include "platform/core/exceptions.h"

namespace kord {
namespace {

std::u16string FoldedFileName(const std::string& fileName) {
    const std::u16string name = Utf8ToWide(fileName);
    // Case folding can turn one code unit into as many as three, hence the factor; the extra unit
    // leaves room for a terminator.
    std::u16string folded(name.size() * 3 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                      reinterpret_cast<const UChar*>(name.data()),
                      static_cast<int32_t>(name.size()), U_FOLD_CASE_DEFAULT, &status);
    // If folding fails, the name is compared as it stands, letter case included.
    if (U_FAILURE(status)) return name;
    folded.resize(static_cast<size_t>(length));
    return folded;
}

struct RegisteredPool {
    std::u16string foldedName;
    // Held by pointer, so that references handed out by AcquirePool survive when the vector grows
    // or closes a gap.
    std::unique_ptr<TcxExportStyleManager> pool;
};

std::vector<RegisteredPool>& Registry() {
    static std::vector<RegisteredPool> registry;
    return registry;
}

}  // namespace

TcxExportStyleManager& TcxExportStyleManager::AcquirePool(const std::string& fileName) {
    auto& registry = Registry();
    const std::u16string folded = FoldedFileName(fileName);
    for (RegisteredPool& entry : registry) {
        if (entry.foldedName != folded) continue;
        CellStyle defaultStyle = DefaultCellStyle();
        entry.pool->AddStyle(defaultStyle);
        ++entry.pool->referenceCount_;
        return *entry.pool;
    }
    // A new pool already counts one user from its member initialiser, so nothing is incremented
    // here.
    registry.push_back({folded, std::make_unique<TcxExportStyleManager>(RegistryKey{})});
    return *registry.back().pool;
}

void TcxExportStyleManager::ReleasePool() {
    if (--referenceCount_ > 0) return;
    // This destroys the pool: nothing may touch it afterwards.
    std::erase_if(Registry(),
                  [this](const RegisteredPool& entry) { return entry.pool.get() == this; });
}

int TcxExportStyleManager::AddStyle(CellStyle& style) {
    const PackedCellStyle packed = PackCellStyle(style);
    style.Hash = HashBytes(packed);
    for (size_t i = 0; i < styles_.size(); ++i) {
        // The hash only sorts out most mismatches cheaply; the packed records decide, so two
        // styles with colliding hashes keep separate entries.
        if (styles_[i].Hash == style.Hash && PackCellStyle(styles_[i]) == packed) {
            return static_cast<int>(i);
        }
    }
    styles_.push_back(style);
    return static_cast<int>(styles_.size()) - 1;
}

const CellStyle& TcxExportStyleManager::StyleAt(int index) const {
    if (index < 0 || index >= StyleCount()) throw EListError(index);
    return styles_[static_cast<size_t>(index)];
}

}  // namespace kord
