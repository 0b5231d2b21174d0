// Grouping, percentiles and the slowest-frames table.
#include "FrameReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kNanosPerMs = 1e6;
constexpr double kBudgetMs = 8;
// About 16.67 ms, one frame at 60 Hz.
constexpr double kFrameMs = 1000.0 / 60;
// The launch (recorded first) and the splash screen's first frame fall outside the figures.
constexpr std::size_t kFirstCountedFrame = 2;

double millis(std::int64_t nanos) {
    return static_cast<double>(nanos) / kNanosPerMs;
}

// Nearest rank: the smallest value with at least `share` of the values at or below it.
double percentile(const std::vector<double>& sorted, double share) {
    // Of 5 values, a share of 0.5 gives ceil(2.5) = 3, the third smallest, at index 2. Of 50
    // values, 0.99 gives ceil(49.5) = 50, the largest. Nothing is averaged: the median of 4 values
    // is the second.
    const std::size_t rank = static_cast<std::size_t>(std::ceil(share * sorted.size()));
    // The lower bound of 1 keeps a share of 0 from wrapping the unsigned index below zero.
    // `sorted` must be in ascending order and not empty.
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

std::string groupOf(const FrameRecord& frame) {
    // rfind from position 0 tests only the start of the stage, so all trips share one part: "trip:
    // shop" on the screen "road map" becomes "trips/road map", while the stage "road" on "login"
    // becomes "road/login".
    const std::string part = frame.stage.rfind("trip", 0) == 0 ? "trips" : frame.stage;
    return part + "/" + frame.screen;
}

// Nothing is measured here: the recorded median is handed over as the iteration's manual time,
// which the library takes in seconds. The counters are in microseconds where their names say so,
// so 0.25 ms shows as 250.
void reportFigures(benchmark::State& state, const FrameFigures& figures) {
    for (auto _ : state)
        state.SetIterationTime(figures.medianMs / 1000);
    state.counters["frames"] = static_cast<double>(figures.frames);
    state.counters["min_us"] = figures.minMs * 1000;
    state.counters["median_us"] = figures.medianMs * 1000;
    state.counters["p99_us"] = figures.p99Ms * 1000;
    state.counters["max_us"] = figures.maxMs * 1000;
    state.counters["over_8ms"] = static_cast<double>(figures.over8Ms);
    state.counters["over_16.7ms"] = static_cast<double>(figures.overBudget);
    state.counters["fsyncs"] = static_cast<double>(figures.fsyncs);
    state.counters["max_fsyncs"] = static_cast<double>(figures.maxFsyncs);
    state.counters["decode_ms"] = figures.decodeMs;
}

}  // namespace

FrameFigures figuresOf(const std::vector<const FrameRecord*>& frames) {
    FrameFigures figures;
    // Without this, front() and back() below would read from an empty list; the figures stay at
    // zero instead.
    if (frames.empty())
        return figures;
    std::vector<double> ms;
    for (const FrameRecord* frame : frames) {
        const double time = millis(frame->nanos);
        ms.push_back(time);
        figures.totalMs += time;
        // Both limits are exclusive and counted apart: a frame of 17 ms adds to both counts, one
        // of 10 ms only to the first, one of exactly 8 ms to neither.
        figures.over8Ms += time > kBudgetMs ? 1 : 0;
        figures.overBudget += time > kFrameMs ? 1 : 0;
        figures.fsyncs += frame->waits.fsyncs;
        figures.maxFsyncs = std::max(figures.maxFsyncs, frame->waits.fsyncs);
        figures.flushes += frame->waits.storeFlushes;
        figures.decodeMs += millis(frame->waits.decodeNanos);
    }
    // The minimum, the maximum and both percentiles are read by position, so the sort must come
    // before them.
    std::sort(ms.begin(), ms.end());
    figures.frames = ms.size();
    figures.minMs = ms.front();
    figures.medianMs = percentile(ms, 0.5);
    figures.p99Ms = percentile(ms, 0.99);
    figures.maxMs = ms.back();
    return figures;
}

std::map<std::string, std::vector<const FrameRecord*>> frameGroups(
    const std::vector<FrameRecord>& frames) {
    // The groups hold pointers into `frames`, so that vector must neither grow nor go away while
    // they are in use. The map keeps the groups in the order of their names, which is also the
    // order of the table and the benchmarks.
    std::map<std::string, std::vector<const FrameRecord*>> groups;
    for (const FrameRecord& frame : frames) {
        if (frame.index < kFirstCountedFrame)
            continue;
        groups[groupOf(frame)].push_back(&frame);
        // Each counted frame goes into two groups, its own and this one, so adding up the table's
        // rows would count it twice.
        groups["all/after the first frame"].push_back(&frame);
    }
    return groups;
}

void registerFrameBenchmarks(const std::vector<FrameRecord>& frames) {
    for (const auto& [name, members] : frameGroups(frames)) {
        const FrameFigures figures = figuresOf(members);
        // The figures are worked out at registration and copied into the lambda, because the local
        // `figures` ends with this pass of the loop and the benchmark runs later. One iteration is
        // enough, since its result is fixed.
        benchmark::RegisterBenchmark(
            ("frames/" + name).c_str(),
            [figures](benchmark::State& state) { reportFigures(state, figures); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
}

void printFigureTable(const std::vector<FrameRecord>& frames, std::FILE* out) {
    std::fprintf(out,
                 "\nframes by screen (ms)            frames      min   median      p99      max  "
                 ">8ms  >16.7ms  fsyncs (most in a frame)  decode\n");
    for (const auto& [name, members] : frameGroups(frames)) {
        const FrameFigures f = figuresOf(members);
        // The widths follow the heading above, so a change to one needs the other changed too. The
        // casts to long long match %lld on platforms where std::int64_t is plain long.
        std::fprintf(out, "%-32s %6zu %8.4f %8.4f %8.3f %8.2f %5zu %8zu %7lld (%lld) %15.1f\n",
                     name.c_str(), f.frames, f.minMs, f.medianMs, f.p99Ms, f.maxMs, f.over8Ms,
                     f.overBudget, static_cast<long long>(f.fsyncs),
                     static_cast<long long>(f.maxFsyncs), f.decodeMs);
    }
    for (const FrameRecord& frame : frames) {
        if (frame.index < kFirstCountedFrame)
            std::fprintf(out, "not counted: %s, %.2f ms\n",
                         frame.index == 0 ? "the launch" : "the first frame", millis(frame.nanos));
    }
}

void printSlowestFrames(const std::vector<FrameRecord>& frames, std::size_t count, std::FILE* out) {
    std::vector<const FrameRecord*> order;
    for (const FrameRecord& frame : frames) {
        if (frame.index >= kFirstCountedFrame)
            order.push_back(&frame);
    }
    // Keeps the sort and the loop below within the list: asked for 20 of 12 frames, it shows 12.
    count = std::min(count, order.size());
    // Only the first `count` places are put in order, slowest first; the rest are left in no
    // particular order and are not read.
    std::partial_sort(
        order.begin(), order.begin() + static_cast<long>(count), order.end(),
        [](const FrameRecord* a, const FrameRecord* b) { return a->nanos > b->nanos; });
    std::fprintf(
        out,
        "\nslowest frames (ms; decode: PNG pictures decoded on the main thread (count, RGBA "
        "bytes); wait: for the loading thread's decodes (count); read: whole files read; store: "
        "flushes/writes of the store, fsyncs of any file; db: statements/rows)\n");
    for (std::size_t i = 0; i < count; ++i) {
        const FrameRecord& f = *order[i];
        const eng::WaitCounters& w = f.waits;
        // The time with a known cause; what remains is printed as "other". A frame of 20 ms with
        // 12 of decoding, 1 of reading, 2 of syncing and 1 in the database leaves 4 for the game's
        // own work and drawing up the frame.
        const double known = millis(w.decodeNanos + w.decodeWaitNanos + w.readNanos + w.syncNanos +
                                    f.database.nanos);
        // The arguments must keep the order of the labels in the format. The "; " near the end
        // appears only when the frame has both a scene change and dialogs to separate.
        std::fprintf(
            out,
            "%7.2f  #%-6zu %-24s %-10s decode %5.2f (%lld, %.1f MB)  wait %4.2f (%lld)  read %4.2f "
            "(%lld)  store %lld/%lld/%lld %5.2f  db %lld/%lld %5.2f  other %5.2f  objects %+ld  "
            "%s%s%s\n",
            millis(f.nanos), f.index, f.stage.c_str(), f.screen.c_str(), millis(w.decodeNanos),
            static_cast<long long>(w.decodes), static_cast<double>(w.decodedBytes) / 1e6,
            millis(w.decodeWaitNanos), static_cast<long long>(w.decodeWaits), millis(w.readNanos),
            static_cast<long long>(w.fileReads), static_cast<long long>(w.storeFlushes),
            static_cast<long long>(w.storeWrites), static_cast<long long>(w.fsyncs),
            millis(w.syncNanos), static_cast<long long>(f.database.statements),
            static_cast<long long>(f.database.steps), millis(f.database.nanos),
            millis(f.nanos) - known, f.objectsMade, f.change.c_str(),
            f.change.empty() || f.dialogs.empty() ? "" : "; ", f.dialogs.c_str());
    }
}
