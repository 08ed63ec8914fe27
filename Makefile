# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test check build deps configure bench fuzz clean package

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

# A Debian package of the program (build/karvello-fahrtenbuch_VERSION_ARCH.deb).
package: build
	cmake --build $(BUILD_DIR) --target package

# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
check: deps
	cmake -S . -B build-check -G Ninja -DODOLUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build-check -j $(JOBS)
	cd build-check && LANG=C LC_ALL=C ctest --output-on-failure -j $(JOBS)

bench: build
	scripts/run-benchmarks

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DODOLUX_FUZZ=ON -DODOLUX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-fuzz -j $(JOBS) --target odolux-fuzz-recordfile odolux-fuzz-markup

clean:
	rm -rf $(BUILD_DIR) build-fuzz build-check
