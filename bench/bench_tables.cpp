// Loading, sorting and saving a hangar of 100 to 100,000 gliders.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "tables/TableOps.h"
#include "tables/TextTable.h"

namespace fs = std::filesystem;
using namespace volmaro;

namespace {

constexpr int kColumns = 8;

// A prefix followed by a number ("A-3"), built by appending.
std::string Numbered(const char* prefix, long long number)
{
    return std::string(prefix).append(std::to_string(number));
}

// A folder for the generated files, removed at the end of the run.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "volmaro-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder()
    {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// Rows of a hangar: about a third of the names taken from a few common models (so many
// duplicates to rename), the others random, some with accented letters.
TableRows MakeHangar(int count)
{
    static const char* const common[] = {"Ka6",  "ASW 28", "Élève",  "Discus", "LS4", "Ka8",
                                         "Twin", "Nimbus", "ASK 21", "Fox",    "Duo", "Swift"};
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    std::mt19937 rng(20240601u + static_cast<unsigned>(count));
    TableRows rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> row(kColumns);
        if (rng() % 3 == 0) {
            row[0] = common[rng() % std::size(common)];
        } else {
            const int length = 4 + static_cast<int>(rng() % 9);
            for (int k = 0; k < length; ++k) row[0] += letters[rng() % (sizeof letters - 1)];
            if (rng() % 8 == 0) row[0] += "é";
        }
        row[1] = std::to_string(1000 + rng() % 20000);
        row[2] = rng() % 2 ? "E 205" : "NACA 2412";
        row[3] = std::to_string(10 + rng() % 90).append(Numbered(".", rng() % 10));
        row[4] = std::to_string(20 + rng() % 80);
        row[5] = std::to_string(2 + rng() % 15).append(Numbered(".", rng() % 100));
        row[6] = std::to_string(40 + rng() % 100);
        row[7] = std::to_string(300 + rng() % 8000);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The generated hangar file of this size (written once, outside any timing).
const std::string& HangarFile(int count)
{
    static std::map<int, std::string> files;
    auto found = files.find(count);
    if (found == files.end()) {
        const std::string path = Folder().File(Numbered("hangar-", count) + ".HAN");
        WriteTableFile(path, MakeHangar(count), kColumns);
        found = files.emplace(count, path).first;
    }
    return found->second;
}

TextTable LoadedHangar(int count)
{
    TextTable table(kColumns);
    LoadTableFile(table, HangarFile(count));
    return table;
}

void BM_LoadHangar(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string& path = HangarFile(count);
    for (auto _ : state) {
        TextTable table(kColumns);
        LoadTableFile(table, path);
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.SetComplexityN(count);
}

void BM_SortHangar(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const TextTable loaded = LoadedHangar(count);
    for (auto _ : state) {
        state.PauseTiming();
        TextTable table = loaded;
        table.SelectRow(count);
        state.ResumeTiming();
        SortTable(table);
        benchmark::DoNotOptimize(table.RowCount());
    }
    state.SetComplexityN(count);
}

// Saving as the program does it: through a temporary file flushed to disk, then renamed.
void BM_SaveHangar(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TextTable table = LoadedHangar(count);
    SortTable(table);
    const std::string path = Folder().File(Numbered("saved-", count) + ".HAN");
    for (auto _ : state) SaveTableFile(table, path);
    state.SetComplexityN(count);
}

// The part of saving that does not wait for the disk: the file's bytes.
void BM_HangarFileBytes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TextTable table = LoadedHangar(count);
    SortTable(table);
    for (auto _ : state) {
        std::string bytes = TableFileBytes(DataRows(table), kColumns);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetComplexityN(count);
}

}  // namespace

#define HANGAR_SIZES Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_LoadHangar)->HANGAR_SIZES->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SortHangar)->HANGAR_SIZES->Complexity(benchmark::oNLogN);
BENCHMARK(BM_SaveHangar)->HANGAR_SIZES->Complexity(benchmark::oNLogN);
BENCHMARK(BM_HangarFileBytes)->HANGAR_SIZES->Complexity(benchmark::oNLogN);
