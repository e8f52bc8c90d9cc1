/*
 * Reads a finished zip package back into memory and throws when a part of it is damaged or cut
 * short. DirectoryOf finds the central directory from the end of the file and lists the parts;
 * PartFault then locates a part's data, inflates it and compares the outcome with the directory's
 * figures. Inflating keeps just the two ends of the data, which is enough to match an XML part's
 * root element with its closing tag. The first fault found ends the check through
 * LibraryWorkbook::Fail.
 */
#include "export/xlsx/package_check.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "export/xlsx/library_workbook.h"
#include "platform/core/exceptions.h"
#include "platform/core/unaligned.h"

namespace kord {
namespace {

constexpr uint32_t kEndOfDirectorySignature = 0x06054B50;
constexpr uint32_t kDirectoryEntrySignature = 0x02014B50;
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr size_t kEndOfDirectorySize = 22;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr size_t kLongestComment = 0xFFFF;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

// The package's bytes, read with every offset checked against their end.
class PackageBytes {
public:
    explicit PackageBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t Size() const { return bytes_.size(); }
    // Subtracts instead of adding, so that a huge count cannot wrap round: with 100 bytes, at 90
    // and count 20, the test is 20 <= 10 and fails.
    bool Has(size_t at, size_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    // Reads past the end give 0, which equals none of the signatures, so a signature test also
    // fails for an offset outside the file.
    uint16_t U16(size_t at) const { return Has(at, 2) ? LoadUnaligned<uint16_t>(&bytes_[at]) : 0; }
    uint32_t U32(size_t at) const { return Has(at, 4) ? LoadUnaligned<uint32_t>(&bytes_[at]) : 0; }
    std::string_view Text(size_t at, size_t count) const {
        return Has(at, count) ? std::string_view(reinterpret_cast<const char*>(&bytes_[at]), count)
                              : std::string_view();
    }
    // Unlike the readers above, this one checks nothing; the caller must have asked Has for the
    // range first.
    const uint8_t* At(size_t at) const { return bytes_.data() + at; }

private:
    std::vector<uint8_t> bytes_;
};

// One part as the central directory describes it.
struct PackagePart {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t localHeader = 0;
};

// What a part inflates to: its length, checksum, first and last bytes.
struct InflatedPart {
    uint64_t size = 0;
    uint32_t crc = 0;
    std::string head;
    std::string tail;
    bool whole = false;  // the deflated data ended where it should
};

// Adds one chunk to the running totals. The checksum can start from the field's 0 because that is
// zlib's initial CRC-32 value. After 1,000 bytes in any chunking, head holds bytes 0 to 255 and
// tail bytes 744 to 999.
void Keep(InflatedPart& part, const uint8_t* bytes, size_t count) {
    constexpr size_t kKept = 256;
    part.crc = static_cast<uint32_t>(crc32(part.crc, bytes, static_cast<uInt>(count)));
    part.size += count;
    const std::string_view chunk(reinterpret_cast<const char*>(bytes), count);
    if (part.head.size() < kKept) part.head += chunk.substr(0, kKept - part.head.size());
    part.tail += chunk;
    if (part.tail.size() > kKept) part.tail.erase(0, part.tail.size() - kKept);
}

InflatedPart Inflate(const uint8_t* data, size_t size, uint16_t method) {
    InflatedPart part;
    if (method == kStored) {
        Keep(part, data, size);
        part.whole = true;
        return part;
    }
    z_stream stream{};
    // Negative window bits select raw deflate data, since a zip entry carries no zlib header or
    // trailer. If zlib cannot start, the part is returned with whole still false and so counts as
    // damaged.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return part;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    uint8_t out[1 << 15];
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = out;
        stream.avail_out = sizeof out;
        result = inflate(&stream, Z_NO_FLUSH);
        Keep(part, out, sizeof out - stream.avail_out);
        if (result == Z_BUF_ERROR && stream.avail_in > 0) result = Z_OK;
    }
    // Only the stream's own end mark counts; data that runs out earlier leaves the loop with
    // another result.
    part.whole = result == Z_STREAM_END;
    inflateEnd(&stream);
    return part;
}

// The name of an XML document's root element, after the declaration and any comment.
std::string_view RootElement(std::string_view head) {
    size_t at = 0;
    while ((at = head.find('<', at)) != std::string_view::npos) {
        // Steps past this '<' alone, so the search goes on to the next one. For `<?xml
        // version="1.0"?><worksheet xmlns=` the first '<' is skipped and the result is
        // "worksheet".
        if (at + 1 < head.size() && (head[at + 1] == '?' || head[at + 1] == '!')) {
            ++at;
            continue;
        }
        const size_t end = head.find_first_of(" \t\r\n/>", at + 1);
        return end == std::string_view::npos ? std::string_view()
                                             : head.substr(at + 1, end - at - 1);
    }
    return {};
}

bool EndsItsRoot(const InflatedPart& part) {
    const std::string_view root = RootElement(part.head);
    std::string_view tail = part.tail;
    // Trailing line breaks and spaces are legal after the root element, so they are dropped before
    // the closing tag is compared.
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
        tail.remove_suffix(1);
    return !root.empty() && tail.ends_with("</" + std::string(root) + ">");
}

bool IsXmlPart(std::string_view name) {
    return name.ends_with(".xml") || name.ends_with(".rels");
}

std::vector<PackagePart> DirectoryOf(const PackageBytes& bytes) {
    if (bytes.Size() < kEndOfDirectorySize) return {};
    const size_t lowest = bytes.Size() > kEndOfDirectorySize + kLongestComment
                              ? bytes.Size() - kEndOfDirectorySize - kLongestComment
                              : 0;
    // The end record is the last thing in a zip except for a comment of up to 65,535 bytes, so the
    // search starts 22 bytes before the end and moves backwards. A 100-byte file is searched from
    // offset 78 down to 0.
    size_t end = bytes.Size() - kEndOfDirectorySize;
    while (end > lowest && bytes.U32(end) != kEndOfDirectorySignature) --end;
    if (bytes.U32(end) != kEndOfDirectorySignature) return {};
    const uint16_t count = bytes.U16(end + 10);
    size_t at = bytes.U32(end + 16);
    std::vector<PackagePart> parts;
    for (uint16_t i = 0; i < count; ++i) {
        // One unreadable entry discards the whole list, which the caller reports as a package
        // without parts, rather than checking just some of them.
        if (bytes.U32(at) != kDirectoryEntrySignature || !bytes.Has(at, kDirectoryEntrySize))
            return {};
        PackagePart part;
        part.method = bytes.U16(at + 10);
        part.crc = bytes.U32(at + 16);
        part.compressedSize = bytes.U32(at + 20);
        part.size = bytes.U32(at + 24);
        const uint16_t nameLength = bytes.U16(at + 28);
        part.localHeader = bytes.U32(at + 42);
        part.name = bytes.Text(at + kDirectoryEntrySize, nameLength);
        // Name, extra field and comment follow the fixed 46 bytes. All three lengths are read at
        // the old offset before it moves: a 19-character name with neither of the others advances
        // it by 65.
        at += kDirectoryEntrySize + nameLength + bytes.U16(at + 30) + bytes.U16(at + 32);
        parts.push_back(std::move(part));
    }
    return parts;
}

// What most likely stopped a write in the folder: a file-size limit of the process, else a disk
// with no room left. The library does not keep the system's error.
std::string ScratchWriteCause(const std::string& folder) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return FormatMessage("%s: files of this process may hold at most %s bytes",
                             {std::strerror(EFBIG), std::to_string(limit.rlim_cur)});
    struct statvfs disk {};
    constexpr unsigned long long kLittleRoom = 1 << 20;
    // Counts the blocks open to ordinary users: 200 free blocks of 4,096 bytes make 819,200, below
    // the 1,048,576 limit, and are reported as a full disk.
    if (::statvfs(folder.c_str(), &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kLittleRoom)
        return std::strerror(ENOSPC);
    return "a write failed";
}

// Why the part is not whole, or nothing when it is.
std::string PartFault(const PackageBytes& bytes, const PackagePart& part,
                      const std::string& scratchFolder) {
    const size_t local = part.localHeader;
    if (bytes.U32(local) != kLocalHeaderSignature) return "has no header.";
    // The local header has its own name and extra lengths, and the extra field may differ from the
    // directory's, so the data's start is worked out from these.
    const size_t data = local + kLocalHeaderSize + bytes.U16(local + 26) + bytes.U16(local + 28);
    // Must precede Inflate, which reads through a bare pointer and relies on this range lying
    // inside the file.
    if (!bytes.Has(data, part.compressedSize)) return "is cut short.";
    if (part.method != kStored && part.method != kDeflated) return "is packed in an unknown way.";
    const InflatedPart inflated = Inflate(bytes.At(data), part.compressedSize, part.method);
    if (!inflated.whole || inflated.size != part.size || inflated.crc != part.crc)
        return "is damaged.";
    // The library wrote the part to a scratch file before packing it.
    if (IsXmlPart(part.name) && !EndsItsRoot(inflated))
        return FormatMessage(
            "is cut short: its scratch file in \"%s\" could not be written "
            "whole (%s).",
            {scratchFolder, ScratchWriteCause(scratchFolder)});
    return {};
}

}  // namespace

void RequireWholeWorkbookPackage(const std::string& path, const std::string& shownName,
                                 const std::string& scratchFolder) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields no bytes here, and so ends in the "has no parts" failure
    // below.
    const PackageBytes bytes{
        std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}};
    if (in.bad()) LibraryWorkbook::Fail(shownName, "The written workbook cannot be read back.");
    const std::vector<PackagePart> parts = DirectoryOf(bytes);
    if (parts.empty()) LibraryWorkbook::Fail(shownName, "The written workbook has no parts.");
    for (const PackagePart& part : parts) {
        const std::string fault = PartFault(bytes, part, scratchFolder);
        if (!fault.empty()) LibraryWorkbook::Fail(shownName, "Its part " + part.name + " " + fault);
    }
}

}  // namespace kord
