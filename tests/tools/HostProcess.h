// Runs the host program as a separate process and keeps what its terminal shows.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tsltest {

struct HostRun {
    int status = -1;  // the exit status; -1 when the program did not exit
    std::string output;
};

// `arguments` follow the program's path as a shell would read them; standard output and
// error are both kept. `prefix`, when given, comes before the program: a change of folder,
// an environment.
inline HostRun RunHostProgram(const std::string& arguments, const std::string& prefix = {})
{
    const std::string command = prefix + std::string(TSL_HOST_PROGRAM) + " " + arguments + " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace tsltest
