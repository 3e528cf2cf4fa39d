// Runs a piece of a test as the unprivileged user 65534, for the rules that root
// would pass by: root may write every file and directory whatever its permissions.
#pragma once
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Whether this process may become another user (the tests run as root in CI).
inline bool canBecomeNobody() { return ::geteuid() == 0; }

// The text the piece answers when run in a child process as user and group
// 65534; "(could not run as nobody)" when the child could not drop to it. The
// folders the piece reads must be reachable by that user.
inline std::string answerAsNobody(const std::function<std::string()>& piece) {
  const std::string failed = "(could not run as nobody)";
  int fds[2];
  if (::pipe(fds) != 0) return failed;
  const pid_t pid = ::fork();
  if (pid < 0) return failed;
  if (pid == 0) {
    ::close(fds[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const std::string answer = piece();
    const bool written = ::write(fds[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(fds[1]);
  std::string answer;
  char block[256];
  for (ssize_t n; (n = ::read(fds[0], block, sizeof block)) > 0;) answer.append(block, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : failed;
}
