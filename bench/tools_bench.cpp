// The exchange tools as a user runs them, each against morivane-check on the
// same 999-question bank: the import of a 999-question CSV and the export of
// the bank it gives. Every figure is one whole run of the program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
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

// A CSV as a teacher's spreadsheet saves it: UTF-8 with a byte-order mark,
// Japanese texts, four items, a field and an explanation.
struct ToolFiles {
    std::string folder, csv, bank;
    ToolFiles() {
        char pattern[] = "/tmp/morivane-tools-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        folder = pattern;
        csv = folder + "/questions.csv";
        bank = folder + "/drill/data.txt";
        std::string text = "\xEF\xBB\xBF問題,選択肢1,選択肢2,選択肢3,選択肢4,正解,分野,解説\r\n";
        for (int i = 1; i <= TOOL_BANK_QUESTIONS; ++i) {
            std::string n = std::to_string(i);
            text += "次のうち、正しい記述をすべて選べ。（問 " + n + "）,記述ア " + n + ",記述イ,記述ウ,記述エ,1 3,"
                    "基礎理論 ネットワーク,\"記述アと記述ウが正しい。\n記述イと記述エは誤り。\"\r\n";
        }
        std::FILE* file = std::fopen(csv.c_str(), "wb");
        if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
            std::abort();
        }
        RunQuietly({ToolPath("morivane-import"), csv, "-o", folder + "/drill", "--force"});
    }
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

void CheckToolBank999(benchmark::State& state) {
    const ToolFiles& files = Files();
    const std::string tool = ToolPath("morivane-check");
    for (auto _ : state) RunQuietly({tool, files.bank});
}
BENCHMARK(CheckToolBank999)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
