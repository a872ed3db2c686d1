// Every bundled play-through script wins or loses its level as it says, from a first run. A script may give the
// runner's options on a first line "# args: --level 10".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> playthroughs() {
    std::vector<std::string> out;
    const fs::path dir = fs::path(MG_SOURCE_DIR) / "content" / "playthroughs";
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".play") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

std::string argsOf(const fs::path& script) {
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# args:", 0) == 0) return line.substr(7);
        if (!line.empty() && line[0] != '#') break;
    }
    return {};
}

class Playthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(Playthrough, PlaysToItsEnd) {
    const fs::path script = fs::path(MG_SOURCE_DIR) / "content" / "playthroughs" / GetParam();
    const fs::path data = fs::temp_directory_path() / ("mg-playthrough-" + std::to_string(::getpid()) + "-" + script.stem().string());
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path log = data / "out.txt";
    const std::string cmd = std::string(MG_BINARY_DIR) + "/app/mission-game/mission-game --headless --quiet --data-dir " +
                            data.string() + " --navmesh-cache " + std::string(MG_BINARY_DIR) + "/navmesh-cache " + argsOf(script) + " --script " + script.string() + " >" + log.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << GetParam() << ":\n" << text.str();
    fs::remove_all(data);
}

std::string nameOf(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = fs::path(info.param).stem().string();
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Bundled, Playthrough, ::testing::ValuesIn(playthroughs()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Playthrough);

}  // namespace
