# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps configure bench fuzz clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/odolux3

# The suite runs twice: outputs must not depend on the process locale.
test: build
	cd $(BUILD_DIR) && LANG=C LC_ALL=C ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_DIR) && LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --output-on-failure -j $(JOBS)

bench: build
	scripts/run-benchmarks

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DODOLUX_FUZZ=ON -DODOLUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-fuzz -j $(JOBS) --target odolux-fuzz-recordfile odolux-fuzz-markup

clean:
	rm -rf $(BUILD_DIR) build-fuzz
