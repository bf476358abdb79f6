#pragma once

// How many rounds a test repeats to show that nothing is left behind (widgets, objects, connections,
// styles). Whatever a round leaves behind shows after the first round already; the builds with
// AddressSanitizer or ThreadSanitizer, where each round costs many times more, run two rounds, and
// the long runs belong to the benchmarks (bench_app_pages counts live widgets over its assemblies).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int repeatRounds(int) { return 2; }
#else
constexpr int repeatRounds(int rounds) { return rounds; }
#endif
