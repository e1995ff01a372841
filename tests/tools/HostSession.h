// The host program running beside a test as a separate process: started with its arguments
// and its output kept, waited for when the test is done with it, and stopped should the test
// end first.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tsltest {

class HostSession {
public:
    // Starts TSL_HOST_PROGRAM with the arguments in the folder; standard output and error go
    // to one pipe.
    HostSession(const std::vector<std::string>& arguments, const std::string& folder)
    {
        int output[2];
        if (pipe(output) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], 1);
            dup2(output[1], 2);
            close(output[0]);
            close(output[1]);
            if (chdir(folder.c_str()) != 0) _exit(127);
            std::vector<char*> argv{const_cast<char*>(TSL_HOST_PROGRAM)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(TSL_HOST_PROGRAM, argv.data());
            _exit(127);
        }
        close(output[1]);
        output_ = output[0];
    }
    ~HostSession()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) close(output_);
    }
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    bool Started() const { return pid_ > 0; }

    // Stops the program where it is: what it wrote so far (a failed test shows it).
    std::string Stop()
    {
        if (pid_ > 0) kill(pid_, SIGKILL);
        std::string output;
        Finish(output);
        return output;
    }

    // Waits for the program to end: its exit status (-1 when it did not exit) and its output.
    int Finish(std::string& output)
    {
        char buffer[4096];
        ssize_t read = 0;
        while (output_ >= 0 && (read = ::read(output_, buffer, sizeof buffer)) > 0) output.append(buffer, read);
        int status = 0;
        const bool waited = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}  // namespace tsltest
