// The bank tools as a user runs them, each against morivane-check on the
// same bank: the import of a 999-question CSV and the export of the bank it
// gives, and the proof page and the drill page of a 999-question bank of
// 1 MiB. Every figure is one whole run of the program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const int TOOL_BANK_QUESTIONS = 999;

// The tools stand beside the benchmark's folder, in the build folder.
std::string ToolPath(const char* name) {
    char self[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) std::abort();
    std::string path(self, static_cast<std::size_t>(length));
    path = path.substr(0, path.rfind('/'));
    return path.substr(0, path.rfind('/')) + "/" + name;
}

void RunQuietly(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child;
    int status = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: %s failed\n", argv[0]);
        std::abort();
    }
    posix_spawn_file_actions_destroy(&actions);
}

// A folder of the benchmark's own, which goes with its files at the end.
std::string MakeBenchFolder(const char* kind) {
    std::string pattern = std::string("/tmp/morivane-") + kind + "-bench-XXXXXX";
    if (!mkdtemp(&pattern[0])) std::abort();
    return pattern;
}

void WriteBenchFile(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
        std::abort();
    }
}

// A CSV as a teacher's spreadsheet saves it: UTF-8 with a byte-order mark,
// Japanese texts, four items, a field and an explanation.
struct ToolFiles {
    std::string folder, csv, bank;
    ToolFiles() {
        folder = MakeBenchFolder("tools");
        csv = folder + "/questions.csv";
        bank = folder + "/drill/data.txt";
        std::string text = "\xEF\xBB\xBF問題,選択肢1,選択肢2,選択肢3,選択肢4,正解,分野,解説\r\n";
        for (int i = 1; i <= TOOL_BANK_QUESTIONS; ++i) {
            std::string n = std::to_string(i);
            text += "次のうち、正しい記述をすべて選べ。（問 " + n + "）,記述ア " + n + ",記述イ,記述ウ,記述エ,1 3,"
                    "基礎理論 ネットワーク,\"記述アと記述ウが正しい。\n記述イと記述エは誤り。\"\r\n";
        }
        WriteBenchFile(csv, text);
        RunQuietly({ToolPath("morivane-import"), csv, "-o", folder + "/drill", "--force"});
    }
    ~ToolFiles() { std::filesystem::remove_all(folder); }
};

const ToolFiles& Files() {
    static ToolFiles files;
    return files;
}

void ImportCsv999(benchmark::State& state) {
    const ToolFiles& files = Files();
    const std::string tool = ToolPath("morivane-import"), out = files.folder + "/again";
    for (auto _ : state) RunQuietly({tool, files.csv, "-o", out, "--force"});
}
BENCHMARK(ImportCsv999)->Unit(benchmark::kMicrosecond)->UseRealTime();

void ExportGift999(benchmark::State& state) {
    const ToolFiles& files = Files();
    const std::string tool = ToolPath("morivane-export"), out = files.folder + "/bank.gift";
    for (auto _ : state) RunQuietly({tool, files.bank, "-o", out, "--force"});
}
BENCHMARK(ExportGift999)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A bank as a teacher proofreads it: 999 questions in 1 MiB of Shift-JIS
// text with CR LF line ends, a picture on every third question, a field
// after every header line and an explanation after every record.
const std::size_t PROOF_BANK_BYTES = 1u << 20;

std::string ProofRecord(int number, std::size_t fillCharacters) {
    static const char* const PICTURES[] = {"16SINNSU", "CARNOT", "HEIRETSU", "MM1", "PIPELINE", "ORDER"};
    const std::string n = std::to_string(number);
    std::string record = number % 3 == 0 ? "$" + n + ",4,2," + PICTURES[number % 6] : "#" + n + ",4,2";
    record += " \x8A\xEE\x91\x62\x97\x9D\x98\x5F\r\n";  // 基礎理論
    // 次のうち、正しい記述を選べ。, the number, then あ as often as asked
    record += "\x8E\x9F\x82\xCC\x82\xA4\x82\xBF\x81\x41\x90\xB3\x82\xB5\x82\xA2\x8B\x4C\x8F\x71"
              "\x82\xF0\x91\x49\x82\xD7\x81\x42 " + n + " ";
    for (std::size_t k = 0; k < fillCharacters; ++k) record += "\x82\xA0";
    // 記述ア,記述イ / 記述ウ,記述エ
    record += "\r\n\x8B\x4C\x8F\x71\x83\x41,\x8B\x4C\x8F\x71\x83\x43\r\n"
              "\x8B\x4C\x8F\x71\x83\x45,\x8B\x4C\x8F\x71\x83\x47\r\n";
    // 解説：記述アと記述イが正しい。 / ・「記述ウ」：よくある誤り。
    record += "\x89\xF0\x90\xE0\x81\x46\x8B\x4C\x8F\x71\x83\x41\x82\xC6\x8B\x4C\x8F\x71\x83\x43\x82\xAA"
              "\x90\xB3\x82\xB5\x82\xA2\x81\x42\r\n"
              "\x81\x45\x81\x75\x8B\x4C\x8F\x71\x83\x45\x81\x76\x81\x46\x82\xE6\x82\xAD\x82\xA0\x82\xE9"
              "\x8C\xEB\x82\xE8\x81\x42\r\n\r\n";
    return record;
}

struct ProofFiles {
    std::string folder, bank, page;
    ProofFiles() {
        folder = MakeBenchFolder("proof");
        bank = folder + "/data.txt";
        page = folder + "/proof.html";
        std::size_t bare = 0;
        for (int n = 1; n <= TOOL_BANK_QUESTIONS; ++n) bare += ProofRecord(n, 0).size();
        const std::size_t fill = (PROOF_BANK_BYTES - bare) / 2 / TOOL_BANK_QUESTIONS;
        std::size_t missing = PROOF_BANK_BYTES - bare - 2 * fill * TOOL_BANK_QUESTIONS;
        std::string text;
        for (int n = 1; n <= TOOL_BANK_QUESTIONS; ++n) {
            const std::size_t extra = missing > 0 ? 1 : 0;
            missing -= std::min<std::size_t>(missing, 2);
            text += ProofRecord(n, fill + extra);
        }
        WriteBenchFile(bank, text);
    }
    ~ProofFiles() { std::filesystem::remove_all(folder); }
};

const ProofFiles& ProofBank() {
    static ProofFiles files;
    return files;
}

void ProofBank1MiB(benchmark::State& state) {
    const ProofFiles& files = ProofBank();
    const std::string tool = ToolPath("morivane-proof");
    for (auto _ : state) RunQuietly({tool, files.bank, "-o", files.page, "--force"});
}
BENCHMARK(ProofBank1MiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same page to the standard output, which RunQuietly sends to
// /dev/null: the proof without the safe write of its file.
void ProofBank1MiBToOutput(benchmark::State& state) {
    const ProofFiles& files = ProofBank();
    const std::string tool = ToolPath("morivane-proof");
    for (auto _ : state) RunQuietly({tool, files.bank, "-o", "-"});
}
BENCHMARK(ProofBank1MiBToOutput)->Unit(benchmark::kMicrosecond)->UseRealTime();

void CheckProofBank1MiB(benchmark::State& state) {
    const ProofFiles& files = ProofBank();
    const std::string tool = ToolPath("morivane-check");
    for (auto _ : state) RunQuietly({tool, files.bank});
}
BENCHMARK(CheckProofBank1MiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The learner's drill page of the same bank, against the same checker run.
void WebPageBank1MiB(benchmark::State& state) {
    const ProofFiles& files = ProofBank();
    const std::string tool = ToolPath("morivane-web"), page = files.folder + "/drill.html";
    for (auto _ : state) RunQuietly({tool, files.bank, "-o", page, "--force"});
}
BENCHMARK(WebPageBank1MiB)->Unit(benchmark::kMicrosecond)->UseRealTime();

void WebPageBank1MiBToOutput(benchmark::State& state) {
    const ProofFiles& files = ProofBank();
    const std::string tool = ToolPath("morivane-web");
    for (auto _ : state) RunQuietly({tool, files.bank, "-o", "-"});
}
BENCHMARK(WebPageBank1MiBToOutput)->Unit(benchmark::kMicrosecond)->UseRealTime();

void CheckToolBank999(benchmark::State& state) {
    const ToolFiles& files = Files();
    const std::string tool = ToolPath("morivane-check");
    for (auto _ : state) RunQuietly({tool, files.bank});
}
BENCHMARK(CheckToolBank999)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
