/*
 * Checks the streams over memory, files and resources through the same reading, writing and
 * seeking calls. Read returns the count it managed, while ReadBuffer demands all the bytes and
 * throws when they run out. A position may lie past the end: reading there gives nothing, and
 * writing there fills the gap. The file tests work in the temporary directory and expect the error
 * to name the path.
 */
#include "platform/core/streams.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/exceptions.h"
#include "platform/core/resources.h"

namespace kord {
namespace {

TEST(Streams, ShortReadReturnsWhatIsThereAndNeverThrows) {
    const uint8_t bytes[] = {1, 2, 3};
    TCustomMemoryStream stream(bytes);
    uint8_t out[8] = {};
    EXPECT_EQ(stream.Read(out, 8), 3);
    EXPECT_EQ(stream.Read(out, 8), 0);
    // Seeking past the end is allowed and changes nothing until a write happens there.
    stream.SetPosition(100);
    EXPECT_EQ(stream.Read(out, 1), 0);
    stream.SetPosition(0);
    // Three bytes are left and four are wanted, so this throws where Read would return 3.
    EXPECT_THROW(stream.ReadBuffer(out, 4), EReadError);
}

TEST(Streams, SeeksFromEveryOriginAndSaturates) {
    const uint8_t bytes[10] = {};
    TCustomMemoryStream stream(bytes);
    EXPECT_EQ(stream.Seek(4, SeekOrigin::Beginning), 4);
    EXPECT_EQ(stream.Seek(2, SeekOrigin::Current), 6);
    EXPECT_EQ(stream.Seek(-3, SeekOrigin::End), 7);
    // The position is 7, so the plain sum would overflow; the result stays at the largest value,
    // and the size is untouched.
    EXPECT_EQ(stream.Seek(INT64_MAX, SeekOrigin::Current), INT64_MAX);
    EXPECT_EQ(stream.Size(), 10);
}

TEST(Streams, MemoryStreamGrowsOnWrite) {
    TMemoryStream stream;
    stream.WriteBuffer("abc", 3);
    // Position 5 is two bytes past the end, so the next write must zero bytes 3 and 4 and bring
    // the size to 6.
    stream.SetPosition(5);
    stream.WriteBuffer("z", 1);
    EXPECT_EQ(stream.Size(), 6);
    EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()),
              std::string("abc\0\0z", 6));
    EXPECT_EQ(stream.ContiguousBytes().size(), 6u);
}

TEST(Streams, FileStreamReportsTheFileThatFailed) {
    const auto dir = std::filesystem::temp_directory_path() / "kord-stream-test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "data.bin").string();
    {
        // The inner scope destroys the writer before the file is read again.
        TFileStream file(path, FileMode::Create);
        file.WriteBuffer("hello", 5);
    }
    TMemoryStream copy;
    copy.LoadFromFile(path);
    EXPECT_EQ(copy.Size(), 5);
    try {
        TFileStream file(path, FileMode::OpenRead);
        char bytes[8];
        // The file holds 5 bytes, so asking for 8 must fail.
        file.ReadBuffer(bytes, 8);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Stream read error: \"" + path + "\". The file ends early");
    }
    try {
        // The directory "none" was never made, so creating a file in it must fail.
        TFileStream missing((dir / "none" / "x.bin").string(), FileMode::Create);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot create file \""), std::string::npos);
    }
    EXPECT_THROW(TFileStream((dir / "missing.bin").string(), FileMode::OpenRead), EFOpenError);
    std::filesystem::remove_all(dir);
}

TEST(Streams, LoadingAFileReadsToItsEndWhateverItsStatedSize) {
    TMemoryStream status;
    status.LoadFromFile("/proc/self/status");  // a regular file that states a size of 0
    const std::string text(status.Bytes().begin(), status.Bytes().end());
    EXPECT_NE(text.find("Pid:"), std::string::npos);
    // The final newline shows that reading went on to the end and did not stop partway.
    EXPECT_EQ(text.back(), '\n');

    const auto dir = std::filesystem::temp_directory_path();
    try {
        // A directory exists but has no bytes to load, so it is refused with its own message.
        status.LoadFromFile(dir.string());
        FAIL();
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), dir.string() + ": not a regular file");
    }
}

TEST(Streams, ResourceStreamFindsNamesIgnoringCaseAndRefusesWrites) {
    static const uint8_t table[] = {'V', 'e', 'r'};
    ResourceDirectory directory;
    directory.Add({"MDREGIONS", RT_RCDATA, 1058, table});
    TResourceStream stream(directory, "mdRegions", RT_RCDATA);
    EXPECT_EQ(stream.Size(), 3);
    EXPECT_THROW(stream.Write("x", 1), EStreamError);
    // The name matches but the type does not: a resource is found by both together.
    EXPECT_THROW(TResourceStream(directory, "MDREGIONS", 3), EResNotFound);
    // Find reports a missing name with a null pointer, where the stream's constructor throws.
    EXPECT_EQ(directory.Find("mdsctype", RT_RCDATA), nullptr);
}

}  // namespace
}  // namespace kord
