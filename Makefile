# The two commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup configure build run test bench assets screenshots format clean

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

bench: build
	$(BUILD_DIR)/bench/physics_bench

# Regenerates every picture and sound from the sources in tools/.
assets: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target make_pictures make_sounds
	bash tools/make_assets.sh $(BUILD_DIR)

# Takes the README's screenshots by playing the real game under Xvfb.
screenshots: build
	bash tools/with_xvfb.sh bash tools/take_screenshots.sh $(BUILD_DIR)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD_DIR)
