// The pool behind runOnCores: threads started on the first job with more than
// one part, each taking parts from a shared counter, so that a slow part does
// not hold up the others' share. This thread takes parts too.
//
// Waking a sleeping thread costs the host tens of microseconds, as much as a
// small job, and a load hands out jobs back to back. So after a job that says
// another follows at once, a thread looks out for it for a little while before
// it sleeps (and this thread, waiting for the others, always looks out a little
// first); an idle program sleeps.
#include "platform/cores/cores.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>

uint32_t coreLimit = 0;

namespace {

// How long a thread looks out for work before it sleeps.
constexpr auto WatchTime = std::chrono::microseconds(500);

struct Pool {
  std::mutex lock;
  std::condition_variable wake, done;
  uint32_t threads = 0;   // started, each sleeping between jobs
  // One more for every job handed out; the job's fields are set before it grows.
  std::atomic<uint64_t> generation{0};
  CoreJob job = nullptr;
  void* context = nullptr;
  uint32_t cores = 0;               // the cores this job may use: threads started for a larger count sit it out
  bool moreSoon = false;            // another job follows at once
  std::atomic<uint32_t> next{0};    // the next part to take
  std::atomic<uint32_t> count{0};   // parts of the current job
  std::atomic<uint32_t> busy{0};    // pool threads still on the current job
  uint32_t sleepers = 0;            // threads asleep on wake (under the lock)
  bool waiting = false;             // the caller is asleep on done (under the lock)
};

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Looks out until ready() holds or the watch time is up.
template <typename Ready>
bool watchFor(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + WatchTime;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (ready()) return true;
      pause();
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

// Never destroyed: the threads sleep through the program's exit. A child made
// by fork has none of them, so it starts a pool of its own.
Pool* current = nullptr;

Pool& pool() {
  static const bool watched = [] {
    pthread_atfork(nullptr, nullptr, [] { current = nullptr; });
    return true;
  }();
  (void)watched;
  if (current == nullptr) current = new Pool;
  return *current;
}

// A part is taken only while one is left, so the counter never runs past the
// job into the next one.
void takeParts(Pool& p, CoreJob job, void* context, uint32_t core) {
  for (;;) {
    uint32_t part = p.next.load(std::memory_order_relaxed);
    do {
      if (part >= p.count.load(std::memory_order_acquire)) return;
    } while (!p.next.compare_exchange_weak(part, part + 1, std::memory_order_relaxed));
    job(context, part, core);
  }
}

void worker(Pool& p, uint32_t core) {
  uint64_t seen = 0;
  bool watch = false;
  for (;;) {
    auto fresh = [&] { return p.generation.load(std::memory_order_acquire) != seen; };
    if (!(watch && watchFor(fresh))) {
      std::unique_lock<std::mutex> hold(p.lock);
      ++p.sleepers;
      p.wake.wait(hold, fresh);
      --p.sleepers;
    }
    // The fields stay as they are until every thread has ended this job.
    seen = p.generation.load(std::memory_order_acquire);
    watch = p.moreSoon;
    if (core < p.cores) takeParts(p, p.job, p.context, core);
    if (p.busy.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard<std::mutex> hold(p.lock);
      if (p.waiting) p.done.notify_one();
    }
  }
}

// Called with the lock held.
void spawnThreads(Pool& p, uint32_t cores) {
  for (; p.threads + 1 < cores; ++p.threads) std::thread(worker, std::ref(p), p.threads + 1).detach();
}

}  // namespace

void coresStart() {
  Pool& p = pool();
  std::lock_guard<std::mutex> hold(p.lock);
  spawnThreads(p, coreCount());
}

uint32_t coreCount() {
  uint32_t n = std::max(1u, std::thread::hardware_concurrency());
  n = std::min(n, CoresMost);
  if (coreLimit != 0) n = std::min(n, coreLimit);
  return n;
}

namespace {
// The job handed out by startOnCores, for finishOnCores: the pool's (pooled),
// or one this thread runs alone in finishOnCores.
struct Started {
  CoreJob job = nullptr;
  void* context = nullptr;
  uint32_t parts = 0;
  bool pooled = false;
};
Started started;
}  // namespace

void startOnCores(CoreJob job, void* context, uint32_t parts, bool moreSoon) {
  finishOnCores();
  started = Started{job, context, parts, false};
  const uint32_t cores = coreCount();
  if (parts <= 1 || cores <= 1) return;   // all of it here, in finishOnCores
  Pool& p = pool();
  bool sleeping;
  {
    std::lock_guard<std::mutex> hold(p.lock);
    spawnThreads(p, cores);
    p.job = job;
    p.context = context;
    p.cores = cores;
    p.moreSoon = moreSoon;
    p.next.store(0);
    p.count.store(parts);
    p.busy.store(p.threads);
    p.generation.fetch_add(1, std::memory_order_release);
    sleeping = p.sleepers > 0;
  }
  started.pooled = true;
  if (sleeping) p.wake.notify_all();
}

void finishOnCores() {
  const Started s = started;
  started = Started{};
  if (!s.pooled) {
    for (uint32_t part = 0; part < s.parts; ++part) s.job(s.context, part, 0);
    return;
  }
  Pool& p = pool();
  takeParts(p, s.job, s.context, 0);
  auto ended = [&] { return p.busy.load(std::memory_order_acquire) == 0; };
  if (watchFor(ended)) return;
  std::unique_lock<std::mutex> hold(p.lock);
  p.waiting = true;
  p.done.wait(hold, ended);
  p.waiting = false;
}

void runOnCores(CoreJob job, void* context, uint32_t parts) {
  startOnCores(job, context, parts);
  finishOnCores();
}
