# The two everyday commands. Both set the machine up first (scripts/setup
# installs only what is missing, so it is quick after the first run), and
# build as CI does: the ci preset, in build-ci/, where warnings are errors.
PRESET ?= ci
BUILD_DIR := $(if $(filter ci,$(PRESET)),build-ci,$(if $(filter default,$(PRESET)),build,build-$(PRESET)))
EXAMPLE := Slidemill/resources/examples/Welcome.md
# Test processes run side by side, one per core.
JOBS ?= $(shell nproc)

.PHONY: run test setup build sanitize hostile-input check-format clean

# With a display and a build that has the slides window, the example talk
# opens in it; otherwise it is exported as a PDF and as PNG images, and the
# command prints both paths.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] && $(BUILD_DIR)/bin/slidemill --features | grep -qx slides-window; then \
		$(BUILD_DIR)/bin/slidemill $(EXAMPLE); \
	else \
		$(BUILD_DIR)/bin/slidemill export $(EXAMPLE) -o build/example/Welcome.pdf && \
		$(BUILD_DIR)/bin/slidemill export $(EXAMPLE) --images png -o build/example/Welcome/; \
	fi

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET) -j $(JOBS)

setup:
	bash scripts/setup

build: setup
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)

sanitize: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	QT_QPA_PLATFORM=offscreen ctest --preset sanitize -j $(JOBS)

# Hostile input, as CI checks it after the test suite: the Markdown and
# stylesheet tests under ASan + UBSan, then each fuzz target for a minute.
HOSTILE_TESTS := MarkdownEngineTests MarkdownTests OrvexTests
hostile-input: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize --target $(HOSTILE_TESTS)
	for t in $(HOSTILE_TESTS); do QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 build-sanitize/bin/$$t || exit 1; done
	bash fuzz/run-briefly.sh 60

# The lines changed since the merge base with main follow .clang-format.
check-format: setup
	bash scripts/check-format

clean:
	rm -rf build build-ci build-sanitize build-fuzz
