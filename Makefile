# The two commands: `make run` and `make test`. Both start from a fresh
# machine: set-up installs what is missing, then the web client and the
# C++ pieces are built.
BUILD ?= build

.PHONY: all setup web build run test lint
all: build

setup:
	@bash scripts/setup.sh

web: setup
	@bash scripts/build-web.sh

build: web
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD)

run: build
	@bash scripts/run.sh $(BUILD)

test: lint build
	@bash scripts/test.sh $(BUILD)

# Formatting and lint rules, checked only: nothing is rewritten.
lint: setup
	@bash scripts/lint.sh
