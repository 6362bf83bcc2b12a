// kaldex_setup <folder>: prepares a folder for a first run of the suite (see setup.h).
#include <cstdio>
#include <exception>

#include "menu/setup.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kaldex_setup <folder>\n");
        return 2;
    }
    try {
        std::fputs(kaldex::menu::set_up_folder(argv[1]).c_str(), stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kaldex_setup: %s\n", e.what());
        return 1;
    }
    return 0;
}
