# Quenmarsh build entry points. `make play` and `make test` install what is missing, configure and build.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build play test unit-test sanitize-test bench clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Until the main menu is built, play starts on the first flying map.
PLAY_ARGS ?= --scene FreeFlight1
play: build
	./$(BUILD)/quenmarsh $(PLAY_ARGS)

# Every test: unit tests, whole-game runs, render tests under a virtual display, then the unit tests again under
# the address and undefined-behaviour sanitizers.
test: build
	xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize-test

unit-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L unit

sanitize-test: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target qm_engine_tests qm_game_tests
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L unit

bench: build
	./tools/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
