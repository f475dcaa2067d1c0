# Quantrel: the two everyday commands are `make run` and `make test`.
SHELL := /bin/bash
.SHELLFLAGS := -euo pipefail -c
JOBS ?= 2

# Where the UI looks for the signal service; fixed at build time.
DEMO_PORT ?= 8765
DEMO_URL := http://127.0.0.1:$(DEMO_PORT)
# Tests run their own demo service on another port so they never meet a running demo.
TEST_PORT ?= 18765
# Offline chart stand-in of the demo service; `make run CHART_SCRIPT_URL=https://s3.tradingview.com/tv.js` for the real one.
CHART_SCRIPT_URL ?= $(DEMO_URL)/chart/tv.js

CMAKE_RELEASE := cmake -S shell -DCMAKE_BUILD_TYPE=Release
# The Windows executable, cross-built with mingw-w64; its tests run under Wine. Its generators
# are built for the host in a build of their own, or taken from WINDOWS_HOST_TOOLS when given
# (under `make test`, the native test build's).
WINDOWS_HOST_TOOLS ?=
CMAKE_WINDOWS := $(CMAKE_RELEASE) -B build/windows --toolchain cmake/toolchains/mingw-w64-x86_64.cmake \
	-DQUANTREL_HOST_TOOLS_DIR=$(WINDOWS_HOST_TOOLS)
WINE_DISPLAY := xvfb-run -a -s "-screen 0 2560x1600x24"

.PHONY: setup ui ui-demo ui-test build build-automation build-windows package install lint test test-windows test-e2e run bench clean \
	lint-eslint lint-prettier lint-clang-format lint-clang-tidy configure-test test-checks typecheck-ui typecheck-node \
	test-ui test-demo-service ui-budget test-native windows-tree wine-prefix \
	ui-test-browser test-e2e-browser test-e2e-window ctest-native tidy-test-build

# `run` installs only what building and running need; `test` adds what the tests need.
SETUP_MODE ?= run
# The sub-makes of `make test` and `make lint` skip it: their parent has already run it.
setup:
	@$(if $(SKIP_SETUP),:,scripts/setup.sh $(SETUP_MODE))

# The release UI: every setting at its default.
ui: setup
	npx vite build --config ui/vite.config.ts

define ui-demo-build
	VITE_API_BASE_URL=$(DEMO_URL)/api VITE_WS_BASE_URL=ws://127.0.0.1:$(DEMO_PORT) \
	VITE_CHART_SCRIPT_URL=$(CHART_SCRIPT_URL) npx vite build --config ui/vite.config.ts
endef

ui-demo: setup
	$(ui-demo-build)

# A UI for the demo service in test mode. $(1): the service's port; $(2): where the build goes.
define ui-test-build
	VITE_API_BASE_URL=http://127.0.0.1:$(1)/api VITE_WS_BASE_URL=ws://127.0.0.1:$(1) \
	VITE_CHART_SCRIPT_URL=http://127.0.0.1:$(1)/chart/tv.js \
	  npx vite build --config ui/vite.config.ts --outDir $(2) --emptyOutDir --logLevel warn
endef

ui-test: setup
	$(call ui-test-build,$(TEST_PORT),$(CURDIR)/dist)

# The browser suite runs in three processes side by side, each with a service port and a UI
# build of its own (e2e/run-shards.ts); the window suite keeps TEST_PORT and dist/.
BROWSER_PORTS := $(foreach i,1 2 3,$(shell echo $$(($(TEST_PORT) + $(i)))))
BROWSER_UI_ROOT := $(CURDIR)/build/e2e-ui
ui-test-browser: setup
	for port in $(BROWSER_PORTS); do $(call ui-test-build,$$port,$(BROWSER_UI_ROOT)/$$port); done

# The test build; its compile_commands.json is what clang-tidy checks.
CMAKE_TEST := $(CMAKE_RELEASE) -B build -DBUILD_TESTING=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

# $(1): ON to build the shell's tests beside it (they need the test packages).
define build-shells
	$(if $(filter ON,$(1)),$(CMAKE_TEST),$(CMAKE_RELEASE) -B build -DBUILD_TESTING=OFF)
	cmake --build build -j$(JOBS) --target all quantrel_automation
endef

build: ui
	$(CMAKE_RELEASE) -B build -DBUILD_TESTING=OFF
	cmake --build build -j$(JOBS)
	@ls -l build/quantrel

# The Debian package of the release build: build/lumisk-desktop_<version>_<arch>.deb.
package: build
	cd build && cpack -G DEB

# Installs what `make build` made under PREFIX (default /usr/local), and builds nothing:
# under sudo the build settings of the user's shell are gone, and whatever it built would
# belong to root.
PREFIX ?= /usr/local
install:
	@test -x build/quantrel || { echo "make install: nothing built: run make build first" >&2; exit 1; }
	cmake --install build --prefix $(PREFIX)

# The app that also accepts --automation, for WebDriver; built beside the release app.
build-automation: ui
	$(CMAKE_RELEASE) -B build -DBUILD_TESTING=OFF
	cmake --build build -j$(JOBS) --target quantrel_automation
	@ls -l build/automation/quantrel

build-windows: SETUP_MODE := test
build-windows: ui
	$(CMAKE_WINDOWS)
	cmake --build build/windows -j$(JOBS) --target quantrel
	@ls -l build/windows/quantrel.exe

# ESLint and Prettier over the TypeScript and CSS, clang-format and clang-tidy over the
# shell. clang-tidy reads the test build's compilation database, so it needs configuring only.
LINTED_TS := ui e2e demo-service scripts
SHELL_SOURCES = $$(git ls-files 'shell/*.cc' 'shell/*.h')
lint: SETUP_MODE := test
lint: setup
	$(MAKE) --no-print-directory SKIP_SETUP=1 -j$(JOBS) --output-sync=target lint-eslint lint-prettier lint-clang-format lint-clang-tidy

lint-eslint:
	npx eslint --max-warnings 0 $(LINTED_TS)
lint-prettier:
	npx prettier --check $(LINTED_TS)
lint-clang-format:
	clang-format --dry-run --Werror $(SHELL_SOURCES)
CLANG_TIDY_ALL = run-clang-tidy -quiet -j$(JOBS) -p build "$(CURDIR)/shell/(src|tests|tools|bench)/.*\.cc$$"
lint-clang-tidy: configure-test
	$(CLANG_TIDY_ALL)

# The test build configured: its compile_commands.json is what clang-tidy checks. It embeds
# whichever UI is in dist/ (under `make test`, the test build).
configure-test:
	$(CMAKE_TEST) > /dev/null

# Every suite, cheapest first, so that a fault stops `make test` as early as it can:
#   1. lint, type checks, the UI's and the demo service's tests, the UI's budget; two at a time;
#   2. the Linux build (the app, its automation twin and the shell's tests), then its tests (CTest,
#      the package) with clang-tidy over it beside them;
#   3. the browser suite (three processes) and the real-window suite side by side and, beside them,
#      the Windows cross-build and its tests under Wine; the cross-build compiles on one core, so
#      that the suites' browsers and windows keep the other.
TEST_STAGE := $(MAKE) --no-print-directory SKIP_SETUP=1
test: SETUP_MODE := test
test: setup
	@echo "==> $$(date +%T) make test 1/3: lint, type checks, UI and demo service tests"
	$(TEST_STAGE) -j$(JOBS) --output-sync=target test-checks
	@echo "==> $$(date +%T) make test 2/3: the Linux build, its tests and clang-tidy"
	$(TEST_STAGE) test-native
	@echo "==> $$(date +%T) make test 3/3: the end-to-end suites, and the Windows build and its tests beside them"
	$(TEST_STAGE) -j4 --output-sync=target test-e2e-browser test-e2e-window test-windows \
	  WINDOWS_HOST_TOOLS=$(CURDIR)/build/tools JOBS=1
	@echo "==> $$(date +%T) make test: every suite passed"

# Listed fastest first: with two jobs, a type error or a lint finding shows within a minute.
test-checks: typecheck-ui lint-eslint typecheck-node lint-prettier lint-clang-format test-ui test-demo-service \
	ui-budget configure-test

typecheck-ui:
	npx tsc -p ui/tsconfig.json --noEmit
typecheck-node:
	npx tsc -p demo-service/tsconfig.json --noEmit
	npx tsc -p e2e/tsconfig.json
	npx tsc -p scripts/bench/tsconfig.json
test-ui:
	npx vitest run --config ui/vite.config.ts
test-demo-service:
	node --import tsx --test $$(find demo-service -name '*.test.ts' -not -path '*/node_modules/*' | sort)
# Builds a scratch copy of its own (release settings), so it needs no dist/.
ui-budget:
	node --test scripts/*.test.mjs
	node scripts/ui-budget.mjs
# clang-tidy and the builds embed the test UI.
configure-test: ui-test

# CTest mostly waits on windows, Xvfb and apt, so clang-tidy checks the same build beside it,
# on one core: the real-window tests keep the other.
test-native:
	cmake --build build -j$(JOBS) --target all quantrel_automation
	$(MAKE) --no-print-directory -j2 --output-sync=target ctest-native tidy-test-build JOBS=1

ctest-native:
	cd build && cpack -G DEB
	ctest --test-dir build --output-on-failure --timeout 300

# The test build is configured by then.
tidy-test-build:
	$(CLANG_TIDY_ALL)

# Embeds whichever UI is in dist/ (under `make test`, the test build). With two jobs or more
# (`make -j2 test-windows`), the Wine prefix is made while the cross-build compiles, and the
# first test finds it ready.
WINE_PREFIX := $(CURDIR)/build/windows/wineprefix
test-windows: windows-tree wine-prefix
	$(WINE_DISPLAY) ctest --test-dir build/windows --output-on-failure --timeout 300

windows-tree:
	$(CMAKE_WINDOWS)
	cmake --build build/windows -j$(JOBS)

# Waits for the prefix's wineserver to end, so that the tests start one of their own.
wine-prefix:
	$(WINE_DISPLAY) shell/tests/windows/wine_run.sh $(WINE_PREFIX) cmd /c exit 0
	WINEPREFIX=$(WINE_PREFIX) wineserver -w

# The two suites side by side. A process runs its files together, so that they share what they
# start (e2e/run-together.ts).
E2E_DISPLAY := xvfb-run -a -s "-screen 0 1600x1000x24"
test-e2e:
	$(MAKE) --no-print-directory -j2 --output-sync=target test-e2e-browser test-e2e-window

test-e2e-browser: ui-test-browser
	$(E2E_DISPLAY) node --import tsx e2e/run-shards.ts --ports "$(BROWSER_PORTS)" --ui-root $(BROWSER_UI_ROOT) \
	  $$(find e2e/browser -name '*.test.ts' | sort)

test-e2e-window:
	TEST_PORT=$(TEST_PORT) $(E2E_DISPLAY) node --import tsx e2e/run-together.ts $$(find e2e/window -name '*.test.ts' | sort)

# Builds the app against the local demo service and starts both. Without a
# display the window runs under Xvfb, signs in with the demo account and a
# screenshot of every page is saved. A taken demo port stops it before anything else.
run:
	@scripts/check-demo-port.sh $(DEMO_PORT)
	@echo "==> Installing what building and running need (if anything is missing)"
	@scripts/setup.sh run
	@echo "==> Building the UI for the demo service at $(DEMO_URL)"
	$(ui-demo-build)
	@echo "==> Building the app"
	$(call build-shells,OFF)
	@scripts/run-demo.sh $(DEMO_PORT)

# Our window against the engine's floor (a bare window of the same engine) and Chromium in app
# mode on the same UI build, under Xvfb with a session bus as on a desktop: one table on stdout
# and artifacts/bench.json. Not part of `make test`: it times things.
BENCH_PORT ?= 28805
bench: SETUP_MODE := test
bench: setup
	$(call ui-test-build,$(BENCH_PORT),$(CURDIR)/build/bench-ui)
	$(CMAKE_RELEASE) -B build/bench-app -DQUANTREL_UI_DIR=$(CURDIR)/build/bench-ui -DBUILD_TESTING=OFF
	cmake --build build/bench-app -j$(JOBS) --target quantrel quantrel_floor quantrel_asset_bench
	cc -O2 -Wall -o build/paint-probe scripts/bench/paint-probe.c -lX11 -lXdamage -lXtst
	BENCH_PORT=$(BENCH_PORT) xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- node --import tsx scripts/bench/run.ts

clean:
	rm -rf build dist
