#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/Result.h"
#include "tablerules/KeptRun.h"
#include "tablerules/ResultBase.h"
#include "training/Drill.h"

namespace pushfold {

struct Training;

// The run in progress as the store keeps it, so that a reload or a restart
// carries on with it: the drill and its table, the answered hands the result
// screen shows, the trophy won so far and the game's own state (KeptRun,
// with the hand on the table when it waits for its answer, so a restart
// cannot redeal it). The games write it as each hand is dealt and as each is
// judged; the title clears it, as a run ends there.
struct SavedRun {
    // The run under this key as JSON, and its answered hands, oldest first,
    // kChunkHands to a key under ChunkKey(0), ChunkKey(1), …: a hand judged
    // rewrites the newest chunk and the head, whatever the run's length.
    // 48 holds whole spots of the four-hand drill, so one never straddles two.
    static constexpr std::string_view kStoreKey = "RunInProgress";
    static constexpr size_t kChunkHands = 48;
    static std::string ChunkKey(size_t chunk);
    // A saved run of another version is discarded, never guessed at.
    static constexpr int32_t kVersion = 1;

    KeptRun run;
    Drill drill = Drill::Single;
    bool chipViewBBMode = true;
    int32_t playerCount = 9;
    int32_t fixButtonPosition = 0;
    int32_t antePercent = 0;
    int32_t minStackBB = 10;
    int32_t maxStackBB = 10;
    std::string trophyName;
    std::vector<ResultBase> results;  // newest first, as ResultList
    int32_t getTrophy = 0;

    // The run of `training` with the game's own part.
    static SavedRun Of(const Training& training, KeptRun run);
    // Puts it back: the table settings, the answered hands, the trophy flag,
    // and the game's part kept for its screen (RunKeeper), which then opens
    // on it. The caller opens run.layoutName.
    void Restore(Training& training) const;

    // Stores the run: the chunk of the newest answered hand, then the head,
    // so a process killed between the two leaves the run before that hand.
    static void Write(KeyValueStore& store, const Training& training, const KeptRun& run);
    // NotFound when no run is saved; Broken for anything that does not read
    // as a whole, consistent run of this version, of which nothing is used.
    static Result<SavedRun> Read(const KeyValueStore& store);
    // The head and every chunk.
    static void Clear(KeyValueStore& store);

    bool operator==(const SavedRun&) const = default;
};

}  // namespace pushfold
