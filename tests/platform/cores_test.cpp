// Tests of the host's cores: every part of a job runs exactly once, on a core
// below the count (so per-core scratch memory is safe), core 0 being the caller;
// the split start and finish, one core running everything here in order, and a
// job started while another is pending. No timings: only what ran, where, and
// that a pool with no work sleeps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/cores/cores.h"

namespace {

constexpr uint32_t CoresMax = 8;   // the most coreCount gives

// What the parts of one job saw.
struct Tally {
  explicit Tally(uint32_t parts) : parts(parts), runs(new std::atomic<uint32_t>[parts == 0 ? 1 : parts]) {
    for (uint32_t p = 0; p < parts; ++p) runs[p] = 0;
  }
  uint32_t parts;
  uint32_t limit = coreCount();   // the count when the job was handed out
  std::thread::id caller = std::this_thread::get_id();
  std::unique_ptr<std::atomic<uint32_t>[]> runs;
  std::atomic<bool> busy[CoresMax] = {};   // a core on a part now
  std::atomic<uint32_t> coreTooHigh{0}, coreShared{0}, coreZeroElsewhere{0};
  const Tally* before = nullptr;   // a job that must have ended before this one's parts run
  std::atomic<uint32_t> beforeUnfinished{0};

  bool allOnce(std::string& why) const {
    for (uint32_t p = 0; p < parts; ++p)
      if (runs[p] != 1) {
        why = "part " + std::to_string(p) + " ran " + std::to_string(runs[p]) + " times";
        return false;
      }
    return true;
  }
  uint32_t ran() const {
    uint32_t n = 0;
    for (uint32_t p = 0; p < parts; ++p) n += runs[p];
    return n;
  }
};

void countPart(void* context, uint32_t part, uint32_t core) {
  Tally& t = *static_cast<Tally*>(context);
  if (core >= t.limit || core >= CoresMax) {
    ++t.coreTooHigh;
  } else {
    if (t.busy[core].exchange(true)) ++t.coreShared;
    // A little work, so that the cores overlap.
    volatile uint32_t spin = 0;
    for (int i = 0; i < 2000; ++i) spin = spin + uint32_t(i);
    t.busy[core] = false;
  }
  if (core == 0 && std::this_thread::get_id() != t.caller) ++t.coreZeroElsewhere;
  if (t.before != nullptr && t.before->ran() != t.before->parts) ++t.beforeUnfinished;
  ++t.runs[part];
}

void expectSound(const Tally& t, const std::string& where) {
  std::string why;
  EXPECT_TRUE(t.allOnce(why)) << where << ": " << why;
  EXPECT_EQ(t.coreTooHigh, 0u) << where << ": a core index at or above coreCount()";
  EXPECT_EQ(t.coreShared, 0u) << where << ": two parts at once on one core index";
  EXPECT_EQ(t.coreZeroElsewhere, 0u) << where << ": core 0 is not the caller";
}

class Cores : public ::testing::Test {
 protected:
  void SetUp() override { saved = coreLimit; }
  void TearDown() override {
    finishOnCores();
    coreLimit = saved;
  }
  uint32_t saved = 0;
};

// Part counts around the number of cores, each job repeated; the pool's threads
// are all started first (as at the machine's start) and the limits go from the
// host's count down, so more threads are there than may work.
TEST_F(Cores, EveryPartRunsOnceOnACoreBelowTheCount) {
  coresStart();
  for (const uint32_t limit : {0u, 3u, 2u, 1u}) {
    coreLimit = limit;
    const uint32_t cores = coreCount();
    ASSERT_GE(cores, 1u);
    ASSERT_LE(cores, CoresMax);
    if (limit != 0) {
      EXPECT_LE(cores, limit);
    }
    for (const uint32_t parts : {0u, 1u, cores - 1, cores, cores + 1, 1000u})
      for (int repeat = 0; repeat < 20; ++repeat) {
        Tally t(parts);
        runOnCores(countPart, &t, parts);
        expectSound(t, "limit " + std::to_string(limit) + ", " + std::to_string(parts) + " parts");
        if (HasFailure()) return;
      }
  }
}

// The caller works between start and finish; all parts have run once finish
// returns. With one core nothing runs before finishOnCores.
TEST_F(Cores, StartThenFinishWithWorkBetween) {
  finishOnCores();   // nothing pending: nothing to do
  for (const uint32_t limit : {0u, 1u}) {
    coreLimit = limit;
    for (const uint32_t parts : {1u, 2u, 64u, 999u}) {
      Tally t(parts);
      startOnCores(countPart, &t, parts);
      if (limit == 1) {
        EXPECT_EQ(t.ran(), 0u) << parts << " parts on one core";
      }
      std::vector<uint32_t> own(4096);   // the caller's own work meanwhile
      for (uint32_t i = 0; i < own.size(); ++i) own[i] = i * 2654435761u;
      finishOnCores();
      expectSound(t, "limit " + std::to_string(limit) + ", " + std::to_string(parts) + " parts");
      finishOnCores();   // a second finish runs nothing again
      expectSound(t, "after a second finish");
    }
  }
}

// One core: every part on the calling thread, in order.
std::vector<uint32_t> order;
std::vector<std::thread::id> threads;
void recordPart(void*, uint32_t part, uint32_t core) {
  order.push_back(part);
  threads.push_back(core == 0 ? std::this_thread::get_id() : std::thread::id());
}

TEST_F(Cores, OneCoreRunsEverythingHereInOrder) {
  coreLimit = 1;
  EXPECT_EQ(coreCount(), 1u);
  for (const uint32_t parts : {1u, 2u, 100u}) {
    order.clear();
    threads.clear();
    runOnCores(recordPart, nullptr, parts);
    std::vector<uint32_t> expected(parts);
    for (uint32_t p = 0; p < parts; ++p) expected[p] = p;
    EXPECT_EQ(order, expected) << parts << " parts";
    EXPECT_EQ(threads, std::vector<std::thread::id>(parts, std::this_thread::get_id())) << parts << " parts";
  }
}

// Starting a job while another is pending ends the first before any part of
// the second runs.
TEST_F(Cores, StartingAJobFinishesThePendingOne) {
  for (const uint32_t limit : {0u, 1u}) {
    coreLimit = limit;
    for (const uint32_t parts : {1u, 7u, 500u}) {
      Tally first(parts), second(parts + 3);
      second.before = &first;
      startOnCores(countPart, &first, parts);
      startOnCores(countPart, &second, second.parts);
      const std::string where = "limit " + std::to_string(limit) + ", " + std::to_string(parts) + " parts";
      expectSound(first, where + ", first job");
      finishOnCores();
      expectSound(second, where + ", second job");
      EXPECT_EQ(second.beforeUnfinished, 0u) << where;
    }
  }
}

// A child made by fork has none of the parent's threads: its jobs still end.
TEST_F(Cores, AForkedChildRunsJobs) {
  Tally warm(100);
  runOnCores(countPart, &warm, 100);   // the parent's pool is running
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(20);   // a child waiting for threads it lacks ends instead of hanging
    Tally t(300);
    runOnCores(countPart, &t, 300);
    std::string why;
    _exit(t.allOnce(why) && t.coreTooHigh == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child's job did not end";
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
}

// Between the jobs of a load the threads look out for the next one; once the
// jobs stop, even after one that said another would follow, the threads go to
// sleep and the process uses no processor time.
TEST_F(Cores, AnIdlePoolSleeps) {
  coresStart();
  for (int repeat = 0; repeat < 50; ++repeat) {
    Tally t(coreCount() * 2);
    startOnCores(countPart, &t, t.parts, true);
    finishOnCores();
    expectSound(t, "jobs back to back");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));   // far longer than the threads look out
  auto cpu = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
  };
  const double before = cpu();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Threads still looking out would take about 200 ms each.
  EXPECT_LT(cpu() - before, 40.0) << "the pool's threads spin while there is no work";
}

}  // namespace
