# The two everyday commands. Both set the machine up first (scripts/setup
# installs only what is missing, so it is quick after the first run).
PRESET ?= default
BUILD_DIR := build
EXAMPLE := Slidemill/resources/examples/Welcome.md

.PHONY: run test setup build sanitize clean

run: build
	$(BUILD_DIR)/bin/slidemill-dump deck $(EXAMPLE)

test: build
	QT_QPA_PLATFORM=offscreen ctest --preset $(PRESET)

setup:
	bash scripts/setup

build: setup
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET)

sanitize: setup
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize
	QT_QPA_PLATFORM=offscreen ctest --preset sanitize

clean:
	rm -rf build build-sanitize
