# Lumberlane developer commands. SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE ?= 0
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 30
MUTATIONS ?= 300
MUTATION_SEED ?= 1
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build/sanitize
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBERLANE_SANITIZE=ON
else
BUILD_DIR ?= build/release
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
endif

.PHONY: all bootstrap configure build run play test bench fuzz format clean package soak

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Plays a few races with the bot player from a fresh data folder and prints one line per race;
# RUN_ARGS replaces the command line.
RUN_DATA := $(BUILD_DIR)/run-data
RUN_ARGS ?= sim --races 3 --data-dir $(RUN_DATA)
run: build
	@rm -rf $(RUN_DATA)
	@$(BUILD_DIR)/apps/lumberlane/lumberlane $(RUN_ARGS)

# Opens the game in a desktop window; PLAY_ARGS adds options (e.g. --bot, --size 720x1280).
PLAY_DATA := $(BUILD_DIR)/play-data
PLAY_ARGS ?=
play: build
	@$(BUILD_DIR)/apps/lumberlane/lumberlane play --data-dir $(PLAY_DATA) $(PLAY_ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# A Debian package of the installed program and content: $(BUILD_DIR)/lumberlane_<version>_<arch>.deb.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB > /dev/null && ls lumberlane_*.deb

# 1,000 races (every level, every bot skill, several seeds) on the sanitizer build: fails on any sanitizer
# or leak report, error log line or failed run. SOAK_RACES and SOAK_JOBS change the size.
SOAK_RACES ?= 1000
SOAK_JOBS ?= 4
soak:
	@$(MAKE) --no-print-directory build SANITIZE=1 JOBS=$(JOBS)
	@scripts/soak build/sanitize/apps/lumberlane/lumberlane content $(SOAK_RACES) $(SOAK_JOBS)

bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# Every target runs FUZZ_SECONDS; the first crash, leak or undefined-behaviour report fails the run. Then
# MUTATIONS seeded one-value mutations of the shipped content go through the sanitized program (validate,
# and one race on what passes); any finding fails the run.
fuzz:
	@scripts/bootstrap --fuzz
	@cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMBERLANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ > /dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers lumberlane mutate_content
	@for f in build/fuzz/tools/fuzz_*; do \
		corpus=build/fuzz/corpus/$$(basename $$f); mkdir -p $$corpus; \
		echo "== $$f"; \
		$$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 $$corpus $(wildcard content) || exit 1; \
	done
	@echo "== build/fuzz/tools/mutate_content"
	@build/fuzz/tools/mutate_content --program build/fuzz/apps/lumberlane/lumberlane --content content \
		--mutations $(MUTATIONS) --seed $(MUTATION_SEED) --sanitized

format:
	@find engine game apps tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
