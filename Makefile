# Everything a fresh machine needs: `make play` and `make test` install what is missing first.
.PHONY: play test sanitize bench check format deps clean

PRESET ?= default

deps:
	@scripts/install-deps

configure-%: deps
	@cmake --preset $* >/dev/null

build-%: configure-%
	@cmake --build --preset $*

play: build-release
	@build/release/tools/orvelle play

check: build-release
	@build/release/tools/orvelle check

test: build-$(PRESET)
	@ctest --preset $(PRESET)

sanitize: build-sanitize
	@ctest --preset sanitize

bench: build-release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

format:
	@find engine game host tools tests bench -name '*.[ch]pp' | xargs clang-format -i

clean:
	@rm -rf build
