// Other programs on Linux: fork and execve with the child in its own process group, its input
// on a pipe, its output in a file, and the child ended with this program (PR_SET_PDEATHSIG).
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "common/ChildProcess.h"
#include "common/Descriptor.h"
#include "common/Errors.h"
#include "common/TextFile.h"

namespace volmaro {

using detail::Descriptor;

namespace fs = std::filesystem;

bool ChildProcessesAvailable()
{
    return true;
}

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view rest(path);
    while (true) {
        const std::size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
            // Absolute: the child runs it from its own working folder.
            std::error_code error;
            const fs::path absolute = fs::absolute(candidate, error);
            return error ? candidate : absolute.lexically_normal().string();
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

TemporaryFolder::TemporaryFolder(const std::string& prefix, const std::string& what)
{
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw VolmaroError("Impossible de créer un dossier temporaire pour " + what + " dans « " + base.string() +
                           " » : " + SystemErrorText(errno));
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

struct ChildProcess::Parts {
    pid_t pid = -1;
    Descriptor input;  // the write end of the child's input
};

ChildProcess::ChildProcess(const ChildStart& start)
    : parts_(std::make_unique<Parts>()),
      deadline_(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(start.timeLimit)))
{
    const auto refused = [&](int err) {
        return VolmaroError("Impossible de lancer " + start.what + " : " + SystemErrorText(err));
    };
    // Everything the child needs is ready before it starts: it only sets up its descriptors,
    // its folder and its process group, then becomes the program.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw refused(errno);
    Descriptor readEnd(pipeEnds[0]);
    parts_->input = Descriptor(pipeEnds[1]);
    Descriptor log(::open(start.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (log.Get() < 0) throw refused(errno);
    char* const argv[] = {const_cast<char*>(start.program.c_str()), nullptr};
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view one(*variable);
        const bool replaced =
            std::any_of(start.environment.begin(), start.environment.end(), [&](const std::string& set) {
                const std::size_t equal = set.find('=');
                return one.substr(0, equal + 1) == std::string_view(set).substr(0, equal + 1);
            });
        if (!replaced) environment.emplace_back(one);
    }
    environment.insert(environment.end(), start.environment.begin(), start.environment.end());
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw refused(errno);
    if (pid == 0) {
        ::setpgid(0, 0);
        // The child ends with the program, however the program ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::dup2(readEnd.Get(), 0) < 0 || ::dup2(log.Get(), 1) < 0 || ::dup2(log.Get(), 2) < 0 ||
            ::chdir(start.folder.c_str()) != 0)
            ::_exit(126);
        ::execve(start.program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    parts_->pid = pid;
    ::setpgid(pid, pid);  // also here, so that the group exists before any kill
}

ChildProcess::~ChildProcess()
{
    Stop();
}

bool ChildProcess::Write(std::string_view text)
{
    // The child may have ended already: SIGPIPE is held in this thread and dropped, so that
    // it does not end the whole program.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = ::write(parts_->input.Get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!ok) {
        const timespec zero{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &zero) > 0) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return ok;
}

bool ChildProcess::Ended()
{
    if (parts_->pid <= 0) return true;
    int status = 0;
    const pid_t r = ::waitpid(parts_->pid, &status, WNOHANG);
    if (r == parts_->pid) {
        end_.signalled = WIFSIGNALED(status);
        end_.code = end_.signalled ? WTERMSIG(status) : WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    }
    if (r == parts_->pid || (r < 0 && errno == ECHILD)) {
        parts_->pid = -1;
        return true;
    }
    return false;
}

void ChildProcess::Stop()
{
    const pid_t pid = std::exchange(parts_->pid, -1);
    if (pid <= 0) return;
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    end_.signalled = true;
    end_.code = SIGKILL;
}

}  // namespace volmaro
