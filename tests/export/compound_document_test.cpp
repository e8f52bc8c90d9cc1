// The compound document around the workbook stream: the small layout (stream in the mini stream),
// the large layout with one FAT sector, several FAT sectors, DIFAT sectors, and the sizes that
// need three or more DIFAT sectors. Each prefix is walked as a reader walks it, from the header.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "export/core/export_exceptions.h"
#include "export/xls/workbook_writer.h"
#include "workbook_test.h"

namespace kord::testing {
namespace {

using ::testing::ElementsAre;

// Special values of allocation table entries. An ordinary entry holds the number of the next
// sector in its chain.
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifSect = 0xFFFFFFFC;

// Reads a little-endian number. Past the end it fails the test but returns 0, so a walk over a
// damaged prefix goes on without reading outside the vector. The top byte is widened to unsigned
// before the shift, as a value of 0x80 or more would not fit in a signed int.
uint32_t U32(const std::vector<uint8_t>& bytes, int64_t offset) {
    EXPECT_LE(offset + 4, static_cast<int64_t>(bytes.size()));
    if (offset + 4 > static_cast<int64_t>(bytes.size())) return 0;
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

// The header takes the first 512 bytes and has no sector number, so sector 0 starts at 512 and
// sector 1 at 1024.
int64_t SectorOffset(int64_t sector) {
    return 512 * (sector + 1);
}

// The FAT as a reader assembles it: FAT sectors from the header's list, then the DIFAT chain.
struct Allocation {
    // Kept in list order, which matters: the table sector at index i describes the sectors from
    // 128 * i on.
    std::vector<uint32_t> fatSectors;
    std::vector<uint32_t> difatSectors;
    // The table sectors joined end to end, so fat[k] is the entry for sector k.
    std::vector<uint32_t> fat;
};

// Trusts only numbers found in the prefix: the count at offset 44, the header's list at 76 and the
// chain that starts at 68. It does not use CompoundLayout, so an error in the layout cannot cancel
// itself out here.
Allocation ReadAllocation(const std::vector<uint8_t>& prefix) {
    Allocation allocation;
    const uint32_t fatCount = U32(prefix, 44);
    // The header has room for 109 numbers: 76 + 4 * 109 = 512, the end of the header.
    for (uint32_t i = 0; i < std::min<uint32_t>(fatCount, 109); ++i) {
        allocation.fatSectors.push_back(U32(prefix, 76 + 4 * i));
    }
    // The last of the 128 numbers in a DIFAT sector, at offset 508, links to the next one. The
    // limit of 1000 ends the walk if the chain runs in a circle.
    for (uint32_t difat = U32(prefix, 68); difat != kEnd && allocation.difatSectors.size() < 1000;
         difat = U32(prefix, SectorOffset(difat) + 508)) {
        allocation.difatSectors.push_back(difat);
        // The other 127 numbers name FAT sectors. Stopping at fatCount keeps the free entries of
        // the last DIFAT sector from being taken for sector numbers.
        for (int e = 0; e < 127 && allocation.fatSectors.size() < fatCount; ++e) {
            allocation.fatSectors.push_back(U32(prefix, SectorOffset(difat) + 4 * e));
        }
    }
    EXPECT_EQ(allocation.difatSectors.size(), U32(prefix, 72));
    for (const uint32_t sector : allocation.fatSectors) {
        for (int e = 0; e < 128; ++e)
            allocation.fat.push_back(U32(prefix, SectorOffset(sector) + 4 * e));
    }
    return allocation;
}

// Every sector of the file is covered by the FAT and marked for what it holds; the stream's
// chain runs from the directory's start sector through `sectors` sectors.
void ExpectLargeLayoutCoversTheFile(const std::vector<uint8_t>& prefix, int64_t streamSize) {
    const Allocation allocation = ReadAllocation(prefix);
    // Rounds up to whole sectors: 4096 bytes give 8, 4097 give 9.
    const int64_t sectors = (streamSize + 511) / 512;
    // Sector 1 is the directory. Its entries are 128 bytes long, the second one is the stream, and
    // offset 116 in an entry holds the start sector.
    const uint32_t start = U32(prefix, SectorOffset(1) + 128 + 116);
    EXPECT_EQ(SectorOffset(start), static_cast<int64_t>(prefix.size())) << "stream follows prefix";
    const int64_t total = start + sectors;
    // An assertion, because the loops below index the table up to total.
    ASSERT_GE(static_cast<int64_t>(allocation.fat.size()), total) << "FAT too short";
    for (const uint32_t sector : allocation.fatSectors) EXPECT_EQ(allocation.fat[sector], kFatSect);
    for (const uint32_t sector : allocation.difatSectors)
        EXPECT_EQ(allocation.fat[sector], kDifSect);
    EXPECT_EQ(allocation.fat[1], kEnd) << "directory";
    EXPECT_EQ(allocation.fatSectors.size() + allocation.difatSectors.size() + 1,
              static_cast<size_t>(start))
        << "only allocation tables and the directory precede the stream";
    // For 4096 bytes start is 2 and total is 10: entries 2 to 8 each name the next sector, entry 9
    // ends the chain, and entries 10 to 127 are free.
    for (int64_t k = start; k + 1 < total; ++k) ASSERT_EQ(allocation.fat[k], k + 1) << k;
    EXPECT_EQ(allocation.fat[total - 1], kEnd);
    for (size_t k = total; k < allocation.fat.size(); ++k) ASSERT_EQ(allocation.fat[k], kFree) << k;
}

// A stream size with the numbers of FAT and DIFAT sectors it must lead to.
struct LargeCase {
    int64_t streamSize;
    int64_t fat;
    int64_t difat;
};

TEST(CompoundDocument, LargeLayoutsCoverEveryStreamSize) {
    // The counts are written out, not computed, so they check the sizing independently. For 395
    // FAT sectors the header lists 109, and the remaining 286 need three DIFAT sectors of 127. The
    // table also has to cover its own sectors, the DIFAT sectors and the directory besides the
    // stream.
    const LargeCase cases[] = {
        {4096, 1, 0},           // the smallest large stream: sectors 2 … 9
        {20000, 1, 0},          // 40 sectors, FAT entries 42 … 127 free
        {124 * 512, 1, 0},      //
        {125 * 512, 2, 0},      // the second FAT sector holds only free entries
        {13800 * 512, 109, 0},  // every header DIFAT entry used, no DIFAT sector
        {14063 * 512, 111, 1},  // FAT sectors at 0, 2 … 110 and 112, DIFAT at 111
        {50035 * 512, 395, 3},  // three DIFAT sectors: one FAT sector more than the usual count
        {200000 * 512 - 7, 1575, 12},  // twelve DIFAT sectors, the usual count is enough
    };
    for (const LargeCase& c : cases) {
        SCOPED_TRACE(c.streamSize);
        const CompoundLayout layout = CompoundLayout::For(c.streamSize);
        EXPECT_FALSE(layout.small);
        EXPECT_EQ(layout.fatSectors, c.fat);
        EXPECT_EQ(layout.difatSectors, c.difat);
        const std::vector<uint8_t> prefix = TcxXLSWorkBookWriter::BuildPrefix(c.streamSize);
        // The 2 stands for the header and the directory: 4096 bytes give 512 * (1 + 0 + 2) = 1536.
        EXPECT_EQ(static_cast<int64_t>(prefix.size()), 512 * (c.fat + c.difat + 2));
        EXPECT_EQ(U32(prefix, 44), c.fat);
        EXPECT_EQ(U32(prefix, 60), kEnd) << "no mini FAT";
        // Wherever DIFAT sectors are needed the first is sector 111, after the directory at 1 and
        // the 110 FAT sectors at 0 and 2 to 110.
        EXPECT_EQ(U32(prefix, 68), c.difat > 0 ? 111u : kEnd);
        ExpectLargeLayoutCoversTheFile(prefix, c.streamSize);
    }
}

TEST(CompoundDocument, FourteenThousandSectorsNeedOneDifatSector) {
    const std::vector<uint8_t> prefix = TcxXLSWorkBookWriter::BuildPrefix(14063 * 512);
    const Allocation allocation = ReadAllocation(prefix);
    EXPECT_EQ(allocation.fatSectors[0], 0u);
    EXPECT_EQ(allocation.fatSectors[1], 2u);
    // The directory at sector 1 shifts the later tables by one, so index 108, the last the header
    // can list, is sector 109. Sectors 110 and 112 are listed in the DIFAT sector instead.
    EXPECT_EQ(allocation.fatSectors[108], 109u);
    EXPECT_THAT(
        std::vector<uint32_t>(allocation.fatSectors.begin() + 109, allocation.fatSectors.end()),
        ElementsAre(110u, 112u));
    EXPECT_THAT(allocation.difatSectors, ElementsAre(111u));
    // Offset 8 is the third entry; the first two name sectors 110 and 112.
    EXPECT_EQ(U32(prefix, SectorOffset(111) + 8), kFree) << "unused DIFAT entries";
    // 111 FAT sectors, one DIFAT sector and the directory come first, which makes 113.
    EXPECT_EQ(U32(prefix, SectorOffset(1) + 128 + 116), 113u) << "stream start";
}

TEST(CompoundDocument, HeaderAndDirectoryOfASmallStream) {
    const std::vector<uint8_t> prefix = TcxXLSWorkBookWriter::BuildPrefix(3000);
    // Four blocks of 512: the header, the FAT, the directory and the mini FAT. The offsets read
    // below rely on this size.
    ASSERT_EQ(prefix.size(), 2048u);
    EXPECT_EQ(std::vector<uint8_t>(prefix.begin(), prefix.begin() + 8),
              (std::vector<uint8_t>{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}));
    const std::vector<uint8_t> versions(prefix.begin() + 24, prefix.begin() + 34);
    // The 9 and the 6 are powers of two: sectors of 512 bytes and mini sectors of 64.
    EXPECT_EQ(versions, (std::vector<uint8_t>{0x3E, 0, 3, 0, 0xFE, 0xFF, 9, 0, 6, 0}));
    EXPECT_EQ(U32(prefix, 44), 1u);
    EXPECT_EQ(U32(prefix, 48), 1u) << "directory sector";
    EXPECT_EQ(U32(prefix, 56), 4096u) << "mini stream cut-off";
    EXPECT_EQ(U32(prefix, 60), 2u) << "mini FAT sector";
    EXPECT_EQ(U32(prefix, 64), 1u);
    EXPECT_EQ(U32(prefix, 68), kEnd);
    EXPECT_EQ(U32(prefix, 76), 0u);
    EXPECT_EQ(U32(prefix, 80), kFree);

    // FAT: itself, the directory, the mini FAT, then the mini stream 3 → 4 → … → 8.
    const int64_t fat = SectorOffset(0);
    // 3000 bytes fill six sectors, numbers 3 to 8, so entry 8 ends the chain and entry 9 is free.
    const uint32_t expectedFat[] = {kFatSect, kEnd, kEnd, 4, 5, 6, 7, 8, kEnd, kFree};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(U32(prefix, fat + 4 * k), expectedFat[k]) << k;
    // Mini FAT: 47 mini sectors of 64 bytes.
    const int64_t miniFat = SectorOffset(2);
    // (3000 + 63) / 64 is 47, so the mini sectors are 0 to 46: entry 45 leads to 46, 46 ends the
    // chain and 47 is free.
    EXPECT_EQ(U32(prefix, miniFat + 4 * 45), 46u);
    EXPECT_EQ(U32(prefix, miniFat + 4 * 46), kEnd);
    EXPECT_EQ(U32(prefix, miniFat + 4 * 47), kFree);

    const int64_t root = SectorOffset(1);
    const int64_t stream = root + 128;
    EXPECT_EQ(prefix[root], 'R');
    // Names are stored with two bytes a character: ten characters and the NUL make 22 here, and
    // the eight of Workbook with its NUL make the 18 below.
    EXPECT_EQ(prefix[root + 64], 22) << "name length with NUL";
    EXPECT_EQ(prefix[root + 66], 5) << "root storage";
    EXPECT_EQ(U32(prefix, root + 76), 1u) << "child";
    EXPECT_EQ(U32(prefix, root + 116), 3u);
    // The root entry gives the size of the mini stream in whole sectors, 6 * 512, while the
    // stream's own entry below keeps the true 3000.
    EXPECT_EQ(U32(prefix, root + 120), 3072u) << "mini stream size";
    EXPECT_EQ(prefix[stream], 'W');
    EXPECT_EQ(prefix[stream + 64], 18);
    EXPECT_EQ(prefix[stream + 66], 2) << "stream";
    EXPECT_EQ(prefix[stream + 67], 1) << "black";
    EXPECT_EQ(U32(prefix, stream + 68), kFree);
    EXPECT_EQ(U32(prefix, stream + 116), 0u) << "first mini sector";
    EXPECT_EQ(U32(prefix, stream + 120), 3000u);
    EXPECT_TRUE(std::all_of(prefix.begin() + root + 256, prefix.begin() + root + 512,
                            [](uint8_t b) { return b == 0; }))
        << "entries 2 and 3 are empty";
}

TEST(CompoundDocument, SmallStreamBounds) {
    // The two ends of the small layout; 4096 already belongs to the large one.
    for (const int64_t size : {1, 4095}) {
        SCOPED_TRACE(size);
        const CompoundLayout layout = CompoundLayout::For(size);
        EXPECT_TRUE(layout.small);
        const std::vector<uint8_t> prefix = TcxXLSWorkBookWriter::BuildPrefix(size);
        const int64_t sectors = (size + 511) / 512;
        // The mini stream begins at sector 3, so its last sector is sectors + 2: 3 for one byte,
        // 10 for 4095 bytes.
        EXPECT_EQ(U32(prefix, SectorOffset(0) + 4 * (sectors + 2)), kEnd);
        EXPECT_EQ(U32(prefix, SectorOffset(1) + 120), 512 * sectors);
    }
    const std::vector<uint8_t> one = TcxXLSWorkBookWriter::BuildPrefix(1);
    // Offset 12 is FAT entry 3, the only sector of the mini stream; the line below reads mini FAT
    // entry 0. Both chains end where they begin.
    EXPECT_EQ(U32(one, SectorOffset(0) + 12), kEnd);
    EXPECT_EQ(U32(one, SectorOffset(2)), kEnd);
    EXPECT_EQ(CompoundLayout::For(1).Padding(), 511);
}

TEST(CompoundDocument, SizesTheContainerCannotHoldAreRefused) {
    // Zero, a negative size and the first size above the limit. Reaching FAIL means that
    // BuildPrefix returned instead of throwing.
    for (const int64_t size : {int64_t{0}, int64_t{-5}, TcxXLSWorkBookWriter::kMaxStreamSize + 1}) {
        try {
            TcxXLSWorkBookWriter::BuildPrefix(size);
            FAIL() << size;
        } catch (const EcxExportData& error) {
            EXPECT_STREQ(error.what(), "Error write XLS file");
        }
    }
    // The size of 100 is acceptable, so the refusal has to come from the missing file.
    EXPECT_THROW(TcxXLSWorkBookWriter().WriteHeader(100, nullptr), EcxExportData);
}

// The common reflected CRC-32, one bit at a time. 0 - (crc & 1) is all ones when the low bit is
// set and zero otherwise, so the polynomial is applied without a branch.
uint32_t Crc32(const std::vector<uint8_t>& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

class CompoundFileTest : public WorkbookTest {};

// A container with a stream of known bytes, as olefile reads it.
TEST_F(CompoundFileTest, OlefileReadsTheStreamBackWhole) {
    // Stream sizes and the file sizes they give: the prefix, the stream, zeros to a whole sector.
    const std::pair<int64_t, int64_t> cases[] = {
        {1, 2560},
        {3000, 5120},
        {4096, 1536 + 4096},
        {14063 * 512, 512 * (111 + 1 + 2) + 14063 * 512},
        {50035 * 512 - 100, 512 * (395 + 3 + 2) + 50035 * 512},
    };
    // One byte gives a 2048 byte prefix and one sector, 2560 in all; 3000 bytes give 2048 + 3072 =
    // 5120.
    for (const auto& [size, expectedFileSize] : cases) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> stream(static_cast<size_t>(size));
        // i * 7 alone repeats every 256 bytes and would make all sectors alike. Adding i / 512
        // shifts each sector by one from the sector before, so swapped neighbours change the
        // checksum.
        for (size_t i = 0; i < stream.size(); ++i)
            stream[i] = static_cast<uint8_t>(i * 7 + i / 512);
        const std::string path = PathOf("container.bin");
        {
            // The block closes the file before the reader opens it. The order inside is that of
            // the container: prefix, stream, then zeros, 72 of them for 3000 bytes.
            TFileStream file(path, FileMode::Create);
            const TcxXLSWorkBookWriter writer;
            writer.WriteHeader(size, &file);
            file.WriteBuffer(stream.data(), size);
            writer.WritePadding(size, file);
        }
        const WorkbookReading reading = ReadWorkbook(path, {.container = true});
        ASSERT_TRUE(reading.ok) << reading.output;
        EXPECT_EQ(reading.One("streams"), "Workbook");
        // Both numbers must be the true length, without the padding.
        EXPECT_EQ(reading.One("stream_size"), std::to_string(size) + " " + std::to_string(size));
        char crc[16];
        // Eight capital hex digits with leading zeros, to match the reader's text; the buffer has
        // room for them and the NUL.
        std::snprintf(crc, sizeof crc, "%08X", Crc32(stream));
        EXPECT_EQ(reading.One("stream_crc32"), crc);
        EXPECT_EQ(std::stoll(reading.One("file_size")), expectedFileSize);
    }
}

}  // namespace
}  // namespace kord::testing
