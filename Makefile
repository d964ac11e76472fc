# make run: install what running needs, build the program, start it.
# make test: install what the tests add too, build everything, then every
# test (fuzzers, lint, the ODR check, the Debian package, plain build,
# sanitizer build, the web page in a browser).
# make install: the program, its manual, desktop entry, metainfo and icons
# under PREFIX (default /usr/local; DESTDIR honoured); make uninstall takes
# them away again. make package: the .deb. These three install and build
# only what the program needs.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
ODR_BUILD ?= build-odr
LINT_BUILD ?= build-lint
WEB_BUILD ?= build-web
WEB_FONT_BUILD ?= build-web-font
LINT_FUZZ_BUILD ?= build-lint-fuzz
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 15
CHECK_THREADS ?= $(shell nproc)
PICTURE_STRIDE ?= 1
ARITHMETIC_PAIRS ?= 100000000
NUMBER_TEXTS ?= 10000000
JOBS ?= $(shell nproc)
# Every build folder is made with Ninja, which the install step brings.
GENERATOR ?= Ninja

PREFIX ?= /usr/local

# One target at a time: several of them build in the same folder.
.NOTPARALLEL:

.PHONY: run test deps deps-test build-program build-install uninstall build build-asan build-fuzz test-plain test-asan test-fuzz \
	odr lint layers bench pictures clean install package test-package web web-deps test-web bench-web \
	fuzz exhaustive exhaustive-pictures exhaustive-arithmetic exhaustive-numbers

run: build-program
	./$(BUILD)/zembriol

test: test-fuzz lint odr test-package test-plain test-asan test-web

deps:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

# A build folder that another generator made (an older Makefile chose one by
# what was installed) is configured afresh: its cache goes, its sources stay.
fresh_generator = @tools/fresh-generator.sh $(1) "$(GENERATOR)"

# A new build folder is configured for the program alone, without the tests
# and benchmarks; one that `make test` configured keeps its settings (it
# builds the program too).
configure_program = test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G "$(GENERATOR)" \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIOL_TESTS=OFF -DZEMBRIOL_BENCH=OFF

# The program alone: no test framework needed.
build-program: deps
	$(call fresh_generator,$(BUILD))
	$(configure_program)
	cmake --build $(BUILD) -j $(JOBS) --target zembriol

# What installing and packaging need: the program, its icons and the
# compressed manual.
build-install: deps
	$(call fresh_generator,$(BUILD))
	$(configure_program)
	cmake --build $(BUILD) -j $(JOBS)

build: deps-test
	$(call fresh_generator,$(BUILD))
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIOL_TESTS=ON -DZEMBRIOL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps-test
	$(call fresh_generator,$(ASAN_BUILD))
	cmake -S . -B $(ASAN_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DZEMBRIOL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-fuzz: deps-test
	$(call fresh_generator,$(FUZZ_BUILD))
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIOL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# make test runs each fuzz target briefly; make fuzz for FUZZ_SECONDS each.
test-fuzz: build-fuzz
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)

fuzz: build-fuzz
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The program and the tests linked with link-time optimisation, where the
# linker sees every definition of a name at once: two different types of one
# name (a One Definition Rule violation) fail the build.
odr: deps-test
	$(call fresh_generator,$(ODR_BUILD))
	cmake -S . -B $(ODR_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release -DZEMBRIOL_BENCH=OFF \
	    -DZEMBRIOL_LINK_COMPILE_COMMANDS=OFF \
	    -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DCMAKE_CXX_FLAGS=-Wodr \
	    "-DCMAKE_EXE_LINKER_FLAGS=-flto=$(JOBS) -Wodr -Werror=odr -Werror=lto-type-mismatch"
	cmake --build $(ODR_BUILD) -j $(JOBS)

# The layer check, the names docs/ARCHITECTURE.md gives against the code,
# clang-format in check mode (.clang-format), then clang-tidy (.clang-tidy
# says which checks) with clang's compile commands: the fuzz targets from a
# fuzzing configuration, everything else from a plain one.
lint: deps-test layers
	@tools/check-doc-names.sh
	@tools/check-format.sh
	$(call fresh_generator,$(LINT_BUILD))
	$(call fresh_generator,$(LINT_FUZZ_BUILD))
	CC=clang CXX=clang++ cmake -S . -B $(LINT_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug \
	    -DZEMBRIOL_LINK_COMPILE_COMMANDS=OFF >/dev/null
	CC=clang CXX=clang++ cmake -S . -B $(LINT_FUZZ_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug \
	    -DZEMBRIOL_FUZZ=ON -DZEMBRIOL_LINK_COMPILE_COMMANDS=OFF >/dev/null
	@tools/run-clang-tidy.sh $(LINT_BUILD) $(LINT_FUZZ_BUILD) $(JOBS)

layers:
	@tools/check-layers.sh

install: build-install
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# Needs nothing from the build folder: the layout is the source's.
uninstall:
	cmake -DPREFIX="$(PREFIX)" -DDESTDIR="$(DESTDIR)" -P cmake/uninstall.cmake

package: build-install
	@tools/install-deps.sh package
	cd $(BUILD) && cpack -G DEB

# The package's check needs the test tools (lintian and the validators).
test-package: deps-test package
	@tools/check-package.sh $(BUILD)


bench: build web
	@WEB_BUILD=$(WEB_BUILD) tools/run-benchmarks.sh $(BUILD)

# The browser's CPU while the program waits, beside a blank page; the
# page's first frame beside a blank canvas page's.
bench-web: web
	@WEB_BUILD=$(WEB_BUILD) tools/measure-web-idle.sh
	@WEB_BUILD=$(WEB_BUILD) tools/measure-web-first-frame.sh

# The program as one page, build-web/zembriol.html. em++ builds it; the
# glyphs come from the source a native build generates, in a folder of its
# own (WEB_FONT_BUILD), so that the web build and the plain one never
# configure or build one folder at once (make -j test).
# em++ runs JavaScript tools that need Debian's node modules (acorn), which
# a nodejs from elsewhere does not look for by itself.
EMSCRIPTEN_NODE_PATH ?= /usr/share/nodejs
web: web-deps
	$(call fresh_generator,$(WEB_FONT_BUILD))
	cmake -S . -B $(WEB_FONT_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DZEMBRIOL_TESTS=OFF -DZEMBRIOL_BENCH=OFF -DZEMBRIOL_LINK_COMPILE_COMMANDS=OFF
	cmake --build $(WEB_FONT_BUILD) -j $(JOBS) --target zb_font
	$(call fresh_generator,$(WEB_BUILD))
	emcmake cmake -S . -B $(WEB_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Release \
		-DZEMBRIOL_FONT_SOURCE=$(abspath $(WEB_FONT_BUILD))/generated/vga_font.cpp
	NODE_PATH=$(EMSCRIPTEN_NODE_PATH) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "$(WEB_BUILD)/zembriol.html"

web-deps: deps
	@tools/install-deps.sh web

# The page in headless Chromium against the headless display's pictures.
test-web: build web
	@tests/platform/web/run-tests.sh $(BUILD) $(WEB_BUILD)

# The exhaustive checks (not part of make test): each prints its counts and
# its mismatches, and fails on any.
exhaustive: exhaustive-pictures exhaustive-arithmetic exhaustive-numbers

exhaustive-pictures: build
	./$(BUILD)/tools/exhaustive/picture_check --threads $(CHECK_THREADS) --stride $(PICTURE_STRIDE)

exhaustive-arithmetic: build
	./$(BUILD)/tools/exhaustive/arithmetic_check --threads $(CHECK_THREADS) --pairs $(ARITHMETIC_PAIRS)

exhaustive-numbers: build
	./$(BUILD)/tools/exhaustive/number_field_check --threads $(CHECK_THREADS) --texts $(NUMBER_TEXTS)


# make pictures: the README's pictures made afresh into $(BUILD)/pictures and
# compared with docs/pictures, which the tests read and which stay as they
# are. make update-pictures writes them over docs/pictures: the one way to
# accept new pictures.
pictures: build
	@tools/make-pictures.sh $(BUILD) $(BUILD)/pictures docs/pictures

.PHONY: update-pictures
update-pictures: build
	@tools/make-pictures.sh $(BUILD) docs/pictures

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(ODR_BUILD) $(LINT_BUILD) $(LINT_FUZZ_BUILD) $(WEB_BUILD) $(WEB_FONT_BUILD)
