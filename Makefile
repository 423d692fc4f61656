# `make run` plays, `make test` checks everything; both set up what is missing first.
BUILD := build
JOBS := $(shell nproc)
CMAKE_FLAGS := $(if $(WERROR),-DZEMBRIO_WERROR=ON)

.PHONY: all setup build run test clean

all: build

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Runs in the current directory, so "save.txt" is kept here.
run: build
	@$(BUILD)/zembrio

test:
	@$(MAKE) --no-print-directory build WERROR=1
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
