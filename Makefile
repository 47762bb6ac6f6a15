# The two commands that matter: `make run` and `make test`. Both install what is missing first.
JOBS        ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR    := build/test
BENCH_DIR   := build/bench
PACKAGE_DIR ?= build/package
PREFIX      ?= /usr/local
CMAKE_GEN   := -G Ninja

.PHONY: all deps build run test install package bench format clean
all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DYOMIKAZU_BUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cp data/MVMLDB.MVD $(RELEASE_DIR)/src/app/MVMLDB.MVD

run: build
	@bash scripts/run.sh $(RELEASE_DIR)/src/app/yomikazu

test: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DYOMIKAZU_SANITIZE=ON -DYOMIKAZU_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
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

format:
	cmake --build $(TEST_DIR) --target format

clean:
	rm -rf build
