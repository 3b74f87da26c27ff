// korvane-hand serve: the study in the browser, on a server on this machine's loopback.
#ifndef KORVANE_CLI_SERVE_COMMAND_H_
#define KORVANE_CLI_SERVE_COMMAND_H_

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace korvane::cli {

// The serve command, registered on the program's command line.
class ServeCommand {
public:
    explicit ServeCommand(CLI::App& program);

    // Returns whether the command line chose this command.
    bool chosen() const { return app_->parsed(); }

    // Serves the study until Ctrl-C, having printed the address to open; returns the exit
    // status (1 when it cannot listen). Throws BadInput for a bad port, and when this
    // korvane-hand was built without the server.
    int run() const;

private:
    CLI::App* app_;
    int port_;
    bool open_ = false;
    std::vector<std::string> bind_;
};

}  // namespace korvane::cli

#endif  // KORVANE_CLI_SERVE_COMMAND_H_
