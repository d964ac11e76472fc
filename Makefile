# make run: install what running needs, build the program, start it.
# make test: install what the tests add too, build everything, then every
# test (fuzzers, plain build, sanitizer build).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20
JOBS ?= $(shell nproc)
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: run test deps deps-test build-program build build-asan build-fuzz test-plain test-asan test-fuzz bench pictures clean

run: build-program
	./$(BUILD)/zembriol

test: test-fuzz test-plain test-asan

deps:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

# The program alone: no test framework needed.
build-program: deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIOL_TESTS=OFF -DZEMBRIOL_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS) --target zembriol

build: deps-test
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIOL_TESTS=ON -DZEMBRIOL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps-test
	cmake -S . -B $(ASAN_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DZEMBRIOL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

build-fuzz: deps-test
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEMBRIOL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test-fuzz: build-fuzz
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@tools/run-benchmarks.sh $(BUILD)

pictures: build
	@tools/make-pictures.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
