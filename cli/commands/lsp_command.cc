// pdfsettings lsp [--schema FILE] [--debounce MS]: a language server for
// settings files on standard input and output (lsp/language_server.h).
#include <chrono>
#include <optional>
#include <string>

#include "lsp/client_channel.h"
#include "lsp/language_server.h"
#include "lsp/server_schema.h"
#include "program/command.h"

namespace pdfcli {
namespace {

// Starts a language server and lends it the session, a schema, a client channel and the error
// stream. Configure binds the options to the two fields; Run then loads the schema, opens the
// channel and builds the server, whose result becomes the exit code. Schema and channel are locals
// built before the server, so they outlive it.
class LspCommand : public Command {
 public:
  void Configure(CLI::App& command) override {
    command
        .add_option("--schema", schemaFile_,
                    "check and complete against the schema text in FILE")
        ->type_name("FILE");
    command
        .add_option("--debounce", debounce_,
                    "milliseconds of quiet after a change before the "
                    "document is checked (default 20)")
        ->type_name("MS")
        ->check(CLI::Range(0, 10000));
    command.footer(
        "Speaks the Language Server Protocol (3.17, JSON-RPC with\n"
        "Content-Length frames) on standard input and output, for an editor\n"
        "to start; it is no command to type. For each open settings file it\n"
        "publishes diagnostics (text the reader cannot read, entries it\n"
        "drops, validation failures at their keys, unknown keys), and\n"
        "answers completion, hover, quick fixes, formatting in the writer's\n"
        "layout and document symbols. It never writes a file. Messages for\n"
        "people go to standard error. Exit 0 after shutdown and exit or when\n"
        "the client closes the input, 1 for exit without shutdown, 2 when\n"
        "the schema cannot be read. See \"In your editor\" in the README.");
  }

  int Run(CommandContext& context) override {
    // Standard input carries the protocol here, so a dash for the schema is refused before
    // anything reads from that stream. Without --schema the optional is empty and the test is
    // skipped.
    if (schemaFile_ && *schemaFile_ == "-") {
      throw UsageError(
          "lsp reads its messages from standard input; give the schema as "
          "a file");
    }
    Session& session = context.session();
    const ServerSchema schema = ServerSchema::Load(session, schemaFile_);
    ClientChannel channel;
    LanguageServer server(session, schema, channel, context.err,
                          std::chrono::milliseconds(debounce_));
    return server.Run();
  }

 private:
  std::optional<std::string> schemaFile_;
  // In milliseconds, used when --debounce is absent. The help text repeats the number, so both
  // must change together; the range check accepts 0 and 10000 themselves.
  int debounce_ = 20;
};

PDFCLI_REGISTER_COMMAND(LspCommand, "lsp",
                        "serve an editor as a language server", 190)

}  // namespace
}  // namespace pdfcli
