#pragma once
// Starting a separate program from inside the host's process without waiting for it.
#include <string>
#include <sys/types.h>
#include <vector>

// Starts `path` with the argument list `arguments` (argv[0] is the path; no shell reads any of
// it) in the working directory `workDir`, with the process's environment. File descriptors
// above standard error are not handed on. Returns the process id, or -1 when it could not be
// started. The program is not waited for: a reaper thread of our own collects its exit status
// so that it never stays behind as a zombie. The host's signal dispositions (SIGCHLD included)
// and its signal mask are left as they are.
pid_t StartProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& workDir);
