// A damaged save at start-up: the game says so, names the file, and leaves every byte of it for a later repair;
// it never starts over on a fresh store that would overwrite the player's progress at the first commit.
#include "app/runner/game_session.h"
#include "platform/store/settings_store.h"
#include "reliability_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mg {
namespace {

namespace fs = std::filesystem;

// Saves a valid settings store, damages its bytes on disk and checks that start-up fails with a
// message and leaves the file alone. The same damaged file goes first to GameSession::create() in
// this process and then to the game executable, and it is compared with the damaged bytes after
// each.
struct Damage {
    const char* name;
    void (*apply)(std::string& bytes);
};

class DamagedSave : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSave, IsReportedAndKeptByteForByte) {
    reliability::ScratchDirectory dir("damaged-save");
    const fs::path data = dir.path() / "data";
    const fs::path file = data / "settings.db";
    {
        // The inner scope ends the store's life before the file is read and rewritten as raw
        // bytes.
        auto opened = SettingsStore::open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->setInt("openlevel", 3);
        opened.store->setInt("MoneyAmount", 200);
        // 200 notes of 64 characters are 12800 bytes of text, enough to pass the size check of 3 *
        // 4096 = 12288 below. The scrambling case needs that room, as it writes up to offset 8791.
        for (int i = 0; i < 200; ++i) opened.store->setString("note" + std::to_string(i), std::string(64, 'n'));
        ASSERT_TRUE(opened.store->save());
    }
    std::string bytes = reliability::readText(file);
    ASSERT_GT(bytes.size(), 3u * 4096u) << "the save should span several pages";
    GetParam().apply(bytes);
    // The temporary stream closes at the end of this statement, so the damaged bytes are written
    // out before the session opens the file. Truncating matters for the halved case, which would
    // otherwise keep its old tail.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    SessionOptions options;
    options.contentDir = reliability::contentDirectory();
    options.dataDir = data;
    std::string error;
    auto session = GameSession::create(options, error);
    EXPECT_FALSE(session) << GetParam().name << ": the game started on a damaged save";
    EXPECT_NE(error.find("cannot open the saved progress"), std::string::npos) << error;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(reliability::readText(file), bytes) << GetParam().name << ": the damaged save was changed";

    // The executable reports it the same way and exits with an error.
    const auto run = reliability::runCommand(reliability::gameExecutable() + " --headless --quiet --content-dir " +
                                                 reliability::contentDirectory().string() + " --data-dir " + data.string() +
                                                 " --frames 10",
                                             dir.path());
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot open the saved progress: " + file.string()), std::string::npos) << run.err;
    EXPECT_EQ(reliability::readText(file), bytes) << GetParam().name << ": the damaged save was changed";
}

INSTANTIATE_TEST_SUITE_P(
    Disk, DamagedSave,
    ::testing::Values(Damage{"a page scrambled", [](std::string& b) {
                                 // Changes 500 bytes inside the third 4096-byte block and leaves
                                 // the start of the file intact. XOR with a nonzero value
                                 // guarantees that each of them differs.
                                 for (std::size_t i = 2 * 4096 + 100; i < 2 * 4096 + 600; ++i) b[i] = static_cast<char>(b[i] ^ 0x5a);
                             }},
                      Damage{"cut in half", [](std::string& b) { b.resize(b.size() / 2); }},
                      Damage{"header overwritten", [](std::string& b) { b.replace(0, 16, "not a database!!"); }}),
    [](const ::testing::TestParamInfo<Damage>& info) {
        // GoogleTest does not accept spaces in parameter names, so "cut in half" becomes
        // "cut_in_half".
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

}  // namespace
}  // namespace mg
