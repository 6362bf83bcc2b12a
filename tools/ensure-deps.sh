#!/usr/bin/env bash
# Installs what the project needs from the machine's package manager, only what is missing; each
# package is checked by a file or command that proves it is there.
#   KALDEX_SKIP_BROWSER=1  do not install chromium (only the browser test needs it)
#   KALDEX_FUZZ_DEPS=1     also the libFuzzer runtime (make fuzz)
set -euo pipefail
missing=()
need_command() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_file() { [ -e "$1" ] || missing+=("$2"); }
need_python_module() { /usr/bin/python3 -c "import $1" >/dev/null 2>&1 || missing+=("$2"); }

need_command cmake cmake
need_command g++ g++
need_command clang++ clang
need_command clang-format-14 clang-format-14
need_file /usr/include/gtest/gtest.h libgtest-dev
need_file /usr/include/CLI/CLI.hpp libcli11-dev
need_file /usr/include/nlohmann/json.hpp nlohmann-json3-dev
need_file /usr/include/dxflib/dl_dxf.h libdxflib-dev
need_file /usr/include/eigen3/Eigen/Core libeigen3-dev
need_file /usr/include/Spectra/SymEigsSolver.h libspectra-dev
need_command pdftoppm poppler-utils
need_command parallel parallel
# The tests run Debian's interpreter by its full path (a python3 first on PATH, pyenv or a
# virtual environment, may lack the Debian modules), so the modules are checked there too.
need_file /usr/bin/python3 python3
need_python_module jsonschema python3-jsonschema
need_python_module ezdxf python3-ezdxf
if [ "${KALDEX_SKIP_BROWSER:-0}" != 1 ]; then
    command -v chromium >/dev/null 2>&1 || command -v chromium-browser >/dev/null 2>&1 ||
        missing+=(chromium)
fi
if [ "${KALDEX_FUZZ_DEPS:-0}" = 1 ]; then
    ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
        missing+=(libclang-rt-dev)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -q
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
