/*
 * Hands the command line to installation_main and returns its exit code.
 */
#include "install/config_repair.h"

int main(int argc, char** argv) {
    return kaldex::install::installation_main(argc, argv);
}
