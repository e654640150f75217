# One word for a new user: `make play`, `make test`, `make bench`.
# SANITIZE=1 builds and tests with AddressSanitizer, LeakSanitizer and UBSan in its own folder.

SANITIZE ?= 0
ifeq ($(SANITIZE),1)
BUILD := build-sanitize
CMAKE_OPTIONS := -DBIRDWOOD_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD := build
CMAKE_OPTIONS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev
INSTALL_DIR := $(CURDIR)/$(BUILD)/install
# The game and the tests read this registry file, never the user's own.
export BIRDWOOD_REGISTRY := $(CURDIR)/$(BUILD)/registry

.PHONY: play test bench deps build sample clean

deps:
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

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

# The sample install: data written by our own tool, then `setup` run inside it.
sample: build
	@$(BUILD)/sampledata $(INSTALL_DIR)
	@cd $(INSTALL_DIR) && ./setup

play: sample
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && [ -z "$$BIRDWOOD_HOST" ]; then \
	  mkdir -p $(CURDIR)/$(BUILD)/frames; \
	  echo "No display: running headless; frames go to $(CURDIR)/$(BUILD)/frames"; \
	  cd $(INSTALL_DIR) && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_FRAMES=$(CURDIR)/$(BUILD)/frames ./birdwood; \
	else \
	  cd $(INSTALL_DIR) && ./birdwood; \
	fi

test: sample
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

# Each benchmark runs on one core (pinned with taskset where it exists).
PIN := $(shell command -v taskset >/dev/null 2>&1 && echo taskset -c 0)
bench: build
	cmake --build $(BUILD) --target benches
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $(PIN) $$b || exit 1; done
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-sanitize
