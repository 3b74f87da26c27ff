// korvane-hand serve.
#include "serve_command.h"

#include <iostream>
#include <string>

#include "command_line.h"
#ifdef KORVANE_HAVE_SERVE
#include "korvane/serve/serve.h"
#endif

namespace korvane::cli {
namespace {

// The port when the server is not built in: the number that its help shows.
constexpr int kPort = 8462;

}  // namespace

// The subcommand belongs to program and app_ only points to it, so program must outlive this
// object. Parsing writes straight into the members; without --port, port_ keeps kPort.
ServeCommand::ServeCommand(CLI::App& program)
    : app_(program.add_subcommand("serve", "The study in the browser, served on this machine")),
      port_(kPort) {
    app_->add_option("--port", port_, "The port (default 8462; 0 picks a free one)")
        ->type_name("N");
    app_->add_flag("--open", open_, "Open the study in the browser");
    app_->add_option("--bind", bind_,
                     "Listen on this address instead of the loopback ones (repeatable)")
        ->type_name("ADDR");
    app_->formatter(program.get_formatter());
}

int ServeCommand::run() const {
    if (port_ < 0 || port_ > 65535)
        throw BadInput("--port takes 0 to 65535, got " + std::to_string(port_));
#ifdef KORVANE_HAVE_SERVE
    // kPort repeats the server's default because a build without the server does not include its
    // header. This line stops the build when the two differ; the 8462 in the help text has to be
    // changed by hand.
    static_assert(serve::kDefaultPort == kPort);
    serve::ServeOptions options;
    options.port = port_;
    // Without --bind the default addresses of ServeOptions stay; one or more --bind replace them
    // as a whole.
    if (!bind_.empty()) options.addresses = bind_;
    return serve::runServe(options, open_, std::cout, std::cerr);
#else
    throw BadInput(
        "this korvane-hand was built without the study's server (install libcpp-httplib-dev "
        "and build again)");
#endif
}

}  // namespace korvane::cli
