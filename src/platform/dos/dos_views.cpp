// Views of open files: a file's bytes mapped into memory where the host keeps
// them, so a large read hands out a pointer instead of copying.
//
// Another program may shorten a file while it is viewed. The host then faults
// on the pages past the new end; the fault handler puts a page of zeros in
// their place and marks the view cut, so the reader finds zeros (or the end of
// the file, once the view has been measured again) instead of being stopped.
// Faults elsewhere go on to whatever handled them before.
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "platform/dos/dos_internal.h"

namespace {

constexpr int ViewsMax = 64;

// The address ranges of the views in use, read by the fault handler on any
// thread; a slot is free while end is 0.
struct LiveView {
  std::atomic<uintptr_t> start{0}, end{0};
  std::atomic<bool> cut{false};
};
LiveView liveViews[ViewsMax];

struct sigaction earlierBusAction;
bool busHandlerSet = false;
uintptr_t pageSize = 4096;

void onBusFault(int signal, siginfo_t* info, void* context) {
  if (info != nullptr && info->si_code == BUS_ADRERR) {
    const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (LiveView& v : liveViews) {
      if (at < v.start.load(std::memory_order_acquire) || at >= v.end.load(std::memory_order_acquire)) continue;
      void* page = reinterpret_cast<void*>(at & ~(pageSize - 1));
      if (::mmap(page, pageSize, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED) {
        v.cut.store(true, std::memory_order_release);
        return;   // the load is tried again, and finds zeros
      }
    }
  }
  if (earlierBusAction.sa_flags & SA_SIGINFO) {
    earlierBusAction.sa_sigaction(signal, info, context);
  } else if (earlierBusAction.sa_handler != SIG_DFL && earlierBusAction.sa_handler != SIG_IGN) {
    earlierBusAction.sa_handler(signal);
  } else {
    // Ends the program as it would have ended without this handler.
    ::signal(SIGBUS, SIG_DFL);
    ::raise(SIGBUS);
  }
}

bool setBusHandler() {
  if (busHandlerSet) return true;
  const long size = ::sysconf(_SC_PAGESIZE);
  if (size > 0) pageSize = uintptr_t(size);
  struct sigaction action = {};
  action.sa_sigaction = onBusFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGBUS, &action, &earlierBusAction) != 0) return false;
  busHandlerSet = true;
  return true;
}

}  // namespace

bool mapFileView(int fd, uint64_t length, FileView& view) {
  view = FileView{};
  if (length == 0 || length > SIZE_MAX || !setBusHandler()) return false;
  int slot = 0;
  while (slot < ViewsMax && liveViews[slot].end.load() != 0) ++slot;
  if (slot == ViewsMax) return false;
  void* base = ::mmap(nullptr, size_t(length), PROT_READ, MAP_PRIVATE, fd, 0);
  if (base == MAP_FAILED) return false;
  LiveView& v = liveViews[slot];
  v.cut.store(false);
  v.start.store(reinterpret_cast<uintptr_t>(base), std::memory_order_release);
  v.end.store(reinterpret_cast<uintptr_t>(base) + size_t(length), std::memory_order_release);
  view.base = static_cast<const uint8_t*>(base);
  view.length = length;
  view.slot = slot;
  return true;
}

void unmapFileView(FileView& view) {
  if (view.base == nullptr) return;
  LiveView& v = liveViews[view.slot];
  v.end.store(0, std::memory_order_release);
  v.start.store(0, std::memory_order_release);
  ::munmap(const_cast<uint8_t*>(view.base), size_t(view.length));
  view = FileView{};
}

bool fileViewCut(const FileView& view) {
  return view.base != nullptr && liveViews[view.slot].cut.load(std::memory_order_acquire);
}

void releaseFileView(const FileView& view, uint64_t below) {
  if (view.base == nullptr) return;
  if (below > view.length) below = view.length;
  const uintptr_t start = reinterpret_cast<uintptr_t>(view.base);
  const uintptr_t end = (start + size_t(below)) & ~(pageSize - 1);
  // The pages leave the program's memory; the host keeps the file's bytes, so a
  // later look at them only faults them in again.
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
}
