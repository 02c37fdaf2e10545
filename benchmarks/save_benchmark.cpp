#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/storage/prefs.h"

namespace mall {
namespace {

// The save of a game well into its maps, in a folder of its own for as long as it lives.
class SavedGame {
public:
    SavedGame() : engine_(std::make_unique<Engine>(Settings())) {
        for (int key = 0; key < 300; ++key) Prefs::SetInt(fmt::format("Stage0Ownership{}", key), 1);
        Prefs::Flush();
    }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;
    ~SavedGame() {
        engine_.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    AppSettings Settings() {
        std::string path = std::filesystem::temp_directory_path() / "mall-benchmark-XXXXXX";
        folder_ = mkdtemp(path.data());
        return {.dataDir = folder_};
    }

    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
};

// What the game does for every bill picked up.
void FlushOfABill(benchmark::State& state) {
    const SavedGame game;
    int money = 0;
    for (auto _ : state) {
        Prefs::SetInt("CurrencyMoney", ++money);
        Prefs::Flush();
    }
}
BENCHMARK(FlushOfABill);

// It only looks whether the save is still where it was.
void FlushWithNothingToWrite(benchmark::State& state) {
    const SavedGame game;
    for (auto _ : state) Prefs::Flush();
}
BENCHMARK(FlushWithNothingToWrite);

}  // namespace
}  // namespace mall
