#pragma once
// Where a save must also reach before the game goes on, beyond the file system's own flush:
// a browser's store behind its in-memory file system, for one. None unless one is installed.
namespace quorvane {

class SaveMedium {
  public:
    virtual ~SaveMedium() = default;
    // Makes every write so far durable; returns 0, or the errno value of the failure.
    virtual int persist() = 0;
};

// Installs the medium that every write_record persists to; nullptr removes it.
void install_save_medium(SaveMedium* medium);

// Persists to the installed medium; 0 when there is none.
int persist_to_save_medium();

}  // namespace quorvane
