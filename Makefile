# Front end of the CMake build. `make run` starts the suite in work/; `make test` runs every test;
# `make install PREFIX=P` installs the suite under P (kaldex in P/bin, the programs in
# P/libexec/kaldex). WERROR=ON turns compiler warnings into errors (CI).
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
WERROR ?= OFF
MAKEFLAGS += --no-print-directory

.PHONY: all build deps test test-plain test-asan run bench clean install format-check

all: build

deps:
	@bash tools/ensure-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDEX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKALDEX_SANITIZE=ON \
		-DKALDEX_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

run: build
	@bash tools/prepare-work.sh $(BUILD)/bin
	@cd work && ../$(BUILD)/bin/MENU

bench: build
	@$(BUILD)/bin/kaldex_bench
	@$(BUILD)/bin/drawings_bench
	@$(BUILD)/bin/kaldex_export_bench
	@$(BUILD)/bin/modes_bench
	@$(BUILD)/bin/design_bench
	@$(BUILD)/bin/second_order_bench
	@$(BUILD)/bin/import_bench
	@bash tools/sweep-bench.sh $(BUILD)/bin

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

format-check:
	@bash tools/check-format.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Bounded fuzzing of the stored-data readers and the field editor (clang, libFuzzer).
FUZZ_SECONDS ?= 30
.PHONY: fuzz
fuzz:
	@KALDEX_FUZZ_DEPS=1 bash tools/ensure-deps.sh
	@CXX=clang++ cmake -S fuzz -B build-fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@bash tools/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)
