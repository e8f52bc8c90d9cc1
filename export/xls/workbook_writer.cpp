/*
 * Builds the compound file wrapping around a workbook stream whose length is known but whose bytes
 * are not needed yet. CompoundLayout::For decides the sector counts, and BuildPrefix fills one
 * buffer with the header, allocation tables and directory. The order is WriteHeader, the stream
 * itself, then WritePadding, all with the same stream size. A short stream is chained in 64-byte
 * mini sectors, a longer one in ordinary sectors, and both lie in one run right after the prefix.
 */
#include "export/xls/workbook_writer.h"

#include <algorithm>
#include <string_view>

#include "export/core/export_exceptions.h"
#include "export/xls/byte_buffer.h"
#include "platform/core/texts/export_strings.h"

namespace kord {
namespace {

constexpr uint32_t kFreeSect = 0xFFFFFFFF;  // also "no directory entry"
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifSect = 0xFFFFFFFC;

constexpr int64_t kSector = CompoundLayout::kSectorSize;
constexpr int64_t kEntriesPerSector = kSector / 4;
constexpr int64_t kHeaderDifatEntries = 109;
constexpr int64_t kDirectorySector = 1;
constexpr int64_t kFirstDifatSector = 111;
constexpr int64_t kMiniSector = 64;

int64_t CeilDiv(int64_t value, int64_t divisor) {
    return (value + divisor - 1) / divisor;
}

// The header lists the first 109 FAT sectors. Each DIFAT sector lists 127 more and keeps its last
// entry for the link: 110 to 236 FAT sectors need one, 237 need two.
int64_t DifatSectorsFor(int64_t fatSectors) {
    return fatSectors > kHeaderDifatEntries
               ? CeilDiv(fatSectors - kHeaderDifatEntries, kEntriesPerSector - 1)
               : 0;
}

// The sector that holds FAT sector `fat`: FAT 0 first, then the directory, FAT 1 … 108, FAT 109
// at 110, and the rest in runs of 127 between the DIFAT sectors at 111, 239, 367, …
int64_t FatSectorPosition(int64_t fat) {
    // FAT 110 lands at 112 and FAT 236 at 238; FAT 237 skips the DIFAT sector at 239 and lands at
    // 240.
    if (fat == 0) return 0;
    if (fat <= kHeaderDifatEntries) return fat + 1;
    const int64_t afterFirstDifat = fat - kHeaderDifatEntries - 1;
    const int64_t run = kEntriesPerSector - 1;
    return kFirstDifatSector + 1 + (afterFirstDifat / run) * kEntriesPerSector +
           afterFirstDifat % run;
}

// Pure arithmetic, so it holds only for sectors in the table area; a stream sector further on can
// match the pattern too.
bool IsDifatSector(int64_t sector) {
    return sector >= kFirstDifatSector && (sector - kFirstDifatSector) % kEntriesPerSector == 0;
}

// The header takes the first 512 bytes, so sector n starts at 512 × (n + 1). The buffer starts
// zeroed, and fields that are not set below rely on that. Take empties it, so it comes last.
class SectorBuffer {
public:
    explicit SectorBuffer(int64_t sectors) : bytes_(static_cast<size_t>(kSector * (sectors + 1))) {}

    uint8_t* Header() { return bytes_.data(); }
    uint8_t* Sector(int64_t sector) { return bytes_.data() + kSector * (sector + 1); }
    void SetEntry(int64_t sector, int64_t entry, uint32_t value) {
        StoreUnaligned<uint32_t>(Sector(sector) + 4 * entry, value);
    }
    void FillFree(int64_t sector) { std::fill_n(Sector(sector), kSector, uint8_t{0xFF}); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

void WriteHeaderFields(SectorBuffer& buffer, const CompoundLayout& layout) {
    uint8_t* header = buffer.Header();
    static constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(std::begin(kSignature), std::end(kSignature), header);
    StoreUnaligned<uint16_t>(header + 24, 0x003E);  // minor version
    StoreUnaligned<uint16_t>(header + 26, 3);       // major version: 512-byte sectors
    StoreUnaligned<uint16_t>(header + 28, 0xFFFE);  // byte order
    StoreUnaligned<uint16_t>(header + 30, 9);       // sector shift
    StoreUnaligned<uint16_t>(header + 32, 6);       // mini sector shift
    StoreUnaligned<uint32_t>(header + 44, static_cast<uint32_t>(layout.fatSectors));
    StoreUnaligned<uint32_t>(header + 48, kDirectorySector);
    StoreUnaligned<uint32_t>(header + 56, CompoundLayout::kMiniStreamCutoff);
    StoreUnaligned<uint32_t>(header + 60, layout.small ? 2 : kEndOfChain);
    StoreUnaligned<uint32_t>(header + 64, layout.small ? 1 : 0);
    StoreUnaligned<uint32_t>(header + 68,
                             layout.difatSectors > 0 ? kFirstDifatSector : kEndOfChain);
    StoreUnaligned<uint32_t>(header + 72, static_cast<uint32_t>(layout.difatSectors));
    const int64_t inHeader = std::min(layout.fatSectors, kHeaderDifatEntries);
    // 76 + 4 × 109 = 512, so the list ends exactly with the header; unused places must read as
    // free.
    for (int64_t i = 0; i < kHeaderDifatEntries; ++i) {
        StoreUnaligned<uint32_t>(
            header + 76 + 4 * i,
            i < inHeader ? static_cast<uint32_t>(FatSectorPosition(i)) : kFreeSect);
    }
}

void WriteDirectoryEntry(uint8_t* entry, std::u16string_view name, uint8_t type, uint8_t colour,
                         uint32_t child, uint32_t start, uint32_t size) {
    for (size_t i = 0; i < name.size(); ++i) StoreUnaligned<uint16_t>(entry + 2 * i, name[i]);
    // The length is in bytes and counts the closing zero, which the zeroed buffer supplies:
    // "Workbook" gives 18.
    StoreUnaligned<uint16_t>(entry + 64, static_cast<uint16_t>(2 * (name.size() + 1)));
    entry[66] = type;
    entry[67] = colour;
    StoreUnaligned<uint32_t>(entry + 68, kFreeSect);
    StoreUnaligned<uint32_t>(entry + 72, kFreeSect);
    StoreUnaligned<uint32_t>(entry + 76, child);
    StoreUnaligned<uint32_t>(entry + 116, start);
    StoreUnaligned<uint32_t>(entry + 120, size);
}

void WriteDirectory(SectorBuffer& buffer, const CompoundLayout& layout) {
    uint8_t* directory = buffer.Sector(kDirectorySector);
    const auto size = static_cast<uint32_t>(layout.streamSize);
    // The root entry owns the mini stream, which starts at sector 3 and is sized in whole sectors.
    // The workbook entry then starts at mini sector 0 inside it and carries the exact size.
    if (layout.small) {
        const auto miniStreamSize = static_cast<uint32_t>(layout.streamSectors * kSector);
        WriteDirectoryEntry(directory, u"Root Entry", 5, 0, 1, 3, miniStreamSize);
        WriteDirectoryEntry(directory + 128, u"Workbook", 2, 1, kFreeSect, 0, size);
    } else {
        // Skips the FAT and DIFAT sectors plus the directory; with one FAT sector the stream
        // starts at sector 2.
        const auto start = static_cast<uint32_t>(layout.fatSectors + layout.difatSectors + 1);
        WriteDirectoryEntry(directory, u"Root Entry", 5, 0, 1, kEndOfChain, 0);
        WriteDirectoryEntry(directory + 128, u"Workbook", 2, 1, kFreeSect, start, size);
    }
}

// FAT 0, directory, mini FAT, then the mini stream's sectors; the stream is in mini sectors.
void WriteSmallTables(SectorBuffer& buffer, const CompoundLayout& layout) {
    buffer.FillFree(0);
    buffer.SetEntry(0, 0, kFatSect);
    buffer.SetEntry(0, 1, kEndOfChain);
    buffer.SetEntry(0, 2, kEndOfChain);
    // A stream of 1000 bytes fills 2 sectors, chained 3, 4, end. In the mini FAT it is 16 mini
    // sectors, chained 0 to 15.
    const int64_t last = layout.streamSectors + 2;
    for (int64_t k = 3; k < last; ++k) buffer.SetEntry(0, k, static_cast<uint32_t>(k + 1));
    buffer.SetEntry(0, last, kEndOfChain);

    buffer.FillFree(2);
    const int64_t miniSectors = CeilDiv(layout.streamSize, kMiniSector);
    for (int64_t j = 0; j + 1 < miniSectors; ++j)
        buffer.SetEntry(2, j, static_cast<uint32_t>(j + 1));
    buffer.SetEntry(2, miniSectors - 1, kEndOfChain);
}

void WriteLargeTables(SectorBuffer& buffer, const CompoundLayout& layout) {
    const int64_t fat = layout.fatSectors;
    const int64_t tableSectors = fat + layout.difatSectors;  // sectors 0 … F + D, with directory

    for (int64_t j = 0; j < layout.difatSectors; ++j) {
        const int64_t sector = kFirstDifatSector + kEntriesPerSector * j;
        buffer.FillFree(sector);
        for (int64_t e = 0; e < kEntriesPerSector - 1; ++e) {
            // DIFAT sector 0 covers FAT sectors 109 to 235, sector 1 starts at 236. Places past
            // the last FAT sector keep the free mark.
            const int64_t fatIndex = kHeaderDifatEntries + j * (kEntriesPerSector - 1) + e;
            if (fatIndex < fat) {
                buffer.SetEntry(sector, e, static_cast<uint32_t>(FatSectorPosition(fatIndex)));
            }
        }
        const bool lastDifat = j + 1 == layout.difatSectors;
        buffer.SetEntry(
            sector, kEntriesPerSector - 1,
            lastDifat ? kEndOfChain : static_cast<uint32_t>(sector + kEntriesPerSector));
    }

    // Entry k of the FAT lives in FAT sector k / 128.
    const auto setFatEntry = [&](int64_t k, uint32_t value) {
        buffer.SetEntry(FatSectorPosition(k / kEntriesPerSector), k % kEntriesPerSector, value);
    };
    // Has to come before any entry is set, since it overwrites whole sectors. Entries beyond the
    // end of the file stay free.
    for (int64_t i = 0; i < fat; ++i) buffer.FillFree(FatSectorPosition(i));
    setFatEntry(0, kFatSect);
    setFatEntry(kDirectorySector, kEndOfChain);
    // Table sectors are marked by their role and not chained; sectors 0 and 1 are already set.
    for (int64_t k = 2; k <= tableSectors; ++k)
        setFatEntry(k, IsDifatSector(k) ? kDifSect : kFatSect);
    const int64_t firstStream = tableSectors + 1;
    const int64_t lastStream = tableSectors + layout.streamSectors;
    for (int64_t k = firstStream; k < lastStream; ++k) setFatEntry(k, static_cast<uint32_t>(k + 1));
    setFatEntry(lastStream, kEndOfChain);
}

}  // namespace

// A stream of 100000 bytes takes 196 sectors. CeilDiv(199, 127) gives 2 FAT sectors, whose 256
// entries cover 2 + 0 + 1 + 196, so the prefix is 512 × 4 = 2048 bytes.
CompoundLayout CompoundLayout::For(int64_t streamSize) {
    CompoundLayout layout;
    layout.streamSize = streamSize;
    layout.streamSectors = CeilDiv(streamSize, kSectorSize);
    layout.small = streamSize < kMiniStreamCutoff;
    if (layout.small) {
        layout.fatSectors = 1;
        layout.prefixSize = 4 * kSectorSize;  // header, FAT, directory, mini FAT
        return layout;
    }
    // The usual count leaves room for two DIFAT sectors; a stream that needs more DIFAT sectors
    // gets as many more FAT sectors as it takes for the FAT to cover every sector of the file.
    int64_t fat = CeilDiv(layout.streamSectors + 3, kEntriesPerSector - 1);
    // Each added FAT sector brings 128 entries and costs at most two sectors, itself and perhaps a
    // DIFAT sector, so the loop ends.
    while (fat * kEntriesPerSector < fat + DifatSectorsFor(fat) + 1 + layout.streamSectors) {
        ++fat;
    }
    layout.fatSectors = fat;
    layout.difatSectors = DifatSectorsFor(fat);
    layout.prefixSize = kSectorSize * (fat + layout.difatSectors + 2);
    return layout;
}

// An empty stream is refused because its chain would have no last sector to mark as the end.
std::vector<uint8_t> TcxXLSWorkBookWriter::BuildPrefix(int64_t streamSize) {
    if (streamSize <= 0 || streamSize > kMaxStreamSize) {
        throw EcxExportData(ResourceText(scxWorkbookWrite));
    }
    const CompoundLayout layout = CompoundLayout::For(streamSize);
    // The prefix size includes the header, which SectorBuffer adds by itself, so one sector is
    // taken off.
    SectorBuffer buffer(layout.prefixSize / kSector - 1);
    WriteHeaderFields(buffer, layout);
    WriteDirectory(buffer, layout);
    if (layout.small) {
        WriteSmallTables(buffer, layout);
    } else {
        WriteLargeTables(buffer, layout);
    }
    return buffer.Take();
}

void TcxXLSWorkBookWriter::WriteHeader(int64_t streamSize, TStream* stream) const {
    if (stream == nullptr) throw EcxExportData(ResourceText(scxWorkbookWrite));
    const std::vector<uint8_t> prefix = BuildPrefix(streamSize);
    stream->WriteBuffer(prefix.data(), static_cast<int64_t>(prefix.size()));
}

// The FAT counts whole sectors, so the last one must be filled up. The size is not checked here;
// WriteHeader has refused a bad one earlier.
void TcxXLSWorkBookWriter::WritePadding(int64_t streamSize, TStream& stream) const {
    const std::vector<uint8_t> zeros(
        static_cast<size_t>(CompoundLayout::For(streamSize).Padding()));
    stream.WriteBuffer(zeros.data(), static_cast<int64_t>(zeros.size()));
}

}  // namespace kord
