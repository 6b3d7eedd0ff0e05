# Quenmarsh build entry points. `make play` and `make test` install what is missing, configure and build.
BUILD         ?= build
RELEASE_BUILD ?= build-release
ASAN_BUILD    ?= build-asan
JOBS          ?= $(shell nproc)
CMAKE_ARGS    ?=
# Warnings are errors in the builds `make test` makes (what CI runs); a user's build only warns. `make test` also
# compiles the libraries as unity batches (a third quicker on two cores; the tests keep one object per file). Left
# empty, a build folder keeps what it was configured with.
WERROR_ARGS   ?=
UNITY_ARGS    ?=
# The compiler flags of the RelWithDebInfo build; left empty, the build folder keeps what it was configured with.
RELWITHDEBINFO_FLAGS ?=

.PHONY: all deps configure build play test unit-test release-test sanitize-test bench clean

all: build

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR_ARGS) $(UNITY_ARGS) \
	  $(if $(RELWITHDEBINFO_FLAGS),"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(RELWITHDEBINFO_FLAGS)") $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Until the main menu is built, play starts on the first flying map.
PLAY_ARGS ?= --scene FreeFlight1
play: build
	./$(BUILD)/quenmarsh $(PLAY_ARGS)

# Every test: unit tests, whole-game runs (the test pilot wins every playable mission), render tests under a virtual
# display; then the unit tests again under the address and undefined-behaviour sanitizers (with line tables only,
# -g1: the reports keep their file and line, and the build is a fifth quicker). Warnings are errors in both builds,
# and both compile the libraries as unity batches (a third quicker). The default build of `make test` also keeps
# line tables only (-g1): backtraces keep their file and line, variables are not described, and the build takes
# two fifths less time. The Release build is `make release-test`; it is not part of `make test`, to keep CI within
# its time on two cores. `make build` alone keeps what the build folder was configured with; configure it with
# CMAKE_ARGS=-DCMAKE_UNITY_BUILD=OFF for one object per file (quicker rebuilds after a one-file change), and with
# RELWITHDEBINFO_FLAGS="-O2 -g -DNDEBUG" for full debug information again.
test: WERROR_ARGS = -DQM_WERROR=ON
test: UNITY_ARGS = -DCMAKE_UNITY_BUILD=ON
test: RELWITHDEBINFO_FLAGS = -O2 -g1 -DNDEBUG
test: build
	xvfb-run -a -s "-screen 0 1280x720x24" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize-test WERROR_ARGS=-DQM_WERROR=ON

unit-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L unit

release-test: deps
	@cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF \
	  -DCMAKE_UNITY_BUILD=ON $(WERROR_ARGS) > /dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)
	./tools/release-smoke.sh $(RELEASE_BUILD)

sanitize-test: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_BUILD_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_UNITY_BUILD=ON $(WERROR_ARGS) > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target qm_engine_tests qm_game_tests
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L unit

bench: build
	./tools/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(ASAN_BUILD)
