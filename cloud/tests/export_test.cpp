// Spreadsheet exports: where they are written, what they answer, failures.
#include <gtest/gtest.h>

#include <fstream>

#include "cloud/export/workbook.hpp"
#include "export/sample_table.hpp"

namespace cloud::exporting {
namespace {

// Each test gets its own temporary root, named by process id and counter, which the destructor
// removes.
class ExportTest : public ::testing::Test {
protected:
    ExportTest()
        : root(std::filesystem::temp_directory_path() / ("export-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        std::filesystem::create_directories(root);
    }
    ~ExportTest() override { std::filesystem::remove_all(root); }

    // Defaults to the current wall-clock time in milliseconds. Exports for company "c1" land under
    // root/export-file/c1, and their address is under the given base.
    Destination destination(
        std::int64_t now_ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()) const {
        return {root, "https://127.0.0.1:8791", "c1", now_ms};
    }
    std::size_t files_in(const std::filesystem::path& folder) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{folder}) ++count;
        return count;
    }

    // The counter is static, so fixtures in one process never share a root.
    inline static int counter = 0;
    std::filesystem::path root;
};

TEST_F(ExportTest, WritesTheCompanysFolderAndAnswersItsAddress) {
    const auto answer = write_export(destination(), testing::sample_table());
    ASSERT_TRUE(answer) << answer.refusal().message;
    const std::string url = (*answer)["fileUrl"];
    EXPECT_EQ((*answer)["fileName"], "销售单[2026].xlsx");
    ASSERT_TRUE(url.starts_with("https://127.0.0.1:8791/export-file/c1/")) << url;
    const std::string name = url.substr(url.rfind('/') + 1);
    // 32 hex characters plus ".xlsx" gives 37.
    EXPECT_EQ(name.size(), 32 + 5) << "128 random bits in hex, then .xlsx";
    const auto file = root / "export-file" / "c1" / name;
    std::ifstream in{file, std::ios::binary};
    std::string magic(2, '\0');
    in.read(magic.data(), 2);
    // An .xlsx file is a zip archive, which begins with "PK".
    EXPECT_EQ(magic, "PK");
    EXPECT_EQ(files_in(root / "export-file" / "c1"), 1u) << "no partial file is left";
}

// A file 25 hours old in c1 is removed and one 23 hours old stays, while c2's old file is left.
// Cleanup only touches the exporting company's folder.
TEST_F(ExportTest, RemovesTheCompanysExportsOlderThanADay) {
    const auto folder = root / "export-file" / "c1";
    const auto other = root / "export-file" / "c2";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(other);
    for (const auto& path : {folder / "old.xlsx", folder / "recent.xlsx", other / "old.xlsx"}) std::ofstream{path} << "x";
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(folder / "old.xlsx", now - std::chrono::hours{25});
    std::filesystem::last_write_time(folder / "recent.xlsx", now - std::chrono::hours{23});
    std::filesystem::last_write_time(other / "old.xlsx", now - std::chrono::hours{25});

    ASSERT_TRUE(write_export(destination(), testing::sample_table()));
    EXPECT_FALSE(std::filesystem::exists(folder / "old.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(folder / "recent.xlsx"));
    EXPECT_TRUE(std::filesystem::exists(other / "old.xlsx")) << "another company's files wait for its own export";
}

TEST_F(ExportTest, RefusesWhenTheWriterFails) {
    // More columns than a sheet holds: the library refuses the header cell.
    Table too_wide{"宽表", std::vector<Column>(16385, Column{"列", ColumnKind::text}), [](Row&) { return false; }};
    const auto answer = write_export(destination(), too_wide);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.refusal().code, "EXPORT_FAILED");
    EXPECT_EQ(files_in(root / "export-file" / "c1"), 0u) << "no broken file stays behind";

    std::filesystem::remove_all(root / "export-file");
    // A plain file where the export folder belongs must make the write fail too.
    std::ofstream{root / "export-file"} << "a file where the folder should be";
    EXPECT_FALSE(write_export(destination(), testing::sample_table()));
}

TEST(CellText, CutsLongTextOnACharacterBoundary) {
    EXPECT_EQ(cell_text("短"), "短");
    // The limit counts characters, not bytes. With max-1 ASCII letters plus two Chinese
    // characters, only "中" fits. The all-ASCII case is cut to exactly max bytes.
    const std::string chinese = std::string(max_cell_chars - 1, 'a') + "中文";
    EXPECT_EQ(cell_text(chinese), std::string(max_cell_chars - 1, 'a') + "中");
    EXPECT_EQ(cell_text(std::string(max_cell_chars + 5, 'b')).size(), max_cell_chars);
}

}  // namespace
}  // namespace cloud::exporting
