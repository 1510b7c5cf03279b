#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace quillon {

// How many parts to split work over `cells` cells into: one thread for small
// mazes, where starting threads costs more than it saves, up to four for the
// largest.
inline int PartsFor(long long cells) {
  constexpr long long kCellsWorthAThread = 20'000;
  constexpr int kMostParts = 4;
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const long long wanted = std::max(1LL, cells / kCellsWorthAThread);
  return static_cast<int>(std::min<long long>({wanted, cores, kMostParts}));
}

// Runs work(part, from, to) over 0 .. count split into `parts` consecutive
// ranges, each on its own thread (the first on the caller's), and returns when
// all are done.
template <typename Work>
void InParts(int count, int parts, const Work& work) {
  const auto from = [count, parts](int part) {
    return static_cast<int>(static_cast<long long>(count) * part / parts);
  };
  std::vector<std::jthread> helpers;
  for (int part = 1; part < parts; ++part) {
    helpers.emplace_back([&work, &from, part] { work(part, from(part), from(part + 1)); });
  }
  work(0, from(0), from(1));
}

}  // namespace quillon
