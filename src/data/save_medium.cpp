#include "data/save_medium.hpp"

namespace quorvane {

namespace {

SaveMedium* installed_medium = nullptr;

}  // namespace

void install_save_medium(SaveMedium* medium) {
    installed_medium = medium;
}

int persist_to_save_medium() {
    return installed_medium != nullptr ? installed_medium->persist() : 0;
}

}  // namespace quorvane
