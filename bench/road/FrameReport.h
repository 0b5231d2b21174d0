// Figures of recorded frames: by screen (min, median, 99th percentile, maximum) as benchmarks,
// and the slowest frames with what they waited for.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "FrameRecorder.h"

struct FrameFigures {
    std::size_t frames = 0;
    double minMs = 0, medianMs = 0, p99Ms = 0, maxMs = 0, totalMs = 0;
    std::size_t over8Ms = 0;     // frames of more than 8 ms
    std::size_t overBudget = 0;  // frames of more than a 60 Hz frame
    std::int64_t maxFsyncs = 0;  // in one frame
    std::int64_t fsyncs = 0;
    std::int64_t flushes = 0;
    double decodeMs = 0;
};

FrameFigures figuresOf(const std::vector<const FrameRecord*>& frames);

// Registers one Google benchmark per group of frames ("road/login", "trips/road map", and
// "all/after the first frame"), each reporting its figures as counters and the median as its
// time. The launch and the splash screen's first frame are left out of every group. The frames must
// outlive the benchmarks' run.
void registerFrameBenchmarks(const std::vector<FrameRecord>& frames);

// Writes the figures of each group as a table, and the times of the frames left out.
void printFigureTable(const std::vector<FrameRecord>& frames, std::FILE* out);

// Writes the `count` slowest frames after the first, slowest first, with what they waited for.
void printSlowestFrames(const std::vector<FrameRecord>& frames, std::size_t count, std::FILE* out);
