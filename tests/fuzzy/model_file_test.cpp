// The ".fz" model file: layout, round trip through a real file, and refusal of damaged files.
#include "fuzzy/model_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzzy/file_bytes.h"
#include "fuzzy/rule_parser.h"
#include "test_models.h"

namespace mivo {
namespace {

// The process id keeps test runs that share the temporary folder from touching each other's files.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("mivo_fuzzy_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

FuzzyModel RuledModel() {
    FuzzyModel m = test::SmallModel();
    m.method = Method::MaxMin;
    // The rename must come before the rule is parsed, because the rule looks the function up by
    // this name. A Cyrillic name also exercises the code page conversion.
    m.functions[2].name = "Положит";
    EXPECT_TRUE(ParseRule(m, "ЕСЛИ (X1 ЕСТЬ A И X2 ЕСТЬ Положит) ИЛИ X3 ЕСТЬ Z ТО Y ЕСТЬ PB").ok());
    return m;
}

TEST(ModelFile, LayoutOfAnEmptyModel) {
    FuzzyModel m;
    AddVariable(m, "Y");
    const auto bytes = EncodeModelFile(m);
    const std::string signature = "Fuzzy model file. Version 1.0\r\n";
    // Signature, method, end mark of the functions, end mark of the clauses, one variable and the
    // last end mark: 49 bytes. The variable takes 14: a leading mark of 1, then a 13-byte name
    // field made of the length and 12 letters.
    ASSERT_EQ(bytes.size(), 31u + 1 + 1 + 1 + 14 + 1);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 31), signature);
    EXPECT_EQ(bytes[31], 0);  // method
    EXPECT_EQ(bytes[32], 0);  // no functions
    EXPECT_EQ(bytes[33], 0);  // no clauses
    EXPECT_EQ(bytes[34], 1);
    EXPECT_EQ(bytes[35], 1);
    EXPECT_EQ(bytes[36], 'Y');
    EXPECT_EQ(bytes.back(), 0);
}

TEST(ModelFile, RoundTripThroughAFile) {
    const FuzzyModel m = RuledModel();
    const std::string path = TempPath("round.fz");
    ASSERT_TRUE(SaveModelFile(m, path).ok());
    // Loading into a different model with a nonzero input shows that the old contents are replaced
    // and that the input value is reset to 0.
    FuzzyModel loaded = DefaultControllerModel();
    loaded.variables[0].value = 5;
    ASSERT_TRUE(LoadModelFile(loaded, path).ok());
    EXPECT_EQ(loaded, m);
    EXPECT_EQ(loaded.functions[2].name, "Положит");
    EXPECT_EQ(loaded.variables[0].value, 0.0);
    // Names are stored in code page 1251: one byte per letter.
    const auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), EncodeModelFile(m).size());
    std::remove(path.c_str());
}

TEST(ModelFile, MissingFileAndUnwritablePlace) {
    FuzzyModel m = test::SmallModel();
    const FuzzyFileResult read = LoadModelFile(m, TempPath("does_not_exist.fz"));
    EXPECT_EQ(read.status, FuzzyFileStatus::ReadFailed);
    EXPECT_EQ(read.Message(), "Ошибка в чтении файла!");
    // The parent folder does not exist, so no file can be created there.
    const FuzzyFileResult write = SaveModelFile(m, "/nonexistent-folder/x.fz");
    EXPECT_EQ(write.status, FuzzyFileStatus::WriteFailed);
    EXPECT_EQ(write.Message(), "Ошибка в записи файла!");
}

TEST(ModelFile, RefusesDamagedFiles) {
    const std::vector<std::uint8_t> good = EncodeModelFile(RuledModel());
    // Functions start after the 31-byte signature and the method byte. The offsets below depend on
    // the point counts of the small model, so a change there must be carried into this sum: 32 + 6
    // * 70 + 86 + 1 = 539.
    const std::size_t functions = 32;
    // Six functions of three points and one (C) of four, then the end mark.
    const std::size_t clauses = functions + 6 * (1 + 13 + 4 + 3 * 16 + 4) + (1 + 13 + 4 + 4 * 16 + 4) + 1;
    struct Damage {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;  // written at offset; empty: cut the file there
    };
    // Within a function the name length is at offset 1 and the point count at 14; within a clause
    // the variable is at 1 and the function at 3. Each entry harms a single field or cuts the
    // data, so a refusal points to one check.
    const Damage damages[] = {
        {"wrong signature", 0, {'f'}},
        {"wrong version", 26, {'2'}},
        {"unknown method", 31, {5}},
        {"name length beyond the 13-byte field", functions + 1, {13}},
        {"point count beyond the data", functions + 14, {0, 0, 1, 0}},
        {"clause names a function outside the list", clauses + 3, {0xFF, 0xFF}},
        {"clause names a variable that does not exist", clauses + 1, {9, 0}},
        {"cut inside the signature", 10, {}},
        {"cut inside a function", functions + 30, {}},
        {"cut before the last end mark", good.size() - 1, {}},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bad = good;
        if (d.bytes.empty()) {
            bad.resize(d.offset);
        } else {
            // Overwriting in place keeps the length, so only the content of the field can cause
            // the refusal.
            std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(d.offset));
        }
        FuzzyModel model = test::SmallModel();
        const FuzzyFileResult r = DecodeModelFile(bad, model);
        EXPECT_EQ(r.status, FuzzyFileStatus::Malformed) << d.what;
        // A refused file must leave the caller's model as it was, even when the fault comes after
        // parts that decoded well.
        EXPECT_EQ(model, test::SmallModel()) << d.what;
    }
}

TEST(ModelFile, FailedSaveLeavesNoTemporaryFile) {
    // A folder where the file should be: the rename fails and the folder is not touched.
    const std::string folder = TempPath("folder.fz");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(SaveModelFile(RuledModel(), folder).status, FuzzyFileStatus::WriteFailed);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // This removes only an empty folder and throws otherwise, so it would also expose a file left
    // inside.
    std::filesystem::remove(folder);
    // The prefix repeats the naming of TempPath and must change with it. The final dot matches
    // names that extend the target's name, not the target itself.
    const std::string prefix = "mivo_fuzzy_" + std::to_string(::getpid()) + "_folder.fz.";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
        EXPECT_EQ(entry.path().filename().string().rfind(prefix, 0), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace mivo
