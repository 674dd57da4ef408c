// A template as the loader reads it from disk: any bytes must end in a tree
// or in one logged error. Templates may place others from the asset folder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/TemplateLoader.h"
#include "platform/Log.h"

using namespace pushfold;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Resources& resources = []() -> Resources& {
        Log::SetEcho(Log::Echo::Silent);
        Log::SetCapture(Log::Capture::Drop);
        static Resources r;
        return r;
    }();
    static TemplateLoader loader(resources, ComponentRegistry::Global());
    std::string_view text(reinterpret_cast<const char*>(data), size);
    loader.InstantiateFromText(text, "fuzz.json");
    return 0;
}
