# make run: install what is missing, build, start the program.
# make test: the same, then every test (fuzzers, plain build, sanitizer build).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 15
CHECK_THREADS ?= $(shell nproc)
PICTURE_STRIDE ?= 1
ARITHMETIC_PAIRS ?= 100000000
NUMBER_TEXTS ?= 10000000
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: run test deps build build-asan build-fuzz test-plain test-asan test-fuzz fuzz bench pictures clean \
	exhaustive exhaustive-pictures exhaustive-arithmetic exhaustive-numbers

run: build
	./$(BUILD)/zembriol

test: test-fuzz test-plain test-asan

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

# make test runs each fuzz target briefly; make fuzz for FUZZ_SECONDS each.
test-fuzz: build-fuzz
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)

fuzz: build-fuzz
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The exhaustive checks (not part of make test): each prints its counts and
# its mismatches, and fails on any.
exhaustive: exhaustive-pictures exhaustive-arithmetic exhaustive-numbers

exhaustive-pictures: build
	./$(BUILD)/tools/exhaustive/picture_check --threads $(CHECK_THREADS) --stride $(PICTURE_STRIDE)

exhaustive-arithmetic: build
	./$(BUILD)/tools/exhaustive/arithmetic_check --threads $(CHECK_THREADS) --pairs $(ARITHMETIC_PAIRS)

exhaustive-numbers: build
	./$(BUILD)/tools/exhaustive/number_field_check --threads $(CHECK_THREADS) --texts $(NUMBER_TEXTS)

bench: build
	@tools/run-benchmarks.sh $(BUILD)

pictures: build
	@tools/make-pictures.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
