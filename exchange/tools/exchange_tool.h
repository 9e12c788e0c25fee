#pragma once
// What morivane-import, morivane-export and morivane-pick share beyond every
// tool's own: their messages, the findings as FILE:LINE:COLUMN lines and
// the drill folder they write.
#include <string>

#include "cli/tool.h"
#include "bank/bank_file.h"
#include "exchange/draft.h"
#include "exchange/exchange_catalog.h"

namespace exchange {

using bank::BANK_FILE_NAME;

// The arguments are in the console's encoding already, as the command line
// and the paths made from it are: code page 932 on Windows.
std::string SayExchange(const cli::ToolRun& run, ExchangeMessage message,
                        const std::vector<cli::MessageArgument>& arguments = {});

// Prints a finding on the standard error, its UTF-8 arguments through
// cli::ConsoleText; gives whether it was an error.
bool ReportFinding(const cli::ToolRun& run, const std::string& file, const Finding& finding);

// The last line of a tool that wrote questions into file, with their count
// in the form its number needs; arguments as for SayExchange.
std::string SayWritten(const cli::ToolRun& run, ExchangeMessage message, std::size_t written, const std::string& file,
                       std::vector<cli::MessageArgument> arguments = {});

// The rules of the tools' option values (see cli::ValueRule).
// -o of the export: any name of a file, "-" the standard output.
int OutputName(const cli::ToolRun& run, const char* option, const std::string& value);
// -o of the import and the pick: the drill folder they write.
int DrillFolder(const cli::ToolRun& run, const char* option, const std::string& value);
// --format: csv, gift or aiken.
int FormatName(const cli::ToolRun& run, const char* option, const std::string& value);

// What the copy of a replaced bank adds to its name: data.txt.bak.
extern const char* const BACKUP_SUFFIX;

// FOLDER/data.txt, and the sounds that the folder lacks. Started from
// Explorer without force, a tool asks before it replaces a data.txt that is
// there, and keeps the old one as data.txt.bak.
bool WriteDrillFolder(const cli::ToolRun& run, const std::string& folder, const std::string& bank, bool force);

}  // namespace exchange
