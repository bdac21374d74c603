# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX ?= /usr/local
DESTDIR ?=

SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
# The unit tests by default, then the end-to-end tests of the game's own ways out, which must
# end with code 0 under the sanitizers too (a leak at exit would make it 23).
# SANITIZE_TESTS= (empty) runs the whole suite instead.
SANITIZE_TESTS ?= -L unit
SANITIZE_EXITS ?= ExitKeys|CloseButton|ExitsWithZero
# More CTest arguments for the sanitized runs.
SANITIZE_CTEST ?=

# Arguments for the balance program: --games N, --minutes M (the cap), --jobs J.
BALANCE_ARGS ?=

.PHONY: all setup configure build run test bench balance assets screenshots format clean install package check sanitize fuzz demo

all: build

setup:
	@bash tools/setup.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR)/game && ./chutewise

test: build
	bash tools/run_tests.sh $(BUILD_DIR)

# Installs under $(PREFIX), staged below $(DESTDIR) when that is set.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# A Debian package in $(BUILD_DIR).
package: build
	cmake --build $(BUILD_DIR) --target package

# Formatting, clang-tidy and a build with warnings as errors.
check: configure
	bash tools/check.sh $(BUILD_DIR) $(JOBS)

# The game and its tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHUTEWISE_SANITIZE=ON \
		-DCHUTEWISE_FUZZ_CORPUS_TESTS=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	bash tools/sanitized.sh bash tools/run_tests.sh $(SANITIZE_DIR) $(SANITIZE_TESTS) $(SANITIZE_CTEST)
ifneq ($(strip $(SANITIZE_TESTS)),)
	bash tools/sanitized.sh bash tools/run_tests.sh $(SANITIZE_DIR) -L e2e -R '$(SANITIZE_EXITS)' \
		$(SANITIZE_CTEST)
endif

# Each fuzz target for FUZZ_SECONDS, built by clang with libFuzzer and the sanitizers.
fuzz: setup
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHUTEWISE_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	bash tools/with_xvfb.sh bash tools/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	$(BUILD_DIR)/bench/physics_bench
	cd $(BUILD_DIR)/game && bash ../../tools/with_xvfb.sh ../bench/render_bench
	bash tools/with_xvfb.sh bash bench/startup.sh $(BUILD_DIR)
	bash tools/with_xvfb.sh bash bench/running.sh $(BUILD_DIR)
	bash tools/with_xvfb.sh bash bench/hand.sh $(BUILD_DIR)

# Many seeded games of each mode played by scripted players on the real rules, no window.
balance: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target balance
	$(BUILD_DIR)/tools/balance $(BALANCE_ARGS)

# Regenerates every picture and sound from the sources in tools/.
assets: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target make_pictures make_sounds
	bash tools/make_assets.sh $(BUILD_DIR)

# Records the title's demo game again (after a change to the rules or the physics).
demo: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target record_demo
	$(BUILD_DIR)/tools/record_demo demo/attract.replay 4 classic 100

# Takes the README's screenshots by playing the real game under Xvfb.
screenshots: build
	bash tools/with_xvfb.sh bash tools/take_screenshots.sh $(BUILD_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR)
