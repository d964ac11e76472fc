# make run: install what is missing, build, start the program.
# make test: the same, then every test (fuzzers, plain build, sanitizer build,
# the web page in a browser).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: run test deps build build-asan build-fuzz test-plain test-asan test-fuzz bench pictures clean web web-deps test-web bench-web

run: build
	./$(BUILD)/zembriol

test: test-fuzz test-plain test-asan test-web

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DZEMBRIOL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIOL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test-fuzz: build-fuzz
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build web
	@WEB_BUILD=$(WEB_BUILD) tools/run-benchmarks.sh $(BUILD)

# The browser's CPU while the program waits, beside a blank page.
bench-web: web
	@WEB_BUILD=$(WEB_BUILD) tools/measure-web-idle.sh $(BUILD)

# The program as one page, build-web/zembriol.html. em++ builds it; the
# glyphs come from the native build's generated source.
# em++ runs JavaScript tools that need Debian's node modules (acorn), which
# a nodejs from elsewhere does not look for by itself.
EMSCRIPTEN_NODE_PATH ?= /usr/share/nodejs
web: web-deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target zb_font
	emcmake cmake -S . -B $(WEB_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release \
		-DZEMBRIOL_FONT_SOURCE=$(abspath $(BUILD))/generated/vga_font.cpp
	NODE_PATH=$(EMSCRIPTEN_NODE_PATH) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "$(WEB_BUILD)/zembriol.html"

web-deps: deps
	@tools/install-deps.sh --web

# The page in headless Chromium against the headless display's pictures.
test-web: build web
	@tests/web/run-tests.sh $(BUILD) $(WEB_BUILD)

pictures: build
	@tools/make-pictures.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
