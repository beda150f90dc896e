#include "airfoil/XFoilRunner.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "common/Numbers.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#endif

namespace volmaro::airfoil {

namespace {

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

// XFoil's polar file: a header, a line of dashes, then one line per converged angle
// ("alpha CL CD CDp CM ..."). A line still being written (no line end yet) is left for the
// next reading.
PolarReading ReadPolar(const std::string& text)
{
    PolarReading reading;
    XFoilResult& r = reading.result;
    bool inTable = false;
    int sinceMaximum = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!inTable) {
            inTable = line.find("------") != std::string_view::npos;
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.size() < 5) continue;
        const double alpha = StrToFloatDef(words[0], NAN);
        const double cl = StrToFloatDef(words[1], NAN);
        if (!std::isfinite(alpha) || !std::isfinite(cl)) continue;
        if (r.points == 0 || cl > r.clMax) {
            r.clMax = cl;
            r.alphaAtClMax = alpha;
            sinceMaximum = 0;
        } else {
            ++sinceMaximum;
        }
        r.lastAlpha = alpha;
        ++r.points;
    }
    reading.pastMaximum = sinceMaximum >= 2;
    return reading;
}

#ifdef _WIN32

bool XFoilAvailable()
{
    return false;
}

std::string XFoilProgram()
{
    return {};
}

XFoilResult XFoilMaxLift(const Section&, const XFoilRequest&, const XFoilProgress&, const XFoilCancelled&)
{
    throw VolmaroError("XFoil n'est pas disponible dans la version Windows du programme.");
}

#else

namespace {

namespace fs = std::filesystem;

const char* const kPolarName = "polar.txt";
const char* const kSectionName = "section.dat";
const char* const kLogName = "xfoil.log";

// A folder of its own under the system's temporary folder, removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::error_code error;
        fs::path base = fs::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / "volmaro-xfoil-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw VolmaroError("Impossible de créer un dossier temporaire pour XFoil : " +
                               std::string(std::strerror(errno)));
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Close()
    {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// The child process, stopped and waited for if it still runs when this goes out of scope.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() { Kill(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    // Whether the child has ended; its end status then in status.
    bool Ended(int& status)
    {
        if (pid_ <= 0) return true;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_ || (r < 0 && errno == ECHILD)) {
            pid_ = -1;
            return true;
        }
        return false;
    }
    // Stops the child and all it started (its own process group) and waits for it.
    void Kill()
    {
        if (pid_ <= 0) return;
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

private:
    pid_t pid_;
};

std::string ReadWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) throw VolmaroError("Impossible d'écrire les coordonnées du profil pour XFoil.");
}

// Writes the commands on the child's input without the whole program receiving SIGPIPE
// when the child has already ended: the signal is held in this thread and dropped.
bool WriteCommands(int fd, const std::string& text)
{
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    std::size_t done = 0;
    bool ok = true;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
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

std::string Number(double x, int decimals)
{
    return FormatFixed(x, decimals);
}

// XFoil's session: the section loaded and repanelled, the viscous operating point, the
// polar kept in a file, the angle sweep, then quit.
std::string Commands(const XFoilRequest& r)
{
    std::string c;
    c += "LOAD " + std::string(kSectionName) + "\n";
    c += "PANE\n";
    c += "OPER\n";
    c += "VPAR\n";
    c += "N " + Number(r.ncrit, 2) + "\n";
    c += "\n";
    c += "VISC " + Number(r.reynolds, 0) + "\n";
    c += "ITER " + std::to_string(r.iterations) + "\n";
    c += "PACC\n";
    c += std::string(kPolarName) + "\n";
    c += "\n";  // no dump file
    c += "ASEQ " + Number(r.firstAlpha, 3) + " " + Number(r.lastAlpha, 3) + " " + Number(r.alphaStep, 3) + "\n";
    c += "\n";
    c += "QUIT\n";
    return c;
}

bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && display[0] != '\0';
}

const char* const kNoDisplay =
    "XFoil a besoin d'un affichage X pour fonctionner, même sans dessiner : aucun affichage n'est disponible "
    "(variable DISPLAY).";

void CheckRequest(const XFoilRequest& r)
{
    if (!std::isfinite(r.reynolds) || r.reynolds < 1000 || r.reynolds > 1e9)
        throw VolmaroError("Le nombre de Reynolds doit être compris entre 1000 et 1000000000.");
    if (!std::isfinite(r.ncrit) || r.ncrit <= 0 || r.ncrit > 20)
        throw VolmaroError("Le facteur Ncrit doit être compris entre 0 et 20.");
    if (!std::isfinite(r.firstAlpha) || !std::isfinite(r.lastAlpha) || !std::isfinite(r.alphaStep) ||
        r.alphaStep <= 0 || r.lastAlpha < r.firstAlpha || r.lastAlpha - r.firstAlpha > 90)
        throw VolmaroError("Balayage d'incidences incorrect pour XFoil.");
    if (!std::isfinite(r.timeLimit) || r.timeLimit <= 0 || r.iterations < 1)
        throw VolmaroError("Limite de temps incorrecte pour XFoil.");
}

}  // namespace

std::string XFoilProgram()
{
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view rest(path);
    while (true) {
        const std::size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/xfoil";
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

bool XFoilAvailable()
{
    return !XFoilProgram().empty();
}

XFoilResult XFoilMaxLift(const Section& section, const XFoilRequest& request, const XFoilProgress& progress,
                         const XFoilCancelled& cancelled)
{
    CheckRequest(request);
    const std::string program = XFoilProgram();
    if (program.empty())
        throw VolmaroError("XFoil n'est pas installé : le programme « xfoil » est introuvable (paquet Debian xfoil).");
    if (!HasDisplay()) throw VolmaroError(kNoDisplay);

    TemporaryFolder folder;
    const fs::path polarPath = folder.Path() / kPolarName;
    const fs::path logPath = folder.Path() / kLogName;
    // XFoil reads a first line of numbers as coordinates and has no use of the name: the
    // file gets a plain name of its own.
    Section named = section;
    named.name = "VOLMARO";
    WriteWholeFile(folder.Path() / kSectionName, SeligBytes(named));

    // Everything the child needs is ready before it starts: it only sets up its descriptors,
    // its folder and its process group, then becomes XFoil.
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw VolmaroError("Impossible de lancer XFoil : " + std::string(std::strerror(errno)));
    Descriptor readEnd(pipeEnds[0]), writeEnd(pipeEnds[1]);
    Descriptor log(open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (log.Get() < 0) throw VolmaroError("Impossible de lancer XFoil : " + std::string(std::strerror(errno)));
    const std::string folderText = folder.Path().string();
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};

    const pid_t pid = fork();
    if (pid < 0) throw VolmaroError("Impossible de lancer XFoil : " + std::string(std::strerror(errno)));
    if (pid == 0) {
        setpgid(0, 0);
        if (dup2(readEnd.Get(), 0) < 0 || dup2(log.Get(), 1) < 0 || dup2(log.Get(), 2) < 0 ||
            chdir(folderText.c_str()) != 0)
            _exit(126);
        execv(program.c_str(), argv);
        _exit(127);
    }
    Child child(pid);
    setpgid(pid, pid);  // also here, so that the group exists before any kill
    readEnd.Close();
    log.Close();
    WriteCommands(writeEnd.Get(), Commands(request));
    writeEnd.Close();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(request.timeLimit));
    PolarReading reading;
    int shownPoints = 0;
    auto readPolar = [&] {
        reading = ReadPolar(ReadWholeFile(polarPath));
        if (reading.result.points > shownPoints) {
            shownPoints = reading.result.points;
            if (progress) progress(reading.result.lastAlpha);
        }
    };
    int status = 0;
    bool ended = false;
    while (true) {
        ended = child.Ended(status);
        readPolar();
        if (ended || reading.pastMaximum) break;
        if (cancelled && cancelled()) {
            child.Kill();
            throw XFoilCancelledError("Calcul XFoil annulé.");
        }
        if (Clock::now() >= deadline) {
            child.Kill();
            throw VolmaroError("XFoil n'a pas terminé en " + FormatGeneral(request.timeLimit, 6) +
                               " s : calcul arrêté. Le Cz max peut être tapé dans sa case.");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    child.Kill();
    if (reading.pastMaximum) return reading.result;

    const std::string logText = ReadWholeFile(logPath);
    if (logText.find("Cannot open display") != std::string::npos) throw VolmaroError(kNoDisplay);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        throw VolmaroError("Impossible de lancer XFoil (" + program + ").");
    const bool crashed = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0) ||
                         logText.find("Program received signal") != std::string::npos;
    if (crashed) {
        const std::string how = WIFSIGNALED(status)
                                    ? "signal " + std::to_string(WTERMSIG(status))
                                    : "code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 0);
        throw VolmaroError("XFoil s'est arrêté sur une erreur (" + how +
                           ") avant d'avoir passé le maximum de portance.");
    }
    if (reading.result.points == 0)
        throw VolmaroError("XFoil n'a convergé à aucune incidence : pas de Cz max pour ce profil à ce Reynolds.");
    return reading.result;
}

#endif

}  // namespace volmaro::airfoil
