#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e_script.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {
namespace {

std::filesystem::path bin() {
    return std::getenv("KALDEX_BIN");
}
std::filesystem::path data(const std::string& name) {
    return std::filesystem::path(KALDEX_SOURCE_DIR) / "tests" / "e2e" / name;
}

TEST(Road, Runs) {
    ProjectFolder folder(2);
    ScriptRun run = run_script(data("road.keys"), bin() / "MENU", folder.root(), folder.config());
    ASSERT_EQ(run.failure, "");
    std::printf("%.1f s\n", run.seconds);
}

}  // namespace
}  // namespace kaldex::test
