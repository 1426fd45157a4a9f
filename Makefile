# Everything a fresh machine needs: `make play` and `make test` install what is missing first.
# PRESET picks the build that `make test` uses: default (debug, the JVM test included),
# release or sanitize. PREFIX is where `make install` puts orvelle, its window module and its
# package.
# PORT is the port `make serve` listens on (0: a free one; it prints the address).
PORT ?= 0
.PHONY: help deps arm-deps play window web serve test test-arm sanitize monkey fuzz bench check format format-check tidy install clean

PRESET ?= default
PREFIX ?= /usr/local
# The long runs: monkey events (and the seed), kills of the settings writer, fuzzer runs each.
MONKEY_EVENTS ?= 1000000
SEED ?= 1
KILLS ?= 1000
FUZZ_RUNS ?= 10000000
# One fuzzer for each source in fuzz/ (fuzz/CMakeLists.txt builds each as fuzz_NAME).
FUZZERS = $(basename $(notdir $(wildcard fuzz/*.cpp)))
# The ARM builds: cross-compiled, their tests run under qemu-user.
ARM_PRESETS = arm64 armhf
SOURCES = find engine game host tools tests bench fuzz web/src -name '*.[ch]pp'

help: ## list the targets
	@grep -E '^[a-z-]+:.*## ' $(MAKEFILE_LIST) | sed -E 's/:[^#]*## /\t/' | expand -t 14

deps: ## install the Debian packages the build needs (only those missing)
	@scripts/install-deps

configure-%: deps
	@cmake --preset $* >/dev/null

build-%: configure-%
	@cmake --build --preset $*

window: configure-release ## build orvelle and play the game by hand in a window
	@cmake --build --preset release --target orvelle
	@build/release/tools/orvelle window

play: configure-release ## build orvelle and play the built-in story headless
	@cmake --build --preset release --target orvelle
	@build/release/tools/orvelle play

web: deps ## build the game for a browser into build/web (emscripten)
	@cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web

serve: web ## serve build/web on 127.0.0.1 (PORT=N to choose) and print the address to open
	@scripts/serve --port $(PORT)

# The suite drives the page in a real browser: the browser build comes first.
test: build-$(PRESET) web ## build and run the whole test suite (PRESET=default)
	@ctest --preset $(PRESET)

arm-deps: ## install the cross compilers, qemu-user and the arm64 and armhf libraries
	@scripts/install-arm-deps

$(ARM_PRESETS:%=configure-%): arm-deps

test-arm: build-release $(ARM_PRESETS:%=build-%) ## the suite and the story on 64-bit and 32-bit ARM, under qemu
	@for preset in $(ARM_PRESETS); do echo "== $$preset"; ctest --preset $$preset || exit 1; done

sanitize: build-sanitize ## the test suite under the address and undefined-behaviour sanitizers
	@ctest --preset sanitize

monkey: configure-sanitize ## MONKEY_EVENTS monkey events and KILLS settings kills, under the sanitizers
	@cmake --build --preset sanitize --target orvelle engine_tests
	@build/sanitize/tools/orvelle monkey --seed $(SEED) --events $(MONKEY_EVENTS) --every-scene \
	  --data build/sanitize/monkey-$(SEED) --scenario build/sanitize/monkey-$(SEED).play
	@ORVELLE_KILLS=$(KILLS) build/sanitize/tests/engine_tests --gtest_filter='SettingsKill.*'

fuzz: configure-fuzz ## every fuzzer for FUZZ_RUNS runs (libFuzzer, clang, sanitizers)
	@cmake --build --preset fuzz
	@for f in $(FUZZERS); do echo "== $$f"; build/fuzz/fuzz/fuzz_$$f -runs=$(FUZZ_RUNS) \
	  -print_final_stats=1 -artifact_prefix=build/fuzz/crash-$$f- -dict=fuzz/dict/$$f.dict \
	  build/fuzz/fuzz/found/$$f fuzz/corpus/$$f || exit 1; done

bench: build-release ## the benchmarks, in the release build
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

check: configure-release ## list every packaging fault of the package
	@cmake --build --preset release --target orvelle
	@build/release/tools/orvelle check

format: deps ## clang-format over the sources
	@$(SOURCES) | xargs clang-format -i

format-check: deps ## fail when a source is not as clang-format lays it out
	@$(SOURCES) | xargs clang-format --dry-run -Werror

tidy: configure-default ## clang-tidy with the checks of .clang-tidy
	@run-clang-tidy -quiet -p build/default 'engine/|game/|host/|tools/|fuzz/'

install: configure-release ## install orvelle, its window module and its package under PREFIX
	@cmake --build --preset release --target orvelle
	@cmake --install build/release --prefix $(PREFIX)

clean: ## remove every build
	@rm -rf build
