# Front end of the build. `make run` and `make test` set up a fresh Debian 12
# machine on their own (scripts/install-deps), then build.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test test-asan monkey bench fuzz resources-preview screenshots translation-review readme-pictures demos readme-video windows web web-serve web-bench dist dist-test clean

all: build

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j$(JOBS)

# Builds only screen-emulator (with the generators of its resources) and
# starts it. Without a display it says so before building anything, unless
# ARGS asks for no window (--headless, --help, --version).
run:
	@case " $(ARGS) " in *" --headless "*|*" --help "*|*" --version "*) ;; *) \
	  if [ -z "$$DISPLAY$$WAYLAND_DISPLAY$$SDL_VIDEODRIVER" ]; then \
	    echo "make run: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run it as" \
	         "xvfb-run -a make run, or make run ARGS=\"--headless --screenshot shot.png\""; \
	    exit 2; \
	  fi;; esac
	bash scripts/install-deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j$(JOBS) --target screen-emulator
	exec build/bin/screen-emulator $(ARGS)

# Every test of the normal build, the release archives (make dist, checked
# by dist-test), then the unit tests again under AddressSanitizer +
# UndefinedBehaviorSanitizer, then the fuzzers' smoke run.
test: build
	@if command -v emcc >/dev/null 2>&1; then $(MAKE) --no-print-directory web; fi
	cd build && ctest --output-on-failure --timeout 900 -j$(JOBS)
	$(MAKE) --no-print-directory dist-test
	$(MAKE) --no-print-directory test-asan
	@if [ -x scripts/run-fuzzers ]; then $(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$${FUZZ_SECONDS:-15}; fi

test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQRT9_SANITIZE=ON -DQRT9_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j$(JOBS) --target unit_tests
	cd build-asan && ctest --output-on-failure --timeout 900 -L unit -j$(JOBS)

# The long monkey run of the whole user interface under AddressSanitizer and
# UndefinedBehaviorSanitizer: ten seeds of 100,000 ticks each (MONKEY_ARGS
# replaces them, e.g. MONKEY_ARGS="--seed 7 --ticks 100000" replays one seed).
MONKEY_ARGS ?= --seeds 10 --ticks 100000
monkey: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQRT9_SANITIZE=ON -DQRT9_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-asan -j$(JOBS) --target monkey
	build-asan/bin/monkey $(MONKEY_ARGS)

bench: build
	@while read -r b; do [ -n "$$b" ] && { echo "== $$b"; "$$b" || exit 1; }; done < build/benchmarks.txt

# libFuzzer targets, built with clang; scripts/run-fuzzers replays the corpus
# and runs each fuzzer for FUZZ_SECONDS.
FUZZ_SECONDS ?= 30
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRT9_FUZZ=ON -DQRT9_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-fuzz -j$(JOBS) --target fuzzers
	scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

# Contact sheets of the artwork and the texts: build/preview/bitmaps.png and
# build/preview/texts-<lang>-<page>.png.
resources-preview: build
	cmake --build build -j$(JOBS) --target bitmaps-preview texts-preview
	@echo "contact sheets in build/preview/"

# Every screen and overlay in the eight languages, from the state scripts in
# tools/gallery/states: build/screenshots/<state>-<lang>.png with its tree
# dump (.jsonl) and build/screenshots/index.html (one row per state, one
# column per language).
LANGUAGES := en it fr de cn pt es ru
screenshots: build
	tools/gallery/gallery.sh build/bin/screen-emulator build/screenshots $(LANGUAGES)

# The translation review: build/translation-review/index.html, every state
# in the eight languages side by side with the texts that do not fit their
# box outlined, and the texts left as in English.
translation-review: screenshots
	tools/review/translation-review.sh build/screenshots tools/gallery/states gfx/resources/texts/texts.tsv \
	  tools/review/departures.tsv build/translation-review

# The translators' kit: build/translation-kit/ with qrt9-LANG.xlf (XLIFF 1.2)
# for the seven languages besides English, context/ID.png for every text the
# gallery shows, index.html, and qrt9-LANG.zip (the XLIFF and its pictures).
TRANSLATED := it fr de cn pt es ru
.PHONY: translation-kit translation-import pseudo-review
translation-kit: screenshots
	rm -rf build/translation-kit
	build/bin/translation-kit export --table gfx/resources/texts/texts.tsv --shots build/screenshots \
	  --states tools/gallery/states --out build/translation-kit
	@cd build/translation-kit && for l in $(TRANSLATED); do zip -q -r qrt9-$$l.zip qrt9-$$l.xlf context || exit 1; done
	@echo "translation-kit: build/translation-kit/index.html"

# A translation back into texts.tsv: `make translation-import XLF=FILE`
# (XLF_LANG=CODE names the language when the file's name does not). Every unit
# is checked first; on any problem the report lists them and nothing changes.
translation-import: screenshots
	@[ -n "$(XLF)" ] || { echo "usage: make translation-import XLF=FILE [XLF_LANG=CODE]" >&2; exit 2; }
	build/bin/translation-kit import --table gfx/resources/texts/texts.tsv --shots build/screenshots \
	  --states tools/gallery/states --faces build/font-faces.tsv $(if $(XLF_LANG),--language $(XLF_LANG)) "$(XLF)"

# The pseudo review: an emulator whose English texts are pseudo-localised
# (accented, 40 % longer, bracketed; build/pseudo), the gallery in that
# English, and build/pseudo-review/index.html listing every box that a
# longer translation would overflow. The real languages stay as they are.
pseudo-review: deps
	cmake -S . -B build/pseudo -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRT9_PSEUDO_ENGLISH=ON -DQRT9_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build/pseudo -j$(JOBS) --target screen-emulator
	-tools/gallery/gallery.sh build/pseudo/bin/screen-emulator build/pseudo/screenshots en
	REVIEW_LANGS=en REVIEW_LIST_ONLY=1 tools/review/translation-review.sh build/pseudo/screenshots tools/gallery/states \
	  gfx/resources/texts/texts.tsv tools/review/departures.tsv build/pseudo-review

# The README's three pictures (512 pixels wide) in docs/, from the gallery.
README_PICTURES := 02-main-result 20-settings 05-main-bars
readme-pictures: screenshots
	@for s in $(README_PICTURES); do build/bin/gallery-png shrink build/screenshots/$$s-en.png docs/$$s.png 512 || exit 1; done
	@ls -l $(addprefix docs/,$(addsuffix .png,$(README_PICTURES)))

# The user flows as moving pictures: every flow of tools/demos/flows run
# headless and recorded as an animated WebP, build/demos/<flow>.webp, with
# build/demos/index.html showing them with their captions.
demos: build
	tools/demos/demos.sh build/bin/screen-emulator build/demos

# The README's moving picture: a test from Start to its result in the skin,
# docs/test-run.webp.
readme-video: build
	build/bin/screen-emulator --headless --clock 1797413400 --screen main --script tools/demos/flows/01-test-run.txt \
	  --record-video docs/test-run.webp --video-skin
	@ls -l docs/test-run.webp

# The Windows edition (32-bit x86, mingw-w64): build-windows/stage0-flasher.exe
# and build-windows/app-flasher.exe, with the same images as the Linux editions,
# and build-windows/screen-emulator.exe with its resources/ folder, from the
# resources that the native build generated (its own build tree:
# build-windows/emulator).
windows: build
	cmake -C build/updater/windows/edition-images.cmake -S updater/windows/cross -B build-windows \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/updater/windows/cmake/mingw-i686.cmake
	cmake --build build-windows -j$(JOBS)
	cmake -S windows -B build-windows/emulator -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/updater/windows/cmake/mingw-i686.cmake \
	  -DQRT9_NATIVE_BINARY_DIR=$(CURDIR)/build -DQRT9_OUTPUT_DIR=$(CURDIR)/build-windows
	cmake --build build-windows/emulator -j$(JOBS) --target screen-emulator

# The browser edition: the deployable site alone in build-web/site/ (the page,
# its modules and style, screen-emulator.js and .wasm, the skin, the favicon),
# compiled with Debian's emscripten from the resources that the native build
# generates (texts, fonts, bitmaps, skin picture). Its JavaScript tools need
# NODE_PATH to find their parser.
# (The native screen-emulator brings every generated resource with it, and
# the browser tests compare the page with it.)
web: deps
	@[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build -j$(JOBS) --target screen-emulator
	NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release -DQRT9_NATIVE_BUILD=$(CURDIR)/build
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j$(JOBS)

# Serves build-web/site/ on 127.0.0.1 (PORT, default 8031) and prints the page's address.
PORT ?= 8031
web-serve: web
	node web/serve.js build-web/site $(PORT)

# The browser edition's figures: load time, the site's sizes, full redraw in
# the page against the native build, idle processor use of the page's main
# thread and of all the browser's processes (headless Chromium).
web-bench: web
	cmake --build build -j$(JOBS) --target page_states_bench
	node bench/web/page_bench.js build-web/site build/bin/page_states_bench

# The release archives in dist/: the Windows zip (the 32-bit programs of
# `make windows`), the Debian package (the native build's install rules) and
# the browser edition's site, with SHA256SUMS over them (scripts/make-dist).
# WEB_SITE_DIR names the folder of the site that a web server serves.
WEB_SITE_DIR ?= build-web/site
dist: build windows web
	scripts/make-dist build build-windows $(WEB_SITE_DIR) dist

# The archives checked as their users get them (tests/dist/dist_test.sh):
# the package's metadata and lintian, the unpacked programs against the
# build tree's, the Windows zip under Wine, the site in headless Chromium.
dist-test: dist
	tests/dist/dist_test.sh dist build

clean:
	rm -rf build build-asan build-fuzz build-windows build-web dist
