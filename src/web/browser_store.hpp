#pragma once
// The progress file's durable home in the page: the files live in memory, and the page's
// IndexedDB store (emscripten's IDBFS) gets every write before the game goes on.
#include "data/save_medium.hpp"

namespace quorvane {

class BrowserStore final : public SaveMedium {
  public:
    // The sync is awaited; a store that refuses it (private mode, quota) is a full disk.
    int persist() override;
};

}  // namespace quorvane
