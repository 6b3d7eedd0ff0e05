/*
 * Runs the game binary in a child process and hands back its exit status, stderr and parsed state
 * dump. Each run has its own randomly named temporary folder: the child writes both files there,
 * the parent reads them once the child has ended and then removes the folder. Under root the child
 * can drop to an unprivileged account, and a separate probe tells beforehand whether that account
 * can reach the binary and the data.
 */
#include "support/GameRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace qm::test {

std::string gameAssets() { return QM_ASSETS; }
std::string testAssets() { return QM_TEST_ASSETS; }

std::string copyOfGameAssets(const std::string& into) {
  const std::filesystem::path assets = std::filesystem::path(into) / "assets";
  std::filesystem::copy(gameAssets(), assets, std::filesystem::copy_options::recursive);
  return assets.string();
}

bool unprivilegedCanRunGame() {
  if (geteuid() != 0) return true;  // already a player: nothing is dropped
  constexpr uid_t kNobody = 65534;
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first: once the user id is no longer root, setgid would be refused. The drop
    // cannot be undone, hence the child process.
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    _exit(access(QM_GAME_BINARY, X_OK) == 0 && access(QM_ASSETS, R_OK | X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

GameResult runGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  RunOptions options;
  options.env = extraEnv;
  return runGame(args, options);
}

GameResult runGame(const std::vector<std::string>& args, const RunOptions& options) {
  namespace fs = std::filesystem;
  constexpr uid_t kNobody = 65534;
  const bool dropRoot = options.unprivileged && geteuid() == 0;
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("qm-run-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(dir);
  // Root created the folder, so without this the child could not write its files there after the
  // drop. On failure the result keeps status -1.
  if (dropRoot && chown(dir.c_str(), kNobody, kNobody) != 0) return {};
  const std::string dumpPath = (dir / "dump.json").string();
  const std::string errPath = (dir / "stderr.txt").string();

  std::vector<std::string> argv = {QM_GAME_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back("--dump");
  argv.push_back(dumpPath);

  GameResult result;
  const pid_t pid = fork();
  if (pid == 0) {
    // Child: stderr to a file, stdout discarded, the test's environment plus the extras.
    std::FILE* err = std::freopen(errPath.c_str(), "w", stderr);
    (void)err;
    std::FILE* out = std::freopen("/dev/null", "w", stdout);
    (void)out;
    // putenv keeps the pointer, so the strings must stay alive until execv.
    for (const std::string& e : options.env) putenv(const_cast<char*>(e.c_str()));
    if (dropRoot && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  // With WNOHANG, 0 means the child is still running.
  while (waitpid(pid, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A run ended by a signal has no exit status: SIGKILL reads as 128 + 9 = 137.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  {
    std::ifstream in(errPath);
    std::stringstream b;
    b << in.rdbuf();
    result.errorOutput = b.str();
  }
  if (fs::exists(dumpPath)) {
    std::ifstream in(dumpPath);
    // Malformed text gives a discarded value here instead of an exception.
    result.dump = nlohmann::json::parse(in, nullptr, false);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return result;
}

}  // namespace qm::test
