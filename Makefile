# The two set-up commands of the README, plus the data generator and benchmarks.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
FUZZ := build/fuzz
RUNS ?= 1000000
RUNDIR := build/run
PREFIX ?= /usr/local
# Each build names its compiler: the Release build is g++'s, the sanitizer
# build clang++'s, so every `make test` compiles the project with both. The
# sanitizer build, which only the tests use, fails on a warning.
RELEASE_CXX := g++
ASAN_CXX := clang++

.PHONY: deps configure run build test test-release test-asan fuzz data bench graph install package clean

deps:
	@sh scripts/install-deps

configure: deps
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=$(RELEASE_CXX)

build: configure
	cmake --build $(RELEASE) -j $(JOBS)

# Builds the program and its chart tool (no test or benchmark), then stages data/ into
# build/run/ copying only missing files, so saved settings survive.
run: configure
	cmake --build $(RELEASE) -j $(JOBS) --target ardow ardow-chart
	mkdir -p $(RUNDIR)
	cp -n data/*.dat data/*.DAT data/*.bmp $(RUNDIR)/ 2>/dev/null || true
	cd $(RUNDIR) && $(CURDIR)/$(RELEASE)/ardow

test: test-release test-asan

test-release: build
	cd $(RELEASE) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=$(ASAN_CXX) -DARDOW_SANITIZE=ON \
		-DARDOW_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# libFuzzer on the progress file's reader, RUNS inputs from the seeds (a clang build).
fuzz: deps
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DARDOW_FUZZ=ON \
		-DARDOW_TESTS=OFF -DARDOW_BENCH=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target progress_reader_fuzz
	mkdir -p $(FUZZ)/progress_corpus
	$(FUZZ)/tests/fuzz/progress_reader_fuzz -runs=$(RUNS) -max_len=4096 -dict=tests/fuzz/progress.dict \
		$(FUZZ)/progress_corpus tests/fuzz/progress_seeds

# The program, its data, desktop entry, icons, metadata and manual pages under PREFIX.
install: configure
	cmake --build $(RELEASE) -j $(JOBS) --target ardow ardow-chart ardow_icons ardow_docs
	cmake --install $(RELEASE) --prefix $(PREFIX)

# A .deb of the same tree under /usr, in build/release/.
package: build
	cd $(RELEASE) && cpack -G DEB

# Regenerates data/ from the pinned public sources (needs the network once).
# INPUTS holds IAU-CSN.txt and lunar-features.tsv.
INPUTS ?= ../shared/data
data: build
	sh scripts/fetch-sources build/sources
	$(RELEASE)/ardow-skygen --sources build/sources --inputs $(INPUTS) --out data

# The renderer alone and the sky of one time step; then a key to the finished
# paint at three screen sizes, against a minimal window's full repaint; then a
# launch to the start's last paint under Xvfb and openbox, against an empty
# maximised window's (fails above 1.3 times); then resident memory after start.
bench: build
	$(RELEASE)/bench/ardow-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	$(RELEASE)/bench/ardow-sky-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	for size in 1280x800 1920x1080 3840x2160; do $(RELEASE)/bench/ardow-redraw-bench --screen=$$size || exit 1; done
	for size in 1280x800 1920x1080 3840x2160; do $(RELEASE)/bench/ardow-start-bench --screen=$$size || exit 1; done
	for size in 1280x800 1920x1080 3840x2160; do sh bench/memory $(RELEASE) $$size || exit 1; done

# The link graph of the layers, tools and benchmarks, as a Graphviz file.
graph: configure
	mkdir -p build/graph
	cd $(RELEASE) && cmake --graphviz=$(CURDIR)/build/graph/ardow.dot . >/dev/null
	@echo "build/graph/ardow.dot"

clean:
	rm -rf $(RELEASE) $(ASAN)
