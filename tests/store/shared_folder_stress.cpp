// Several copies of Pesavia on one data folder, as several PCs on a file server: PROGRAMS processes, half
// through each of two paths to the folder (two mounts of one share), each adding aircraft and changing its
// own through the store's register code, OPERATIONS times. Then it counts, in the register as the server
// has it (--server), the aircraft whose save was reported done and that are missing (lost) or hold an older
// value than the last one reported saved (overwritten). A refused save is counted with its message.
// Exit status 0 when nothing was lost or overwritten, 1 otherwise, 2 on a usage error.
//
//   shared_folder_stress PROGRAMS OPERATIONS FOLDER_A [FOLDER_B] [--server FOLDER]
#include "base/error.h"
#include "store/name_index.h"
#include "store/register.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pesavia {
namespace {

using Clock = std::chrono::steady_clock;

void put(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// One copy's work. What it reports on `out`, a line each: "A <immat> <value>|<value>..." the values its
// aircraft may hold (one after a save reported done, two after a refused one, which may have landed or
// not), "U <immat>" for an aircraft whose adding was refused, "R <message>" for each refused save, "T
// <microseconds>" for its slowest save.
void copy(int number, const std::string& folder, int operations, int out) {
    const std::string path = folder + "/pesavia.ini";
    std::map<std::string, std::set<std::string>> values;
    std::vector<std::string> own;
    long long slowest = 0;
    for (int k = 0; k < operations; ++k) {
        const auto start = Clock::now();
        const bool add = own.empty() || k % 3 == 0;
        const std::string immat = add ? "P" + std::to_string(number) + "-" + std::to_string(k)
                                      : own[static_cast<size_t>(k * 7) % own.size()];
        const std::string value = add ? "" : std::to_string(k);
        try {
            if (add) {
                EnregistreIdentite(path, {immat, "type " + std::to_string(number), "Muret", "450", "0"});
                own.push_back(immat);
                values[immat] = {value};
            } else {
                TAvion entry;
                entry.Immat = immat;
                entry.Masse = value;
                if (SauveAvion(path, entry, "13/12/2026") < 0)
                    put(out, "R l'appareil " + immat + " est introuvable");
                else
                    values[immat] = {value};
            }
        } catch (const Error& e) {
            put(out, std::string("R ") + e.what());
            if (add)
                put(out, "U " + immat);
            else
                values[immat].insert(value);
        }
        slowest = std::max<long long>(
            slowest, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count());
    }
    for (const auto& [immat, accepted] : values) {
        std::string line = "A " + immat + " ";
        for (const std::string& v : accepted)
            line += v + "|";
        put(out, line);
    }
    put(out, "T " + std::to_string(slowest));
}

int run(int argc, char** argv) {
    std::vector<std::string> folders;
    std::string server;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--server" && i + 1 < argc)
            server = argv[++i];
        else
            folders.push_back(arg);
    }
    const auto programs = argc > 2 ? PlainNumber(argv[1]) : std::nullopt;
    const auto operations = argc > 2 ? PlainNumber(argv[2]) : std::nullopt;
    if (!programs || !operations || *programs == 0 || folders.empty() || folders.size() > 2) {
        std::fputs(
            "usage : shared_folder_stress PROGRAMMES OPÉRATIONS DOSSIER_A [DOSSIER_B] [--server DOSSIER]\n",
            stderr);
        return 2;
    }
    if (server.empty()) server = folders[0];
    const auto start = Clock::now();
    std::vector<pid_t> children;
    std::vector<int> pipes;
    for (size_t i = 0; i < *programs; ++i) {
        int fds[2];
        if (::pipe(fds) < 0) return 2;
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(fds[0]);
            copy(static_cast<int>(i), folders[i % folders.size()], static_cast<int>(*operations), fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        children.push_back(child);
        pipes.push_back(fds[0]);
    }
    std::map<std::string, std::set<std::string>> expected;
    std::map<std::string, int> refusals;
    int refused = 0;
    long long slowest = 0;
    for (const int fd : pipes) {
        std::string text;
        char buffer[65536];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            if (line.rfind("R ", 0) == 0) {
                ++refused;
                ++refusals[line.substr(2)];
            } else if (line.rfind("T ", 0) == 0) {
                slowest = std::max<long long>(
                    slowest, static_cast<long long>(PlainNumber(line.substr(2)).value_or(0)));
            } else if (line.rfind("A ", 0) == 0) {
                const size_t space = line.find(' ', 2);
                std::set<std::string>& accepted = expected[line.substr(2, space - 2)];
                for (size_t v = space + 1; v < line.size();) {
                    const size_t bar = line.find('|', v);
                    accepted.insert(line.substr(v, bar - v));
                    v = bar + 1;
                }
            }
        }
    }
    bool crashed = false;
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        crashed = crashed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    ttbavion avions;
    try {
        avions = ChargeAvions(server + "/pesavia.ini");
    } catch (const Error& e) {
        std::fprintf(stderr, "lecture du registre final impossible : %s\n", e.what());
        return 1;
    }
    std::map<std::string, std::string> found;
    int doubles = 0;
    for (const TAvion& a : avions)
        if (!found.emplace(a.Immat, a.Masse).second) ++doubles;
    int lost = 0, overwritten = 0;
    for (const auto& [immat, accepted] : expected) {
        const auto it = found.find(immat);
        if (it == found.end())
            ++lost;
        else if (!accepted.count(it->second))
            ++overwritten;
    }
    const int saves = static_cast<int>(*programs * *operations);
    std::printf("%zu programmes x %zu opérations en %.1f s : %d enregistrements réussis, %d refusés ; "
                "%zu appareils attendus, %zu dans le registre ; perdus %d, écrasés %d, en double %d ; "
                "l'enregistrement le plus long : %.2f s\n",
                *programs, *operations, seconds, saves - refused, refused, expected.size(), avions.size(),
                lost, overwritten, doubles, static_cast<double>(slowest) / 1e6);
    std::vector<std::pair<int, std::string>> reasons;
    for (const auto& [text, count] : refusals)
        reasons.emplace_back(count, text);
    std::sort(reasons.rbegin(), reasons.rend());
    for (size_t i = 0; i < reasons.size() && i < 6; ++i)
        std::printf("  refusé %d fois : %s\n", reasons[i].first, reasons[i].second.c_str());
    return lost == 0 && overwritten == 0 && doubles == 0 && !crashed ? 0 : 1;
}

} // namespace
} // namespace pesavia

int main(int argc, char** argv) {
    return pesavia::run(argc, argv);
}
