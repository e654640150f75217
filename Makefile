# One word for a new user: `make play`, `make test`, `make bench`, `make fuzz`.
# SANITIZE=1 builds and tests with AddressSanitizer, LeakSanitizer and UBSan in its own folder.
# `make fuzz` builds the fuzz programs with clang in build-fuzz/ and runs each for
# FUZZ_SECONDS seconds.

SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD := build-sanitize
CMAKE_OPTIONS := -DBIRDWOOD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD := build
CMAKE_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

# xvfb and xdotool only serve the tests: the sdl backend runs under a virtual X server.
# espeak-ng only speaks the sample install's commentary.
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev libenet-dev xvfb xdotool espeak-ng
# libFuzzer comes with clang's runtime; only `make fuzz` needs them.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
FUZZ_JOBS ?= 1
FUZZ_BUILD := build-fuzz
INSTALL_DIR := $(CURDIR)/$(BUILD)/install
# The game and the tests read this registry file, never the user's own.
export BIRDWOOD_REGISTRY := $(CURDIR)/$(BUILD)/registry

.PHONY: play test bench deps build-deps build sample fuzz clean

# Installs what every target needs, the fuzz build's compiler included.
deps:
	@$(MAKE) --no-print-directory build-deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"

build-deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing || \
	    { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; }; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

$(BUILD)/build.ninja:
	cmake -G Ninja -S . -B $(BUILD) $(CMAKE_OPTIONS)

build: build-deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

# The sample install: data written by our own tool, then `setup` run inside it.
# A settings file left by an earlier run is not the sample's: it goes.
sample: build
	@rm -f $(INSTALL_DIR)/DATA/OPTIONS.DEF
	@$(BUILD)/sampledata $(INSTALL_DIR)
	@cd $(INSTALL_DIR) && ./setup

play: sample
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$BIRDWOOD_HOST" ]; then \
	  rm -rf $(CURDIR)/$(BUILD)/frames; mkdir -p $(CURDIR)/$(BUILD)/frames; \
	  echo "No display: running the headless tour (headless-tour.txt); frames go to $(CURDIR)/$(BUILD)/frames"; \
	  cd $(INSTALL_DIR) && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT=headless-tour.txt \
	    BIRDWOOD_FRAMES_EVERY=2 BIRDWOOD_FRAMES=$(CURDIR)/$(BUILD)/frames ./birdwood; \
	else \
	  cd $(INSTALL_DIR) && ./birdwood; \
	fi

test: sample
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

# FUZZ_TARGETS="hole_map font" runs only those, FUZZ_JOBS=4 runs four at a time.
# Each target's corpus grows in
# build-fuzz/corpus/<target>; a fault's input lands in
# build-fuzz/artifacts/ (copy it to fuzz/reproducers/<target>/ once mended).
fuzz:
	@$(MAKE) --no-print-directory build-deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	@test -f $(FUZZ_BUILD)/build.ninja || CC=clang CXX=clang++ cmake -G Ninja -S . -B $(FUZZ_BUILD) \
	  -DBIRDWOOD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) --target fuzzers
	@fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Each benchmark runs on one core (pinned with taskset where it exists).
PIN := $(shell command -v taskset >/dev/null 2>&1 && echo taskset -c 0)
bench: sample
	cmake --build $(BUILD) --target benches
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $(PIN) $$b || exit 1; done

clean:
	rm -rf build build-sanitize build-fuzz
