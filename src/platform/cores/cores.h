// The host's processor cores: the parts of one job run side by side, and the
// caller waits for all of them. The job may touch only memory no other part
// touches; the cores do nothing else, and sleep while there is no job.
#pragma once
#include <cstdint>

// core tells which of the cores runs the part (0 is the caller's), so that a
// job can keep scratch memory per core.
using CoreJob = void (*)(void* context, uint32_t part, uint32_t core);

// More than four cores only slowed a load, by sharing its memory traffic.
constexpr uint32_t CoresMost = 4;

// The most parts worth handing out at once: the host's cores, at most
// CoresMost, and at most coreLimit when that is set (the tests use 1 to run
// everything here). Core numbers stay below it.
uint32_t coreCount();
extern uint32_t coreLimit;

// Starts the pool's threads now, at the machine's start, so that the first job
// (a picture's load) does not wait for them; otherwise the first job with more
// than one part starts them.
void coresStart();

// Runs job(context, p, core) for every part p below parts and returns when
// every one has ended. The cores take the parts in order as they come free, so
// many small parts share out well even when the host is busy with other work.
// With one part, or one core, they all run here one after another.
void runOnCores(CoreJob job, void* context, uint32_t parts);

// The same in two halves, so that this thread can do other work meanwhile: the
// pool's threads start on the parts, and finishOnCores takes the parts still
// left here and returns when all have ended. A job started before is finished
// first. With one core nothing runs until finishOnCores. moreSoon says that
// another job follows as soon as this one ends (the batches of a load): the
// threads then look out for it instead of going to sleep.
void startOnCores(CoreJob job, void* context, uint32_t parts, bool moreSoon = false);
void finishOnCores();
