# The two commands that matter: `make run` and `make test`. Both install what is missing first.
JOBS        ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR    := build/test
BENCH_DIR   := build/bench
CMAKE_GEN   := -G Ninja

.PHONY: all deps build run test bench format clean
all: build

deps:
	@bash scripts/install-deps.sh

# The history goes beside the program only when none is there: the program adds draws to its own
# copy, and a rebuild must keep them.
build: deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DYOMIKAZU_BUILD_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	test -e $(RELEASE_DIR)/src/app/MVMLDB.MVD || cp data/MVMLDB.MVD $(RELEASE_DIR)/src/app/MVMLDB.MVD

run: build
	@bash scripts/run.sh $(RELEASE_DIR)/src/app/yomikazu

test: deps
	cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DYOMIKAZU_SANITIZE=ON -DYOMIKAZU_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen QT_QPA_OFFSCREEN_NO_GLX=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DYOMIKAZU_BUILD_TESTS=OFF -DYOMIKAZU_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	for b in $(BENCH_DIR)/bench/*_bench; do $$b; done

format:
	cmake --build $(TEST_DIR) --target format

clean:
	rm -rf build
