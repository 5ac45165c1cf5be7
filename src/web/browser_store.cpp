#include "web/browser_store.hpp"

#include <emscripten.h>

#include <cerrno>

// 1 when the page's store has every file written so far, 0 when it refused them.
EM_ASYNC_JS(int, page_persist_files, (), { return await Module.page.files.persist(); });

namespace quorvane {

int BrowserStore::persist() {
    return page_persist_files() != 0 ? 0 : ENOSPC;
}

}  // namespace quorvane
