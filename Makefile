# The two commands that matter: `make run` and `make test`. Both install what is missing first.
JOBS        ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR    := build/test
BENCH_DIR   := build/bench
PACKAGE_DIR ?= build/package
PREFIX      ?= /usr/local
FUZZ_DIR    := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := history_fuzz profile_fuzz import_fuzz proposal_log_fuzz
CMAKE_GEN   := -G Ninja
# The package is built and checked by the tests on CI only: on a developer's machine it would be a
# second full release build on every clean run.
TEST_PACKAGE := $(if $(filter true,$(CI)),ON,OFF)

.PHONY: all deps build run test test-build lint install package bench fuzz format clean
all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DYOMIKAZU_BUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# The program runs as installed, so the user's files live in the per-user folders and neither a
# rebuild nor `make clean` touches them.
run: build
	@bash scripts/run.sh $(RELEASE_DIR)

test-build: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DYOMIKAZU_SANITIZE=ON -DYOMIKAZU_WERROR=ON \
		-DYOMIKAZU_TEST_PACKAGE=$(TEST_PACKAGE)
	cmake --build $(TEST_DIR) -j $(JOBS)

test: test-build
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 ctest --output-on-failure -j $(JOBS)

# DESTDIR, when given, is put in front of every installed path (staged installs).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

package: deps
	JOBS=$(JOBS) bash scripts/build-package.sh $(PACKAGE_DIR)

bench: deps
	cmake -S . -B $(BENCH_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DYOMIKAZU_BUILD_TESTS=OFF -DYOMIKAZU_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	for b in $(BENCH_DIR)/bench/*_bench; do $$b; done
	bash bench/startup_ratio.sh $(BENCH_DIR)

# Each target in turn (one at a time: the machine is shared) for FUZZ_SECONDS, going on past
# findings; the end lists every finding of every target (in $(FUZZ_DIR)/findings/) and fails if
# there was one. New inputs go to a scratch corpus under build/; the committed one under
# fuzz/corpus/ is only read. Commit a finding into fuzz/corpus/<target>/ with the fix, so the
# replay in `make test` keeps it.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DYOMIKAZU_BUILD_FUZZ=ON -DYOMIKAZU_BUILD_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(FUZZ_TARGETS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_TARGETS)

# Qt's naming, checked by clang-tidy over the test build's sources.
lint: test-build
	JOBS=$(JOBS) bash scripts/lint.sh $(TEST_DIR)

format: deps
	git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf build
