#include "StartProgram.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Waits for exactly this child. When the host reaps children itself (its own SIGCHLD handler,
// or SIGCHLD ignored), waitpid fails with ECHILD and there is nothing left to do.
void Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The reaper thread starts with every signal blocked, so that signals meant for the host keep
// going to the host's own threads.
bool StartReaper(pid_t pid)
{
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    bool started = true;
    try {
        std::thread(Reap, pid).detach();
    } catch (...) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}

class CSpawnSetup {
public:
    CSpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~CSpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    CSpawnSetup(const CSpawnSetup&) = delete;
    CSpawnSetup& operator=(const CSpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

pid_t StartProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& workDir)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    CSpawnSetup setup;
    if (!workDir.empty() && posix_spawn_file_actions_addchdir_np(&setup.actions, workDir.c_str()) != 0)
        return -1;
    // The host's windows, sockets and files are its own, not the program's.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

    // The program starts with a clean signal state, whatever the host blocks or ignores.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attributes, argv.data(), environ) != 0)
        return -1;
    if (!StartReaper(pid)) {
        // Without a thread the only safe way to keep no zombie is to wait here.
        Reap(pid);
    }
    return pid;
}
