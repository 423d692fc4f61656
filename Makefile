# `make run` plays, `make test` checks everything; both set up what is missing first.
BUILD := build
# clang with AddressSanitizer and UndefinedBehaviorSanitizer: the in-process tests and the fuzzer.
CHECK_BUILD := build-check
JOBS := $(shell nproc)
CMAKE_FLAGS := $(if $(WERROR),-DZEMBRIO_WERROR=ON)
FUZZ_SECONDS ?= 600

.PHONY: all setup build check-build run test fuzz package bench screenshots clean

all: build

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

check-build: setup
	@cmake -S . -B $(CHECK_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DZEMBRIO_SANITIZE=ON -DZEMBRIO_WERROR=ON >/dev/null
	@cmake --build $(CHECK_BUILD) -j $(JOBS)

# Runs in the current directory, so "save.txt" is kept here.
run: build
	@$(BUILD)/zembrio

test:
	@$(MAKE) --no-print-directory build WERROR=1
	@$(MAKE) --no-print-directory check-build
	@cd $(CHECK_BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A longer search for the balance reader: make fuzz FUZZ_SECONDS=3600
fuzz: check-build
	@tests/fuzz/run_fuzzer.sh $(CHECK_BUILD)/tests/fuzz_balance_reader tests/fuzz/corpus \
	  $(CHECK_BUILD)/fuzz-long -1 $(FUZZ_SECONDS)

# Frame cost of the game against a bare raylib program drawing the same frame (about 4 minutes).
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target frame_bench
	@$(BUILD)/bench/frame_bench

# The README's pictures, captured from the real game in Xvfb.
screenshots: build
	@cmake --build $(BUILD) -j $(JOBS) --target take_screenshots
	@mkdir -p docs
	@$(BUILD)/tests/take_screenshots docs

# A Debian package in build/, with raylib and GLFW linked in.
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(CHECK_BUILD)
