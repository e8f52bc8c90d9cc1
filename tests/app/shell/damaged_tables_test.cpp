// Tables that do not load whole end the start: each damaged table of the table below, embedded or
// read from a folder alike, shows the load-failure dialog naming the table and its fault, and the
// viewer exits with the failure status instead of showing empty or partial grids. Only a missing
// table is no failure.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <cstring>

#include "app/shell/viewer_process.h"
#include "dialogs/message_dialog.h"
#include "main_form_fixture.h"
#include "memtable/table_stream_reader.h"
#include "platform/core/streams.h"
#include "tests/platform/ui/modal_dialog_guard.h"
#include "tests/platform/ui/widget_events.h"

namespace kord {
namespace {

using testing::Utf8;

std::vector<uint8_t> EmbeddedBytes(const std::string& resource) {
    const std::span<const uint8_t> bytes = ProgramResources().Find(resource, RT_RCDATA)->bytes;
    return {bytes.begin(), bytes.end()};
}

// Where the field definitions of a stream end and its first record begins.
size_t DefinitionsEnd(const std::vector<uint8_t>& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    stream.SetPosition(0);
    ReadStreamDefinitions(stream);
    return static_cast<size_t>(stream.Position());
}

void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

struct DamagedTable {
    const char* name;
    std::string resource;
    std::vector<uint8_t> (*damage)(std::vector<uint8_t> bytes);
    const char* fault;  // a part of the cause the dialog gives
};

void PrintTo(const DamagedTable& table, std::ostream* out) {
    *out << table.name;
}

const DamagedTable kDamagedTables[] = {
    {"CutInHalf", "MDUKR",
     [](std::vector<uint8_t> b) {
         b.resize(b.size() / 2);
         return b;
     },
     "обривається посеред запису"},
    {"LastRecordShortByOneByte", "MDENG",
     [](std::vector<uint8_t> b) {
         b.pop_back();
         return b;
     },
     "обривається посеред запису"},
    {"ByteAfterTheLastRecord", "MDGEO_A",
     [](std::vector<uint8_t> b) {
         b.push_back(0);
         return b;
     },
     "лишилося 1 байтів"},
    {"RandomBytes", "MDREGIONS",
     [](std::vector<uint8_t> b) {
         uint32_t state = 2010;
         for (uint8_t& byte : b) {
             state = state * 1664525u + 1013904223u;
             byte = static_cast<uint8_t>(state >> 24);
         }
         return b;
     },
     ""},
    {"Empty", "MDSCTYPE", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); },
     "потік порожній"},
    {"TwoBytes", "MDMAT",
     [](std::vector<uint8_t> b) {
         b.resize(2);
         return b;
     },
     "обривається в заголовку чи визначеннях полів"},
    {"HeaderOnly", "MDPHY_A",
     [](std::vector<uint8_t> b) {
         b.resize(11);
         return b;
     },
     "обривається в заголовку чи визначеннях полів"},
    {"CutInsideTheDefinitions", "MDCHM",
     [](std::vector<uint8_t> b) {
         b.resize(DefinitionsEnd(b) / 2);
         return b;
     },
     "обривається в заголовку чи визначеннях полів"},
    {"DefinitionsOnlyOfACountOfNone", "MDFRE_A",
     [](std::vector<uint8_t> b) {
         PutInt32(b, 11, 0);
         return b;
     },
     "обривається в заголовку чи визначеннях полів"},
    {"NewerVersion", "MDBIO",
     [](std::vector<uint8_t> b) {
         const double version = 1.92;
         std::memcpy(b.data() + 3, &version, sizeof version);
         return b;
     },
     "потік версії 1.92, а програма читає версії до 1.91"},
    {"NameLongerThanTheFormatHolds", "MDGER",
     [](std::vector<uint8_t> b) {
         // The first definition's name length: after the header, the count, a size and a code.
         const int16_t length = 256;
         std::memcpy(b.data() + 11 + 4 + 4 + 2, &length, sizeof length);
         return b;
     },
     "The data is incorrect"},
    {"NegativeCharacterCountInTheFirstRecord", "MDSPA",
     [](std::vector<uint8_t> b) {
         // The first value, ID, is a text: a flag byte, then its count.
         PutInt32(b, DefinitionsEnd(b) + 1, -5);
         return b;
     },
     "після запису 0"},
    {"CountBeyondTheStream", "MDUHT_A",
     [](std::vector<uint8_t> b) {
         PutInt32(b, DefinitionsEnd(b) + 1, 1 << 30);
         return b;
     },
     "після запису 0"},
    {"MoreDefinitionsThanTheStreamHolds", "MDUKR_A",
     [](std::vector<uint8_t> b) {
         PutInt32(b, 11, 1 << 20);
         return b;
     },
     ""},
    {"SignatureRemoved", "MDSPA_A",
     [](std::vector<uint8_t> b) {
         // Without the signature the version counts as 0: values lose their flag bytes and the
         // records no longer fit the stream.
         b.erase(b.begin(), b.begin() + 11);
         return b;
     },
     ""},
};

// The texts of the labels of a window.
std::string LabelTexts(const QWidget& window) {
    std::string texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) texts += Utf8(label->text()) + "\n";
    return texts;
}

class DamagedTableStart : public ::testing::TestWithParam<DamagedTable> {};

TEST_P(DamagedTableStart, ShowsTheLoadFailureNamingTheTableAndExitsWithFailure) {
    const DamagedTable& test = GetParam();
    const std::vector<uint8_t> damaged = test.damage(EmbeddedBytes(test.resource));
    ResourceDirectory resources = testing::ProgramResourcesWithout({test.resource});
    resources.Add({test.resource, RT_RCDATA, 1058, damaged});

    testing::ExpectModalDialogOnce<TfrmDoalog>();  // the load error
    std::vector<std::string> shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown.push_back(LabelTexts(*dialog));
            dialog->close();
        }
    });
    closer.start(20);
    // Should the window open after all, end its message loop rather than hang; the guard goes
    // with the test, so that it cannot end another test's loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(RunViewer(*qApp, resources), kLoadFailureExitCode);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(
        shown[0].find("Помилка завантаження даних! Вибачте...\nТаблиця " + test.resource + ": "),
        std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find(test.fault), std::string::npos) << shown[0];
}

INSTANTIATE_TEST_SUITE_P(Tables, DamagedTableStart, ::testing::ValuesIn(kDamagedTables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kord
